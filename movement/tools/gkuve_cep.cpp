// gkuve_cep: loads the postal-code base (CEP.GDB) of an installation from
// the register owner's file, with the program's own import. It takes the
// folder as the register owner ships it (INFO.TXT and CEP.txt, or an update
// CEPALTERADO.txt), or a lone CEP.txt, for which it writes the INFO.TXT of
// a full reload in a private work folder. The import runs in one
// transaction: a bad or empty file changes nothing.
//
// The databases are opened with the embedded engine, as the program opens
// them: only one process can hold them, so the program must be closed; a
// register on a server is loaded on the server machine, the server stopped,
// from an installation that opens its folder directly.
//
// It reads regular files only (a device or a FIFO never ends or never
// starts), and SIGTERM or SIGINT end it at any step, the base unchanged.
#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "foundation/progress_sink.h"
#include "foundation/settings.h"
#include "foundation/substituicao_bancos.h"
#include "foundation/user_messages.h"
#include "movement/importacao.h"
#include "platform/db/signal_shutdown.h"
#include "platform/sys/file_lookup.h"
#include "platform/sys/workstation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <sys/stat.h>

namespace {

enum Saida { Carregada = 0, Falhou = 1, UsoErrado = 2 };

const char kAjuda[] =
    "Uso: gkuve_cep [PASTA_DA_INSTALACAO] ARQUIVO_OU_PASTA\n"
    "\n"
    "Carrega a base de CEP (CEP.GDB) de uma instalação do GKUVE com o arquivo de CEP\n"
    "distribuído pelo gestor do cadastro.\n"
    "\n"
    "  PASTA_DA_INSTALACAO  a pasta do GKUVE.INI e dos bancos de dados (padrão: a pasta atual).\n"
    "  ARQUIVO_OU_PASTA     a pasta como o gestor a distribui (INFO.TXT com CEP.txt, ou com\n"
    "                       CEPALTERADO.txt para uma atualização), ou um arquivo CEP.txt sozinho,\n"
    "                       que recarrega a base inteira.\n"
    "\n"
    "O GKUVE deve estar fechado. Numa instalação com servidor, rode na máquina do servidor,\n"
    "com o servidor parado, a partir de uma instalação com Maquina=localhost que abra a pasta\n"
    "dos bancos. Um arquivo com erro ou vazio não altera nada; SIGTERM ou Ctrl+C interrompem\n"
    "a carga sem alterar nada. Linhas com CEP que não tem 8 dígitos, sem UF ou sem município,\n"
    "e CEPs em mais de uma linha, são carregados como vieram e contados no fim.\n"
    "\n"
    "Como usuário comum (não root), indique a pasta de travas do motor de banco de dados,\n"
    "a mesma com que o GKUVE é aberto:\n"
    "  cd PASTA_DA_INSTALACAO && FIREBIRD_LOCK=~/.firebird-lock ./gkuve_cep ARQUIVO_OU_PASTA\n"
    "\n"
    "Saída: 0 base carregada; 1 a carga falhou, foi recusada ou interrompida (nada foi\n"
    "alterado); 2 chamada errada (argumentos, pasta ou arquivo inexistente, ou que não é um\n"
    "arquivo comum).\n";

// SIGTERM or SIGINT received (0: none). The handler only notes it; every
// step of the load asks.
volatile sig_atomic_t g_sinal = 0;

extern "C" void aoSinal(int sinal)
{
    g_sinal = sinal;
}

// Installed before the first attachment: the database client, which
// installs its own handlers then, calls this one too.
void trataSinais()
{
    struct sigaction sa {};
    sa.sa_handler = aoSinal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

bool interrompida()
{
    return g_sinal != 0;
}

void escreve(FILE* destino, const QString& texto)
{
    const QByteArray b = (texto + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(b.constData(), 1, size_t(b.size()), destino);
    std::fflush(destino);
}

// The program's messages become lines on the terminal ("\r" separates the
// lines of a message box).
class MensagensTerminal : public UserMessages {
public:
    bool mensagem(int, const QString& texto) override
    {
        mensagemSimples(texto);
        return false;
    }
    void mensagemSimples(const QString& texto) override { escreve(stderr, QString(texto).replace(QLatin1Char('\r'), QLatin1Char('\n'))); }
};

// The import's captions and its line counter, on the terminal.
class ProgressoTerminal : public ProgressSink {
public:
    void setCaption(const QString& texto) override
    {
        fechaLinha();
        escreve(stdout, texto.trimmed());
    }
    void setGauge(int posicao, int maximo) override
    {
        const QString t = maximo > 0 ? QStringLiteral("  %1 de %2 linhas").arg(posicao).arg(maximo)
                                     : QStringLiteral("  %1 linhas").arg(posicao);
        const QByteArray b = (QLatin1Char('\r') + t).toLocal8Bit();
        std::fwrite(b.constData(), 1, size_t(b.size()), stdout);
        std::fflush(stdout);
        m_linhaAberta = true;
    }
    void fechaLinha()
    {
        // Flushed at once: a message on stderr must not land on the
        // counter's line when both go to one file.
        if (m_linhaAberta) {
            std::fputc('\n', stdout);
            std::fflush(stdout);
        }
        m_linhaAberta = false;
    }

private:
    bool m_linhaAberta = false;
};

int falha(const QString& texto, int saida = Falhou)
{
    escreve(stderr, QStringLiteral("gkuve_cep: ") + texto);
    return saida;
}

int interrompidaPorSinal()
{
    return falha(QStringLiteral("carga interrompida por %1: a base de CEP não foi alterada.")
                     .arg(g_sinal == SIGINT ? QStringLiteral("SIGINT (Ctrl+C)") : QStringLiteral("SIGTERM")));
}

// A regular file, also behind a link. A device never ends (/dev/zero) and a
// FIFO may never start: neither is read.
bool arquivoComum(const QString& caminho)
{
    struct stat st {};
    return ::stat(QFile::encodeName(caminho).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

int naoEArquivoComum(const QString& caminho)
{
    const QString tipo = QFileInfo(caminho).isDir() ? QStringLiteral("é uma pasta")
                                                    : QStringLiteral("é um dispositivo, um FIFO ou outro tipo de arquivo");
    return falha(QStringLiteral("%1 não é um arquivo comum (%2, talvez através de um link): indique o arquivo de CEP.")
                     .arg(QDir::toNativeSeparators(caminho), tipo),
                 UsoErrado);
}

// The folder the import reads: the given folder, or a private work folder
// holding the lone file as CEP.txt and the INFO.TXT of a full reload.
// Empty, told, when it cannot be made.
QString pastaDeEntrada(const QFileInfo& origem, int& saida)
{
    if (origem.isDir()) {
        if (!QFileInfo::exists(sys::findFileNoCase(origem.absoluteFilePath(), QStringLiteral("INFO.TXT")))) {
            saida = falha(QStringLiteral("a pasta %1 não tem o arquivo INFO.TXT que o gestor distribui com o "
                                         "CEP.txt; para carregar um CEP.txt sozinho, indique o arquivo.")
                              .arg(QDir::toNativeSeparators(origem.absoluteFilePath())),
                          UsoErrado);
            return {};
        }
        // What the import reads there must be regular files.
        for (const char* nome : {"INFO.TXT", "CEP.txt", "CEPALTERADO.txt"}) {
            const QString arquivo = sys::findFileNoCase(origem.absoluteFilePath(), QString::fromLatin1(nome));
            if (QFileInfo::exists(arquivo) && !arquivoComum(arquivo)) {
                saida = naoEArquivoComum(arquivo);
                return {};
            }
        }
        return origem.absoluteFilePath() + QLatin1Char('/');
    }
    if (!arquivoComum(origem.absoluteFilePath())) {
        saida = naoEArquivoComum(origem.absoluteFilePath());
        return {};
    }
    const QString base = sys::privateTempFolder();
    const QString pasta = base.isEmpty() ? QString() : base + QStringLiteral("cep/");
    QFile info(pasta + QStringLiteral("INFO.TXT"));
    // The 30th character "2" chooses the full reload from CEP.txt; the file
    // itself is read where it is, through a link (a copy of a large file
    // would take time that no signal could cut short).
    const bool ok = !pasta.isEmpty() && QDir().mkpath(pasta) &&
                    QFile::link(origem.canonicalFilePath(), pasta + QStringLiteral("CEP.txt")) &&
                    info.open(QIODevice::WriteOnly) && info.write(QByteArray(29, ' ') + "2\r\n") == 32;
    info.close();
    if (!ok) {
        saida = falha(QStringLiteral("não foi possível preparar a carga de %1 na pasta de trabalho %2 (espaço ou "
                                     "permissão): nada foi alterado.")
                          .arg(QDir::toNativeSeparators(origem.absoluteFilePath()),
                               QDir::toNativeSeparators(pasta.isEmpty() ? QDir::tempPath() : pasta)));
        return {};
    }
    return pasta;
}

int executa(const QStringList& argumentos)
{
    QStringList posicionais;
    for (const QString& a : argumentos) {
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            std::fputs(kAjuda, stdout);
            return Carregada;
        }
        if (a.startsWith(QLatin1Char('-')) && a.size() > 1)
            return falha(QStringLiteral("opção desconhecida: %1 (veja gkuve_cep --help)").arg(a), UsoErrado);
        posicionais << a;
    }
    if (posicionais.isEmpty() || posicionais.size() > 2)
        return falha(QStringLiteral("indique o arquivo CEP.txt ou a pasta que o traz (veja gkuve_cep --help)"),
                     UsoErrado);
    const QFileInfo instalacao(posicionais.size() == 2 ? posicionais.first() : QDir::currentPath());
    const QFileInfo origem(posicionais.last());
    if (!instalacao.isDir())
        return falha((instalacao.exists() ? QStringLiteral("a instalação indicada não é uma pasta: %1")
                                          : QStringLiteral("pasta da instalação não encontrada: %1"))
                         .arg(QDir::toNativeSeparators(instalacao.absoluteFilePath())),
                     UsoErrado);
    const QString pastaInstalacao = instalacao.absoluteFilePath() + QLatin1Char('/');
    if (!QFileInfo::exists(sys::findFileNoCase(pastaInstalacao, QStringLiteral("GKUVE.INI"))))
        return falha(QStringLiteral("a pasta %1 não é uma instalação do GKUVE: não tem o GKUVE.INI.")
                         .arg(QDir::toNativeSeparators(pastaInstalacao)),
                     UsoErrado);
    if (!origem.exists())
        return falha(QStringLiteral("arquivo ou pasta não encontrado: %1")
                         .arg(QDir::toNativeSeparators(origem.absoluteFilePath())),
                     UsoErrado);

    Configuracoes cfg;
    QString erro;
    if (!LeConfiguracoes(&cfg, &erro, pastaInstalacao))
        return falha(QStringLiteral("não foi possível ler o GKUVE.INI de %1: %2")
                         .arg(QDir::toNativeSeparators(pastaInstalacao), erro));
    if (!cfg.servidorLocal)
        return falha(QStringLiteral("o GKUVE.INI de %1 indica o servidor \"%2\": a base de CEP de um servidor é "
                                    "carregada na máquina do servidor, com o servidor parado, a partir de uma "
                                    "instalação com Maquina=localhost que abra a pasta dos bancos.")
                         .arg(QDir::toNativeSeparators(pastaInstalacao), cfg.maquina));
    // A replacement of the databases left unfinished is settled by the
    // program's next start, not here.
    if (QFileInfo::exists(sys::findFileNoCase(cfg.pastaBD, QString::fromLatin1(substituicao::kArquivoMarca))))
        return falha(QStringLiteral("uma substituição dos bancos de dados de %1 foi interrompida: abra o GKUVE uma "
                                    "vez para que ela seja resolvida e rode o gkuve_cep de novo.")
                         .arg(QDir::toNativeSeparators(cfg.pastaBD)));

    int saida = Falhou;
    const QString entrada = pastaDeEntrada(origem, saida);
    if (entrada.isEmpty())
        return saida;
    if (interrompida())
        return interrompidaPorSinal();

    // The data modules find GKUVE.INI, and write their log, in the
    // program's folder: here, the installation's.
    qputenv("GKUVE_HOME", QDir::toNativeSeparators(pastaInstalacao).toLocal8Bit());
    MensagensTerminal mensagens;
    installUserMessages(&mensagens);
    struct Desinstala {
        ~Desinstala() { installUserMessages(nullptr); }
    } desinstala;

    // The load reads the signal's note at every step and ends its own
    // transaction: the database client must not end the attachments on the
    // signal itself.
    db::AdiaDesligamentoPorSinal adia;
    // Opened as the consistency library opens a running program's
    // databases: no start-up work on the register itself.
    TdmMain dm;
    dm.SetaModuloBiblioteca(true);
    if (!dm.DataModuleCreate())
        return falha(QStringLiteral("os bancos de dados de %1 não puderam ser abertos: nada foi alterado.")
                         .arg(QDir::toNativeSeparators(cfg.pastaBD)));
    if (interrompida())
        return interrompidaPorSinal();
    TdmConsultas consultas(dm);
    consultas.DataModuleCreate();
    TImportacaoReferencias importacao(dm, consultas);
    importacao.SetaPastaTemporaria(entrada);
    importacao.SetaInterrupcao(interrompida);
    ProgressoTerminal progresso;
    const bool ok = importacao.AtualizaTabelaCEP(&progresso);
    progresso.fechaLinha();
    if (!ok && importacao.Interrompida())
        return interrompidaPorSinal();
    if (!ok)
        return falha(importacao.Erro().replace(QLatin1Char('\r'), QLatin1Char(' ')) +
                     QStringLiteral("\nA base de CEP não foi alterada; o erro foi registrado em %1.")
                         .arg(QDir::toNativeSeparators(error_log::filePath())));
    const importacao::ResumoCep& resumo = importacao.ResumoCep();
    escreve(stdout, QStringLiteral("Base de CEP de %1 atualizada (%2 linhas lidas).")
                        .arg(QDir::toNativeSeparators(cfg.pastaBD))
                        .arg(resumo.linhas));
    QString contagem = resumo.descricao() + QLatin1Char('.');
    if (resumo.malFormadas > 0 || resumo.repetidos > 0)
        contagem += QStringLiteral(" Foram carregados como vieram no arquivo; veja também %1.")
                        .arg(QDir::toNativeSeparators(error_log::filePath()));
    escreve(stdout, contagem);
    return Carregada;
}

}  // namespace

int main(int argc, char** argv)
{
    trataSinais();
    QCoreApplication app(argc, argv);
    QStringList argumentos = QCoreApplication::arguments();
    argumentos.removeFirst();
    const int saida = executa(argumentos);
    // The database client's own part of the signal runs in a thread of its
    // own; the process leaves once that is through (at once when the load's
    // guard refused it).
    if (g_sinal != 0)
        db::EsperaDesligamentoPorSinal();
    return saida;
}
