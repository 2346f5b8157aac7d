#pragma once
// TDmSimplificado: the simplified edition's data module. It holds the
// establishment and the professional being edited by the two register
// forms, prepares the first rows of a fresh database, gives the
// establishment form its restricted value sets, fills the rows of the form's
// six grids, sets the fixed codes of a new establishment, runs single
// statements and reads the date of the last use.
#include "foundation/dm_simplificado_grade.h"
#include "foundation/types/estabelecimento.h"
#include "foundation/types/profissional.h"

#include <QList>
#include <QString>
#include <QStringList>

class TdmMain;
namespace db {
class Value;
}

class TDmSimplificado {
public:
    explicit TDmSimplificado(TdmMain& dmMain);
    TDmSimplificado(const TDmSimplificado&) = delete;
    TDmSimplificado& operator=(const TDmSimplificado&) = delete;

    // First-run rows: unless the running program is the register program
    // itself (`nomePrograma`, empty for the running executable's file name),
    // inserts the manager row of the simplified edition and the version
    // texts when MORVGEST is empty. A failure is shown and rolled back.
    void DataModuleCreate(const QString& nomePrograma = QString());

    // The records being edited.
    TEstabelecimento& Estabelecimento() { return m_estabelecimento; }
    const TEstabelecimento& Estabelecimento() const { return m_estabelecimento; }
    TProfissional& Profissional() { return m_profissional; }
    const TProfissional& Profissional() const { return m_profissional; }

    // Fills `codigos` and `textos` with a restricted value set of the
    // establishment form. Kinds 1001104, 1001105, 10213155 and 1001250 read
    // their filter values from `codigos` before it is cleared. False (and the
    // lists untouched) for a kind that is not known, a filtered kind without
    // its filter values, or a read that failed (logged).
    bool CarregaLista(int tipo, QStringList& codigos, QStringList& textos);

    // Defaults of a new establishment in the held record.
    void NovoEstabelecimento();

    // One sub-record into a grid row of the establishment form: with
    // `atualiza` false a row is appended and the first row whose code is
    // empty takes the values; with true the first checked row takes them and
    // is unchecked (every such row for the specialised services). False only
    // when the grid cannot be used.
    bool InsereAtendimentoPrestado(const TAtendimentoPrestado& item, GridRows<TAtendimentoPrestado>& grade, bool atualiza);
    bool InsereEquipamento(const TEquipamento& item, GridRows<TEquipamento>& grade, bool atualiza);
    bool InsereInstalacaoFisica(const TInstFisAssist& item, GridRows<TInstFisAssist>& grade, bool atualiza);
    bool InsereGestao(const TGestao& item, GridRows<TGestao>& grade, bool atualiza);
    bool InsereRejeito(const TRejeito& item, GridRows<TRejeito>& grade, bool atualiza);
    bool InsereServicoEspecializado(const TSrvEspecializado& item, GridRows<TSrvEspecializado>& grade, bool atualiza);

    // Runs one statement in a transaction of its own. Values go in as bound
    // parameters, never into the text. False on any error (logged).
    bool ExecutaSQL(const QString& sql, const QList<db::Value>& parametros = {});

    // The run markers of LOGCONSIST: deletes the rows whose deciphered
    // version is `versao` or "A" + `versao` and this workstation's row, then
    // inserts both markers enciphered, dated today ("mm/dd/yyyy"). Each
    // statement runs on its own; other workstations' rows stay. False when
    // a statement failed (logged).
    bool GravaMarcasConsistencia(const QString& versao, const QString& estacao);

    // The deciphered date of the last use ("dd/mm/yyyy"), or an empty text
    // when it cannot be read or deciphered.
    QString DataUltimaAtualizacao();

private:
    TdmMain& m_dm;
    TEstabelecimento m_estabelecimento;
    TProfissional m_profissional;
};
