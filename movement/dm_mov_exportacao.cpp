// TdmMov: the export of the movement archive, from the archive's name to
// the status marks, and what it leaves in the export record.
//
// After the two opening repairs every database write of the export (work
// tables, selection marks, control rows, the workstation row, the protocol
// lines, the status marks, the exported exclusions) runs in one write
// transaction. The archive and the protocol are delivered to the
// destination folder under temporary names, checked there, and take their
// names only just before the commit; any failure rolls the transaction back
// and removes what was delivered, so the database and the folder stay as
// they were.
#include "movement/dm_mov.h"
#include "movement/pasta_exportacao.h"

#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/dm_simplificado.h"
#include "foundation/error_log.h"
#include "foundation/program_version.h"
#include "foundation/progress_sink.h"
#include "foundation/system_functions.h"
#include "foundation/text_functions.h"
#include "foundation/workstation_inventory.h"
#include "history/write_scope.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/sys/codepage.h"
#include "platform/sys/durable_files.h"
#include "upgrade/data_repairs.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <future>

namespace {

const QString kErroBaseAnterior = QStringLiteral("Erro ao excluir base anterior");
const QString kErroTabelasTemporarias = QStringLiteral("Erro ao inicializar tabelas temporárias");
const QString kErroVersao = QStringLiteral("Erro ao gerar conteúdo de exportação da tabela cmorv000");
const QString kErroBck = QStringLiteral("Erro ao criar o arquivo bck de exportação");
const QString kErroDanificado =
    QStringLiteral("Atenção : O arquivo de exportação gerado está danificado. Favor realizar nova exportação.");
const QString kErroStatus = QStringLiteral("Erro ao atualizar status das informações exportadas");

// The first code line of the selection list, trimmed.
QString primeiraLinha(const QString& lista)
{
    for (const QString& l : lista.split(QRegularExpression("\r\n|\n|\r")))
        if (!l.trimmed().isEmpty())
            return l.trimmed();
    return {};
}

// The archive's name has the minute's resolution: a second export in the
// same minute would take the name of the first, which may already have been
// copied out for delivery. It is refused instead; nothing is replaced.
QString jaExiste(const QString& caminho)
{
    return QStringLiteral("Já existe o arquivo de exportação ") + QFileInfo(caminho).fileName() +
           QStringLiteral(", gerado neste minuto: aguarde um minuto e exporte novamente. Nada foi exportado.");
}

// The first of `caminhos` that names a file (a link, even a dangling one,
// counts), or an empty text.
QString ocupado(const QStringList& caminhos)
{
    for (const QString& c : caminhos) {
        const QFileInfo f(c);
        if (f.exists() || f.isSymLink())
            return c;
    }
    return {};
}

}  // namespace

QString TdmMov::competenciaAtual() const
{
    return m_consultas ? m_consultas->LeCompetencia(false) : QString();
}

bool TdmMov::prontoParaExportar(QString& erro) const
{
    if (m_consultas && m_simplificado && m_cadastros)
        return true;
    erro = QStringLiteral("Exportação indisponível: módulos de dados não conectados.");
    return false;
}

void TdmMov::reparosIniciais()
{
    // Blank team names, and justifications of bonds that no longer exist.
    // Each commits on its own (or rolls its own work back and logs); the
    // export goes on either way.
    CorrigeNomeEquipes(m_dm);
    ExcluiJustificativasSemVinculo(m_dm);
}

int TdmMov::contaMovimento(const QString& regraContagem) const
{
    const QString sql = regraContagem == QLatin1String("M")
                            ? QStringLiteral("select count(*) from lmorv004 where statusmov = '2'")
                            : QStringLiteral("select count(*) from lmorv004 where statusmov in ('2', '3')");
    try {
        db::TransactionOptions leitura;
        leitura.readOnly = true;
        db::Transaction t(m_dm.ibDbMain(), leitura);
        t.start();
        return db::Query::scalar(t, sql).toInt();
    } catch (const db::DbError& e) {
        GravaLogErro("uDmMov - ExportaBase - 013 - " + e.message());
        return 0;
    }
}

TInfoExport TdmMov::InfoExportacaoEstabelecimento(const QString& unidadeId, const QString& pasta)
{
    TInfoExport info;
    info.ds_gestor = QStringLiteral("Secretaria Estadual");
    info.tp_selecao = QStringLiteral("1");
    info.tp_statusmov = QStringLiteral("1");
    info.fl_opcao = QStringLiteral("S");
    info.unidade_id = unidadeId;
    info.pasta_exportacao = pasta;
    return info;
}

