#pragma once
// The one door from the assembler to the user: the status window, dialogs and the event loop.
// The IDE shows real windows, the command line prints and answers from its flags,
// tests record what happened and answer from a script.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/error_entry.h"

class Host {
public:
    virtual ~Host() = default;

    // Status window. The lists themselves live in the assembler state; these calls only show them.
    virtual void show_status_window() {}
    virtual void status_added(const std::string& /*line*/) {}
    virtual void status_cleared() {}
    virtual void errors_shown(const std::vector<ErrorEntry>& /*error_list*/) {}
    virtual void error_selected(int /*index*/) {}
    virtual void set_pass_label(const std::string& /*text*/) {}
    // The current-line box: a message, or the line a pass is working on (`number` counts the
    // precompiled lines from 1), which the box shows as "(N) text". A host that shows no box
    // builds nothing.
    virtual void set_current_line(const std::string& /*text*/) {}
    virtual void set_pass_line(long /*number*/, const std::string& /*text*/) {}
    virtual float progress_usable_width() const { return 1000.0f; }
    virtual void show_empty_progress_bar() {}
    virtual void updatePROGRESS(float /*fStep*/) {}
    virtual void show_full_progress_bar() {}
    virtual void show_precompile_animation() {}
    virtual void stop_precompile_animation() {}
    // cmdEmulate and cmdBrowseMyBuild of the status window.
    virtual void set_handoff_enabled(bool /*enabled*/) {}

    // Lets pending window events run (a Close click may lower compiling).
    virtual void process_events() {}

    // Yes/No message box, No being the default. True means Yes.
    virtual bool ask_yes_no(const std::string& caption, const std::string& text) = 0;
    // The modal output-type chooser; returns the chosen index 0 COM, 1 EXE, 2 BIN, 3 BOOT.
    virtual int choose_output_type(int current) = 0;
    // Save-file dialog of the writers; nullopt when the user cancels.
    virtual std::optional<std::string> ask_save_path(const std::string& suggested, const std::string& filter) = 0;
    // Appends a line to the accumulating message box.
    virtual void mbox(const std::string& text) = 0;
    // A writer could not write its file (the message follows through mbox).
    virtual void output_write_failed() {}
    // Files to be written with the output (path, bytes): staged with it, and all renamed into
    // place only when all are staged, so a failure leaves none of them changed.
    virtual std::vector<std::pair<std::string, std::string>> files_with_output() { return {}; }
};
