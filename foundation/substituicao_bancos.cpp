#include "foundation/substituicao_bancos.h"

#include "foundation/error_log.h"
#include "platform/sys/durable_files.h"
#include "platform/sys/file_lookup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace substituicao {

namespace {

// The marker's text: the run, one line per kept file ("kept<TAB>original"),
// and a last line that says the marker was written whole. A marker without
// it was cut short before it reached the disk, so before any file was set
// aside: nothing goes back.
const QString kExecucao = QStringLiteral("execucao=");
const QString kFim = QStringLiteral("fim");

std::atomic<ObservadorEtapas> g_observador{nullptr};

QString caminho(const QString& pasta) { return sys::findFileNoCase(pasta, QString::fromLatin1(kArquivoMarca)); }

QString textoErro(int numero) { return QString::fromLocal8Bit(std::strerror(numero)); }

bool gravaTudo(int fd, const QByteArray& dados)
{
    qsizetype feito = 0;
    while (feito < dados.size()) {
        const ssize_t n = ::write(fd, dados.constData() + feito, size_t(dados.size() - feito));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        feito += n;
    }
    return true;
}

QByteArray leTudo(int fd)
{
    QByteArray dados;
    char bloco[4096];
    for (;;) {
        const ssize_t n = ::read(fd, bloco, sizeof bloco);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        dados.append(bloco, n);
    }
    return dados;
}

struct Conteudo {
    QString execucao;
    QList<Guarda> guardas;
    bool inteiro = false;
};

Conteudo interpreta(const QByteArray& dados)
{
    Conteudo c;
    const QStringList linhas = QString::fromUtf8(dados).split(u'\n');
    // Only lines that ended reached the disk whole; the last piece did not
    // end with a line break unless it is empty.
    for (int i = 0; i + 1 < linhas.size(); ++i) {
        const QString& linha = linhas.at(i);
        if (linha == kFim) {
            c.inteiro = true;
            break;
        }
        if (linha.startsWith(kExecucao)) {
            c.execucao = linha.mid(kExecucao.size());
            continue;
        }
        const QStringList partes = linha.split(u'\t');
        // Names of the folder only: nothing outside it is ever moved.
        if (partes.size() == 2 && !partes[0].isEmpty() && !partes[1].isEmpty() && !partes[0].contains(u'/') &&
            !partes[1].contains(u'/') && !partes[0].startsWith(u'.') && !partes[1].startsWith(u'.'))
            c.guardas.append({partes[0], partes[1]});
    }
    if (!c.inteiro)
        c.guardas.clear();
    return c;
}

bool existeArquivo(const QString& caminho) { return QFileInfo::exists(caminho) || QFileInfo(caminho).isSymLink(); }

}  // namespace

// ---- the marker of this process -------------------------------------------------

Marca::~Marca()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool Marca::inicia(const QString& pasta, const QString& execucao, const QList<Guarda>& guardas)
{
    if (ativa())
        return false;
    const QString arquivo = QDir(pasta).filePath(QString::fromLatin1(kArquivoMarca));
    if (existe(pasta)) {
        GravaLogErro(QStringLiteral("uSubstituicaoBancos - Inicia - 001 - Já existe a marca ") + caminho(pasta));
        return false;
    }
    const int fd = ::open(QFile::encodeName(arquivo).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        GravaLogErro(QStringLiteral("uSubstituicaoBancos - Inicia - 002 - ") + arquivo + QStringLiteral(" - ") +
                     textoErro(errno));
        return false;
    }
    QString texto = kExecucao + execucao + u'\n';
    for (const Guarda& g : guardas)
        texto += g.guardado + u'\t' + g.original + u'\n';
    texto += kFim + u'\n';
    // Locked before anything is written: a start that finds the marker
    // meanwhile leaves it to this process.
    const bool ok = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && gravaTudo(fd, texto.toUtf8()) && ::fsync(fd) == 0 &&
                    sys::syncFolder(pasta);
    if (!ok) {
        const int erro = errno;
        ::unlink(QFile::encodeName(arquivo).constData());
        ::close(fd);
        GravaLogErro(QStringLiteral("uSubstituicaoBancos - Inicia - 003 - ") + arquivo + QStringLiteral(" - ") +
                     textoErro(erro));
        return false;
    }
    m_fd = fd;
    m_pasta = pasta;
    m_guardas = guardas;
    etapa("marca gravada");
    return true;
}

