#pragma once
// The closing rules of the establishment pass read the marks and counters
// the earlier sections derived. IndicadoresFechamento names each of them
// once, by what the rules ask: most members are references to the mark of
// the pass that holds the value (one value, read live, never a copy); the
// few values the sections do not keep are derived here.
//
// The closing rules are ordered tables of rows {code, label, condition},
// run by AplicaRegras in table order.
#include "consistency/rules/contexto_regras.h"

#include <QSet>
#include <QString>
#include <span>
#include <string_view>

namespace consiste {

struct IndicadoresFechamento {
    explicit IndicadoresFechamento(ContextoRegras& contexto);
    IndicadoresFechamento(const IndicadoresFechamento&) = delete;
    IndicadoresFechamento& operator=(const IndicadoresFechamento&) = delete;

    ContextoRegras& rc;
    const TEstabelecimento& estab = rc.estab;  // the working copy
    const QString& tipo = rc.estab.tp_unid_id;  // "15" after the subtype rewrite of "72"/"007"
    const QString& tipoSubtipo = rc.valores.tipoSubtipo;

    // ---- specialised services (every element, whatever its competence) -----------------------
    const bool& servicosPresentes = rc.presenca.lTemSrvEspecializado;
    const bool& servico101 = rc.serv.lServ101;
    const bool& servico101_001 = rc.serv.lServ101_001;
    const bool& servico101_002 = rc.serv.lServ101_002;
    const bool& servico101_003 = rc.serv.lServ101_003;
    const bool& servico101_004 = rc.serv.lServ101_004;
    const bool& servico101_005 = rc.serv.lServ101_005;
    const bool& servico101_006 = rc.serv.lServ101_006;
    const bool& servico101_007 = rc.serv.lServ101_007;
    const bool& servico101_008 = rc.serv.lServ101_008;
    const bool& servico101_009 = rc.serv.lServ101_009;
    const bool& servico101_010 = rc.serv.lServ101_010;
    bool servico101_011 = false;  // the service loop keeps no mark for it
    const bool& servico101_012 = rc.serv.lServ101_012;
    const bool& servico101_013 = rc.serv.lServ101_013;
    const bool& servico101_014 = rc.serv.lServ101_014;
    const bool& servico102_001 = rc.serv.lServ102_001;
    const bool& servico102_002 = rc.serv.lServ102_002;
    const bool& servico102_003 = rc.serv.lServ102_003;
    const bool& servico103 = rc.serv.lServ103;
    const int& qtServico103 = rc.valores.qtServ103;
    const bool& servico103_004 = rc.serv.lServ103_004;
    const bool& servico103_005 = rc.serv.lServ103_005;
    const bool& servico103_009 = rc.serv.lServ103_009;
    const bool& servico103_011 = rc.serv.lServ103_011;
    const bool& servico103_012 = rc.serv.lServ103_012;
    const bool& servico103Ofertado = rc.serv.lServ103GrupoPuv;
    const bool& servico104_003 = rc.serv.lServ104_003;
    const bool& nucleo104 = rc.serv.lServ104Cls001_002_005;
    const bool& foraNucleo104 = rc.serv.lServForaDe104Cls001_002_005;
    const bool& nucleo141 = rc.serv.lServ141Cls001a003;
    const bool& foraNucleo141 = rc.serv.lServForaDe141Cls001a003;
    const bool& servico141 = rc.serv.lServ141;
    const bool& servico141_002 = rc.serv.lServ141_002;
    const bool& grupoSecretaria = rc.serv.lServGrupoA;
    const bool& foraGrupoSecretaria = rc.serv.lServForaGrupoA;
    const bool& servico107Listado = rc.serv.lServ107Grupo;
    const bool& servico123Listado = rc.serv.lServ123Grupo;
    const bool& servico123_007 = rc.serv.lServ123_007;
    const bool& servico123_012 = rc.serv.lServ123_012;
    const bool& servico131_004 = rc.serv.lServ131_004;
    const bool& servico108_003 = rc.serv.lServ108_003;
    const bool& servico112_005 = rc.serv.lServ112_005;
    const bool& servico166 = rc.serv.lServ166;
    const bool& servico167 = rc.serv.lServ167;
    const bool& servico143 = rc.serv.lServ143;
    const bool& servico140 = rc.serv.lServ140;
    const bool& servico160 = rc.serv.lServ160;
    const bool& servico100 = rc.serv.lTemServ100;
    const bool& servico140_001 = rc.serv.lServ140_001;
    const bool& servico140_002 = rc.serv.lServ140_002;
    const bool& servico140_003 = rc.serv.lServ140_003;
    const bool& servico140_004 = rc.serv.lServ140_004;
    const bool& servico125_001 = rc.serv.lServ125_001;
    const bool& servico125_002 = rc.serv.lServ125_002;
    const bool& servico125_004 = rc.serv.lServ125_004;
    const bool& servico125_005 = rc.serv.lServ125_005;
    const bool& servico149Ofertado = rc.serv.lServ149Cls001a013Puv;
    const bool& servico149_015 = rc.serv.lServ149_015;
    const bool& servico149_015Ofertado = rc.serv.lServ149_015Puv;
    const bool& servico149_015NaoOfertado = rc.serv.lServ149_015NaoPuv;
    const bool& servico149_015Terceiro = rc.serv.lServ149_015Terceiro;
    const bool& servico115_001 = rc.serv.lServ115_001;
    const bool& servico115_004 = rc.serv.lServ115_004;
    const bool& servico115_005 = rc.serv.lServ115_005;
    const bool& servico115_006 = rc.serv.lServ115_006;
    const bool& servico115_007 = rc.serv.lServ115_007;
    const bool& servico115_008 = rc.serv.lServ115_008;
    const bool& servico135_003 = rc.serv.lServ135_003;
    const bool& servico135_006 = rc.serv.lServ135_006;
    const bool& servico135_007 = rc.serv.lServ135_007;
    const bool& servico135_008 = rc.serv.lServ135_008;
    const bool& servico135_009 = rc.serv.lServ135_009;
    const bool& servico165_001 = rc.serv.lServ165_001;
    const bool& servico165Outro = rc.serv.lServ165Cls002a005;
    const bool& servico147 = rc.serv.lServ147;
    const bool& servico147_001 = rc.serv.lServ147_001;
    const bool& servico147_002 = rc.serv.lServ147_002;
    const bool& servico147_003 = rc.serv.lServ147_003;
    const bool& servico147_004 = rc.serv.lServ147_004;
    const bool& servico152_002 = rc.serv.lServ152_002;
    const bool& servico159_001 = rc.serv.lServ159_001;
    const bool& servico159_002 = rc.serv.lServ159_002;
    const bool& servico113_003 = rc.serv.lServ113_003;
    const bool& servico113_004 = rc.serv.lServ113_004;
    const bool& servico113_005 = rc.serv.lServ113_005;
    const bool& servico161_001 = rc.serv.lServ161_001;
    const bool& servico161_002 = rc.serv.lServ161_002;
    const bool& servico161_003 = rc.serv.lServ161_003;
    const bool& servico168_001 = rc.serv.lServ168_001;
    const bool& servico168_002 = rc.serv.lServ168_002;
    const bool& servico168_002Proprio = rc.serv.lServ168_002Proprio;
    const bool& servico100PenitenciarioB = rc.serv.lServ100Cls003ou004;
    const bool& servico142SoProprio = rc.serv.lServ142Proprio;
    const bool& servico122_006 = rc.serv.lServ122_006;
    const bool& dialiseProprio = rc.serv.lServ130_001Proprio;
    const bool& proprio132ou005 = rc.serv.lServ132ou005Proprio;
    const bool& dialisePublico = rc.serv.lServ130_001AmbPuvProprio;
    const bool& servicoSemClassificacao = rc.serv.lServClasse000;

