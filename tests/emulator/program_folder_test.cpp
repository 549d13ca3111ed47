// The folder a program's DOS files are confined to: names that leave it, links planted in it
// (dangling, to files and folders outside, or swapped in while it is being used) and special
// files are refused, and nothing outside is ever created, cut or removed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "emulator/program_folder.h"
#include "support/special_files.h"

namespace fs = std::filesystem;

namespace {

std::string content_of(const fs::path& p)
{
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_text(const fs::path& p, const std::string& text)
{
    std::ofstream(p) << text;
}

// in/ is the program's folder, out/ a folder beside it that must stay as it is.
struct ProgramFolderTest : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("tarnwick-folder-" + std::to_string(getpid()));
    fs::path in = root / "in", out = root / "out";
    bool has_device = false;

    void SetUp() override
    {
        fs::remove_all(root);
        fs::create_directories(in / "sub");
        fs::create_directories(out);
        write_text(in / "a.txt", "inside");
        write_text(out / "secret.txt", "outside");
        fs::create_directory_symlink("../out", in / "link_dir");
        fs::create_symlink("../out/new.txt", in / "dangling");
        fs::create_symlink("../out/secret.txt", in / "link_file");
        fs::create_symlink("/", in / "link_root");
        ASSERT_EQ(::mkfifo((in / "fifo").c_str(), 0644), 0);
        ASSERT_TRUE(make_socket((in / "socket").string()));
        // Only where device files may be made (as root, outside a restricted container).
        has_device = ::mknod((in / "device").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    }
    void TearDown() override { fs::remove_all(root); }

    void expect_outside_untouched()
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(out)) names.push_back(e.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"secret.txt"});
        EXPECT_EQ(content_of(out / "secret.txt"), "outside");
    }
};

using Operation = std::function<uint16_t(const ProgramFolder&, const std::string&)>;

uint16_t read_it(const ProgramFolder& f, const std::string& name)
{
    return f.open_file(name, FileAccess::read).error;
}
uint16_t write_it(const ProgramFolder& f, const std::string& name)
{
    return f.open_file(name, FileAccess::write).error;
}
uint16_t both(const ProgramFolder& f, const std::string& name)
{
    return f.open_file(name, FileAccess::read_write).error;
}
uint16_t create(const ProgramFolder& f, const std::string& name)
{
    return f.create_file(name).error;
}
uint16_t remove(const ProgramFolder& f, const std::string& name)
{
    return f.remove_file(name);
}
uint16_t rename_from(const ProgramFolder& f, const std::string& name)
{
    return f.rename(name, "moved.txt");
}
uint16_t rename_to(const ProgramFolder& f, const std::string& name)
{
    return f.rename("a.txt", name);
}
uint16_t list(const ProgramFolder& f, const std::string& name)
{
    return f.open_folder(name).error;
}

