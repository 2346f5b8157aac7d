#include "frontend/system_proxy.h"

#include <QUrl>

namespace proxy {

namespace {

QString variavel(const QProcessEnvironment& ambiente, const QString& nome)
{
    QString v = ambiente.value(nome);
    if (v.isEmpty())
        v = ambiente.value(nome.toUpper());
    return v.trimmed();
}

// "http://user:pass@host:port/" or "host:port" to "host:port" (or "host").
QString hostPorta(const QString& valor)
{
    const QString comEsquema =
        valor.contains(QLatin1String("://")) ? valor : QStringLiteral("http://") + valor;
    const QUrl url(comEsquema);
    if (!url.isValid() || url.host().isEmpty())
        return QString();
    QString r = url.host();
    if (url.port() > 0)
        r += QLatin1Char(':') + QString::number(url.port());
    return r;
}

}  // namespace

QString ListaProxySistema(const QProcessEnvironment& ambiente)
{
    const QString ftp = hostPorta(variavel(ambiente, QStringLiteral("ftp_proxy")));
    if (!ftp.isEmpty())
        return QStringLiteral("ftp=") + ftp;
    for (const char* nome : {"all_proxy", "http_proxy"}) {
        const QString geral = hostPorta(variavel(ambiente, QString::fromLatin1(nome)));
        if (!geral.isEmpty())
            return geral;
    }
    return QString();
}

bool ExtraiEnderecoPorta(const QString& lista, QString& endereco, QString& porta)
{
    QString texto = lista;
    const int ftp = texto.indexOf(QLatin1String("ftp="));
    if (ftp >= 0) {
        texto = texto.mid(ftp + 4);
        const int fim = texto.indexOf(QLatin1Char(';'));
        if (fim >= 0)
            texto = texto.left(fim);
    }
    const int doisPontos = texto.indexOf(QLatin1Char(':'));
    if (doisPontos < 0)
        return false;
    endereco = texto.left(doisPontos);
    porta = texto.mid(doisPontos + 1);
    return true;
}

}  // namespace proxy
