// TdmConsultas: the establishment's sub-list loaders. Each reads its child
// table for the cached establishment into its list, through the record's
// RowMap: every column of the table into the field of its name, trimmed; the
// national descriptions come in by left joins, so a code without a
// description still reads its row (its description then ends in the hyphen).
#include "foundation/dm_consultas.h"

#include "foundation/dm_main.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "records/leitura.h"
#include "records/row_reader.h"

using records::codigoDescricao;
using records::RowReader;
using records::Trim;

namespace {

// The table's primary key as an order, for the lists whose order the
// register leaves open: a load gives the same list every time.
template <class R>
void marcaDoBanco(R& r, const RowReader&)
{
    r.lInfoBd = true;
}

template <class R>
void comoLido(R&, const RowReader&)
{
}

// The competence range of the domain row joined as "b", where the database
// read holds it (the history database's copies of these tables do not).
QString vigenciaDominio(schema::DatabaseId banco, const char* tabela)
{
    const schema::Table* t = schema::table(banco, QString::fromLatin1(tabela));
    if (t && t->column(QStringLiteral("VIGENCIA_INI")) && t->column(QStringLiteral("VIGENCIA_FIM")))
        return QStringLiteral(", b.vigencia_ini as vigencia_ini, b.vigencia_fim as vigencia_fim");
    return QString();
}

}  // namespace

// ---- lists read as their tables hold them ---------------------------------------

template <class R, class PorLinha>
QList<R> TdmConsultas::leSublista(const QString& tabela, const QString& ordem, PorLinha porLinha)
{
    const records::RowMap& m = records::rowMapOf<R>(bancoConsultas());
    db::Query& q = abreSublista(QStringLiteral("select %1 from %2 a where a.unidade_id = :unidade_id%3 order by %4")
                                    .arg(m.selectList(u"a"), tabela, FiltroCompetencia(1),
                                         ordem.isEmpty() ? m.keyOrder(u"a") : ordem));
    return records::readAll<R>(m, q, Trim::Yes, porLinha);
}

void TdmConsultas::CarregaContasCorrentes()
{
    TEstabelecimento& e = m_estabelecimento;
    if (e.unidade_id.isEmpty())
        return;
    e.contas_correntes = leSublista<TContaCorrente>(QStringLiteral("lmorv058"), QString(), comoLido<TContaCorrente>);
    e.info_unidade.idContaCorrente = int(e.contas_correntes.size());
}

void TdmConsultas::CarregaInfraEstrutura()
{
    TEstabelecimento& e = m_estabelecimento;
    if (e.unidade_id.isEmpty())
        return;
    e.infra_estrutura = leSublista<TInfraEstrutura>(QStringLiteral("lmorv069"), QString(), comoLido<TInfraEstrutura>);
    e.info_unidade.idInfraEstrutura = int(e.infra_estrutura.size());
}

void TdmConsultas::CarregaRepresentantes()
{
    TEstabelecimento& e = m_estabelecimento;
    if (e.unidade_id.isEmpty())
        return;
    e.representantes =
        leSublista<TRepresentanteLegal>(QStringLiteral("lmorv073"), QString(), comoLido<TRepresentanteLegal>);
    e.info_unidade.idRepresentanteLegal = int(e.representantes.size());
}

void TdmConsultas::CarregaEnderecosCompl()
{
    TEstabelecimento& e = m_estabelecimento;
    if (e.unidade_id.isEmpty())
        return;
    e.enderecos_compl = leSublista<TEnderecoComplementar>(QStringLiteral("lmorv056"), QStringLiteral("a.identificacao"),
                                                          marcaDoBanco<TEnderecoComplementar>);
    e.info_unidade.idEnderecoComp = int(e.enderecos_compl.size());
}

void TdmConsultas::CarregaAldeiasPoloBase()
{
    TEstabelecimento& e = m_estabelecimento;
    if (e.unidade_id.isEmpty())
        return;
    e.aldeias = leSublista<TAldeiaPoloBase>(QStringLiteral("lmorv065"), QString(), marcaDoBanco<TAldeiaPoloBase>);
    e.info_unidade.idAldeiaPoloBase = int(e.aldeias.size());
}

