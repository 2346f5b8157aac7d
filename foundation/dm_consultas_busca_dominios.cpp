// Search kinds of the national domain tables, the consistency messages,
// qualifications and incentives, the indigenous health mapping, banks,
// maintainers and third parties.
#include "foundation/dm_consultas_busca_montador.h"

namespace busca {

namespace {

using C = Comparacao;

void atividadesPrestadas(Montador& m)
{
    m.linha("select codatprest as codigo, descricao as nome");
    m.linha("  from nmorv004");
    m.ordem(1);
}

void convenios(Montador& m)
{
    m.linha("select cod_conven as codigo, descricao as nome, descricao");
    m.linha("  from nmorv003");
    m.ordem(1);
}

// Bond category, type and subtype in one row; the subtypes coded 000000
// stand alone and are described by their own text.
void vinculacoes(Montador& m)
{
    m.linha("select c.ind_vinc as codigo,");
    m.linha("       a.ds_vinculacao || ' / ' || b.ds_vinculo || ' / ' || c.ds_subvinculo as nome,");
    m.linha("       a.cd_vinculacao || '-' || a.ds_vinculacao as info1, b.tp_vinculo || '-' || b.ds_vinculo as info2,");
    m.linha("       c.tp_subvinculo || '-' || c.ds_subvinculo as info3");
    m.linha("  from nmorv056 a, nmorv057 b, nmorv058 c");
    m.condicao("a.cd_vinculacao = b.cd_vinculacao");
    m.condicao("b.cd_vinculacao = c.cd_vinculacao");
    m.condicao("b.tp_vinculo = c.tp_vinculo");
    m.uniao(" union");
    m.linha("select ind_vinc, ds_subvinculo || ' / ' || ds_subvinculo || ' / ' || ds_subvinculo,");
    m.linha("       cd_vinculacao || '-' || ds_subvinculo, tp_vinculo || '-' || ds_subvinculo,");
    m.linha("       tp_subvinculo || '-' || ds_subvinculo");
    m.linha("  from nmorv058");
    m.condicao("ind_vinc = '000000'");
    m.ordem(4);
}

void ocupacoes(Montador& m)
{
    m.linha("select cod_cbo as codigo, descricao as nome, indprofiss as info1");
    m.linha("  from nmorv026");
    m.pesquisa(m.args().Param1, {{9, "cod_cbo", C::Contem}, {1, "descricao", C::Contem}}, true);
}

void servicosClassificacoesAtividades(Montador& m)
{
    m.linha("select cd_serv, cd_class, sequencial, cd_ativ");
    m.linha("  from nmorv041");
    m.ordem(0);
}

void servicosComplementares(Montador& m, const char* indicador)
{
    m.linha("select codservcom as codigo, codservcom || '-' || descricao as nome");
    m.linha("  from nmorv022");
    m.condicao(QStringLiteral("indservcom = '%1'").arg(QLatin1String(indicador)));
}

void leitos(Montador& m)
{
    m.linha("select cod_leito as codigo, cod_leito || '-' || desc_leito as nome, ind_leito as info1");
    m.linha("  from nmorv001");
    m.condicao("ind_leito = %1", m.args().Param1);
}

void equipamentos(Montador& m)
{
    m.linha("select cod_equip as codigo, cod_equip || '-' || descricao as nome");
    m.linha("  from nmorv023");
    m.condicao("codtpequip = %1", m.args().Param1);
}

void servicosEspecializados(Montador& m)
{
    m.linha("select codservico as codigo, descricao as nome");
    m.linha("  from nmorv019");
    m.pesquisa(m.args().Param1, {{1, "descricao", C::Contem}, {0, "codservico", C::Igual}});
}

// The classifications of one service (Param1).
void classificacoes(Montador& m)
{
    m.linha("select codclaserv as codigo, descricao as nome");
    m.linha("  from nmorv018");
    m.condicao("codservico = %1", m.args().Param1);
}

void instalacoes(Montador& m)
{
    const auto& a = m.args();
    m.linha("select cod_instal as codigo, cod_instal || '-' || descricao as nome");
    m.linha("  from nmorv021");
    m.condicao("CodSubTipo = %1", a.Param1);
    m.condicao("ind_TpInst = %1", a.Param2);
}

void servicosApoio(Montador& m)
{
    m.linha("select codservico as codigo, codservico || '-' || descricao as nome");
    m.linha("  from nmorv015");
}

void motivosDesativacao(Montador& m)
{
    m.linha("select cd_motivo_desab as codigo, ds_motivo_desab as nome");
    m.linha("  from nmorv049");
}

// The services and classifications of one establishment (Param1).
void servicosEstabelecimento(Montador& m)
{
    m.linha("select distinct a.codservico || '-' || b.descricao as CODIGO, a.cod_class || '-' || c.descricao as NOME,");
    m.linha("       a.codservico as info1, a.cod_class as info2");
    m.linha("  from lmorv032 a, nmorv019 b, nmorv018 c");
    m.condicao("a.unidade_id = %1", m.args().Param1);
    m.condicao("a.codservico = b.codservico");
    m.condicao("a.codservico = c.codservico");
    m.condicao("a.cod_class = c.codclaserv");
    m.ordemPropria("a.codservico, a.cod_class");
}

void visoes(Montador& m)
{
    m.linha("select cod_visao as codigo, descricao as nome");
    m.linha("  from gmorv001");
}

// The consistency messages (the glossary of the main window).
void mensagens(Montador& m)
{
    m.linha("select cod_mens as codigo, mensagem as nome, descricao as info1");
    m.linha("  from mensagem");
    m.pesquisa(m.args().Param1, {{0, "cod_mens", C::Igual}, {1, "mensagem", C::ContemMaiusculas}});
}

// Qualifications, contractual rules, management contracts, incentives and
// adhesions: a type filter from Param1 (federal "1", local "2", both when
// empty), the searched text in Param2.
struct Incentivos {
    const char* tabela;
    const char* codigo;
    const char* nome;
    const char* tipo;      // the type column; none for 1003008
    const char* prefixo;   // the code's fixed prefix, or none
};

void incentivos(Montador& m, const Incentivos& t)
{
    const auto& a = m.args();
    m.linha(QStringLiteral("select %1 as codigo, %2 as nome").arg(QLatin1String(t.codigo), QLatin1String(t.nome)));
    m.linha(QStringLiteral("  from %1").arg(QLatin1String(t.tabela)));
    if (t.prefixo)
        m.condicao(QStringLiteral("%1 like '%2%'").arg(QLatin1String(t.codigo), QLatin1String(t.prefixo)));
    if (t.tipo) {
        if (!a.Param1.trimmed().isEmpty())
            m.condicao(QLatin1String(t.tipo) + QStringLiteral(" = %1"), a.Param1);
        else
            m.condicao(QLatin1String(t.tipo) + QStringLiteral(" in ('1', '2')"));
    }
    if (a.Param2.isEmpty())
        return;
    if (a.CampoPesquisa == 13)
        m.condicao(QLatin1String(t.codigo) + QStringLiteral(" = %1"), a.Param2);
    else if (a.CampoPesquisa == 1)
        m.condicao(QLatin1String(t.nome) + QStringLiteral(" like %1"), QLatin1Char('%') + a.Param2 + QLatin1Char('%'));
}

const Incentivos kHabilitacoes{"nmorv051", "cd_habilitacao", "ds_habilitacao", "tp_habilitacao", nullptr};
const Incentivos kRegras{"nmorv052", "cd_regra", "ds_regra", "tp_regra", nullptr};
const Incentivos kGestao{"nmorv054", "cd_gestao", "ds_gestao", "tp_gestao", nullptr};
const Incentivos kAdesao{"nmorv069", "co_adesao", "ds_adesao", "tp_adesao", nullptr};
const Incentivos kIncentivos{"nmorv059", "cd_IntegraPuv", "ds_IntegraPuv", nullptr, nullptr};
const Incentivos kNaoRedes{"nmorv059", "cd_IntegraPuv", "ds_IntegraPuv", "tp_IntegraPuv", "81"};
const Incentivos kRedes{"nmorv059", "cd_IntegraPuv", "ds_IntegraPuv", "tp_IntegraPuv", "82"};

// Villages and base poles of one municipality (Param1).
void aldeias(Montador& m)
{
    const auto& a = m.args();
    m.linha("select distinct CD_ALDEIA as codigo, ALDEIA as nome");
    m.linha("  from lmorv064");
    m.condicao("IBGE_MUNICIPIO_ALDEIA = %1", a.Param1);
    m.pesquisa(a.Param2, {{13, "CD_ALDEIA", C::Igual}, {1, "ALDEIA", C::Contem}});
}

void polosBase(Montador& m)
{
    const auto& a = m.args();
    m.linha("select distinct CODIGO_POLO as codigo, POLO_BASE as nome");
    m.linha("  from lmorv064");
    m.condicao("IBGE_MUNICIPIO_POLO = %1", a.Param1);
    m.pesquisa(a.Param2, {{13, "CODIGO_POLO", C::Igual}, {1, "POLO_BASE", C::Contem}});
}

// The whole mapping, browsed only.
void mapeamentoIndigena(Montador& m)
{
    m.linha("select a.ibge_municipio_dsei || ' - ' || b.nome_mun || ' / ' || b.uf as municipio_dsei,");
    m.linha("       a.codigo_dsei || ' - ' || a.dsei as dsei,");
    m.linha("       a.ibge_municipio_polo || ' - ' || c.nome_mun || ' / ' || c.uf as municipio_polo,");
    m.linha("       a.codigo_polo || ' - ' || a.polo_base as polo_base,");
    m.linha("       a.ibge_municipio_aldeia || ' - ' || d.nome_mun || ' / ' || d.uf as municipio_aldeia,");
    m.linha("       a.cd_aldeia || ' - ' || a.aldeia as aldeia");
    m.linha("  from lmorv064 a");
    m.linha("  join nmorv005 b on b.cod_mun = a.ibge_municipio_dsei");
    m.linha("  join nmorv005 c on c.cod_mun = a.ibge_municipio_polo");
    m.linha("  join nmorv005 d on d.cod_mun = a.ibge_municipio_aldeia");
    m.ordemPropria("1");
}

void bancos(Montador& m)
{
    m.linha("select cod_banco as codigo, descricao as nome");
    m.linha("  from lmorv023");
}

// The agencies of one bank (Param1), or of every bank when none is given.
void agencias(Montador& m)
{
    const auto& a = m.args();
    m.linha("select num_agen as codigo, nome_agenc as nome, uf_agenc as info1, cod_banco as info2");
    m.linha("  from lmorv024");
    if (!a.Param1.isEmpty())
        m.condicao("cod_banco = %1", a.Param1);
    m.pesquisa(a.Param2, {{0, "num_agen", C::Igual}, {1, "nome_agenc", C::ContemMaiusculas}});
}

void mantenedoras(Montador& m)
{
    m.linha("select cnpj_mant as codigo, r_social as nome");
    m.linha("  from lmorv005");
    m.pesquisa(m.args().Param1, {{1, "r_social", C::Contem}, {3, "cnpj_mant", C::Contem}}, true);
}

void administracaoTerceirizada(Montador& m)
{
    m.linha("select NU_CNPJ_ADM as codigo, NO_EMPRESARIAL as nome, NO_LOGRADOURO as info3,");
    m.linha("       NU_LOGRADOURO as info4, NO_BAIRRO as info5, CO_MUNICIPIO as info6, CO_DDD_TEL as info7,");
    m.linha("       NU_TELEFONE as info8, CO_DDD_FAX as info9, NU_FAX as info10, CO_NATUREZA_JUR as info11");
    m.linha("  from NMORV101");
    m.pesquisa(m.args().Param1, {{1, "NO_EMPRESARIAL", C::Contem}, {3, "NU_CNPJ_ADM", C::Contem}}, true);
}

void organizacoesSociais(Montador& m)
{
    m.linha("select nu_cnpj_ong as codigo, no_razao_social_ong as nome, no_fantasia_ong as info1");
    m.linha("  from NMORV087");
    m.pesquisa(m.args().Param1, {{3, "nu_cnpj_ong", C::Contem},
                                 {6, "no_razao_social_ong", C::Contem},
                                 {5, "no_fantasia_ong", C::Contem}});
}

}  // namespace

QList<TipoPesquisa> TiposDominios()
{
    return {
        {1001040, atividadesPrestadas},
        {1001050, convenios},
        {1001114, vinculacoes},
        {1001150, ocupacoes},
        {1001151, servicosClassificacoesAtividades},
        {1001180, [](Montador& m) { servicosComplementares(m, "1"); }},
        {1001220, [](Montador& m) { servicosComplementares(m, "2"); }},
        {1001200, [](Montador& m) { servicosComplementares(m, "3"); }},
        {1001230, leitos},
        {1001250, equipamentos},
        {1001270, servicosEspecializados},
        {10213155, classificacoes},
        {1001290, instalacoes},
        {1001310, servicosApoio},
        {1001400, motivosDesativacao},
        {1001520, servicosEstabelecimento},
        {4002000, visoes},
        {3005000, mensagens},
        {1003004, [](Montador& m) { incentivos(m, kHabilitacoes); }},
        {1003005, [](Montador& m) { incentivos(m, kRegras); }},
        {1003006, [](Montador& m) { incentivos(m, kGestao); }},
        {1003017, [](Montador& m) { incentivos(m, kAdesao); }},
        {1003008, [](Montador& m) { incentivos(m, kIncentivos); }},
        {1003009, [](Montador& m) { incentivos(m, kNaoRedes); }},
        {1003010, [](Montador& m) { incentivos(m, kRedes); }},
        {1003014, aldeias},
        {1003015, polosBase},
        {1003016, mapeamentoIndigena},
        {1001380, bancos},
        {1001390, agencias},
        {1003000, mantenedoras},
        {1003024, administracaoTerceirizada},
        {1003020, organizacoesSociais},
    };
}

}  // namespace busca
