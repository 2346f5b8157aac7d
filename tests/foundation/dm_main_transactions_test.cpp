// The update-transaction idiom, the read transaction, the history switch
// and the postal-code transaction.
#include "dm_main_fixture.h"

using dmtest::Instalacao;

namespace {

int contaJornal(const QString& banco)
{
    return Instalacao::consulta(banco, "select count(*) from LMORV042").value(0).toInt();
}

void insereJornal(TdmMain& dm, const QString& tabela)
{
    db::Query::exec(dm.TransacaoEscrita(), "insert into LMORV042 (no_tabela, comp_chv1) values (?, ?)",
                    {tabela, "1"});
}

}  // namespace

TEST(DmMainTransactions, BeginHandsOutTheUserAndEndCommitsOrDiscards)
{
    Instalacao inst;
    auto dm = dmtest::conectado();
    // The table the writes go to, as empty as before the start opened the
    // first competence.
    Instalacao::executa(inst.bancos().main, {"delete from KUVEHIST"});
    QString usuario = "x";
    // Before the main window's activation the user is empty, yet the
    // transaction began.
    ASSERT_TRUE(dm->IniciaTransacao(usuario));
    EXPECT_EQ(usuario, "");
    db::Query::exec(dm->TransacaoEscrita(), "insert into KUVEHIST (competencia) values ('201401')");
    dm->FinalizaTransacao(false);
    EXPECT_FALSE(dm->ibtUpdates().active());

    dm->SetaUsuarioAtual("MORV");
    ASSERT_TRUE(dm->IniciaTransacao(usuario));
    EXPECT_EQ(usuario, "MORV");
    db::Query::exec(dm->TransacaoEscrita(), "insert into KUVEHIST (competencia) values ('201402')");
    dm->FinalizaTransacao(true);
    EXPECT_EQ(Instalacao::consulta(inst.bancos().main, "select competencia from KUVEHIST"), QStringList{"201402"});
}

TEST(DmMainTransactions, UnfinishedWriteIsRolledBackAndReadsAreLeftAlone)
{
    Instalacao inst;
    auto dm = dmtest::conectado();
    Instalacao::executa(inst.bancos().main, {"delete from KUVEHIST"});
    QString usuario;
    ASSERT_TRUE(dm->IniciaTransacao(usuario));
    db::Query::exec(dm->TransacaoEscrita(), "insert into KUVEHIST (competencia) values ('201401')");
    // A writer that failed before its end: the next begin rolls it back.
    ASSERT_TRUE(dm->IniciaTransacao(usuario));
    dm->FinalizaTransacao(true);
    EXPECT_TRUE(Instalacao::consulta(inst.bancos().main, "select competencia from KUVEHIST").isEmpty());
    // The connection's clean-up made the update transaction the default, so
    // a begin no longer stops an open read.
    ASSERT_TRUE(dm->TransacaoConsulta(true));
    ASSERT_TRUE(dm->IniciaTransacao(usuario));
    EXPECT_TRUE(dm->TransacaoConsultaAtiva());
    dm->FinalizaTransacao(false);
    EXPECT_TRUE(dm->TransacaoConsulta(false));
    EXPECT_FALSE(dm->TransacaoConsultaAtiva());
}

TEST(DmMainTransactions, HistoryModeSendsTheCycleToTheHistoryDatabase)
{
    Instalacao inst;
    auto dm = dmtest::conectado();
    dm->SetaModoHistorico(true);
    ASSERT_TRUE(dm->ModoHistorico());
    QString usuario;
    ASSERT_TRUE(dm->IniciaTransacao(usuario));
    insereJornal(*dm, "LMORV004");
    dm->FinalizaTransacao(true);
    dm->SetaModoHistorico(false);
    EXPECT_EQ(contaJornal(inst.bancos().history), 1);
    EXPECT_EQ(&dm->TransacaoEscrita(), &dm->ibtUpdates());
    EXPECT_EQ(&dm->TransacaoLeitura(), &dm->ibtConsultas());

    // With the history database disconnected the switch stays off.
    dm->ibDbHistorico().detach();
    dm->SetaModoHistorico(true);
    EXPECT_FALSE(dm->ModoHistorico());
}

TEST(DmMainTransactions, ConflictingWritesOfTwoWorkstationsFailAtOnce)
{
    Instalacao inst;
    auto a = dmtest::conectado("0000AAAA");
    auto b = dmtest::conectado("0000BBBB");
    QString usuario;
    // Two workstations write the same key: with "nowait" the second fails at
    // once, in the statement; its writer rolls back and the next begin works.
    ASSERT_TRUE(a->IniciaTransacao(usuario));
    db::Query::exec(a->TransacaoEscrita(), "insert into LMORV000 (nu_mac) values ('M1')");
    ASSERT_TRUE(b->IniciaTransacao(usuario));
    EXPECT_THROW(db::Query::exec(b->TransacaoEscrita(), "insert into LMORV000 (nu_mac) values ('M1')"),
                 db::DbError);
    b->FinalizaTransacao(false);
    a->FinalizaTransacao(true);
    EXPECT_TRUE(b->IniciaTransacao(usuario));
    b->FinalizaTransacao(true);
}

TEST(DmMainTransactions, DisconnectedDatabaseFailsTheBeginAndTheRead)
{
    Instalacao inst;
    auto dm = dmtest::conectado();
    dm->SetaUsuarioAtual("MORV");
    dm->DesconectaBd();
    QString usuario;
    EXPECT_FALSE(dm->IniciaTransacao(usuario));
    EXPECT_EQ(usuario, "");
    EXPECT_FALSE(dm->UltimoErroTransacao().isEmpty());
    EXPECT_FALSE(dm->TransacaoConsulta(true));
    EXPECT_FALSE(dm->IniciaTransacaoCep(usuario));
    EXPECT_EQ(usuario, "");
}

TEST(DmMainTransactions, PostalCodeTransaction)
{
    Instalacao inst;
    auto dm = dmtest::conectado();
    dm->SetaUsuarioAtual("MORV");
    QString usuario;
    ASSERT_TRUE(dm->IniciaTransacaoCep(usuario));
    EXPECT_EQ(usuario, "MORV");
    db::Query::exec(dm->ibTCep(), "insert into LMORV001 (cod_cep, uf, cod_mun) values ('70000000', 'DF', '530010')");
    dm->FinalizaTransacaoCep(true);
    ASSERT_TRUE(dm->IniciaTransacaoCep(usuario));
    db::Query::exec(dm->ibTCep(), "delete from LMORV001");
    dm->FinalizaTransacaoCep(false);
    EXPECT_EQ(Instalacao::consulta(inst.bancos().cep, "select cod_cep from LMORV001 where cod_cep = '70000000'"),
              QStringList{"70000000"});
}
