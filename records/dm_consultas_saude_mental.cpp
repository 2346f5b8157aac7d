// TdmConsultas: the mental-health lists of an establishment, whose records
// carry a responsible professional, a reference establishment and the
// municipalities they serve: shelter units (with their regional links),
// psychosocial-care structures and residential-regime modules; and the
// therapeutic residences' staff.
//
// A structure whose professional or occupation is missing from its table is
// still read (left joins), with those fields empty: dropping it would leave
// the list short and a save would then delete the row.
#include "foundation/dm_consultas.h"

#include "foundation/dm_main.h"
#include "platform/db/query.h"
#include "records/leitura.h"
#include "records/row_reader.h"

using records::codigoDescricao;
using records::RowReader;
using records::Trim;

namespace {

template <class R>
void completaResponsavel(R& r, const RowReader& l)
{
    r.ds_cbo = codigoDescricao(r.co_cbo, l.text(u"ds_dominio"), u" - ");
    r.lInfoBd = true;
}

}  // namespace

// The select of a structure table with its occupation and responsible professional.
template <class R>
QList<R> TdmConsultas::leEstruturas(const QString& tabela, const QString& ordem)
{
    const records::RowMap& m = records::rowMapOf<R>(bancoConsultas());
    db::Query& q = abreSublista(QStringLiteral("select %1, %2, b.descricao as ds_dominio from %3 a"
                                               " left join nmorv026 b on b.cod_cbo = a.co_cbo"
                                               " left join lmorv018 c on c.prof_id = a.co_profissional_puv"
                                               " where a.unidade_id = :unidade_id%4 order by %5")
                                    .arg(m.selectList(u"a"), m.selectJoined(u"c", QStringLiteral("LMORV018")), tabela,
                                         FiltroCompetencia(3), ordem.isEmpty() ? m.keyOrder(u"a") : ordem));
    return records::readAll<R>(m, q, Trim::Yes, completaResponsavel<R>);
}

// Every municipality row of the establishment in one of the two regional tables.
template <class R>
QList<R> TdmConsultas::leRegionais(const QString& tabela)
{
    const records::RowMap& m = records::rowMapOf<R>(bancoConsultas());
    db::Query& q = abreSublista(QStringLiteral("select distinct %1 from %2 a where a.unidade_id = :unidade_id%3 order by %4")
                                    .arg(m.selectList(u"a"), tabela, FiltroCompetencia(1), m.keyOrder(u"a")));
    return records::readAll<R>(m, q, Trim::Yes, [](R& r, const RowReader&) { r.lInfoBd = true; });
}

void TdmConsultas::CarregaUnidadesAcolhimento()
{
    TEstabelecimento& e = m_estabelecimento;
    if (e.unidade_id.isEmpty())
        return;
    e.unidades_acolhimento = leEstruturas<TUnidadeAcolhimento>(QStringLiteral("lmorv082"),
                                                               QStringLiteral("a.no_acolhimento, a.sq_acolhimento"));
    for (TUnidadeAcolhimento& u : e.unidades_acolhimento) {
        u.cg_horas = BuscaCargaHorariaVinculoRef(e.unidade_id, u.co_profissional_puv, u.co_cbo, u.ind_vinculacao,
                                                 u.tp_puv_nao_puv);
        u.no_ong = BuscaNomeOng(u.nu_cnpj_ong);
        u.nome_fanta_referencia = BuscaNomeFantaRef(u.co_kuve_referencia);
    }
    e.info_unidade.idUnidadeAcolhimento = int(e.unidades_acolhimento.size());
}

void TdmConsultas::CarregaRegionaisAcolhimento()
{
    TEstabelecimento& e = m_estabelecimento;
    if (e.unidade_id.isEmpty())
        return;
    const records::RowMap& m = records::rowMapOf<TUnidRegional_Unid_Acol>(bancoConsultas());
    QString colunas = m.selectList(u"a");
    const QString daUnidade = m.selectJoined(u"b", QStringLiteral("LMORV082"));
    if (!daUnidade.isEmpty())
        colunas += QStringLiteral(", ") + daUnidade;
    db::Query& q = abreSublista(QStringLiteral("select %1 from lmorv083 a"
                                               " left join lmorv082 b on b.unidade_id = a.unidade_id"
                                               "  and b.sq_acolhimento = a.sq_acolhimento"
                                               " where a.unidade_id = :unidade_id%2"
                                               " order by b.no_acolhimento, a.co_municipio, a.sq_acolhimento")
                                    .arg(colunas, FiltroCompetencia(2)));
    e.unid_regionais_acol = records::readAll<TUnidRegional_Unid_Acol>(
        m, q, Trim::Yes, [](TUnidRegional_Unid_Acol& r, const RowReader&) { r.lInfoBd = true; });
    e.info_unidade.idUnidRegional_Unid_Acol = int(e.unid_regionais_acol.size());
}

