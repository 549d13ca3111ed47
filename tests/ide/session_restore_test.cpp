// The session comes back: window sizes and places (main window, status window, emulator and
// its panes), the folders of the Open and Save dialogs and the open file, after the program
// ended through its close event, Ctrl+Q, File > Exit or the end of the desktop session.
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileDialog>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <csignal>

#include "ide/compiler_status_window.h"
#include "ide/emulator_window.h"
#include "ide/startup.h"
#include "ide/termination_signals.h"
#include "ide/window_keeper.h"
#include "settings/window_placement_qt.h"
#include "main_window_test_helpers.h"

namespace {

// A complete program that builds and ends at once through the DOS exit call; the emulator runs
// need source that assembles.
const QByteArray kProgram = "#MAKE_COM#\nORG 100h\nMOV AX, 4C00h\nINT 21h\n";

// The folder and the settings store live as long as the test, while context and window are
// replaced by each start(). Whatever a later run knows of an earlier one must therefore have
// passed through the store or the files. Destruction runs in reverse order of declaration, so the
// window goes before the context and the store it uses.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Otherwise the windows hidden at the end post a quit that ends every later dialog at once.
        QGuiApplication::setQuitOnLastWindowClosed(false);
    }
    void TearDown() override
    {
        QGuiApplication::setQuitOnLastWindowClosed(true);
        take_mbox();
        w.reset();
        // Putting a new object in place destroys the old one together with its children, so
        // nothing of this test's watchers reaches the next test.
        watcher_owner() = std::make_unique<QObject>();
    }
    // One run of the program as Main starts it, on the same settings store as the runs before.
    void start(const std::string& command_line = {})
    {
        take_mbox();
        // The window refers to the context, so it must be gone before the context is replaced in
        // the next line.
        w.reset();
        ctx = std::make_unique<AppContext>();
        ctx->program_folder = dir.path().toStdString();
        ctx->writable_folder = dir.path().toStdString();
        ctx->output_directory = dir.path().toStdString() + "/MyBuild";
        ctx->settings = &store;
        w = std::make_unique<MainWindow>(*ctx);
        // The lambda looks up ctx and w when it is called, so it ends the run that is current
        // then.
        w->end_program = [this] { END_PROGRAM(*ctx, *w); };
        // The session is restored before the window is shown, and the tests go on only once it is
        // really on the screen, because they then move, resize and measure it.
        restore_session(*ctx, *w, command_line);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }
    // Runs the event loop as Main does until the program ends; `how` ends it.
    void end_run(const std::function<void()>& how)
    {
        // A run that never ends would block the tests, so after ten seconds the guard leaves the
        // loop with code 1 and the check for 0 fails.
        QTimer guard;
        guard.setSingleShot(true);
        connect_guard(guard);
        guard.start(10000);
        // Queued rather than called, because an exit asked for before exec() runs would have no
        // loop to end.
        QTimer::singleShot(0, w.get(), how);
        EXPECT_EQ(QCoreApplication::exec(), 0);
        // The single-shot guard is still active only if it has not fired.
        EXPECT_TRUE(guard.isActive()) << "the program did not end";
        END_PROGRAM(*ctx, *w);  // as Main does after the loop; nothing more when it ran already
    }
    static void connect_guard(QTimer& guard)
    {
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    }
    void open_file(const QString& name)
    {
        write_all(path(name), kProgram);
        w->openSourceFile(path(name));
        ASSERT_EQ(w->sOpenedFile, path(name));
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    MemorySettingsStore store;
    std::unique_ptr<AppContext> ctx;
    std::unique_ptr<MainWindow> w;
};

