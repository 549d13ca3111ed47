/*
 * Builds the main window and ties the editor, buttons, start page and tool windows to their
 * commands. The constructor makes the controls first, then the status window, the host and the
 * assembler state that depend on them; menus, placement and editor settings follow. The controls
 * are placed by hand: a resize of the central widget reaches the event filter, which sets the
 * button column at the right and gives the editor the rest. Closing shares the assembler state's
 * compiling flag: during a compilation it clears the flag and puts the close off.
 */
#include "ide/main_window.h"

#include <Qsci/qsciscintilla.h>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "driver/asm_state.h"
#include "ide/app_context.h"
#include "ide/compiler_status_window.h"
#include "ide/expression_evaluator.h"
#include "ide/help.h"
#include "ide/ide_host.h"
#include "ide/instruction_help.h"
#include "ide/live_check.h"
#include "ide/main_window_commands.h"
#include "ide/number_convertor.h"
#include "ide/options_dialog.h"
#include "ide/output_directory_dialog.h"
#include "ide/program_icon.h"
#include "ide/session.h"
#include "ide/start_page.h"
#include "ide/templates.h"
#include "ide/window_keeper.h"
#include "platform/qsci_editor_qt.h"
#include "settings/language_qt.h"

namespace {

// Sizes in twips at 96 DPI: 15 twips per pixel.
constexpr int twips(int t)
{
    // Whole pixels, with the remainder cut off: 1290 gives 86 and 345 gives 23, while 100 would
    // give 6.
    return t / 15;
}
constexpr int button_width = twips(1290);
constexpr int button_height = twips(345);
constexpr int help_button_height = twips(645);

}  // namespace

MainWindow::MainWindow(AppContext& ctx, QWidget* parent) : QMainWindow(parent), ctx_(ctx)
{
    setObjectName("frmMain");
    setWindowIcon(program_icon());
    setAcceptDrops(true);
    // Has to come first: it sets editor_, which the assembler state and the live check take by
    // reference below.
    build_controls();
    info_ = new CompilerStatusWindow(ctx_, this);
    host_ = std::make_unique<IdeHost>(*info_, this);
    st_ = std::make_unique<AsmState>(*host_, *editor_);
    st_->translations = ctx_.translations;
    // The state needs the host and the host needs the status window, so the window exists before
    // the state and is given it only now.
    info_->attach(*st_);
    live_check_ = new LiveCheck(
        *editor_, [this] { return check_snapshot(); }, this);
    live_check_->set_enabled(live_check_enabled(ctx_));
    build_menus();

    Load_from_Lang_File(*this, ctx_.translations);
    // The first start fills most of the screen, centred; later starts come back as they ended.
    resize(twips(11000), twips(8000));
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // expandedTo keeps the larger value of each side. The size set above is 733 by 533 pixels;
        // with 1920 by 1080 available it grows to 1536 by 864.
        resize(size().expandedTo(screen->availableGeometry().size() * 4 / 5));
        move(screen->availableGeometry().center() - rect().center());
    }
    // Made after the default size and place are set, so that a stored placement can replace them.
    if (ctx_.settings) keeper_ = new WindowKeeper(*ctx_.settings, *this);
    // The member hides the global title of the same name; without :: this would assign the member
    // to itself.
    sTitle = ::sTitle;
    update_caption();
    Recent_Set_Menus();
    register_hot_keys();
    apply_editor_defaults();
    create_new_source(template_COM);
}

// Defined here because the header only declares IdeHost and AsmState, and unique_ptr needs the
// complete types to delete them. Members go in reverse order, so the state ends before the host it
// refers to.
MainWindow::~MainWindow() = default;

bool MainWindow::compiling() const
{
    return st_->compiling;
}

QString MainWindow::tr_text(const char* english) const
{
    return QString::fromStdString(cMT(ctx_.translations, english));
}

