#pragma once
// Files that hold register data (the error log, movement archives and their
// protocols, saved reports) are readable and writable by their owner only.
#include <QFile>
#include <QString>

namespace sys {

inline constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Opens `file` with `mode` (a writing mode): a file it creates is made with
// mode 0600, an existing one is narrowed to 0600 first. False when the file
// cannot be opened or narrowed (the file's error string says why).
bool openOwnerOnly(QFile& file, QIODevice::OpenMode mode);

// Narrows an existing file to mode 0600; true when it is so, or when there
// is no such file.
bool restrictToOwner(const QString& path);

// A file written whole or not at all, readable by its owner only from its
// first byte: the bytes go to a work file beside the target ("<name>.parcial",
// created new with mode 0600), which commit() moves over the target in one
// step. A file of that name it replaces leaves nothing behind, its mode
// neither; the work file of a run that did not commit is deleted.
class OwnerOnlySaveFile {
public:
    explicit OwnerOnlySaveFile(const QString& path);
    ~OwnerOnlySaveFile();
    OwnerOnlySaveFile(const OwnerOnlySaveFile&) = delete;
    OwnerOnlySaveFile& operator=(const OwnerOnlySaveFile&) = delete;

    // Creates the work file (deleting one an earlier run left).
    bool open();
    // The work file, to write into.
    QFile& device() { return work_; }
    QString workFileName() const { return work_.fileName(); }
    // Writes the work file out and moves it over the target.
    bool commit();
    // Why open, a write or commit failed.
    QString errorString() const { return error_.isEmpty() ? work_.errorString() : error_; }

private:
    QString path_;
    QFile work_;
    QString error_;
    bool committed_ = false;
};

}  // namespace sys
