#pragma once
// A main window with a source of the test's on disk, started in the emulator window from the
// Debug menu, and waits for the program's stops.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <functional>

#include "ide/emulator_screen.h"
#include "ide/emulator_window.h"
#include "main_window_test_helpers.h"

inline bool wait_until(const std::function<bool()>& done, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

inline const char* const stepping_source =
    "#MAKE_COM#\n"       // 1
    "ORG 100h\n"         // 2
    "    MOV AX, 1\n"    // 3
    "    CALL twice\n"   // 4
    "    MOV BX, AX\n"   // 5
    "    MOV AH, 4Ch\n"  // 6
    "    INT 21h\n"      // 7
    "twice:\n"           // 8
    "    ADD AX, AX\n"   // 9
    "    RET\n";         // 10

class EmulatorWindowTest : public MainWindowTest {
protected:
    void open_source(const QString& name, const QString& text)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        f.close();
        w->openSourceFile(path(name));
    }
    EmulatorWindow* start(const char* command)
    {
        trigger(command);
        EmulatorWindow* e = w->emulator();
        EXPECT_NE(e, nullptr) << take_mbox().toStdString();
        return e;
    }
    // Waits until the program no longer runs and returns the window's message.
    QString wait_for_stop(EmulatorWindow* e)
    {
        EXPECT_TRUE(wait_until([e] { return !e->running(); })) << e->status_text().toStdString();
        return e->status_text();
    }
    int execution_line() const { return sci()->markerFindNext(0, 1u << QsciEditor::execution_marker); }
    static QString row(EmulatorWindow* e, int r)
    {
        return QString::fromLatin1(e->screen().text().row_text(r)).trimmed();
    }
};
