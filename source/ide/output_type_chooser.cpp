/*
 * Offers the output types in a combo box with a single OK button, and wraps the dialog in a
 * function that runs it and reads the selected index from its public member.
 */
#include "ide/output_type_chooser.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

OutputTypeChooser::OutputTypeChooser(QWidget* owner) : QDialog(owner)
{
    setObjectName("frmChooseOutput");
    setWindowTitle(tr("Choose Output File Type"));
    if (owner) setWindowIcon(owner->windowIcon());
    auto* layout = new QVBoxLayout(this);
    comboOType = new QComboBox(this);
    comboOType->setObjectName("comboOType");
    // The position of an entry is the number choose_output_type returns, so reordering changes
    // what callers receive.
    comboOType->addItems({"make COM", "make EXE", "make BIN", "make BOOT"});
    comboOType->setCurrentIndex(0);
    layout->addWidget(comboOType);
    // OK only: the window's close box is the way to leave the type unchanged.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("cmdOK");
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

int choose_output_type(QWidget* owner, int current)
{
    OutputTypeChooser dialog(owner);
    // The dialog is a local object, so the index is read before it is destroyed.
    return dialog.exec() == QDialog::Accepted ? dialog.comboOType->currentIndex() : current;
}
