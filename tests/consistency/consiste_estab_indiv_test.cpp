// The establishment entry: its refusals, each with its message and nothing
// changed; a run of the stored establishment (only the passed id counts)
// with findings stored, statusmov set and the findings report previewed.
#include "consist_fixture.h"

#include "consistency/controle_advertencia.h"
#include "consistency/marcas_consistencia.h"
#include "consistency/moldura.h"
#include "consistency/rules/regras_estabelecimento.h"
#include "fixtures/fixture_consertado.h"

using namespace consiste;

namespace {

const QString U = fixtures::kUnidadeId;

// Compared whole, doubled blanks included, in the "caption|text" form the fixture records.
const QString kRodeAdvertencia = "RODE A ADVERTÊNCIA|Na Primeira consistência realizada após atualização de  versão "
                                 "ou recuperação de base de outra versão, torna-se obrigatório   rodar a advertência "
                                 "Completa";
const QString kConsistaBase = "CONSISTA A BASE COMPLETA|Na Primeira consistência realizada após atualização de  "
                              "versão ou recuperação de base de outra versão, torna-se obrigatório consistir  todos "
                              "os dados da base de dados ou seja opção Todos e Completa";

// Runs the entry on stored establishments that all start with statusmov '2', so a mark left by a
// run stands out.
class EntradaEstabelecimento : public consisttest::Consist {
protected:
    void SetUp() override
    {
        Consist::SetUp();
        executa({"update lmorv004 set statusmov = '2'"});
    }

    // The complete warning and consistency runs of this version are done.
    void marcas(bool advertencia = true, bool consistencia = true)
    {
        // A failed ASSERT here leaves only this helper, not the calling test.
        Contexto& c = conecta();
        if (advertencia) {
            ASSERT_TRUE(GravaVersaoAdvertencia(c));
        }
        if (consistencia) {
            ASSERT_TRUE(GravaMarcaConsistencia(c));
        }
        // The run is not handed this context, so it is dropped before the entry is called.
        ctx.reset();
    }

    Resultado roda(const QString& unidadeId)
    {
        TEstabelecimento e;
        e.unidade_id = unidadeId;
        // A name unlike the stored one: if it turned up in a finding, the run would have used the
        // passed record instead of reading it by id.
        e.nome_fanta = "NOME QUE NÃO CONTA";
        return ConsisteEstabIndiv(e, regras::PassagemDaBiblioteca());
    }

