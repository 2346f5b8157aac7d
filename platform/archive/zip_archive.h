#pragma once
// Zip archives over libzip: the database backups and the template archive.
// Every call answers a result and leaves a Portuguese message in `error`
// when it fails; nothing throws.
#include <QString>
#include <QStringList>
#include <functional>

namespace archive {

// Why an extraction was refused, where the caller tells the user more than
// that the archive could not be extracted.
enum class ZipRefusal {
    None,
    NotAnArchive,   // no such file, or not a zip archive that can be read
    Missing,        // an entry the caller requires is not in the archive
    BadName,        // an entry's name would leave the folder
    Encrypted,      // an entry to extract is enciphered and no password was given
    Damaged,        // an entry's data does not read back (checksum, compression)
    NoSpace,        // the entries would not fit in the folder's free space
    SizeMismatch,   // an entry's data is longer or shorter than it declares
};

struct ZipResult {
    bool ok = false;
    QString error;                // why it failed (empty on success)
    QStringList files;            // extraction: the files written, in archive order
    ZipRefusal refusal = ZipRefusal::None;
    explicit operator bool() const { return ok; }
};

// What an extraction takes from an archive and what it leaves free.
struct ExtractLimits {
    // Only the entries at the archive's root with these names (compared
    // without regard to case; the first entry of a name counts) are
    // extracted; the others are passed over. Empty: every entry.
    QStringList only;
    // Every name of `only` must be in the archive: an archive without one
    // of them is refused (Missing) before anything is written.
    bool requireAll = false;
    // Bytes the folder's file system must still have free once the entries
    // are written.
    qint64 spareBytes = 0;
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

// Extracts the entries of `zipPath` (every one, or those `limits` names)
// into `folder` (created when missing), overwriting files of the same name.
// Nothing is written unless every entry name stays inside the folder
// (absolute names, drive letters and ".." are refused), no entry to extract
// is enciphered when no password is given, and the declared sizes of the
// entries to extract, with `limits.spareBytes`, fit in the folder's free
// space. `refusal` of the result says why an archive was refused. Each entry is read up to its declared size only and
// must end there with its checksum right: one that inflates past it (or
// ends short) is refused. Only when every entry read back whole are the
// files put in place, together. Folder entries make folders; an entry never
// writes through a link that already lies in the folder.
ZipResult extractZip(const QString& zipPath, const QString& folder, const QString& password = {},
                     const ExtractLimits& limits = {});

// The names of the archive's entries, in archive order.
ZipResult listZip(const QString& zipPath);

// The path below the target folder where an entry lands ("a/b.txt"), with
// "\" taken as a separator too; empty when the name would leave the folder or
// names nothing. A folder entry keeps its trailing "/".
QString safeEntryPath(const QString& entryName);

}  // namespace archive
