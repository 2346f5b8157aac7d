// Local users and rights, stored enciphered, and the function locks between
// workstations.
#include "dm_main_fixture.h"

#include "foundation/cipher.h"
#include "foundation/dm_consultas.h"
#include "foundation/types/usuario.h"

#include <atomic>
#include <thread>

using dmtest::Instalacao;

namespace {

// The users as a fresh module reads them back from the table: deciphered
// name, password, flag and codes, one text per user.
QStringList usuariosGravados()
{
    auto dm = dmtest::conectado();
    TdmConsultas consultas(*dm);
    QStringList lidos;
    const int n = consultas.AbreUsuarios();
    TUsuario u;
    while (consultas.LeUsuario(u)) {
        QStringList codigos;
        for (const QString& c : u.acessos)
            codigos << Decripta(c);
        codigos.sort();
        lidos << Decripta(u.a) + "/" + Decripta(u.b) + "/" + Decripta(u.c) + "/" + codigos.join(",");
    }
    EXPECT_EQ(n, lidos.size());
    lidos.sort();
    return lidos;
}

TUsuario usuario(const QString& nome, const QString& senha, const QString& todos, const QStringList& acessos = {},
                 const QString& anterior = {})
{
    TUsuario u;
    u.a = nome;
    u.b = senha;
    u.c = todos;
    u.acessos = acessos;
    u.nome_anterior = anterior;
    return u;
}

}  // namespace

TEST(DmMainUsers, AddRenameDeleteSurviveReloadAndStayEnciphered)
{
    Instalacao inst;
    {
        auto dm = dmtest::conectado();
        ASSERT_TRUE(dm->GravaUsuario(1, usuario("Maria", "s1", "N", {"1001000", "1002000"})));
        ASSERT_TRUE(dm->GravaUsuario(1, usuario("Admin", "s2", "S", {"1001000"})));
        EXPECT_EQ(dm->NomesUsuarios(), (QStringList{"Maria", "Admin"}));
    }
    EXPECT_EQ(usuariosGravados(), (QStringList{"Admin/s2/S/", "Maria/s1/N/1001000,1002000"}));
    // Nothing is stored in the clear.
    const QStringList nomes = Instalacao::consulta(inst.bancos().main, "select a from usuarios");
    EXPECT_FALSE(nomes.contains("Maria"));
    EXPECT_FALSE(nomes.contains("Admin"));

    {
        auto dm = dmtest::conectado();
        EXPECT_EQ(dm->NomesUsuarios().size(), 2);
        // Rename (the old name looked up without regard to case).
        ASSERT_TRUE(dm->GravaUsuario(2, usuario("Joana", "s3", "N", {"2011010"}, "MARIA")));
    }
    EXPECT_EQ(usuariosGravados(), (QStringList{"Admin/s2/S/", "Joana/s3/N/2011010"}));

    {
        auto dm = dmtest::conectado();
        ASSERT_TRUE(dm->GravaUsuario(3, usuario("joana", "", "")));
        EXPECT_EQ(dm->NomesUsuarios(), QStringList{"Admin"});
    }
    EXPECT_EQ(usuariosGravados(), QStringList{"Admin/s2/S/"});
    EXPECT_EQ(Instalacao::consulta(inst.bancos().main, "select count(*) from AcessosUsuario"), QStringList{"0"});
}

TEST(DmMainUsers, ReplacingNamesAndDuplicateRows)
{
    Instalacao inst;
    auto dm = dmtest::conectado();
    ASSERT_TRUE(dm->GravaUsuario(1, usuario("Ana", "a", "N", {"1001000"})));
    ASSERT_TRUE(dm->GravaUsuario(1, usuario("Bia", "b", "N", {"1002000"})));
    // Adding an existing name replaces that user.
    ASSERT_TRUE(dm->GravaUsuario(1, usuario("ANA", "a2", "N")));
    // Renaming to an existing name replaces the other user.
    ASSERT_TRUE(dm->GravaUsuario(2, usuario("Bia", "b2", "N", {"3001000"}, "ANA")));
    dm.reset();
    EXPECT_EQ(usuariosGravados(), QStringList{"Bia/b2/N/3001000"});

    // Two rows that decipher to the same name: only the first is found.
    Instalacao::executa(inst.bancos().main, {"insert into usuarios (a, b, c) values (?, ?, ?)"},
                        {{Encripta("Bia"), Encripta("b3"), Encripta("N")}});
    dm = dmtest::conectado();
    ASSERT_TRUE(dm->GravaUsuario(3, usuario("Bia", "", "")));
    dm.reset();
    EXPECT_EQ(usuariosGravados().size(), 1);
}

TEST(DmMainUsers, FailedWriteLeavesListsAndTableAlone)
{
    Instalacao inst;
    auto dm = dmtest::conectado();
    ASSERT_TRUE(dm->GravaUsuario(1, usuario("Ana", "a", "N")));
    // A name longer than the column fails the insert after Ana's rows were
    // deleted: everything is rolled back and the lists still name her.
    EXPECT_FALSE(dm->GravaUsuario(2, usuario(QString(200, 'X'), "a", "N", {}, "Ana")));
    EXPECT_EQ(dm->NomesUsuarios(), QStringList{"Ana"});
    EXPECT_TRUE(inst.log().contains("uDmMain 002 "));
    ASSERT_TRUE(dm->GravaUsuario(1, usuario("Ana", "z", "N")));
    dm.reset();
    EXPECT_EQ(usuariosGravados(), QStringList{"Ana/z/N/"});
}