void MainWindow::build_controls()
{
    auto* central = new QWidget(this);
    setCentralWidget(central);
    // The buttons and the editor are in no Qt layout, so this filter is what gets them placed
    // again after a resize.
    central->installEventFilter(this);
    txtInput = new QsciScintilla(central);
    txtInput->setObjectName("txtInput");
    editor_ = new QsciEditor(txtInput);
    new InstructionHelp(ctx_, txtInput, this);  // owned by the editor widget
    // The horizontal scroll bar follows the longest line instead of a fixed width.
    txtInput->SendScintilla(QsciScintilla::SCI_SETSCROLLWIDTH, 1);
    txtInput->SendScintilla(QsciScintilla::SCI_SETSCROLLWIDTHTRACKING, 1);

    // Gives a button its size but no position; layout_controls places it later and reads these
    // sizes back.
    auto button = [&](const char* name, const char* caption, const char* tip, int height) {
        auto* b = new QPushButton(tr_text(caption), central);
        b->setObjectName(name);
        b->setToolTip(tr_text(tip));
        b->resize(button_width, height);
        return b;
    };
    cmdNew = button("cmdNew", "New", "Create new source code file", button_height);
    cmdLoad = button("cmdLoad", "Open", "Open Source Code", button_height);
    cmdSave = button("cmdSave", "Save", "Save Source Code", button_height);
    cmdCompile = button("cmdCompile", "Compile", "Compile the source code and build an executable", button_height);
    cmdOptions = button("cmdOptions", "Options", "Font and other settings...", button_height);
    cmdHelp = button("cmdHelp", "Documentation and Tutorials", "Documentation & Tutorials", help_button_height);
    cmdAbout = button("cmdAbout", "About", "About Box & Home page URL", button_height);
    // The long caption has to wrap inside the narrow button.
    auto* help_label = new QLabel(cmdHelp->text(), cmdHelp);
    help_label->setObjectName("cmdHelp_caption");
    help_label->setWordWrap(true);
    help_label->setAlignment(Qt::AlignCenter);
    // Hovering and clicks reach the button as if the label were not there.
    help_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont small = help_label->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    help_label->setFont(small);
    // The label took its text from the button above, so the button's own copy can go now;
    // otherwise the caption would be painted twice.
    cmdHelp->setText({});
    auto* help_layout = new QVBoxLayout(cmdHelp);
    help_layout->setContentsMargins(2, 2, 2, 2);
    help_layout->addWidget(help_label);

    connect(cmdNew, &QPushButton::clicked, this, [this] { create_new_source(-1); });
    connect(cmdLoad, &QPushButton::clicked, this, [this] { openSourceFile({}); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { save_source_file(sOpenedFile); });
    // clicked passes its checked state as save_without_asking. The button is not checkable, so the
    // value is false and Compile asks as usual.
    connect(cmdCompile, &QPushButton::clicked, this, &MainWindow::compile_command);
    connect(cmdOptions, &QPushButton::clicked, this, &MainWindow::show_options);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { show_documentation(ctx_, this); });
    connect(cmdAbout, &QPushButton::clicked, this, &MainWindow::show_about);

    for (QFrame** line : {&Line1, &Line2}) {
        *line = new QFrame(central);
        (*line)->setFrameShape(QFrame::HLine);
        (*line)->setFrameShadow(QFrame::Sunken);
    }
    Line1->setObjectName("Line1");
    Line2->setObjectName("Line2");

    frameLoading = new QFrame(central);
    frameLoading->setObjectName("frameLoading");
    frameLoading->setFrameShape(QFrame::Box);
    frameLoading->setAutoFillBackground(true);
    frameLoading->resize(twips(2880), twips(1035));
    auto* loading = new QLabel(tr_text("Loading..."), frameLoading);
    loading->setObjectName("lblLoading");
    loading->setAlignment(Qt::AlignCenter);
    QFont big = loading->font();
    big.setPointSizeF(13.5);
    loading->setFont(big);
    (new QVBoxLayout(frameLoading))->addWidget(loading);
    frameLoading->hide();

    start_page_ = new StartPage(ctx_.translations, central);
    start_page_->hide();
    connect(start_page_, &StartPage::lesson_requested, this, &MainWindow::start_lesson_1);
    connect(start_page_, &StartPage::sample_requested, this, [this] {
        // The menu opens at the button's lower left corner. mnuSamples is read at the click, so it
        // may still be null while the controls are being built.
        QPushButton* button = start_page_->sample_button();
        mnuSamples->popup(button->mapToGlobal(QPoint(0, button->height())));
    });
    connect(start_page_, &StartPage::new_requested, this, [this] { create_new_source(-1); });
    connect(start_page_, &StartPage::open_requested, this, [this] { openSourceFile({}); });
    connect(start_page_, &StartPage::recent_requested, this, &MainWindow::openSourceFile);
    connect(start_page_, &StartPage::shown_at_startup_changed, this,
            [this](bool on) { set_start_page_at_startup(ctx_, on); });
    connect(start_page_, &StartPage::close_requested, this, &MainWindow::hide_start_page);

    lblFileNote = new QLabel(this);
    lblFileNote->setObjectName("lblFileNote");
    lblFileNote->setTextInteractionFlags(Qt::TextSelectableByMouse);
    statusBar()->addWidget(lblFileNote, 1);

    Combo_output_type = new QComboBox(central);
    Combo_output_type->setObjectName("Combo_output_type");
    Combo_output_type->addItems({"make COM", "make EXE", "make BIN", "make BOOT"});
    Combo_output_type->hide();

    Timer_DelayCommand = new QTimer(this);
    Timer_DelayCommand->setObjectName("Timer_DelayCommand");
    // Single shot: each start of the timer leads to one run of the pending command, from the event
    // loop 200 ms later.
    Timer_DelayCommand->setSingleShot(true);
    Timer_DelayCommand->setInterval(200);
    connect(Timer_DelayCommand, &QTimer::timeout, this, &MainWindow::run_pending_command);

    // The button column and an editor of the smallest size the layout keeps.
    central->setMinimumSize(button_width + twips(2100) + twips(90) + twips(30),
                            help_button_height + 6 * button_height + 2 * twips(300) + 6 * twips(30));

    connect(editor_, &QsciEditor::text_changed, this, [this] { bModified = true; });
    connect(editor_, &QsciEditor::command_failed, this, &MainWindow::on_command_failed);
    connect(editor_, &QsciEditor::hotkey_pressed, this, &MainWindow::run_editor_command);
    connect(editor_, &QsciEditor::right_clicked, this, [this](const QPoint& at) {
        on_edit_menu_opening();
        mnuEdit->popup(at);
    });
}

