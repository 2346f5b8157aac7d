// Backups never replace an archive: two in the same minute (the upgrade's
// archive is named to the minute) leave both, the first with its bytes.
#include "dm_main_fixture.h"

#include <QCryptographicHash>
#include <QFile>

namespace {

QByteArray resumo(const QString& arquivo)
{
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

TEST(BackupNomes, aSecondArchiveOfTheSameMinuteGetsItsOwnName)
{
    dmtest::Instalacao inst;
    auto dm = dmtest::conectado();
    const QString nome = inst.pasta() + "GKUVE_SIMP_1712202610302640.zip";
    QString gravado;
    ASSERT_TRUE(dm->Backup(nome, nullptr, nullptr, &gravado)) << inst.log().toStdString();
    EXPECT_EQ(gravado, nome);
    const QByteArray primeiro = resumo(nome);

    // The retry runs on what the first run changed (a row the empty
    // template did not have: two backups of unchanged data within one
    // second are the same bytes).
    dmtest::Instalacao::executa(inst.bancos().main,
                                {"insert into lmorv005 (cnpj_mant, r_social) values ('11222333000181', 'OUTRA')"});
    ASSERT_TRUE(dm->Backup(nome, nullptr, nullptr, &gravado)) << inst.log().toStdString();
    EXPECT_EQ(gravado, inst.pasta() + "GKUVE_SIMP_1712202610302640_2.zip");
    EXPECT_EQ(resumo(nome), primeiro);
    EXPECT_NE(resumo(gravado), primeiro);
}

}  // namespace
