// The emulator window's repaint cost: a program that rewrites the whole text screen without
// pause runs (1) on the bare machine, in run() slices with nothing watching, and (2) in the
// emulator window, shown, taking turns of the same length. Prints the frames per second the
// screen painted and both instruction rates (medians of the turns).
//
//   emulator_repaint TARNWICK_ASM WORK_DIR [SECONDS]
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "emulator/machine.h"
#include "ide/app_context.h"
#include "ide/emulator_screen.h"
#include "ide/emulator_window.h"

namespace {

// Every cell changes every frame: 2 000 words stored one by one, then the next character.
const char* const source =
    "#MAKE_COM#\n"
    "ORG 100h\n"
    "    MOV AX, 0B800h\n"
    "    MOV ES, AX\n"
    "frame:\n"
    "    INC BL\n"
    "    MOV AL, BL\n"
    "    MOV AH, 1Fh\n"
    "    XOR DI, DI\n"
    "    MOV CX, 2000\n"
    "cell:\n"
    "    STOSW\n"
    "    INC AL\n"
    "    ADD AH, 3\n"
    "    LOOP cell\n"
    "    JMP frame\n";

class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Instructions per second of the bare machine over `seconds`.
double bare_rate(Machine& m, double seconds)
{
    QElapsedTimer t;
    const uint64_t start = m.instruction_count();
    t.start();
    while (t.nsecsElapsed() < seconds * 1e9) m.run(1'000'000);
    return (m.instruction_count() - start) / (t.nsecsElapsed() / 1e9);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: emulator_repaint TARNWICK_ASM WORK_DIR [SECONDS]\n");
        return 2;
    }
    const QString work = QString::fromLocal8Bit(argv[2]);
    const double seconds = argc > 3 ? std::atof(argv[3]) : 3.0;
    const QString asm_path = work + "/repaint.asm", com_path = work + "/repaint.com";
    QFile f(asm_path);
    if (!f.open(QIODevice::WriteOnly)) return 2;
    f.write(source);
    f.close();
    if (QProcess::execute(QString::fromLocal8Bit(argv[1]), {"-o", com_path, asm_path}) != 0) return 2;

    // The two runs take turns, so a change in the host's load falls on both alike.
    Machine bare;
    bare.set_instructions_per_tick(0);
    if (!bare.load_file(com_path.toStdString()).ok) return 2;
    bare_rate(bare, 0.5);  // the CPU core translates the loop once, then reuses it

    AppContext ctx;
    EmulatorWindow window(ctx);
    window.resize(1200, 800);
    window.show();
    PaintCounter counter;
    window.screen().installEventFilter(&counter);
    if (!window.open_program({com_path.toStdString(), {}}, true)) return 2;

    const int rounds = 7;
    const double turn = seconds / rounds;
    std::vector<double> bare_rates, window_rates, frame_rates, ratios;
    // One event loop for all turns: at the end of each window turn the program pauses, the
    // bare machine takes its turn inside the timer's call, and the window runs again.
    QElapsedTimer t;
    uint64_t start_count = 0;
    int start_paints = 0;
    auto begin_window_turn = [&] {
        start_count = window.machine().instruction_count();
        start_paints = counter.paints;
        t.start();
        window.run_program();
    };
    QTimer turns;
    turns.setInterval(int(turn * 1000));
    QObject::connect(&turns, &QTimer::timeout, &app, [&] {
        window.pause_program();
        const double elapsed = t.nsecsElapsed() / 1e9;
        window_rates.push_back((window.machine().instruction_count() - start_count) / elapsed);
        frame_rates.push_back((counter.paints - start_paints) / elapsed);
        bare_rates.push_back(bare_rate(bare, turn));
        ratios.push_back(window_rates.back() / bare_rates.back());
        if (int(ratios.size()) == rounds) {
            app.quit();
            return;
        }
        begin_window_turn();
        turns.start();  // the bare turn is not counted in the next window turn
    });
    begin_window_turn();
    turns.start();
    app.exec();
    // The cost of one whole-screen repaint, on its own.
    QElapsedTimer paint_clock;
    paint_clock.start();
    QImage target(window.screen().size(), QImage::Format_RGB32);
    for (int i = 0; i < 50; ++i) window.screen().render(&target);
    std::printf("one repaint of the text screen: %.2f ms\n", paint_clock.nsecsElapsed() / 1e6 / 50);
    std::printf("screen frames per second: %.1f\n", median(frame_rates));
    std::printf("instructions per second, bare machine: %.0f\n", median(bare_rates));
    std::printf("instructions per second, in the window: %.0f\n", median(window_rates));
    std::printf("window / bare (median of %d turns): %.2f\n", rounds, median(ratios));
    return 0;
}
