#include "ide/startup.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QFile>
#include <functional>
#include <memory>

#include "encoding/encoding_tables.h"
#include "ide/app_context.h"
#include "ide/frmDat.h"
#include "ide/status_text.h"
#include "ide/update_check.h"
#include "platform/analyser/analyser.h"
#include "platform/settings_store_qt.h"

namespace {
QString q(const std::string& path) { return path_from_core(path); }
std::string s(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The first of the writable and the program folder that holds the file.
std::string data_file(const AppContext& ctx, const char* name)
{
    for (const std::string& folder : {ctx.writable_folder, ctx.program_folder})
        if (QFileInfo::exists(q(folder + "/" + name))) return folder + "/" + name;
    return {};
}

struct MainWindow {
    QWidget* window = nullptr;
    std::function<void(const std::string&)> open_file;
};

// Stands in for the main window until it is built: shows the opened source read-only.
MainWindow create_main_window(AppContext&)
{
    auto* w = new QMainWindow;
    w->setWindowTitle(sTitle);
    auto* text = new QPlainTextEdit(w);
    text->setReadOnly(true);
    w->setCentralWidget(text);
    w->resize(800, 600);
    w->setAttribute(Qt::WA_DeleteOnClose);
    return {w, [text](const std::string& path) {
                QFile f(q(path));
                if (f.open(QIODevice::ReadOnly)) text->setPlainText(QString::fromUtf8(f.readAll()));
            }};
}

bool program_ended = false;
}  // namespace

std::string detect_program_folder(const std::string& executable_folder)
{
    const QDir exe(q(executable_folder));
    if (exe.exists("Samples") || exe.exists("Help")) return s(exe.absolutePath());
    return s(QDir::cleanPath(exe.absoluteFilePath("../share/tarnwick")));
}

std::string user_data_folder()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + "/.local/share";
    return s(QDir::cleanPath(base + "/tarnwick"));
}

std::string choose_writable_folder(const std::string& program_folder)
{
    const QFileInfo info(q(program_folder));
    if (info.isDir() && info.isWritable()) return program_folder;
    return user_data_folder();
}

void make_writable_folders(const std::string& writable_folder)
{
    QDir dir;
    for (const char* sub : {"Options", "MyBuild", "MySource"}) dir.mkpath(q(writable_folder + "/" + sub));
}

std::string settings_app_name(const std::string& version)
{
    std::string digits;
    for (char c : version)
        if (c != '.') digits += c;
    return "Tarnwick_v" + digits;
}

void reset_settings_if_no_flag(AppContext& ctx)
{
    if (!ctx.settings || QFileInfo::exists(q(ctx.writable_folder + "/Options/LoadFlag.dat"))) return;
    for (const char* section : {"WinStates", "CustColors", "Dirs", "RecentEditor", "RecentEmulator"})
        ctx.settings->delete_section(section);
}

void settle_output_directory(AppContext& ctx)
{
    const std::string saved = ctx.settings ? ctx.settings->get("Dirs", "OutputDir", "[default]") : "[default]";
    ctx.output_directory = saved == "[default]" ? ctx.writable_folder + "/MyBuild" : saved;
    QDir().mkpath(q(ctx.output_directory));
}

std::string command_line_path(const QStringList& arguments)
{
    // A name with blanks may arrive unquoted in several pieces, as one command-line text would.
    QString text = arguments.join(' ').trimmed();
    if (text.size() >= 2 && text.startsWith('"') && text.endsWith('"')) text = text.mid(1, text.size() - 2);
    return s(text);
}

void END_PROGRAM(AppContext& ctx)
{
    if (program_ended) return;
    program_ended = true;
    if (auto* store = dynamic_cast<QSettingsStore*>(ctx.settings)) store->sync();
    // Windows close from the most recently opened one down.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) (*it)->hide();
    QCoreApplication::exit(0);
}

int Main(int argc, char** argv)
{
    QApplication app(argc, argv);
    AppContext ctx;
    ctx.program_folder = detect_program_folder(s(QCoreApplication::applicationDirPath()));
    ctx.writable_folder = choose_writable_folder(ctx.program_folder);
    make_writable_folders(ctx.writable_folder);
    if (std::string lang = data_file(ctx, "_lang.dat"); !lang.empty())
        ctx.update_lang_prefix = Get_UPDATE_URL_Lang_PREFIX(lang);
    ctx.settings_app_name = settings_app_name(TARNWICK_VERSION);
    QSettingsStore settings(ctx.settings_app_name);
    ctx.settings = &settings;
    reset_settings_if_no_flag(ctx);
    QDir::setCurrent(q(ctx.program_folder));
    qen_init_analyser();

    frmDat splash;
    splash.show();
    QCoreApplication::processEvents();
    load_encoding_tables();
    QCoreApplication::processEvents();

    settle_output_directory(ctx);
    MainWindow main = create_main_window(ctx);
    QCoreApplication::processEvents();
    ctx.last_open_folder = ctx.program_folder;
    if (std::string path = command_line_path(app.arguments().mid(1)); !path.empty()) main.open_file(path);
    main.window->show();
    splash.hide();

    const int code = app.exec();
    END_PROGRAM(ctx);
    return code;
}
