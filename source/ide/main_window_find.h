#pragma once
// The Find and Replace dialogs of the source editor.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QsciEditor;

class FindReplaceDialog : public QDialog {
    Q_OBJECT
public:
    // Without `replacing` only the search half is shown.
    FindReplaceDialog(QsciEditor& editor, bool replacing, QWidget* parent);

private:
    void find_clicked();
    void replace_clicked();
    void replace_all_clicked();

    QsciEditor& editor_;
    QLineEdit* txtFind = nullptr;
    QLineEdit* txtReplace = nullptr;
    QCheckBox* chkMatchCase = nullptr;
    QCheckBox* chkWholeWord = nullptr;
    QCheckBox* chkUp = nullptr;
};
