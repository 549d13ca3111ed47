/*
 * Turns a procedure's source lines into plain instructions, one line at a time. Lines must arrive
 * in source order, because frame_ carries the state from one to the next: the PROC line sets it
 * up, LOCAL lines add to it, the first other line with text closes it to further locals and brings
 * out the prologue, and ENDP drops it. In between, variable names become BP addresses and returns
 * grow into the epilogue. An answer of nullopt means the line stays as written, and errors travel
 * back as text beside the lines.
 */
#include "preprocess/procedure_frames.h"

#include <algorithm>
#include <array>

#include "encoding/operand_text.h"
#include "encoding/registers.h"
#include "preprocess/data_items.h"
#include "preprocess/line_syntax.h"
#include "text/name_rewrite.h"
#include "text/word_walk.h"

namespace {

// These languages have the procedure remove its parameters (RET n), and push them first to last.
constexpr std::array<std::string_view, 4> kCalleeRemoves = {"PASCAL", "STDCALL", "BASIC", "FORTRAN"};
// STDCALL is missing here on purpose of the layout: its procedures remove their parameters too,
// but the last one is pushed first.
constexpr std::array<std::string_view, 3> kLeftToRight = {"PASCAL", "BASIC", "FORTRAN"};

template <size_t N>
bool one_of(std::string_view word, const std::array<std::string_view, N>& words)
{
    for (std::string_view w : words)
        if (equals_ignore_case(word, w)) return true;
    return false;
}

bool is_word(std::string_view word, std::string_view keyword)
{
    return equals_ignore_case(word, keyword);
}

bool is_register(std::string_view word)
{
    return reg16_index(word) >= 0 || sreg_index(word) >= 0;
}

// The first word, past a label in front.
std::string_view instruction_word(std::string_view text)
{
    // The word is a view into the caller's text, so its distance from the start of that text tells
    // where the instruction begins.
    if (is_label_line(text)) text = trim_view(text.substr(text.find(':') + 1));
    return blank_word(text, 0);
}

// Bytes of a parameter's or local's type: 1, 2 or 4; 0 for a type this does not know. A pointer
// is a data address: a word, or a far pointer where the model keeps data far.
int type_size(std::string_view type, MemoryModel model)
{
    const std::string t = to_upper(std::string(trim_view(type)));
    if (t == "BYTE" || t == "SBYTE") return 1;
    // A missing type counts as a word, so "LOCAL x" and a parameter without a colon take 2 bytes.
    if (t.empty() || t == "WORD" || t == "SWORD" || t == "NEAR" || t == "NEAR16" || t.starts_with("NEAR PTR")) return 2;
    if (t == "DWORD" || t == "SDWORD" || t == "FAR" || t == "FAR16" || t.starts_with("FAR PTR")) return 4;
    // The comparison with large relies on the order of the MemoryModel values.
    if (t.starts_with("PTR")) return model == MemoryModel::compact || model >= MemoryModel::large ? 4 : 2;
    return 0;
}

std::string size_word(int size)
{
    return size == 1 ? "BYTE PTR " : size == 2 ? "WORD PTR " : "DWORD PTR ";
}

std::string bp_address(int32_t offset)
{
    return offset < 0 ? "[BP-" + std::to_string(-offset) + "]" : "[BP+" + std::to_string(offset) + "]";
}

// The text before `at` ends with the word PTR: the program gives the size itself.
bool after_ptr(std::string_view text, size_t at)
{
    const std::string_view before = trim_view(text.substr(0, at));
    if (before.size() < 3 || !equals_ignore_case(before.substr(before.size() - 3), "PTR")) return false;
    // The character before PTR must not belong to a name, or a symbol such as MYPTR would pass for
    // the operator.
    return before.size() == 3 || !is_name_char(before[before.size() - 4]);
}

}  // namespace

// "p PROC" and "p PROC FAR" answer false, "p PROC FAR USES AX" and "p PROC a:WORD" answer true.
bool opens_frame(std::string_view line)
{
    if (!is_word(blank_word(line, 1), "PROC")) return false;
    const std::string_view third = blank_word(line, 2);
    if (third.empty()) return false;
    return (!is_word(third, "NEAR") && !is_word(third, "FAR")) || !blank_word(line, 3).empty();
}