void TdmConsultas::CarregaOrgParceiras()
{
    TEstabelecimento& e = m_estabelecimento;
    if (e.unidade_id.isEmpty())
        return;
    e.org_parceiras = leSublista<TOrganizacaoParceira>(QStringLiteral("lmorv079"), QStringLiteral("a.nome"),
                                                       marcaDoBanco<TOrganizacaoParceira>);
    e.info_unidade.idOrgParceira = int(e.org_parceiras.size());
}

void TdmConsultas::CarregaPontosTelessaude()
{
    TEstabelecimento& e = m_estabelecimento;
    if (e.unidade_id.isEmpty())
        return;
    e.pontos_telessaude = leSublista<TPontoTelessaude>(QStringLiteral("lmorv078"), QStringLiteral("a.nome_fanta"),
                                                       marcaDoBanco<TPontoTelessaude>);
    e.info_unidade.idPontoTelessaude = int(e.pontos_telessaude.size());
}

void TdmConsultas::CarregaCentraisRegulacao()
{
    TEstabelecimento& e = m_estabelecimento;
    if (e.unidade_id.isEmpty())
        return;
    e.centrais_regulacao = leSublista<TCentralRegulacao>(QStringLiteral("lmorv080"), QStringLiteral("a.ds_base"),
                                                         marcaDoBanco<TCentralRegulacao>);
    e.info_unidade.idCentralRegulacao = int(e.centrais_regulacao.size());
}

void TdmConsultas::CarregaUnidadesMoveis()
{
    TEstabelecimento& e = m_estabelecimento;
    if (e.unidade_id.isEmpty())
        return;
    e.unidades_dolk = leSublista<TDolk>(QStringLiteral("lmorv081"), QString(), marcaDoBanco<TDolk>);
    e.info_unidade.idDolk = int(e.unidades_dolk.size());
}

// ---- lists with national descriptions -------------------------------------------

void TdmConsultas::CarregaAtendPrestado()
{
    TEstabelecimento& e = m_estabelecimento;
    if (e.unidade_id.isEmpty())
        return;
    const records::RowMap& m = records::rowMapOf<TAtendimentoPrestado>(bancoConsultas());
    db::Query& q = abreSublista(
        QStringLiteral("select %1, b.descricao as dsAtPrest, c.descricao as dsConvenio from lmorv006 a"
                       " left join nmorv004 b on b.codatprest = a.codatprest"
                       " left join nmorv003 c on c.cod_conven = a.cod_conven"
                       " where a.unidade_id = :unidade_id%2 order by a.codatprest, a.cod_conven")
            .arg(m.selectList(u"a"), FiltroCompetencia(1)));
    e.atendimentos = records::readAll<TAtendimentoPrestado>(m, q, Trim::Yes, marcaDoBanco<TAtendimentoPrestado>);
    e.info_unidade.idAtendimentos = int(e.atendimentos.size());
}

void TdmConsultas::CarregaNivelAtencao()
{
    TEstabelecimento& e = m_estabelecimento;
    if (e.unidade_id.isEmpty())
        return;
    const records::RowMap& m = records::rowMapOf<TGestao>(bancoConsultas());
    db::Query& q = abreSublista(
        QStringLiteral("select %1, b.descricao as dsProg, b.tp_prog as tpAmbHosp from lmorv007 a"
                       " left join nmorv012 b on b.cod_prog = a.cod_prog"
                       " where a.unidade_id = :unidade_id%2 order by a.ind_estmun, a.cod_prog")
            .arg(m.selectList(u"a"), FiltroCompetencia(1)));
    e.gestoes = records::readAll<TGestao>(m, q, Trim::Yes, marcaDoBanco<TGestao>);
    e.info_unidade.idGestao = int(e.gestoes.size());
}

