/*
 * Compiles a copy of the editor's text in the background once typing pauses and marks the errors
 * found. An edit restarts the timer; its timeout starts a worker, whose result is queued back to
 * the window's thread. The generation count and the cancel flag go together: the flag stops work
 * early, the count rejects a result that was already on its way.
 */
#include "ide/live_check.h"

#include "ide/app_context.h"
#include "platform/qsci_editor_qt.h"
#include "platform/settings_store.h"

namespace {
const char* const editor_section = "Editor";
const char* const live_check_key = "CheckWhileTyping";
// As much stack as the user-interface thread has: deeply nested sources compile there too.
constexpr int kWorkerStack = 8 << 20;
}  // namespace

LiveCheck::LiveCheck(QsciEditor& editor, std::function<SourceCheck()> snapshot, QObject* parent)
    : QObject(parent), editor_(editor), snapshot_(std::move(snapshot))
{
    delay_.setSingleShot(true);
    delay_.setInterval(kDelayMs);
    pool_.setMaxThreadCount(1);
    pool_.setStackSize(kWorkerStack);
    connect(&delay_, &QTimer::timeout, this, &LiveCheck::start);
    connect(&editor_, &QsciEditor::text_changed, this, &LiveCheck::text_edited);
    connect(&editor_, &QsciEditor::text_replaced, this, &LiveCheck::cancel);
}

LiveCheck::~LiveCheck()
{
    // The worker uses this object to queue its result, so it has to end before the members go.
    cancel();
    pool_.waitForDone();
}

void LiveCheck::set_enabled(bool on)
{
    if (on == enabled_) return;
    // Must come before cancel(), which forgets whose marks are shown.
    if (!on && marks_are_ours_) editor_.clear_error_marks();
    cancel();
    enabled_ = on;
}

void LiveCheck::cancel()
{
    ++generation_;
    delay_.stop();
    if (cancelled_) cancelled_->store(true);
    marks_are_ours_ = false;
}

void LiveCheck::text_edited()
{
    ++generation_;
    if (cancelled_) cancelled_->store(true);
    if (enabled_) delay_.start();
}

void LiveCheck::start()
{
    const unsigned generation = generation_;  // before the snapshot, which may run other code
    // A new flag for each check: resetting the old one could revive a cancelled worker that still
    // holds it.
    cancelled_ = std::make_shared<std::atomic<bool>>(false);
    // The capture calls snapshot_ here, on the calling thread, so the worker gets a finished copy.
    pool_.start([this, check = snapshot_(), cancelled = cancelled_, generation] {
        auto marks = check_source(check, *cancelled);
        if (!marks) return;
        // Queued to the window's thread; dropped if this object is gone by then.
        QMetaObject::invokeMethod(
            this, [this, generation, marks = std::move(*marks)] { show(generation, marks); }, Qt::QueuedConnection);
    });
}

void LiveCheck::show(unsigned generation, const std::vector<ErrorMark>& marks)
{
    // A result from generation 4 is dropped once an edit has made it 5.
    if (generation != generation_ || !enabled_) return;
    editor_.mark_error_lines(marks);
    marks_are_ours_ = true;
    emit marks_shown();
}

bool live_check_enabled(const AppContext& ctx)
{
    return !ctx.settings || ctx.settings->get(editor_section, live_check_key, "1") != "0";
}

void set_live_check_enabled(const AppContext& ctx, bool on)
{
    if (ctx.settings) ctx.settings->set(editor_section, live_check_key, on ? "1" : "0");
}
