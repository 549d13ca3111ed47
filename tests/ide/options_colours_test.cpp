// The options dialog's colours: text colour beside the font, flat swatches, the dark scheme,
// and the debug program setting.
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "../settings/temp_folder.h"
#include "ide/app_context.h"
#include "ide/desktop_handoff.h"
#include "ide/options_dialog.h"
#include "platform/qsci_editor_qt.h"
#include "platform/settings_store.h"
#include "ide/editor_options.h"
#include "ide/live_check.h"
#include "settings/option_files.h"

namespace {

constexpr int rgb(int r, int g, int b)
{
    return r | (g << 8) | (b << 16);
}

struct ColourOptions : ::testing::Test {
    TempFolder folder;
    MemorySettingsStore store;
    AppContext ctx;
    QsciScintilla widget;
    QsciEditor editor{&widget};

    ColourOptions()
    {
        ctx.writable_folder = folder.str();
        ctx.program_folder = folder.str();
        ctx.settings = &store;
    }
};

void choose(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

int lightness(int windows_rgb)
{
    return QColor(windows_rgb & 0xFF, (windows_rgb >> 8) & 0xFF, (windows_rgb >> 16) & 0xFF).lightness();
}

// The paper of the text style as the widget draws it.
int paper_lightness(QsciScintilla& w)
{
    return lightness(static_cast<int>(w.SendScintilla(QsciScintilla::SCI_STYLEGETBACK, 0UL)));
}

}  // namespace

TEST_F(ColourOptions, TextColourIsChosenBesideTheFont)
{
    OptionsDialog dlg(ctx, editor);
    dlg.choose_colour = [](int) { return rgb(10, 20, 30); };
    dlg.show();
    auto* swatch = dlg.findChild<QPushButton*>("picTextColor");
    ASSERT_NE(swatch, nullptr);
    QTest::mouseClick(swatch, Qt::LeftButton);
    EXPECT_EQ(editor.colour(4), rgb(10, 20, 30));
    EXPECT_EQ(swatch->property("rgb").toInt(), rgb(10, 20, 30));
    dlg.choose_colour = [](int) { return -1; };  // cancelled: unchanged
    QTest::mouseClick(swatch, Qt::LeftButton);
    EXPECT_EQ(editor.colour(4), rgb(10, 20, 30));
}

TEST_F(ColourOptions, SwatchesShowTheirFlatColour)
{
    editor.set_colour(0, rgb(200, 30, 40));
    OptionsDialog dlg(ctx, editor);
    dlg.show();
    for (const char* name : {"picGeneralBackColor", "picTextColor"}) {
        auto* swatch = dlg.findChild<QPushButton*>(name);
        const QImage image = swatch->grab().toImage();
        const QColor expected = name == std::string("picGeneralBackColor") ? QColor(200, 30, 40) : QColor(0, 0, 0);
        // Every pixel inside the one-pixel border is the colour itself.
        for (int y = 2; y < image.height() - 2; y += 3)
            for (int x = 2; x < image.width() - 2; x += 5)
                ASSERT_EQ(image.pixelColor(x, y).rgb(), expected.rgb()) << name << " at " << x << "," << y;
    }
}

TEST_F(ColourOptions, DarkSchemeIsOfferedAppliedAndKeptAcrossStarts)
{
    {
        OptionsDialog dlg(ctx, editor);
        dlg.show();
        auto* scheme = dlg.findChild<QComboBox*>("comboColorScheme");
        ASSERT_NE(scheme, nullptr);
        EXPECT_EQ(scheme->currentText(), "Default");
        choose(scheme, 1);
        EXPECT_EQ(editor.colour_scheme(), QsciEditor::scheme_dark);
        // Editor, line numbers, margins and selection all turn dark.
        for (int slot : {0, 1, 27}) EXPECT_LT(lightness(editor.colour(slot)), 60) << "slot " << slot;
        for (int slot : {4, 8, 26}) EXPECT_GT(lightness(editor.colour(slot)), 100) << "slot " << slot;
        // What is drawn: the text's paper and the selection.
        EXPECT_LT(paper_lightness(widget), 60);
        widget.setText("mov ax, 1\n");
        widget.resize(300, 100);
        widget.selectAll();
        const QImage image = widget.viewport()->grab().toImage();
        EXPECT_LT(image.pixelColor(image.width() - 20, image.height() - 10).lightness(), 60);
        auto* back = dlg.findChild<QPushButton*>("picGeneralBackColor");
        EXPECT_EQ(back->property("rgb").toInt(), editor.colour(0));
        QTest::mouseClick(dlg.findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
    }
    EXPECT_EQ(store.get("Editor", "ColorScheme", ""), "Dark");

    // The next start: a fresh editor takes the scheme with the option files.
    QsciScintilla widget2;
    QsciEditor next(&widget2);
    EXPECT_TRUE(load_options(next, ctx).isEmpty());
    EXPECT_EQ(next.colour_scheme(), QsciEditor::scheme_dark);
    EXPECT_EQ(next.colour(1), editor.colour(1));
    EXPECT_EQ(next.colour(0), editor.colour(0));

    // After a reset of the options the next start is back to the default scheme, and errors are
    // marked while typing again.
    set_live_check_enabled(ctx, false);
    set_load_options_flag(ctx.writable_folder, false);
    QsciScintilla widget3;
    QsciEditor after_reset(&widget3);
    load_options(after_reset, ctx);
    EXPECT_EQ(after_reset.colour_scheme(), QsciEditor::scheme_default);
    EXPECT_TRUE(live_check_enabled(ctx));

    // Back to the default scheme: the light colours return.
    editor.set_colour_scheme(QsciEditor::scheme_default);
    EXPECT_EQ(editor.colour(0), rgb(255, 255, 255));
    EXPECT_EQ(editor.colour(26), rgb(160, 160, 160));
}

TEST_F(ColourOptions, DebugCommandIsShownAndStoredByTheOptions)
{
    OptionsDialog dlg(ctx, editor);
    dlg.show();
    auto* command = dlg.findChild<QLineEdit*>("txtDebugCommand");
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->text(), "dosbox");
    command->setText("  dosbox-x -fastlaunch ");
    QTest::mouseClick(dlg.findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
    EXPECT_EQ(store.get("Tools", "DebugCommand", ""), "dosbox-x -fastlaunch");
    EXPECT_EQ(debug_command(ctx), "dosbox-x -fastlaunch");
    set_debug_command(ctx, "");
    EXPECT_EQ(debug_command(ctx), "dosbox");
}
