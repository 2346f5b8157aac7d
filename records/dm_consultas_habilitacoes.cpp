// The report cursors of the lists of what national bodies grant to, or
// know of, the establishments: grants of one family, the register codes the
// national valid-codes list does not confirm, and administration contracts.
// Every value is bound; table and column names come from the table below.
#include "foundation/desativacao.h"
#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "platform/db/db.h"
#include "records/listas_comum.h"

using records::listas::filtraSeDado;
using records::listas::Parametros;
using records::listas::preencheLinha;

namespace {

// One grant family: its table (c), its catalogue (d) and their columns.
struct FamiliaConcessao {
    int codigo;
    const char* tabela;
    const char* catalogo;
    const char* coluna;           // the grant code in the table
    const char* colunaCatalogo;   // the same in the catalogue
    const char* descricao;
    const char* tipo;
    const char* extra;            // the beds column, or null
};

// clang-format off
const FamiliaConcessao kFamilias[] = {
    {2011202, "lmorv045", "nmorv051", "co_habilitacao", "cd_habilitacao", "ds_habilitacao", "tp_habilitacao", "qt_leitos"},
    {2011203, "lmorv046", "nmorv052", "co_regra", "cd_regra", "ds_regra", "tp_regra", nullptr},
    {2011204, "lmorv051", "nmorv054", "co_gestao", "cd_gestao", "ds_gestao", "tp_gestao", nullptr},
    {2011205, "lmorv053", "nmorv059", "co_integrapuv", "cd_integrapuv", "ds_integrapuv", "tp_integrapuv", nullptr},
    {2011208, "lmorv072", "nmorv069", "co_adesao", "co_adesao", "ds_adesao", "tp_adesao", nullptr},
};
// clang-format on

constexpr fields::Kind T = fields::Kind::Text;

}  // namespace

bool TdmConsultas::AbreRlEstabPorHabilitacao(int codigo, const QString& unidadeId, const QString& codMun,
                                             const QString& item)
{
    const FamiliaConcessao* f = nullptr;
    for (const FamiliaConcessao& x : kFamilias)
        if (x.codigo == codigo)
            f = &x;
    if (!f)
        return false;
    const QString co = QStringLiteral("c.") + QLatin1String(f->coluna);
    QString sql =
        QStringLiteral("select distinct b.nome_mun as municipio, a.kuve, a.nome_fanta, b.cod_mun, %1 as codigo,"
                       " d.%2 as descricao, a.unidade_id, d.%3 as tipo, c.cmpt_inicial, c.cmpt_final, c.nu_portaria,"
                       " %4 as qt_leitos"
                       " from lmorv004 a join nmorv005 b on b.cod_mun = a.codmungest"
                       " join %5 c on c.unidade_id = a.unidade_id join %6 d on d.%7 = %1"
                       " where %8")
            .arg(co, QLatin1String(f->descricao), QLatin1String(f->tipo),
                 f->extra ? QStringLiteral("c.") + QLatin1String(f->extra) : QStringLiteral("cast(null as integer)"),
                 QLatin1String(f->tabela), QLatin1String(f->catalogo), QLatin1String(f->colunaCatalogo),
                 desativacao::sqlAtivo(u"a"));
    Parametros p;
    records::listas::filtraEstabMun(sql, p, unidadeId, codMun);
    const QByteArray coluna = co.toLatin1();
    filtraSeDado(sql, p, coluna.constData(), "item", item);
    filtraCompetencia(sql, p, u"ac");
    sql += QStringLiteral(" order by b.nome_mun, a.nome_fanta, a.unidade_id, 5, c.cmpt_inicial");
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sql, p, true, "AbreRlEstabPorHabilitacao");
}

void TdmConsultas::ProximoEstabPorHabilitacao(TInfoRl& info)
{
    proximaLinhaLista("ProximoEstabPorHabilitacao", [](const db::Query& q, TInfoRl& linha) {
        preencheLinha(q, linha, {T, T, T, T, T, T, T, T, T, T, T, T});
    }, info);
}

bool TdmConsultas::AbreRlCodigosNaoValidos(const QString& codMun)
{
    // Without an open competence nothing matches it: every establishment
    // is "not in the file".
    const QString competencia = LeCompetenciaAberta(true);
    Parametros p = {{QStringLiteral("competencia"), competencia}};
    QString filtro;
    if (!codMun.isEmpty()) {
        filtro = QStringLiteral(" and a.codmungest = :codmungest");
        p.append({QStringLiteral("codmungest"), codMun});
    }
    // The union removes duplicates; it is ordered by municipality and
    // register code so that each municipality's rows come together.
    const QString sql =
        QStringLiteral("select a.codmungest, a.kuve, a.nome_fanta, b.status_estab from lmorv004 a"
                       " join lmorv057 b on b.kuve = a.kuve and b.cod_mun = a.codmungest"
                       " where b.competencia = :competencia and b.status_estab <> '1'") +
        filtro +
        QStringLiteral(" union select a.codmungest, a.kuve, a.nome_fanta, '-' from lmorv004 a"
                       " where a.kuve is not null and not exists (select 1 from lmorv057 b where b.kuve = a.kuve"
                       " and b.cod_mun = a.codmungest and b.competencia = :competencia)") +
        filtro + QStringLiteral(" order by 1, 2");
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sql, p, true, "AbreRlCodigosNaoValidos");
}

void TdmConsultas::ProximoCodigoNaoValido(TInfoRl& info)
{
    proximaLinhaListaEncerra("ProximoCodigoNaoValido", [](const db::Query& q, TInfoRl& linha) {
        preencheLinha(q, linha, {T, T, T, T});
    }, info);
}

bool TdmConsultas::AbreRlContratosPorCnpj(const QString& unidadeId)
{
    // One row per contract, by administrator CNPJ and initial date; the
    // report groups them under their CNPJ.
    QString sql = QStringLiteral(
        "select a.nu_cnpj_adm, d.no_empresarial, a.unidade_id, a.dt_vigencia_inicial, a.dt_vigencia_final,"
        " a.fl_tipo_contrato, c.nome_fanta"
        " from lmorv092 a join nmorv101 d on d.nu_cnpj_adm = a.nu_cnpj_adm"
        " join lmorv004 c on c.unidade_id = a.unidade_id where 1 = 1");
    Parametros p;
    filtraSeDado(sql, p, "a.unidade_id", "unidade_id", unidadeId);
    filtraCompetencia(sql, p, u"ac");
    sql += QStringLiteral(" order by a.nu_cnpj_adm, a.dt_vigencia_inicial, a.unidade_id");
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sql, p, true, "AbreRlContratosPorCnpj");
}

void TdmConsultas::ProximoContratoPorCnpj(TInfoRl& info)
{
    proximaLinhaLista("ProximoContratoPorCnpj", [](const db::Query& q, TInfoRl& linha) {
        preencheLinha(q, linha, {T, T, T, fields::Kind::Date, fields::Kind::Date, T, T});
    }, info);
}
