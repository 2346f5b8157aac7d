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
#include <array>

#include "foundation/types/cadastro_records.h"
#include "foundation/types/estabelecimento.h"
#include "foundation/types/gestor.h"
#include "foundation/types/profissional.h"
#include "foundation/types/report_records.h"
#include "platform/db/value.h"
#include "schema/catalogue.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <unordered_map>
#include <memory>
#include <utility>

struct ArgumentosPesquisa;
struct RespostaPesquisa;
class TdmMain;
struct TUsuario;
class UserMessages;
namespace db {
class Query;
class Transaction;
class Value;
}
// A row of an establishment's structure that names a professional as its
// own (records/referencias_profissional.h).
struct TReferenciaProfissional {
    QString tabela;
    QString modulo;
    bool residencia = false;
    QString unidadeId;
    QString kuve;
    QString nomeFantasia;
};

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

    // ---- domain lists and search by kind (dm_consultas_listas.cpp, dm_consultas_busca*.cpp)
    // Fills the codes and the shown texts ("CODE-DESCRIPTION", upper case
    // a-z) of a list kind. The parameterised kinds take their one or two
    // parameters from the codes list on entry. False, with the lists left as
    // they were and one error-log entry, for an unknown kind, a codes list
    // without exactly the parameters the kind needs, or a database failure.
    bool CarregaListaDominio(int tipo, QStringList& codigos, QStringList& textos);
    // The rows of a search kind, read whole (foundation/dm_consultas_busca.h).
    RespostaPesquisa PesquisaDados(const ArgumentosPesquisa& args);

    // ---- start-up check -----------------------------------------------------------------
    // True when GKUVE.INI lies in `pasta` (the program's folder) and KUVE.GDB,
    // KUVEH.GDB and CEP.GDB lie in `pastaBancos`; otherwise shows the first
    // missing file's message and answers false. The message adds the folder
    // searched and, for a database, the GKUVE.INI keys that chose it
    // ([Servidor] Maquina, [PastaBD] Pasta). An empty `pastaBancos` (the
    // databases are on a server) checks the settings file alone.
    static bool VerificaArquivosBase(const QString& pasta, const QString& pastaBancos);

    // The read transaction of the components that the history view moves.
    db::Transaction& transacaoConsultas() const;

    // ==== Register records (defined in records/dm_consultas_*.cpp) =======================
    // Loading a whole establishment or professional into its record, the report
    // iterations over them, and the checks and lookups of the register forms.
    // Every list holds exactly the rows read, and the establishment's counters
    // equal them. A failed load is logged once and hands back the record with an
    // empty key (unidade_id, prof_id); lookups answer empty or false.

    // ---- establishment: loading and report iteration (dm_consultas_estabelecimento.cpp)
    // True when the establishment was loaded. The load writes nothing, in any
    // mode: the record carries the mark of the row's last save
    // (NmUsuarioEmUso, records/marca_gravacao.h), which its save checks.
    bool CarregaEstabelecimento(const QString& unidadeId, int modo, TEstabelecimento& estabelecimento);
    // Counts the child rows of the cached establishment into its info_unidade.
    void ContaItensEstab();
    // The main row of an open query over LMORV004 ("select a.* ...") with its derived texts.
    void LeEstabelecimento(const db::Query& query, TEstabelecimento& estabelecimento);
    bool AbreEstabelecimentosRl(const QString& unidadeId, const QString& codMunGest, const QString& cnpjMant);
    // The next establishment with the lists of the section (1001001: all); an
    // empty unidade_id at the end.
    void ProximoEstabelecimento(int secao, bool encerraNoFim, TEstabelecimento& estabelecimento);
    void ProximoEstabelecimentoRl(int secao, TEstabelecimento& estabelecimento);

    // ---- sub-list loaders: each fills its list of the cached establishment
    void CarregaContasCorrentes();
    void CarregaInfraEstrutura();
    void CarregaRepresentantes();
    void CarregaAtendPrestado();
    void CarregaNivelAtencao();
    void CarregaInstFisicas();
    void CarregaSrvApoio();
    void CarregaSrvEspecializados();
    void CarregaComissoes();
    void CarregaEquipamentos();
    void CarregaRejeitos();
    void CarregaQuimioterapia();
    void CarregaHemoterapia();
    void CarregaDialise();
    void CarregaLeitos();
    void CarregaCooperativas();
    void CarregaMantenedora();
    void CarregaResidTerapeuticas();
    void CarregaProfResTerap();
    void CarregaUnidadesAcolhimento();
    void CarregaRegionaisAcolhimento();
    void CarregaAtencaoPsicossocial();
    void CarregaRegimeResidencial();
    void CarregaContratos();
    void CarregaEnderecosCompl();
    void CarregaOrgParceiras();
    void CarregaCentraisRegulacao();
    void CarregaUnidadesMoveis();
    void CarregaPontosTelessaude();
    void CarregaAldeiasPoloBase();
    void CarregaHabilitacoesMunicipio();
    void CarregaHabilitacoes();
    void CarregaRegrasContratuais();
    void CarregaIncentivos81();
    void CarregaIncentivos82();
    void CarregaGestaoMetas();
    void CarregaAdesoes();
    void CarregaEquipes();
    void CarregaSubTipos();
    void CarregaAvaliacoes();
    void CarregaHistoricoContratos();
    TProfResTerap LeProfResTerap(const db::Query& query);

    // ---- lookups of the establishment readers (dm_consultas_buscas.cpp)
    QString BuscaRazaoSocialMantenedora(const QString& cnpj);
    QString BuscaDescricaoCbo(const QString& cbo);
    QString BuscaNomeFanta(const QString& kuve, const QString& unidadeId);
    void BuscaMunicipioUFPorCep(const QString& cep, QString& codMun, QString& uf);
    QString BuscaDescClassificacao(const QString& servico, const QString& classificacao);
    QString BuscaIdentEnderecoCompl(const QString& unidadeId, const QString& codEndCompl);
    QString BuscaNomeProf(const QString& cpf, const QString& profId);
    QString BuscaCpfProf(const QString& profId);
    QString BuscaDescSegmento(const QString& codMun, const QString& segmento);
    QString BuscaTipoSegmento(const QString& codMun, const QString& segmento);
    void LeStatusEstabCompetencia(const QString& kuve, QString& codMun, QString& tpGestao, QString& status);
    QString BuscaNomeFantaNacional(const QString& kuve);
    QString BuscaDescNaturezaJuridica(const QString& codigo);
    QString FormataNaturezaJuridica(const QString& codigo);
    QString BuscaCriterioLotacao(const QString& kuve);
    QString BuscaNomeEmpresarialAdm(const QString& cnpj);
    QString BuscaNaturezaJurAdm(const QString& cnpj);
    QString BuscaNomeOng(const QString& cnpj);
    QString BuscaNomeFantaRef(const QString& kuve);
    // The reference centre's trade name; its professional through the out texts
    // (left as passed when the centre is not listed).
    QString BuscaProfRef(const QString& kuve, QString& cpf, QString& nome, QString& email, QString& telefone,
                         QString& cartao, QString& cargaHoraria);
    QString BuscaAreaEquipe(const QString& codMun, const QString& codArea, QString& segmento);
    QString BuscaDescSubTipoEquipe(const QString& codigo);
    QString BuscaDescMotivoDesativEquipe(const QString& codigo);
    QString BuscaDescTipoDesativEquipe(const QString& codigo);
    // Hours of a bond (key: establishment, professional, occupation, bond indicator, public-system flag).
    void BuscaCargaHorariaVinculo(const QString& unidadeId, const QString& profId, const QString& cbo,
                                  const QString& indVinc, const QString& tpPuv, QString& ambulatorial,
                                  QString& hospitalar, QString& outras);
    // Their sum, empty unless all three are whole numbers.
    QString BuscaCargaHorariaVinculoRef(const QString& unidadeId, const QString& profId, const QString& cbo,
                                        const QString& indVinc, const QString& tpPuv);
    bool VinculoEhResidente(const QString& unidadeId, const QString& profId, const QString& cbo,
                            const QString& indVinc, const QString& tpPuv);
    bool BuscaMunProgramaA(const QString& cpf, QString& municipio);
    bool BuscaMunProgramaB(const QString& cpf, QString& municipio);

    // ---- professional (dm_consultas_profissional.cpp)
    // By prof_id, or by CPF when the id is empty. True when found.
    bool CarregaProfissional(const QString& profId, const QString& cpf, bool carregaVinculos, bool transacaoAberta,
                             TProfissional& profissional);
    void LeProfissional(const db::Query& query, bool derivaResidencia, TProfissional& profissional);
    void LeVinculoProf(const db::Query& query, bool comEstabelecimento, bool reduzido, TVinculoProf& vinculo);
    void LeVinculoDesligProf(const db::Query& query, bool comEstabelecimento, bool reduzido,
                             TVinculoDesligProf& vinculo);
    void CarregaVinculosProf(const QString& filtroEstab);
    // situacao: "1" with a public-system bond, "2" with a private one, "3"
    // without bonds, "4" sharing a CPF; status: "1" not approved, "2" the others.
    bool AbreProfissionais(const QString& unidadeId, const QString& codMunGest, const QString& cpf,
                           const QString& profId, const QString& situacao, const QString& status,
                           bool iniciaTransacao);
    bool AbreProfissionaisRl(const QString& unidadeId, const QString& codMunGest, const QString& cpf,
                             const QString& profId, const QString& situacao);
    // The next professional: true when one was read into `profissional`;
    // false past the last row or when the row cannot be read (the cursor is
    // closed, the record comes back empty). A professional whose name is
    // empty is a row like any other: only the answer tells the end.
    bool ProximoProfissional(const QString& filtroEstab, bool carregaVinculos, bool encerraTransacao,
                             TProfissional& profissional);
    bool ProximoProfissionalRl(const QString& filtroEstab, TProfissional& profissional);
    QString BuscaDataEntradaVinculo(const QString& unidadeId, const QString& profId, const QString& cbo,
                                    const QString& indVinc, const QString& tpPuv, const QString& dtEntrada);

    // ---- report cursors of the sheets and lists (records/dm_consultas_relatorios.cpp)
    // Maintainers of at least one active establishment, narrowed by each
    // non-empty argument, ordered by company name; restarts the read
    // transaction. False (cursor closed, transaction ended) without a row.
    bool AbreRlMantenedoras(const QString& cnpjMant, const QString& unidadeId, const QString& codMunGest);
    // The next maintainer with its municipality name from the postal code;
    // an empty cnpj_mant at the end (the cursor closes).
    void ProximaMantenedora(TMantenedora& mantenedora);
    // Opens the establishment report cursor on every establishment of the
    // maintainer (deactivated ones too), ordered by company name, inside the
    // running read transaction. False when there is none.
    bool AbreEstabsDaMantenedora(const QString& cnpjMant);
    // Occupations allowed for a specialised service and classification, by
    // group number; restarts the read transaction. valor1 the group, valor2
    // the occupation text.
    bool AbreRlCboPorServClass(const QString& servico, const QString& classificacao);
    void ProximoCboPorServClass(TInfoRl& info);
    // Active establishments offering a service (and classification), by
    // managing municipality and trade name; a blank code does not filter.
    bool AbreRlEstabServEspec(const QString& servico, const QString& classificacao);
    void ProximoEstabServEspec(TInfoRl& info);
    // The professionals of active establishments by occupation, with the
    // hours summed over their bonds; a blank establishment id or municipality
    // does not filter.
    bool AbreRlProfPorEsp(const QString& unidadeId, const QString& codMunGest);
    void ProximoProfPorEsp(TInfoRl& info);
    // The weekly hours and bonds of active establishments per municipality,
    // trading name (by establishment only), occupation and bond code.
    bool AbreRlCargaHorariaEstab(const QString& unidadeId, const QString& codMunGest);
    bool AbreRlCargaHorariaMun(const QString& codMunGest);
    void ProximoCargaHorariaEstab(TInfoRl& info);
    void ProximoCargaHorariaMun(TInfoRl& info);
    // The professionals of the active establishments, one line per bond, by
    // municipality name, register code, name and occupation, on the list
    // cursor (restarts the read transaction). valor1 municipality name,
    // valor2 KUVE, valor3 trade name, valor4 CPF, valor5 health card,
    // valor6 name, valor7 occupation, valor8 municipality code, valor9
    // unidade_id (empty at the end), valor10 occupation description, valor11
    // the entry date of the bond's open period.
    bool AbreRlProfPorEstab(const QString& unidadeId, const QString& codMunGest);
    void ProximoProfPorEstab(TInfoRl& info);
    // The active establishments with a bond, by municipality and trade
    // name, on the list cursor: valor1 municipality name, valor2 its code,
    // valor3 KUVE, valor4 unidade_id, valor5 trade name.
    bool AbreRlEstabsComProf(const QString& unidadeId, const QString& codMunGest);
    void ProximoEstabComProf(TInfoRl& info);
    // The professionals bound to an establishment by name: valor1 CPF,
    // valor2 health card, valor3 name, valor4 the professional's own
    // public-system flag.
    QList<TInfoRl> AbreRlProfDoEstab(const QString& unidadeId);
    // Professionals with no public-system bond anywhere, bound in active
    // establishments whose only agreement is the public one, by
    // municipality, name and trade name, on the list cursor (restarts the
    // read transaction): valor1 municipality name, valor2 KUVE, valor3 trade
    // name, valor4 CPF, valor5 health card, valor6 name, valor7 municipality
    // code, valor8 unidade_id (empty at the end), valor9 occupation.
    bool AbreRlProfPrivEmEstabPublico(const QString& unidadeId, const QString& codMunGest);
    void ProximoProfPrivEmEstabPublico(TInfoRl& info);
    // The occupations in use (by the bonds' establishment and managing
    // municipality and by occupation), by code, on the list cursor
    // (restarts the read transaction): valor1 code, valor2 description.
    bool AbreRlCboDoEstab(const QString& unidadeId, const QString& codMunGest, const QString& cbo);
    // The same for the generic occupations 1999A1 and 1999A2.
    bool AbreRlCboGenericos(const QString& unidadeId, const QString& codMunGest);
    void ProximoCboRl(TInfoRl& info);
    // Every bond of an occupation, deactivated establishments included:
    // valor1 CPF, valor2 health card, valor3 name, valor4 KUVE, valor5
    // trade name, valor6 occupation, valor7 its description.
    QList<TInfoRl> AbreRlProfPorCbo(const QString& unidadeId, const QString& codMunGest, const QString& cbo);
    // The (establishment, occupation) pairs in use by establishment and
    // occupation, on the list cursor: valor1 occupation, valor2
    // description, valor3 unidade_id, valor4 KUVE, valor5 trade name,
    // valor6 municipality code, valor7 its name.
    bool AbreRlCboPorEstab(const QString& unidadeId, const QString& codMunGest, const QString& cbo);
    void ProximoCboPorEstab(TInfoRl& info);
    // The bonds of an occupation in an establishment by name: valor1 CPF,
    // valor2 health card, valor3 name, valor4 entry date of the open period.
    QList<TInfoRl> AbreRlProfDoCboNoEstab(const QString& unidadeId, const QString& codMunGest, const QString& cbo);
    // The bond types in use (deactivated establishments included), by
    // category, description and type, on the list cursor: valor1..6
    // category, its description, type, its description, subtype, its
    // description.
    bool AbreRlTiposVinculacao(const QString& unidadeId, const QString& codMunGest, const QString& indVinc);
    void ProximoTipoVinculacao(TInfoRl& info);
    // The bonds of a bond code in active establishments by name, KUVE and
    // occupation: valor1 CPF, valor2 health card, valor3 name, valor4 KUVE,
    // valor5 occupation, valor6 its description.
    QList<TInfoRl> AbreRlProfPorVinculacao(const QString& indVinc, const QString& unidadeId, const QString& codMunGest);
    // The bonds of a national over-the-limit list (public, private, family
    // health) of the professionals registered here, by name, KUVE and
    // occupation, on the list cursor (restarts the read transaction):
    // valor1 CPF, valor2 name, valor3 KUVE - trade name, valor4 managing
    // municipality, valor5 sphere, valor6 occupation, valor7..12 category,
    // its description, type, its description, subtype, its description,
    // valor13 entry date. A non-empty CPF filters.
    enum class ListaVinculos { Mais2Publicos, Mais5Privados, WibMais3Estab };
    bool AbreRlListaVinculos(ListaVinculos lista, const QString& cpf);
    bool AbreRlProfMais2VincPubl(const QString& cpf) { return AbreRlListaVinculos(ListaVinculos::Mais2Publicos, cpf); }
    bool AbreRlProfMais5VincPriv(const QString& cpf) { return AbreRlListaVinculos(ListaVinculos::Mais5Privados, cpf); }
    bool AbreRlProfWibMais3Estab(const QString& cpf) { return AbreRlListaVinculos(ListaVinculos::WibMais3Estab, cpf); }
    void ProximoListaVinculos(TInfoRl& info);
    // The participants of the provision programmes (A: LUMEDA, B: BOLVERA)
    // by municipality and name, on the list cursor: valor1 CPF, valor2
    // name, valor3 municipality code - name.
    bool AbreRlProgramaA();
    bool AbreRlProgramaB();
    void ProximoProgramaA(TInfoRl& info);
    void ProximoProgramaB(TInfoRl& info);
    // The programme's placements at local establishments without a current
    // minimum-team doctor, by municipality, criterion and trade name, on the
    // list cursor (restarts the read transaction): valor1 criterion, valor2
    // municipality code, valor3 its name, valor4 KUVE (empty at the end),
    // valor5 trade name, valor6 area, valor7 team identifier.
    bool AbreRlCriterioLotacao(const QString& unidadeId, const QString& codMun);
    void ProximoCriterioLotacao(TInfoRl& info);
    // The justification, health-card and unbound lists
    // (records/dm_consultas_rl_justificativas.cpp). Professionals with a
    // bond justification (all, or the one id) by name on the list cursor
    // (restarts the read transaction): valor1 prof_id, valor2 CPF, valor3
    // name, valor4 health card.
    bool AbreRlProfComJustificativa(const QString& profId);
    void ProximoProfComJustificativa(TInfoRl& info);
    // A professional's justifications at registered establishments by trade
    // name: valor1 KUVE, valor2 trade name, valor3 article flag, valor4 text.
    QList<TInfoRl> AbreRlJustificativasDoProf(const QString& profId);
    // Professionals with (or without: null or empty) a health-card number,
    // once per name, CPF and card, by name on the list cursor: valor1 CPF,
    // valor2 name, valor3 card.
    bool AbreRlProfCartao(bool comCartao);
    void ProximoProfCartao(TInfoRl& info);
    // The next professional of the cursor AbreProfissionaisRl opened:
    // valor1 CPF (empty at the end: the cursor closes, the read transaction
    // ends), valor2 health card, valor3 name.
    void ProximoProfSemVinc(TInfoRl& info);
    // The team reports (records/dm_consultas_rl_equipes.cpp). Filters: a
    // municipality, else an establishment, else (team lists only) a team
    // type, else a segment of the segment's municipality; empty: all.
    struct FiltroEquipes {
        QString codMun, segmento, munSegmento, unidadeId, tipoEquipe;
    };
    // Team types with their number of teams of active establishments on the
    // list cursor (restarts the read transaction): valor1 the type, valor2
    // its description, valor3 the count.
    bool AbreRlTotEquipesPorTipo(const FiltroEquipes& f);
    void ProximoTotEquipesPorTipo(TInfoRl& info);
    // Members per occupation of the teams of a type, by description:
    // valor1 the occupation, valor2 its description, valor3 the count.
    QList<TInfoRl> AbreRlTotCboEquipes(const FiltroEquipes& f, const QString& tipoEquipe);
    // Teams of a type serving a kind of population ("quilomb", "assent",
    // any other: general), as text.
    QString ContaPopAssist(const FiltroEquipes& f, const QString& populacao, const QString& tipoEquipe);
    // Members of an occupation also placed in another team's area.
    int ContaProfOutraEquipe(const FiltroEquipes& f, const QString& tipoEquipe, const QString& cbo);
    // The teams by type on the list cursor (restarts the read transaction):
    // valor1..3 the key, valor4 type, valor5 national id, valor6 unidade_id,
    // valor7 name, valor8 type description, valor9 KUVE, valor10 trade name,
    // valor11 municipality name.
    bool AbreRlEquipes(const FiltroEquipes& f);
    void ProximaEquipeRl(TInfoRl& info);
    // The members of a team by occupation and name: valor1 occupation,
    // valor2 prof_id, valor3 micro-area, valor4 entry, valor5 leaving date,
    // valor6..8 ambulatory, hospital, other hours, valor9 name, valor10
    // occupation description.
    QList<TInfoRl> AbreRlProfDaEquipe(const QString& codMun, const QString& codArea, const QString& seqEquipe);
    // The managing municipalities of the establishments with a deactivated
    // team on the list cursor (restarts the read transaction): valor1 the
    // code, valor2 the name, by name.
    bool AbreRlMunComEquipesDesativ(const QString& unidadeId, const QString& codMunGest);
    void ProximoMunComEquipesDesativ(TInfoRl& info);
    // The deactivated teams of a municipality at its own establishments
    // whose reason is known, by trade name, type, area: valor1 national id,
    // valor2 area, valor3 name, valor4 activation, valor5 deactivation,
    // valor6 reason, valor7 kind of deactivation, valor8 KUVE, valor9 trade
    // name, valor10 reason description.
    QList<TInfoRl> AbreRlEquipesDesativadas(const QString& unidadeId, const QString& codMun);
    // The establishments with a team, deactivated ones included, on the
    // list cursor (restarts the read transaction), by municipality and trade
    // name: valor1 unidade_id, valor2 KUVE, valor3 trade name, valor4 the
    // managing municipality, valor5 its name.
    bool AbreRlEstabsComEquipes(const QString& unidadeId, const QString& codMunGest);
    void ProximoEstabComEquipes(TInfoRl& info);
    // The teams of an establishment placed in a municipality, by type and
    // area: valor1 type, valor2 area, valor3 name, valor4 national id,
    // valor5 activation, valor6 type description.
    QList<TInfoRl> AbreRlEquipesDoEstab(const QString& unidadeId, const QString& codMun);
    // The establishments with an ended bond (of the professional with the
    // CPF, when given) on the list cursor (restarts the read transaction), by
    // municipality and trade name: valor1 unidade_id, valor2 KUVE, valor3
    // trade name, valor4 managing municipality, valor5 its name.
    bool AbreRlEstabsComDesligados(const QString& unidadeId, const QString& codMunGest, const QString& cpf);
    void ProximoEstabComDesligados(TInfoRl& info);
    // The ended bonds of an establishment whose reason is known, by name,
    // occupation and dates: valor1 CPF, valor2 name, valor3 occupation,
    // valor4 entry, valor5 dismissal, valor6 reason, valor7 its description.
    QList<TInfoRl> AbreRlProfDesligados(const QString& unidadeId, const QString& cpf);
    // The establishments with a dismissed team member on the list cursor
    // (restarts the read transaction), read with ProximoEstabComEquipes.
    bool AbreRlEstabsComDesligEquipe(const QString& unidadeId, const QString& codMunGest);
    // The dismissed members of an establishment's teams placed in a
    // municipality, by team type, area and name: valor1 type, valor2 area,
    // valor3 team name, valor4 national id, valor5 type description, valor6
    // occupation, valor7 its description, valor8 CPF, valor9 JUX, valor10
    // name, valor11 entry, valor12 dismissal.
    QList<TInfoRl> AbreRlProfDesligadosEquipe(const QString& unidadeId, const QString& codMun);
    // The professionals (the one with the id, when given) that belong to a
    // team on the list cursor (restarts the read transaction), by name:
    // valor1 prof_id, valor2 CPF, valor3 name, valor4 JUX.
    bool AbreRlEquipesPorProfLista(const QString& profId);
    void ProximoProfComEquipe(TInfoRl& info);
    // The team memberships of a professional, dismissed ones included, by
    // trade name: valor1 KUVE, valor2 trade name, valor3 team type, valor4
    // its description, valor5 national id, valor6 area, valor7 team name,
    // valor8 municipality, valor9 its name, valor10 occupation, valor11 its
    // description.
    QList<TInfoRl> AbreRlEquipesDoProf(const QString& profId);

    // ---- establishment status lists (records/dm_consultas_listas_situacao.cpp)
    // Each opening restarts the read transaction; false (cursor closed,
    // transaction ended) without a row. A non-empty argument filters.
    // Establishments of a movement status (all columns, the establishment
    // report cursor), by trade name.
    bool AbreRlInfoExportEstab(const QString& modo, const QString& unidadeId, const QString& codMun);
    // Professionals of a movement status with a bond in an active
    // establishment, once each, by name: valor1 name, valor2 CPF, valor3 date.
    bool AbreRlInfoExportProf(const QString& modo, const QString& unidadeId, const QString& codMun);
    void ProximoInfoExportProf(TInfoRl& info);
    // Maintainers of a movement status named by some establishment (of the
    // municipality), by company name; read with ProximaMantenedora.
    bool AbreRlInfoExportMant(const QString& modo, const QString& cnpjMant, const QString& codMun);
    // Deactivated establishments (the establishment report cursor), by
    // municipality and register code.
    bool AbreRlEstabDesativados(const QString& codMun);
    // The exclusion log, newest first: valor1..valor5 comp_chv1, comp_chv2,
    // no_estab, dt_excl, usuario.
    bool AbreRlEstabExcluidos();
    void ProximoEstabExcluido(TInfoRl& info);
    // Active establishments whose CNPJ another register code holds: valor1
    // kuve, valor2 cnpj, valor3 nome_fanta.
    bool AbreRlEstabCnpjDup();
    void ProximoEstabCnpjDup(TInfoRl& info);
    // Maintainers whose CNPJ is held under another company name: valor1
    // cnpj_mant, valor2 r_social.
    bool AbreRlMantCnpjDup();
    void ProximoMantCnpjDup(TInfoRl& info);

    // ---- establishment lists by subject (records/dm_consultas_listas_assunto.cpp)
    // Therapeutic residences with their responsible professional, by
    // municipality name, trade name and residence number: valor1 municipality
    // name, valor2 kuve, valor3 trade name, valor4 municipality code, valor5
    // number, valor6 name, valor7 establishment id, valor8/9 capacities,
    // valor10 professional, valor11 occupation, valor12/13 dates.
    bool AbreRlEstabPorResidTerap(const QString& unidadeId, const QString& codMun);
    void ProximoEstabPorResidTerap(TInfoRl& info);
    // Outsourced specialised services of active establishments, by
    // municipality name and trade name: valor1 municipality code, valor2
    // kuve, valor3 trade name, valor4 service, valor5 classification, valor6
    // provider, valor7/8 their descriptions.
    bool AbreRlSrvTerceirizado(const QString& unidadeId, const QString& codMun);
    void ProximoSrvTerceirizado(TInfoRl& info);

    // ---- lists and totals by level of management (records/dm_consultas_gestao.cpp)
    // Active establishments with management rows, restricted by the choice
    // ("1" state only, "2" municipal only, "3" dual, else all), by municipality
    // code and register code: valor1 municipality code, valor2 kuve, valor3
    // trade name, valor4 establishment id, valor5 its level of management.
    bool AbreRlEstabPorGestao(const QString& escolha, const QString& codMun);
    void ProximoEstabPorGestao(TInfoRl& info);
    // "DUPLA", "ESTADUAL", "MUNICIPAL" or empty, from the establishment's
    // management indicators.
    QString TipoGestaoEstab(const QString& unidadeId);
    // The managing municipalities (state rows excluded), by name.
    bool AbreRlTotGestao(const QString& codMun);
    // valor1 the municipality's name (empty at the end), valor2..valor5 the
    // municipal-only, state-only, dual counts and their sum, valor6 the
    // municipality's code; moves on.
    void ProximoTotGestao(TInfoRl& info);
    // The same for one programme; moves to the next municipality first when
    // asked.
    void ProximoTotGestaoDet(const QString& codProg, bool avanca, TInfoRl& info);
    // valor2..valor5: establishments providing the care under each of the
    // first four agreements.
    void ProximoTotAtendPrestado(const QString& codAtend, bool avanca, const QStringList& convenios, TInfoRl& info);

    // ---- lists by type, level of care and equipment (records/dm_consultas_listas_tipo.cpp)
    // Active establishments (of the establishment or municipality given),
    // by municipality name. By type: valor1 municipality name, valor2 kuve,
    // valor3 trade name, valor4 municipality code, valor5 type code, valor6
    // its description, valor7 establishment id; by type and trade name.
    bool AbreRlEstabPorTipo(const QString& unidadeId, const QString& codMun);
    void ProximoEstabPorTipo(TInfoRl& info);
    // Levels of care and programmes, of one management indicator unless "0":
    // valor1..valor4 as above, valor5 level of care (tp_prog), valor6 the
    // programme's description, valor7 establishment id, valor8 the
    // management indicator; by trade name, level and programme.
    bool AbreRlEstabPorNivelAtencao(const QString& unidadeId, const QString& codMun, const QString& gestao);
    void ProximoEstabPorNivelAtencao(TInfoRl& info);
    // Equipment summed per establishment and equipment type: valor1
    // municipality name, valor2 kuve, valor3 trade name, valor4 type code,
    // valor5 its description, valor6 municipality code, valor7 establishment
    // id, valor8/9 existing and in use; by register code and type code.
    bool AbreRlTipoEquipPorEstab(const QString& unidadeId, const QString& codMun);
    void ProximoTipoEquipPorEstab(TInfoRl& info);

    // ---- grants, register-code status and contracts (records/dm_consultas_habilitacoes.cpp)
    // Active establishments with their grants of the family of the report
    // code (2011202 qualifications, 2011203 contract rules, 2011204
    // management goals, 2011205 incentives, 2011208 adhesions), by
    // municipality name, trade name and grant code: valor1 municipality
    // name, valor2 kuve, valor3 trade name, valor4 municipality code, valor5
    // grant code, valor6 its description, valor7 establishment id, valor8
    // kind, valor9/10 initial and final competence, valor11 ordinance,
    // valor12 beds (qualifications only).
    bool AbreRlEstabPorHabilitacao(int codigo, const QString& unidadeId, const QString& codMun, const QString& item);
    void ProximoEstabPorHabilitacao(TInfoRl& info);
    // Register codes the valid-codes list of the open competence does not
    // confirm, by municipality code and register code: valor1 municipality
    // code, valor2 kuve, valor3 trade name, valor4 status ("-" when the code
    // is not in the list). The last row ends the read transaction.
    bool AbreRlCodigosNaoValidos(const QString& codMun);
    void ProximoCodigoNaoValido(TInfoRl& info);
    // Administration contracts by administrator CNPJ and initial date:
    // valor1 CNPJ, valor2 company name, valor3 establishment id, valor4/5
    // initial and final dates, valor6 contract kind, valor7 trade name.
    bool AbreRlContratosPorCnpj(const QString& unidadeId);
    void ProximoContratoPorCnpj(TInfoRl& info);

    // ---- rejection and critique analyses (records/dm_consultas_analises.cpp)
    // Per municipality name: valor1 the name, valor2 the approved ("sent")
    // establishments, valor3 the rejected ones (movement status "1").
    bool AbreRlEstabRejeitados();
    void ProximoEstabRejeitados(TInfoRl& info);
    // Consistency findings per message and field, most frequent first,
    // of one municipality's establishments when given: valor1 message,
    // valor2 field, valor3 count.
    bool AbreRlAnaliseCriticas(const QString& codMun);
    void ProximoAnaliseCriticas(TInfoRl& info);
    // The same per municipality name: valor1 name, valor2 message, valor3
    // field, valor4 count.
    bool AbreRlAnaliseCriticasMun();
    void ProximoAnaliseCriticasMun(TInfoRl& info);

    // ---- registration checks and description lookups (dm_consultas_cadastro.cpp)
    bool ExisteUF(const QString& uf);
    bool EscolaridadeCompativelCbo(const QString& cbo, const QString& escolaridade);
    bool OrgaoEmissorCompativelCbo(const QString& cbo, const QString& orgao);
    bool MaquinaSemConsistenciaAberta();
    bool ExisteAgenciaDoBanco(const QString& banco);
    bool BuscaDesligamentoProfEquipe(const QString& profId, const QString& cbo, const QString& indVinc,
                                     const QString& tpPuv, const QString& unidadeId, QString& dtDesligamento);
    // Whether a structure of an establishment (therapeutic residence or its
    // staff, shelter unit, psychosocial care, residential regime) names the
    // professional, with the optional bond conditions.
    bool ProfEmResidOuAcolhimento(const QString& profId, const QString& cbo, const QString& indVinc,
                                  const QString& tpPuv, const QString& unidadeId);
    // Every such structure row, with its establishment (empty on a failure,
    // logged).
    QList<TReferenciaProfissional> ReferenciasAoProfissional(const QString& profId);
    bool ExisteHabilitacaoTipo1();
    bool CboEhDaSaude(const QString& cbo);
    bool VinculacaoCompativelEsfera(const QString& vinculacao, const QString& tipo, const QString& esfera);
    bool EstabDesabilitado(const QString& kuve);
    bool CpfNaLista075(const QString& cpf);
    bool CpfNaLista077(const QString& cpf);
    bool ExisteTipoUnidade70();
    // kinds: 2 register code, 3 CNPJ, 4 CPF, 5 trade name, 6 company name, 8 outpatient code.
    void BuscaEstabDuplicado(int tipo, const QString& valor, const QString& unidadeIdExcluida, QStringList& nomes);
    bool BuscaProfPorCpf(const QString& cpf, QString& nome, QString& profId);
    bool BuscaProfPorIdentidade(const QString& orgao, const QString& numero, QString& nome, QString& cpf);
    QString BuscaUnidadeIdPorCodigo(const QString& kuve);
    QString BuscaCodigoEstab(const QString& unidadeId);
    QString BuscaDataAtuEstab(const QString& unidadeId);
    QString BuscaEsferaAdmEstab(const QString& kuve);
    QString BuscaRazaoSocialTerceiro(const QString& kuve);
    QString BuscaNomePrestador(const QString& codigo);
    QString BuscaJustificativaVinculo(const QString& unidadeId, const QString& profId, const QString& artigo);
    QString BuscaNomeMunicipio(const QString& codMun);
    QString BuscaUFMunicipio(const QString& codMun);
    void BuscaNomeUFMunicipio(const QString& codMun, QString& nome, QString& uf);
    bool LeMunicipio(const QString& codMun, bool transacaoAberta, TMunicipio& municipio);
    static QString CodigoCapitalUF(const QString& uf);
    // verificacao: "P" full-management municipality, "N" not, "C" a state capital, "" none.
    QString BuscaMunicipioPorCep(const QString& cep, const QString& municipioEsperado, const QString& verificacao,
                                 bool nome);
    // True while the postal-code table holds no row: a base not loaded yet,
    // against which no postal code can be known or unknown. False once it
    // holds one, and when it cannot be read (the checks then stay strict).
    bool BaseCepVazia();
    QString BuscaDescTipoUnidade(const QString& codigo);
    QString BuscaDescMotivoDesab(const QString& codigo);
    QString BuscaDescUF(const QString& sigla);
    QString BuscaDescTurno(const QString& codigo);
    QString BuscaDescMotivoDeslig(const QString& codigo);
    QString BuscaTipoPrestador(const QString& esfera, const QString& retencao);
    QString BuscaNomeAgencia(const QString& banco, const QString& agencia);
    QString BuscaDescVinculacao(const QString& indVinc);
    QString BuscaDescTipoVinculo(const QString& indVinc);
    QString BuscaDescSubTipoVinculo(const QString& indVinc);
    bool LeBanco(const QString& banco, TBanco& registro);
    bool LeAgencia(const QString& banco, const QString& agencia, TAgencia& registro);
    void CarregaListaProgramas(const QString& codigo, const QString& tipo, QStringList& lista);
    // "Diretor Clínico", "" or "Gerente / Administrador" by the establishment type.
    static QString TipoResponsavelPorTipoUnidade(const QString& tipo)
    {
        const auto ocorre = [&tipo](const char* em) { return !tipo.isEmpty() && QLatin1String(em).contains(tipo); };
        if (ocorre("05_07_20_21_62"))
            return QStringLiteral("Diretor Clínico");
        if (ocorre("22_68"))
            return QString();
        return QStringLiteral("Gerente / Administrador");
    }

    // Frees the statements the readers keep prepared (they are prepared again
    // on their next use; a detach frees them too).
    void LiberaConsultasPreparadas();
    // For measurements: while a list is set, every statement the readers run
    // is appended to it with its parameters (by name, or by position as "0", "1"...).
    struct ConsultaRastreada {
        QString sql;
        QList<std::pair<QString, db::Value>> parametros;
        bool cep = false;  // run on the postal-code database
    };
    void SetaRastreio(QList<ConsultaRastreada>* rastreio);

