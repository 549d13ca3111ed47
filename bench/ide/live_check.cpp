// The check while typing on a large source, in the IDE's editor, offscreen. Each round types
// one character and times (1) the snapshot the window's thread takes (the editor's text with
// the compilation's inputs), (2) the check on the worker thread, and (3) the whole way from
// the end of the pause to the marks on the editor, and the processor time of (2). Prints the
// median of each in milliseconds.
//
//   live_check SOURCE [ROUNDS]
#include <Qsci/qsciscintilla.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "driver/source_check.h"
#include "ide/live_check.h"
#include "platform/qsci_editor_qt.h"

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double ms_since(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// The processor time of the calling thread: on a loaded machine the wall time also counts the
// time other programs held the processor.
double thread_cpu_ms()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: live_check SOURCE [ROUNDS]\n");
        return 2;
    }
    QFile file(argv[1]);
    if (!file.open(QIODevice::ReadOnly)) return 2;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;

    QsciScintilla widget;
    QsciEditor editor(&widget);
    editor.set_qtext(QString::fromUtf8(file.readAll()));
    QElapsedTimer since_pause;
    std::vector<double> snapshot_ms, check_ms, check_cpu_ms, whole_ms;
    LiveCheck live(
        editor,
        [&] {
            since_pause.start();
            SourceCheck check;
            check.text = editor.text();
            snapshot_ms.push_back(ms_since(since_pause));
            return check;
        },
        nullptr);
    QSignalSpy shown(&live, &LiveCheck::marks_shown);

    const int middle = editor.line_count() / 2;
    for (int i = 0; i < rounds; ++i) {
        widget.setCursorPosition(middle, 0);
        widget.insert(i % 2 ? "" : " ");  // a blank at a line start changes no result
        if (i % 2) widget.SendScintilla(QsciScintilla::SCI_DELETERANGE, widget.positionFromLineIndex(middle, 0), 1L);
        if (!shown.wait(30000)) {
            std::fprintf(stderr, "no marks shown\n");
            return 1;
        }
        whole_ms.push_back(ms_since(since_pause));

        SourceCheck check;
        check.text = editor.text();
        const std::atomic<bool> cancelled{false};
        QElapsedTimer t;
        t.start();
        const double cpu_start = thread_cpu_ms();
        const auto marks = check_source(check, cancelled);
        check_cpu_ms.push_back(thread_cpu_ms() - cpu_start);
        check_ms.push_back(ms_since(t));
        if (!marks || !marks->empty()) {
            std::fprintf(stderr, "the source has errors\n");
            return 1;
        }
    }
    std::printf("lines %d\nsnapshot_ms %.1f\ncheck_ms %.1f\ncheck_cpu_ms %.1f\nwhole_ms %.1f\n", editor.line_count(),
                median(snapshot_ms), median(check_ms), median(check_cpu_ms), median(whole_ms));
    return 0;
}