void TdmConsultas::CarregaInstFisicas()
{
    TEstabelecimento& e = m_estabelecimento;
    if (e.unidade_id.isEmpty())
        return;
    const records::RowMap& m = records::rowMapOf<TInstFisAssist>(bancoConsultas());
    db::Query& q = abreSublista(
        QStringLiteral("select %1, c.ind_tpinst as ind_tpinst, c.codsubtipo as codSubTipo, c.descricao as ds_dominio,"
                       " (select first 1 d.descricao from nmorv020 d where d.codsubtipo = c.codsubtipo) as DsSubTp"
                       " from lmorv015 a left join nmorv021 c on c.cod_instal = a.cod_instal"
                       " where a.unidade_id = :unidade_id%2 order by c.ind_tpinst, c.descricao")
            .arg(m.selectList(u"a"), FiltroCompetencia(1)));
    e.inst_fisicas = records::readAll<TInstFisAssist>(m, q, Trim::Yes, [](TInstFisAssist& r, const RowReader& l) {
        r.descricao = codigoDescricao(r.cod_instal, l.text(u"ds_dominio"));
        if (r.ind_tpinst == QLatin1String("0"))
            r.DsTpInst = QStringLiteral("Urgência e Emergência");
        else if (r.ind_tpinst == QLatin1String("1"))
            r.DsTpInst = QStringLiteral("Ambulatório");
        else if (r.ind_tpinst == QLatin1String("2"))
            r.DsTpInst = QStringLiteral("Hospitalar");
        r.lInfoBd = true;
    });
    e.info_unidade.idInstFisicas = int(e.inst_fisicas.size());
}

void TdmConsultas::CarregaSrvApoio()
{
    TEstabelecimento& e = m_estabelecimento;
    if (e.unidade_id.isEmpty())
        return;
    const records::RowMap& m = records::rowMapOf<TSrvApoio>(bancoConsultas());
    db::Query& q = abreSublista(QStringLiteral("select %1, c.descricao as ds_dominio from lmorv009 a"
                                               " left join nmorv015 c on c.codservico = a.codservico"
                                               " where a.unidade_id = :unidade_id%2 order by c.descricao")
                                    .arg(m.selectList(u"a"), FiltroCompetencia(1)));
    e.srv_apoio = records::readAll<TSrvApoio>(m, q, Trim::Yes, [](TSrvApoio& r, const RowReader& l) {
        r.dsServico = codigoDescricao(r.codservico, l.text(u"ds_dominio"));
        r.lInfoBd = true;
    });
    e.info_unidade.idSrvApoio = int(e.srv_apoio.size());
}

void TdmConsultas::CarregaSrvEspecializados()
{
    TEstabelecimento& e = m_estabelecimento;
    if (e.unidade_id.isEmpty())
        return;
    const records::RowMap& m = records::rowMapOf<TSrvEspecializado>(bancoConsultas());
    db::Query& q = abreSublista(
        QStringLiteral("select distinct %1, b.descricao as ds_dominio,"
                       " (select first 1 n.descricao from nmorv018 n"
                       "   where n.codclaserv = a.cod_class and n.codservico = a.codservico) as ds_classificacao,"
                       " (select first 1 x.identificacao from lmorv056 x"
                       "   where x.unidade_id = a.unidade_id and x.cod_endcompl = a.cod_endcompl) as ds_endereco"
                       " from lmorv032 a left join nmorv019 b on b.codservico = a.codservico"
                       " where a.unidade_id = :unidade_id%2 order by a.codservico")
            .arg(m.selectList(u"a"), FiltroCompetencia(1)));
    e.srv_especializados = records::readAll<TSrvEspecializado>(m, q, Trim::Yes, [](TSrvEspecializado& r,
                                                                                   const RowReader& l) {
        r.dsServico = codigoDescricao(r.codservico, l.text(u"ds_dominio"));
        r.dsClass = codigoDescricao(r.cod_class, l.text(u"ds_classificacao"));
        if (r.Cod_EndCompl == QLatin1String("0"))
            r.ds_EndCompl = QStringLiteral("0-PROPRIO");
        else if (r.Cod_EndCompl.isEmpty() || r.Cod_EndCompl == QLatin1String("999"))
            r.ds_EndCompl.clear();
        else
            r.ds_EndCompl = codigoDescricao(r.Cod_EndCompl, l.text(u"ds_endereco"));
        r.lInfoBd = true;
    });
    e.info_unidade.idSrvEspecializado = int(e.srv_especializados.size());
}

void TdmConsultas::CarregaComissoes()
{
    TEstabelecimento& e = m_estabelecimento;
    if (e.unidade_id.isEmpty())
        return;
    const records::RowMap& m = records::rowMapOf<TComissao>(bancoConsultas());
    db::Query& q = abreSublista(QStringLiteral("select %1, c.descricao as ds_dominio from lmorv014 a"
                                               " left join nmorv017 c on c.cod_comis = a.cod_comis"
                                               " where a.unidade_id = :unidade_id%2 order by c.descricao")
                                    .arg(m.selectList(u"a"), FiltroCompetencia(1)));
    e.comissoes = records::readAll<TComissao>(m, q, Trim::Yes, [](TComissao& r, const RowReader& l) {
        r.dsComissao = codigoDescricao(r.cod_comis, l.text(u"ds_dominio"));
        r.lInfoBd = true;
    });
    e.info_unidade.idComissoes = int(e.comissoes.size());
}