    // ---- care provided and levels of care ---------------------------------------------------------
    const bool& atendimentosPresentes = rc.presenca.lTemAtendimento;
    const int& qtAtendimentos = rc.valores.qtAtendimentos;
    const bool& atendimento01 = rc.caract.lInternacao;
    const bool& atendimento02 = rc.caract.lAtend02;
    const bool& atendimento04 = rc.caract.lAtend04;
    const bool& atendimento05 = rc.caract.lAtend05;
    const bool& atendimento01_01 = rc.caract.lInternacaoPuv;
    const bool& atendimento04_01 = rc.caract.lAtend04Puv;
    const bool& atendimento05_01 = rc.caract.lAtend05Puv;
    const bool& atendimento05_02 = rc.caract.lAtend05Conv02;
    const bool& atendimento06_01 = rc.caract.lAtend06Puv;
    const bool& atendimento07_01 = rc.caract.lAtend07Puv;
    const bool& atendimentoNao05 = rc.caract.lAtendNao05;
    const bool& atendimentoNao06 = rc.caract.lAtendNao06;
    const bool& atendimentoNao07 = rc.caract.lAtendNao07;
    const bool& convenio02 = rc.caract.lConvenio02;
    const bool& convenioNaoPuv = rc.caract.lConvenioNaoPuv;
    const bool& semConvenioPuv = rc.caract.lSemConvenioPuv;  // true with no care entry at all
    bool convenioPuv() const { return !semConvenioPuv; }
    const bool& niveisPresentes = rc.presenca.lTemNivelAtencao;
    const bool& nivelUnico = rc.caract.lNivelAtencaoUnico;
    const bool& nivelHospitalar = rc.caract.lNivelHospitalar;
    const bool& nivelAmbulatorial = rc.caract.lNivelAmbulatorial;
    const bool& gestaoMunicipal = rc.caract.lGestaoMunicipal;