    QString statusmov(const QString& u) const
    {
        return coluna("select statusmov from lmorv004 where unidade_id = ?", {u});
    }
};

TEST_F(EntradaEstabelecimento, RecusasMostramOMotivoENaoMudamNada)
{
    const QStringList antes = criticas();
    // Each case breaks one condition and keeps the others met, so the single expected message
    // shows which check refused. An id of blanks counts as missing.
    const struct {
        const char* nome;
        bool advertencia, consistencia;
        QString unidade;
        QString mensagem;
    } casos[] = {
        {"sem a advertência completa", false, true, U, kRodeAdvertencia},
        {"sem a consistência completa", true, false, U, kConsistaBase},
        {"sem unidade_id", true, true, "  ", "Passagem de Dados Incompleta"},
        {"estabelecimento desabilitado", true, true, "3550302099999",
         "CONSISTÊNCIA|Não é permitido executar consistência individual  de estabelecimento desabilitado "},
    };
    for (const auto& c : casos) {
        // Without this the markers of one case would serve the next: the first writes the
        // consistency marker, and the second is refused only because that marker is absent.
        executa({"delete from logconsist"});
        marcas(c.advertencia, c.consistencia);
        // Cleared after the markers are written, so only messages of the run itself are compared.
        mensagens.clear();
        EXPECT_EQ(roda(c.unidade), Resultado::Recusado) << c.nome;
        EXPECT_EQ(mensagens, QStringList{c.mensagem}) << c.nome;
        EXPECT_EQ(criticas(), antes) << c.nome;
        EXPECT_EQ(coluna("select count(*) from lmorv004 where statusmov <> '2'"), "0") << c.nome;
        // The table also holds the markers written by marcas, so only the row under the station's
        // key is counted; a refused run must leave none behind.
        EXPECT_EQ(coluna("select count(*) from logconsist where versao = ?", {kEstacao}), "0") << c.nome;
        EXPECT_TRUE(relatorios.isEmpty()) << c.nome;
    }
}

TEST_F(EntradaEstabelecimento, EstabelecimentoComCriticasGravaMarcaEMostraORelatorio)
{
    // Both markers must be there, or the run would be refused before any rule is checked.
    marcas();
    EXPECT_EQ(roda(U), Resultado::Criticas) << inst.log().toStdString();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('\n').toStdString();
    // Its own closing findings among the stored ones, under the stored name.
    const QStringList proprias = consulta(
        "select ocorrencia || '|' || campo from trmorv02 where unidade_id = ? and nome_mod = 'MOD_BAS' "
        "and ocorrencia in ('0074', '0588', '0891') order by ocorrencia",
        {U});
    // Only these three codes are pinned; other findings of the fixture may be stored beside them
    // without failing the test.
    EXPECT_EQ(proprias, (QStringList{"0074|Gestor", "0588|Estabelecimento", "0891|Residência"}));
    EXPECT_EQ(coluna("select count(*) from trmorv02 where identifica = 'NOME QUE NÃO CONTA'"), "0");
    EXPECT_EQ(statusmov(U), "1");
    // The other establishment keeps the '2' from SetUp: the mark touches only the one passed.
    EXPECT_EQ(statusmov(fixtures::kUnidadeIdVazia), "2");
    // Stops here when no report came, since first() needs a non-empty list.
    ASSERT_EQ(relatorios.size(), 1);
    EXPECT_TRUE(relatorios.first().join('\n').contains("0891")) << relatorios.first().join('\n').toStdString();
    EXPECT_EQ(coluna("select count(*) from logconsist where versao = ?", {kEstacao}), "0");

    // A second run replaces the findings: the same rows, no copies.
    const QStringList primeira = criticas();
    relatorios.clear();
    // Starts with statusmov '1' and the stored findings of the first run. The markers still hold,
    // so it is not refused.
    EXPECT_EQ(roda(U), Resultado::Criticas);
    EXPECT_EQ(criticas(), primeira);
}

TEST_F(EntradaEstabelecimento, EstabelecimentoDesconhecidoFalhaSemGravar)
{
    // With the markers set and a filled id, the run gets past the refusals and fails on loading:
    // the result is Falhou, not Recusado, and the reason goes both to the user and to the log.
    marcas();
    const QStringList antes = criticas();
    EXPECT_EQ(roda("3550309999999"), Resultado::Falhou);
    EXPECT_EQ(mensagens, QStringList{"Estabelecimento não encontrado: 3550309999999"});
    EXPECT_EQ(criticas(), antes);
    EXPECT_TRUE(inst.log().contains("Estabelecimento não encontrado")) << inst.log().toStdString();
}

}  // namespace

namespace {

// The fixture's faults mended, the run approves the establishment.
TEST_F(EntradaEstabelecimento, EstabelecimentoConsertadoEhAprovado)
{
    // The mends go into the tables because the run reads the stored record; changing the passed
    // object would have no effect.
    executa(fixtures::consertosDoEstabelecimento());
    marcas();
    EXPECT_EQ(roda(U), Resultado::Limpo) << criticas().join('\n').toStdString() << inst.log().toStdString();
    // SetUp had already put '2' here, so this rules out a '1' left by findings; the approval
    // itself shows in the Limpo result.
    EXPECT_EQ(statusmov(U), "2");
    // A report is previewed only when there are findings to list, so a clean run shows the user
    // nothing.
    EXPECT_TRUE(relatorios.isEmpty());
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('\n').toStdString();
}

}  // namespace
