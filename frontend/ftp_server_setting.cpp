#include "frontend/ftp_server_setting.h"

#include "foundation/ini_file.h"
#include "foundation/settings.h"
#include "platform/sys/file_lookup.h"
#include "platform/sys/workstation.h"

namespace ftp {

web::FtpTarget AlvoFabricante(const IniFile& ini)
{
    web::FtpTarget alvo;
    const QString valor =
        ini.value(QStringLiteral("Web"), QString::fromLatin1(kChaveServidor)).trimmed();
    const int doisPontos = valor.lastIndexOf(QLatin1Char(':'));
    bool ok = false;
    const int porta = doisPontos > 0 ? valor.mid(doisPontos + 1).toInt(&ok) : 0;
    if (ok && porta > 0 && valor.count(QLatin1Char(':')) == 1) {
        alvo.host = valor.left(doisPontos);
        alvo.port = porta;
    } else {
        alvo.host = valor;
    }
    return alvo;
}

web::FtpTarget AlvoFabricante(const QString& pastaPrograma)
{
    const QString pasta = pastaPrograma.isEmpty() ? sys::programFolder() : pastaPrograma;
    IniFile ini;
    ini.load(sys::findFileNoCase(pasta, QLatin1String(kArquivoConfiguracoes)));
    return AlvoFabricante(ini);
}

QString ServidorNaoConfigurado()
{
    return QStringLiteral("servidor FTP não configurado (GKUVE.INI, seção Web, chave %1)")
        .arg(QLatin1String(kChaveServidor));
}

}  // namespace ftp
