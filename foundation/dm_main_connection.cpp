// TdmMain: creation, settings, database names, connection and the clean-up
// of this workstation's lock rows.
#include "foundation/dm_main.h"

#include "foundation/dm_consultas.h"
#include "foundation/error_log.h"
#include "foundation/settings.h"
#include "foundation/user_messages.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/sys/file_lookup.h"
#include "platform/sys/workstation.h"

#include <QDate>
#include <QDir>

#include <cerrno>
#include <cstdio>

namespace {

const db::TransactionOptions kOpcoes = db::TransactionOptions::fromParams({"read_committed", "rec_version", "nowait"});
// The read transactions stay open between reads; read-only, a read-committed
// transaction does not hold back the clean-up of old row versions.
const db::TransactionOptions kOpcoesLeitura =
    db::TransactionOptions::fromParams({"read_committed", "rec_version", "nowait", "read"});

// How long a connection waits for a database server.
constexpr int kEsperaConexaoSegundos = 15;

QString comBarra(QString pasta)
{
    if (!pasta.endsWith('/'))
        pasta += '/';
    return pasta;
}

}  // namespace

TdmMain::TdmMain()
    : m_ibtConsultas(m_ibDbMain, kOpcoesLeitura),
      m_ibtUpdates(m_ibDbMain, kOpcoes),
      m_ibtHistoricoCons(m_ibDbHistorico, kOpcoesLeitura),
      m_ibtHistoricoUpd(m_ibDbHistorico, kOpcoes),
      m_ibTCep(m_ibDbCep, kOpcoes),
      m_padraoMain(&m_ibtConsultas),
      m_padraoHistorico(&m_ibtHistoricoCons)
{
}

TdmMain::~TdmMain()
{
    DataModuleDestroy();
}

bool TdmMain::DataModuleCreate()
{
    // Where the log cannot be written at all, the start says so once; the
    // program goes on (the library's modules run inside a program that
    // said it already).
    if (!m_moduloBiblioteca) {
        const QString semLog = error_log::checkWritable();
        if (!semLog.isEmpty()) {
            std::fprintf(stderr, "gkuve: %s\n", qPrintable(semLog));
            userMessages().mensagemSimples(semLog);
        }
    }
    // A log left by an earlier version may be readable by everyone.
    if (!error_log::restrictAccess())
        GravaLogErro(QStringLiteral("uDmMain - DataModuleCreate - 002 - não foi possível restringir o acesso a ") +
                     error_log::filePath());
    m_competenciaHist.clear();
    m_dataReferencia.clear();
    m_modoHistorico = false;
    m_pastaTemporaria = sys::privateTempFolder();
    m_nomesUsuarios.clear();
    m_nomesUsuariosGravados.clear();
    m_acessos.clear();
    // An interrupted replacement of the databases is undone or completed
    // before they are opened. The consistency library's modules open the
    // databases of a running program, which already did this.
    if (!m_moduloBiblioteca && !recuperaSubstituicaoInterrompida()) {
        m_terminacaoSolicitada = true;
        return false;
    }
    bool conectado = false;
    try {
        conectado = ConectaBd();
    } catch (const std::exception& e) {
        GravaLogErro(QStringLiteral("uDmMain - DataModuleCreate - 001 - ") + QString::fromUtf8(e.what()));
        conectado = false;
    }
    if (!conectado) {
        m_terminacaoSolicitada = true;
        return false;
    }
    // A new installation's register has no competence yet: it gets its
    // first before anything can be saved or exported. A failure is logged
    // and tried again at the next start.
    if (!m_moduloBiblioteca)
        AbreCompetenciaInicial(QDate::currentDate());
    CarregaUsuarios();
    return true;
}

void TdmMain::DataModuleDestroy()
{
    m_nomesUsuarios.clear();
    m_nomesUsuariosGravados.clear();
    m_acessos.clear();
    DesconectaBd();
}

void TdmMain::limpaEstado()
{
    const QString programa = comBarra(sys::programFolder());
    m_servidorLocal = false;
    m_servidor.clear();
    m_pastaBD = programa;
    m_pastaBackup = programa;
    m_pastaBackupCompetencia = programa;
    m_pastaExportacao = programa;
    m_pastaRelatorios = programa;
    m_pastaTransferencia = programa;
    m_pastaDocumentos = programa + "Documentos/";
    m_acessoWeb = false;
    m_proxyAtivo = false;
    m_proxyEndereco.clear();
    m_proxyPorta.clear();
    m_proxyUsuario.clear();
    m_proxySenha.clear();
    m_nomeBdMain.clear();
    m_nomeBdHistorico.clear();
    m_nomeBdCep.clear();
}

