// The report cursors of the professional and team reports: statements with
// bound parameters on the list cursor of the module's read transaction. A
// statement selects its columns in the order of the report row's texts,
// which the positional copy fills; rows that join or add up texts say so.
#include "foundation/desativacao.h"
#include "foundation/dm_consultas.h"
#include "platform/db/db.h"
#include "records/listas_comum.h"

using records::listas::leTextos;
using records::listas::preencheTextos;

namespace {

// Dates read "dd/mm/yyyy", empty when not filled.
QString texto(const db::Query& q, const char* coluna)
{
    // Looks the column up by its name or alias, so the readers that use it do not depend on the
    // order of the SELECT.
    return records::fieldText(q.value(QLatin1String(coluna)), fields::Kind::Text);
}

// By position, counted from zero: texto(q, 13) is the fourteenth column. It serves the readers
// that join a trailing column to a text already copied.
QString texto(const db::Query& q, int coluna) { return records::fieldText(q.value(coluna), fields::Kind::Text); }

// A sum the database returns empty (all hours null) is 0.
QString horas(const db::Query& q, const char* coluna)
{
    // A text that is not a whole number, the empty one included, becomes "0". The result can
    // therefore be added up with toInt() without another check.
    const QString t = texto(q, coluna);
    bool ok = false;
    const int n = t.toInt(&ok);
    return QString::number(ok ? n : 0);
}

}  // namespace

// Sums the hours of each professional by occupation over the active establishments the filter lets
// through. The establishment is not part of the group: 20 hours in one and 10 in another under the
// same occupation give one row with 30.
bool TdmConsultas::AbreRlProfPorEsp(const QString& unidadeId, const QString& codMunGest)
{
    QList<std::pair<QString, db::Value>> p;
    const QString filtro = records::listas::filtroEstabMun(p, unidadeId, codMunGest);
    // The name and CPF after the occupation keep the professionals of one
    // occupation in a stable order.
    const QString sql = QStringLiteral(
        "select d.cod_cbo, d.descricao, c.nome_prof, c.cpf_prof, c.cod_jux,"
        " sum(b.cghoraoutr) as totalout, sum(b.cg_horaamb) as totalamb, sum(b.cghorahosp) as totalhosp"
        " from lmorv004 a join lmorv021 b on b.unidade_id = a.unidade_id"
        " join lmorv018 c on c.prof_id = b.prof_id"
        " join nmorv026 d on d.cod_cbo = b.cod_cbo"
        " where %2%1"
        " group by d.cod_cbo, d.descricao, c.nome_prof, c.cpf_prof, c.cod_jux"
        " order by d.cod_cbo, d.descricao, c.nome_prof, c.cpf_prof")
                            .arg(filtro, desativacao::sqlAtivo(u"a"));
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sql, p, true, "AbreRlProfPorEsp");
}

void TdmConsultas::ProximoProfPorEsp(TInfoRl& info)
{
    // Read by name because the row is not a copy of the columns: code and description are joined,
    // and the ambulatory hours come before the other ones, the reverse of the SELECT.
    proximaLinhaLista("ProximoProfPorEsp", [](const db::Query& q, TInfoRl& linha) {
        linha.valor1 = texto(q, "cod_cbo") + QStringLiteral(" - ") + texto(q, "descricao");
        linha.valor2 = texto(q, "nome_prof");
        linha.valor3 = texto(q, "cpf_prof");
        linha.valor4 = horas(q, "totalamb");
        linha.valor5 = horas(q, "totalout");
        linha.valor6 = horas(q, "totalhosp");
        // The total is worked out here and is not a column. Hours of 20, none and 10 have become
        // "20", "0" and "10" by now and give "30".
        linha.valor7 = QString::number(linha.valor4.toInt() + linha.valor5.toInt() + linha.valor6.toInt());
        linha.valor8 = texto(q, "cod_jux");
    }, info);
}

