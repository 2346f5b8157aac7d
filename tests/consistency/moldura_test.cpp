// The call frame: lock row, markers, and what a refused or failed call leaves.
#include "consist_fixture.h"

#include "consistency/marcas_consistencia.h"
#include "consistency/moldura.h"
#include "foundation/cipher.h"
#include "foundation/dm_main.h"

using consisttest::Consist;
using namespace consiste;

namespace {

const QString kAviso = "Aviso |Execute a Advertência . Foi detectada a possibilidade de existir outra consistência "
                       "aberta nesta máquina Reinicie o KUVE ";

}  // namespace

TEST_F(Consist, WorkstationRowOfTheFormAndTheHostsFunctionLockSurviveACall)
{
    // The establishment form's row of this workstation, and the host's lock of
    // the consistency dialog, both in place before the call.
    executa({"insert into logconsist (versao, data) values (?, '01/01/2024')",
             "insert into semaforofuncoes (cdfuncao, usuario, dtbloqueio) values (3003000, ?, current_date)"},
            {{kEstacao}, {kEstacao}});
    TProfissional p;
    p.prof_id = fixtures::kProfB;
    p.nome_prof = "José Ribeiro";
    p.cpf_prof = fixtures::kCpfB;
    const Resultado r = ConsisteProfIndiv(p);
    EXPECT_NE(r, Resultado::Recusado) << mensagens.join('\n').toStdString();
    EXPECT_NE(r, Resultado::Falhou) << inst.log().toStdString();
    EXPECT_EQ(coluna("select count(*) from semaforofuncoes where cdfuncao = 3003000"), "1");
    // The call's own lock row is gone again.
    EXPECT_EQ(coluna("select count(*) from logconsist where versao = ?", {kEstacao}), "0");
}

TEST_F(Consist, ALockRowWrittenAfterConnectingRefusesAndStays)
{
    Contexto& c = conecta();
    executa({"insert into logconsist (versao, data) values (?, '01/01/2024')"}, {{kEstacao}});
    bool rodou = false;
    EXPECT_EQ(executaComTravaFn(c, [&](Contexto&) { return rodou = true; }), Resultado::Recusado);
    EXPECT_FALSE(rodou);
    EXPECT_EQ(mensagens, QStringList{kAviso});
    EXPECT_EQ(coluna("select count(*) from logconsist where versao = ?", {kEstacao}), "1");
}

TEST_F(Consist, WorkThatThrowsFailsAndStillRemovesItsLockRow)
{
    Contexto& c = conecta();
    EXPECT_EQ(executaComTravaFn(c, [&](Contexto&) -> bool { throw std::runtime_error("regra"); }), Resultado::Falhou);
    EXPECT_EQ(coluna("select count(*) from logconsist"), "0");
    EXPECT_TRUE(inst.log().contains("Consiste - regra"));
    EXPECT_EQ(executaComTravaFn(c, [&](Contexto&) { return false; }), Resultado::Criticas);
    EXPECT_EQ(executaComTravaFn(c, [&](Contexto&) { return true; }), Resultado::Limpo);
}

TEST_F(Consist, MarkersAreRecognisedOnlyByDecipheringToThisVersion)
{
    Contexto& c = conecta();
    // Another workstation's lock row is neither a lock here nor a marker.
    executa({"insert into logconsist (versao, data) values ('0000BBBB', '01/01/2024')"});
    EXPECT_FALSE(ExisteTravaMaquina(c));
    EXPECT_FALSE(ExisteMarcaConsistencia(c));
    // A marker of another version is not this version's.
    executa({"insert into logconsist (versao, data) values (?, '01/01/2024')"}, {{Encripta("3.0.39")}});
    EXPECT_FALSE(ExisteMarcaConsistencia(c));
    // Two markers of this version: found.
    ASSERT_TRUE(GravaMarcaConsistencia(c));
    executa({"insert into logconsist (versao, data) values (?, '01/01/2024')"}, {{Encripta("3.0.40")}});
    EXPECT_TRUE(ExisteMarcaConsistencia(c));
    EXPECT_EQ(coluna("select data from logconsist where versao not in ('0000BBBB') order by data desc"),
              QDate::currentDate().toString("MM/dd/yyyy"));
    // Removing a lock row that is not there succeeds silently.
    EXPECT_TRUE(ApagaTravaMaquina(c));
    EXPECT_TRUE(GravaTravaMaquina(c));
    EXPECT_FALSE(GravaTravaMaquina(c));  // the key is taken
    EXPECT_TRUE(ExisteTravaMaquina(c));
    EXPECT_EQ(mensagens, QStringList{kAviso});
}

TEST_F(Consist, ADatabaseThatCannotBeConnectedFails)
{
    inst.escreveIni("[Servidor]\r\nMaquina=localhost\r\n[PastaBD]\r\nPasta=/nao/existe/\r\n");
    TProfissional p;
    p.prof_id = fixtures::kProfB;
    EXPECT_EQ(ConsisteProfIndiv(p), Resultado::Falhou);
}