void TdmConsultas::CarregaAtencaoPsicossocial()
{
    TEstabelecimento& e = m_estabelecimento;
    if (e.unidade_id.isEmpty())
        return;
    e.atencao_psicossocial = leEstruturas<TAtencaoPsicossocial>(QStringLiteral("lmorv084"), QString());
    if (!e.atencao_psicossocial.isEmpty()) {
        // The municipality rows carry no key of their structure: every
        // structure of the establishment serves them all.
        const QList<TUnidRegional_Aten_Psico> regionais = leRegionais<TUnidRegional_Aten_Psico>(QStringLiteral("lmorv085"));
        for (TAtencaoPsicossocial& a : e.atencao_psicossocial) {
            a.cg_horas = BuscaCargaHorariaVinculoRef(e.unidade_id, a.co_profissional_puv, a.co_cbo, a.ind_vinculacao,
                                                     a.tp_puv_nao_puv);
            a.no_ong = BuscaNomeOng(a.nu_cnpj_ong);
            a.nome_fanta_referencia = BuscaNomeFantaRef(a.co_kuve_referencia);
            a.unidades_regionais = regionais;
        }
    }
    e.info_unidade.idAtencaoPsicossocial = int(e.atencao_psicossocial.size());
}

void TdmConsultas::CarregaRegimeResidencial()
{
    TEstabelecimento& e = m_estabelecimento;
    if (e.unidade_id.isEmpty())
        return;
    e.regime_residencial = leEstruturas<TRegimeResidencial>(QStringLiteral("lmorv086"), QString());
    if (!e.regime_residencial.isEmpty()) {
        const QList<TUnidRegional_RegimeResid> regionais =
            leRegionais<TUnidRegional_RegimeResid>(QStringLiteral("lmorv087"));
        for (TRegimeResidencial& r : e.regime_residencial) {
            r.cg_horas = BuscaCargaHorariaVinculoRef(e.unidade_id, r.co_profissional_puv, r.co_cbo, r.ind_vinculacao,
                                                     r.tp_puv_nao_puv);
            // The reference psychosocial centre and its professional, from the national list.
            r.co_cpf_caps_ref.clear();
            r.no_profissional_caps_ref.clear();
            r.no_email_caps_ref.clear();
            r.nu_telefone_caps_ref.clear();
            r.co_jux_caps_ref.clear();
            r.ch_total_caps_ref.clear();
            r.nome_fanta_caps_ref = BuscaProfRef(r.co_kuve_caps_ref, r.co_cpf_caps_ref, r.no_profissional_caps_ref,
                                                 r.no_email_caps_ref, r.nu_telefone_caps_ref, r.co_jux_caps_ref,
                                                 r.ch_total_caps_ref);
            r.ds_cbo_caps_ref = codigoDescricao(r.co_cbo_caps_ref, BuscaDescricaoCbo(r.co_cbo_caps_ref), u" - ");
            r.nome_fanta_unid_basica_ref = BuscaNomeFantaRef(r.co_kuve_unid_basica_ref);
            r.nome_fanta_hosp_geral_ref = BuscaNomeFantaRef(r.co_kuve_hosp_geral_ref);
            r.unidades_regionais = regionais;
        }
    }
    e.info_unidade.idRegimeResidencial = int(e.regime_residencial.size());
}

void TdmConsultas::CarregaProfResTerap()
{
    TEstabelecimento& e = m_estabelecimento;
    if (e.unidade_id.isEmpty())
        return;
    const records::RowMap& m = records::rowMapOf<TProfResTerap>(bancoConsultas());
    QString colunas = m.selectList(u"a");
    for (const auto& [alias, tabela] : {std::pair{u"b", QStringLiteral("LMORV039")}, {u"c", QStringLiteral("LMORV018")}}) {
        const QString juntas = m.selectJoined(alias, tabela);
        if (!juntas.isEmpty())
            colunas += QStringLiteral(", ") + juntas;
    }
    db::Query& q = abreSublista(QStringLiteral("select %1, d.descricao as ds_dominio from lmorv047 a"
                                               " left join lmorv039 b on b.unidade_id = a.unidade_id"
                                               "  and b.sq_residencia = a.sq_residencia"
                                               " left join lmorv018 c on c.prof_id = a.prof_id"
                                               " left join nmorv026 d on d.cod_cbo = a.cod_cbo"
                                               " where a.unidade_id = :unidade_id%2"
                                               " order by b.nm_referencia, c.nome_prof, %3")
                                    .arg(colunas, FiltroCompetencia(3), m.keyOrder(u"a")));
    e.prof_res_terap = records::readAll<TProfResTerap>(m, q, Trim::Yes, [](TProfResTerap& r, const RowReader& l) {
        r.ds_cbo = codigoDescricao(r.cod_cbo, l.text(u"ds_dominio"), u" - ");
        r.lInfoBd = true;
    });
    e.info_unidade.idProfResTerapeutica = int(e.prof_res_terap.size());
}

TProfResTerap TdmConsultas::LeProfResTerap(const db::Query& query)
{
    TProfResTerap r;
    const RowReader l(records::rowMapOf<TProfResTerap>(bancoConsultas()), query);
    l.read(r);
    r.ds_cbo = codigoDescricao(r.cod_cbo, l.text(u"ds_dominio"), u" - ");
    r.lInfoBd = true;
    return r;
}
