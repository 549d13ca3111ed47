/*
 * Turns a word in the editor into help: F1 at the caret opens a reference page, and a resting
 * mouse brings up a tooltip. Both paths reduce a document position to a line's bytes and a column,
 * then look there for a name in one shared reference list, parsed when it is first needed. The
 * object is a child of the editor and also its event filter, so it sees a key before the editor
 * acts on it.
 */
#include "ide/instruction_help.h"

#include <Qsci/qsciscintilla.h>
#include <QFile>
#include <QKeyEvent>
#include <QToolTip>

#include "ide/app_context.h"
#include "ide/help.h"
#include "platform/qsci_editor_qt.h"

namespace {
constexpr int kDwellMilliseconds = 600;

// The cast is unchecked, so a caller has to test the event type first; ShortcutOverride and
// KeyPress both arrive as a QKeyEvent.
bool is_plain_f1(const QEvent* event)
{
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier;
}
}  // namespace

InstructionHelp::InstructionHelp(const AppContext& ctx, QsciScintilla* editor, QWidget* message_parent)
    : QObject(editor), ctx_(ctx), editor_(editor), message_parent_(message_parent)
{
    editor_->installEventFilter(this);
    editor_->SendScintilla(QsciScintilla::SCI_SETMOUSEDWELLTIME, kDwellMilliseconds);
    connect(editor_, &QsciScintilla::SCN_DWELLSTART, this, &InstructionHelp::show_dwell_tooltip);
    connect(editor_, &QsciScintilla::SCN_DWELLEND, this, [] { QToolTip::hideText(); });
}

const std::vector<ReferenceEntry>& InstructionHelp::entries()
{
    // The flag is set before the read, so a file that cannot be opened leaves the list empty and
    // is not tried again.
    if (!loaded_) {
        loaded_ = true;
        QFile file(QString::fromStdString(ctx_.program_folder + "/Help/reference/instructions.ref"));
        if (file.open(QIODevice::ReadOnly)) entries_ = parse_reference(file.readAll().toStdString());
    }
    return entries_;
}

std::pair<std::string, size_t> InstructionHelp::line_and_column(long position) const
{
    const long line = editor_->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, position);
    const long start = editor_->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line);
    // Scintilla positions count bytes: position 125 in a line that starts at 120 gives column 5, a
    // byte offset and not a character count.
    return {editor_->text(int(line)).toStdString(), size_t(position - start)};
}

std::string InstructionHelp::word_at_caret() const
{
    const auto [line, column] = line_and_column(editor_->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS));
    return word_at(line, column);
}

bool InstructionHelp::open_entry_at_caret()
{
    const std::string word = word_at_caret();
    const ReferenceEntry* entry = find_reference_entry(entries(), word);
    if (!entry) return false;
    open_html_file(ctx_, entry->page, message_parent_, reference_key(word));
    return true;
}

std::string InstructionHelp::tooltip_at(long position)
{
    if (position < 0) return "";
    // An error line shows its message instead (the editor's own tip).
    const int line_number = int(editor_->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, position));
    // markersAtLine returns one bit per marker number, so marker n is tested as 1 << n and either
    // error marker is enough to hold the tooltip back.
    const unsigned error_mask = (1u << QsciEditor::error_marker) | (1u << QsciEditor::selected_error_marker);
    if (unsigned(editor_->markersAtLine(line_number)) & error_mask) return "";
    const auto [line, column] = line_and_column(position);
    return mnemonic_tooltip_at(entries(), line, column);
}

void InstructionHelp::show_dwell_tooltip(int position, int x, int y)
{
    const std::string text = tooltip_at(position);
    if (text.empty()) return;
    QToolTip::showText(editor_->viewport()->mapToGlobal(QPoint(x, y)), QString::fromStdString(text),
                       editor_->viewport());
}

bool InstructionHelp::eventFilter(QObject* watched, QEvent* event)
{
    // Claiming the shortcut keeps F1 from the Help menu when the caret word has an entry;
    // any other word lets F1 open the documentation as before.
    if (event->type() == QEvent::ShortcutOverride && is_plain_f1(event) &&
        find_reference_entry(entries(), word_at_caret())) {
        // Accepting a ShortcutOverride makes Qt deliver the key as an ordinary KeyPress, and the
        // branch below then opens the page.
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress && is_plain_f1(event) && open_entry_at_caret()) return true;
    return QObject::eventFilter(watched, event);
}