namespace {

// The hours by occupation; with `porEstab` the trading name is one more
// group between the municipality and the occupation.
QString sqlCargaHoraria(bool porEstab, const QString& filtro)
{
    // The text brings its own leading space and trailing comma, so it fits between two columns or
    // vanishes without leaving a stray comma. It fills %1 in SELECT, GROUP BY and ORDER BY alike,
    // which keeps the three in step.
    const QString fantasia = porEstab ? QStringLiteral(" a.nome_fanta,") : QString();
    // count(*) counts bonds, so a professional with two bonds in one group adds two to qtProf. The
    // active condition stands first after WHERE because `filtro` begins with " and " when it is
    // not empty.
    return QStringLiteral(
               "select d.nome_mun as municipio,%1 c.cod_cbo, c.descricao as dsCbo, b.ind_vinc as vinculo,"
               " count(*) as qtProf, sum(b.cg_horaamb) as ambulatorial, sum(b.cghoraoutr) as outros,"
               " sum(b.cghorahosp) as hosp"
               " from lmorv004 a join lmorv021 b on b.unidade_id = a.unidade_id"
               " join nmorv026 c on c.cod_cbo = b.cod_cbo"
               " join nmorv005 d on d.cod_mun = a.codmungest"
               " where %3%2"
               " group by d.nome_mun,%1 c.cod_cbo, c.descricao, b.ind_vinc"
               " order by d.nome_mun,%1 c.cod_cbo, c.descricao, b.ind_vinc")
        .arg(fantasia, filtro, desativacao::sqlAtivo(u"a"));
}

// `porEstab` has to be the value the statement was built with: without it nome_fanta is not among
// the columns and must not be asked for. valor2 is then empty, and the other texts keep their
// places in both reports.
void leCargaHoraria(const db::Query& q, bool porEstab, TInfoRl& linha)
{
    linha.valor1 = texto(q, "municipio");
    linha.valor2 = porEstab ? texto(q, "nome_fanta") : QString();
    linha.valor3 = texto(q, "cod_cbo") + QStringLiteral(" - ") + texto(q, "dsCbo");
    linha.valor4 = texto(q, "vinculo");
    linha.valor5 = texto(q, "qtProf");
    linha.valor6 = horas(q, "ambulatorial");
    linha.valor7 = horas(q, "outros");
    linha.valor8 = horas(q, "hosp");
}

}  // namespace

// Pairs with ProximoCargaHorariaEstab, which reads the trading name this statement selects.
bool TdmConsultas::AbreRlCargaHorariaEstab(const QString& unidadeId, const QString& codMunGest)
{
    QList<std::pair<QString, db::Value>> p;
    const QString filtro = records::listas::filtroEstabMun(p, unidadeId, codMunGest);
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sqlCargaHoraria(true, filtro), p, true,
                      "AbreRlCargaHorariaEstab");
}

bool TdmConsultas::AbreRlCargaHorariaMun(const QString& codMunGest)
{
    QList<std::pair<QString, db::Value>> p;
    // The empty establishment leaves just the municipality to filter by, so the hours of its
    // active establishments add up in each group.
    const QString filtro = records::listas::filtroEstabMun(p, QString(), codMunGest);
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sqlCargaHoraria(false, filtro), p, true,
                      "AbreRlCargaHorariaMun");
}

void TdmConsultas::ProximoCargaHorariaEstab(TInfoRl& info)
{
    proximaLinhaLista("ProximoCargaHorariaEstab", [](const db::Query& q, TInfoRl& l) { leCargaHoraria(q, true, l); },
                      info);
}

void TdmConsultas::ProximoCargaHorariaMun(TInfoRl& info)
{
    // Passes false to match the statement of AbreRlCargaHorariaMun, which has no trading name.
    proximaLinhaLista("ProximoCargaHorariaMun", [](const db::Query& q, TInfoRl& l) { leCargaHoraria(q, false, l); },
                      info);
}

