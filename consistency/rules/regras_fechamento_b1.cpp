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

namespace fechamento {

// Compares whole codes, so each type has to be listed in full.
bool tipoEm(const I& d, const QStringList& tipos) { return tipos.contains(d.tipo); }

// True as soon as one of the listed team types answers equipe(). An empty list gives false, which
// a caller that negates the result would read as a missing team.
bool algumaEquipe(const I& d, const QStringList& tipos)
{
    for (const QString& t : tipos)
        if (d.equipe(t))
            return true;
    return false;
}

// The same walk as algumaEquipe over equipeValida(), kept apart because a service can have a team
// that passes the one test and not the other, and each case has its own rule code.
bool algumaEquipeValida(const I& d, const QStringList& tipos)
{
    for (const QString& t : tipos)
        if (d.equipeValida(t))
            return true;
    return false;
}

}  // namespace fechamento

using namespace fechamento;

namespace {

// Message for the lookups of rules 0018 and 0180, which both stop on failure. Being at namespace
// scope, it can be used by the rule lambdas, which have no captures.
const QString kNaoAbriuOutro = QStringLiteral("Não Abriu Outro estabelecimento");

// Whole-code match against the retention stored in the establishment; a blank retention matches
// none of the lists passed here.
bool reten(const I& d, const QStringList& valores) { return valores.contains(d.estab.reten_trib); }

// "TP-" labels carry the type they were raised for.
QString rotuloTipo(const I& d) { return "TP-" + d.tipo; }

// The secretariat (type "68").
const RegraIndicadores kSecretaria[] = {
    {"0286", "Mód. Básico", [](const I& d) { return d.qtSubtipos != 1; }},
    {"0287", "Mód Conjunto",
     [](const I& d) {
         // A secretariat without services passes. Once it has services, at least one must belong
         // to the group and none may fall outside it.
         return d.servicosPresentes && (!d.grupoSecretaria || d.foraGrupoSecretaria);
     }},
    {"0289", "Mód Básico", [](const I& d) { return Vazio(d.estab.cod_turnat); }},
    {"0291", "Mód Básico",
     [](const I& d) { return !d.niveisPresentes || d.nivelHospitalar; }},
    {"0292", "Conjunto", [](const I& d) { return d.instalacoesPresentes; }},
    {"0288", "Mód. Básico", [](const I& d) { return d.qtAtendimentos == 0 || d.atendimento01; }},
    {"0295", "Estabelecimento", [](const I& d) { return d.convenioNaoPuv; }},
    {"0296", "Estabelecimento",
     [](const I& d) {
         // The subtype is judged only when there is exactly one; any other count is the matter of
         // rule 0286. With a single subtype "003" or "004" the sphere must be "03", so "003" in
         // sphere "02" is raised.
         if (d.qtSubtipos != 1 || d.estab.subtipos.isEmpty())
             return false;
         const QString s = d.primeiroSubtipo;
         return (s == "003" || s == "004") && d.estab.cod_esfadm != "03";
     }},
    {"0296", "Estabelecimento",
     [](const I& d) {
         // Same guard as the row above for the other pair of subtypes: "001" and "002" need sphere
         // "02". The two rows share code 0296 but cannot both be raised, as the first subtype is
         // in one pair at most.
         if (d.qtSubtipos != 1 || d.estab.subtipos.isEmpty())
             return false;
         const QString s = d.primeiroSubtipo;
         return (s == "001" || s == "002") && d.estab.cod_esfadm != "02";
     }},
};

// The cooperative (type "60").
const RegraIndicadores kCooperativa[] = {
    {"0141", "Estabelecimento",
     [](const I& d) {
         // All three are required together: levels present, a single level, and the hospital one.
         // A cooperative with no levels at all is therefore raised here too.
         return !d.niveisPresentes || !d.nivelUnico || !d.nivelHospitalar;
     }},
    {"0147", "Estabelecimento", [](const I& d) { return reten(d, {"10", "16", "15"}); }},
    {"0148", "Estabelecimento", [](const I& d) { return d.estab.cod_esfadm != "04"; }},
    {"0149", "Estabelecimento", [](const I& d) { return d.estab.pfpj_ind == "1"; }},
    {"0150", "Estabelecimento", [](const I& d) { return d.servicosPresentes; }},
    {"0158", "Estabelecimentos",
     [](const I& d) {
         // An unreadable comparison counts as no other establishment.
         return !Vazio(d.estab.cnpj) && Consulta(d.rc, SeFalhar::Segue, "Não Abriu Comparação de CNPJ", [&] {
                    // The CNPJ test stands before the lookup, so a blank CNPJ runs no query and is
                    // never compared with other blank ones. Unlike the lookup of rule 0018, a
                    // failure here lets the pass go on.
                    return d.rc.consultas.CnpjEmOutroEstabelecimento(d.estab.cnpj, d.estab.unidade_id);
                });
     }},
    {"0151", "Estabelecimento", [](const I& d) { return d.apoiosPresentes; }},
    {"0152", "Estabelecimento", [](const I& d) { return d.comissoesPresentes; }},
};

// From the duplicates to the teaching-hospital certification.
const RegraIndicadores kIdentidade[] = {
    {"0018", "Est. Duplos",
     [](const I& d) {
         // One active establishment with this CNPJ is accepted and a count of two or more is
         // raised. Blank CNPJs are left out first, since they would otherwise be counted as
         // duplicates of each other.
         return !Vazio(d.estab.cnpj) && Consulta(d.rc, SeFalhar::Para, kNaoAbriuOutro, [&] {
                    return d.rc.consultas.EstabelecimentosAtivosComCnpj(d.estab.cnpj);
                }) > 1;
     }},
    {"0073", "KUVE", [](const I& d) { return Vazio(d.estab.kuve) && d.rc.gestor.fl_envia_direto == "S"; }},
    {"0074", "Gestor", [](const I& d) { return d.estab.codmungest.left(2) != d.rc.gestor.cod_mun.left(2); }},
    {"0124", "Estabelecimento",
     [](const I& d) { return d.estab.nivel_dep == "3" && Vazio(d.estab.cnpj_mant); }},
};

// This table runs for every type, so a row meant for one type has to test it itself, as 0160 and
// 0161 do for "43". Several service rows repeat the same demand for retention "10"; each service
// keeps its own code.
const RegraIndicadores kServicosETipos[] = {
    {"0133", "Estabelecimento",
     [](const I& d) { return d.leitosPublicos && !d.atendimento01_01; }},
    {"0154", "Estabelecimento", [](const I& d) { return d.servico125_002 && reten(d, {"15", "16"}); }},
    {"0156", "Estabelecimento", [](const I& d) { return d.servico125_001 && d.estab.reten_trib != "10"; }},
    {"0337", "Estabelecimento", [](const I& d) { return d.servico125_004 && d.estab.reten_trib != "10"; }},
    {"0339", "Estabelecimento", [](const I& d) { return d.servico125_005 && d.estab.reten_trib != "10"; }},
    {"0470", "Estabelecimento",
     [](const I& d) { return d.tipo != "22" && !Vazio(d.estab.cpf) && d.tipoSubtipo != "39003"; }},
    {"0014", "Vínculo",
     [](const I& d) { return Vazio(d.ultimaConta) && d.convenioPuv() && d.estab.nivel_dep == "1"; }},
    {"0506", {}, [](const I& d) { return !Vazio(d.estab.cpf) && d.estab.cod_esfadm != "04"; }, nullptr, rotuloTipo},
    {"0160", {}, [](const I& d) { return d.tipo == "43" && d.servico125_002 && !d.atendimento05_02; }, nullptr,
     rotuloTipo},
    {"0161", {}, [](const I& d) { return d.tipo == "43" && d.servico125_005 && !d.atendimento05_01; }, nullptr,
     rotuloTipo},
    {"0429", "Estabelecimentos",
     [](const I& d) {
         // One of the three classifications of service 147 is enough to raise it in sphere "04".
         return d.estab.cod_esfadm == "04" && (d.servico147_001 || d.servico147_002 || d.servico147_003);
     }},
    {"0537", "Estabelecimentos", [](const I& d) { return d.servicoSemClassificacao; }},
    {"0548", "Serviços", [](const I& d) { return d.servico142SoProprio && !d.equipamento31a33EmUso; }},
};

const RegraIndicadores kDiretorEEnsino[] = {
    {"0180", "Estabelecimento",
     [](const I& d) {
         // The director's bond is the professional id made of "00000" and the CPF as stored.
         return !Vazio(d.estab.CpfDiretorClinico) && !Consulta(d.rc, SeFalhar::Para, kNaoAbriuOutro, [&] {
             // Nothing is trimmed or padded, so a CPF of eleven digits gives an id of sixteen
             // characters. The rule is raised when no bond with that id is found in this unit; a
             // blank director CPF skips the lookup.
             return d.rc.consultas.VinculoComProfId(d.estab.unidade_id, "00000" + d.estab.CpfDiretorClinico);
         });
     }},
    {"0203", "Estabelecimento",
     [](const I& d) {
         // The answer of the lookup is a code, not a yes or no: 1 raises this rule, 2 raises 0239
         // and other values raise neither. The activity is tested first, so only establishments
         // with "05" run the query.
         return d.estab.cod_ativ == "05" && Consulta(d.rc, SeFalhar::Para, {}, [&] {
                    return d.rc.consultas.BuscaCompetenciaFinal(d.estab.kuve);
                }) == 1;
     }},
    {"0239", "Estabelecimento",
     [](const I& d) {
         // Asks the same question again instead of reusing the answer of 0203, because the rows
         // share no state. The two rules exclude each other as long as both lookups return the
         // same value.
         return d.estab.cod_ativ == "05" && Consulta(d.rc, SeFalhar::Para, {}, [&] {
                    return d.rc.consultas.BuscaCompetenciaFinal(d.estab.kuve);
                }) == 2;
     }},
};

// The penitentiary-care service (any service 100).
const RegraIndicadores kPenitenciario[] = {
    {"0169", "Serviço Especializado", [](const I& d) { return !tipoEm(d, {"02", "01", "05", "07"}); }},
    {"0169", "Serviço Especializado",
     [](const I& d) { return d.tipo == "01" && d.servico100PenitenciarioB; }},
    {"0170", "Serviço especializado", [](const I& d) { return !d.instalacao15EmUso; }},
    {"0171", "Serviço especializado",
     [](const I& d) { return !d.instalacao23EmUso || !d.equipamentoTipo7EmUso; }},
};

// Occupations of indigenous-health bonds that the type does not take.
const QString kCbosIndigena = QStringLiteral("223565-225142-223293-515105-322425-322245-223565-322430-322250");

// Judges the occupations of the bonds as a whole. It is a function and not a table because one
// establishment can raise code 0560 several times.
void profissionais(ContextoRegras& rc, const I& d)
{
    const QStringList cbos =
        Consulta(rc, SeFalhar::Para, {}, [&] { return rc.consultas.CbosDistintosDosVinculos(rc.estab.unidade_id); });
    // No occupations means no staff bonds were found, which is reported once as 0284; there is
    // then nothing to check against the type.
    if (cbos.isEmpty()) {
        rc.critica("Estabelecimentos", "0284", rc.nome());
        return;
    }
    if (d.tipo != "72")
        return;
    // One message for each listed occupation the lookup returns: two of them raise 0560 twice,
    // with the same text, since the occupation is not part of it.
    for (const QString& c : cbos)
        if (Ocorre(c, kCbosIndigena))
            rc.critica("Estabelecimentos", "0560", rc.nome());
}

}  // namespace