bool TdmMain::leConfiguracoes(const QString& servidor)
{
    Configuracoes cfg;
    QString erro;
    const bool lido = LeConfiguracoes(&cfg, &erro, sys::programFolder());
    // The secrets (login password, cipher passphrase) hold whatever server
    // is used; the defaults stand when the file cannot be read.
    m_senhaBanco = cfg.senhaBanco;
    AplicaConfiguracoesSeguranca(cfg);
    if (!servidor.isEmpty()) {
        // A server given by the caller: no other setting is used, every
        // folder stays the program's folder and the server counts as remote.
        m_servidor = servidor;
        Configuracoes remoto;
        remoto.maquina = servidor;
        remoto.pastaBD = m_pastaBD;
        m_nomeBdMain = remoto.nomeBanco("KUVE.GDB");
        m_nomeBdCep = remoto.nomeBanco("CEP.GDB");
        m_nomeBdHistorico = remoto.nomeBanco("KUVEH.GDB");
        return true;
    }
    if (!lido) {
        GravaLogErro("uDmMain - ConectaBd - 003 - " + erro);
        userMessages().mensagemSimples(erro);
        return false;
    }
    if (cfg.maquina.trimmed().isEmpty()) {
        const QString texto = QStringLiteral("O arquivo de configurações %1 não informa a máquina dos bancos de dados "
                                             "(seção [Servidor], chave Maquina; \"localhost\" para esta máquina).")
                                  .arg(QDir(cfg.pastaPrograma).filePath(QLatin1String(kArquivoConfiguracoes)));
        GravaLogErro("uDmMain - ConectaBd - 004 - " + texto);
        userMessages().mensagemSimples(texto);
        return false;
    }
    m_servidor = cfg.maquina;
    m_servidorLocal = cfg.servidorLocal;
    m_pastaBD = cfg.pastaBD;
    m_pastaBackup = cfg.pastaBackup;
    m_pastaBackupCompetencia = cfg.pastaBackupCompetencia;
    m_pastaExportacao = cfg.pastaExportacao;
    m_pastaRelatorios = cfg.pastaRelatorios;
    m_pastaTransferencia = cfg.pastaTransferencia;
    m_pastaDocumentos = cfg.pastaDocumentos;
    m_acessoWeb = cfg.acessoWeb;
    m_proxyAtivo = cfg.proxy;
    if (cfg.proxy) {
        m_proxyEndereco = cfg.proxyEndereco;
        m_proxyPorta = cfg.proxyPorta;
        m_proxyUsuario = cfg.proxyUsuario;
        m_proxySenha = cfg.proxySenha;
    }
    if (m_servidorLocal) {
        // Local files are found without regard to case.
        m_nomeBdMain = sys::findFileNoCase(m_pastaBD, "KUVE.GDB");
        m_nomeBdCep = sys::findFileNoCase(m_pastaBD, "CEP.GDB");
        m_nomeBdHistorico = sys::findFileNoCase(m_pastaBD, "KUVEH.GDB");
    } else {
        m_nomeBdMain = cfg.nomeBanco("KUVE.GDB");
        m_nomeBdCep = cfg.nomeBanco("CEP.GDB");
        m_nomeBdHistorico = cfg.nomeBanco("KUVEH.GDB");
    }
    return true;
}

QString TdmMain::MensagemFalhaConexao(const QString& nome, const db::DbError& erro, bool viaServidor)
{
    if (erro.hasGds(db::gds::login))
        return QStringLiteral("O servidor recusou o usuário ou a senha dos bancos de dados ao abrir %1.\rVerifique "
                              "a senha na seção [Seguranca] do GKUVE.INI.")
            .arg(nome);
    const QString e = erro.message().toLower();
    if (e.contains(QLatin1String("already opened"))) {
        // Through a server, the program holding the files runs on the
        // server's machine (its maintenance installation), not here.
        if (viaServidor)
            return QStringLiteral("Os bancos de dados (%1) estão em uso por um programa na máquina do servidor (uma "
                                  "cópia de segurança, uma restauração ou uma atualização feita lá).\rAguarde o fim "
                                  "desse trabalho e tente de novo, ou fale com quem cuida do servidor.")
                .arg(nome);
        return QStringLiteral("O GKUVE já está aberto nestes bancos de dados (%1).\rNesta instalação só um "
                              "programa pode usá-los de cada vez: feche o outro e tente de novo.")
            .arg(nome);
    }
    // The server's own user cannot open the files (given to another user,
    // as a restore by root used to leave them): only its keeper can help.
    if (viaServidor && (erro.hasOsError(EACCES) || e.contains(QLatin1String("permission denied")) ||
                        e.contains(QString::fromUtf8("permissão negada"))))
        return QStringLiteral("Falha na conexão do arquivo %1.\rO servidor de banco de dados não consegue abrir os "
                              "arquivos dos bancos de dados (permissão negada): avise quem cuida do servidor.")
            .arg(nome);
    // The engine could not open its lock folder (an ordinary user without
    // the rights on the default one): the last line of its text names it.
    constexpr qint64 kDiretivaSistema = 335544373;
    if (erro.hasGds(kDiretivaSistema) || e.contains(QLatin1String("directive access failed"))) {
        QString pasta = erro.message().section(QLatin1Char('\n'), -1).trimmed();
        if (pasta.startsWith(QLatin1Char('-')))
            pasta.remove(0, 1);
        return QStringLiteral("O banco de dados %1 não pode ser aberto: este usuário não pode gravar na pasta de "
                              "travas do Firebird (%2).\rDefina a variável FIREBIRD_LOCK com uma pasta sua (veja o "
                              "README) ou peça ao administrador para incluí-lo no grupo \"firebird\".")
            .arg(nome, pasta);
    }
    if (e.contains(QLatin1String("timeout")) || e.contains(QLatin1String("timed out")) ||
        e.contains(QLatin1String("network")) || e.contains(QLatin1String("connection")))
        return QStringLiteral("O servidor de banco de dados não respondeu ao abrir %1.\rVerifique se o servidor "
                              "está ligado e acessível e a máquina informada no GKUVE.INI.")
            .arg(nome);
    return QStringLiteral("Falha na conexão do arquivo %1.\rO erro foi registrado em %2.").arg(nome, error_log::displayName());
}