void TdmConsultas::CarregaEquipamentos()
{
    TEstabelecimento& e = m_estabelecimento;
    if (e.unidade_id.isEmpty())
        return;
    const records::RowMap& m = records::rowMapOf<TEquipamento>(bancoConsultas());
    db::Query& q = abreSublista(
        QStringLiteral("select %1, c.descricao as ds_equipamento, d.descricao as ds_tipo from lmorv020 a"
                       " left join nmorv023 c on c.cod_equip = a.cod_equip and c.codtpequip = a.codtpequip"
                       " left join nmorv025 d on d.codtpequip = a.codtpequip"
                       " where a.unidade_id = :unidade_id%2 order by a.codtpequip, c.descricao")
            .arg(m.selectList(u"a"), FiltroCompetencia(1)));
    e.equipamentos = records::readAll<TEquipamento>(m, q, Trim::Yes, [](TEquipamento& r, const RowReader& l) {
        r.dsEquipamento = codigoDescricao(r.cod_equip, l.text(u"ds_equipamento"));
        r.dsTpEquipamento = codigoDescricao(r.codTpEquip, l.text(u"ds_tipo"));
        r.lInfoBd = true;
    });
    e.info_unidade.idEquipamentos = int(e.equipamentos.size());
}

void TdmConsultas::CarregaRejeitos()
{
    TEstabelecimento& e = m_estabelecimento;
    if (e.unidade_id.isEmpty())
        return;
    const records::RowMap& m = records::rowMapOf<TRejeito>(bancoConsultas());
    db::Query& q = abreSublista(QStringLiteral("select %1, c.descricao as ds_dominio from lmorv008 a"
                                               " left join nmorv014 c on c.codrejeito = a.codrejeito"
                                               " where a.unidade_id = :unidade_id%2 order by c.descricao")
                                    .arg(m.selectList(u"a"), FiltroCompetencia(1)));
    e.rejeitos = records::readAll<TRejeito>(m, q, Trim::Yes, [](TRejeito& r, const RowReader& l) {
        r.dsRejeito = codigoDescricao(r.codrejeito, l.text(u"ds_dominio"));
        r.lInfoBd = true;
    });
    e.info_unidade.idRejeitos = int(e.rejeitos.size());
}

void TdmConsultas::CarregaLeitos()
{
    TEstabelecimento& e = m_estabelecimento;
    if (e.unidade_id.isEmpty())
        return;
    const records::RowMap& m = records::rowMapOf<TLeito>(bancoConsultas());
    db::Query& q = abreSublista(
        QStringLiteral("select %1, b.desc_leito as ds_leito, c.desc_atrib as ds_tipo from lmorv002 a"
                       " left join nmorv001 b on b.cod_leito = a.cod_leito"
                       " left join nmorv028 c on c.cod_atrib = a.codtpleito and c.cod_ind = '006'"
                       " where a.unidade_id = :unidade_id%2 order by a.codtpleito, b.desc_leito")
            .arg(m.selectList(u"a"), FiltroCompetencia(1)));
    e.leitos = records::readAll<TLeito>(m, q, Trim::Yes, [](TLeito& r, const RowReader& l) {
        r.dsLeito = codigoDescricao(r.cod_leito, l.text(u"ds_leito"));
        r.dsTpLeito = codigoDescricao(r.codtpleito, l.text(u"ds_tipo"));
        r.lInfoBd = true;
    });
    e.info_unidade.idLeitos = int(e.leitos.size());
}

