// The report cursors of the establishment status lists: what is ready for
// or already in the movement archive, the deactivated and the deleted
// establishments, and the register data that should be unique but is not.
// Every value is bound; row lookups run on the open read transaction, so a
// report cursor is never closed under its report.
#include "foundation/desativacao.h"
#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "platform/db/db.h"
#include "records/row_map.h"
#include "records/row_reader.h"
#include "records/listas_comum.h"
#include "records/row_values.h"

#include <algorithm>

namespace {

using records::listas::filtraSeDado;
using records::listas::Parametros;

// Both helpers take a zero-based position in the select list, so changing the column order of a
// select also changes which valor field the row callbacks below fill with it.
QString texto(const db::Query& q, int coluna) { return records::fieldText(q.value(coluna), fields::Kind::Text); }
QString data(const db::Query& q, int coluna) { return records::fieldText(q.value(coluna), fields::Kind::Date); }

}  // namespace

// Limits each aliased table to the rows whose period covers the history competence. Every piece
// begins with " and ", so the statement must already have a where clause. Aliases are read one
// character at a time: u"abc" adds three conditions, for a, b and c. A table left out of aliases
// contributes rows of every period.
void TdmConsultas::filtraCompetencia(QString& sql, Parametros& p, QStringView aliases) const
{
    const QString c = m_dm.RetornaCompetenciaHist();
    // With no history competence set, the statement and the parameter list stay as they came, so
    // the text holds no :cmpt_hist that would lack a value.
    if (c.isEmpty())
        return;
    for (QChar a : aliases)
        sql += QStringLiteral(" and %1.cmpt_ini <= :cmpt_hist and %1.cmpt_fim >= :cmpt_hist").arg(a);
    // The name may stand many times in the statement but is listed once. This matters when a
    // sub-select and its outer select are filtered with the same list: the second call finds
    // cmpt_hist there and adds only text.
    if (std::none_of(p.cbegin(), p.cend(), [](const auto& v) { return v.first == QLatin1String("cmpt_hist"); }))
        p.append({QStringLiteral("cmpt_hist"), c});
}

bool TdmConsultas::AbreRlInfoExportEstab(const QString& modo, const QString& unidadeId, const QString& codMun)
{
    // The column list comes from the record mapping, so the rows of this cursor can be read back
    // through the same mapping. It therefore uses the establishment cursor and not the list cursor
    // of the TInfoRl reports.
    const records::RowMap& m = records::rowMapOf<TEstabelecimento>(bancoConsultas());
    QString sql = QStringLiteral("select %1 from lmorv004 a where a.nome_fanta is not null and a.statusmov = :modo")
                      .arg(m.selectList(u"a"));
    Parametros p = {{QStringLiteral("modo"), modo}};
    filtraSeDado(sql, p, "a.unidade_id", "unidade_id", unidadeId);
    filtraSeDado(sql, p, "a.codmungest", "codmungest", codMun);
    filtraCompetencia(sql, p, u"a");
    sql += QStringLiteral(" order by a.nome_fanta");
    return abreCursor(m_cursorEstabelecimentos, m_cursorEstabNaLinha, sql, p, true, "AbreRlInfoExportEstab");
}

bool TdmConsultas::AbreRlInfoExportProf(const QString& modo, const QString& unidadeId, const QString& codMun)
{
    // A professional with several bonds comes once: the distinct triple is
    // ordered by one of its own columns.
    QString sql = QStringLiteral(
        "select distinct a.nome_prof, a.cpf_prof, a.data_atu from lmorv018 a"
        " join lmorv021 b on b.prof_id = a.prof_id join lmorv004 c on c.unidade_id = b.unidade_id"
        " where ") + desativacao::sqlAtivo(u"c") + QStringLiteral(" and a.statusmov = :modo");
    Parametros p = {{QStringLiteral("modo"), modo}};
    filtraSeDado(sql, p, "b.unidade_id", "unidade_id", unidadeId);
    filtraSeDado(sql, p, "c.codmungest", "codmungest", codMun);
    // All three joined tables need the period condition. Leaving one out would pair a professional
    // with bonds or establishments of other periods.
    filtraCompetencia(sql, p, u"abc");
    sql += QStringLiteral(" order by a.nome_prof");
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sql, p, true, "AbreRlInfoExportProf");
}

void TdmConsultas::ProximoInfoExportProf(TInfoRl& info)
{
    proximaLinhaLista("ProximoInfoExportProf", [](const db::Query& q, TInfoRl& linha) {
        // The positions follow the distinct triple of the opening select: name, CPF and update
        // date, the last one formatted as a date.
        linha.valor1 = texto(q, 0);
        linha.valor2 = texto(q, 1);
        linha.valor3 = data(q, 2);
    }, info);
}

bool TdmConsultas::AbreRlInfoExportMant(const QString& modo, const QString& cnpjMant, const QString& codMun)
{
    const records::RowMap& m = records::rowMapOf<TMantenedora>(bancoConsultas());
    // The sub-select is completed with its own filters before it is placed inside exists, because
    // conditions appended later land after the closing parenthesis and can only refer to a. Both
    // parts share one parameter list, as they end up in a single statement.
    QString existe = QStringLiteral("select 1 from lmorv004 b where b.cnpj_mant = a.cnpj_mant");
    Parametros p = {{QStringLiteral("modo"), modo}};
    filtraSeDado(existe, p, "b.codmungest", "codmungest", codMun);
    filtraCompetencia(existe, p, u"b");
    // Both texts go in through one arg call, which replaces the markers in a single pass and does
    // not search the inserted text for further markers.
    QString sql = QStringLiteral("select %1 from lmorv005 a where a.status_mov = :modo and exists (%2)")
                      .arg(m.selectList(u"a"), existe);
    filtraSeDado(sql, p, "a.cnpj_mant", "cnpj_mant", cnpjMant);
    filtraCompetencia(sql, p, u"a");
    sql += QStringLiteral(" order by a.r_social");
    return abreCursor(m_cursorMantenedoras, m_cursorMantNaLinha, sql, p, true, "AbreRlInfoExportMant");
}

