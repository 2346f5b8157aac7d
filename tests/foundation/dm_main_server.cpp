// The core data module against a named server (the test server on
// 127.0.0.1): the databases lie in the server's folder and are opened by
// name through the server with the program's login.
#include "dm_main_fixture.h"

#include "foundation/types/usuario.h"

#include <QUuid>
#include <pwd.h>
#include <unistd.h>

using dmtest::Instalacao;

namespace {

// The installation's three databases copied into a folder of the server's,
// owned by the server's user; answers that folder.
QString pastaNoServidor(const testsupport::Server& s, const Instalacao& inst)
{
    const QString pasta = s.dataDir + "/dm-" + QUuid::createUuid().toString(QUuid::Id128) + "/";
    EXPECT_TRUE(QDir().mkpath(pasta));
    const passwd* pw = getpwnam(s.owner.toLocal8Bit().constData());
    auto entrega = [&](const QString& caminho) {
        if (pw) {
            EXPECT_EQ(::chown(QFile::encodeName(caminho).constData(), pw->pw_uid, pw->pw_gid), 0) << caminho.toStdString();
        }
    };
    entrega(pasta);
    for (const char* nome : {"KUVE.GDB", "KUVEH.GDB", "CEP.GDB"}) {
        EXPECT_TRUE(QFile::copy(inst.pasta() + nome, pasta + nome));
        entrega(pasta + nome);
    }
    return pasta;
}

// GKUVE.INI of a workstation attached to the server, its databases in `pasta`.
void escreveIniServidor(Instalacao& inst, const testsupport::Server& s, const QString& pasta,
                        const QString& senha)
{
    inst.escreveIni("[Servidor]\r\nMaquina=" + s.host.toUtf8() + "\r\n[PastaBD]\r\nPasta=" + pasta.toUtf8() +
                    "\r\n[Seguranca]\r\nSenhaBanco=" + senha.toUtf8() + "\r\n");
}

}  // namespace

TEST(DmMainServer, NamedServerAttachesTheThreeDatabasesAndClearsThisWorkstationsLocks)
{
    const auto estado = testsupport::testServer();
    ASSERT_TRUE(estado.ok) << estado.why.toStdString();
    const testsupport::Server& s = estado.server;

    Instalacao inst;
    Instalacao::executa(inst.bancos().main,
                        {"insert into SEMAFOROFUNCOES (cdfuncao, usuario, dtbloqueio) values (6000200, '0000AAAA', current_date)",
                         "insert into SEMAFOROFUNCOES (cdfuncao, usuario, dtbloqueio) values (6000300, '0000BBBB', current_date)",
                         "insert into LOGCONSIST (versao) values ('0000AAAA')"});
    const QString pasta = pastaNoServidor(s, inst);
    escreveIniServidor(inst, s, pasta, s.userPassword);

    auto a = dmtest::conectado("0000AAAA");
    ASSERT_TRUE(a->ibDbMain().attached()) << inst.log().toStdString();
    EXPECT_TRUE(a->ibDbHistorico().attached());
    EXPECT_TRUE(a->ibDbCep().attached());
    EXPECT_FALSE(a->ServidorLocal());
    EXPECT_EQ(a->NomeBancoPrincipal(), s.host + ":" + pasta + "KUVE.GDB");
    EXPECT_EQ(a->NomeBancoHistorico(), s.host + ":" + pasta + "KUVEH.GDB");
    EXPECT_TRUE(inst.mensagens.entries.isEmpty());
    EXPECT_EQ(inst.log(), "");

    // Only the other workstation's lock is left; it blocks everybody.
    EXPECT_FALSE(a->NenhumaFuncaoBloqueada());
    EXPECT_FALSE(a->BloqueiaFuncao(6000300, 1));
    EXPECT_FALSE(a->BloqueiaFuncao(6000200, 1));

    // A second workstation on the same server: its connection clears only
    // its own row; then A can take a lock, and B cannot.
    auto b = dmtest::conectado("0000BBBB");
    EXPECT_TRUE(a->BloqueiaFuncao(6000200, 1));
    EXPECT_FALSE(b->BloqueiaFuncao(6000200, 1));
    EXPECT_TRUE(a->BloqueiaFuncao(6000200, 3));
    EXPECT_TRUE(b->BloqueiaFuncao(6000200, 1));

    // Users written through the server read back on the other workstation.
    TUsuario u;
    u.a = "Maria";
    u.b = "s";
    u.c = "N";
    u.acessos = {"1001000"};
    ASSERT_TRUE(a->GravaUsuario(1, u));
    b->CarregaUsuarios();
    EXPECT_EQ(b->NomesUsuarios(), QStringList{"Maria"});
}

TEST(DmMainServer, WrongPasswordIsReportedOnce)
{
    const auto estado = testsupport::testServer();
    ASSERT_TRUE(estado.ok) << estado.why.toStdString();
    const testsupport::Server& s = estado.server;
    Instalacao inst;
    const QString pasta = pastaNoServidor(s, inst);
    escreveIniServidor(inst, s, pasta, "errada");
    TdmMain dm;
    EXPECT_FALSE(dm.DataModuleCreate());
    EXPECT_FALSE(dm.ibDbMain().attached());
    // The first database that fails stops the start, with one message.
    ASSERT_EQ(inst.mensagens.entries.size(), 1);
    EXPECT_TRUE(inst.mensagens.entries.at(0).text.startsWith(
        QString::fromUtf8("O servidor recusou o usuário ou a senha dos bancos de dados ao abrir ") + s.host + ":" +
        pasta + "KUVE.GDB."))
        << inst.mensagens.entries.at(0).text.toStdString();
    // The password itself is never shown or logged.
    for (const auto& m : inst.mensagens.entries)
        EXPECT_FALSE(m.text.contains("errada"));
    EXPECT_FALSE(inst.log().contains("errada"));
}

TEST(DmMainServer, WorkstationWithoutLocalDatabaseFilesStarts)
{
    const auto estado = testsupport::testServer();
    ASSERT_TRUE(estado.ok) << estado.why.toStdString();
    const testsupport::Server& s = estado.server;
    Instalacao inst;
    const QString pasta = pastaNoServidor(s, inst);
    // A second workstation: only the program and its settings, the
    // databases on the server.
    for (const char* nome : {"KUVE.GDB", "KUVEH.GDB", "CEP.GDB"})
        ASSERT_TRUE(QFile::remove(inst.pasta() + nome));
    escreveIniServidor(inst, s, pasta, s.userPassword);
    auto dm = dmtest::conectado("0000CCCC");
    EXPECT_TRUE(dm->ibDbMain().attached());
    EXPECT_TRUE(dm->ibDbHistorico().attached());
    EXPECT_TRUE(dm->ibDbCep().attached());
    EXPECT_TRUE(inst.mensagens.entries.isEmpty());
    EXPECT_EQ(inst.log(), "");

    // The settings file is still required.
    dm.reset();
    ASSERT_TRUE(QFile::remove(inst.pasta() + "GKUVE.INI"));
    TdmMain semIni;
    EXPECT_FALSE(semIni.DataModuleCreate());
    ASSERT_EQ(inst.mensagens.entries.size(), 1);
    EXPECT_TRUE(inst.mensagens.entries.at(0).text.contains("GKUVE.INI"));
}
