// The establishment warning rules: the walks over the establishment's lists
// (with the warnings found inside them), then the establishment-level table.
#include "consistency/advertencias_estabelecimento.h"

#include "consistency/advertencias.h"
#include "consistency/advertencias_lista.h"
#include "consistency/advertencias_falhas.h"
#include "consistency/consultas_advertencia.h"
#include "consistency/funcoes_consist.h"
#include "consistency/textos_regras.h"
#include "foundation/check_digits.h"
#include "foundation/desativacao.h"

#include <QCoreApplication>
#include <QDate>

#include <stdexcept>

namespace consiste
{

namespace
{

using namespace textos;
using S = EstadoAdvertenciaEstab;
using F = FatosAdvertenciaEstab;

// "MM/YYYY" as "YYYYMM".
QString anoMes(const QString& competencia)
{
    // "03/2024" becomes "202403", so a plain text comparison of two results orders them by date.
    // An empty competence gives an empty text, which sorts before every month.
    return competencia.mid(3, 4) + competencia.left(2);
}

// A coded item is in force when its final competence lies after the current
// one and its initial competence before it, both strictly.
bool vigente(const QString& inicial, const QString& final, const QString& atual)
{
    // Strict at both ends: with "202405" current, an item from "04/2024" to "06/2024" is in force,
    // while one that starts in "05/2024" or ends in it is not. An empty final competence fails the
    // first test, so such an item is not in force either.
    return anoMes(final) > atual && anoMes(inicial) < atual;
}

// The services a type-22 establishment may offer.
bool servicoDoTipo22(const TSrvEspecializado& s)
{
    const QString c = s.codservico, k = s.cod_class;
    // Service 114 passes with whatever class it has; the other services pass only with the classes
    // listed beside them. Passo::servicos raises tipo22ServicoFora, read by rule 95, on the first
    // service that fails here.
    return c == "114" || (c == "115" && k == "002") || (c == "119" && k == "001") ||
           (c == "121" && ocorre(k, "001-002")) || (c == "122" && ocorre(k, "001-002-003-004")) ||
           (c == "124" && k == "001") || (c == "131" && ocorre(k, "001-002")) || (c == "133" && k == "001") ||
           (c == "134" && ocorre(k, "001-002-003-004")) || (c == "142" && ocorre(k, "001-002-003-004-005-006-007"));
}

// A group of a service's national occupation list fails when one of its
// occupations is held by no bond of the establishment; a group without
// rows never fails.
bool grupoFalha(const S& s, const QString& servico, const QString& classe, int grupo)
{
    const QStringList ocupacoes =
        ouLevanta(s.consultas, [&] { return s.consultas.OcupacoesDoGrupo(servico, classe, grupo); });
    // The first occupation without a bond settles the answer, so the rest of the group is not
    // queried. An empty list skips the loop and reaches the final false.
    for (const QString& cbo : ocupacoes)
        if (!ouVazio(s.consultas, {}, [&] { return s.consultas.VinculoComCbo(cbo, s.e.unidade_id); }))
            return true;
    return false;
}

auto rot(const char* texto)
{
    // Makes a label function that ignores the state. The text is converted once and captured by
    // value, so the table row owns its label. Rules whose label depends on the establishment, such
    // as 41, 42 and 55, write their own lambda instead.
    return [t = QString::fromUtf8(texto)](const S&) { return t; };
}
// The trailing space goes into the identification of the warning as it stands. Rules 70 and 71,
// among others, use "Estabelecimento" without it, so swapping one for the other changes the stored
// text.
const char* const kEstabs = "Estabelecimentos ";
const char* const kEstab = "Estabelecimento ";

bool tipoEm(const S& s, const QStringList& tipos)
{
    // The type is trimmed first, so a padded code still matches, and it is compared as a whole
    // code rather than as part of a longer text.
    return tipos.contains(s.e.tp_unid_id.trimmed());
}
bool tipo(const S& s, const char* t)
{
    return s.e.tp_unid_id.trimmed() == QLatin1String(t);
}
bool guardaMantenedora(const S& s)
{
    // Must stand first in a condition that calls mantenedora(). The flag is raised by
    // Passo::contas, and only when the list of maintainers has a row, so rules relying on it have
    // to run after that walk.
    return !s.e.cnpj_mant.isEmpty() && s.f.mantenedora;
}
const TMantenedora& mantenedora(const S& s)
{
    // first() needs a list with at least one row, hence guardaMantenedora before it. Further
    // maintainers in the list are not looked at.
    return s.e.mantenedoras.first();
}
bool guardaDiretor(const S& s)
{
    // The types for which rules 67 and 68 look at the clinical director. Rule 69 has a separate
    // list with no type in common, so an unfilled director gives at most one of 68 and 69.
    return tipoEm(s, {"62", "20", "21", "05", "07"});
}

// Builds the establishment-level rules as rows of number, warning code, label function, fixed
// identification (null for the trade name) and condition. Passo::tabela runs them by number range,
// in row order, so the order here is the order of the warnings. A condition may read only facts
// already gathered when its range runs: rows 40 to 42 run before the bank accounts are walked, 47
// to 50 after them, and 51 onwards once the maintainer's kind is known.
std::vector<RegraAdvertenciaEstab> montaTabela()
{
    return {
        {40, "0360", rot("Habilit"), nullptr, [](const S& s) { return s.f.habilitacaoVigente && s.f.semConvenioPuv; }},
        {41, "0361", [](const S& s) { return s.e.cod_cep; }, nullptr,
         [](const S& s) {
             // An empty postal code or city skips this rule. Rule 42 has no such check and makes
             // its query even for an empty postal code.
             return !s.e.cod_cep.isEmpty() && !s.e.codmungest.isEmpty() &&
                    s.consultas.MunicipioPorCep(s.e.cod_cep, s.e.codmungest).isEmpty();
         }},
        {42, "0362", [](const S& s) { return s.e.cod_cep; }, nullptr,
         [](const S& s) { return s.consultas.MunicipioPorCep(s.e.cod_cep, {}).isEmpty(); }},
        // 43 to 46: the walk over bank accounts.
        {47, "0468", rot("Estabelecimento"), nullptr,
         [](const S& s) { return s.f.habilitacao0701a0706 && !s.f.regra7108; }},
        {48, "0175", rot("Estabelecimento"), nullptr,
         [](const S& s) { return s.e.cod_esfadm != "04" && s.f.outroConvenio; }},
        {49, "0076", rot("Estabelecimento"), nullptr,
         [](const S& s) {
             // Compares just the last account of the walk, because contas overwrites ultimaConta
             // on each turn. If that one is not filled the rule stays quiet, even when an earlier
             // account equals the maintainer's.
             return guardaMantenedora(s) && preenchido(s.f.ultimaConta) &&
                    TiraZerosEsquerda(s.f.ultimaConta) == TiraZerosEsquerda(mantenedora(s).conta_cc);
         }},
        {50, "0090", rot("Banco"), nullptr,
         [](const S& s) {
             return guardaMantenedora(s) && s.e.cnpj.isEmpty() && s.e.nivel_dep == "3" && !s.f.semConvenioPuv &&
                    !preenchido(mantenedora(s).cod_banco);
         }},
        // The maintainer's kind is taken here.
        {51, "0077", rot("Mantenedora"), nullptr,
         [](const S& s) {
             return guardaMantenedora(s) && mantenedora(s).cod_banco == "001" &&
                    !ValidaAgenciaBB(mantenedora(s).num_agenc);
         }},
        {52, "0078", rot("Mantenedora"), nullptr,
         [](const S& s) {
             return guardaMantenedora(s) && mantenedora(s).cod_banco == "001" &&
                    !ValidaContaBB(mantenedora(s).conta_cc);
         }},
        {53, "0079", rot("Mantenedora"), nullptr,
         [](const S& s) {
             // Kind "2" fires whatever the establishment has, kind "3" only when it has no CNPJ of
             // its own, and kind "1" does not fire. The kind is filled in by executa just before
             // row 51, so this row cannot move to an earlier range.
             return guardaMantenedora(s) &&
                    (s.f.tipoMantenedora == "2" || (s.f.tipoMantenedora == "3" && s.e.cnpj.isEmpty()));
         }},
        {54, "0361", rot("Mantenedoras"), nullptr,
         [](const S& s) {
             return guardaMantenedora(s) &&
                    s.consultas.MunicipioPorCep(mantenedora(s).cod_cep, mantenedora(s).cod_Mun).isEmpty();
         }},
        {55, "0362", [](const S& s) { return mantenedora(s).cod_cep; }, nullptr,
         [](const S& s) {
             // The label reads the first maintainer as well. tabela asks for a label only after
             // the condition has held, so the guard here covers both.
             return guardaMantenedora(s) && s.consultas.MunicipioPorCep(mantenedora(s).cod_cep, {}).isEmpty();
         }},
        {56, "0298", rot("Vinc. Profissional"), nullptr,
         [](const S& s) {
             return ouVazio(s.consultas, {}, [&] {
                 return s.consultas.VinculoComIndicador(s.e.unidade_id, {"010000", "000000"});
             });
         }},
        {57, "0526", rot("TCEP"), nullptr,
         [](const S& s) { return ouVazio(s.consultas, {}, [&] { return s.consultas.ListaTcep(s.e.kuve); }); }},
        {58, "0351", rot("Atendimento Prestado"), nullptr,
         [](const S& s) { return (s.f.servico("125/001") || s.f.servico("125/004")) && !s.f.atendimento05Puv; }},
        {59, "0351", rot("Atendimento Prestado"), nullptr,
         [](const S& s) {
             // Rules 59 and 60 split one case by type: service 125/005 without public care "05"
             // gives "0538" for types 01 and 02 and "0351" for other types. A change to the shared
             // part has to be made in both rows.
             return s.f.servico("125/005") && !s.f.atendimento05Puv && !ocorre(s.e.tp_unid_id.trimmed(), "01-02");
         }},
        {60, "0538", rot("Atendimento Prestado"), nullptr,
         [](const S& s) {
             return s.f.servico("125/005") && !s.f.atendimento05Puv && ocorre(s.e.tp_unid_id.trimmed(), "01-02");
         }},
        {61, "0173", rot("Mód Básico"), nullptr,
         [](const S& s) {
             return s.e.cod_esfadm != "04" && ouVazio(
                                                  s.consultas, "Não Abriu Tabela lmorv021 vínculo",
                                                  [&] { return s.consultas.VinculoNaoPuv(s.e.unidade_id); }, false);
         }},
        {62, "0451", rot("Equipe"), kEstabs,
         [](const S& s) {
             // tipoSubtipo is type and subtype joined, so "72003" is type 72 with subtype 003. One
             // team of type 08 or 09 is enough to silence the rule.
             return (s.f.tipoSubtipo == "72003" || s.f.tipoSubtipo == "72004") && !s.f.tiposEquipe.contains("08") &&
                    !s.f.tiposEquipe.contains("09");
         }},
        {63, "0508", rot("Tipo"), kEstabs,
         [](const S& s) { return ocorre(s.f.tipoSubtipo, "70001-70002-70004-70005") && s.f.atendimento01; }},
        {64, "0454", rot("Serviços"), kEstabs,
         [](const S& s) {
             // Having one of the three classes is enough; the warning needs all of them to be
             // absent.
             return s.f.incentivo8104 && !s.f.servico("152/005") && !s.f.servico("152/006") && !s.f.servico("152/007");
         }},
        {65, "0014", rot("Vínculo"), nullptr,
         [](const S& s) { return !s.f.numeroConta && !s.f.semConvenioPuv && s.e.nivel_dep == "1"; }},
        {66, "0137", rot("Estabelecimentos"), kEstabs,
         [](const S& s) {
             return !s.f.mantenedoraBanco && !s.f.numeroConta && !s.f.semConvenioPuv && s.e.tp_unid_id != "68";
         }},
        {67, "0585", rot("Estabelecimento"), kEstab,
         [](const S& s) {
             return guardaDiretor(s) && preenchido(s.e.CpfDiretorClinico) &&
                    !ouTermina(s.consultas, {}, [&] { return s.consultas.VinculoComCbo("131205", s.e.unidade_id); });
         }},
        {68, "0179", rot("Estabelecimentos"), kEstabs,
         [](const S& s) { return guardaDiretor(s) && !preenchido(s.e.CpfDiretorClinico); }},
        {69, "0584", rot("Estabelecimentos"), kEstabs,
         [](const S& s) {
             // These are whole types compared by tipoEm. Adding one that guardaDiretor already
             // holds would give the same establishment both "0179" and "0584" for one unfilled
             // director.
             return tipoEm(s, {"01", "02", "04", "15", "32", "36", "39", "40", "42", "43", "50",
                               "60", "61", "64", "67", "69", "70", "71", "72", "73", "74", "75"}) &&
                    !preenchido(s.e.CpfDiretorClinico);
         }},
        // 70 and 71 only for an establishment of the register owner's list.
        {70, "0530", rot("Estabelecimentos"), "Estabelecimento",
         [](const S& s) { return s.consultas.ExisteEstabTab050(s.e.kuve) && !s.f.servicosContrato; }},
        {71, "0101", rot("Estabelecimento"), "Estabelecimento",
         [](const S& s) { return s.consultas.ExisteEstabTab050(s.e.kuve) && s.e.Fl_Adesao_Filantrop != "1"; }},
        {72, "0571", rot("Estabelecimento"), nullptr,
         [](const S& s) { return s.f.residenciaTerapeutica && !s.f.servico115Residencia; }},
        {73, "0303", rot("Estabelecimento"), nullptr, [](const S& s) { return s.f.nivel03; }},
        {74, "0446", rot("Estabelecimento"), nullptr,
         [](const S& s) { return s.f.tiposEquipe.contains("08") && !s.f.servico("152/001"); }},
        {75, "0447", rot("Estabelecimento"), nullptr,
         [](const S& s) { return s.f.tiposEquipe.contains("09") && !s.f.servico("152/002"); }},
        {76, "0448", rot("Estabelecimento"), nullptr,
         [](const S& s) { return s.f.servico("152/001") && !s.f.tiposEquipe.contains("08"); }},
        {77, "0449", rot("Estabelecimento"), nullptr,
         [](const S& s) { return s.f.servico("152/002") && !s.f.tiposEquipe.contains("09"); }},
        {78, "0511", rot("Estabelecimento"), nullptr,
         [](const S& s) { return s.e.nome_fanta.contains(QLatin1String("RESIDENCIA TERAPEUTICA")); }},
        {79, "0211", rot("Serviços"), nullptr,
         [](const S& s) { return s.f.servico("102") && !s.f.tiposEquipe.contains("04"); }},
        {80, "0515", rot("Tipos"), nullptr,
         [](const S& s) { return s.f.servico("147") && !ocorre(s.e.tp_unid_id.trimmed(), "02-15-04-36-71"); }},
        {81, "0535", rot("Tipos"), nullptr, [](const S& s) { return s.f.nivelEstadual && s.f.servico("147"); }},
        {82, "0473", rot("Contrato"), nullptr,
         [](const S& s) {
             return s.e.cod_esfadm == "04" && s.f.nivelAtencao && !s.f.servicosContrato && !s.f.semConvenioPuv;
         }},
        {83, "0497", rot("Serviços"), nullptr,
         [](const S& s) { return s.f.semConvenioPuv && !s.f.servico("149/015") && s.f.servicoPuv; }},
        {84, "0507", rot("Estabelecimento"), nullptr,
         [](const S& s) {
             // The limit itself is accepted: 200 beds stay quiet, 201 fire. The total is the sum
             // of existing beds over the bed rows, not of the public ones.
             return ocorre(s.e.tp_unid_id.trimmed(), "05-07-20-21-62") && !s.f.servico("125/006") &&
                    s.f.totalLeitos > 200;
         }},
        {85, "1109", rot("Tipo"), nullptr, [](const S& s) { return s.f.tipoSubtipo == "73003" && s.f.atendimento01; }},
        {86, "0505", rot("Leitos"), nullptr,
         [](const S& s) {
             // leitosNaoTodosPuv is raised by a single bed row whose public count is below its
             // existing count, such as 8 of 10, and one such row silences this rule.
             return ocorre(s.e.tp_unid_id.trimmed(), "07_05_62_21_20") && s.f.outroConvenio && !s.f.leitosNaoTodosPuv;
         }},
        {87, "0158", rot("Estabelecimentos"), nullptr,
         [](const S& s) {
             return preenchido(s.e.cpf) &&
                    ouVazio(
                        s.consultas, "Não Abriu Comparação de CPF",
                        [&] { return s.consultas.OutroEstabComCpf(s.e.cpf, s.e.unidade_id); }, false);
         }},
        {88, "0491", rot("Estabelecimentos"), nullptr,
         [](const S& s) {
             // The count must reach 3, one for each occupation listed, so an establishment holding
             // two of them is warned. Rule 89 is looser and fires only at a count of 0. In both,
             // the type and service tests come first and spare the query for other establishments.
             return tipo(s, "02") && !s.f.servico("101") &&
                    ouTermina(s.consultas, {}, [&] {
                        return s.consultas.CbosDistintos(s.e.unidade_id, {"225124", "225125", "225250"});
                    }) != 3;
         }},
        {89, "0494", rot("Estabelecimentos"), nullptr,
         [](const S& s) {
             return tipo(s, "01") && !s.f.servico("101") &&
                    ouTermina(s.consultas, {}, [&] {
                        return s.consultas.CbosDistintos(s.e.unidade_id,
                                                         {"515110", "322230", "322205", "322250", "322245"});
                    }) == 0;
         }},
        {90, "0493", rot("Estabelecimentos"), nullptr,
         [](const S& s) { return !s.f.servico125Classe001a003 && tipo(s, "43"); }},
        {91, "0481", rot("Estabelecimentos"), nullptr,
         [](const S& s) { return !s.e.codmungest.startsWith("53") && !s.f.servico("100") && s.f.nivelEstadual01; }},
        {92, "0549", rot("Estabelecimentos"), nullptr,
         [](const S& s) { return s.f.servico("147") && !s.f.servicoNao147 && !tipo(s, "71"); }},
        {93, "0525", rot("Estabelecimentos"), nullptr,
         [](const S& s) { return s.f.meta7001a7006 && !s.f.servicosContrato; }},
        {94, "0531", rot("Estabelecimentos"), nullptr,
         [](const S& s) { return tipo(s, "07") && s.f.tipoSubtipo.isEmpty(); }},
        {95, "0532", rot("Estabelecimentos"), nullptr, [](const S& s) { return s.f.tipo22ServicoFora; }},
        {96, "0559", rot("Estabelecimentos"), nullptr, [](const S& s) { return s.f.nivelNao01 && tipo(s, "72"); }},
        {97, "0567", rot("Estabelecimentos"), nullptr,
         [](const S& s) { return s.f.servico("140/002") && tipo(s, "05"); }},
        {98, "0570", rot("Estabelecimentos"), nullptr,
         [](const S& s) { return s.f.servico140OutraClasse && tipo(s, "07"); }},
        {99, "0639", rot("Equipamentos"), nullptr,
         [](const S& s) { return s.f.equipamento75 && !s.f.equipamentoTipo8; }},
        {100, "0643", rot("Equipamentos"), nullptr,
         [](const S& s) { return s.f.equipamento75 && s.f.equipamentoTipo8; }},
        {101, "0689", rot("Equipes"), nullptr, [](const S& s) { return !s.f.infraEstrutura; }},
        {102, "0757", rot("Equipes"), nullptr,
         [](const S& s) {
             // Rules 102 and 103 mirror each other: here equipment 02 or 03 in public use without
             // a public 16, there a public 16 with neither of the two. At most one of them can
             // fire for an establishment.
             return ((s.f.mamografo02 && s.f.mamografo02Puv) || (s.f.mamografo03 && s.f.mamografo03Puv)) &&
                    !(s.f.processadora16 && s.f.processadora16Puv);
         }},
        {103, "0758", rot("Equipes"), nullptr,
         [](const S& s) {
             return s.f.processadora16 && s.f.processadora16Puv && !(s.f.mamografo02 && s.f.mamografo02Puv) &&
                    !(s.f.mamografo03 && s.f.mamografo03Puv);
         }},
        {104, "0850", rot("Serviço Esp"), nullptr,
         [](const S& s) {
             // Rules 104 and 105 share code and label but cover opposite mismatches: a legal
             // nature beginning with 1 under sphere "04", and one not beginning with 1 under
             // another sphere. An unfilled legal nature skips both.
             return preenchido(s.e.co_natureza_jur) && s.e.cod_esfadm == "04" && s.e.co_natureza_jur.left(1) == "1";
         }},
        {105, "0850", rot("Serviço Esp"), nullptr,
         [](const S& s) {
             return preenchido(s.e.co_natureza_jur) && s.e.cod_esfadm != "04" && s.e.co_natureza_jur.left(1) != "1";
         }},
        {106, "0858", rot("Serviço Esp"), nullptr, [](const S& s) { return s.f.leito64 || s.f.leito65; }},
        {107, "0861", rot("Serviço Esp"), nullptr,
         [](const S& s) { return preenchido(s.e.cpf) && !s.f.semConvenioPuv && tipo(s, "22"); }},
        {108, "0862", rot("Estabelecimentos"), nullptr,
         [](const S& s) {
             return !s.f.outroConvenio &&
                    ouTermina(s.consultas, {}, [&] { return s.consultas.VinculoNaoPuv(s.e.unidade_id); });
         }},
        {109, "0863", rot("Estabelecimentos"), nullptr,
         [](const S& s) { return s.e.st_contrato_puv == "N" && s.f.servicosContrato; }},
        {110, "0866", rot("Estabelecimentos"), nullptr,
         [](const S& s) { return s.e.st_contrato_puv == "S" && !s.f.servicosContrato; }},
        {111, "0923", rot("Estabelecimentos"), nullptr, [](const S& s) { return tipo(s, "64"); }},
        {112, "0492", rot("Estabelecimentos"), nullptr,
         [](const S& s) { return !s.f.servico("147") && tipo(s, "71"); }},
        {113, "0851", rot("Serviço Esp"), nullptr,
         [](const S& s) { return tipo(s, "36") && s.f.tipoSubtipo.isEmpty(); }},
        {114, "0852", rot("Serviço Esp"), nullptr,
         [](const S& s) { return tipo(s, "36") && !s.f.servicoEspecializado; }},
        {115, "0853", rot("Serviço Esp"), nullptr,
         [](const S& s) { return tipo(s, "07") && !s.f.servicoEspecializado; }},
        {116, "1104", rot("Tipo"), nullptr, [](const S& s) { return tipo(s, "73") && s.f.totalLeitos > 0; }},
        {117, "1027", rot("Estabelecimentos"), nullptr, [](const S& s) { return tipo(s, "67"); }},
        {118, "1047", rot("Estabelecimentos"), nullptr,
         [](const S& s) { return tipo(s, "81") && !s.f.tipoSubtipo.isEmpty(); }},
        {119, "1049", rot("Ativ Ensino"), "Estabelecimento",
         [](const S& s) { return tipo(s, "81") && s.e.cod_ativ != "04"; }},
        {120, "1050", rot("Ativ Ensino"), "Estabelecimento",
         [](const S& s) { return tipo(s, "81") && s.e.cod_natorg != "01"; }},
        {121, "1052", rot("Reten Trib"), "Estabelecimento",
         [](const S& s) { return tipo(s, "81") && s.e.reten_trib != "10"; }},
        {122, "1103", rot("Tipo"), "Estabelecimento", [](const S& s) { return tipo(s, "73") && s.f.totalLeitos > 0; }},
        {123, "1136", rot("Serviço"), "Estabelecimento",
         [](const S& s) { return s.f.servico165Classe001a005 && s.e.cod_turnat != "06"; }},
        {124, "1152", rot("Serviço"), "Estabelecimento",
         [](const S& s) { return s.f.servico165Classe002a005 && s.e.cod_turnat == "06"; }},
        {125, "0987", rot("Serviço Esp"), nullptr,
         [](const S& s) {
             // The deactivation test comes first, so a deactivated establishment is not looked up
             // at all. The current competence is read again here because the conditions see only
             // the state, not the copy Passo holds.
             return !desativacao::desativado(s.e.cd_motivo_desab) &&
                    ouTermina(
                        s.consultas, "Não Abriu lmorv057",
                        [&] { return s.consultas.SituacaoNacional2(s.e.kuve, s.consultas.CompetenciaAtual()); }, false);
         }},
        {126, "0982", rot("Estabelecimentos"), nullptr,
         [](const S& s) { return s.f.habilitacoes.contains("2205") && grupoFalha(s, "135", "005", 2); }},
        {127, "0983", rot("Estabelecimentos"), nullptr,
         [](const S& s) {
             // Fires only if all four groups fail. The first group that is fully covered, or that
             // has no rows, ends the rule with false, and the groups after it are not queried.
             if (!s.f.habilitacoes.contains("2208"))
                 return false;
             for (int g : {9, 10, 11, 12})
                 if (!grupoFalha(s, "135", "003", g))
                     return false;
             return true;
         }},
        {128, "0984", rot("Estabelecimentos"), nullptr,
         [](const S& s) {
             // Both groups must fail, as in rule 129, so covering either one is enough to avoid
             // the warning. Rule 126 depends on a single group.
             return s.f.habilitacoes.contains("2209") && grupoFalha(s, "135", "002", 3) &&
                    grupoFalha(s, "135", "002", 4);
         }},
        {129, "0985", rot("Estabelecimentos"), nullptr,
         [](const S& s) {
             return s.f.habilitacoes.contains("2211") && grupoFalha(s, "135", "001", 2) &&
                    grupoFalha(s, "135", "001", 3);
         }},
    };
}

// One pass of the rule set over one establishment.
class Passo
{
public:
    // The meter is kept only in mode 0; in other modes m_laco is null and the walks run without
    // showing progress. The queries, establishment and list are held by reference and must outlive
    // the object. The facts are not reset between runs, so each pass needs a new Passo.
    Passo(ConsultasAdvertencia& c, const TEstabelecimento& e, int modo, TArraytrmorv05& lista, MedidorLaco* laco,
          QList<int>* linhas)
        : c(c), e(e), m_modo(modo), m_lista(lista), m_laco(modo == 0 ? laco : nullptr), m_linhas(linhas)
    {
    }

