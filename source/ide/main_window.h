#pragma once
// The main window: the source editor, the button column, the menu bar and the file state.
#include <QMainWindow>
#include <QMessageBox>
#include <functional>
#include <memory>
#include <string>

#include "ide/source_files.h"

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class QsciScintilla;
class QsciEditor;
class IdeHost;
class CompilerStatusWindow;
class ExpressionEvaluator;
class NumberConvertor;
class EmulatorWindow;
class LiveCheck;
class StartPage;
class WindowKeeper;
struct AppContext;
struct AsmState;
struct SourceCheck;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(AppContext& ctx, QWidget* parent = nullptr);
    ~MainWindow() override;

    QsciEditor& editor() { return *editor_; }
    AsmState& asm_state() { return *st_; }
    bool compiling() const;
    AppContext& context() { return ctx_; }
    LiveCheck& live_check() { return *live_check_; }

    // Set by start-up: runs after the window agreed to close.
    std::function<void()> end_program;

    // Files
    void create_new_source(int template_number);
    void openSourceFile(const QString& path);
    void load_source_into_editor(const QString& path);
    bool save_source_file(const QString& path);
    QMessageBox::StandardButton ask_save_changes();
    bool confirm_discard();
    void Recent_Add_New(const QString& path);
    void Recent_Set_Menus();
    void PROCESS_CMD_Line(const std::string& text);
    void open_sample(int item);
    // A sample or lesson opens as the user's copy in MySource (sample_copies.h).
    void open_sample_copy(const QString& sample);
    // File > Revert to the original: the open copy of a sample becomes the original again.
    void revert_to_original();

    // The start page over the editor (start_page.h); it goes when a text is loaded or made.
    void show_start_page();
    void hide_start_page();
    bool start_page_shown() const;
    void start_lesson_1();
    // At start: the file named on the command line, or else the one open when the last run
    // ended (when reopening is on); with no file open, the start page when it is switched on.
    void open_at_start(const std::string& command_line);
    // Stores what the next start brings back: window placements and the open file.
    void save_session();

    // Commands
    // Compile (F5) asks where to save the file; Run and Debug write it where it is proposed.
    void compile_command(bool save_without_asking = false);
    void run_editor_command(int command);
    void delay_command(int code);
    void comment_block();
    void uncomment_block();
    void show_line_numbers_toggled();
    void go_to_line();
    void refresh_macro_menu();
    // Run (compile when the text changed since the last build, then run it in the emulator
    // window) and Debug (the same, stopping before the first instruction).
    void run_in_emulator(bool stop_at_entry);
    // Opens the emulator window on the file the last compilation wrote.
    void open_emulator(bool stop_at_entry);
    EmulatorWindow* emulator() const { return emulator_; }
    // Marks the line a run-time error stopped the program on (0: clears the mark) and shows
    // the message in the status bar.
    void show_runtime_error(int line_number, const QString& message, const QString& explanation);

    QString sOpenedFile;
    bool bModified = false;
    QString sTitle;
    QComboBox* Combo_output_type = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void build_controls();
    void build_menus();
    QMenu* build_file_menu();
    QMenu* build_edit_menu();
    QMenu* build_bookmarks_menu();
    QMenu* build_macro_menu();
    QMenu* build_compile_menu();
    QMenu* build_debug_menu();
    QMenu* build_math_menu();
    QMenu* build_help_menu();
    QAction* add_item(QMenu* menu, const char* name, const QString& caption, std::function<void()> run,
                      const QKeySequence& shortcut = {});
    void release_editor_keys();
    void apply_editor_defaults();
    void register_hot_keys();
    void layout_controls();
    void update_caption();
    void mbox(const QString& text);
    void on_command_failed(int command, int code);
    void on_edit_menu_opening();
    void run_pending_command();
    void find_dialog();
    void replace_dialog();
    void record_macro();
    void repeat_next_command();
    void show_about();
    void show_options();
    void show_output_directory();
    void show_evaluator();
    void show_number_convertor();
    void print_source();
    void show_loading(bool on);
    // The status line under the editor: what the open file is (a copy of a sample...).
    void set_file_note(const QString& text);
    QString tr_text(const char* english) const;
    // What a check while typing compiles: the text and the inputs Compile would use.
    SourceCheck check_snapshot() const;

    AppContext& ctx_;
    QsciScintilla* txtInput = nullptr;
    QsciEditor* editor_ = nullptr;
    CompilerStatusWindow* info_ = nullptr;
    ExpressionEvaluator* evaluator_ = nullptr;  // created on first use, then kept
    NumberConvertor* convertor_ = nullptr;
    EmulatorWindow* emulator_ = nullptr;
    LiveCheck* live_check_ = nullptr;
    QString emulated_source_;  // the file whose lines the emulator window reports
    QString built_text_;       // the editor text of the last build Run made
    std::unique_ptr<IdeHost> host_;
    std::unique_ptr<AsmState> st_;
    SourceFormat format_;

    QPushButton* cmdNew = nullptr;
    QPushButton* cmdLoad = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCompile = nullptr;
    QPushButton* cmdOptions = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdAbout = nullptr;
    QFrame* Line1 = nullptr;
    QFrame* Line2 = nullptr;
    QFrame* frameLoading = nullptr;
    QLabel* lblFileNote = nullptr;
    StartPage* start_page_ = nullptr;
    WindowKeeper* keeper_ = nullptr;
    QMenu* mnuSamples = nullptr;
    QTimer* Timer_DelayCommand = nullptr;
    int pending_command = 0;
    bool close_after_compilation_ = false;  // a close request that arrived while compiling

    QMenu* mnuEdit = nullptr;
    QMenu* mnuMacro = nullptr;
    QAction* mnuRecent[4] = {};
    QAction* mnuRevert = nullptr;
    QAction* mnuUndo = nullptr;
    QAction* mnuRedo = nullptr;
    QAction* mnuCut = nullptr;
    QAction* mnuCopy = nullptr;
    QAction* mnuPaste = nullptr;
    QAction* mnuShowLineNumbers = nullptr;
    QAction* mnuDisplayWhitespace = nullptr;
    QAction* mnuPlayMacro[10] = {};
};
