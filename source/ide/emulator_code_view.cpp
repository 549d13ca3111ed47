/*
 * Lists instructions forwards from an anchor address and marks the one at CS:IP and those with
 * breakpoints. refresh rebuilds the whole list from the machine and moves the anchor only when
 * CS:IP leaves the upper part of the list. Each item carries its linear address in UserRole, which
 * a double click emits and selected_address returns.
 */
#include "ide/emulator_code_view.h"

#include <QFontDatabase>
#include <algorithm>

#include "emulator/machine.h"
#include "ide/emulator_format.h"

namespace {
constexpr int lines_shown = 24, lines_kept_below = 4;
}

EmulatorCodeView::EmulatorCodeView(QWidget* parent) : QListWidget(parent)
{
    setObjectName("lstDisassembly");
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setMinimumWidth(fontMetrics().horizontalAdvance(QString(48, '0')));
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { emit breakpoint_toggled(item->data(Qt::UserRole).toUInt()); });
}

void EmulatorCodeView::refresh(const Machine& machine)
{
    const Registers r = machine.registers();
    const uint32_t here = linear_address(r.cs, r.ip);
    const std::vector<uint32_t> breakpoints = machine.breakpoints();
    std::vector<DisassembledInstruction> code;
    // The first line stays while IP is among the first 20 of the 24 lines, so stepping moves the
    // mark and not the text. A new CS, or an IP that is further down, outside the list or between
    // two decoded instructions, restarts the list at CS:IP.
    if (anchor_ && anchor_->first == r.cs) {
        code = machine.disassemble(r.cs, anchor_->second, lines_shown);
        const auto at_ip = std::find_if(code.begin(), code.end(), [&](const auto& d) { return d.offset == r.ip; });
        if (at_ip == code.end() || at_ip - code.begin() >= lines_shown - lines_kept_below) code.clear();
    }
    if (code.empty()) {
        code = machine.disassemble(r.cs, r.ip, lines_shown);
        anchor_ = std::pair(r.cs, r.ip);
    }
    clear();
    for (const DisassembledInstruction& d : code) {
        const bool current = d.linear() == here;
        // The binary search needs the machine's breakpoints in ascending order.
        const bool armed = std::binary_search(breakpoints.begin(), breakpoints.end(), d.linear());
        // Six bytes take 17 characters; longer runs are cut at 18 to keep the columns aligned.
        QString bytes = QString::fromStdString(spaced_hex(d.bytes)).leftJustified(18, ' ', true);
        auto* item = new QListWidgetItem(QString(current ? "►" : " ") + (armed ? "●" : " ") + " " +
                                         QString::fromStdString(format_address(d.segment, d.offset)) + "  " + bytes +
                                         " " + QString::fromStdString(d.text));
        item->setData(Qt::UserRole, d.linear());
        if (armed) item->setForeground(Qt::darkRed);
        if (current) {
            item->setBackground(QColor(255, 236, 120));
            // The item must be in the list before it can become the current one.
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
