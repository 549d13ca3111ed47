#include "ide/compiler_status_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QHideEvent>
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
#include "settings/language_qt.h"
#include "platform/settings_store.h"
#include "settings/window_placement_qt.h"

CompilerStatusWindow::CompilerStatusWindow(AppContext& ctx, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ctx_(ctx)
{
    setObjectName("frmInfo");
    setWindowTitle(tr_text("Compiler Status"));
    if (owner) setWindowIcon(owner->window()->windowIcon());
    build_controls();
    build_menus();
    set_handoff_enabled(false);
    // Small enough for any screen, large enough that the lists keep a few rows and the three
    // buttons their row.
    setMinimumSize(layout()->minimumSize().expandedTo(QSize(300, 280)));

    // 4755 x 4815 twips, centred on the screen the first time.
    resize(twips_to_pixels(4755, *this), twips_to_pixels(4815, *this));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Load_from_Lang_File(*this, ctx_.translations);
    if (ctx_.settings) {
        load_window_position(*ctx_.settings, *this);
        load_window_size(*ctx_.settings, *this);
    }
    AddHorizontalScroll(*lstStatus);
    AddHorizontalScroll(*lstErr);

    timerAnimation = new QTimer(this);
    timerAnimation->setObjectName("timerAnimation");
    timerAnimation->setInterval(200);
    connect(timerAnimation, &QTimer::timeout, this, &CompilerStatusWindow::animation_tick);

    // Escape anywhere in the window, before the focused control sees it.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &CompilerStatusWindow::cmdClose_Click);
}

void CompilerStatusWindow::attach(AsmState& st) { st_ = &st; }

void CompilerStatusWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (ctx_.settings && !event->spontaneous()) save_window_placement(*ctx_.settings, *this);
}

QString CompilerStatusWindow::tr_text(const char* english) const
{
    return cMT(ctx_.translations, QString::fromLatin1(english));
}

void CompilerStatusWindow::build_controls()
{
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto named = [](QWidget* w, const char* name) { w->setObjectName(name); return w; };

    picProgressHolder = new StatusProgress(this);
    auto* lblStatusInfo = new QLabel(tr_text("Status:"), this);
    named(lblStatusInfo, "lblStatusInfo");
    lblPASS_NUMBER = new QLabel(this);
    named(lblPASS_NUMBER, "lblPASS_NUMBER");
    lblPASS_NUMBER->setFont(fixed);
    lblPASS_NUMBER->setAlignment(Qt::AlignCenter);
    lstStatus = new QListWidget(this);
    named(lstStatus, "lstStatus");
    auto* lblCurrentLine = new QLabel(tr_text("Processing:"), this);
    named(lblCurrentLine, "lblCurrentLine");
    txtCURRENT = new QLineEdit(this);
    named(txtCURRENT, "txtCURRENT");
    txtCURRENT->setFont(fixed);
    txtCURRENT->setReadOnly(true);
    auto* lblErrors = new QLabel(tr_text("Compilation Errors:"), this);
    named(lblErrors, "lblErrors");
    lstErr = new QListWidget(this);
    named(lstErr, "lstErr");
    cmdBrowseMyBuild = new QPushButton(tr_text("Action..."), this);
    named(cmdBrowseMyBuild, "cmdBrowseMyBuild");
    cmdClose = new QPushButton(tr_text("Close"), this);
    named(cmdClose, "cmdClose");
    cmdEmulate = new QPushButton(tr_text("Emulate"), this);
    named(cmdEmulate, "cmdEmulate");
    cmdStartWithDebug = new QPushButton(tr_text("Debug"), this);
    named(cmdStartWithDebug, "cmdStartWithDebug");
    cmdStartWithDebug->hide();

    for (QListWidget* list : {lstStatus, lstErr}) list->setContextMenuPolicy(Qt::CustomContextMenu);

    auto* status_row = new QHBoxLayout;
    status_row->addWidget(lblStatusInfo);
    status_row->addWidget(lblPASS_NUMBER, 1);
    status_row->addSpacing(lblStatusInfo->sizeHint().width());
    // Action at the left, Close in the middle, Emulate at the right.
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdBrowseMyBuild);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    buttons->addStretch(1);
    buttons->addWidget(cmdEmulate);
    const int button_width = std::max({cmdBrowseMyBuild->sizeHint().width(), cmdEmulate->sizeHint().width(),
                                       cmdClose->sizeHint().width()});
    for (QPushButton* b : {cmdBrowseMyBuild, cmdClose, cmdEmulate}) b->setMinimumWidth(button_width);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picProgressHolder);
    layout->addLayout(status_row);
    layout->addWidget(lstStatus, 2);
    layout->addWidget(lblCurrentLine);
    layout->addWidget(txtCURRENT);
    layout->addWidget(lblErrors);
    layout->addWidget(lstErr, 3);
    layout->addLayout(buttons);

    connect(cmdClose, &QPushButton::clicked, this, &CompilerStatusWindow::cmdClose_Click);
    connect(cmdEmulate, &QPushButton::clicked, this, &CompilerStatusWindow::emulate);
    connect(cmdStartWithDebug, &QPushButton::clicked, this, &CompilerStatusWindow::run_with_dos_debug);
    connect(lstErr, &QListWidget::currentRowChanged, this, &CompilerStatusWindow::on_error_row);
    connect(lstErr, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { on_error_row(lstErr->row(item)); });
    connect(lstStatus, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { open_copy_menu(1, lstStatus, pos); });
    connect(lstErr, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { open_copy_menu(2, lstErr, pos); });
}

