// The report cursors of the establishment lists by type, by level of care
// and by equipment type. Active establishments only; every value is bound;
// each distinct select is ordered on its own columns.
#include "foundation/desativacao.h"
#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "platform/db/db.h"
#include "records/listas_comum.h"

using records::listas::Parametros;
using records::listas::preencheLinha;
using records::listas::preencheTextos;

namespace {

// Active establishments of the filters given.
QString ativosComFiltros(Parametros& p, const QString& unidadeId, const QString& codMun)
{
    // The text starts with " where ", so it has to follow the last join directly, and whatever the
    // caller adds afterwards must begin with "and" or with a later clause.
    QString sql = QStringLiteral(" where ") + desativacao::sqlAtivo(u"a");
    records::listas::filtraEstabMun(sql, p, unidadeId, codMun);
    return sql;
}

}  // namespace

bool TdmConsultas::AbreRlEstabPorTipo(const QString& unidadeId, const QString& codMun)
{
    // The list is declared before the statement because ativosComFiltros fills it while the
    // statement text is being put together.
    Parametros p;
    // Both joins are inner: an establishment whose municipality or type is not in its lookup table
    // does not appear.
    QString sql = QStringLiteral("select distinct b.nome_mun as municipio, a.kuve, a.nome_fanta, b.cod_mun,"
                                 " c.tp_unid_id, c.descricao as DescTipoEstab, a.unidade_id"
                                 " from lmorv004 a join nmorv005 b on b.cod_mun = a.codmungest"
                                 " join nmorv010 c on c.tp_unid_id = a.tp_unid_id") +
                  ativosComFiltros(p, unidadeId, codMun);
    filtraCompetencia(sql, p, u"a");
    // Establishments are grouped by municipality and then by type. The code after the
    // municipality's name keeps two municipalities of the same name apart, and unidade_id settles
    // equal trade names.
    sql += QStringLiteral(" order by b.nome_mun, b.cod_mun, c.tp_unid_id, a.nome_fanta, a.unidade_id");
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sql, p, true, "AbreRlEstabPorTipo");
}

void TdmConsultas::ProximoEstabPorTipo(TInfoRl& info)
{
    proximaLinhaLista("ProximoEstabPorTipo", [](const db::Query& q, TInfoRl& linha) {
        // Seven is the number of selected columns; a column added to the select needs the count
        // adjusted too.
        preencheTextos(q, linha, 7);
    }, info);
}

bool TdmConsultas::AbreRlEstabPorNivelAtencao(const QString& unidadeId, const QString& codMun, const QString& gestao)
{
    Parametros p;
    // An establishment comes once for each distinct level of care and management it has in
    // lmorv007, so one with three such rows can take three lines.
    QString sql = QStringLiteral("select distinct b.nome_mun as municipio, a.kuve, a.nome_fanta, b.cod_mun, d.tp_prog,"
                                 " d.descricao, a.unidade_id, c.ind_estmun, c.cod_prog"
                                 " from lmorv004 a join nmorv005 b on b.cod_mun = a.codmungest"
                                 " join lmorv007 c on c.unidade_id = a.unidade_id"
                                 " join nmorv012 d on d.cod_prog = c.cod_prog") +
                  ativosComFiltros(p, unidadeId, codMun);
    // Both "0" and an empty value mean every kind of management. For other values the condition
    // and its parameter are added together, since one without the other would leave the statement
    // and the list out of step.
    if (gestao != QLatin1String("0") && !gestao.isEmpty()) {
        sql += QStringLiteral(" and c.ind_estmun = :ind_estmun");
        p.append({QStringLiteral("ind_estmun"), gestao});
    }
    // The period is checked on the establishment and on its level-of-care rows, so that levels of
    // another period are not mixed in.
    filtraCompetencia(sql, p, u"ac");
    sql += QStringLiteral(" order by b.nome_mun, b.cod_mun, a.nome_fanta, a.unidade_id, d.tp_prog, c.cod_prog");
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sql, p, true, "AbreRlEstabPorNivelAtencao");
}

void TdmConsultas::ProximoEstabPorNivelAtencao(TInfoRl& info)
{
    proximaLinhaLista("ProximoEstabPorNivelAtencao", [](const db::Query& q, TInfoRl& linha) {
        // Eight of the nine selected columns are delivered. The ninth, cod_prog, is selected
        // because a distinct select can be ordered only by columns it returns.
        preencheTextos(q, linha, 8);
    }, info);
}

bool TdmConsultas::AbreRlTipoEquipPorEstab(const QString& unidadeId, const QString& codMun)
{
    Parametros p;
    // Quantities are added up per establishment and equipment type. Two lmorv020 rows of one type
    // with 3 and 2 existing units give a single line with 5.
    QString sql = QStringLiteral("select b.nome_mun, a.kuve, a.nome_fanta, c.codtpequip, d.descricao as DescTpEquip,"
                                 " b.cod_mun, a.unidade_id, sum(c.qtde_exist) as Tot_qtde_exist,"
                                 " sum(c.qtde_uso) as Tot_qtde_uso"
                                 " from lmorv004 a join nmorv005 b on b.cod_mun = a.codmungest"
                                 " join lmorv020 c on c.unidade_id = a.unidade_id"
                                 " join nmorv025 d on d.codtpequip = c.codtpequip") +
                  ativosComFiltros(p, unidadeId, codMun);
    // The period filter extends the where clause, so it must be added before "group by". It also
    // bounds the sums: without the condition on c, the quantities of every stored period would be
    // added together.
    filtraCompetencia(sql, p, u"ac");
    // Each selected column that is not a sum has to be in the grouping, which is why names and
    // descriptions stand beside their codes.
    sql += QStringLiteral(" group by b.nome_mun, b.cod_mun, a.kuve, a.unidade_id, a.nome_fanta, c.codtpequip, d.descricao"
                          " order by b.nome_mun, b.cod_mun, a.kuve, a.unidade_id, c.codtpequip");
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sql, p, true, "AbreRlTipoEquipPorEstab");
}

void TdmConsultas::ProximoTipoEquipPorEstab(TInfoRl& info)
{
    using K = fields::Kind;
    proximaLinhaLista("ProximoTipoEquipPorEstab", [](const db::Query& q, TInfoRl& linha) {
        // One kind for each selected column, in select order: seven texts and then the two sums as
        // integers.
        preencheLinha(q, linha, {K::Text, K::Text, K::Text, K::Text, K::Text, K::Text, K::Text, K::Integer, K::Integer});
    }, info);
}
