/*
 * Gathers load values from directives into st.binf_values and turns them into the text of the
 * .binf file. A directive stores only the field it names, or two for a word register. Gaps are
 * filled when the text is built, in a copy, so the context still shows which fields were given.
 */
#include "preprocess/load_information.h"

#include <exception>

#include "encoding/operand_text.h"
#include "numbers/literals.h"
#include "preprocess/diagnostics.h"
#include "preprocess/preprocess_context.h"

namespace {

struct BinfLine {
    const char* name;
    const char* comment;
};

// Indexed by BinfField: the directive name and the comment of its line in the .binf file.
const BinfLine kBinfLines[binf_field_count] = {
    {"LOAD_SEGMENT", " ; Load to segment."},
    {"LOAD_OFFSET", " ; Load to offset."},
    {"AL", " ;   AL"},
    {"AH", " ;   AH"},
    {"BL", " ;   BL"},
    {"BH", " ;   BH"},
    {"CL", " ;   CL"},
    {"CH", " ;   CH"},
    {"DL", " ;   DL"},
    {"DH", " ;   DH"},
    {"DS", " ;   DS"},
    {"ES", " ;   ES"},
    {"SI", " ;   SI"},
    {"DI", " ;   DI"},
    {"BP", " ;   BP"},
    {"CS", " ;   CS"},
    {"IP", " ;   IP"},
    {"SS", " ;   SS"},
    {"SP", " ;   SP"},
};

// A 16-bit name that has no line of its own in the file: its value is split over the two byte
// fields.
struct WordRegister {
    const char* name;
    BinfField low;
    BinfField high;
};

const WordRegister kWordRegisters[] = {
    {"AX", binf_AL, binf_AH},
    {"BX", binf_BL, binf_BH},
    {"CX", binf_CL, binf_CH},
    {"DX", binf_DL, binf_DH},
};

// Stores the value; false when the name is not a load-information field.
bool store_binf_value(PreprocessContext& st, const std::string& name, const std::string& value)
{
    for (int f = 0; f < binf_field_count; ++f) {
        if (name == kBinfLines[f].name) {
            st.binf_values[f] = value;
            return true;
        }
    }
    for (const auto& r : kWordRegisters) {
        if (name == r.name) {
            // Padding comes first so that a short value has a high byte to take: AX=5 is split as
            // 0005.
            std::string v = pad_left(value, 4, "0");
            st.binf_values[r.low] = get_low_byte_hex(v);
            st.binf_values[r.high] = get_high_byte_hex(v);
            return true;
        }
    }
    return false;
}

// An empty string means "not given", so a directive with nothing after the = counts as absent
// here.
void fill_if_empty(std::string& field, const std::string& value)
{
    if (field.empty()) field = value;
}

}  // namespace

void reset_binf(PreprocessContext& st)
{
    st.binf_wanted = false;
    st.binf_values = {};
}

void PROCESS_BINF_DIRECTIVE(PreprocessContext& st, const std::string& directive, int32_t line)
{
    try {
        // An empty line makes substr throw, and the handler below turns that into an error entry.
        std::string text = directive.substr(1);
        size_t eq = text.find('=');
        if (eq == std::string::npos) {
            if (!text.empty() && text.back() == '#') text.pop_back();
            addErr(st, line, " '=' not found in directive: " + text);
            return;
        }
        std::string name = to_upper(trim(text.substr(0, eq)));
        std::string value = to_upper(trim(text.substr(eq + 1)));
        // For `#AX=1234 #` the value is `1234 #` at this point; dropping the # leaves a blank,
        // hence the second trim.
        if (!value.empty() && value.back() == '#') value = trim(value.substr(0, value.size() - 1));
        if (!store_binf_value(st, name, value)) {
            addErr(st, line, cMT(st, "Wrong directive:") + " " + name);
            return;
        }
        // The value is stored by now whatever the output type; only type 2 also asks for the file.
        if (st.output_type == 2) st.binf_wanted = true;
        else addErr(st, line, "BINF directive before #make_BIN#");
    } catch (const std::exception& e) {
        addErr(st, line, "PROCESS_BINF_DIRECTIVE: " + directive + ": " + e.what());
    }
}

std::string binf_text(const PreprocessContext& st)
{
    return st.binf_wanted ? load_file_text(st) : "";
}

std::string load_file_text(const PreprocessContext& st)
{
    auto v = st.binf_values;
    // The defaults apply only when neither field of a pair was given; otherwise the given one is
    // copied to the other below.
    if (v[binf_CS].empty() && v[binf_LOAD_SEGMENT].empty()) v[binf_CS] = "0100";
    if (v[binf_IP].empty() && v[binf_LOAD_OFFSET].empty()) v[binf_IP] = "0000";
    fill_if_empty(v[binf_LOAD_SEGMENT], v[binf_CS]);
    fill_if_empty(v[binf_LOAD_OFFSET], v[binf_IP]);
    fill_if_empty(v[binf_CS], v[binf_LOAD_SEGMENT]);
    fill_if_empty(v[binf_IP], v[binf_LOAD_OFFSET]);
    // This comes after CS is settled. With only LOAD_SEGMENT=0800 given, CS becomes 0800 and so do
    // DS, SS and ES, while IP and LOAD_OFFSET are 0000.
    for (BinfField f : {binf_DS, binf_SS, binf_ES}) fill_if_empty(v[f], v[binf_CS]);

    std::string text;
    // Fields still empty, such as AL or SP, keep their line with the comment alone, so the number
    // and order of lines never change.
    for (int f = 0; f < binf_field_count; ++f) text += v[f] + kBinfLines[f].comment + "\r\n";
    return text;
}
