// The emulator window's run loop: the CPU runs in slices from a zero-interval timer, each
// slice a few milliseconds of work, so window events (Pause, Stop, keys, repaints) come in
// between; the screen is repainted at most 60 times a second and the debugger views a few
// times a second while the program runs, fully at every stop.
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>

#include "ide/emulator_audio.h"
#include "ide/emulator_code_view.h"
#include "ide/emulator_memory_view.h"
#include "ide/emulator_output_view.h"
#include "ide/emulator_register_view.h"
#include "ide/emulator_screen.h"
#include "ide/emulator_window.h"

namespace {
constexpr double slice_seconds = 0.008;
constexpr uint64_t smallest_budget = 1'000, largest_budget = 50'000'000;
constexpr qint64 frame_ms = 16, views_ms = 250, waiting_poll_ms = 20;
constexpr double tick_ms = 1000.0 / 18.2065;
// Up to this many instructions a second, slices run one instruction at a time, exactly as many
// as are due, so that the editor's line moves with each.
constexpr uint32_t counted_speed = 1'000;
// Stepping a source line gives up after this many instructions and shows where it is.
constexpr int line_step_limit = 300'000;

QString at(const Registers& r)
{
    return QString::fromStdString(format_address(r.cs, r.ip));
}
}  // namespace

bool EmulatorWindow::open_program(const BuiltProgram& program, bool stop_at_entry)
{
    slices_->stop();
    running_ = false;
    waiting_for_key_ = false;
    run_target_.reset();
    LoadOptions options;
    loaded_ = false;
    machine_.clear_breakpoints();  // addresses of the previous program mean nothing in this one
    LoadResult loaded = machine_.load_file(program.path, options);
    if (!loaded.ok && loaded.binf_defaults_offered) {
        QMessageBox ask(QMessageBox::Question, windowTitle(),
                        QString::fromStdString(loaded.message) + "\n\n" + tr_text("Run it with these defaults?"),
                        QMessageBox::Yes | QMessageBox::No, this);
        if (ask.exec() == QMessageBox::Yes) {
            options.accept_binf_defaults = true;
            loaded = machine_.load_file(program.path, options);
        }
    }
    setWindowTitle(tr_text("Emulator") + " - " + QFileInfo(QString::fromStdString(program.path)).fileName());
    if (!loaded.ok) {
        enter_finished(tr_text("Cannot load the program:") + " " + QString::fromStdString(loaded.message));
        return false;
    }
    loaded_ = true;
    output_->restart();
    emit error_line_reached(0, {}, {});
    audio_->restart(machine_);
    code_->forget_position();
    source_file_ = program.spans.empty() ? std::string() : program.spans.front().file;
    machine_.set_source_map(program.spans);
    set_line_breakpoints(line_breakpoints_);
    before_ = machine_.registers();
    memory_->go_to("DS:0", machine_);
    QString warnings;
    for (const std::string& w : loaded.warnings) warnings += QString::fromStdString(w) + "\n";
    const Registers entry = machine_.registers();
    const auto armed = machine_.breakpoints();
    // A run goes on past a breakpoint it starts on; a breakpoint on the first instruction is
    // the user's wish to stop there.
    if (stop_at_entry) enter_paused(warnings + tr_text("Stopped at the entry point") + " " + at(entry));
    else if (std::binary_search(armed.begin(), armed.end(), linear_address(entry.cs, entry.ip)))
        enter_paused(warnings + tr_text("Breakpoint at") + " " + at(entry));
    else run_program();
    if (!warnings.isEmpty() && !stop_at_entry) set_status(warnings + status_text());
    return true;
}

void EmulatorWindow::set_line_breakpoints(const std::vector<int>& line_numbers)
{
    for (int line : line_breakpoints_) machine_.remove_line_breakpoint({source_file_, line});
    line_breakpoints_ = line_numbers;
    for (int line : line_breakpoints_) machine_.add_line_breakpoint({source_file_, line});
    if (!running_) code_->refresh(machine_);
}

bool EmulatorWindow::can_step() const
{
    return loaded_ && !running_ && !machine_.finished();
}

void EmulatorWindow::run_program()
{
    if (!can_step()) return;
    before_ = machine_.registers();
    keep_running();
}

void EmulatorWindow::keep_running()
{
    running_ = true;
    set_status(tr_text("Running..."));
    emit source_line_reached(0);
    start_slices();
    update_actions();
    screen_->setFocus();
}

void EmulatorWindow::run_to(uint32_t linear)
{
    if (!can_step()) return;
    before_ = machine_.registers();
    run_target_ = linear;
    keep_running();
}

