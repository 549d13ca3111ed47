/*
 * Lets the user choose where built files go: the default folder or one of their own. The
 * constructor shows the current choice, and the check box locks the path controls while the
 * default is in use. Nothing is stored until OK, which checks the folder, updates the context and
 * then the settings, so Cancel leaves both as they were.
 */
#include "ide/output_directory_dialog.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "ide/app_context.h"
#include "platform/settings_store.h"
#include "settings/language_qt.h"
#include "settings/output_folder.h"

namespace {

template <typename T>
T* named(T* control, const char* name)
{
    control->setObjectName(name);
    return control;
}

}  // namespace

OutputDirectoryDialog::OutputDirectoryDialog(AppContext& ctx, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), ctx_(ctx)
{
    setObjectName("frmSetOutputDir");
    setWindowTitle("Set Output Directory");
    setModal(true);
    chkUseDefault = named(new QCheckBox("Use Default \"MyBuild\" directory.", this), "chkUseDefault");
    txtPath = named(new QLineEdit(this), "txtPath");
    cmdChooseDir = named(new QPushButton("...", this), "cmdChooseDir");
    cmdOK = named(new QPushButton("OK", this), "cmdOK");
    cmdCancel = named(new QPushButton("Cancel", this), "cmdCancel");
    cmdOK->setDefault(true);
    auto* grid = new QGridLayout(this);
    grid->addWidget(chkUseDefault, 0, 0, 1, 3);
    grid->addWidget(txtPath, 1, 0, 1, 2);
    grid->addWidget(cmdChooseDir, 1, 2);
    grid->addWidget(cmdOK, 2, 1);
    grid->addWidget(cmdCancel, 2, 2);
    resize(460, sizeHint().height());
    connect(chkUseDefault, &QCheckBox::toggled, this, &OutputDirectoryDialog::use_default_toggled);
    connect(cmdChooseDir, &QPushButton::clicked, this, &OutputDirectoryDialog::choose_dir);
    connect(cmdOK, &QPushButton::clicked, this, &OutputDirectoryDialog::ok_clicked);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // When this returns true, the constructor ends without loading the current folder into the
    // controls.
    if (Load_from_Lang_File(*this, ctx_.translations)) return;
    if (parent) setWindowIcon(parent->window()->windowIcon());
    // Must follow the connections: ticking the box runs use_default_toggled, which disables the
    // path controls. The next line then replaces the text it set with the folder now in use.
    if (ctx_.settings && output_directory_is_default(*ctx_.settings)) chkUseDefault->setChecked(true);
    txtPath->setText(QString::fromStdString(ctx_.output_directory));
}

void OutputDirectoryDialog::use_default_toggled(bool on)
{
    // Unticking leaves the default path in the field as a starting point for editing.
    txtPath->setEnabled(!on);
    cmdChooseDir->setEnabled(!on);
    if (on) txtPath->setText(QString::fromStdString(default_output_directory(ctx_.writable_folder)));
}

void OutputDirectoryDialog::choose_dir()
{
    const QString folder = QFileDialog::getExistingDirectory(this, windowTitle(), txtPath->text());
    // A cancelled folder dialog returns an empty string, and the old path stays.
    if (!folder.isEmpty()) txtPath->setText(folder);
}

void OutputDirectoryDialog::ok_clicked()
{
    const bool use_default = chkUseDefault->isChecked();
    const std::string folder = txtPath->text().trimmed().toStdString();
    // The default folder is exempt from the check.
    if (!use_default && is_wrong_output_directory(folder, ctx_.program_folder)) {
        // open returns at once, so the box must live on the heap and delete itself when closed.
        // The dialog stays open for a correction.
        auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(),
                                    cMT(ctx_.translations, QString("Wrong output directory!")), QMessageBox::Ok, this);
        box->setObjectName("wrong_output_directory");
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        return;
    }
    // With the default chosen, the text in the field doesn't decide the folder; the path is
    // computed afresh.
    ctx_.output_directory = use_default ? default_output_directory(ctx_.writable_folder) : folder;
    if (ctx_.settings) store_output_directory(*ctx_.settings, use_default, folder);
    accept();
}
