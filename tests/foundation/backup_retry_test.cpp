// Restores that need the retry with inactive indexes, and the replacement of
// the databases by the template archive.
#include "backup_test_support.h"

using bktest::linhas;
using dmtest::Instalacao;

namespace {

// Changes the character at `posicao` of `valor` where it stands in the data of
// `tabela` inside a backup file, so that the restored rows break a key the
// database declares. The relation's name precedes its rows in the file.
void alteraNoBackup(const QString& backup, const QByteArray& tabela, const QByteArray& valor, int posicao, char novo) {
    QFile f(backup);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    static const QRegularExpression relacao("LMORV[0-9]{3}");
    QList<qsizetype> achados;
    for (qsizetype at = bytes.indexOf(valor); at >= 0; at = bytes.indexOf(valor, at + 1)) {
        const QString antes = QString::fromLatin1(bytes.left(at));
        QRegularExpressionMatch ultimo;
        for (const QRegularExpressionMatch& m : relacao.globalMatch(antes)) ultimo = m;
        if (ultimo.captured(0).toLatin1() == tabela) achados << at;
    }
    ASSERT_EQ(achados.size(), 1) << "the value must stand once among the table's rows";
    bytes[achados.first() + posicao] = novo;
    f.seek(0);
    f.write(bytes);
}

// A backup archive of the installation whose main backup is changed by `altera`.
QString arquivoAlterado(TdmMain& dm, const Instalacao& inst, const std::function<void(const QString&)>& altera) {
    const QString original = inst.pasta() + "original.zip";
    EXPECT_TRUE(dm.Backup(original));
    const QString pasta = inst.pasta() + "alterado/";
    bktest::extrai(original, pasta);
    altera(pasta + "KUVE.GBK");
    const QString arquivo = inst.pasta() + "alterado.zip";
    bktest::zipa(arquivo, {pasta + "KUVE.GBK", pasta + "KUVEH.GBK"});
    return arquivo;
}

const char kOrfa[] = "K1J2H3G4F5D6S7A8Q9W0E1R2T3Y4U5I";  // no repeated characters: stored as is

}  // namespace

TEST(BackupRetry, OrphanRowsAreCleanedAndTheBaseRebuilt) {
    Instalacao inst(testsupport::DatabaseSet::Sample);
    Instalacao::executa(inst.bancos().main,
                        {"insert into lmorv004 (unidade_id, r_social, statusmov, cd_motivo_desab) "
                         "values (?, 'ESTABELECIMENTO RENOMEADO NO BACKUP', '1', '')",
                         "insert into lmorv008 (unidade_id, codrejeito, status, statusmov, usuario) "
                         "values (?, '05', '1', '1', 'MORV')"},
                        {{QString(kOrfa)}, {QString(kOrfa)}});
    auto dm = dmtest::conectado();
    // The establishment's own row gets another key in the backup: its
    // waste row is left without an establishment.
    const QString arquivo = arquivoAlterado(*dm, inst, [](const QString& backup) {
        alteraNoBackup(backup, "LMORV004", kOrfa, 0, 'X');
    });

    QString erro;
    ASSERT_TRUE(dm->RestauraBackup(arquivo, erro, true)) << erro.toStdString() << inst.log().toStdString();
    EXPECT_TRUE(inst.log().contains("udmMain 901 ")) << "the first restore of the main database failed";
    EXPECT_TRUE(dm->ibDbMain().attached());
    const QString renomeado = QString(kOrfa).replace(0, 1, 'X');
    EXPECT_EQ(linhas(inst.bancos().main, "select unidade_id from lmorv004 order by unidade_id"),
              QStringList({"0000000000000000011222333000181", renomeado}));
    EXPECT_EQ(linhas(inst.bancos().main, "select unidade_id, codrejeito from lmorv008"),
              QStringList{"0000000000000000011222333000181|05"});
    EXPECT_EQ(linhas(inst.bancos().main, "select count(*) from rdb$indices where rdb$index_inactive = 1"),
              QStringList{"0"});
    EXPECT_FALSE(QFileInfo::exists(inst.pasta() + "anterior.gdb"));
    EXPECT_TRUE(bktest::sobrasTemporarias(*dm).isEmpty());
}

TEST(BackupRetry, AViolationTheCleanUpDoesNotCoverKeepsTheCurrentBase) {
    Instalacao inst(testsupport::DatabaseSet::Sample);
    Instalacao::executa(inst.bancos().main,
                        {"insert into lmorv018 (prof_id, nome_prof) values ('P9O8I7U6Y5T4R3E2', 'UM')",
                         "insert into lmorv018 (prof_id, nome_prof) values ('P9O8I7U6Y5T4R3E3', 'OUTRO')"});
    const QStringList antes = bktest::retrato(inst);
    auto dm = dmtest::conectado();
    // Two professionals with one key.
    const QString arquivo = arquivoAlterado(*dm, inst, [](const QString& backup) {
        alteraNoBackup(backup, "LMORV018", "P9O8I7U6Y5T4R3E3", 15, '2');
    });

    QString erro;
    EXPECT_FALSE(dm->RestauraBackup(arquivo, erro, true));
    EXPECT_EQ(erro, "Erro ao restaurar arquivos contidos no backup");
    EXPECT_TRUE(dm->ibDbMain().attached());
    EXPECT_EQ(bktest::retrato(inst), antes);
    EXPECT_TRUE(bktest::sobrasTemporarias(*dm).isEmpty());
    EXPECT_EQ(QDir(inst.pasta()).entryList({"*RESTAURADO*"}, QDir::Files), QStringList());
}

TEST(BackupRetry, NewBaseFromTheTemplateAndBack) {
    Instalacao inst(testsupport::DatabaseSet::Sample);
    const QStringList antes = bktest::retrato(inst);
    auto dm = dmtest::conectado();

    // Without the template archive nothing changes.
    EXPECT_FALSE(dm->CriaBaseNova());
    EXPECT_TRUE(dm->ibDbMain().attached());
    EXPECT_EQ(bktest::retrato(inst), antes);
    EXPECT_FALSE(QFileInfo::exists(inst.pasta() + "anterior.gdb"));

    testsupport::copyTemplateArchive(inst.pasta());
    ASSERT_TRUE(dm->CriaBaseNova()) << inst.log().toStdString();
    EXPECT_TRUE(dm->ibDbMain().attached());
    EXPECT_TRUE(linhas(inst.bancos().main, "select unidade_id from lmorv004").isEmpty());
    EXPECT_EQ(linhas(inst.pasta() + "anterior.gdb", "select count(*) from lmorv004"), QStringList{"1"});
    EXPECT_TRUE(QFileInfo::exists(inst.pasta() + "anteriorh.gdb"));

    ASSERT_TRUE(dm->RenomeiaBaseAtual(false));
    EXPECT_TRUE(dm->ibDbMain().attached());
    EXPECT_EQ(bktest::retrato(inst), antes);
    EXPECT_FALSE(QFileInfo::exists(inst.pasta() + "anterior.gdb"));
    // Nothing set aside: nothing to put back.
    EXPECT_FALSE(dm->RenomeiaBaseAtual(false));
}
