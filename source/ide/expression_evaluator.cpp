/*
 * Runs a small calculator window around one text box. The event filter catches Enter,
 * evaluate_entered notes the caret and the text before it, and after a short delay
 * evaluator_timer_fired rewrites the numbers as decimal, evaluates them and inserts the result at
 * the caret. caret_position_ and pending_expression_ carry the request across that delay, so
 * clearing the box also cancels a waiting request. A failure in either step ends in
 * report_failure. With a settings store, the window's placement is saved on closing.
 */
#include "ide/expression_evaluator.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include "ide/fixed_font.h"
#include "ide/message_box.h"
#include "numbers/evaluator_text.h"
#include "platform/analyser/analyser.h"
#include "settings/language_qt.h"
#include "settings/window_placement_qt.h"

namespace {

// Radio buttons with the same parent exclude each other, so the group box passed as parent decides
// which options form one choice.
QRadioButton* make_option(QWidget* parent, const char* name, const QString& caption, const QString& tip)
{
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    option->setToolTip(tip);
    return option;
}

}  // namespace

// The stored size goes in before centring, and the stored position last so that it can override
// the centred one. When Load_from_Lang_File returns true, none of these three steps runs.
// Qt::Window keeps this a separate window even with a parent, which still owns and deletes it.
ExpressionEvaluator::ExpressionEvaluator(AppContext& ctx, QWidget* parent) : QWidget(parent, Qt::Window), ctx_(ctx)
{
    setObjectName("frmEvaluator");
    build_controls();
    if (parent) setWindowIcon(parent->window()->windowIcon());
    if (Load_from_Lang_File(*this, ctx_.translations)) return;
    if (ctx_.settings) load_window_size(*ctx_.settings, *this);
    centre_over_owner(*this);
    if (ctx_.settings) load_window_position(*ctx_.settings, *this);
}

// closeEvent has already saved a window that was closed; this covers one still visible when it is
// destroyed.
ExpressionEvaluator::~ExpressionEvaluator()
{
    if (isVisible() && ctx_.settings) save_window_placement(*ctx_.settings, *this);
}

QString ExpressionEvaluator::tr_text(const char* english) const
{
    return cMT(ctx_.translations, QString::fromLatin1(english));
}

void ExpressionEvaluator::build_controls()
{
    setWindowTitle(tr_text("Expression Evaluator"));
    resize(480, 360);

    auto* frameResultType = new QGroupBox(tr_text(" Show result as "), this);
    frameResultType->setObjectName("frameResultType");
    optDecimal_ = make_option(frameResultType, "optDecimal", tr_text("Decimal"), tr_text("Decimal (regular base 10)"));
    optHex_ = make_option(frameResultType, "optHex", tr_text("Hex"), tr_text("Hexadecimal (base 16)"));
    optOct_ = make_option(frameResultType, "optOct", tr_text("Oct"), tr_text("Octal (base 8)"));
    optBin_ = make_option(frameResultType, "optBin", tr_text("Bin"), tr_text("Binary (base 2)"));
    optDecimal_->setChecked(true);
    auto* resultLayout = new QHBoxLayout(frameResultType);
    for (QRadioButton* option : {optDecimal_, optHex_, optOct_, optBin_}) resultLayout->addWidget(option);

    auto* frameSignType = new QGroupBox(tr_text("Treat Hex,Oct,Bin as: "), this);
    frameSignType->setObjectName("frameSignType");
    checkSigned_ = new QCheckBox(tr_text("Signed"), frameSignType);
    checkSigned_->setObjectName("checkSigned");
    checkSigned_->setToolTip(tr_text("When checked values with most significant bit=1 are treated as negative"));
    optWord_ = make_option(frameSignType, "optWord", tr_text("Word"), tr_text("16 bits"));
    optByte_ = make_option(frameSignType, "optByte", tr_text("Byte"), tr_text("8 bits"));
    optWord_->setChecked(true);
    // Matches the unchecked Signed box. setChecked does not emit clicked, so code that sets that
    // box must also update these two.
    optWord_->setEnabled(false);
    optByte_->setEnabled(false);
    auto* signLayout = new QHBoxLayout(frameSignType);
    signLayout->addWidget(checkSigned_);
    signLayout->addWidget(optWord_);
    signLayout->addWidget(optByte_);
    connect(checkSigned_, &QCheckBox::clicked, this, [this] { signed_clicked(); });

    cmdClear_ = new QPushButton(tr_text("Clear"), this);
    cmdClear_->setObjectName("cmdClear");
    cmdClear_->setToolTip(tr_text("Clear the evaluation text box"));
    connect(cmdClear_, &QPushButton::clicked, this, [this] { clear_clicked(); });

    txtEvaluator_ = new QPlainTextEdit(this);
    txtEvaluator_->setObjectName("txtEvaluator");
    txtEvaluator_->setFont(fixed_font());
    txtEvaluator_->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtEvaluator_->installEventFilter(this);

    timerEvaluator_ = new QTimer(this);
    timerEvaluator_->setObjectName("timerEvaluator");
    timerEvaluator_->setInterval(200);
    connect(timerEvaluator_, &QTimer::timeout, this, [this] { evaluator_timer_fired(); });

    auto* top = new QHBoxLayout;
    top->addWidget(frameResultType);
    top->addWidget(frameSignType);
    top->addWidget(cmdClear_, 0, Qt::AlignBottom);
    // The text box takes the whole width and all the height below its top edge.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(txtEvaluator_, 1);
}

