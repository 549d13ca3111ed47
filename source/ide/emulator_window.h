#pragma once
// The emulator window: the built program runs on the emulated PC, its screen shown and its
// keyboard fed from this window, with the debugger's views (registers, memory, stack,
// disassembly) and commands. The CPU runs in slices between window events, so the window
// answers at every moment and an endless program can always be paused or stopped. Running
// never touches the user's source: only the built file is read.
#include <QElapsedTimer>
#include <QMainWindow>
#include <memory>
#include <optional>
#include <vector>

#include "emulator/machine.h"
#include "ide/built_program.h"
#include "ide/emulator_format.h"

class QAction;
class QComboBox;
class QLabel;
class QTimer;
class EmulatorScreen;
class EmulatorRegisterView;
class EmulatorMemoryView;
class EmulatorStackView;
class EmulatorCodeView;
class EmulatorAudio;
class EmulatorOutputView;
struct AppContext;

// The choice of the speed box that runs as fast as a 4.77 MHz PC did.
constexpr uint32_t pc_speed = 330'000;

class EmulatorWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit EmulatorWindow(AppContext& ctx, QWidget* parent = nullptr);
    ~EmulatorWindow() override;

    // Loads the program (a failure is shown in the window) and runs it, or stops before its
    // first instruction. False when it could not be loaded.
    bool open_program(const BuiltProgram& program, bool stop_at_entry);
    // Breakpoints by source line number (as the editor shows it) of the program's source.
    void set_line_breakpoints(const std::vector<int>& line_numbers);

    // Debugger commands (also on the menu and toolbar).
    void run_program();
    void pause_program();
    void stop_program();
    void reset_program();
    void step_into();
    void step_over();
    void run_to(uint32_t linear);
    void toggle_breakpoint(uint32_t linear);
    void set_radix(Radix radix);

    Machine& machine() { return machine_; }
    EmulatorScreen& screen() { return *screen_; }
    QString status_text() const;
    bool running() const { return running_; }

signals:
    // The source line (the editor's number) CS:IP stands on after a stop; 0 when none.
    void source_line_reached(int line_number);
    // A run-time error (or a halt for good) stopped the program: the source line of the
    // instruction it is about (0 when it has none), its one-line message and what it means
    // for a beginner. Line 0 with no message when the program starts again.
    void error_line_reached(int line_number, const QString& message, const QString& explanation);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build_views();
    void build_actions();
    QAction* action(const char* name, const QString& caption, const QKeySequence& key, void (EmulatorWindow::*run)());
    QString tr_text(const char* english) const;

    // Runs in slices from where the program stands (a run, a run to an address, the rest of a step).
    void keep_running();
    void start_slices();
    void run_slice();
    uint64_t slice_budget();
    // A chosen speed counts from here: instructions run and the wall time since.
    void restart_pace();
    void tick_clock();
    void handle_stop(const StopInfo& stop);
    // Stops the slices and shows the machine as it stands, with the message.
    void leave_running(const QString& message);
    void enter_paused(const QString& message);
    void enter_finished(const QString& message);
    void enter_failed(const StopInfo& stop);
    void step_by_line(bool over);
    StopInfo step_once(bool over);
    void refresh_screen();
    void refresh_views();
    void update_actions();
    void set_status(const QString& text);
    void key_typed(uint16_t key);
    void apply_speed(int index);
    bool can_step() const;

    AppContext& ctx_;
    Machine machine_;
    std::string source_file_;
    std::vector<int> line_breakpoints_;
    Registers before_{};  // at the previous stop, for the changed values
    Radix radix_ = Radix::hex;

    bool loaded_ = false;
    bool running_ = false;
    bool waiting_for_key_ = false;
    std::optional<uint32_t> run_target_;  // a run to an address in progress
    uint32_t return_address_ = 0;         // where a CALL stepped over comes back
    double tick_debt_ms_ = 0;
    uint64_t full_speed_budget_ = 200'000;
    QElapsedTimer pace_clock_, tick_clock_, frame_clock_, views_clock_;
    uint64_t pace_count_ = 0;  // instruction_count() when pace_clock_ started

    QTimer* slices_ = nullptr;
    EmulatorScreen* screen_ = nullptr;
    EmulatorRegisterView* registers_ = nullptr;
    EmulatorMemoryView* memory_ = nullptr;
    EmulatorStackView* stack_ = nullptr;
    EmulatorCodeView* code_ = nullptr;
    EmulatorOutputView* output_ = nullptr;
    QLabel* status_ = nullptr;
    QComboBox* speed_ = nullptr;
    QAction* run_ = nullptr;
    QAction* pause_ = nullptr;
    QAction* stop_ = nullptr;
    QAction* reset_ = nullptr;
    QAction* step_into_ = nullptr;
    QAction* step_over_ = nullptr;
    QAction* run_to_selected_ = nullptr;
    QAction* run_to_address_ = nullptr;
    QAction* toggle_breakpoint_ = nullptr;
    QAction* mute_ = nullptr;
    EmulatorAudio* audio_ = nullptr;
};