// Reads the whole PROC line before it stores anything. The frame is dropped first and set again
// only on success, so after an error the lines of the body pass through unchanged and a LOCAL is
// reported as outside a procedure.
FrameLines ProcedureFrames::open(const std::string& text)
{
    frame_.reset();
    // The parameters follow the first comma, or start at the first word with a colon.
    size_t comma = text.find(',');
    size_t head_end = comma;
    // Words 0 and 1 are the name and PROC. For "p PROC a:WORD, b:BYTE" word 2 starts at 7, before
    // the comma at 13, and holds a colon, so both positions move to the blank at 6: the head is "p
    // PROC" and the list starts with a:WORD. Words past the first comma are already in the list,
    // so the search ends there.
    for (size_t n = 2;; ++n) {
        const std::string_view w = blank_word(text, n);
        if (w.empty() || size_t(w.data() - text.data()) > comma) break;
        if (w.find(':') != std::string_view::npos) {
            head_end = comma = size_t(w.data() - text.data()) - 1;
            break;
        }
    }
    const std::string head = text.substr(0, head_end);
    std::vector<std::string_view> parameters =
        comma == std::string::npos ? std::vector<std::string_view>{} : list_items(std::string_view(text).substr(comma + 1));
    Frame f;
    std::string distance, language = model_language_;
    bool uses = false;
    std::string error;
    for (size_t n = 2; error.empty(); ++n) {
        const std::string_view w = blank_word(head, n);
        if (w.empty()) break;
        // A register counts only once USES has been seen; in front of it the same word is an
        // error.
        if (uses && is_register(w)) f.saved.emplace_back(to_upper(std::string(w)));
        else if (is_word(w, "USES")) uses = true;
        else if (is_word(w, "NEAR") || is_word(w, "FAR") || is_word(w, "NEAR16") || is_word(w, "FAR16"))
            distance = is_word(w.substr(0, 3), "FAR") ? "FAR" : "NEAR";
        else if (is_language_type(w)) language = to_upper(std::string(w));
        else if (!is_word(w, "PUBLIC") && !is_word(w, "PRIVATE") && !is_word(w, "EXPORT") && w.front() != '<')
            error = "Not a word of a PROC line: " + std::string(w);
    }
    // USES AX, BX: registers listed with commas are taken as the list MASM reads without them.
    while (uses && !parameters.empty() && is_register(trim_view(parameters.front()))) {
        // In "p PROC USES AX, BX, a:WORD" the first comma stands after AX, so BX arrives as the
        // first parameter. It moves to the saved registers here, and the loop ends at a:WORD.
        f.saved.emplace_back(to_upper(std::string(trim_view(parameters.front()))));
        parameters.erase(parameters.begin());
    }
    // Only the name, PROC and the distance go back into the line; the language, USES and the
    // parameters live on in the frame.
    const std::string line = std::string(blank_word(head, 0)) + " PROC" + (distance.empty() ? "" : " " + distance);
    if (!parameters.empty() && language.empty())
        error = "The parameters of a PROC need a language type (C, PASCAL or STDCALL) in PROC or .MODEL: " + text;
    if (!error.empty()) return {{line}, error};

    const bool far = distance.empty() ? far_code(model_) : distance == "FAR";
    // [BP] holds the pushed BP and the return address lies above it: 2 bytes for a near call, 4
    // for a far one. The first parameter therefore starts at 4 or 6.
    int32_t offset = far ? 6 : 4;
    // The parameter pushed last lies nearest to BP, so the list is turned round where the first is
    // pushed first. A near PASCAL procedure with a:WORD, b:DWORD finds b at [BP+4] and a at
    // [BP+8]; the offset ends at 10, which makes RET 6.
    if (one_of(language, kLeftToRight)) std::reverse(parameters.begin(), parameters.end());
    for (std::string_view item : parameters) {
        const std::string_view p = trim_view(item);
        const size_t colon = p.find(':');
        const std::string name(trim_view(p.substr(0, colon)));
        const int size = type_size(colon == std::string_view::npos ? "" : p.substr(colon + 1), model_);
        if (name.empty() || !size) return {{line}, "Wrong parameter in the PROC line: " + std::string(p)};
        f.variables.push_back({name, size_word(size) + bp_address(offset), bp_address(offset)});
        // A byte parameter still fills a word, as PUSH moves no less.
        offset += size < 2 ? 2 : size;
    }
    f.has_parameters = !parameters.empty();
    if (one_of(language, kCalleeRemoves)) f.removed_bytes = offset - (far ? 6 : 4);
    frame_ = std::move(f);
    return {{line}, ""};
}

// Needs an open frame, which line() checks before the call. Returns the error text, empty on
// success.
std::string ProcedureFrames::add_locals(std::string_view list)
{
    Frame& f = *frame_;
    for (std::string_view item : list_items(list)) {
        const std::string_view l = trim_view(item);
        const size_t colon = l.find(':');
        std::string_view name = trim_view(l.substr(0, colon));
        int32_t count = 1;
        if (const size_t bracket = name.find('['); bracket != std::string_view::npos) {
            // The count must be closed by a bracket and have a constant value of at least 1.
            const std::optional<int32_t> n =
                name.back() == ']' ? constant_(name.substr(bracket + 1, name.size() - bracket - 2)) : std::nullopt;
            if (!n || *n < 1) return "Wrong count in LOCAL: " + std::string(l);
            count = *n;
            name = trim_view(name.substr(0, bracket));
        }
        const int size = type_size(colon == std::string_view::npos ? "" : l.substr(colon + 1), model_);
        if (name.empty() || !size) return "Wrong item in LOCAL: " + std::string(l);
        // Locals grow downwards and the address is that of the lowest byte, so an array such as
        // t[3]:WORD at the start of the frame is [BP-6] and its elements follow upwards.
        f.locals_size += size * count;
        // Anything wider than a byte gets an even offset: in "LOCAL a:BYTE, b:WORD" a is [BP-1],
        // and b takes the size from 1 to 3, rounded up to 4, so it is [BP-4].
        if (size >= 2 && f.locals_size % 2) ++f.locals_size;
        f.variables.push_back({std::string(name), size_word(size) + bp_address(-f.locals_size), bp_address(-f.locals_size)});
    }
    // An even total keeps SP even after the SUB.
    if (f.locals_size % 2) ++f.locals_size;
    return "";
}