bool TdmConsultas::AbreRlEstabDesativados(const QString& codMun)
{
    const records::RowMap& m = records::rowMapOf<TEstabelecimento>(bancoConsultas());
    // The condition on deactivation is the whole base of the where clause; the municipality and
    // period filters are added to it with "and".
    QString sql = QStringLiteral("select %1 from lmorv004 a where %2").arg(m.selectList(u"a"), desativacao::sqlDesativado(u"a"));
    Parametros p;
    filtraSeDado(sql, p, "a.codmungest", "codmungest", codMun);
    filtraCompetencia(sql, p, u"a");
    sql += QStringLiteral(" order by a.codmungest, a.kuve");
    return abreCursor(m_cursorEstabelecimentos, m_cursorEstabNaLinha, sql, p, true, "AbreRlEstabDesativados");
}

bool TdmConsultas::AbreRlEstabExcluidos()
{
    // Deleted establishments are read from their own table, without filters or bound values, the
    // latest deletion first.
    return abreCursor(m_cursorLista, m_cursorListaNaLinha,
                      QStringLiteral("select comp_chv1, comp_chv2, no_estab, dt_excl, usuario from lmorv035"
                                     " order by dt_excl desc"),
                      {}, true, "AbreRlEstabExcluidos");
}

void TdmConsultas::ProximoEstabExcluido(TInfoRl& info)
{
    // The closing variant is used here, so the read transaction ends together with the delivery of
    // the last row.
    proximaLinhaListaEncerra("ProximoEstabExcluido", [](const db::Query& q, TInfoRl& linha) {
        linha.valor1 = texto(q, 0);
        linha.valor2 = texto(q, 1);
        linha.valor3 = texto(q, 2);
        linha.valor4 = data(q, 3);
        linha.valor5 = texto(q, 4);
    }, info);
}

bool TdmConsultas::AbreRlEstabCnpjDup()
{
    // The shared CNPJs count every establishment, deactivated ones too; only
    // the active ones are listed.
    QString repetidos = QStringLiteral("select b.cnpj from lmorv004 b where b.cnpj <> ''");
    // One list serves the inner and the outer select: the inner call registers cmpt_hist and the
    // outer one reuses it.
    Parametros p;
    filtraCompetencia(repetidos, p, u"b");
    // Counting distinct kuve keeps repeated rows of one establishment from looking like a shared
    // CNPJ. Two rows with kuve 10 count as 1 and are left out; rows with kuve 10 and 20 count as 2
    // and are listed. The period filter has to be inside repetidos already, because "group by"
    // follows it directly.
    QString sql = QStringLiteral("select a.kuve, a.cnpj, a.nome_fanta from lmorv004 a"
                                 " where %2"
                                 " and a.cnpj in (%1 group by b.cnpj having count(distinct b.kuve) > 1)")
                      .arg(repetidos, desativacao::sqlAtivo(u"a"));
    filtraCompetencia(sql, p, u"a");
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sql, p, true, "AbreRlEstabCnpjDup");
}

void TdmConsultas::ProximoEstabCnpjDup(TInfoRl& info)
{
    proximaLinhaListaEncerra("ProximoEstabCnpjDup", [](const db::Query& q, TInfoRl& linha) {
        linha.valor1 = texto(q, 0);
        linha.valor2 = texto(q, 1);
        linha.valor3 = texto(q, 2);
    }, info);
}

bool TdmConsultas::AbreRlMantCnpjDup()
{
    QString repetidos = QStringLiteral("select b.cnpj_mant from lmorv005 b where b.cnpj_mant <> ''");
    Parametros p;
    filtraCompetencia(repetidos, p, u"b");
    // A CNPJ is listed when it stands under more than one distinct r_social. Several rows with the
    // same CNPJ and the same name count as 1 and do not appear.
    QString sql = QStringLiteral("select a.r_social, a.cnpj_mant from lmorv005 a where a.cnpj_mant in"
                                 " (%1 group by b.cnpj_mant having count(distinct b.r_social) > 1)")
                      .arg(repetidos);
    filtraCompetencia(sql, p, u"a");
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sql, p, true, "AbreRlMantCnpjDup");
}

void TdmConsultas::ProximoMantCnpjDup(TInfoRl& info)
{
    proximaLinhaListaEncerra("ProximoMantCnpjDup", [](const db::Query& q, TInfoRl& linha) {
        // The order is swapped on purpose: the select gives r_social first and cnpj_mant second,
        // while the report line has the CNPJ in valor1 and the name in valor2.
        linha.valor1 = texto(q, 1);
        linha.valor2 = texto(q, 0);
    }, info);
}

void TdmConsultas::proximaLinhaListaEncerra(const char* rotina,
                                            const std::function<void(const db::Query&, TInfoRl&)>& le, TInfoRl& info)
{
    // The row is read first, so whatever the callback looks up still runs inside the transaction.
    // proximaLinhaLista drops the cursor once no further row waits or the read failed, and the
    // empty pointer is the signal to end the transaction. With three rows, the third call delivers
    // its row and closes.
    proximaLinhaLista(rotina, le, info);
    if (!m_cursorLista)
        m_dm.TransacaoConsulta(false);
}
