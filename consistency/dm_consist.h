#pragma once
// TdmConsist: every statement of the consistency library. Writes run in
// the call's consistency update transaction, reads in its consistency read
// transaction (Contexto). Every value is a bound parameter.
//
// Lookups that the rules make throw db::DbError when they cannot run: a
// rule set that cannot read what it checks has not checked the record, and
// its run must end as failed. The writers answer false after a rollback and
// one error-log entry.
#include "foundation/types/consistencia_records.h"
#include "foundation/types/estabelecimento.h"
#include "foundation/types/profissional.h"
#include "foundation/types/report_records.h"
#include "platform/db/value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>

namespace db {
class Query;
class Transaction;
}

namespace consiste {

class Contexto;
class CaminhadaPassagem;
struct FiltroPassagem;
struct LinhaCatalogo;
struct FiltroRelatorio;
struct LinhaRelatorioCriticas;

// The establishment id under which a professional without any bond gets
// his findings and warnings.
inline const QString kSemVinculo = QStringLiteral("Sem Vínculo");

// Which stored findings (or warnings) a run replaces (see ApagaCriticas).
struct EscopoCriticas {
    bool estabelecimentos = false;
    bool profissionais = false;
    bool especifico = false;
    // The rows of one record as a full pass replaces them: an
    // establishment's own and team rows (not the "MOD_PROF" rows of its
    // professionals), or a professional's "MOD_PROF" rows (not the team-link
    // rows that name him). An empty key deletes nothing.
    bool soDoRegistro = false;
    QString unidadeId;
    QString profId;

    // The rows a full pass replaces when it checks one establishment / one
    // professional.
    static EscopoCriticas DoEstabelecimento(const QString& unidadeId);
    static EscopoCriticas DoProfissional(const QString& profId);
    bool vazio() const { return !estabelecimentos && !profissionais; }
};

class TdmConsist {
public:
    explicit TdmConsist(Contexto& contexto);
    ~TdmConsist();

    // ---- the statement runner ------------------------------------------------------
    // One statement alone in the update transaction, committed; false after a
    // rollback (nothing shown: the caller reports).
    bool ExecutaSqlConsist(const QString& sql, const QList<db::Value>& params = {});

    // ---- findings ------------------------------------------------------------------
    // Inserts one finding inside `t` (identifica cut at 60 characters).
    void InsereCritica(db::Transaction& t, const TTRMORV02& critica);
    // Inserts one finding in a transaction of its own.
    bool GravaCritica(const TTRMORV02& critica);
    // Deletes the findings of a scope in a transaction of its own.
    bool ApagaCriticas(const EscopoCriticas& escopo);
    // After a pass that went through every record of the base: deletes the
    // rows (findings, or warnings) that belong to no record a pass can
    // check: with `estabelecimentos`, the establishment rows whose id is no
    // active establishment (disabled, removed, empty); otherwise the
    // "MOD_PROF" rows whose professional is no longer in the base.
    bool ApagaSemRegistro(bool estabelecimentos, bool advertencias);
    // Before a full pass checks an establishment, in one transaction: its
    // own findings (not its professionals') are deleted and, when one of its
    // teams failed ("1"), it turns to "1" itself.
    bool PreparaEstabelecimentoPassagem(const QString& unidadeId);
    // Stores one professional's run in ONE transaction: deletes the scope's
    // findings, inserts `criticas` (empty entries are skipped) and, when
    // `status` is not empty, sets the professional's statusmov (a "1" also
    // turns every active establishment where he has a bond to "1"). On any
    // failure nothing of it stays: the previous findings and status remain.
    bool GravaProfissional(const EscopoCriticas& escopo, const QList<TTRMORV02>& criticas, const QString& profId,
                           const QString& status);

    // Stores one establishment's run in ONE transaction: its statusmov (when
    // `statusEstab` is not empty; active establishments only), its bonds'
    // (bonds whose occupation has a national row and another status), and
    // its findings (empty entries skipped).
    bool GravaEstabelecimento(const QString& unidadeId, const QString& statusEstab, const QString& statusVinculos,
                              const QList<TTRMORV02>& criticas);
    // Whether TRMORV02 holds a row of the establishment (and of the team key, when given).
    bool ExisteCritica(const QString& unidadeId, const QString& chaveEquipe = {});

    // ---- statusmov of bonds and establishments --------------------------------------
    bool AtualizaStatusVinculo(const QString& unidadeId, const QString& profId, const QString& status);
    bool AtualizaStatusEstab(const QString& unidadeId, const QString& status);

    // ---- workstation lock and run markers --------------------------------------------
    // Inserts this workstation's lock row (the table's key): false when it exists.
    bool GravaTravaMaquina();
    bool ApagaTravaMaquina();
    // Whether this workstation's lock row exists; empty when the table cannot be read.
    std::optional<bool> TravaMaquinaExiste();
    // The versao of every row but this workstation's lock row, in the order read;
    // empty when the table cannot be read.
    std::optional<QStringList> VersoesMarcas();
    bool GravaMarca(const QString& versaoCifrada);

