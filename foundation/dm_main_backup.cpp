// TdmMain: backup of the main and history databases into one zip archive,
// restore of such an archive, and the program's internal tables after a
// restore.
//
// A restore never puts the current databases at risk: the archive is
// restored into staging files beside them, checked there (orphan clean-up,
// rebuild, version), and only then the current files are set aside as
// KUVE_EM_USO.GDB / KUVEH_EM_USO.GDB and the restored ones take their names
// and modes. Any failure before that leaves the current databases untouched
// and connected; a failure after it puts them back. The whole restore runs
// under the marker of a replacement (substituicao_bancos.h), which says it
// concluded once the restored databases are whole (upgraded, internal
// tables put right): a crash before that puts the databases in use back at
// the next start, a crash after it completes the restore.
#include "foundation/dm_main.h"

#include "foundation/arquivos_bancos.h"
#include "foundation/cipher.h"
#include "foundation/codigo_alheio.h"
#include "foundation/date_functions.h"
#include "foundation/dm_consultas.h"
#include "foundation/error_log.h"
#include "foundation/limpeza_orfaos.h"
#include "foundation/program_version.h"
#include "foundation/progress_sink.h"
#include "foundation/substituicao_bancos.h"
#include "foundation/user_messages.h"
#include "foundation/version_upgrade.h"
#include "platform/sys/durable_files.h"
#include "platform/sys/file_lookup.h"
#include "platform/sys/program_ending.h"
#include "platform/sys/workstation.h"
#include "platform/archive/zip_archive.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/services.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

using namespace arquivos_bancos;
// The restored databases wait under these names in a folder of their own
// beside the current ones (the same disk, so that they take their places by
// a rename). The engine makes the databases it restores readable by its
// group; the folder, made for the owner alone, keeps them private until
// they have the modes of the databases they replace. Earlier versions left
// the files loose beside the databases.
const QString kRestauradoPrincipal = QStringLiteral("KUVE_RESTAURADO.GDB");
const QString kRestauradoHistorico = QStringLiteral("KUVEH_RESTAURADO.GDB");
const QString kPastaRestaurados = QStringLiteral("KUVE_RESTAURADO.");
const QString kModeloPastaRestaurados = kPastaRestaurados + QStringLiteral("XXXXXX");

// Removes the restore folders that lie in `pasta` (never through a link).
void removePastasRestaurados(const QString& pasta) {
    const QFileInfoList pastas =
        QDir(pasta).entryInfoList({kPastaRestaurados + QStringLiteral("??????")}, QDir::Dirs | QDir::Hidden |
                                                                                 QDir::NoDotAndDotDot);
    for (const QFileInfo& f : pastas)
        if (!f.isSymLink() && f.ownerId() == ::geteuid()) QDir(f.filePath()).removeRecursively();
}
// The archive is extracted here (below the temporary folder), so that
// whatever else it holds lands nowhere else.
const QString kPastaExtracao = QStringLiteral("restauracao/");
// Free space the work folder keeps beyond the extracted backups.
constexpr qint64 kFolgaExtracao = qint64(64) << 20;

const db::TransactionOptions kOpcoes = db::TransactionOptions::fromParams({"read_committed", "rec_version", "nowait"});

// Each line of a service's output lets the dialog repaint.
void linhaServico(const QString&) { DeixaPassarEventos(); }

QString erroVersao() {
    return QStringLiteral("Erro ao restaurar cópia de segurança.\rSó são aceitas bases das versões \"%1\", \"3.0.30\"")
        .arg(QLatin1String(kVersaoPrograma));
}

// ---- orphan clean-up of a main database restored with inactive indexes ----

// Deletes the rows that kept the main database from being restored with
// its indexes active, in one transaction: committed only when all went well.
bool limpaOrfaos(db::Database& banco) { return orfaos::LimpaOrfaos(banco, orfaos::Alcance::Tudo).ok; }