void MainWindow::apply_editor_defaults()
{
    // Red goes in the low byte and blue in the third, the reverse of Qt's QRgb: (200, 0, 0)
    // becomes 0x0000C8 and (0, 0, 100) becomes 0x640000.
    auto rgb = [](int r, int g, int b) { return r | (g << 8) | (b << 16); };
    QFont font("Fixedsys", 8);
    // Where Fixedsys is not installed Qt quietly substitutes another font. QFontInfo describes the
    // font really used, and a proportional one would spoil the columns of the source.
    if (!QFontInfo(font).fixedPitch()) font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    editor_->set_font(font);
    editor_->set_colour(1, rgb(170, 170, 170));
    editor_->set_line_numbers_shown(false);
    editor_->set_first_line_number(1);
    editor_->set_line_number_radix(10);
    editor_->set_colour(26, rgb(160, 160, 160));
    editor_->set_colour(27, rgb(230, 230, 230));
    editor_->set_font_style(2, 0);
    editor_->set_font_style(5, 0);
    editor_->set_colour(24, rgb(200, 0, 0));
    editor_->set_font_style(9, 0);
    editor_->set_colour(20, rgb(0, 0, 100));
    editor_->set_colour(10, rgb(0, 100, 200));
    editor_->set_tab_width(8);
    editor_->set_tabs_to_spaces(false);
    editor_->set_caret_confined(true);
    editor_->set_thumb_line_numbers(true);
}

void MainWindow::register_hot_keys()
{
    editor_->register_hotkey({2, "A", 0, {}}, ec_SelectAll);
    editor_->register_hotkey({2, "L", 0, {}}, ec_Lowercase);
    editor_->register_hotkey({2, "U", 0, {}}, ec_Uppercase);
    editor_->register_hotkey({2, "H", 0, {}}, ec_Replace);
    editor_->unregister_hotkey({4, "Return", 0, {}});
}

void MainWindow::update_caption()
{
    setWindowTitle(sOpenedFile.isEmpty() ? sTitle : sOpenedFile + " - " + sTitle);
}

void MainWindow::mbox(const QString& text)
{
    host_->mbox(text.toStdString());
}