TEST(DmMainUsers, RightsFollowTheAllRightsFlagAndTheAccessList)
{
    Instalacao inst;
    auto dm = dmtest::conectado();
    // Before the main window's first activation nothing is permitted.
    EXPECT_FALSE(dm->FuncaoPermitida(1002005));
    dm->ListaAcessos() << "1002005";
    EXPECT_TRUE(dm->FuncaoPermitida(1002005));
    EXPECT_FALSE(dm->FuncaoPermitida(2011010));
    dm->SetaTodosDireitos(true);
    EXPECT_TRUE(dm->FuncaoPermitida(2011010));
}

TEST(DmMainLocks, AnyLockRowBlocksEveryExclusiveFunction)
{
    Instalacao inst;
    auto a = dmtest::conectado("0000AAAA");
    auto b = dmtest::conectado("0000BBBB");
    const auto donos = [&] { return Instalacao::consulta(inst.bancos().main,
                                                         "select usuario || ':' || cdfuncao from SemaforoFuncoes"); };
    EXPECT_TRUE(a->NenhumaFuncaoBloqueada());

    ASSERT_TRUE(a->BloqueiaFuncao(6000200, 1));
    EXPECT_FALSE(a->NenhumaFuncaoBloqueada());
    EXPECT_FALSE(b->NenhumaFuncaoBloqueada());
    struct Caso {
        const char* nome;
        TdmMain* estacao;
        int funcao;
        bool obtem;
    };
    const Caso casos[] = {
        {"B, the same function", b.get(), 6000200, false},
        {"B, another function", b.get(), 3003000, false},
        {"A, another function of its own", a.get(), 3003000, false},
        {"A, its own function again", a.get(), 6000200, true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.estacao->BloqueiaFuncao(c.funcao, 1), c.obtem) << c.nome;
    EXPECT_TRUE(inst.log().contains("uDmMain 011 "));
    // B's release does not remove A's lock.
    EXPECT_TRUE(b->BloqueiaFuncao(6000200, 3));
    EXPECT_EQ(donos(), QStringList{"0000AAAA:6000200"});

    ASSERT_TRUE(a->BloqueiaFuncao(6000200, 3));
    EXPECT_TRUE(b->NenhumaFuncaoBloqueada());
    EXPECT_TRUE(b->BloqueiaFuncao(3003000, 1));
    EXPECT_FALSE(a->BloqueiaFuncao(6000200, 1));
    EXPECT_EQ(donos(), QStringList{"0000BBBB:3003000"});
}

// The dispatcher asks whether anything is locked, then takes its lock: two
// workstations that both found the table free cannot both take one.
TEST(DmMainLocks, TwoWorkstationsThatBothFoundItFreeCannotBothTakeALock)
{
    Instalacao inst;
    auto a = dmtest::conectado("0000AAAA");
    auto b = dmtest::conectado("0000BBBB");
    ASSERT_TRUE(a->NenhumaFuncaoBloqueada());
    ASSERT_TRUE(b->NenhumaFuncaoBloqueada());
    EXPECT_TRUE(a->BloqueiaFuncao(3001000, 1));
    EXPECT_FALSE(b->BloqueiaFuncao(6000200, 1));
    EXPECT_EQ(Instalacao::consulta(inst.bancos().main, "select usuario from SemaforoFuncoes"),
              QStringList{"0000AAAA"});
}

// Two connections racing, each on its own thread, over and over: never both.
TEST(DmMainLocks, RacingWorkstationsNeverBothHoldALock)
{
    Instalacao inst;
    auto a = dmtest::conectado("0000AAAA");
    auto b = dmtest::conectado("0000BBBB");
    for (int rodada = 0; rodada < 40; ++rodada) {
        std::atomic<int> prontos{0};
        bool obteveA = false, obteveB = false;
        const auto corre = [&](TdmMain& dm, int funcao, bool& obteve) {
            ++prontos;
            while (prontos.load() < 2) {
            }
            obteve = dm.NenhumaFuncaoBloqueada() && dm.BloqueiaFuncao(funcao, 1);
        };
        std::thread ta(corre, std::ref(*a), 3001000, std::ref(obteveA));
        std::thread tb(corre, std::ref(*b), 6000200, std::ref(obteveB));
        ta.join();
        tb.join();
        ASSERT_FALSE(obteveA && obteveB) << "rodada " << rodada;
        const QStringList linhas = Instalacao::consulta(inst.bancos().main, "select usuario from SemaforoFuncoes");
        ASSERT_EQ(linhas.size(), int(obteveA) + int(obteveB)) << "rodada " << rodada;
        if (obteveA) {
            ASSERT_TRUE(a->BloqueiaFuncao(3001000, 3));
        }
        if (obteveB) {
            ASSERT_TRUE(b->BloqueiaFuncao(6000200, 3));
        }
    }
}

TEST(DmMainLocks, UncommittedLockOfAnotherWorkstationRefusesAtOnce)
{
    Instalacao inst;
    auto a = dmtest::conectado("0000AAAA");
    auto b = dmtest::conectado("0000BBBB");
    // A's insert is still in its open write transaction when B tries.
    QString usuario;
    ASSERT_TRUE(a->IniciaTransacao(usuario));
    db::Query::exec(a->TransacaoEscrita(),
                    "insert into SemaforoFuncoes (CdFuncao, Usuario, DtBloqueio) values (?, ?, ?)",
                    {6000200, a->Estacao(), QDate::currentDate()});
    EXPECT_FALSE(b->BloqueiaFuncao(6000200, 1));
    a->FinalizaTransacao(true);
    EXPECT_EQ(Instalacao::consulta(inst.bancos().main, "select usuario from SemaforoFuncoes"),
              QStringList{"0000AAAA"});
}