void TdmConsultas::CarregaCooperativas()
{
    TEstabelecimento& e = m_estabelecimento;
    if (e.unidade_id.isEmpty())
        return;
    const records::RowMap& m = records::rowMapOf<TCooperativa>(bancoConsultas());
    db::Query& q = abreSublista(
        QStringLiteral("select %1, b.descricao as ds_cbo,"
                       " (select first 1 n.nome_fanta from lmorv062 n where n.kuve = a.coop_id) as ds_nacional"
                       " from lmorv034 a left join nmorv026 b on b.cod_cbo = a.cbo"
                       " where a.unidade_id = :unidade_id%2 order by %3")
            .arg(m.selectList(u"a"), FiltroCompetencia(1), m.keyOrder(u"a")));
    e.cooperativas = records::readAll<TCooperativa>(m, q, Trim::Yes, [](TCooperativa& r, const RowReader& l) {
        r.dsCoop = codigoDescricao(r.coop_id, l.text(u"ds_nacional"), u" - ");
        r.dsCbo = codigoDescricao(r.cbo, l.text(u"ds_cbo"), u" - ");
        r.lInfoBd = true;
    });
    e.info_unidade.idCooperativas = int(e.cooperativas.size());
}

void TdmConsultas::CarregaAvaliacoes()
{
    TEstabelecimento& e = m_estabelecimento;
    if (e.unidade_id.isEmpty())
        return;
    const records::RowMap& m = records::rowMapOf<TAvaliacao>(bancoConsultas());
    db::Query& q = abreSublista(
        QStringLiteral("select %1, b.ds_avaliacao as ds_avaliacao, c.ds_classificacao as ds_classificacao"
                       " from lmorv091 a left join nmorv099 b on b.co_avaliacao = a.co_avaliacao"
                       " left join nmorv100 c on c.co_avaliacao = a.co_avaliacao"
                       "  and c.co_classificacao = a.co_classificacao"
                       " where a.unidade_id = :unidade_id%2 order by %3")
            .arg(m.selectList(u"a"), FiltroCompetencia(1), m.keyOrder(u"a")));
    // Its final flag stays False, as the form expects of this list.
    e.avaliacoes = records::readAll<TAvaliacao>(m, q, Trim::Yes, comoLido<TAvaliacao>);
    e.info_unidade.idAvaliacao = int(e.avaliacoes.size());
}

// ---- qualification-like lists: competences shown "MM/YYYY" ------------------------

void TdmConsultas::CarregaHabilitacoes()
{
    TEstabelecimento& e = m_estabelecimento;
    if (e.unidade_id.isEmpty())
        return;
    const records::RowMap& m = records::rowMapOf<THabilitacao>(bancoConsultas());
    db::Query& q = abreSublista(
        QStringLiteral("select %1, b.ds_habilitacao as ds_habilitacao, b.tp_habilitacao as tp_habilitacao%4"
                       " from lmorv045 a left join nmorv051 b on b.cd_habilitacao = a.co_habilitacao"
                       " where a.unidade_id = :unidade_id%2 order by %3")
            .arg(m.selectList(u"a"), FiltroCompetencia(1), m.keyOrder(u"a"),
                 vigenciaDominio(bancoConsultas(), "NMORV051")));
    e.habilitacoes = records::readAll<THabilitacao>(m, q);
    e.info_unidade.idHabilitacao = int(e.habilitacoes.size());
}

void TdmConsultas::CarregaRegrasContratuais()
{
    TEstabelecimento& e = m_estabelecimento;
    if (e.unidade_id.isEmpty())
        return;
    const records::RowMap& m = records::rowMapOf<TRegraContratual>(bancoConsultas());
    db::Query& q = abreSublista(
        QStringLiteral("select %1, b.ds_regra as nom_regra, b.tp_regra as tp_regra%4"
                       " from lmorv046 a left join nmorv052 b on b.cd_regra = a.co_regra"
                       " where a.unidade_id = :unidade_id%2 order by %3")
            .arg(m.selectList(u"a"), FiltroCompetencia(1), m.keyOrder(u"a"),
                 vigenciaDominio(bancoConsultas(), "NMORV052")));
    e.regras_contratuais = records::readAll<TRegraContratual>(m, q);
    e.info_unidade.idRegraContratual = int(e.regras_contratuais.size());
}

QList<TIncentivos> TdmConsultas::leIncentivos(const QString& prefixo)
{
    const records::RowMap& m = records::rowMapOf<TIncentivos>(bancoConsultas());
    db::Query& q = abreSublista(
        QStringLiteral("select %1, b.ds_integrapuv as nom_IntegraPuv, b.tp_integrapuv as tp_IntegraPuv%5"
                       " from lmorv053 a left join nmorv059 b on b.cd_integrapuv = a.co_integrapuv"
                       " where a.unidade_id = :unidade_id and a.co_integrapuv like '%2%'%3 order by %4")
            .arg(m.selectList(u"a"), prefixo, FiltroCompetencia(1), m.keyOrder(u"a"),
                 vigenciaDominio(bancoConsultas(), "NMORV059")));
    return records::readAll<TIncentivos>(m, q);
}

