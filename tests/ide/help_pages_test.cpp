// The help pages, the addresses opened from the Help menu and the language prefix.
#include <gtest/gtest.h>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>

#include "ide/app_context.h"
#include "ide/help.h"
#include "ide/update_check.h"
#include "platform/settings_store.h"
#include "support/assemble.h"
#include "url_recorder.h"

namespace {

// The pages are read from the source tree, so the tests do not depend on the folder they are run
// from.
const QDir kHelp(TARNWICK_SOURCE_DIR "/resources/Help");

QString page_text(const QString& page)
{
    QFile f(kHelp.filePath(page));
    // A page that cannot be opened gives an empty string, the same as an empty page. A check that
    // some text is absent would pass on it, so a caller has to rule that out where it matters.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(HelpPages, EveryPageTheProgramOpensExistsAndEveryLinkResolves)
{
    for (const char* page : {"index.html", "emulator.html", "samples.html"}) EXPECT_TRUE(kHelp.exists(page)) << page;
    // A link names a page of the folder, an anchor in it, or both; no page loads anything
    // from the network.
    static const QRegularExpression link(R"((?:href|src)="([^"#:]*)(?:#([^"]*))?")");
    // In the pattern above, group 1 is the page and group 2 the anchor, and either may be empty.
    // Group 1 stops at a colon, so a link with a scheme does not match and is not followed.
    const QStringList pages = kHelp.entryList({"*.html"});
    // Without a lower limit an empty or misplaced folder would pass, because the loop would have
    // nothing to check.
    EXPECT_GE(pages.size(), 7);
    for (const QString& page : pages) {
        const QString html = page_text(page);
        ASSERT_FALSE(html.isEmpty()) << page.toStdString();
        // Catches addresses that begin with http:, https: or just two slashes, which the link
        // pattern would partly pass over.
        EXPECT_FALSE(html.contains(QRegularExpression(R"((?:href|src)="(?:https?:)?//)"))) << page.toStdString();
        for (auto it = link.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            // A link with only an anchor points into the page it stands on.
            const QString target = m.captured(1).isEmpty() ? page : m.captured(1);
            ASSERT_TRUE(kHelp.exists(target)) << page.toStdString() << " -> " << target.toStdString();
            if (!m.captured(2).isEmpty()) {
                EXPECT_TRUE(page_text(target).contains("id=\"" + m.captured(2) + "\""))
                    << page.toStdString() << " -> " << m.captured(0).toStdString();
            }
        }
    }
}

// String literals and the result of constData() choose this overload, a QString the other one.
// Both read the same folder and must keep giving the same result.
QString page_text(const char* name)
{
    QFile f(kHelp.filePath(name));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(HelpPages, TheEmulatorPageIsLinkedAndTheSamplesPageSaysHowToRunEverySample)
{
    EXPECT_TRUE(page_text("index.html").contains(R"(href="emulator.html")"));
    const QString samples = page_text("samples.html");
    // Every sample row has a last cell saying how to run it.
    static const QRegularExpression row(R"(<tr><td>[^\n]*?<code>(\w+)\.asm</code>.*?</tr>)",
                                        QRegularExpression::DotMatchesEverythingOption);
    // Counted in the loop's own step and compared with the sample files on disk, so a sample
    // without a row fails the test, and so does a row too many.
    int rows = 0;
    for (auto it = row.globalMatch(samples); it.hasNext(); ++rows) {
        const QString r = it.next().captured(0);
        EXPECT_TRUE(r.contains("Ctrl+F5")) << r.toStdString();
    }
    EXPECT_EQ(rows, QDir(TARNWICK_SOURCE_DIR "/resources/Samples").entryList({"*.asm"}).size());
    // The cell's tags are part of the text looked for, so "Shift+F8" cannot stand in for a missing
    // "F8".
    for (const char* key : {"F8", "F9", "F10", "F11", "Shift+F8", "Pause"})
        EXPECT_TRUE(page_text("emulator.html").contains(QString("<td>") + key + "</td>")) << key;
}

TEST(HelpPages, NoPageTalksAboutASeparateEmulatorProduct)
{
    for (const QString& page : kHelp.entryList({"*.html"}))
        EXPECT_FALSE(page_text(page.toUtf8().constData()).contains("korvath", Qt::CaseInsensitive))
            << page.toStdString();
}

TEST(HelpPages, AnExistingPageIsHandedToTheDesktopAsAFile)
{
    // The recorder has to exist before the call, so that the address ends up in its list.
    UrlRecorder recorder;
    AppContext ctx;
    ctx.program_folder = TARNWICK_SOURCE_DIR "/resources";
    EXPECT_TRUE(show_documentation(ctx, nullptr));
    ASSERT_EQ(recorder.opened.size(), 1);
    EXPECT_EQ(recorder.opened[0], QUrl::fromLocalFile(kHelp.filePath("index.html")));
}

TEST(UpdateCheck, AddressEndsInTheVersionPageWithOrWithoutPrefix)
{
    MemorySettingsStore store;
    AppContext ctx;
    ctx.settings = &store;
    EXPECT_EQ(update_check_url(ctx), "https://www.tarnwick.example/update/100.html");
    ctx.update_lang_prefix = "de_";
    // The prefix goes directly in front of the page name, after the last slash of the base
    // address.
    EXPECT_EQ(update_check_url(ctx), "https://www.tarnwick.example/update/de_100.html");
    // A stored address replaces only the base: the prefix and the page name are still added to it.
    store.set("URLs", "UpdatePage", "https://mirror.tarnwick.example/u/");
    EXPECT_EQ(update_check_url(ctx), "https://mirror.tarnwick.example/u/de_100.html");

    UrlRecorder recorder;
    EXPECT_TRUE(check_for_update(ctx));
    ASSERT_EQ(recorder.opened.size(), 1);
    EXPECT_EQ(recorder.opened[0].toString(), "https://mirror.tarnwick.example/u/de_100.html");
}

TEST(UpdateCheck, LanguagePrefixIsTheFirstMatchingLineIgnoringCase)
{
    QTemporaryDir tmp;
    struct Case {
        QByteArray content;
        std::string expected;
    };
    // In turn: the first of two matching lines wins and its value is trimmed; the key is matched
    // in lower case too; a lone CR ends a line and the last line needs no end; a file without the
    // key, or an empty one, gives an empty prefix.
    const std::vector<Case> cases = {
        {"x=1\r\nUPDATE_URL_Lang_PREFIX=  fr_ \r\nUPDATE_URL_Lang_PREFIX=de_\r\n", "fr_"},
        {"update_url_lang_prefix=es_\n", "es_"},
        {"one\rtwo\rUpdate_URL_Lang_Prefix=it_", "it_"},
        {"NO_PREFIX_HERE=1\r\n", ""},
        {"", ""},
    };
    const QString path = tmp.filePath("_lang.dat");
    for (const Case& c : cases) {
        QFile f(path);
        // Every case reuses the same path, so the content of the case before has to be cut off.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.content);
        // The close flushes the content to disk before the function opens the file by its path.
        f.close();
        EXPECT_EQ(Get_UPDATE_URL_Lang_PREFIX(path.toStdString()), c.expected) << c.content.toStdString();
    }
    // A missing file is no error: it gives the same empty prefix as a file without the key.
    EXPECT_EQ(Get_UPDATE_URL_Lang_PREFIX(tmp.filePath("missing.dat").toStdString()), "");
}

}  // namespace

namespace {

TEST(ServicesPage, EveryEmulatedServiceHasItsRegistersAndAnExample)
{
    const QString html = page_text("services.html");
    // Each interrupt is paired with the AH values that must have an entry; a service added to this
    // table needs a section in the page as well.
    const std::pair<const char*, std::vector<int>> services[] = {
        {"int10",
         {0x00, 0x01, 0x02, 0x03, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x13,
          0x1A}},
        {"int16", {0x00, 0x01, 0x02, 0x10, 0x11, 0x12}},
        {"int1a", {0x00, 0x02, 0x04}},
        {"int21", {0x01, 0x02, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x19, 0x1A, 0x25, 0x2A,
                   0x2C, 0x2F, 0x30, 0x35, 0x36, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42,
                   0x43, 0x44, 0x47, 0x48, 0x49, 0x4A, 0x4C, 0x4D, 0x4E, 0x4F, 0x56, 0x57, 0x62}},
    };
    // The pattern is strict on purpose of the check: heading, an In row, an Out row and an example
    // without inner tags must follow one another. A section that lacks one of them does not match,
    // so its id never gets into titles and is reported below as missing.
    static const QRegularExpression section(
        R"re(<section class="entry" id="([^"]+)"><h3>([^<]*)</h3>\s*<table class="forms"><tr><th>In</th><td>.+?</td></tr><tr><th>Out</th><td>.+?</td></tr></table>\s*<pre class="example">[^<]+</pre></section>)re");
    QMap<QString, QString> titles;
    for (auto it = section.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        titles[m.captured(1)] = m.captured(2);
    }
    for (const auto& [interrupt, functions] : services)
        for (int ah : functions) {
            // The number is padded to two lower-case hex digits: 0x0A of int10 gives "int10_0a".
            // Ids are compared exactly, while the heading may write the digits in either case.
            const QString id = QString("%1_%2").arg(interrupt).arg(ah, 2, 16, QChar('0'));
            // Stops the test on a missing id, so the lookups below do not add an empty title to
            // the map.
            ASSERT_TRUE(titles.contains(id)) << id.toStdString();
            const QString number = QString("AH=%1h").arg(ah, 2, 16, QChar('0'));
            EXPECT_TRUE(titles[id].contains(number, Qt::CaseInsensitive)) << titles[id].toStdString();
        }
    // These ids do not follow the table above, and only their presence is checked, not the
    // heading.
    for (const char* other : {"int15_86", "int15_88", "int11", "int12", "int20", "int33_00", "int33_01", "int33_02",
                              "int33_03", "int33_04", "int33_05", "int33_06", "int33_07", "int33_08", "int33_0b"})
        EXPECT_TRUE(titles.contains(other)) << other;
}

TEST(ServicesPage, EveryExampleAssembles)
{
    static const QRegularExpression example(R"(<pre class="example">([^<]+)</pre>)");
    int examples = 0;
    for (auto it = example.globalMatch(page_text("services.html")); it.hasNext(); ++examples) {
        QTextDocument text;
        // The pre element keeps the line breaks and the indentation, which the split into source
        // lines needs.
        text.setHtml("<pre>" + it.next().captured(1) + "</pre>");  // the entities as a browser shows them
        std::vector<std::string> lines;
        for (const QString& line : text.toPlainText().split('\n')) lines.push_back(line.toStdString());
        const auto a = assemble_lines(lines);
        // The message is built only when the check fails, so front() is reached only with at least
        // one error in the list.
        EXPECT_TRUE(a->errors.empty()) << text.toPlainText().toStdString() << "\n" << a->errors.front();
        // An example of nothing but comments would assemble without an error, so some bytes must
        // come out as well.
        EXPECT_FALSE(a->bytes.empty()) << text.toPlainText().toStdString();
    }
    // A lower limit, because a pattern that no longer fits the page would find no examples and the
    // loop would pass without checking one.
    EXPECT_GE(examples, 53);
}

}  // namespace
