// The report cursors of the establishment lists by subject: therapeutic
// residences and outsourced specialised services. Every value is bound;
// row lookups run on the open read transaction.
#include "foundation/desativacao.h"
#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "platform/db/db.h"
#include "records/listas_comum.h"

using records::listas::filtraEstabMun;
using records::listas::Parametros;
using records::listas::preencheLinha;
using records::listas::preencheTextos;

bool TdmConsultas::AbreRlEstabPorResidTerap(const QString& unidadeId, const QString& codMun)
{
    // Deactivated establishments stay; a residence whose professional is
    // missing drops out with the inner join.
    QString sql = QStringLiteral(
        "select distinct n.nome_mun as municipio, a.kuve, a.nome_fanta, n.cod_mun, r.nu_residencia, r.nm_referencia,"
        " a.unidade_id, r.nu_capacidade_masc, r.nu_capacidade_fem, p.nome_prof, r.cod_cbo, r.dt_ativacao,"
        " r.dt_desativacao"
        " from lmorv004 a join nmorv005 n on n.cod_mun = a.codmungest"
        " join lmorv039 r on r.unidade_id = a.unidade_id join lmorv018 p on p.prof_id = r.prof_id where 1 = 1");
    Parametros p;
    filtraEstabMun(sql, p, unidadeId, codMun);
    filtraCompetencia(sql, p, u"arp");
    sql += QStringLiteral(" order by 1, 3, 5");
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sql, p, true, "AbreRlEstabPorResidTerap");
}

void TdmConsultas::ProximoEstabPorResidTerap(TInfoRl& info)
{
    using K = fields::Kind;
    proximaLinhaLista("ProximoEstabPorResidTerap", [](const db::Query& q, TInfoRl& linha) {
        preencheLinha(q, linha, {K::Text, K::Text, K::Text, K::Text, K::Text, K::Text, K::Text, K::Integer, K::Integer,
                                 K::Text, K::Text, K::Date, K::Date});
    }, info);
}

bool TdmConsultas::AbreRlSrvTerceirizado(const QString& unidadeId, const QString& codMun)
{
    // The municipality's name is selected so that the distinct rows can be
    // ordered by it.
    QString sql = QStringLiteral(
        "select distinct n.cod_mun, a.kuve, a.nome_fanta, s.codservico, s.cod_class, s.cnpjcpf,"
        " c.descricao as DescServico, d.descricao as DescClass, n.nome_mun"
        " from lmorv004 a join nmorv005 n on n.cod_mun = a.codmungest"
        " join lmorv032 s on s.unidade_id = a.unidade_id"
        " left join nmorv019 c on c.codservico = s.codservico"
        " left join nmorv018 d on d.codservico = s.codservico and d.codclaserv = s.cod_class"
        " where ") + desativacao::sqlAtivo(u"a") + QStringLiteral(" and s.cod_caract <> '1'");
    Parametros p;
    filtraEstabMun(sql, p, unidadeId, codMun);
    filtraCompetencia(sql, p, u"as");
    sql += QStringLiteral(" order by n.nome_mun, a.nome_fanta, a.kuve, s.codservico, s.cod_class");
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sql, p, true, "AbreRlSrvTerceirizado");
}

void TdmConsultas::ProximoSrvTerceirizado(TInfoRl& info)
{
    proximaLinhaLista("ProximoSrvTerceirizado", [](const db::Query& q, TInfoRl& linha) {
        preencheTextos(q, linha, 8);
    }, info);
}
