#include "ide/emulator_code_view.h"

#include <QFontDatabase>
#include <algorithm>

#include "emulator/machine.h"
#include "ide/emulator_format.h"

namespace {
constexpr int lines_before = 4, lines_shown = 24;
}

EmulatorCodeView::EmulatorCodeView(QWidget* parent) : QListWidget(parent)
{
    setObjectName("lstDisassembly");
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        emit breakpoint_toggled(item->data(Qt::UserRole).toUInt());
    });
}

void EmulatorCodeView::refresh(const Machine& machine)
{
    const Registers r = machine.registers();
    const uint32_t here = linear_address(r.cs, r.ip);
    const std::vector<uint32_t> breakpoints = machine.breakpoints();
    clear();
    for (const DisassembledInstruction& d : machine.disassemble_around(r.cs, r.ip, lines_before, lines_shown)) {
        const bool current = d.linear() == here;
        const bool armed = std::binary_search(breakpoints.begin(), breakpoints.end(), d.linear());
        QString bytes = QString::fromStdString(spaced_hex(d.bytes)).leftJustified(18, ' ', true);
        auto* item = new QListWidgetItem(QString(current ? "►" : " ") + (armed ? "●" : " ") + " " +
                                         QString::fromStdString(format_address(d.segment, d.offset)) + "  " + bytes +
                                         " " + QString::fromStdString(d.text));
        item->setData(Qt::UserRole, d.linear());
        if (armed) item->setForeground(Qt::darkRed);
        if (current) {
            item->setBackground(QColor(255, 236, 120));
            addItem(item);
            setCurrentItem(item);
        } else {
            addItem(item);
        }
    }
}

std::optional<uint32_t> EmulatorCodeView::selected_address() const
{
    if (QListWidgetItem* item = currentItem()) return item->data(Qt::UserRole).toUInt();
    return std::nullopt;
}

QStringList EmulatorCodeView::lines() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i) out << item(i)->text();
    return out;
}
