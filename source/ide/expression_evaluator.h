#pragma once
// The expression evaluator: Enter on a line writes the value of the text before the caret
// on the next line, in the chosen radix.
#include <QWidget>

#include "ide/app_context.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;

class ExpressionEvaluator : public QWidget {
    Q_OBJECT
public:
    explicit ExpressionEvaluator(AppContext& ctx, QWidget* parent = nullptr);
    ~ExpressionEvaluator() override;

    // Shows the window, restored when it was minimised.
    void DoShowMe();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build_controls();
    void evaluate_entered();
    void evaluator_timer_fired();
    void signed_clicked();
    void clear_clicked();
    void report_failure(const QString& description);
    QString tr_text(const char* english) const;

    AppContext& ctx_;
    QRadioButton* optDecimal_ = nullptr;
    QRadioButton* optHex_ = nullptr;
    QRadioButton* optOct_ = nullptr;
    QRadioButton* optBin_ = nullptr;
    QCheckBox* checkSigned_ = nullptr;
    QRadioButton* optWord_ = nullptr;
    QRadioButton* optByte_ = nullptr;
    QPushButton* cmdClear_ = nullptr;
    QPlainTextEdit* txtEvaluator_ = nullptr;
    QTimer* timerEvaluator_ = nullptr;

    QString pending_expression_;
    int caret_position_ = 0;
};
