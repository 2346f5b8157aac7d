#pragma once
// TdmMain: the core data module. It owns the connections to the main,
// history and postal-code databases, reads GKUVE.INI, runs the program's
// transactions (one update transaction, one read transaction, the history
// pair and the postal-code transaction), keeps the local users and the
// function locks, drops and recreates keys and indexes, backs up and
// restores the databases, and holds the run state other modules read.
//
// Results, not exceptions: every operation catches the database layer's
// errors, rolls back, writes one error-log entry and answers false or an
// empty text. The two exceptions are documented below (FinalizaTransacao
// and the accessors that hand out the transactions to other data modules).
//
// Defined across dm_main_*.cpp by topic.
#include "foundation/substituicao_bancos.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

namespace db {
class DbError;
class Query;
struct ServiceParams;
}
struct TUsuario;
class ProgressSink;
class QDate;

class TdmMain {
public:
    // Builds the module without connecting; DataModuleCreate connects.
    TdmMain();
    // Disconnects the databases (DataModuleDestroy).
    ~TdmMain();
    TdmMain(const TdmMain&) = delete;
    TdmMain& operator=(const TdmMain&) = delete;

    // ---- creation and connection -----------------------------------------
    // The creation event: clears the history texts, turns history mode off,
    // stores the temporary folder, connects (ConectaBd), gives a register
    // without a competence its first (AbreCompetenciaInicial; not in the
    // consistency library's modules) and loads the user names. Answers false
    // when the connection failed; the program must then end before its main
    // window is shown (TerminacaoSolicitada() is set).
    bool DataModuleCreate();
    void DataModuleDestroy();
    // Set when a step asked the application to end (missing files, failed
    // connection at creation).
    bool TerminacaoSolicitada() const { return m_terminacaoSolicitada; }

    // Reads the settings (unless a server name is given), builds the
    // database names, connects the main, history and postal-code databases
    // and clears this workstation's lock rows. True only when all three
    // connected and the clean-up succeeded.
    bool ConectaBd(const QString& servidor = QString());
    void DesconectaBd();
    // The database login on a local server. The only local server of this
    // system is the embedded engine, which asks no login: nothing to do.
    bool CriaUsuarioBanco();
    // Deletes this workstation's LOGCONSIST row and, in the program, its
    // function locks. The consistency library's modules keep the function
    // locks: the program holds one while the library's dialog runs.
    bool LimpaBloqueiosMaquina();
    // Set before DataModuleCreate by the consistency library's modules.
    void SetaModuloBiblioteca(bool biblioteca) { m_moduloBiblioteca = biblioteca; }

    // ---- run state ----------------------------------------------------------
    void SetaNomeSistema(const QString& nome) { m_nomeSistema = nome; }
    QString NomeSistema() const { return m_nomeSistema; }
    void SetaSimplificado(bool simplificado) { m_simplificado = simplificado; }
    bool Simplificado() const { return m_simplificado; }
    // The main window sets the current user ("MORV") and the all-rights flag
    // on every activation.
    void SetaUsuarioAtual(const QString& usuario) { m_usuarioAtual = usuario; }
    void SetaTodosDireitos(bool todos) { m_todosDireitos = todos; }
    bool TodosDireitos() const { return m_todosDireitos; }
    void SetaChaveDuplicada(bool duplicada) { m_chaveDuplicada = duplicada; }
    bool ChaveDuplicada() const { return m_chaveDuplicada; }

    bool ServidorLocal() const { return m_servidorLocal; }
    // This workstation's id (8 hexadecimal digits), taken at connection.
    QString Estacao() const { return m_estacao; }
    QString Servidor() const { return m_servidor; }
    void RetornaPastaBD(QString& pasta) const { pasta = m_pastaBD; }
    void RetornaPastaBackup(QString& pasta) const { pasta = m_pastaBackup; }
    void RetornaPastaRelatorios(QString& pasta) const { pasta = m_pastaRelatorios; }
    QString PastaBD() const { return m_pastaBD; }
    QString PastaBackup() const { return m_pastaBackup; }
    QString PastaBackupCompetencia() const { return m_pastaBackupCompetencia; }
    QString PastaExportacao() const { return m_pastaExportacao; }
    QString PastaRelatorios() const { return m_pastaRelatorios; }
    QString PastaTransferencia() const { return m_pastaTransferencia; }
    QString PastaDocumentos() const { return m_pastaDocumentos; }
    QString PastaTemporaria() const { return m_pastaTemporaria; }
    // Full database names as built by ConectaBd ("/…/KUVE.GDB" or "host:/…/KUVE.GDB").
    QString NomeBancoPrincipal() const { return m_nomeBdMain; }
    QString NomeBancoHistorico() const { return m_nomeBdHistorico; }
    QString NomeBancoCep() const { return m_nomeBdCep; }

