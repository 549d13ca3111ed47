// Edit menu commands and the dispatch of editor commands by number (menus and hot keys).
#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>
#include <QAction>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>

#include "ide/main_window.h"
#include "ide/main_window_commands.h"
#include "ide/main_window_comment.h"
#include "platform/qsci_editor_qt.h"

// Numbers that match no case are ignored, so a caller need not check them first.
void MainWindow::run_editor_command(int command)
{
    QsciEditor& ed = *editor_;
    // The macro commands are a continuous range, so the slot is the distance from its start: 214
    // plays slot 0 and 223 plays slot 9.
    if (command >= ec_PlayMacro1 && command <= ec_PlayMacro10) {
        ed.play_macro(command - ec_PlayMacro1);
        return;
    }
    switch (command) {
    case ec_SelectAll: txtInput->selectAll(); break;
    case ec_Find: find_dialog(); break;
    case ec_FindNext:
        // With no earlier search there is nothing to repeat, so the dialog asks for the text.
        if (ed.has_search()) ed.find_next();
        else find_dialog();
        break;
    case ec_Replace: replace_dialog(); break;
    case ec_GoToLine: go_to_line(); break;
    case ec_Indent: txtInput->SendScintilla(QsciScintilla::SCI_TAB); break;
    case ec_Outdent: txtInput->SendScintilla(QsciScintilla::SCI_BACKTAB); break;
    case ec_Tabify: ed.tabify_selection(true); break;
    case ec_Untabify: ed.tabify_selection(false); break;
    case ec_Lowercase: ed.change_selection_case(false); break;
    case ec_Uppercase: ed.change_selection_case(true); break;
    case ec_ShowWhitespace: ed.set_whitespace_visible(true); break;
    case ec_HideWhitespace: ed.set_whitespace_visible(false); break;
    case ec_ToggleBookmark: ed.toggle_bookmark(); break;
    case ec_PrevBookmark: ed.prev_bookmark(); break;
    case ec_NextBookmark: ed.next_bookmark(); break;
    case ec_FirstBookmark: ed.first_bookmark(); break;
    case ec_LastBookmark: ed.last_bookmark(); break;
    case ec_ClearBookmarks: ed.clear_bookmarks(); break;
    case ec_RecordMacro: record_macro(); break;
    case ec_RepeatNext: repeat_next_command(); break;
    default: break;
    }
}

// The states are read from the editor on each call, so they hold only for the moment the menu
// opens. Cut needs writable text as well as a selection; Copy needs only the selection.
void MainWindow::on_edit_menu_opening()
{
    mnuUndo->setEnabled(txtInput->isUndoAvailable());
    mnuRedo->setEnabled(txtInput->isRedoAvailable());
    mnuCut->setEnabled(txtInput->hasSelectedText() && !txtInput->isReadOnly());
    mnuCopy->setEnabled(txtInput->hasSelectedText());
    mnuPaste->setEnabled(txtInput->SendScintilla(QsciScintilla::SCI_CANPASTE) != 0);
    mnuShowLineNumbers->setChecked(editor_->line_numbers_shown());
}

// The first piece begins where the selection begins, so a selection that starts in mid-line gets
// its semicolon there and not at the start of the line.
void MainWindow::comment_block()
{
    const std::string sel = editor_->selected_text();
    // Without this, an empty selection would still count as one piece and put a lone ";" at the
    // cursor.
    if (sel.empty()) return;
    editor_->replace_selection(comment_block_text(sel));
}

void MainWindow::uncomment_block()
{
    const std::string sel = editor_->selected_text();
    if (sel.empty()) return;
    editor_->replace_selection(uncomment_block_text(sel));
}

void MainWindow::show_line_numbers_toggled()
{
    editor_->set_line_numbers_shown(!editor_->line_numbers_shown());
    // Numbering goes back to decimal from 1 on hiding as well as on showing. The live check and
    // the emulator's line mapping read the same first number.
    editor_->set_first_line_number(1);
    editor_->set_line_number_radix(10);
    mnuShowLineNumbers->setChecked(editor_->line_numbers_shown());
}

void MainWindow::go_to_line()
{
    txtInput->setFocus();
    QInputDialog dialog(this);
    dialog.setObjectName("dlgGoToLine");
    dialog.setWindowTitle(tr_text("Go to Line"));
    dialog.setLabelText(tr_text("Line number:"));
    dialog.setInputMode(QInputDialog::TextInput);
    if (dialog.exec() != QDialog::Accepted) return;
    bool ok = false;
    const int number = dialog.textValue().trimmed().toInt(&ok);
    // Text that is not a whole number, such as "12a", is passed on as 0 and not dropped silently
    // here.
    editor_->go_to_line(ok ? number : 0);
}

// A failed search is reported whatever command caused it, a missing line only for Go to Line;
// other combinations stay silent.
void MainWindow::on_command_failed(int command, int code)
{
    if (code == ef_NotFound) {
        QMessageBox box(QMessageBox::NoIcon, "Not found!", tr_text("Not found!"), QMessageBox::Ok, this);
        box.setObjectName("msgNotFound");
        box.exec();
    } else if (code == ef_NoSuchLine && command == ec_GoToLine) {
        mbox(tr_text("No such line!"));
    }
}

void MainWindow::print_source()
{
    QsciPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // Without line arguments the whole document is printed, not just the selection.
    printer.printRange(txtInput);
}