void TdmConsultas::CarregaIncentivos81()
{
    TEstabelecimento& e = m_estabelecimento;
    if (e.unidade_id.isEmpty())
        return;
    e.incentivos_nao_redes = leIncentivos(QStringLiteral("81"));
    e.info_unidade.idIncentivos_NaoRedes = int(e.incentivos_nao_redes.size());
}

void TdmConsultas::CarregaIncentivos82()
{
    TEstabelecimento& e = m_estabelecimento;
    if (e.unidade_id.isEmpty())
        return;
    e.incentivos_redes = leIncentivos(QStringLiteral("82"));
    e.info_unidade.idIncentivos_Redes = int(e.incentivos_redes.size());
}

void TdmConsultas::CarregaGestaoMetas()
{
    TEstabelecimento& e = m_estabelecimento;
    if (e.unidade_id.isEmpty())
        return;
    const records::RowMap& m = records::rowMapOf<TGestaoMetas>(bancoConsultas());
    db::Query& q = abreSublista(
        QStringLiteral("select %1, b.ds_gestao as nom_gestao, b.tp_gestao as tp_gestao%4"
                       " from lmorv051 a left join nmorv054 b on b.cd_gestao = a.co_gestao"
                       " where a.unidade_id = :unidade_id%2 order by %3")
            .arg(m.selectList(u"a"), FiltroCompetencia(1), m.keyOrder(u"a"),
                 vigenciaDominio(bancoConsultas(), "NMORV054")));
    e.gestao_metas = records::readAll<TGestaoMetas>(m, q);
    e.info_unidade.idGestaoMetas = int(e.gestao_metas.size());
}

void TdmConsultas::CarregaAdesoes()
{
    TEstabelecimento& e = m_estabelecimento;
    if (e.unidade_id.isEmpty())
        return;
    const records::RowMap& m = records::rowMapOf<TAdesao>(bancoConsultas());
    db::Query& q = abreSublista(QStringLiteral("select %1, b.ds_adesao as nom_Adesao, b.tp_adesao as tp_Adesao"
                                               " from lmorv072 a left join nmorv069 b on b.co_adesao = a.co_adesao"
                                               " where a.unidade_id = :unidade_id%2 order by %3")
                                    .arg(m.selectList(u"a"), FiltroCompetencia(1), m.keyOrder(u"a")));
    e.adesoes = records::readAll<TAdesao>(m, q);
    e.info_unidade.idAdesao = int(e.adesoes.size());
}

void TdmConsultas::CarregaSubTipos()
{
    TEstabelecimento& e = m_estabelecimento;
    if (e.unidade_id.isEmpty())
        return;
    const records::RowMap& m = records::rowMapOf<TSubTipoUnidade>(bancoConsultas());
    db::Query& q = abreSublista(QStringLiteral("select %1, b.ds_subtipo as ds_subtipo from lmorv052 a"
                                               " left join nmorv055 b on b.tp_unid_id = a.tp_unid_id"
                                               "  and b.cd_subtipo = a.cd_subtipo"
                                               " where a.unidade_id = :unidade_id%2 order by %3")
                                    .arg(m.selectList(u"a"), FiltroCompetencia(1), m.keyOrder(u"a")));
    e.subtipos = records::readAll<TSubTipoUnidade>(m, q);
    e.info_unidade.idSubTipoUnidade = int(e.subtipos.size());
}

void TdmConsultas::CarregaHabilitacoesMunicipio()
{
    TEstabelecimento& e = m_estabelecimento;
    if (e.unidade_id.isEmpty())
        return;
    // The qualifications of the managing municipality, not of the address.
    const records::RowMap& m = records::rowMapOf<THabilitacaoMunicipio>(bancoConsultas());
    db::Query& q = consultaModulo(QStringLiteral("select %1 from nmorv065 a where a.cod_mun = :cod_mun order by %2")
                                      .arg(m.selectList(u"a"), m.keyOrder(u"a")));
    vincula(q, QStringLiteral("cod_mun"), e.codmungest);
    executa(q);
    e.habilitacoes_municipio = records::readAll<THabilitacaoMunicipio>(m, q);
    e.info_unidade.idHabilitacaoMunicipio = int(e.habilitacoes_municipio.size());
}

