/*
 * Records keystroke macros into numbered slots, captions the menu items that play them and repeats
 * the next key a chosen number of times. The editor holds the macros and the recording state; the
 * window's methods ask the user and pass the answers on. Slots count from 0 in the code and from 1
 * in the menu.
 */
#include "ide/main_window_macros.h"

#include <Qsci/qsciscintilla.h>
#include <QAction>
#include <QInputDialog>
#include <QLabel>
#include <QStatusBar>

#include "ide/main_window.h"
#include "ide/main_window_commands.h"
#include "platform/qsci_editor_qt.h"

// 3 gives "Shift + Ctrl", 4 gives "Alt" and 0 gives an empty text.
std::string modifiers_text(int modifiers)
{
    std::string s;
    if (modifiers & 1) s += "Shift";
    if (modifiers & 2) s += s.empty() ? "Ctrl" : " + Ctrl";
    if (modifiers & 4) s += s.empty() ? "Alt" : " + Alt";
    return s;
}

// Modifiers 2 and 0 with keys "K" and "B" give "Ctrl + K, B".
std::string hotkey_text(int modifiers1, int modifiers2, const std::string& key1, const std::string& key2)
{
    std::string s;
    if (modifiers1 != 0) s += modifiers_text(modifiers1) + " + ";
    if (modifiers2 != 0) s += modifiers_text(modifiers2) + " + ";
    if (!key1.empty()) s += key1;
    if (!key2.empty()) s += ", " + key2;
    return s;
}

void MainWindow::refresh_macro_menu()
{
    for (int n = 0; n < QsciEditor::macro_slot_count; ++n) {
        QAction* item = mnuPlayMacro[n];
        // Fewer than two bytes count as no macro.
        if (editor_->macro(n).size() < 2) {
            item->setEnabled(false);
            continue;
        }
        item->setEnabled(true);
        // A macro without a hot key gets empty parts, so its caption ends after the number.
        const HotKey k = editor_->first_hotkey(ec_PlayMacro1 + n).value_or(HotKey{});
        item->setText(tr_text("Play Macro") + " " + QString::number(n + 1) + "  " +
                      QString::fromStdString(
                          hotkey_text(k.modifiers1, k.modifiers2, k.key1.toStdString(), k.key2.toStdString())));
    }
}

namespace {

// A permanent part of the status bar: a passing message would be wiped by the first menu
// item the mouse crosses while recording.
QLabel* recording_notice(QStatusBar* bar)
{
    // Looked up by name, so repeated recordings share one label.
    auto* label = bar->findChild<QLabel*>("lblRecording");
    if (!label) {
        label = new QLabel(bar);
        label->setObjectName("lblRecording");
        bar->addWidget(label, 1);
    }
    return label;
}

}  // namespace

// The same command starts and stops: the editor's recording state decides which half runs.
void MainWindow::record_macro()
{
    QLabel* notice = recording_notice(statusBar());
    if (!editor_->recording()) {
        editor_->start_recording();
        notice->setText(tr_text("Recording keystrokes; choose Record new Keystroke Macro again to stop."));
        notice->show();
        statusBar()->show();  // made on first use, after the window was shown
        return;
    }
    const QByteArray bytes = editor_->stop_recording();
    notice->hide();
    // An empty recording leaves every slot as it was.
    if (bytes.isEmpty()) return;
    QStringList names;
    for (int n = 1; n <= QsciEditor::macro_slot_count; ++n) names << tr_text("Play Macro") + " " + QString::number(n);
    bool ok = false;
    const QString chosen = QInputDialog::getItem(this, tr_text("Record new Keystroke Macro"),
                                                 tr_text("Keep the macro as:"), names, 0, false, &ok);
    // The list is in slot order, so the position of "Play Macro 3" is slot 2.
    if (ok) editor_->set_macro(static_cast<int>(names.indexOf(chosen)), bytes);
}

void MainWindow::repeat_next_command()
{
    bool ok = false;
    const int count = QInputDialog::getInt(this, tr_text("Repeat Next Command..."),
                                           tr_text("Repeat the next key this many times:"), 2, 1, 10000, 1, &ok);
    if (ok) editor_->repeat_next_key(count);
    // Focus returns to the text even after Cancel, so the next key is typed there.
    txtInput->setFocus();
}