// A database restored with its indexes inactive keeps them inactive through
// any later backup and restore: they are activated here, the keys first
// (the foreign keys' indexes refer to them), each in its own transaction. An
// index whose rows still break it fails the step.
bool ativaIndices(db::Database& banco) {
    QStringList nomes;
    try {
        db::Transaction t(banco, kOpcoes);
        db::Query q(t);
        q.prepare(QStringLiteral("select rdb$index_name from rdb$indices "
                                 "where rdb$index_inactive = 1 and coalesce(rdb$system_flag, 0) = 0 "
                                 "order by case when rdb$unique_flag = 1 then 0 "
                                 "when rdb$foreign_key is null then 1 else 2 end, rdb$index_name"));
        q.execute();
        while (q.next()) nomes << q.value(0).toString().trimmed();
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("udmMain 901 ") + e.message());
        return false;
    }
    for (QString nome : nomes) {
        nome.replace(u'"', QStringLiteral("\"\""));
        try {
            db::Transaction t(banco, db::TransactionOptions::fromParams({"concurrency", "wait"}));
            db::Query::exec(t, QStringLiteral("alter index \"%1\" active").arg(nome));
            t.commit();
        } catch (const db::DbError& e) {
            GravaLogErro(QStringLiteral("udmMain 901 ") + e.message());
            return false;
        }
    }
    return true;
}

}  // namespace

db::ServiceParams TdmMain::parametrosServico() const {
    db::ServiceParams p;  // no host: the engine inside this process, the local server
    p.user = QStringLiteral("morv");
    p.password = m_senhaBanco;
    return p;
}

// ---- zip ------------------------------------------------------------------------

bool TdmMain::CompactaArquivos(int modo, const QString& arquivo, const QStringList& arquivos, const QString& senha,
                               const QString& pasta) {
    archive::ZipResult r;
    if (modo == -1) {
        QStringList caminhos;
        for (const QString& a : arquivos) caminhos << (QFileInfo(a).isAbsolute() ? a : QDir(pasta).filePath(a));
        r = archive::createZip(arquivo, caminhos, senha);
    } else if (modo == 0) {
        r = archive::extractZip(arquivo, pasta, senha);
    } else {
        r.error = QStringLiteral("modo %1 desconhecido").arg(modo);
    }
    if (!r.ok) GravaLogErro(QStringLiteral("uDmMain - CompactaArquivos - 001 - ") + r.error);
    return r.ok;
}

// ---- backup ---------------------------------------------------------------------

namespace {

QString naoPermiteGravacao(const QString& pasta) {
    return QStringLiteral("a pasta \"%1\" não permite gravação.").arg(QDir::toNativeSeparators(pasta));
}

// Whether this user may make files in the folder `pasta`.
bool pastaGravavel(const QString& pasta) {
    return ::access(QFile::encodeName(pasta).constData(), W_OK | X_OK) == 0;
}

// Why writing into `pasta` failed, for the user: a folder that does not
// take files, a full disk, or the plain fact.
QString causaGravacao(const QString& pasta, const QString& detalhe, bool semEspaco = false) {
    const QFileInfo info(pasta);
    if (info.isDir() && !pastaGravavel(pasta)) return naoPermiteGravacao(pasta);
    const QStorageInfo disco(pasta);
    if (semEspaco || detalhe.contains(QLatin1String("No space"), Qt::CaseInsensitive) ||
        detalhe.contains(QLatin1String("space left"), Qt::CaseInsensitive) ||
        (disco.isValid() && disco.bytesAvailable() < 1024 * 1024))
        return QStringLiteral("não há espaço livre no disco da pasta \"%1\".").arg(QDir::toNativeSeparators(pasta));
    if (detalhe.contains(QLatin1String("Read-only"), Qt::CaseInsensitive) ||
        detalhe.contains(QLatin1String("Permission denied"), Qt::CaseInsensitive))
        return naoPermiteGravacao(pasta);
    return QStringLiteral("não foi possível gravar na pasta \"%1\".").arg(QDir::toNativeSeparators(pasta));
}

// Whether the backup service failed on its backup file (which it writes in
// the temporary folder) rather than on the database.
bool falhaNoArquivoDeBackup(const db::DbError& e) {
    return e.hasGds(db::gds::backupFileOpen) || e.hasGds(db::gds::backupFileWrite) ||
           e.hasGds(db::gds::backupDiskFull);
}

const QString kErroRestaurarArquivos = QStringLiteral("Erro ao restaurar arquivos contidos no backup");

// The engine failed for a reason of its own: its text is in the log.
QString falhaDoGerenciador() {
    return QStringLiteral("o gerenciador de banco de dados falhou ao restaurar os dados (o motivo está registrado "
                          "em %1).")
        .arg(error_log::displayName());
}

// Why the engine could not restore `backup` into the databases' folder.
QString causaRestauracao(const db::DbError& e, const QString& pastaBD, const QString& backup) {
    const QString& texto = e.message();
    const bool semEspaco = e.hasOsError(ENOSPC) || e.hasOsError(EDQUOT) ||
                           texto.contains(QLatin1String("No space left"), Qt::CaseInsensitive);
    const bool semPermissao = e.hasOsError(EACCES) || e.hasOsError(EPERM) || e.hasOsError(EROFS) ||
                              texto.contains(QLatin1String("Permission denied"), Qt::CaseInsensitive);
    if (semEspaco || semPermissao) return causaGravacao(pastaBD, texto, semEspaco);
    if (e.hasGds(db::gds::notABackup))
        return QStringLiteral("o arquivo %1 da cópia de segurança não é uma cópia de banco de dados.").arg(backup);
    return falhaDoGerenciador();
}

// Why an archive did not give its two backups.
QString causaExtracao(const archive::ZipResult& r, const QString& arquivo) {
    switch (r.refusal) {
    case archive::ZipRefusal::NotAnArchive:
        return QStringLiteral("o arquivo \"%1\" não pode ser lido como arquivo compactado (.zip): não é uma cópia "
                              "de segurança deste programa ou está danificado.")
            .arg(QDir::toNativeSeparators(arquivo));
    case archive::ZipRefusal::Missing:
        return QStringLiteral("o arquivo não é uma cópia de segurança deste programa (ela deve conter %1 e %2).")
            .arg(kBackupPrincipal, kBackupHistorico);
    case archive::ZipRefusal::BadName:
        return QStringLiteral("a cópia de segurança contém um arquivo cujo nome sairia da pasta de trabalho; ela "
                              "foi alterada ou não é deste programa.");
    case archive::ZipRefusal::Encrypted:
        return QStringLiteral("um arquivo da cópia de segurança não pode ser lido: está cifrado (protegido por "
                              "senha).");
    case archive::ZipRefusal::Damaged:
        return QStringLiteral("um arquivo da cópia de segurança está danificado: seus dados não conferem.");
    case archive::ZipRefusal::NoSpace:
        return r.error;
    case archive::ZipRefusal::SizeMismatch:
        return QStringLiteral("um arquivo da cópia de segurança não tem o tamanho que declara; a cópia está "
                              "danificada ou foi alterada.");
    case archive::ZipRefusal::None:
        break;
    }
    return QStringLiteral("não foi possível extrair os arquivos da cópia de segurança (o motivo está registrado "
                          "em %1).")
        .arg(error_log::displayName());
}

}  // namespace

