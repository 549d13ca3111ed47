// The help pages, the addresses opened from the Help menu and the language prefix.
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include "ide/app_context.h"
#include "ide/help.h"
#include "ide/update_check.h"
#include "platform/settings_store.h"

namespace {

class UrlRecorder : public QObject {
    Q_OBJECT
public:
    UrlRecorder()
    {
        for (const char* scheme : {"file", "https", "http"}) QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~UrlRecorder() override
    {
        for (const char* scheme : {"file", "https", "http"}) QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

const QDir kHelp(TARNWICK_SOURCE_DIR "/resources/Help");

TEST(HelpPages, EveryPageTheProgramOpensExistsAndEveryLinkResolves)
{
    for (const char* page : {"index.html", "emulator.html", "samples.html"}) EXPECT_TRUE(kHelp.exists(page)) << page;
    static const QRegularExpression link(R"((?:href|src)="([^"#:]+)(?:#[^"]*)?")");
    const QStringList pages = kHelp.entryList({"*.html"});
    EXPECT_GE(pages.size(), 7);
    for (const QString& page : pages) {
        QFile f(kHelp.filePath(page));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        for (auto it = link.globalMatch(html); it.hasNext();) {
            const QString target = it.next().captured(1);
            EXPECT_TRUE(kHelp.exists(target)) << page.toStdString() << " -> " << target.toStdString();
        }
    }
}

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
    int rows = 0;
    for (auto it = row.globalMatch(samples); it.hasNext(); ++rows) {
        const QString r = it.next().captured(0);
        EXPECT_TRUE(r.contains("Ctrl+F5")) << r.toStdString();
    }
    EXPECT_EQ(rows, QDir(TARNWICK_SOURCE_DIR "/resources/Samples").entryList({"*.asm"}).size());
    for (const char* key : {"F8", "F9", "F10", "F11", "Shift+F8", "Pause"})
        EXPECT_TRUE(page_text("emulator.html").contains(QString("<td>") + key + "</td>")) << key;
}

TEST(HelpPages, NoPageTalksAboutASeparateEmulatorProduct)
{
    for (const QString& page : kHelp.entryList({"*.html"}))
        EXPECT_FALSE(page_text(page.toUtf8().constData()).contains("korvath", Qt::CaseInsensitive)) << page.toStdString();
}

TEST(HelpPages, AnExistingPageIsHandedToTheDesktopAsAFile)
{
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
    EXPECT_EQ(update_check_url(ctx), "https://www.tarnwick.example/update/de_100.html");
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
    struct Case { QByteArray content; std::string expected; };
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
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.content);
        f.close();
        EXPECT_EQ(Get_UPDATE_URL_Lang_PREFIX(path.toStdString()), c.expected) << c.content.toStdString();
    }
    EXPECT_EQ(Get_UPDATE_URL_Lang_PREFIX(tmp.filePath("missing.dat").toStdString()), "");
}

}  // namespace

#include "help_pages_test.moc"