    void executa();

private:
    // The walks and the table both report through here, so the list keeps the order in which rules
    // fire. The number n is not stored in the warning; it goes to m_linhas when the caller gave a
    // list, and tells apart cases that share a code, such as 5 and 6, both "0509".
    void emite(int n, const char* codigo, const QString& rotulo, const QString& identificacao)
    {
        TTRMORV05 a;
        PreencheAdvertencia(e.unidade_id, "MOD_BAS", rotulo, QString::fromLatin1(codigo), identificacao, QString(), a);
        AcrescentaAdvertencia(m_lista, a);
        if (m_linhas)
            m_linhas->append(n);
    }
    // Decodes the literal as UTF-8, which labels with accents such as "Alvará" need.
    void emite(int n, const char* codigo, const char* rotulo, const QString& identificacao)
    {
        emite(n, codigo, QString::fromUtf8(rotulo), identificacao);
    }
    // Sets the meter back to 0 for a new walk. The argument is the last index, so 5 rows give a
    // maximum of 4. Lists with one row or none give 0 or -1 and leave the maximum as it was, as do
    // walks that pass no argument.
    void iniciaLaco(int ultimoIndice = 0)
    {
        if (!m_laco)
            return;
        m_laco->posicao(0);
        if (ultimoIndice > 0)
            m_laco->maximo(ultimoIndice);
    }
    void passo()
    {
        if (m_laco)
            m_laco->passo();
        // Runs in every mode, with or without a meter, to keep the window responsive during long
        // walks. Other event handlers can therefore run in the middle of a pass, and they must not
        // change or destroy the establishment whose lists are being walked.
        QCoreApplication::processEvents();
    }
    void tabela(int de, int ate)
    {
        // The state is built anew on each call, so facts gathered between two ranges are visible
        // to the second one. Both ends of the range are included, and a number without a row, such
        // as 43, is simply not found.
        const S estado{e, f, c};
        for (const RegraAdvertenciaEstab& r : TabelaAdvertenciasEstab()) {
            if (r.numero < de || r.numero > ate || !r.condicao(estado))
                continue;
            // The label is asked for only now, after the condition held; rule 55 depends on that.
            // A row without a fixed identification shows the trade name.
            emite(r.numero, r.codigo, r.rotulo(estado),
                  r.identificacao ? QString::fromUtf8(r.identificacao) : e.nome_fanta);
        }
    }

