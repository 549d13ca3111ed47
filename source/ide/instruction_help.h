#pragma once
// Help on the word in the editor: F1 with the caret on a mnemonic, register or directive
// opens its reference entry; resting the mouse on a mnemonic shows its summary and flags.
#include <QObject>
#include <string>
#include <vector>

#include "ide/reference_entries.h"

class QsciScintilla;
class QWidget;
struct AppContext;

class InstructionHelp : public QObject {
    Q_OBJECT
public:
    // Watches the editor's F1 key and mouse dwell; the reference is read on first use.
    InstructionHelp(const AppContext& ctx, QsciScintilla* editor, QWidget* message_parent);

    // Opens the entry of the word at the caret; false (nothing opened) when it has none.
    bool open_entry_at_caret();
    // The mnemonic tooltip for a document position, "" when there is none.
    std::string tooltip_at(long position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const std::vector<ReferenceEntry>& entries();
    // The line of the position as bytes and the position's column in it.
    std::pair<std::string, size_t> line_and_column(long position) const;
    std::string word_at_caret() const;
    void show_dwell_tooltip(int position, int x, int y);

    const AppContext& ctx_;
    QsciScintilla* editor_;
    QWidget* message_parent_;
    bool loaded_ = false;
    std::vector<ReferenceEntry> entries_;
};
