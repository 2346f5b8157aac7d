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

// The marker's text: sections of lines, each closed by a line "fim". A
// section names the run ("execucao=..."), kept files ("kept<TAB>original")
// or the run's conclusion ("concluida"). Only a section whose "fim" reached
// the disk counts.
const QString kExecucao = QStringLiteral("execucao=");
const QString kConcluida = QStringLiteral("concluida");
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

QString linhasGuardas(const QList<Guarda>& guardas)
{
    QString texto;
    for (const Guarda& g : guardas)
        texto += g.guardado + u'\t' + g.original + u'\n';
    return texto;
}

bool contem(const QList<Guarda>& guardas, const QString& nome)
{
    for (const Guarda& g : guardas)
        if (g.guardado.compare(nome, Qt::CaseInsensitive) == 0 || g.original.compare(nome, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool existeArquivo(const QString& caminho) { return QFileInfo::exists(caminho) || QFileInfo(caminho).isSymLink(); }

}  // namespace

Conteudo interpreta(const QByteArray& texto)
{
    Conteudo c;
    QString execucao;
    QList<Guarda> guardas;
    bool concluida = false;
    const QStringList linhas = QString::fromUtf8(texto).split(u'\n');
    // Only lines that ended reached the disk whole; the last piece did not
    // end with a line break unless it is empty.
    for (int i = 0; i + 1 < linhas.size(); ++i) {
        const QString& linha = linhas.at(i);
        if (linha == kFim) {
            if (c.execucao.isEmpty())
                c.execucao = execucao;
            if (!guardas.isEmpty())
                (c.proprios.isEmpty() ? c.proprios : c.copias) << guardas;
            c.concluida = c.concluida || concluida;
            execucao.clear();
            guardas.clear();
            concluida = false;
            continue;
        }
        if (linha.startsWith(kExecucao)) {
            execucao = linha.mid(kExecucao.size());
            continue;
        }
        if (linha == kConcluida) {
            concluida = true;
            continue;
        }
        const QStringList partes = linha.split(u'\t');
        // Names of the folder only: nothing outside it is ever moved.
        if (partes.size() == 2 && !partes[0].isEmpty() && !partes[1].isEmpty() && !partes[0].contains(u'/') &&
            !partes[1].contains(u'/') && !partes[0].startsWith(u'.') && !partes[1].startsWith(u'.'))
            guardas.append({partes[0], partes[1]});
    }
    return c;
}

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
    // Locked before anything is written: a start that finds the marker
    // meanwhile leaves it to this process.
    const bool ok = ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                    gravaTudo(fd, (kExecucao + execucao + u'\n' + linhasGuardas(guardas) + kFim + u'\n').toUtf8()) &&
                    ::fsync(fd) == 0 && sys::syncFolder(pasta);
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
    m_proprios = guardas;
    m_copias.clear();
    m_concluida = false;
    etapa("marca gravada");
    return true;
}

bool Marca::grava(const QString& texto, const char* rotulo)
{
    if (!ativa())
        return false;
    const off_t fimAnterior = ::lseek(m_fd, 0, SEEK_END);
    if (fimAnterior >= 0 && gravaTudo(m_fd, texto.toUtf8()) && ::fsync(m_fd) == 0)
        return true;
    const int erro = errno;
    // A section written in part is taken back, so that the next one does
    // not continue its last line.
    if (fimAnterior >= 0 && ::ftruncate(m_fd, fimAnterior) == 0)
        ::fsync(m_fd);
    GravaLogErro(QStringLiteral("uSubstituicaoBancos - %1 - 001 - ").arg(QLatin1String(rotulo)) +
                 QDir(m_pasta).filePath(QString::fromLatin1(kArquivoMarca)) + QStringLiteral(" - ") + textoErro(erro));
    return false;
}

bool Marca::acrescenta(const QList<Guarda>& guardas)
{
    if (!grava(linhasGuardas(guardas) + kFim + u'\n', "Acrescenta"))
        return false;
    (m_proprios.isEmpty() ? m_proprios : m_copias) << guardas;
    etapa("marca ampliada");
    return true;
}

bool Marca::nomeia(const QString& arquivo) const
{
    if (!ativa())
        return false;
    const QString nome = QFileInfo(arquivo).fileName();
    for (const QList<Guarda>* lista : {&m_proprios, &m_copias})
        for (const Guarda& g : *lista)
            if (g.guardado.compare(nome, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

bool Marca::nomeiaProprio(const QString& arquivo) const
{
    if (!ativa())
        return false;
    const QString nome = QFileInfo(arquivo).fileName();
    for (const Guarda& g : m_proprios)
        if (g.guardado.compare(nome, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool Marca::restaGuardado() const
{
    for (const QList<Guarda>* lista : {&m_proprios, &m_copias})
        for (const Guarda& g : *lista)
            if (existeArquivo(sys::findFileNoCase(m_pasta, g.guardado)))
                return true;
    return false;
}

bool Marca::registraConclusao()
{
    if (!grava(kConcluida + u'\n' + kFim + u'\n', "RegistraConclusao"))
        return false;
    m_concluida = true;
    etapa("marca concluida");
    return true;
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
    m_proprios.clear();
    m_copias.clear();
    m_concluida = false;
    etapa("marca removida");
    return true;
}

bool existe(const QString& pasta) { return existeArquivo(caminho(pasta)); }

// ---- the next start -------------------------------------------------------------

namespace {

// Deletes the kept file `g` names, when it is there.
bool exclui(const QString& pasta, const Guarda& g, Recuperacao& r)
{
    const QString guardado = sys::findFileNoCase(pasta, g.guardado);
    if (!existeArquivo(guardado))
        return true;
    if (::unlink(QFile::encodeName(guardado).constData()) != 0 && errno != ENOENT) {
        r.erro = guardado + QStringLiteral(": ") + textoErro(errno);
        return false;
    }
    r.excluidos << QFileInfo(guardado).fileName();
    return true;
}

// Puts the run's own kept files back: one name at a time, in the marker's
// order, the first kept file that exists goes back, the others of that
// name go.
bool devolve(const QString& pasta, const QList<Guarda>& proprios, Recuperacao& r)
{
    QStringList feitos;
    for (const Guarda& g : proprios) {
        if (feitos.contains(g.original, Qt::CaseInsensitive))
            continue;
        feitos << g.original;
        bool devolvido = false;
        for (const Guarda& outra : proprios) {
            if (outra.original.compare(g.original, Qt::CaseInsensitive) != 0)
                continue;
            const QString guardado = sys::findFileNoCase(pasta, outra.guardado);
            if (!existeArquivo(guardado))
                continue;
            if (devolvido) {
                if (!exclui(pasta, outra, r))
                    return false;
                continue;
            }
            devolvido = true;
            // The current file under any case of its name is replaced.
            const QString destino = sys::findFileNoCase(pasta, g.original);
            if (std::rename(QFile::encodeName(guardado).constData(), QFile::encodeName(destino).constData()) != 0) {
                r.erro = QStringLiteral("%1 -> %2: %3").arg(guardado, destino, textoErro(errno));
                return false;
            }
            r.repostos << QFileInfo(guardado).fileName() + QStringLiteral(" -> ") + QFileInfo(destino).fileName();
        }
    }
    return true;
}

}  // namespace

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
    r.concluida = c.concluida;

    bool ok = true;
    if (c.concluida) {
        // The run's new databases are whole: nothing it kept is needed.
        for (const QList<Guarda>* lista : {&c.proprios, &c.copias})
            for (const Guarda& g : *lista)
                ok = ok && exclui(pasta, g, r);
    } else {
        // The databases in use before the run come back; the copies that a
        // run inside it set aside go (never a name of the run's own).
        ok = devolve(pasta, c.proprios, r);
        for (const Guarda& g : c.copias)
            if (ok && !contem(c.proprios, g.guardado))
                ok = exclui(pasta, g, r);
    }
    sys::syncFolder(pasta);
    if (ok && ::unlink(QFile::encodeName(arquivo).constData()) != 0 && errno != ENOENT) {
        r.erro = arquivo + QStringLiteral(": ") + textoErro(errno);
        ok = false;
    }
    sys::syncFolder(pasta);
    ::close(fd);
    r.estado = !ok ? Recuperacao::Falhou : c.concluida ? Recuperacao::Concluida : Recuperacao::Desfeita;
    return r;
}

namespace {

// How the message names the databases a completed run left in use.
QString bancosDaExecucao(const QString& execucao)
{
    if (execucao == kRestauracao)
        return QStringLiteral("restaurados");
    if (execucao == kAtualizacao)
        return QStringLiteral("atualizados");
    if (execucao == kCarga)
        return QStringLiteral("carregados");
    return QStringLiteral("novos");
}

}  // namespace

QString MensagemRecuperacao(const Recuperacao& r, const QString& pasta)
{
    const QString execucao =
        r.execucao.isEmpty() ? QStringLiteral("substituição dos bancos de dados") : r.execucao;
    const QString arquivos = QDir::toNativeSeparators(QDir::cleanPath(pasta));
    if (r.estado == Recuperacao::Falhou && r.concluida)
        return QStringLiteral("A %1 tinha terminado quando o programa foi interrompido, mas os bancos de dados "
                              "guardados por ela não puderam ser excluídos.\rOs arquivos foram mantidos como estão "
                              "na pasta %2; o erro foi registrado em %3.\rO programa será encerrado.")
            .arg(execucao, arquivos, error_log::displayName());
    if (r.estado == Recuperacao::Falhou)
        return QStringLiteral("A %1 foi interrompida antes de terminar e os bancos de dados em uso antes dela não "
                              "puderam ser recolocados no lugar.\rOs arquivos foram mantidos como estão na pasta %2; "
                              "o erro foi registrado em %3.\rO programa será encerrado.")
            .arg(execucao, arquivos, error_log::displayName());
    if (r.estado == Recuperacao::Concluida)
        return QStringLiteral("A %1 tinha terminado quando o programa foi interrompido: os bancos de dados %2 estão "
                              "em uso.")
            .arg(execucao, bancosDaExecucao(r.execucao));
    return QStringLiteral("A %1 foi interrompida e desfeita: os bancos de dados estão como antes dela, nenhum dado "
                          "foi perdido%2.")
        .arg(execucao, r.execucao == kAtualizacao ? QStringLiteral(", e a atualização será oferecida novamente")
                                                   : QString());
}

// ---- steps, for tests ------------------------------------------------------------

void setObservadorEtapas(ObservadorEtapas observador) { g_observador.store(observador); }

void etapa(const char* nome)
{
    if (ObservadorEtapas o = g_observador.load())
        o(nome);
}

}  // namespace substituicao