void RegrasDuplicidadeGestorEPessoal(ContextoRegras& rc, const I& d)
{
    // Must come first: rules 0073 and 0074 read the manager. They reach it through d.rc, so the
    // indicators have to be bound to this same context.
    rc.gestor = rc.ctx.consultas().GetGestor();
    AplicaRegras<const I&>(rc, d, kIdentidade);
    // The rows of this table do not test the type themselves. Run for another type, they would
    // fault ordinary facts such as having installations.
    if (d.tipo == "68")
        AplicaRegras<const I&>(rc, d, kSecretaria);
    AplicaRegras<const I&>(rc, d, kServicosETipos);
    // The same holds for the cooperative table, where rule 0148 alone would be raised for any
    // establishment outside sphere "04".
    if (d.tipo == "60")
        AplicaRegras<const I&>(rc, d, kCooperativa);
    profissionais(rc, d);
    AplicaRegras<const I&>(rc, d, kDiretorEEnsino);
    // Without this guard the first 0169 row would be raised for most types, as it tests only the
    // type and not whether service 100 is there.
    if (d.servico100)
        AplicaRegras<const I&>(rc, d, kPenitenciario);
}

// ---- the maintainer ---------------------------------------------------------------------------

namespace {

// Requires a non-empty list, because first() may not be called on an empty one. Both functions
// that run the maintainer tables check this beforehand. Only the first maintainer is ever looked
// at.
const TMantenedora& mantenedora(const I& d) { return d.estab.mantenedoras.first(); }

const RegraIndicadores kMantenedoraInicio[] = {
    {"0076", "Estabelecimento",
     [](const I& d) {
         const QString conta = d.ultimaConta;
         // Leading zeros are dropped on both sides, so "0012345" and "12345" are the same account.
         // The blank test keeps an establishment without an account from matching a maintainer
         // that has none either.
         return !Vazio(conta) && TiraZerosEsquerda(conta) == TiraZerosEsquerda(mantenedora(d).conta_cc);
     }},
};

// Rule 0079 reads the class stored in rc.trabFinal, so this table may run only after
// RegrasMantenedora has worked it out. The rows before it need only the maintainer record.
const RegraIndicadores kMantenedoraDados[] = {
    {"0077", "Mantenedora",
     [](const I& d) { return mantenedora(d).cod_banco == "001" && !ValidaAgenciaBB(mantenedora(d).num_agenc); }},
    {"0078", "Mantenedora",
     [](const I& d) { return mantenedora(d).cod_banco == "001" && !ValidaContaBB(mantenedora(d).conta_cc); }},
    {"0077", "Mantenedora",
     [](const I& d) {
         const TMantenedora& m = mantenedora(d);
         // Bank "104" is checked with agency and account together and reports under 0077. Bank
         // "001" checks them one by one, with 0077 for the agency and 0078 for the account. Other
         // banks have no check here.
         return m.cod_banco == "104" && !ValidaContaCaixa(m.num_agenc, m.conta_cc);
     }},
    {"0123", "Bairro Mantenedora ", [](const I& d) { return Vazio(mantenedora(d).bairro); }},
    {"0123", "CEP Mantenedora ", [](const I& d) { return Vazio(mantenedora(d).cod_cep); }},
    {"0123", "IR Mantenedora ", [](const I& d) { return Vazio(mantenedora(d).ir); }},
    {"0123", "Logradouro Mantenedora ", [](const I& d) { return Vazio(mantenedora(d).logradouro); }},
    {"0123", "Razão Social Mantenedora ", [](const I& d) { return Vazio(mantenedora(d).r_social); }},
    // Bank data partly filled, or missing while an establishment of this
    // maintainer serves under agreement "01".
    {"0079", "Mantenedora",
     [](const I& d) { return d.rc.trabFinal.classeMantenedora == "3" || d.rc.trabFinal.classeMantenedora == "2"; }},
    {"0848", "Mantenedora ", [](const I& d) { return Vazio(mantenedora(d).co_natureza_jur); }},
};

// The fund mark and the fund CNPJ must be filled together or left blank together, and the mark
// fixes the sphere: "M" goes with "03" and "E" with "02". Mark "M" in sphere "02" raises 0586.
const RegraIndicadores kFundo[] = {
    {"0586", "Estabelecimento",
     [](const I& d) { return mantenedora(d).st_fms_fes == "M" && d.estab.cod_esfadm != "03"; }},
    {"0586", "Estabelecimento",
     [](const I& d) { return mantenedora(d).st_fms_fes == "E" && d.estab.cod_esfadm != "02"; }},
    {"0588", "Estabelecimento",
     [](const I& d) { return !Vazio(mantenedora(d).st_fms_fes) && Vazio(mantenedora(d).nu_cnpj_fms_fes); }},
    {"0589", "Estabelecimento",
     [](const I& d) { return Vazio(mantenedora(d).st_fms_fes) && !Vazio(mantenedora(d).nu_cnpj_fms_fes); }},
    {"0592", "Mantenedora",
     [](const I& d) {
         // The digits are checked only under a filled mark; a CNPJ without a mark is reported by
         // 0589 alone.
         return !Vazio(mantenedora(d).st_fms_fes) && !ValidaCNPJConsist(mantenedora(d).nu_cnpj_fms_fes);
     }},
    // The counts hold the maintainer itself: a second one with the mark is the fault.
    {"0590", "Mantenedora",
     [](const I& d) {
         // The mark is tested before the lookup, so maintainers without "M" cost no query.
         return mantenedora(d).st_fms_fes == "M" && Consulta(d.rc, SeFalhar::Para, {}, [&] {
                    return d.rc.consultas.FundosMunicipaisDoMunicipio(mantenedora(d).cod_Mun);
                }) > 1;
     }},
    {"0591", "Mantenedora",
     [](const I& d) {
         return mantenedora(d).st_fms_fes == "E" && Consulta(d.rc, SeFalhar::Para, {}, [&] {
                    // The first two digits of a municipality code name its state, so "530010" is
                    // looked up under "53".
                    return d.rc.consultas.FundosEstaduaisDoEstado(mantenedora(d).cod_Mun.left(2));
                }) > 1;
     }},
};

}  // namespace