bool Marca::nomeia(const QString& arquivo) const
{
    if (!ativa())
        return false;
    const QString nome = QFileInfo(arquivo).fileName();
    for (const Guarda& g : m_guardas)
        if (g.guardado.compare(nome, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool Marca::restaGuardado() const
{
    for (const Guarda& g : m_guardas)
        if (existeArquivo(sys::findFileNoCase(m_pasta, g.guardado)))
            return true;
    return false;
}

bool Marca::conclui()
{
    if (!ativa())
        return true;
    const QString arquivo = QDir(m_pasta).filePath(QString::fromLatin1(kArquivoMarca));
    if (::unlink(QFile::encodeName(arquivo).constData()) != 0 && errno != ENOENT) {
        GravaLogErro(QStringLiteral("uSubstituicaoBancos - Conclui - 001 - ") + arquivo + QStringLiteral(" - ") +
                     textoErro(errno));
        return false;
    }
    sys::syncFolder(m_pasta);
    ::close(m_fd);
    m_fd = -1;
    m_guardas.clear();
    etapa("marca removida");
    return true;
}

bool existe(const QString& pasta) { return existeArquivo(caminho(pasta)); }

// ---- the next start -------------------------------------------------------------

Recuperacao recupera(const QString& pasta)
{
    Recuperacao r;
    const QString arquivo = caminho(pasta);
    if (!existeArquivo(arquivo))
        return r;
    const int fd = ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        r.estado = Recuperacao::Falhou;
        r.erro = arquivo + QStringLiteral(": ") + textoErro(errno);
        return r;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        r.estado = Recuperacao::EmAndamento;
        return r;
    }
    const Conteudo c = interpreta(leTudo(fd));
    r.execucao = c.execucao;

    // One name at a time, in the marker's order: the first kept file that
    // exists goes back, the others of that name go.
    QStringList feitos;
    for (const Guarda& g : c.guardas) {
        if (feitos.contains(g.original, Qt::CaseInsensitive))
            continue;
        feitos << g.original;
        QString escolhido;
        for (const Guarda& outra : c.guardas) {
            if (outra.original.compare(g.original, Qt::CaseInsensitive) != 0)
                continue;
            const QString guardado = sys::findFileNoCase(pasta, outra.guardado);
            if (!existeArquivo(guardado))
                continue;
            if (escolhido.isEmpty()) {
                escolhido = guardado;
                // The current file under any case of its name is replaced.
                const QString destino = sys::findFileNoCase(pasta, g.original);
                if (std::rename(QFile::encodeName(guardado).constData(), QFile::encodeName(destino).constData()) != 0) {
                    r.estado = Recuperacao::Falhou;
                    r.erro = QStringLiteral("%1 -> %2: %3").arg(guardado, destino, textoErro(errno));
                    ::close(fd);
                    return r;
                }
                r.repostos << QFileInfo(guardado).fileName() + QStringLiteral(" -> ") + QFileInfo(destino).fileName();
            } else {
                QFile::remove(guardado);
            }
        }
    }
    sys::syncFolder(pasta);
    if (::unlink(QFile::encodeName(arquivo).constData()) != 0 && errno != ENOENT) {
        r.estado = Recuperacao::Falhou;
        r.erro = arquivo + QStringLiteral(": ") + textoErro(errno);
        ::close(fd);
        return r;
    }
    sys::syncFolder(pasta);
    ::close(fd);
    r.estado = Recuperacao::Recuperada;
    return r;
}

QString MensagemRecuperacao(const Recuperacao& r, const QString& pasta)
{
    const QString execucao =
        r.execucao.isEmpty() ? QStringLiteral("substituição dos bancos de dados") : r.execucao;
    if (r.estado == Recuperacao::Falhou)
        return QStringLiteral("A %1 foi interrompida antes de terminar e os bancos de dados em uso antes dela não "
                              "puderam ser recolocados no lugar.\rOs arquivos foram mantidos como estão na pasta %2; "
                              "o erro foi registrado em gkuve_erro.log.\rO programa será encerrado.")
            .arg(execucao, QDir::toNativeSeparators(QDir::cleanPath(pasta)));
    return QStringLiteral("A %1 foi interrompida antes de terminar.\rOs bancos de dados em uso antes dela foram "
                          "recolocados no lugar: nenhum dado foi perdido.")
        .arg(execucao);
}

// ---- steps, for tests ------------------------------------------------------------

void setObservadorEtapas(ObservadorEtapas observador) { g_observador.store(observador); }

void etapa(const char* nome)
{
    if (ObservadorEtapas o = g_observador.load())
        o(nome);
}

}  // namespace substituicao
