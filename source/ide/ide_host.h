#pragma once
// The assembler's host in the IDE: the status window shows, real dialogs ask, and window
// events run while the compilation works. Repaints are throttled so a large source compiles
// at full speed: events run and the current-line box changes at most every 30 ms.
#include <QElapsedTimer>
#include <optional>

#include "platform/host.h"

class QWidget;
class CompilerStatusWindow;

class IdeHost : public Host {
public:
    IdeHost(CompilerStatusWindow& info, QWidget* owner);

    void show_status_window() override;
    void status_added(const std::string& line) override;
    void status_cleared() override;
    void errors_shown(const std::vector<ErrorEntry>& error_list) override;
    void error_selected(int index) override;
    void set_pass_label(const std::string& text) override;
    void set_current_line(const std::string& text) override;
    void set_pass_line(long number, const std::string& text) override;
    float progress_usable_width() const override;
    void show_empty_progress_bar() override;
    void updatePROGRESS(float fStep) override;
    void show_full_progress_bar() override;
    void show_precompile_animation() override;
    void stop_precompile_animation() override;
    void set_handoff_enabled(bool enabled) override;

    void process_events() override;

    bool ask_yes_no(const std::string& caption, const std::string& text) override;
    int choose_output_type(int current) override;
    std::optional<std::string> ask_save_path(const std::string& suggested, const std::string& filter) override;
    void mbox(const std::string& text) override;

    static constexpr int kRepaintMs = 30;

    // While on (a build for Run or Debug), the window is not brought up for the compilation,
    // only for errors: the emulator is what the user wants to see.
    void set_shown_only_for_errors(bool on) { only_for_errors_ = on; }

private:
    void flush_current_line();

    CompilerStatusWindow& info_;
    QWidget* owner_;
    QElapsedTimer since_events_;
    // The box's next text, built when it is shown: a message as it is, a pass line (number
    // above 0) as "(N) text". Only the last of the lines between two repaints is shown.
    bool only_for_errors_ = false;
    bool line_pending_ = false;
    long pending_number_ = 0;
    std::string pending_text_;
};

// "Text|*.ext|All Files (*.*)|*.*" as the file dialog's "Text (*.ext);;All Files (*.*)".
QString dialog_filter(const std::string& filter);