void CompilerStatusWindow::build_menus()
{
    action_menu_ = new QMenu(this);
    action_menu_->setObjectName("mnuAction");
    action_menu_->addAction(tr_text("Run with DOS Debug"), this, &CompilerStatusWindow::run_with_dos_debug);
    action_menu_->addAction(tr_text("Command Prompt"), this, &CompilerStatusWindow::open_command_prompt);
    action_menu_->addAction(tr_text("Browse..."), this, &CompilerStatusWindow::browse_output_folder);
    action_menu_->addAction(tr_text("Emulate..."), this, &CompilerStatusWindow::emulate);
    connect(cmdBrowseMyBuild, &QPushButton::clicked, this, [this] {
        action_menu_->popup(cmdBrowseMyBuild->mapToGlobal(QPoint(0, cmdBrowseMyBuild->height())));
    });

    copy_menu_ = new QMenu(this);
    copy_menu_->setObjectName("mnuCopy");
    copy_menu_->addAction(tr_text("Copy selected line"), this, &CompilerStatusWindow::copy_selected_line);
    copy_menu_->addAction(tr_text("CopyAll"), this, &CompilerStatusWindow::copy_all);
}

void CompilerStatusWindow::add_status_line(const std::string& line)
{
    lstStatus->addItem(from_cp1252(line));
    AddHorizontalScroll(*lstStatus);
}

void CompilerStatusWindow::clear_status_lines() { lstStatus->clear(); }

void CompilerStatusWindow::show_errors(const std::vector<std::string>& errors)
{
    selecting_error_ = true;  // refilling the list is no click on an entry
    lstErr->clear();
    for (const std::string& e : errors) lstErr->addItem(from_cp1252(e));
    AddHorizontalScroll(*lstErr);
    selecting_error_ = false;
}

void CompilerStatusWindow::select_error(int index)
{
    selecting_error_ = true;
    lstErr->setCurrentRow(index);
    selecting_error_ = false;
}

void CompilerStatusWindow::on_error_row(int row)
{
    if (selecting_error_ || !st_) return;
    click_on_error_message(*st_, row);
}

void CompilerStatusWindow::set_pass_label(const std::string& text) { lblPASS_NUMBER->setText(from_cp1252(text)); }

void CompilerStatusWindow::set_current_line(const std::string& text) { txtCURRENT->setText(from_cp1252(text)); }

float CompilerStatusWindow::progress_usable_width() const { return picProgressHolder->usable_width(); }

void CompilerStatusWindow::show_EMPTY_progress_bar() { picProgressHolder->show_EMPTY_progress_bar(); }

void CompilerStatusWindow::updatePROGRESS(float fStep) { picProgressHolder->updatePROGRESS(fStep); }

void CompilerStatusWindow::show_FULL_progress_bar() { picProgressHolder->show_FULL_progress_bar(); }

void CompilerStatusWindow::show_precompile_animation()
{
    animation_.start();
    timerAnimation->start();
}

void CompilerStatusWindow::stop_precompile_animation()
{
    timerAnimation->stop();
    lblPASS_NUMBER->clear();
}

void CompilerStatusWindow::animation_tick()
{
    if (auto label = animation_.tick()) lblPASS_NUMBER->setText(QString::fromStdString(*label));
}

void CompilerStatusWindow::set_handoff_enabled(bool enabled)
{
    cmdEmulate->setEnabled(enabled);
    cmdBrowseMyBuild->setEnabled(enabled);
}

void CompilerStatusWindow::cmdClose_Click()
{
    if (st_) clearErrorBuffer_and_Text(*st_);
    show_errors({});
    stop_precompile_animation();
    if (st_) st_->bCOMPILING = false;  // a running compilation stops at its next test
    hide();
    if (QWidget* main = parentWidget()) main->activateWindow();
}

void CompilerStatusWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    cmdClose_Click();
}

void CompilerStatusWindow::open_copy_menu(int list, QListWidget* widget, const QPoint& pos)
{
    if (st_ && st_->bCOMPILING) return;
    copy_list_ = list;
    copy_menu_->popup(widget->viewport()->mapToGlobal(pos));
}

QListWidget* CompilerStatusWindow::copy_list() const { return copy_list_ == 2 ? lstErr : lstStatus; }

void CompilerStatusWindow::copy_selected_line()
{
    if (QListWidgetItem* item = copy_list()->currentItem()) QApplication::clipboard()->setText(item->text());
}

void CompilerStatusWindow::copy_all()
{
    QString all;
    for (int i = 0; i < copy_list()->count(); ++i) all += copy_list()->item(i)->text() + "\r\n";
    QApplication::clipboard()->setText(all);
}
