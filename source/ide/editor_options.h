#pragma once
// The option files as snapshots of the source editor: taken from it on save, put back at start.
#include <QString>
#include <QStringList>

#include "settings/option_files.h"

class QsciEditor;
struct AppContext;

EditorOptions capture_editor_options(const QsciEditor& editor, const AppContext& ctx);
// False when the editor refused the hot-key table (left unchanged).
bool apply_loaded_options(QsciEditor& editor, AppContext& ctx, const LoadedOptions& loaded);

// Problems as the user reads them (translated prefix, the file, the reason).
QStringList describe(const AppContext& ctx, const std::vector<OptionProblem>& problems);

// Writes the option files from the editor; the returned lines describe what failed.
QStringList save_options(QsciEditor& editor, const AppContext& ctx);
// At start: loads the option files into the editor (first-start rules in the core);
// the returned lines describe damaged files that were left out.
QStringList load_options(QsciEditor& editor, AppContext& ctx);