// Lists the professionals of active establishments. The last three columns, prof_id, ind_vinc and
// tp_puv_nao_puv, are there for ProximoProfPorEstab to find the entry date. They also count for
// DISTINCT, so two bonds that differ just in type stay two rows.
bool TdmConsultas::AbreRlProfPorEstab(const QString& unidadeId, const QString& codMunGest)
{
    QList<std::pair<QString, db::Value>> p;
    const QString filtro = records::listas::filtroEstabMun(p, unidadeId, codMunGest);
    const QString sql = QStringLiteral(
        "select distinct m.nome_mun as municipio, a.kuve, a.nome_fanta, c.cpf_prof as cpf, c.cod_jux, c.nome_prof,"
        " b.cod_cbo, m.cod_mun, a.unidade_id, d.descricao as ds_cbo, b.prof_id, b.ind_vinc, b.tp_puv_nao_puv"
        " from lmorv004 a join nmorv005 m on m.cod_mun = a.codmungest"
        " join lmorv021 b on b.unidade_id = a.unidade_id"
        " join lmorv018 c on c.prof_id = b.prof_id"
        " join nmorv026 d on d.cod_cbo = b.cod_cbo"
        " where %2%1"
        " order by m.nome_mun, a.kuve, c.nome_prof, b.cod_cbo")
                            .arg(filtro, desativacao::sqlAtivo(u"a"));
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sql, p, true, "AbreRlProfPorEstab");
}

void TdmConsultas::ProximoProfPorEstab(TInfoRl& info)
{
    proximaLinhaLista("ProximoProfPorEstab", [this](const db::Query& q, TInfoRl& l) {
        // The bond's key follows the row's texts; its entry date takes the
        // key's place.
        preencheTextos(q, l, 13);
        // The arguments are establishment, professional, occupation, bond type and the
        // tp_puv_nao_puv flag, taken from positions 9, 11, 7, 12 and 13 of the SELECT. valor11 is
        // read as the professional's id before the date replaces it, so moving a column there
        // means changing this call.
        l.valor11 = BuscaDataEntradaVinculo(l.valor9, l.valor11, l.valor7, l.valor12, l.valor13, QString()).trimmed();
        // The key parts were needed for the lookup alone, and clearing them keeps them out of the
        // report row.
        l.valor12.clear();
        l.valor13.clear();
    }, info);
}

// Lists active establishments with at least one bond whose professional is on record. An
// establishment with bonds that lead to no professional is left out.
bool TdmConsultas::AbreRlEstabsComProf(const QString& unidadeId, const QString& codMunGest)
{
    QList<std::pair<QString, db::Value>> p;
    const QString filtro = records::listas::filtroEstabMun(p, unidadeId, codMunGest);
    const QString sql = QStringLiteral(
        "select distinct m.nome_mun, m.cod_mun, a.kuve, a.unidade_id, a.nome_fanta"
        " from lmorv004 a join nmorv005 m on m.cod_mun = a.codmungest"
        " where %2%1"
        " and exists (select 1 from lmorv021 b join lmorv018 c on c.prof_id = b.prof_id"
        " where b.unidade_id = a.unidade_id)"
        " order by m.nome_mun, a.nome_fanta, a.unidade_id")
                            .arg(filtro, desativacao::sqlAtivo(u"a"));
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sql, p, true, "AbreRlEstabsComProf");
}

void TdmConsultas::ProximoEstabComProf(TInfoRl& info)
{
    // valor4 is the establishment's id, which AbreRlProfDoEstab takes for the detail rows.
    proximaLinhaLista("ProximoEstabComProf", leTextos(5), info);
}

// Reads the professionals of one establishment, each once whatever the number of his bonds there.
// The tp_puv_nao_puv shown is the professional's own column, not that of a bond.
QList<TInfoRl> TdmConsultas::AbreRlProfDoEstab(const QString& unidadeId)
{
    const QString sql = QStringLiteral(
        "select distinct c.cpf_prof, c.cod_jux, c.nome_prof, c.tp_puv_nao_puv"
        " from lmorv018 c where exists (select 1 from lmorv021 b where b.prof_id = c.prof_id"
        " and b.unidade_id = :unidade_id)"
        " order by c.nome_prof, c.cpf_prof");
    return leLinhasRl(sql, {{QStringLiteral("unidade_id"), unidadeId}}, "AbreRlProfDoEstab", leTextos(4));
}