    // ---- message catalogue -------------------------------------------------------------
    // Rows of MENSAGEM; -1 when they cannot be counted.
    int ContaMensagens();
    // Replaces the table by `linhas` in one transaction. On failure the
    // previous catalogue stays and `erro` says what failed.
    bool RecarregaMensagens(std::span<const LinhaCatalogo> linhas, QString& erro);

    // ---- records ------------------------------------------------------------------------
    TProfissional CarregaProfissionalId(const QString& profId);
    TEstabelecimento CarregaEstabelecimentoId(const QString& unidadeId);
    // Keys of the professionals of an establishment waiting to be checked
    // (statusmov "1" or "7"), read whole before the walk.
    QStringList ProfissionaisAConsistir(const QString& unidadeId);
    // Keys of every professional bonded to an establishment, read whole.
    QStringList ProfissionaisDoEstabelecimento(const QString& unidadeId);
    // Establishment ids with a bond of a special CBO, each preceded by "-".
    QString EstabsComCboEspecial(const QString& unidadeId);

    // ---- lookups of the professional rules (throw db::DbError) ----------------------------
    bool EstabelecimentoDeTipo(const QString& unidadeId, const QStringList& tipos);
    bool EstabelecimentoAtivo(const QString& unidadeId);
    QString NomeFantasia(const QString& unidadeId);
    // The programme municipality of a listed CPF; empty when not listed.
    std::optional<QString> MunicipioPrograma(const QString& cpf);
    // unidade_id of a team membership of the professional (outside `exceto`
    // municipality when given); empty when none.
    std::optional<QString> MembroEquipe(const QString& profId, const QString& excetoMunicipio = {});
    bool VinculoNacional(const QString& cpf, const QString& excetoMunicipio = {});
    struct VinculoLido {
        QString unidadeId, codMunGest, horas, codCbo, indVinc;
    };
    // Bonds of the professional at active establishments of type 68 (hours: other).
    QList<VinculoLido> VinculosTipo68(const QString& profId);
    // Bonds of the professional at active establishments managed by `municipio` (hours: ambulatory).
    QList<VinculoLido> VinculosNoMunicipio(const QString& profId, const QString& municipio);
    bool MembroMinimoResidente(const TVinculoProf& vinculo);
    bool EquipePreceptor(const QString& profId, const QString& kuve);
    int ResidentesDoPreceptor(const QString& profId, const QString& codMun);
    QString IndProfissCbo(const QString& cbo);
    // tp_unid_id and kuve of the establishment when it has service 101 or 102.
    std::optional<QPair<QString, QString>> ServicoSaudeFamilia(const QString& unidadeId);
    bool MunicipioExiste(const QString& codMun);
    bool CpfNaListaNacional(const QString& cpf);

    // ---- base-wide check of contracted providers (finding 0552) ----------------------------
    // Specialised services 114, 121 and 122 that an active consisted or
    // exported establishment contracts from an outside provider (a 7-digit
    // register code) who offers the service himself must find the
    // equipment it needs in use at that provider. Each service without it
    // gives one 0552 in `lista`, stored at once with its establishment
    // turned to "1"; one transaction, committed at the end.
    bool ConsisteServicoTerceiro(TArraytrmorv02& lista);
    // Equipment codes a service and classification need (empty: none listed).
    static QStringList SqlEquipamentoExigido(const QString& servico, const QString& classificacao);

    // ---- warnings and the establishment rules' support ------------------------------------
    bool GravaAdvertencia(const TTRMORV05& advertencia);
    // Deletes the stored warnings of a scope (the same scopes as the
    // findings), in a transaction of its own.
    bool ApagaAdvertencias(const EscopoCriticas& escopo);
    // Deletes the warnings of `apagar` (nothing when it is empty) and inserts
    // a rule set's warnings in list order, in ONE transaction (empty entries
    // skipped): all of it or, on a failure, nothing.
    bool GravaAdvertencias(const QList<TTRMORV05>& advertencias, const EscopoCriticas& apagar = {});
    // Whether an establishment of the maintainer has care agreement "01".
    bool MantenedoraAtendePuv(const QString& cnpjMantenedora);
    // Whether nmorv098 forbids the pair in this order.
    bool ParRegraIncompativel(const QString& regra1, const QString& regra2);

