#pragma once
// Errors as the user types: a while after the last edit the editor's text is compiled on a
// worker thread, without questions, windows or files, and its error lines are marked as
// after Compile. Typing never waits: the check reads a copy of the text, a newer edit cancels
// an older check, and the marks of a text that has changed since are never shown.
#include <QObject>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "driver/source_check.h"

class QsciEditor;
struct AppContext;

class LiveCheck : public QObject {
    Q_OBJECT
public:
    static constexpr int kDelayMs = 400;

    // `snapshot` gives the text and what else a compilation reads, at the moment a check starts.
    LiveCheck(QsciEditor& editor, std::function<SourceCheck()> snapshot, QObject* parent);
    ~LiveCheck() override;

    bool enabled() const { return enabled_; }
    // Off drops the waiting and the running check and the marks a check has shown.
    void set_enabled(bool on);
    // Drops the waiting and the running check (before Compile, after a new text is loaded).
    void cancel();

signals:
    // The marks of a finished check are on the editor.
    void marks_shown();

private:
    void text_edited();
    void start();
    void show(unsigned generation, const std::vector<ErrorMark>& marks);

    QsciEditor& editor_;
    std::function<SourceCheck()> snapshot_;
    QTimer delay_;
    QThreadPool pool_;                              // one worker: a cancelled check ends before the next one starts
    unsigned generation_ = 0;                       // counts edits; a result of an older count is stale
    std::shared_ptr<std::atomic<bool>> cancelled_;  // of the running check
    bool enabled_ = true;
    bool marks_are_ours_ = false;  // the editor shows a check's marks, not Compile's
};

// The Options switch, in the settings store; on unless the user turned it off.
bool live_check_enabled(const AppContext& ctx);
void set_live_check_enabled(const AppContext& ctx, bool on);
