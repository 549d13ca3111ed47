#pragma once
// "Set Output Directory": the default MyBuild folder or one the user picks.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
struct AppContext;

class OutputDirectoryDialog : public QDialog {
    Q_OBJECT
public:
    explicit OutputDirectoryDialog(AppContext& ctx, QWidget* parent = nullptr);

private:
    void use_default_toggled(bool on);
    void choose_dir();
    void ok_clicked();

    AppContext& ctx_;
    QCheckBox* chkUseDefault;
    QLineEdit* txtPath;
    QPushButton* cmdChooseDir;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};