// Three tests narrow the list. The bond is marked 'N'. The establishment has the agreement code
// '01' and none of '02', '05' and '06', so one with '01' and '02' drops out. The professional has
// no bond marked 'S' in any establishment, not just this one.
bool TdmConsultas::AbreRlProfPrivEmEstabPublico(const QString& unidadeId, const QString& codMunGest)
{
    QList<std::pair<QString, db::Value>> p;
    const QString filtro = records::listas::filtroEstabMun(p, unidadeId, codMunGest);
    const QString sql = QStringLiteral(
        "select distinct m.nome_mun as municipio, a.kuve, a.nome_fanta, c.cpf_prof, c.cod_jux, c.nome_prof,"
        " m.cod_mun, a.unidade_id, b.cod_cbo"
        " from lmorv004 a join nmorv005 m on m.cod_mun = a.codmungest"
        " join lmorv021 b on b.unidade_id = a.unidade_id"
        " join lmorv018 c on c.prof_id = b.prof_id"
        " where %2 and b.tp_puv_nao_puv = 'N'"
        " and exists (select 1 from lmorv006 e where e.unidade_id = a.unidade_id and e.cod_conven = '01')"
        " and not exists (select 1 from lmorv006 e where e.unidade_id = a.unidade_id"
        " and e.cod_conven in ('02', '05', '06'))"
        " and not exists (select 1 from lmorv021 v where v.prof_id = b.prof_id and v.tp_puv_nao_puv = 'S')%1"
        " order by m.nome_mun, c.nome_prof, a.nome_fanta")
                            .arg(filtro, desativacao::sqlAtivo(u"a"));
    // The filter sits after the last subquery, at the level where `a` is the establishment.
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sql, p, true, "AbreRlProfPrivEmEstabPublico");
}

void TdmConsultas::ProximoProfPrivEmEstabPublico(TInfoRl& info)
{
    // Nine texts. Bonds of one professional that share establishment and occupation have already
    // been merged by DISTINCT.
    proximaLinhaLista("ProximoProfPrivEmEstabPublico", leTextos(9), info);
}

namespace {

// The establishment and municipality filters on the bonds `b`, through
// their establishment `a` for the municipality.
QString filtroVinculo(const QString& unidadeId, const QString& codMunGest, QList<std::pair<QString, db::Value>>& p)
{
    // Conditions add up here: with both values given a bond has to meet both, with neither the
    // text is empty. The statement that receives it must call the bonds `b` and already have a
    // condition after WHERE.
    QString filtro;
    if (!unidadeId.isEmpty()) {
        filtro += QStringLiteral(" and b.unidade_id = :unidade_id");
        p.append({QStringLiteral("unidade_id"), unidadeId});
    }
    if (!codMunGest.isEmpty()) {
        // The subquery brings its own establishment, so the filter also works in statements that
        // do not join lmorv004. Its alias `m` is known inside the parentheses alone.
        filtro += QStringLiteral(" and exists (select 1 from lmorv004 m where m.unidade_id = b.unidade_id"
                                 " and m.codmungest = :codmungest)");
        p.append({QStringLiteral("codmungest"), codMunGest});
    }
    return filtro;
}

QString filtroCbo(const QString& cbo, QList<std::pair<QString, db::Value>>& p)
{
    // Without an occupation nothing is appended to `p`, which matches the empty condition.
    if (cbo.isEmpty())
        return QString();
    p.append({QStringLiteral("cod_cbo"), cbo});
    return QStringLiteral(" and b.cod_cbo = :cod_cbo");
}

}  // namespace

// Lists the occupations that have a bond within the filters. The join to the bonds repeats an
// occupation once per bond, and DISTINCT folds the repeats.
bool TdmConsultas::AbreRlCboDoEstab(const QString& unidadeId, const QString& codMunGest, const QString& cbo)
{
    QList<std::pair<QString, db::Value>> p;
    QString filtro = filtroVinculo(unidadeId, codMunGest, p);
    filtro += filtroCbo(cbo, p);
    // One row per occupation: DISTINCT orders by selected columns only.
    const QString sql = QStringLiteral("select distinct c.cod_cbo, c.descricao from nmorv026 c"
                                       " join lmorv021 b on b.cod_cbo = c.cod_cbo where 1 = 1%1 order by c.cod_cbo")
                            .arg(filtro);
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sql, p, true, "AbreRlCboDoEstab");
}

