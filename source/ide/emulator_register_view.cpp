/*
 * Draws the registers as a table of words, with byte halves for AX..DX, and the flags as a row of
 * buttons, marking what differs from an earlier set of registers. The constant tables drive
 * construction, drawing and lookup alike, so their order ties them to the widgets. show_registers
 * and set_radix store what they are given and call render, which fills all cells and boxes. A
 * click on a flag emits an edited copy; now_ itself changes only through show_registers.
 * value_text and changed read back from the widgets what render wrote.
 */
#include "ide/emulator_register_view.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The member pointer lets one loop in render read the same register from both now_ and before_.
struct WordRow {
    const char* name;
    uint16_t Registers::*field;
    const char* what;  // for the tool tip
};
// An entry's place here is its row in the table. AX, BX, CX and DX must stay first, because the
// first four rows are the ones drawn with halves.
constexpr std::array<WordRow, 14> word_rows = {{
    {"AX", &Registers::ax, "Accumulator: arithmetic, MUL/DIV, IN/OUT, function numbers of INT 21h (AH)"},
    {"BX", &Registers::bx, "Base: the register that can hold an address, [BX]"},
    {"CX", &Registers::cx, "Count: LOOP, REP and shifts by CL count with it"},
    {"DX", &Registers::dx, "Data: the high half of MUL/DIV results, port numbers, the address of text for INT 21h"},
    {"SI", &Registers::si, "Source index: addresses memory, [SI]; the source of string instructions"},
    {"DI", &Registers::di, "Destination index: addresses memory, [DI]; the target of string instructions"},
    {"BP", &Registers::bp, "Base pointer: addresses the stack, [BP] (parameters and local variables)"},
    {"SP", &Registers::sp, "Stack pointer: the top of the stack; PUSH and CALL lower it, POP and RET raise it"},
    {"CS", &Registers::cs, "Code segment: where the instructions are (CS:IP)"},
    {"DS", &Registers::ds, "Data segment: where variables are ([BX], [SI], names of variables)"},
    {"ES", &Registers::es, "Extra segment: the target of string instructions (ES:DI)"},
    {"SS", &Registers::ss, "Stack segment: where the stack is (SS:SP)"},
    {"IP", &Registers::ip, "Instruction pointer: the offset of the next instruction in CS"},
    {"FLAGS", &Registers::flags, "All flags as one word; each has its box below"},
}};
constexpr int halves = 4;  // AX..DX have 8-bit halves
// Indexed by the row of the whole register: row 1 is BX, so BH and BL. value_text relies on each
// name being two letters long.
constexpr const char* high_names[halves] = {"AH", "BH", "CH", "DH"};
constexpr const char* low_names[halves] = {"AL", "BL", "CL", "DL"};

struct FlagBox {
    const char* name;
    FlagBit bit;
    const char* tip;
};
// An entry's place is also its grid column and its index in flags_.
constexpr std::array<FlagBox, 9> flag_boxes = {{
    {"CF", flag_carry,
     "Carry flag: 1 when the last addition carried out of the top bit or a subtraction borrowed (JC/JB, ADC)"},
    {"ZF", flag_zero, "Zero flag: 1 when the last result was zero (JE/JZ jump when it is 1)"},
    {"SF", flag_sign, "Sign flag: a copy of the result's top bit, 1 for a negative signed result (JS, JL)"},
    {"OF", flag_overflow, "Overflow flag: 1 when a signed result did not fit, as 127 + 1 in a byte (JO, JL)"},
    {"PF", flag_parity, "Parity flag: 1 when the result's low byte has an even number of 1 bits (JP)"},
    {"AF", flag_auxiliary, "Auxiliary carry flag: 1 when the low four bits carried or borrowed (DAA, AAA use it)"},
    {"IF", flag_interrupt,
     "Interrupt flag: 1 lets hardware interrupts (timer, keyboard) in; STI sets it, CLI clears it"},
    {"DF", flag_direction, "Direction flag: 0 makes string instructions go up through memory, 1 down (CLD, STD)"},
    {"TF", flag_trap, "Trap flag: 1 makes the CPU stop after every instruction, as a debugger single-steps"},
}};

