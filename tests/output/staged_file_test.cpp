/*
 * Checks how an output file reaches the disk: an ordinary file is replaced with its mode kept, a
 * link is followed, and a device or FIFO is written in place. The last test goes through
 * build_BIN_BOOT, where the image and its load file must change together or not at all. Counting
 * the folder's entries shows whether a temporary file was left behind.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "output/staged_file.h"
#include "output/writers.h"
#include "output_fixture.h"
#include "preprocess/load_information.h"

namespace fs = std::filesystem;

namespace {

class StagedFileTest : public OutputFixture {
protected:
    size_t entries() const { return size_t(std::distance(fs::directory_iterator(folder), {})); }
};

TEST_F(StagedFileTest, RegularFileIsReplacedAndKeepsItsMode)
{
    // The unnamed stream closes at the end of this statement, so the old text is on disk before
    // the mode changes. The mode 0750 is unlike that of a newly created file, so losing it would
    // show.
    std::ofstream(path("a.com")) << "old";
    ::chmod(path("a.com").c_str(), 0750);
    std::string error;
    ASSERT_TRUE(write_output_file(path("a.com"), "new", error)) << error;
    EXPECT_EQ(read_text(path("a.com")), "new");
    EXPECT_EQ(fs::status(path("a.com")).permissions(), fs::perms(0750));
    EXPECT_EQ(entries(), 1u);
}

TEST_F(StagedFileTest, LinkIsFollowedAndKept)
{
    std::ofstream(path("real.com")) << "old";
    // This target is relative and counts from the link's folder, not from the current directory.
    // The next link points at a file that does not exist until the write creates it.
    fs::create_symlink("real.com", path("link.com"));
    fs::create_symlink(path("later.com"), path("dangling.com"));
    std::string error;
    ASSERT_TRUE(write_output_file(path("link.com"), "new", error)) << error;
    ASSERT_TRUE(write_output_file(path("dangling.com"), "made", error)) << error;
    EXPECT_TRUE(fs::is_symlink(path("link.com")));
    EXPECT_TRUE(fs::is_symlink(path("dangling.com")));
    EXPECT_EQ(read_text(path("real.com")), "new");
    EXPECT_EQ(read_text(path("later.com")), "made");
    // Two links and their two targets.
    EXPECT_EQ(entries(), 4u);
}

TEST_F(StagedFileTest, DeviceAndFifoAreWrittenInPlace)
{
    std::string error;
    ASSERT_TRUE(write_output_file("/dev/null", "bytes", error)) << error;
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    // No reader: refused at once rather than waiting for one, and the FIFO stays.
    EXPECT_FALSE(write_output_file(path("pipe"), "x", error));
    // Finding the prefix at position 0 means that the message starts with the path; the system's
    // reason after it is left open.
    EXPECT_EQ(error.rfind(path("pipe") + ": ", 0), 0u) << error;
    // O_NONBLOCK lets the reader open the FIFO with no writer there yet. It must stay open during
    // the write, which was refused above for lack of a reader.
    int reader = ::open(path("pipe").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(write_output_file(path("pipe"), "abc", error)) << error;
    // Four zeroed bytes, so the three that are read stay terminated.
    char got[4] = {};
    EXPECT_EQ(::read(reader, got, 3), 3);
    ::close(reader);
    EXPECT_STREQ(got, "abc");
    EXPECT_TRUE(fs::is_fifo(path("pipe")));
    EXPECT_EQ(entries(), 1u);
}

TEST_F(StagedFileTest, LongNamesAndFailuresNameThePath)
{
    // Common file systems allow 255 bytes in a name, so a temporary name made by adding more than
    // five to this one would fail.
    const std::string long_name = std::string(246, 'n') + ".com";  // 250 bytes
    std::string error;
    ASSERT_TRUE(write_output_file(path(long_name), "x", error)) << error;
    EXPECT_EQ(read_text(path(long_name)), "x");

    fs::create_directory(path("dir.com"));
    EXPECT_FALSE(write_output_file(path("dir.com"), "x", error));
    EXPECT_EQ(error, path("dir.com") + ": Is a directory");
    EXPECT_FALSE(write_output_file(path("none/a.com"), "x", error));
    EXPECT_EQ(error, path("none/a.com") + ": No such file or directory");
    // The long file and the directory; the refused writes added nothing and did not create "none".
    EXPECT_EQ(entries(), 2u);
}

TEST_F(StagedFileTest, BinAndBinfAreReplacedTogether)
{
    set_image({0x90});
    reset_binf(st);
    st.binf_wanted = true;
    std::ofstream(path("noname.binf")) << "old binf";
    fs::create_directory(path("noname.bin"));  // the image cannot be written
    bool save_without_asking = true;
    EXPECT_FALSE(build_BIN_BOOT(st, save_without_asking, "bin"));
    // The load file could have been written by itself, but must stay old because its image failed.
    EXPECT_EQ(read_text(path("noname.binf")), "old binf");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "Error building BIN/BOOT: " + path("noname.bin") + ": Is a directory");
    EXPECT_EQ(entries(), 2u);

    fs::remove(path("noname.bin"));
    // Set again so that both calls start from the same input.
    save_without_asking = true;
    ASSERT_TRUE(build_BIN_BOOT(st, save_without_asking, "bin"));
    EXPECT_EQ(read(path("noname.bin")), std::vector<uint8_t>{0x90});
    EXPECT_EQ(read_text(path("noname.binf")), binf_text(st));
}

}  // namespace
