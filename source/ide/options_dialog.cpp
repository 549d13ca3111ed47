/*
 * Builds the options window of one source editor, fills it from the editor whenever it is shown,
 * and sends changes back along two paths. Colours, fonts, font styles and line numbering reach the
 * editor as soon as the user changes them. The check boxes, tab size, auto-indent mode,
 * disassembler values and debug command wait for the Close button, which applies them and then
 * saves. Colour handlers take the old value from the swatch, ask choose_colour for a new one, and
 * update swatch and editor together. The filling flag keeps values set by code in the line
 * numbering controls from being taken for user input.
 */
#include "ide/options_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "ide/app_context.h"
#include "ide/desktop_handoff.h"
#include "ide/editor_settings_dialog.h"
#include "ide/live_check.h"
#include "ide/session.h"
#include "ide/message_box.h"
#include "platform/qsci_editor_qt.h"
#include "platform/settings_store.h"
#include "settings/custom_colors.h"
#include "ide/editor_options.h"
#include "settings/language_qt.h"
#include "settings/line_numbering.h"
#include "settings/option_files.h"

namespace {

// Colour slots of the editor. From slot 4 on they come in pairs, foreground at 4 + 2 * s and
// background at 5 + 2 * s for style slot s, so the text colour is the foreground of style slot 0.
constexpr int background_slot = 0;
constexpr int text_colour_slot = 4;
// At four bytes each, these colours take up the first 64 bytes of the custom colour string.
constexpr int custom_colour_count = 16;

// Returns the same pointer with its own type, so a control can be created, named and assigned in
// one expression.
template <typename T>
T* named(T* control, const char* name)
{
    control->setObjectName(name);
    return control;
}

QLabel* label(const char* name, const char* text, QWidget* parent)
{
    return named(new QLabel(text, parent), name);
}

// Red is in the low byte: 0x804020 gives red 0x20, green 0x40 and blue 0x80. The value for a
// default colour, -1, would come out as white here, so callers test for negative values first.
QColor qcolor(int rgb)
{
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}
// The inverse of qcolor. Alpha is dropped, so the result lies between 0 and 0xFFFFFF and can't
// collide with the -1 that stands for a cancelled dialog.
int windows_rgb(const QColor& c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

// The leading decimal number of a text, 0 when there is none.
long leading_number(const QString& text)
{
    // Measures an optional sign and the digits after it, then converts just that part: "12abc"
    // gives 12 and "-5" gives -5. The limit of ten characters includes the sign. toLong returns 0
    // for an empty text, a lone sign or a number that doesn't fit.
    const QString t = text.trimmed();
    int end = 0;
    if (end < t.size() && (t[end] == '-' || t[end] == '+')) ++end;
    while (end < t.size() && t[end].isDigit() && end < 10) ++end;
    return t.left(end).toLong();
}

}  // namespace

// The order matters: the controls must exist before the language loader and show_swatch touch
// them, and choose_colour is set before the early return so that it is usable on both ways out.
// When Load_from_Lang_File returns true, the parent's icon isn't taken over; the swatch set at the
// end is set again by fill_from_editor when the dialog is shown.
OptionsDialog::OptionsDialog(AppContext& ctx, QsciEditor& editor, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), ctx_(ctx), editor_(editor)
{
    setObjectName("frmOptions");
    setWindowTitle("Options");
    build_controls();
    choose_colour = [this](int initial) { return colour_dialog(initial); };
    if (Load_from_Lang_File(*this, ctx_.translations)) return;
    if (parent) setWindowIcon(parent->window()->windowIcon());
    comboObjects->setCurrentIndex(0);
    show_swatch(picGeneralBackColor, editor_.colour(background_slot));
}

// Runs once, from the constructor. Controls and frames get a Qt parent, which deletes them with
// the dialog. The frames are built by their own methods and arranged in two columns, with the
// tools frame across both.
void OptionsDialog::build_controls()
{
    auto* top = new QGridLayout;
    lblControl = label("lblControl", "Control:", this);
    // A QLabel has no double-click signal, so its mouse events are caught in eventFilter.
    lblControl->installEventFilter(this);
    top->addWidget(lblControl, 0, 0);
    comboObjects = named(new QComboBox(this), "comboObjects");
    comboObjects->addItem("Source Editor");
    top->addWidget(comboObjects, 0, 1);
    auto* columns = new QGridLayout;
    columns->addWidget(build_fonts_frame(), 0, 0);
    columns->addWidget(build_keywords_frame(), 1, 0);
    columns->addWidget(build_line_numbers_frame(), 0, 1);
    columns->addWidget(build_tabs_frame(), 1, 1);
    columns->addWidget(build_disassembler_frame(), 2, 1);
    columns->addWidget(build_tools_frame(), 3, 0, 1, 2);
    chkConfineCaretToText = named(new QCheckBox("Confine Caret toText", this), "chkConfineCaretToText");
    chkKeywordCaseNormalization =
        named(new QCheckBox("Keyword Case Normalization", this), "chkKeywordCaseNormalization");
    chkShowLineToolTips = named(new QCheckBox("Show Line Numbers on thumb Scroll", this), "chkShowLineToolTips");
    chkCheckWhileTyping = named(new QCheckBox("Mark errors while typing", this), "chkCheckWhileTyping");
    chkCheckWhileTyping->setToolTip(
        tr_text("A moment after you stop typing, the source is checked and its error lines are marked"));
    chkShowStartPage = named(new QCheckBox("Show the start page at start-up", this), "chkShowStartPage");
    chkReopenFiles = named(new QCheckBox("Reopen the last file at start-up", this), "chkReopenFiles");
    auto* switches = new QVBoxLayout;
    for (QCheckBox* box : {chkConfineCaretToText, chkKeywordCaseNormalization, chkShowLineToolTips,
                           chkCheckWhileTyping, chkShowStartPage, chkReopenFiles})
        switches->addWidget(box);
    columns->addLayout(switches, 2, 0);
    cmdOk = named(new QPushButton("Close", this), "cmdOk");
    // Starts from the button's own font, so only the weight changes.
    QFont bold = cmdOk->font();
    bold.setBold(true);
    cmdOk->setFont(bold);
    cmdOk->setDefault(true);
    cmdResetToDefaults = named(new QPushButton("Reset", this), "cmdResetToDefaults");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdResetToDefaults);
    buttons->addWidget(cmdOk);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(columns);
    all->addLayout(buttons);
    connect(cmdOk, &QPushButton::clicked, this, &OptionsDialog::ok_clicked);
    connect(cmdResetToDefaults, &QPushButton::clicked, this, &OptionsDialog::reset_to_defaults_clicked);
}

