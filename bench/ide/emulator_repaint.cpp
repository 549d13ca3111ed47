// The emulator window's repaint cost: a program that rewrites the whole text screen without
// pause runs (1) on the bare machine, in run() slices with nothing watching, and (2) in the
// emulator window, shown, for the same time. Prints the frames per second the screen painted
// and both instruction rates.
//
//   emulator_repaint TARNWICK_ASM WORK_DIR [SECONDS]
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <cstdio>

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

double bare_rate(const std::string& program, double seconds)
{
    Machine m;
    m.set_instructions_per_tick(0);
    if (!m.load_file(program).ok) return 0;
    QElapsedTimer t;
    t.start();
    while (t.nsecsElapsed() < seconds * 1e9) m.run(200'000);
    return m.instruction_count() / (t.nsecsElapsed() / 1e9);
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

    const double bare = bare_rate(com_path.toStdString(), seconds);

    AppContext ctx;
    EmulatorWindow window(ctx);
    window.resize(1200, 800);
    window.show();
    PaintCounter counter;
    window.screen().installEventFilter(&counter);
    QElapsedTimer t;
    if (!window.open_program({com_path.toStdString(), {}}, true)) return 2;
    const uint64_t start_count = window.machine().instruction_count();
    t.start();
    window.run_program();
    QTimer::singleShot(int(seconds * 1000), &app, [&] { window.pause_program(); app.quit(); });
    app.exec();
    const double elapsed = t.nsecsElapsed() / 1e9;
    const double watched = (window.machine().instruction_count() - start_count) / elapsed;
    std::printf("screen frames per second: %.1f\n", counter.paints / elapsed);
    std::printf("instructions per second, bare machine: %.0f\n", bare);
    std::printf("instructions per second, in the window: %.0f\n", watched);
    std::printf("window / bare: %.2f\n", bare > 0 ? watched / bare : 0.0);
    return 0;
}