void ExpressionEvaluator::DoShowMe()
{
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

bool ExpressionEvaluator::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtEvaluator_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            evaluate_entered();
            return true;  // no line break is typed
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The caret is kept as a document position, the text as the part of its line to the left: with the
// caret after the 3 in "2+3 apples", "2+3" is stored. Another Enter within the 200 ms replaces
// both and restarts the timer, so the earlier request is dropped.
void ExpressionEvaluator::evaluate_entered()
{
    QTextCursor cursor = txtEvaluator_->textCursor();
    caret_position_ = cursor.position();
    pending_expression_ = cursor.block().text().left(cursor.positionInBlock());
    timerEvaluator_->start();
}

void ExpressionEvaluator::evaluator_timer_fired()
{
    timerEvaluator_->stop();
    QTextCursor cursor = txtEvaluator_->textCursor();
    // The text may have changed during the delay, so the position is limited to the end.
    // characterCount includes the closing paragraph separator: an empty box counts 1 and allows
    // position 0.
    cursor.setPosition(qMin(caret_position_, txtEvaluator_->document()->characterCount() - 1));
    txtEvaluator_->setTextCursor(cursor);
    if (pending_expression_.isEmpty()) return;

    // Word or Byte counts only while Signed is checked; a choice left in the disabled buttons is
    // ignored.
    const SignRule rule = !checkSigned_->isChecked() ? SignRule::Unsigned
                          : optByte_->isChecked()    ? SignRule::SignedByte
                                                     : SignRule::SignedWord;
    std::string decimal;
    std::string failure;
    if (!make_all_decimal(to_cp1252(pending_expression_), rule, decimal, failure)) {
        report_failure(QString::fromStdString(failure));
        return;
    }
    const int32_t v = eval_with_analyser(decimal, &failure);
    // Success is read from failure, not from v, because 0 or a negative number can be a real
    // result.
    if (!failure.empty()) {
        report_failure(QString::fromStdString(failure));
        return;
    }
    const ResultRadix radix = optHex_->isChecked()   ? ResultRadix::Hex
                              : optOct_->isChecked() ? ResultRadix::Oct
                              : optBin_->isChecked() ? ResultRadix::Bin
                                                     : ResultRadix::Decimal;
    // Text right of the caret is pushed below the result: "2+3 apples" becomes "2+3", the result,
    // then " apples" with the caret before it.
    cursor.insertText("\n" + QString::fromStdString(evaluator_result_text(v, radix)) + "\n");
    txtEvaluator_->setTextCursor(cursor);
}

void ExpressionEvaluator::report_failure(const QString& description)
{
    // The failure goes to the accumulating message box; the failed line stays as typed and the
    // caret moves to a fresh line below it for the next expression.
    mbox(ctx_, this, "Error: " + description);
    QTextCursor cursor = txtEvaluator_->textCursor();
    // Without this move, a caret in the middle of the failed line would split it.
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.insertText("\n");
    txtEvaluator_->setTextCursor(cursor);
}

void ExpressionEvaluator::signed_clicked()
{
    optWord_->setEnabled(checkSigned_->isChecked());
    optByte_->setEnabled(checkSigned_->isChecked());
}

void ExpressionEvaluator::clear_clicked()
{
    txtEvaluator_->clear();
    pending_expression_.clear();
    // An Enter still waiting on the timer must not write into the emptied box.
    timerEvaluator_->stop();
    txtEvaluator_->setFocus();
}

void ExpressionEvaluator::closeEvent(QCloseEvent* event)
{
    if (ctx_.settings) save_window_placement(*ctx_.settings, *this);
    QWidget::closeEvent(event);
}
