#pragma once
// TdmMov: the movement data module. It exports the movement archive, deletes
// establishments and keeps their exclusion log. (The in-use column of an
// establishment holds the mark of its last save, which the register writer
// keeps: records/marca_gravacao.h.) Methods are defined across dm_mov_*.cpp by topic.
//
// Results, not exceptions: every operation catches the database layer's
// errors, rolls back what it began, writes one error-log entry and answers
// false (or, for the export, an error text).
#include "foundation/types/export_records.h"
#include "foundation/types/gestor.h"
#include "platform/db/value.h"
#include "records/exclusoes.h"
#include "history/versoes.h"

#include <QDateTime>
#include <functional>
#include <map>
#include <memory>
#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Query;
class Transaction;
}  // namespace db
class TdmMain;
class TdmHistorico;
class TdmConsultas;
class TDmSimplificado;
class TDmCadastros;
class ProgressSink;

class TdmMov : public records::Exclusoes {
public:
    // The deletions journal removed keys in the history database through
    // `dmHistorico`; a module made without it refuses to journal keys.
    explicit TdmMov(TdmMain& dmMain);
    TdmMov(TdmMain& dmMain, TdmHistorico& dmHistorico);
    ~TdmMov() override;
    TdmMov(const TdmMov&) = delete;
    TdmMov& operator=(const TdmMov&) = delete;

    // The modules the export reads and writes through. The register writer
    // is created after this module (it deletes through it), so the program
    // hands them over once all exist. Without them the export refuses to run.
    void ConectaModulos(TdmConsultas& consultas, TDmSimplificado& simplificado, TDmCadastros& cadastros);
    // The modules handed over (null before ConectaModulos).
    TdmConsultas* Consultas() const { return m_consultas; }
    TdmHistorico* Historico() const { return m_historico; }
    TDmCadastros* Cadastros() const { return m_cadastros; }

    // ---- deletions and the exclusion log (dm_mov_exclusoes.cpp) ---------------------
    // Journals the keys of `chaves` as deleted in the history database, in
    // order, stopping at the first that fails; for an establishment entry
    // (LMORV004) with `gravaLog` also writes its exclusion-log row.
    bool GravaExclusao(const TInfoExclusao& entrada, const QList<TInfoExclusao>& chaves, bool emTransacao,
                       bool gravaLog) override;
    // Records the exclusion, then deletes every establishment row of the
    // entry's register code (texto_14), or the row of its unidade_id when
    // the code is blank; the child rows follow through the foreign keys.
    bool ExcluiEstabelecimento(const TInfoExclusao& entrada, bool transacaoPropria, bool gravaLog) override;
    // Deletes one establishment's rows of a register table (for the team
    // tables, the members' hours and care rows and the members first).
    bool ExcluiRegistrosUnidade(const QString& tabela, const QString& unidadeId, bool transacaoPropria) override;
    // In its own transaction: deletes every establishment that the
    // municipality manages (by register code, without exclusion-log rows or
    // journal keys). The first failure rolls the whole municipality back.
    bool ExcluiMunicipio(const QString& codMun);
    // In its own transaction: deletes every professional without a bond, a
    // team membership or an ended bond.
    bool ExcluiProfissionaisSemVinculo();

    // ---- export of the movement archive (dm_mov_exportacao.cpp) ----------------------
    // The whole export: selection, control rows, packets, protocol, archive
    // and its check, status marks. `progresso` is the status line and gauge
    // of the process dialog. The results go into `info` (valor_1 result,
    // valor_2 no-data reason, valor_3 count, texto_11..13 names); `erro` is
    // empty on success. After the two opening repairs everything the export
    // writes to the database is one transaction, committed only when the
    // archive has been delivered and checked: a failure leaves the database
    // and the destination folder as they were.
    void ExportaBase(TInfoExport& info, ProgressSink* progresso, QString& erro);
    // The no-data reason (valor_2) of an export that selected nothing because
    // no establishment is consisted (none has statusmov "2", or "2" or "3"
    // outside the movement count rule).
    static constexpr int kMotivoNenhumConsistido = 3;
    // The parameters of this edition's export of one establishment (the
    // establishment form's "Exportar"): to the state level, all but the
    // not approved, into `pasta`.
    static TInfoExport InfoExportacaoEstabelecimento(const QString& unidadeId, const QString& pasta);
    // Marks the exported rows (statusmov "3" of establishments, maintainers
    // and teams), inside the caller's write transaction.
    bool AtualizaStatusExportacao(const TInfoExport& info, ProgressSink* progresso, QString& erro);

