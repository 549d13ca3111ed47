/*
 * Declares a dialog tied for its whole life to one context and one editor. Both are held by
 * reference and must outlive it. The builder methods create the controls once, showEvent loads the
 * current values into them, and the handlers carry changes back to the editor or the context.
 */
#pragma once
// The options dialog: font, colours and styles of the syntax categories, line numbering,
// tabs and editing switches of the source editor. Most controls act on the editor at once;
// Close applies the rest and saves every option.
#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QsciEditor;
struct AppContext;

class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    OptionsDialog(AppContext& ctx, QsciEditor& editor, QWidget* parent = nullptr);

    // The colour dialog; returns a Windows RGB value, or -1 when cancelled. Tests replace it.
    std::function<int(int initial)> choose_colour;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_controls();
    QGroupBox* build_fonts_frame();
    QGroupBox* build_keywords_frame();
    QGroupBox* build_line_numbers_frame();
    QGroupBox* build_tabs_frame();
    QGroupBox* build_disassembler_frame();
    QGroupBox* build_tools_frame();
    QString tr_text(const char* english) const;
    void text_colour_clicked();
    void colour_scheme_chosen();
    void fill_from_editor();
    // Takes a colour as a Windows RGB value; a negative one means the default colour.
    void show_swatch(QPushButton* swatch, int rgb);
    int colour_dialog(int initial);
    // Valid only while a keyword category is selected.
    int current_style_slot() const;

    void keyword_item_chosen();
    void keyword_colour_click(QPushButton* swatch, bool foreground);
    void keyword_font_style_chosen();
    void back_colour_clicked();
    void set_font_clicked();
    void control_label_double_clicked();
    void line_numbering_style_chosen();
    void start_line_number_changed();
    void ok_clicked();
    void reset_to_defaults_clicked();
    // May ask the user a question or show a notice, so it can block in the middle of ok_clicked.
    void apply_disassembler_settings();
    void leave_to_main_window();

    AppContext& ctx_;
    QsciEditor& editor_;
    // True while code, not the user, sets the line numbering controls; their handlers then do
    // nothing. Whoever sets it must clear it again.
    bool filling = false;

    // The pointers below have no initial value until build_controls has run, so nothing may use
    // them before that. The Qt parents own the controls; they must not be deleted through these
    // pointers.
    QPushButton* cmdOk;
    QPushButton* cmdResetToDefaults;
    QComboBox* comboObjects;
    QLabel* lblControl;
    QPushButton* picGeneralBackColor;
    QPushButton* cmdSetFont;
    QPushButton* picTextColor;
    QComboBox* comboColorScheme;
    QLineEdit* txtDebugCommand;
    QComboBox* comboKeywordItem;
    QPushButton* picKeywordForeColor;
    QPushButton* picKeywordBackgroundColor;
    QComboBox* comboKeywordFontStyle;
    QLabel* lblKeywordForeColor;
    QLabel* lblKeywordBackgroundColor;
    QLabel* lblKeywordFontStyle;
    QComboBox* comboLineNumberingStyle;
    QLineEdit* txtStartLineNumberingAt;
    QComboBox* comboAutoIndentMode;
    QCheckBox* chkConfineCaretToText;
    QCheckBox* chkKeywordCaseNormalization;
    QCheckBox* chkShowLineToolTips;
    QCheckBox* chkCheckWhileTyping;
    QCheckBox* chkShowStartPage;
    QCheckBox* chkReopenFiles;
    QLineEdit* txtTabSize;
    QCheckBox* chkConvertTabs;
    QLineEdit* txtBytesToDisassemble;
    QCheckBox* disassemble_after_jump_box;
};