// ---- the one-row blocks and their referenced services -----------------------------
// The referenced services of a block are read whether or not its row is
// stored: the save writes the list as the record holds it, so a service left
// unread would be deleted by the next save.

template <class B>
bool TdmConsultas::leBloco(const QString& tabela, B& bloco)
{
    const records::RowMap& m = records::rowMapOf<B>(bancoConsultas());
    db::Query& q = abreSublista(QStringLiteral("select %1 from %2 a where a.unidade_id = :unidade_id%3")
                                    .arg(m.selectList(u"a"), tabela, FiltroCompetencia(1)));
    const bool achou = q.next();
    if (achou) {
        B lido;
        RowReader(m, q).read(lido);
        bloco = std::move(lido);
    }
    q.close();
    return achou;
}

QList<TSrvReferenciado> TdmConsultas::leSrvReferenciados(const char* tipo)
{
    const records::RowMap& m = records::rowMapOf<TSrvReferenciado>(bancoConsultas());
    db::Query& q = abreSublista(
        QStringLiteral("select %1, b.descricao as ds_dominio, c.nome_mun as dsMunicipio from lmorv019 a"
                       " left join nmorv022 b on b.codservcom = a.codservcom and b.indservcom = a.indservcom"
                       " left join nmorv005 c on c.cod_mun = a.cod_mun"
                       " where a.unidade_id = :unidade_id and a.indservcom = '%2'%3 order by b.descricao, %4")
            .arg(m.selectList(u"a"), QLatin1String(tipo), FiltroCompetencia(1), m.keyOrder(u"a")));
    return records::readAll<TSrvReferenciado>(m, q, Trim::Yes, [](TSrvReferenciado& r, const RowReader& l) {
        r.dsServico = codigoDescricao(r.codservcom, l.text(u"ds_dominio"));
        r.lInfoBd = true;
    });
}

void TdmConsultas::CarregaQuimioterapia()
{
    TEstabelecimento& e = m_estabelecimento;
    e.lInfoQuimio = false;
    if (e.unidade_id.isEmpty())
        return;
    e.lInfoQuimio = leBloco(QStringLiteral("lmorv013"), e.quimioterapia);
    e.srv_ref_quimio = leSrvReferenciados("2");
    e.info_unidade.idSrvRefQuimio = int(e.srv_ref_quimio.size());
}

void TdmConsultas::CarregaHemoterapia()
{
    TEstabelecimento& e = m_estabelecimento;
    e.lInfoHemo = false;
    if (e.unidade_id.isEmpty())
        return;
    e.lInfoHemo = leBloco(QStringLiteral("lmorv027"), e.hemoterapia);
    e.srv_ref_hemo = leSrvReferenciados("3");
    e.info_unidade.idSrvRefHemo = int(e.srv_ref_hemo.size());
}

void TdmConsultas::CarregaDialise()
{
    TEstabelecimento& e = m_estabelecimento;
    e.lInfoDialise = false;
    if (e.unidade_id.isEmpty())
        return;
    e.lInfoDialise = leBloco(QStringLiteral("lmorv012"), e.dialise);
    e.srv_ref_dialise = leSrvReferenciados("1");
    e.info_unidade.idSrvRefDialise = int(e.srv_ref_dialise.size());
}

// ---- contracts, maintainer, residences, contract history --------------------------

void TdmConsultas::CarregaContratos()
{
    TEstabelecimento& e = m_estabelecimento;
    if (e.unidade_id.isEmpty())
        return;
    e.contratos = leSublista<TContrato>(QStringLiteral("lmorv066"), QStringLiteral("a.nm_referencia"),
                                        marcaDoBanco<TContrato>);
    e.info_unidade.idContrato = int(e.contratos.size());
    if (e.contratos.isEmpty())
        return;

    // The services of every contract in one read, each given to its contract.
    const records::RowMap& m = records::rowMapOf<TServContrato>(bancoConsultas());
    QString colunas = m.selectList(u"a");
    const QString doContrato = m.selectJoined(u"b", QStringLiteral("LMORV066"));
    if (!doContrato.isEmpty())
        colunas += QStringLiteral(", ") + doContrato;
    db::Query& q = abreSublista(QStringLiteral("select distinct %1 from lmorv067 a"
                                               " left join lmorv066 b on b.unidade_id = a.unidade_id"
                                               "  and b.seq_contrato = a.seq_contrato"
                                               " where a.unidade_id = :unidade_id%2 order by %3")
                                    .arg(colunas, FiltroCompetencia(2), m.keyOrder(u"a")));
    const QList<TServContrato> servicos = records::readAll<TServContrato>(m, q, Trim::Yes, marcaDoBanco<TServContrato>);
    for (TContrato& c : e.contratos)
        for (const TServContrato& s : servicos)
            if (s.seq_contrato == c.seq_contrato)
                c.servicos.append(s);
}

