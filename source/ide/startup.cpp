/*
 * Brings the IDE up and takes it down. Main fills one AppContext on its stack and hands it by
 * reference to each step, and later steps read what earlier ones stored: folders, then language
 * texts, the settings store, the output directory, the main window with its options, and the
 * session. Paths in the context are byte strings in the file system's encoding; q and s convert
 * them where Qt is called. END_PROGRAM stores the state, hides the windows and ends the event
 * loop.
 */
#include "ide/startup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include "encoding/encoding_tables.h"
#include "ide/app_context.h"
#include "ide/main_window.h"
#include "ide/message_box.h"
#include "ide/program_icon.h"
#include "ide/session.h"
#include "ide/splash_window.h"
#include "ide/status_text.h"
#include "ide/termination_signals.h"
#include "ide/update_check.h"
#include "platform/analyser/analyser.h"
#include "platform/settings_store_qt.h"
#include "settings/custom_colors.h"
#include "ide/editor_options.h"
#include "settings/language_qt.h"
#include "settings/option_files.h"

namespace {
QString q(const std::string& path)
{
    return path_from_core(path);
}
std::string s(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}
}  // namespace

std::string detect_program_folder(const std::string& executable_folder)
{
    const QDir exe(q(executable_folder));
    if (exe.exists("Samples") || exe.exists("Help")) return s(exe.absolutePath());
    // For /opt/x/bin without either folder this gives /opt/x/share/tarnwick; the result is not
    // tested for existence.
    return s(QDir::cleanPath(exe.absoluteFilePath("../share/tarnwick")));
}

std::string user_data_folder()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME counts as unset, as the XDG base directory rules ask.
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
    // mkpath also creates missing parents and accepts folders that exist, so this can run at every
    // start.
    for (const char* sub : {"Options", "MyBuild", "MySource"}) dir.mkpath(q(writable_folder + "/" + sub));
}

std::string settings_app_name(const std::string& version)
{
    std::string digits;
    // "4.0.8" gives "Tarnwick_v408", so versions with different digits keep separate settings.
    for (char c : version)
        if (c != '.') digits += c;
    return "Tarnwick_v" + digits;
}

void reset_settings_if_no_flag(AppContext& ctx)
{
    // Must run before anything reads these sections; settle_output_directory takes "OutputDir"
    // from "Dirs" soon after.
    if (!ctx.settings || get_load_options_flag(ctx.writable_folder)) return;
    for (const char* section : {"WinStates", "CustColors", "Dirs", "RecentEditor", "RecentEmulator", "Startup", "Session"})
        ctx.settings->delete_section(section);
}

void settle_output_directory(AppContext& ctx)
{
    const std::string saved = ctx.settings ? ctx.settings->get("Dirs", "OutputDir", "[default]") : "[default]";
    // The marker, not a path, stands for the default, so the default follows the writable folder
    // if that changes.
    ctx.output_directory = saved == "[default]" ? ctx.writable_folder + "/MyBuild" : saved;
    QDir().mkpath(q(ctx.output_directory));
}

std::string command_line_text(const QStringList& arguments)
{
    // A name with blanks may arrive unquoted in several pieces, as one command-line text would.
    // It stays as typed: a relative name is looked for from the caller's folder when opened.
    return s(arguments.join(' ').trimmed());
}

void restore_session(AppContext& ctx, MainWindow& main, const std::string& command_line)
{
    const QString folder = last_open_folder(ctx);
    // A folder deleted since the last run is treated like none at all.
    ctx.last_open_folder = folder.isEmpty() || !QFileInfo(folder).isDir() ? ctx.program_folder : path_to_core(folder);
    main.open_at_start(command_line);
}

void END_PROGRAM(AppContext& ctx, MainWindow& main)
{
    if (ctx.program_ended) return;
    // Set before the work starts, so a call arriving while the windows are being hidden returns at
    // once.
    ctx.program_ended = true;
    main.save_session();
    save_options(main.editor(), ctx);
    if (ctx.settings) save_custom_colors(*ctx.settings, ctx.custom_colors);
    // Windows close from the most recently opened one down, each storing its placement.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) (*it)->hide();
    // Comes after the hiding, which still writes placements to the store.
    if (auto* store = dynamic_cast<QSettingsStore*>(ctx.settings)) store->sync();
    QCoreApplication::exit(0);
}

int Main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setWindowIcon(program_icon());  // every window and message box carries it
    AppContext ctx;
    // Taken before setCurrent below moves the process to the program folder; afterwards the
    // caller's folder could not be found out.
    ctx.start_folder = s(QDir::currentPath());
    ctx.program_folder = detect_program_folder(s(QCoreApplication::applicationDirPath()));
    ctx.writable_folder = choose_writable_folder(ctx.program_folder);
    make_writable_folders(ctx.writable_folder);
    // The failure text is in code page 1252 and gets a plain message box, since no main window
    // exists yet.
    if (std::string failure = LOAD_LANGUAGE_FILE(ctx.translations, ctx.writable_folder, ctx.program_folder);
        !failure.empty())
        QMessageBox(QMessageBox::NoIcon, sTitle, from_cp1252(failure), QMessageBox::Ok).exec();
    if (ctx.translations.lang_exists) ctx.update_lang_prefix = Get_UPDATE_URL_Lang_PREFIX(ctx.translations.lang_path);
    ctx.settings_app_name = settings_app_name(TARNWICK_VERSION);
    // The context holds just a pointer to this local, which therefore has to outlive the main
    // window and END_PROGRAM.
    QSettingsStore settings(ctx.settings_app_name);
    ctx.settings = &settings;
    reset_settings_if_no_flag(ctx);
    QDir::setCurrent(q(ctx.program_folder));
    qen_init_analyser();

    SplashWindow splash;
    splash.show();
    // Lets the splash window paint before the loading below keeps the event loop waiting.
    QCoreApplication::processEvents();
    load_encoding_tables();
    QCoreApplication::processEvents();

    settle_output_directory(ctx);
    auto* main = new MainWindow(ctx);
    main->end_program = [&ctx, main] { END_PROGRAM(ctx, *main); };
    QCoreApplication::processEvents();
    ctx.custom_colors = std::string(custom_color_bytes, '\0');
    load_custom_colors(settings, ctx.custom_colors);
    // A first start creates the flag file, so the options saved at exit are read next time.
    if (QStringList damaged = load_options(main->editor(), ctx); !damaged.isEmpty())
        mbox(ctx, main, damaged.join("\r\n"));
    restore_session(ctx, *main, command_line_text(app.arguments().mid(1)));
    main->show();
    splash.hide();
    quit_on_termination_signals(main);
    // A session manager ending the desktop session: what a close would store, stored now.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, main, [main] { main->save_session(); });

    const int code = app.exec();
    // Needed when the loop was ended by other means, such as the quit after a termination signal;
    // after a normal end the flag makes it do nothing.
    END_PROGRAM(ctx, *main);
    // Deleted here, while the settings and the context it refers to still exist.
    delete main;
    return code;
}
