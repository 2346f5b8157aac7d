// The manager, workstation and last-use writers; coordinates and banks.
#include "foundation/cipher.h"
#include "save_environment.h"

using namespace gravacao;

namespace {

using Instal = gravacao::Ambiente;

// Both `sigla_est` and `responsavel` hold values that the writer must alter, so a plain copy of
// the record into the row would fail the tests.
TGestor gestor(const QString& codMun)
{
    TGestor g;
    g.sigla_est = "XX";  // replaced by the municipality's state
    g.cod_mun = codMun;
    g.nomegestor = "Secretaria de Saúde";
    g.indgestor = "M";
    // Accent, apostrophe and ordinal sign exercise the name folding: the row gets "Joao DAvila",
    // while the list of user names keeps this spelling.
    g.responsavel = "João D'Ávila 2º";
    g.senha_responsavel = "segredo";
    // Reaches `kuvehist` only when that table is empty; existing competences are left as they are.
    g.competencia_inicial = "201409";
    return g;
}

TComputador computador(const QString& mac)
{
    TComputador c;
    c.no_computador = "ESTACAO-1";
    c.nu_mac = mac;
    // Differs from the stored "7" and from the fallback "0", so the counter that comes back shows
    // which source was used.
    c.nu_arq_atua_viaweb = "5";
    c.data_atu = "17/12/2026";
    return c;
}

}  // namespace

TEST_F(Instal, ManagerRowAndTheFirstCompetence)
{
    struct Caso {
        const char* nome;
        QString codMun;
        // True empties `kuvehist` before the save, the condition under which the first competence
        // is written.
        bool historicoVazio;
        QString sigla;
        QStringList competencias;
    };
    const Caso casos[] = {
        {"known municipality, competences kept", "350950", false, "SP", {"201407", "201408"}},
        {"unknown municipality, first competence", "999998", true, "", {"201409|<null>|<null>"}},
    };
    // The cases share one database, so the second save meets the manager row of the first and has
    // to replace it although the municipality differs.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.historicoVazio)
            dmtest::Instalacao::executa(inst.bancos().main, {"delete from kuvehist"});
        ASSERT_TRUE(cadastros->GravaGestor(gestor(c.codMun), false)) << inst.log().toStdString();
        ASSERT_TRUE(cadastros->GravaGestor(gestor(c.codMun), false));  // twice: still one row
        // The query has no filter, so a second row would fail it. The state comes from the
        // municipality: 350950 gives "SP" and 999998 gives an empty one, never the "XX" of the
        // record.
        EXPECT_EQ(linhas("select cod_mun || '|' || coalesce(sigla_est, '') || '|' || nomegestor || '|' || responsavel"
                         " from morvgest"),
                  QStringList{c.codMun + "|" + c.sigla + "|Secretaria de Saude|Joao DAvila"});
        // The new competence is read with its date and user to show that both stay null; for kept
        // competences the codes are enough.
        const QStringList competencias =
            c.historicoVazio ? linhas("select competencia || '|' || coalesce(cast(dt_geracao as varchar(20)), '<null>')"
                                      " || '|' || coalesce(usuario, '<null>') from kuvehist")
                             : linhas("select competencia from kuvehist order by competencia");
        EXPECT_EQ(competencias, c.competencias);
        EXPECT_EQ(consultas->GetGestor().sigla_est, c.sigla);
        EXPECT_TRUE(dm->NomesUsuarios().contains("João D'Ávila 2º"));
    }
}

TEST_F(Instal, ManagerThatCannotBeWrittenLeavesNoUserBehind)
{
    // The manager row fails after the administrator was written in the same
    // transaction: neither stays.
    dmtest::Instalacao::executa(inst.bancos().main,
                                {"create exception e_teste 'falha de teste'",
                                 "create trigger t_teste for morvgest before insert as begin exception e_teste; end"});
    // Snapshots are taken after the trigger exists and before the save, so any difference
    // afterwards comes from the failed save.
    const QStringList usuariosAntes = linhas("select a from usuarios order by a");
    const QStringList gestorAntes = linhas("select nomegestor from morvgest");
    const QStringList historicoAntes = linhas("select competencia from kuvehist order by competencia");

    EXPECT_FALSE(cadastros->GravaGestor(gestor("350950"), false));
    EXPECT_EQ(linhas("select a from usuarios order by a"), usuariosAntes);
    EXPECT_EQ(linhas("select nomegestor from morvgest"), gestorAntes);
    EXPECT_EQ(linhas("select competencia from kuvehist order by competencia"), historicoAntes);
    EXPECT_FALSE(dm->NomesUsuarios().contains("João D'Ávila 2º"));
    EXPECT_TRUE(inst.log().contains("uDmCadastros 007 ")) << inst.log().toStdString();
}