// The same list limited to two fixed occupation codes. It selects the same two columns as
// AbreRlCboDoEstab, so ProximoCboRl reads both.
bool TdmConsultas::AbreRlCboGenericos(const QString& unidadeId, const QString& codMunGest)
{
    QList<std::pair<QString, db::Value>> p;
    const QString filtro = filtroVinculo(unidadeId, codMunGest, p);
    const QString sql = QStringLiteral("select distinct c.cod_cbo, c.descricao from nmorv026 c"
                                       " join lmorv021 b on b.cod_cbo = c.cod_cbo"
                                       " where c.cod_cbo in ('1999A1', '1999A2')%1 order by c.cod_cbo")
                            .arg(filtro);
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sql, p, true, "AbreRlCboGenericos");
}

void TdmConsultas::ProximoCboRl(TInfoRl& info)
{
    proximaLinhaLista("ProximoCboRl", leTextos(2), info);
}

// Reads one row per bond, without DISTINCT: a professional with two bonds in the same occupation
// and establishment appears twice. The three filters are optional, and with none given the bonds
// of all establishments are read.
QList<TInfoRl> TdmConsultas::AbreRlProfPorCbo(const QString& unidadeId, const QString& codMunGest, const QString& cbo)
{
    QList<std::pair<QString, db::Value>> p;
    QString filtro = filtroVinculo(unidadeId, codMunGest, p);
    filtro += filtroCbo(cbo, p);
    const QString sql = QStringLiteral(
        "select d.cpf_prof, d.cod_jux, d.nome_prof, a.kuve, a.nome_fanta, b.cod_cbo, c.descricao as ds_cbo"
        " from lmorv021 b join lmorv018 d on d.prof_id = b.prof_id"
        " join lmorv004 a on a.unidade_id = b.unidade_id"
        " join nmorv026 c on c.cod_cbo = b.cod_cbo"
        " where 1 = 1%1 order by b.cod_cbo, a.kuve, d.nome_prof")
                            .arg(filtro);
    return leLinhasRl(sql, p, "AbreRlProfPorCbo", leTextos(7));
}

// Lists each pair of establishment and occupation once. No column of the professional `d` is
// selected: that join just leaves out bonds whose professional is not on record.
bool TdmConsultas::AbreRlCboPorEstab(const QString& unidadeId, const QString& codMunGest, const QString& cbo)
{
    QList<std::pair<QString, db::Value>> p;
    // This statement joins the establishment as `a`, so the common filter applies and the subquery
    // of filtroVinculo is not needed. The occupation condition still refers to the bond `b`.
    QString filtro = records::listas::filtroEstabMun(p, unidadeId, codMunGest);
    filtro += filtroCbo(cbo, p);
    const QString sql = QStringLiteral(
        "select distinct c.cod_cbo, c.descricao, a.unidade_id, a.kuve, a.nome_fanta, m.cod_mun, m.nome_mun"
        " from lmorv021 b join nmorv026 c on c.cod_cbo = b.cod_cbo"
        " join lmorv004 a on a.unidade_id = b.unidade_id"
        " join lmorv018 d on d.prof_id = b.prof_id"
        " join nmorv005 m on m.cod_mun = a.codmungest"
        " where 1 = 1%1 order by a.unidade_id, c.cod_cbo")
                            .arg(filtro);
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sql, p, true, "AbreRlCboPorEstab");
}

void TdmConsultas::ProximoCboPorEstab(TInfoRl& info)
{
    // valor3, valor6 and valor1 hold the establishment, municipality and occupation, the three
    // values AbreRlProfDoCboNoEstab asks for.
    proximaLinhaLista("ProximoCboPorEstab", leTextos(7), info);
}