    // ---- lookups of the establishment and warning rules (throw db::DbError) ------------------
    // A bond of the CPF and occupation listed in another municipality:
    // "cod_mun - name" and "kuve - trade name" of the first one.
    bool BuscaVinculoOutroMunicipio(const QString& cpf, const QString& cbo, const QString& municipio,
                                    QString& textoMunicipio, QString& textoEstabelecimento);
    // 1 no row in LMORV049; 2 its final competence before the open one; 3 otherwise.
    int BuscaCompetenciaFinal(const QString& kuve);
    bool ExisteEstabTab050(const QString& kuve);
    bool ExisteEstabTab073(const QString& kuve);
    bool ExisteMunicipioTab079(const QString& codMun);
    // Appends "-" and each distinct habilitation type of nmorv065.
    void TiposHabMunicipio(QString& texto);
    // The name of the physician of a council registration (the number read
    // as a whole number when it is one), or empty.
    QString BuscaNomeMedicoCrm(const QString& uf, const QString& crm);
    // A bond of the establishment with the occupation (6 characters: equal;
    // shorter: a prefix).
    bool VinculoComCbo(const QString& cbo, const QString& unidadeId);
    // The same, with the cooperatives of the establishment when `cooperativa`.
    // `cache` (the caller's, one per pass) keeps each answer as the
    // occupation, the establishment and "T" or "F": a pair asked again runs
    // no query.
    bool CooperativaTemCbo(const QString& cbo, const QString& unidadeId, QStringList& cache, bool cooperativa);
    // Another active establishment at the same address of the same holder
    // (CPF of 11 or CNPJ of 14 characters; any other length answers false).
    bool EnderecoDuplicado(const QString& unidadeId, const QString& cep, const QString& cpfCnpj,
                           const QString& complemento, const QString& bairro, const QString& numero,
                           const QString& logradouro, bool excluiProprio);

    // ---- full passes (consistency/passagens_dados.cpp; throw db::DbError) -----------------
    // Establishments that are not disabled.
    int ContaEstabelecimentosAtivos();
    // The selection of a pass: `consistencia` applies the filter's mode, in
    // which an establishment with a failed team counts as pending.
    int ContaEstabelecimentosPassagem(const FiltroPassagem& filtro, bool consistencia);
    std::unique_ptr<CaminhadaPassagem> CaminhaEstabelecimentos(const FiltroPassagem& filtro, bool consistencia);
    int ContaProfissionais();
    // The consistency pass counts and walks every professional of the mode
    // and tells per row whether he has a bond inside the filter's places;
    // the warning pass counts and walks only those.
    int ContaProfissionaisPassagem(const FiltroPassagem& filtro, bool consistencia);
    std::unique_ptr<CaminhadaPassagem> CaminhaProfissionais(const FiltroPassagem& filtro, bool consistencia);

    // ---- findings report ----------------------------------------------------------------------
    void TotaisConsistencia(TInfoRl& totais);
    // The distinct rows of a findings report, ordered by municipality, trade
    // name, establishment, module and identification. False for a module the
    // report does not know or a query that failed (rows left empty).
    bool LinhasRelatorio(const FiltroRelatorio& filtro, QList<LinhaRelatorioCriticas>& linhas);

    // ---- the lists of the consistency and warning dialogs (dm_consist_dialogos.cpp) ------------
    // One entry of a dialog's list: the text shown and the codes it stands for
    // (a message text may have several codes, a municipality name several
    // municipalities).
    struct ItemLista {
        QString texto;
        QStringList codigos;
    };
    // The distinct message texts of the stored findings (or warnings), in
    // text order; empty when the query failed (logged).
    std::optional<QList<ItemLista>> MensagensArmazenadas(bool advertencias);
    // The distinct names of the managing municipalities of the establishments
    // with stored findings (or warnings), in name order.
    std::optional<QList<ItemLista>> MunicipiosArmazenados(bool advertencias);

private:
    bool cooperativaTemCbo(const QString& cbo, const QString& unidadeId, bool cooperativa);
    // Runs `trabalho` in the update transaction and commits; on a database
    // error rolls back, logs `rotulo` and the error (unless empty), answers false.
    bool emTransacao(const QString& rotulo, const std::function<void(db::Transaction&)>& trabalho);
    // The statement prepared once on `t` and kept (bound and run per use).
    db::Query& preparada(db::Transaction& t, const QString& sql);
    void executa(db::Transaction& t, const QString& sql, const QList<db::Value>& params = {});
    bool existe(const QString& sql, const QList<db::Value>& params);
    // Rows as trimmed texts; at most `maximo` of them when above 0.
    QList<QStringList> linhas(const QString& sql, const QList<db::Value>& params, int maximo = 0);
    void statusProfissional(db::Transaction& t, const QString& profId, const QString& status);
    void apaga(db::Transaction& t, const EscopoCriticas& escopo, const char* tabela = "trmorv02");
    void insereAdvertencia(db::Transaction& t, const TTRMORV05& advertencia);
    QStringList profissionaisDoEstab(const QString& unidadeId, bool soAConsistir);

    Contexto& m_ctx;
    std::map<std::pair<const db::Transaction*, QString>, std::unique_ptr<db::Query>> m_preparadas;
};

}  // namespace consiste
