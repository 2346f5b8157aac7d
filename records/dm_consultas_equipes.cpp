// TdmConsultas: the establishment's health teams with their links to
// family-health teams, health-academy links, served municipalities and
// members (with their differentiated hours and complementary-care codes),
// and the lookups that complete them. The consistency rules of teams read
// every derived field filled here.
#include "foundation/dm_consultas.h"

#include "foundation/dm_main.h"
#include "platform/db/query.h"
#include "records/row_reader.h"

using records::RowReader;
using records::Trim;

namespace {

QString comJuntas(const records::RowMap& m, QStringView alias, const QString& tabela)
{
    QString colunas = m.selectList(u"a");
    const QString juntas = m.selectJoined(alias, tabela);
    if (!juntas.isEmpty())
        colunas += QStringLiteral(", ") + juntas;
    return colunas;
}

// The slots of a member that its differentiated-hours rows fill, by type:
// "01" and "02" take the register code, "03" to "09" the hours.
void preencheCargaDiferenciada(TProfEquipe& p, const TKuveCHDiferenciada& c)
{
    QString TProfEquipe::*const horas[] = {
        &TProfEquipe::choutroschdifer_resmed, &TProfEquipe::chdifer_ResMedFam,    &TProfEquipe::chdifer_ResMult,
        &TProfEquipe::chdifer_RedeUrgencia,   &TProfEquipe::chdifer_EspecSaudeFam, &TProfEquipe::chdifer_EducPermanente,
        &TProfEquipe::chdifer_ApoioMatricial,
    };
    bool ok = false;
    const int tipo = c.tp_chdifer.toInt(&ok);
    if (!ok || c.tp_chdifer.size() != 2)
        return;
    if (tipo == 1)
        p.kuve1chdifer_sistpenit = c.kuve_chdifer;
    else if (tipo == 2)
        p.kuve1chdifer_hpp = c.kuve_chdifer;
    else if (tipo >= 3 && tipo <= 9)
        p.*horas[tipo - 3] = c.cghoraoutr;
}

}  // namespace

void TdmConsultas::CarregaEquipes()
{
    TEstabelecimento& e = m_estabelecimento;
    if (e.unidade_id.isEmpty())
        return;
    const schema::DatabaseId banco = bancoConsultas();
    const records::RowMap& m = records::rowMapOf<TEquipe>(banco);
    db::Query& q = abreSublista(QStringLiteral("select %1, b.ds_equipe as ds_equipe from lmorv037 a"
                                               " left join nmorv046 b on b.tp_equipe = a.tp_equipe"
                                               " where a.unidade_id = :unidade_id%2"
                                               " order by a.cod_mun, a.cod_area, a.seq_equipe")
                                    .arg(m.selectList(u"a"), FiltroCompetencia(1)));
    e.equipes = records::readAll<TEquipe>(m, q, Trim::Yes, [](TEquipe& t, const RowReader&) {
        // The movement status of a team is kept by the consistency run, not by the record.
        t.statusmov.clear();
    });
    for (TEquipe& t : e.equipes) {
        t.ds_area = BuscaAreaEquipe(t.cod_mun, t.cod_area, t.cd_segmento);
        t.ds_segmento = BuscaDescSegmento(t.cod_mun, t.cd_segmento);
        t.tp_segmento = BuscaTipoSegmento(t.cod_mun, t.cd_segmento);
        t.ds_sub_tipo_equipe = BuscaDescSubTipoEquipe(t.co_sub_tipo_equipe);
        t.ds_tipo_desativ = BuscaDescTipoDesativEquipe(t.cd_tipo_desativ);
        t.ds_motivo_desativ = BuscaDescMotivoDesativEquipe(t.cd_motivo_desativ);
        carregaListasEquipe(t);
    }
    e.info_unidade.idEquipes = int(e.equipes.size());
}

db::Query& TdmConsultas::abreListaEquipe(const QString& sql, const TEquipe& equipe, const QString* profId)
{
    db::Query& q = consultaModulo(sql);
    vincula(q, QStringLiteral("cod_mun"), equipe.cod_mun);
    vincula(q, QStringLiteral("cod_area"), equipe.cod_area);
    vincula(q, QStringLiteral("seq_equipe"), equipe.seq_equipe);
    if (profId)
        vincula(q, QStringLiteral("prof_id"), *profId);
    VinculaFiltroCompetencia(q);
    executa(q);
    return q;
}