bool TdmMain::Backup(const QString& arquivo, QString* causa, ProgressSink* progresso, QString* gravado) {
    const QString backupPrincipal = m_pastaTemporaria + kBackupPrincipal;
    const QString backupHistorico = m_pastaTemporaria + kBackupHistorico;
    if (!m_servidorLocal || m_pastaTemporaria.isEmpty()) return false;
    const auto falha = [causa](const QString& texto) {
        if (causa && causa->isEmpty()) *causa = texto;
    };

    // The archive's folder is settled before any work: one that is missing
    // is made, one the user cannot write is refused at once, rather than
    // after the databases were copied for nothing.
    QString nome = arquivo;
    nome.replace(u'\\', u'/');
    const int barra = nome.lastIndexOf(u'/');
    const QString pasta = barra >= 0 ? nome.left(barra + 1) : m_pastaBackup;
    nome = nome.mid(barra + 1);
    if (nome.isEmpty()) nome = NomeArquivoBackup();
    bool pastaCriada = false;
    if (!QFileInfo(pasta).isDir()) {
        if (!QDir().mkdir(pasta)) {
            GravaLogErro(QStringLiteral("udmMain - Backup - 001 - Não foi possível criar a pasta para backup do "
                                        "banco de dados : ") + pasta);
            falha(QStringLiteral("não foi possível criar a pasta \"%1\".").arg(QDir::toNativeSeparators(pasta)));
            return false;
        }
        pastaCriada = true;
    }
    if (!pastaGravavel(pasta)) {
        GravaLogErro(QStringLiteral("udmMain - Backup - 004 - A pasta para backup do banco de dados não permite "
                                    "gravação : ") + pasta);
        falha(naoPermiteGravacao(pasta));
        return false;
    }

    DesconectaBd();
    bool ok = true;
    bool encerrando = false;
    try {
        db::Services servico(parametrosServico());
        MostraEtapa(progresso, QStringLiteral("Copiando os bancos de dados"));
        servico.backup(sys::findFileNoCase(m_pastaBD, kPrincipal), backupPrincipal, linhaServico);
        servico.backup(sys::findFileNoCase(m_pastaBD, kHistorico), backupHistorico, linhaServico);
    } catch (const db::DbError& e) {
        ok = false;
        // A SIGTERM makes the engine end its attachments, the service's
        // included, while the program's own request to end waits among the
        // events: let it in before telling why the service stopped.
        DeixaPassarEventos();
        encerrando = sys::programEnding();
        if (encerrando) {
            GravaLogErro(QStringLiteral("udmMain - Backup - 003 - Cópia de segurança interrompida: o programa "
                                        "está sendo encerrado (") + e.message() + u')');
            falha(QStringLiteral("a cópia foi interrompida porque o programa está sendo encerrado."));
        } else if (falhaNoArquivoDeBackup(e)) {
            GravaLogErro(QStringLiteral("udmMain - Backup - 002 - ") + e.message());
            falha(causaGravacao(m_pastaTemporaria, e.message(), e.hasGds(db::gds::backupDiskFull)));
        } else {
            GravaLogErro(QStringLiteral("udmMain - Backup - 002 - ") + e.message());
            falha(QStringLiteral("o gerenciador de banco de dados falhou ao copiar os dados (o motivo está "
                                 "registrado em gkuve_erro.log)."));
        }
    }
    // The program goes on working after a failed backup: reconnect, unless
    // it is ending (the engine takes no new attachment then).
    if (!encerrando) ok = ConectaBd() && ok;
    if (ok) {
        MostraEtapa(progresso, QStringLiteral("Compactando a cópia de segurança"));
        // An archive already there (a backup of the same minute) is never
        // replaced: this one takes the next free name.
        const archive::ZipResult r = archive::createNewZip(
            QDir(pasta).filePath(nome), {backupPrincipal, backupHistorico}, QString(), [progresso](double parte) {
                if (progresso) progresso->setGauge(int(parte * 100), 100);
                DeixaPassarEventos();
            });
        if (r.ok) {
            if (gravado) *gravado = r.files.value(0);
        } else {
            GravaLogErro(QStringLiteral("uDmMain - CompactaArquivos - 001 - ") + r.error);
            falha(causaGravacao(pasta, r.error));
            ok = false;
        }
    }
    // A folder made for this archive goes when the archive did not come.
    if (!ok && pastaCriada) QDir().rmdir(pasta);
    // Work files go with the job that made them.
    QFile::remove(backupPrincipal);
    QFile::remove(backupHistorico);
    return ok;
}

