#include "foundation/settings.h"

#include "foundation/cipher.h"
#include "foundation/ini_file.h"
#include "platform/sys/file_lookup.h"
#include "platform/sys/workstation.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// GKUVE.INI of the folder, found whatever the case of its name.
QString settingsPath(const QString& folder) {
  return sys::findFileNoCase(folder.isEmpty() ? sys::programFolder() : folder,
                             QLatin1String(kArquivoConfiguracoes));
}

QString withSlash(QString folder) {
  if (!folder.endsWith('/')) folder += '/';
  return folder;
}

// The folder of a [PastaX] section: its Pasta value; the program's folder
// when the section is missing or the value is empty (an empty folder must
// not become the root of the file system).
QString folderSetting(const IniFile& ini, const char* section, const QString& programFolder) {
  const QString s = QString::fromLatin1(section);
  const QString value = ini.value(s, QStringLiteral("Pasta")).trimmed();
  if (value.isEmpty()) return programFolder;
  return NormalizaPasta(value);
}

QString secret(const IniFile& ini, const char* key, const QString& fallback) {
  const QString v = ini.value(QStringLiteral("Seguranca"), QString::fromLatin1(key));
  return v.isEmpty() ? fallback : v;
}

}  // namespace

QString NormalizaPasta(const QString& pasta) {
  QString f = pasta;
  f.replace('\\', '/');
  static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
  f.remove(drive);
  return withSlash(f);
}

QString Configuracoes::nomeBanco(const QString& arquivo) const {
  if (servidorLocal) return pastaBD + arquivo;
  return maquina + ':' + pastaBD + arquivo;
}

bool LeConfiguracoes(Configuracoes* cfg, QString* erro, const QString& pastaPrograma) {
  Configuracoes c;
  c.pastaPrograma = withSlash(pastaPrograma.isEmpty() ? sys::programFolder() : pastaPrograma);
  c.pastaBD = c.pastaBackup = c.pastaBackupCompetencia = c.pastaExportacao = c.pastaRelatorios =
      c.pastaTransferencia = c.pastaPrograma;
  c.pastaDocumentos = c.pastaPrograma + QStringLiteral("Documentos/");

  IniFile ini;
  const QString path = settingsPath(c.pastaPrograma);
  if (!ini.load(path, erro)) {
    *cfg = c;
    return false;
  }
  // A damaged file (binary bytes, or text without a single section) is
  // refused as a whole rather than read as an empty configuration.
  const QString texto = ini.text();
  static const QRegularExpression secao(QStringLiteral("^\\s*\\[[^\\]]+\\]"),
                                        QRegularExpression::MultilineOption);
  if (texto.contains(QChar(0)) || !secao.match(texto).hasMatch()) {
    if (erro)
      *erro = QStringLiteral("O arquivo de configurações %1 está danificado: não é um arquivo de "
                             "configurações válido.").arg(path);
    *cfg = c;
    return false;
  }

  const QString servidor = QStringLiteral("Servidor");
  if (ini.hasSection(servidor)) {
    c.maquina = ini.value(servidor, QStringLiteral("Maquina"));
    c.servidorLocal = c.maquina == QLatin1String("localhost");
  }
  c.pastaBD = folderSetting(ini, "PastaBD", c.pastaPrograma);
  c.pastaBackup = folderSetting(ini, "PastaBackup", c.pastaPrograma);
  c.pastaBackupCompetencia = folderSetting(ini, "PastaBackupCompetencia", c.pastaPrograma);
  c.pastaExportacao = folderSetting(ini, "PastaExportacao", c.pastaPrograma);
  c.pastaRelatorios = folderSetting(ini, "PastaRelatorios", c.pastaPrograma);
  if (ini.hasSection(QStringLiteral("PastaTransferencia")))
    c.pastaTransferencia = ini.value(QStringLiteral("PastaTransferencia"), QStringLiteral("Pasta"));

  const QString web = QStringLiteral("Web");
  if (ini.hasSection(web)) {
    c.acessoWeb = ini.value(web, QStringLiteral("Acesso")) == QLatin1String("SIM");
    c.enderecoMapa = ini.value(web, QStringLiteral("EnderecoMapa")).trimmed();
    c.proxy = ini.value(web, QStringLiteral("Proxy")) == QLatin1String("SIM");
    if (c.proxy) {
      c.proxyEndereco = ini.value(web, QStringLiteral("Proxy_Endereco"));
      c.proxyPorta = ini.value(web, QStringLiteral("Proxy_Porta"));
      c.proxyUsuario = ini.value(web, QStringLiteral("Proxy_Usuario"));
      c.proxySenha = ini.value(web, QStringLiteral("Proxy_Senha"));
    }
  }
  c.enderecoTesteInternet = ini.value(web, QStringLiteral("EnderecoTesteInternet"), c.enderecoTesteInternet);
  c.servidorWs = ini.value(web, QStringLiteral("Servidor_WS")).trimmed();

  c.senhaBanco = secret(ini, "SenhaBanco", c.senhaBanco);
  c.senhaAdministrador = secret(ini, "SenhaAdministrador", c.senhaAdministrador);
  c.fraseCifra = secret(ini, "FraseCifra", c.fraseCifra);
  c.inicioAssinatura = secret(ini, "InicioAssinatura", c.inicioAssinatura);
  c.chaveMapa = secret(ini, "ChaveMapa", c.chaveMapa);
  *cfg = c;
  return true;
}

void AplicaConfiguracoesSeguranca(const Configuracoes& cfg) {
  cipher_config::setPassphrase(cfg.fraseCifra);
  cipher_config::setSignatureStart(cfg.inicioAssinatura);
}

bool GravaConfiguracoesWeb(bool acesso, bool proxy, const QString& endereco, const QString& porta,
                           const QString& usuario, const QString& senhaCifrada, QString* erro,
                           const QString& pastaPrograma) {
  const QString path = settingsPath(pastaPrograma);
  IniFile ini;
  if (QFile::exists(path) && !ini.load(path, erro)) return false;
  const QString web = QStringLiteral("Web");
  const auto simNao = [](bool b) { return b ? QStringLiteral("SIM") : QStringLiteral("NAO"); };
  ini.setValue(web, QStringLiteral("Acesso"), simNao(acesso));
  ini.setValue(web, QStringLiteral("Proxy"), simNao(proxy));
  ini.setValue(web, QStringLiteral("Proxy_Endereco"), endereco);
  ini.setValue(web, QStringLiteral("Proxy_Porta"), porta);
  ini.setValue(web, QStringLiteral("Proxy_Usuario"), usuario);
  ini.setValue(web, QStringLiteral("Proxy_Senha"), senhaCifrada);
  return ini.save(path, erro);
}
