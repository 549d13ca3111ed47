// Opening and saving again gives back every byte that was read, and a change of encoding is
// said once.
#include <QFile>

#include "main_window_test_helpers.h"

namespace {

QByteArray every_byte_value(int repeats)
{
    QByteArray out;
    // The counter is an int because a char could not reach 256 to end the loop; each value is
    // narrowed only when it is appended.
    for (int r = 0; r < repeats; ++r)
        for (int b = 0; b < 256; ++b) out += char(b);
    return out;
}

}  // namespace

TEST_F(MainWindowTest, FilesWithNulBytesAreHeldAndSavedWhole)
{
    // The length is given because the literal holds NUL bytes: without it the array would end at
    // the first one, after "mov ax, 1". It must be kept in step with any change to the text.
    const QByteArray source("; a NUL follows\r\nmov ax, 1\x00 ; after it\r\nret\r\ndb 0, 0\x00\x00\r\n", 56);
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"nul_text.asm", source}, {"binary.bin", every_byte_value(16)},  // 4 KiB, not valid UTF-8
    };
    for (const auto& c : cases) {
        const QString file = path(c.name);
        write_all(file, c.bytes);
        w->openSourceFile(file);
        ASSERT_EQ(w->sOpenedFile, file) << c.name;
        // Each byte of the file becomes one character in the editor, so the sizes agree even where
        // the bytes are not valid UTF-8.
        EXPECT_EQ(w->editor().text().size(), static_cast<size_t>(c.bytes.size())) << c.name;
        ASSERT_TRUE(w->save_source_file(w->sOpenedFile)) << c.name;
        EXPECT_EQ(read_all(file), c.bytes) << c.name;
    }
    EXPECT_TRUE(take_mbox().isEmpty());
}

TEST_F(MainWindowTest, TheTextAfterANulIsWhatTheAssemblerSees)
{
    w->editor().set_qtext(QString::fromUtf8("nop\n\0\nret\n", 10));
    // The lines are "nop", the NUL, "ret" and the empty one after the last line end.
    EXPECT_EQ(w->editor().line_count(), 4);
    EXPECT_EQ(w->editor().text(), std::string("nop\n\0\nret\n", 10));
}

TEST_F(MainWindowTest, AWindows1252FileThatBecomesUtf8IsAnnouncedOnceAndKeepsItsOtherCharacters)
{
    const QString file = path("cp.asm");
    write_all(file, "; caf\xE9 \x80\r\nret\r\n");
    w->openSourceFile(file);
    sci()->setCursorPosition(1, 3);
    sci()->insert(QString::fromUtf8(" ; \xE2\x86\x92"));  // an arrow: no Windows-1252 form
    ASSERT_TRUE(w->save_source_file(file));
    // The whole file changes encoding, not just the new text: E9 becomes C3 A9 and 80, the euro
    // sign, becomes E2 82 AC. The CR LF line ends stay.
    EXPECT_EQ(read_all(file), "; caf\xC3\xA9 \xE2\x82\xAC\r\nret ; \xE2\x86\x92\r\n");
    const QString notice = take_mbox();
    EXPECT_TRUE(notice.contains("UTF-8")) << notice.toStdString();
    EXPECT_TRUE(notice.contains(file)) << notice.toStdString();

    // The file on disk is UTF-8 by now, so this save changes no encoding and has nothing to
    // announce.
    sci()->insert("x");
    ASSERT_TRUE(w->save_source_file(file));
    EXPECT_TRUE(take_mbox().isEmpty());  // said once

    // A file that still fits stays Windows-1252 and is saved without a word.
    const QString plain = path("plain.asm");
    write_all(plain, "; caf\xE9\r\n");
    w->openSourceFile(plain);
    sci()->insert("; ok ");
    ASSERT_TRUE(w->save_source_file(plain));
    EXPECT_EQ(read_all(plain), "; ok ; caf\xE9\r\n");
    EXPECT_TRUE(take_mbox().isEmpty());
}