void TdmMain::RemoveRestosInterrompidos() {
    sys::removeIfPresent(m_pastaBD + kRestauradoPrincipal);
    sys::removeIfPresent(m_pastaBD + kRestauradoHistorico);
    removePastasRestaurados(m_pastaBD);
    // libzip writes an archive as "<name>.XXXXXX" and renames it when done.
    // An archive that must not replace another is written as such a file
    // first, which libzip writes in turn as "<name>.XXXXXX.XXXXXX".
    static const QRegularExpression inacabado(QStringLiteral("\\.zip(\\.[A-Za-z0-9]{6}){1,2}$"),
                                              QRegularExpression::CaseInsensitiveOption);
    // The upgrade's archive may go to the folder above the program's, which
    // is not the program's own: there only its archives are looked at.
    const QString pastaAtualizacao = PastaArquivoAtualizacao(sys::programFolder());
    QStringList pastas{m_pastaBackup, sys::programFolder(), pastaAtualizacao};
    pastas.removeDuplicates();
    for (const QString& pasta : pastas) {
        const bool alheia = pasta == pastaAtualizacao && pasta != m_pastaBackup && pasta != sys::programFolder();
        const QString inicio = alheia ? QStringLiteral("GKUVE_") : QString();
        const QFileInfoList arquivos = QDir(pasta).entryInfoList(
            {inicio + "*.zip.??????", inicio + "*.ZIP.??????", inicio + "*.zip.??????.??????",
             inicio + "*.ZIP.??????.??????"},
            QDir::Files | QDir::Hidden);
        for (const QFileInfo& f : arquivos)
            if (inacabado.match(f.fileName()).hasMatch() && QFile::remove(f.filePath()))
                GravaLogErro(QStringLiteral("uDmMain - RemoveRestosInterrompidos - arquivo incompleto removido: ") +
                             f.filePath());
    }
}

// ---- restore --------------------------------------------------------------------

