#pragma once
// The state of one establishment rule pass: the working copy the rules read
// (and, for two rewrites, write), the marks and values the sections derive
// for the sections after them, the findings sink and the pass's lookups.
//
// The working copy is a deep copy: the rewrites of the pass (a subtype
// "72"/"007" turns the type into "15"; services 103/004 and 103/009 write
// "XXX" into the active mobile units) are seen by every later section and
// never reach the caller's record.
//
// The team section and the sections after it read the marks below by name
// and append their own marks in groups of their own.
#include "foundation/types/consistencia_records.h"
#include "foundation/types/equipe.h"
#include "foundation/types/estabelecimento.h"
#include "foundation/types/gestor.h"

#include <QSet>
#include <QString>
#include <stdexcept>

namespace consiste {

class Contexto;
class ConsultasRegras;

// The consistency dialog's inner gauge, driven in a full pass (modo 0).
class BarraLaco {
public:
    virtual ~BarraLaco() = default;
    virtual void posicao(int valor) = 0;
    virtual void maximo(int valor) = 0;
    virtual void passo() = 0;
};

// Values the sub-list sections derive for the later ones.
struct ValoresPassagem {
    int qtRegrasAtivas = 0;
    QString codRegrasAtivas;   // active contract-rule codes joined by "_"
    int qtSubtipos = 0;
    QString tipoSubtipo;       // type + subtype of the last subtype entry, before the "72007" rewrite
    int qtAtendimentos = 0;
    int qtLeitosPuv84 = 0;
    int qtServ103 = 0;
    int qtVagasAcolNoturno = 0;
    QString ultimaContaCorrente;  // conta_cc of the last bank account, untrimmed
};

// A sub-list holds an entry (of the stated kind).
struct MarcasPresenca {
    bool lTemRejeito = false, lTemCooperativa = false, lTemComissao = false, lTemPontoTelessaude = false,
         lTemSrvApoio = false, lTemRepresentante = false, lTemCentralRegulacao = false, lTemInstFisica = false,
         lTemNivelAtencao = false, lTemAtendimento = false, lTemSrvEspecializado = false,
         lTemResidenciaAtiva = false, lTemRegimeResidencialAtivo = false;
};

// Qualifications, contract rules, adhesions and goals active in the competence.
struct MarcasListasCodificadas {
    bool lHab1413 = false, lHab1414 = false, lHab1415 = false, lHab0635 = false, lHab0618 = false,
         lHab2420 = false, lHab0636 = false, lHab3503 = false;
    bool lHab2704 = false, lHab2705 = false, lHab2706 = false, lHab2707 = false, lHab2708 = false,
         lHab2709 = false, lHab2710 = false;
    bool lHabGrupo26 = false, lHabGrupo15 = false, lHabGrupo3501 = false, lHabGrupo3507 = false,
         lHabGrupo24 = false;
    bool lRegra7109 = false, lRegra7110 = false, lRegra7111 = false, lRegra7112 = false, lRegraNao7112 = false;
    bool lAdesao0913 = false;
    bool lMeta7003 = false;
};

// Equipment, levels of care, installations, beds and care provided.
struct MarcasCaracterizacao {
    bool lApoio12 = false;
    bool lEquip31a33EmUso = false, lEquipTipo7EmUso = false, lEquipTipo5 = false;
    bool lEquip02Puv = false, lEquip03Puv = false, lEquip16Puv = false;
    bool lNivelHospitalar = false, lNivelAmbulatorial = false, lNivelAtencaoUnico = false, lGestaoMunicipal = false;
    bool lInstSubtipo01 = false, lInstSubtipo02 = false, lInstTipo1 = false, lInstTipo0 = false;
    bool lInst15 = false, lInst23 = false, lInst41Qtd = false, lInst42Qtd = false, lInst41 = false;
    bool lLeito84 = false, lLeito10 = false, lLeito64 = false, lLeitoTipo1 = false;
    bool lTemLeitoPuv = false, lTemLeitoExistente = false, lLeitoPuvOuHab26 = false;
    bool lSemConvenioPuv = true;  // no care entry under agreement "01"
    bool lConvenioNaoPuv = false, lConvenio02 = false;
    bool lInternacao = false, lAtend02 = false, lAtend04 = false, lAtend05 = false;
    bool lAtendNao05 = false, lAtendNao06 = false, lAtendNao07 = false;
    bool lInternacaoPuv = false, lAtend04Puv = false, lAtend05Puv = false, lAtend06Puv = false, lAtend07Puv = false;
    bool lAtend05Conv02 = false;
};

// Specialised services: a service of a code, of a code and classification,
// or of the stated kind.
struct MarcasServicos {
    bool lServ140 = false, lServ141 = false, lServ143 = false, lServ147 = false, lServ160 = false,
         lServ166 = false, lServ167 = false, lServ101 = false, lServ103 = false;
    bool lServ101_001 = false, lServ101_002 = false, lServ101_003 = false, lServ101_004 = false,
         lServ101_005 = false, lServ101_006 = false, lServ101_007 = false, lServ101_008 = false,
         lServ101_009 = false, lServ101_010 = false, lServ101_012 = false, lServ101_013 = false,
         lServ101_014 = false;
    bool lServ102_001 = false, lServ102_002 = false, lServ102_003 = false;
    bool lServ103_004 = false, lServ103_005 = false, lServ103_009 = false, lServ103_011 = false,
         lServ103_012 = false;
    bool lServ104_003 = false, lServ108_003 = false, lServ112_005 = false;
    bool lServ113_003 = false, lServ113_004 = false, lServ113_005 = false;
    bool lServ115_001 = false, lServ115_004 = false, lServ115_005 = false, lServ115_006 = false,
         lServ115_007 = false, lServ115_008 = false;
    bool lServ122_006 = false, lServ123_007 = false, lServ123_012 = false;
    bool lServ125_001 = false, lServ125_002 = false, lServ125_004 = false, lServ125_005 = false;
    bool lServ131_004 = false;
    bool lServ135_003 = false, lServ135_006 = false, lServ135_007 = false, lServ135_008 = false,
         lServ135_009 = false;
    bool lServ140_001 = false, lServ140_002 = false, lServ140_003 = false, lServ140_004 = false;
    bool lServ141_002 = false;
    bool lServ147_001 = false, lServ147_002 = false, lServ147_003 = false, lServ147_004 = false;
    bool lServ149_015 = false, lServ152_002 = false, lServ159_001 = false, lServ159_002 = false;
    bool lServ161_001 = false, lServ161_002 = false, lServ161_003 = false;
    bool lServ165_001 = false, lServ168_001 = false, lServ168_002 = false;
    bool lServ142Proprio = false, lServ168_002Proprio = false, lServ130_001Proprio = false,
         lServ130_001AmbPuvProprio = false, lServ132ou005Proprio = false;
    bool lServ149_015Puv = false, lServ149_015NaoPuv = false, lServ149_015Terceiro = false,
         lServ149Cls001a013Puv = false;
    bool lServ141PuvCls001ou002 = false, lServ103GrupoPuv = false;
    bool lServ100Cls001ou002 = false, lServ100Cls003ou004 = false, lTemServ100 = false;
    bool lServ107Grupo = false, lServ123Grupo = false, lServ165Cls002a005 = false;
    bool lServ141Cls001a003 = false, lServForaDe141Cls001a003 = false;
    bool lServ104Cls001_002_005 = false, lServForaDe104Cls001_002_005 = false;
    bool lServGrupoA = false, lServForaGrupoA = false;
    bool lServClasse000 = false;
    bool lServ141ou108 = false;  // read by the closing rule of type "50"
};

// Mobile units, incentives, residences and shelter units.
struct MarcasSublistasFinais {
    bool lIncentivo8208 = false, lIncentivo8226 = false, lIncentivo8227 = false, lIncentivo8230 = false;
    bool lSrtTipo0 = false, lSrtTipo1 = false, lSrtSemTipo = false;
    bool lUaAdulto = false, lUaInfantoJuvenil = false;
    bool lDolkComCentral = false, lDolkCompleta = false;
};

// Work values of the specialised-service loop.
struct TrabalhoServicos {
    int qtServ147 = 0;
    int limiarHoras0172 = 0;   // kept from one service-100 entry to the next
    bool satisfeita0172 = true;
};

// The team section: the state of the current team and what the loop
// records for the rules after it.
struct EstadoEquipes {
    QString statusCritica;      // the passed team's key while it is the current team, else empty
    bool temCriticas = false;   // the current team got a finding in its turn
    QSet<QString> tiposAtivos;  // types of the active teams ("50" stands for "50" to "54")
    // Types of the teams, active or not, that ended their turn without any
    // team finding (only "01" to "07" and "10" to "47" are kept).
    QSet<QString> tiposEquipeValida;
    int qtAcademias = 0;
    int qtVinculos = 0;
    bool temPreceptor = false, temResidente = false, temListaA = false, temListaB = false;
};

// Work values of the last closing rules.
struct TrabalhoFechamentoFinal {
    QString classeMantenedora;  // the maintainer's agreement class, "1" to "3"
    bool notificador = false;   // the establishment is in the disease-notification list
};

// The pass broke off where a lookup's failure ends it: the findings already
// built stay, the later sections do not run.
struct PassagemInterrompida : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ContextoRegras {
public:
    ContextoRegras(Contexto& ctx, ConsultasRegras& consultas, const TEstabelecimento& estabelecimento,
                   const TEquipe& equipe, int modo, BarraLaco* barra, TArraytrmorv02& criticas);