QGroupBox* OptionsDialog::build_fonts_frame()
{
    auto* frame = named(new QGroupBox(" Fonts and Colors ", this), "frameFontsAndColors");
    auto* grid = new QGridLayout(frame);
    picGeneralBackColor = named(new QPushButton(frame), "picGeneralBackColor");
    cmdSetFont = named(new QPushButton("Set Font ...", frame), "cmdSetFont");
    picTextColor = named(new QPushButton(frame), "picTextColor");
    comboColorScheme = named(new QComboBox(frame), "comboColorScheme");
    // The entry's index is handed to the editor as the scheme number, so the order here must match
    // the editor's numbering.
    comboColorScheme->addItems({tr_text("Default"), tr_text("Dark")});
    grid->addWidget(label("lblColorScheme", "Color scheme:", frame), 0, 0);
    grid->addWidget(comboColorScheme, 0, 1);
    grid->addWidget(label("lblGeneralBackColor", "Background color:", frame), 1, 0);
    grid->addWidget(picGeneralBackColor, 1, 1);
    grid->addWidget(cmdSetFont, 2, 0);
    grid->addWidget(picTextColor, 2, 1);
    picTextColor->setToolTip(tr_text("Text color"));
    connect(picGeneralBackColor, &QPushButton::clicked, this, &OptionsDialog::back_colour_clicked);
    connect(cmdSetFont, &QPushButton::clicked, this, &OptionsDialog::set_font_clicked);
    connect(picTextColor, &QPushButton::clicked, this, &OptionsDialog::text_colour_clicked);
    // activated fires only for a choice made by the user, so setCurrentIndex in fill_from_editor
    // doesn't set the scheme again.
    connect(comboColorScheme, &QComboBox::activated, this, &OptionsDialog::colour_scheme_chosen);
    return frame;
}