QList<TInfoRl> TdmConsultas::AbreRlProfDoCboNoEstab(const QString& unidadeId, const QString& codMunGest,
                                                   const QString& cbo)
{
    // All three values are compared without a test for empty, so an empty one does not widen the
    // search as it does in the optional filters.
    const QList<std::pair<QString, db::Value>> p = {{QStringLiteral("unidade_id"), unidadeId},
                                                    {QStringLiteral("codmungest"), codMunGest},
                                                    {QStringLiteral("cod_cbo"), cbo}};
    // unidade_id is the eighth column while seven are copied: it equals the parameter, and the
    // date lookup takes the argument instead.
    const QString sql = QStringLiteral(
        "select distinct d.cpf_prof, d.cod_jux, d.nome_prof, b.cod_cbo, b.prof_id, b.ind_vinc, b.tp_puv_nao_puv,"
        " b.unidade_id"
        " from lmorv021 b join lmorv018 d on d.prof_id = b.prof_id"
        " join lmorv004 a on a.unidade_id = b.unidade_id"
        " where b.unidade_id = :unidade_id and a.codmungest = :codmungest and b.cod_cbo = :cod_cbo"
        " order by d.nome_prof, d.cpf_prof, b.ind_vinc");
    // The bond's key follows the row's texts; the entry date takes the
    // occupation's place.
    QList<TInfoRl> linhas = leLinhasRl(sql, p, "AbreRlProfDoCboNoEstab", leTextos(7));
    // Runs once the whole list has been read. valor5, valor6 and valor7 hold the professional, the
    // bond type and the tp_puv_nao_puv flag. They are cleared after the lookup so that the row
    // ends with the entry date in valor4.
    for (TInfoRl& l : linhas) {
        l.valor4 = BuscaDataEntradaVinculo(unidadeId, l.valor5, cbo, l.valor6, l.valor7, QString()).trimmed();
        l.valor5.clear();
        l.valor6.clear();
        l.valor7.clear();
    }
    return linhas;
}

// Lists the kinds, types and subtypes of bond that occur within the filters, one row per
// combination.
bool TdmConsultas::AbreRlTiposVinculacao(const QString& unidadeId, const QString& codMunGest, const QString& indVinc)
{
    QList<std::pair<QString, db::Value>> p;
    // The one filter text goes into both halves of the UNION, since arg() replaces each %1. Its
    // parameters are therefore named twice in the statement but appended once.
    QString filtro = filtroVinculo(unidadeId, codMunGest, p);
    if (!indVinc.isEmpty()) {
        // Limits both halves. With indVinc "010203" the second half asks for a bond that is
        // "000000" and "010203" at once, so its row disappears.
        filtro += QStringLiteral(" and b.ind_vinc = :ind_vinc");
        p.append({QStringLiteral("ind_vinc"), indVinc});
    }
    // The code "000000" is a bond without a type: its row names the subtype
    // three times.
    const QString sql = QStringLiteral(
        "select distinct v.cd_vinculacao, v.ds_vinculacao, t.tp_vinculo, t.ds_vinculo, s.tp_subvinculo,"
        " s.ds_subvinculo"
        " from nmorv056 v join nmorv057 t on t.cd_vinculacao = v.cd_vinculacao"
        " join nmorv058 s on s.cd_vinculacao = t.cd_vinculacao and s.tp_vinculo = t.tp_vinculo"
        " where exists (select 1 from lmorv021 b"
        " where b.ind_vinc = v.cd_vinculacao || t.tp_vinculo || s.tp_subvinculo%1)"
        " union"
        " select s.cd_vinculacao, s.ds_subvinculo, s.tp_vinculo, s.ds_subvinculo, s.tp_subvinculo, s.ds_subvinculo"
        " from nmorv058 s where s.ind_vinc = '000000'"
        " and exists (select 1 from lmorv021 b where b.ind_vinc = '000000'%1)"
        " order by 1, 2, 3")
                            .arg(filtro);
    // A bond holds the three codes as one text: 01, 02 and 03 match ind_vinc "010203". The sort
    // goes by position because the halves of the UNION take their columns from different tables.
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sql, p, true, "AbreRlTiposVinculacao");
}

void TdmConsultas::ProximoTipoVinculacao(TInfoRl& info)
{
    proximaLinhaLista("ProximoTipoVinculacao", leTextos(6), info);
}