bool TdmMov::AtualizaStatusExportacao(const TInfoExport& info, ProgressSink* progresso, QString& erro)
{
    erro.clear();
    db::Transaction& t = m_dm.TransacaoEscrita();
    try {
        MostraEtapa(progresso, QStringLiteral("Atualizando status de exportação - lmorv004."));
        if (info.ds_gestor == QLatin1String("VENTRIX"))
            db::Query::exec(t, "update lmorv004 set statusmov = '3', cmpt_vigente = ? where status = '1'",
                            {competenciaAtual()});
        else
            db::Query::exec(t, "update lmorv004 set statusmov = '3' where status = '1'");
        MostraEtapa(progresso, QStringLiteral("Atualizando status de exportação - lmorv005."));
        db::Query::exec(t, "update lmorv005 m set status_mov = '3' where m.status = '1'"
                           " and exists (select 1 from lmorv004 e where e.cnpj_mant = m.cnpj_mant)");
        MostraEtapa(progresso, QStringLiteral("Atualizando status de exportação - lmorv037."));
        db::Query::exec(t, "update lmorv037 t set statusmov = '3' where t.statusmov = '2'"
                           " and exists (select 1 from lmorv004 e where e.unidade_id = t.unidade_id and e.status = '1')");
        return true;
    } catch (const db::DbError& e) {
        GravaLogErro("uDmMov 00361 " + e.message());
        erro = kErroStatus;
        return false;
    }
}

