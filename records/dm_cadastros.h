#pragma once
// TDmCadastros: the register-writer data module. It writes whole records
// back to the main database: an establishment with every child table, a
// professional with his bonds and bond periods, the manager, workstation and
// last-use rows, coordinates and banks, and makes the local id of a new
// establishment.
//
// One save is one update transaction: it commits everything it wrote or
// rolls all of it back. Results, not exceptions: a failing step writes one
// error-log entry and the save answers false; the caller's record is never
// changed (records are taken by value). Defined across grava_*.cpp and
// insere_*.cpp by topic.
#include "foundation/types/cadastro_records.h"
#include "foundation/types/estabelecimento.h"
#include "foundation/types/export_records.h"
#include "foundation/types/gestor.h"
#include "foundation/types/profissional.h"
#include "records/exclusoes.h"
#include "records/row_writer.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TdmMain;
class TdmConsultas;
class TdmHistorico;
class TDmSimplificado;

class TDmCadastros {
public:
    // Operation codes of the savers.
    static constexpr int kInclui = 1;
    static constexpr int kAltera = 2;
    static constexpr int kExclui = 3;

    TDmCadastros(TdmMain& dmMain, TdmConsultas& dmConsultas, TdmHistorico& dmHistorico, records::Exclusoes& exclusoes,
                 TDmSimplificado& dmSimplificado);
    ~TDmCadastros();
    TDmCadastros(const TDmCadastros&) = delete;
    TDmCadastros& operator=(const TDmCadastros&) = delete;

    // The work list the professional save fills.
    QStringList& Lista() { return m_lista; }
    // The row statements of the saves, with their values (benchmark replay).
    void RastreiaLinhas(std::function<void(const QString& sql, const QList<db::Value>& valores)> rastro)
    {
        m_linhas.trace = std::move(rastro);
    }

    // After a save that answered false (establishment, professional, manager
    // or workstation): the text it could not store because a character has
    // no place in the database's code page and no base letter to fold to
    // (table, column, record field, character), so that the form can name
    // the field in its message. Empty when the last save failed otherwise or
    // succeeded.
    const std::optional<rows::Refusal>& TextoRecusado() const { return m_linhas.lastRefusal(); }

    // After a save of an establishment or a professional refused because
    // another workstation saved that record after it was loaded here (or
    // was saving it at that moment): what the stored mark says of that save
    // ("estação … em …", empty when it says nothing). Unset otherwise.
    const std::optional<QString>& GravadoPorOutraEstacao() const { return m_gravadoPorOutra; }
    // The mark the last successful save of an establishment or a
    // professional left on its row (records/marca_gravacao.h). The caller
    // keeps it in the record it goes on editing (NmUsuarioEmUso), as the
    // mark its next save is checked against.
    const QString& MarcaGravada() const { return m_marcaGravada; }

    // ---- establishment --------------------------------------------------------
    // Inserts, updates or deletes one establishment. An update or deletion
    // is refused (GravadoPorOutraEstacao) when the stored row no longer
    // carries the mark the record was loaded with (NmUsuarioEmUso). Insert and update write
    // the LMORV004 row and every list of the record into its child table
    // (an update first deletes the establishment's child rows); the update
    // finds the row by `idAntigo`. A deletion journals every key of the
    // establishment in the history database and deletes it (its child rows
    // follow through the foreign keys); one that finds no stored row
    // (`semEntrada` leaves the entry empty, so it selects none) journals
    // nothing and answers false. `removidos`: stored child rows the
    // user removed, whose keys are journalled before the rewrite.
    bool GravaEstabelecimento(int operacao, TEstabelecimento estabelecimento, bool emTransacao,
                              const QList<TInfoExclusao>* removidos, bool gravaLogExclusao,
                              const QString& idAntigo, bool semEntrada);

    // The child tables an update empties before it writes the lists again,
    // each dependent table before the table it refers to. Of LMORV053,
    // LMORV019 and LMORV034 only the rows a list of the record holds are
    // deleted (incentives "81…"/"82…", referenced services of the three
    // blocks' kinds, 7-character cooperative codes); the others are kept.
    static const QStringList& TabelasFilhas();