QString TdmMain::faltaEspacoParaRestaurar() const {
    qint64 backups = 0;
    for (const QString& nome : {kBackupPrincipal, kBackupHistorico})
        backups += QFileInfo(sys::findFileNoCase(m_pastaTemporaria, nome)).size();
    const qint64 necessario = backups + kFolgaExtracao;
    const QStorageInfo disco(m_pastaBD);
    if (!disco.isValid() || disco.bytesAvailable() >= necessario) return QString();
    const auto mb = [](qint64 bytes) { return QString::number((bytes + (1 << 20) - 1) >> 20); };
    GravaLogErro(QStringLiteral("uDmMain - RestauraBackup - 006 - Espaço livre insuficiente em %1: %2 bytes "
                                "necessários, %3 livres")
                     .arg(m_pastaBD)
                     .arg(necessario)
                     .arg(disco.bytesAvailable()));
    return QStringLiteral("não há espaço livre suficiente na pasta dos bancos de dados \"%1\" para restaurar a "
                          "cópia de segurança (são necessários %2 MB, há %3 MB livres).")
        .arg(QDir::toNativeSeparators(m_pastaBD), mb(necessario), mb(disco.bytesAvailable()));
}

void TdmMain::removeArquivosRestauracao() {
    QDir(m_pastaTemporaria + kPastaExtracao).removeRecursively();
    sys::removeIfPresent(sys::findFileNoCase(m_pastaTemporaria, kBackupPrincipal));
    sys::removeIfPresent(sys::findFileNoCase(m_pastaTemporaria, kBackupHistorico));
    sys::removeIfPresent(m_pastaBD + kRestauradoPrincipal);
    sys::removeIfPresent(m_pastaBD + kRestauradoHistorico);
    removePastasRestaurados(m_pastaBD);
    m_pastaRestaurados.clear();
}

bool TdmMain::criaPastaRestaurados() {
    removePastasRestaurados(m_pastaBD);
    m_pastaRestaurados.clear();
    QByteArray modelo = QFile::encodeName(m_pastaBD + kModeloPastaRestaurados);
    if (!::mkdtemp(modelo.data())) {  // mode 0700
        GravaLogErro(QStringLiteral("udmMain 901 Não foi possível criar a pasta ") + m_pastaBD +
                     kModeloPastaRestaurados);
        return false;
    }
    m_pastaRestaurados = QFile::decodeName(modelo) + u'/';
    return true;
}

bool TdmMain::extraiBackups(const QString& arquivo, QString& causa) {
    const QString pasta = m_pastaTemporaria + kPastaExtracao;
    // Only the two backups leave the archive, each no larger than it
    // declares, and only when both are there and fit in the work folder
    // with room to spare (it is often the disk of the databases, which must
    // still grow).
    archive::ExtractLimits limites;
    limites.only = QStringList{kBackupPrincipal, kBackupHistorico};
    limites.requireAll = true;
    limites.spareBytes = kFolgaExtracao;
    const archive::ZipResult r = archive::extractZip(arquivo, pasta, QString(), limites);
    if (!r.ok) {
        GravaLogErro(QStringLiteral("uDmMain - CompactaArquivos - 001 - ") + r.error);
        causa = causaExtracao(r, arquivo);
        return false;
    }
    for (const QString& nome : {kBackupPrincipal, kBackupHistorico}) {
        const QString extraido = sys::findFileNoCase(pasta, nome);
        if (!QFileInfo(extraido).isFile() || !sys::renameReplacing(extraido, m_pastaTemporaria + nome)) {
            GravaLogErro(QStringLiteral("uDmMain - RestauraBackup - 001 - O arquivo ") + arquivo +
                         QStringLiteral(" não contém ") + nome);
            return false;
        }
    }
    return true;
}

