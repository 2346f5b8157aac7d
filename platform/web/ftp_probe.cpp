#include "platform/web/ftp_probe.h"

#include <curl/curl.h>

#include <QRegularExpression>

namespace web {
namespace {

// Why the check failed, for the user.
QString causa(int code)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST: return QStringLiteral("o endereço do servidor não foi encontrado");
    case CURLE_COULDNT_RESOLVE_PROXY: return QStringLiteral("o endereço do proxy não foi encontrado");
    case CURLE_COULDNT_CONNECT: return QStringLiteral("o servidor recusou a conexão ou não pode ser alcançado");
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_FTP_ACCEPT_TIMEOUT: return QStringLiteral("o servidor não respondeu no tempo limite");
    case CURLE_LOGIN_DENIED: return QStringLiteral("o servidor recusou o usuário ou a senha");
    case CURLE_REMOTE_ACCESS_DENIED: return QStringLiteral("o servidor negou o acesso à pasta");
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING: return QStringLiteral("a conexão foi interrompida");
    case CURLE_PROXY: return QStringLiteral("o proxy recusou a conexão");
    default: return QStringLiteral("o servidor respondeu de forma inesperada (código %1)").arg(code);
    }
}

void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Host names and address literals only: a setting must not be able to
// smuggle a user, a path or another scheme into the address.
bool isPlainHost(const QString& host)
{
    static const QRegularExpression name(
        QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9._-]{0,251}[A-Za-z0-9])?$"));
    static const QRegularExpression ipv6(QStringLiteral("^\\[?[0-9A-Fa-f:.]+\\]?$"));
    return name.match(host).hasMatch() || (host.contains(QLatin1Char(':')) && ipv6.match(host).hasMatch());
}

bool isPort(int port) { return port > 0 && port < 65536; }

QString hostForUrl(const QString& host)
{
    return host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('['))
               ? QLatin1Char('[') + host + QLatin1Char(']')
               : host;
}

struct CurlHandles {
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    CURLU* url = curl_url();
    ~CurlHandles()
    {
        if (multi && easy)
            curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_multi_cleanup(multi);
        curl_url_cleanup(url);
    }
};