void TdmConsultas::carregaListasEquipe(TEquipe& t)
{
    const schema::DatabaseId banco = bancoConsultas();
    const QString daEquipe = QStringLiteral(" where a.cod_mun = :cod_mun and a.cod_area = :cod_area"
                                            " and a.seq_equipe = :seq_equipe");
    const QString filtro1 = FiltroCompetencia(1);

    const records::RowMap& mw = records::rowMapOf<TVincWIB_KIRT>(banco);
    db::Query& qw = abreListaEquipe(QStringLiteral("select %1, b.ds_equipe as ds_equipe from lmorv059 a"
                                                   " left join nmorv046 b on b.tp_equipe = a.tp_equipe_wib%2%3"
                                                   " order by %4")
                                        .arg(mw.selectList(u"a"), daEquipe, filtro1, mw.keyOrder(u"a")),
                                    t, nullptr);
    t.vinculos_wib = records::readAll<TVincWIB_KIRT>(mw, qw);

    const records::RowMap& ma = records::rowMapOf<TVincKIRT_Acad_Saude>(banco);
    db::Query& qa = abreListaEquipe(
        QStringLiteral("select %1, (select first 1 n.nome_fanta from lmorv004 n where n.kuve = a.kuve) as nome_fanta"
                       " from lmorv077 a%2%3 order by %4")
            .arg(ma.selectList(u"a"), daEquipe, filtro1, ma.keyOrder(u"a")),
        t, nullptr);
    t.academias_saude = records::readAll<TVincKIRT_Acad_Saude>(ma, qa);

    const records::RowMap& mm = records::rowMapOf<TMunAtendido>(banco);
    db::Query& qm = abreListaEquipe(QStringLiteral("select %1 from lmorv076 a%2%3 order by %4")
                                        .arg(mm.selectList(u"a"), daEquipe, filtro1, mm.keyOrder(u"a")),
                                    t, nullptr);
    t.municipios_atendidos = records::readAll<TMunAtendido>(mm, qm);

    const records::RowMap& mp = records::rowMapOf<TProfEquipe>(banco);
    db::Query& qp = abreListaEquipe(QStringLiteral("select %1 from lmorv038 a left join lmorv018 b on b.prof_id = a.prof_id"
                                                   "%2%3 order by %4")
                                        .arg(comJuntas(mp, u"b", QStringLiteral("LMORV018")), daEquipe,
                                             FiltroCompetencia(2), mp.keyOrder(u"a")),
                                    t, nullptr);
    t.profissionais = records::readAll<TProfEquipe>(mp, qp);
    for (TProfEquipe& p : t.profissionais)
        completaMembro(t, p);
}

void TdmConsultas::completaMembro(const TEquipe& t, TProfEquipe& p)
{
    p.ds_cbo = BuscaDescricaoCbo(p.cod_cbo);
    p.ds_cbo_ch_compl = BuscaDescricaoCbo(p.cod_cbo_ch_compl);
    p.cpf_prof_ch_compl = BuscaCpfProf(p.prof_id_ch_compl);
    p.nome_prof_ch_compl = BuscaNomeProf(QString(), p.prof_id_ch_compl);
    BuscaCargaHorariaVinculo(p.unidade_id, p.prof_id, p.cod_cbo, p.ind_vinc, p.tp_puv_nao_puv, p.cg_horaamb,
                             p.cghorahosp, p.cghoraoutr);
    p.st_residente =
        VinculoEhResidente(p.unidade_id, p.prof_id, p.cod_cbo, p.ind_vinc, p.tp_puv_nao_puv) ? QStringLiteral("1")
                                                                                            : QStringLiteral("2");
    p.st_programa_a = BuscaMunProgramaA(p.cpf_prof, p.co_mun_programa_a) ? QStringLiteral("1") : QStringLiteral("2");
    p.st_programa_b = BuscaMunProgramaB(p.cpf_prof, p.co_mun_programa_b) ? QStringLiteral("1") : QStringLiteral("2");

    const schema::DatabaseId banco = bancoConsultas();
    const QString doMembro = QStringLiteral(" where a.cod_mun = :cod_mun and a.cod_area = :cod_area"
                                            " and a.seq_equipe = :seq_equipe and a.prof_id = :prof_id");
    const QString filtro1 = FiltroCompetencia(1);

    const records::RowMap& mc = records::rowMapOf<TKuveCHDiferenciada>(banco);
    db::Query& qc = abreListaEquipe(QStringLiteral("select %1 from lmorv043 a%2%3 order by %4")
                                        .arg(mc.selectList(u"a"), doMembro, filtro1, mc.keyOrder(u"a")),
                                    t, &p.prof_id);
    p.ch_diferenciada = records::readAll<TKuveCHDiferenciada>(mc, qc);
    for (const TKuveCHDiferenciada& c : p.ch_diferenciada)
        preencheCargaDiferenciada(p, c);  // a later row of a type overwrites an earlier one

    const records::RowMap& mk = records::rowMapOf<TKuveAtendCompProf>(banco);
    db::Query& qk = abreListaEquipe(QStringLiteral("select %1 from lmorv044 a%2%3 order by %4")
                                        .arg(mk.selectList(u"a"), doMembro, filtro1, mk.keyOrder(u"a")),
                                    t, &p.prof_id);
    p.atend_comp = records::readAll<TKuveAtendCompProf>(mk, qk);
    // Three slots: the first, the second and the fourth row's code.
    p.kuve_atendcomp1 = p.atend_comp.size() > 0 ? p.atend_comp.at(0).kuve_atendcomp : QString();
    p.kuve_atendcomp2 = p.atend_comp.size() > 1 ? p.atend_comp.at(1).kuve_atendcomp : QString();
    p.kuve_atendcomp3 = p.atend_comp.size() > 3 ? p.atend_comp.at(3).kuve_atendcomp : QString();
}
