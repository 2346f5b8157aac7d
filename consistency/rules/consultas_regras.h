#pragma once
// ConsultasRegras: every statement of the establishment rule pass. One
// object lives for one pass. Reads run in the call's consistency read
// transaction, each read whole before the next one starts, so no lookup
// ever closes another's cursor.
//
// Per-pass cache: a lookup asked again with the same parameters within the
// pass is answered from memory. The pass writes only the team findings of
// TRMORV02 and the teams' statusmov; a statement that names either is run
// every time it is asked.
//
// A lookup that cannot run throws db::DbError; ultimoSql() then gives the
// statement's text for the message the section shows.
#include <QHash>
#include <QList>
#include <QSet>
#include <QPair>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>

struct TTRMORV02;

namespace db {
class Query;
class Value;
}

namespace consiste {

class Contexto;

class ConsultasRegras {
public:
    explicit ConsultasRegras(Contexto& ctx);
    ~ConsultasRegras();

    QString ultimoSql() const { return m_ultimoSql; }

    // ---- competences -------------------------------------------------------------
    // The newest KUVEHIST competence ("YYYYMM"), or empty.
    QString CompetenciaAtual();
    // 1: the register code has no LMORV049 row; 2: its cmpt_final sorts before
    // the open competence; 3: otherwise.
    int BuscaCompetenciaFinal(const QString& kuve);

    // ---- characterisation -------------------------------------------------------------
    // A specialised service of the establishment names the complementary address.
    bool EnderecoComServico(const QString& unidadeId, const QString& codEndCompl);
    // The point is in the national list of telehealth points.
    bool PontoTelessaudeNacional(const QString& kuve);
    // Rows of the national bed table with the code under another bed type.
    int LeitoDeOutroTipo(const QString& codLeito, const QString& codTpLeito);

    // ---- specialised services ------------------------------------------------------------
    // Some establishment holds the complementary address active.
    bool EnderecoComplementarAtivo(const QString& codEndCompl);
    // Occupation codes of the establishment's bonds with more ambulatory hours.
    QStringList CbosComHorasAmbAcima(int limiar, const QString& unidadeId);
    // Number of occupation sets of service 100 for the classification (0 when none).
    int ConjuntosServico100(const QString& codClass);
    // The occupations of one set.
    QStringList CbosDoConjunto100(int sequencial, const QString& codClass);
    // The service/classification pair exists in NMORV018.
    bool ServicoClassificacaoExiste(const QString& codServico, const QString& codClass);

    // ---- outsourced providers ------------------------------------------------------------------
    // The provider (register code) performs the pair (LMORV061).
    bool TerceiroRealizaServico(const QString& kuve, const QString& codServico, const QString& codClass);
    // The provider, an establishment of this base, offers the pair as its own.
    bool TerceiroOfereceProprio(const QString& kuve, const QString& codServico, const QString& codClass);
    // An establishment of one of the codes has one of the equipments in use.
    bool EquipamentoEmUso(const QStringList& kuves, const QStringList& equipamentos);
    // The code is an establishment of status "1" in the current competence (LMORV057).
    bool EstabelecimentoNaCompetencia(const QString& kuve);

    // ---- mobile units ------------------------------------------------------------------------------
    struct BaseCentral {
        QString cdSubtipo, unidadeId;
    };
    // The first row of the regulation-central base, if any.
    std::optional<BaseCentral> BaseDaCentral(const QString& unidadeId, const QString& seqBase);

    // ---- teams -----------------------------------------------------------------------------------
    // Teams of the whole base carrying the national team code.
    int EquipesComCodigo(const QString& coEquipe);
    // The school-health incentive ("0906") covers the municipality or its state.
    bool IncentivoSaudeEscola(const QString& codMun);
    bool MunicipioPronasci(const QString& codMun);
    struct EstabelecimentoAtivo {
        QString tpUnidId, unidadeId;
    };
    // The first active establishment with the register code, if any.
    std::optional<EstabelecimentoAtivo> EstabelecimentoAtivoDoKuve(const QString& kuve);
    bool TemServico(const QString& unidadeId, const QString& codServico);
    // More than one support-team link names the family-health team.
    bool VinculoRepetido(const QString& codMun, const QString& codArea, const QString& seqEquipe);
    // The team is in the national list of valid teams.
    bool EquipeValida(const QString& codMun, const QString& codArea, const QString& seqEquipe);
    bool Consorcio(const QString& codMunSede, const QString& codMunConsorcio);
    // A consortium of the municipality has its seat in another municipality.
    bool ConsorcioComOutraSede(const QString& codMunConsorcio);
    // NMORV074 lists the register code.
    bool EstabelecimentoNaTabela074(const QString& kuve);
    bool CpfNoProgramaA(const QString& cpf);
    bool CpfNoProgramaB(const QString& cpf);
    bool VinculoPreceptor(const QString& profId, const QString& unidadeId);
    // A row equal column for column to the finding (an empty column equals
    // a null one) was stored before this pass began: the pass must not pile
    // up a copy of it. The establishment's rows are read once, at its first
    // team finding, before the pass stores any; each row read answers for
    // one finding only, so a rule that raises the same finding several
    // times in one pass gets every one of them stored.
    bool CriticaGravada(const TTRMORV02& critica);