void EmulatorWindow::start_slices()
{
    restart_pace();
    tick_clock_.start();
    frame_clock_.start();
    views_clock_.start();
    // Full speed keeps the CPU busy between events; a chosen speed wakes up now and then.
    slices_->start(machine_.speed() == 0 && !waiting_for_key_ ? 0 : 10);
}

void EmulatorWindow::restart_pace()
{
    pace_clock_.start();
    pace_count_ = machine_.instruction_count();
}

uint64_t EmulatorWindow::slice_budget()
{
    if (machine_.speed() == 0) return full_speed_budget_;
    // What is due since the pace started, less what ran: a slice that went past its budget (to
    // the end of a block) is made up by the next, so the speed holds over any time.
    const uint64_t target = pace_count_ + machine_.instructions_for(pace_clock_.nsecsElapsed() / 1e9);
    const uint64_t ran = machine_.instruction_count();
    if (target <= ran) return 0;
    // A host that fell behind (a busy machine, a modal dialog) does not catch up in a burst.
    const uint64_t most = std::max<uint64_t>(1, machine_.speed() / 4);
    if (target - ran > most) {
        pace_clock_.start();
        pace_count_ = ran + most;
        return most;
    }
    return target - ran;
}

void EmulatorWindow::tick_clock()
{
    // Time spent paused or lost to a busy host does not come back as a burst of ticks.
    tick_debt_ms_ += std::min<qint64>(tick_clock_.restart(), 200);
    for (; tick_debt_ms_ >= tick_ms; tick_debt_ms_ -= tick_ms) machine_.tick_timer();
}

void EmulatorWindow::run_slice()
{
    tick_clock();
    const uint64_t budget = slice_budget();
    if (budget == 0) return;
    QElapsedTimer took;
    took.start();
    const StopInfo stop = machine_.speed() != 0 && machine_.speed() <= counted_speed ? machine_.run_counted(budget, run_target_)
                          : run_target_                                            ? machine_.run_to(*run_target_, budget)
                                                                                   : machine_.run(budget);
    audio_->feed(machine_);
    if (machine_.speed() == 0 && stop.kind == StopKind::slice_done) {
        // Aim the next slice at a few milliseconds of work, whatever the host's speed.
        const double seconds = std::max(took.nsecsElapsed() / 1e9, 1e-6);
        full_speed_budget_ =
            std::clamp<uint64_t>(uint64_t(budget * slice_seconds / seconds), smallest_budget, largest_budget);
    }
    handle_stop(stop);
}

void EmulatorWindow::handle_stop(const StopInfo& stop)
{
    const bool was_waiting = waiting_for_key_;
    waiting_for_key_ = stop.kind == StopKind::waiting_for_key;
    switch (stop.kind) {
    case StopKind::slice_done:
    case StopKind::waiting_for_key:
        if (waiting_for_key_ != was_waiting) {
            set_status(waiting_for_key_ ? tr_text("Waiting for a key: click the screen and type.")
                                        : tr_text("Running..."));
            start_slices();  // no busy loop while the program waits
        }
        if (frame_clock_.elapsed() >= frame_ms || waiting_for_key_) {
            refresh_screen();
            frame_clock_.restart();
        }
        // Watched at a slow speed, every slice shows; at full speed a few times a second.
        if (machine_.speed() != 0 && machine_.speed() <= counted_speed) {
            refresh_views();
            if (auto where = machine_.current_source_location()) emit source_line_reached(where->line);
        } else if (views_clock_.elapsed() >= views_ms) {
            refresh_views();
            views_clock_.restart();
        }
        return;
    case StopKind::step_done: enter_paused(tr_text("Paused at") + " " + at(machine_.registers())); return;
    case StopKind::breakpoint: enter_paused(tr_text("Breakpoint at") + " " + at(machine_.registers())); return;
    case StopKind::paused: enter_paused(tr_text("Paused at") + " " + at(machine_.registers())); return;
    case StopKind::exited:
        enter_finished(tr_text("The program ended with exit code") + " " + QString::number(stop.exit_code) + ".");
        return;
    case StopKind::halted:
    case StopKind::error: enter_failed(stop); return;
    case StopKind::not_loaded: enter_finished(QString::fromStdString(stop.message)); return;
    }
}

void EmulatorWindow::leave_running(const QString& message)
{
    slices_->stop();
    running_ = false;
    waiting_for_key_ = false;
    run_target_.reset();
    set_status(message);
    refresh_screen();
    refresh_views();
}

void EmulatorWindow::enter_paused(const QString& message)
{
    leave_running(message);
    update_actions();
    const auto where = machine_.current_source_location();
    emit source_line_reached(where && where->file == source_file_ ? where->line : 0);
}

void EmulatorWindow::enter_finished(const QString& message)
{
    leave_running(message);
    update_actions();
    emit source_line_reached(0);
}

