// Search kinds of teams, territory and municipalities.
#include "foundation/dm_consultas_busca_montador.h"

namespace busca {

namespace {

using C = Comparacao;

// The health teams of the register.
void equipes(Montador& m)
{
    m.linha("select distinct a.cod_area as codigo1, a.cod_area as codigo, a.nm_referencia as nome,");
    m.linha("       a.cod_mun as info3, b.kuve as info4, b.nome_fanta as info5, a.unidade_id as info6,");
    m.linha("       a.seq_equipe as info7, c.tp_equipe || '-' || c.ds_equipe as tpequipe, d.nome_mun as info8,");
    m.linha("       a.co_equipe as info9");
    m.linha("  from lmorv037 a, lmorv004 b, nmorv046 c, nmorv005 d");
    m.condicao("a.unidade_id = b.unidade_id");
    m.condicao("a.tp_equipe = c.tp_equipe");
    m.condicao("a.cod_mun = d.cod_mun");
    m.pesquisa(m.args().Param1, {{13, "a.cod_area", C::Contem},
                                 {1, "a.nm_referencia", C::Contem},
                                 {2, "b.kuve", C::Contem},
                                 {10, "a.cod_mun", C::Igual},
                                 {15, "a.co_equipe", C::Contem}});
    m.ordem(0);
}

// Territorial segments kept locally.
void segmentos(Montador& m)
{
    m.linha("select a.cd_segmento as codigo, a.ds_segmento as nome, a.cod_mun as info3, b.nome_mun as info4");
    m.linha("  from lmorv040 a, nmorv005 b");
    m.condicao("a.cod_mun = b.cod_mun");
    m.pesquisa(m.args().Param1, {{13, "a.cd_segmento", C::Contem}, {1, "a.ds_segmento", C::Contem}});
    m.ordemPropria("b.nome_mun");
}

// Areas, of one municipality when Param3 names one.
void areas(Montador& m)
{
    const auto& a = m.args();
    m.linha("select a.cod_area as codigo, a.ds_area as nome, a.cod_mun as info3, b.nome_mun as info4,");
    m.linha("       a.cd_segmento as info5");
    m.linha("  from lmorv041 a, nmorv005 b");
    m.condicao("a.cod_mun = b.cod_mun");
    m.pesquisa(a.Param1, {{13, "a.cod_area", C::Contem}, {1, "a.ds_area", C::Contem}});
    if (!a.Param3.trimmed().isEmpty())
        m.condicao("a.cod_mun = %1", a.Param3);
    m.ordemPropria("b.nome_mun");
}

void tiposEquipe(Montador& m)
{
    m.linha("select tp_equipe as codigo, ds_equipe as nome");
    m.linha("  from nmorv046");
    m.ordemPropria("tp_equipe");
}

// The teams of the national list for one establishment (municipality
// Param1, KUVE code Param2).
void equipesNacionais(Montador& m)
{
    const auto& a = m.args();
    m.linha("select a.cod_area as codigo, a.ds_area as nome, a.cd_segmento as info1, a.ds_segmento as info2,");
    m.linha("       b.tp_equipe || ' - ' || b.ds_equipe as info3, b.tp_equipe as info4, b.ds_equipe as info5,");
    m.linha("       a.seq_equipe as info6");
    m.linha("  from lmorv060 a, nmorv046 b");
    m.condicao("a.cod_mun = %1", a.Param1);
    m.condicao("a.kuve = %1", a.Param2);
    m.condicao("a.tp_equipe = b.tp_equipe");
    m.tiposEquipeA();
    m.pesquisa(a.Param3, {{1, "a.ds_area", C::Contem}, {13, "a.cod_area", C::Igual}});
}

// State rows of the municipality table (code "UU0000") are never listed.
const char* const kSemEstados = "substring(%1cod_mun from 3 for 4) <> '0000'";

void municipios(Montador& m)
{
    const auto& a = m.args();
    m.linha("select distinct cod_mun as codigo, nome_mun as nome, uf as info3");
    m.linha("  from nmorv005");
    m.condicao(QString::fromLatin1(kSemEstados).arg(QString()));
    if (a.Param1 == QLatin1String("001"))
        m.condicao("cod_mun like %1", a.Param2 + QLatin1Char('%'));
    else if (a.Param1 == QLatin1String("003"))
        m.condicao("cod_mun = %1", a.Param2);
    m.pesquisa(a.Param1, {{10, "cod_mun", C::Igual}, {1, "nome_mun", C::Contem}});
}

// Municipalities that manage an establishment.
void municipiosGestores(Montador& m)
{
    m.linha("select distinct a.cod_mun as codigo, a.nome_mun as nome, a.uf as info3");
    m.linha("  from nmorv005 a, lmorv004 b");
    m.condicao("a.cod_mun = b.codMunGest");
    m.condicao(QString::fromLatin1(kSemEstados).arg(QStringLiteral("a.")));
    m.pesquisa(m.args().Param1, {{10, "a.cod_mun", C::Igual}, {1, "a.nome_mun", C::Contem}});
}

// The municipalities of the consortium of one seat municipality (Param3).
void municipiosConsorcio(Montador& m)
{
    const auto& a = m.args();
    m.linha("select distinct a.cod_mun as codigo, a.nome_mun as nome, a.uf as info3");
    m.linha("  from nmorv005 a, lmorv063 b");
    m.condicao("b.cod_mun_sede = %1", a.Param3);
    m.condicao("b.cod_mun_consorcio = a.cod_mun");
    m.condicao(QString::fromLatin1(kSemEstados).arg(QStringLiteral("a.")));
    m.pesquisa(a.Param1, {{10, "a.cod_mun", C::Igual}, {1, "a.nome_mun", C::Contem}});
}

}  // namespace

QList<TipoPesquisa> TiposEquipesMunicipios()
{
    return {
        {1001100, equipes},         {1001370, segmentos},          {1001410, areas},
        {1001420, tiposEquipe},     {1003013, equipesNacionais},   {1001110, municipios},
        {1001111, municipiosGestores}, {1001112, municipiosConsorcio},
    };
}

}  // namespace busca
