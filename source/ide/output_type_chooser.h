#pragma once
// "Choose Output File Type": asked when the source names no output type.
#include <QDialog>

class QComboBox;

class OutputTypeChooser : public QDialog {
    Q_OBJECT
public:
    explicit OutputTypeChooser(QWidget* owner);
    QComboBox* comboOType = nullptr;
};

// Shows the chooser modally; the chosen index (0 COM, 1 EXE, 2 BIN, 3 BOOT), or `current`
// when the window is closed without OK.
int choose_output_type(QWidget* owner, int current);