    // ---- installations, beds and equipment --------------------------------------------------------
    const bool& instalacoesPresentes = rc.presenca.lTemInstFisica;
    const bool& centroCirurgico = rc.caract.lInstSubtipo01;
    const bool& centroObstetrico = rc.caract.lInstSubtipo02;
    const bool& instalacaoTipo0 = rc.caract.lInstTipo0;
    const bool& instalacao15EmUso = rc.caract.lInst15;
    const bool& instalacao23EmUso = rc.caract.lInst23;
    const bool& instalacao41EmUso = rc.caract.lInst41Qtd;
    const bool& instalacao42EmUso = rc.caract.lInst42Qtd;
    const bool& instalacao41 = rc.caract.lInst41;
    const bool& leitosExistentes = rc.caract.lTemLeitoExistente;
    const bool& leitosPublicos = rc.caract.lLeitoPuvOuHab26;
    const bool& leitosPuvSomados = rc.caract.lTemLeitoPuv;  // the running sum of qtde_puv, no qualification
    const bool& leito84 = rc.caract.lLeito84;
    const int& qtLeitosPuv84 = rc.valores.qtLeitosPuv84;
    const bool& leito10 = rc.caract.lLeito10;
    const bool& leito64 = rc.caract.lLeito64;
    const bool& leitoCirurgico = rc.caract.lLeitoTipo1;
    const bool& equipamento02Publico = rc.caract.lEquip02Puv;
    const bool& equipamento03Publico = rc.caract.lEquip03Puv;
    const bool& equipamento16Publico = rc.caract.lEquip16Puv;
    const bool& equipamento31a33EmUso = rc.caract.lEquip31a33EmUso;
    const bool& suporteDeVida = rc.caract.lEquipTipo5;
    const bool& equipamentoTipo7EmUso = rc.caract.lEquipTipo7EmUso;

    // ---- qualifications, contract rules, goals, incentives (active in the competence) -----------
    const bool& habilitacao0618 = rc.listas.lHab0618;
    const bool& habilitacao0635 = rc.listas.lHab0635;
    const bool& habilitacao0636 = rc.listas.lHab0636;
    const bool& habilitacao1413 = rc.listas.lHab1413;
    const bool& habilitacao1414 = rc.listas.lHab1414;
    const bool& habilitacao1415 = rc.listas.lHab1415;
    const bool& habilitacao2420 = rc.listas.lHab2420;
    const bool& habilitacao3503 = rc.listas.lHab3503;
    const bool& habilitacao1501a1503 = rc.listas.lHabGrupo15;
    const bool& habilitacao2401a2424 = rc.listas.lHabGrupo24;
    const bool& habilitacao3501a3506 = rc.listas.lHabGrupo3501;
    const bool& habilitacao3507a3512 = rc.listas.lHabGrupo3507;
    const bool& regra7111 = rc.listas.lRegra7111;
    const bool& regra7112 = rc.listas.lRegra7112;
    const bool& outraRegra = rc.listas.lRegraNao7112;
    const bool& meta7003 = rc.listas.lMeta7003;
    const bool& incentivo8208 = rc.finais.lIncentivo8208;
    const bool& incentivo8226 = rc.finais.lIncentivo8226;
    const bool& incentivo8227 = rc.finais.lIncentivo8227;
    const bool& incentivo8230 = rc.finais.lIncentivo8230;