    void niveis();
    void contratos();
    void cooperativas();
    void equipamentos();
    void residencias();
    void leitosAtendimentosSubtipos();
    void servicos();
    void equipes();
    void itensCodificados();
    void contas();

    ConsultasAdvertencia& c;
    const TEstabelecimento& e;
    // Raised by the walks and read by later walks and by the table. Most are flags that one
    // matching row raises and later rows leave alone, so a walk placed after its reader would go
    // unnoticed.
    F f;
    // The current competence as "YYYYMM", the form vigente compares with.
    QString m_atual;
    int m_modo;
    TArraytrmorv05& m_lista;
    // Null outside mode 0, or when the caller has no meter.
    MedidorLaco* m_laco;
    // Null when the caller does not want the rule numbers.
    QList<int>* m_linhas;
};

// Runs one full pass in a fixed order. contratos precedes servicos, which needs servicosContrato;
// the care rows precede contas and the table, which need semConvenioPuv; contas precedes rules 47
// to 50, which need its account and maintainer facts; and the maintainer's kind is taken before
// rule 51. Warnings come out in this same order, so moving a step changes both results and
// sequence.
void Passo::executa()
{
    IniciaAdvertencias(m_lista);
    m_atual = c.CompetenciaAtual();
    const QString& nome = e.nome_fanta;
    // The first eight digits of a CNPJ are the company's root and the rest tells branches apart,
    // so a branch of the maintainer passes. If either number is empty there is nothing to compare.
    if (!e.cnpj_mant.isEmpty() && !e.cnpj.isEmpty() && e.cnpj_mant.left(8) != e.cnpj.left(8))
        emite(1, "0082", "CNPJ/CNPJ Mant", nome);
    if (e.cod_esfadm == "04" && !preenchido(e.num_alvara))
        emite(2, "0083", "Alvará", nome);
    niveis();
    contratos();
    cooperativas();
    equipamentos();
    residencias();
    leitosAtendimentosSubtipos();
    servicos();
    equipes();
    f.certificadoEnsino = c.BuscaCompetenciaFinal(e.kuve) == 3;
    // Relies on contratos having run: a single service in a contract that has not expired avoids
    // this warning.
    if (f.certificadoEnsino && !f.servicosContrato)
        emite(31, "0529", "Ativ Ensino", QStringLiteral("Estabelecimento"));
    if (f.certificadoEnsino && e.cod_ativ != "05")
        emite(32, "0219", "Ativ Ensino", QStringLiteral("Estabelecimento"));
    itensCodificados();
    tabela(40, 42);
    contas();
    tabela(47, 50);
    // The same test as guardaMantenedora, needed here for first(). When it fails the kind is not
    // set, and rule 53 is held back by that guard too.
    if (!e.cnpj_mant.isEmpty() && f.mantenedora) {
        const TMantenedora& m = e.mantenedoras.first();
        try {
            f.tipoMantenedora =
                TipoAtendimentoMantenedora(c.contexto(), m.cod_banco, m.num_agenc, m.conta_cc, m.cnpj_mant);
        } catch (const db::DbError&) {
            mensagemSimples(QStringLiteral("Erro ao abrir tabela de atendimento prestado!"));
            // The user sees the message and the error still travels on. RegrasAdvertenciaEstab
            // catches only FimDasAdvertencias, so its caller receives this one, and rules 51 to
            // 129 do not run.
            throw;
        }
    }
    tabela(51, 129);
}

// Gathers facts only, without warnings. nivelEstadual01 needs both values in the same row: a row
// with "01" and ind_estmun "2" plus a row with "03" and "1" raise nivelEstadual, but not
// nivelEstadual01.
void Passo::niveis()
{
    iniciaLaco();
    for (const TGestao& g : e.gestoes) {
        passo();
        f.nivelAtencao = true;
        if (g.cod_prog == "03")
            f.nivel03 = true;
        if (g.cod_prog != "01")
            f.nivelNao01 = true;
        if (g.ind_estmun == "1") {
            f.nivelEstadual = true;
            if (g.cod_prog == "01")
                f.nivelEstadual01 = true;
        }
    }
}

void Passo::contratos()
{
    iniciaLaco();
    const QDate hoje = QDate::currentDate();
    for (const TContrato& k : e.contratos) {
        passo();
        // A contract without an end date has not expired.
        const bool vencido = preenchido(k.vigencia_final) && hoje > data(k.vigencia_final);
        for (const TServContrato& s : k.servicos) {
            if (!vencido)
                f.servicosContrato = true;
            // The match takes in the class and both public care marks, so the same service
            // registered with other marks does not count as existing.
            const bool existe = ouTermina(c, {}, [&] {
                return c.ServicoEspecializado(e.unidade_id, s.codservico, s.cod_class, s.d_ambpuv, s.d_hosppuv);
            });
            const QString id = "Contrato:" + k.nm_referencia + "Serv:" + s.codservico;
            // Two of the four combinations warn: an expired contract whose service still exists,
            // and a contract in force whose service does not. A contract that ends today is still
            // in force, since the end date must lie before today.
            if (vencido && existe)
                emite(3, "0471", "Contrato", id);
            if (!vencido && !existe)
                emite(4, "0469", "Contrato", id);
        }
    }
}

void Passo::cooperativas()
{
    iniciaLaco();
    for (const TCooperativa& k : e.cooperativas) {
        passo();
        f.cooperativa = true;
        const QString id = "KUVE Coop:" + k.coop_id + "CBO Coop:" + k.cbo;
        if (ouTermina(c, {}, [&] { return c.EstabelecimentoDoCodigo(k.coop_id); })) {
            if (!ouTermina(c, {}, [&] { return c.VinculoCboNoCodigo(k.cbo, k.coop_id); }))
                emite(5, "0509", "Cooperativa", id);
        } else if (!ouTermina(c, {}, [&] { return c.CooperadoNacional(k.cbo, k.coop_id); })) {
            emite(6, "0509", "Cooperativa", id);
        }
    }
}

void Passo::equipamentos()
{
    f.infraEstrutura = !e.infra_estrutura.isEmpty();
    iniciaLaco();
    for (const TEquipamento& q : e.equipamentos) {
        passo();
        // These two flags are raised before the quantity test, so equipment 75 counts for rules 99
        // and 100 even when none is in use.
        if (q.cod_equip == "75")
            f.equipamento75 = true;
        if (q.codTpEquip == "8")
            f.equipamentoTipo8 = true;
        bool ok = false;
        // An empty or non-numeric quantity fails the conversion and skips the row like a zero
        // does. Equipment 02, 03 and 16 thus counts only with at least one unit in use.
        const int uso = q.qtde_uso.trimmed().toInt(&ok);
        if (!ok || uso <= 0)
            continue;
        const bool puv = IndicadorSim(q.ind_puv);
        // The public mark is assigned rather than accumulated: with several rows in use for one
        // code, the last of them decides what rules 102 and 103 see.
        if (q.cod_equip == "02") {
            f.mamografo02 = true;
            f.mamografo02Puv = puv;
        } else if (q.cod_equip == "03") {
            f.mamografo03 = true;
            f.mamografo03Puv = puv;
        } else if (q.cod_equip == "16") {
            f.processadora16 = true;
            f.processadora16Puv = puv;
        }
    }
}

void Passo::residencias()
{
    for (const TResidenciaTerapeutica& r : e.res_terapeuticas) {
        f.residenciaTerapeutica = true;
        if (!preenchido(r.no_email))
            emite(7, "0879", "Residência", e.nome_fanta);
        if (!preenchido(r.Telefone))
            emite(8, "0880", "Residência", e.nome_fanta);
    }
    if (f.residenciaTerapeutica && ocorre(e.tp_unid_id.trimmed(), "05-07-20-21-39-42-43-50-60-61-62-64-67-68-69-74-75"))
        emite(9, "0005", "Profissional", e.nome_fanta);
}

void Passo::leitosAtendimentosSubtipos()
{
    for (const TLeito& l : e.leitos) {
        if (numero(l.qtde_puv) < numero(l.qtde_exist))
            f.leitosNaoTodosPuv = true;
        // Adds up existing beds over all rows for the limits in rules 84, 116 and 122.
        f.totalLeitos += numero(l.qtde_exist);
        if (l.cod_leito == "64")
            f.leito64 = true;
        if (l.cod_leito == "65")
            f.leito65 = true;
    }
    iniciaLaco(int(e.atendimentos.size()) - 1);
    for (const TAtendimentoPrestado& a : e.atendimentos) {
        passo();
        // One row with agreement "01" is enough to clear semConvenioPuv, and no later row sets it
        // again. An establishment with agreement "01" and another one ends with semConvenioPuv
        // false and outroConvenio true, so the two are not opposites.
        if (a.cod_conven == "01")
            f.semConvenioPuv = false;
        else
            f.outroConvenio = true;
        if (a.codatprest == "05" && a.cod_conven == "01")
            f.atendimento05Puv = true;
        if (a.codatprest == "01")
            f.atendimento01 = true;
    }
    // The last subtype wins: type "72" with last subtype "003" gives "72003". Without subtypes the
    // text stays empty, which is what rules 94 and 113 test for.
    if (!e.subtipos.isEmpty())
        f.tipoSubtipo = e.tp_unid_id.trimmed() + e.subtipos.last().cd_subtipo.trimmed();
}

void Passo::servicos()
{
    iniciaLaco(int(e.srv_especializados.size()) - 1);
    for (const TSrvEspecializado& s : e.srv_especializados) {
        passo();
        const QString sv = s.codservico, cl = s.cod_class;
        f.servicoEspecializado = true;
        // Two keys go in for each row, for example "125" and "125/005", so a rule can ask for a
        // service in whatever class or for one exact class.
        f.servicos << sv << sv + "/" + cl;
        const bool puv = s.d_ambpuv == "1" || s.d_hosppuv == "1";
        if (puv)
            f.servicoPuv = true;
        if (sv == "125" && ocorre(cl, "001-002-003"))
            f.servico125Classe001a003 = true;
        if (sv == "115" && (cl == "001" || cl == "004" || cl == "005"))
            f.servico115Residencia = true;
        if (sv == "140" && cl != "002")
            f.servico140OutraClasse = true;
        if (sv != "147")
            f.servicoNao147 = true;
        if (sv == "165" && ocorre(cl, "001-002-003-004-005"))
            f.servico165Classe001a005 = true;
        if (sv == "165" && ocorre(cl, "002-003-004-005"))
            f.servico165Classe002a005 = true;
        if (e.tp_unid_id.trimmed() == "22" && !servicoDoTipo22(s))
            f.tipo22ServicoFora = true;

        const QString id = "SERV:" + sv + " CLASS:" + cl;
        if (sv == "103" && cl == "004")
            emite(10, "0974", "Serviços", id);
        if (sv == "103" && cl == "009")
            emite(11, "0975", "Serviços", id);
        if (sv == "114" && s.cod_caract == "1") {
            bool nenhum = false, semQuantidade = false, semPuv = false;
            VerificaEquipamentoServico(s.d_ambpuv, s.d_hosppuv, "114", s.cod_caract, "80", e.unidade_id, QString(),
                                       false, false, e, nenhum, semQuantidade, semPuv);
            if (nenhum)
                emite(12, "0425", "Falta Equip. Equipo", s.dsServico);
            if (!nenhum && semQuantidade)
                emite(13, "0425", "Falta Equip. Equipo", s.dsServico);
            if (!nenhum && semPuv)
                emite(14, "0424", "Falta Equip. Equipo", s.dsServico);
        }
        if (sv == "104" && (cl == "002" || cl == "004" || cl == "005"))
            emite(15, "1048", "Serviços", id);
        // Asked only for services with public care, and only if some contract in force has
        // services; otherwise each such service would be reported as not contracted.
        if (f.servicosContrato && puv && !ouTermina(c, {}, [&] { return c.ServicoContratado(e.unidade_id, sv, cl); }))
            emite(16, "0485", "Serviços", id);
    }
}

// Walks teams and, inside each, its members. Lists and counters declared within the team loop
// start afresh for every team, and the team-size and bond limits are tested after the members have
// been counted.
void Passo::equipes()
{
    const QDate hoje = QDate::currentDate();
    // addMonths falls back to the last day of a shorter month: two months before 30 April is 28 or
    // 29 February.
    const QDate doisMeses = hoje.addMonths(-2), umMes = hoje.addMonths(-1);
    for (const TEquipe& t : e.equipes) {
        f.tiposEquipe << t.tp_equipe;
        QString cbos1, cbos2;
        int agentes = 0, enfermeiros = 0;
        for (const TProfEquipe& m : t.profissionais) {
            const QString idEquipe = t.nm_referencia + "-" + m.nm_profissional;
            // a. programme list B
            if (m.st_programa_b == "1" && !(m.cod_mun != m.co_mun_programa_b && preenchido(m.dt_desligamento))) {
                // The lookup key is the 11 characters of prof_id from position 5. When no
                // municipality is found, mun is empty, which differs from the team's own and so
                // leads to a warning.
                const QString mun =
                    ouTermina(c, {}, [&] { return c.MunicipioProgramaB(m.prof_id.mid(5, 11)); }).value_or(QString());
                if (!t.cod_mun.startsWith("53") && mun != t.cod_mun)
                    emite(17, "1021", "Equipe", idEquipe);
                if (t.cod_mun.startsWith("53") && !mun.startsWith("53"))
                    emite(18, "1021", "Equipe", idEquipe);
            }
            // b. the minimum team
            const bool minimo = m.fl_equipeminima == "1";
            if (minimo) {
                if (ocorre(t.tp_equipe, "40-41-42")) {
                    // Allows an occupation twice among the minimum members. The first holder puts
                    // the code in cbos1, the second in cbos2, and the third and later ones are
                    // each reported. The "-" keeps neighbouring codes from running together in the
                    // search.
                    if (!ocorre(m.cod_cbo, cbos1))
                        cbos1 += m.cod_cbo + "-";
                    else if (!ocorre(m.cod_cbo, cbos2))
                        cbos2 += m.cod_cbo + "-";
                    else
                        emite(19, "0827", "Profissional", m.nm_profissional);
                }
                if (ocorre(t.tp_equipe, "04-10-11")) {
                    // Only minimum members are counted here, so extra staff affect neither ratio
                    // tested after the loop.
                    if (m.cod_cbo == "515105")
                        ++agentes;
                    if (m.cod_cbo == "223565" || m.cod_cbo == "223505")
                        ++enfermeiros;
                }
            }
            // c. a bond in another municipality
            if (QStringList{"01", "02", "03", "04"}.contains(t.tp_equipe) &&
                c.VinculoOutroMunicipio(m.cpf_prof, m.cod_cbo, m.cod_mun))
                emite(20, "0087", "Profissional", m.nm_profissional);
            // d. differentiated hours of family-health teams
            if (QStringList{"01", "02", "03"}.contains(t.tp_equipe)) {
                QString k;
                bool tipo02 = false;
                for (const TKuveCHDiferenciada& h : m.ch_diferenciada) {
                    // With several rows of type "01" the last code is kept. tipo02 only records
                    // that a row of type "02" exists.
                    if (h.tp_chdifer == "01")
                        k = h.kuve_chdifer;
                    if (h.tp_chdifer == "02")
                        tipo02 = true;
                }
                if (minimo) {
                    const QString kuveCompl = QStringLiteral(
                        "Não Abriu Tabela de Verificação De Profissionais Com Kuve Complementar em Equipe");
                    if (preenchido(k) && !ouTermina(
                                             c, kuveCompl, [&] { return c.CodigoComServico100(k); }, false))
                        emite(21, "0304", "Equipe", idEquipe);
                    if (preenchido(k) && !ouTermina(
                                             c, kuveCompl, [&] { return c.VinculoNoCodigo(m.prof_id, k); }, false))
                        emite(22, "0305", "Equipe", idEquipe);
                    if (ocorre(m.cod_cbo, "225142_223565_322250_07921_515105_223565") && !tipo02 &&
                        ouTermina(
                            c,
                            QStringLiteral("Não Abriu Tabela de Para todos CBOS De Profissionais em Outro "
                                           "estabelecimento"),
                            [&] { return c.VinculoForaDeEquipe(m.cod_cbo, m.prof_id); }, false))
                        emite(23, "0177", "Profissional", m.nm_profissional);
                }
            }
            // e. members who left specialised teams
            if (preenchido(m.dt_desligamento) && ocorre(t.tp_equipe, "16-17-18-19-20-21-22-23-46")) {
                const QDate d = data(m.dt_desligamento);
                if (d <= doisMeses)
                    emite(24, "0686", "Profissional", m.nm_profissional);
                else if (d <= umMes)
                    emite(25, "0685", "Profissional", m.nm_profissional);
            }
        }
        if (ocorre(t.tp_equipe, "04-10-11") && agentes > 12 * enfermeiros)
            emite(26, "0805", "Equipe", t.nm_referencia);
        if (ocorre(t.tp_equipe, "04-10-11") && agentes < 4 * enfermeiros)
            emite(27, "0806", "Equipe", t.nm_referencia);
        const int vinculos = int(t.vinculos_wib.size());
        // The highest accepted numbers of bonds are 2 for type 45, 9 for type 06 and 4 for type
        // 07; a tenth bond in a type 06 team fires. Code and label are shared, and the rule number
        // shows which limit was passed.
        if ((t.tp_equipe == "45" && vinculos > 2) || (t.tp_equipe == "06" && vinculos > 9) ||
            (t.tp_equipe == "07" && vinculos > 4))
            emite(t.tp_equipe == "45" ? 28 : t.tp_equipe == "06" ? 29 : 30, "0421", "Equipe", t.nm_referencia);
    }
}

// Walks qualifications, contract rules, target contracts, management targets and incentives.
// Except for the target contracts, which are judged by their end date against today, items not in
// force at the current competence are skipped before they raise a fact or a warning.
void Passo::itensCodificados()
{
    for (const THabilitacao& h : e.habilitacoes) {
        if (!vigente(h.cmpt_i, h.cmpt_f, m_atual))
            continue;
        f.habilitacaoVigente = true;
        f.habilitacoes << h.cod_habilitacao;
        if (ocorre(h.cod_habilitacao, "0701_0702_0703_0704_0705_0706"))
            f.habilitacao0701a0706 = true;
        if (h.vigencia_ini > anoMes(h.cmpt_i))
            emite(33, "0477", "Habilitação", h.ds_habilitacao);
        if (preenchido(h.vigencia_fim) && h.vigencia_fim < anoMes(h.cmpt_f))
            emite(34, "0480", "Habilitação", h.ds_habilitacao);
    }
    for (const TRegraContratual& r : e.regras_contratuais) {
        if (!vigente(r.cmpt_i, r.cmpt_f, m_atual))
            continue;
        // Silences rule 47, which otherwise fires for a qualification from 0701 to 0706.
        if (r.cod_regra == "7108")
            f.regra7108 = true;
        if (r.vigencia_ini > anoMes(r.cmpt_i))
            emite(35, "0475", "Regra", r.nom_regra);
    }
    const QDate hoje = QDate::currentDate();
    for (const THistoricoContratos& k : e.historico_contratos) {
        if (!preenchido(k.dt_vigencia_final))
            continue;
        const QDate fim = data(k.dt_vigencia_final);
        if (fim <= hoje)
            emite(36, "1058", "Gestão Metas", k.nu_cnpj_adm);
        else if (fim < hoje.addMonths(1))
            emite(37, "1057", "Gestão Metas", k.nu_cnpj_adm);
        else if (fim < hoje.addMonths(2))
            emite(38, "1056", "Gestão Metas", k.nu_cnpj_adm);
    }
    for (const TGestaoMetas& g : e.gestao_metas) {
        if (!vigente(g.cmpt_i, g.cmpt_f, m_atual))
            continue;
        if (ocorre(g.cod_gestao, "7001_7002_7003_7004_7005_7006"))
            f.meta7001a7006 = true;
        if (g.vigencia_ini > anoMes(g.cmpt_i))
            emite(39, "0479", "Gestão Metas", g.nom_gestao);
    }
    for (const TIncentivos& i : e.incentivos_nao_redes)
        if (vigente(i.cmpt_i, i.cmpt_f, m_atual) && i.cod_IntegraPuv == "8104")
            f.incentivo8104 = true;
}

void Passo::contas()
{
    iniciaLaco(int(e.contas_correntes.size()) - 1);
    for (const TContaCorrente& a : e.contas_correntes) {
        passo();
        f.ultimaConta = a.conta_cc;
        // One filled account number is enough for the whole establishment and keeps rules 65 and
        // 66 quiet.
        if (preenchido(a.conta_cc))
            f.numeroConta = true;
        const QString& nome = e.nome_fanta;
        if (e.cnpj.isEmpty() && e.nivel_dep == "3" && !f.semConvenioPuv && !a.cod_banco.isEmpty())
            emite(43, "0089", "Banco", nome);
        if (a.cod_banco == "001" && !ValidaAgenciaBB(a.num_agenc))
            emite(44, "0009", "Banco", nome);
        if (a.cod_banco == "001" && !ValidaContaBB(a.conta_cc))
            emite(45, "0010", "Banco", nome);
        // Emitted for each wholly empty account row. Rule 65 gives the same code once when no
        // account number is filled, so an establishment can receive "0014" from both places.
        if (a.cod_banco.isEmpty() && a.num_agenc.isEmpty() && a.conta_cc.isEmpty() && !f.semConvenioPuv &&
            e.nivel_dep == "1")
            emite(46, "0014", "Vínculo", nome);
    }
    // Both the maintainer's CNPJ and a row in the list are required, which is what makes first()
    // valid here and in the rules behind guardaMantenedora.
    if (!e.cnpj_mant.isEmpty() && !e.mantenedoras.isEmpty()) {
        f.mantenedora = true;
        f.mantenedoraBanco = preenchido(e.mantenedoras.first().cod_banco);
    }
}

}  // namespace

const std::vector<RegraAdvertenciaEstab>& TabelaAdvertenciasEstab()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later passes reuse the same rows.
    static const std::vector<RegraAdvertenciaEstab> tabela = montaTabela();
    return tabela;
}

