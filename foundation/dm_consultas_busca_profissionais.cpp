// Search kinds of professionals (a = LMORV018 professionals, b = LMORV021
// bonds unless said otherwise).
#include "foundation/dm_consultas_busca_montador.h"

namespace busca {

namespace {

using C = Comparacao;

void colunasProfissional(Montador& m)
{
    m.linha("select distinct a.cpf_prof as codigo, a.nome_prof as nome, a.cod_jux as jux, a.prof_id as info1");
}

// Every professional of the register. The occupation is searched only where
// the statement holds the bonds.
void profissionais(Montador& m)
{
    colunasProfissional(m);
    m.linha("  from lmorv018 a");
    m.condicao("a.nome_prof is not null");
    m.pesquisa(m.args().Param2,
               {{1, "a.nome_prof", C::Contem}, {4, "a.cpf_prof", C::Contem}, {14, "a.cod_jux", C::Contem}});
}

// The professionals bound to one establishment (Param1).
void profissionaisEstabelecimento(Montador& m)
{
    colunasProfissional(m);
    m.linha("  from lmorv018 a, lmorv021 b");
    m.condicao("a.prof_id = b.prof_id");
    m.condicao("b.unidade_id = %1", m.args().Param1);
    m.competencia(2);
}

void pesquisaComOcupacao(Montador& m)
{
    m.pesquisa(m.args().Param2, {{1, "a.nome_prof", C::Contem},
                                 {4, "a.cpf_prof", C::Contem},
                                 {14, "a.cod_jux", C::Contem},
                                 {9, "b.cod_cbo", C::Contem}});
}

void vinculados(Montador& m)
{
    profissionaisEstabelecimento(m);
    pesquisaComOcupacao(m);
}

// Candidates for the person responsible for an establishment of the type in
// Param3: clinical directors (occupation 131205) or everybody else.
void responsaveis(Montador& m)
{
    profissionaisEstabelecimento(m);
    const QString tipo = m.contexto().tipoResponsavel ? m.contexto().tipoResponsavel(m.args().Param3) : QString();
    if (tipo.startsWith(QLatin1Char('D')))
        m.condicao("b.cod_cbo = '131205'");
    else if (tipo.startsWith(QLatin1Char('G')))
        m.condicao("b.cod_cbo <> '131205'");
    pesquisaComOcupacao(m);
}

// The bonds of one establishment with occupation and hours. While a history
// competence is selected a version counts when it began at or before it and
// ends after it.
void vinculosEstabelecimento(Montador& m)
{
    const auto& a = m.args();
    m.linha("select distinct a.cpf_prof as codigo, a.nome_prof as nome, b.cod_cbo as info1, c.descricao as info2,");
    m.linha("       b.CG_HoraAmb as info3, b.CGHoraHosp as info4, b.CGHoraOutr as info5, b.tp_puv_nao_puv as info6,");
    m.linha("       b.ind_vinc as info7, a.prof_id as info8, a.cod_jux as info9, a.no_email as info10,");
    m.linha("       a.telefone as info11");
    m.linha("  from lmorv018 a, lmorv021 b, nmorv026 c");
    m.condicao("a.prof_id = b.prof_id");
    m.condicao("b.unidade_id = %1", a.Param1);
    m.condicao("b.cod_cbo = c.cod_cbo");
    const QString h = m.contexto().competenciaHist;
    if (!h.isEmpty()) {
        const QString p = m.parametro(h);
        m.condicao(QStringLiteral("a.cmpt_ini <= %1 and a.cmpt_fim > %1").arg(p));
        m.condicao(QStringLiteral("b.cmpt_ini <= %1 and b.cmpt_fim > %1").arg(p));
    }
    pesquisaComOcupacao(m);
    m.ordemPropria("c.descricao, a.nome_prof");
}

// Members of the teams (b LMORV038, c LMORV037, d NMORV026, e NMORV046,
// f LMORV021): those with a bond row, and those with none at all.
void membrosSemVinculo(Montador& m, const QString& colunas)
{
    m.uniao(" union all");
    m.linha(colunas);
    m.linha("  from lmorv018 a, lmorv038 b, lmorv037 c, nmorv026 d, nmorv046 e");
}

void semVinculo(Montador& m)
{
    m.condicao("not exists (select 1 from lmorv021 g where g.prof_id = a.prof_id)");
}

// Team members of one establishment, by team.
void equipesProfissionais(Montador& m)
{
    const QString& unidade = m.args().Param1;
    m.linha("select distinct e.ds_equipe as info6, c.nm_referencia as info7, a.cpf_prof as codigo, a.nome_prof as nome,");
    m.linha("       b.cod_cbo as info1, d.descricao as info2, f.cg_horaamb as info3, f.cghorahosp as info4,");
    m.linha("       f.cghoraoutr as info5");
    m.linha("  from lmorv018 a, lmorv038 b, lmorv037 c, nmorv026 d, nmorv046 e, lmorv021 f");
    m.condicao("a.prof_id = b.prof_id");
    m.condicao("b.prof_id = f.prof_id");
    m.condicao("b.unidade_id = f.unidade_id");
    m.condicao("f.unidade_id = %1", unidade);
    m.condicao("b.cod_mun = c.cod_mun and b.cod_area = c.cod_area and b.seq_equipe = c.seq_equipe");
    m.condicao("b.cod_cbo = d.cod_cbo");
    m.condicao("c.tp_equipe = e.tp_equipe");
    m.competencia(7);
    membrosSemVinculo(m, "select distinct e.ds_equipe, c.nm_referencia, a.cpf_prof, a.nome_prof, b.cod_cbo, "
                         "d.descricao, 0, 0, 0");
    m.condicao("a.prof_id = b.prof_id");
    m.condicao("b.unidade_id = %1", unidade);
    m.condicao("b.cod_mun = c.cod_mun and b.cod_area = c.cod_area and b.seq_equipe = c.seq_equipe");
    m.condicao("b.cod_cbo = d.cod_cbo");
    m.condicao("c.tp_equipe = e.tp_equipe");
    semVinculo(m);
    m.competencia(6);
    m.ordem(6);
}

// The members of one team (municipality Param1, area Param2, sequence
// Param3). The teams table is tied to the members only through the team
// type; the distinct keeps one row per member and occupation.
void profissionaisEquipe(Montador& m)
{
    const auto& a = m.args();
    const QString mun = m.parametro(a.Param1);
    const QString area = m.parametro(a.Param2);
    const QString seq = m.parametro(a.Param3);
    const QString equipe = QStringLiteral("b.cod_mun = %1 and b.cod_area = %2 and b.seq_equipe = %3").arg(mun, area, seq);
    m.linha("select distinct a.cpf_prof as codigo, a.nome_prof as nome, b.cod_cbo as info1, d.descricao as info2,");
    m.linha("       f.cg_horaamb as info3, f.cghorahosp as info4, f.cghoraoutr as info5,");
    m.linha("       f.tp_puv_nao_puv as info6, f.ind_vinc as info7");
    m.linha("  from lmorv018 a, lmorv038 b, lmorv037 c, nmorv026 d, nmorv046 e, lmorv021 f");
    m.condicao("a.prof_id = b.prof_id");
    m.condicao("b.prof_id = f.prof_id");
    m.condicao("b.unidade_id = f.unidade_id");
    m.condicao(equipe);
    m.condicao("b.cod_cbo = d.cod_cbo");
    m.condicao("c.tp_equipe = e.tp_equipe");
    m.competencia(7);
    membrosSemVinculo(m, "select distinct a.cpf_prof, a.nome_prof, b.cod_cbo, d.descricao, 0, 0, 0, ' ', ' '");
    m.condicao("a.prof_id = b.prof_id");
    m.condicao(equipe);
    m.condicao("b.cod_cbo = d.cod_cbo");
    m.condicao("c.tp_equipe = e.tp_equipe");
    semVinculo(m);
    m.competencia(6);
}

// Preceptors, with the establishment of their bond.
void preceptores(Montador& m)
{
    m.linha("select distinct a.cpf_prof as codigo, a.nome_prof as nome, a.cod_jux as jux, a.prof_id as info1,");
    m.linha("       c.kuve as info2, c.nome_Fanta as info3");
    m.linha("  from lmorv018 a, lmorv021 b, lmorv004 c");
    m.condicao("a.prof_id = b.prof_id");
    m.condicao("b.tp_preceptor = '1'");
    m.condicao("b.unidade_id = c.unidade_id");
    m.pesquisa(m.args().Param1,
               {{1, "a.nome_prof", C::Contem}, {4, "a.cpf_prof", C::Contem}, {14, "a.cod_jux", C::Contem}});
}

// The occupations of one professional (Param2) at one establishment (Param1).
void especialidades(Montador& m)
{
    const auto& a = m.args();
    m.linha("select distinct a.cod_cbo as codigo, b.descricao as nome, a.tp_puv_nao_puv as info1,");
    m.linha("       a.n_registro as info2, a.ind_vinc as info3");
    m.linha("  from lmorv021 a, nmorv026 b");
    m.condicao("a.unidade_id = %1", a.Param1);
    m.condicao("a.prof_id = %1", a.Param2);
    m.condicao("a.cod_cbo = b.cod_cbo");
}

}  // namespace

QList<TipoPesquisa> TiposProfissionais()
{
    return {
        {1002000, profissionais},          {1002010, vinculados},
        {1002014, responsaveis},           {1002011, vinculosEstabelecimento},
        {1002012, equipesProfissionais},   {1002013, profissionaisEquipe},
        {1002015, preceptores},            {1002100, especialidades},
    };
}

}  // namespace busca