constexpr int value_column = 0, high_column = 1, low_column = 2;

// Fills one cell and sets or removes its mark. The items are reused by each render, so an
// unchanged cell must get its normal font and colours back explicitly. The item has to exist
// already; the constructor creates one for each cell. UserRole keeps the mark for changed() to
// read.
void set_cell(QTableWidget& table, int row, int column, const QString& text, bool was_changed)
{
    QTableWidgetItem* item = table.item(row, column);
    item->setText(text);
    QFont f = table.font();
    f.setBold(was_changed);
    item->setFont(f);
    item->setForeground(was_changed ? QBrush(QColor(200, 0, 0)) : table.palette().text());
    item->setBackground(was_changed ? QBrush(QColor(255, 236, 180)) : QBrush());
    item->setData(Qt::UserRole, was_changed);
}

}  // namespace

EmulatorRegisterView::EmulatorRegisterView(QWidget* parent) : QWidget(parent)
{
    setObjectName("viewRegisters");
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    table_ = new QTableWidget(int(word_rows.size()), 3, this);
    table_->setObjectName("tblRegisters");
    table_->setFont(fixed);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setHorizontalHeaderLabels({tr("Value"), tr("High"), tr("Low")});
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 2);
    QStringList names;
    for (const WordRow& r : word_rows) names << r.name;
    table_->setVerticalHeaderLabels(names);
    for (int row = 0; row < table_->rowCount(); ++row) {
        table_->verticalHeaderItem(row)->setToolTip(tr(word_rows[size_t(row)].what));
        for (int column = 0; column < 3; ++column) {
            auto* item = new QTableWidgetItem;
            // Rows from SI down have no halves; without flags their two empty cells cannot be
            // selected.
            if (column != value_column && row >= halves) item->setFlags(Qt::NoItemFlags);
            table_->setItem(row, column, item);
        }
    }
    // Comes after the section size is set, because the header's length is the sum of the row
    // heights.
    table_->setMinimumHeight(table_->verticalHeader()->length() + table_->horizontalHeader()->height() + 4);

    auto* boxes = new QWidget(this);
    boxes->setObjectName("boxFlags");
    // A set flag looks pressed and blue; one the last step changed stands out in orange and red.
    boxes->setStyleSheet(
        "QToolButton { border: 1px solid rgb(140, 140, 140); border-radius: 3px; padding: 1px 3px; }"
        "QToolButton:checked { background: rgb(190, 215, 255); }"
        "QToolButton[changed=\"true\"] { background: rgb(255, 200, 90); color: rgb(140, 0, 0);"
        " font-weight: bold; border: 2px solid rgb(200, 0, 0); }");
    auto* grid = new QGridLayout(boxes);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    for (size_t i = 0; i < flag_boxes.size(); ++i) {
        auto* box = new QToolButton(boxes);
        box->setObjectName(QString("chkFlag") + flag_boxes[i].name);
        box->setCheckable(true);
        box->setFont(fixed);
        box->setToolTip(tr(flag_boxes[i].tip));
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        grid->addWidget(box, 0, int(i));
        flags_[i] = box;
        // Qt has toggled the button before clicked arrives, so on is the wanted new value. When
        // editing is off, render puts the button back to what now_ says. The bit is copied into
        // the lambda, since i is gone once the loop ends.
        connect(box, &QToolButton::clicked, this, [this, bit = flag_boxes[i].bit](bool on) {
            if (!editable_) return render();  // a running program's flags are not the user's to set
            // The copy differs from the registers last shown in this one bit only.
            Registers edited = now_;
            edited.set_flag(bit, on);
            emit registers_edited(edited);
        });
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_, 1);
    layout->addWidget(boxes);
    // Has to come last: render writes to the cells and to the flag boxes, which must all exist by
    // then.
    render();
}

