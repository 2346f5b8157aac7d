#pragma once
// Zip archives over libzip: the database backups and the template archive.
// Every call answers a result and leaves a Portuguese message in `error`
// when it fails; nothing throws.
#include <QString>
#include <QStringList>
#include <functional>

namespace archive {

struct ZipResult {
    bool ok = false;
    QString error;                // why it failed (empty on success)
    QStringList files;            // extraction: the files written, in archive order
    explicit operator bool() const { return ok; }
};

// Creates `zipPath` (replacing an existing archive only once the new one is
// complete) with one entry per file of `files`, in list order, at the root of
// the archive (no folders), named by the file's own name and deflated at the
// fastest level. A non-empty password enciphers every entry (AES-256). The
// archive is readable and writable by its owner only. `progress`, when
// given, is called now and then while the archive is written, with the part
// done (0 to 1).
ZipResult createZip(const QString& zipPath, const QStringList& files, const QString& password = {},
                    const std::function<void(double)>& progress = {});

// As createZip, but never replaces a file: the archive is written under a
// work name beside `zipPath` ("<name>.XXXXXX") and, once complete, takes
// `zipPath` or, when that name is taken, the first free one of
// "<name>_2.zip", "<name>_3.zip", ... in one step that fails when the name
// exists. `files` of the result holds the one name taken.
ZipResult createNewZip(const QString& zipPath, const QStringList& files, const QString& password = {},
                       const std::function<void(double)>& progress = {});

// Extracts every entry of `zipPath` into `folder` (created when missing),
// overwriting files of the same name. Nothing is written unless every entry
// name stays inside the folder (absolute names, drive letters and ".." are
// refused) and every entry's data reads back with its checksum; the files
// are then put in place together. Folder entries make folders; an entry
// never writes through a link that already lies in the folder.
ZipResult extractZip(const QString& zipPath, const QString& folder, const QString& password = {});

// The names of the archive's entries, in archive order.
ZipResult listZip(const QString& zipPath);

// The path below the target folder where an entry lands ("a/b.txt"), with
// "\" taken as a separator too; empty when the name would leave the folder or
// names nothing. A folder entry keeps its trailing "/".
QString safeEntryPath(const QString& entryName);

}  // namespace archive