void RegrasMantenedora(ContextoRegras& rc, const I& d)
{
    if (rc.estab.cnpj_mant.isEmpty())
        return;
    // The establishment names a maintainer but no record is loaded. Returning here is needed as
    // well as reporting it, since every table below goes through mantenedora(), which takes the
    // first record.
    if (rc.estab.mantenedoras.isEmpty()) {
        rc.critica("Mantenedora", "0281", rc.nome());
        return;
    }
    // Runs before the class is worked out, so the account comparison is still reported if reading
    // the agreements fails.
    AplicaRegras<const I&>(rc, d, kMantenedoraInicio);
    const TMantenedora& m = mantenedora(d);
    // A failure to read the agreements leaves the pass as an error.
    rc.trabFinal.classeMantenedora =
        ClasseAtendimentoMantenedora(rc.ctx, m.cod_banco, m.num_agenc, m.conta_cc, m.cnpj_mant);
    // Has to follow the assignment above; otherwise rule 0079 would judge by whatever class was
    // left in the shared state.
    AplicaRegras<const I&>(rc, d, kMantenedoraDados);
}

void RegrasFundoMantenedora(ContextoRegras& rc, const I& d)
{
    // A missing record ends this section without a message, because RegrasMantenedora, which runs
    // earlier in the pass, reports it as 0281.
    if (Vazio(rc.estab.cnpj_mant) || rc.estab.mantenedoras.isEmpty())
        return;
    AplicaRegras<const I&>(rc, d, kFundo);
}

}  // namespace consiste
