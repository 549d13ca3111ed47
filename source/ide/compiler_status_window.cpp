/*
 * Shows what a compilation reports and turns picks in the error list into calls on the assembler
 * state. The constructor builds the controls first, since the menus, the button states and the
 * minimum size depend on them. It needs no assembler state: attach supplies that later, and until
 * then on_error_row, close_clicked and open_copy_menu do without it. The flag selecting_error_
 * separates list changes made by code from those made by the user, and the state's compiling flag
 * holds back the copy menus. The Close button, Escape and the title bar all end in close_clicked,
 * which hides the window so it can be shown again.
 */
#include "ide/compiler_status_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include "driver/asm_state.h"
#include "ide/app_context.h"
#include "ide/status_progress.h"
#include "ide/status_text.h"
#include "ide/window_keeper.h"
#include "platform/settings_store.h"
#include "settings/language_qt.h"
#include "settings/window_placement_qt.h"

CompilerStatusWindow::CompilerStatusWindow(AppContext& ctx, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), ctx_(ctx)
{
    setObjectName("frmInfo");
    setWindowTitle(tr_text("Compiler Status"));
    if (owner) setWindowIcon(owner->window()->windowIcon());
    // Must run before the next two calls: build_menus connects cmdBrowseMyBuild, and
    // set_handoff_enabled uses two of the buttons. The minimum size below also needs the layout
    // made here.
    build_controls();
    build_menus();
    set_handoff_enabled(false);
    // Small enough for any screen, large enough that the lists keep a few rows and the three
    // buttons their row.
    setMinimumSize(layout()->minimumSize().expandedTo(QSize(300, 280)));

    // 4755 x 4815 twips, centred on the screen the first time.
    resize(twips_to_pixels(4755, *this), twips_to_pixels(4815, *this));
    // Half the window's size is taken from the screen's centre to get the top left corner: with
    // the centre at x = 960 and a width of 300, rect().center() is 149 and the window goes to x =
    // 811. Without a screen the position is left to the system.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Load_from_Lang_File(*this, ctx_.translations);
    // Comes after the default size and position, which would otherwise overwrite any placement set
    // here.
    if (ctx_.settings) new WindowKeeper(*ctx_.settings, *this);
    AddHorizontalScroll(*status_lines);
    AddHorizontalScroll(*error_list);

    timerAnimation = new QTimer(this);
    timerAnimation->setObjectName("timerAnimation");
    // Five ticks a second, but only once show_precompile_animation starts the timer.
    timerAnimation->setInterval(200);
    connect(timerAnimation, &QTimer::timeout, this, &CompilerStatusWindow::animation_tick);

    // Escape anywhere in the window, before the focused control sees it.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &CompilerStatusWindow::close_clicked);
}

void CompilerStatusWindow::attach(AsmState& st)
{
    // Only the address is kept, so the state must stay alive as long as this window may use it.
    st_ = &st;
}

QString CompilerStatusWindow::tr_text(const char* english) const
{
    return cMT(ctx_.translations, QString::fromLatin1(english));
}