    // Manager row of the simplified edition: municipality and state of the
    // establishment being edited (held by the simplified-edition module,
    // which passes them).
    bool AtualizaGestorSimplificado(const QString& codMun, const QString& siglaEst);

    // ---- transactions --------------------------------------------------------
    // Begins the write transaction of the current mode and hands out the
    // current user for the audit columns. Answers whether it began; on
    // failure `usuario` is empty. (The user itself may be empty before the
    // main window's first activation, so test the answer, not the text.)
    bool IniciaTransacao(QString& usuario);
    // Commits (true) or rolls back (false) the write transaction of the
    // current mode and sets it inactive. A failing commit rolls back and
    // throws db::DbError to the calling data module, which reports it.
    void FinalizaTransacao(bool commit);
    // Restarts the read transaction of the current mode: stops it when
    // active and starts it again when asked. False on a database error.
    bool TransacaoConsulta(bool iniciar);
    // The database's text of the last begin that failed (for the caller's log entry).
    QString UltimoErroTransacao() const { return m_ultimoErro; }
    bool TransacaoConsultaAtiva() const;
    void RetornaUsuario(QString& usuario) const { usuario = m_usuarioAtual; }
    QString RetornaUsuario() const { return m_usuarioAtual; }
    bool TransacaoCep(bool iniciar);
    bool IniciaTransacaoCep(QString& usuario);
    void FinalizaTransacaoCep(bool commit);

    // The components other data modules build their statements on.
    db::Database& ibDbMain() { return m_ibDbMain; }
    db::Database& ibDbHistorico() { return m_ibDbHistorico; }
    db::Database& ibDbCep() { return m_ibDbCep; }
    db::Transaction& ibtConsultas() { return m_ibtConsultas; }
    db::Transaction& ibtUpdates() { return m_ibtUpdates; }
    db::Transaction& ibtHistoricoCons() { return m_ibtHistoricoCons; }
    db::Transaction& ibtHistoricoUpd() { return m_ibtHistoricoUpd; }
    db::Transaction& ibTCep() { return m_ibTCep; }
    // The write and read transactions of the current mode (main or history).
    db::Transaction& TransacaoEscrita();
    db::Transaction& TransacaoLeitura();

    // ---- users, rights, function locks ---------------------------------------
    void CarregaUsuarios();
    // mode 1 add, 2 change, 3 delete.
    bool GravaUsuario(int modo, const TUsuario& usuario);
    // The same inside the caller's open update transaction: throws
    // db::DbError; the caller reloads the names (CarregaUsuarios) once its
    // transaction ended.
    void GravaUsuarioNaTransacao(int modo, const TUsuario& usuario);
    // Replaces all users and rights by rows copied from another database
    // (values already enciphered, written unchanged).
    bool GravaUsuarios(const QList<TUsuario>& usuarios);
    bool FuncaoPermitida(int funcao) const;
    QStringList NomesUsuarios() const { return m_nomesUsuarios; }
    QStringList NomesUsuariosGravados() const { return m_nomesUsuariosGravados; }
    QStringList& ListaAcessos() { return m_acessos; }

    // Mode 1 takes the function's lock for this workstation, mode 3 releases
    // this workstation's lock of it. Any lock row blocks every exclusive
    // function, so taking one is refused while any other row exists
    // (another function, another workstation). The check and the insert are
    // one transaction that first writes a fixed key no other taker can write
    // at the same time, so two workstations can never both take a lock.
    bool BloqueiaFuncao(int funcao, int modo);
    bool NenhumaFuncaoBloqueada();

    // ---- keys and indexes ----------------------------------------------------
    bool ExcluiChavesEstrangeiras();
    bool CriaChavesEstrangeiras();
    // After CriaChavesEstrangeiras failed because rows of a table refer to
    // nothing: the sentence that names the key and its table for the user
    // ("Não foi possível criar a chave ..."); empty after any other outcome.
    const QString& ChaveSemCorrespondencia() const { return m_chaveSemCorrespondencia; }
    bool ExcluiChavesPrimarias();
    bool CriaChavesPrimarias();
    bool RecriaIndices();
    bool RecriaChavesPrimariasHist();
    bool RecriaIndicesHist();

