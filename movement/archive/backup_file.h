#pragma once
// TBackupFile packs a list of files into a movement archive (.bck) and
// restores such an archive into a folder.
//
// Nothing leaves the component as an exception. A run answers a Boolean;
// what the format's own code raised as an exception ("Cannot read archive",
// "Invalid archive type", a read error, a file that cannot be opened while
// sizes are taken) ends the run and is kept in RaisedError(), which callers
// that must tell "failed" from "answered False" consult. Error codes 1 to 7
// are recorded in ErrorCode() and reported once, at the end of the run,
// through OnError (or Prompts.showError when OnError is not set).
//
// On this system a stored name is the file's absolute path with "\" for
// every separator and the letters A to Z lower-cased; the file on disk keeps
// its case. Restoring never writes outside the folder it is given: names
// with "..", absolute names and folders that are links are refused (error
// 1), and each file is written under a temporary name that replaces the
// target only when all its bytes are in. There is no archive attribute: in
// the incremental mode every file counts as changed, and SetArchiveFlag
// changes nothing on disk.

#include <QDateTime>
#include <QIODevice>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

#include "movement/archive/chunk_codec.h"

class QFile;
namespace bck { class PendingFile; }

enum TBackupMode { bmAll, bmIncremental };
enum TCompressionLevel { clFastest, clNone, clDefault, clMax };
enum TRestoreMode { rmAll, rmNoOverwrite, rmNewer, rmExisting, rmExistingNewer };
using TPercentage = int;

class TBackupFile;

using TProgressEvent = std::function<void(TBackupFile& sender, const QString& filename, TPercentage percent, bool& cont)>;
using TNeedDiskEvent = std::function<void(TBackupFile& sender, quint16 diskId, bool& cont)>;
// `fa` is the archived DOS date-time. The handler may change the target
// path and the decision; a changed path is used as given.
using TRestoreFileEvent = std::function<void(TBackupFile& sender, QString& filename, qint32 fa, bool& doRestore)>;
// Sees a restored file, still open, before its time is set and it takes its
// name.
using TFileRestoredEvent = std::function<void(TBackupFile& sender, QString& filename, QIODevice& stream)>;
using TBackupErrorEvent = std::function<void(TBackupFile& sender, int error, const QString& errString)>;

// The two questions the component asks a person. The program connects them
// to its message boxes; when they are not set the component asks no one:
// the writer goes on to the next volume, the reader goes on when the
// volume's file is there, and an error message is only kept (ErrorText()).
struct ArchivePrompts {
    std::function<bool(const QString& text)> askOkCancel;  // information, OK and Cancel
    std::function<void(const QString& text)> showError;    // error, OK
};

class TBackupFile {
public:
    TBackupFile();
    ~TBackupFile();
    TBackupFile(const TBackupFile&) = delete;
    TBackupFile& operator=(const TBackupFile&) = delete;

    // Settings, with the values the movement module uses.
    QString BackupTitle;
    TCompressionLevel CompressionLevel = clFastest;
    TRestoreMode RestoreMode = rmAll;
    qint32 MaxSize = 0;  // bytes per volume; 0 is one volume of any size
    bool SetArchiveFlag = false;
    bool RestoreFullPath = false;
    bool SaveFileID = false;

    TProgressEvent OnProgress;
    TNeedDiskEvent OnNeedDisk;
    TRestoreFileEvent OnRestoreFile;
    TFileRestoredEvent OnFileRestored;
    TBackupErrorEvent OnError;
    ArchivePrompts Prompts;

    // Used for the archive name ":STREAM"; set by the owner, never closed or
    // freed here. A stream archive has one volume whatever MaxSize says.
    QIODevice* BackupStream = nullptr;
    QIODevice* RestoreStream = nullptr;

    QString GetVersion() const { return QStringLiteral("5.10"); }
    void SetVersion(const QString&) {}
    TBackupMode GetBackupMode() const { return backupMode_; }
    // Changing to bmIncremental also turns SetArchiveFlag on.
    void SetBackupMode(TBackupMode mode);

    // `list`: file paths, masks (* and ?, matched without regard to case) or
    // masks followed by " /s" for every subfolder too. True only when the
    // archive's end marker was written and the archive closed cleanly.
    bool Backup(const QStringList& list, const QString& archive);
    // `folder` empty: names are restored as relative paths below the
    // current folder. True when no error was recorded, nothing was raised
    // and the run was not cancelled. A missing archive file answers False
    // at once.
    bool Restore(const QString& archive, const QString& folder);

    // Expands one entry of a backup list into the working list (a running
    // backup calls it for each entry; WorkingList() shows the result).
    void AddFiles(const QString& entry);
    QStringList WorkingList() const;  // stored names, in archive order

    // Reports an error code through OnError or Prompts.showError.
    void DoError(int code);
    static QString ErrorMessage(int code);

    // State of the running or last run.
    bool Busy() const { return busy_; }
    int ErrorCode() const { return errorCode_; }
    QString ErrorText() const { return errorCode_ ? ErrorMessage(errorCode_) : QString(); }
    const QString& RaisedError() const { return raised_; }
    qint32 FileCount() const { return fileCount_; }
    quint32 TotalSize() const { return totalSize_; }
    qint32 FilesDone() const { return filesDone_; }
    qint64 BytesProcessed() const { return processed_; }
    const QString& CurrentFile() const { return currentFile_; }

private:
    struct Item {
        QString path;  // on disk
        QString name;  // as stored
    };

    void resetRun();
    void record(int code);
    void progress();
    bool askForDisk(quint16 volume, const QString& waitFor);
    int zlibLevel() const;

    // Writing.
    void expandFolder(const QString& folder, const QString& mask, bool recurse);
    void addFound(const QString& path);
    void writeFileData(QFile& source);
    void openVolume(const QString& path);
    void closeVolume();
    bool writeFileIdList(const QList<QByteArray>& lines, const QString& folder);

    // Reading.
    bool readFileData(QIODevice& in, QIODevice* target, bool write);
    void restoreRecords(QIODevice*& in, const QString& root, bool folderGiven);
    bool restoreFileRecord(const QByteArray& rawName, QIODevice& in, const QString& root, bool folderGiven);
    void commitPending();
    void openReadVolume(const QByteArray& record, QIODevice*& in);

    TBackupMode backupMode_ = bmAll;

    // Run state.
    bool busy_ = false;
    bool cont_ = false;
    int errorCode_ = 0;
    QString raised_;
    qint32 fileCount_ = 0;
    quint32 totalSize_ = 0;
    qint32 filesDone_ = 0;
    qint64 processed_ = 0;
    QString currentFile_;

    QList<Item> working_;
    QSet<QString> workingNames_;
    QString archiveName_;  // as given, for the volumes
    QString archiveKey_;   // as it would be stored, to leave the archive out
    bool toStream_ = false;
    QIODevice* out_ = nullptr;
    std::unique_ptr<QFile> volume_;
    quint16 volumeNumber_ = 1;
    qint64 remaining_ = 0;
    std::unique_ptr<bck::PendingFile> pending_;
    qint32 pendingDate_ = 0;
    std::array<char, bck::kChunkSize> inBuffer_{};
    std::array<char, bck::kChunkSize> outBuffer_{};
};