// Works from the top down: each button's place comes from the one above it, so a button moved in
// this order has to be moved before those below it.
void MainWindow::layout_controls()
{
    const int w = centralWidget()->width();
    const int h = centralWidget()->height();
    // These come to 2, 20 and 10 pixels.
    const int gap = twips(30), group_gap = twips(300), line_gap = twips(150);
    const int left = w - cmdLoad->width() - gap;
    cmdNew->move(left, gap);
    cmdLoad->move(left, cmdNew->y() + cmdNew->height() + gap);
    cmdSave->move(left, cmdLoad->y() + cmdLoad->height() + gap);
    cmdCompile->move(left, cmdSave->y() + cmdSave->height() + group_gap);
    // The 3-pixel line is centred in the 20-pixel gap: it covers the rows from 11 to 9 pixels
    // above the Compile button.
    Line2->setGeometry(left, cmdCompile->y() - line_gap - 1, cmdCompile->width(), 3);
    cmdOptions->move(left, cmdCompile->y() + cmdCompile->height() + group_gap);
    Line1->setGeometry(left, cmdOptions->y() - line_gap - 1, cmdOptions->width(), 3);
    cmdHelp->move(left, cmdOptions->y() + cmdOptions->height() + gap);
    cmdAbout->move(left, cmdHelp->y() + cmdHelp->height() + gap);
    // Below these sizes the editor keeps its previous size rather than collapse.
    const int min_size = twips(2100);
    txtInput->move(0, 0);
    // At the smallest central width, 86 + 140 + 6 + 2 = 234, this gives 234 - 86 - 6 = 142, just
    // above the limit of 140, so the editor is still resized.
    const int editor_w = w - cmdCompile->width() - twips(90);
    if (editor_w > min_size) txtInput->resize(editor_w, txtInput->height());
    // Width and height are tested apart, so one can follow the window while the other stays as it
    // was.
    if (h > min_size) txtInput->resize(txtInput->width(), h);
    // Comes after the editor's size is settled, because the start page has to cover it exactly.
    start_page_->setGeometry(txtInput->geometry());
    // Centred on the whole window, then shifted by the central widget's offset, because the frame
    // is a child of that widget and is placed in its coordinates.
    frameLoading->move((width() - frameLoading->width()) / 2 - centralWidget()->x(),
                       (height() - frameLoading->height()) / 2 - centralWidget()->y());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Qt has set the new geometry before it sends the event, so the layout can already read it.
    // The event is still passed on.
    if (watched == centralWidget() && event->type() == QEvent::Resize) layout_controls();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::show_loading(bool on)
{
    frameLoading->setVisible(on);
    frameLoading->raise();
    // Lets the frame appear before the caller's work holds the event loop. Other waiting events
    // run here too, so a caller must be ready for commands that arrive in between.
    if (on) QCoreApplication::processEvents();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (st_->compiling) {
        // The compilation stops at its next test; the window closes when it has returned.
        st_->compiling = false;
        close_after_compilation_ = true;
        event->ignore();
        return;
    }
    // A refusal leaves the window open, with no session stored and end_program not called.
    if (!confirm_discard()) {
        event->ignore();
        return;
    }
    event->accept();
    save_session();
    // May be unset, and calling an empty std::function throws.
    if (end_program) end_program();
}

void MainWindow::show_options()
{
    OptionsDialog dialog(ctx_, *editor_, this);
    dialog.exec();
    // exec returns when the dialog closes, and the switch is then read again from the settings.
    // With no change, set_enabled returns at once and a waiting check goes on.
    live_check_->set_enabled(live_check_enabled(ctx_));
}

void MainWindow::show_output_directory()
{
    OutputDirectoryDialog dialog(ctx_, this);
    dialog.exec();
}

void MainWindow::show_evaluator()
{
    // Kept after the first use, and freed by Qt along with this window, its parent.
    if (!evaluator_) evaluator_ = new ExpressionEvaluator(ctx_, this);
    evaluator_->DoShowMe();
}

void MainWindow::show_number_convertor()
{
    if (!convertor_) convertor_ = new NumberConvertor(ctx_, this);
    convertor_->DoShowMe();
}

void MainWindow::show_about()
{
    QMessageBox::about(this, tr_text("About"),
                       sTitle + "\n\n" + tr_text("8086 assembler and source editor") + "\n\n" +
                           QString::fromStdString(home_page_url(ctx_)));
}
