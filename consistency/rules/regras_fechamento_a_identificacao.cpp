// The establishment's own identification and characterisation: sphere,
// legal nature and tax retention against each other, the type against its
// levels of care, beds, installations and care provided, the CNPJ and CPF
// check digits, the mandatory fields and the cooperative type. No lookup.
#include "consistency/funcoes_consist.h"
#include "consistency/rules/indicadores_fechamento.h"

#include <initializer_list>

namespace consiste {

namespace {

using I = IndicadoresFechamento;

// Carries what the rule rows may look at, since they are plain functions without captures. The
// first two members are references, so an object of this type must not outlive the indicators and
// the establishment it was built from. It is filled by position, which makes the order of the
// members part of the contract with RegrasIdentificacao.
struct Identificacao {
    const I& ind;
    const TEstabelecimento& e;
    bool revisaoAtendimento;  // the care provided does not fit the type
    bool tipoUmDe(std::initializer_list<const char*> tipos) const
    {
        // The whole code has to match, so a blank type is in none of the lists used below and "5"
        // does not count as "05".
        for (const char* t : tipos)
            if (e.tp_unid_id == QLatin1String(t))
                return true;
        return false;
    }
};

using D = Identificacao;

// Whether the care provided must be reviewed: no care at all, or care that
// does not fit the unit type. A secretariat whose services are all of one
// core is let off.
bool revisaoAtendimento(const I& i)
{
    // Up to the block for type "68" the tests can only raise the flag, so their order among
    // themselves is free. That block can lower it again and has to stay last.
    const QString& t = i.tipo;
    bool revisao = !i.atendimentosPresentes;
    if (t == "50" && (i.convenioNaoPuv || i.atendimentoNao06))
        revisao = true;
    if (t == "64" && (i.convenioNaoPuv || i.atendimentoNao07))
        revisao = true;
    // Type "43" takes exactly one kind of care and nothing outside care 05. Service 125_001 also
    // asks for a PUV agreement and 125_002 for agreement 02, so a single care 05 with 125_002 but
    // without agreement 02 is still sent to review.
    if (t == "43" && (i.qtAtendimentos != 1 || i.atendimentoNao05 || (i.servico125_001 && i.semConvenioPuv) ||
                      (i.servico125_002 && !i.convenio02)))
        revisao = true;
    if (i.atendimentoNao05 && t == "60")
        revisao = true;
    // Outside the four types named here, care 05 is accepted only in types "01" and "02", and only
    // with both 05_01 and care 02. Type "05" with care 05 is raised whatever else it has; type
    // "01" with care 05, 05_01 and care 02 is not.
    if (t != "60" && t != "50" && t != "43" && t != "64" && i.atendimento05 &&
        ((t != "01" && t != "02") || !i.atendimento05_01 || !i.atendimento02))
        revisao = true;
    // Services that all belong to core 141, or all to core 104, clear whatever was raised above,
    // including the flag for having no care at all. One service outside the core keeps the flag as
    // it was.
    if (t == "68") {
        if (i.nucleo141 && !i.foraNucleo141)
            revisao = false;
        if (i.nucleo104 && !i.foraNucleo104)
            revisao = false;
    }
    return revisao;
}

QString tipoDe(const D& d)
{
    return "tipo " + d.e.tp_unid_id;
}
QString retencaoDe(const D& d)
{
    return "Retenção : " + d.e.reten_trib;
}
QString esferaDe(const D& d)
{
    return "Esfera : " + d.e.cod_esfadm;
}
bool cnpjInvalido(const QString& cnpj)
{
    // The prefix is refused even when the check digits agree. On a text shorter than five
    // characters left(5) gives the whole text, which cannot equal the prefix, so such a number is
    // judged by the validation alone.
    return !ValidaCNPJConsist(cnpj) || cnpj.left(5) == "77777";
}
bool comecaEmBranco(const QString& s)
{
    // An empty name answers false here and is left to the mandatory-field rows with code 0123.
    // Only a leading plain space counts, not a tab.
    return s.startsWith(' ');
}

// A row's condition can be a constant here because its lambda captures nothing. A new rule that
// needs another input must get it through Identificacao. One establishment can match several rows,
// and some overlap on purpose of their conditions, as the retention rows do.
constexpr LinhaRegra<const D&> kRegras[] = {
    {"0035", "Retenção Trib.",
     [](const D& d) {
         // The codes are compared as text, which orders two-digit codes like numbers: spheres "01"
         // to "03" and natures "01" to "06". Sphere "02", nature "03" and retention "15" with
         // pfpj_ind "3" raise it. A blank sphere or nature fails the lower bound and raises
         // nothing here.
         return d.e.cod_esfadm > "00" && d.e.cod_esfadm < "04" && d.e.cod_natorg > "00" && d.e.cod_natorg < "07" &&
                d.e.reten_trib != "10" && d.e.pfpj_ind == "3";
     }},
    {"0036", "Retenção Trib",
     [](const D& d) {
         // The counterpart of 0035: retention "10" does not go with sphere "04" and natures "07"
         // to "13". Such an establishment also meets rule 0063, which refuses "10" in sphere "04"
         // whatever the nature.
         return d.e.reten_trib == "10" && d.e.cod_esfadm == "04" && d.e.cod_natorg > "06" && d.e.cod_natorg < "14";
     }},
    {"0044", "Leitos",
     [](const D& d) {
         // Either centre is enough for bed 10, while the next rule, for surgical beds, accepts
         // only the surgical centre.
         return d.ind.atendimento01 && d.ind.leito10 && !d.ind.centroObstetrico && !d.ind.centroCirurgico;
     }},
    {"0045", "Leitos", [](const D& d) { return d.ind.atendimento01 && d.ind.leitoCirurgico && !d.ind.centroCirurgico; }},
    {"0227", "Serviços",
     [](const D& d) {
         const I& i = d.ind;
         // Services 101 and 102 are open to four types. Elsewhere the one way through is subtype
         // "40001" with 101_002 or 101_003: "40001" with 101_003 passes, "40001" with only 102_001
         // is raised, and so is type "05" with any of them.
         return (i.servico101 || i.servico102_001 || i.servico102_002 || i.servico102_003) &&
                !d.ind.tipoEm("01-02-15-32") &&
                (i.tipoSubtipo != "40001" || (!i.servico101_002 && !i.servico101_003));
     }},
    {"0048", "Atendimento Prestado",
     [](const D& d) { return d.ind.atendimento04 && d.e.tp_unid_id != "42" && !d.ind.instalacaoTipo0; }},
    {"0049", "Tipo de Unidade",
     [](const D& d) { return d.tipoUmDe({"42", "50", "60", "43", "64"}) && d.ind.instalacoesPresentes; }},
    {"0189", "Tipo de Unidade",
     [](const D& d) { return d.tipoUmDe({"50", "64"}) && d.e.cod_esfadm != "02" && d.e.cod_esfadm != "03"; }},
    {"0190", "Tipo de Unidade",
     [](const D& d) {
         const QString& s = d.e.cod_esfadm;
         // Nature "01" passes in any sphere, and other natures need sphere "03" to "06". Rule 0189
         // separately limits the same types to spheres "02" and "03", so sphere "02" with nature
         // "03" raises only this rule, and sphere "04" raises only 0189.
         return d.tipoUmDe({"50", "64"}) && d.e.cod_natorg != "01" && s != "03" && s != "04" && s != "05" &&
                s != "06";
     }},
    {"0191", "Estabelecimento", [](const D& d) { return d.tipoUmDe({"50", "64"}) && d.e.reten_trib != "10"; }},
    {"0192", "Estabelecimento", [](const D& d) { return d.e.tp_unid_id == "64" && d.e.cod_client != "02"; }},
    {"0050", "Rejeito", [](const D& d) { return !d.ind.rejeitosPresentes; }},
    {"0051", {},
     [](const D& d) {
         // Only the first management entry is looked at. The emptiness test must come before
         // first(), which may not be called on an empty list.
         return d.ind.nivelUnico && !d.e.gestoes.isEmpty() && d.e.gestoes.first().cod_prog == "01" &&
                !d.tipoUmDe({"01", "02", "45", "40", "22", "32", "69", "72", "70", "71", "73", "74",
                             "75", "76", "77", "78", "79", "80", "81", "82", "64", "50", "39", "42"});
     },
     nullptr, [](const D& d) { return "Tipo-" + d.e.tp_unid_id; }},
    {"0055", "Gestão",
     [](const D& d) { return d.e.tp_unid_id != "60" && !d.ind.leitosExistentes && d.ind.nivelHospitalar; }},
    {"0142", "Gestão", [](const D& d) { return d.e.tp_unid_id == "60" && d.ind.leitosExistentes; }},
    {"0056", "Gestão", [](const D& d) { return !d.ind.nivelHospitalar && d.ind.leitosExistentes; }},
    {"0057", "Gestão",
     [](const D& d) {
         // These types need both the hospital level and existing beds. With the level but no beds,
         // type "05" raises 0055 as well; with beds but no level, it raises 0056 as well.
         return d.tipoUmDe({"15", "05", "07"}) && (!d.ind.nivelHospitalar || !d.ind.leitosExistentes);
     },
     tipoDe},
    {"0058", "Gestão",
     [](const D& d) {
         // The list holds the types that may have the hospital level. It includes the three types
         // for which 0057 demands that level, and "60", for which the cooperative rules demand it;
         // taking one of them out would leave that type with no valid setting.
         return !d.tipoUmDe({"05", "15", "21", "07", "60", "36", "69", "70", "72", "71", "73", "74",
                             "75", "76", "77", "78", "79", "80", "81", "82", "20", "61", "32", "62"}) &&
                d.ind.nivelHospitalar;
     },
     tipoDe},
    {"0059", "Gestão", [](const D& d) { return !d.ind.niveisPresentes && d.e.tp_unid_id != "60"; }, tipoDe},
    // The care provided against the type.
    {"0353", "Atendimento", [](const D& d) { return d.ind.servico141 && d.ind.convenioNaoPuv; },
     [](const D&) { return QStringLiteral("Atendimento"); }},
    {"0539", "Serviços",
     [](const D& d) {
         // Unlike the similar test in revisaoAtendimento, this one starts from service 125_005 and
         // does not ask whether care 05 is present, so it can be raised where 0060 is not.
         return d.ind.servico125_005 && d.tipoUmDe({"01", "02"}) && (!d.ind.atendimento05_01 || !d.ind.atendimento02);
     }},
    {"0144", "Serviços", [](const D& d) { return d.ind.servico125_002 && d.e.tp_unid_id != "43"; }, tipoDe},
    {"0060", "Atendimento Prestado", [](const D& d) { return d.revisaoAtendimento; }, tipoDe},
    // Tax retention, sphere and nature.
    {"0279", "Retenção", [](const D& d) { return d.e.reten_trib != "16" && d.e.pfpj_ind == "1"; }, retencaoDe},
    {"0280", "Retenção", [](const D& d) { return d.e.reten_trib == "16" && d.e.pfpj_ind == "3"; }, retencaoDe},
    {"0063", "Retenção",
     [](const D& d) {
         const QString& s = d.e.cod_esfadm;
         return d.e.reten_trib == "10" && s != "01" && s != "02" && s != "03";
     },
     esferaDe},
    {"0066", "Retenção",
     [](const D& d) {
         // Sphere "04" belongs with natures from "07" up and the other spheres with natures up to
         // "06". Sphere "04" with nature "03" and sphere "02" with nature "07" are both raised. A
         // blank nature sorts before "07", so it is raised in sphere "04" only.
         return (d.e.cod_esfadm == "04" && d.e.cod_natorg < "07") || (d.e.cod_esfadm != "04" && d.e.cod_natorg > "06");
     },
     esferaDe},
    // Identification numbers.
    {"0064", "CNPJ Estabelecimento", [](const D& d) { return cnpjInvalido(d.e.cnpj); }},
    {"0065", "CNPJ Mantenedora", [](const D& d) { return cnpjInvalido(d.e.cnpj_mant); }},
    {"0174", "Nome Fantasia/Razão ",
     [](const D& d) { return comecaEmBranco(d.e.r_social) || comecaEmBranco(d.e.nome_fanta); }},
    {"0067", "CPF ", [](const D& d) { return !ValidaCPFConsist(d.e.cpf); }},
    {"0123", "Cpf Nefrologista ", [](const D& d) { return d.e.lInfoDialise && Vazio(d.e.dialise.cpf_neuro); }},
    {"0123", "Cpf Diretor ", [](const D& d) { return d.e.lInfoDialise && Vazio(d.e.dialise.cpf_direto); }},
    {"0068", "CPF ", [](const D& d) { return !ValidaCPFConsist(d.e.dialise.cpf_neuro); }},
    {"0069", "CPF ", [](const D& d) { return !ValidaCPFConsist(d.e.dialise.cpf_direto); }},
    {"0070", "Nível Dependência ",
     [](const D& d) { return d.e.nivel_dep == "1" && d.e.cpf.isEmpty() && d.e.cnpj.isEmpty(); }},
    // Mandatory fields; a cooperative does not fill the opening shift.
    {"0123", "Razão Social ", [](const D& d) { return Vazio(d.e.r_social); }},
    {"0123", "Nome Fantasia ", [](const D& d) { return Vazio(d.e.nome_fanta); }},
    {"0123", "Esfera Administrativa ", [](const D& d) { return Vazio(d.e.cod_esfadm); }},
    {"0123", "Logradouro ", [](const D& d) { return Vazio(d.e.logradouro); }},
    {"0123", "Bairro ", [](const D& d) { return Vazio(d.e.bairro); }},
    {"0123", "Turno de Atendimento ", [](const D& d) { return Vazio(d.e.cod_turnat) && d.e.tp_unid_id != "60"; }},
    {"0146", "Turno de Atendimento ", [](const D& d) { return d.e.tp_unid_id == "60" && !Vazio(d.e.cod_turnat); }},
    {"0123", "Natureza Organização ", [](const D& d) { return Vazio(d.e.cod_natorg); }},
    {"0123", "Nivel de Dependência ", [](const D& d) { return Vazio(d.e.nivel_dep); }},
    {"0123", "Tipo de Unidade ", [](const D& d) { return Vazio(d.e.tp_unid_id); }},
    {"0123", "CEP ", [](const D& d) { return Vazio(d.e.cod_cep); }},
    {"0123", "Município ", [](const D& d) { return Vazio(d.e.codmungest); }},
    {"0123", "Retenção Tributária ", [](const D& d) { return Vazio(d.e.reten_trib); }},
    {"0123", "Atividade  de Ensino", [](const D& d) { return Vazio(d.e.cod_ativ); }},
    {"0145", "Estabelecimento", [](const D& d) { return d.e.cod_natorg != "09" && d.e.tp_unid_id == "60"; }},
};

}  // namespace

void RegrasIdentificacao(ContextoRegras& rc, const IndicadoresFechamento& ind)
{
    // The care review is worked out once, before the table runs, and only rule 0060 reads it. The
    // temporary lives until AplicaRegras returns, which is as long as the rows may use its
    // references.
    AplicaRegras<const D&>(rc, Identificacao{ind, rc.estab, revisaoAtendimento(ind)}, kRegras);
}

}  // namespace consiste