    // ---- utilities -------------------------------------------------------------
    void SetaModoHistorico(bool historico);
    bool ModoHistorico() const { return m_modoHistorico; }
    void RetornaCompetenciaHist(QString& c) const { c = m_competenciaHist; }
    void RetornaDataReferencia(QString& d) const { d = m_dataReferencia; }
    void RetornaCompetencia(QString& c) const { c = m_competencia; }
    // The closing and reference competences of the competence close ("YYYYMM");
    // nothing of the program sets them but the close's caller.
    void SetaCompetencia(const QString& c) { m_competencia = c; }
    void SetaDataReferencia(const QString& d) { m_dataReferencia = d; }
    QString RetornaCompetenciaHist() const { return m_competenciaHist; }
    // Selects a history competence ("YYYYMM"); no command of this edition
    // does, so the readers' competence filters stay empty.
    void SetaCompetenciaHist(const QString& c) { m_competenciaHist = c; }
    // 456 points the query module's movable queries at the history database,
    // any other value back at the main database. Always true.
    bool ConectaConsultasHistorico(int destino);
    // The read transaction of those queries: ibtConsultas, or
    // ibtHistoricoCons while the history view is on.
    db::Transaction& TransacaoConsultasMoveis();
    // Executes a prepared (and bound) select and writes all its rows as an XML
    // data packet; failures are shown in the plain message dialog.
    bool ExportaXML(db::Query& query, const QString& arquivo);
    static void ListaTabelas(QStringList& lista, bool nacionais);
    bool ExcluiArquivosTrabalho(const QString& pasta);
    bool GravaStatusMovEstab(const QString& unidadeId, const QString& status, bool emTransacao);
    bool GravaStatusMovEstabelecimentos(const QString& status, bool desativados, bool emTransacao);
    bool ExcluiTabela(const QString& tabela);
    bool AcessoWeb() const { return m_acessoWeb; }
    bool InternetAtiva(const QString& valor);
    bool ConfiguraProxy(const QString& proxy, const QString& endereco, const QString& porta,
                        const QString& usuario, const QString& senha);
    bool ProxyAtivo() const { return m_proxyAtivo; }
    QString ProxyEndereco() const { return m_proxyEndereco; }
    QString ProxyPorta() const { return m_proxyPorta; }
    QString ProxyUsuario() const { return m_proxyUsuario; }
    QString ProxySenha() const { return m_proxySenha; }  // as stored: enciphered
    void SetaProcessamento(quintptr janela) { m_janelaProcessamento = janela; }
    void SetaDadosAlterados(bool alterados) { m_dadosAlterados = alterados; }
    bool DadosAlterados() const { return m_dadosAlterados; }

