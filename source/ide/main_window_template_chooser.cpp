/*
 * Builds a modal-style choice of five templates as radio buttons in one group, where OK and Cancel
 * end the dialog and chosen() reports the id of the checked button.
 */
#include "ide/main_window_template_chooser.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TemplateChooser::TemplateChooser(QWidget* owner) : QDialog(owner)
{
    setObjectName("frmChooseTemplate");
    setWindowTitle(tr("Choose Template for New File"));
    if (owner) setWindowIcon(owner->windowIcon());
    auto* layout = new QVBoxLayout(this);
    option_template = new QButtonGroup(this);
    const char* const captions[] = {"COM Template", "EXE Template", "BIN Template", "BOOT Template", "Clean"};
    for (int i = 0; i < 5; ++i) {
        auto* option = new QRadioButton(tr(captions[i]), this);
        option->setObjectName(QString("option_template%1").arg(i));
        // The id is the position in captions, so BIN Template gives 2 from chosen(). Reordering
        // the captions would change the numbers callers receive.
        option_template->addButton(option, i);
        layout->addWidget(option);
        option->setVisible(i != 4);
    }
    // Checking the first option at the start keeps checkedId() from returning -1, its answer when
    // nothing in the group is checked.
    option_template->button(0)->setChecked(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("cmdOK");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("cmdCancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

int TemplateChooser::chosen() const
{
    return option_template->checkedId();
}