QGroupBox* OptionsDialog::build_keywords_frame()
{
    auto* frame = named(new QGroupBox(" Keywords ", this), "frameKeywords");
    auto* grid = new QGridLayout(frame);
    comboKeywordItem = named(new QComboBox(frame), "comboKeywordItem");
    // The index of an entry selects its element in keyword_category_style_slot. An entry added,
    // removed or moved here needs the same change in that table.
    comboKeywordItem->addItems({"Comments", "Instructions", "Line Numbers", "Numbers", "Operators", "PROC/MACRO",
                                "Strings", "Registers", "Segment Reg", "Directives", "Text"});
    // addItems selects the first entry; this clears it, so no category is chosen until the user
    // picks one.
    comboKeywordItem->setCurrentIndex(-1);
    picKeywordForeColor = named(new QPushButton(frame), "picKeywordForeColor");
    picKeywordBackgroundColor = named(new QPushButton(frame), "picKeywordBackgroundColor");
    comboKeywordFontStyle = named(new QComboBox(frame), "comboKeywordFontStyle");
    // The index is the style number given to the editor. set_font_clicked uses the same numbers: 0
    // normal, 1 bold, 2 italic, 3 both, 4 underline.
    comboKeywordFontStyle->addItems({"Normal", "Bold", "Italic", "Bold + Italic", "Underline"});
    lblKeywordForeColor = label("lblKeywordForeColor", "Foreground Color:", frame);
    lblKeywordBackgroundColor = label("lblKeywordBackgroundColor", "Background Color:", frame);
    lblKeywordFontStyle = label("lblKeywordFontStyle", "Font Style:", frame);
    grid->addWidget(label("lblKeywordItem", "Item:", frame), 0, 0);
    grid->addWidget(comboKeywordItem, 0, 1);
    grid->addWidget(lblKeywordForeColor, 1, 0);
    grid->addWidget(picKeywordForeColor, 1, 1);
    grid->addWidget(lblKeywordBackgroundColor, 2, 0);
    grid->addWidget(picKeywordBackgroundColor, 2, 1);
    grid->addWidget(lblKeywordFontStyle, 3, 0);
    grid->addWidget(comboKeywordFontStyle, 3, 1);
    // These controls act on the chosen category, so they stay disabled until keyword_item_chosen
    // has one.
    for (QWidget* w : {static_cast<QWidget*>(picKeywordForeColor), static_cast<QWidget*>(picKeywordBackgroundColor),
                       static_cast<QWidget*>(comboKeywordFontStyle), static_cast<QWidget*>(lblKeywordForeColor),
                       static_cast<QWidget*>(lblKeywordBackgroundColor), static_cast<QWidget*>(lblKeywordFontStyle)})
        w->setEnabled(false);
    connect(comboKeywordItem, &QComboBox::activated, this, &OptionsDialog::keyword_item_chosen);
    // Both swatches share one handler; the flag tells it whether to write the foreground or the
    // background slot of the category.
    connect(picKeywordForeColor, &QPushButton::clicked, this,
            [this] { keyword_colour_click(picKeywordForeColor, true); });
    connect(picKeywordBackgroundColor, &QPushButton::clicked, this,
            [this] { keyword_colour_click(picKeywordBackgroundColor, false); });
    connect(comboKeywordFontStyle, &QComboBox::activated, this, &OptionsDialog::keyword_font_style_chosen);
    return frame;
}

