// TdmMov: building the movement archive from the export's work files and
// checking it by restoring it into a private folder and opening every
// packet.
#include "movement/dm_mov.h"

#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "movement/archive/backup_file.h"
#include "platform/packet/packet_reader.h"
#include "platform/sys/file_lookup.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <vector>

namespace {

const QString kErroBck = QStringLiteral("Erro ao criar o arquivo bck de exportação");

// The component's own account of a failed run, if it gave one.
QString textoComponente(const TBackupFile& arquivo)
{
    if (!arquivo.RaisedError().isEmpty())
        return arquivo.RaisedError();
    return arquivo.ErrorText();
}

void configura(TBackupFile& arquivo)
{
    arquivo.SetBackupMode(bmAll);
    arquivo.CompressionLevel = clFastest;
    arquivo.RestoreMode = rmAll;
    arquivo.MaxSize = 0;
    arquivo.SetArchiveFlag = false;
    arquivo.RestoreFullPath = false;
    arquivo.SaveFileID = false;
    // Faults reach the export through the answers, never as a dialog.
    arquivo.OnError = [](TBackupFile&, int, const QString&) {};
}

}  // namespace

bool TdmMov::GeraArquivoBCK(const TInfoExport& info, const QString& protocolo, const QString& arquivo, QString& erro)
{
    erro.clear();
    const QDir pasta(m_pastaTrabalho);
    QStringList lista;
    for (const QString& pacote : PacotesArquivo())
        lista << pasta.filePath(pacote);
    lista << pasta.filePath(info.texto_11 + QStringLiteral(".txt")) << protocolo;
    // Every packet must go: an archive without one would be read as a
    // register without those rows.
    for (const QString& f : lista) {
        if (!QFileInfo(f).isFile()) {
            GravaLogErro("uDmMov - GeraArquivoBCK - 001 - arquivo ausente: " + f);
            erro = kErroBck + QStringLiteral("\rArquivo ausente: ") + QFileInfo(f).fileName();
            return false;
        }
    }

    TBackupFile bck;
    configura(bck);
    bck.BackupTitle = QStringLiteral("Exportação de ") + m_gestor.ds_indgestor + QStringLiteral(" para ") +
                      info.ds_gestor + QStringLiteral(" em ") +
                      QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("*") +
                      (info.tp_statusmov == QLatin1String("1") ? QStringLiteral("T") : QStringLiteral("N")) +
                      QStringLiteral("N") + info.texto_6;
    if (!bck.Backup(lista, arquivo) || bck.WorkingList().size() != lista.size()) {
        const QString texto = textoComponente(bck);
        GravaLogErro("uDmMov - GeraArquivoBCK - 002 - " + (texto.isEmpty() ? arquivo : texto));
        erro = texto.isEmpty() ? kErroBck : kErroBck + QStringLiteral("\r") + texto;
        QFile::remove(arquivo);
        return false;
    }
    return true;
}

bool TdmMov::PacoteXMLValido(const QString& pacote)
{
    QString erro;
    return packet::checkPacketFile(pacote, &erro);
}

bool TdmMov::VerificaArquivoExportacao(const QString& arquivo, QString& erro)
{
    erro.clear();
    // A folder of its own, never shared with another run or program.
    QTemporaryDir pasta(QDir(m_dm.PastaTemporaria()).filePath(QStringLiteral("verifica-XXXXXX")));
    if (!pasta.isValid()) {
        GravaLogErro("uDmMov - VerificaArquivoExportacao - 001 - " + pasta.errorString());
        erro = QStringLiteral("Não foi possível criar a pasta de verificação do arquivo de exportação.");
        return false;
    }
    TBackupFile bck;
    configura(bck);
    if (!bck.Restore(arquivo, pasta.path())) {
        erro = textoComponente(bck);
        if (erro.isEmpty())
            erro = QStringLiteral("Não foi possível ler o arquivo de exportação.");
        GravaLogErro("uDmMov - VerificaArquivoExportacao - 002 - " + arquivo + " - " + erro);
        return false;
    }
    // Every packet must be there; the first one missing (in the list's
    // order) is reported unless a packet before it is damaged.
    const QStringList& pacotes = PacotesArquivo();
    QStringList caminhos;
    for (const QString& pacote : pacotes) {
        const QString caminho = sys::findFileNoCase(pasta.path(), pacote);
        if (!QFileInfo(caminho).isFile())
            break;
        caminhos << caminho;
    }
    // The packets are read on a few threads at once; the first damaged one
    // in the list's order is reported.
    std::vector<char> validos(size_t(caminhos.size()), 0);
    {
        QThreadPool leitores;
        leitores.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, 4));
        for (qsizetype i = 0; i < caminhos.size(); ++i)
            leitores.start([&validos, &caminhos, i] { validos[size_t(i)] = PacoteXMLValido(caminhos.at(i)); });
        leitores.waitForDone();
    }
    for (qsizetype i = 0; i < caminhos.size(); ++i) {
        if (!validos[size_t(i)]) {
            erro = QStringLiteral("Pacote danificado: ") + pacotes.at(i);
            GravaLogErro("uDmMov - VerificaArquivoExportacao - 004 - " + arquivo + " - " + erro);
            return false;
        }
    }
    if (caminhos.size() < pacotes.size()) {
        erro = QStringLiteral("Pacote ausente: ") + pacotes.at(caminhos.size());
        GravaLogErro("uDmMov - VerificaArquivoExportacao - 003 - " + arquivo + " - " + erro);
        return false;
    }
    return true;
}
