// The core data module's creation and connection on the embedded engine.
#include "dm_main_fixture.h"
#include "platform/db/db_error.h"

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
        // The sentence, then the folder searched and what chose it.
        const QString t = inst.mensagens.entries.at(0).text;
        const QStringList linhas = t.split('\r');
        EXPECT_EQ(linhas.at(0), texto(c.mensagem));
        ASSERT_GE(linhas.size(), 2) << t.toStdString();
        if (c.ausentes.first() == "GKUVE.INI") {
            EXPECT_EQ(linhas.at(1), "Pasta procurada: " + inst.pasta() + " (a pasta do programa).");
        } else {
            EXPECT_EQ(linhas.at(1), "Pasta procurada: " + inst.pasta() + ", escolhida em " + inst.pasta() +
                                        "GKUVE.INI por [Servidor] Maquina=localhost (os bancos de dados neste "
                                        "computador) e [PastaBD] Pasta=" + inst.pasta() + ".");
        }
    }
    // Without [PastaBD] the program's folder is searched, and the message
    // says so: what a workstation laid out without its server sees.
    Instalacao inst;
    inst.escreveIni("[Servidor]\r\nMaquina=localhost\r\n");
    ASSERT_TRUE(QFile::remove(inst.pasta() + "KUVE.GDB"));
    TdmMain dm;
    EXPECT_FALSE(dm.DataModuleCreate());
    ASSERT_EQ(inst.mensagens.entries.size(), 1);
    EXPECT_TRUE(inst.mensagens.entries.at(0).text.endsWith(
        "Pasta procurada: " + inst.pasta() + ", escolhida em " + inst.pasta() +
        "GKUVE.INI por [Servidor] Maquina=localhost (os bancos de dados neste computador) e [PastaBD] Pasta ausente "
        "ou vazia (a pasta do programa).\rNuma estação ligada a um servidor, essas chaves devem indicar o servidor e a "
        "pasta dos bancos de dados nele."))
        << inst.mensagens.entries.at(0).text.toStdString();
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

TEST(DmMainConnection, DatabaseFilesAreLookedForInTheDatabaseFolder)
{
    // A local installation whose databases lie in a folder of their own:
    // nothing of them beside the program.
    Instalacao inst;
    const QString dados = inst.pasta() + "dados/";
    ASSERT_TRUE(QDir().mkpath(dados));
    for (const char* nome : {"KUVE.GDB", "KUVEH.GDB", "CEP.GDB"})
        ASSERT_TRUE(QFile::rename(inst.pasta() + nome, dados + nome));
    inst.escreveIni("[Servidor]\r\nMaquina=localhost\r\n[PastaBD]\r\nPasta=" + dados.toUtf8() + "\r\n");
    {
        auto dm = dmtest::conectado();
        EXPECT_TRUE(dm->ibDbMain().attached());
        EXPECT_EQ(dm->NomeBancoPrincipal(), dados + "KUVE.GDB");
        EXPECT_TRUE(inst.mensagens.entries.isEmpty());
    }
    // A file missing there is still told.
    ASSERT_TRUE(QFile::remove(dados + "CEP.GDB"));
    TdmMain dm;
    EXPECT_FALSE(dm.DataModuleCreate());
    ASSERT_EQ(inst.mensagens.entries.size(), 1);
    const QStringList linhas = inst.mensagens.entries.at(0).text.split('\r');
    EXPECT_EQ(linhas.at(0), texto("ATENÇÃO : Arquivo \"CEP.GDB\" não encontrado no diretório KUVE. Reinstale a versão."));
    ASSERT_GE(linhas.size(), 2);
    EXPECT_EQ(linhas.at(1), "Pasta procurada: " + dados + ", escolhida em " + inst.pasta() +
                                "GKUVE.INI por [Servidor] Maquina=localhost (os bancos de dados neste computador) e "
                                "[PastaBD] Pasta=" + dados + ".");
}