    // ---- selection (dm_mov_selecao.cpp) ---------------------------------------------
    // Marks with status "1" the establishments, professionals, bonds and
    // maintainers that the export carries; answers the number of
    // establishments marked, or -1 when a step failed (nothing is then
    // changed). With `emTransacao` it works in the caller's transaction.
    int SelecionaEstabelecimentos(const TInfoExport& info, ProgressSink* progresso, bool emTransacao = false);
    bool LimpaSelecaoExportacao(bool emTransacao);
    // Fills INFOGESTAO (emptied first) with the establishments of one code
    // line that pass the management filter; in the caller's transaction.
    bool GravaInfoGestao(const QString& tipo, const QString& filtro, const QString& codigo,
                         const QString& tipoPesquisa);
    // The search type (Tp_Pesq) of a manager view, empty when there is none.
    QString BuscaTipoPesquisaVisao(const QString& codVisao);

    // ---- export control and destination levels (dm_mov_controle.cpp) ---------------
    // True when the manager's rank lies below the destination's.
    bool DestinoSuperior(const QString& destino) const;
    static int RankGestor(const QString& nivel);
    static int RankDestino(const QString& destino);
    // The control rows of LMORV055 for the running export, in the caller's
    // write transaction; false (logged) on a database error.
    bool GravaControleExportacao(const TInfoExport& info);
    bool LeStatusControleExportacao(const QString& competencia, const QString& codMunGestor, const QString& unidadeId,
                                    const QString& destino, QString& status);
    // The manager municipality code of the control rows.
    QString CodMunGestorControle() const;

    // ---- packets, protocol, archive (dm_mov_pacotes.cpp, dm_mov_protocolo.cpp,
    // dm_mov_arquivo.cpp) ------------------------------------------------------------
    // Writes the table packets into the work folder; `erro` names the first
    // table whose packet failed.
    void ExportaTabelasXML(const TInfoExport& info, ProgressSink* progresso, QString& erro);
    // Fills TRMORV09, saves the protocol into `pasta` and empties TRMORV09
    // again; answers the saved file's name, empty (with `erro`) on failure.
    QString GeraProtocolo(const TInfoExport& info, const QString& pasta, bool destinoSuperior, QString& erro);
    // Packs the packets, the information file and the protocol into the
    // archive `arquivo`. False (with `erro`) when a listed file is missing or
    // the archive could not be written.
    bool GeraArquivoBCK(const TInfoExport& info, const QString& protocolo, const QString& arquivo, QString& erro);
    // Restores the archive into a private folder and opens every packet;
    // true only when all 63 packets are there and each one parses.
    bool VerificaArquivoExportacao(const QString& arquivo, QString& erro);
    static bool PacoteXMLValido(const QString& pacote);

    // The table packets in the order they are written: each one's table,
    // statement and bound values, and how the status line and a failure
    // name it (the generic and the team packets by the upper-case name).
    struct Pacote {
        Pacote(QString t, QString s, QList<db::Value> v, QString e = {}, QString n = {})
            : tabela(std::move(t)), sql(std::move(s)), valores(std::move(v)), etapa(std::move(e)),
              nomeErro(std::move(n))
        {
        }
        QString tabela;
        QString sql;
        QList<db::Value> valores;
        QString etapa;
        QString nomeErro;
    };
    static QList<Pacote> ConsultasPacotes(const TInfoExport& info, const QString& competencia);
    // The names of the archive's 63 packets, in archive order.
    static const QStringList& PacotesArquivo();
    // The 47 tables whose packets carry the rows of the selected
    // establishments by unidade_id.
    static const QStringList& TabelasGenericas();