QGroupBox* OptionsDialog::build_line_numbers_frame()
{
    auto* frame = named(new QGroupBox(" Line Numbers ", this), "frameLineNumbers");
    auto* grid = new QGridLayout(frame);
    comboLineNumberingStyle = named(new QComboBox(frame), "comboLineNumberingStyle");
    // Index 0 means that line numbers are hidden. The other positions are translated by
    // radix_of_style and style_of_radix, which must agree with this order.
    comboLineNumberingStyle->addItems({"<none>", "Binary", "Octal", "Decimal", "Hex"});
    txtStartLineNumberingAt = named(new QLineEdit("1", frame), "txtStartLineNumberingAt");
    txtStartLineNumberingAt->setMaxLength(7);
    comboAutoIndentMode = named(new QComboBox(frame), "comboAutoIndentMode");
    // The index is passed to the editor as the auto-indent mode, 0 to 2.
    comboAutoIndentMode->addItems({"No indentation", "Indent on PROC", "As previous line"});
    grid->addWidget(label("lblLineNumberingStyle", "Style:", frame), 0, 0);
    grid->addWidget(comboLineNumberingStyle, 0, 1);
    grid->addWidget(label("lblStartLineNumberingAt", "Start at:", frame), 1, 0);
    grid->addWidget(txtStartLineNumberingAt, 1, 1);
    grid->addWidget(label("lblAutoIndentMode", "Auto-indent mode:", frame), 2, 0);
    grid->addWidget(comboAutoIndentMode, 2, 1);
    // Unlike activated, currentIndexChanged also fires when code changes the index, and
    // textChanged does the same for setText. That is why both handlers test filling. Connecting
    // after addItems keeps the first selection made there from reaching the editor.
    connect(comboLineNumberingStyle, &QComboBox::currentIndexChanged, this,
            &OptionsDialog::line_numbering_style_chosen);
    connect(txtStartLineNumberingAt, &QLineEdit::textChanged, this, &OptionsDialog::start_line_number_changed);
    return frame;
}

QGroupBox* OptionsDialog::build_tabs_frame()
{
    auto* frame = named(new QGroupBox(" Tabs ", this), "frameTabs");
    auto* grid = new QGridLayout(frame);
    txtTabSize = named(new QLineEdit(frame), "txtTabSize");
    // Two characters allow values up to 99; ok_clicked narrows them to 1 to 30.
    txtTabSize->setMaxLength(2);
    chkConvertTabs = named(new QCheckBox("Convert Tabs to Spaces while typing", frame), "chkConvertTabs");
    grid->addWidget(label("lblTabSize", "Tab size:", frame), 0, 0);
    grid->addWidget(txtTabSize, 0, 1);
    grid->addWidget(chkConvertTabs, 1, 0, 1, 2);
    return frame;
}

QGroupBox* OptionsDialog::build_tools_frame()
{
    auto* frame = named(new QGroupBox(" Tools ", this), "frameTools");
    auto* grid = new QGridLayout(frame);
    txtDebugCommand = named(new QLineEdit(frame), "txtDebugCommand");
    txtDebugCommand->setToolTip(
        tr_text("Program started by \"Run with DOS Debug\", with the built file as its argument"));
    grid->addWidget(label("lblDebugCommand", "Debug command:", frame), 0, 0);
    grid->addWidget(txtDebugCommand, 0, 1);
    return frame;
}

QGroupBox* OptionsDialog::build_disassembler_frame()
{
    auto* frame = named(new QGroupBox(" Disassembler ", this), "frameDisassembler");
    auto* grid = new QGridLayout(frame);
    txtBytesToDisassemble = named(new QLineEdit(frame), "txtBytesToDisassemble");
    // Four characters allow values from -999 to 9999, which apply_disassembler_settings then
    // brings into 0 to 1024.
    txtBytesToDisassemble->setMaxLength(4);
    disassemble_after_jump_box =
        named(new QCheckBox("re-Disassemble after JMP, CALL, RET", frame), "chkDisassemble_after_JMP_CALL");
    grid->addWidget(label("lblBytesToDisassemble", "Bytes to Disassemble:", frame), 0, 0);
    grid->addWidget(txtBytesToDisassemble, 0, 1);
    grid->addWidget(disassemble_after_jump_box, 1, 0, 1, 2);
    // Nothing in this program disassembles; the two settings are only carried through.
    frame->setEnabled(false);
    return frame;
}