// Reads the bonds of one full type code in active establishments. The code is always compared,
// while establishment and municipality are optional.
QList<TInfoRl> TdmConsultas::AbreRlProfPorVinculacao(const QString& indVinc, const QString& unidadeId,
                                                    const QString& codMunGest)
{
    QList<std::pair<QString, db::Value>> p = {{QStringLiteral("ind_vinc"), indVinc}};
    // Appends to a `p` that already holds ind_vinc. As parameters are bound by name, it makes no
    // difference that %1 stands last in the statement.
    const QString filtro = records::listas::filtroEstabMun(p, unidadeId, codMunGest);
    const QString sql = QStringLiteral(
        "select d.cpf_prof, d.cod_jux, d.nome_prof, a.kuve, b.cod_cbo, c.descricao as ds_cbo"
        " from lmorv021 b join lmorv018 d on d.prof_id = b.prof_id"
        " join lmorv004 a on a.unidade_id = b.unidade_id"
        " join nmorv026 c on c.cod_cbo = b.cod_cbo"
        " where b.ind_vinc = :ind_vinc and %2%1"
        " order by d.nome_prof, a.kuve, b.cod_cbo")
                            .arg(filtro, desativacao::sqlAtivo(u"a"));
    return leLinhasRl(sql, p, "AbreRlProfPorVinculacao", leTextos(6));
}

// Opens one of three lists of bonds that share the same columns, for all professionals or for one
// CPF.
bool TdmConsultas::AbreRlListaVinculos(ListaVinculos lista, const QString& cpf)
{
    // A table name cannot be bound, so it comes from fixed texts and no argument enters the
    // statement as text. A value other than the two tested takes the third table.
    const QString tabela = lista == ListaVinculos::Mais2Publicos   ? QStringLiteral("nmorv071")
                           : lista == ListaVinculos::Mais5Privados ? QStringLiteral("nmorv075")
                                                                   : QStringLiteral("nmorv077");
    QList<std::pair<QString, db::Value>> p;
    QString filtro;
    if (!cpf.isEmpty()) {
        filtro = QStringLiteral(" and l.cpf_prof = :cpf_prof");
        p.append({QStringLiteral("cpf_prof"), cpf});
    }
    // The list's type code is one text and is matched to the three codes of the subtype put
    // together. Type and kind are then reached from that subtype. These are inner joins, so a list
    // row whose code fits no subtype, or whose CPF is not on record, is left out.
    const QString sql = QStringLiteral(
        "select l.cpf_prof, d.nome_prof, l.co_kuve, l.co_municipio_gestor, l.co_esfera_administrativa, l.co_cbo,"
        " v.cd_vinculacao, v.ds_vinculacao, t.tp_vinculo, t.ds_vinculo, s.tp_subvinculo, s.ds_subvinculo,"
        " l.dt_entrada, l.no_fantasia"
        " from %1 l join lmorv018 d on d.cpf_prof = l.cpf_prof"
        " join nmorv058 s on s.cd_vinculacao || s.tp_vinculo || s.tp_subvinculo = l.ind_vinculacao"
        " join nmorv057 t on t.cd_vinculacao = s.cd_vinculacao and t.tp_vinculo = s.tp_vinculo"
        " join nmorv056 v on v.cd_vinculacao = s.cd_vinculacao"
        " where 1 = 1%2 order by d.nome_prof, l.co_kuve, l.co_cbo")
                            .arg(tabela, filtro);
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sql, p, true, "AbreRlListaVinculos");
}

void TdmConsultas::ProximoListaVinculos(TInfoRl& info)
{
    proximaLinhaLista("ProximoListaVinculos", [](const db::Query& q, TInfoRl& l) {
        // The register code and the trade name make one text.
        preencheTextos(q, l, 13);
        // Fourteen columns are selected and thirteen copied. The last, the trade name, is joined
        // to the register code in valor3, as in "123 - NAME". It has to stay at the end of the
        // SELECT, at position 13 counted from zero.
        l.valor3 += QStringLiteral(" - ") + texto(q, 13);
    }, info);
}

