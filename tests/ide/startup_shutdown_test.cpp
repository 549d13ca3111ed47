// END_PROGRAM writes the options and custom colours once and ends the event loop.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include "ide/app_context.h"
#include "ide/main_window.h"
#include "ide/startup.h"
#include "platform/settings_store.h"

namespace {

TEST(Shutdown, EndProgramSavesOptionsAndColoursAndEndsTheLoop)
{
    QTemporaryDir tmp;
    MemorySettingsStore store;
    AppContext ctx;
    ctx.settings = &store;
    ctx.program_folder = TARNWICK_BUILD_DIR;
    ctx.writable_folder = tmp.path().toStdString();
    ctx.output_directory = tmp.filePath("MyBuild").toStdString();
    ctx.custom_colors[0] = '\x7F';
    MainWindow main(ctx);

    int loop_result = -1;
    QTimer::singleShot(0, [&] { END_PROGRAM(ctx, main); });
    loop_result = QCoreApplication::exec();

    EXPECT_EQ(loop_result, 0);
    EXPECT_TRUE(ctx.program_ended);
    EXPECT_TRUE(QFileInfo::exists(tmp.filePath("Options/Fonts.dat")));
    EXPECT_TRUE(QFileInfo::exists(tmp.filePath("Options/Other.dat")));
    EXPECT_EQ(store.get("CustColors", "C1", ""), "127");

    // A second call (the window closing after the loop ended) writes nothing again.
    QFile::remove(tmp.filePath("Options/Fonts.dat"));
    END_PROGRAM(ctx, main);
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath("Options/Fonts.dat")));
}

}  // namespace