bool TdmMain::RestauraArquivosBackup(QString* causa) {
    const auto diz = [causa](const QString& texto) {
        if (causa && causa->isEmpty()) *causa = texto;
    };
    const QString backupPrincipal = sys::findFileNoCase(m_pastaTemporaria, kBackupPrincipal);
    const QString backupHistorico = sys::findFileNoCase(m_pastaTemporaria, kBackupHistorico);
    if (!criaPastaRestaurados()) {
        diz(causaGravacao(m_pastaBD, QString()));
        return false;
    }
    const QString principal = m_pastaRestaurados + kRestauradoPrincipal;
    const QString historico = m_pastaRestaurados + kRestauradoHistorico;

    db::Services servico(parametrosServico());
    db::RestoreOptions opcoes;
    opcoes.replace = true;
    opcoes.pageSize = 8192;
    // The cause is read before the half-restored file goes (a full disk is
    // seen as such), and the file goes before the log is written (on that
    // same full disk the log could not be).
    const auto falhou = [&](const db::DbError& e, const QString& banco, const QString& backup, const QString& rotulo) {
        diz(causaRestauracao(e, m_pastaBD, backup));
        sys::removeIfPresent(banco);
        GravaLogErro(rotulo + e.message());
    };

    try {
        servico.restore(backupHistorico, historico, opcoes, linhaServico);
    } catch (const db::DbError& e) {
        falhou(e, historico, kBackupHistorico, QStringLiteral("udmMain 901  - Restaurando Cópia de Segurança - "));
        return false;
    }
    QFile::remove(backupHistorico);
    // Nothing of a restored database runs before its own code is gone.
    if (!removeCodigoAlheio(historico, causa)) return false;

    try {
        servico.restore(backupPrincipal, principal, opcoes, linhaServico);
        return removeCodigoAlheio(principal, causa);
    } catch (const db::DbError& e) {
        sys::removeIfPresent(principal);
        GravaLogErro(QStringLiteral("udmMain 901 ") + e.message());
    }

    // Retry with the indexes inactive, then clean the rows that kept them
    // from being activated and activate them.
    if (!sys::removeIfPresent(principal)) return false;
    try {
        db::RestoreOptions inativos = opcoes;
        inativos.deactivateIndexes = true;
        servico.restore(backupPrincipal, principal, inativos, linhaServico);
    } catch (const db::DbError& e) {
        falhou(e, principal, kBackupPrincipal, QStringLiteral("udmMain 901 "));
        return false;
    }
    if (!removeCodigoAlheio(principal, causa)) return false;
    {
        db::Database banco;
        try {
            banco.attach(conexaoRestaurada(principal));
        } catch (const db::DbError&) {
            return true;  // the restore's check of the restored copy reports it
        }
        if (!limpaOrfaos(banco) || !ativaIndices(banco)) {
            diz(falhaDoGerenciador());
            return false;
        }
    }
    QFile::remove(backupPrincipal);
    return true;
}

db::ConnectParams TdmMain::conexaoRestaurada(const QString& banco) const {
    db::ConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("morv");
    p.password = m_senhaBanco;
    // A copy from elsewhere runs none of its own code on being opened.
    p.noDbTriggers = true;
    return p;
}

bool TdmMain::removeCodigoAlheio(const QString& banco, QString* causa) {
    QString restante;
    if (codigo_alheio::Remove(conexaoRestaurada(banco), restante)) return true;
    if (causa && causa->isEmpty())
        *causa = restante.isEmpty()
                     ? falhaDoGerenciador()
                     : QStringLiteral("a cópia de segurança traz código que este programa não define e que não pôde "
                                      "ser removido (%1); o motivo está registrado em %2.")
                           .arg(restante, error_log::displayName());
    return false;
}

