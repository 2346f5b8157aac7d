// The basic-module sheet on the register fixture: its boxes, ticks and
// descriptions, one page per establishment, the no-data path, and the PDF
// text against its golden file.
#include "fichas_fixture.h"
#include "platform/archive/zip_archive.h"
#include "reports/fichas_em_branco.h"
#include "reports/rl_mod_basico.h"

using fichas::Fichas;
using reports::TfrmRlModBasico;

namespace {
const auto* kApp = ::testing::AddGlobalTestEnvironment(new fichas::Aplicacao);
}

TEST_F(Fichas, BasicoDoEstabelecimentoDaFixture)
{
    TfrmRlModBasico rl(consultas.get());
    rl.Prepara(fixtures::kUnidadeId, "", "", "2077485 - Clínica São José");
    ASSERT_TRUE(prepara(rl));
    ASSERT_EQ(paginas(rl).pages.size(), 1);
    EXPECT_TRUE(env->messages.isEmpty());
    // The boxes keep what the page printed.
    auto campo = [&](const char* nome) { return rl.campo(nome)->text; };
    EXPECT_EQ(campo("qrlPJ"), "X");
    EXPECT_EQ(campo("qrlPF"), "");
    EXPECT_EQ(campo("qrlCnpjCpf"), "11222333000262");
    EXPECT_EQ(campo("qrlMantido"), "X");
    EXPECT_EQ(campo("qrlIndividual"), "");
    EXPECT_EQ(campo("qrlTerceiros"), "");
    EXPECT_EQ(campo("qrlKuve"), fixtures::kKuve);
    EXPECT_EQ(campo("qrlSubTipo"), "001 - CONSULTÓRIO MÉDICO");
    EXPECT_TRUE(campo("qrlTipoUnidade").startsWith("22 - ")) << campo("qrlTipoUnidade").toStdString();
    EXPECT_TRUE(campo("qrlTurno").startsWith("03-")) << campo("qrlTurno").toStdString();
    EXPECT_EQ(campo("qrlNmMunicipio"), "SÃO PAULO");
    EXPECT_EQ(campo("qrlBanco"), "001");
    EXPECT_EQ(campo("qrlConta"), "98765-4");
    EXPECT_EQ(campo("qrlSES"), "X");
    EXPECT_EQ(campo("qrlSMS"), "");
    EXPECT_TRUE(campo("qrlEsferaAdm").startsWith("04-")) << campo("qrlEsferaAdm").toStdString();
    // Care provided: (02, 02), (02, 01), (01, 02); agreement columns 01, 02, 05, 06.
    EXPECT_EQ(campo("qrlAtendimento_02_01"), "X");
    EXPECT_EQ(campo("qrlAtendimento_02_02"), "X");
    EXPECT_EQ(campo("qrlAtendimento_01_02"), "X");
    EXPECT_EQ(campo("qrlAtendimento_01_01"), "");
    // The fixture's management rows carry "M" and "E": no sphere column matches.
    for (const char* n : {"qrlGestao_01_1", "qrlGestao_01_2", "qrlGestao_03_1", "qrlGestao_03_2"})
        EXPECT_EQ(campo(n), "") << n;
    EXPECT_TRUE(textos(rl, 0).contains("DADOS OPERACIONAIS"));
    EXPECT_TRUE(textos(rl, 0).contains("Assinatura e Carimbo do(a) Gestor Estadual do PUV"));
}

TEST_F(Fichas, BasicoMarcaGestaoPorNivelEEsfera)
{
    dmtest::Instalacao::executa(inst.bancos().main,
                                {"update lmorv007 set ind_estmun = '1' where unidade_id = ? and cod_prog = '01'",
                                 "update lmorv007 set ind_estmun = '2' where unidade_id = ? and cod_prog = '03'"},
                                {{fixtures::kUnidadeId}, {fixtures::kUnidadeId}});
    TfrmRlModBasico rl(consultas.get());
    rl.Prepara(fixtures::kUnidadeId, "", "", "");
    ASSERT_TRUE(prepara(rl));
    EXPECT_EQ(rl.campo("qrlGestao_01_1")->text, "X");
    EXPECT_EQ(rl.campo("qrlGestao_01_2")->text, "");
    EXPECT_EQ(rl.campo("qrlGestao_03_2")->text, "X");
    EXPECT_EQ(rl.campo("qrlGestao_03_1")->text, "");
}