TEST_F(ProgramFolderTest, NamesAndLinksStayInside)
{
    struct Case {
        Operation op;
        const char* name;
        uint16_t error;
    } cases[] = {
        // Names that leave the folder or that DOS refuses.
        {create, "..\\out\\x.txt", kPathNotFound},
        {read_it, "sub\\..\\..\\out\\secret.txt", kPathNotFound},
        {create, "/../x.txt", kPathNotFound},
        {list, "..", kPathNotFound},
        {read_it, "", kPathNotFound},
        {read_it, "C:", kPathNotFound},
        {read_it, ".", kPathNotFound},
        {read_it, "sub\\..", kPathNotFound},
        {create, "A\x01.TXT", kPathNotFound},
        {create, "A?.TXT", kPathNotFound},
        {create, "*.*", kPathNotFound},
        {create, "A|B", kPathNotFound},
        {create, "SUB\\A<B.TXT", kPathNotFound},
        {create, "A\"B", kPathNotFound},
        {create, "C:A:B", kPathNotFound},
        // Links, whether their target exists or not.
        {create, "dangling", kAccessDenied},
        {create, "DANGLING", kAccessDenied},
        {write_it, "dangling", kAccessDenied},
        {read_it, "link_file", kAccessDenied},
        {both, "link_file", kAccessDenied},
        {create, "link_file", kAccessDenied},
        {remove, "link_file", kAccessDenied},
        {rename_from, "link_file", kAccessDenied},
        {rename_to, "dangling", kAccessDenied},
        {create, "link_dir\\x.txt", kPathNotFound},
        {read_it, "link_dir\\secret.txt", kPathNotFound},
        {read_it, "link_root\\etc\\passwd", kPathNotFound},
        {remove, "LINK_DIR\\secret.txt", kPathNotFound},
        {rename_to, "link_dir\\a.txt", kPathNotFound},
        {list, "link_dir", kPathNotFound},
        // Special files and folders are no files.
        {read_it, "fifo", kAccessDenied},
        {write_it, "fifo", kAccessDenied},
        {both, "fifo", kAccessDenied},
        {create, "fifo", kAccessDenied},
        {remove, "fifo", kAccessDenied},
        {rename_from, "fifo", kAccessDenied},
        {read_it, "socket", kAccessDenied},
        {create, "socket", kAccessDenied},
        {read_it, "sub", kAccessDenied},
        {create, "sub", kAccessDenied},
        {remove, "sub", kAccessDenied},
        // What the folder does hold, in any case, with either separator.
        {read_it, "A.TXT", 0},
        {both, "c:\\a.txt", 0},
        {read_it, "missing.txt", kFileNotFound},
        {remove, "missing.txt", kFileNotFound},
        {read_it, "nowhere\\a.txt", kPathNotFound},
        {create, "SUB/new.txt", 0},
        {list, "C:\\", 0},
        {list, "sub\\", 0},
        {rename_to, "Sub\\b.txt", 0},
        {rename_from, "sub\\B.TXT", 0},
        {rename_from, "sub\\b.txt", kFileNotFound},
        {remove, "moved.txt", 0},
    };
    ProgramFolder folder(in.string());
    for (const Case& c : cases) EXPECT_EQ(c.op(folder, c.name), c.error) << c.name;
    if (has_device) {
        for (Operation op : {read_it, write_it, create, remove}) EXPECT_EQ(op(folder, "device"), kAccessDenied);
    }
    expect_outside_untouched();
    EXPECT_TRUE(fs::is_symlink(in / "link_file"));
    EXPECT_TRUE(fs::is_fifo(in / "fifo"));
    EXPECT_EQ(ProgramFolder().open_file("a.txt", FileAccess::read).error, kPathNotFound);
}

// Links swapped in while the folder is used, between any check and any use: a folder and a
// file turn into links to the outside and back, atomically, as fast as they can.
TEST_F(ProgramFolderTest, LinksSwappedInMeanwhileLeadNowhere)
{
    fs::create_directory_symlink("../out", in / "flip_dir");
    write_text(in / "leaf.txt", "inside");
    fs::create_symlink("../out/secret.txt", in / "flip_leaf");
    std::atomic<bool> done{false};
    std::thread swapper([&] {
        while (!done) {
            ::renameat2(AT_FDCWD, (in / "sub").c_str(), AT_FDCWD, (in / "flip_dir").c_str(), RENAME_EXCHANGE);
            ::renameat2(AT_FDCWD, (in / "leaf.txt").c_str(), AT_FDCWD, (in / "flip_leaf").c_str(), RENAME_EXCHANGE);
        }
    });
    ProgramFolder folder(in.string());
    for (int i = 0; i < 3000; ++i) {
        folder.create_file("sub\\made.txt");
        folder.create_file("leaf.txt");
        folder.open_file("leaf.txt", FileAccess::write);
        folder.remove_file("sub\\made.txt");
        folder.rename("leaf.txt", "sub\\leaf.txt");
        folder.rename("sub\\leaf.txt", "leaf.txt");
    }
    done = true;
    swapper.join();
    expect_outside_untouched();
}

}  // namespace
