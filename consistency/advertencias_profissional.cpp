// The professional warning rules: the bond scan, then the rule table in order.
#include "consistency/advertencias_profissional.h"

#include "consistency/advertencias.h"
#include "consistency/advertencias_lista.h"
#include "consistency/advertencias_falhas.h"
#include "consistency/consultas_advertencia.h"
#include "consistency/funcoes_consist.h"
#include "consistency/textos_regras.h"
#include "consistency/interface_usuario.h"
#include "foundation/check_digits.h"
#include "foundation/dm_consultas.h"
#include "foundation/text_functions.h"
#include "platform/db/db_error.h"

#include <QCoreApplication>
#include <QDate>

#include <stdexcept>

namespace consiste
{

namespace
{

using namespace textos;
using E = EstadoAdvertenciaProf;
using Disparos = QList<DisparoAdvertencia>;

// A rule of one warning under a fixed label and the establishment E.
RegraAdvertenciaProf regra(int n, const char* codigo, const char* rotulo, std::function<bool(const E&)> c)
{
    // The label is converted once, when the table is built, and kept in the closure. The unit is
    // read at test time from e.f.estab, which the scan leaves at the last bond's unit.
    return {n, codigo, [r = QString::fromUtf8(rotulo), c](const E& e) {
                return c(e) ? Disparos{{e.f.estab, r}} : Disparos{};
            }};
}
// A rule whose establishment (and label) the scan collected.
RegraAdvertenciaProf coletada(int n, const char* codigo, const char* id, const char* rotulo,
                              const char* rotuloColetado = nullptr)
{
    // The collected unit is itself the trigger: these rules have no flag, so a condition met on a
    // bond with an empty unidade_id gives no warning.
    return {n, codigo,
            [i = QString::fromUtf8(id), r = QString::fromUtf8(rotulo),
             l = QString::fromUtf8(rotuloColetado ? rotuloColetado : "")](const E& e) {
                const QString u = e.f.id(i);
                if (u.isEmpty())
                    return Disparos{};
                // A named collected label replaces the fixed one. Row 6 passes "L0594", so its
                // warning carries the "CBO:" text the scan stored beside X0594.
                return Disparos{{u, l.isEmpty() ? r : e.f.rotulos.value(l)}};
            }};
}
RegraAdvertenciaProf porFlag(int n, const char* codigo, const char* id, const char* rotulo,
                             bool FatosAdvertenciaProf::*flag, const char* rotuloColetado = nullptr)
{
    // Unlike coletada, the flag alone decides. The warning is raised even when the unit stored
    // under the id is empty, so the scan must set the flag and the id together.
    return {n, codigo,
            [i = QString::fromUtf8(id), r = QString::fromUtf8(rotulo),
             l = QString::fromUtf8(rotuloColetado ? rotuloColetado : ""), flag](const E& e) {
                if (!(e.f.*flag))
                    return Disparos{};
                return Disparos{{e.f.id(i), l.isEmpty() ? r : e.f.rotulos.value(l)}};
            }};
}

bool bancoPresente(const TProfissional& p)
{
    // One filled field is enough, which lets row 32 meet half-filled bank data. These are plain
    // isEmpty tests, so a field holding only blanks counts as present.
    return !p.cod_banco.isEmpty() || !p.num_agenc.isEmpty() || !p.conta_cc.isEmpty();
}

// The name tests of the mother and father: filled and not the text that
// says it is unknown.
bool nomeParente(const QString& nome, const char* ignorado)
{
    // The comparison is exact, so the caller passes the form that fits the parent: "IGNORADA" for
    // the mother, "IGNORADO" for the father.
    return preenchido(nome) && nome != QLatin1String(ignorado);
}

const char* const kProf = "Profisisonais";

// Builds the rows in the order they run, which is also the order of the warnings in the list. The
// number identifies a row; the code does not, since rows 15 and 19 share "0365", rows 31 and 32
// share "0103" and rows 42 to 50 share "0123".
std::vector<RegraAdvertenciaProf> montaTabela()
{
    using P = TProfissional;
    std::vector<RegraAdvertenciaProf> t{
        {1, "0017",
         [](const E& e) {
             // Only the professional's own number is tested here. The scan merely supplies the
             // unit, taken from a bond whose ind_vinc starts with "02" and whose tp_puv_nao_puv is
             // "S".
             return preenchido(e.p.pispasep) && !ValidaPisPasepConsist(e.p.pispasep)
                        ? Disparos{{e.f.id("X0017"), "Pis/Pasep"}}
                        : Disparos{};
         }},
        porFlag(2, "0513", "X0513", "", &FatosAdvertenciaProf::recadastro),
        coletada(3, "0394", "X0394", ""),
        porFlag(4, "0278", "X0278", "", &FatosAdvertenciaProf::puvSemConvenio),
        porFlag(5, "0195", "X0195", "", &FatosAdvertenciaProf::conselhoExigido, "L0195"),
        coletada(6, "0594", "X0594", "", "L0594"),
        coletada(7, "0595", "X0595", "", "L0595"),
        coletada(8, "1046", "X1046", "Prof"),
        coletada(9, "0598", "X0598", "", "L0598"),
        {10, "0113",
         [](const E& e) {
             // This row looks the CEP up with no municipality given, while row 11 repeats the
             // lookup with cod_mun_res. In both, an empty answer raises the warning and the CEP
             // itself is the label.
             return preenchido(e.p.cod_cep) && e.consultas.MunicipioPorCep(e.p.cod_cep, {}).isEmpty()
                        ? Disparos{{e.f.estab, e.p.cod_cep}}
                        : Disparos{};
         }},
        {11, "0361",
         [](const E& e) {
             return preenchido(e.p.cod_cep) && e.consultas.MunicipioPorCep(e.p.cod_cep, e.p.cod_mun_res).isEmpty()
                        ? Disparos{{e.f.estab, e.p.cod_cep}}
                        : Disparos{};
         }},
        regra(12, "0363", "UF CTPS",
              [](const E& e) {
                  // The capital's code is not used for itself: an empty answer is taken to mean
                  // that the state abbreviation is unknown. Row 13 does the same for sigla_est.
                  return preenchido(e.p.sigestctps) && TdmConsultas::CodigoCapitalUF(e.p.sigestctps).isEmpty();
              }),
        regra(13, "0364", "UF Identidade",
              [](const E& e) {
                  return preenchido(e.p.sigla_est) && TdmConsultas::CodigoCapitalUF(e.p.sigla_est).isEmpty();
              }),
        {14, "0308",
         [](const E& e) {
             // A failed lookup here ends the whole rule set: warnings from rows 1 to 13 stay in
             // the list and rows 15 to 60 are not tested.
             const auto linhas =
                 ouTermina(e.consultas, QString(), [&] { return e.consultas.VinculosForaDaEsfera(e.p.prof_id); });
             Disparos d;
             // One warning for each line found, so three lines give three warnings of code 0308.
             // They share the unit and differ only in the label.
             for (const auto& l : linhas)
                 d.append({e.f.estab, " KUVE:" + l.kuve + " WIB:" + l.codEsfadm + " MOD:" + l.indVinc});
             return d;
         }},
        regra(15, "0365", kProf, [](const E& e) { return e.f.comPuv && !preenchido(e.p.nome_prof); }),
        regra(16, "0369", kProf, [](const E& e) { return e.f.comPuv && !preenchido(e.p.nome_mae); }),
        regra(17, "0376", kProf,
              [](const E& e) { return preenchido(e.p.nome_prof) && ContemPalavraProibida(e.p.nome_prof); }),
        regra(18, "0371", kProf,
              [](const E& e) { return preenchido(e.p.nome_prof) && !NomeComCaracteresValidos(e.p.nome_prof); }),
        regra(19, "0365", kProf, [](const E& e) { return preenchido(e.p.nome_prof) && !TemEspaco(e.p.nome_prof); }),
        regra(20, "0375", kProf,
              [](const E& e) { return nomeParente(e.p.nome_mae, "IGNORADA") && ContemPalavraProibida(e.p.nome_mae); }),
        regra(21, "0372", kProf,
              [](const E& e) {
                  return nomeParente(e.p.nome_mae, "IGNORADA") && !NomeComCaracteresValidos(e.p.nome_mae);
              }),
        regra(22, "0366", kProf,
              [](const E& e) { return nomeParente(e.p.nome_mae, "IGNORADA") && !TemEspaco(e.p.nome_mae); }),
        regra(23, "0380", kProf,
              [](const E& e) { return preenchido(e.p.logradouro) && !SemTresLetrasIguais(e.p.logradouro); }),
        regra(24, "0377", kProf, [](const E& e) { return preenchido(e.p.secao) && e.p.secao.trimmed() == "0"; }),
        regra(25, "0379", kProf,
              [](const E& e) {
                  // The number is trimmed and passed through SoNumeros before the check. Row 26
                  // instead compares the trimmed text, so " 0 " fires there as well as "0".
                  return preenchido(e.p.tit_eleit) && !ValidaTituloEleitorConsist(SoNumeros(e.p.tit_eleit.trimmed()));
              }),
        regra(26, "0378", kProf,
              [](const E& e) { return preenchido(e.p.tit_eleit) && e.p.tit_eleit.trimmed() == "0"; }),
        regra(27, "0374", kProf,
              [](const E& e) { return nomeParente(e.p.nome_pai, "IGNORADO") && ContemPalavraProibida(e.p.nome_pai); }),
        regra(28, "0373", kProf,
              [](const E& e) {
                  return nomeParente(e.p.nome_pai, "IGNORADO") && !NomeComCaracteresValidos(e.p.nome_pai);
              }),
        regra(29, "0367", kProf,
              [](const E& e) { return nomeParente(e.p.nome_pai, "IGNORADO") && !TemEspaco(e.p.nome_pai); }),
        regra(
            30, "0102", "Dados Bancário Profissional",
            [](const E& e) { return bancoPresente(e.p) && e.p.cod_banco == "001" && !ValidaAgenciaBB(e.p.num_agenc); }),
        regra(31, "0103", "Dados Bancário Profissional",
              [](const E& e) { return bancoPresente(e.p) && e.p.cod_banco == "001" && !ValidaContaBB(e.p.conta_cc); }),
        regra(32, "0103", "Dados Bancário Profissional",
              [](const E& e) {
                  // Covers bank "001" with the agency or the account left out. With num_agenc ""
                  // and conta_cc "123" this row fires; with both filled, rows 30 and 31 alone
                  // judge the values.
                  return bancoPresente(e.p) && e.p.cod_banco == "001" &&
                         (e.p.num_agenc.isEmpty() || e.p.conta_cc.isEmpty());
              }),
        regra(33, "0381", "Portaria",
              [](const E& e) { return e.p.ind_nacio == "1" && !preenchido(e.p.cod_mun) && !preenchido(e.p.portaria); }),
        regra(34, "0382", "Município", [](const E& e) { return e.p.ind_nacio == "2" && preenchido(e.p.cod_mun); }),
        regra(35, "0383", "Portaria", [](const E& e) { return e.p.ind_nacio == "2" && preenchido(e.p.portaria); }),
        regra(36, "0384", "Data Natur.", [](const E& e) { return e.p.ind_nacio == "2" && preenchido(e.p.dt_natur); }),
        regra(37, "0385", "Data Entr.", [](const E& e) { return e.p.ind_nacio == "2" && !preenchido(e.p.data_entra); }),
        regra(38, "0386", kProf,
              [](const E& e) {
                  // Both fields must be filled before data() reads them. Only the same day fires:
                  // born and issued on 10/05/1990 warns, issued on 11/05/1990 does not.
                  return preenchido(e.p.dtemiident) && preenchido(e.p.data_nasc) &&
                         data(e.p.dtemiident) == data(e.p.data_nasc);
              }),
        regra(39, "0387", kProf,
              [](const E& e) {
                  return preenchido(e.p.data_entra) && preenchido(e.p.data_nasc) &&
                         data(e.p.data_entra) == data(e.p.data_nasc);
              }),
        regra(40, "0388", kProf,
              [](const E& e) {
                  // Unlike rows 38 and 39, an earlier date fires too: someone born on 10/05/1990
                  // and naturalised on that day or before it gets the warning, from 11/05/1990 on
                  // not.
                  return preenchido(e.p.dt_natur) && preenchido(e.p.data_nasc) &&
                         data(e.p.dt_natur) <= data(e.p.data_nasc);
              }),
        regra(41, "0389", kProf,
              [](const E& e) { return preenchido(e.p.dt_natur) && data(e.p.dt_natur) > QDate::currentDate(); }),
    };
    // Rows 42 to 50: a field every professional without a public-system bond must fill.
    struct Obrigatorio {
        int numero;
        const char* rotulo;
        // A pointer to the member, so that one condition can serve all nine fields. A field added
        // to the list must be a QString of TProfissional.
        QString P::*campo;
    };
    const Obrigatorio obrigatorios[] = {
        {42, "Nacionalidade ", &P::ind_nacio},
        {43, "Numero ", &P::numero},
        {44, "Cep ", &P::cod_cep},
        {45, "Logradouro ", &P::logradouro},
        {46, "Escolaridade ", &P::codescolar},
        {47, "Nome da Mãe ", &P::nome_mae},
        {48, "Bairo Dist. ", &P::bairrodist},
        {49, "Data de Nascimento ", &P::data_nasc},
        {50, "Sexo ", &P::sexo},
    };
    // The member pointer is copied into the closure because the array is local to this function,
    // while the closures live on in the table.
    for (const Obrigatorio& o : obrigatorios)
        t.push_back(regra(o.numero, "0123", o.rotulo,
                          [c = o.campo](const E& e) { return !e.f.comPuv && !preenchido(e.p.*c); }));
    const std::vector<RegraAdvertenciaProf> fim{
        regra(51, "0835", "Identidade ",
              [](const E& e) { return !e.f.comPuv && !preenchido(e.p.num_ident) && !preenchido(e.p.cod_certid); }),
        coletada(52, "0306", "X0306", kProf),
        coletada(53, "1000", "X1000", kProf),
        porFlag(54, "0241", "X0241", "Dados Profissional", &FatosAdvertenciaProf::zeroHoras),
        regra(55, "0168", "Profissional", [](const E& e) { return e.f.escolaridadeDivergente; }),
        regra(56, "0638", "Profissional",
              [](const E& e) {
                  // A failed lookup shows its statement and counts as not listed, so the rows
                  // after this one still run.
                  return ouVazio(e.consultas, {}, [&] { return e.consultas.CpfNaLista080(e.p.cpf_prof); });
              }),
    };
    // Appended only after rows 42 to 50 are in place, which keeps the table in number order.
    t.insert(t.end(), fim.begin(), fim.end());
    // Rows 57 to 59: the national bond lists of the CPF.
    struct Lista {
        int numero;
        const char* codigo;
        const char* tabela;
        const char* artigo;
    };
    const Lista listas[] = {
        {57, "0593", "nmorv075", "3"},
        {58, "0597", "nmorv077", "5"},
        {59, "0566", "nmorv071", ""},
    };
    // The entry is captured by value since the array ends with this function. Its pointers stay
    // valid because they point to string literals.
    for (const Lista& l : listas)
        t.push_back({l.numero, l.codigo, [l](const E& e) {
                         // A database error here leaves RegrasAdvertenciaProf altogether, as that
                         // function catches only FimDasAdvertencias. Warnings already added remain
                         // in the caller's list.
                         const QStringList ids = ouLevanta(e.consultas, [&] {
                             return e.consultas.EstabsDaListaNacional(l.tabela, e.p.cpf_prof, e.p.prof_id, l.artigo);
                         });
                         Disparos d;
                         for (const QString& u : ids)
                             d.append({u, "Carga Horária"});
                         return d;
                     }});
    t.push_back({60, "0634", [](const E& e) {
                     // The list test comes first, so the bonds' establishments are fetched only
                     // for a listed CPF. The two lookups fail differently: this one counts as not
                     // listed, the next one throws to the caller.
                     if (!ouVazio(e.consultas, {}, [&] { return e.consultas.CpfNaLista068(e.p.cpf_prof); }))
                         return Disparos{};
                     const QStringList ids =
                         ouLevanta(e.consultas, [&] { return e.consultas.EstabsDosVinculos(e.p.prof_id); });
                     Disparos d;
                     for (const QString& u : ids)
                         d.append({u, "Carga Horária"});
                     return d;
                 }});
    return t;
}

// One pass over the bonds gathers what the table reads later. Most ids are simply overwritten, so
// a rule names the last bond that met its condition: if bonds 1 and 3 match, the unit of bond 3 is
// reported.
FatosAdvertenciaProf VarreVinculos(ConsultasAdvertencia& c, const TProfissional& p, int modo, MedidorLaco* laco)
{
    FatosAdvertenciaProf f;
    for (const TVinculoProf& b : p.vinculos) {
        const QString u = b.unidade_id;
        const bool puv = b.tp_puv_nao_puv == "S";
        // The bond needs a CBO outside the listed codes and families, tp_cbo_saude other than "S",
        // and at least one hour in cg_horaamb or cghorahosp. Hours in cghoraoutr do not count: 0,
        // 0 and 20 there gives no warning.
        if (b.cod_cbo != "351605" && b.cod_cbo != "214915" && b.cod_cbo.left(4) != "2628" &&
            b.cod_cbo.left(4) != "3761" && b.tp_cbo_saude != "S" &&
            (numero(b.cg_horaamb) >= 1 || numero(b.cghorahosp) >= 1))
            f.ids["X0394"] = u;
        // Only whether a row exists matters, not its value. The team lookup below runs just for a
        // CPF found here, and a failure of either one ends the rule set.
        const bool listaB = ouTermina(c, {}, [&] { return c.MunicipioProgramaB(p.cpf_prof).has_value(); });
        if (listaB && !ouTermina(c, {}, [&] { return c.MembroEquipeNoEstab(u, b.prof_id); }))
            f.ids["X1046"] = u;
        if (b.ind_vinc == "010200" || b.ind_vinc == "010400" || b.ind_vinc == "020000") {
            f.recadastro = true;
            f.ids["X0513"] = u;
        }
        if (ocorre(b.cod_cbo, "223119-223150"))
            f.ids["X1000"] = u;
        // Cleared for each bond and set again below when its hours are zero, so after the loop the
        // flag speaks for the last bond.
        f.zeroHoras = false;
        if (b.ind_vinc.left(2) == "02" && puv)
            f.ids["X0017"] = u;
        // The gauge moves once per bond and only in a batch pass; a null gauge is allowed.
        if (modo == 0 && laco)
            laco->passo();
        // Lets the window repaint during a long pass. Pending events are handled here, so their
        // handlers can run in the middle of the scan.
        QCoreApplication::processEvents();
        // Stays true once set, and must come before the schooling test below, which reads it for
        // this same bond.
        if (puv)
            f.comPuv = true;
        // Overwritten by each bond; the rules that have no collected unit report the one left here
        // at the end.
        f.estab = u;
        // The three kinds of hours are added up: 0 + 0 + 0 fires, 0 + 0 + 4 does not.
        if (numero(b.cghoraoutr) + numero(b.cg_horaamb) + numero(b.cghorahosp) == 0) {
            f.zeroHoras = true;
            f.ids["X0241"] = f.estab;
        }
        const std::optional<QString> critica =
            ouTermina(c, "Erro na Abertura de Tabela NMORV048 ", [&] { return c.CriticaConselho(b.cod_cbo); });
        // Three things must hold: the CBO has an entry, the bond's council is blank or "99" after
        // trimming, and the entry says "S". The entry is tested first because an empty optional
        // must not be dereferenced.
        if (critica && (!preenchido(b.conselhoid) || b.conselhoid.trimmed() == "99") && *critica == "S") {
            f.conselhoExigido = true;
            f.ids["X0195"] = u;
            f.rotulos["L0195"] = "CBO:" + b.cod_cbo;
        }
        // Here the first offending bond is kept, not the last: once the flag is set, no later bond
        // is looked up.
        if (puv && !f.puvSemConvenio) {
            try {
                if (!c.EstabComConvenioPuv(u)) {
                    f.puvSemConvenio = true;
                    f.ids["X0278"] = u;
                }
            } catch (const db::DbError&) {
                // This lookup's failure is passed over: the rule simply does not warn.
            }
        }
        const std::optional<QString> escolaridade =
            ouTermina(c, "Erro na Abertura de Tabela nmorv045 ", [&] { return c.EscolaridadeCbo(b.cod_cbo); });
        // A CBO without an entry is not tested. The outcome is a flag with no unit of its own, so
        // row 55 reports the unit of the last bond.
        if (escolaridade) {
            const QString esc = p.codescolar.trimmed();
            // Once this or an earlier bond has set comPuv, the schooling is compared even when
            // blank. Until then a blank one is passed over, and rows 42 to 50 deal with missing
            // fields.
            if (f.comPuv) {
                if (!ocorre(esc, *escolaridade))
                    f.escolaridadeDivergente = true;
            } else if (!esc.isEmpty() && !ocorre(esc, *escolaridade)) {
                f.escolaridadeDivergente = true;
            }
        }
        if (ocorre(b.cod_cbo, "223293_322430_322425_225142_223565_322250_07921")) {
            // Drops what an earlier bond stored, so the last bond with one of these codes decides.
            // An empty id means no warning to coletada.
            f.ids["X0306"].clear();
            // The team lookup runs only when the establishment has the service, and the warning
            // needs the service present and the team membership absent.
            if (ouTermina(c, {}, [&] { return c.EstabComServico100Basico(u); }) &&
                !ouTermina(c, {}, [&] { return c.MembroEquipeSaudeFamilia(b.prof_id); }))
                f.ids["X0306"] = u;
        }
        // The council is compared untrimmed here, unlike the "99" test above.
        if (b.conselhoid == "71" && preenchido(b.n_registro)) {
            if (!SoDigitos(b.n_registro)) {
                f.ids["X0594"] = u;
                f.rotulos["L0594"] = "CBO:" + b.cod_cbo;
            }
            // Independent of the digit test, so one registration can raise both 0594 and 0595. The
            // lookup has no wrapper: a database error from it would go straight to the caller with
            // no message shown.
            if (preenchido(b.sg_uf_crm) && c.NomeMedicoCrm(b.sg_uf_crm, b.n_registro).isEmpty()) {
                f.ids["X0595"] = u;
                f.rotulos["L0595"] = "CBO:" + b.cod_cbo;
            }
        }
        if (!preenchido(b.dt_entrada)) {
            f.ids["X0598"] = u;
            f.rotulos["L0598"] = "CBO:" + b.cod_cbo;
        }
    }
    return f;
}

}  // namespace

const std::vector<RegraAdvertenciaProf>& TabelaAdvertenciasProf()
{
    // Built on the first call and shared afterwards. The closures hold no professional's data; all
    // of that arrives through the state argument, so one table serves every record.
    static const std::vector<RegraAdvertenciaProf> tabela = montaTabela();
    return tabela;
}

const QStringList& CodigosAdvertenciaProf()
{
    // Each code appears once, even where several rows share it. The list is kept by hand, so a row
    // with a new code needs its entry here too.
    static const QStringList codigos{"0017", "0513", "0394", "0278", "0195", "0594", "0595", "1046", "0598", "0113",
                                     "0361", "0363", "0364", "0308", "0365", "0369", "0376", "0371", "0375", "0372",
                                     "0366", "0380", "0377", "0379", "0378", "0374", "0373", "0367", "0102", "0103",
                                     "0381", "0382", "0383", "0384", "0385", "0386", "0387", "0388", "0389", "0123",
                                     "0835", "0306", "1000", "0241", "0168", "0638", "0593", "0597", "0566", "0634"};
    return codigos;
}

void RegrasAdvertenciaProf(Contexto& ctx, const TProfissional& p, int modo, TArraytrmorv05& lista, MedidorLaco* laco,
                           QList<int>* linhasDisparadas)
{
    ConsultasAdvertencia consultas(ctx);
    if (modo == 0 && laco)
        laco->posicao(0);
    FatosAdvertenciaProf f;
    try {
        // The scan must finish before any row is tested, since the rows read its facts. If a
        // failed lookup ends it, the function returns before IniciaAdvertencias and the caller's
        // list stays untouched.
        f = VarreVinculos(consultas, p, modo, laco);
    } catch (const FimDasAdvertencias&) {
        return;
    }
    IniciaAdvertencias(lista);
    // Holds the facts as the completed scan left them, together with the lookup object the scan
    // used.
    const E estado{p, f, consultas};
    try {
        for (const RegraAdvertenciaProf& r : TabelaAdvertenciasProf()) {
            // A row returns all its firings before the first is stored, so a row that fails midway
            // adds nothing while the rows before it keep theirs.
            for (const DisparoAdvertencia& d : r.dispara(estado)) {
                TTRMORV05 a;
                PreencheAdvertencia(d.unidadeId, "MOD_PROF", d.rotulo, QString::fromLatin1(r.codigo), p.nome_prof,
                                    p.prof_id, a);
                AcrescentaAdvertencia(lista, a);
                // Added once per warning, not once per row: three lines from row 14 append 14
                // three times. The caller's list of numbers is not cleared first.
                if (linhasDisparadas)
                    linhasDisparadas->append(r.numero);
            }
        }
    } catch (const FimDasAdvertencias&) {
    }
}

}  // namespace consiste
