#pragma once
// TFrmMain: the program's main window. Its menu items carry the 7-digit
// function codes of the commands; one dispatcher (ExecutaFuncao) turns a
// code into its action, taking a row of SemaforoFuncoes first for the
// commands that need the database alone. The window also holds the backup
// and restore commands, the documents menu, the version check that runs on
// each activation and the reachability probe of the maker's FTP server.
//
// Defined across frm_main*.cpp: window and activation, dispatcher,
// commands, backup and restore, and the commands whose subsystem comes later.

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class TdmMain;
class TdmConsultas;
class TfrmDlgSelVar;
class TFrmEstabelecimento;
class TDmSimplificado;
class TDmCadastros;
class TdmMov;
namespace reports {
class LancadorRelatorios;
}

namespace web {
class FtpProbe;
}

// A file dialog request of the window (open or save).
struct PedidoArquivo {
    bool salvar = false;
    QString titulo;
    QString filtro;  // "Descrição|*.ext", as the commands give it
    QString pasta;
    QString nomeProposto;
};

class TFrmMain : public QMainWindow {
    Q_OBJECT
public:
    TFrmMain(TdmMain& dmMain, TdmConsultas& dmConsultas, QWidget* parent = nullptr);
    ~TFrmMain() override;

    // Creation: export folder, probe, codes on the menu items, marker.
    void FormCreate();
    // Each activation: title, edition and user of the core module, and on
    // a local server the version check.
    void FormActivate();
    // Shows the window maximized.
    void Maximiza();

    // The dispatcher. The code is the tag of a menu item or a toolbar
    // button; any other sender gives -1, which runs nothing.
    void ExecutaFuncao(QObject* sender);
    // The tag (function code) of a menu item or toolbar button, else -1.
    static int CodigoDoRemetente(QObject* sender);

    bool VerificaVersao();
    bool GeraCopiaSeguranca();
    bool RestauraCopiaSeguranca();
    void ChamaRlEquipesSrvClas();
    // The report launcher of the window (created on first use).
    reports::LancadorRelatorios& lancador();
    void AbreLeiaMe();
    void AbreDocumento(const QString& titulo, const QString& arquivo);
    bool ExtraiArquivos(const QString& arquivoZip, const QString& mascara);
    void AbrePdf(const QString& titulo, const QString& mascara);
    void VisualizaRelatorio();
    void GlossarioMensagens();
    void LeituraArquivoExportacao();
    void FichaPreenchimento();
    void Sobre();

    // Creates the register forms, hidden, over the modules they edit with.
    void CriaCadastros(TDmSimplificado& simplificado, TDmCadastros& cadastros, TdmMov& mov);
    TFrmEstabelecimento* cadastroEstabelecimento() const { return m_frmEstabelecimento; }

    // The open-register marker: "C" copies it into `marcador`; any other
    // value becomes the marker.
    void CadastroAberto(const QString& valor, QString& marcador);
    // The register form the command `codigo` shows (1001000, 1002000); the
    // window becomes its owner.
    void DefineCadastro(int codigo, QWidget* formulario);
    // Closes the register forms that are shown, each through its "Sair"
    // (which asks only while the form holds an edit): false when one stays
    // open because the clerk kept the edit.
    bool FechaCadastros();

    int Mensagem(int tipo, const QString& texto);

    // The backup file name proposed for a manager state, workstation and
    // moment: "GKUVE_SIMP_" + state + workstation + ddMMyyyyhhmm + "3040.zip".
    static QString NomeArquivoBackup(const QString& siglaEst, const QString& estacao,
                                     const QDateTime& momento);

    // The window's menu items by object name (tests, and the code table).
    QAction* acao(const QString& nome) const;
    QList<QAction*> acoesComCodigo() const;

    // Test seams: the file dialogs and the starting of outside programs.
    // The defaults show a QFileDialog and start the program detached with
    // an argument list (never through a shell).
    using SeletorArquivo = std::function<QString(QWidget*, const PedidoArquivo&)>;
    using IniciadorPrograma =
        std::function<bool(const QString& programa, const QStringList& argumentos, QString& erro)>;
    using AbridorDocumento = std::function<bool(const QString& arquivo, QString& erro)>;
    void setSeletorArquivo(SeletorArquivo f) { m_seletorArquivo = std::move(f); }
    void setIniciadorPrograma(IniciadorPrograma f) { m_iniciadorPrograma = std::move(f); }
    void setAbridorDocumento(AbridorDocumento f) { m_abridorDocumento = std::move(f); }

    web::FtpProbe* sondaFtp() const { return m_sonda.get(); }
    // Ends the probe (the window is going).
    void ParaSonda();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void criaMenus();
    QAction* item(QMenu* menu, const char* nome, const QString& texto, int codigo = 0);
    void atualizaFundo();
    void iniciaSonda();
    void executaAcao(int codigo);
    QString escolheArquivo(const PedidoArquivo& pedido);
    // The open dialog in the database folder; the chosen file is opened.
    void escolheEAbreNaPastaBD(const QString& titulo, const QString& filtro);
    bool iniciaPrograma(const QString& programa, const QStringList& argumentos);
    bool abreDocumento(const QString& arquivo);
    void solicitaTerminacao();

    // Commands whose subsystem comes in a later issue (frm_main_pending.cpp).
    void MostraCadastro(int codigo);
    void ChamaRelatorio(int codigo);
    void ChamaAbreFormConsist();
    void CadastroGestor();
    bool VersaoConhecida(const QString& versao) const;
    void FuncaoNaoDisponivel();

    // The process dialog prepared with the code and the file, shown
    // modally (frm_main_backup.cpp): whether it closed with OK, and its
    // error text.
    bool ExecutaProcesso(int codigo, const QString& arquivo, QString& erro);

    TdmMain& m_dm;
    TdmConsultas& m_consultas;
    TDmCadastros* m_cadastros = nullptr;  // the register writer, once the forms exist
    std::unique_ptr<web::FtpProbe> m_sonda;
    // The lookup dialog, one for the whole run.
    std::unique_ptr<TfrmDlgSelVar> m_dlgSelVar;
    std::unique_ptr<reports::LancadorRelatorios> m_lancador;
    QString m_cadastroAberto = QStringLiteral(" ");
    TFrmEstabelecimento* m_frmEstabelecimento = nullptr;  // owned as a child window
    QHash<int, QPointer<QWidget>> m_formsCadastro;
    QLabel* m_fundo = nullptr;
    QLabel* m_edicao = nullptr;
    bool m_criado = false;
    bool m_terminando = false;
    bool m_ativando = false;
    SeletorArquivo m_seletorArquivo;
    IniciadorPrograma m_iniciadorPrograma;
    AbridorDocumento m_abridorDocumento;
};
