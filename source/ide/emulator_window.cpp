/*
 * Builds the emulator's window around one Machine and wires its parts together. The views send the
 * user's input (mouse, edited registers, addresses, breakpoints) to the machine or to the window's
 * commands, and the menu and toolbar share one set of actions for those commands. The constructor
 * sets up the timer and audio, then the views, then the actions that refer to them. The speed box
 * and apply_speed share the speeds table by index, so its order is the order of the choices.
 * Closing the window pauses a running program first.
 */
#include "ide/emulator_window.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <iterator>

#include "ide/app_context.h"
#include "ide/emulator_audio.h"
#include "ide/emulator_code_view.h"
#include "ide/emulator_memory_view.h"
#include "ide/emulator_output_view.h"
#include "ide/emulator_register_view.h"
#include "ide/emulator_screen.h"
#include "ide/window_keeper.h"
#include "settings/language_qt.h"

namespace {
// Instructions per second offered, 0 being full speed; 330 000 is about what a 4.77 MHz PC ran
// (the 8088 took some 14 clock cycles an instruction), the pace old games were written for.
constexpr uint32_t speeds[] = {0, 1'000'000, pc_speed, 100'000, 10'000, 1'000, 100, 10, 1};
}  // namespace

EmulatorWindow::EmulatorWindow(AppContext& ctx, QWidget* parent) : QMainWindow(parent, Qt::Window), ctx_(ctx)
{
    setObjectName("frmEmulator");
    setWindowTitle(tr_text("Emulator"));
    // The window ticks the PC's timer by the wall clock, so programs keep real time at any speed.
    machine_.set_instructions_per_tick(0);
    slices_ = new QTimer(this);
    slices_->setObjectName("timerSlices");
    connect(slices_, &QTimer::timeout, this, &EmulatorWindow::run_slice);
    // Must exist before build_actions, which asks it whether there is a sound output.
    audio_ = new EmulatorAudio(this);
    build_views();
    build_actions();
    // Needs both the views and the actions, so it follows the two builders.
    update_actions();
    resize(1400, 900);
    // Comes after the builders, when the named widgets, menus and actions exist.
    Load_from_Lang_File(*this, ctx_.translations);
    // Kept within the screen and brought back where the user left it, panes included.
    if (ctx_.settings) new WindowKeeper(*ctx_.settings, *this);
}

EmulatorWindow::~EmulatorWindow() = default;

QString EmulatorWindow::tr_text(const char* english) const
{
    return cMT(ctx_.translations, QString::fromLatin1(english));
}

void EmulatorWindow::build_views()
{
    screen_ = new EmulatorScreen(this);
    status_ = new QLabel(this);
    status_->setObjectName("lblStopReason");
    // A long message wraps onto more lines instead of forcing the window wider.
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* centre = new QWidget(this);
    auto* layout = new QVBoxLayout(centre);
    layout->addWidget(screen_, 0, Qt::AlignHCenter | Qt::AlignTop);
    layout->addWidget(status_);
    // The stretch takes the spare height, which keeps the message directly under the screen.
    layout->addStretch(1);
    setCentralWidget(centre);
    connect(screen_, &EmulatorScreen::key_typed, this, &EmulatorWindow::key_typed);
    connect(screen_, &EmulatorScreen::mouse_changed, this,
            [this](int x, int y, std::uint8_t buttons) { machine_.move_mouse(x, y, buttons); });

    registers_ = new EmulatorRegisterView(this);
    code_ = new EmulatorCodeView(this);
    memory_ = new EmulatorMemoryView(this);
    stack_ = new EmulatorStackView(this);
    output_ = new EmulatorOutputView(this);
    connect(code_, &EmulatorCodeView::breakpoint_toggled, this, &EmulatorWindow::toggle_breakpoint);
    // The view hands over the complete register set, not the one value edited. All views are then
    // refreshed, as they show the same machine.
    connect(registers_, &EmulatorRegisterView::registers_edited, this, [this](const Registers& r) {
        machine_.set_registers(r);
        refresh_views();
    });
    connect(memory_, &EmulatorMemoryView::address_entered, this, [this] {
        // The input field is found by its object name among the window's children, so the name
        // here and the one the field carries must match.
        const QString text = findChild<QLineEdit*>("txtMemoryAddress")->text();
        if (!memory_->go_to(text, machine_)) set_status(tr_text("Not an address:") + " " + text);
    });
    auto dock = [this](QWidget* w, const char* name, const char* caption, Qt::DockWidgetArea area) {
        auto* d = new QDockWidget(tr_text(caption), this);
        // QMainWindow saves and restores a pane's place under its object name, so these names must
        // be unique and stay the same between runs.
        d->setObjectName(name);
        d->setWidget(w);
        // DockWidgetClosable is left out, so a pane can be moved and floated but has no close
        // button.
        d->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
        addDockWidget(area, d);
        return d;
    };
    dock(registers_, "dockRegisters", "Registers", Qt::RightDockWidgetArea);
    dock(stack_, "dockStack", "Stack", Qt::RightDockWidgetArea);
    dock(code_, "dockDisassembly", "Disassembly", Qt::LeftDockWidgetArea);
    dock(memory_, "dockMemory", "Memory", Qt::BottomDockWidgetArea);
    dock(output_, "dockOutput", "Output", Qt::BottomDockWidgetArea);
}

// Makes an action owned by the window. A null run leaves the connecting to the caller, for
// commands that need an argument or a lambda. The shortcut works only once the action sits in a
// menu or toolbar of the window, so each new action must be added to one.
QAction* EmulatorWindow::action(const char* name, const QString& caption, const QKeySequence& key,
                                void (EmulatorWindow::*run)())
{
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    if (run) connect(a, &QAction::triggered, this, run);
    return a;
}

void EmulatorWindow::build_actions()
{
    // F5 and F9 to F11 would suit too, but F5 compiles and F9 toggles a source breakpoint in the
    // main window; the keys here mean the same in every window they work in.
    run_ = action("mnuEmuRun", tr_text("Run"), QKeySequence("F8"), &EmulatorWindow::run_program);
    pause_ = action("mnuEmuPause", tr_text("Pause"), QKeySequence(Qt::Key_Pause), &EmulatorWindow::pause_program);
    stop_ = action("mnuEmuStop", tr_text("Stop"), QKeySequence("Shift+F8"), &EmulatorWindow::stop_program);
    reset_ = action("mnuEmuReset", tr_text("Reset"), QKeySequence("Ctrl+Shift+F8"), &EmulatorWindow::reset_program);
    step_into_ = action("mnuEmuStepInto", tr_text("Step Into"), QKeySequence("F11"), &EmulatorWindow::step_into);
    step_over_ = action("mnuEmuStepOver", tr_text("Step Over"), QKeySequence("F10"), &EmulatorWindow::step_over);
    run_to_selected_ = action("mnuEmuRunToSelected", tr_text("Run to Selected Line"), QKeySequence("F4"), nullptr);
    connect(run_to_selected_, &QAction::triggered, this, [this] {
        // With no line selected there is no address, and the command does nothing.
        if (auto a = code_->selected_address()) run_to(*a);
    });
    run_to_address_ = action("mnuEmuRunToAddress", tr_text("Run to Address..."), QKeySequence("Shift+F4"), nullptr);
    connect(run_to_address_, &QAction::triggered, this, [this] {
        bool ok = false;
        const QString text =
            QInputDialog::getText(this, windowTitle(), tr_text("Address (SEG:OFF):"), QLineEdit::Normal, {}, &ok);
        // Cancel ends quietly; only text that was confirmed and can't be parsed is reported in the
        // status line.
        if (!ok) return;
        if (auto where = parse_segmented_address(text.toStdString(), machine_.registers()))
            run_to(linear_address(where->segment, where->offset));
        else set_status(tr_text("Not an address:") + " " + text);
    });
    toggle_breakpoint_ = action("mnuEmuToggleBreakpoint", tr_text("Toggle Breakpoint"), QKeySequence("F9"), nullptr);
    connect(toggle_breakpoint_, &QAction::triggered, this, [this] {
        if (auto a = code_->selected_address()) toggle_breakpoint(*a);
    });
    mute_ = action("mnuEmuMute", tr_text("Mute"), QKeySequence("Ctrl+M"), nullptr);
    mute_->setCheckable(true);
    mute_->setToolTip(audio_->has_output() ? tr_text("Mute the PC speaker")
                                           : tr_text("No audio output: the PC speaker is silent"));
    // toggled, unlike triggered, also fires when code changes the check mark, so the sound follows
    // it either way.
    connect(mute_, &QAction::toggled, this, [this](bool on) { audio_->set_muted(on); });
    auto* close_action = action("mnuEmuClose", tr_text("Close"), {}, nullptr);
    connect(close_action, &QAction::triggered, this, &QWidget::close);

    auto* program = menuBar()->addMenu(tr_text("&Program"));
    program->setObjectName("mnuEmuProgram");
    program->addActions({run_, pause_, stop_, reset_});
    program->addSeparator();
    program->addAction(mute_);
    program->addSeparator();
    program->addAction(close_action);
    auto* debug = menuBar()->addMenu(tr_text("&Debug"));
    debug->setObjectName("mnuEmuDebug");
    debug->addActions({step_into_, step_over_, run_to_selected_, run_to_address_});
    debug->addSeparator();
    debug->addAction(toggle_breakpoint_);

    auto* view = menuBar()->addMenu(tr_text("&View"));
    view->setObjectName("mnuEmuView");
    // An action group is exclusive by default: checking one base unchecks the others. Hexadecimal
    // starts checked to match the initial value of radix_.
    auto* radix_group = new QActionGroup(this);
    const std::pair<const char*, Radix> radixes[] = {
        {"Hexadecimal", Radix::hex}, {"Decimal", Radix::decimal}, {"Binary", Radix::binary}};
    int n = 0;
    for (const auto& [caption, radix] : radixes) {
        const QByteArray name = "mnuEmuRadix" + QByteArray(caption);
        auto* a = new QAction(tr_text(caption), radix_group);
        a->setObjectName(name);
        a->setCheckable(true);
        a->setChecked(radix == Radix::hex);
        // n counts the entries, giving Ctrl+Alt+1 for hexadecimal, Ctrl+Alt+2 for decimal and
        // Ctrl+Alt+3 for binary.
        a->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key(Qt::Key_1 + n++)));
        connect(a, &QAction::triggered, this, [this, r = radix] { set_radix(r); });
        view->addAction(a);
    }

    speed_ = new QComboBox(this);
    speed_->setObjectName("cmbSpeed");
    speed_->setToolTip(tr_text("Instructions per second"));
    for (uint32_t s : speeds)
        speed_->addItem(s == 0          ? tr_text("Full speed")
                        : s == pc_speed ? tr_text("4.77 MHz PC")
                                        : QString::number(s) + " " + tr_text("per second"));
    // Connected after the box is filled, because adding the first item moves the current index
    // from -1 to 0 and would already call apply_speed while the window is being built.
    connect(speed_, &QComboBox::currentIndexChanged, this, &EmulatorWindow::apply_speed);

    auto* bar = addToolBar(tr_text("Debug"));
    bar->setObjectName("tbEmulator");
    bar->addActions({run_, pause_, stop_, reset_});
    bar->addSeparator();
    bar->addActions({step_into_, step_over_, run_to_selected_});
    bar->addSeparator();
    bar->addWidget(speed_);
    bar->addAction(mute_);
    for (QAction* a : bar->actions())
        if (!a->shortcut().isEmpty())
            a->setToolTip(a->text() + " (" + a->shortcut().toString(QKeySequence::NativeText) + ")");
}

// The register view keeps a base of its own and has to be told; the refresh then brings the other
// views in line with radix_.
void EmulatorWindow::set_radix(Radix radix)
{
    radix_ = radix;
    registers_->set_radix(radix);
    refresh_views();
}

void EmulatorWindow::apply_speed(int index)
{
    // A combo box reports -1 when nothing is selected, which is no position in the table.
    if (index < 0 || index >= int(std::size(speeds))) return;
    machine_.set_speed(speeds[index]);
    // The pace is measured from a starting point. Without a new one, the time spent at the old
    // speed would count towards the new one.
    restart_pace();
    if (running_) start_slices();
}

QString EmulatorWindow::status_text() const
{
    return status_->text();
}

void EmulatorWindow::set_status(const QString& text)
{
    status_->setText(text);
}

void EmulatorWindow::closeEvent(QCloseEvent* event)
{
    // Closing only puts the program aside; the next Emulate or Run loads afresh.
    if (running_) pause_program();
    // Sent after the pause, which may itself report the line the program stopped on, so that 0 (no
    // line) is the last word.
    emit source_line_reached(0);
    QMainWindow::closeEvent(event);
}