void CompilerStatusWindow::build_controls()
{
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(name);
        return w;
    };

    picProgressHolder = new StatusProgress(this);
    auto* lblStatusInfo = new QLabel(tr_text("Status:"), this);
    named(lblStatusInfo, "lblStatusInfo");
    pass_number_label = new QLabel(this);
    named(pass_number_label, "lblPASS_NUMBER");
    pass_number_label->setFont(fixed);
    pass_number_label->setAlignment(Qt::AlignCenter);
    status_lines = new QListWidget(this);
    named(status_lines, "lstStatus");
    auto* lblCurrentLine = new QLabel(tr_text("Processing:"), this);
    named(lblCurrentLine, "lblCurrentLine");
    txtCURRENT = new QLineEdit(this);
    named(txtCURRENT, "txtCURRENT");
    txtCURRENT->setFont(fixed);
    txtCURRENT->setReadOnly(true);
    auto* lblErrors = new QLabel(tr_text("Compilation Errors:"), this);
    named(lblErrors, "lblErrors");
    error_list = new QListWidget(this);
    named(error_list, "lstErr");
    cmdBrowseMyBuild = new QPushButton(tr_text("Action..."), this);
    named(cmdBrowseMyBuild, "cmdBrowseMyBuild");
    cmdClose = new QPushButton(tr_text("Close"), this);
    named(cmdClose, "cmdClose");
    cmdEmulate = new QPushButton(tr_text("Emulate"), this);
    named(cmdEmulate, "cmdEmulate");
    cmdStartWithDebug = new QPushButton(tr_text("Debug"), this);
    named(cmdStartWithDebug, "cmdStartWithDebug");
    // Stays hidden and out of the layout; the Action menu offers the same command.
    cmdStartWithDebug->hide();

    // With this policy the lists emit customContextMenuRequested, which the connections below turn
    // into the copy menu.
    for (QListWidget* list : {status_lines, error_list}) list->setContextMenuPolicy(Qt::CustomContextMenu);

    auto* status_row = new QHBoxLayout;
    status_row->addWidget(lblStatusInfo);
    status_row->addWidget(pass_number_label, 1);
    // An empty space as wide as the label balances it, so the pass number is centred in the whole
    // row and not just in what the label leaves.
    status_row->addSpacing(lblStatusInfo->sizeHint().width());
    // Action at the left, Close in the middle, Emulate at the right.
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdBrowseMyBuild);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    buttons->addStretch(1);
    buttons->addWidget(cmdEmulate);
    // Translated captions differ in length, so the widest sets the minimum for all three: hints of
    // 60, 90 and 75 give 90. Equal widths and equal stretches keep Close in the middle.
    const int button_width =
        std::max({cmdBrowseMyBuild->sizeHint().width(), cmdEmulate->sizeHint().width(), cmdClose->sizeHint().width()});
    for (QPushButton* b : {cmdBrowseMyBuild, cmdClose, cmdEmulate}) b->setMinimumWidth(button_width);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picProgressHolder);
    layout->addLayout(status_row);
    // The stretch factors 2 and 3 share the height between the lists: of 250 pixels about 100 go
    // to the status lines and 150 to the errors.
    layout->addWidget(status_lines, 2);
    layout->addWidget(lblCurrentLine);
    layout->addWidget(txtCURRENT);
    layout->addWidget(lblErrors);
    layout->addWidget(error_list, 3);
    layout->addLayout(buttons);

    connect(cmdClose, &QPushButton::clicked, this, &CompilerStatusWindow::close_clicked);
    connect(cmdEmulate, &QPushButton::clicked, this, &CompilerStatusWindow::emulate);
    connect(cmdStartWithDebug, &QPushButton::clicked, this, &CompilerStatusWindow::run_with_dos_debug);
    // Covers the arrow keys as well as the mouse. The itemClicked connection is needed too,
    // because a click on the row that is already current changes no row; a click on another row
    // therefore reaches on_error_row twice.
    connect(error_list, &QListWidget::currentRowChanged, this, &CompilerStatusWindow::on_error_row);
    connect(error_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { on_error_row(error_list->row(item)); });
    connect(status_lines, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { open_copy_menu(1, status_lines, pos); });
    connect(error_list, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { open_copy_menu(2, error_list, pos); });
}

void CompilerStatusWindow::build_menus()
{
    action_menu_ = new QMenu(this);
    action_menu_->setObjectName("mnuAction");
    action_menu_->addAction(tr_text("Run with DOS Debug"), this, &CompilerStatusWindow::run_with_dos_debug);
    action_menu_->addAction(tr_text("Command Prompt"), this, &CompilerStatusWindow::open_command_prompt);
    action_menu_->addAction(tr_text("Browse..."), this, &CompilerStatusWindow::browse_output_folder);
    action_menu_->addAction(tr_text("Emulate..."), this, &CompilerStatusWindow::emulate);
    // The point (0, height) lies just under the button's lower left corner, so the menu drops down
    // from it.
    connect(cmdBrowseMyBuild, &QPushButton::clicked, this,
            [this] { action_menu_->popup(cmdBrowseMyBuild->mapToGlobal(QPoint(0, cmdBrowseMyBuild->height()))); });

    copy_menu_ = new QMenu(this);
    copy_menu_->setObjectName("mnuCopy");
    copy_menu_->addAction(tr_text("Copy selected line"), this, &CompilerStatusWindow::copy_selected_line);
    copy_menu_->addAction(tr_text("CopyAll"), this, &CompilerStatusWindow::copy_all);
}

void CompilerStatusWindow::add_status_line(const std::string& line)
{
    status_lines->addItem(from_cp1252(line));
    AddHorizontalScroll(*status_lines);
}