// Lists each code once, even when several rules share it, as with "0850". The list is kept by
// hand: a rule with a new code, in a walk or in the table, must be added here too.
const QStringList& CodigosAdvertenciaEstab()
{
    static const QStringList codigos{
        // the walks
        "0082", "0083", "0471", "0469", "0509", "0879", "0880", "0005", "0974", "0975", "0425", "0424", "1048", "0485",
        "1021", "0827", "0087", "0304", "0305", "0177", "0686", "0685", "0805", "0806", "0421", "0529", "0219", "0477",
        "0480", "0475", "1058", "1057", "1056", "0479",
        // the establishment level
        "0360", "0361", "0362", "0089", "0009", "0010", "0014", "0468", "0175", "0076", "0090", "0077", "0078", "0079",
        "0298", "0526", "0351", "0538", "0173", "0451", "0508", "0454", "0137", "0585", "0179", "0584", "0530", "0101",
        "0571", "0303", "0446", "0447", "0448", "0449", "0511", "0211", "0515", "0535", "0473", "0497", "0507", "1109",
        "0505", "0158", "0491", "0494", "0493", "0481", "0549", "0525", "0531", "0532", "0559", "0567", "0570", "0639",
        "0643", "0689", "0757", "0758", "0850", "0858", "0861", "0862", "0863", "0866", "0923", "0492", "0851", "0852",
        "0853", "1104", "1027", "1047", "1049", "1050", "1052", "1103", "1136", "1152", "0987", "0982", "0983", "0984",
        "0985"};
    return codigos;
}

// Runs one pass with its own queries and facts, so nothing carries over between establishments.
// laco matters only in mode 0, and linhasDisparadas may be null. The warning list is started anew
// by the pass, whereas rule numbers are appended to whatever linhasDisparadas already holds.
void RegrasAdvertenciaEstab(Contexto& ctx, const TEstabelecimento& estabelecimento, int modo, TArraytrmorv05& lista,
                            MedidorLaco* laco, QList<int>* linhasDisparadas)
{
    ConsultasAdvertencia consultas(ctx);
    Passo passo(consultas, estabelecimento, modo, lista, laco, linhasDisparadas);
    try {
        // Ending early through FimDasAdvertencias looks like a normal return to the caller, though
        // later rules have not run. Other exceptions pass through.
        passo.executa();
    } catch (const FimDasAdvertencias&) {
        // The message was shown; the warnings found so far stand.
    }
}

}  // namespace consiste
