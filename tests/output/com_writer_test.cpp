/*
 * Checks build_COM from the choice of the file name to the bytes on disk. The writer tests put an
 * image and settings into the fixture's state, call build_COM, then read the file back and look at
 * what the fake host recorded as save requests and messages. The file is written under a temporary
 * name and renamed, so several tests count the folder's entries to see that nothing stays behind.
 * get_stack_size is checked separately, on segment size lines alone.
 */
#include "output/output_file.h"
#include "output/writers.h"
#include "output_fixture.h"

namespace {

class ComWriter : public OutputFixture {};

struct NamingCase {
    const char* source_path;
    const char* file_name;
};

TEST_F(ComWriter, NamesTheFileAfterTheSourceAndReplacesAnOldOne)
{
    // Just the last extension is replaced, so my.prog.asm keeps "my.prog", and an empty source
    // path falls back to noname. The source's own folder does not affect where the file goes.
    const NamingCase cases[] = {
        {"/work/hello.asm", "hello.com"},
        {"/work/my.prog.asm", "my.prog.com"},
        {"/work/plain", "plain.com"},
        {"", "noname.com"},
    };
    set_image({0xB4, 0x4C, 0xCD});
    for (const auto& c : cases) {
        // The old content is longer than the three-byte image, so leftovers would show if the file
        // were overwritten without being cut. The unnamed stream closes at the end of the
        // statement, before build_COM runs.
        std::ofstream(path(c.file_name)) << "an older, longer file";
        st.source_path = c.source_path;
        bool save_without_asking = true;
        ASSERT_TRUE(build_COM(st, save_without_asking)) << c.file_name;
        EXPECT_EQ(st.output_path, path(c.file_name));
        EXPECT_EQ(read(path(c.file_name)), image()) << c.file_name;
    }
    // With save_without_asking set, the host must not be asked even though a file is replaced.
    EXPECT_TRUE(host.save_requests.empty());
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ComWriter, ReplacedFileKeepsItsPermissions)
{
    namespace fs = std::filesystem;
    std::ofstream(path("noname.com")) << "old";
    // A renamed temporary file brings its own permissions, so the writer has to carry over those
    // of the file it replaces.
    fs::permissions(path("noname.com"), fs::perms::owner_read | fs::perms::owner_write);
    set_image({0x90});
    bool save_without_asking = true;
    ASSERT_TRUE(build_COM(st, save_without_asking));
    EXPECT_EQ(fs::status(path("noname.com")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(read(path("noname.com")), image());
    // One entry means that the temporary file is gone.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
}

TEST_F(ComWriter, AsksForThePathUnlessToldNot)
{
    set_image({0x90});
    st.source_path = "/src/hello.asm";
    host.save_path = path("chosen.com");
    bool save_without_asking = false;
    ASSERT_TRUE(build_COM(st, save_without_asking));
    // The suggested path joins the output folder with the source's name; the host's answer then
    // decides where the file is written.
    EXPECT_EQ(host.save_requests, std::vector<std::string>{path("hello.com")});
    EXPECT_EQ(read(path("chosen.com")), image());
    EXPECT_EQ(st.output_path, path("chosen.com"));
}

TEST_F(ComWriter, CancelledDialogWritesAndShowsNothing)
{
    set_image({0x90});
    host.cancel_save = true;
    bool save_without_asking = false;
    // Cancelling returns false like a failure, but shows no message and leaves output_path empty.
    EXPECT_FALSE(build_COM(st, save_without_asking));
    EXPECT_TRUE(st.output_path.empty());
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(ComWriter, CreatesAMissingOutputFolder)
{
    // The folder does not exist yet; build_COM has to create it before writing.
    st.output_directory = path("MyBuild");
    set_image({0x90});
    bool save_without_asking = true;
    ASSERT_TRUE(build_COM(st, save_without_asking));
    EXPECT_EQ(read(path("MyBuild/noname.com")), image());
}

TEST_F(ComWriter, WriteFailuresAreShownAndLeaveNoTemporaryFile)
{
    set_image({0x90});
    // The target is a folder: the rename fails and the folder stays as it was.
    std::filesystem::create_directory(path("noname.com"));
    bool save_without_asking = true;
    EXPECT_FALSE(build_COM(st, save_without_asking));
    // A failure clears the caller's flag, so the next build would ask for a path. That is why the
    // flag is set again before the second attempt below.
    EXPECT_FALSE(save_without_asking);
    ASSERT_EQ(host.messages.size(), 1u);
    // rfind with position 0 tests for a prefix; the rest of the message depends on the system.
    EXPECT_EQ(host.messages[0].rfind("Error building COM: ", 0), 0u) << host.messages[0];
    EXPECT_TRUE(std::filesystem::is_directory(path("noname.com")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);

    // The output folder cannot exist below a file.
    std::ofstream(path("plain")) << "x";
    st.output_directory = path("plain/sub");
    save_without_asking = true;
    EXPECT_FALSE(build_COM(st, save_without_asking));
    // Messages add up over both attempts.
    EXPECT_EQ(host.messages.size(), 2u);
    EXPECT_TRUE(st.output_path.empty());
}

TEST_F(ComWriter, RefusesAnImageLargerThanItsSegment)
{
    st.output_directory = folder.string();
    // FF00h is 65280 bytes: a 64 KB segment less the 100h bytes in front of a COM program's code.
    // This size must still be written.
    set_image(std::vector<uint8_t>(0xFF00, 0x90));
    bool save_without_asking = true;
    ASSERT_TRUE(build_COM(st, save_without_asking));
    EXPECT_EQ(read(path("noname.com")).size(), 0xFF00u);

    emit_byte(st, 0x90);
    // The file of the accepted build is removed first, so that its absence afterwards proves the
    // refused one wrote nothing.
    std::filesystem::remove(path("noname.com"));
    EXPECT_FALSE(build_COM(st, save_without_asking));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find("65281"), std::string::npos) << host.messages[0];
    EXPECT_FALSE(std::filesystem::exists(path("noname.com")));
}

TEST_F(ComWriter, StackSizeComesFromTheFirstSegmentOfClassStack)
{
    struct Case {
        // Lines of name, hexadecimal size and class. "100" means 100h, the class must match STACK
        // in capitals, and the first match wins: 40h is taken although S2 is larger. Without a
        // match the size is 0.
        std::vector<std::string> sizes;
        int32_t expected;
    };
    const Case cases[] = {
        {{"SSEG 100 STACK"}, 0x100},
        {{"CSEG 20 CODE", "S1 40 STACK", "S2 80 STACK"}, 0x40},
        {{"SSEG 100 stack"}, 0},
        {{"CSEG 20", "DSEG 10 DATA"}, 0},
        {{}, 0},
    };
    for (const auto& c : cases) {
        st.segment_sizes = c.sizes;
        EXPECT_EQ(get_stack_size(st), c.expected) << ::testing::PrintToString(c.sizes);
    }
}

}  // namespace