    // ---- other sub-lists ----------------------------------------------------------------------------
    const bool& rejeitosPresentes = rc.presenca.lTemRejeito;
    const QString& ultimaConta = rc.valores.ultimaContaCorrente;
    const bool& apoiosPresentes = rc.presenca.lTemSrvApoio;
    const bool& apoio12 = rc.caract.lApoio12;
    const bool& comissoesPresentes = rc.presenca.lTemComissao;
    const bool& representantePresente = rc.presenca.lTemRepresentante;
    const bool& centralRegulacaoPresente = rc.presenca.lTemCentralRegulacao;
    const bool& pontoTelessaudePresente = rc.presenca.lTemPontoTelessaude;
    const int& qtSubtipos = rc.valores.qtSubtipos;
    QString primeiroSubtipo;  // cd_subtipo of the first subtype entry
    const bool& residenciaAtiva = rc.presenca.lTemResidenciaAtiva;
    const bool& residenciaSrt0 = rc.finais.lSrtTipo0;
    const bool& residenciaSrt1 = rc.finais.lSrtTipo1;
    const bool& residenciaSemTipo = rc.finais.lSrtSemTipo;
    const bool& acolhimentoAdulto = rc.finais.lUaAdulto;
    const bool& acolhimentoInfantoJuvenil = rc.finais.lUaInfantoJuvenil;
    const bool& regimeResidencialAtivo = rc.presenca.lTemRegimeResidencialAtivo;
    const int& vagasNoturnas = rc.valores.qtVagasAcolNoturno;
    const bool& unidadeMovelCompleta = rc.finais.lDolkCompleta;
    const bool& unidadeMovelComCentral = rc.finais.lDolkComCentral;
    const bool& cooperativasPresentes = rc.presenca.lTemCooperativa;

    // ---- teams ------------------------------------------------------------------------------------
    // An active team of the type ran its team rules ("50" to "54" all
    // count as "50"; 48 and 49 are never recorded).
    bool equipe(const QString& tt) const;
    // A team of the type, active or not, ended its turn without a finding.
    bool equipeValida(const QString& tt) const { return rc.equipes.tiposEquipeValida.contains(tt); }

    // ---- text helpers ------------------------------------------------------------------------------
    // The type is one of the codes of a list ("02-15-36").
    bool tipoEm(const QString& lista) const { return Ocorre(tipo, lista); }
};

// One row of a closing-rule table: when `condicao` holds for the rule's
// argument, the pass adds the establishment finding `codigo` with the
// label (`rotuloDe` when set, else `rotulo`) and the identification
// (`identificacaoDe` when set, else the establishment's trade name).
// Labels are UTF-8. The argument is what the table's conditions read: the
// indicators, one bank account with them, or the rule context itself.
template <class Arg>
struct LinhaRegra {
    std::string_view codigo;
    std::string_view rotulo;
    bool (*condicao)(Arg);
    QString (*identificacaoDe)(Arg) = nullptr;
    QString (*rotuloDe)(Arg) = nullptr;
};
using RegraIndicadores = LinhaRegra<const IndicadoresFechamento&>;
using RegraFechamento = LinhaRegra<ContextoRegras&>;

inline QString Texto(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Runs the rows in table order; each row adds at most one finding.
template <class Arg>
void AplicaRegras(ContextoRegras& rc, Arg d, std::span<const LinhaRegra<Arg>> tabela)
{
    for (const LinhaRegra<Arg>& r : tabela) {
        if (!r.condicao(d))
            continue;
        rc.critica(r.rotuloDe ? r.rotuloDe(d) : Texto(r.rotulo), Texto(r.codigo),
                   r.identificacaoDe ? r.identificacaoDe(d) : rc.nome());
    }
}

// Closing rules: across teams and services; bank accounts (which also
// keep the last account number); service, team and qualification
// cross-checks; identification, sphere, type and mandatory fields.
void RegrasEntreEquipesEServicos(ContextoRegras& rc, const IndicadoresFechamento& ind);
void RegrasContasBancarias(ContextoRegras& rc, const IndicadoresFechamento& ind);
void RegrasCruzadasServicosEquipes(ContextoRegras& rc, const IndicadoresFechamento& ind);
void RegrasIdentificacao(ContextoRegras& rc, const IndicadoresFechamento& ind);

}  // namespace consiste