void EmulatorWindow::enter_failed(const StopInfo& stop)
{
    const QString message = QString::fromStdString(stop.message);
    const QString explanation = QString::fromStdString(stop.explanation);
    enter_finished(explanation.isEmpty() ? message : message + "\n" + explanation);
    const auto where = stop.culprit ? machine_.source_location_at(*stop.culprit) : std::nullopt;
    emit error_line_reached(where && where->file == source_file_ ? where->line : 0, message, explanation);
}

void EmulatorWindow::pause_program()
{
    // The CPU runs only inside a slice, so between events it is already standing still.
    if (!running_) return;
    enter_paused(tr_text("Paused at") + " " + at(machine_.registers()));
}

void EmulatorWindow::stop_program()
{
    if (!loaded_ || machine_.finished()) return;
    machine_.stop();
    enter_finished(tr_text("Stopped by the user at") + " " + at(machine_.registers()));
}

void EmulatorWindow::reset_program()
{
    if (!loaded_) return;
    slices_->stop();
    running_ = false;
    const LoadResult loaded = machine_.reset();
    if (!loaded.ok) {
        enter_finished(tr_text("Cannot load the program:") + " " + QString::fromStdString(loaded.message));
        return;
    }
    before_ = machine_.registers();
    output_->restart();
    emit error_line_reached(0, {}, {});
    audio_->restart(machine_);
    code_->forget_position();
    enter_paused(tr_text("Stopped at the entry point") + " " + at(machine_.registers()));
}

StopInfo EmulatorWindow::step_once(bool over)
{
    if (!over) return machine_.step();
    const Registers r = machine_.registers();
    const auto here = machine_.disassemble(r.cs, r.ip, 1);
    const StopInfo stop = machine_.step_over(line_step_limit);
    if (stop.kind == StopKind::slice_done && !here.empty())
        return_address_ = linear_address(r.cs, static_cast<uint16_t>(r.ip + here.front().bytes.size()));
    return stop;
}

// With a source map, a step runs the whole source line (a macro call runs its expansion) until
// CS:IP stands on another line, or on the first byte of the same line again (a loop onto itself).
void EmulatorWindow::step_by_line(bool over)
{
    if (!can_step()) return;
    const Registers start = machine_.registers();
    before_ = start;
    const uint64_t count_at_start = machine_.instruction_count();
    const auto line = machine_.current_source_location();
    StopInfo stop = step_once(over);
    while (line && stop.kind == StopKind::step_done &&
           machine_.instruction_count() - count_at_start < line_step_limit) {
        const Registers r = machine_.registers();
        if (machine_.current_source_location() != line || (r.cs == start.cs && r.ip == start.ip)) break;
        stop = step_once(over);
    }
    if (stop.kind == StopKind::slice_done) {
        // A CALL that has not come back yet: it goes on running, in slices, to its return.
        enter_paused({});
        run_target_ = return_address_;
        keep_running();
        return;
    }
    handle_stop(stop);
}

void EmulatorWindow::step_into()
{
    step_by_line(false);
}

void EmulatorWindow::step_over()
{
    step_by_line(true);
}

void EmulatorWindow::toggle_breakpoint(uint32_t linear)
{
    const auto armed = machine_.breakpoints();
    if (std::binary_search(armed.begin(), armed.end(), linear)) machine_.remove_breakpoint(linear);
    else machine_.add_breakpoint(linear);
    code_->refresh(machine_);
}

void EmulatorWindow::key_typed(uint16_t key)
{
    machine_.push_key(static_cast<uint8_t>(key & 0xFF), static_cast<uint8_t>(key >> 8));
    if (waiting_for_key_) {
        // Back to slices at once: the program has what it waited for.
        waiting_for_key_ = false;
        set_status(tr_text("Running..."));
        start_slices();
    }
}

void EmulatorWindow::refresh_screen()
{
    if (machine_.video_mode() == kGraphicsMode) screen_->show_graphics(machine_.graphics_frame());
    else screen_->show_text(machine_.text_screen(), machine_.cursor());
    screen_->show_mouse_pointer(machine_.mouse_pointer());
    output_->append_output(machine_.take_output());
}

void EmulatorWindow::refresh_views()
{
    registers_->show_registers(machine_.registers(), before_);
    stack_->refresh(machine_, radix_);
    memory_->refresh(machine_);
    code_->refresh(machine_);
}

void EmulatorWindow::update_actions()
{
    const bool live = loaded_ && !machine_.finished();
    run_->setEnabled(live && !running_);
    pause_->setEnabled(running_);
    stop_->setEnabled(live);
    reset_->setEnabled(loaded_);
    for (QAction* a : {step_into_, step_over_, run_to_selected_, run_to_address_}) a->setEnabled(live && !running_);
    registers_->set_editable(live && !running_);
    screen_->set_capturing_keys(running_);
}
