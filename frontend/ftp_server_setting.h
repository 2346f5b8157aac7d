#pragma once
// The maker's public FTP server that the reachability probe and the web
// settings' "Testar acesso" reach: a setting of GKUVE.INI, section Web, key
// Servidor_FTP, written "host" or "host:port" (port 21 when not given).
// Not set, no server is known and every check fails.

#include <QString>

#include "platform/web/ftp_probe.h"

class IniFile;

namespace ftp {

inline constexpr char kChaveServidor[] = "Servidor_FTP";

// The probe's target from the settings file of `pastaPrograma` (the
// program's folder when empty): anonymous login, folder "kuve", no proxy.
web::FtpTarget AlvoFabricante(const QString& pastaPrograma = {});
web::FtpTarget AlvoFabricante(const IniFile& ini);

// The message of a check when no server is set.
QString ServidorNaoConfigurado();

}  // namespace ftp