    // ---- backup and restore (dm_main_backup.cpp) ----------------------------------
    // Backs the main and history databases up into one zip archive (the
    // default name and the backup folder fill in what `arquivo` leaves out).
    // Local server only. Shows nothing: on failure `causa` gets why, in
    // Portuguese (the engine's own text goes to the error log).
    // `progresso`, when given, shows each step and the zip's progress.
    // An existing archive is never replaced: when the name is taken the
    // backup gets the next free one ("name_2.zip", ...), which `gravado`
    // receives.
    bool Backup(const QString& arquivo, QString* causa = nullptr, ProgressSink* progresso = nullptr,
                QString* gravado = nullptr);
    // Removes what an interrupted backup or restore left behind: the
    // restore's staging databases beside the current ones and the zip
    // writer's unfinished archives in the backup and program folders. Run
    // at start, once this process holds the databases.
    void RemoveRestosInterrompidos();
    // Restores a backup archive. The archive is restored beside the current
    // databases and replaces them only once it proved good; on any failure
    // the current databases stay (or come back) in place and connected.
    // `erro` gets the failing step's text; true when it stayed empty.
    bool RestauraBackup(const QString& arquivo, QString& erro, bool manterAtual, ProgressSink* progresso = nullptr);
    // The restore engine: restores the two backups of the temporary folder
    // into the staging databases of the database folder and takes from
    // them every piece of code they brought (codigo_alheio.h). `causa`,
    // when given, gets why it failed, for the user.
    bool RestauraArquivosBackup(QString* causa = nullptr);
    bool VersaoBaseValida();
    bool VersaoBaseAtual();
    // Replacing the database files (dm_main_substituicao.cpp). A run writes
    // the marker of the replacement before its first step
    // (SubstituicaoEmCurso; `execucao` names the run for the next start's
    // message, substituicao::kAtualizacao ...); the first setting aside
    // names the kept files in it (and writes it for a run that has none).
    // The marker goes when the kept files come back or, through
    // ExcluiBaseAnterior, once the new databases proved good: the marker
    // says the run concluded before a kept file it names is deleted. The
    // new databases get the permissions of the ones they replace.
    bool IniciaSubstituicao(const QString& execucao, bool& propria);
    void EncerraSubstituicao();
    bool CriaBaseNova(const QString& execucao = QString());
    bool RenomeiaBaseAtual(bool separar, const QString& execucao = QString());
    // Deletes anterior.gdb and anteriorh.gdb; when they are the run's own
    // kept files, the marker first says the run concluded, and goes last.
    // False when the conclusion could not be recorded (the files kept) or
    // a file stayed (the marker too, for the next start).
    bool ExcluiBaseAnterior();
    bool AtualizaTabelasInternas(ProgressSink* progresso = nullptr);
    // The first competence of a register that has none (KUVEHIST empty):
    // the month before `hoje`, the rule the restore and the upgrade apply
    // through AtualizaTabelasInternas. Run by the program's start on a
    // database of the program's version (an earlier one gets it from the
    // upgrade); safe when several workstations start at once. False, logged,
    // when it could not be written.
    bool AbreCompetenciaInicial(const QDate& hoje);
    bool AtualizaDatas_CMORV000_CMORV001(bool emTransacao);
    // Mode -1 creates `arquivo` from `arquivos` (names relative to `pasta`
    // are taken there); mode 0 extracts every entry of `arquivo` into `pasta`.
    bool CompactaArquivos(int modo, const QString& arquivo, const QStringList& arquivos, const QString& senha,
                          const QString& pasta);

    // What the user is told when a database cannot be opened (the engine's
    // own text goes to the error log); `viaServidor` for a connection
    // through a database server rather than the engine in this process.
    static QString MensagemFalhaConexao(const QString& nome, const db::DbError& erro, bool viaServidor = false);

private:
    bool leConfiguracoes(const QString& servidor);
    bool conecta(db::Database& banco, const QString& nome);
    // Runs one schema statement list (see dm_main_keys.cpp).
    // `aoFalhar` sees the index and the error of the statement that stops it.
    bool executaLista(db::Database& banco, const QStringList& comandos, const QString& ignorado,
                      const std::function<QString(const QString&, const QString&)>& entradaLog,
                      const std::function<void(qsizetype, const db::DbError&)>& aoFalhar = {});
    void limpaEstado();
    void gravaUsuario(db::Transaction& t, int modo, const TUsuario& usuario, QStringList& nomes,
                      QStringList& gravados);
    // Backup and restore helpers (dm_main_backup.cpp).
    db::ServiceParams parametrosServico() const;
    // Extracts the two backups of a restore's archive into the temporary
    // folder, nothing else of it. `causa` gets why the archive gave none,
    // for the user.
    bool extraiBackups(const QString& arquivo, QString& causa);
    // Why the databases' folder cannot take the restored databases (their
    // backups' sizes and a margin); empty when it can.
    QString faltaEspacoParaRestaurar() const;
    // How a restored copy is opened: the program's login, none of the
    // copy's database triggers.
    db::ConnectParams conexaoRestaurada(const QString& banco) const;
    bool removeCodigoAlheio(const QString& banco, QString* causa);
    void removeArquivosRestauracao();
    // Makes the owner-only folder, beside the databases, where a restore
    // builds the new ones (m_pastaRestaurados).
    bool criaPastaRestaurados();
    // Inserts the first competence (the month before `hoje`) when KUVEHIST
    // is empty, in the caller's write transaction; throws db::DbError.
    void insereCompetenciaInicial(db::Transaction& t, const QDate& hoje);
    // Replacing the database files (dm_main_substituicao.cpp).
    bool separaBancos(const QString& guarda, const QString& guardaHistorico, const QString& execucao);
    bool devolveBancos(const QString& guarda, const QString& guardaHistorico);
    bool descartaSeparados(const QString& guarda, const QString& guardaHistorico);
    // Gives the new databases the owner, group and permission bits of the
    // ones they replace, so that whoever opened those (a database server's
    // user) opens these (a failure is logged).
    void igualaModos(const QString& principalAnterior, const QString& historicoAnterior, const QString& principal,
                     const QString& historico);
    // At creation, before anything is opened: undoes or completes a run
    // that replaced the databases and was interrupted, and says which.
    // False when that failed (the program must not open the databases).
    bool recuperaSubstituicaoInterrompida();

