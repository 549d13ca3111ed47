// Compiles one source through the IDE's host with the status window showing (offscreen),
// as the Compile command does, and prints the wall time in milliseconds of each run.
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "driver/asm_state.h"
#include "driver/compile_driver.h"
#include "ide/app_context.h"
#include "ide/compiler_status_window.h"
#include "ide/ide_host.h"
#include "platform/headless_editor.h"
#include "platform/settings_store.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: ide_compile SOURCE OUTPUT_FOLDER [RUNS]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const int runs = argc > 3 ? std::atoi(argv[3]) : 1;

    AppContext ctx;
    MemorySettingsStore store;
    ctx.settings = &store;
    HeadlessEditor editor(text.str());
    CompilerStatusWindow info(ctx, nullptr);
    IdeHost host(info, nullptr);
    AsmState st(host, editor);
    info.attach(st);
    st.output_directory = argv[2];

    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        bool save_without_asking = true;
        compile_source(st, save_without_asking);
        std::printf("%lld\n", static_cast<long long>(timer.elapsed()));
        if (st.output_path.empty() || !st.error_list.empty()) {
            std::fprintf(stderr, "not built\n");
            return 1;
        }
    }
    return 0;
}
