#include "movement/pasta_exportacao.h"

#include "foundation/error_log.h"
#include "platform/sys/workstation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

QString PastaArquivosExportacao()
{
    return QDir(sys::programFolder()).filePath(QStringLiteral("arquivos_de_exportacao"));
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