    // Components. The transactions refer to their databases, so the
    // databases come first.
    db::Database m_ibDbMain;
    db::Database m_ibDbHistorico;
    db::Database m_ibDbCep;
    db::Transaction m_ibtConsultas;
    db::Transaction m_ibtUpdates;
    db::Transaction m_ibtHistoricoCons;
    db::Transaction m_ibtHistoricoUpd;
    db::Transaction m_ibTCep;
    // The main and history databases' default transactions: the begin of a
    // write sets the current one inactive first (see IniciaTransacao).
    db::Transaction* m_padraoMain = nullptr;
    db::Transaction* m_padraoHistorico = nullptr;

    bool m_terminacaoSolicitada = false;
    bool m_moduloBiblioteca = false;
    QString m_ultimoErro;
    QString m_senhaBanco;  // the database login's password (a setting); never logged
    QString m_estacao;     // this workstation's id, taken at connection
    bool m_servidorLocal = false;
    QString m_servidor;
    QString m_pastaBD, m_pastaBackup, m_pastaBackupCompetencia, m_pastaExportacao;
    QString m_pastaRelatorios, m_pastaTransferencia, m_pastaDocumentos, m_pastaTemporaria;
    QString m_pastaRestaurados;  // the restore's folder of new databases, while it runs
    QString m_nomeBdMain, m_nomeBdHistorico, m_nomeBdCep;
    bool m_modoHistorico = false;
    bool m_consultasNoHistorico = false;
    QString m_competenciaHist, m_dataReferencia, m_competencia;
    QStringList m_nomesUsuarios, m_nomesUsuariosGravados, m_acessos;
    bool m_acessoWeb = false;
    bool m_proxyAtivo = false;
    QString m_proxyEndereco, m_proxyPorta, m_proxyUsuario, m_proxySenha;
    std::atomic<bool> m_internetAtiva{false};
    QString m_usuarioAtual, m_nomeSistema;
    bool m_todosDireitos = false;
    bool m_simplificado = false;
    bool m_chaveDuplicada = false;
    QString m_chaveSemCorrespondencia;
    quintptr m_janelaProcessamento = 0;
    bool m_dadosAlterados = false;
    // The marker of the replacement this module is running, if any.
    substituicao::Marca m_marca;
};

// The marker of a run that replaces the database files, for the run's
// whole length: written when the run starts, unless the module already runs
// one (a run inside another works under the outer one's marker), and let go
// at the end of the scope once no kept file is left. ok() is false (logged)
// when no marker could be written: the run must not start.
class SubstituicaoEmCurso {
public:
    SubstituicaoEmCurso(TdmMain& dm, const QString& execucao) : m_dm(dm), m_ok(dm.IniciaSubstituicao(execucao, m_propria)) {}
    ~SubstituicaoEmCurso()
    {
        if (m_ok && m_propria)
            m_dm.EncerraSubstituicao();
    }
    SubstituicaoEmCurso(const SubstituicaoEmCurso&) = delete;
    SubstituicaoEmCurso& operator=(const SubstituicaoEmCurso&) = delete;
    bool ok() const { return m_ok; }

private:
    TdmMain& m_dm;
    bool m_propria = false;
    bool m_ok;
};

// Leaves the main read transaction as it was found: when a read started it,
// it is stopped again at the end of the scope. An idle read transaction left
// open keeps the engine from collecting the row versions later saves leave.
class LeituraComoEncontrada {
public:
    explicit LeituraComoEncontrada(TdmMain& dm) : m_leitura(dm.ibtConsultas()), m_ativa(m_leitura.active()) {}
    ~LeituraComoEncontrada()
    {
        if (m_ativa || !m_leitura.active())
            return;
        try {
            m_leitura.rollback();
        } catch (const db::DbError&) {
        }
    }
    LeituraComoEncontrada(const LeituraComoEncontrada&) = delete;
    LeituraComoEncontrada& operator=(const LeituraComoEncontrada&) = delete;

private:
    db::Transaction& m_leitura;
    bool m_ativa;
};