// Looks the text up in the loaded translations. The literal is read as Latin-1, one character per
// byte, so it must not hold UTF-8 sequences.
QString OptionsDialog::tr_text(const char* english) const
{
    return cMT(ctx_.translations, QString::fromLatin1(english));
}

// Reads the editor again on showing, so edits left unapplied when the dialog was last closed are
// replaced by the values in force. Filling before the base call puts them in place before the
// window is painted.
void OptionsDialog::showEvent(QShowEvent* event)
{
    fill_from_editor();
    QDialog::showEvent(event);
}

void OptionsDialog::fill_from_editor()
{
    // While this is set, the two line numbering handlers return at once. Without it, setting the
    // style below would reset the editor's first line number to 1 before it is read. A return
    // added between here and the end of the method would leave those handlers switched off.
    filling = true;
    disassemble_after_jump_box->setChecked(ctx_.bDisassembleAfterJmpCall);
    txtBytesToDisassemble->setText(QString::number(ctx_.iBytesToDisassemble));
    chkConfineCaretToText->setChecked(editor_.caret_confined());
    // A mode outside the three entries leaves the box as it was.
    if (editor_.auto_indent() >= 0 && editor_.auto_indent() <= 2)
        comboAutoIndentMode->setCurrentIndex(editor_.auto_indent());
    const bool shown = editor_.line_numbers_shown();
    const int radix = editor_.line_number_radix();
    comboLineNumberingStyle->setCurrentIndex(shown ? style_of_radix(radix) : 0);
    txtStartLineNumberingAt->setEnabled(shown);
    if (shown)
        txtStartLineNumberingAt->setText(QString::fromStdString(line_number_text(editor_.first_line_number(), radix)));
    txtTabSize->setText(QString::number(editor_.tab_width()));
    chkConvertTabs->setChecked(editor_.tabs_to_spaces());
    chkKeywordCaseNormalization->setChecked(editor_.keyword_case_normalised());
    chkShowLineToolTips->setChecked(editor_.thumb_line_numbers());
    chkCheckWhileTyping->setChecked(live_check_enabled(ctx_));
    chkShowStartPage->setChecked(start_page_at_startup(ctx_));
    chkReopenFiles->setChecked(reopen_files_at_startup(ctx_));
    show_swatch(picGeneralBackColor, editor_.colour(background_slot));
    show_swatch(picTextColor, editor_.colour(text_colour_slot));
    comboColorScheme->setCurrentIndex(editor_.colour_scheme());
    txtDebugCommand->setText(QString::fromStdString(debug_command(ctx_)));
    filling = false;
}

// The "rgb" property is the swatch's memory: the click handlers read it back as the old colour.
// Each colour change must therefore pass through here, or the next click would start from and
// compare with a stale value. A negative value is stored as it is, although white is drawn.
void OptionsDialog::show_swatch(QPushButton* swatch, int rgb)
{
    // A default colour shows white with the word "default" on it.
    swatch->setProperty("rgb", rgb);
    swatch->setText(rgb < 0 ? "default" : "");
    const QColor c = rgb < 0 ? QColor(Qt::white) : qcolor(rgb);
    // A border of its own makes the style sheet draw the whole button: a flat colour, no tint.
    swatch->setStyleSheet(QString("QPushButton { background-color: %1; color: gray; border: 1px solid #808080; "
                                  "min-height: 18px; min-width: 40px; }")
                              .arg(c.name()));
}

