#pragma once
// "Compiler Status": the modeless window the compilation reports to, and the hand-off of the
// built file to a debugger, a terminal, the file manager or the emulator window.
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "ide/status_animation.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTimer;
class StatusProgress;
struct AppContext;
struct AsmState;

class CompilerStatusWindow : public QWidget {
    Q_OBJECT
public:
    CompilerStatusWindow(AppContext& ctx, QWidget* owner);
    void attach(AsmState& st);
    AppContext& context() { return ctx_; }

    // What the compilation shows (the lists themselves live in the assembler state).
    void add_status_line(const std::string& line);
    void clear_status_lines();
    void show_errors(const std::vector<std::string>& error_list);
    void select_error(int index);
    void set_pass_label(const std::string& text);
    void set_current_line(const std::string& text);
    float progress_usable_width() const;
    void show_empty_progress_bar();
    void updatePROGRESS(float fStep);
    void show_full_progress_bar();
    void show_precompile_animation();
    void stop_precompile_animation();
    void set_handoff_enabled(bool enabled);

    // One tick of timerAnimation.
    void animation_tick();
    void close_clicked();

    // Hand-off of output_path.
    void run_with_dos_debug();
    void open_command_prompt();
    void browse_output_folder();
    void emulate();
    // What Emulate does: set by the main window, which owns the emulator window.
    std::function<void()> emulate_program;

    // Copy menu on list 1 (status) or 2 (errors).
    void copy_selected_line();
    void copy_all();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build_controls();
    void build_menus();
    QString tr_text(const char* english) const;
    void open_copy_menu(int list, QListWidget* widget, const QPoint& pos);
    QListWidget* copy_list() const;
    void on_error_row(int row);
    void show_launch_failure(const QString& description);
    std::string output_folder() const;

    AppContext& ctx_;
    AsmState* st_ = nullptr;
    PassAnimation animation_;
    int copy_list_ = 1;
    bool selecting_error_ = false;

    StatusProgress* picProgressHolder = nullptr;
    QLabel* pass_number_label = nullptr;
    QListWidget* status_lines = nullptr;
    QLineEdit* txtCURRENT = nullptr;
    QListWidget* error_list = nullptr;
    QPushButton* cmdBrowseMyBuild = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdEmulate = nullptr;
    QPushButton* cmdStartWithDebug = nullptr;
    QTimer* timerAnimation = nullptr;
    QMenu* action_menu_ = nullptr;
    QMenu* copy_menu_ = nullptr;
};