private:
    TdmMain& m_dm;
    TGestor m_gestor;
    bool m_terminacaoSolicitada = false;
    std::unique_ptr<db::Query> m_usuarios;  // the list AbreUsuarios leaves open

    // ==== Register records: state and helpers of the readers ============================
    // A statement of this module prepared once per transaction and kept.
    db::Query& consulta(db::Transaction& transacao, const QString& sql);
    // Prepare, bind and execute through these, so a trace sees every statement.
    void prepara(db::Query& query, const QString& sql);
    void vincula(db::Query& query, int indice, const db::Value& valor);
    void vincula(db::Query& query, const QString& nome, const db::Value& valor);
    void executa(db::Query& query);
    void fechaCursor(std::unique_ptr<db::Query>& cursor);
    db::Query& consultaModulo(const QString& sql) { return consulta(transacaoConsultas(), sql); }
    // The first row's first column of a select with positional parameters.
    bool acha(db::Transaction& transacao, const QString& sql, const QList<db::Value>& parametros, QString& valor);
    QString primeiroTexto(db::Transaction& transacao, const QString& sql, const QList<db::Value>& parametros);
    bool existe(db::Transaction& transacao, const QString& sql, const QList<db::Value>& parametros);
    // Runs `corpo`: outside a load a database error is logged under `rotina`
    // and answered false; inside one it goes up to the load, which reports it once.
    std::array<qint64, 3> contaGestao(const QString& codMun, const QString& codProg);
    // The municipality the list cursor stands on (after moving on when
    // asked): false at the end, the cursor closed.
    bool municipioCorrente(bool avanca, TInfoRl& info, QString& codMun);
    bool protegido(const char* rotina, const std::function<void()>& corpo);
    QString descricaoDominio(const char* rotina, db::Transaction& transacao, const QString& sql,
                             const QList<db::Value>& chave);
    // The catalogue of the database the module's queries read.
    schema::DatabaseId bancoConsultas();
    // Runs a sub-list select bound to the cached establishment's id.
    db::Query& abreSublista(const QString& sql);
    void carregaSublistas();
    // Opens a report cursor on the module's read transaction (restarted
    // first when asked); false, with the cursor closed and, when restarted,
    // the transaction ended, when it has no row or failed (logged).
    bool abreCursor(std::unique_ptr<db::Query>& cursor, bool& naLinha, const QString& sql,
                    const QList<std::pair<QString, db::Value>>& parametros, bool reinicia, const char* rotina);
    // The list cursor's next row through `le`, into the module's cached line
    // and then the caller's; an empty line at the end (the cursor closes).
    void proximaLinhaLista(const char* rotina, const std::function<void(const db::Query&, TInfoRl&)>& le, TInfoRl& info);
    // Under a history competence, narrows each alias of `aliases` (one letter
    // each) to the versions valid in it, binding the competence; nothing
    // otherwise.
    void filtraCompetencia(QString& sql, QList<std::pair<QString, db::Value>>& parametros, QStringView aliases) const;
    // The same, ending the read transaction once the cursor is done.
    void proximaLinhaListaEncerra(const char* rotina, const std::function<void(const db::Query&, TInfoRl&)>& le,
                                  TInfoRl& info);
    // Every row of a statement on the read transaction; empty, logged, on error.
    QList<TInfoRl> leLinhasRl(const QString& sql, const QList<std::pair<QString, db::Value>>& parametros,
                              const char* rotina, const std::function<void(const db::Query&, TInfoRl&)>& le);
    void carregaSecao(int secao);
    template <class R, class PorLinha>
    QList<R> leSublista(const QString& tabela, const QString& ordem, PorLinha porLinha);
    template <class B>
    bool leBloco(const QString& tabela, B& bloco);
    QList<TSrvReferenciado> leSrvReferenciados(const char* tipo);
    QList<TIncentivos> leIncentivos(const QString& prefixo);
    template <class R>
    QList<R> leEstruturas(const QString& tabela, const QString& ordem);
    template <class R>
    QList<R> leRegionais(const QString& tabela);
    db::Query& abreListaEquipe(const QString& sql, const TEquipe& equipe, const QString* profId);
    void carregaListasEquipe(TEquipe& equipe);
    void completaMembro(const TEquipe& equipe, TProfEquipe& membro);
    void LeProfissionalCorrente(const db::Query& query, bool carregaVinculos, const QString& filtroEstab);

    TEstabelecimento m_estabelecimento;  // the current establishment of the loads and the iteration
    TProfissional m_profissional;        // the current professional
    int m_cargas = 0;  // loads in progress
    std::map<const db::Transaction*, std::unordered_map<QString, std::unique_ptr<db::Query>>> m_preparadas;
    std::unique_ptr<db::Query> m_cursorEstabelecimentos;  // the establishment report cursor
    bool m_cursorEstabNaLinha = false;
    std::unique_ptr<db::Query> m_cursorProfissionais;  // the professional report cursor
    bool m_cursorProfNaLinha = false;
    std::unique_ptr<db::Query> m_cursorMantenedoras;  // the maintainer report cursor
    bool m_cursorMantNaLinha = false;
    std::unique_ptr<db::Query> m_cursorLista;  // the cursor of the list reports
    bool m_cursorListaNaLinha = false;
    TInfoRl m_infoRl;  // the row the list reports' next-row methods fill
    QList<ConsultaRastreada>* m_rastreio = nullptr;
    QHash<const db::Query*, QString> m_textos;  // the statement each query was prepared with
    QHash<const db::Query*, QList<std::pair<QString, db::Value>>> m_vinculos;  // traced, not yet run
};
