#pragma once
// Start-up and shutdown of the IDE: folders, settings, tables, the main window, the file named
// on the command line; END_PROGRAM is the one way out.
#include <QStringList>
#include <string>

struct AppContext;

// The folder of the executable when it holds Samples/ or Help/ (the build folder), otherwise
// ../share/tarnwick beside it (installed).
std::string detect_program_folder(const std::string& executable_folder);
// $XDG_DATA_HOME/tarnwick, by default ~/.local/share/tarnwick.
std::string user_data_folder();
// The program folder when it is a writable folder, otherwise user_data_folder().
std::string choose_writable_folder(const std::string& program_folder);
// Creates Options/, MyBuild/ and MySource/ in the writable folder.
void make_writable_folders(const std::string& writable_folder);
// "Tarnwick_v" and the digits of the version "major.minor.revision".
std::string settings_app_name(const std::string& version);
// Without Options/LoadFlag.dat the remembered sections of the settings store are cleared, the
// start-up switches and the last session's files among them.
void reset_settings_if_no_flag(AppContext& ctx);
// "OutputDir" of "Dirs": "[default]" is MyBuild in the writable folder; the folder is created.
void settle_output_directory(AppContext& ctx);
// The source named on the command line (the arguments after the program) as one text, as typed.
std::string command_line_text(const QStringList& arguments);

int Main(int argc, char** argv);
class MainWindow;
// After the options are loaded: the Open dialog's folder as the last run left it (the program
// folder before any), then the files to open and the start page (MainWindow::open_at_start).
void restore_session(AppContext& ctx, MainWindow& main, const std::string& command_line);
// Saves the options of the main window's editor and the custom colours, closes the windows and
// ends the event loop; later calls do nothing.
void END_PROGRAM(AppContext& ctx, MainWindow& main);