    // The child-table inserters: one element as one new row (three of them
    // with their nested rows), inside the caller's update transaction. False
    // when an insert failed (logged).
    bool GravaAtendimentoPrestado(const TAtendimentoPrestado& item);
    bool GravaNivelAtencao(const TGestao& item);
    bool GravaContaCorrente(const TContaCorrente& item);
    bool GravaInfraEstrutura(const TInfraEstrutura& item);
    bool GravaRepresentanteLegal(const TRepresentanteLegal& item);
    bool GravaInstFisAssist(const TInstFisAssist& item);
    bool GravaSrvApoio(const TSrvApoio& item);
    bool GravaSrvEspecializado(const TSrvEspecializado& item);
    bool GravaComissao(const TComissao& item);
    bool GravaEquipamento(const TEquipamento& item);
    bool GravaRejeito(const TRejeito& item);
    bool GravaLeito(const TLeito& item);
    // Writes nothing (and answers true) unless the trimmed code has 7 characters.
    bool GravaCooperativa(const TCooperativa& item);
    bool GravaDialise(const TDialise& item);
    bool GravaQuimioterapia(const TQuimioterapia& item);
    bool GravaHemoterapia(const THemoterapia& item);
    bool GravaSrvReferenciado(const TSrvReferenciado& item);
    bool GravaResidTerapeutica(const TResidenciaTerapeutica& item);
    bool GravaProfResTerap(const TProfResTerap& item);
    bool GravaUnidadeAcolhimento(const TUnidadeAcolhimento& item);
    bool GravaRegionalAcolhimento(const TUnidRegional_Unid_Acol& item);
    bool GravaAtencaoPsicossocial(const TAtencaoPsicossocial& item);
    bool GravaRegimeResidencial(const TRegimeResidencial& item);
    bool GravaContrato(const TContrato& item);
    bool GravaEnderecoCompl(const TEnderecoComplementar& item);
    bool GravaOrgParceira(const TOrganizacaoParceira& item);
    bool GravaPontoTelessaude(const TPontoTelessaude& item);
    bool GravaAldeiaPoloBase(const TAldeiaPoloBase& item);
    bool GravaRegraContratual(const TRegraContratual& item);
    bool GravaIncentivo(const TIncentivos& item);
    bool GravaGestaoMetas(const TGestaoMetas& item);
    bool GravaHabilitacao(const THabilitacao& item);
    bool GravaAdesao(const TAdesao& item);
    bool GravaSubTipoUnidade(const TSubTipoUnidade& item);
    bool GravaCentralRegulacao(const TCentralRegulacao& item);
    bool GravaUnidadeDolk(const TDolk& item);
    bool GravaAvaliacao(const TAvaliacao& item);

    // ---- local id, coordinates, blocks, banks ----------------------------------------
    // A new local id (31 characters) for the establishment held by the
    // simplified-edition module: the padded CNPJ of a legal entity, or zeros,
    // the CPF and the next sequence of that CPF for a natural person. Never an
    // id that is stored already: empty (logged) when none can be made.
    QString GeraUnidadeId();
    QString GeraUnidadeId(const TEstabelecimento& estabelecimento);
    bool GravaCoordenadas(const QString& unidadeId, const QString& latitude, const QString& longitude,
                          const QString& dtAtuGeo, const QString& noUsuarioGeo);
    static bool TemDadosDialise(const TDialise& bloco);
    static bool TemDadosHemoterapia(const THemoterapia& bloco);
    static bool TemDadosQuimioterapia(const TQuimioterapia& bloco);
    bool GravaBanco(int operacao, const TBanco& banco, bool emTransacao);

