// Search kinds of establishments and providers.
#include "foundation/dm_consultas_busca_montador.h"

namespace busca {

namespace {

using C = Comparacao;

// The establishments of the register (the lookup of the establishment form).
void estabelecimentos(Montador& m)
{
    const auto& a = m.args();
    m.linha("select distinct unidade_id as codigo, nome_fanta as nome, kuve as info1");
    m.linha("  from lmorv004");
    m.condicao("nome_fanta is not null");
    if (m.contexto().visaoHistorico && !a.Param2.isEmpty()) {
        const QString p = m.parametro(a.Param2);
        m.condicao(QStringLiteral("cmpt_ini <= %1").arg(p));
        m.condicao(QStringLiteral("cmpt_fim >= %1").arg(p));
    }
    if (a.FiltroSituacao == QLatin1String("1"))
        m.condicao("statusmov = %1", "1");
    else if (a.FiltroSituacao == QLatin1String("2"))
        m.condicao("statusmov <> %1", "1");
    m.pesquisa(a.Param1, {{0, "unidade_id", C::Igual},
                          {1, "nome_fanta", C::Contem},
                          {2, "kuve", C::Igual},
                          {3, "cnpj", C::Igual},
                          {4, "cpf", C::Igual},
                          {10, "codMunGest", C::Igual}});
}

// The establishments kept by one maintainer (its CNPJ).
void mantidos(Montador& m)
{
    m.linha("select kuve as codigo, nome_Fanta as nome");
    m.linha("  from lmorv004");
    m.condicao("cnpj_mant = %1", m.args().Param1);
}

// Providers of one specialised service and classification.
void prestadores(Montador& m)
{
    const auto& a = m.args();
    m.linha("select distinct kuve as codigo, nome_fanta as nome");
    m.linha("  from lmorv061");
    m.condicao("codservico = %1", a.Param1);
    m.condicao("cod_class = %1", a.Param2);
    m.pesquisa(a.Param3, {{1, "nome_fanta", C::ContemMaiusculas}, {2, "kuve", C::Igual}});
}

// The cooperatives of the country.
void cooperativas(Montador& m)
{
    m.linha("select distinct kuve as codigo, nome_fanta as nome, kuve as info1");
    m.linha("  from lmorv062");
    m.pesquisa(m.args().Param1, {{1, "nome_fanta", C::ContemTexto}, {2, "kuve", C::Igual}});
}

// The occupations of one cooperative.
void ocupacoesCooperativa(Montador& m)
{
    const auto& a = m.args();
    m.linha("select a.cod_cbo as codigo, b.descricao as nome");
    m.linha("  from lmorv062 a, nmorv026 b");
    m.condicao("a.kuve = %1", a.Param1);
    m.condicao("a.cod_cbo = b.cod_cbo");
    m.pesquisa(a.Param2, {{9, "a.cod_cbo", C::Contem}, {1, "b.descricao", C::Contem}});
}

// Establishments with teams of one municipality.
void estabelecimentosComEquipes(Montador& m)
{
    const auto& a = m.args();
    m.linha("select distinct kuve as codigo, nome_fanta as nome, kuve as info1");
    m.linha("  from lmorv060 a");
    m.condicao("cod_mun = %1", a.Param1);
    m.tiposEquipeA();
    m.pesquisa(a.Param3, {{1, "nome_fanta", C::Contem}, {2, "kuve", C::Igual}});
}

// Telehealth points of the national list.
void pontosTelessaude(Montador& m)
{
    m.linha("select kuve as codigo, nome_fanta as nome, cod_mun as info1");
    m.linha("  from nmorv082");
    m.condicao("nome_fanta is not null");
    m.condicao("tp_puv_nao_puv = 'S'");
    m.pesquisa(m.args().Param1, {{2, "kuve", C::Igual}, {1, "nome_fanta", C::Contem}, {10, "cod_mun", C::Igual}});
}

// Decentralised bases of the national list. The list has no KUVE column:
// the code is characters 7-13 of the base's establishment id, as in the
// next kind.
void basesNacionais(Montador& m)
{
    m.linha("select seq_base as codigo, ds_base as nome, cod_mun as info1");
    m.linha("  from nmorv083");
    m.condicao("ds_base is not null");
    m.pesquisa(m.args().Param1,
               {{2, "substring(unidade_id from 7 for 7)", C::Igual}, {1, "ds_base", C::Contem}, {10, "cod_mun", C::Igual}});
}

// Decentralised bases for one municipality (Param1): of its state for the
// subtypes 001 and 002, of the municipality itself for 003. The searched
// text comes in Param2, so that a search keeps the municipality.
void basesDescentralizadas(Montador& m)
{
    const auto& a = m.args();
    m.linha("select substring(a.unidade_id from 7 for 7) || '-' || a.seq_base as codigo, a.ds_base as nome,");
    m.linha("       a.cod_mun || '-' || b.nome_mun || '/' || b.uf as info1, a.unidade_id as info2");
    m.linha("  from nmorv083 a, nmorv005 b");
    m.condicao("a.cod_mun = b.cod_mun");
    m.condicao("a.ds_base is not null");
    const QString estado = m.parametro(a.Param1.left(2) + QLatin1Char('%'));
    const QString municipio = m.parametro(a.Param1);
    m.condicao(QStringLiteral("((a.cd_subtipo = '001' and a.cod_mun like %1)"
                              " or (a.cd_subtipo = '002' and a.cod_mun like %1)"
                              " or (a.cd_subtipo = '003' and a.cod_mun = %2))")
                   .arg(estado, municipio));
    m.pesquisa(a.Param2, {{2, "substring(a.unidade_id from 7 for 7)", C::Igual},
                          {1, "a.ds_base", C::Contem},
                          {10, "a.cod_mun", C::Contem}});
}

// Mobile land units of the register.
void unidadesMoveis(Montador& m)
{
    m.linha("select a.kuve as codigo, a.nome_fanta as nome, a.codmungest as info1");
    m.linha("  from lmorv004 a, lmorv052 b");
    m.condicao("a.unidade_id = b.unidade_id");
    m.condicao("a.tp_unid_id = b.tp_unid_id");
    m.condicao("a.tp_unid_id = '40'");
    m.condicao("b.cd_subtipo = '001'");
    m.pesquisa(m.args().Param1,
               {{1, "a.nome_fanta", C::Contem}, {2, "a.kuve", C::Igual}, {10, "a.codmungest", C::Igual}});
}

const std::initializer_list<Condicao> kCondicoesNacionais = {
    {2, "a.kuve", C::Igual}, {1, "a.nome_fanta", C::Contem}, {10, "a.cod_mun", C::Igual}};

// General hospitals of the manager's state.
void hospitaisReferencia(Montador& m)
{
    m.linha("select a.kuve as codigo, a.nome_fanta as nome, a.cod_mun as info1");
    m.linha("  from nmorv082 a, nmorv005 b");
    m.condicao("a.tp_unid_id = '05'");
    m.condicao("a.cod_mun = b.cod_mun");
    m.condicao("b.uf = %1", m.contexto().ufGestor);
    m.pesquisa(m.args().Param1, kCondicoesNacionais);
}

// Basic health units of one municipality.
void unidadesBasicasReferencia(Montador& m)
{
    const auto& a = m.args();
    m.linha("select a.kuve as codigo, a.nome_fanta as nome, a.cod_mun as info1");
    m.linha("  from nmorv082 a");
    m.condicao("a.tp_unid_id in ('01','02')");
    m.condicao("a.tp_puv_nao_puv = 'S'");
    m.condicao("a.cod_mun = %1", a.Param1);
    m.pesquisa(a.Param2, kCondicoesNacionais);
}

// Psychosocial care centres of the manager's state, with their professional.
void capsReferencia(Montador& m)
{
    m.linha("select a.kuve as codigo, a.nome_fanta as nome, a.cod_mun as info1, a.co_cpf as info2,");
    m.linha("       a.no_profissional as info3, a.co_cbo as info4, c.descricao as info5, a.ch_total as info6,");
    m.linha("       a.tp_puv_nao_puv as info7, a.ind_vinculacao as info8, a.co_profissional_puv as info9,");
    m.linha("       a.co_jux as info10, a.no_email as info11, a.nu_telefone as info12");
    m.linha("  from nmorv088 a, nmorv005 b, nmorv026 c");
    m.condicao("a.tp_unidade = '70'");
    m.condicao("a.cod_mun = b.cod_mun");
    m.condicao("b.uf = %1", m.contexto().ufGestor);
    m.condicao("a.co_cbo = c.cod_cbo");
    m.pesquisa(m.args().Param1, kCondicoesNacionais);
}

}  // namespace

QList<TipoPesquisa> TiposEstabelecimentos()
{
    return {
        {1001000, estabelecimentos},   {1003001, mantidos},
        {1001340, prestadores},        {1001470, cooperativas},
        {1001480, ocupacoesCooperativa}, {1003012, estabelecimentosComEquipes},
        {1001540, pontosTelessaude},   {1001550, basesNacionais},
        {1001560, basesDescentralizadas}, {1001570, unidadesMoveis},
        {1003021, hospitaisReferencia}, {1003022, unidadesBasicasReferencia},
        {1003023, capsReferencia},
    };
}

}  // namespace busca
