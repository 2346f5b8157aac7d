#include "foundation/ini_file.h"
#include "foundation/settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class SettingsTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  QString folder() const { return dir.path() + '/'; }
  void writeIni(const QByteArray& bytes) {
    QFile f(dir.filePath("GKUVE.INI"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  Configuracoes read() {
    Configuracoes cfg;
    QString error;
    EXPECT_TRUE(LeConfiguracoes(&cfg, &error, folder())) << error.toStdString();
    return cfg;
  }
  QTemporaryDir dir;
};

TEST_F(SettingsTest, MissingFileFailsWithTheDefaults) {
  Configuracoes cfg;
  QString error;
  EXPECT_FALSE(LeConfiguracoes(&cfg, &error, folder()));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(cfg.maquina.isEmpty());
  EXPECT_EQ(cfg.pastaBD, folder());
}

TEST_F(SettingsTest, MissingKeysAndSectionsGiveTheDefaults) {
  writeIni("[Servidor]\r\nMaquina=localhost\r\n");
  const Configuracoes cfg = read();
  EXPECT_TRUE(cfg.servidorLocal);
  for (const QString& f : {cfg.pastaBD, cfg.pastaBackup, cfg.pastaBackupCompetencia, cfg.pastaExportacao,
                           cfg.pastaRelatorios, cfg.pastaTransferencia})
    EXPECT_EQ(f, folder());
  EXPECT_EQ(cfg.pastaDocumentos, folder() + "Documentos/");
  EXPECT_FALSE(cfg.acessoWeb);
  EXPECT_FALSE(cfg.proxy);
  EXPECT_EQ(cfg.senhaBanco, "wobn");
  EXPECT_EQ(cfg.senhaAdministrador, "quillfern");
  EXPECT_EQ(cfg.fraseCifra, "ROVA_MELTIGH");
  EXPECT_EQ(cfg.inicioAssinatura.size(), 10);
  EXPECT_EQ(cfg.nomeBanco("KUVE.GDB"), folder() + "KUVE.GDB");
}

TEST_F(SettingsTest, TheFileIsFoundWhateverTheCaseOfItsName) {
  QFile f(dir.filePath("gkuve.ini"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[Servidor]\nMaquina=localhost\n");
  f.close();
  EXPECT_TRUE(read().servidorLocal);
  ASSERT_TRUE(GravaConfiguracoesWeb(true, false, "", "", "", "", nullptr, folder()));
  EXPECT_FALSE(QFile::exists(dir.filePath("GKUVE.INI")));
  EXPECT_TRUE(read().acessoWeb);
}

TEST_F(SettingsTest, NamesAreCaseInsensitiveAndValuesAsWritten) {
  writeIni("; installation\n[SERVIDOR]\nmaquina = srv01 \n[pastabd]\nPASTA=C:\\dados\\\n"
           "[web]\nACESSO=SIM\nproxy=sim\nProxy_Endereco=10.0.0.1\n[seguranca]\nsenhabanco=outra\n");
  const Configuracoes cfg = read();
  EXPECT_EQ(cfg.maquina, "srv01");
  EXPECT_FALSE(cfg.servidorLocal);
  EXPECT_EQ(cfg.pastaBD, "/dados/");
  EXPECT_EQ(cfg.nomeBanco("KUVE.GDB"), "srv01:/dados/KUVE.GDB");
  EXPECT_TRUE(cfg.acessoWeb);
  EXPECT_FALSE(cfg.proxy);  // "sim" is not "SIM"
  EXPECT_TRUE(cfg.proxyEndereco.isEmpty());
  EXPECT_EQ(cfg.senhaBanco, "outra");
}

TEST_F(SettingsTest, ServerNames) {
  const struct {
    QByteArray ini;
    bool local;
    QString mainDatabase;
  } cases[] = {
      // localhost in capitals names a server of that name; its folder loses the drive.
      {"[Servidor]\nMaquina=LOCALHOST\n[PastaBD]\nPasta=C:\\dados\\\n", false, "LOCALHOST:/dados/KUVE.GDB"},
      // Forward slashes and no trailing separator.
      {"[Servidor]\nMaquina=localhost\n[PastaBD]\nPasta=D:/dados\n", true, "/dados/KUVE.GDB"},
      {"[Servidor]\nMaquina=127.0.0.1\n[PastaBD]\nPasta=/srv/gkuve\n", false, "127.0.0.1:/srv/gkuve/KUVE.GDB"},
      // A present section with an empty folder: the program's folder.
      {"[Servidor]\nMaquina=localhost\n[PastaBD]\nPasta=\n", true, "%1KUVE.GDB"},
  };
  for (const auto& c : cases) {
    writeIni(c.ini);
    const Configuracoes cfg = read();
    EXPECT_EQ(cfg.servidorLocal, c.local) << c.ini.toStdString();
    EXPECT_EQ(cfg.nomeBanco("KUVE.GDB"), QString(c.mainDatabase).replace("%1", folder())) << c.ini.toStdString();
  }
}

TEST_F(SettingsTest, OtherFolders) {
  writeIni("[PastaBackup]\nPasta=C:\\backup\n[PastaRelatorios]\nOutra=1\n[PastaBD]\nPasta=\n"
           "[PastaTransferencia]\nPasta=C:\\transf\n");
  const Configuracoes cfg = read();
  EXPECT_EQ(cfg.pastaBackup, "/backup/");
  // A section without a Pasta value, or with an empty one: the program's
  // folder, never the root.
  EXPECT_EQ(cfg.pastaRelatorios, folder());
  EXPECT_EQ(cfg.pastaBD, folder());
  EXPECT_EQ(cfg.pastaTransferencia, "C:\\transf");  // kept as read
  EXPECT_EQ(cfg.pastaExportacao, folder());
}

TEST_F(SettingsTest, ProxyIsReadEvenWithoutWebAccess) {
  writeIni("[Web]\nProxy=SIM\nProxy_Endereco=proxy.local\nProxy_Porta=3128\nProxy_Usuario=ana\nProxy_Senha=abc=\n");
  const Configuracoes cfg = read();
  EXPECT_FALSE(cfg.acessoWeb);
  EXPECT_TRUE(cfg.proxy);
  EXPECT_EQ(cfg.proxyEndereco, "proxy.local");
  EXPECT_EQ(cfg.proxyPorta, "3128");
  EXPECT_EQ(cfg.proxyUsuario, "ana");
  EXPECT_EQ(cfg.proxySenha, "abc=");
}

TEST_F(SettingsTest, WrittenWebSectionReadsBackAndKeepsTheRest) {
  writeIni("; coment\xE1rio\r\n[Servidor]\r\nMaquina=localhost\r\n\r\n[WEB]\r\nAcesso=NAO\r\n");
  QString error;
  ASSERT_TRUE(GravaConfiguracoesWeb(true, true, "proxy", "8080", "ana", "c2VuaGE=", &error, folder()))
      << error.toStdString();
  QFile f(dir.filePath("GKUVE.INI"));
  EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                               QFileDevice::WriteOther),
            QFileDevice::Permissions());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.startsWith("; coment\xE1rio\r\n[Servidor]\r\n"));  // Windows-1252, CRLF
  const Configuracoes cfg = read();
  EXPECT_TRUE(cfg.servidorLocal);
  EXPECT_TRUE(cfg.acessoWeb);
  EXPECT_TRUE(cfg.proxy);
  EXPECT_EQ(cfg.proxyPorta, "8080");
  EXPECT_EQ(cfg.proxySenha, "c2VuaGE=");
}

TEST(IniFile, EditsInPlace) {
  IniFile ini;
  ini.setText("[A]\nx=1\n\n[B]\ny = \"dois\"\n");
  EXPECT_EQ(ini.value("b", "Y"), "dois");
  EXPECT_FALSE(ini.hasSection("C"));
  ini.setValue("a", "z", "3");
  ini.setValue("B", "y", "4");
  ini.setValue("C", "w", "5");
  EXPECT_EQ(ini.text(), "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny =4\r\n\r\n[C]\r\nw=5\r\n");
}

}  // namespace