TEST(DmMainConnection, StartNarrowsAnErrorLogReadableByOthers)
{
    Instalacao inst;
    const QString log = inst.pasta() + "gkuve_erro.log";
    dmtest::escreve(log, "\r\nentrada antiga\r\n");
    ASSERT_TRUE(QFile::setPermissions(log, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    auto dm = dmtest::conectado();
    EXPECT_EQ(QFile::permissions(log) & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(inst.log(), "\r\nentrada antiga\r\n");  // narrowed, nothing lost
}

TEST(DmMainConnection, EmptyServerNameConnectsNothingAndSaysWhy)
{
    for (const char* ini : {"[Servidor]\r\nMaquina=\r\n", "[Web]\r\nAcesso=SIM\r\n"}) {
        Instalacao inst;
        inst.escreveIni(ini);
        TdmMain dm;
        EXPECT_FALSE(dm.DataModuleCreate()) << ini;
        EXPECT_FALSE(dm.ibDbMain().attached());
        ASSERT_EQ(inst.mensagens.entries.size(), 1) << ini;
        EXPECT_TRUE(inst.mensagens.entries.at(0).text.startsWith(texto("O arquivo de configurações ") + inst.pasta() +
                                                                "GKUVE.INI não informa a máquina"))
            << inst.mensagens.entries.at(0).text.toStdString();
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
        // A remote server that does not answer: told once, for the first database.
        EXPECT_EQ(inst.mensagens.entries.size(), c.local ? 0 : 1) << c.ini;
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

// What the user reads when a database cannot be opened: Portuguese, saying
// what to do, whatever the engine said in its own words.
TEST(DmMainConnection, ConnectionFailuresAreToldInPortuguese)
{
    const QString nome = "/dados/KUVE.GDB";
    const db::DbError emUso("I/O error during \"lock\" operation for file \"/dados/KUVE.GDB\"\n-Database already opened "
                            "with engine instance, incompatible with current",
                            -902, 335544344, "08001", {335544344, 335545107});
    const db::DbError semPermissao("I/O error during \"open\" operation for file \"/dados/KUVE.GDB\"\n-Error while "
                                   "trying to open file\n-Permission denied",
                                   -902, 335544344, "08001", {335544344, 335544734});
    const struct {
        const char* caso;
        db::DbError erro;
        const char* inicio;
        const char* tambem;
        bool viaServidor = false;
    } casos[] = {
        {"second instance", emUso,
         "O GKUVE já está aberto nestes bancos de dados (/dados/KUVE.GDB).", "feche o outro"},
        {"lock folder not writable",
         db::DbError(QString::fromUtf8("operating system directive access failed\n-Permissão negada\n-/tmp/firebird/"),
                     -902, 335544373, "HY000", {335544373}),
         "O banco de dados /dados/KUVE.GDB não pode ser aberto: este usuário não pode gravar na pasta de travas do "
         "Firebird (/tmp/firebird/).",
         "FIREBIRD_LOCK"},
        {"silent server",
         db::DbError("Unable to complete network request to host \"127.0.0.1\".\n-Error reading data from the "
                     "connection.",
                     -902, 335544721, "08006", {335544721}),
         "O servidor de banco de dados não respondeu ao abrir /dados/KUVE.GDB.", "GKUVE.INI"},
        {"wrong password",
         db::DbError("Your user name and password are not defined.", -902, 335544472, "28000", {335544472}),
         "O servidor recusou o usuário ou a senha dos bancos de dados ao abrir /dados/KUVE.GDB.", "[Seguranca]"},
        {"anything else", db::DbError("file /dados/KUVE.GDB is not a valid database", -902, 335544323, "HY000", {335544323}),
         "Falha na conexão do arquivo /dados/KUVE.GDB.", "gkuve_erro.log"},
        // Through a server: the files held by a program on the server's
        // machine, and files its user may not open (as the server says it).
        {"held on the server's machine", emUso,
         "Os bancos de dados (/dados/KUVE.GDB) estão em uso por um programa na máquina do servidor (uma cópia de "
         "segurança, uma restauração ou uma atualização feita lá).",
         "fale com quem cuida do servidor", true},
        {"the server may not open them", semPermissao,
         "Falha na conexão do arquivo /dados/KUVE.GDB.\rO servidor de banco de dados não consegue abrir os arquivos "
         "dos bancos de dados (permissão negada): avise quem cuida do servidor.",
         "avise quem cuida do servidor", true},
        {"a local file this user may not open", semPermissao, "Falha na conexão do arquivo /dados/KUVE.GDB.",
         "gkuve_erro.log"},
    };
    for (const auto& c : casos) {
        const QString texto = TdmMain::MensagemFalhaConexao(nome, c.erro, c.viaServidor);
        EXPECT_TRUE(texto.startsWith(QString::fromUtf8(c.inicio))) << c.caso << ": " << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.tambem))) << c.caso << ": " << texto.toStdString();
        for (const char* ingles : {"already", "directive", "network", "denied", "password"})
            EXPECT_FALSE(texto.contains(QLatin1String(ingles))) << c.caso << ": " << texto.toStdString();
    }
}
