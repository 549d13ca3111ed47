// The debugger's marks in the editor: breakpoints in their margin, the line the stopped program
// is at, and the line a run-time error stopped it on, each of its own shape and colour in both
// colour schemes.
#include <Qsci/qsciscintilla.h>
#include <QToolTip>

#include "platform/marker_symbols_qt.h"
#include "platform/qsci_editor_qt.h"

namespace {

using Sci = QsciScintilla;

QString escaped_paragraphs(const QString& text)
{
    QString html;
    for (const QString& part : text.split('\n', Qt::SkipEmptyParts)) html += "<p>" + part.toHtmlEscaped() + "</p>";
    return html;
}

}  // namespace

void QsciEditor::set_up_debug_margin()
{
    w_->setMarginType(breakpoint_margin, Sci::SymbolMargin);
    w_->setMarginWidth(breakpoint_margin, 14);
    w_->setMarginMarkerMask(breakpoint_margin,
                            (1 << breakpoint_marker) | (1 << runtime_error_marker) | (1 << execution_arrow_marker));
    w_->setMarginSensitivity(breakpoint_margin, true);
    w_->markerDefine(breakpoint_symbol(), breakpoint_marker);
    w_->markerDefine(error_symbol(), runtime_error_marker);
    // Numbered above the breakpoint, the arrow is drawn over one on the same line.
    w_->markerDefine(execution_symbol(), execution_arrow_marker);
    // Kept out of every margin's mask, Scintilla paints these markers as the line's background.
    w_->markerDefine(Sci::Background, execution_marker);
    w_->markerDefine(Sci::Background, runtime_error_line_marker);
    apply_debug_colours();
}

void QsciEditor::apply_debug_colours()
{
    const bool dark = scheme_ == scheme_dark;
    w_->setMarkerBackgroundColor(dark ? QColor(90, 75, 0) : QColor(255, 236, 120), execution_marker);
    w_->setMarkerBackgroundColor(dark ? QColor(100, 30, 30) : QColor(255, 205, 205), runtime_error_line_marker);
}

void QsciEditor::toggle_breakpoint(int line)
{
    if (line < 0 || line >= w_->lines()) return;
    if (w_->markersAtLine(line) & (1u << breakpoint_marker)) w_->markerDelete(line, breakpoint_marker);
    else w_->markerAdd(line, breakpoint_marker);
    emit breakpoints_changed();
}

std::vector<int> QsciEditor::breakpoint_lines() const
{
    std::vector<int> lines;
    for (int l = w_->markerFindNext(0, 1u << breakpoint_marker); l >= 0;
         l = w_->markerFindNext(l + 1, 1u << breakpoint_marker))
        lines.push_back(l);
    return lines;
}

void QsciEditor::clear_breakpoints()
{
    w_->markerDeleteAll(breakpoint_marker);
    emit breakpoints_changed();
}

void QsciEditor::show_execution_line(std::optional<int> line)
{
    w_->markerDeleteAll(execution_marker);
    w_->markerDeleteAll(execution_arrow_marker);
    if (!line || *line < 0 || *line >= w_->lines()) return;
    w_->markerAdd(*line, execution_marker);
    w_->markerAdd(*line, execution_arrow_marker);
    w_->ensureLineVisible(*line);
}

void QsciEditor::show_runtime_error(std::optional<int> line, const QString& text)
{
    w_->markerDeleteAll(runtime_error_marker);
    w_->markerDeleteAll(runtime_error_line_marker);
    runtime_error_.clear();
    if (!line || *line < 0 || *line >= w_->lines()) return;
    runtime_error_ = text;
    w_->markerAdd(*line, runtime_error_marker);
    w_->markerAdd(*line, runtime_error_line_marker);
    w_->ensureLineVisible(*line);
}

std::optional<int> QsciEditor::runtime_error_line() const
{
    const int line = w_->markerFindNext(0, 1u << runtime_error_marker);
    return line >= 0 ? std::optional<int>(line) : std::nullopt;
}

bool QsciEditor::show_runtime_error_tip(int line, const QPoint& global_at)
{
    if (runtime_error_.isEmpty() || runtime_error_line() != line) return false;
    // Rich text, so that the tip wraps its sentences.
    QToolTip::showText(global_at, escaped_paragraphs(runtime_error_), w_->viewport());
    return true;
}
