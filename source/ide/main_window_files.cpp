// File side of the main window: new sources from templates, open, save, the recent-files
// menu, samples, the command line and dropped files.
#include <Qsci/qsciscintilla.h>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>

#include "ide/app_context.h"
#include "ide/main_window.h"
#include "ide/main_window_template_chooser.h"
#include "ide/sample_copies.h"
#include "ide/session.h"
#include "ide/templates.h"
#include "platform/qsci_editor_qt.h"
#include "platform/settings_store.h"

namespace {

// Adding an entry and rebuilding the menu must use the same section, or new files would not show
// up.
const char* const recent_section = "RecentEditor";
const char* const file_filter = "Assembler source files (*.asm);;All Files (*)";

}  // namespace

QMessageBox::StandardButton MainWindow::ask_save_changes()
{
    QMessageBox box(QMessageBox::Question, tr_text("Save changes?"),
                    tr_text("Save changes to file") + " " + sOpenedFile + " ?",
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    box.setObjectName("msgSaveChanges");
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

// True means the caller may replace the editor's text. Yes counts only if the save succeeds, so a
// write error or a cancelled Save dialog keeps the text, as Cancel does.
bool MainWindow::confirm_discard()
{
    if (!bModified) return true;
    switch (ask_save_changes()) {
    case QMessageBox::Yes: return save_source_file(sOpenedFile);
    case QMessageBox::No: return true;
    default: return false;
    }
}

// A template number fills the editor at once; -1 shows the chooser first and calls this method
// again with the choice. That second call does not ask about changes again, because bModified is
// already false by then.
void MainWindow::create_new_source(int template_number)
{
    if (!confirm_discard()) return;
    sOpenedFile.clear();
    update_caption();
    set_file_note({});
    if (template_number != -1) hide_start_page();
    bModified = false;
    // Line ends and encoding go back to the defaults, otherwise the new source would be saved in
    // the format of the file that was open before.
    format_ = SourceFormat{};
    txtInput->setEolMode(QsciScintilla::EolUnix);
    switch (template_number) {
    case template_COM:
    case template_BIN:
    case template_BOOT:
        editor_->set_qtext("\n" + QString::fromStdString(template_text(template_number)));
        Combo_output_type->setCurrentIndex(template_number);
        editor_->select_line(editor_->line_count() - 1, false);
        break;
    case template_EXE:
        editor_->set_qtext("\n" + QString::fromStdString(template_text(template_EXE)));
        Combo_output_type->setCurrentIndex(template_EXE);
        // The leading empty line shifts the template's lines by one.
        editor_->select_line(template_code_line(template_EXE) + 1, true);
        break;
    case template_CLEAN:
        editor_->set_qtext({});
        Combo_output_type->setCurrentIndex(0);
        break;
    case -1: {
        TemplateChooser chooser(this);
        if (chooser.exec() == QDialog::Accepted) create_new_source(chooser.chosen());
        return;
    }
    default: break;
    }
    // Cleared again after the text is set, so an untouched template does not lead to a question
    // about saving.
    bModified = false;
}

// An empty path means that the user picks the file. Unsaved changes are settled before anything
// else, since load_source_into_editor replaces the text without asking.
void MainWindow::openSourceFile(const QString& given)
{
    if (!confirm_discard()) return;
    QString path = given;
    if (path.isEmpty()) {
        const QString folder = QString::fromStdString(ctx_.last_open_folder);
        // A remembered folder that has since gone is not used; the dialog then chooses its own
        // starting place.
        const QString start = QDir(folder).exists() ? folder : QString();
        path = QFileDialog::getOpenFileName(this, {}, start, file_filter);
        if (path.isEmpty()) return;
        remember_open_folder(ctx_, QFileInfo(path).absolutePath() + "/");
    }
    // Shipped samples are diverted to a working copy, so that Save writes to the copy and leaves
    // the original alone.
    if (is_shipped_sample(path, ctx_)) {
        open_sample_copy(path);
        return;
    }
    editor_->set_qtext({});
    show_loading(true);
    load_source_into_editor(path);
    show_loading(false);
    Recent_Add_New(path);
}

// Ends in one of two ways: the working copy is open under its own path, newly made or found from
// before, or the sample's text is open without a name.
void MainWindow::open_sample_copy(const QString& sample)
{
    const SampleCopy copy = working_copy_of(sample, ctx_);
    const QString name = QFileInfo(sample).fileName();
    if (copy.path.isEmpty()) {
        // The text still opens, as a new program: nothing is written next to the original.
        load_source_into_editor(sample);
        // The name is cleared after loading because loading sets it; with an empty name Save asks
        // for a place. The note also has to come after loading, which wipes it.
        sOpenedFile.clear();
        update_caption();
        set_file_note(tr_text("No copy of the sample could be made") + " (" + copy.error + "). " + name + " " +
                      tr_text("is open as a new program; Save asks where to keep it."));
        return;
    }
    editor_->set_qtext({});
    show_loading(true);
    load_source_into_editor(copy.path);
    show_loading(false);
    Recent_Add_New(copy.path);
    set_file_note((copy.made ? tr_text("Made your own copy of the sample") : tr_text("Your own copy of the sample")) +
                  " " + name + ": " + copy.path + ". " +
                  tr_text("The original stays as shipped (File > Revert to the original)."));
}

void MainWindow::revert_to_original()
{
    const QString original = original_of_copy(sOpenedFile, ctx_);
    // A file that is not a copy of a sample has no original, and nothing happens.
    if (original.isEmpty()) return;
    QMessageBox box(QMessageBox::Question, tr_text("Revert to the original"),
                    tr_text("Put the original sample back into your copy? Your changes to it are lost:") + "\n" +
                        sOpenedFile,
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setObjectName("msgRevert");
    // The changes cannot be brought back from the file afterwards, so a plain Enter must not
    // confirm.
    box.setDefaultButton(QMessageBox::No);
    if (box.exec() != QMessageBox::Yes) return;
    if (const QString error = restore_original(sOpenedFile, original); !error.isEmpty()) {
        mbox(tr_text("Error saving:") + " \r\n" + error);
        return;
    }
    // The text is read again from disk, which also drops unsaved edits; the question above has
    // covered that.
    load_source_into_editor(sOpenedFile);
    set_file_note(tr_text("Your copy holds the original sample again:") + " " + sOpenedFile);
}

void MainWindow::set_file_note(const QString& text)
{
    lblFileNote->setText(text);
    lblFileNote->setToolTip(text);
}

// Replaces the text without asking, so callers settle unsaved changes first. If reading fails, the
// editor is left empty and unnamed with the first output type selected, so a later Save cannot
// overwrite the file that failed to load.
void MainWindow::load_source_into_editor(const QString& path)
{
    set_file_note({});
    hide_start_page();
    Combo_output_type->setCurrentIndex(0);
    editor_->set_qtext({});
    QString error;
    const auto loaded = read_source_file(path, error);
    if (!loaded) {
        mbox(tr_text("Error on loading:") + " '" + path + "' - " + error);
        sOpenedFile.clear();
        bModified = false;
        update_caption();
        return;
    }
    format_ = loaded->format;
    // New lines typed later get the same ending as the file: CR LF, a lone CR, or LF for anything
    // else.
    txtInput->setEolMode(format_.line_end == "\r\n" ? QsciScintilla::EolWindows
                         : format_.line_end == "\r" ? QsciScintilla::EolMac
                                                    : QsciScintilla::EolUnix);
    editor_->set_qtext(loaded->text);
    txtInput->setCursorPosition(0, 0);
    sOpenedFile = path;
    // Reset only after the text is in place, so that loading does not count as an edit.
    bModified = false;
    update_caption();
}

// An empty path asks for a file name, any other path is written directly. False means that the
// dialog was cancelled or the write failed; the open name, the modified flag and the recent list
// then stay as they were.
bool MainWindow::save_source_file(const QString& given)
{
    QString path = given;
    if (path.isEmpty()) {
        QString proposal;
        if (!sOpenedFile.isEmpty()) {
            proposal = sOpenedFile;
        } else {
            // The folder saved to last, or MySource before the first save.
            QString folder = last_save_folder(ctx_);
            // With a writable folder of /home/u, the first proposal is
            // /home/u/MySource/unknown.asm; the folder is created here so that the dialog can open
            // in it.
            if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
                folder = QString::fromStdString(ctx_.writable_folder) + "/MySource";
                QDir().mkpath(folder);
            }
            proposal = folder + "/unknown.asm";
        }
        QFileDialog dialog(this, {}, proposal, file_filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without an extension gets one: "prog" is saved as "prog.asm".
        dialog.setDefaultSuffix("asm");
        dialog.selectFile(proposal);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
        path = dialog.selectedFiles().first();
        remember_save_folder(ctx_, QFileInfo(path).absolutePath());
    }
    QString error;
    const QString text = editor_->qtext();
    // Determined before writing, while format_ still describes the old encoding. The flag changes
    // only after a successful write, so a failed save gives the notice again next time.
    const bool becomes_utf8 = saving_changes_encoding(text, format_);
    if (!write_source_file(path, text, format_, error)) {
        mbox(tr_text("Error saving:") + " \r\n" + error);
        return false;
    }
    if (becomes_utf8) {
        // Said once: from now on the file is UTF-8 and saves as such.
        format_.utf8 = true;
        mbox(tr_text("The text holds characters that Windows-1252 cannot store; the file was saved as UTF-8:") + " " +
             path);
    }
    bModified = false;
    sOpenedFile = path;
    update_caption();
    Recent_Add_New(path);
    return true;
}

void MainWindow::Recent_Add_New(const QString& path)
{
    if (!ctx_.settings) return;
    write_recent(*ctx_.settings, recent_section,
                 recent_with(read_recent(*ctx_.settings, recent_section), path.toStdString()));
    Recent_Set_Menus();
}

void MainWindow::Recent_Set_Menus()
{
    if (!ctx_.settings) return;
    const RecentList list = read_recent(*ctx_.settings, recent_section);
    for (size_t i = 0; i < list.size(); ++i) {
        // An entry of "-1" holds no path, so its menu item is left as it is.
        if (list[i] == "-1") continue;
        mnuRecent[i]->setText(QString::fromStdString(shorten_for_menu(list[i])));
        // The caption may be shortened, so the full path travels in the item's data.
        mnuRecent[i]->setData(QString::fromStdString(list[i]));
        mnuRecent[i]->setVisible(true);
    }
}

void MainWindow::open_sample(int item)
{
    static const char* const files[] = {"hello.asm", "keybrd.asm", "int10_13.asm", "float.asm", "snake.asm"};
    const QString folder = QString::fromStdString(ctx_.program_folder) + "/Samples/";
    // Items count from 1: item 3 opens files[2], int10_13.asm. Any other number, or a sample that
    // is not on disk, falls through to the file dialog.
    if (item >= 1 && item <= 5) {
        const QString path = folder + files[item - 1];
        if (QFileInfo(path).isFile()) {
            openSourceFile(path);
            return;
        }
    }
    // openSourceFile starts its dialog in this folder when given no path, so it has to be set
    // before the call.
    ctx_.last_open_folder = folder.toStdString();
    openSourceFile({});
}

// The name must resolve to a file and have a source extension before openSourceFile is called, so
// a bad name never raises the question about unsaved changes.
void MainWindow::PROCESS_CMD_Line(const std::string& text)
{
    const std::string name = clean_command_line(text);
    if (name.empty()) return;
    const auto path = resolve_start_path(name, ctx_.start_folder, ctx_.program_folder);
    if (!path) {
        QMessageBox::information(this, sTitle,
                                 "File: " + QString::fromStdString(name) + "\r\n" + tr_text("Not found!"));
        return;
    }
    const std::string ext = upper_extension(*path);
    if (!is_source_extension(ext)) {
        QMessageBox::information(this, sTitle, tr_text("Unknown extension:") + " " + QString::fromStdString(ext));
        return;
    }
    openSourceFile(QString::fromStdString(*path));
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Any kind of URL is accepted here; dropEvent then turns down those that are not local files.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile()) return;
    event->acceptProposedAction();
    // Only the first of several dropped files is opened. It takes the command line's route and so
    // gets the same extension test and messages.
    PROCESS_CMD_Line(urls.first().toLocalFile().toStdString());
}