    // State of the running (or last) export.
    // ---- row versions of the history database (dm_mov_versoes.cpp) -------------------
    // Each runs in the history write transaction that the close has begun
    // (history mode on), never commits or rolls back, and on a failed
    // statement logs it and sets the failure mark.
    // Clears the seen mark of the table's open versions.
    bool LimpaStatusHistorico(const QString& tabela);
    // Finds the current row's open versions, marks them seen and gives the
    // first in `versao`; true when there is one.
    bool ExisteVersaoAberta(const QString& tabela, const versoes::Linha& atual, versoes::Linha& versao);
    // Ends the current row's open versions with the reference competence.
    bool EncerraCompetencia(const QString& tabela, const versoes::Linha& atual);
    // Ends, with the reference competence, the table's open versions not seen.
    bool EncerraNaoEncontrados(const QString& tabela);
    // Ends, with the closing competence, the open versions a journal row
    // names (`valores`: COMP_CHV1..7). False when it ended none.
    bool ProcessaExclusoesHistorico(const QString& noTabela, const QStringList& valores);
    // Stores the current row as a new open version, opened in the closing
    // competence and already marked seen.
    bool AbreCompetencia(const QString& tabela, const versoes::Linha& atual);

    // ---- the competence close (dm_mov_fechamento.cpp) ---------------------------------
    // Turns the register's state into history for the closing competence
    // (TdmMain::RetornaCompetencia, six digits "YYYYMM", checked before
    // anything is done) with the reference competence
    // (TdmMain::RetornaDataReferencia) ending changed and unmet versions. A
    // backup of both databases comes first; any failure after it restores
    // it. `etapa` gets the stage, `detalhe` the table and the gauge. True
    // when nothing failed.
    bool FechaCompetencia(ProgressSink* etapa, ProgressSink* detalhe);
    bool ErroFechamento() const { return m_erroFechamento; }
    // The open competence of KUVEHIST (the oldest without a close time),
    // empty when there is none or it cannot be read.
    QString CompetenciaAberta();
    // The archive the last close backed up to.
    QString ArquivoBackupFechamento() const { return m_arquivoFechamento; }

    const TGestor& Gestor() const { return m_gestor; }
    QDateTime DataHoraExportacao() const { return m_dataHora; }
    QString CarimboExportacao() const { return m_carimbo; }
    const TComputador& Computador() const { return m_computador; }
    // The work folder of the running export (private, removed at its end).
    QString PastaTrabalho() const { return m_pastaTrabalho; }
    // Called with the delivered archive just before it is checked (tests
    // damage it here to see the check refuse it).
    std::function<void(const QString& arquivo)> AntesDaVerificacao;
    // Called with the work folder just before the table packets are written
    // (tests put obstacles there to see a packet fail).
    std::function<void(const QString& pasta)> AntesDosPacotes;

private:
    bool prontoParaExportar(QString& erro) const;
    // The two data repairs that every export runs first (each commits on its own).
    void reparosIniciais();
    QString competenciaAtual() const;
    // Establishments changed since their last export ("M": status "2"),
    // or changed or exported (any other count rule).
    int contaMovimento(const QString& regraContagem) const;

    TdmMain& m_dm;
    TdmHistorico* m_historico = nullptr;
    TdmConsultas* m_consultas = nullptr;
    TDmSimplificado* m_simplificado = nullptr;
    TDmCadastros* m_cadastros = nullptr;

    TGestor m_gestor;
    TComputador m_computador;
    QDateTime m_dataHora;
    QString m_carimbo;
    QString m_pastaTrabalho;

    // The statements of the version routines, prepared once per text and
    // transaction while a close runs (LiberaComandosVersao drops them).
    db::Query& comandoVersao(db::Transaction& transacao, const QString& sql);
    void liberaComandosVersao();
    std::map<QString, std::unique_ptr<db::Query>> m_comandosVersao;

    // The running close: its failure mark and competences.
    bool m_erroFechamento = false;
    QString m_competenciaFechamento, m_referenciaFechamento, m_arquivoFechamento;
};
