/*
 * Turns an assembled program into an output file of the kind the source or the user chose. The
 * kind is settled first, because the ORG questions, the builder and the status texts all depend on
 * it. A refused question ends the stage before any builder runs, leaving a status line as the
 * trace. State travels in AsmState, while save_without_asking is only handed through by reference
 * to the builders.
 */
#include "driver/output_stage.h"

#include "driver/asm_state.h"
#include "output/writers.h"
#include "platform/host.h"
#include "preprocess/diagnostics.h"

namespace {

// A question asked when the source does not follow the ORG convention of its output type.
struct OrgQuestion {
    const char* caption;
    const char* lines[3];
    const char* abort_status;
    bool abort_translated;
};

const OrgQuestion kExeOrg100h = {
    "ORG 100H",
    {"Line \"ORG 100H\" - found!", "Generally only .COM programs begin", "with a 100H byte prefix."},
    "EXE file NOT built, aborted - \"ORG 100H\" found!",
    true};
const OrgQuestion kExeOrg7C00h = {
    "ORG 7C00H",
    {"Line \"ORG 7C00H\" - found!", "Generally only .BIN programs (boot sectors) begin", "with a 7C00H byte prefix."},
    "EXE file NOT built, aborted - \"ORG 7C00H\" found!",
    true};
const OrgQuestion kBootNoOrg7C00h = {"ORG 7C00H",
                                     {"Line \"ORG 7C00H\" - not found in the begining of the file!",
                                      "Generally a .BOOT program (boot sector) is loaded", "at address 0000:7C00h."},
                                     "BOOT file NOT built, aborted - \"ORG 7C00H\" not found!",
                                     false};
const OrgQuestion kComNoOrg100h = {"ORG 100H",
                                   {"Line \"ORG 100H\" - not found in the begining of the file!",
                                    "Generally a .COM program begins", "with 100H byte prefix."},
                                   "COM file NOT built, aborted - \"ORG 100H\" not found!",
                                   true};

// Indexed by st.output_type, so the order must follow the type_ constants from type_COM to
// type_BOOT.
const char* const kDetected[] = {"#MAKE_COM#  detected.", "#MAKE_EXE#  detected.", "#MAKE_BIN#  detected.",
                                 "#MAKE_BOOT#  detected."};

// Asks the question; on No adds the abort status line. True means go on.
bool confirm_org(AsmState& st, const OrgQuestion& q)
{
    // Three lines of text result: lines[0], then lines[1] and lines[2] joined by a space, then the
    // prompt. Each piece goes through cMT separately, but the caption is passed as it stands.
    std::string text = cMT(st, q.lines[0]) + "\r\n" + cMT(st, q.lines[1]) + " " + cMT(st, q.lines[2]) + "\r\n" +
                       cMT(st, "Continue anyway?");
    if (st.host.ask_yes_no(q.caption, text)) return true;
    addStatus(st, q.abort_translated ? cMT(st, q.abort_status) : q.abort_status);
    return false;
}

void report_result(AsmState& st, bool written, const std::string& success, const std::string& failure)
{
    addStatus(st, written ? success : failure);
}

// A source with segments of its own and no ORG 100h was written for a linker that makes an
// EXE of it: with no directive, the choice starts there.
int suggested_output_type(const AsmState& st)
{
    return !st.segment_names.empty() && !st.org_100h_seen ? type_EXE : st.output_type;
}

void settle_output_type(AsmState& st)
{
    // An output_directive_line of -1 means the source named no output type, so the host is asked.
    if (st.output_directive_line == -1) {
        int chosen = st.host.choose_output_type(suggested_output_type(st));
        // An answer outside type_COM to type_BOOT leaves st.output_type as it was; the suggested
        // type is not stored in its place.
        if (chosen >= type_COM && chosen <= type_BOOT) st.output_type = chosen;
        addStatus(st, cMT(st, "Output Type selected manually."));
    } else if (st.output_type >= type_COM && st.output_type <= type_BOOT) {
        // The range test above keeps this index inside kDetected.
        addStatus(st, kDetected[st.output_type]);
    }
}

void output_EXE(AsmState& st, bool& save_without_asking)
{
    // A source with both ORGs gets two questions in turn, and a No to either returns before
    // build_EXE is called.
    if (st.org_100h_seen && !confirm_org(st, kExeOrg100h)) return;
    if (st.org_7C00h_seen && !confirm_org(st, kExeOrg7C00h)) return;
    // The build runs while the arguments are evaluated, so the result line is added after it has
    // finished.
    report_result(st, build_EXE(st, save_without_asking), "  -= EXE built successfully =-", "EXE file NOT built");
}

void output_BIN(AsmState& st, bool& save_without_asking)
{
    report_result(st, build_BIN_BOOT(st, save_without_asking, "bin"), cMT(st, "  -= BIN file built successfully =-"),
                  cMT(st, "BIN file NOT built"));
}

void output_BOOT(AsmState& st, bool& save_without_asking)
{
    // Here the question is asked when the ORG is missing, the reverse of the EXE case.
    if (!st.org_7C00h_seen && !confirm_org(st, kBootNoOrg7C00h)) return;
    report_result(st, build_BIN_BOOT(st, save_without_asking, "boot"), cMT(st, "  -= BOOT file built successfully =-"),
                  cMT(st, "BOOT file NOT built"));
}

void output_COM(AsmState& st, bool& save_without_asking)
{
    if (!st.org_100h_seen && !confirm_org(st, kComNoOrg100h)) return;
    // Unlike the ORG question, this cannot be overridden: any nonzero stack size ends the COM
    // build.
    if (get_stack_size(st) != 0) {
        st.host.mbox(cMT(st, "Cannot generate COM file : stack segment present. Add \"#MAKE_EXE#\"."));
        addStatus(st, cMT(st, "COM file NOT built"));
        return;
    }
    report_result(st, build_COM(st, save_without_asking), cMT(st, "  -= COM built successfully =-"),
                  cMT(st, "COM file NOT built"));
}

}  // namespace

void run_output_stage(AsmState& st, bool& save_without_asking)
{
    settle_output_type(st);
    // Tested after the type is settled, since that step may have just made it EXE. It adds a
    // status line and the build still goes ahead.
    if (st.output_type == type_EXE && st.entry_label == "-1") addStatus(st, "END directive required at end of file");
    switch (st.output_type) {
    case type_EXE: output_EXE(st, save_without_asking); break;
    case type_BIN: output_BIN(st, save_without_asking); break;
    case type_BOOT: output_BOOT(st, save_without_asking); break;
    // Takes type_COM and any value outside the known types.
    default: output_COM(st, save_without_asking); break;
    }
    // The output functions return nothing, so the handoff depends on whether an output path is
    // set.
    if (!st.output_path.empty()) st.host.set_handoff_enabled(true);
}