namespace {

// The two program lists have the same columns and differ in their table alone. `tabela` goes into
// the statement as it is, so it has to be a fixed name, as both callers give.
QString sqlPrograma(const QString& tabela)
{
    return QStringLiteral("select l.nu_cpf, d.nome_prof, l.co_municipio, m.nome_mun"
                          " from %1 l join lmorv018 d on d.cpf_prof = l.nu_cpf"
                          " join nmorv005 m on m.cod_mun = l.co_municipio"
                          " order by m.nome_mun, d.nome_prof")
        .arg(tabela);
}

// The municipality's code and name make one text.
void lePrograma(const db::Query& q, TInfoRl& l)
{
    // Copies CPF, name and municipality code, then joins the fourth column to the third: code 12
    // and name NORTE give "12 - NORTE".
    preencheTextos(q, l, 3);
    l.valor3 += QStringLiteral(" - ") + texto(q, 3);
}

}  // namespace

// The statement has no parameters, so an empty list is passed. This method and AbreRlProgramaB use
// the same list cursor, so the rows of one are read to the end before the other is opened.
bool TdmConsultas::AbreRlProgramaA()
{
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sqlPrograma(QStringLiteral("nmorv089")), {}, true,
                      "AbreRlProgramaA");
}

bool TdmConsultas::AbreRlProgramaB()
{
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sqlPrograma(QStringLiteral("nmorv096")), {}, true,
                      "AbreRlProgramaB");
}

// Both readers use lePrograma. Only the routine name differs, so that it tells the two reports
// apart.
void TdmConsultas::ProximoProgramaA(TInfoRl& info) { proximaLinhaLista("ProximoProgramaA", lePrograma, info); }
void TdmConsultas::ProximoProgramaB(TInfoRl& info) { proximaLinhaLista("ProximoProgramaB", lePrograma, info); }

// Lists the placements with a criterion other than '0' whose establishment has no doctor as
// described below. One such doctor in any team takes all the placements of that establishment off
// the list.
bool TdmConsultas::AbreRlCriterioLotacao(const QString& unidadeId, const QString& codMun)
{
    QList<std::pair<QString, db::Value>> p;
    QString filtro;
    records::listas::filtraSeDado(filtro, p, "a.unidade_id", "unidade_id", unidadeId);
    // The municipality compared is the one on the placement itself, not the one that manages the
    // establishment.
    records::listas::filtraSeDado(filtro, p, "l.co_municipio", "co_municipio", codMun);
    // A current doctor of a minimum team in any team of the establishment
    // (the minimum-team flag holds 1 or S).
    const QString sql = QStringLiteral(
        "select l.co_criterio_lotacao, l.co_municipio, m.nome_mun, l.co_kuve, a.nome_fanta, l.co_area, l.co_equipe"
        " from nmorv097 l join lmorv004 a on a.kuve = l.co_kuve"
        " join nmorv005 m on m.cod_mun = l.co_municipio"
        " where l.co_criterio_lotacao <> '0'"
        " and not exists (select 1 from lmorv038 e join lmorv037 q on q.cod_mun = e.cod_mun"
        " and q.cod_area = e.cod_area and q.seq_equipe = e.seq_equipe"
        " join lmorv004 u on u.unidade_id = q.unidade_id"
        " where u.kuve = l.co_kuve and e.fl_equipeminima in ('1', 'S') and e.dt_desligamento is null"
        " and substring(e.cod_cbo from 1 for 4) in ('2231', '2251', '2252', '2253'))%1"
        " order by l.co_municipio, l.co_criterio_lotacao, a.nome_fanta")
                            .arg(filtro);
    // The placement knows its establishment by register code, so both the outer join and the
    // subquery go through kuve. The first four characters of the occupation decide: "225142" gives
    // "2251" and counts as a doctor. The optional filters follow the closed subquery, where `a`
    // and `l` are the outer tables.
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sql, p, true, "AbreRlCriterioLotacao");
}

void TdmConsultas::ProximoCriterioLotacao(TInfoRl& info)
{
    // Seven texts, from the criterion to the team code, in the order of the SELECT.
    proximaLinhaLista("ProximoCriterioLotacao", leTextos(7), info);
}
