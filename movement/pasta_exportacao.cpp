#include "movement/pasta_exportacao.h"

#include "foundation/error_log.h"
#include "platform/sys/workstation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <unistd.h>

namespace {

// The folder can be written, or made where it would go.
bool gravavel(const QString& pasta)
{
    const QFileInfo info(pasta);
    const QString alvo = info.exists() ? pasta : info.absolutePath();
    return ::access(QFile::encodeName(alvo).constData(), W_OK) == 0;
}

}  // namespace

QString PastaArquivosExportacao()
{
    const QString aoLado = QDir(sys::programFolder()).filePath(QStringLiteral("arquivos_de_exportacao"));
    if (gravavel(aoLado))
        return aoLado;
    // A program folder the user cannot write (its rights changed after the
    // installation, which lays it out for its one user): the archives go to the
    // user's own folder of this installation, as the log does; the export's
    // message names the folder.
    const QString propria = error_log::userFolder();
    return propria.isEmpty() ? aoLado : propria + QStringLiteral("arquivos_de_exportacao");
}

void RemoveExportacoesInterrompidas(const QString& pasta)
{
    static const QRegularExpression parcial(QStringLiteral("\\.(bck|qrp)") + QRegularExpression::escape(kSufixoParcial) +
                                                QStringLiteral("$"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (pasta.isEmpty())
        return;
    const QFileInfoList arquivos = QDir(pasta).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& f : arquivos)
        if (parcial.match(f.fileName()).hasMatch() && QFile::remove(f.filePath()))
            GravaLogErro(QStringLiteral("uDmMov - RemoveExportacoesInterrompidas - arquivo incompleto removido: ") +
                         f.filePath());
}
