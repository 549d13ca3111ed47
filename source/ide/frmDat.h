#pragma once
// The splash window shown while the encoding tables are built at start.
#include <QWidget>

class frmDat : public QWidget {
    Q_OBJECT
public:
    explicit frmDat(QWidget* parent = nullptr);
};
