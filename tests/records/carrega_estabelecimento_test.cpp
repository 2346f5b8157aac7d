// Loading a whole establishment: the fixture against its golden description,
// the counts against the lists, the in-use mark, unknown and empty ids, and
// the report iteration.
#include "registros_fixture.h"

#include <functional>

using registros::Registros;

namespace {

// Each counted list with its counter: the counts are the rows read.
void contadoresIguaisAsListas(const TEstabelecimento& e)
{
    const TInfoUnidade& c = e.info_unidade;
    const std::pair<int, qsizetype> pares[] = {
        {c.idAtendimentos, e.atendimentos.size()},
        {c.idGestao, e.gestoes.size()},
        {c.idInstFisicas, e.inst_fisicas.size()},
        {c.idSrvApoio, e.srv_apoio.size()},
        {c.idSrvEspecializado, e.srv_especializados.size()},
        {c.idComissoes, e.comissoes.size()},
        {c.idEquipamentos, e.equipamentos.size()},
        {c.idRejeitos, e.rejeitos.size()},
        {c.idSrvRefQuimio, e.srv_ref_quimio.size()},
        {c.idSrvRefHemo, e.srv_ref_hemo.size()},
        {c.idSrvRefDialise, e.srv_ref_dialise.size()},
        {c.idLeitos, e.leitos.size()},
        {c.idCooperativas, e.cooperativas.size()},
        {c.idResTerapeutica, e.res_terapeuticas.size()},
        {c.idProfResTerapeutica, e.prof_res_terap.size()},
        {c.idContrato, e.contratos.size()},
        {c.idContaCorrente, e.contas_correntes.size()},
        {c.idInfraEstrutura, e.infra_estrutura.size()},
        {c.idRepresentanteLegal, e.representantes.size()},
        {c.idHabilitacao, e.habilitacoes.size()},
        {c.idRegraContratual, e.regras_contratuais.size()},
        {c.idIncentivos_NaoRedes, e.incentivos_nao_redes.size()},
        {c.idIncentivos_Redes, e.incentivos_redes.size()},
        {c.idAdesao, e.adesoes.size()},
        {c.idGestaoMetas, e.gestao_metas.size()},
        {c.idSubTipoUnidade, e.subtipos.size()},
        {c.idEnderecoComp, e.enderecos_compl.size()},
        {c.idPontoTelessaude, e.pontos_telessaude.size()},
        {c.idOrgParceira, e.org_parceiras.size()},
        {c.idCentralRegulacao, e.centrais_regulacao.size()},
        {c.idDolk, e.unidades_dolk.size()},
        {c.idAldeiaPoloBase, e.aldeias.size()},
        {c.idHabilitacaoMunicipio, e.habilitacoes_municipio.size()},
        {c.idUnidadeAcolhimento, e.unidades_acolhimento.size()},
        {c.idUnidRegional_Unid_Acol, e.unid_regionais_acol.size()},
        {c.idAtencaoPsicossocial, e.atencao_psicossocial.size()},
        {c.idRegimeResidencial, e.regime_residencial.size()},
        {c.idAvaliacao, e.avaliacoes.size()},
        {c.idEquipes, e.equipes.size()},
        {c.idHistoricoContratos, e.historico_contratos.size()},
    };
    int i = 0;
    for (const auto& [contador, tamanho] : pares)
        EXPECT_EQ(contador, tamanho) << "par " << i++;
}

}  // namespace

TEST_F(Registros, FixtureEstablishmentLoadsAsItsGoldenDescription)
{
    TEstabelecimento e;
    ASSERT_TRUE(consultas->CarregaEstabelecimento(fixtures::kUnidadeId, 1, e)) << inst.log().toStdString();
    registros::comparaComDourado(fields::describe(e), "estabelecimento.txt");
    contadoresIguaisAsListas(e);
    EXPECT_EQ(coluna("select nmusuarioemuso from lmorv004 where unidade_id = ?", {fixtures::kUnidadeId}), "");
}