void CompilerStatusWindow::clear_status_lines()
{
    status_lines->clear();
}

// Replaces the whole list, and an empty vector just clears it. Clearing can itself signal a change
// of row, so the guard has to be up before clear().
void CompilerStatusWindow::show_errors(const std::vector<std::string>& errors)
{
    selecting_error_ = true;  // refilling the list is no click on an entry
    error_list->clear();
    for (const std::string& e : errors) error_list->addItem(from_cp1252(e));
    AddHorizontalScroll(*error_list);
    selecting_error_ = false;
}

void CompilerStatusWindow::select_error(int index)
{
    // setCurrentRow emits its signal before it returns, so raising the flag around this one call
    // is enough to keep the selection from being handled as a click.
    selecting_error_ = true;
    error_list->setCurrentRow(index);
    selecting_error_ = false;
}

void CompilerStatusWindow::on_error_row(int row)
{
    if (selecting_error_ || !st_) return;
    click_on_error_message(*st_, row);
}

void CompilerStatusWindow::set_pass_label(const std::string& text)
{
    pass_number_label->setText(from_cp1252(text));
}

void CompilerStatusWindow::set_current_line(const std::string& text)
{
    txtCURRENT->setText(from_cp1252(text));
}

float CompilerStatusWindow::progress_usable_width() const
{
    return picProgressHolder->usable_width();
}

void CompilerStatusWindow::show_empty_progress_bar()
{
    picProgressHolder->show_empty_progress_bar();
}

void CompilerStatusWindow::updatePROGRESS(float fStep)
{
    picProgressHolder->updatePROGRESS(fStep);
}

void CompilerStatusWindow::show_full_progress_bar()
{
    picProgressHolder->show_full_progress_bar();
}

void CompilerStatusWindow::show_precompile_animation()
{
    // The animation is started before the timer, so the first tick finds it ready.
    animation_.start();
    timerAnimation->start();
}

// May be called when no animation runs, as close_clicked does. It also wipes any text that
// set_pass_label has put in the label.
void CompilerStatusWindow::stop_precompile_animation()
{
    timerAnimation->stop();
    pass_number_label->clear();
}

void CompilerStatusWindow::animation_tick()
{
    // A tick without a label leaves the previous text standing.
    if (auto label = animation_.tick()) pass_number_label->setText(QString::fromStdString(*label));
}

void CompilerStatusWindow::set_handoff_enabled(bool enabled)
{
    cmdEmulate->setEnabled(enabled);
    cmdBrowseMyBuild->setEnabled(enabled);
}

// Also works before attach, when only the window itself is reset. Errors are cleared in the state
// as well as in the list, so the two stay in step.
void CompilerStatusWindow::close_clicked()
{
    if (st_) clear_error_buffer_and_text(*st_);
    show_errors({});
    stop_precompile_animation();
    if (st_) st_->compiling = false;  // a running compilation stops at its next test
    hide();
    if (QWidget* main = parentWidget()) main->activateWindow();
}

void CompilerStatusWindow::closeEvent(QCloseEvent* event)
{
    // The event is refused because close_clicked does the hiding; this way the title bar button
    // also clears the errors and stops the compilation.
    event->ignore();
    close_clicked();
}

void CompilerStatusWindow::open_copy_menu(int list, QListWidget* widget, const QPoint& pos)
{
    if (st_ && st_->compiling) return;
    // The menu's actions carry no list, so the one that was clicked is remembered here for
    // copy_list. The position is relative to the viewport, not to the list's frame, and is mapped
    // from there.
    copy_list_ = list;
    copy_menu_->popup(widget->viewport()->mapToGlobal(pos));
}

QListWidget* CompilerStatusWindow::copy_list() const
{
    return copy_list_ == 2 ? error_list : status_lines;
}

void CompilerStatusWindow::copy_selected_line()
{
    // With no current line the clipboard keeps what it had.
    if (QListWidgetItem* item = copy_list()->currentItem()) QApplication::clipboard()->setText(item->text());
}

// Every line gets a line end, the last one too: "a" and "b" become "a\r\nb\r\n". An empty list
// puts an empty text on the clipboard.
void CompilerStatusWindow::copy_all()
{
    QString all;
    for (int i = 0; i < copy_list()->count(); ++i) all += copy_list()->item(i)->text() + "\r\n";
    QApplication::clipboard()->setText(all);
}
