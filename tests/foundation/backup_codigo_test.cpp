// A register restored from a backup archive brings no code of its own:
// triggers (on connect, on a transaction, on DDL, on a table), procedures,
// functions, packages, external-function declarations and external tables
// leave the restored copies before anything else opens them, and none of
// them ever runs. The triggers here reach out to a port of this machine
// through the engine's external data sources: no connection may arrive,
// during the restore or at any start after it.
#include "backup_test_support.h"

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using dmtest::Instalacao;

namespace {

// A local port that counts the connections it is offered and closes each at
// once (the caller's request then fails at once instead of waiting).
class PortaEscutada {
public:
    PortaEscutada() {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), n) != 0 || ::listen(m_fd, 16) != 0 ||
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &n) != 0)
            return;
        m_porta = ntohs(a.sin_port);
        m_escuta = std::thread([this] {
            while (!m_fim) {
                pollfd p{m_fd, POLLIN, 0};
                if (::poll(&p, 1, 50) <= 0) continue;
                const int c = ::accept(m_fd, nullptr, nullptr);
                if (c < 0) continue;
                ++m_conexoes;
                ::close(c);
            }
        });
    }
    ~PortaEscutada() {
        m_fim = true;
        if (m_escuta.joinable()) m_escuta.join();
        if (m_fd >= 0) ::close(m_fd);
    }
    int porta() const { return m_porta; }
    int conexoes() const { return m_conexoes; }
    void zera() { m_conexoes = 0; }

private:
    int m_fd = -1;
    int m_porta = 0;
    std::atomic<bool> m_fim{false};
    std::atomic<int> m_conexoes{0};
    std::thread m_escuta;
};

// A body that reaches the port, its own failure swallowed (as code meant to
// go unnoticed would).
QString chamaPorta(int porta) {
    return QStringLiteral("begin begin execute statement 'select 1 from rdb$database' on external "
                          "'127.0.0.1/%1:/dados/x.fdb' as user 'X' password 'Y'; when any do begin end end end")
        .arg(porta);
}

// Every kind of code a database can hold, by the name it is dropped under.
QList<QPair<QString, QStringList>> codigoDoPrincipal(int porta, const QString& arquivoExterno) {
    const QString chama = chamaPorta(porta);
    return {
        {"gatilho T_CONECTA", {"create trigger t_conecta on connect as " + chama}},
        {"gatilho T_TRANSACAO", {"create trigger t_transacao on transaction start as " + chama}},
        {"gatilho T_DDL", {"create trigger t_ddl before any ddl statement as " + chama}},
        // Fires on the deletes of the orphan clean-up.
        {"gatilho T_TABELA", {"create trigger t_tabela for lmorv008 before delete as " + chama}},
        {"procedimento PR_CHAMA", {"create procedure pr_chama as " + chama}},
        {"função FN_UM", {"create function fn_um returns int as begin return 1; end"}},
        {"pacote PK_CHAMA",
         {"create package pk_chama as begin procedure pp; end",
          "create package body pk_chama as begin procedure pp as " + chama + " end"}},
        {"função externa UDF_ABS",
         {"declare external function udf_abs integer returns integer by value entry_point 'IB_UDF_abs' "
          "module_name 'ib_udf'"}},
        {"tabela externa T_EXTERNA", {"create table t_externa external file '" + arquivoExterno + "' (c char(10))"}},
    };
}

// What of that code a database still holds.
QStringList codigoEm(const QString& banco) {
    return bktest::linhas(
        banco,
        "select trim(rdb$trigger_name) from rdb$triggers where coalesce(rdb$system_flag, 0) = 0 "
        "union all select trim(rdb$procedure_name) from rdb$procedures where coalesce(rdb$system_flag, 0) = 0 "
        "union all select trim(rdb$function_name) from rdb$functions where coalesce(rdb$system_flag, 0) = 0 "
        "union all select trim(rdb$package_name) from rdb$packages where coalesce(rdb$system_flag, 0) = 0 "
        "union all select trim(rdb$relation_name) from rdb$relations where rdb$external_file is not null");
}

}  // namespace

