/*
 * Writes and reads zip archives through libzip, turning library errors into a ZipResult instead of
 * exceptions. Creation queues the input files on an open archive and produces all output in the
 * final close; the variant that never replaces a file runs the same creation under a random work
 * name and then renames. Extraction goes in strict passes: check every name and size, weigh the
 * free space, inflate into temporary files beside the targets, and only then rename them. Owning
 * handles clean up on early returns, so an unfinished archive is discarded and unfinished
 * temporary files are deleted.
 */
#include "platform/archive/zip_archive.h"

#include "platform/sys/durable_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cstring>
#include <limits>
#include <cstdio>
#include <memory>
#include <vector>
#include <zip.h>

namespace archive {

namespace {

// The text belongs to the error object, so it is copied into a QString; openErrorText depends on
// that copy, as it finalises the error before returning.
QString libzipText(zip_error_t* error) { return QString::fromLocal8Bit(zip_error_strerror(error)); }

// Used where no archive handle exists to ask for an error: zip_open and zip_fclose give back a
// bare code, which needs an error object built around it to become text.
QString openErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = libzipText(&error);
    zip_error_fini(&error);
    return text;
}

// The default refusal None marks failures the archive is not to blame for, such as a folder that
// cannot be made or a disk write that fails.
ZipResult failure(const QString& text, ZipRefusal refusal = ZipRefusal::None) {
    ZipResult r;
    r.error = text;
    r.refusal = refusal;
    return r;
}

// Closes the archive without writing anything when it is still open.
struct ArchiveCloser {
    void operator()(zip_t* za) const { zip_discard(za); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveCloser>;

// Returns null with `error` filled on failure. The consistency check makes libzip compare the
// local headers with the central directory, so an archive whose two descriptions disagree is
// refused here, before any entry is looked at.
ArchivePtr openForReading(const QString& zipPath, const QString& password, QString& error) {
    if (!QFileInfo(zipPath).isFile()) {
        error = QStringLiteral("Arquivo compactado não encontrado: %1").arg(zipPath);
        return nullptr;
    }
    int code = 0;
    ArchivePtr za(zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!za) {
        error = QStringLiteral("Arquivo compactado inválido: %1 (%2)").arg(zipPath, openErrorText(code));
        return nullptr;
    }
    // Set on the handle because copyEntry opens entries without passing a password; libzip then
    // falls back to this default for enciphered entries.
    if (!password.isEmpty()) zip_set_default_password(za.get(), password.toUtf8().constData());
    return za;
}

// libzip hands names back as UTF-8 after guessing their stored encoding. A name it cannot give
// becomes an empty string, which safeEntryPath rejects, so extraction refuses such an archive.
QString entryName(zip_t* za, zip_uint64_t index) {
    const char* name = zip_get_name(za, index, ZIP_FL_ENC_GUESS);
    return name ? QString::fromUtf8(name) : QString();
}

// Makes each folder of `relative` below `root`, refusing to step through a
// link or a file.
bool makeFolders(const QString& root, const QString& relative, QString& error) {
    // Goes down one level at a time, so "a/b" under root tests and makes root/a, then root/a/b. A
    // single mkpath would follow a link lying at any level; here each level is tested before the
    // next is built on it.
    QString at = root;
    for (const QString& step : relative.split(u'/', Qt::SkipEmptyParts)) {
        at += u'/' + step;
        const QFileInfo info(at);
        // The link test comes first and on its own because exists() follows links: a dangling link
        // reports false there and would otherwise look like a free name.
        if (info.isSymLink() || (info.exists() && !info.isDir())) {
            error = QStringLiteral("A pasta %1 não pode receber arquivos extraídos").arg(at);
            return false;
        }
        if (!info.exists() && !QDir().mkdir(at)) {
            error = QStringLiteral("Não foi possível criar a pasta %1").arg(at);
            return false;
        }
    }
    return true;
}

// One extracted entry, written under a temporary name beside its target.
struct Pending {
    // The temporary file deletes itself when destroyed, so dropping a Pending undoes its
    // extraction. It is held by pointer because QTemporaryFile cannot be moved, while Pending has
    // to move into a vector.
    std::unique_ptr<QTemporaryFile> file;
    QString target;
};

// Copies entry `index` into `out`, reading no more than `declared` bytes
// (its size in the archive's directory): an entry that would inflate past
// it, or ends short of it, is refused as such.
bool copyEntry(zip_t* za, zip_uint64_t index, zip_uint64_t declared, QFile& out, QString& error,
               ZipRefusal& refusal) {
    // From here the entry handle is closed by hand, so failures inside the loop break out instead
    // of returning, and zip_fclose runs on every path.
    zip_file_t* in = zip_fopen_index(za, index, 0);
    if (!in) {
        error = libzipText(zip_get_error(za));
        refusal = ZipRefusal::Damaged;
        return false;
    }
    std::vector<char> buffer(1 << 16);
    zip_uint64_t left = declared;
    bool ok = true;
    for (;;) {
        // Once the declared size is in, one more byte is asked for: the end
        // of the data must come there (libzip checks the checksum at it).
        const zip_uint64_t wanted = left > 0 ? std::min<zip_uint64_t>(left, buffer.size()) : 1;
        const zip_int64_t n = zip_fread(in, buffer.data(), wanted);
        if (n < 0) {
            error = libzipText(zip_file_get_error(in));
            refusal = ZipRefusal::Damaged;
            ok = false;
            break;
        }
        if (n == 0) {
            if (left > 0) {
                error = QStringLiteral("a entrada termina antes do tamanho que declara (%1 bytes)").arg(declared);
                refusal = ZipRefusal::SizeMismatch;
                ok = false;
            }
            break;
        }
        // Data arriving with nothing left to read is the excess byte; it is rejected before the
        // write, so the output never grows past the declared size.
        if (left == 0) {
            error = QStringLiteral("a entrada passa do tamanho que declara (%1 bytes)").arg(declared);
            refusal = ZipRefusal::SizeMismatch;
            ok = false;
            break;
        }
        // A failed write leaves `refusal` untouched: the fault lies with the disk and not the
        // archive.
        if (out.write(buffer.data(), n) != n) {
            error = out.errorString();
            ok = false;
            break;
        }
        left -= zip_uint64_t(n);
    }
    // Closing can report an error of its own, but it is only taken when the loop succeeded, so
    // that the first and more precise message survives.
    const int closeCode = zip_fclose(in);
    if (ok && closeCode != 0) {
        error = openErrorText(closeCode);
        refusal = ZipRefusal::Damaged;
        ok = false;
    }
    // QFile buffers its writes, so a full disk may show up only at this flush; without it the
    // entry would count as whole.
    if (ok && !out.flush()) {
        error = out.errorString();
        ok = false;
    }
    return ok;
}

// Rounds up to whole units of 2^20 bytes: 1 byte gives "1", 1048576 gives "1" and 1048577 gives
// "2".
QString megabytes(qint64 bytes) { return QString::number((bytes + (1 << 20) - 1) >> 20); }

}  // namespace

QString safeEntryPath(const QString& entryName) {
    QString name = entryName;
    // Backslashes are converted before any test, so "\x" is caught as absolute and "a\..\b" is
    // split into its steps like "a/../b".
    name.replace(u'\\', u'/');
    if (name.startsWith(u'/')) return {};
    const bool folder = name.endsWith(u'/');
    QStringList kept;
    for (const QString& step : name.split(u'/', Qt::SkipEmptyParts)) {
        if (step == QLatin1String(".")) continue;
        // Only a step that is exactly ".." is refused; "..a" is an ordinary name. The colon rules
        // out drive letters, and a zero character would cut the name short once it reaches the
        // system as a C string.
        if (step == QLatin1String("..") || step.contains(u':') || step.contains(QChar(0))) return {};
        kept << step;
    }
    if (kept.isEmpty()) return {};
    // Empty and "." steps are gone by now: "a//./b/" becomes "a/b/". The trailing slash is put
    // back because extractZip tells folders from files by it alone.
    return kept.join(u'/') + (folder ? QStringLiteral("/") : QString());
}

ZipResult createZip(const QString& zipPath, const QStringList& files, const QString& password,
                    const std::function<void(double)>& progress) {
    // An empty list is refused up front, since libzip removes the file of an archive that has no
    // entries instead of writing one.
    if (files.isEmpty()) return failure(QStringLiteral("Nenhum arquivo para compactar em %1").arg(zipPath));
    for (const QString& f : files) {
        if (!QFileInfo(f).isFile()) return failure(QStringLiteral("Arquivo não encontrado: %1").arg(f));
    }
    int code = 0;
    ArchivePtr za(zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!za) {
        return failure(QStringLiteral("Não foi possível criar o arquivo %1 (%2)").arg(zipPath, openErrorText(code)));
    }
    const QByteArray pw = password.toUtf8();
    for (const QString& f : files) {
        // Covers the file from offset 0 to its end. This only describes the source: the contents
        // are read during zip_close, so the input files must stay in place and unchanged until
        // then.
        zip_source_t* src = zip_source_file(za.get(), QFile::encodeName(f).constData(), 0, -1);
        const QByteArray name = QFileInfo(f).fileName().toUtf8();
        // Without an overwrite flag, a name already in the archive is an error. As folders are
        // dropped from names, "/a/x.db" and "/b/x.db" in one list make the whole call fail.
        zip_int64_t index = src ? zip_file_add(za.get(), name.constData(), src, ZIP_FL_ENC_GUESS) : -1;
        if (index < 0) {
            // zip_file_add takes ownership of the source only when it succeeds; after a failure it
            // is still ours to free.
            if (src) zip_source_free(src);
            return failure(QStringLiteral("Não foi possível incluir %1 em %2 (%3)")
                               .arg(f, zipPath, libzipText(zip_get_error(za.get()))));
        }
        const auto i = static_cast<zip_uint64_t>(index);
        bool ok = zip_set_file_compression(za.get(), i, ZIP_CM_DEFLATE, 1) == 0;
        if (ok && !pw.isEmpty()) ok = zip_file_set_encryption(za.get(), i, ZIP_EM_AES_256, pw.constData()) == 0;
        if (!ok) {
            return failure(QStringLiteral("Não foi possível incluir %1 em %2 (%3)")
                               .arg(f, zipPath, libzipText(zip_get_error(za.get()))));
        }
    }
    if (progress) {
        // The C callback cannot carry captures, so the std::function travels as the state pointer.
        // It is called only as const, which makes the cast harmless, and `progress` outlives
        // zip_close, where the calls happen. The 0.01 spaces calls about one percent apart.
        zip_register_progress_callback_with_state(
            za.get(), 0.01,
            [](zip_t*, double parte, void* estado) { (*static_cast<const std::function<void(double)>*>(estado))(parte); },
            nullptr, const_cast<std::function<void(double)>*>(&progress));
    }
    // libzip writes everything into a temporary file and renames it over
    // the archive only here; a failure leaves any older archive as it was.
    if (zip_close(za.get()) != 0) {
        return failure(QStringLiteral("Não foi possível gravar o arquivo %1 (%2)")
                           .arg(zipPath, libzipText(zip_get_error(za.get()))));
    }
    // A successful zip_close has already freed the handle, so it must leave the smart pointer or
    // it would be discarded a second time. After a failed close the handle is still valid, and the
    // pointer discards it on return.
    za.release();
    // Backups hold the whole register: not for other users of the machine.
    QFile::setPermissions(zipPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ZipResult r;
    r.ok = true;
    return r;
}

ZipResult createNewZip(const QString& zipPath, const QStringList& files, const QString& password,
                       const std::function<void(double)>& progress) {
    // The work name: six letters or digits after the archive's name, as
    // libzip names its own work files, so that what a killed run leaves is
    // recognised and removed at the next start.
    static const char kLetras[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString trabalho;
    do {
        QString sufixo;
        // The alphabet has 26 + 26 + 10 = 62 characters, so the bound gives indexes 0 to 61 and
        // never reaches the terminating zero.
        for (int i = 0; i < 6; ++i) sufixo += QLatin1Char(kLetras[QRandomGenerator::global()->bounded(62)]);
        trabalho = zipPath + u'.' + sufixo;
    } while (QFileInfo::exists(trabalho) || QFileInfo(trabalho).isSymLink());
    ZipResult r = createZip(trabalho, files, password, progress);
    if (!r.ok) {
        QFile::remove(trabalho);
        return r;
    }
    int erro = 0;
    // The name actually taken may differ from `zipPath`, so callers must use the one returned in
    // `files`. An empty name means the rename failed, with the system error in `erro`.
    const QString nome = sys::renameToFreeName(trabalho, zipPath, &erro);
    if (nome.isEmpty()) {
        QFile::remove(trabalho);
        return failure(QStringLiteral("Não foi possível gravar o arquivo %1 (%2)")
                           .arg(zipPath, QString::fromLocal8Bit(std::strerror(erro))));
    }
    r.files = QStringList{nome};
    return r;
}

ZipResult listZip(const QString& zipPath) {
    QString error;
    // No password is needed, as names are read from the archive's directory and not from entry
    // data. They are returned as stored, without passing through safeEntryPath, so they are not
    // fit to use as paths.
    ArchivePtr za = openForReading(zipPath, {}, error);
    if (!za) return failure(error);
    ZipResult r;
    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) r.files << entryName(za.get(), static_cast<zip_uint64_t>(i));
    r.ok = true;
    return r;
}

ZipResult extractZip(const QString& zipPath, const QString& folder, const QString& password,
                     const ExtractLimits& limits) {
    QString error;
    ArchivePtr za = openForReading(zipPath, password, error);
    if (!za) return failure(error, ZipRefusal::NotAnArchive);

    // Every name is checked, also of the entries left in the archive.
    struct Entry {
        zip_uint64_t index;
        QString path;
        zip_uint64_t size;
    };
    std::vector<Entry> entries;
    QStringList taken;
    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const QString name = entryName(za.get(), index);
        const QString path = safeEntryPath(name);
        if (path.isEmpty()) {
            return failure(QStringLiteral("O arquivo %1 contém uma entrada fora da pasta de destino: %2")
                               .arg(zipPath, name),
                           ZipRefusal::BadName);
        }
        if (!limits.only.isEmpty()) {
            const bool wanted = std::any_of(limits.only.begin(), limits.only.end(), [&](const QString& w) {
                return w.compare(path, Qt::CaseInsensitive) == 0;
            });
            // `taken` serves twice: it skips later entries of a name already chosen, and it shows
            // the requireAll check which names were found. With "A.db" and "a.db" in the archive
            // and "a.db" wanted, only the first is extracted.
            if (!wanted || taken.contains(path, Qt::CaseInsensitive)) continue;
            taken << path;
        }
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za.get(), index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
            return failure(QStringLiteral("Arquivo compactado inválido: %1 (%2)")
                               .arg(zipPath, libzipText(zip_get_error(za.get()))),
                           ZipRefusal::Damaged);
        }
        if (password.isEmpty() && (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            return failure(QStringLiteral("A entrada %1 de %2 está cifrada").arg(name, zipPath), ZipRefusal::Encrypted);
        // Folder entries count as zero bytes, since their data is never read.
        entries.push_back({index, path, path.endsWith(u'/') ? 0 : st.size});
    }
    if (limits.requireAll) {
        for (const QString& w : limits.only)
            if (!taken.contains(w, Qt::CaseInsensitive))
                return failure(QStringLiteral("O arquivo %1 não contém %2").arg(zipPath, w), ZipRefusal::Missing);
    }

    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    // The folder has to exist before the space check, because the storage query needs a path that
    // is really on the file system.
    if (!QFileInfo(root).isDir() && !QDir().mkpath(root)) {
        return failure(QStringLiteral("Não foi possível criar a pasta %1").arg(root));
    }

    // The declared sizes are weighed against the free space before any
    // byte is written: a small archive may declare more than the disk holds.
    constexpr zip_uint64_t kLimit = zip_uint64_t(std::numeric_limits<qint64>::max() / 2);
    zip_uint64_t needed = zip_uint64_t(std::max<qint64>(limits.spareBytes, 0));
    // Both operands are capped so that hostile sizes cannot wrap the sum to a small number. Two
    // entries declaring 2^63 bytes each count as 2^62 - 1 apiece, and the total stays capped at
    // 2^62 - 1, which still fits the signed type used for the message.
    for (const Entry& e : entries) needed = std::min(kLimit, needed + std::min(kLimit, e.size));
    const QStorageInfo disk(root);
    // -1 stands for an unknown amount of free space; the check is then skipped and a full disk is
    // caught by the writes in copyEntry.
    const qint64 free = disk.isValid() ? disk.bytesAvailable() : -1;
    if (free >= 0 && needed > zip_uint64_t(free)) {
        return failure(
            QStringLiteral("não há espaço livre suficiente na pasta \"%1\" para extrair %2 (são necessários %3 MB, "
                           "há %4 MB livres)")
                .arg(root, QFileInfo(zipPath).fileName(), megabytes(qint64(needed)), megabytes(free)),
            ZipRefusal::NoSpace);
    }

    std::vector<Pending> pending;
    for (const Entry& e : entries) {
        const QString& path = e.path;
        if (path.endsWith(u'/')) {
            if (!makeFolders(root, path, error)) return failure(error);
            continue;
        }
        const int slash = path.lastIndexOf(u'/');
        // An entry at the root has no slash, giving -1, and needs no folders. "a/b.txt" has its
        // slash at 1, so only "a" is made.
        if (slash > 0 && !makeFolders(root, path.left(slash), error)) return failure(error);
        Pending p;
        p.target = root + u'/' + path;
        // A file cannot be renamed over a folder, so the clash is reported now, while no target
        // has been replaced yet.
        if (QFileInfo(p.target).isDir()) {
            return failure(QStringLiteral("Já existe uma pasta com o nome %1").arg(p.target));
        }
        // Placed in the target's own folder because rename works only within one file system; a
        // system-wide temporary folder could be on another.
        p.file = std::make_unique<QTemporaryFile>(QFileInfo(p.target).absolutePath() +
                                                  QStringLiteral("/.extraindo-XXXXXX"));
        if (!p.file->open()) {
            return failure(QStringLiteral("Não foi possível gravar em %1 (%2)")
                               .arg(QFileInfo(p.target).absolutePath(), p.file->errorString()));
        }
        ZipRefusal refusal = ZipRefusal::None;
        // Returning here destroys `p` and `pending`, which deletes every temporary file written so
        // far. Folders already made stay.
        if (!copyEntry(za.get(), e.index, e.size, *p.file, error, refusal))
            return failure(QStringLiteral("Erro ao extrair %1 de %2 (%3)").arg(path, zipPath, error), refusal);
        pending.push_back(std::move(p));
    }

    // Every entry read back intact: put the files in place. rename(2)
    // replaces a link of the target's name instead of writing through it.
    ZipResult r;
    for (Pending& p : pending) {
        const QByteArray from = QFile::encodeName(p.file->fileName());
        p.file->close();
        if (std::rename(from.constData(), QFile::encodeName(p.target).constData()) != 0) {
            return failure(QStringLiteral("Não foi possível gravar %1").arg(p.target));
        }
        // Switched off only after the rename succeeds, so a file that could not be moved is still
        // deleted by its destructor.
        p.file->setAutoRemove(false);
        r.files << p.target;
    }
    r.ok = true;
    return r;
}

}  // namespace archive
