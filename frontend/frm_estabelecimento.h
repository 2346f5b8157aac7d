#pragma once
// TFrmEstabelecimento: the register form of the establishment. It edits the
// establishment held by the simplified-edition module on seven pages
// (identification, characterisation, installations, specialised services,
// equipment, waste, communication infrastructure), checks it, saves it,
// runs the consistency library on it and writes the run markers of
// LOGCONSIST on its first activation.
//
// Defined across frm_estabelecimento*.cpp: layout and loading, validation,
// building the record and the commands that save, and the sub-list editors.

#include "foundation/types/estabelecimento.h"
#include "foundation/types/export_records.h"
#include "foundation/types/cadastro_records.h"
#include "frontend/coded_combos.h"
#include "frontend/grade_sublista.h"

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;
class QTreeWidget;
class QWidget;
class RadioGrupo;
class TdmMain;
class TdmConsultas;
class TDmSimplificado;
class TDmCadastros;
class TfrmDlgSelVar;

namespace Ui {
class PaginaIdentificacao;
}

// The data modules the form works with.
struct ModulosEstabelecimento {
    TdmMain& main;
    TdmConsultas& consultas;
    TDmSimplificado& simplificado;
    TDmCadastros& cadastros;
};

class TFrmEstabelecimento : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kCodigoFuncao = 1001000;

    explicit TFrmEstabelecimento(const ModulosEstabelecimento& modulos, QWidget* parent = nullptr);
    ~TFrmEstabelecimento() override;

    // ---- seams wired by the main window (and by tests) ----------------------------
    // The main window's open-register marker ("E" shown, " " hidden).
    void setMarcadorCadastro(std::function<void(const QString&)> f) { m_marcador = std::move(f); }
    // The establishment lookup: true with the chosen id and trade name. The
    // default shows the lookup dialog.
    using EscolheEstabelecimento = std::function<bool(QString& id, QString& nome)>;
    void setEscolheEstabelecimento(EscolheEstabelecimento f) { m_escolhe = std::move(f); }
    // The basic fill-in sheet of an establishment (id, trade name), previewed.
    // Unset, "Imprimir" tells that the function is not available.
    using ImprimeFichaFn = std::function<void(const QString& unidadeId, const QString& nomeFantasia)>;
    void setImprimeFicha(ImprimeFichaFn f) { m_imprimeFicha = std::move(f); }
    // The export run (the process runner with the export job); unset,
    // "Exportar" tells that the function is not available.
    // It answers false when the runner was closed without running; else it
    // gives the export's results back in `info` and its error text.
    using ExportaFn = std::function<bool(TInfoExport& info, QString& erro)>;
    void setExporta(ExportaFn f) { m_exporta = std::move(f); }
    // Opens a saved report (the export's protocol).
    void setVisualizaRelatorio(std::function<void(const QString&)> f) { m_visualizaRelatorio = std::move(f); }
    // The consistency call on the held record; the default calls the library.
    void setConsiste(std::function<bool(const TEstabelecimento&)> f) { m_consiste = std::move(f); }

    // ---- steps ---------------------------------------------------------------------
    // The toolbar's "Incluir", "Alterar", "Excluir" (tags 1, 2, 3).
    void suiBtnIncClick(int tag);
    void CarregaRegistro();
    void CarregaGrades();
    bool Valida();
    bool MontaRegistro();
    bool Grava(bool mostraMensagem, bool gravaLogExclusao, bool consiste);
    void GravaLogConsist();
    void MostraStatus(const QString& codigo, const QString& motivoDesab = QString());
    void FechaCadastro();
    void LimpaCampos();
    void HabilitaCampos(bool ligado);
    void HabilitaAcoes(bool ligado);
    void Reinicia();
    void FinalizaOperacao();
    int GetOperacao() const { return m_operacao; }
    void SetOperacao(int operacao) { m_operacao = operacao; }
    // The export parameters of the held establishment.
    TInfoExport ParametrosExportacao() const;

    // Handlers of the commands.
    void suiBtnGravarClick();
    void suiBtnCancelarClick();
    void suiBtnPendenciaClick();
    void suiBtnExportarClick();
    void suiBtnImprimirClick();
    void suiBtnLocalizacaoClick();
    // Stores a confirmed position (frm_estabelecimento_localizacao.cpp);
    // false when the map dialog must stay open.
    bool GravaLocalizacao(const QString& latitude, const QString& longitude);
    void ToolButton6Click();

    // The state tests look at.
    const QList<TInfoExclusao>& ListaExclusao() const { return m_exclusoes; }
    QString IdAtual() const { return m_idAtual; }
    int Ativacoes() const { return m_ativacoes; }
    QLabel* painelStatus() const { return m_paStatusMov; }

    // The central panel's top and left for a window size and the panel's
    // width (850 as designed; wider when its pages need it).
    static QPoint PosicaoPainel(const QSize& janela, int baseBarra, int largura = 850);

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // layout (frm_estabelecimento.cpp)
    void criaTela();
    QWidget* criaPaginaCaracterizacao();
    QWidget* criaPaginaInstalacoes();
    QWidget* criaPaginaServicos();
    QWidget* criaPaginaEquipamentos();
    QWidget* criaPaginaRejeitos();
    QWidget* criaPaginaInfra();
    void FormActivate();
    void CarregaListas();
    void Incluir();
    void Consultar();
    void Excluir();
    void LimpaGrades();
    void MostraTipoPrestador();
    void edtCdMunExit();
    void edtKuvePrestExit();
    void rdgFL_ConexaoInternetClick();
    void Pesquisa(QPushButton* botao);
    void btnDiretorClinicoClick();
    void SuiBtnProfissionaisClick();
    void timerAlteraInfoTimer();
    void posicionaPainel();
    void limpaRegistro();
    void proximoControle(QWidget* atual);
    int Mensagem(int tipo, const QString& texto);
    void FuncaoNaoDisponivel();
    // Selects the page of a control and focuses it.
    void focaNaPagina(QWidget* controle);
    // The control that shows a field of the record and its caption; none
    // for a field the pages do not show.
    QWidget* controleDoCampo(const QString& campo, QString& rotulo) const;

    // validation (frm_estabelecimento_valida.cpp)
    bool falha(const QString& texto, QWidget* controle);

    // the commands that save (frm_estabelecimento_grava.cpp)
    void ImprimeFicha();
    void Exporta();

    // the sub-list editors (frm_estabelecimento_sublistas.cpp)
    void ligaEditores();
    void IniciaAlteracao(int codigo);
    void FinalizaAlteracao();
    void CarregaAtividades(bool preencheCombo);
    void CarregaInstalacoes();
    void CarregaClassificacoes();
    void CarregaEquipamentos();
    void cmbServEspChange();
    void cmbClassServEspChange();
    void cmbTpEquipChange();
    void btnPesqPrestSrvEspClick();
    bool IncluiNivelAtencao(bool altera);
    bool IncluiAtendPrestado(bool altera);
    bool IncluiInstalacao(bool altera);
    bool IncluiServicoEspecializado(bool altera);
    bool IncluiEquipamento(bool altera);
    bool IncluiRejeito(bool altera);
    // The "Alterar" of one grid: the first click loads the checked row, the
    // second (while a change is pending) confirms.
    void alteraGrade(int codigo);
    void ExcluiMarcados(QTreeWidget* grade);
    bool primeiraAlteracao(QTreeWidget* grade);
    void aviso(const QString& texto, QWidget* foco = nullptr);

    ModulosEstabelecimento m_mod;
    std::unique_ptr<Ui::PaginaIdentificacao> m_ui;
    std::unique_ptr<TfrmDlgSelVar> m_dlgSelVar;

    // ---- widgets ----
    QWidget* m_toolbar = nullptr;
    QToolButton* suiBtnInc = nullptr;
    QToolButton* suiBtnAlt = nullptr;
    QToolButton* suiBtnExc = nullptr;
    QToolButton* suiBtnPendencia = nullptr;
    QToolButton* SuiBtnProfissionais = nullptr;
    QToolButton* suiBtnExportar = nullptr;
    QToolButton* suiBtnImprimir = nullptr;
    QToolButton* suiBtnLocalizacao = nullptr;
    QToolButton* ToolButton6 = nullptr;
    QGroupBox* sPanelDados = nullptr;
    QTabWidget* PagControlEstabelecimentos = nullptr;
    QGroupBox* grbInfoStatus = nullptr;
    QLabel* m_paStatusMov = nullptr;
    QWidget* paBtns = nullptr;
    QPushButton* suiBtnGravar = nullptr;
    QPushButton* suiBtnCancelar = nullptr;
    QTimer* timerAlteraInfo = nullptr;

    // page 1
    QComboBox* cmbFluxoCli = nullptr;
    QComboBox* cmbTurnoAtendimento = nullptr;
    QComboBox* cmbRetTributos = nullptr;
    QComboBox* cmbNivelHierarquia = nullptr;
    QLabel* pnlTipoPrestador = nullptr;
    QComboBox* cmbAtividadeNivelAtencao = nullptr;
    RadioGrupo* rdgGestaoNivelAtencao = nullptr;
    QComboBox* cmbConvenios = nullptr;
    // page 2
    QComboBox* cmbInstFisica = nullptr;
    QLineEdit* edtQtdInstFis = nullptr;
    // page 3
    QComboBox* cmbServEsp = nullptr;
    QComboBox* cmbClassServEsp = nullptr;
    QGroupBox* chkGrpTpProprioTerc = nullptr;
    QCheckBox* chkProprio = nullptr;
    QCheckBox* chkTerceirizado = nullptr;
    QLineEdit* edtKuvePrest = nullptr;
    QLineEdit* edtDsPrestSrvEsp = nullptr;
    QPushButton* btnPesqPrestSrvEsp = nullptr;
    // page 4
    QComboBox* cmbTpEquip = nullptr;
    QComboBox* cmbEquipamento = nullptr;
    QLineEdit* edtQtEquipExist = nullptr;
    QLineEdit* edtQtEquipUso = nullptr;
    // page 5
    QComboBox* cmbRejeitos = nullptr;
    // page 6
    RadioGrupo* rdgFL_TelefoniaFixa = nullptr;
    RadioGrupo* rdgFL_TelefoniaMovel = nullptr;
    RadioGrupo* rdgFL_ConexaoInternet = nullptr;
    RadioGrupo* rdgTP_ConexaoInternet = nullptr;

    // The editors' buttons, in grid order: levels of care, care provided,
    // installations, specialised services, equipment, waste.
    QList<QPushButton*> m_botoesInclui;
    QList<QPushButton*> m_botoesAltera;
    QList<QPushButton*> m_botoesExclui;

    std::unique_ptr<GradeSubLista<TGestao>> vstNivelAtencao;
    std::unique_ptr<GradeSubLista<TAtendimentoPrestado>> vstAtendPrest;
    std::unique_ptr<GradeSubLista<TInstFisAssist>> vstInstFisicas;
    std::unique_ptr<GradeSubLista<TSrvEspecializado>> vstSrvEsp;
    std::unique_ptr<GradeSubLista<TEquipamento>> vstEquipamentos;
    std::unique_ptr<GradeSubLista<TRejeito>> vstRejeitos;
    // The six grids in the order above.
    QList<GradeDoRegistro*> grades() const;

    // The codes kept beside each list combo, in item order.
    CodedCombos* m_combos = nullptr;

    // ---- state ----
    int m_operacao = 0;
    QString m_idAtual;
    QString m_chaveSelecionada;
    QString m_nomeSelecionado;
    QString m_chaveExclusao;
    QString m_nomeExclusao;
    QString m_codMunValidado;
    QString m_usuario;
    QList<TInfoExclusao> m_exclusoes;
    int m_alteracaoPendente = 0;
    QString m_codServico;
    // The service text whose classifications the classification combo lists.
    QString m_servicoDasClassificacoes;
    QString m_codClassificacao;
    QString m_codPrestador;
    QString m_nomePrestador;
    QString m_codEquipamento;
    QStringList m_atividades;
    int m_ativacoes = 0;
    bool m_piscaLigado = false;
    // The establishment as loaded: the base on which a save applies the
    // form's edits, so that nothing the pages do not show is lost.
    std::optional<TEstabelecimento> m_carregado;

    std::function<void(const QString&)> m_marcador;
    EscolheEstabelecimento m_escolhe;
    ImprimeFichaFn m_imprimeFicha;
    ExportaFn m_exporta;
    std::function<void(const QString&)> m_visualizaRelatorio;
    std::function<bool(const TEstabelecimento&)> m_consiste;
};
