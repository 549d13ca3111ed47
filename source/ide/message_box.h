#pragma once
// The accumulating message box: messages pile up until the user closes it.
#include <QDialog>
#include <QPointer>

class QPlainTextEdit;
class QPushButton;
struct AppContext;

class MessageBoxDialog : public QDialog {
    Q_OBJECT
public:
    explicit MessageBoxDialog(AppContext& ctx, QWidget* parent = nullptr);
    ~MessageBoxDialog() override;

    void append(const QString& text);
    QString text() const;
    // Shows the box over owner and remembers owner for the OK button.
    void show_for(QWidget* owner);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ok_clicked();
    void dismiss();

    AppContext& ctx_;
    QPlainTextEdit* txtMessage;
    QPushButton* cmdOK;
    QPointer<QWidget> mbox_owner;
};

// Appends text to the message box and shows it, owned by owner (the main window when null).
void mbox(AppContext& ctx, QWidget* owner, const QString& text);