    Contexto& ctx;
    ConsultasRegras& consultas;
    TEstabelecimento estab;   // the working copy
    TEquipe equipe;           // the team in focus (empty unless one team is checked)
    const int modo;
    TGestor gestor;           // filled by the team section
    TEquipe equipeTrabalho;
    TProfEquipe membroTrabalho;

    ValoresPassagem valores;
    MarcasPresenca presenca;
    MarcasListasCodificadas listas;
    MarcasCaracterizacao caract;
    MarcasServicos serv;
    MarcasSublistasFinais finais;
    TrabalhoServicos trabServ;
    EstadoEquipes equipes;
    TrabalhoFechamentoFinal trabFinal;

    // ---- the findings sink -------------------------------------------------------
    // An establishment finding ("MOD_BAS") appended in order.
    void critica(const QString& rotulo, const QString& codigo, const QString& identificacao);
    // A finding of the current team (equipeTrabalho): stored at once with the
    // team's finding status unless an equal row was stored before the pass
    // began (see ConsultasRegras::CriticaGravada), appended
    // to the pass's list (which it does not mark as having findings), and
    // the team marked as having findings.
    void criticaEquipe(const QString& codigo, const QString& identificacao, const QString& rotulo = "Equipe");
    int quantidadeCriticas() const { return m_n; }
    QString nome() const { return estab.nome_fanta; }

    // ---- common terms -------------------------------------------------------------
    // The newest competence of KUVEHIST ("YYYYMM"), read once per pass.
    QString competencia();
    // Both ends included; an empty cmpt_f is never active.
    bool ativo(const QString& cmptI, const QString& cmptF);
    // Strictly inside (incentives).
    bool estritamenteVigente(const QString& cmptI, const QString& cmptF);

    // ---- progress (modo 0 only) and window messages ----------------------------------
    void passo();
    void zeraPosicao();
    // The bar's maximum becomes the list's highest index when that is above 0.
    void maximoLista(int quantidade);
    static void processaEventos();

private:
    BarraLaco* m_barra;
    TArraytrmorv02& m_criticas;
    int m_n = 0;
};

// ---- text helpers every section uses ----------------------------------------------
// "MM/YYYY" -> "YYYYMM".
QString AnoMes(const QString& competencia);
// The whole-number value of a text; empty or non-numeric counts 0.
int Numero(const QString& texto);
// Whether a non-empty code occurs within a list text ("24-25-26").
bool Ocorre(const QString& codigo, const QString& lista);
// Empty after trimming.
inline bool Vazio(const QString& texto) { return texto.trimmed().isEmpty(); }

}  // namespace consiste
