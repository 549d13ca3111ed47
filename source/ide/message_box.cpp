/*
 * Gathers messages in a dialog that is reused between calls. mbox() finds the dialog by object
 * name among the top-level widgets or creates it, appends the text and shows it over the owner.
 * Dismissing clears and hides the dialog instead of deleting it, so the next call can find it
 * again.
 */
#include "ide/message_box.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ide/app_context.h"
#include "settings/language_qt.h"
#include "settings/window_placement_qt.h"

namespace {

QWidget* window_named(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name) return w;
    return nullptr;
}

}  // namespace

MessageBoxDialog::MessageBoxDialog(AppContext& ctx, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), ctx_(ctx)
{
    setObjectName("frm_mBox");
    setWindowTitle("Message");
    txtMessage = new QPlainTextEdit(this);
    txtMessage->setObjectName("txtMessage");
    // Long lines wrap at the box's width; the box keeps its size and the text scrolls.
    txtMessage->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtMessage->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    txtMessage->setFont(QFont("Arial", 9));
    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    QFont bold = cmdOK->font();
    bold.setBold(true);
    cmdOK->setFont(bold);
    connect(cmdOK, &QPushButton::clicked, this, &MessageBoxDialog::ok_clicked);
    resize(twips_to_pixels(5310, *this), twips_to_pixels(2370, *this));
    // A true result ends construction here, so the stored size and the main window's icon are not
    // applied.
    if (Load_from_Lang_File(*this, ctx_.translations)) return;
    if (ctx_.settings) load_window_size(*ctx_.settings, *this);
    if (QWidget* main = window_named("frmMain")) setWindowIcon(main->windowIcon());
}

MessageBoxDialog::~MessageBoxDialog()
{
    if (ctx_.settings) save_window_placement(*ctx_.settings, *this);
}

void MessageBoxDialog::append(const QString& text)
{
    // insertPlainText() writes at the cursor, which the user may have moved, and replaces a
    // selection. Moving to the end first keeps the messages in order.
    txtMessage->moveCursor(QTextCursor::End);
    txtMessage->insertPlainText(text + "\n");
}

QString MessageBoxDialog::text() const
{
    return txtMessage->toPlainText();
}

void MessageBoxDialog::show_for(QWidget* owner)
{
    if (owner != parentWidget()) {
        // A new owner: the box stays above that window.
        const QSize keep = size();
        // The flags are passed again because setParent() without them would turn the dialog into a
        // widget embedded in the owner. Reparenting also hides it, which the show() below undoes.
        setParent(owner, windowFlags());
        resize(keep);
    }
    mbox_owner = owner;
    // Lines up the two centres: a box of 301 by 201 over an owner centred at (500, 400) moves to
    // (350, 300).
    if (owner) move(owner->geometry().center() - rect().center());
    show();
    raise();
    activateWindow();
}

void MessageBoxDialog::dismiss()
{
    txtMessage->clear();
    if (ctx_.settings) save_window_placement(*ctx_.settings, *this);
    hide();
}

void MessageBoxDialog::ok_clicked()
{
    dismiss();
    // mbox_owner is a QPointer, so it becomes null if the owner was destroyed while the box was
    // open.
    if (!mbox_owner) return;
    if (mbox_owner->isMinimized()) mbox_owner->showNormal();
    mbox_owner->show();
    mbox_owner->activateWindow();
}

// Escape acts like OK and brings the owner forward, while F4 only dismisses the box.
void MessageBoxDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) ok_clicked();
    else if (event->key() == Qt::Key_F4) dismiss();
    else QDialog::keyPressEvent(event);
}

void MessageBoxDialog::closeEvent(QCloseEvent* event)
{
    // The event is refused because ok_clicked() already hides the box.
    event->ignore();
    ok_clicked();
}

// Places the controls by hand, working up from the bottom edge: the button first, then the text
// area in the space left above it.
void MessageBoxDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int margin = twips_to_pixels(60, *this);
    const QSize button = cmdOK->sizeHint();
    const int top = height() - twips_to_pixels(20, *this) - button.height();
    cmdOK->setGeometry((width() - button.width()) / 2, top, button.width(), button.height());
    txtMessage->setGeometry(margin, margin, width() - 2 * margin, top - twips_to_pixels(90, *this) - margin);
}

void mbox(AppContext& ctx, QWidget* owner, const QString& text)
{
    auto* box = qobject_cast<MessageBoxDialog*>(window_named("frm_mBox"));
    if (!box) box = new MessageBoxDialog(ctx);
    if (!owner) owner = window_named("frmMain");
    box->append(text);
    box->show_for(owner);
}