void TdmConsultas::CarregaMantenedora()
{
    TEstabelecimento& e = m_estabelecimento;
    e.mantenedoras.clear();
    if (e.unidade_id.isEmpty() || e.cnpj_mant.isEmpty())
        return;
    const records::RowMap& m = records::rowMapOf<TMantenedora>(bancoConsultas());
    db::Query& q = consultaModulo(QStringLiteral("select %1 from lmorv005 a where a.cnpj_mant = :cnpj_mant%2")
                                      .arg(m.selectList(u"a"), FiltroCompetencia(1)));
    vincula(q, QStringLiteral("cnpj_mant"), e.cnpj_mant);
    VinculaFiltroCompetencia(q);
    executa(q);
    TMantenedora mantenedora;
    const bool achou = q.next();
    if (achou)
        RowReader(m, q).read(mantenedora);
    q.close();
    if (!achou)
        return;
    mantenedora.cnpj_mant_novo = mantenedora.cnpj_mant;
    mantenedora.Nome_Mun = BuscaNomeMunicipio(mantenedora.cod_Mun);
    e.mantenedoras.append(mantenedora);
}

void TdmConsultas::CarregaResidTerapeuticas()
{
    TEstabelecimento& e = m_estabelecimento;
    if (e.unidade_id.isEmpty())
        return;
    const records::RowMap& m = records::rowMapOf<TResidenciaTerapeutica>(bancoConsultas());
    db::Query& q = abreSublista(QStringLiteral("select %1, %2, b.descricao as ds_dominio from lmorv039 a"
                                               " left join nmorv026 b on b.cod_cbo = a.cod_cbo"
                                               " left join lmorv018 c on c.prof_id = a.prof_id"
                                               " where a.unidade_id = :unidade_id%3 order by a.nm_referencia, %4")
                                    .arg(m.selectList(u"a"), m.selectJoined(u"c", QStringLiteral("LMORV018")),
                                         FiltroCompetencia(3), m.keyOrder(u"a")));
    e.res_terapeuticas = records::readAll<TResidenciaTerapeutica>(m, q, Trim::Yes, [](TResidenciaTerapeutica& r,
                                                                                      const RowReader& l) {
        r.ds_cbo = codigoDescricao(r.cod_cbo, l.text(u"ds_dominio"), u" - ");
        r.lInfoBd = true;
    });
    for (TResidenciaTerapeutica& r : e.res_terapeuticas) {
        r.cg_horas = BuscaCargaHorariaVinculoRef(e.unidade_id, r.prof_id, r.cod_cbo, r.ind_vinc, r.tp_puv_nao_puv);
        r.no_ong = BuscaNomeOng(r.nu_cnpj_ong);
    }
    e.info_unidade.idResTerapeutica = int(e.res_terapeuticas.size());
}

void TdmConsultas::CarregaHistoricoContratos()
{
    TEstabelecimento& e = m_estabelecimento;
    if (e.unidade_id.isEmpty())
        return;
    // Its final flag stays False, as the form expects of this list.
    e.historico_contratos = leSublista<THistoricoContratos>(
        QStringLiteral("lmorv092"), QStringLiteral("a.dt_vigencia_inicial"), comoLido<THistoricoContratos>);
    for (THistoricoContratos& h : e.historico_contratos) {
        h.no_empresarial_adm = BuscaNomeEmpresarialAdm(h.nu_cnpj_adm);
        h.ds_natureza_jur_adm = FormataNaturezaJuridica(BuscaNaturezaJurAdm(h.nu_cnpj_adm));
    }
    e.info_unidade.idHistoricoContratos = int(e.historico_contratos.size());
}