TEST_F(SessionTest, PlacesFoldersAndTheOpenFileComeBackAfterTheCloseEvent)
{
    // Two different folders, so that a mix-up of the Open and Save folders shows up at the end.
    QDir(dir.path()).mkpath("opened");
    QDir(dir.path()).mkpath("saved");
    start();
    write_all(path("opened/one.asm"), kProgram);
    // The answer is prepared before the call, as the dialog blocks inside openSourceFile.
    on_next_modal([this](QWidget* d) {
        auto* dialog = qobject_cast<QFileDialog*>(d);
        dialog->selectFile(path("opened/one.asm"));
        static_cast<QDialog*>(dialog)->accept();
    });
    w->openSourceFile({});
    on_next_modal([this](QWidget* d) {
        // The name box has the focus, so it is typed into rather than selected.
        d->findChild<QLineEdit*>("fileNameEdit")->setText(path("saved/two.asm"));
        static_cast<QDialog*>(d)->accept();
    });
    ASSERT_TRUE(w->save_source_file({}));
    ASSERT_EQ(w->sOpenedFile, path("saved/two.asm"));

    w->resize(620, 470);
    w->move(40, 30);
    auto* info = w->findChild<CompilerStatusWindow*>();
    info->show();
    info->resize(380, 320);
    info->move(300, 200);
    w->run_in_emulator(false);
    EmulatorWindow* e = w->emulator();
    ASSERT_NE(e, nullptr) << take_mbox().toStdString();
    e->move(100, 60);
    e->addDockWidget(Qt::TopDockWidgetArea, e->findChild<QDockWidget*>("dockStack"));
    const QRect main_placed = w->geometry();
    const QPoint info_place = info->pos();
    const QSize info_size = info->size();
    // A successful build for the emulator can hide the status window, so it is shown again to be
    // open when the run ends.
    info->show();

    end_run([this] { w->close(); });
    start();
    EXPECT_EQ(w->sOpenedFile, path("saved/two.asm"));
    EXPECT_FALSE(w->start_page_shown());
    EXPECT_EQ(w->geometry(), main_placed);
    // The earlier pointer belonged to the window that start() destroyed, so it is looked up again.
    info = w->findChild<CompilerStatusWindow*>();
    EXPECT_EQ(info->size(), info_size);
    EXPECT_EQ(info->pos(), info_place);
    // The new window has no emulator until a program is run, so its place and panes can be checked
    // only after this.
    w->run_in_emulator(false);
    ASSERT_NE(w->emulator(), nullptr);
    EXPECT_EQ(w->emulator()->pos(), QPoint(100, 60));
    EXPECT_EQ(w->emulator()->dockWidgetArea(w->emulator()->findChild<QDockWidget*>("dockStack")),
              Qt::TopDockWidgetArea);

    // The Open dialog starts where a file was last opened, Save As where one was last saved.
    QString open_folder, save_folder;
    on_next_modal([&](QWidget* d) {
        open_folder = qobject_cast<QFileDialog*>(d)->directory().absolutePath();
        static_cast<QDialog*>(d)->reject();
    });
    w->openSourceFile({});
    // Leaves the open file, so the folder offered by the save dialog cannot simply be that of the
    // file.
    w->create_new_source(0);
    on_next_modal([&](QWidget* d) {
        save_folder = qobject_cast<QFileDialog*>(d)->directory().absolutePath();
        static_cast<QDialog*>(d)->reject();
    });
    w->save_source_file({});
    EXPECT_EQ(open_folder, path("opened"));
    EXPECT_EQ(save_folder, path("saved"));
}

