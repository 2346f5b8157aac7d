// The professional rule set: the bond scan, then the rule table in order.
#include "consistency/regras_profissional.h"

#include "consistency/contexto.h"
#include "consistency/criticas.h"
#include "consistency/dm_consist.h"
#include "consistency/funcoes_consist.h"
#include "foundation/check_digits.h"
#include "foundation/ini_file.h"
#include "platform/sys/workstation.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>

#include <stdexcept>

namespace consiste {

namespace {

using P = TProfissional;
using F = FatosProfissional;

bool preenchido(const QString& s)
{
    return !s.trimmed().isEmpty();
}

// Text that is empty or no integer counts as 0, so it neither adds to a sum of hours nor passes a
// "greater than 0" test: "40" gives 40, "" and "4h" give 0.
int horas(const QString& s)
{
    bool ok = false;
    const int n = s.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// A date field already known to be filled; a text that is no date means the
// record cannot be checked.
QDate data(const QString& s)
{
    const QDate d = QDate::fromString(s.trimmed(), "dd/MM/yyyy");
    // An exception keeps an unreadable date from passing as a rule that did not fire.
    // RegrasProfissional does not catch it, so it ends the rule run for this professional and
    // reaches the caller.
    if (!d.isValid())
        throw std::invalid_argument(("data inválida: " + s).toStdString());
    return d;
}

// Some of the texts are filled and some are empty.
bool mistos(const QStringList& textos, bool semAparar)
{
    // Comparing the filled count with the size makes all empty and all filled both give false.
    // With semAparar a text of blanks counts as filled: {" ", ""} is mixed with it and not mixed
    // without it.
    int cheios = 0;
    for (const QString& t : textos)
        if (semAparar ? !t.isEmpty() : preenchido(t))
            ++cheios;
    return cheios > 0 && cheios < textos.size();
}

// `codigo` occurs within the dash-separated list text.
bool ocorre(const QString& codigo, const QString& lista)
{
    // The empty test is needed because contains("") is true for any text. The match is by
    // substring, so a code shorter than the list's entries also matches: "2251" occurs in
    // "225142-225170-225130".
    return !codigo.isEmpty() && lista.contains(codigo);
}

QString cpfDoId(const QString& profId)
{
    // Takes the 11 characters from index 5 of the id: "ABCDE12345678901" gives "12345678901".
    return profId.mid(5, 11);
}

bool passaLivroFolha(const QString& s)
{
    return TemDigitoNaoZero(s) || TemLetra(s);
}

bool bancoPreenchido(const P& p)
{
    // One filled field is enough; row 33 relies on this to tell a partly filled account from none
    // at all.
    return !p.cod_banco.isEmpty() || !p.num_agenc.isEmpty() || !p.conta_cc.isEmpty();
}

bool cepValido(const QString& cep)
{
    bool ok = false;
    // Text that is no number is refused like zero: "00000000" and "70000-000" fail, "70000000" is
    // accepted.
    const qint64 n = cep.trimmed().toLongLong(&ok);
    return ok && n != 0;
}

// Fixed labels and establishments of the rule rows.
auto rot(const char* texto)
{
    // The text is converted once, when the table is built, and the callable keeps its own copy for
    // as long as the row lives.
    return [t = QString::fromUtf8(texto)](Contexto&, const P&, const F&) { return t; };
}
QString rotuloL(Contexto&, const P&, const F& f)
{
    return f.rotulo;
}
QString estabE(const F& f)
{
    return f.estab;
}
auto estabX(const char* nome)
{
    // The name is resolved only when a finding is built, because the ids exist only after
    // VarreVinculos has scanned the professional's bonds.
    return [n = QString::fromUtf8(nome)](const F& f) { return f.id(n); };
}
// The rows with a condition on the record alone.
auto so(std::function<bool(const P&, const F&)> c)
{
    // Adapts a two-argument test to the six-argument condition of the table, leaving out the
    // context, the CPF lists, the mode and the establishment id.
    return [c](Contexto&, const P& p, const F& f, const ListasCpf&, int, const QString&) { return c(p, f); };
}
auto idDefinido(const char* nome)
{
    // Fires when VarreVinculos stored an establishment under this name: the scan makes the
    // decision and the row only reports it.
    return so([n = QString::fromUtf8(nome)](const P&, const F& f) { return !f.id(n).isEmpty(); });
}

std::vector<RegraProfissional> montaTabela()
{
    // A row holds its number, finding code, label, the establishment to report and the condition.
    // Rows do not stop each other, so one professional can raise several, even with the same code,
    // as 0092 in rows 21 and 22.
    std::vector<RegraProfissional> t{
        {1, "0121", rot("Profissional"), estabE, so([](const P&, const F& f) { return f.zeroHoraPuv && f.comPuv; })},
        {2, "0176", [](Contexto& c, const P&, const F& f) { return c.dados().NomeFantasia(f.estab); }, estabE,
         [](Contexto&, const P&, const F& f, const ListasCpf&, int modo, const QString& u) {
             // Needs three things at once: no bond seen with a StatusMovEstab other than "1", mode
             // 1, and no establishment named by the caller.
             return !f.consistidoVisto && modo == 1 && u.trimmed().isEmpty();
         }},
        {3, "0285", [](Contexto& c, const P&, const F& f) { return c.dados().NomeFantasia(f.id("X0285")); },
         estabX("X0285"), idDefinido("X0285")},
        {4, "0081", rot("Livro/Folha"), estabE, so([](const P& p, const F&) {
             // One filled field puts both under the test, so a book without an acceptable page is
             // reported as well as the reverse.
             return (!p.num_livro.isEmpty() || !p.num_folha.isEmpty()) &&
                    !(passaLivroFolha(p.num_livro) && passaLivroFolha(p.num_folha));
         })},
        {5, "0091", rot("Data de Nascimento"), estabE, so([](const P& p, const F&) {
             if (p.data_nasc.isEmpty())
                 return false;
             const int anos = AnosEntreDatas(p.data_nasc, QDate::currentDate().toString("dd/MM/yyyy"));
             // The limits themselves pass: 14 and 100 years raise nothing, 13 and 101 do.
             return anos > 100 || anos < 14;
         })},
        {6, "0950", rotuloL, estabX("X0950"), idDefinido("X0950")},
        {7, "1154", rotuloL, estabX("X1154"), idDefinido("X1154")},
        {8, "1016", rotuloL, estabX("X1016"),
         [](Contexto&, const P& p, const F& f, const ListasCpf& l, int, const QString&) {
             // Needs two sources to agree: the CPF in the installation's list and a bond type that
             // the scan stored as X1016.
             return l.vinculoPublico.contains(p.cpf_prof.trimmed()) && !f.id("X1016").isEmpty();
         }},
        {9, "0951", rotuloL, estabX("XR"), so([](const P&, const F& f) { return f.preceptor && f.residente; })},
        {10, "0952", rotuloL, estabX("XP"), so([](const P&, const F& f) { return f.preceptor && f.residente; })},
        {11, "0954", rotuloL, estabX("XP"),
         so([](const P&, const F& f) { return f.preceptor && f.horasPreceptor < 20; })},
        {12, "0966", rotuloL, estabX("XR"),
         so([](const P&, const F& f) { return f.residente && f.horasResidente < 30; })},
        {13, "0953", rotuloL, estabX("X0953"), idDefinido("X0953")},
        {14, "0957", rotuloL, estabX("X0957"), idDefinido("X0957")},
        {15, "0959", rotuloL, estabX("X0959"), idDefinido("X0959")},
        {16, "0138", rotuloL, estabX("X0138"), idDefinido("X0138")},
        {17, "1044", rotuloL, estabX("X1044"), idDefinido("X1044")},
        {18, "0635", rot("Vínculos"), estabX("X0635"), idDefinido("X0635")},
        {19, "0636", rot("Vínculos"), estabX("X0636"), idDefinido("X0636")},
        {20, "0092", rot("Nome Profissional/Mãe"), estabE, so([](const P& p, const F& f) {
             // Rows 20 to 22 divide the name test by PUV. With a PUV bond both names share one
             // finding. Without one, each name raises its own, and the mother's name is tested
             // only when filled.
             return f.comPuv && (!TextoSemDigitoNemTriplo(p.nome_prof) || !TextoSemDigitoNemTriplo(p.nome_mae));
         })},
        {21, "0092", rot("Nome Profissional/Mãe"), estabE, so([](const P& p, const F& f) {
             return !f.comPuv && preenchido(p.nome_mae) && !TextoSemDigitoNemTriplo(p.nome_mae);
         })},
        {22, "0092", rot("Nome Profissional/Mãe"), estabE,
         so([](const P& p, const F& f) { return !f.comPuv && !TextoSemDigitoNemTriplo(p.nome_prof); })},
        {23, "0094", rot("Carteira de Trabalho"), estabE, so([](const P& p, const F&) {
             if (p.ctps_numer.isEmpty() || p.data_nasc.isEmpty() || p.dtemisctps.isEmpty())
                 return false;
             const QDate emissao = data(p.dtemisctps);
             // An issue date equal to the birth date already fires. The issue day counts from
             // midnight, so a card issued today is not later than the current time and passes.
             return emissao <= data(p.data_nasc) || QDateTime(emissao, QTime(0, 0)) > QDateTime::currentDateTime();
         })},
        {24, "0095", rot("CPF"), estabE, so([](const P& p, const F&) { return !preenchido(p.cpf_prof); })},
        {25, "0096", rot("Certidões"), estabE, so([](const P& p, const F&) {
             if (!QStringList{"92", "93", "94"}.contains(p.cod_certid.trimmed()) || !preenchido(p.data_emiss) ||
                 !preenchido(p.data_nasc))
                 return false;
             const QDate emissao = data(p.data_emiss);
             // Certificates 92 to 94 must be later than the birth date, while row 26 accepts the
             // same day for a 91. Born and issued on 10/05/1990, a 92 fires here and a 91 raises
             // nothing there.
             return emissao <= data(p.data_nasc) || emissao > QDate::currentDate();
         })},
        {26, "0097", rot("Certidões"), estabE, so([](const P& p, const F&) {
             if (p.cod_certid.trimmed() != "91" || !preenchido(p.data_emiss) || !preenchido(p.data_nasc))
                 return false;
             const QDate emissao = data(p.data_emiss);
             return emissao < data(p.data_nasc) || emissao > QDate::currentDate();
         })},
        {27, "0098", rot("Identidade Profissional"), estabE, so([](const P& p, const F&) {
             if (!preenchido(p.data_nasc) || !preenchido(p.dtemiident))
                 return false;
             const QDate emissao = data(p.dtemiident);
             return emissao < data(p.data_nasc) || emissao > QDate::currentDate();
         })},
        {28, "0099", rot("Data de Entrada Profissional"), estabE, so([](const P& p, const F&) {
             if (!preenchido(p.data_entra) || !preenchido(p.data_nasc))
                 return false;
             const QDate entrada = data(p.data_entra);
             // Entries dated 30/12/1899 or earlier are exempt although they precede the birth. For
             // a birth on 01/01/1980, an entry on 01/01/1970 fires and one on 30/12/1899 does not.
             return (entrada < data(p.data_nasc) || entrada > QDate::currentDate()) && entrada > QDate(1899, 12, 30);
         })},
        {29, "0100", rot("Certidão Profissional"), estabE, so([](const P& p, const F&) {
             // Tested without trimming, unlike the groups of rows 34 and 73: a field of blanks
             // counts as filled and, with the other five empty, makes the group mixed.
             return mistos({p.cod_certid, p.nome_carto, p.num_livro, p.num_folha, p.num_termo, p.data_emiss}, true);
         })},
        {30, "0102", rot("Dados Bancário Profissional"), estabE, so([](const P& p, const F&) {
             return bancoPreenchido(p) && p.cod_banco == "001" && !ValidaAgenciaBB(p.num_agenc);
         })},
        {31, "0103", rot("Dados Bancário Profissional"), estabE, so([](const P& p, const F&) {
             return bancoPreenchido(p) && p.cod_banco == "001" && !ValidaContaBB(p.conta_cc);
         })},
        {32, "0102", rot("Dados Bancário Profissional"), estabE, so([](const P& p, const F&) {
             return bancoPreenchido(p) && p.cod_banco == "104" && !ValidaContaCaixa(p.num_agenc, p.conta_cc);
         })},
        {33, "0103", rot("Dados Bancário Profissional"), estabE, so([](const P& p, const F&) {
             // Catches a partly filled account of any bank. It can fire together with rows 30 to
             // 32, which do not ask for all three fields to be filled.
             return bancoPreenchido(p) && (p.cod_banco.isEmpty() || p.num_agenc.isEmpty() || p.conta_cc.isEmpty());
         })},
        {34, "0104", rot("Profissional"), estabE,
         so([](const P& p, const F&) { return mistos({p.serie, p.ctps_numer, p.sigestctps, p.dtemisctps}, false); })},
        {35, "0105", rot("Profissional"), estabE,
         so([](const P& p, const F&) { return preenchido(p.num_ident) && !TemDigito(p.num_ident); })},
        {36, "0832", rot("Profissional"), estabE, so([](const P& p, const F&) { return p.num_termo.trimmed() == "0"; })},
    };
    // Rows 37 to 50: one site without PUV, one with PUV, the same test.
    struct Par {
        int numero;
        const char* codigo;
        QString P::*campo;
        std::function<bool(const QString&)> falha;
    };
    const Par pares[] = {
        {37, "0106", &P::num_termo, [](const QString& s) { return !TemDigito(s); }},
        {39, "0107", &P::logradouro, [](const QString& s) { return !TemDigito(s) && !TemLetra(s); }},
        {41, "0108", &P::numero, [](const QString& s) { return !ValidaNumeroEndereco(s); }},
        {43, "0109", &P::complement, [](const QString& s) { return !TemDigito(s) && !TemLetra(s); }},
        {45, "0110", &P::bairrodist, [](const QString& s) { return !TemDigito(s) && !TemLetra(s); }},
        {47, "0111", &P::ctps_numer, [](const QString& s) { return !NaoRepeteCaractere(s); }},
        {49, "0112", &P::serie, [](const QString& s) { return !NaoRepeteCaractere(s); }},
    };
    // Each entry becomes two rows, its own number and the next: 39 serves professionals without a
    // PUV bond, 40 those with one. Their conditions exclude each other, so at most one of the two
    // fires.
    for (const Par& par : pares) {
        for (const bool comPuv : {false, true}) {
            // par and comPuv are captured by value because the rows outlive this function and its
            // local arrays; the required-field rows below capture their entry the same way.
            t.push_back({par.numero + (comPuv ? 1 : 0), par.codigo, rot("Profissional"), estabE,
                         so([par, comPuv](const P& p, const F& f) {
                             const QString& v = p.*par.campo;
                             // An empty field raises nothing here; where PUV requires it, rows 63
                             // to 71 report it.
                             return f.comPuv == comPuv && preenchido(v) && par.falha(v);
                         })});
        }
    }
    const std::vector<RegraProfissional> resto{
        {51, "0114", rot("Profissional"), estabE,
         [](Contexto& c, const P& p, const F&, const ListasCpf&, int, const QString&) {
             // The filled test comes first, so an empty municipality costs no lookup and raises no
             // finding.
             return preenchido(p.cod_mun) && !c.dados().MunicipioExiste(p.cod_mun.trimmed());
         }},
        {52, "0510", rot("Profissional"), estabE,
         [](Contexto& c, const P& p, const F&, const ListasCpf&, int, const QString&) {
             return c.dados().CpfNaListaNacional(p.cpf_prof);
         }},
        {53, "0115", rot("Nome Profissional"), estabE,
         so([](const P& p, const F&) { return preenchido(p.nome_prof) && !TextoSemDigitoNemTriplo(p.nome_prof); })},
        {54, "0115", rot("Nome Mãe Profissional"), estabE,
         so([](const P& p, const F&) { return preenchido(p.nome_mae) && !TextoSemDigitoNemTriplo(p.nome_mae); })},
        {55, "0116", rot("Nome Cartório Profissional"), estabE,
         so([](const P& p, const F&) { return preenchido(p.nome_carto) && !TemLetra(p.nome_carto); })},
        {56, "0117", rot("Certidão Profissional"), estabE, so([](const P& p, const F&) {
             return preenchido(p.cod_certid) && !QStringList{"91", "92", "93", "94"}.contains(p.cod_certid.trimmed());
         })},
        {57, "0118", rot("Nome Mãe Profissional"), estabE,
         so([](const P& p, const F&) { return preenchido(p.nome_mae) && !TextoValido(p.nome_mae); })},
        {58, "0193", rot("Cep Profissional"), estabE,
         so([](const P& p, const F&) { return preenchido(p.cod_cep) && !cepValido(p.cod_cep); })},
        {59, "0118", rot("Nome Profissional"), estabE, so([](const P& p, const F&) { return !TextoValido(p.nome_prof); })},
        {60, "0119", rot("Sexo Profissional"), estabE, so([](const P& p, const F&) {
             return preenchido(p.sexo) && p.sexo.trimmed() != "M" && p.sexo.trimmed() != "F";
         })},
        {61, "0120", rot("Profissional"), estabE, so([](const P& p, const F&) { return !ValidaCPFConsist(p.cpf_prof); })},
        {62, "0123", rot("Nome "), estabE, so([](const P& p, const F&) { return !preenchido(p.nome_prof); })},
    };
    t.insert(t.end(), resto.begin(), resto.end());
    // Rows 63 to 71: a field the public system requires, empty.
    struct Obrigatorio {
        int numero;
        const char* rotulo;
        QString P::*campo;
    };
    const Obrigatorio obrigatorios[] = {
        {63, "Nacionalidade ", &P::ind_nacio},   {64, "Numero ", &P::numero},
        {65, "Cep ", &P::cod_cep},               {66, "Logradouro ", &P::logradouro},
        {67, "Escolaridade ", &P::codescolar},   {68, "Nome da Mãe ", &P::nome_mae},
        {69, "Bairo Dist. ", &P::bairrodist},    {70, "Data de Nascimento ", &P::data_nasc},
        {71, "Sexo ", &P::sexo},
    };
    for (const Obrigatorio& o : obrigatorios)
        t.push_back({o.numero, "0123", rot(o.rotulo), estabE,
                     so([o](const P& p, const F& f) { return f.comPuv && !preenchido(p.*o.campo); })});
    const std::vector<RegraProfissional> fim{
        {72, "0293", rot("Identidade "), estabE, so([](const P& p, const F& f) {
             // Either document is enough: the finding needs both the identity number and the
             // certificate code to be empty.
             return f.comPuv && !preenchido(p.num_ident) && !preenchido(p.cod_certid);
         })},
        {73, "0294", rot("Profissionais "), estabE,
         so([](const P& p, const F&) { return mistos({p.num_ident, p.sigla_est, p.codorgemis, p.dtemiident}, false); })},
        {74, "0125", rot("Profissionais "), estabE, so([](const P& p, const F&) {
             // A filled dt_natur lifts the demand for a municipality, so the row fires only with
             // ind_nacio "1" and both fields empty.
             return !preenchido(p.dt_natur) && p.ind_nacio.trimmed() == "1" && !preenchido(p.cod_mun);
         })},
        {75, "0128", rot("Profissionais "), estabE,
         so([](const P& p, const F&) { return p.ind_nacio.trimmed() == "3" && !preenchido(p.data_entra); })},
        {76, "0929", rot("Profissionais "), estabE,
         [](Contexto&, const P& p, const F& f, const ListasCpf& l, int, const QString&) {
             return f.comPuv && l.semPuv.contains(p.cpf_prof.trimmed());
         }},
        {77, "1111", rot("Profissionais "), estabX("X1111"),
         so([](const P&, const F& f) { return f.enfermeiraListada && !f.tipo68; })},
        {78, "1113", rot("Profissionais "), estabX("X1113"),
         so([](const P&, const F& f) { return f.enfermeiraListada && !f.vinc040100; })},
        {79, "1114", rot("Profissionais "), estabX("X1114"),
         so([](const P&, const F& f) { return f.enfermeiraListada && !f.vinc40h; })},
        {80, "1115", rot("Profissionais "), estabX("X1115"),
         so([](const P&, const F& f) { return f.enfermeiraListada && !f.id("X1115").isEmpty(); })},
        {81, "1116", rot("Profissionais "), estabX("X1116"),
         so([](const P&, const F& f) { return f.enfermeiraListada && !f.id("X1116").isEmpty(); })},
        {82, "1117", rot("Profissionais "), estabX("X1117"),
         so([](const P&, const F& f) { return f.enfermeiraListada && !f.vinc223505; })},
        {83, "1118", rot("Profissionais "), estabX("XD"), idDefinido("X1118")},
        {84, "1119", rot("Profissionais "), estabX("XD"), idDefinido("X1119")},
        {85, "1121", rot("Profissionais "), estabX("XD"),
         so([](const P&, const F& f) { return f.vincOdontoPrograma && !f.odonto040100; })},
        {86, "1120", rot("Profissionais "), estabX("XD"),
         so([](const P&, const F& f) { return f.dentistaListado && !f.vincMunPrograma; })},
        {87, "1122", rot("Profissionais "), estabX("XD"),
         so([](const P&, const F& f) { return f.vincOdontoPrograma && f.odonto040100 && !f.odonto40h; })},
        {88, "1123", rot("Profissionais "), estabX("XD"), so([](const P&, const F& f) {
             // Rows 85, 87 and 88 are steps of one ladder and at most one of them fires: no bond
             // of type 040100, then none of those with 40 hours, then none of those with
             // occupation 223208.
             return f.vincOdontoPrograma && f.odonto040100 && f.odonto40h && !f.odonto223208;
         })},
    };
    t.insert(t.end(), fim.begin(), fim.end());
    // Findings come out in the order of this table. std::sort may reorder equal elements, so each
    // row needs a number of its own.
    std::sort(t.begin(), t.end(), [](const auto& a, const auto& b) { return a.numero < b.numero; });
    return t;
}

}  // namespace

ListasCpf LeListasCpf()
{
    ListasCpf listas;
    IniFile ini;
    // Without the file both lists stay empty. Rows 8 and 76 ask for a CPF in a list, so they
    // cannot fire then.
    if (!ini.load(QDir(sys::programFolder()).filePath("GKUVE.INI")))
        return listas;
    auto lista = [&](const QString& chave) {
        QStringList cpfs;
        // Blank entries are dropped and the others trimmed, because the rules compare with a
        // trimmed CPF: " 111 , ,222" gives "111" and "222".
        for (const QString& c : ini.value("Consistencia", chave).split(',', Qt::SkipEmptyParts))
            if (!c.trimmed().isEmpty())
                cpfs << c.trimmed();
        return cpfs;
    };
    listas.vinculoPublico = lista("CpfVinculoPublico");
    listas.semPuv = lista("CpfSemPuv");
    return listas;
}

const std::vector<RegraProfissional>& TabelaRegrasProfissional()
{
    // Built on the first call and kept for the rest of the process, so the returned reference
    // stays valid.
    static const std::vector<RegraProfissional> tabela = montaTabela();
    return tabela;
}

// Goes through the bonds once and gathers what the rules ask about. ids holds one establishment
// per name and a later bond overwrites an earlier one, so a finding names the last bond that
// matched. Hour sums and flags such as comPuv build up over the bonds, which lets a rule judge the
// professional and not a single bond.
FatosProfissional VarreVinculos(Contexto& ctx, const TProfissional& p)
{
    TdmConsist& d = ctx.dados();
    F f;
    const QString munGestor = ctx.gestor().cod_mun;
    for (const TVinculoProf& b : p.vinculos) {
        // Keeps the windows responsive during the lookups. Event handlers can run at this point,
        // in the middle of the scan, so they must not change or free the professional being
        // scanned.
        QCoreApplication::processEvents();
        const QString u = b.unidade_id;
        const QString cbo4 = b.cod_cbo.left(4);
        // Stored for every bond, whatever its occupation, so row 77 names the last bond of the
        // professional.
        f.ids["X1111"] = u;
        if (b.conselhoid == "83" && !d.EstabelecimentoDeTipo(u, {"01", "02", "32"}))
            f.ids["X1154"] = u;
        if (cbo4 == "2235") {
            // The answer has three states: no value means not listed, an empty text means listed
            // without a municipality, and a filled text names it. The listing alone sets
            // enfermeiraListada; the deeper lookups need the name, and the last ones also need it
            // to equal the manager's.
            const std::optional<QString> nm = d.MunicipioPrograma(cpfDoId(b.prof_id));
            if (nm) {
                f.enfermeiraListada = true;
                if (!nm->isEmpty()) {
                    if (const auto membro = d.MembroEquipe(b.prof_id))
                        f.ids["X1116"] = *membro;
                    if (munGestor == *nm) {
                        if (d.VinculoNacional(cpfDoId(b.prof_id)))
                            f.ids["X1115"] = u;
                        // The three tests are independent, so different bonds may satisfy them.
                        // One match is enough: with one bond of 40 hours and one of 20, X1114 is
                        // stored for the second, but vinc40h is set and row 79 does not fire.
                        for (const auto& r : d.VinculosTipo68(b.prof_id)) {
                            f.tipo68 = true;
                            if (r.indVinc == "040100")
                                f.vinc040100 = true;
                            else
                                f.ids["X1113"] = r.unidadeId;
                            if (r.horas == "40")
                                f.vinc40h = true;
                            else
                                f.ids["X1114"] = r.unidadeId;
                            if (r.codCbo == "223505")
                                f.vinc223505 = true;
                            else
                                f.ids["X1117"] = r.unidadeId;
                        }
                    }
                }
            }
        }
        if (cbo4 == "2232") {
            const std::optional<QString> dm = d.MunicipioPrograma(cpfDoId(b.prof_id));
            if (dm) {
                f.dentistaListado = true;
                f.ids["XD"] = u;
                if (!dm->isEmpty()) {
                    if (const auto membro = d.MembroEquipe(b.prof_id, *dm))
                        f.ids["X1118"] = *membro;
                    if (munGestor == *dm) {
                        if (d.VinculoNacional(cpfDoId(b.prof_id), *dm))
                            f.ids["X1119"] = u;
                        // Cleared so that these three are rebuilt from the query below and carry
                        // nothing over from an earlier 2232 bond.
                        f.vincMunPrograma = f.odonto040100 = f.odonto40h = false;
                        for (const auto& r : d.VinculosNoMunicipio(b.prof_id, *dm)) {
                            f.vincOdontoPrograma = true;
                            // Unlike the nurse's tests, these are nested: each continue drops the
                            // bond, so 40 hours count only on a 040100 bond of this municipality.
                            // A 040100 bond of 20 hours beside another type with 40 leaves
                            // odonto40h false, and row 87 fires.
                            if (r.codMunGest != *dm)
                                continue;
                            f.vincMunPrograma = true;
                            if (r.indVinc != "040100")
                                continue;
                            f.odonto040100 = true;
                            if (r.horas != "40")
                                continue;
                            f.odonto40h = true;
                            if (r.codCbo == "223208")
                                f.odonto223208 = true;
                        }
                    }
                }
            }
        }
        const bool puv = b.tp_puv_nao_puv == "S";
        if (puv)
            f.comPuv = true;
        // A preceptor or resident bond is stored when its first four occupation characters are
        // outside the list; an empty occupation counts as outside, since ocorre answers false for
        // it.
        if ((b.tp_preceptor == "1" || b.tp_residente == "1") && !ocorre(cbo4, "2251-2252-2253-2231"))
            f.ids["X0950"] = u;
        if (b.conselhoid == "83" && !ocorre(b.cod_cbo, "225142-225170-225130"))
            f.ids["X1044"] = u;
        if (b.tp_residente == "1") {
            // Only cg_horaamb is added, over all resident bonds, before row 12 compares the sum
            // with 30: bonds of 20 and 12 hours give 32 and do not fire.
            f.horasResidente += horas(b.cg_horaamb);
            if (!d.MembroMinimoResidente(b))
                f.ids["X0953"] = u;
            f.residente = true;
            f.ids["XR"] = u;
        }
        if (b.tp_preceptor == "1") {
            // The establishment id is used in two parts: the seven characters from index 6 for the
            // team lookup and the first six for the count of residents.
            if (!d.EquipePreceptor(b.prof_id, u.mid(6, 7)))
                f.ids["X0959"] = u;
            // Three residents are accepted; the fourth stores the finding.
            if (d.ResidentesDoPreceptor(b.prof_id, u.left(6)) > 3)
                f.ids["X0957"] = u;
            f.horasPreceptor += horas(b.cg_horaamb);
            f.preceptor = true;
            f.ids["XP"] = u;
        }
        // Chooses the establishment that rules without one of their own report. A bond with a
        // status other than "1" wins, the last of them if there are several; otherwise it is the
        // last bond. Statuses "1", "2", "1" at A, B, C give B.
        if (b.StatusMovEstab != "1") {
            f.consistidoVisto = true;
            f.estab = u;
        } else if (!f.consistidoVisto) {
            f.estab = u;
        }
        // The occupation is looked up only when all three workloads are zero or unreadable, which
        // spares a query for the other bonds. The flag then also needs this same bond to be PUV.
        if (horas(b.cghoraoutr) == 0 && horas(b.cg_horaamb) == 0 && horas(b.cghorahosp) == 0) {
            const QString ind = d.IndProfissCbo(b.cod_cbo);
            if ((ind == "1" || ind == "2") && puv)
                f.zeroHoraPuv = true;
        }
        if (QStringList{"352210", "515105", "322250", "223565", "322245"}.contains(b.cod_cbo) &&
            b.tp_puv_nao_puv == "N")
            f.ids["X0285"] = u;
        const bool horasFora = horas(b.cghoraoutr) > 0 || horas(b.cghorahosp) > 0;
        // Replaces the establishment chosen above even when the service lookup then finds nothing.
        // A later bond with a status other than "1" can replace it again.
        if (ocorre(b.cod_cbo, "223293_322430_322425_225142_223565_322250_07921") && horasFora) {
            f.estab = u;
            if (const auto servico = d.ServicoSaudeFamilia(u); servico && ocorre(servico->first, "02_01_15_32_15")) {
                f.rotulo = servico->second;
                f.ids["X0138"] = u;
            }
        }
        // Occupation 223565 is in both lists, so this label overwrites the service's. rotulo is
        // one field for the whole scan: every row labelled through rotuloL shows the last value
        // stored.
        if (ocorre(b.cod_cbo, "223565_515105") && horasFora) {
            f.rotulo = "KUVE";
            f.ids["X0138"] = u;
        }
        if (ocorre(b.ind_vinc, "010100_010200_010201_010400_010401_010402"))
            f.ids["X1016"] = u;
        if (b.ind_vinc == "000000" && d.EstabelecimentoAtivo(u))
            f.ids["X0635"] = u;
        if (b.cod_cbo == "991410")
            f.ids["X0636"] = u;
    }
    return f;
}

// Scans the bonds first, because the conditions read the gathered facts, then runs the table in
// row order and turns each condition that holds into a "MOD_PROF" finding. linhasDisparadas may be
// null; otherwise the numbers of the fired rows are appended and earlier content is kept.
void RegrasProfissional(Contexto& ctx, const TProfissional& p, int modo, const QString& unidadeId,
                        TArraytrmorv02& lista, const ListasCpf& listas, QList<int>* linhasDisparadas)
{
    lista.tem_criticas = false;
    F f = VarreVinculos(ctx, p);
    // With no bond of a status other than "1", the professional is flagged before any rule runs
    // and stays flagged even if none fires.
    if (!f.consistidoVisto)
        lista.tem_criticas = true;
    // Takes back the flag set just above and, through consistidoVisto, keeps row 2 from firing.
    // Any other row that fires sets the flag again.
    if (f.estab == "Sem Vínculo") {
        f.consistidoVisto = true;
        lista.tem_criticas = false;
    }
    // The list starts with one blank entry that the first finding replaces. No finding leaves one
    // entry and one finding also gives one, so the size does not tell whether a rule fired.
    lista.criticas = {TTRMORV02{}};
    bool primeira = true;
    for (const RegraProfissional& r : TabelaRegrasProfissional()) {
        if (!r.condicao(ctx, p, f, listas, modo, unidadeId))
            continue;
        TTRMORV02 c;
        MontaCritica(r.estabelecimento(f), "MOD_PROF", r.rotulo(ctx, p, f), QString::fromLatin1(r.codigo),
                     p.nome_prof, p.prof_id, c);
        if (primeira)
            lista.criticas.first() = c;
        else
            lista.criticas.append(c);
        primeira = false;
        lista.tem_criticas = true;
        if (linhasDisparadas)
            linhasDisparadas->append(r.numero);
    }
}

}  // namespace consiste
