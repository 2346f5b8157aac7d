#pragma once
// Where a restored file lands: folders made below the restore folder without
// following links, and the file written under a temporary name and renamed
// over its target only once all its bytes are in.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <memory>
#include <optional>

namespace bck {

enum class FolderResult { Ready, Missing, Unsafe };

// Makes `root` (with every missing parent) and then each of `steps` below
// it. Unsafe when one of the steps already exists as a link; Missing when a
// folder cannot be made.
FolderResult prepareFolder(const QString& root, const QStringList& steps);

class PendingFile {
public:
    // Opens a new temporary file in the target's folder.
    bool open(const QString& target);
    bool isOpen() const { return file_ != nullptr; }
    QFile& file() { return *file_; }
    const QString& target() const { return target_; }
    // Flushes, stamps the last-write time when one is given, and renames the
    // file over its target (replacing a file or link of that name, never
    // writing through a link). False when any step fails; the temporary file
    // is then gone.
    bool commit(const std::optional<QDateTime>& lastWrite);
    void discard();

private:
    std::unique_ptr<QTemporaryFile> file_;
    QString target_;
};

}  // namespace bck