TEST_F(SessionTest, EveryWayOfEndingStoresTheSession)
{
    struct Case {
        const char* name;
        std::function<void(MainWindow&)> end;
    } cases[] = {
        {"close button", [](MainWindow& m) { m.close(); }},
        {"Ctrl+Q",
         [](MainWindow& m) {
             m.activateWindow();
             QTest::keyClick(&m, Qt::Key_Q, Qt::ControlModifier);
         }},
        {"File > Exit", [](MainWindow& m) { m.findChild<QAction*>("mnuExit")->trigger(); }},
        {"end of the desktop session (SIGTERM)",
         [](MainWindow& m) {
             // Ties the signals to the window of this run; raise then sends the signal to the test
             // process itself, and the event loop has to end as for the other ways.
             quit_on_termination_signals(&m);
             std::raise(SIGTERM);
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        start();
        const QString name = QString("file%1.asm").arg(++n);
        open_file(name);
        // Each case has its own size, from 510 by 410 to 540 by 440, so a size left in the store
        // by the case before cannot pass.
        w->resize(500 + 10 * n, 400 + 10 * n);
        const QSize placed = w->size();
        // A shortcut such as Ctrl+Q reaches only the active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        end_run([this, &c] { c.end(*w); });
        start();
        EXPECT_EQ(w->sOpenedFile, path(name)) << c.name;
        EXPECT_EQ(w->size(), placed) << c.name;
    }
    // Gives the signals their default effect again, so that later tests in the same process can be
    // interrupted as usual.
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) std::signal(signal, SIG_DFL);
}

TEST_F(SessionTest, AWindowLeftOffEveryScreenComesBackOnTheNearestOne)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    struct Case {
        const char* name;
        int left, top;
    } cases[] = {
        {"far right", 400000, 600},
        {"far left and above", -400000, -90000},
        {"below", 600, 400000},
    };
    for (const Case& c : cases) {
        // Places are stored in twips, 1440 to the inch: at 96 dots per inch the size is about 533
        // by 400 pixels and 400000 lies some 26667 pixels out. The values are set anew for each
        // case, since the run before may have stored its own.
        store.set("WinStates", "frmMain_LEFT", std::to_string(c.left));
        store.set("WinStates", "frmMain_TOP", std::to_string(c.top));
        store.set("WinStates", "frmMain_WIDTH", "8000");
        store.set("WinStates", "frmMain_HEIGHT", "6000");
        start();
        const QRect placed = w->frameGeometry();
        // At least 90 by 90 pixels must be on the screen; a window wholly outside gives an empty
        // intersection and fails.
        EXPECT_TRUE(screen.intersected(placed).width() >= 90 && screen.intersected(placed).height() >= 90)
            << c.name << " " << placed.x() << "," << placed.y();
        EXPECT_GE(placed.top(), screen.top()) << c.name;  // the title bar stays reachable
    }
}

TEST_F(SessionTest, AMaximisedWindowComesBackMaximisedOverItsLastNormalPlace)
{
    start();
    w->resize(600, 450);
    w->move(20, 10);
    QTest::qWait(WindowKeeper::kSaveDelayMs + 200);  // stored soon after the resize, before any close
    const std::string width = store.get("WinStates", "frmMain_WIDTH", "");
    // The stored width is in twips, so 600 pixels are converted before comparing; at 96 dots per
    // inch that is 9000.
    ASSERT_EQ(width, std::to_string(pixels_to_twips(600, *w)));
    w->showMaximized();
    end_run([this] { w->close(); });
    // The maximised size must not replace the normal one, or leaving the maximised state in the
    // next run would have no smaller size to return to.
    EXPECT_EQ(store.get("WinStates", "frmMain_WIDTH", ""), width);
    start();
    EXPECT_TRUE(w->isMaximized());
}

TEST_F(SessionTest, TheLastFileReopensOnlyWhenItShouldAndItStillExists)
{
    struct Case {
        const char* name;
        bool reopen;
        bool remove;
        std::string command_line;
        QString opened;  // relative to the folder; empty: nothing, the start page instead
    } cases[] = {
        {"reopened", true, false, "", "last.asm"},
        {"switched off", false, false, "", ""},
        {"gone since", true, true, "", ""},
        {"the command line wins", true, false, "other.asm", "other.asm"},
    };
    write_all(path("other.asm"), kProgram);
    for (const Case& c : cases) {
        start();
        open_file("last.asm");
        end_run([this] { w->close(); });
        // Switched between the two runs, when the first has already stored last.asm, so a case
        // differs only in what the next start makes of it.
        store.set("Startup", "ReopenFiles", c.reopen ? "1" : "0");
        if (c.remove) QFile::remove(path("last.asm"));
        ctx->start_folder = dir.path().toStdString();
        // An empty command line stays empty; turned into a path it would name the folder itself.
        start(c.command_line.empty() ? std::string() : path(QString::fromStdString(c.command_line)).toStdString());
        EXPECT_EQ(w->sOpenedFile, c.opened.isEmpty() ? QString() : path(c.opened)) << c.name;
        EXPECT_EQ(w->start_page_shown(), c.opened.isEmpty()) << c.name;
    }
}

}  // namespace
