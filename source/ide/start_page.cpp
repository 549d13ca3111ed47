/*
 * Builds the welcome page: introduction, action buttons, recent files, key hints and the start-up
 * check box, all inside a scroll area. The page does nothing itself: buttons, links and Escape
 * emit signals that its owner acts on. The constructor creates the fixed parts through the build
 * functions; the owner then fills in what varies with set_recent_files, set_keys and
 * set_shown_at_startup, which may be called again when something changes.
 */
#include "ide/start_page.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "settings/language_qt.h"

namespace {

// The number of links set_recent_files shows at most; further paths are ignored.
constexpr int recent_count = 4;

QLabel* text_label(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // Wrapping lets long sentences follow the width of the column instead of forcing the page
    // wider.
    label->setWordWrap(true);
    return label;
}

QLabel* heading(const QString& text, const char* name, QWidget* parent)
{
    QLabel* label = text_label(text, name, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

}  // namespace

StartPage::StartPage(const Translations& translations, QWidget* parent) : QFrame(parent), translations_(translations)
{
    setObjectName("frmStartPage");
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    // Lets the page itself take the keyboard focus, so that keyPressEvent gets Escape even when no
    // button has it.
    setFocusPolicy(Qt::StrongFocus);

    // Created without a parent because scroll->setWidget below takes ownership of it. The boxes
    // from the build functions likewise get their parent when they are added to the layout.
    auto* content = new QWidget;
    content->setMaximumWidth(720);
    auto* column = new QVBoxLayout(content);
    column->setSpacing(10);
    column->addWidget(build_intro());
    column->addWidget(build_buttons());
    column->addWidget(heading(tr_text("Files used last"), "lblRecentHeading", content));
    recent_list_ = new QVBoxLayout;
    recent_list_->setSpacing(0);
    column->addLayout(recent_list_);
    column->addWidget(build_keys());
    column->addWidget(text_label(tr_text("Help > Documentation and Tutorials (F1) holds a page for every lesson, the "
                                         "instruction reference and the emulator's keys. F1 on a word of your "
                                         "program shows what it means."),
                                 "lblStartHelp", content));
    chkShowAtStartup = new QCheckBox(tr_text("Show this page at start-up (Help > Start Page shows it at any time)"),
                                     content);
    chkShowAtStartup->setObjectName("chkShowAtStartup");
    // Signal to signal: the check box's new state goes straight out, and the page stores nothing.
    // set_shown_at_startup has to block this path.
    connect(chkShowAtStartup, &QCheckBox::toggled, this, &StartPage::shown_at_startup_changed);
    column->addWidget(chkShowAtStartup);
    // Takes up spare height at the bottom, so the parts above stay together in a tall window.
    column->addStretch(1);

    // A small window scrolls the page rather than squeeze it.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("scrollStartPage");
    scroll->setFrameShape(QFrame::NoFrame);
    // Makes the content follow the width of the view, up to its maximum of 720, so the labels wrap
    // again when the window is resized. Without it the content would keep its own size.
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    // Shows the "None yet" line until the owner passes real paths. It needs recent_list_, so it
    // has to come after that layout is created.
    set_recent_files({});
}

QString StartPage::tr_text(const char* english) const
{
    // The English text itself is handed to the lookup, so rewording a caption here also changes
    // what is looked up in the translations. It is read as Latin-1, so the literals must keep to
    // that range.
    return cMT(translations_, QString::fromLatin1(english));
}

QWidget* StartPage::build_intro()
{
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    QLabel* title = heading(tr_text("Welcome to Tarnwick IDE"), "lblStartTitle", box);
    QFont big = title->font();
    // heading has already made the font bold; only the size is added here, starting from the
    // label's own font.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    title->setFont(big);
    grid->addWidget(title, 0, 0);
    auto* close = new QPushButton(tr_text("Close"), box);
    close->setObjectName("cmdCloseStartPage");
    close->setToolTip(tr_text("Back to the editor (Esc)"));
    connect(close, &QPushButton::clicked, this, &StartPage::close_requested);
    grid->addWidget(close, 0, 1, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(text_label(tr_text("Here you write programs in 8086 assembly language, build them into DOS "
                                       "programs and run them on an emulated PC. Begin with lesson 1: each lesson "
                                       "is a short program that explains itself line by line, with a page in the "
                                       "help."),
                               "lblStartIntro", box),
                    1, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    return box;
}

QWidget* StartPage::build_buttons()
{
    auto* box = new QWidget;
    auto* row = new QGridLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    // One row describes a button completely, including the signal it emits, so a new button needs
    // a new row and a signal without arguments.
    struct Button {
        const char* name;
        const char* caption;
        const char* tip;
        void (StartPage::*signal)();
    } const buttons[] = {
        {"cmdStartLesson1", "Start lesson 1", "Opens your own copy of the first lesson's program",
         &StartPage::lesson_requested},
        {"cmdOpenSample", "Open a sample", "The sample programs and the lessons", &StartPage::sample_requested},
        {"cmdNewProgram", "New program", "A new program from a template: COM, EXE, BIN or boot sector",
         &StartPage::new_requested},
        {"cmdOpenFile", "Open a file", "Opens a source file of yours", &StartPage::open_requested},
    };
    int column = 0;
    for (const Button& b : buttons) {
        auto* button = new QPushButton(tr_text(b.caption), box);
        button->setObjectName(b.name);
        button->setToolTip(tr_text(b.tip));
        // Half as high again as the style suggests: a hint of 24 gives 24 * 3 / 2 = 36.
        button->setMinimumHeight(button->sizeHint().height() * 3 / 2);
        connect(button, &QPushButton::clicked, this, b.signal);
        row->addWidget(button, 0, column++);
    }
    // Both lookups go by the names in the table above. Renaming cmdStartLesson1 in one place alone
    // would make findChild return null, and setDefault would be called on it.
    cmdOpenSample = box->findChild<QPushButton*>("cmdOpenSample");
    box->findChild<QPushButton*>("cmdStartLesson1")->setDefault(true);
    return box;
}

QWidget* StartPage::build_keys()
{
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(heading(tr_text("Three keys to remember"), "lblKeysHeading", box), 0, 0, 1, 2);
    // The order compile, run, debug is shared by names, meanings, key_labels_ and the array in
    // set_keys; changing one alone would put a key beside the wrong text.
    const char* const names[] = {"lblKeyCompile", "lblKeyRun", "lblKeyDebug"};
    const char* const meanings[] = {
        "Compile: builds the program into a file; the Compiler Status window shows how it went and "
        "lists any errors, which are also marked in the editor.",
        "Run: builds the program when it has changed and runs it in the emulator window.",
        "Debug: the same, but stops before the first instruction, so you can go through the program step "
        "by step.",
    };
    for (int i = 0; i < 3; ++i) {
        // Left empty here, since the shortcuts come later through set_keys.
        key_labels_[i] = heading({}, names[i], box);
        grid->addWidget(key_labels_[i], i + 1, 0, Qt::AlignTop);
        grid->addWidget(text_label(tr_text(meanings[i]), "lblKeyMeaning", box), i + 1, 1);
    }
    grid->setColumnStretch(1, 1);
    return box;
}

void StartPage::set_recent_files(const QStringList& paths)
{
    // Removing an item from a layout deletes neither the item nor its widget, so both are deleted
    // here. This also clears the "None yet" label from an earlier call.
    while (QLayoutItem* item = recent_list_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    int number = 0;
    for (const QString& path : paths) {
        // Paths are shown as they come, newest first if the caller orders them so; the "-1" of an
        // empty recent entry is not filtered out here.
        if (number == recent_count) break;
        auto* link = new QPushButton(QFileInfo(path).fileName() + "   " + QFileInfo(path).absolutePath(), this);
        // The number goes up before it is used, so the names run from cmdRecent1 to cmdRecent4.
        link->setObjectName("cmdRecent" + QString::number(++number));
        link->setFlat(true);
        link->setStyleSheet("text-align: left; padding: 2px;");
        link->setToolTip(path);
        link->setCursor(Qt::PointingHandCursor);
        // path is captured by value, because the loop's reference is gone by the time the link is
        // clicked.
        connect(link, &QPushButton::clicked, this, [this, path] { emit recent_requested(path); });
        recent_list_->addWidget(link);
    }
    if (number == 0)
        recent_list_->addWidget(
            text_label(tr_text("None yet: the programs you open or save are listed here."), "lblNoRecent", this));
}

void StartPage::set_keys(const QKeySequence& compile, const QKeySequence& run, const QKeySequence& debug)
{
    const QKeySequence keys[] = {compile, run, debug};
    // NativeText writes the keys the way the platform does; an empty sequence leaves its label
    // blank.
    for (int i = 0; i < 3; ++i) key_labels_[i]->setText(keys[i].toString(QKeySequence::NativeText));
}

void StartPage::set_shown_at_startup(bool on)
{
    // setChecked would emit toggled and so report a change the user did not make. The blocker
    // silences the box until the function returns.
    const QSignalBlocker quiet(chkShowAtStartup);
    chkShowAtStartup->setChecked(on);
}

// An Escape that a focused child ignores rises to the page as well, so it works from the buttons
// too. Other keys go to the base class, which lets them travel on to the parent.
void StartPage::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        emit close_requested();
        return;
    }
    QFrame::keyPressEvent(event);
}
