/*
 * Builds the Find and Replace dialogs and starts them from the main window. One class serves both:
 * the constructor leaves out the controls a mode does not need, and the button handlers pass the
 * fields straight to the editor, which does the searching. Both dialogs are modal and live only
 * while shown, so the last search text is kept by the editor and not here. Find and Find Next can
 * also be started a little later, through a pending code and a timer.
 */
#include "ide/main_window_find.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "ide/main_window.h"
#include "ide/main_window_commands.h"
#include "platform/qsci_editor_qt.h"

// Controls left out keep their null pointers: txtReplace in Find mode and chkUp in Replace mode.
FindReplaceDialog::FindReplaceDialog(QsciEditor& editor, bool replacing, QWidget* parent)
    : QDialog(parent), editor_(editor)
{
    setObjectName(replacing ? "dlgReplace" : "dlgFind");
    setWindowTitle(replacing ? tr("Replace") : tr("Find"));
    auto* form = new QFormLayout;
    txtFind = new QLineEdit(editor.has_search() ? editor.search_text() : QString(), this);
    txtFind->setObjectName("txtFind");
    form->addRow(tr("Find what:"), txtFind);
    if (replacing) {
        txtReplace = new QLineEdit(this);
        txtReplace->setObjectName("txtReplace");
        form->addRow(tr("Replace with:"), txtReplace);
    }
    chkMatchCase = new QCheckBox(tr("Match case"), this);
    chkMatchCase->setObjectName("chkMatchCase");
    chkWholeWord = new QCheckBox(tr("Whole word only"), this);
    chkWholeWord->setObjectName("chkWholeWord");
    form->addRow(chkMatchCase);
    form->addRow(chkWholeWord);
    if (!replacing) {
        chkUp = new QCheckBox(tr("Search up"), this);
        chkUp->setObjectName("chkUp");
        form->addRow(chkUp);
    }

    auto* buttons = new QDialogButtonBox(this);
    auto* find = buttons->addButton(tr("Find Next"), QDialogButtonBox::ActionRole);
    find->setObjectName("cmdFindNext");
    find->setDefault(true);
    connect(find, &QPushButton::clicked, this, &FindReplaceDialog::find_clicked);
    if (replacing) {
        auto* one = buttons->addButton(tr("Replace"), QDialogButtonBox::ActionRole);
        one->setObjectName("cmdReplace");
        connect(one, &QPushButton::clicked, this, &FindReplaceDialog::replace_clicked);
        auto* all = buttons->addButton(tr("Replace All"), QDialogButtonBox::ActionRole);
        all->setObjectName("cmdReplaceAll");
        connect(all, &QPushButton::clicked, this, &FindReplaceDialog::replace_all_clicked);
    }
    buttons->addButton(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The earlier search text is selected, so typing replaces it and Enter repeats it.
    txtFind->selectAll();
}

void FindReplaceDialog::find_clicked()
{
    if (txtFind->text().isEmpty()) return;
    // The dialog stays open: Enter finds the next match, Escape or Close ends the search.
    editor_.find(txtFind->text(), chkMatchCase->isChecked(), chkWholeWord->isChecked(), !(chkUp && chkUp->isChecked()));
}

// txtReplace needs no null test, because the buttons that lead here and to replace_all_clicked
// exist only in Replace mode.
void FindReplaceDialog::replace_clicked()
{
    if (txtFind->text().isEmpty()) return;
    editor_.replace_next(txtFind->text(), txtReplace->text(), chkMatchCase->isChecked(), chkWholeWord->isChecked());
}

void FindReplaceDialog::replace_all_clicked()
{
    if (txtFind->text().isEmpty()) return;
    editor_.replace_all(txtFind->text(), txtReplace->text(), chkMatchCase->isChecked(), chkWholeWord->isChecked());
}

// Code 1 stands for Find and 2 for Find Next. There is one pending place, so a second call before
// the timer fires replaces the first.
void MainWindow::delay_command(int code)
{
    pending_command = code;
    Timer_DelayCommand->start();
}

void MainWindow::run_pending_command()
{
    // Stopped first, because the dialog runs its own event loop, in which a repeating timer would
    // fire again and open another.
    Timer_DelayCommand->stop();
    if (pending_command == 1) run_editor_command(ec_Find);
    else if (pending_command == 2) run_editor_command(ec_FindNext);
}

void MainWindow::find_dialog()
{
    FindReplaceDialog dialog(*editor_, false, this);
    dialog.exec();
}

void MainWindow::replace_dialog()
{
    FindReplaceDialog dialog(*editor_, true, this);
    dialog.exec();
}