TEST_F(Registros, LoadsWriteNothingAndHandOnTheMarkOfTheLastSave)
{
    // The mark the last save left on the row travels with the record, in
    // every mode, and no load writes one.
    const QString marca = "0000BBBB 20240612153012345";
    dmtest::Instalacao::executa(inst.bancos().main, {"update lmorv004 set nmusuarioemuso = ? where unidade_id = ?"},
                        {{marca, fixtures::kUnidadeId}});
    for (int modo : {1, 2, 3}) {
        TEstabelecimento e;
        ASSERT_TRUE(consultas->CarregaEstabelecimento(fixtures::kUnidadeId, modo, e)) << modo;
        EXPECT_EQ(e.NmUsuarioEmUso, marca) << modo;
    }
    EXPECT_EQ(coluna("select nmusuarioemuso from lmorv004 where unidade_id = ?", {fixtures::kUnidadeId}), marca);
    // A row never saved here carries none.
    TEstabelecimento e;
    ASSERT_TRUE(consultas->CarregaEstabelecimento("3550302077777", 2, e));
    EXPECT_EQ(e.NmUsuarioEmUso, "");
    EXPECT_EQ(coluna("select coalesce(nmusuarioemuso, '<nulo>') from lmorv004 where unidade_id = ?",
                     {QString("3550302077777")}),
              "<nulo>");
    EXPECT_EQ(inst.log(), "");
}

TEST_F(Registros, UnknownOrEmptyEstablishments)
{
    TEstabelecimento e;
    ASSERT_TRUE(consultas->CarregaEstabelecimento(fixtures::kUnidadeId, 1, e));
    // Nothing of the earlier load survives an unknown id.
    EXPECT_FALSE(consultas->CarregaEstabelecimento("9999999999999", 2, e));
    EXPECT_EQ(fields::describe(e), fields::describe(TEstabelecimento{}));

    // An establishment without child rows: every list of its own empty, no
    // block found; the qualifications are its managing municipality's.
    ASSERT_TRUE(consultas->CarregaEstabelecimento(fixtures::kUnidadeIdVazia, 1, e));
    TInfoUnidade contagem{fixtures::kUnidadeIdVazia};
    contagem.idHabilitacaoMunicipio = 2;
    EXPECT_EQ(fields::describe(e.info_unidade), fields::describe(contagem));
    EXPECT_FALSE(e.lInfoQuimio || e.lInfoHemo || e.lInfoDialise);
    EXPECT_EQ(e.habilitacoes_municipio.size(), 2);
    for (const fields::Field& f : fields::tableOf<TEstabelecimento>().fields()) {
        if (f.kind == fields::Kind::List && QLatin1String(f.name) != QLatin1String("habilitacoes_municipio")) {
            EXPECT_EQ(f.count(&e), 0) << f.name;
        }
    }
}

// The report iteration reads only the lists a section asks for, keeps the
// counts of the others, and stops with an empty key.
TEST_F(Registros, ReportIterationBySection)
{
    ASSERT_TRUE(consultas->AbreEstabelecimentosRl("", "355030", ""));
    TEstabelecimento e;
    consultas->ProximoEstabelecimentoRl(1001230, e);  // beds
    EXPECT_EQ(e.unidade_id, fixtures::kUnidadeId);
    EXPECT_EQ(e.leitos.size(), 2);
    EXPECT_EQ(e.info_unidade.idLeitos, 2);
    EXPECT_EQ(e.equipamentos.size(), 0);  // not asked for: empty, but counted
    EXPECT_EQ(e.info_unidade.idEquipamentos, 2);
    EXPECT_EQ(e.info_unidade.idHabilitacaoMunicipio, 2);

    consultas->ProximoEstabelecimentoRl(1001230, e);
    EXPECT_EQ(e.nome_fanta, "Consultório Vazio");
    consultas->ProximoEstabelecimentoRl(1001230, e);
    EXPECT_EQ(e.nome_fanta, "Sem Código");  // a NULL reason is active; a deactivated one stays out
    consultas->ProximoEstabelecimentoRl(1001230, e);
    EXPECT_EQ(e.unidade_id, "");

    // Every group at once: the section lists filled, the others (teams) counted only.
    ASSERT_TRUE(consultas->AbreEstabelecimentosRl(fixtures::kUnidadeId, "", ""));
    consultas->ProximoEstabelecimento(1001001, false, e);
    EXPECT_EQ(e.contratos.size(), 2);
    EXPECT_EQ(e.mantenedoras.size(), 1);
    EXPECT_EQ(e.equipes.size(), 0);
    EXPECT_EQ(e.info_unidade.idEquipes, 2);
    consultas->ProximoEstabelecimento(1001001, false, e);
    EXPECT_EQ(e.unidade_id, "");
    EXPECT_TRUE(dm->TransacaoConsultaAtiva());  // the caller ends it

    EXPECT_FALSE(consultas->AbreEstabelecimentosRl("", "", "00000000000000"));
}
