#include "ide/emulator_register_view.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <array>

namespace {
struct WordRow {
    const char* name;
    uint16_t Registers::*field;
};
constexpr std::array<WordRow, 14> word_rows = {{
    {"AX", &Registers::ax},
    {"BX", &Registers::bx},
    {"CX", &Registers::cx},
    {"DX", &Registers::dx},
    {"SI", &Registers::si},
    {"DI", &Registers::di},
    {"BP", &Registers::bp},
    {"SP", &Registers::sp},
    {"CS", &Registers::cs},
    {"DS", &Registers::ds},
    {"ES", &Registers::es},
    {"SS", &Registers::ss},
    {"IP", &Registers::ip},
    {"FLAGS", &Registers::flags},
}};
struct FlagRow {
    const char* name;
    FlagBit bit;
};
constexpr std::array<FlagRow, 9> flag_rows = {{
    {"CF", flag_carry},
    {"ZF", flag_zero},
    {"SF", flag_sign},
    {"OF", flag_overflow},
    {"PF", flag_parity},
    {"AF", flag_auxiliary},
    {"IF", flag_interrupt},
    {"DF", flag_direction},
    {"TF", flag_trap},
}};
}  // namespace

EmulatorRegisterView::EmulatorRegisterView(QWidget* parent)
    : QTableWidget(int(word_rows.size() + flag_rows.size()), 1, parent)
{
    setObjectName("tblRegisters");
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setEditTriggers(NoEditTriggers);
    setHorizontalHeaderLabels({tr("Value")});
    horizontalHeader()->setStretchLastSection(true);
    setMinimumWidth(fontMetrics().horizontalAdvance(QString(26, '0')));  // a binary value and its name
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 2);
    QStringList names;
    for (const WordRow& r : word_rows) names << r.name;
    for (const FlagRow& r : flag_rows) names << r.name;
    setVerticalHeaderLabels(names);
    for (int row = 0; row < rowCount(); ++row) setItem(row, 0, new QTableWidgetItem);
}

void EmulatorRegisterView::set_row(int row, const QString& text, bool was_changed)
{
    QTableWidgetItem* it = item(row, 0);
    it->setText(text);
    it->setForeground(was_changed ? QBrush(Qt::red) : palette().text());
    QFont f = font();
    f.setBold(was_changed);
    it->setFont(f);
    it->setData(Qt::UserRole, was_changed);
}

void EmulatorRegisterView::show_registers(const Registers& now, const Registers& before, Radix radix)
{
    int row = 0;
    for (const WordRow& r : word_rows) {
        set_row(row++, QString::fromStdString(format_word(now.*r.field, radix)), now.*r.field != before.*r.field);
    }
    for (const FlagRow& r : flag_rows)
        set_row(row++, now.flag(r.bit) ? "1" : "0", now.flag(r.bit) != before.flag(r.bit));
}

int EmulatorRegisterView::row_of(const QString& name) const
{
    for (int row = 0; row < rowCount(); ++row)
        if (verticalHeaderItem(row)->text() == name) return row;
    return -1;
}

QString EmulatorRegisterView::value_text(const QString& name) const
{
    const int row = row_of(name);
    return row < 0 ? QString() : item(row, 0)->text();
}

bool EmulatorRegisterView::changed(const QString& name) const
{
    const int row = row_of(name);
    return row >= 0 && item(row, 0)->data(Qt::UserRole).toBool();
}
