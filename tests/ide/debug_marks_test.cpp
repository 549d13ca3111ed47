// A breakpoint, an error and the current line are told apart by shape and colour in both
// colour schemes, and the marked lines stay readable.
#include <QDir>
#include <cmath>

#include "main_window_test_helpers.h"
#include "platform/marker_symbols_qt.h"

namespace {

// Relative luminance of a colour, from 0 for black to 1 for white. Each 0..255 channel is scaled
// to 0..1 and made linear before the weighting, because the stored values are not proportional to
// light.
double luminance(const QColor& c)
{
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// Contrast ratio of two colours, the same in either order: 1 for equal colours, 21 for black on
// white (1.05 / 0.05).
double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The mean hue (0..359) of the strongly coloured pixels of the cell (the symbol's fill, not its
// outline or the margin); -1 when there are none.
int mark_hue(const QImage& shot, const QRect& cell)
{
    int sum = 0, n = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QColor c = shot.pixelColor(x, y).toHsv();
            // Pale, grey and dark pixels are left out. This also drops colours without a hue, for
            // which Qt reports -1.
            if (c.hsvSaturation() < 170 || c.value() < 150) continue;
            // Red lies on both sides of 0, so hues above 300 are counted as negative: 350 and 10
            // become -10 and 10 and average to 0, where the plain mean would be 180.
            sum += c.hsvHue() > 300 ? c.hsvHue() - 360 : c.hsvHue();
            ++n;
        }
    // Brings a negative mean back into range: -10 becomes 350.
    return n ? (sum / n + 360) % 360 : -1;
}

// Compares outlines only: a pixel counts when it is mostly opaque in one image and not in the
// other, whatever its colour. The loops follow the size of a, so b must be at least as large.
int differing_pixels(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += (qAlpha(a.pixel(x, y)) > 128) != (qAlpha(b.pixel(x, y)) > 128);
    return n;
}

TEST(DebugMarks, TheThreeSymbolsDifferInShape)
{
    const QImage disc = breakpoint_symbol(), arrow = execution_symbol(), triangle = error_symbol();
    EXPECT_GT(differing_pixels(disc, arrow), 20);
    EXPECT_GT(differing_pixels(disc, triangle), 20);
    EXPECT_GT(differing_pixels(arrow, triangle), 20);
}

TEST_F(MainWindowTest, BreakpointCurrentLineAndErrorLookApartInBothSchemes)
{
    QsciEditor& ed = w->editor();
    ed.set_qtext("ORG 100h\nMOV AX, 1\nMOV BX, 2\nMOV CX, 3\nDIV BL\nRET\nNOP\n");
    QsciScintilla* s = sci();
    for (int scheme : {QsciEditor::scheme_default, QsciEditor::scheme_dark}) {
        SCOPED_TRACE(scheme);
        ed.set_colour_scheme(scheme);
        ed.toggle_breakpoint(1);
        ed.show_execution_line(3);
        ed.show_runtime_error(4, "Divide error\nexplained");
        QApplication::processEvents();
        const QImage shot = s->viewport()->grab().toImage();
        QDir().mkpath(TARNWICK_BUILD_DIR "/screenshots");
        shot.save(QString(TARNWICK_BUILD_DIR "/screenshots/debug_marks_%1.png").arg(scheme));
        // The symbols are in margin 2, which starts after the widths of margins 0 and 1.
        const int left = int(s->SendScintilla(QsciScintilla::SCI_GETMARGINWIDTHN, 0UL) +
                             s->SendScintilla(QsciScintilla::SCI_GETMARGINWIDTHN, 1UL));
        const int width = int(s->SendScintilla(QsciScintilla::SCI_GETMARGINWIDTHN, 2UL));
        const int height = int(s->SendScintilla(QsciScintilla::SCI_TEXTHEIGHT, 0UL));
        // Line times height gives the right cell only while the view is scrolled to the top and no
        // line is wrapped.
        auto cell = [&](int line) { return QRect(left, line * height, width, height); };
        const int breakpoint = mark_hue(shot, cell(1)), current = mark_hue(shot, cell(3)),
                  error = mark_hue(shot, cell(4));
        EXPECT_TRUE(breakpoint >= 0 && (breakpoint < 12 || breakpoint > 345)) << breakpoint;  // red
        EXPECT_TRUE(current >= 42 && current <= 65) << current;                               // yellow
        EXPECT_TRUE(error >= 18 && error <= 38) << error;                                     // orange
        // A line without a mark must show no strong colour, which proves that the hues above come
        // from the symbols and not from the margin.
        EXPECT_EQ(mark_hue(shot, cell(2)), -1);

        // The text stays readable on the current line's and the error line's background.
        const QColor text = QColor(ed.colour(4) & 0xFF, (ed.colour(4) >> 8) & 0xFF, (ed.colour(4) >> 16) & 0xFF);
        // Near the right edge, well past the short source lines, a pixel shows only the line's
        // background.
        const int far_right = s->viewport()->width() - 10;
        const QColor current_ground = shot.pixelColor(far_right, 3 * height + height / 2);
        const QColor error_ground = shot.pixelColor(far_right, 4 * height + height / 2);
        const QColor plain_ground = shot.pixelColor(far_right, 2 * height + height / 2);
        EXPECT_NE(current_ground, plain_ground);
        EXPECT_NE(error_ground, plain_ground);
        EXPECT_NE(current_ground, error_ground);
        EXPECT_GE(contrast(text, current_ground), 4.5) << current_ground.name().toStdString();
        EXPECT_GE(contrast(text, error_ground), 4.5) << error_ground.name().toStdString();
        // Takes the breakpoint off again, as the toggle in the second round would otherwise remove
        // it instead of setting it.
        ed.toggle_breakpoint(1);
    }
}

}  // namespace
