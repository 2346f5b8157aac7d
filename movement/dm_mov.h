#pragma once
// TdmMov: the movement data module. It exports the movement archive, deletes
// establishments and keeps their exclusion log, and writes the in-use mark
// of an establishment. Methods are defined across dm_mov_*.cpp by topic.
//
// Results, not exceptions: every operation catches the database layer's
// errors, rolls back what it began, writes one error-log entry and answers
// false.
#include "foundation/types/export_records.h"
#include "records/exclusoes.h"
#include "records/marca_em_uso.h"

#include <QList>
#include <QString>

class TdmMain;
class TdmHistorico;

class TdmMov : public records::MarcaEmUso, public records::Exclusoes {
public:
    // The deletions journal removed keys in the history database through
    // `dmHistorico`; a module made without it can only mark establishments
    // in use.
    explicit TdmMov(TdmMain& dmMain);
    TdmMov(TdmMain& dmMain, TdmHistorico& dmHistorico);
    ~TdmMov() override;
    TdmMov(const TdmMov&) = delete;
    TdmMov& operator=(const TdmMov&) = delete;

    // ---- in-use mark (dm_mov.cpp) ----------------------------------------------------
    // In its own write transaction: sets NmUsuarioEmUso of every LMORV004 row
    // of that register code to the current user (to NULL when `liberar`).
    // True when the statement ran, also when no row has the code; false
    // (nothing written) when there is no current user to write.
    bool MarcaEstabelecimentoEmUso(const QString& kuve, bool liberar) override;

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

private:
    TdmMain& m_dm;
    TdmHistorico* m_historico = nullptr;
};
