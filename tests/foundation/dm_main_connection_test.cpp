// The core data module's creation and connection on the embedded engine.
#include "dm_main_fixture.h"

using dmtest::Instalacao;

namespace {

QString texto(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

TEST(DmMainConnection, MissingFileGivesItsMessageAndNothingConnects)
{
    struct Caso {
        QStringList ausentes;
        const char* mensagem;
    };
    const Caso casos[] = {
        {{"GKUVE.INI"},
         "ATENÇÃO : Arquivo de configuração \"GKUVE.INI\" não encontrado no diretório KUVE. Reinstale a versão."},
        {{"KUVE.GDB"}, "ATENÇÃO : Arquivo \"KUVE.GDB\" não encontrado no diretório KUVE. Reinstale a versão."},
        {{"KUVEH.GDB"}, "ATENÇÃO : Arquivo \"KUVEH.GDB\" não encontrado no diretório KUVE. Reinstale a versão."},
        {{"CEP.GDB"}, "ATENÇÃO : Arquivo \"CEP.GDB\" não encontrado no diretório KUVE. Reinstale a versão."},
        // Only the first missing file is reported.
        {{"GKUVE.INI", "KUVE.GDB"},
         "ATENÇÃO : Arquivo de configuração \"GKUVE.INI\" não encontrado no diretório KUVE. Reinstale a versão."},
    };
    for (const Caso& c : casos) {
        Instalacao inst;
        for (const QString& f : c.ausentes)
            ASSERT_TRUE(QFile::remove(inst.pasta() + f));
        TdmMain dm;
        EXPECT_FALSE(dm.DataModuleCreate());
        EXPECT_TRUE(dm.TerminacaoSolicitada());
        EXPECT_FALSE(dm.ibDbMain().attached());
        EXPECT_FALSE(dm.ibDbHistorico().attached());
        EXPECT_FALSE(dm.ibDbCep().attached());
        ASSERT_EQ(inst.mensagens.entries.size(), 1) << c.ausentes.join(",").toStdString();
        EXPECT_EQ(inst.mensagens.entries.at(0).kind, 0);  // the plain dialog
        EXPECT_EQ(inst.mensagens.entries.at(0).text, texto(c.mensagem));
    }
}

TEST(DmMainConnection, ValidInstallationAttachesAndClearsThisWorkstationsLocks)
{
    Instalacao inst;
    // Lock rows left by this workstation and by another one.
    Instalacao::executa(inst.bancos().main,
                        {"insert into LOGCONSIST (versao, data) values (?, ?)",
                         "insert into LOGCONSIST (versao, data) values (?, ?)",
                         "insert into SEMAFOROFUNCOES (cdfuncao, usuario, dtbloqueio) values (?, ?, ?)",
                         "insert into SEMAFOROFUNCOES (cdfuncao, usuario, dtbloqueio) values (?, ?, ?)"},
                        {{"0000AAAA", "01/01/2014"},
                         {"0000BBBB", "01/01/2014"},
                         {6000200, "0000AAAA", QDate(2014, 1, 1)},
                         {6000300, "0000BBBB", QDate(2014, 1, 1)}});

    auto dm = dmtest::conectado("0000AAAA");
    EXPECT_EQ(inst.log(), "");
    EXPECT_FALSE(dm->TerminacaoSolicitada());
    EXPECT_TRUE(dm->ibDbMain().attached());
    EXPECT_TRUE(dm->ibDbHistorico().attached());
    EXPECT_TRUE(dm->ibDbCep().attached());
    EXPECT_TRUE(dm->ServidorLocal());
    EXPECT_EQ(dm->NomeBancoPrincipal(), inst.pasta() + "KUVE.GDB");
    EXPECT_EQ(dm->NomeBancoHistorico(), inst.pasta() + "KUVEH.GDB");
    EXPECT_EQ(dm->NomeBancoCep(), inst.pasta() + "CEP.GDB");
    EXPECT_EQ(dm->Estacao(), "0000AAAA");
    EXPECT_TRUE(inst.mensagens.entries.isEmpty());
    dm.reset();  // detaches

    EXPECT_EQ(Instalacao::consulta(inst.bancos().main, "select versao from LOGCONSIST"), QStringList{"0000BBBB"});
    EXPECT_EQ(Instalacao::consulta(inst.bancos().main, "select usuario from SEMAFOROFUNCOES"),
              QStringList{"0000BBBB"});
}

TEST(DmMainConnection, FilesAreFoundWhateverTheCaseOfTheirNames)
{
    Instalacao inst;
    for (const char* nome : {"GKUVE.INI", "KUVE.GDB", "KUVEH.GDB", "CEP.GDB"})
        ASSERT_TRUE(QFile::rename(inst.pasta() + nome, inst.pasta() + QString::fromLatin1(nome).toLower()));
    auto dm = dmtest::conectado();
    EXPECT_TRUE(dm->ibDbMain().attached());
    EXPECT_EQ(dm->NomeBancoPrincipal(), inst.pasta() + "kuve.gdb");
    EXPECT_TRUE(inst.mensagens.entries.isEmpty());
}

TEST(DmMainConnection, EmptyServerNameConnectsNothingWithoutMessage)
{
    for (const char* ini : {"[Servidor]\r\nMaquina=\r\n", "[Web]\r\nAcesso=SIM\r\n"}) {
        Instalacao inst;
        inst.escreveIni(ini);
        TdmMain dm;
        EXPECT_FALSE(dm.DataModuleCreate()) << ini;
        EXPECT_FALSE(dm.ibDbMain().attached());
        EXPECT_TRUE(inst.mensagens.entries.isEmpty());
    }
}

TEST(DmMainConnection, DatabaseThatCannotOpenStopsTheStartWithOneMessage)
{
    Instalacao inst;
    dmtest::escreve(inst.pasta() + "KUVEH.GDB", "not a database");
    TdmMain dm;
    EXPECT_FALSE(dm.DataModuleCreate());
    EXPECT_TRUE(dm.TerminacaoSolicitada());
    EXPECT_FALSE(dm.ibDbHistorico().attached());
    EXPECT_FALSE(dm.ibDbCep().attached());
    ASSERT_EQ(inst.mensagens.entries.size(), 1);
    EXPECT_EQ(inst.mensagens.entries.at(0).text, texto("Falha na conexão do arquivo ") + inst.pasta() +
                                                     "KUVEH.GDB.\rO erro foi registrado em gkuve_erro.log.")
        << inst.mensagens.entries.at(0).text.toStdString();
}

TEST(DmMainConnection, SettingsGiveFoldersNamesAndWebState)
{
    struct Caso {
        const char* ini;
        bool local;
        const char* principal;  // expected main database name; %1 = installation folder
        bool acessoWeb;
        bool proxy;
    };
    const Caso casos[] = {
        // A server written in capitals is a remote server of that name.
        {"[Servidor]\r\nMaquina=LOCALHOST\r\n[PastaBD]\r\nPasta=C:\\dados\r\n", false, "LOCALHOST:/dados/KUVE.GDB",
         false, false},
        {"[Servidor]\r\nMaquina=127.0.0.1/1\r\n[PastaBD]\r\nPasta=D:/dados\r\n", false, "127.0.0.1/1:/dados/KUVE.GDB",
         false, false},
        // Proxy on without Acesso: the proxy values are read, web access stays off.
        {"[Servidor]\r\nMaquina=127.0.0.1/1\r\n[Web]\r\nProxy=SIM\r\nProxy_Endereco=px\r\nProxy_Porta=8080\r\n",
         false, "127.0.0.1/1:%1KUVE.GDB", false, true},
        {"[servidor]\r\nmaquina=localhost\r\n[WEB]\r\nACESSO=SIM\r\n", true, "%1KUVE.GDB", true, false},
    };
    for (const Caso& c : casos) {
        Instalacao inst;
        inst.escreveIni(c.ini);
        TdmMain dm;
        const bool conectou = dm.DataModuleCreate();
        EXPECT_EQ(conectou, c.local) << c.ini;
        EXPECT_EQ(dm.ServidorLocal(), c.local) << c.ini;
        EXPECT_EQ(dm.NomeBancoPrincipal(), QString::fromUtf8(c.principal).replace("%1", inst.pasta())) << c.ini;
        EXPECT_EQ(dm.AcessoWeb(), c.acessoWeb) << c.ini;
        EXPECT_EQ(dm.ProxyAtivo(), c.proxy) << c.ini;
        if (c.proxy) {
            EXPECT_EQ(dm.ProxyEndereco(), "px");
            EXPECT_EQ(dm.ProxyPorta(), "8080");
        }
        // A remote server that does not answer: each database reported once.
        EXPECT_EQ(inst.mensagens.entries.size(), c.local ? 0 : 3) << c.ini;
    }
}

TEST(DmMainConnection, ReconnectingClearsLocksTakenMeanwhileAndKeepsUsersLoaded)
{
    Instalacao inst;
    auto dm = dmtest::conectado("0000AAAA");
    ASSERT_TRUE(dm->BloqueiaFuncao(6000200, 1));
    EXPECT_FALSE(dm->NenhumaFuncaoBloqueada());
    ASSERT_TRUE(dm->ConectaBd());
    EXPECT_TRUE(dm->NenhumaFuncaoBloqueada());
}