// Lends the stored custom colours to Qt's dialog and takes them back afterwards. Each colour
// occupies four bytes, red, green, blue and one that is left alone, so colour 15 sits at bytes 60
// to 62.
int OptionsDialog::colour_dialog(int initial)
{
    // A reference into the context: changes made here are what ok_clicked later saves.
    std::string& custom = ctx_.custom_colors;
    // Makes the indexing below valid even when the string is empty or short.
    custom.resize(128, '\0');
    // The casts matter where char is signed: a stored 0xC8 would otherwise become -56, which is no
    // valid colour component.
    for (int i = 0; i < custom_colour_count; ++i)
        QColorDialog::setCustomColor(
            i, QColor(static_cast<unsigned char>(custom[4 * i]), static_cast<unsigned char>(custom[4 * i + 1]),
                      static_cast<unsigned char>(custom[4 * i + 2])));
    // A default colour opens the dialog at white, as its swatch shows it.
    const QColor chosen = QColorDialog::getColor(initial < 0 ? QColor(Qt::white) : qcolor(initial), this);
    // Done even after a cancel, because the user may have defined custom colours before leaving
    // the dialog.
    for (int i = 0; i < custom_colour_count; ++i) {
        const QColor c = QColorDialog::customColor(i);
        custom[4 * i] = static_cast<char>(c.red());
        custom[4 * i + 1] = static_cast<char>(c.green());
        custom[4 * i + 2] = static_cast<char>(c.blue());
    }
    // A cancelled dialog yields an invalid QColor, which becomes -1.
    return chosen.isValid() ? windows_rgb(chosen) : -1;
}

// Needs a chosen category. An index of -1 would turn into a huge unsigned number and read outside
// the table, so callers check the index first.
int OptionsDialog::current_style_slot() const
{
    return keyword_category_style_slot[static_cast<std::size_t>(comboKeywordItem->currentIndex())];
}

// Enables the category controls and shows the editor's values for the choice. colour_scheme_chosen
// calls it too, possibly with no category chosen, and then the first test makes it do nothing.
void OptionsDialog::keyword_item_chosen()
{
    if (comboKeywordItem->currentIndex() < 0) return;
    for (QWidget* w : {static_cast<QWidget*>(picKeywordForeColor), static_cast<QWidget*>(picKeywordBackgroundColor),
                       static_cast<QWidget*>(comboKeywordFontStyle), static_cast<QWidget*>(lblKeywordForeColor),
                       static_cast<QWidget*>(lblKeywordBackgroundColor), static_cast<QWidget*>(lblKeywordFontStyle)})
        w->setEnabled(true);
    const int s = current_style_slot();
    // For style slot 3 this reads colours 10 and 11.
    show_swatch(picKeywordForeColor, editor_.colour(4 + 2 * s));
    show_swatch(picKeywordBackgroundColor, editor_.colour(5 + 2 * s));
    // This doesn't emit activated, so the style just read isn't written back.
    comboKeywordFontStyle->setCurrentIndex(editor_.font_style(s));
}

// Handles both category swatches. A cancelled dialog or an unchanged colour leaves swatch and
// editor alone; otherwise both are updated, so that they keep showing the same value.
void OptionsDialog::keyword_colour_click(QPushButton* swatch, bool foreground)
{
    if (comboKeywordItem->currentIndex() < 0) return;
    const int old = swatch->property("rgb").toInt();
    const int chosen = choose_colour(old);
    if (chosen < 0 || chosen == old) return;
    show_swatch(swatch, chosen);
    const int s = current_style_slot();
    editor_.set_colour(foreground ? 4 + 2 * s : 5 + 2 * s, chosen);
}

void OptionsDialog::keyword_font_style_chosen()
{
    // The test protects current_style_slot from an index of -1.
    if (comboKeywordItem->currentIndex() >= 0)
        editor_.set_font_style(current_style_slot(), comboKeywordFontStyle->currentIndex());
}

