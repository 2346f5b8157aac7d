// Dropping and recreating keys and indexes with the catalogue's lists.
#include "dm_main_fixture.h"

#include "schema/scripts.h"

using dmtest::Instalacao;

namespace {

struct Contagem {
    int primarias = 0;
    int estrangeiras = 0;
    int indices = 0;
    bool operator==(const Contagem&) const = default;
};

void PrintTo(const Contagem& c, std::ostream* os)
{
    *os << "{pk " << c.primarias << ", fk " << c.estrangeiras << ", idx " << c.indices << "}";
}

// Keys and indexes as the database's own system tables count them.
Contagem conta(const QString& banco)
{
    auto n = [&](const QString& sql) { return Instalacao::consulta(banco, sql).value(0).toInt(); };
    return {n("select count(*) from rdb$relation_constraints where rdb$constraint_type = 'PRIMARY KEY'"),
            n("select count(*) from rdb$relation_constraints where rdb$constraint_type = 'FOREIGN KEY'"),
            n("select count(*) from rdb$indices where rdb$index_name like '%\\_IDX%' escape '\\' "
              "and coalesce(rdb$index_inactive, 0) = 0")};
}

const Contagem kPrincipal{127, 117, 176};
const Contagem kHistorico{56, 0, 115};

}  // namespace

TEST(DmMainKeys, DropAndRecreateOnEmptyAndFilledDatabases)
{
    for (auto conjunto : {testsupport::DatabaseSet::Template, testsupport::DatabaseSet::Sample}) {
        Instalacao inst(conjunto);
        {
            auto dm = dmtest::conectado();
            ASSERT_TRUE(dm->ExcluiChavesEstrangeiras());
            ASSERT_TRUE(dm->ExcluiChavesPrimarias());
            // Drops of keys that are gone already go through.
            ASSERT_TRUE(dm->ExcluiChavesEstrangeiras());
            ASSERT_TRUE(dm->ExcluiChavesPrimarias());
        }
        EXPECT_EQ(conta(inst.bancos().main), (Contagem{0, 0, 176}));
        {
            auto dm = dmtest::conectado();
            EXPECT_TRUE(dm->CriaChavesPrimarias());
            EXPECT_TRUE(dm->CriaChavesEstrangeiras());
            EXPECT_TRUE(dm->RecriaIndices());
            EXPECT_TRUE(dm->RecriaChavesPrimariasHist());
            EXPECT_TRUE(dm->RecriaIndicesHist());
            // The database stays usable by the module afterwards.
            EXPECT_TRUE(dm->BloqueiaFuncao(6000200, 1));
        }
        EXPECT_EQ(conta(inst.bancos().main), kPrincipal);
        EXPECT_EQ(conta(inst.bancos().history), kHistorico);
        EXPECT_EQ(inst.log(), "");
    }
}

TEST(DmMainKeys, IndexesAreRecreatedWhereTheyAreMissing)
{
    Instalacao inst;
    auto dm = dmtest::conectado();
    Instalacao::executa(inst.bancos().main, schema::dropIndexStatements(schema::DatabaseId::Main));
    Instalacao::executa(inst.bancos().history, schema::dropIndexStatements(schema::DatabaseId::History));
    EXPECT_EQ(conta(inst.bancos().main).indices, 0);
    EXPECT_TRUE(dm->RecriaIndices());
    EXPECT_TRUE(dm->RecriaIndicesHist());
    dm.reset();
    EXPECT_EQ(conta(inst.bancos().main), kPrincipal);
    EXPECT_EQ(conta(inst.bancos().history), kHistorico);
    EXPECT_EQ(inst.log(), "");
}

TEST(DmMainKeys, OrphanRowStopsTheCreationAndLeavesTheDatabaseUsable)
{
    Instalacao inst(testsupport::DatabaseSet::Sample);
    auto dm = dmtest::conectado();
    ASSERT_TRUE(dm->ExcluiChavesEstrangeiras());
    // A bed of an establishment that does not exist.
    Instalacao::executa(inst.bancos().main,
                        {"insert into LMORV002 (unidade_id, cod_leito, codtpleito) values ('SEM ESTABELECIMENTO', '01', '01')"});

    EXPECT_FALSE(dm->CriaChavesEstrangeiras());
    const QString log = inst.log();
    EXPECT_TRUE(log.contains("uDmMain 106 - ALTER TABLE LMORV002 ADD CONSTRAINT FKLMORV002_1 FOREIGN KEY")) << log.toStdString();
    EXPECT_EQ(log.count("uDmMain"), 1);
    // The keys created before the failing one stay; the run stopped there.
    const int criadas = conta(inst.bancos().main).estrangeiras;
    EXPECT_GT(criadas, 0);
    EXPECT_LT(criadas, 117);

    // Still usable: reads and writes go on.
    EXPECT_TRUE(dm->NenhumaFuncaoBloqueada());
    EXPECT_TRUE(dm->BloqueiaFuncao(6000200, 1));

    // Without the orphan the drops and creations run through.
    Instalacao::executa(inst.bancos().main, {"delete from LMORV002 where unidade_id = 'SEM ESTABELECIMENTO'"});
    EXPECT_TRUE(dm->ExcluiChavesEstrangeiras());
    EXPECT_TRUE(dm->CriaChavesEstrangeiras());
    dm.reset();
    EXPECT_EQ(conta(inst.bancos().main).estrangeiras, 117);
}

TEST(DmMainKeys, DropOnAMissingTableStopsWithItsEntry)
{
    Instalacao inst;
    auto dm = dmtest::conectado();
    ASSERT_TRUE(dm->ExcluiChavesEstrangeiras());
    dm.reset();
    // The last foreign key in name order belongs to a table that now is gone.
    const QString ultima = schema::dropForeignKeyStatements().constLast();
    const QString tabela = ultima.section(' ', 2, 2);
    Instalacao::executa(inst.bancos().main, {"drop table " + tabela});
    dm = dmtest::conectado();
    EXPECT_FALSE(dm->ExcluiChavesEstrangeiras());
    EXPECT_TRUE(inst.log().contains("uDmMain 105 - " + ultima + "; : ")) << inst.log().toStdString();
}
