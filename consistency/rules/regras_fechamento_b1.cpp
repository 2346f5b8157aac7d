// Duplicates, the manager, the secretariat, pharmacy, cooperative and
// penitentiary types, the staff bonds, and the maintainer.
#include "consistency/contexto.h"
#include "consistency/funcoes_consist.h"
#include "consistency/regras_apoio.h"
#include "consistency/rules/regras_fechamento_b.h"
#include "consistency/rules/secoes_regras.h"
#include "foundation/check_digits.h"
#include "foundation/dm_consultas.h"

namespace consiste {

void AplicaRegras(ContextoRegras& rc, std::span<const RegraFechamento> regras)
{
    for (const RegraFechamento& r : regras) {
        if (!r.condicao(rc))
            continue;
        // "TP-" labels carry the type they were raised for.
        const QString rotulo = QString::fromUtf8(r.rotulo);
        rc.critica(rotulo == "TP-" ? rotulo + fechamento::tipo(rc) : rotulo, QString::fromLatin1(r.codigo),
                   rc.nome());
    }
}

namespace fechamento {

bool algumaEquipe(const ContextoRegras& rc, const QStringList& tipos)
{
    for (const QString& t : tipos)
        if (equipe(rc, t))
            return true;
    return false;
}

bool algumaEquipeValida(const ContextoRegras& rc, const QStringList& tipos)
{
    for (const QString& t : tipos)
        if (equipeValida(rc, t))
            return true;
    return false;
}

QString ultimaConta(const ContextoRegras& rc)
{
    return rc.valores.ultimaContaCorrente;  // kept by the bank-account walk
}

}  // namespace fechamento

using namespace fechamento;

namespace {

const QString kNaoAbriuOutro = QStringLiteral("Não Abriu Outro estabelecimento");

bool reten(const ContextoRegras& rc, const QStringList& valores) { return valores.contains(rc.estab.reten_trib); }

// The secretariat (type "68").
const RegraFechamento kSecretaria[] = {
    {"0286", "Mód. Básico", [](ContextoRegras& rc) { return rc.valores.qtSubtipos != 1; }},
    {"0287", "Mód Conjunto",
     [](ContextoRegras& rc) {
         return rc.presenca.lTemSrvEspecializado && (!rc.serv.lServGrupoA || rc.serv.lServForaGrupoA);
     }},
    {"0289", "Mód Básico", [](ContextoRegras& rc) { return Vazio(rc.estab.cod_turnat); }},
    {"0291", "Mód Básico",
     [](ContextoRegras& rc) { return !rc.presenca.lTemNivelAtencao || rc.caract.lNivelHospitalar; }},
    {"0292", "Conjunto", [](ContextoRegras& rc) { return rc.presenca.lTemInstFisica; }},
    {"0288", "Mód. Básico", [](ContextoRegras& rc) { return rc.valores.qtAtendimentos == 0 || rc.caract.lInternacao; }},
    {"0295", "Estabelecimento", [](ContextoRegras& rc) { return rc.caract.lConvenioNaoPuv; }},
    {"0296", "Estabelecimento",
     [](ContextoRegras& rc) {
         if (rc.valores.qtSubtipos != 1 || rc.estab.subtipos.isEmpty())
             return false;
         const QString s = rc.estab.subtipos.first().cd_subtipo;
         return (s == "003" || s == "004") && rc.estab.cod_esfadm != "03";
     }},
    {"0296", "Estabelecimento",
     [](ContextoRegras& rc) {
         if (rc.valores.qtSubtipos != 1 || rc.estab.subtipos.isEmpty())
             return false;
         const QString s = rc.estab.subtipos.first().cd_subtipo;
         return (s == "001" || s == "002") && rc.estab.cod_esfadm != "02";
     }},
};

// The cooperative (type "60").
const RegraFechamento kCooperativa[] = {
    {"0141", "Estabelecimento",
     [](ContextoRegras& rc) {
         return !rc.presenca.lTemNivelAtencao || !rc.caract.lNivelAtencaoUnico || !rc.caract.lNivelHospitalar;
     }},
    {"0147", "Estabelecimento", [](ContextoRegras& rc) { return reten(rc, {"10", "16", "15"}); }},
    {"0148", "Estabelecimento", [](ContextoRegras& rc) { return rc.estab.cod_esfadm != "04"; }},
    {"0149", "Estabelecimento", [](ContextoRegras& rc) { return rc.estab.pfpj_ind == "1"; }},
    {"0150", "Estabelecimento", [](ContextoRegras& rc) { return rc.presenca.lTemSrvEspecializado; }},
    {"0158", "Estabelecimentos",
     [](ContextoRegras& rc) {
         // An unreadable comparison counts as no other establishment.
         return !Vazio(rc.estab.cnpj) && Consulta(rc, SeFalhar::Segue, "Não Abriu Comparação de CNPJ", [&] {
                    return rc.consultas.CnpjEmOutroEstabelecimento(rc.estab.cnpj, rc.estab.unidade_id);
                });
     }},
    {"0151", "Estabelecimento", [](ContextoRegras& rc) { return rc.presenca.lTemSrvApoio; }},
    {"0152", "Estabelecimento", [](ContextoRegras& rc) { return rc.presenca.lTemComissao; }},
};

// From the duplicates to the teaching-hospital certification.
const RegraFechamento kIdentidade[] = {
    {"0018", "Est. Duplos",
     [](ContextoRegras& rc) {
         return !Vazio(rc.estab.cnpj) && Consulta(rc, SeFalhar::Para, kNaoAbriuOutro, [&] {
                    return rc.consultas.EstabelecimentosAtivosComCnpj(rc.estab.cnpj);
                }) > 1;
     }},
    {"0073", "KUVE", [](ContextoRegras& rc) { return Vazio(rc.estab.kuve) && rc.gestor.fl_envia_direto == "S"; }},
    {"0074", "Gestor", [](ContextoRegras& rc) { return rc.estab.codmungest.left(2) != rc.gestor.cod_mun.left(2); }},
    {"0124", "Estabelecimento",
     [](ContextoRegras& rc) { return rc.estab.nivel_dep == "3" && Vazio(rc.estab.cnpj_mant); }},
};

const RegraFechamento kServicosETipos[] = {
    {"0133", "Estabelecimento",
     [](ContextoRegras& rc) { return rc.caract.lLeitoPuvOuHab26 && !rc.caract.lInternacaoPuv; }},
    {"0154", "Estabelecimento", [](ContextoRegras& rc) { return rc.serv.lServ125_002 && reten(rc, {"15", "16"}); }},
    {"0156", "Estabelecimento", [](ContextoRegras& rc) { return rc.serv.lServ125_001 && rc.estab.reten_trib != "10"; }},
    {"0337", "Estabelecimento", [](ContextoRegras& rc) { return rc.serv.lServ125_004 && rc.estab.reten_trib != "10"; }},
    {"0339", "Estabelecimento", [](ContextoRegras& rc) { return rc.serv.lServ125_005 && rc.estab.reten_trib != "10"; }},
    {"0470", "Estabelecimento",
     [](ContextoRegras& rc) { return tipo(rc) != "22" && !Vazio(rc.estab.cpf) && tipoSubtipo(rc) != "39003"; }},
    {"0014", "Vínculo",
     [](ContextoRegras& rc) { return Vazio(ultimaConta(rc)) && convenioPuv(rc) && rc.estab.nivel_dep == "1"; }},
    {"0506", "TP-", [](ContextoRegras& rc) { return !Vazio(rc.estab.cpf) && rc.estab.cod_esfadm != "04"; }},
    {"0160", "TP-",
     [](ContextoRegras& rc) { return tipo(rc) == "43" && rc.serv.lServ125_002 && !rc.caract.lAtend05Conv02; }},
    {"0161", "TP-",
     [](ContextoRegras& rc) { return tipo(rc) == "43" && rc.serv.lServ125_005 && !rc.caract.lAtend05Puv; }},
    {"0429", "Estabelecimentos",
     [](ContextoRegras& rc) {
         return rc.estab.cod_esfadm == "04" && (rc.serv.lServ147_001 || rc.serv.lServ147_002 || rc.serv.lServ147_003);
     }},
    {"0537", "Estabelecimentos", [](ContextoRegras& rc) { return rc.serv.lServClasse000; }},
    {"0548", "Serviços", [](ContextoRegras& rc) { return rc.serv.lServ142Proprio && !rc.caract.lEquip31a33EmUso; }},
};

const RegraFechamento kDiretorEEnsino[] = {
    {"0180", "Estabelecimento",
     [](ContextoRegras& rc) {
         // The director's bond is the professional id made of "00000" and the CPF as stored.
         return !Vazio(rc.estab.CpfDiretorClinico) && !Consulta(rc, SeFalhar::Para, kNaoAbriuOutro, [&] {
             return rc.consultas.VinculoComProfId(rc.estab.unidade_id, "00000" + rc.estab.CpfDiretorClinico);
         });
     }},
    {"0203", "Estabelecimento",
     [](ContextoRegras& rc) {
         return rc.estab.cod_ativ == "05" && Consulta(rc, SeFalhar::Para, {}, [&] {
                    return rc.consultas.BuscaCompetenciaFinal(rc.estab.kuve);
                }) == 1;
     }},
    {"0239", "Estabelecimento",
     [](ContextoRegras& rc) {
         return rc.estab.cod_ativ == "05" && Consulta(rc, SeFalhar::Para, {}, [&] {
                    return rc.consultas.BuscaCompetenciaFinal(rc.estab.kuve);
                }) == 2;
     }},
};

// The penitentiary-care service (any service 100).
const RegraFechamento kPenitenciario[] = {
    {"0169", "Serviço Especializado", [](ContextoRegras& rc) { return !tipoEm(rc, {"02", "01", "05", "07"}); }},
    {"0169", "Serviço Especializado",
     [](ContextoRegras& rc) { return tipo(rc) == "01" && rc.serv.lServ100Cls003ou004; }},
    {"0170", "Serviço especializado", [](ContextoRegras& rc) { return !rc.caract.lInst15; }},
    {"0171", "Serviço especializado",
     [](ContextoRegras& rc) { return !rc.caract.lInst23 || !rc.caract.lEquipTipo7EmUso; }},
};

// Occupations of indigenous-health bonds that the type does not take.
const QString kCbosIndigena = QStringLiteral("223565-225142-223293-515105-322425-322245-223565-322430-322250");

void profissionais(ContextoRegras& rc)
{
    const QStringList cbos =
        Consulta(rc, SeFalhar::Para, {}, [&] { return rc.consultas.CbosDistintosDosVinculos(rc.estab.unidade_id); });
    if (cbos.isEmpty()) {
        rc.critica("Estabelecimentos", "0284", rc.nome());
        return;
    }
    if (tipo(rc) != "72")
        return;
    for (const QString& c : cbos)
        if (Ocorre(c, kCbosIndigena))
            rc.critica("Estabelecimentos", "0560", rc.nome());
}

}  // namespace

void RegrasDuplicidadeGestorEPessoal(ContextoRegras& rc)
{
    rc.gestor = rc.ctx.consultas().GetGestor();
    AplicaRegras(rc, kIdentidade);
    if (tipo(rc) == "68")
        AplicaRegras(rc, kSecretaria);
    AplicaRegras(rc, kServicosETipos);
    if (tipo(rc) == "60")
        AplicaRegras(rc, kCooperativa);
    profissionais(rc);
    AplicaRegras(rc, kDiretorEEnsino);
    if (rc.serv.lTemServ100)
        AplicaRegras(rc, kPenitenciario);
}

// ---- the maintainer ---------------------------------------------------------------------------

namespace {

const TMantenedora& mantenedora(const ContextoRegras& rc) { return rc.estab.mantenedoras.first(); }

const RegraFechamento kMantenedoraInicio[] = {
    {"0076", "Estabelecimento",
     [](ContextoRegras& rc) {
         const QString conta = ultimaConta(rc);
         return !Vazio(conta) && TiraZerosEsquerda(conta) == TiraZerosEsquerda(mantenedora(rc).conta_cc);
     }},
};

const RegraFechamento kMantenedoraDados[] = {
    {"0077", "Mantenedora",
     [](ContextoRegras& rc) { return mantenedora(rc).cod_banco == "001" && !ValidaAgenciaBB(mantenedora(rc).num_agenc); }},
    {"0078", "Mantenedora",
     [](ContextoRegras& rc) { return mantenedora(rc).cod_banco == "001" && !ValidaContaBB(mantenedora(rc).conta_cc); }},
    {"0077", "Mantenedora",
     [](ContextoRegras& rc) {
         const TMantenedora& m = mantenedora(rc);
         return m.cod_banco == "104" && !ValidaContaCaixa(m.num_agenc, m.conta_cc);
     }},
    {"0123", "Bairro Mantenedora ", [](ContextoRegras& rc) { return Vazio(mantenedora(rc).bairro); }},
    {"0123", "CEP Mantenedora ", [](ContextoRegras& rc) { return Vazio(mantenedora(rc).cod_cep); }},
    {"0123", "IR Mantenedora ", [](ContextoRegras& rc) { return Vazio(mantenedora(rc).ir); }},
    {"0123", "Logradouro Mantenedora ", [](ContextoRegras& rc) { return Vazio(mantenedora(rc).logradouro); }},
    {"0123", "Razão Social Mantenedora ", [](ContextoRegras& rc) { return Vazio(mantenedora(rc).r_social); }},
    // Bank data partly filled, or missing while an establishment of this
    // maintainer serves under agreement "01".
    {"0079", "Mantenedora",
     [](ContextoRegras& rc) { return rc.trabFinal.classeMantenedora == "3" || rc.trabFinal.classeMantenedora == "2"; }},
    {"0848", "Mantenedora ", [](ContextoRegras& rc) { return Vazio(mantenedora(rc).co_natureza_jur); }},
};

const RegraFechamento kFundo[] = {
    {"0586", "Estabelecimento",
     [](ContextoRegras& rc) { return mantenedora(rc).st_fms_fes == "M" && rc.estab.cod_esfadm != "03"; }},
    {"0586", "Estabelecimento",
     [](ContextoRegras& rc) { return mantenedora(rc).st_fms_fes == "E" && rc.estab.cod_esfadm != "02"; }},
    {"0588", "Estabelecimento",
     [](ContextoRegras& rc) { return !Vazio(mantenedora(rc).st_fms_fes) && Vazio(mantenedora(rc).nu_cnpj_fms_fes); }},
    {"0589", "Estabelecimento",
     [](ContextoRegras& rc) { return Vazio(mantenedora(rc).st_fms_fes) && !Vazio(mantenedora(rc).nu_cnpj_fms_fes); }},
    {"0592", "Mantenedora",
     [](ContextoRegras& rc) {
         return !Vazio(mantenedora(rc).st_fms_fes) && !ValidaCNPJConsist(mantenedora(rc).nu_cnpj_fms_fes);
     }},
    // The counts hold the maintainer itself: a second one with the mark is the fault.
    {"0590", "Mantenedora",
     [](ContextoRegras& rc) {
         return mantenedora(rc).st_fms_fes == "M" && Consulta(rc, SeFalhar::Para, {}, [&] {
                    return rc.consultas.FundosMunicipaisDoMunicipio(mantenedora(rc).cod_Mun);
                }) > 1;
     }},
    {"0591", "Mantenedora",
     [](ContextoRegras& rc) {
         return mantenedora(rc).st_fms_fes == "E" && Consulta(rc, SeFalhar::Para, {}, [&] {
                    return rc.consultas.FundosEstaduaisDoEstado(mantenedora(rc).cod_Mun.left(2));
                }) > 1;
     }},
};

}  // namespace

void RegrasMantenedora(ContextoRegras& rc)
{
    if (rc.estab.cnpj_mant.isEmpty())
        return;
    if (rc.estab.mantenedoras.isEmpty()) {
        rc.critica("Mantenedora", "0281", rc.nome());
        return;
    }
    AplicaRegras(rc, kMantenedoraInicio);
    const TMantenedora& m = mantenedora(rc);
    // A failure to read the agreements leaves the pass as an error.
    rc.trabFinal.classeMantenedora = ClasseAtendimentoMantenedora(rc.ctx, m.cod_banco, m.num_agenc, m.conta_cc, m.cnpj_mant);
    AplicaRegras(rc, kMantenedoraDados);
}

void RegrasFundoMantenedora(ContextoRegras& rc)
{
    if (Vazio(rc.estab.cnpj_mant) || rc.estab.mantenedoras.isEmpty())
        return;
    AplicaRegras(rc, kFundo);
}

}  // namespace consiste