    // ---- team members (regras_membros_consultas.cpp) ------------------------------------------
    // The membership a member rule is about: the professional, the
    // establishment under check and the member's team key and occupation.
    struct ChaveMembro {
        QString profId, unidadeId, codMun, codArea, seqEquipe, codCbo;
    };
    // Which of the professional's memberships with no dismissal date count.
    struct FiltroParticipacoes {
        bool soMinimas = true;         // fl_equipeminima "1"
        bool outras = false;           // not the membership of the key
        QStringList tiposDentro;       // team type in the list (when not empty)
        QStringList tiposFora;         // team type not in the list (when not empty)
        bool outroMunicipio = false;   // the membership's cod_mun differs from the key's
        bool outroCbo = false;         // its cod_cbo differs from the key's
        QString subtipoDiferente;      // the team's subtype is not this one (when not empty)
        bool comVinculo = false;       // joined to its bond (cod_cbo, unidade_id, prof_id)
    };
    struct Participacao {
        QString unidadeId, codArea, tpEquipe, flMinima;
        int horasOutr = 0, horasAmb = 0, horasHosp = 0;  // of the bond, when joined
    };
    QList<Participacao> Participacoes(const ChaveMembro& m, const FiltroParticipacoes& f);
    // The team type allows the subtype (nmorv094).
    bool SubtipoPermitido(const QString& tpEquipe, const QString& subtipo);
    // The allocation rows of the municipality and criterion with no minimal
    // doctor or nurse at the place they name: their co_kuve (criterion "4":
    // their co_equipe).
    QStringList LacunasLotacao(const QString& codMun, const QString& criterio);
    // The team has a dismissed minimal member.
    bool MinimoDesligadoNaEquipe(const QString& codMun, const QString& codArea, const QString& seqEquipe);
    // co_municipio of programme list A for the CPF, if listed.
    std::optional<QString> MunicipioProgramaA(const QString& cpf);
    bool CpfInvalido(const QString& cpf);
    // cg_horaamb of the first bond of the professional in the occupation at
    // the establishment, if any.
    std::optional<int> HorasDoVinculo(const QString& profId, const QString& codCbo, const QString& unidadeId);
    bool MembroNaUnidade(const QString& profId, const QString& codCbo, const QString& unidadeId);
    // Another professional of the team holds the micro-area.
    bool MicroareaRepetida(const ChaveMembro& m, const QString& microarea);
    QString CodEscolar(const QString& profId);
    // cg_horaamb of the bonds at the active establishment of the register code.
    QList<int> HorasUom(const QString& kuve, const ChaveMembro& m, const QString& indVinc, const QString& tpPuv);
    bool UomComSubtipo(const QString& kuve);
    // The national list of team professionals holds the CPF in another team,
    // another municipality or another occupation.
    bool NacionalOutraEquipe(const QString& cpf, const ChaveMembro& m);
    bool NacionalOutroMunicipio(const QString& cpf, const QString& codMun);
    bool NacionalOutroCbo(const QString& cpf, const QString& codCbo);
    // The hours of the professional's minimal bonds at active establishments.
    struct HorasSomadas {
        int amb = 0, hosp = 0, outr = 0;
    };
    HorasSomadas HorasMinimas(const QString& profId);
    // An establishment of the register code has dental equipment in use.
    bool EquipamentoOdontologico(const QString& kuve);
    QString TipoCboSaude(const QString& codCbo);
    bool TemChDiferenciada01(const QString& profId);
    // Two penitentiary memberships at the establishment and 40 hours in its bond.
    bool DispensadoPenitenciaria(const QString& profId, const QString& unidadeId);
    // An establishment of the register code offers service 100/001 or 100/002.
    bool ServicoPenitenciario(const QString& kuve);
    // cg_horaamb of the professional's other membership at an establishment
    // of the register code, if any.
    std::optional<int> HorasPenitenciarias(const ChaveMembro& m, const QString& kuve);
    // The professional's bonds in the occupation at establishments where he
    // is in no team: unidade_id and other + ambulatory + hospital hours.
    QList<QPair<QString, int>> VinculosForaDeEquipe(const QString& profId, const QString& codCbo);
    bool GestaoHpp(const QString& kuve);
    bool EstabelecimentoDeTipo(const QString& kuve, const QStringList& tipos);

