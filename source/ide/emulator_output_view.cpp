/*
 * Appends the program's printed bytes to a read-only text, translating them to characters and line
 * ends on the way. printed_text hands after_cr from one call to the next, so a CR LF split over
 * two append_output calls still ends one line.
 */
#include "ide/emulator_output_view.h"

#include <QFontDatabase>
#include <QScrollBar>

#include "ide/dos_glyph.h"

namespace {
constexpr int lines_kept = 20'000;
}

QString printed_text(const std::string& bytes, bool& after_cr)
{
    QString text;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Must be worked out before after_cr is updated for this byte. CR LF LF gives two line
        // ends: only the first LF is skipped.
        const bool lf_after_cr = b == '\n' && after_cr;
        after_cr = b == '\r';
        if (lf_after_cr || b == 7) continue;
        if (b == '\r' || b == '\n') text += '\n';
        else if (b == '\t') text += '\t';
        else text += dos_glyph(b);
    }
    return text;
}

EmulatorOutputView::EmulatorOutputView(QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName("txtOutput");
    setReadOnly(true);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // Beyond this many lines Qt drops the oldest ones.
    setMaximumBlockCount(lines_kept);
    setAccessibleName(tr("Program output"));
    setAccessibleDescription(tr("Everything the program printed through DOS and the BIOS"));
}

void EmulatorOutputView::append_output(const std::string& bytes)
{
    if (bytes.empty()) return;
    const QScrollBar* bar = verticalScrollBar();
    // Read before the insertion, which can raise the maximum.
    const bool at_end = bar->value() == bar->maximum();
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(printed_text(bytes, after_cr_));
    // Follow the output unless the user scrolled back to read.
    if (at_end) verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void EmulatorOutputView::restart()
{
    clear();
    after_cr_ = false;
}