bool TdmMain::ConectaBd(const QString& servidor)
{
    limpaEstado();

    try {
        // The database files are looked for only where this process opens
        // them itself (a local server, in the database folder): a
        // workstation attached to a server has none beside it.
        Configuracoes cfg;
        const bool bancosLocais =
            servidor.isEmpty() && LeConfiguracoes(&cfg, nullptr, sys::programFolder()) && cfg.servidorLocal;
        if (!TdmConsultas::VerificaArquivosBase(sys::programFolder(), bancosLocais ? cfg.pastaBD : QString())) {
            m_terminacaoSolicitada = true;
            return false;
        }
    } catch (const std::exception&) {
        GravaLogErro(QStringLiteral("uDmMain - ConectaBd - 001 - Erro ao verificar se existem os arquivos necessários"));
    }
    // The server check of the original looked for the server's window; the
    // embedded engine runs inside this process and a remote server answers
    // for itself when attached, so there is nothing to look up here.

    if (!leConfiguracoes(servidor) || m_servidor.isEmpty())
        return false;
    if (m_servidorLocal)
        CriaUsuarioBanco();

    // The first database that cannot be opened stops the start: one message.
    if (!conecta(m_ibDbMain, m_nomeBdMain) || !conecta(m_ibDbHistorico, m_nomeBdHistorico) ||
        !conecta(m_ibDbCep, m_nomeBdCep))
        return false;
    m_estacao = sys::workstationId();
    return LimpaBloqueiosMaquina();
}

bool TdmMain::conecta(db::Database& banco, const QString& nome)
{
    try {
        if (banco.attached())
            banco.detach();
        db::ConnectParams p;
        p.database = nome;
        p.user = "morv";
        p.password = m_senhaBanco;
        // A server that takes the connection and never answers must not
        // hold the start for minutes.
        if (!m_servidorLocal)
            p.connectTimeout = kEsperaConexaoSegundos;
        banco.attach(p);
        return true;
    } catch (const db::DbError& e) {
        GravaLogErro("uDmMain - ConectaBd - 005 - " + nome + " - " + e.message());
        userMessages().mensagemSimples(MensagemFalhaConexao(nome, e, !m_servidorLocal));
        return false;
    }
}

void TdmMain::DesconectaBd()
{
    for (db::Database* banco : {&m_ibDbMain, &m_ibDbCep, &m_ibDbHistorico}) {
        try {
            banco->detach();
        } catch (const db::DbError&) {
        }
    }
    m_modoHistorico = false;
}

bool TdmMain::CriaUsuarioBanco()
{
    return true;
}

bool TdmMain::LimpaBloqueiosMaquina()
{
    QString usuario;
    if (!IniciaTransacao(usuario)) {
        GravaLogErro("uDmMain 010 " + m_ultimoErro);
        return false;
    }
    try {
        db::Transaction& t = TransacaoEscrita();
        db::Query::exec(t, "delete from LogConsist where versao = ?", {m_estacao});
        if (!m_moduloBiblioteca)
            db::Query::exec(t, "delete from SemaforoFuncoes where Usuario = ?", {m_estacao});
        FinalizaTransacao(true);
        return true;
    } catch (const db::DbError& e) {
        GravaLogErro("uDmMain 010 " + e.message());
        FinalizaTransacao(false);
        return false;
    }
}

bool TdmMain::AtualizaGestorSimplificado(const QString& codMun, const QString& siglaEst)
{
    QString usuario;
    if (!IniciaTransacao(usuario)) {
        userMessages().mensagemSimples("erro ao atualizar MORVGEST");
        return false;
    }
    bool ok = true;
    try {
        db::Query q(TransacaoEscrita());
        q.prepare("UPDATE MORVGEST SET COD_MUN =:pCOD_MUN, SIGLA_EST =:pSIGLA_EST, INDGESTOR=:pINDGESTOR");
        q.bind("pCOD_MUN", codMun);
        q.bind("pSIGLA_EST", siglaEst);
        q.bind("pINDGESTOR", QStringLiteral("E"));
        q.execute();
    } catch (const db::DbError&) {
        userMessages().mensagemSimples("erro ao atualizar MORVGEST");
        ok = false;
    }
    // Committed in both cases: a failed update changed nothing.
    try {
        FinalizaTransacao(true);
    } catch (const db::DbError& e) {
        GravaLogErro("uDmMain - AtualizaGestorSimplificado - 001 - " + e.message());
        ok = false;
    }
    return ok;
}
