#pragma once
// "Choose Template for New File": which template a new source starts from.
#include <QDialog>

class QButtonGroup;

class TemplateChooser : public QDialog {
    Q_OBJECT
public:
    explicit TemplateChooser(QWidget* owner);
    // The template number of the chosen option (0 COM .. 4 clean).
    int chosen() const;

private:
    QButtonGroup* option_template = nullptr;
};