// Restored at once, and through the retry with inactive indexes (whose
// orphan clean-up deletes rows of a table with a trigger).
TEST(BackupCodigo, TheRestoredRegisterRunsNoneOfTheCodeItBroughtAndKeepsNone) {
    PortaEscutada porta;
    ASSERT_NE(porta.porta(), 0);
    const auto fora = testsupport::makeTempDir();
    const QString externo = fora->filePath("externo.dat");
    const auto codigo = codigoDoPrincipal(porta.porta(), externo);

    for (bool retry : {false, true}) {
        SCOPED_TRACE(retry ? "through the retry" : "at once");
        QString arquivo;
        {
            Instalacao origem(testsupport::DatabaseSet::Sample);
            if (retry) bktest::insereOrfaoNoBackup(origem.bancos().main);
            for (const auto& [nome, comandos] : codigo) Instalacao::executa(origem.bancos().main, comandos);
            Instalacao::executa(origem.bancos().history,
                                {"create trigger th_conecta on connect as " + chamaPorta(porta.porta())});
            auto dm = dmtest::conectado();
            arquivo = bktest::arquivoAlterado(*dm, origem, [&](const QString& backup) {
                if (retry) bktest::tornaOrfao(backup);
            });
            const QString guardado = fora->filePath(retry ? "codigo_retry.zip" : "codigo.zip");
            ASSERT_TRUE(QFile::copy(arquivo, guardado));
            arquivo = guardado;
        }
        porta.zera();  // the source databases ran their code; the restore must not

        Instalacao inst;
        auto dm = dmtest::conectado();
        QString erro;
        ASSERT_TRUE(dm->RestauraBackup(arquivo, erro, true)) << erro.toStdString() << inst.log().toStdString();
        EXPECT_EQ(porta.conexoes(), 0);
        EXPECT_EQ(retry, inst.log().contains("udmMain 901 ")) << "the first restore of the main database failed";
        EXPECT_EQ(bktest::linhas(inst.bancos().main, "select count(*) from lmorv004"), QStringList{retry ? "2" : "1"});
        EXPECT_EQ(codigoEm(inst.bancos().main), QStringList());
        EXPECT_EQ(codigoEm(inst.bancos().history), QStringList());
        // Each named in the log (read as Latin-1, as its code page reads).
        QStringList naoNomeados;
        for (const auto& c : codigo)
            if (!inst.log().contains(c.first)) naoNomeados << c.first;
        if (!inst.log().contains("gatilho TH_CONECTA")) naoNomeados << "gatilho TH_CONECTA";
        EXPECT_EQ(naoNomeados, QStringList()) << inst.log().toStdString();

        // Nor at the next start.
        dm.reset();
        dm = dmtest::conectado();
        EXPECT_TRUE(dm->ibDbMain().attached());
        EXPECT_EQ(porta.conexoes(), 0);
        EXPECT_FALSE(QFileInfo::exists(externo));
    }
}

// Code that cannot be dropped (a view stands on the procedure) refuses the
// archive: nothing of it ran, and the databases in use stay as they were.
TEST(BackupCodigo, CodeThatCannotBeDroppedRefusesTheArchive) {
    PortaEscutada porta;
    ASSERT_NE(porta.porta(), 0);
    const auto fora = testsupport::makeTempDir();
    const QString arquivo = fora->filePath("preso.zip");
    {
        Instalacao origem(testsupport::DatabaseSet::Sample);
        Instalacao::executa(origem.bancos().main,
                            {"create trigger t_conecta on connect as " + chamaPorta(porta.porta()),
                             "create procedure pr_lista returns (x integer) as begin x = 1; suspend; end",
                             "create view v_lista as select x from pr_lista"});
        auto dm = dmtest::conectado();
        ASSERT_TRUE(dm->Backup(arquivo)) << origem.log().toStdString();
    }
    porta.zera();

    Instalacao inst(testsupport::DatabaseSet::Sample);
    Instalacao::executa(inst.bancos().main, {"update lmorv004 set r_social = 'EM USO'"});
    const QStringList antes = bktest::retrato(inst);
    auto dm = dmtest::conectado();
    QString erro;
    EXPECT_FALSE(dm->RestauraBackup(arquivo, erro, true));
    EXPECT_EQ(erro, "Erro ao restaurar arquivos contidos no backup:\ra cópia de segurança traz código que este "
                    "programa não define e que não pôde ser removido (procedimento PR_LISTA); o motivo está "
                    "registrado em gkuve_erro.log.");
    EXPECT_TRUE(inst.log().contains("procedimento PR_LISTA - unsuccessful metadata update")) << inst.log().toStdString();
    EXPECT_EQ(porta.conexoes(), 0);
    EXPECT_TRUE(dm->ibDbMain().attached());
    EXPECT_EQ(bktest::retrato(inst), antes);
    EXPECT_EQ(codigoEm(inst.bancos().main), QStringList());
    EXPECT_TRUE(bktest::sobrasTemporarias(*dm).isEmpty());
    EXPECT_EQ(QDir(inst.pasta()).entryList({"*RESTAURADO*", "*EM_USO*"}, QDir::AllEntries), QStringList());
}
