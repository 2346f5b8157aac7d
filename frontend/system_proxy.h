#pragma once
// The operating system's proxy setting, as the web-access settings dialog
// reads it to fill its proxy address and port.

#include <QProcessEnvironment>
#include <QString>

namespace proxy {

// The system's proxy list in the "[proto=]host:port[;proto=host:port...]"
// form: from the environment of the desktop session (ftp_proxy first, then
// all_proxy, then http_proxy, in either case). An ftp entry is written
// "ftp=host:port"; an entry for all protocols as "host:port". Any scheme,
// login and path of the variable are left out. Empty when no proxy is set.
QString ListaProxySistema(const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment());

// Takes the address and port from a proxy list: after "ftp=" when the list
// has one (up to the next ";"), then the host before the first ":" and the
// port after it. False, with nothing filled, when there is no ":".
bool ExtraiEnderecoPorta(const QString& lista, QString& endereco, QString& porta);

}  // namespace proxy
