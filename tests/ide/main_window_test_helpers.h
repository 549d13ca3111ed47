#pragma once
// A main window on a temporary program folder and an in-memory settings store, and a way to
// answer the modal dialogs it opens.
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

#include "ide/app_context.h"
#include "ide/main_window.h"
#include "ide/message_box.h"
#include "platform/qsci_editor_qt.h"
#include "platform/settings_store.h"

// Owns the pending dialog watchers, so that a test's unused watcher dies with the test.
// Whole files as bytes, for tests that check what the editor read or saved.
inline QByteArray read_all(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

inline void write_all(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

inline std::unique_ptr<QObject>& watcher_owner()
{
    static std::unique_ptr<QObject> owner = std::make_unique<QObject>();
    return owner;
}

// Runs `act` on the next modal dialog as soon as it is shown (polling the event loop).
inline void on_next_modal(std::function<void(QWidget*)> act, int tries = 500)
{
    QTimer::singleShot(10, watcher_owner().get(), [act = std::move(act), tries]() mutable {
        if (QWidget* w = QApplication::activeModalWidget()) act(w);
        else if (tries > 0) on_next_modal(std::move(act), tries - 1);
    });
}

// Closes the next message box and keeps its text.
inline void close_next_message(QString* text)
{
    on_next_modal([text](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) *text = box->text();
        static_cast<QDialog*>(w)->reject();
    });
}

// The text of the accumulating message box, which is then closed for good.
inline QString take_mbox()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<MessageBoxDialog*>(top)) {
            const QString text = box->text();
            delete box;
            return text;
        }
    return {};
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ctx.program_folder = dir.path().toStdString();
        ctx.writable_folder = dir.path().toStdString();
        ctx.output_directory = dir.path().toStdString() + "/MyBuild";
        ctx.settings = &store;
        w = std::make_unique<MainWindow>(ctx);
        w->resize(900, 600);
        w->show();
    }
    void TearDown() override
    {
        take_mbox();  // it refers to this test's context
        watcher_owner() = std::make_unique<QObject>();
    }
    void trigger(const char* action) { w->findChild<QAction*>(action)->trigger(); }
    QString text() const { return w->editor().qtext(); }
    QsciScintilla* sci() const { return w->editor().widget(); }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    MemorySettingsStore store;
    AppContext ctx;
    std::unique_ptr<MainWindow> w;
};
