// The run of one establishment, with a rule pass of the test's own (the
// establishment rules plug in here).
#include "consist_fixture.h"

#include "consistency/armazem_criticas.h"
#include "consistency/catalogo_mensagens.h"
#include "consistency/criticas.h"
#include "consistency/progresso.h"

using consisttest::Consist;
using namespace consiste;

namespace {

const QString U = fixtures::kUnidadeId;
const QString A = fixtures::kProfA;

// Fixture that pares the base down to one establishment without teams or stored findings, so what
// a test reads back comes from the rule pass it plugs in through `regras`.
class ExecucaoEstab : public Consist {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the statements below edit rows it provides. Parameter
        // lists pair with statements by position: the first two take `A`, the five deletes take
        // none.
        Consist::SetUp();
        // A clean professional at the establishment, and no teams (so the
        // base-wide team-link check finds nothing).
        executa({"update lmorv021 set tp_residente = '2', tp_preceptor = '2' where prof_id = ?",
                 "update lmorv018 set cod_banco = '', num_agenc = '', conta_cc = '', data_emiss = null, "
                 "statusmov = '7' where prof_id = ?",
                 "delete from lmorv044", "delete from lmorv043", "delete from lmorv038", "delete from lmorv037",
                 "delete from trmorv02"},
                {{A}, {A}, {}, {}, {}, {}, {}});
        // Connecting comes after the edits and before any test body, since `estab()` and the runs
        // go through `ctx`.
        conecta();
    }
    TEstabelecimento estab() { return ctx->dados().CarregaEstabelecimentoId(U); }
    // `U` is the one value bound, so `sql` needs exactly one placeholder, for the establishment.
    QString status(const QString& sql) { return coluna(sql, {U}); }

    SemProgresso progresso;
};

// A rule pass that finds what it is told.
RegrasEstabelecimento regras(QList<QPair<QString, QString>> achados, QString chaveEquipe = {})
{
    // Captures by copy because the returned pass runs after `achados` and `chaveEquipe` have gone
    // out of scope.
    return [=](Contexto& c, const TEstabelecimento& e, int, const TEquipe&, TArraytrmorv02& lista) {
        for (const auto& [modulo, codigo] : achados) {
            TTRMORV02 critica;
            if (modulo == "MOD_EQUIP") {
                // This call is not given `lista`, so a team finding leaves `tem_criticas` as it
                // was, which is what lets an establishment with team findings alone pass.
                GravaCriticaEquipe(c, e.unidade_id, modulo, "Equipe", codigo, "EQUIPE", "", chaveEquipe, critica);
            } else {
                MontaCritica(e.unidade_id, modulo, "Estabelecimento", codigo, e.nome_fanta, "", critica);
                // This flag is what makes the establishment fail; appending the finding to the
                // list is not enough.
                lista.tem_criticas = true;
            }
            lista.criticas << critica;
        }
    };
}

}  // namespace

TEST_F(ExecucaoEstab, CleanEstablishmentIsConsistedWithItsBonds)
{
    EXPECT_TRUE(ConsisteEstabelecimento(*ctx, estab(), progresso, TEquipe{}, regras({})))
        << criticas().join('\n').toStdString();
    EXPECT_EQ(status("select statusmov from lmorv004 where unidade_id = ?"), "2");
    // Counts the bonds that differ, so a single one left behind breaks the expected 0.
    EXPECT_EQ(status("select count(*) from lmorv021 where unidade_id = ? and statusmov <> '2'"), "0");
    EXPECT_TRUE(relatorios.isEmpty());
    // An exported establishment checked clean stays exported.
    executa({"update lmorv004 set statusmov = '3' where unidade_id = ?"}, {{U}});
    EXPECT_TRUE(ConsisteEstabelecimento(*ctx, estab(), progresso, TEquipe{}, regras({})));
    EXPECT_EQ(status("select statusmov from lmorv004 where unidade_id = ?"), "3");
}

TEST_F(ExecucaoEstab, FindingsMarkItAndItsBondsAndShowItsReport)
{
    ASSERT_TRUE(VerificaMensagens(*ctx));
    EXPECT_FALSE(ConsisteEstabelecimento(*ctx, estab(), progresso, TEquipe{}, regras({{"MOD_BAS", "0040"}})));
    EXPECT_EQ(status("select statusmov from lmorv004 where unidade_id = ?"), "1");
    EXPECT_EQ(status("select count(*) from lmorv021 where unidade_id = ? and statusmov <> '1'"), "0");
    // The bars around the code match a whole field. The pass only lists this finding, so the row
    // was stored by the run itself.
    EXPECT_EQ(criticas().filter("|0040|").size(), 1);
    // Asserted rather than expected because `first()` below needs a non-empty list.
    ASSERT_EQ(relatorios.size(), 1);
    EXPECT_TRUE(relatorios.first().contains("CNPJ Inválido"));
    // The next run replaces them.
    EXPECT_TRUE(ConsisteEstabelecimento(*ctx, estab(), progresso, TEquipe{}, regras({})));
    EXPECT_EQ(criticas(), QStringList{});
}

TEST_F(ExecucaoEstab, TeamFindingsAloneLeaveTheEstablishmentConsisted)
{
    // Municipality, area and sequence joined: 355030 + 0001 + 00000101, the same values given to
    // `equipe` further down.
    const QString chave = "355030000100000101";
    EXPECT_TRUE(ConsisteEGravaEstabelecimento(*ctx, estab(), 1, TEquipe{}, regras({{"MOD_EQUIP", "0213"}}, chave)));
    EXPECT_EQ(status("select statusmov from lmorv004 where unidade_id = ?"), "2");
    // Stored once, by the rule that made it, under its code's section caption.
    EXPECT_EQ(criticas(), QStringList{U + "|MOD_EQUIP|MICROÁREA|" + chave + "|0213|EQUIPE|"});

    // With that team in focus the answer is whether a row carries its key.
    TEquipe equipe;
    equipe.unidade_id = U;
    equipe.cod_mun = "355030";
    equipe.cod_area = "0001";
    equipe.seq_equipe = "00000101";
    // The same finding that passed above now gives false, because the team in focus carries its
    // key.
    EXPECT_FALSE(ConsisteEstabelecimento(*ctx, estab(), progresso, equipe, regras({{"MOD_EQUIP", "0213"}}, chave)));
    ASSERT_EQ(relatorios.size(), 1);
    EXPECT_TRUE(relatorios.first().contains("CONSISTÊNCIA EQUIPES"));
    // The reverse case: 0040 would fail the establishment, but no row carries the team's key, so
    // the answer is true.
    EXPECT_TRUE(ConsisteEstabelecimento(*ctx, estab(), progresso, equipe, regras({{"MOD_BAS", "0040"}})));
}

TEST_F(ExecucaoEstab, WithoutARulePassTheRunFailsAndChangesNoStatus)
{
    // A default-constructed `RegrasEstabelecimento` holds no callable, unlike `regras({})`, which
    // runs and finds nothing.
    EXPECT_THROW(ConsisteEGravaEstabelecimento(*ctx, estab(), 1, TEquipe{}, RegrasEstabelecimento{}),
                 FalhaConsistencia);
    EXPECT_EQ(status("select statusmov from lmorv004 where unidade_id = ?"), "2");
}