bool TdmMain::RestauraBackup(const QString& arquivo, QString& erro, bool manterAtual, ProgressSink* progresso) {
    erro.clear();
    if (!m_servidorLocal || m_pastaTemporaria.isEmpty()) {
        // The files of a server elsewhere (or under a server's control) are
        // not this program's to replace.
        erro = QStringLiteral("A restauração da cópia de segurança só é possível com o servidor local");
        return false;
    }
    const QString erroSeparacao = manterAtual ? QStringLiteral("Erro ao renomear arquivos da sua base atual")
                                              : QStringLiteral("Erro ao excluir arquivos de dados anteriores");
    removeArquivosRestauracao();
    // Every step writes in the databases' folder (the marker, the restored
    // copies, the renames): one the user cannot write is told at once.
    if (::access(QFile::encodeName(m_pastaBD).constData(), W_OK) != 0) {
        const int motivo = errno;
        GravaLogErro(QStringLiteral("uDmMain - RestauraBackup - 005 - ") + m_pastaBD + QStringLiteral(" - ") +
                     QString::fromLocal8Bit(std::strerror(motivo)));
        erro = erroSeparacao + QStringLiteral(":\r") + causaGravacao(m_pastaBD, QString());
        return false;
    }
    // The whole restore runs under one marker, so that the next start tells
    // an interrupted one, undone or completed, and leaves nothing of it.
    SubstituicaoEmCurso marca(*this, substituicao::kRestauracao);
    if (!marca.ok()) erro = erroSeparacao;

    if (erro.isEmpty()) {
        MostraEtapa(progresso, QStringLiteral("Descompactando cópia de segurança."));
        QString causa;
        if (!extraiBackups(arquivo, causa)) {
            erro = QStringLiteral("Erro ao descompactar arquivo de backup:\r") + causa;
        } else {
            // The restored databases are written beside the current ones:
            // they must fit there, a database being no smaller than its
            // backup.
            causa = faltaEspacoParaRestaurar();
            if (!causa.isEmpty()) erro = kErroRestaurarArquivos + QStringLiteral(":\r") + causa;
        }
        substituicao::etapa("restauracao: extraida");
    }

    if (erro.isEmpty()) {
        MostraEtapa(progresso, QStringLiteral("Restaurando cópia de segurança."));
        QString causa;
        if (!RestauraArquivosBackup(&causa))
            erro = kErroRestaurarArquivos + QStringLiteral(":\r") + (causa.isEmpty() ? falhaDoGerenciador() : causa);
    }

    // The restored copy is checked before it replaces anything.
    if (erro.isEmpty()) {
        MostraEtapa(progresso, QStringLiteral("Validando a cópia de segurança."));
        QString versao;
        try {
            db::Database banco;
            banco.attach(conexaoRestaurada(m_pastaRestaurados + kRestauradoPrincipal));
            db::Transaction t(banco, kOpcoes);
            versao = db::Query::scalar(t, QStringLiteral("select versao from cmorv000")).toString().trimmed();
        } catch (const db::DbError& e) {
            GravaLogErro(QStringLiteral("uDmMain - RestauraBackup - 002 - ") + e.message());
            erro = QStringLiteral("Erro ao conectar a base de dados restaurada");
        }
        if (erro.isEmpty() && !atualizacaoVersao().IdentificaVersao(versao)) erro = erroVersao();
        // The engine makes the restored files with a mode of its own: they
        // are reached as the databases they replace.
        if (erro.isEmpty())
            igualaModos(sys::findFileNoCase(m_pastaBD, kPrincipal), sys::findFileNoCase(m_pastaBD, kHistorico),
                        m_pastaRestaurados + kRestauradoPrincipal, m_pastaRestaurados + kRestauradoHistorico);
        substituicao::etapa("restauracao: copia verificada");
    }

    // The databases in use are set aside under names of their own, which
    // the marker names: they come back when anything below fails, here or
    // at the next start after a crash, and go only once the restored ones
    // are whole (upgraded, when of an earlier version, and their internal
    // tables put right).
    bool separadas = false;
    if (erro.isEmpty()) {
        MostraEtapa(progresso, QStringLiteral("Salvando base atual."));
        separadas = separaBancos(kEmUsoPrincipal, kEmUsoHistorico, substituicao::kRestauracao);
        if (!separadas) {
            erro = erroSeparacao;
        } else if (!sys::renameReplacing(m_pastaRestaurados + kRestauradoPrincipal, m_pastaBD + kPrincipal) ||
                   !sys::renameReplacing(m_pastaRestaurados + kRestauradoHistorico, m_pastaBD + kHistorico)) {
            erro = kErroRestaurarArquivos + QStringLiteral(":\r") + causaGravacao(m_pastaBD, QString());
        }
        substituicao::etapa("restauracao: copia no lugar");
    }
    if (erro.isEmpty()) {
        MostraEtapa(progresso, QStringLiteral("Abrindo a base restaurada."));
        if (!ConectaBd()) erro = QStringLiteral("Erro ao conectar a base de dados restaurada");
    }
    // Records the restored version for the upgrade.
    if (erro.isEmpty() && !VersaoBaseValida()) erro = erroVersao();

    bool atualizacaoFalhou = false;
    if (erro.isEmpty() && !VersaoBaseAtual()) {
        atualizacaoFalhou = !atualizacaoVersao().AtualizaBase(progresso, false);
        if (atualizacaoFalhou) erro = QStringLiteral("Erro ao atualizar banco de dados");
        substituicao::etapa("restauracao: atualizada");
    }
    if (erro.isEmpty()) {
        if (!AtualizaTabelasInternas(progresso)) erro = QStringLiteral("Erro ao atualizar tabelas internas");
        substituicao::etapa("restauracao: tabelas internas");
    }
    // Whole: the databases in use before go (the marker says so first).
    // Should the marker not take that, the restore counts as failed.
    if (erro.isEmpty() && !descartaSeparados(kEmUsoPrincipal, kEmUsoHistorico) && !m_marca.concluida())
        erro = erroSeparacao;

    if (!erro.isEmpty() && separadas) {
        // The previous databases come back, connected.
        if (devolveBancos(kEmUsoPrincipal, kEmUsoHistorico) && atualizacaoFalhou)
            erro += QStringLiteral(".\rA base de dados em uso antes da restauração foi mantida.");
    } else if (!erro.isEmpty() && !m_ibDbMain.attached()) {
        ConectaBd();
    }
    // A key that rows of the archive refuse is named.
    if (atualizacaoFalhou && !atualizacaoVersao().CausaFalha().isEmpty())
        erro += u'\r' + atualizacaoVersao().CausaFalha();

    removeArquivosRestauracao();
    return erro.isEmpty();
}