void EmulatorRegisterView::show_registers(const Registers& now, const Registers& before)
{
    // Both sets are kept so that a change of radix can redraw with the same marks.
    now_ = now;
    before_ = before;
    render();
}

void EmulatorRegisterView::set_radix(Radix radix)
{
    radix_ = radix;
    render();
}

void EmulatorRegisterView::render()
{
    for (size_t row = 0; row < word_rows.size(); ++row) {
        const uint16_t value = now_.*word_rows[row].field, old = before_.*word_rows[row].field;
        // Numbers are compared, not texts, so switching the radix marks nothing as changed.
        set_cell(*table_, int(row), value_column, QString::fromStdString(format_word(value, radix_)), value != old);
        if (row >= size_t(halves)) continue;
        // Each half is compared by itself. A step from 1234h to 1235h in AX marks AX and AL but
        // not AH; one from 12FFh to 1300h marks all three.
        const auto high = uint8_t(value >> 8), low = uint8_t(value);
        set_cell(*table_, int(row), high_column,
                 QString(high_names[row]) + " " + QString::fromStdString(format_byte(high, radix_)),
                 high != uint8_t(old >> 8));
        set_cell(*table_, int(row), low_column,
                 QString(low_names[row]) + " " + QString::fromStdString(format_byte(low, radix_)), low != uint8_t(old));
    }
    for (size_t i = 0; i < flag_boxes.size(); ++i) {
        QToolButton* box = flags_[i];
        const bool on = now_.flag(flag_boxes[i].bit), was_changed = on != before_.flag(flag_boxes[i].bit);
        box->setText(QString(flag_boxes[i].name) + "\n" + (on ? "1" : "0"));
        // setChecked does not emit clicked, so drawing never comes back as an edit by the user.
        box->setChecked(on);
        box->setProperty("changed", was_changed);
        box->style()->unpolish(box);  // the style sheet reads the property anew
        box->style()->polish(box);
    }
}

void EmulatorRegisterView::set_editable(bool on)
{
    // Decides only what a click on a flag does; the boxes stay enabled and nothing is redrawn.
    editable_ = on;
}

QToolButton* EmulatorRegisterView::flag_box(const QString& name) const
{
    // The name must match exactly, as in "ZF". Any other name gives null, which callers have to
    // check for.
    for (size_t i = 0; i < flag_boxes.size(); ++i)
        if (name == flag_boxes[i].name) return flags_[i];
    return nullptr;
}

QString EmulatorRegisterView::value_text(const QString& name) const
{
    // Gives the text as drawn in the current radix: 0A3Fh in AX reads "0A3F" in hex and "2623" in
    // decimal. An unknown name gives an empty string.
    for (size_t row = 0; row < word_rows.size(); ++row)
        if (name == word_rows[row].name) return table_->item(int(row), value_column)->text();
    for (int row = 0; row < halves; ++row) {
        // The cell holds the name, a blank and the value, as in "AH 0A"; mid(3) leaves "0A".
        if (name == high_names[row]) return table_->item(row, high_column)->text().mid(3);
        if (name == low_names[row]) return table_->item(row, low_column)->text().mid(3);
    }
    if (const QToolButton* box = flag_box(name)) return box->isChecked() ? "1" : "0";
    return {};
}

bool EmulatorRegisterView::changed(const QString& name) const
{
    // Answers from the marks of the last render, in UserRole for cells and in the "changed"
    // property for flags, without comparing registers again.
    for (size_t row = 0; row < word_rows.size(); ++row)
        if (name == word_rows[row].name) return table_->item(int(row), value_column)->data(Qt::UserRole).toBool();
    for (int row = 0; row < halves; ++row) {
        if (name == high_names[row]) return table_->item(row, high_column)->data(Qt::UserRole).toBool();
        if (name == low_names[row]) return table_->item(row, low_column)->data(Qt::UserRole).toBool();
    }
    const QToolButton* box = flag_box(name);
    // An unknown name counts as unchanged.
    return box && box->property("changed").toBool();
}