// The registers are pushed below the locals, so their number does not change any variable's
// offset. A procedure that only saves registers leaves BP alone.
std::vector<std::string> ProcedureFrames::prologue() const
{
    const Frame& f = *frame_;
    std::vector<std::string> lines;
    if (f.has_parameters || f.locals_size) {
        lines.emplace_back("PUSH BP");
        lines.emplace_back("MOV BP, SP");
    }
    if (f.locals_size) lines.push_back("SUB SP, " + std::to_string(f.locals_size));
    for (const std::string& r : f.saved) lines.push_back("PUSH " + r);
    return lines;
}

// Undoes the prologue from the last step back. The pops come first and need SP where the prologue
// left it; MOV SP, BP then discards the locals, and the test for POP BP must match the one for
// PUSH BP.
std::vector<std::string> ProcedureFrames::epilogue(std::string_view ret) const
{
    const Frame& f = *frame_;
    std::vector<std::string> lines;
    for (auto r = f.saved.rbegin(); r != f.saved.rend(); ++r) lines.push_back("POP " + *r);
    if (f.locals_size) lines.emplace_back("MOV SP, BP");
    if (f.has_parameters || f.locals_size) lines.emplace_back("POP BP");
    // A return with an operand of its own keeps it: with 6 bytes to remove, RET becomes RET 6, but
    // RET 2 stays RET 2.
    const bool bare = blank_word(ret, 1).empty();
    lines.push_back(std::string(ret) + (bare && f.removed_bytes ? " " + std::to_string(f.removed_bytes) : ""));
    return lines;
}

void ProcedureFrames::name_variables(std::string& text) const
{
    if (frame_->variables.empty()) return;
    rewrite_names(text, [&](std::string_view name, size_t at) -> std::string {
        // The first match wins, and parameters stand before locals. With a:WORD at [BP+4], "MOV
        // AX, a" reads WORD PTR [BP+4], while in "MOV AL, BYTE PTR a" only [BP+4] goes in, so that
        // the size is not given twice.
        for (const Variable& v : frame_->variables)
            if (equals_ignore_case(name, v.name)) return after_ptr(text, at) ? v.address : v.operand;
        return "";
    });
}

std::optional<FrameLines> ProcedureFrames::line(const std::string& text)
{
    if (is_word(blank_word(text, 1), "PROC")) {
        // Every procedure may have LOCAL lines; only one with more than a distance is rewritten.
        frame_ = Frame{};
        // The empty frame stays open although the line itself is kept, so LOCAL lines can still
        // fill it.
        if (!opens_frame(text)) return std::nullopt;
        return open(text);
    }
    const std::string_view first = blank_word(text, 0);
    if (is_word(first, "LOCAL")) {
        if (!frame_) return FrameLines{{}, "LOCAL outside a procedure: " + text};
        if (frame_->prologue_written)
            return FrameLines{{}, "LOCAL must come right after the PROC line, before its instructions: " + text};
        // An accepted LOCAL answers with no lines and no error, which removes it from the output.
        return FrameLines{{}, add_locals(std::string_view(text).substr(first.size()))};
    }
    // Empty lines do not count as the first line of the body, so they may stand between PROC and
    // LOCAL.
    if (!frame_ || text.empty()) return std::nullopt;
    // A procedure that saves nothing and names no variable: its lines stay as they are.
    if (frame_->saved.empty() && frame_->variables.empty()) {
        // The body has begun here too, so a later LOCAL is refused: its prologue would come too
        // late.
        frame_->prologue_written = true;
        if (is_word(blank_word(text, 1), "ENDP")) frame_.reset();
        return std::nullopt;
    }
    FrameLines out;
    // The prologue goes above the whole line, label included, so a jump back to a label on the
    // first line does not run it again.
    if (!frame_->prologue_written) out.lines = prologue();
    frame_->prologue_written = true;
    if (is_word(blank_word(text, 1), "ENDP")) {
        out.lines.push_back(text);
        frame_.reset();
        return out;
    }
    std::string body = text;
    name_variables(body);
    // Taken after the names are replaced, since the word points into body and its position is used
    // below.
    const std::string_view word = instruction_word(body);
    if (is_word(word, "RET") || is_word(word, "RETN") || is_word(word, "RETF")) {
        const size_t at = size_t(word.data() - body.data());
        // In "done: RET" the return starts at 6, so "done:" gets a line of its own above the
        // epilogue, and a jump to it still restores the registers.
        if (at > 0) out.lines.push_back(trim(body.substr(0, at)));
        for (std::string& l : epilogue(std::string_view(body).substr(at))) out.lines.push_back(std::move(l));
    } else {
        out.lines.push_back(std::move(body));
    }
    return out;
}
