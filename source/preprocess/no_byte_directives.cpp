/*
 * Carries out directives that only change settings in the context or add a message. The result
 * tells the caller whether the directive was handled here, so EXTRN returns true although it adds
 * an error. The settings for jumps and local labels keep just the last directive's value;
 * rename_local_labels applies one prefix to all the lines.
 */
#include "preprocess/no_byte_directives.h"

#include <string>

#include "preprocess/data_items.h"
#include "preprocess/local_labels.h"
#include "preprocess/preprocess_context.h"
#include "text/word_walk.h"

namespace {
// EXTRN name:type, ...: the names alone.
std::string external_names(std::string_view operand)
{
    // `A:BYTE, B:WORD` gives `A, B`; an item without a colon is kept whole, since find then
    // returns npos.
    std::string names;
    for (std::string_view item : list_items(operand))
        names += (names.empty() ? "" : ", ") + std::string(trim_view(item.substr(0, item.find(':'))));
    return names;
}
}  // namespace

bool apply_no_byte_directive(PreprocessContext& st, const DirectiveWord& w, int32_t at)
{
    switch (w.kind) {
    case DirectiveKind::echo: addStatus(st, std::string(w.operand)); return true;
    case DirectiveKind::ignored:
    case DirectiveKind::listing: return true;
    case DirectiveKind::processor:
        if (!st.processor_noted) addStatus(st, "Processor directive accepted: only 8086 instructions are assembled.");
        // The flag keeps the note to one status line however many processor directives follow.
        st.processor_noted = true;
        return true;
    case DirectiveKind::external:
        addErr(st, at,
               "EXTRN needs a linker, and a program is built here from one source: define " +
                   external_names(w.operand) + " in this program.");
        return true;
    case DirectiveKind::jumps:
    case DirectiveKind::no_jumps: st.jumps_directive = w.kind == DirectiveKind::jumps; return true;
    case DirectiveKind::locals: st.local_label_prefix = locals_prefix(w.operand); return true;
    case DirectiveKind::no_locals: st.local_label_prefix.clear(); return true;
    case DirectiveKind::library:
        addStatus(st, "WARNING: INCLUDELIB ignored, there is no linker: " + std::string(w.operand));
        return true;
    default: return false;
    }
}
