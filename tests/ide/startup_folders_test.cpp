// Where the program finds its resources and keeps what it writes, and what a start resets.
#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "ide/app_context.h"
#include "ide/startup.h"
#include "platform/settings_store.h"
#include "platform/settings_store_qt.h"
#include "settings/option_files.h"

namespace {

std::string str(const QString& s)
{
    return s.toStdString();
}

TEST(ProgramFolder, BuildFolderWithResourcesElseTheInstalledShareFolder)
{
    QTemporaryDir tmp;
    QDir root(tmp.path());
    // A Help or a Samples folder alone is enough for a folder to be taken as it is. prefix/bin has
    // neither, so its sibling share/tarnwick is the answer, although nothing here creates that
    // folder.
    root.mkpath("build/Help");
    root.mkpath("prefix/bin");
    root.mkpath("build2/Samples");
    EXPECT_EQ(detect_program_folder(str(root.filePath("build"))), str(root.filePath("build")));
    EXPECT_EQ(detect_program_folder(str(root.filePath("build2"))), str(root.filePath("build2")));
    EXPECT_EQ(detect_program_folder(str(root.filePath("prefix/bin"))), str(root.filePath("prefix/share/tarnwick")));
}

TEST(WritableFolder, ProgramFolderWhenWritableElseTheUserDataFolder)
{
    QTemporaryDir tmp;
    // The environment belongs to the whole process, so the old value is kept and put back at the
    // end; otherwise later tests would look in this test's deleted folder.
    const QByteArray saved_xdg = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", tmp.filePath("data").toUtf8());
    EXPECT_EQ(user_data_folder(), str(tmp.filePath("data/tarnwick")));
    EXPECT_EQ(choose_writable_folder(str(tmp.path())), str(tmp.path()));
    EXPECT_EQ(choose_writable_folder("/nonexistent/tarnwick/share"), str(tmp.filePath("data/tarnwick")));

    qputenv("XDG_DATA_HOME", "");  // unset or empty: the default under the home folder
    EXPECT_EQ(user_data_folder(), str(QDir::homePath() + "/.local/share/tarnwick"));
    // A variable that was unset before comes back set but empty, which gives the same default
    // folder, as the line above checks.
    qputenv("XDG_DATA_HOME", saved_xdg);

    // The folder w does not exist yet, so the call has to create it along with its three
    // subfolders.
    make_writable_folders(str(tmp.filePath("w")));
    for (const char* sub : {"Options", "MyBuild", "MySource"})
        EXPECT_TRUE(QFileInfo(tmp.filePath(QString("w/") + sub)).isDir()) << sub;
}

TEST(SettingsAppName, VersionDigitsWithoutSeparators)
{
    EXPECT_EQ(settings_app_name("1.0.0"), "Tarnwick_v100");
    EXPECT_EQ(settings_app_name("2.5.7"), "Tarnwick_v257");
}

TEST(FirstStart, WithoutTheFlagFileTheRememberedSectionsAreCleared)
{
    QTemporaryDir tmp;
    MemorySettingsStore store;
    AppContext ctx;
    ctx.settings = &store;
    ctx.writable_folder = str(tmp.path());
    auto fill = [&] {
        for (const char* section : {"WinStates", "CustColors", "Dirs", "RecentEditor", "RecentEmulator", "Tools"})
            store.set(section, "k", "v");
    };

    // The sections are filled only once, so the second half clears what the first reset left in
    // place. A result of "-" is the default and means that the key is gone.
    fill();
    set_load_options_flag(ctx.writable_folder, true);
    reset_settings_if_no_flag(ctx);
    EXPECT_EQ(store.get("RecentEditor", "k", "-"), "v");

    set_load_options_flag(ctx.writable_folder, false);
    reset_settings_if_no_flag(ctx);
    for (const char* section : {"WinStates", "CustColors", "Dirs", "RecentEditor", "RecentEmulator"})
        EXPECT_EQ(store.get(section, "k", "-"), "-") << section;
    // Tools is not among the cleared sections, so a saved debug command survives a first start.
    EXPECT_EQ(store.get("Tools", "k", "-"), "v");
}

TEST(OutputFolder, DefaultIsMyBuildAndAMissingSavedFolderIsCreated)
{
    QTemporaryDir tmp;
    MemorySettingsStore store;
    AppContext ctx;
    ctx.settings = &store;
    ctx.writable_folder = str(tmp.path());

    // With no OutputDir saved, the folder comes from writable_folder, and it is created as well as
    // named.
    settle_output_directory(ctx);
    EXPECT_EQ(ctx.output_directory, str(tmp.path()) + "/MyBuild");
    EXPECT_TRUE(QFileInfo(tmp.filePath("MyBuild")).isDir());

    // Both levels of the saved path are missing, so the parent has to be created too.
    store.set("Dirs", "OutputDir", str(tmp.filePath("gone/away")));
    settle_output_directory(ctx);
    EXPECT_EQ(ctx.output_directory, str(tmp.filePath("gone/away")));
    EXPECT_TRUE(QFileInfo(tmp.filePath("gone/away")).isDir());
}

TEST(CommandLine, PiecewiseNamesBecomeOneTextAsTyped)
{
    struct Case {
        QStringList args;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{}, ""},
        {{"hello.asm"}, "hello.asm"},
        {{"\"my file.asm\""}, "\"my file.asm\""},
        {{"my", "file.asm"}, "my file.asm"},
        {{"/abs/dir/x.asm"}, "/abs/dir/x.asm"},
    };
    // The arguments are joined with | in the failure message, so that one argument holding a space
    // can be told from two.
    for (const Case& c : cases) EXPECT_EQ(command_line_text(c.args), c.expected) << str(c.args.join('|'));
}

TEST(SettingsStoreQt, KeepsSectionsInTheIniFile)
{
    QTemporaryDir tmp;
    const std::string ini = str(tmp.filePath("t.ini"));
    {
        // The block destroys the first store before the second is made on the same path, so the
        // values have to outlive the object that set them.
        QSettingsStore store{QSettingsStore::IniFile{ini}};
        EXPECT_EQ(store.get("Dirs", "OutputDir", "[default]"), "[default]");
        store.set("Dirs", "OutputDir", "/tmp/a b");
        store.set("WinStates", "frmInfo_left", "120");
        store.set("Tools", "DebugCommand", "dosbox -exit");
        store.delete_section("WinStates");
    }
    QSettingsStore again{QSettingsStore::IniFile{ini}};
    EXPECT_EQ(again.get("Dirs", "OutputDir", ""), "/tmp/a b");
    EXPECT_EQ(again.get("Tools", "DebugCommand", ""), "dosbox -exit");
    EXPECT_EQ(again.get("WinStates", "frmInfo_left", "none"), "none");
    again.clear_all();
    EXPECT_EQ(again.get("Dirs", "OutputDir", "none"), "none");
}

}  // namespace