TEST_F(Instal, WorkstationRowKeepsItsCounter)
{
    struct Caso {
        const char* nome;
        QString gravado;  // empty: no row yet
        // False keeps the counter already in the table, true takes the record's: with "7" stored,
        // false gives "7" and true gives "5".
        bool doRegistro;
        QString esperado;
    };
    const Caso casos[] = {
        {"a new adapter", "", false, "0"},
        {"a kept counter", "7", false, "7"},
        {"a counter that is no number", "x", false, "0"},
        {"the record's counter", "7", true, "5"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from an empty table, since the check below reads every row and expects
        // exactly one.
        dmtest::Instalacao::executa(inst.bancos().main, {"delete from lmorv000"});
        if (!c.gravado.isEmpty())
            dmtest::Instalacao::executa(inst.bancos().main,
                                        {"insert into lmorv000 (nu_mac, nu_arq_atua_viaweb) values (?, ?)"},
                                        {{"AA:BB", c.gravado}});
        ASSERT_TRUE(cadastros->GravaDadosLMORV000(computador("AA:BB"), gestor("350950"), c.doRegistro))
            << inst.log().toStdString();
        EXPECT_EQ(linhas("select nu_arq_atua_viaweb || '|' || no_computador || '|' || nomegestor || '|' || statusmov"
                         " from lmorv000"),
                  QStringList{c.esperado + "|ESTACAO-1|Secretaria de Saude|1"});
    }
    // No adapter address: nothing is recorded.
    EXPECT_FALSE(cadastros->GravaDadosLMORV000(computador(" "), gestor("350950"), false));
    // The one row is the last case's: an address of a single space is refused without adding or
    // removing anything.
    EXPECT_EQ(valor("select count(*) from lmorv000"), "1");
}

TEST_F(Instal, LastUseDateAndManagerLevel)
{
    cadastros->GravaDtUltimaAtuSist();
    // The date is stored encrypted, so the raw column has to be decrypted before comparing; the
    // reader on the next line already returns it in plain form.
    EXPECT_EQ(Decripta(valor("select dt_ultima_atu_sist from cmorv000")), hoje());
    EXPECT_EQ(simplificado->DataUltimaAtualizacao(), hoje());
    cadastros->ZeraIndGestor();
    // `distinct` reduces the result to one value, so a manager row left at another level would
    // show up as a second entry.
    EXPECT_EQ(linhas("select distinct indgestor from morvgest"), QStringList{"0"});
    // Neither write above has its result checked, so the empty log is what shows that they
    // reported no failure.
    EXPECT_EQ(inst.log(), "");
}

TEST_F(Instal, CoordinatesOfAnEstablishment)
{
    const QString u = fixtures::kUnidadeId;
    // The date goes in as day/month/year and is stored as a real date: 01/12/2026 reads back as
    // 2026-12-01.
    EXPECT_TRUE(cadastros->GravaCoordenadas(u, "-23.1", "-46.2", "01/12/2026", "MORV"));
    EXPECT_EQ(valor("select nu_latitude || '|' || nu_longitude || '|' || dt_atu_geo || '|' || no_usuario_geo"
                    " from lmorv004 where unidade_id = ?",
                    {u}),
              "-23.1|-46.2|2026-12-01|MORV");
    // True does not prove that a row changed; only the answer is checked for this id.
    EXPECT_TRUE(cadastros->GravaCoordenadas("9999999999999", "1", "2", "01/12/2026", "MORV"));
    EXPECT_FALSE(cadastros->GravaCoordenadas(u, "0", "0", "ontem", "MORV"));
    EXPECT_TRUE(inst.log().contains("uDmCadastros 1037 "));
    // The rejected date stops the whole update: the latitude stays -23.1 instead of becoming 0.
    EXPECT_EQ(valor("select nu_latitude from lmorv004 where unidade_id = ?", {u}), "-23.1");
}

TEST_F(Instal, Banks)
{
    TBanco b;
    b.cod_banco = "999";
    b.descricao = "Banco Ação";
    b.data_atu = "01/12/2026";
    // The first argument selects the operation: 1 inserts, 2 updates, 3 deletes. The steps build
    // on each other, all using code 999.
    EXPECT_TRUE(cadastros->GravaBanco(1, b, false));
    b.descricao = "Banco Ação Nova";
    EXPECT_TRUE(cadastros->GravaBanco(2, b, false));
    EXPECT_EQ(valor("select descricao from lmorv023 where cod_banco = '999'"), "Banco Acao Nova");
    // An operation outside those three is refused.
    EXPECT_FALSE(cadastros->GravaBanco(7, b, false));
    EXPECT_FALSE(cadastros->GravaBanco(1, b, false));  // the code exists
    EXPECT_TRUE(inst.log().contains("uDmCadastros 0030 "));
    EXPECT_TRUE(cadastros->GravaBanco(3, b, false));
    EXPECT_EQ(valor("select count(*) from lmorv023 where cod_banco = '999'"), "0");
}
