/*
 * Ties a window's placement to the settings store through an event filter. The constructor
 * restores; later moves and resizes start a timer that ends in save_now, and hiding calls save_now
 * directly.
 */
#include "ide/window_keeper.h"

#include <QEvent>
#include <QMainWindow>
#include <QTimer>

#include "platform/settings_store.h"
#include "settings/window_placement_qt.h"

namespace {

std::string docks_key(const QWidget& window)
{
    // The object name is part of the key, so it must be set before the keeper is made and stay the
    // same between runs.
    return window.objectName().toStdString() + "_DOCKS";
}

}  // namespace

WindowKeeper::WindowKeeper(SettingsStore& store, QWidget& window)
    : QObject(&window), store_(store), window_(window), delay_(new QTimer(this))
{
    delay_->setSingleShot(true);
    delay_->setInterval(kSaveDelayMs);
    connect(delay_, &QTimer::timeout, this, &WindowKeeper::save_now);
    load_window_placement(store_, window_);
    if (auto* main = qobject_cast<QMainWindow*>(&window_))
        main->restoreState(QByteArray::fromBase64(QByteArray::fromStdString(store_.get("WinStates", docks_key(window_), {}))));
    // Installed after restoring, so the events of the restore itself do not start a save.
    window_.installEventFilter(this);
}

void WindowKeeper::save_now()
{
    // Drops a pending delayed save, which this one replaces.
    delay_->stop();
    save_window_placement(store_, window_);
    // While the window is torn down it is no longer a main window and keeps what it stored.
    if (auto* main = qobject_cast<QMainWindow*>(&window_))
        store_.set("WinStates", docks_key(window_), main->saveState().toBase64().toStdString());
}

bool WindowKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            // Restarting the timer makes a long drag end in one save, 500 ms after its last event.
            if (window_.isVisible()) delay_->start();
            break;
        case QEvent::Hide: save_now(); break;
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}