void OptionsDialog::back_colour_clicked()
{
    const int old = picGeneralBackColor->property("rgb").toInt();
    const int chosen = choose_colour(old);
    // The colour applies only while the first object is selected. Comparing with the entry's
    // present text, not a literal, keeps the test valid if the entries are translated. With
    // nothing selected the current text is empty and the choice is dropped.
    if (chosen < 0 || chosen == old || comboObjects->currentText() != comboObjects->itemText(0)) return;
    show_swatch(picGeneralBackColor, chosen);
    editor_.set_colour(background_slot, chosen);
}

// Works like keyword_colour_click with a fixed slot, so it needs no category.
void OptionsDialog::text_colour_clicked()
{
    const int old = picTextColor->property("rgb").toInt();
    const int chosen = choose_colour(old);
    if (chosen < 0 || chosen == old) return;
    show_swatch(picTextColor, chosen);
    editor_.set_colour(text_colour_slot, chosen);
}

// The scheme is set first and the colours are read back afterwards, so the swatches show what the
// editor reports under the new scheme. The last call does the same for the category swatches.
void OptionsDialog::colour_scheme_chosen()
{
    editor_.set_colour_scheme(comboColorScheme->currentIndex());
    show_swatch(picGeneralBackColor, editor_.colour(background_slot));
    show_swatch(picTextColor, editor_.colour(text_colour_slot));
    keyword_item_chosen();
}

void OptionsDialog::set_font_clicked()
{
    if (comboObjects->currentIndex() < 0) {
        QMessageBox::information(this, "No selection",
                                 cMT(ctx_.translations, QString("Please select control name in the list!")));
        return;
    }
    // getFont reports a cancel through ok and still returns a font, so the flag must be tested
    // before the result is used.
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, editor_.font(), this);
    if (!ok) return;
    editor_.set_font(font);
    show_swatch(picTextColor, editor_.colour(text_colour_slot));
    // The editor takes one style number, so combinations need a ranking. Underline wins over the
    // rest: bold and underlined gives 4, bold and italic 3, bold alone 1, italic alone 2, plain 0.
    const int style = font.underline() ? 4 : font.bold() && font.italic() ? 3 : font.bold() ? 1 : font.italic() ? 2 : 0;
    // Style slot 0 is the one whose foreground the text colour swatch shows.
    editor_.set_font_style(0, style);
}