// The check itself; `stop` ends it early (answering false).
FtpCheckResult check(const FtpTarget& t, std::stop_token stop)
{
    FtpCheckResult result;
    if (!isPlainHost(t.host)) {
        result.error = QStringLiteral("Endereço de servidor FTP inválido: \"%1\"").arg(t.host);
        return result;
    }
    if (!isPort(t.port)) {
        result.error = QStringLiteral("Porta de servidor FTP inválida: %1").arg(t.port);
        return result;
    }
    if (t.proxy.enabled && (!isPlainHost(t.proxy.host) || !isPort(t.proxy.port))) {
        result.error = QStringLiteral("Endereço ou porta do proxy inválidos: \"%1\":%2")
                           .arg(t.proxy.host).arg(t.proxy.port);
        return result;
    }

    initCurlOnce();
    CurlHandles h;
    if (!h.easy || !h.multi || !h.url) {
        result.error = QStringLiteral("Falha ao preparar a conexão FTP.");
        return result;
    }
    const QByteArray host = hostForUrl(t.host).toUtf8();
    const QByteArray port = QByteArray::number(t.port);
    const QByteArray path = "/" + t.folder.toUtf8() + "/";
    if (curl_url_set(h.url, CURLUPART_SCHEME, "ftp", 0) != CURLUE_OK
        || curl_url_set(h.url, CURLUPART_HOST, host.constData(), 0) != CURLUE_OK
        || curl_url_set(h.url, CURLUPART_PORT, port.constData(), 0) != CURLUE_OK
        || curl_url_set(h.url, CURLUPART_PATH, path.constData(), CURLU_URLENCODE) != CURLUE_OK) {
        result.error = QStringLiteral("Endereço de servidor FTP inválido: \"%1\"").arg(t.host);
        return result;
    }

    char errorText[CURL_ERROR_SIZE] = {0};
    const QByteArray user = t.user.toUtf8();
    const QByteArray password = t.password.toUtf8();
    CURL* e = h.easy;
    curl_easy_setopt(e, CURLOPT_CURLU, h.url);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(e, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(e, CURLOPT_PASSWORD, password.constData());
    // Log in and change into the folder; no listing, no transfer.
    curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorText);
    if (t.connectTimeoutMs > 0) {
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(t.connectTimeoutMs));
        curl_easy_setopt(e, CURLOPT_SERVER_RESPONSE_TIMEOUT, long((t.connectTimeoutMs + 999) / 1000));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, 3L * t.connectTimeoutMs);
    }
    QByteArray proxyHost, proxyUser, proxyPassword;
    if (t.proxy.enabled) {
        proxyHost = hostForUrl(t.proxy.host).toUtf8();
        proxyUser = t.proxy.user.toUtf8();
        proxyPassword = t.proxy.password.toUtf8();
        curl_easy_setopt(e, CURLOPT_PROXY, proxyHost.constData());
        curl_easy_setopt(e, CURLOPT_PROXYPORT, long(t.proxy.port));
        curl_easy_setopt(e, CURLOPT_PROXYTYPE, long(CURLPROXY_HTTP));
        curl_easy_setopt(e, CURLOPT_HTTPPROXYTUNNEL, 1L);
        if (!proxyUser.isEmpty()) {
            curl_easy_setopt(e, CURLOPT_PROXYUSERNAME, proxyUser.constData());
            curl_easy_setopt(e, CURLOPT_PROXYPASSWORD, proxyPassword.constData());
        }
    } else {
        // No proxy at all, whatever the environment says.
        curl_easy_setopt(e, CURLOPT_PROXY, "");
    }

    curl_multi_add_handle(h.multi, e);
    std::stop_callback wake(stop, [multi = h.multi] { curl_multi_wakeup(multi); });
    CURLcode code = CURLE_OK;
    bool done = false;
    while (!done && !stop.stop_requested()) {
        int running = 0;
        if (curl_multi_perform(h.multi, &running) != CURLM_OK)
            break;
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(h.multi, &left)) {
            if (msg->msg == CURLMSG_DONE) {
                code = msg->data.result;
                done = true;
            }
        }
        if (!done && running)
            curl_multi_poll(h.multi, nullptr, 0, 1000, nullptr);
        else if (!done)
            break;
    }

    if (!done) {
        result.error = stop.stop_requested() ? QStringLiteral("Verificação interrompida.")
                                             : QStringLiteral("Falha na conexão FTP.");
        return result;
    }
    result.ok = code == CURLE_OK;
    if (!result.ok) {
        result.detail = errorText[0] ? QString::fromUtf8(errorText)
                                     : QString::fromUtf8(curl_easy_strerror(code));
        result.error = QStringLiteral("%1 (%2:%3)").arg(causa(code), t.host).arg(t.port);
    }
    return result;
}

}  // namespace

FtpCheckResult VerificaAcessoFtp(const FtpTarget& target)
{
    return check(target, std::stop_token{});
}

FtpProbe::FtpProbe(FtpTarget target, std::function<void(bool)> onResult)
    : m_target(std::move(target)), m_onResult(std::move(onResult))
{
    initCurlOnce();
}

FtpProbe::~FtpProbe()
{
    stop();
}

void FtpProbe::start()
{
    if (m_thread.joinable() || m_finished.load())
        return;
    m_thread = std::jthread([this](std::stop_token stop) { run(stop); });
}

void FtpProbe::stop()
{
    if (!m_thread.joinable())
        return;
    m_thread.request_stop();
    m_thread.join();
}

QString FtpProbe::error() const
{
    std::lock_guard<std::mutex> lock(m_errorLock);
    return m_error;
}

void FtpProbe::run(std::stop_token stop)
{
    const FtpCheckResult result = check(m_target, stop);
    {
        std::lock_guard<std::mutex> lock(m_errorLock);
        m_error = result.error;
    }
    m_reachable.store(result.ok);
    m_finished.store(true);
    if (!stop.stop_requested() && m_onResult)
        m_onResult(result.ok);
}

}  // namespace web
