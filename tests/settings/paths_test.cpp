#include "settings/paths.h"

#include <gtest/gtest.h>
#include <filesystem>

#include "temp_folder.h"

TEST(PathHelpers, SplitNamesAndFolders)
{
    struct Case {
        std::string path, folder, name;
    };
    const Case cases[] = {
        {"/home/ann/src/hello.asm", "/home/ann/src/", "hello.asm"},
        {"hello.asm", "", "hello.asm"},
        {"/home/ann/", "/home/ann/", ""},
        {"/", "/", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(folder_of_path(c.path), c.folder) << c.path;
        EXPECT_EQ(file_name_of_path(c.path), c.name) << c.path;
    }
}

TEST(PathHelpers, StripExtensionTakesTheLastDotAndTrims)
{
    EXPECT_EQ(strip_extension("hello.asm"), "hello");
    EXPECT_EQ(strip_extension("my.prog.com"), "my.prog");
    EXPECT_EQ(strip_extension(" noext "), "noext");
    EXPECT_EQ(strip_extension("name .asm"), "name");
    EXPECT_EQ(strip_extension(".hidden"), "");
}

TEST(PathHelpers, WithBackslashAppendsTheSeparatorOnce)
{
    EXPECT_EQ(with_backslash(""), "");
    EXPECT_EQ(with_backslash("/tmp"), "/tmp/");
    EXPECT_EQ(with_backslash("/tmp/"), "/tmp/");
}

TEST(PathHelpers, LastPositionOfIgnoresCaseAndHonoursStart)
{
    EXPECT_EQ(last_position_of(1, "a.Asm.ASM", ".asm"), 6);
    EXPECT_EQ(last_position_of(7, "a.Asm.ASM", ".asm"), 0);
    EXPECT_EQ(last_position_of(1, "abc", "x"), 0);
    EXPECT_EQ(last_position_of(1, "abc", ""), 0);
}

TEST(PathHelpers, FileExistsSeesFilesAndFolders)
{
    TempFolder tmp;
    tmp.write("a.txt", "x");
    EXPECT_TRUE(file_exists(tmp.file("a.txt")));
    EXPECT_TRUE(file_exists(tmp.str()));
    EXPECT_FALSE(file_exists(tmp.file("missing")));
    EXPECT_FALSE(file_exists(""));
}

TEST(PathHelpers, MakeFolderCreatesMissingParents)
{
    TempFolder tmp;
    make_folder(tmp.file("one/two"));
    EXPECT_TRUE(std::filesystem::is_directory(tmp.file("one/two")));
    tmp.write("file", "x");
    make_folder(tmp.file("file"));  // an existing file is left alone
    EXPECT_TRUE(std::filesystem::is_regular_file(tmp.file("file")));
}

TEST(PathHelpers, MyChDirFailsWithoutMovingAndSucceedsOnAFolder)
{
    TempFolder tmp;
    auto before = std::filesystem::current_path();
    EXPECT_FALSE(myChDir(""));
    EXPECT_FALSE(myChDir(tmp.file("does_not_exist")));
    EXPECT_EQ(std::filesystem::current_path(), before);
    EXPECT_TRUE(myChDir(tmp.str()));
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(tmp.str()));
    std::filesystem::current_path(before);
}
