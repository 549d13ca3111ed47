// Every flag is in view as a named box that explains itself and lights up when the last step
// changed it; AH/AL... stand beside their registers; change marks survive a switch of base.
#include <QDir>
#include <QTableWidget>
#include <QToolButton>

#include "emulator_window_test_helpers.h"
#include "ide/emulator_register_view.h"

namespace {

const char* const flags_source =
    "#MAKE_COM#\n"         // 1
    "ORG 100h\n"           // 2
    "    MOV AX, 12FFh\n"  // 3
    "    ADD AL, 1\n"      // 4: AL 00, CF ZF PF AF set
    "    MOV BL, 7Fh\n"    // 5
    "    ADD BL, 1\n"      // 6: 80h, OF SF set, CF ZF cleared
    "    STD\n"            // 7
    "    MOV AX, 4C00h\n"  // 8
    "    INT 21h\n";       // 9

// changed_flags returns names in this order, so the lists the tests expect must be written in it
// too.
const char* const all_flags[] = {"CF", "ZF", "SF", "OF", "PF", "AF", "IF", "DF", "TF"};

class RegisterFlagsTest : public EmulatorWindowTest {
protected:
    EmulatorRegisterView* view(EmulatorWindow* e) { return e->findChild<EmulatorRegisterView*>(); }
    std::vector<std::string> changed_flags(EmulatorRegisterView* v)
    {
        std::vector<std::string> names;
        for (const char* f : all_flags)
            if (v->changed(f)) names.push_back(f);
        return names;
    }
};

TEST_F(RegisterFlagsTest, EveryFlagIsANamedBoxInViewWithItsMeaningOnHover)
{
    open_source("flags.asm", flags_source);
    EmulatorWindow* e = start("mnuDebug");
    ASSERT_NE(e, nullptr);
    // Fixes the window size the boxes have to fit in; the events are then processed so that the
    // layout is settled before visibility is checked.
    e->resize(1280, 720);
    QApplication::processEvents();
    EmulatorRegisterView* v = view(e);
    ASSERT_NE(v, nullptr);
    for (const char* name : all_flags) {
        SCOPED_TRACE(name);
        QToolButton* box = v->flag_box(name);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isVisible());
        EXPECT_FALSE(box->visibleRegion().isEmpty());  // not scrolled or folded away
        EXPECT_TRUE(box->text().startsWith(name));
        EXPECT_GT(box->toolTip().size(), 20);
        EXPECT_TRUE(box->toolTip().contains("flag")) << box->toolTip().toStdString();
    }
    EXPECT_TRUE(v->flag_box("CF")->toolTip().startsWith("Carry flag"));
    EXPECT_TRUE(v->flag_box("DF")->toolTip().contains("string instructions"));
}

TEST_F(RegisterFlagsTest, AStepLightsUpTheFlagsItChangedAndTheHalvesOfItsRegister)
{
    open_source("flags.asm", flags_source);
    EmulatorWindow* e = start("mnuDebug");
    ASSERT_NE(e, nullptr);
    EmulatorRegisterView* v = view(e);
    e->step_into();  // MOV AX, 12FFh
    EXPECT_EQ(v->value_text("AH"), "12");
    EXPECT_EQ(v->value_text("AL"), "FF");
    EXPECT_TRUE(v->changed("AH"));
    // MOV changes no flags, so only the register is marked.
    EXPECT_TRUE(changed_flags(v).empty());

    e->step_into();  // ADD AL, 1
    EXPECT_EQ(v->value_text("AX"), "1200");
    EXPECT_TRUE(v->changed("AL"));
    // The carry out of AL goes to CF and not into AH, which keeps 12h and so gets no mark.
    EXPECT_FALSE(v->changed("AH"));
    // FFh + 1 gives 00h with a carry out of both the low digit and the byte. SF and OF were 0 and
    // stay 0, so they are not listed.
    EXPECT_EQ(changed_flags(v), (std::vector<std::string>{"CF", "ZF", "PF", "AF"}));
    EXPECT_EQ(v->value_text("ZF"), "1");
    EXPECT_TRUE(v->flag_box("ZF")->isChecked());

    e->step_into();
    e->step_into();  // ADD BL, 1: 7Fh + 1 overflows into the sign
    // 7Fh + 1 = 80h sets SF and OF and clears CF and ZF. PF goes to 0 because 80h has a single bit
    // set. AF is set again, as it was after the first ADD, so it has not changed and is missing
    // here.
    EXPECT_EQ(changed_flags(v), (std::vector<std::string>{"CF", "ZF", "SF", "OF", "PF"}));
    EXPECT_EQ(v->value_text("BL"), "80");
    EXPECT_TRUE(v->changed("BL"));
    EXPECT_FALSE(v->changed("BH"));

    // Another base keeps the marks of the last step.
    e->findChild<QAction*>("mnuEmuRadixBinary")->trigger();
    EXPECT_EQ(v->value_text("BL"), "1000 0000");
    EXPECT_TRUE(v->changed("BL"));
    // BX is marked along with BL, since a change to one half changes the whole register.
    EXPECT_TRUE(v->changed("BX"));
    EXPECT_EQ(changed_flags(v), (std::vector<std::string>{"CF", "ZF", "SF", "OF", "PF"}));
    e->findChild<QAction*>("mnuEmuRadixDecimal")->trigger();
    EXPECT_EQ(v->value_text("BL"), "128");
    EXPECT_TRUE(v->changed("BL"));
    e->findChild<QAction*>("mnuEmuRadixHexadecimal")->trigger();

    e->step_into();  // STD
    // The marks belong to the last step only: those of the ADD are gone and DF alone is lit.
    EXPECT_EQ(changed_flags(v), (std::vector<std::string>{"DF"}));
    QDir().mkpath(TARNWICK_BUILD_DIR "/screenshots");
    e->resize(1280, 720);
    QApplication::processEvents();
    e->grab().save(TARNWICK_BUILD_DIR "/screenshots/debug_registers_flags.png");
}

TEST_F(RegisterFlagsTest, AFlagBoxClickedWhilePausedChangesTheFlag)
{
    open_source("flags.asm", flags_source);
    EmulatorWindow* e = start("mnuDebug");
    ASSERT_NE(e, nullptr);
    EmulatorRegisterView* v = view(e);
    // The click flips the flag, so the checks below mean something only if CF starts clear.
    ASSERT_FALSE(e->machine().registers().flag(flag_carry));
    v->flag_box("CF")->click();
    // The click must reach the machine's own register, not just the box, and the view must then
    // show the new value.
    EXPECT_TRUE(e->machine().registers().flag(flag_carry));
    EXPECT_EQ(v->value_text("CF"), "1");
}

}  // namespace
