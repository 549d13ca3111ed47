/*
 * Gives the user an editable copy of a shipped sample and finds the way back from copy to
 * original. working_copy_of first looks for a recorded copy, and otherwise picks a name, writes
 * the file and records it. original_of_copy has no reverse record: it searches the samples for the
 * one whose record names the copy. Both directions build the key with key_of, so a change to its
 * form would cut existing copies off from their originals.
 */
#include "ide/sample_copies.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <optional>

#include "ide/app_context.h"
#include "platform/settings_store.h"
#include "ide/status_text.h"

namespace {

const char* const record_section = "SampleCopies";

QString samples_folder(const AppContext& ctx)
{
    // canonicalPath resolves links and is empty when the folder does not exist; callers test for
    // that.
    return QDir(path_from_core(ctx.program_folder) + "/Samples").canonicalPath();
}

// The record's key: the original's path inside Samples, e.g. "lessons/01_registers.asm".
QString key_of(const QString& sample, const AppContext& ctx)
{
    return QDir(samples_folder(ctx)).relativeFilePath(QFileInfo(sample).canonicalFilePath());
}

QString recorded_name(const QString& key, const AppContext& ctx)
{
    return ctx.settings ? QString::fromStdString(ctx.settings->get(record_section, key.toStdString(), {})) : QString();
}

std::optional<QByteArray> bytes_of(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = path + ": " + file.errorString();
        return std::nullopt;
    }
    return file.readAll();
}

QString write_bytes(const QString& path, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failure before
    // that leaves the old content in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return path + ": " + file.errorString();
    return {};
}

bool holds(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.size() == bytes.size() && file.readAll() == bytes;
}

// The original's name, or NAME-2.asm, NAME-3.asm...: the first that is free or already holds
// exactly the original (a copy nobody has changed yet).
QString copy_name(const QString& folder, const QFileInfo& original, const QByteArray& bytes)
{
    const QString suffix = original.suffix().isEmpty() ? QString() : "." + original.suffix();
    // An edited "a.asm" is passed over and "a-2.asm" is tried next. An unchanged copy is taken
    // again, so no duplicates pile up.
    for (int n = 1;; ++n) {
        const QString name =
            n == 1 ? original.fileName() : original.completeBaseName() + "-" + QString::number(n) + suffix;
        const QString target = folder + "/" + name;
        if (!QFileInfo::exists(target) || holds(target, bytes)) return name;
    }
}

}  // namespace

QString sample_copy_folder(const AppContext& ctx)
{
    return path_from_core(ctx.writable_folder) + "/MySource";
}

bool is_shipped_sample(const QString& path, const AppContext& ctx)
{
    const QString folder = samples_folder(ctx);
    const QFileInfo info(path);
    // The added "/" keeps a neighbour such as "Samples2" from matching. With an empty folder the
    // prefix would be "/" alone and fit any absolute Unix path, hence the first test.
    return !folder.isEmpty() && info.isFile() && info.canonicalFilePath().startsWith(folder + "/");
}

SampleCopy working_copy_of(const QString& sample, const AppContext& ctx)
{
    const QString folder = sample_copy_folder(ctx);
    const QString key = key_of(sample, ctx);
    // A recorded copy is returned without comparing it with the original, as it may hold the
    // user's edits. If the user deleted it, a new one is made below.
    if (const QString name = recorded_name(key, ctx); !name.isEmpty() && QFileInfo(folder + "/" + name).isFile())
        return {folder + "/" + name, false, {}};

    SampleCopy copy;
    const auto bytes = bytes_of(sample, copy.error);
    if (!bytes) return copy;
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
        copy.error = folder + ": " + QObject::tr("not a folder that can be created");
        return copy;
    }
    const QString name = copy_name(folder, QFileInfo(sample), *bytes);
    const QString target = folder + "/" + name;
    // A target that exists here already holds the original's bytes (see copy_name), so it is used
    // as it is and made stays false.
    if (!QFileInfo::exists(target)) {
        if (copy.error = write_bytes(target, *bytes); !copy.error.isEmpty()) return copy;
        copy.made = true;
    }
    if (ctx.settings) ctx.settings->set(record_section, key.toStdString(), name.toStdString());
    copy.path = target;
    return copy;
}

QString original_of_copy(const QString& path, const AppContext& ctx)
{
    const QFileInfo info(path);
    const QString folder = QDir(sample_copy_folder(ctx)).canonicalPath();
    // Only files directly in the copy folder qualify, not those in its subfolders.
    if (folder.isEmpty() || !info.isFile() || info.canonicalPath() != folder) return {};
    const QString samples = samples_folder(ctx);
    if (samples.isEmpty()) return {};
    QDirIterator it(samples, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString original = it.next();
        if (recorded_name(key_of(original, ctx), ctx) == info.fileName()) return original;
    }
    return {};
}

QString restore_original(const QString& copy, const QString& original)
{
    QString error;
    const auto bytes = bytes_of(original, error);
    // The original is read first; if it cannot be opened, the copy is not touched.
    return bytes ? write_bytes(copy, *bytes) : error;
}
