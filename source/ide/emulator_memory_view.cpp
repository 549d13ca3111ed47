/*
 * Two read-only panes over the machine's memory: a dump from a chosen address and the words around
 * SS:SP. Neither keeps a reference to the machine, so both show the state of the last refresh
 * until they are given the machine again. For the same reason Enter in the address field only
 * emits address_entered; a receiver that has the machine can then call go_to, which parses the
 * text, stores the address and redraws.
 */
#include "ide/emulator_memory_view.h"

#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "emulator/machine.h"
#include "ide/dos_glyph.h"

namespace {
constexpr int dump_rows = 16, bytes_per_row = 16;
constexpr int stack_words_below = 4, stack_words_above = 12;

QString dos_text(const std::vector<uint8_t>& bytes)
{
    QString s;
    for (uint8_t b : bytes) s += dos_glyph(b);
    return s;
}
}  // namespace

EmulatorMemoryView::EmulatorMemoryView(QWidget* parent) : QWidget(parent)
{
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    address_ = new QLineEdit(this);
    address_->setObjectName("txtMemoryAddress");
    address_->setPlaceholderText(tr("SEG:OFF, e.g. DS:0100"));
    address_->setFont(fixed);
    dump_ = new QPlainTextEdit(this);
    dump_->setObjectName("txtMemory");
    dump_->setReadOnly(true);
    dump_->setFont(fixed);
    dump_->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(address_);
    layout->addWidget(dump_);
    connect(address_, &QLineEdit::returnPressed, this, &EmulatorMemoryView::address_entered);
}

bool EmulatorMemoryView::go_to(const QString& text, const Machine& machine)
{
    // Registers are resolved once, here. After "DS:SI" the field and shown_ hold plain numbers,
    // and the dump stays at that address when SI changes later. Malformed text leaves the field
    // and the dump untouched.
    auto where = parse_segmented_address(text.toStdString(), machine.registers());
    if (!where) return false;
    shown_ = *where;
    address_->setText(QString::fromStdString(format_address(shown_.segment, shown_.offset)));
    refresh(machine);
    return true;
}

void EmulatorMemoryView::refresh(const Machine& machine)
{
    QStringList lines;
    for (int row = 0; row < dump_rows; ++row) {
        const auto offset = static_cast<uint16_t>(shown_.offset + row * bytes_per_row);
        // Each row is read at its own SEG:OFF, so a row that crosses FFFFh wraps as the CPU would.
        std::vector<uint8_t> bytes;
        // In a row that starts at FFF8h the ninth byte comes from offset 0000h of the same
        // segment.
        for (int i = 0; i < bytes_per_row; ++i)
            bytes.push_back(machine.read_byte(linear_address(shown_.segment, static_cast<uint16_t>(offset + i))));
        lines << QString::fromStdString(format_address(shown_.segment, offset) + "  " + spaced_hex(bytes)) + "  " +
                     dos_text(bytes);
    }
    dump_->setPlainText(lines.join('\n'));
}

QString EmulatorMemoryView::dump_text() const
{
    return dump_->toPlainText();
}

EmulatorStackView::EmulatorStackView(QWidget* parent) : QWidget(parent)
{
    list_ = new QListWidget(this);
    list_->setObjectName("lstStack");
    list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Wide enough for a binary row: 4 characters of mark, 9 of address, 2 blanks and 19 of value
    // make 34.
    list_->setMinimumWidth(list_->fontMetrics().horizontalAdvance(QString(36, '0')));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
}

void EmulatorStackView::refresh(const Machine& machine, Radix radix)
{
    const Registers r = machine.registers();
    list_->clear();
    // Lower addresses come first: 16 words, from SP-8 up to SP+22.
    for (int i = -stack_words_below; i < stack_words_above; ++i) {
        // The cast wraps within the segment: with SP = 0002h the first row is at FFFAh.
        const auto offset = static_cast<uint16_t>(r.sp + 2 * i);
        const uint16_t value = machine.read_word(linear_address(r.ss, offset));
        const QString mark = i == 0 ? "SP>" : "   ";
        list_->addItem(mark + " " +
                       QString::fromStdString(format_address(r.ss, offset) + "  " + format_word(value, radix)));
    }
    // Four rows come before the word at SP, so its row number equals stack_words_below.
    list_->setCurrentRow(stack_words_below);
}

QStringList EmulatorStackView::lines() const
{
    QStringList out;
    for (int i = 0; i < list_->count(); ++i) out << list_->item(i)->text();
    return out;
}