    // ---- closing rules: duplicates, staffing, maintainer funds, special types, lists ----------------
    // Active establishments (blank deactivation reason) with the CNPJ.
    int EstabelecimentosAtivosComCnpj(const QString& cnpj);
    // Another establishment of the base carries the CNPJ.
    bool CnpjEmOutroEstabelecimento(const QString& cnpj, const QString& unidadeId);
    // The distinct occupations of the establishment's bonds, ascending.
    QStringList CbosDistintosDosVinculos(const QString& unidadeId);
    // The occupation of every bond of the establishment (one per bond), ascending.
    QStringList CbosDeCadaVinculo(const QString& unidadeId);
    bool VinculoComProfId(const QString& unidadeId, const QString& profId);
    bool VinculoComCboExato(const QString& unidadeId, const QString& cbo);
    // Maintainers of the municipality marked as municipal fund ("M"); of the
    // state (the code's first two characters) marked as state fund ("E").
    int FundosMunicipaisDoMunicipio(const QString& codMun);
    int FundosEstaduaisDoEstado(const QString& uf);
    // The oral-health staff (dentists and dental assistants, minimal members)
    // of the teams served by the mobile unit, in team, professional and
    // occupation order.
    struct LotacaoOdonto {
        QString horasAmb, profId, cbo;
    };
    QList<LotacaoOdonto> EquipeOdontoAtendida(const QString& kuve);
    // The ambulatory hours of the professional's first bond at the
    // establishment in one of the occupations (ascending order); nullopt
    // when there is none.
    std::optional<QString> HorasAmbNoEstabelecimento(const QString& unidadeId, const QString& profId,
                                                     const QStringList& cbos);
    bool MunicipioComUnidadeOdontoMovel(const QString& codMun);  // NMORV072
    bool MunicipioComIncentivo8111(const QString& codMun);
    // A valid team of a primary-care or oral-health type in the municipality.
    bool MunicipioComEquipeValidaBasica(const QString& codMun);
    bool EstabelecimentoNotificador(const QString& kuve);  // NMORV073
    // The CPF or CNPJ is in the list of irregular numbers.
    bool NumeroIrregular(const QString& numero);
    bool LaboratorioNaLista(const QString& kuve);  // nmorv092
    // The allowed occupations of the establishment's own specialised services
    // (101 and 102 aside), in service, classification, alternative and
    // occupation order.
    struct CboExigido {
        QString codServico, codClass, sequencial, cbo;
    };
    QList<CboExigido> CbosExigidosDosServicos(const QString& unidadeId);

    // ---- team totals ------------------------------------------------------------------------------
    // The team's minimal members whose bond has at least 40 ambulatory hours,
    // and those with at least 20 and below 40.
    struct MinimosPorHoras {
        int de40 = 0, de20a39 = 0;
    };
    MinimosPorHoras MinimosPorHorasDaEquipe(const QString& codMun, const QString& codArea, const QString& seqEquipe);

    // Statements run (cache misses) and answers given from the cache.
    int executadas() const { return m_executadas; }
    int doCache() const { return m_doCache; }

private:
    QList<QStringList> linhas(const QString& sql, const QList<db::Value>& params);
    bool existe(const QString& sql, const QList<db::Value>& params) { return !linhas(sql, params).isEmpty(); }

    Contexto& m_ctx;
    QHash<QString, QList<QStringList>> m_cache;
    // Per establishment: the findings stored before the pass (their columns
    // joined) and how many rows of each are not yet matched.
    QHash<QString, QHash<QString, int>> m_gravadas;
    // Each statement prepared once per pass.
    std::map<QString, std::unique_ptr<db::Query>> m_preparadas;
    std::optional<QString> m_competencia;
    QString m_ultimoSql;
    int m_executadas = 0;
    int m_doCache = 0;
};

}  // namespace consiste
