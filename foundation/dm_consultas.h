#pragma once
// TdmConsultas: the query data module. Every read of the register data goes
// through its methods, on the core module's read transaction, which each
// read restarts first. This header holds the module's core: the cached
// manager identity, the competence and version reads, the SQL fragments the
// history-aware readers append, the local users list and the check of the
// base files at start. The readers of the register records are further
// methods of this class, defined in their own files.
//
// Results, not exceptions: a failing read writes one error-log entry and
// answers an empty text, false or zero.
#include "foundation/types/gestor.h"

#include <QString>
#include <memory>

class TdmMain;
struct TUsuario;
class UserMessages;
namespace db {
class Query;
class Transaction;
}

class TdmConsultas {
public:
    explicit TdmConsultas(TdmMain& dmMain);
    ~TdmConsultas();
    TdmConsultas(const TdmConsultas&) = delete;
    TdmConsultas& operator=(const TdmConsultas&) = delete;

    // Creation: loads the manager identity. False when that failed: the
    // program must then end (TerminacaoSolicitada()).
    bool DataModuleCreate();
    bool TerminacaoSolicitada() const { return m_terminacaoSolicitada; }

    TdmMain& dmMain() const { return m_dm; }

    // ---- manager identity ------------------------------------------------------
    // Reloads the cache from MORVGEST and copies it out.
    bool LeGestor(TGestor& gestor);
    // Reads the current row of an open query over MORVGEST.
    void LeRegistroGestor(const db::Query& query, bool comResponsavel, TGestor& gestor);
    void GetGestor(TGestor& gestor) const { gestor = m_gestor; }
    TGestor GetGestor() const { return m_gestor; }
    void SetGestor(const TGestor& gestor) { m_gestor = gestor; }
    QString GetCodMunGestor() const { return m_gestor.cod_mun; }
    QString GetUFGestor() const { return m_gestor.sigla_est; }
    // Read from MORVGEST now, not from the cache.
    QString LeIndGestor();
    QString LeCodMunGestor();
    static QString NomeNivelGestor(const QString& nivel);
    QString BuscaTpEnviaMun(const QString& codMun);
    QString BuscaTpPactoMun(const QString& codMun);
    bool BuscaTpPlenoOrigemMun(const QString& codMun);

    // ---- competence and version ----------------------------------------------------
    // Latest competence of KUVEHIST: "YYYYMM", or "MM/YYYY" when mesAno.
    QString LeCompetencia(bool mesAno);
    QString LeCompetenciaAberta(bool reiniciarTransacao);
    bool LeVersaoBase(QString& versao);
    // The deciphered release date of CMORV000 ("dd/mm/yyyy"), empty when it
    // cannot be read or deciphered.
    QString LeDataVersao();

    // ---- SQL fragments ----------------------------------------------------------------
    // The competence filter a history-aware reader appends (variants 1-7).
    // The selected competence goes in as the parameter :cmpt_hist: call
    // VinculaFiltroCompetencia on the prepared query. Empty when no history
    // competence is selected.
    QString FiltroCompetencia(int variante) const;
    void VinculaFiltroCompetencia(db::Query& query) const;
    static QString FiltroTiposEquipe();
    static QString FiltroTiposEquipeA();

    // ---- users and establishments --------------------------------------------------
    // Number of USUARIOS rows; leaves them open for LeUsuario.
    int AbreUsuarios();
    // The current user row (values as stored, enciphered) with its function
    // codes; then advances. False when there is no current row.
    bool LeUsuario(TUsuario& usuario);
    bool NenhumEstabelecimento();

    // ---- start-up check -----------------------------------------------------------------
    // True when GKUVE.INI, KUVE.GDB, KUVEH.GDB and CEP.GDB lie in the folder;
    // otherwise shows the first missing file's message and answers false.
    static bool VerificaArquivosBase(const QString& pasta);

    // The read transaction of the components that the history view moves.
    db::Transaction& transacaoConsultas() const;

private:
    TdmMain& m_dm;
    TGestor m_gestor;
    bool m_terminacaoSolicitada = false;
    std::unique_ptr<db::Query> m_usuarios;  // the list AbreUsuarios leaves open
};
