/*
 * Checks the starting texts offered for a new program, both as plain strings and through the main
 * window. In the window a template replaces the text, sets the output type and clears the file
 * name, whether it is picked from the menu or in the dialog of the New button. The strings are
 * also run through the assembler, so the directive in each one must really lead to the output type
 * that the template number stands for.
 */
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include "ide/templates.h"
#include "support/assemble.h"
#include "main_window_test_helpers.h"

TEST_F(MainWindowTest, NewFromATemplateSetsTextOutputTypeAndSelection)
{
    struct Case {
        const char* item;
        const char* first_line;
        int type;
    } cases[] = {
        {"mnuNewCOM", "#MAKE_COM#", 0},
        {"mnuNewEXE", "#MAKE_EXE#", 1},
        {"mnuNewBIN", "#MAKE_BIN#", 2},
        {"mnuNewBOOT", "#MAKE_BOOT#", 3},
    };
    for (const auto& c : cases) {
        // A name is planted before each round to show that choosing a template clears it; no such
        // file is needed.
        w->sOpenedFile = "/somewhere/old.asm";
        trigger(c.item);
        EXPECT_TRUE(text().startsWith("\n")) << c.item;
        EXPECT_TRUE(text().contains(c.first_line)) << c.item;
        EXPECT_EQ(w->Combo_output_type->currentIndex(), c.type);
        EXPECT_FALSE(w->bModified);
        EXPECT_TRUE(w->sOpenedFile.isEmpty());
        EXPECT_EQ(w->windowTitle(), "Tarnwick IDE, v1.00");
    }
    // The selected lines are empty: the caret shows where they are.
    int line, index;
    trigger("mnuNewEXE");
    sci()->getCursorPosition(&line, &index);
    EXPECT_EQ(sci()->text(line + 1).trimmed(), "; your code goes here");
    trigger("mnuNewCOM");
    // In the COM template the place for the code is the very last line, while in the EXE template
    // it is the line above the "your code goes here" comment.
    sci()->getCursorPosition(&line, &index);
    EXPECT_EQ(line, sci()->lines() - 1);
}

TEST(Templates, TheBinTemplateCarriesEveryLoadInformationLine)
{
    const std::string bin = template_text(template_BIN);
    // Each entry must start its line and be followed by a line end or a space, so a comment may
    // stand after it but a longer value does not match.
    for (const char* line :
         {"#LOAD_SEGMENT=1234#", "#LOAD_OFFSET=0000#", "#AX=1234#", "#CS=1234#", "#IP=0000#", "#SS=0000#", "#SP=0000#"})
        EXPECT_TRUE(bin.find("\n" + std::string(line) + "\n") != std::string::npos ||
                    bin.find("\n" + std::string(line) + " ") != std::string::npos)
            << line;
    EXPECT_EQ(template_text(template_CLEAN), "");
}

TEST_F(MainWindowTest, TheNewButtonAsksForTheTemplate)
{
    on_next_modal([](QWidget* d) {
        // The options count from zero in the order of the output types, so option 3 is the BOOT
        // template.
        d->findChild<QRadioButton*>("option_template3")->setChecked(true);
        d->findChild<QPushButton*>("cmdOK")->click();
    });
    w->findChild<QPushButton*>("cmdNew")->click();
    EXPECT_TRUE(text().contains("#MAKE_BOOT#"));

    w->editor().set_qtext("kept\n");
    w->bModified = false;
    w->sOpenedFile = "/somewhere/kept.asm";
    on_next_modal([](QWidget* d) { d->findChild<QPushButton*>("cmdCancel")->click(); });
    w->findChild<QPushButton*>("cmdNew")->click();
    EXPECT_EQ(text(), "kept\n");
    EXPECT_TRUE(w->sOpenedFile.isEmpty());  // already cleared before the chooser opened
}

// Every template with a first instruction typed in assembles into the kind its directive names.
TEST(Templates, EachTemplateAssemblesIntoItsOwnKind)
{
    for (int n : {template_COM, template_EXE, template_BIN, template_BOOT}) {
        auto a = assemble(template_text(n) + "        NOP\n");
        EXPECT_TRUE(a->errors.empty()) << n << ": " << (a->errors.empty() ? "" : a->errors.front());
        // The template numbers double as output types, which is why n can be compared directly.
        EXPECT_EQ(a->st->output_type, n);
    }
}
