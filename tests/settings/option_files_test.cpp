/*
 * Saves editor options into a temporary folder and loads them back, checking the bytes of the
 * files as well as the values. Each test has its own TempFolder, and most start from
 * sample_options. The order of calls matters: load_options reads the files only when the load flag
 * exists, and a call that finds none creates it for the next. Damaged files and failed writes come
 * back as a list of problems with their paths.
 */
#include "settings/option_files.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>

#include "temp_folder.h"

namespace {

EditorOptions sample_options()
{
    EditorOptions o;
    o.font = {"DejaVu Sans Mono", 11, true, false, true, false, 0, 0x00336699};
    o.other.bytes_to_disassemble = 512;
    o.other.disassemble_after_jmp_call = false;
    o.other.confine_caret = true;
    o.other.auto_indent = 2;
    o.other.back_color = 0x00F0E0D0;
    o.other.line_numbers = true;
    o.other.first_line = 16;
    o.other.radix = 16;
    o.other.convert_tabs = true;
    o.other.tab_width = 8;
    o.other.keyword_case = true;
    o.other.thumb_tips = true;
    // The values vary with the category, so swapped entries show: category 1 gets 0x010101, -1 and
    // 1, category 2 gets 0x020202, 0x0000FF and 2.
    for (int i = 0; i < keyword_category_count; ++i)
        o.keywords[static_cast<std::size_t>(i)] = {0x010101 * i, i % 2 ? -1 : 0x0000FF, i % 5};
    // The length is given because the text holds a zero byte, where a plain C string would end:
    // three bytes and the five letters make 8.
    o.macros[3] = std::string("\x01\x00\xFFmacro", 8);
    o.hotkeys = std::string("\x02\x00keys", 6);
    return o;
}

// A second start: the flag file exists, so the option files are read.
LoadedOptions next_start(const TempFolder& tmp)
{
    return load_options(tmp.str());
}

}  // namespace

TEST(OptionFiles, WhatOneRunSavesTheNextRunLoads)
{
    TempFolder tmp;
    EditorOptions saved = sample_options();
    EXPECT_TRUE(save_options(tmp.str(), saved).empty());
    // Without the flag the load below would count as a first start and return nothing.
    set_load_options_flag(tmp.str(), true);

    LoadedOptions loaded = next_start(tmp);
    EXPECT_TRUE(loaded.problems.empty());
    ASSERT_TRUE(loaded.font && loaded.other && loaded.keywords && loaded.hotkeys);
    EXPECT_EQ(loaded.font->name, "DejaVu Sans Mono");
    // Comparing the encoded records covers all that is stored, without listing the fields here.
    EXPECT_EQ(encode_font_record(*loaded.font), encode_font_record(saved.font));
    EXPECT_EQ(encode_other_options(*loaded.other), encode_other_options(saved.other));
    EXPECT_EQ(encode_keyword_styles(*loaded.keywords), encode_keyword_styles(saved.keywords));
    EXPECT_EQ(*loaded.hotkeys, saved.hotkeys);
    // Only slot 3 was filled, so the other slots must come back without a value, not as empty
    // macros.
    for (int slot = 0; slot < macro_slot_count; ++slot) {
        const auto& m = loaded.macros[static_cast<std::size_t>(slot)];
        if (slot == 3) EXPECT_EQ(m, saved.macros[3]);
        else EXPECT_FALSE(m) << "slot " << slot;
    }
}

TEST(OptionFiles, ReservedBytesOfOtherDatSurviveASave)
{
    TempFolder tmp;
    OtherOptions earlier = sample_options().other;
    earlier.reserved = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    tmp.write("Options/Other.dat", encode_other_options(earlier));
    // These options leave the reserved bytes unset, so the 1 to 11 expected below can only come
    // from the file already on disk.
    save_options(tmp.str(), sample_options());
    // The reserved bytes are the last 11 of the record, from offset 34. The escapes are octal: \10
    // is 8 and \13 is 11.
    EXPECT_EQ(tmp.read("Options/Other.dat").substr(34), std::string("\1\2\3\4\5\6\7\10\11\12\13"));
}

TEST(OptionFiles, FileSizesAndLayout)
{
    TempFolder tmp;
    EditorOptions o = sample_options();
    o.font.size = 9.75;
    save_options(tmp.str(), o);
    std::string fonts = tmp.read("Options/Fonts.dat");
    ASSERT_EQ(fonts.size(), 4 * font_record_size);
    // The file holds four font records, and the first and last must be the same.
    EXPECT_EQ(fonts.substr(0, font_record_size), fonts.substr(3 * font_record_size));
    // The name DejaVu Sans Mono takes bytes 0 to 15 of a field of 100, which leaves 84 blanks.
    EXPECT_EQ(fonts.substr(16, 84), std::string(84, ' '));                // name padded with blanks
    EXPECT_EQ(fonts.substr(100, 4), std::string("\x0A\x00\xFF\xFF", 4));  // 9.75 points as 10, bold
    // The colour 0x00336699 is stored with its low byte first.
    EXPECT_EQ(fonts.substr(112, 4), std::string("\x99\x66\x33\x00", 4));
    EXPECT_EQ(tmp.read("Options/Other.dat").size(), other_record_size);
    EXPECT_EQ(tmp.read("Options/Keywords.dat").size(), 132u);
    EXPECT_EQ(tmp.read("Options/macro3.dat"), o.macros[3]);
}

