#pragma once
// GKUVE.INI, the settings file beside the program: the database server, the
// folders, web access and proxy, and (section Seguranca) the built-in secrets
// of the original, kept here as settings with the original values as
// defaults. Secrets are never logged or shown.
#include <QString>

inline constexpr char kArquivoConfiguracoes[] = "GKUVE.INI";

struct Configuracoes {
  // [Servidor] Maquina: "localhost" (exactly) is this machine; any other
  // text names a server; empty means nothing can be connected.
  QString maquina;
  bool servidorLocal = false;

  // Folders, normalised once here: "\" turned into "/", a drive letter
  // dropped, a trailing "/" added (the transfer folder is kept as read).
  // Missing sections and empty Pasta values give the program's folder.
  QString pastaPrograma;
  QString pastaBD;
  QString pastaBackup;
  QString pastaBackupCompetencia;
  QString pastaExportacao;
  QString pastaRelatorios;
  QString pastaTransferencia;
  QString pastaDocumentos;  // always the program's folder + "Documentos/"

  // [Web]
  bool acessoWeb = false;
  bool proxy = false;
  QString proxyEndereco, proxyPorta, proxyUsuario;
  QString proxySenha;  // enciphered, as stored
  // The address of the map service's script interface that the map page
  // loads (key EnderecoMapa). Empty: the map is not configured.
  QString enderecoMapa;
  // The public address the workstation inventory's reachability test aims
  // at (key EnderecoTesteInternet).
  QString enderecoTesteInternet = QStringLiteral("8.8.8.8");
  // The register owner's web-service server (scheme, host and port; key
  // Servidor_WS). Empty: the web services are not configured.
  QString servidorWs;

  // [Seguranca]
  QString senhaBanco = QStringLiteral("wobn");                // login "morv" of the databases
  QString senhaAdministrador = QStringLiteral("quillfern");   // the server's SYSDBA
  QString fraseCifra = QStringLiteral("ROVA_MELTIGH");        // passphrase of the stored-value cipher
  QString inicioAssinatura = QStringLiteral("ASSINATURA");   // start of the line-signature chain
  // The key the map page hands to the public map service (ChaveMapa).
  QString chaveMapa = QStringLiteral("Kw7mR2pX_tLq9ZcVb4NsYe8HjUo3Fg6Da1Pk5Wx0Mn-Qr2Tz7Lc9Vb3Hs8Je4Fk6Gw1Ym5Np0Dx2Qs7Ru9TaEv");

  // The name Firebird opens for a database file of the folder: the local
  // path for "localhost" (embedded engine), else "server:/folder/file".
  QString nomeBanco(const QString& arquivo) const;
};

// Reads GKUVE.INI from `pastaPrograma` (the program's folder when empty).
// False, with a message, when the file cannot be opened; `cfg` then holds the
// defaults.
bool LeConfiguracoes(Configuracoes* cfg, QString* erro = nullptr, const QString& pastaPrograma = {});

// Normalises a folder as LeConfiguracoes does.
QString NormalizaPasta(const QString& pasta);

// Hands the secrets of the settings to the cipher (passphrase, signature
// start text). Called by the program and the consistency library after
// reading the settings.
void AplicaConfiguracoesSeguranca(const Configuracoes& cfg);

// Writes the [Web] section (as the web-settings dialog saves it), keeping the
// rest of the file; the password is stored as given (enciphered by the
// caller).
bool GravaConfiguracoesWeb(bool acesso, bool proxy, const QString& endereco, const QString& porta,
                           const QString& usuario, const QString& senhaCifrada, QString* erro = nullptr,
                           const QString& pastaPrograma = {});