// Receives the events of lblControl, where the filter was installed. Returning true ends the
// handling of the double click; other events go on to the base class.
bool OptionsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblControl && event->type() == QEvent::MouseButtonDblClick) {
        control_label_double_clicked();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Opens the editor settings only for the first object. exec blocks until that dialog is closed, so
// a local object is enough.
void OptionsDialog::control_label_double_clicked()
{
    if (comboObjects->currentIndex() != 0) return;
    EditorSettingsDialog dialog(editor_, ctx_.translations, this);
    dialog.exec();
}

void OptionsDialog::line_numbering_style_chosen()
{
    if (filling) return;
    const int style = comboLineNumberingStyle->currentIndex();
    txtStartLineNumberingAt->setEnabled(style > 0);
    editor_.set_line_numbers_shown(style > 0);
    if (style > 0) {
        editor_.set_line_number_radix(radix_of_style(style));
        editor_.set_first_line_number(1);
    }
    filling = true;  // the box text below is no user entry
    // "1" reads the same in each of the offered number systems, so no conversion is needed.
    txtStartLineNumberingAt->setText("1");
    filling = false;
}

// Runs for each change of the text, so the numbering follows while the user types. The text is
// parsed with the radix of the selected style; with no style chosen there is none, and the text is
// ignored.
void OptionsDialog::start_line_number_changed()
{
    const int style = comboLineNumberingStyle->currentIndex();
    if (filling || style <= 0) return;
    editor_.set_first_line_number(
        parse_line_number(txtStartLineNumberingAt->text().toStdString(), radix_of_style(style)));
}

// Moves the disassembler controls into the context. Unticking the box takes effect only after a
// Yes; No, or closing the question, keeps the setting on.
void OptionsDialog::apply_disassembler_settings()
{
    bool keep = disassemble_after_jump_box->isChecked();
    if (!keep) {
        const QString question =
            cMT(ctx_.translations, QString("Are you sure you want to disable re-Disassemble feature?")) + "\n" +
            cMT(ctx_.translations, QString("Disabling it may result in wrong disassembling!"));
        keep = QMessageBox::question(this, "Warning!", question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) !=
               QMessageBox::Yes;
    }
    ctx_.bDisassembleAfterJmpCall = keep;
    // Out-of-range numbers are clamped with a notice: 2000 becomes 1024 and -5 becomes 0. A text
    // without a number gives 0 silently.
    long bytes = leading_number(txtBytesToDisassemble->text());
    if (bytes > 1024) {
        bytes = 1024;
        mbox(ctx_, this,
             cMT(ctx_.translations, QString("Currently number of disassembled bytes is limited to 1K at a time!")));
    } else if (bytes < 0) {
        bytes = 0;
        mbox(ctx_, this, cMT(ctx_.translations, QString("Negative number of bytes to disassemble?")));
    }
    ctx_.iBytesToDisassemble = static_cast<int>(bytes);
}

// Applies what the dialog has held back, then saves. The setters must come before save_options,
// which is handed the editor and the context and not the controls. Message boxes may appear on the
// way, but none of them keeps the dialog open.
void OptionsDialog::ok_clicked()
{
    // The counterpart of the reset, which writes false.
    set_load_options_flag(ctx_.writable_folder, true);
    editor_.set_caret_confined(chkConfineCaretToText->isChecked());
    editor_.set_auto_indent(comboAutoIndentMode->currentIndex());
    apply_disassembler_settings();
    editor_.set_tabs_to_spaces(chkConvertTabs->isChecked());
    const long tab = leading_number(txtTabSize->text());
    // Sizes outside 1 to 30 fall back to 4: an empty field, 0 and 45 all give 4, while 8 stays 8.
    editor_.set_tab_width(tab < 1 || tab > 30 ? 4 : static_cast<int>(tab));
    editor_.set_keyword_case_normalised(chkKeywordCaseNormalization->isChecked());
    editor_.set_thumb_line_numbers(chkShowLineToolTips->isChecked());
    set_live_check_enabled(ctx_, chkCheckWhileTyping->isChecked());
    set_start_page_at_startup(ctx_, chkShowStartPage->isChecked());
    set_reopen_files_at_startup(ctx_, chkReopenFiles->isChecked());
    set_debug_command(ctx_, txtDebugCommand->text().trimmed().toStdString());
    const QStringList problems = save_options(editor_, ctx_);
    // Failures are reported in one box, one per line, and the dialog still closes.
    if (!problems.isEmpty()) mbox(ctx_, this, "Error setting: \n" + problems.join('\n'));
    // The settings store may be null; the custom colours then last only as long as the context.
    if (ctx_.settings) save_custom_colors(*ctx_.settings, ctx_.custom_colors);
    leave_to_main_window();
}

// Changes nothing in the running editor: after a Yes it just clears the load flag for the next
// start. Using Close again before the program ends sets the flag back and so cancels the reset.
void OptionsDialog::reset_to_defaults_clicked()
{
    const QString text = cMT(ctx_.translations, QString("Are you sure?")) + "\n\n" +
                         cMT(ctx_.translations, QString(" Defaults will be loaded on next start of the program!")) +
                         "\n\n" + cMT(ctx_.translations, QString(" This will also reset the 'Macro' menu!"));
    if (QMessageBox::question(this, "Reset to Defaults?", text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) !=
        QMessageBox::Yes)
        return;
    set_load_options_flag(ctx_.writable_folder, false);
    leave_to_main_window();
}

// Hides the dialog but doesn't destroy it, so it can be shown again and refilled. The parent may
// be null or a child widget, hence the test and the step to its top-level window.
void OptionsDialog::leave_to_main_window()
{
    hide();
    if (QWidget* owner = parentWidget()) owner->window()->activateWindow();
}
