/*
 * Builds a dialog with one or two controls of each kind, applies the Pig Latin fixture to it with
 * Load_from_Lang_File and compares the texts afterwards. The dialog's object name selects the
 * block of the language file, and the controls' object names select the entries within it. A
 * problem in a block shows up as a message box that is a child of the dialog, so the tests look
 * for that box as well as for the texts.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "settings/language_qt.h"
#include "settings/translations.h"

namespace {

Translations pig_latin()
{
    Translations t;
    LOAD_LANGUAGE_FILE(t, "", std::string(TARNWICK_FIXTURES) + "/lang/piglatin");
    return t;
}

// Returns the control with its own type, so it can initialise a member directly. The object name
// is what the translation finds it by, and the parent makes the dialog its owner.
template <typename T>
T* add(QDialog& w, const char* name, T* control)
{
    control->setObjectName(name);
    control->setParent(&w);
    return control;
}

struct SampleWindow {
    // Must stay the first member: members are initialised in order of declaration, and each add
    // below needs the finished dialog. It also deletes the controls, so the struct needs no
    // destructor.
    QDialog w;
    QPushButton* ok = add(w, "cmdOk", new QPushButton("OK"));  // names match ignoring case
    QPlainTextEdit* notes = add(w, "txtNotes", new QPlainTextEdit("notes"));
    QLineEdit* name = add(w, "txtName", new QLineEdit("Name"));
    QComboBox* colour = add(w, "comboColour", new QComboBox);
    QLabel* caption = add(w, "lblCaption", new QLabel("A label"));
    QRadioButton* first = add(w, "optKind", new QRadioButton("First"));
    QRadioButton* second = add(w, "optKind", new QRadioButton("Second"));
    QAction* file = add(w, "mnuFile", new QAction("&File"));

    explicit SampleWindow(const char* window_name)
    {
        w.setObjectName(window_name);
        w.setWindowTitle("Sample Window");
        colour->addItems({"Red", "Green", "Blue"});
        // Both radio buttons are named optKind, so the index property is what tells them apart.
        first->setProperty("index", 0);
        second->setProperty("index", 1);
    }
};

QMessageBox* error_box(QWidget& w)
{
    // Null when nothing was reported.
    return w.findChild<QMessageBox*>("Load_from_Lang_File_error");
}

}  // namespace

TEST(LanguageWindow, EveryKindOfControlTakesItsTranslation)
{
    SampleWindow s("frmSample");
    EXPECT_FALSE(Load_from_Lang_File(s.w, pig_latin()));
    EXPECT_EQ(s.w.windowTitle(), "Amplesay Indowway");
    EXPECT_EQ(s.ok->text(), "OKway");
    EXPECT_EQ(s.ok->toolTip(), QString::fromUtf8("Osecláy ethay indowway"));
    EXPECT_EQ(s.notes->toPlainText(), "Irstfay inelay\n  Econdsay inelay");
    EXPECT_EQ(s.name->text(), "   Amenay");
    EXPECT_EQ(s.colour->itemText(0), "Edray");
    EXPECT_EQ(s.colour->itemText(1), "Eengray");
    EXPECT_EQ(s.colour->itemText(2), "Blue");  // items past the translated ones stay
    EXPECT_EQ(s.caption->text(), "A label");   // no value lines: the built-in text stays
    EXPECT_EQ(s.caption->toolTip(), "Away abellay");
    EXPECT_EQ(s.first->text(), "First");
    // Only the button with index 1 changes, although the first one has the same name.
    EXPECT_EQ(s.second->text(), "Econdsay");
    EXPECT_EQ(s.file->text(), "&Ilefay");
    EXPECT_EQ(error_box(s.w), nullptr);
}

TEST(LanguageWindow, UnknownControlIsReportedAndEndsTheBlock)
{
    SampleWindow s("frmBroken");
    Load_from_Lang_File(s.w, pig_latin());
    // The button was translated before the unknown control was met; the text box below keeps its
    // built-in text.
    EXPECT_EQ(s.ok->text(), "OKway");
    EXPECT_EQ(s.name->text(), "Name");
    QMessageBox* box = error_box(s.w);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().startsWith("Load_from_Lang_File:frmBroken - "));
    EXPECT_TRUE(box->text().contains("cmdNoSuchButton"));
    box->close();
}

TEST(LanguageWindow, NothingChangesWithoutALanguageFileOrBlock)
{
    SampleWindow none("frmSample");
    Load_from_Lang_File(none.w, Translations{});
    EXPECT_EQ(none.ok->text(), "OK");
    // Here the file is loaded but has no block for this window, which is not reported as an error.
    SampleWindow other("frmOther");
    Load_from_Lang_File(other.w, pig_latin());
    EXPECT_EQ(other.w.windowTitle(), "Sample Window");
    EXPECT_EQ(error_box(other.w), nullptr);
}