// ---- versions ---------------------------------------------------------------------

bool TdmMain::VersaoBaseValida() {
    QString versao;
    TdmConsultas consultas(*this);
    consultas.LeVersaoBase(versao);
    return atualizacaoVersao().IdentificaVersao(versao);
}

bool TdmMain::VersaoBaseAtual() {
    QString versao;
    TdmConsultas consultas(*this);
    return consultas.LeVersaoBase(versao) && versao == QLatin1String(kVersaoPrograma);
}

// ---- internal tables ----------------------------------------------------------------------

bool TdmMain::AtualizaTabelasInternas(ProgressSink* progresso) {
    QString usuario;
    if (!IniciaTransacao(usuario)) {
        GravaLogErro(QStringLiteral("uDmMain 012 ") + m_ultimoErro);
        return false;
    }
    try {
        db::Transaction& t = TransacaoEscrita();
        MostraEtapa(progresso, QStringLiteral("Verificando competência"));
        insereCompetenciaInicial(t, QDate::currentDate());
        db::Query::exec(t, QStringLiteral("delete from semaforofuncoes"));
        db::Query::exec(t, QStringLiteral("delete from LogConsist"));
        db::Query::exec(t, QStringLiteral("delete from lmorv005 where cnpj_mant = ''"));

        MostraEtapa(progresso, QStringLiteral("Atualizando estabelecimentos para consistência"));
        // Active establishments become not approved, deactivated ones consisted.
        if (!GravaStatusMovEstabelecimentos(QStringLiteral("1"), false, true) ||
            !GravaStatusMovEstabelecimentos(QStringLiteral("2"), true, true))
            throw db::DbError(QStringLiteral("Erro ao atualizar a situação dos estabelecimentos"));

        const QString versao =
            db::Query::scalar(t, QStringLiteral("select versao from cmorv000")).toString().trimmed();
        if (versao != QLatin1String(kVersaoPrograma)) {
            db::Query::exec(t, QStringLiteral("update cmorv000 set versao_ant = ?, versao = ?"),
                            {versao, QString::fromLatin1(kVersaoPrograma)});
        }
        TdmConsultas consultas(*this);
        if (consultas.LeDataVersao() != QLatin1String(kDataVersaoPrograma) && !AtualizaDatas_CMORV000_CMORV001(true))
            throw db::DbError(QStringLiteral("Erro ao gravar as datas da versão"));
        FinalizaTransacao(true);
        return true;
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uDmMain 012 ") + e.message());
        FinalizaTransacao(false);
        return false;
    }
}

bool TdmMain::AtualizaDatas_CMORV000_CMORV001(bool emTransacao) {
    QString usuario;
    if (!emTransacao && !IniciaTransacao(usuario)) {
        GravaLogErro(QStringLiteral("uDmMain - AtualizaDatas_CMORV000_CMORV001 - 001 ") + m_ultimoErro);
        return false;
    }
    bool ok = true;
    try {
        db::Transaction& t = TransacaoEscrita();
        const QString data = Encripta(QString::fromLatin1(kDataVersaoPrograma));
        const QString competencia = Encripta(QString::fromLatin1(kCompetenciaVersaoPrograma));
        db::Query versao(t);
        versao.prepare(QStringLiteral("update CMORV000 set dt_versao = :pData, dt_ultima_atu_sist = :pData"));
        versao.bind(QStringLiteral("pData"), data);
        versao.execute();
        db::Query::exec(t, QStringLiteral("update CMORV001 set Dt_Ultima_Atualizacao = ?, Cmpt_Ultima_Atualizacao = ?"),
                        {data, competencia});
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uDmMain - AtualizaDatas_CMORV000_CMORV001 - 001 ") + e.message());
        ok = false;
    }
    if (!emTransacao) {
        try {
            FinalizaTransacao(ok);
        } catch (const db::DbError& e) {
            GravaLogErro(QStringLiteral("uDmMain - AtualizaDatas_CMORV000_CMORV001 - 001 ") + e.message());
            ok = false;
        }
    }
    return ok;
}