// The saved files are there from the start, so an empty first load is due to the missing flag
// alone; the second call finds the flag that the first one made.
TEST(OptionFiles, FirstStartCreatesTheFlagAndLoadsNothing)
{
    TempFolder tmp;
    save_options(tmp.str(), sample_options());
    ASSERT_FALSE(get_load_options_flag(tmp.str()));
    LoadedOptions first = load_options(tmp.str());
    EXPECT_FALSE(first.font || first.other || first.keywords || first.hotkeys);
    EXPECT_TRUE(get_load_options_flag(tmp.str()));
    EXPECT_EQ(tmp.read("Options/LoadFlag.dat"), "Load options from hdd flag file.\r\n");
    EXPECT_TRUE(load_options(tmp.str()).font);

    // The reset of the options dialog makes the next start a first start again.
    set_load_options_flag(tmp.str(), false);
    EXPECT_FALSE(load_options(tmp.str()).font);
}

TEST(OptionFiles, AClearedMacroLosesItsFile)
{
    TempFolder tmp;
    EditorOptions o = sample_options();
    save_options(tmp.str(), o);
    ASSERT_TRUE(std::filesystem::exists(tmp.file("Options/macro3.dat")));
    // An empty text must delete the file, or the next start would bring the old macro back.
    o.macros[3].clear();
    o.hotkeys.clear();
    EXPECT_TRUE(save_options(tmp.str(), o).empty());
    EXPECT_FALSE(std::filesystem::exists(tmp.file("Options/macro3.dat")));
    EXPECT_FALSE(std::filesystem::exists(tmp.file("Options/hotkeys.dat")));
}

TEST(OptionFiles, OtherRecordRulesOnRead)
{
    std::string record = encode_other_options(sample_options().other);
    // The record has 45 bytes, so 44 is one short and refused, while bytes after the end are
    // ignored.
    EXPECT_FALSE(decode_other_options(record.substr(0, 44)));
    EXPECT_TRUE(decode_other_options(record));
    EXPECT_TRUE(decode_other_options(record + "trailing bytes"));

    OtherOptions negative = sample_options().other;
    negative.first_line = -7;
    // A negative first line loses its sign on reading.
    EXPECT_EQ(decode_other_options(encode_other_options(negative))->first_line, 7);
}

TEST(OptionFiles, DamagedFilesAreReportedAndLeaveTheDefaults)
{
    struct Case {
        const char* file;
        std::string bytes;
    };
    // Each of these three starts as a valid record and has one byte changed, so the refusal must
    // come from that byte. In the font, size 11 is stored as 0B 00, and clearing byte 100 makes it
    // 0.
    std::string bad_radix = encode_other_options(sample_options().other);
    bad_radix[20] = 7;
    std::string bad_style = encode_keyword_styles(sample_options().keywords);
    bad_style[8] = 9;
    std::string zero_size_font = encode_font_record(sample_options().font);
    zero_size_font[100] = 0;
    const Case cases[] = {
        {"Fonts.dat", "short"},
        {"Fonts.dat", std::string(116, '\xFF')},
        {"Fonts.dat", zero_size_font},
        {"Other.dat", std::string(44, '\0')},
        {"Other.dat", bad_radix},
        {"Keywords.dat", std::string(131, '\0')},
        {"Keywords.dat", bad_style},
        {"Keywords.dat", std::string(200 * 1024, '\0')},
        {"hotkeys.dat", std::string(2 * 1024 * 1024, 'x')},
    };
    for (const auto& c : cases) {
        TempFolder tmp;
        set_load_options_flag(tmp.str(), true);
        tmp.write(std::string("Options/") + c.file, c.bytes);
        LoadedOptions loaded = load_options(tmp.str());
        // No other option file exists in the folder. The single problem therefore also shows that
        // a missing file is not reported, only the damaged one.
        EXPECT_FALSE(loaded.font || loaded.other || loaded.keywords || loaded.hotkeys) << c.file;
        ASSERT_EQ(loaded.problems.size(), 1u) << c.file;
        EXPECT_EQ(loaded.problems[0].path, tmp.file(std::string("Options/") + c.file));
    }
}

TEST(OptionFiles, AFailedWriteKeepsThePreviousFile)
{
    TempFolder tmp;
    save_options(tmp.str(), sample_options());
    std::string before = tmp.read("Options/Other.dat");
    // A folder where the temporary file would go makes the write fail.
    std::filesystem::create_directory(tmp.file("Options/Other.dat.tmp" + std::to_string(::getpid())));
    EditorOptions changed = sample_options();
    changed.other.tab_width = 3;
    auto problems = save_options(tmp.str(), changed);
    // One problem means the other option files were still written, and its path names the real
    // file, not the temporary one.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].path, tmp.file("Options/Other.dat"));
    EXPECT_EQ(tmp.read("Options/Other.dat"), before);
}