    // ---- professional --------------------------------------------------------
    // Inserts, updates or deletes a professional with all his bonds; an
    // update or deletion is refused as the establishment's is when another
    // workstation saved him after he was loaded. A professional that a
    // structure of an establishment names is never deleted. Each bond's
    // `chave_gravada` names the stored row it was read from (empty for a bond
    // the clerk included), and a period follows that row: a bond the save
    // removes, or whose establishment, occupation or bond code it changes,
    // has its row's open period ended on the day of the save (a changed bond
    // opens a new one); a bond that only comes back with other hours, entry
    // date or public-system flag keeps its row's period; a bond removed and
    // included again keeps it too; the clerk's termination closes the period
    // of the bond he ended (`removidos` names it) and keeps its flag. A new
    // CPF arrives as `prof_id_novo` different from `prof_id`: the row and
    // his team memberships are re-keyed and his bonds rewritten
    // under the new key; his bond periods move to it. `soLinha`: the professional's row only.
    // `marcaSelecao`: the rows are marked for the running export.
    bool GravaProfissional(int operacao, TProfissional profissional, bool emTransacao, bool soLinha,
                           bool marcaSelecao, const QList<TInfoExclusao>* removidos);
    bool GravaVinculoProf(TVinculoProf vinculo, bool emTransacao, bool semMarcas, bool marcaSelecao);
    // 1: a new open period of the bond; 2: the open period takes the bond's data.
    bool GravaInfoDt_EntradaVinculo(int operacao, const TVinculoProf& vinculo);
    // Closes the open period numbered `seq_profdesvinc` (set by the save for
    // the bond the clerk ended), else inserts an ended period.
    bool GravaDesligamentoVinculo(bool forcaInclusao, const TVinculoDesligProf& desligamento);
    bool GravaJustificativa(TJustificativaProf justificativa);
    bool GravaHistoricoJustificativa(TJustificativaProf justificativa);

    // ---- manager, workstation, system date ------------------------------------------
    bool GravaGestor(TGestor gestor, bool emTransacao);
    // With `emTransacao` the row is written in the caller's update transaction
    // (the export carries it in its own).
    bool GravaDadosLMORV000(const TComputador& computador, const TGestor& gestor, bool contadorDoRegistro,
                            bool emTransacao = false);
    // Stamps the date of the last use (enciphered). Failures are only logged.
    void GravaDtUltimaAtuSist();
    void ZeraIndGestor();

private:
    // Runs one inserter's statements; logs `rotulo` and the error on failure.
    bool insere(const char* rotulo, const std::function<void()>& escreve);
    bool gravaLinhasEstabelecimento(TEstabelecimento& e, int operacao, const QString& idAntigo);
    bool excluiLinhasDasListas(const QString& unidadeId);
    bool estabelecimentosDaEntrada(const TInfoExclusao& entrada, QStringList& ids);
    int proximaSequenciaPeriodo(const QString& profId);
    // The current competence ("YYYYMM"); the read transaction is left as it
    // was found, so that a save leaves none open behind it.
    QString competenciaAtual();
    QString buscaPeriodoAberto(const QStringList& chave, const QString& dtEntrada);
    // Claims the stored row of a record for this save (records/marca_gravacao.h):
    // false when another workstation saved it since it was loaded.
    bool reservaParaGravar(const char* tabela, const char* colunaChave, const QString& chave,
                           const QString& marcaLida, const char* rotuloLog);
    // Ends, with the day of the save, every open period of the professional
    // whose bond the save did not write.
    void encerraPeriodosSemVinculo(const QString& profId, const QString& usuario);
    // Before the professional's bonds and terminations are written: each
    // open period goes to the termination or the bond it belongs to, by the
    // stored row each bond was read from (a termination's period number is
    // set in it; a bond back under the other public-system flag takes its
    // period to its new key); the period of a removed bond, or of a bond
    // moved to another establishment, occupation or bond code, ends with the
    // day of the save. Throws db::DbError.
    void levaPeriodosAbertos(TProfissional& profissional, const QList<TInfoExclusao>& removidos,
                             const QString& usuario);

    TdmMain& m_dm;
    TdmConsultas& m_consultas;
    TdmHistorico& m_historico;
    records::Exclusoes& m_mov;
    TDmSimplificado& m_simplificado;
    rows::RowWriter m_linhas;
    QStringList m_lista;
    std::optional<QString> m_gravadoPorOutra;
    QString m_marcaGravada;
    QString m_marcaNova;  // the mark of the save under way
};