TEST_F(Fichas, BasicoUmaPaginaPorEstabelecimento)
{
    // "Total": every active establishment with a trade name, in trade-name
    // order, each on its own page; a NULL deactivation reason is active too.
    // The per-page lookups must not end the cursor: every page prints.
    TfrmRlModBasico rl(consultas.get());
    rl.Prepara("", "", "", "");
    ASSERT_TRUE(prepara(rl));
    ASSERT_EQ(paginas(rl).pages.size(), 3);
    EXPECT_TRUE(textos(rl, 0).contains("Clínica \"São José\" D'Ávila"));
    EXPECT_TRUE(textos(rl, 1).contains("Consultório Vazio"));
    EXPECT_TRUE(textos(rl, 2).contains("Sem Código"));
    // No PF/PJ indicator: neither ticked, no CNPJ/CPF; the type keeps its separator.
    EXPECT_EQ(rl.campo("qrlPF")->text, "");
    EXPECT_EQ(rl.campo("qrlPJ")->text, "");
    EXPECT_EQ(rl.campo("qrlCnpjCpf")->text, "");
    EXPECT_EQ(rl.campo("qrlTipoUnidade")->text, " - ");
    EXPECT_EQ(rl.campo("qrlTurno")->text, "-");
    for (int p = 0; p < 3; ++p) {
        EXPECT_TRUE(textos(rl, p).contains("Módulo Básico")) << p;
        EXPECT_TRUE(textos(rl, p).contains("DADOS OPERACIONAIS")) << p;
        EXPECT_TRUE(textos(rl, p).contains("Assinatura e Carimbo do(a) Cadastrador(a)")) << p;
    }
}

TEST_F(Fichas, BasicoSemDados)
{
    // A deactivated establishment and an unknown id are never printed.
    for (const char* id : {"3550302099999", "0000000000000"}) {
        env->messages.clear();
        TfrmRlModBasico rl(consultas.get());
        rl.Prepara(id, "", "", "");
        rl.Executa(true, true);
        EXPECT_FALSE(rl.lTemDados) << id;
        EXPECT_TRUE(rl.previews().isEmpty()) << id;
        ASSERT_EQ(env->messages.size(), 1) << id;
        EXPECT_EQ(env->messages.first().second, fichas::kSemDados);
    }
}

TEST_F(Fichas, BasicoPdfIgualAoDourado)
{
    TfrmRlModBasico rl(consultas.get());
    rl.Prepara(fixtures::kUnidadeId, "", "", "2077485 - Clínica São José");
    ASSERT_TRUE(prepara(rl));
    const QString falha = reports::testing::compareGolden(pdf(rl).toUtf8(), "ficha_basico.txt");
    EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();
}

TEST(FichasEmBranco, UmPdfPorFichaComSeuTitulo)
{
    // The archive the installation carries, as the build writes it.
    const auto dir = testsupport::makeTempDir();
    const QString zip = dir->path() + "/" + reports::kArquivoFichas;
    QString erro;
    ASSERT_TRUE(reports::geraFichasEmBranco(zip, erro)) << erro.toStdString();
    const archive::ZipResult r = archive::extractZip(zip, dir->path() + "/fichas");
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(r.files.size(), reports::fichasEmBranco().size());
    for (const reports::FichaEmBranco& f : reports::fichasEmBranco()) {
        const QString texto = reports::testing::pdfText(dir->path() + "/fichas/" + f.arquivo);
        EXPECT_TRUE(texto.simplified().contains(f.titulo)) << f.arquivo.toStdString();
        EXPECT_TRUE(texto.contains("Assinatura e Carimbo do(a) Cadastrador(a)")) << f.arquivo.toStdString();
        EXPECT_FALSE(texto.contains("Data: ")) << f.arquivo.toStdString();
    }
}
