#pragma once
// Keeps a window's size, place and maximised state (and a main window's dock layout) in the
// settings store for as long as the window lives: put back when the keeper is made, stored a
// moment after each move or resize and whenever the window is hidden, so the next start finds
// them however this run ends.
#include <QObject>

class QTimer;
class QWidget;
class SettingsStore;

class WindowKeeper : public QObject {
public:
    static constexpr int kSaveDelayMs = 500;

    // Restores the window now; the keeper is a child of the window.
    WindowKeeper(SettingsStore& store, QWidget& window);
    void save_now();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SettingsStore& store_;
    QWidget& window_;
    QTimer* delay_;
};