void TdmMov::ExportaBase(TInfoExport& info, ProgressSink* progresso, QString& erro)
{
    erro.clear();
    info.valor_1 = 0;
    info.valor_2 = 0;
    info.valor_3 = 0;
    info.texto_11.clear();
    info.texto_12.clear();
    info.texto_13 = QStringLiteral(".bck");
    auto falha = [&](const QString& texto) {
        if (erro.isEmpty())
            erro = texto;
    };
    if (!prontoParaExportar(erro)) {
        info.valor_1 = 3;
        GravaLogErro("uDmMov - ExportaBase - 001 - " + erro);
        return;
    }

    // The manager of the simplified edition is the establishment being
    // edited (one without a managing municipality leaves the row alone).
    if (m_dm.Simplificado()) {
        const TEstabelecimento& e = m_simplificado->Estabelecimento();
        if (!e.codmungest.trimmed().isEmpty())
            m_dm.AtualizaGestorSimplificado(e.codmungest, e.sigestgest);
        TGestor lido;
        m_consultas->LeGestor(lido);
    }
    m_gestor = m_consultas->GetGestor();
    reparosIniciais();

    m_dataHora = QDateTime::currentDateTime();
    m_carimbo = m_dataHora.toString(QStringLiteral("ddMMyyyyhhmm"));
    const QString versao = RemoveSeparadores(QString::fromLatin1(kVersaoPrograma));
    const QString competencia = competenciaAtual();
    const QString competenciaDigitos = competencia.mid(4, 2) + competencia.left(4);

    // The archive's name.
    const bool nacional = info.ds_gestor == QLatin1String("VENTRIX");
    const bool estadual = m_gestor.indgestor == QLatin1String("1");
    if (nacional)
        info.texto_11 = QStringLiteral("KUVE") + (estadual ? m_gestor.cod_mun.left(2) + "0000" : m_gestor.cod_mun);
    else
        info.texto_11 = QStringLiteral("KUVE") + info.tp_selecao + m_gestor.sigla_est +
                        (estadual ? QString() : m_gestor.cod_mun);
    info.texto_11 += m_carimbo + competenciaDigitos + versao;
    if (m_dm.Simplificado()) {
        // The establishment's id names the archive; the held record takes
        // the id as passed, without the list's line end.
        const QString id = primeiraLinha(info.unidade_id);
        TEstabelecimento& e = m_simplificado->Estabelecimento();
        if (!id.isEmpty())
            e.unidade_id = id;
        info.texto_11 = QStringLiteral("KUVES") + e.unidade_id + m_carimbo + versao;
    }

    // The work folder: private to this export and removed at its end.
    MostraEtapa(progresso, QStringLiteral("Excluindo arquivos temporários"));
    QTemporaryDir trabalho(QDir(m_dm.PastaTemporaria()).filePath(QStringLiteral("exportacao-XXXXXX")));
    m_pastaTrabalho = trabalho.isValid() ? trabalho.path() + QLatin1Char('/') : QString();
    if (m_pastaTrabalho.isEmpty() || !m_dm.ExcluiArquivosTrabalho(m_pastaTrabalho)) {
        GravaLogErro("uDmMov - ExportaBase - 002 - " + trabalho.errorString());
        falha(kErroBaseAnterior);
    }

    WriteScope escopo(m_dm, false);
    db::Transaction& t = m_dm.TransacaoEscrita();
    if (erro.isEmpty() && !escopo.begun()) {
        GravaLogErro("uDmMov - ExportaBase - 003 - " + escopo.beginError());
        falha(kErroTabelasTemporarias);
    }
    if (erro.isEmpty()) {
        try {
            db::Query::exec(t, "delete from infoexport");
        } catch (const db::DbError& e) {
            GravaLogErro("uDmMov - ExportaBase - 003 - " + e.message());
            falha(kErroTabelasTemporarias);
        }
    }
    const QString arquivoInfo = m_pastaTrabalho + info.texto_11 + QStringLiteral(".txt");
    if (erro.isEmpty()) {
        QSaveFile f(arquivoInfo);
        QByteArray bytes;
        const QStringList linhas = {m_gestor.indgestor, info.tp_selecao,         info.tp_statusmov,
                                    m_gestor.sigla_est, m_gestor.cod_mun,        m_dm.RetornaUsuario(),
                                    QString::fromLatin1(kVersaoPrograma), NumeroSerieVolume("C"),
                                    m_dm.NomeSistema()};
        for (const QString& l : linhas)
            bytes += sys::toCp1252(l) + "\r\n";
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
            GravaLogErro("uDmMov - ExportaBase - 004 - " + arquivoInfo + " - " + f.errorString());
            falha(QStringLiteral("Erro ao gravar o arquivo de informações da exportação"));
        }
    }
    if (erro.isEmpty()) {
        MostraEtapa(progresso, QStringLiteral("Exportando cmorv000."));
        bool ok = false;
        try {
            db::Query q(t);
            q.prepare("select * from cmorv000");
            ok = m_dm.ExportaXML(q, m_pastaTrabalho + QStringLiteral("cmorv000.xml"));
        } catch (const db::DbError& e) {
            GravaLogErro("uDmMov - ExportaBase - 005 - " + e.message());
        }
        if (!ok)
            falha(kErroVersao);
    }

    bool pendentes = false;
    bool bloqueio = false;
    if (erro.isEmpty()) {
        info.valor_3 = SelecionaEstabelecimentos(info, progresso, true);
        if (info.valor_3 < 0)
            falha(QStringLiteral("Erro ao selecionar as informações para exportação"));
    }
    if (erro.isEmpty()) {
        try {
            pendentes = db::Query::scalar(t, "select count(*) from lmorv035 where competencia = ? and status = '2'",
                                          {competencia})
                            .toInt() > 0;
            // A selected establishment with a team that depends on another
            // team not yet checked (finding 0500) holds the export back.
            bloqueio = db::Query::scalar(t,
                                         "select count(*) from lmorv004 e where e.status = '1' and exists"
                                         " (select 1 from trmorv02 c where c.unidade_id = e.unidade_id"
                                         " and c.ocorrencia = '0500')")
                           .toInt() > 0;
        } catch (const db::DbError& e) {
            GravaLogErro("uDmMov - ExportaBase - 006 - " + e.message());
            falha(QStringLiteral("Erro ao verificar as exclusões pendentes"));
        }
    }

    const bool gera = erro.isEmpty() && (info.valor_3 > 0 || pendentes) && !bloqueio;
    const QString destino = QDir(info.pasta_exportacao).filePath(info.texto_11 + info.texto_13);
    const QString destinoProtocolo = QDir(info.pasta_exportacao).filePath("exp_" + info.texto_11 + ".qrp");
    const QString parcial = destino + kSufixoParcial;
    const QString protocoloParcial = destinoProtocolo + kSufixoParcial;
    bool escreveuParciais = false;
    if (gera) {
        // Before anything of the archive is written: the selection marks
        // are rolled back with the rest, and the files found stay as they are.
        const QString existente = ocupado({destino, destinoProtocolo});
        if (!existente.isEmpty())
            falha(jaExiste(existente));
        const bool superior = DestinoSuperior(info.tp_selecao);
        if (erro.isEmpty()) {
            ObtemDadosComputador(m_computador);
            if (superior && !GravaControleExportacao(info))
                falha(QStringLiteral("Erro ao gravar o controle de exportação"));
        }

        if (erro.isEmpty()) {
            ExportaTabelasXML(info, progresso, erro);
            if (progresso)
                progresso->hideGauge();
        }
        QString protocolo;
        if (erro.isEmpty()) {
            MostraEtapa(progresso, QStringLiteral("Gerando Protocolo..."));
            protocolo = GeraProtocolo(info, m_pastaTrabalho, superior, erro);
        }
        // Built and delivered under temporary names, checked where it lies.
        if (erro.isEmpty()) {
            escreveuParciais = true;
            QFile::remove(parcial);
            QFile::remove(protocoloParcial);
            GeraArquivoBCK(info, protocolo, parcial, erro);
        }
        if (erro.isEmpty()) {
            if (!QFile::copy(protocolo, protocoloParcial)) {
                GravaLogErro("uDmMov - ExportaBase - 007 - não foi possível copiar para " + info.pasta_exportacao);
                falha(kErroBck + QStringLiteral("\rNão foi possível gravar na pasta ") + info.pasta_exportacao);
            }
        }
        // The archive is checked on a thread of its own while the statuses
        // are marked: the marks only last if the check passes, as a failed
        // check rolls the whole export back, and its failure is the one told.
        if (erro.isEmpty()) {
            if (AntesDaVerificacao)
                AntesDaVerificacao(parcial);
            QString detalhe;
            std::future<bool> verificacao = std::async(
                std::launch::async, [this, &parcial, &detalhe] { return VerificaArquivoExportacao(parcial, detalhe); });
            QString erroMarcas;
            if (info.tp_selecao != QLatin1String("G") && info.tp_selecao != QLatin1String("E") &&
                info.tp_selecao != QLatin1String("M"))
                AtualizaStatusExportacao(info, progresso, erroMarcas);
            if (erroMarcas.isEmpty()) {
                try {
                    db::Query::exec(t, "update lmorv035 set status = '3', dt_export = ? where status = '2'",
                                    {QDate::currentDate()});
                } catch (const db::DbError& e) {
                    GravaLogErro("uDmMov - ExportaBase - 008 - " + e.message());
                    erroMarcas = QStringLiteral("erro ao atualizar lmorv035");
                }
            }
            if (!verificacao.get()) {
                falha(detalhe.isEmpty() ? kErroDanificado : kErroDanificado + QStringLiteral("\r") + detalhe);
                info.valor_2 = 6;
            }
            if (!erroMarcas.isEmpty())
                falha(erroMarcas);
        }
    }

    // Step 18: the work table is emptied in every case.
    if (erro.isEmpty()) {
        try {
            db::Query::exec(t, "delete from infoexport");
        } catch (const db::DbError& e) {
            GravaLogErro("uDmMov - ExportaBase - 009 - " + e.message());
            falha(kErroTabelasTemporarias);
        }
    }
    // Named only when nothing has the name, in one step of the file system:
    // a file that another export delivered meanwhile is never replaced.
    bool arquivoEntregue = false;
    bool protocoloEntregue = false;
    if (gera && erro.isEmpty()) {
        int erroNome = sys::renameNoReplace(parcial, destino);
        arquivoEntregue = erroNome == 0;
        if (arquivoEntregue) {
            erroNome = sys::renameNoReplace(protocoloParcial, destinoProtocolo);
            protocoloEntregue = erroNome == 0;
        }
        if (erroNome != 0) {
            const QString alvo = arquivoEntregue ? destinoProtocolo : destino;
            GravaLogErro("uDmMov - ExportaBase - 010 - não foi possível dar nome a " + alvo + " - " +
                         QString::fromLocal8Bit(std::strerror(erroNome)));
            falha(erroNome == EEXIST
                      ? jaExiste(alvo)
                      : kErroBck + QStringLiteral("\rNão foi possível gravar na pasta ") + info.pasta_exportacao);
        }
    }

    if (erro.isEmpty()) {
        // A no-data outcome keeps the selection marks, as an export does.
        if (!escopo.finish(true, QStringLiteral("uDmMov - ExportaBase - 011 - ")))
            falha(QStringLiteral("Erro ao gravar o resultado da exportação"));
    } else if (escopo.begun()) {
        escopo.finish(false, QStringLiteral("uDmMov - ExportaBase - 011 - "));
    }

    if (gera) {
        if (erro.isEmpty()) {
            info.valor_1 = 1;
            info.texto_12 = destinoProtocolo;
        } else {
            info.valor_1 = 3;
            // Nothing of a failed export stays in the destination folder,
            // and nothing it did not write there goes.
            if (escreveuParciais) {
                QFile::remove(parcial);
                QFile::remove(protocoloParcial);
            }
            if (arquivoEntregue)
                QFile::remove(destino);
            if (protocoloEntregue)
                QFile::remove(destinoProtocolo);
        }
    } else if (info.valor_3 < 0) {
        info.valor_2 = 1;
    } else if (erro.isEmpty()) {
        if (info.valor_3 > 0) {
            info.valor_2 = 5;
        } else if (m_consultas->NenhumEstabelecimento()) {
            info.valor_2 = 2;
        } else {
            info.valor_2 = contaMovimento(info.fl_opcao) == 0 ? kMotivoNenhumConsistido : 4;
        }
    } else {
        info.valor_1 = 3;
    }
    if (!erro.isEmpty()) {
        QString linha = erro;
        linha.replace(QLatin1Char('\r'), QLatin1Char(' '));
        GravaLogErro("uDmMov - ExportaBase - 012 - " + linha);
    }
    m_pastaTrabalho.clear();
}
