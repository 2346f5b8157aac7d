#include "movement/archive/backup_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <zlib.h>

#include "movement/archive/restore_target.h"

TBackupFile::TBackupFile() = default;
TBackupFile::~TBackupFile() = default;

void TBackupFile::SetBackupMode(TBackupMode mode) {
    if (mode == backupMode_) return;
    backupMode_ = mode;
    if (mode == bmIncremental) SetArchiveFlag = true;
}

QString TBackupFile::ErrorMessage(int code) {
    switch (code) {
    // The user reads these: in Portuguese.
    case 1: return QStringLiteral("Não foi possível ler o arquivo");
    case 2: return QStringLiteral("Não foi possível substituir o arquivo");
    case 3: return QStringLiteral("Não foi possível ler o arquivo compactado");
    case 4: return QStringLiteral("Não foi possível gravar no arquivo compactado");
    case 5: return QStringLiteral("O arquivo não é um arquivo compactado deste tipo");
    case 6: return QStringLiteral("Erro de compressão");
    case 7: return QStringLiteral("Não foi possível criar o arquivo temporário das identificações dos arquivos");
    default: return QString();
    }
}

void TBackupFile::DoError(int code) {
    const QString message = ErrorMessage(code);
    if (OnError)
        OnError(*this, code, message);
    else if (Prompts.showError)
        Prompts.showError(message);
}

QStringList TBackupFile::WorkingList() const {
    QStringList names;
    for (const Item& item : working_) names << item.name;
    return names;
}

void TBackupFile::resetRun() {
    cont_ = true;
    errorCode_ = 0;
    raised_.clear();
    fileCount_ = 0;
    totalSize_ = 0;
    filesDone_ = 0;
    processed_ = 0;
    currentFile_.clear();
    volumeNumber_ = 1;
    remaining_ = 0;
}

void TBackupFile::record(int code) {
    errorCode_ = code;
    cont_ = false;
}

// After every chunk: let the window of the job breathe, then tell how far
// the run is. A total of 0 (nothing but empty files) reads as done.
void TBackupFile::progress() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
    if (!OnProgress) return;
    int percent = 100;
    if (totalSize_ != 0) {
        const double exact = double(processed_) * 100.0 / double(totalSize_);
        percent = int(std::clamp(std::nearbyint(exact), 0.0, 100.0));  // halves to even
    }
    OnProgress(*this, currentFile_, percent, cont_);
}

bool TBackupFile::askForDisk(quint16 volume, const QString& waitFor) {
    if (OnNeedDisk) {
        OnNeedDisk(*this, volume, cont_);
    } else if (Prompts.askOkCancel) {
        cont_ = Prompts.askOkCancel(
            QStringLiteral("Insira o disco %1 e clique em OK para continuar.").arg(volume));
    } else {
        cont_ = waitFor.isEmpty() || QFileInfo::exists(waitFor);
    }
    return cont_;
}

int TBackupFile::zlibLevel() const {
    switch (CompressionLevel) {
    case clNone: return 0;
    case clDefault: return Z_DEFAULT_COMPRESSION;
    case clMax: return 9;
    case clFastest: break;
    }
    return 1;
}
