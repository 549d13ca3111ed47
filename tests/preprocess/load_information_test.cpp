/*
 * Checks the load information that accompanies a BIN image: directives of the form #NAME=value#
 * fill a set of values, binf_text turns these into nineteen commented lines, and a BIN build
 * writes them to a .binf file beside the image. The fixture selects the BIN type and raises the
 * wish for the file, which a source would do with #MAKE_BIN#; single tests take one of the two
 * back to see the error or the empty text.
 */
#include "preprocess/load_information.h"
#include "output/output_fixture.h"
#include "output/writers.h"

namespace {

std::string binf(const std::vector<std::string>& values)
{
    // The order is that of the file: the load address, then the general registers byte by byte
    // with the low half first, then the words. A value is paired with its comment by index alone,
    // so a case must list nineteen values in this order.
    static const char* const comments[] = {" ; Load to segment.",
                                           " ; Load to offset.",
                                           " ;   AL",
                                           " ;   AH",
                                           " ;   BL",
                                           " ;   BH",
                                           " ;   CL",
                                           " ;   CH",
                                           " ;   DL",
                                           " ;   DH",
                                           " ;   DS",
                                           " ;   ES",
                                           " ;   SI",
                                           " ;   DI",
                                           " ;   BP",
                                           " ;   CS",
                                           " ;   IP",
                                           " ;   SS",
                                           " ;   SP"};
    std::string text;
    for (size_t i = 0; i < 19; ++i) text += values[i] + comments[i] + "\r\n";
    return text;
}

class LoadInformation : public OutputFixture {
protected:
    void SetUp() override
    {
        OutputFixture::SetUp();
        st.output_type = 2;
        st.binf_wanted = true;  // as #MAKE_BIN# leaves it
    }
    void directives(const std::vector<std::string>& lines)
    {
        for (size_t i = 0; i < lines.size(); ++i) PROCESS_BINF_DIRECTIVE(st, lines[i], int32_t(i));
    }
};

TEST_F(LoadInformation, FileLinesFillTheGapsFromEachOther)
{
    struct Case {
        std::vector<std::string> directives;
        std::vector<std::string> lines;
    };
    // #AX=1234# gives AL 34 and AH 12. Without directives the segment is 0100 and the offset 0000;
    // DS, ES, CS and SS follow the segment, IP follows the offset, and the other registers stay
    // empty. It also works backwards: #cs=0700# and #ip = 0100# supply the load address. A short
    // value is padded, so 5 becomes BL 05 and BH 00, and the h of 1fh is kept as a character,
    // giving FH and 01.
    const Case cases[] = {
        {{"#LOAD_SEGMENT=1234#", "#LOAD_OFFSET=0000#", "#AX=1234#", "#BX=0000#", "#CX=0000#", "#DX=0000#", "#DS=0000#",
          "#ES=0000#", "#SI=0000#", "#DI=0000#", "#BP=0000#", "#CS=1234#", "#IP=0000#", "#SS=0000#", "#SP=0000#"},
         {"1234", "0000", "34", "12", "00", "00", "00", "00", "00", "00", "0000", "0000", "0000", "0000", "0000",
          "1234", "0000", "0000", "0000"}},
        {{}, {"0100", "0000", "", "", "", "", "", "", "", "", "0100", "0100", "", "", "", "0100", "0000", "0100", ""}},
        {{"#LOAD_SEGMENT=2000#"},
         {"2000", "0000", "", "", "", "", "", "", "", "", "2000", "2000", "", "", "", "2000", "0000", "2000", ""}},
        {{"#cs=0700#", "#ip = 0100#", "#bx=5#", "#sp=fffe#"},
         {"0700", "0100", "", "", "05", "00", "", "", "", "", "0700", "0700", "", "", "", "0700", "0100", "0700",
          "FFFE"}},
        {{"#ax = 1fh#"},
         {"0100", "0000", "FH", "01", "", "", "", "", "", "", "0100", "0100", "", "", "", "0100", "0000", "0100", ""}},
    };
    for (const auto& c : cases) {
        // The reset also clears the wish for the file, and binf_text would then be empty, so the
        // wish is raised again.
        reset_binf(st);
        st.binf_wanted = true;
        directives(c.directives);
        // The message is evaluated only when the expectation fails, so errors()[0] is not read
        // from an empty list.
        EXPECT_TRUE(errors().empty()) << errors()[0];
        EXPECT_EQ(binf_text(st), binf(c.lines)) << ::testing::PrintToString(c.directives);
    }
}

TEST_F(LoadInformation, BadDirectivesAreReportedAtTheirLine)
{
    // Type 0 is not BIN, so the well-formed third directive comes too early. The first two get
    // just the error about their own form.
    st.output_type = 0;
    directives({"#FOO=1#", "#AX 1#", "#LOAD_SEGMENT=1000#"});
    EXPECT_EQ(errors(), (std::vector<std::string>{"Wrong directive: FOO", " '=' not found in directive: AX 1",
                                                  "BINF directive before #make_BIN#"}));
    // The early directive is reported, yet its value is stored.
    EXPECT_EQ(st.binf_values[binf_LOAD_SEGMENT], "1000");
}

TEST_F(LoadInformation, NoFileWithoutWish)
{
    reset_binf(st);
    EXPECT_EQ(binf_text(st), "");
}

TEST_F(LoadInformation, BinBuildWritesImageAndLoadFileBootOnlyItsImage)
{
    st.source_path = "/src/test.asm";
    directives({"#LOAD_SEGMENT=2000#"});
    set_image({0xEB, 0xFE});
    // With this set the output name comes from the source path: test.asm becomes test.bin.
    bool save_without_asking = true;
    ASSERT_TRUE(build_BIN_BOOT(st, save_without_asking, "bin"));
    EXPECT_EQ(st.output_path, path("test.bin"));
    EXPECT_EQ(read(path("test.bin")), image());
    EXPECT_EQ(read_text(path("test.binf")), binf_text(st));

    ASSERT_TRUE(build_BIN_BOOT(st, save_without_asking, "boot"));
    EXPECT_EQ(read(path("test.boot")), image());
    // The three files are test.bin, test.binf and test.boot; a fourth would mean that the boot
    // build wrote load information too.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 3);
}

TEST_F(LoadInformation, BinDialogOffersTheBinaryFilter)
{
    host.save_path = path("out.bin");
    bool save_without_asking = false;
    // The wish is taken back here, so binf_text would give nothing; the expected text therefore
    // comes from load_file_text.
    reset_binf(st);
    ASSERT_TRUE(build_BIN_BOOT(st, save_without_asking, "bin"));
    EXPECT_EQ(host.save_requests, std::vector<std::string>{path("noname.bin")});
    // A BIN chosen by hand still gets its .binf, with the defaults: the runner needs one, and
    // an older one must not stay beside the new image.
    EXPECT_EQ(read_text(path("out.binf")), load_file_text(st));
}

}  // namespace
