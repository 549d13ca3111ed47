// The error lines of the last compilation in the editor: a margin marker, a wavy underline
// and the message as the line's tool tip, until the line is edited.
#include <Qsci/qsciscintilla.h>
#include <QToolTip>

#include "platform/marker_symbols_qt.h"
#include "platform/qsci_editor_qt.h"
#include "platform/text_encoding.h"

namespace {

using Sci = QsciScintilla;

// Only these two types count as an edit. SCN_MODIFIED also reports styling, marker and indicator
// changes, some caused by this very code, and those must not drop any marks.
constexpr int modified_text = Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT;

}  // namespace

void QsciEditor::define_error_marks()
{
    w_->markerDefine(error_symbol(), error_marker);
    // The selected error: an arrow drawn over the triangle, in a colour of its own.
    w_->markerDefine(Sci::RightArrow, selected_error_marker);
    w_->setMarkerForegroundColor(QColor(120, 60, 0), selected_error_marker);
    w_->setMarkerBackgroundColor(QColor(255, 170, 0), selected_error_marker);
    w_->SendScintilla(Sci::SCI_INDICSETSTYLE, error_indicator, Sci::INDIC_SQUIGGLE);
    w_->SendScintilla(Sci::SCI_INDICSETFORE, error_indicator, QColor(220, 0, 0));
    connect(w_, &Sci::SCN_MODIFIED, this,
            [this](int position, int type, const char*, int, int lines_added, int, int, int, int, int) {
                if (error_marks_.empty() || !(type & modified_text)) return;
                const int line = static_cast<int>(w_->SendScintilla(Sci::SCI_LINEFROMPOSITION, position));
                forget_error_marks_of_lines(line, line + std::max(lines_added, 0));
            });
}

void QsciEditor::mark_error_lines(const std::vector<ErrorMark>& marks)
{
    clear_error_marks();
    w_->SendScintilla(Sci::SCI_SETINDICATORCURRENT, error_indicator);
    for (const ErrorMark& m : marks) {
        // Lines count from 0; a mark outside the text is skipped together with its message.
        if (m.line < 0 || m.line >= w_->lines()) continue;
        const int handle = w_->markerAdd(m.line, error_marker);
        error_marks_.emplace_back(handle, QString::fromStdString(cp1252_to_utf8(m.message)));
        const long from = w_->SendScintilla(Sci::SCI_POSITIONFROMLINE, m.line);
        // The end position excludes the line break, so an empty line gives a fill length of 0 and
        // shows its triangle only.
        const long to = w_->SendScintilla(Sci::SCI_GETLINEENDPOSITION, m.line);
        w_->SendScintilla(Sci::SCI_INDICATORFILLRANGE, from, to - from);
    }
}

void QsciEditor::clear_error_marks()
{
    error_marks_.clear();
    w_->markerDeleteAll(error_marker);
    w_->markerDeleteAll(selected_error_marker);
    // The fill and clear calls work on the current indicator, so it has to be chosen first.
    w_->SendScintilla(Sci::SCI_SETINDICATORCURRENT, error_indicator);
    w_->SendScintilla(Sci::SCI_INDICATORCLEARRANGE, 0, w_->SendScintilla(Sci::SCI_GETLENGTH));
}

void QsciEditor::select_error(int line)
{
    // The old arrow goes first, so at most one line is selected; a line without an error mark just
    // ends the selection.
    w_->markerDeleteAll(selected_error_marker);
    if (has_error_mark(line)) w_->markerAdd(line, selected_error_marker);
}

int QsciEditor::selected_error_line() const
{
    // The search takes a bit mask, not a marker number, and returns -1 when no line is selected.
    return w_->markerFindNext(0, 1u << selected_error_marker);
}

bool QsciEditor::has_error_mark(int line) const
{
    return line >= 0 && (w_->markersAtLine(line) & (1u << error_marker)) != 0;
}

QString QsciEditor::error_message(int line) const
{
    QStringList messages;
    // Asks where each handle stands now. Messages that share a line come out in the order
    // mark_error_lines received them.
    for (const auto& [handle, message] : error_marks_)
        if (w_->markerLine(handle) == line) messages << message;
    return messages.join('\n');
}

void QsciEditor::forget_error_marks_of_lines(int first, int last)
{
    // Deleting by handle removes exactly the marker belonging to the dropped message, even where
    // one line carries several errors.
    std::erase_if(error_marks_, [&](const auto& mark) {
        const int line = w_->markerLine(mark.first);
        if (line < first || line > last) return false;
        w_->markerDeleteHandle(mark.first);
        return true;
    });
    // The arrow's handle is not kept, so it is removed line by line.
    for (int line = first; line <= last; ++line) w_->markerDelete(line, selected_error_marker);
    const long from = w_->SendScintilla(Sci::SCI_POSITIONFROMLINE, first);
    const long to = w_->SendScintilla(Sci::SCI_GETLINEENDPOSITION, last);
    w_->SendScintilla(Sci::SCI_SETINDICATORCURRENT, error_indicator);
    w_->SendScintilla(Sci::SCI_INDICATORCLEARRANGE, from, std::max(0L, to - from));
}

std::optional<int> QsciEditor::line_at_point(const QPoint& at) const
{
    const long position = w_->SendScintilla(Sci::SCI_POSITIONFROMPOINT, at.x(), at.y());
    const int line = static_cast<int>(w_->SendScintilla(Sci::SCI_LINEFROMPOSITION, position));
    const long top =
        w_->SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, w_->SendScintilla(Sci::SCI_POSITIONFROMLINE, line));
    if (at.y() < top || at.y() >= top + w_->SendScintilla(Sci::SCI_TEXTHEIGHT, line)) return std::nullopt;
    return line;
}

// The message of an error line takes precedence over any other tip for that line.
bool QsciEditor::show_error_tip(int line, const QPoint& global_at)
{
    // False lets the event filter try the run-time error's tip next.
    const QString message = error_message(line);
    if (message.isEmpty()) return false;
    QToolTip::showText(global_at, message, w_->viewport());
    return true;
}
