#pragma once
// Samples and lessons open as the user's own copies in MySource, so nothing the user does
// changes the shipped files (which may not even be writable). The settings store ties each
// copy to its original (section "SampleCopies": the original's path inside Samples, the copy's
// file name), so a copy keeps the user's edits from one opening to the next and can be put
// back to the original.
#include <QString>

struct AppContext;

struct SampleCopy {
    QString path;       // the copy to open; empty when none could be made
    bool made = false;  // made just now (otherwise the user's copy from an earlier opening)
    QString error;      // why no copy could be made
};

// The folder the copies go to: MySource in the writable folder.
QString sample_copy_folder(const AppContext& ctx);
// True for a file inside the program folder's Samples (the lessons included).
bool is_shipped_sample(const QString& path, const AppContext& ctx);
// The user's copy of a shipped sample, made when there is none: named after the original,
// or NAME-2.asm, NAME-3.asm... when a different file of the user already has that name.
SampleCopy working_copy_of(const QString& sample, const AppContext& ctx);
// The shipped original of a copy that working_copy_of made; empty for any other file.
QString original_of_copy(const QString& path, const AppContext& ctx);
// Writes the original's bytes over the copy (a temporary file renamed over it); empty when
// done, otherwise the reason.
QString restore_original(const QString& copy, const QString& original);
