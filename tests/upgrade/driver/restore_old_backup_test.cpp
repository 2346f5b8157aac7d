// A backup of an earlier version restored: it is upgraded, with the modes
// of the databases it replaces; when its upgrade fails, the databases in
// use before the restore stay, and the restore says so.
#include "instalacao_antiga.h"

#include <QFileInfo>

using dmtest::Instalacao;

namespace {

// A backup archive of an installation of version index `indice` (62 is
// "2.6.40"), with the rows `linhas` adds to its main database; `historico`
// ages its history database too.
QString backupAntigo(const QString& destino, const QStringList& linhas = {}, int indice = 62, bool historico = false)
{
    Instalacao antiga(testsupport::DatabaseSet::Sample);
    antiga::envelhece(antiga.bancos().main, indice);
    if (historico)
        antiga::envelhece(antiga.bancos().history, indice, schema::DatabaseId::History);
    if (!linhas.isEmpty())
        Instalacao::executa(antiga.bancos().main, linhas);
    auto dm = dmtest::conectado();
    const QString arquivo = destino + "antigo.zip";
    EXPECT_TRUE(dm->Backup(arquivo)) << antiga.log().toStdString();
    return arquivo;
}

TEST(RestauracaoAntiga, isUpgradedOrLeavesTheDatabaseInUse)
{
    const auto pasta = testsupport::makeTempDir();
    const QString arquivo = backupAntigo(pasta->path() + "/");
    for (bool falha : {false, true}) {
        SCOPED_TRACE(falha ? "upgrade fails" : "upgrade succeeds");
        Instalacao inst;
        testsupport::copyTemplateArchive(inst.pasta());
        Instalacao::executa(inst.bancos().main, {"insert into lmorv004 (unidade_id) values ('EM_USO')"});
        // Modes of their own: the restored and upgraded databases keep them.
        const QString principal = inst.pasta() + "KUVE.GDB";
        const QString historico = inst.pasta() + "KUVEH.GDB";
        ASSERT_TRUE(QFile::setPermissions(principal, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        ASSERT_TRUE(QFile::setPermissions(historico, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                         QFileDevice::ReadGroup));
        const auto modos = [&] {
            return QList<QFileDevice::Permissions>{QFile::permissions(principal), QFile::permissions(historico)};
        };
        const auto modosAntes = modos();
        antiga::Modulos m;
        InstalacaoAtualizacao instalada(*m.dm, *m.consultas, *m.historico);
        if (falha)
            instalada.atualizacao().SetaFalhaInjetada([](const QString& e) { return e == "carga"; });
        QString erro;
        EXPECT_EQ(m.dm->RestauraBackup(arquivo, erro, false), !falha) << erro.toStdString();
        QString versao;
        EXPECT_TRUE(m.consultas->LeVersaoBase(versao));
        m.dm->DesconectaBd();
        const QStringList estabelecimentos =
            Instalacao::consulta(inst.bancos().main, "select unidade_id from lmorv004 order by 1");
        if (falha) {
            EXPECT_EQ(erro, "Erro ao atualizar banco de dados.\rA base de dados em uso antes da restauração foi mantida.");
            EXPECT_EQ(versao, "3.0.40");
            EXPECT_EQ(estabelecimentos, QStringList{"EM_USO"});
        } else {
            EXPECT_EQ(versao, "3.0.40");
            EXPECT_EQ(estabelecimentos, QStringList{"0000000000000000011222333000181"});
            EXPECT_EQ(testsupport::selectOnFile(inst.bancos().main, "select versao_ant from cmorv000").value(0).value(0),
                      "2.6.40");
        }
        EXPECT_EQ(modos(), modosAntes);
        for (const char* resto : {"anterior.gdb", "anteriorh.gdb", "KUVE_EM_USO.GDB", "KUVEH_EM_USO.GDB"})
            EXPECT_FALSE(QFileInfo::exists(inst.pasta() + resto)) << resto;
    }
}

// A row of the archive that a key of the new database refuses, and that
// no clean-up covers: the restore's message names the key and its table.
TEST(RestauracaoAntiga, aKeyTheArchivesRowsRefuseIsNamed)
{
    const auto pasta = testsupport::makeTempDir();
    const QString arquivo = backupAntigo(
        pasta->path() + "/", {"insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe) values "
                              "('355030', '0001', '01', '0000000000000000011222333000181', '99')"});
    Instalacao inst;
    testsupport::copyTemplateArchive(inst.pasta());
    Instalacao::executa(inst.bancos().main, {"insert into lmorv004 (unidade_id) values ('EM_USO')"});
    antiga::Modulos m;
    InstalacaoAtualizacao instalada(*m.dm, *m.consultas, *m.historico);
    QString erro;
    EXPECT_FALSE(m.dm->RestauraBackup(arquivo, erro, false));
    EXPECT_EQ(erro, "Erro ao atualizar banco de dados.\rA base de dados em uso antes da restauração foi mantida.\r"
                    "Não foi possível criar a chave FKLMORV037_1 da tabela LMORV037: há registros sem correspondência "
                    "(detalhes em gkuve_erro.log).");
    m.dm->DesconectaBd();
    EXPECT_EQ(Instalacao::consulta(inst.bancos().main, "select unidade_id from lmorv004"), QStringList{"EM_USO"});
}

// A backup of each earlier generation the upgrade tests build still
// restores and upgrades: what the restore takes from a restored register
// (code of its own) is nothing an old register needs.
class RestauracaoDeGeracao : public ::testing::TestWithParam<int> {};

TEST_P(RestauracaoDeGeracao, restoresAndUpgrades)
{
    const int indice = GetParam();
    const auto pasta = testsupport::makeTempDir();
    const QString arquivo = backupAntigo(pasta->path() + "/", {}, indice, true);
    Instalacao inst;
    testsupport::copyTemplateArchive(inst.pasta());
    antiga::Modulos m;
    InstalacaoAtualizacao instalada(*m.dm, *m.consultas, *m.historico);
    QString erro;
    ASSERT_TRUE(m.dm->RestauraBackup(arquivo, erro, true)) << erro.toStdString() << inst.log().toStdString();
    m.dm->DesconectaBd();
    EXPECT_EQ(testsupport::selectOnFile(inst.bancos().main, "select versao, versao_ant from cmorv000").value(0),
              QStringList({"3.0.40", atualizacao::VersaoDoIndice(indice)}));
    EXPECT_EQ(Instalacao::consulta(inst.bancos().main, "select unidade_id from lmorv004"),
              QStringList{"0000000000000000011222333000181"});
    EXPECT_EQ(Instalacao::consulta(inst.bancos().main, "select count(*) from lmorv018"), QStringList{"1"});
}

INSTANTIATE_TEST_SUITE_P(Geracoes, RestauracaoDeGeracao, ::testing::ValuesIn(antiga::indicesGeracao()),
                         [](const ::testing::TestParamInfo<int>& info) { return "indice" + std::to_string(info.param); });

}  // namespace
