/*
 * Runs one long job at a time behind a modal notice and shows how far it has come. A static table
 * ties each process code to its caption, warning flag and error text, and Prepara turns the stored
 * code into the title and the notice. Pressing "Ok" goes through suiBtnGravarClick to Executa,
 * which clears the outcome of the previous run, stamps the start, dispatches on the code, stamps
 * the end and closes with OK. Jobs report progress through ProgressSink objects wrapped around the
 * labels and gauges, and a failure is kept in m_erro for the caller to fetch afterwards.
 */
#include "frontend/dlg_exec_processos.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QStyle>
#include <QTextDocument>
#include <algorithm>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

#include "foundation/error_log.h"
#include "movement/dm_mov.h"
#include "platform/ui/mensagem.h"

namespace {

// A process the dialog knows: its caption (none: the caller's first text),
// whether the notice warns against interrupting it, whether this edition
// has its job.
struct Processo {
    int codigo;
    const char* legenda;
    bool aviso;
    bool disponivel;
    const char* erro = nullptr;  // the error text of a failed run, where the job has one
};

// Codes must stay unique, because the lookup stops at the first match and a second row would never
// be found. A row without a fifth value leaves `erro` null, which TextoErro turns into an empty
// string. A row alone runs nothing: outside the import range the code also needs its case in
// executaProcesso.
constexpr Processo kProcessos[] = {
    {3001000, "Exportação de base", true, true},
    {5000200, "Exclusão de Município", true, true},
    {5000300, "Exclusão de Profissionais sem vínculo", true, true},
    {5000800, "Atualização de versão", true, true},
    {5000900, "Sincronização do histórico", true, true, "Erro ao sincronizar histórico"},
    {5001000, "Carga de base Estadual", true, true, "Erro ao carregar base Estadual"},
    {5001100, "Carga de base Municipal", true, true, "Erro ao carregar base Municipal"},
    // The reference-file imports: the caller names them (P1); the caption
    // here serves when it does not.
    {5002000, "Importação dos arquivos de profissionais", true, true, "Erro ao importar os arquivos de profissionais"},
    {5002100, "Importação dos arquivos de equipes", true, true, "Erro ao importar os arquivos de equipes"},
    {5002200, "Importação das habilitações nacionais", true, true, "Erro ao importar as habilitações nacionais"},
    {5002300, "Importação das bases descentralizadas e DOLK 192", true, true,
     "Erro ao importar as bases descentralizadas e DOLK 192"},
    {5002400, "Atualização da tabela de CEP", true, true, "Erro ao atualizar a tabela de CEP"},
    {5002500, "Importação dos KUVE válidos/expirados", true, true, "Erro ao importar os KUVE válidos/expirados"},
    {5002600, "Importação dos municípios", true, true, "Erro ao importar os municípios"},
    {5002700, "Importação dos terceiros", true, true, "Erro ao importar os terceiros"},
    {5002800, "Importação da natureza jurídica", true, true, "Erro ao importar a natureza jurídica"},
    {5002900, "Importação dos certificados de hospital de ensino", true, true,
     "Erro ao importar os certificados de hospital de ensino"},
    {5003000, "Importação da adesão dos hospitais filantrópicos", true, true,
     "Erro ao importar a adesão dos hospitais filantrópicos"},
    {5003100, "Importação das cooperativas", true, true, "Erro ao importar as cooperativas"},
    {5003200, "Importação dos estabelecimentos notificantes", true, true,
     "Erro ao importar os estabelecimentos notificantes"},
    {5003300, "Importação da gerência/administração de contratos", true, true,
     "Erro ao importar a gerência/administração de contratos"},
    {6000200, "Geração de cópia de segurança", false, true},
    {6000300, "Restauração de cópia de segurança", true, true},
    {6000400, "Geração de TXT - QOR/VUR/ZIBE/ZIB (PRÉVIA) ", false, true, "Erro ao gerar TXT QOR/VUR/ZIBE/ZIB (PRÉVIA)"},
    {6000410, "Geração de TXT - QOR/VUR/ZIBE/ZIB (PRÉVIA) - SOMENTE para Competência : 07/2014", false, true,
     "Erro ao gerar TXT QOR/VUR/ZIBE/ZIB (PRÉVIA)"},
    {6000500, "Geração de TXT - DRAQ", false, true, "Erro ao gerar TXT DRAQ"},
    {7000100, "Fechamento de Competência", true, true, "Erro ao fechar competência."},
};

// The reference-file imports, 5002000 to 5003300 in steps of 100: the
// caller names them (P1) and they warn.
constexpr int kPrimeiraImportacao = 5002000;
// An import numbered above this bound needs the bound moved too, or ehImportacao would reject it
// and the default branch of the dispatch would not run it.
constexpr int kUltimaImportacao = 5003300;

// Both bounds are included and only full hundreds count: 5002200 passes, 5002250 fails on the
// remainder 50, and 5003400 fails on the upper bound.
bool ehImportacao(int codigo)
{
    return codigo >= kPrimeiraImportacao && codigo <= kUltimaImportacao && codigo % 100 == 0;
}

// Linear search of the table. The pointer refers to static data, so it stays valid and must not be
// freed; it is null for a code without a row, which callers have to test.
const Processo* processo(int codigo)
{
    for (const Processo& p : kProcessos)
        if (p.codigo == codigo)
            return &p;
    return nullptr;
}

// The constructor measures these lines and the ones below to size the memo, and Prepara writes
// them into it. Both read the same arrays, so a changed or added line is measured as well.
const char* const kAvisoInicial[] = {
    " ",
    "   Este procedimento poderá levar, dependendo do perfil  do computador e também do número de ",
    "   Estabelecimentos e Profissionais de sua base de dados, alguns minutos ou até mesmo algumas",
    "   horas. Portanto, aguarde sua finalização.",
    "",
};

const char* const kAvisoInterrupcao[] = {
    "   Obs.: Mesmo que o visualizador de processos do sistema operacional esteja sinalizando como",
    "            NÃO RESPONDENDO, pedimos que aguarde, pois o processo irá até o final.",
    "            A INTERRUPÇÃO deste processo poderá levar à PERDA TOTAL do banco de dados.",
    " ",
};

// The case of the letters matters in the format: MM is the month, mm the minutes.
QString agora()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

// Waits, letting the program's own events (not the user's) through.
void espera(int ms)
{
    // A local loop keeps repaints and timers working during the wait, where a plain sleep would
    // freeze the window. Excluded clicks and keys are not lost: Qt holds them back and delivers
    // them once user input is processed again.
    QEventLoop laco;
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    laco.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

// ---- progress -------------------------------------------------------------------

void PainelProgresso::setCaption(const QString& caption)
{
    // A sink may be built without a label, as the one for Gauge2 alone is; captions sent to it are
    // dropped.
    if (m_rotulo)
        m_rotulo->setText(caption);
}

void PainelProgresso::setGauge(int position, int maximum)
{
    if (!m_medidor)
        return;
    // A maximum of zero or less becomes the range 0 to 1 with value 0, since Qt shows a bar with
    // range 0 to 0 as a busy sign. Otherwise the position is clamped: 7 of 5 shows as 5, and -1 as
    // 0.
    m_medidor->setRange(0, maximum > 0 ? maximum : 1);
    m_medidor->setValue(maximum > 0 ? qBound(0, position, maximum) : 0);
    m_medidor->show();
}

void PainelProgresso::hideGauge()
{
    // Only the visibility changes; range and value stay, and the next setGauge shows the bar
    // again.
    if (m_medidor)
        m_medidor->hide();
}

// ---- the dialog -----------------------------------------------------------------------

TfrmDlgExecProcessos::TfrmDlgExecProcessos(TdmMain& dmMain, QWidget* parent)
    : ui::TfrmDlgPadrao(parent), m_dm(dmMain)
{
    setObjectName(QStringLiteral("frmDlgExecProcessos"));
    setWindowTitle(QStringLiteral("Atualização de Versão"));

    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(8, 8, 8, 4);

    // Widgets are created with a Qt parent, which deletes them, so the member pointers are plain
    // and the destructor has nothing to free.
    m_gbAviso = new QGroupBox(QStringLiteral("Aviso"), clientArea());
    m_gbAviso->setObjectName(QStringLiteral("gbAviso"));
    auto* aviso = new QVBoxLayout(m_gbAviso);
    m_memo = new QPlainTextEdit(m_gbAviso);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setReadOnly(true);
    // Every line of the notice must be read whole (the last one warns that
    // an interruption may lose the database): the memo is as wide as its
    // longest line and as tall as all of them, and wraps should a larger
    // font still not fit.
    m_memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    {
        // The width is measured with the memo's own font, over both notice arrays, because the
        // code is not known yet and the longer notice may follow.
        const QFontMetrics fm(m_memo->font());
        int largura = 0;
        int linhas = 0;
        for (const char* t : kAvisoInicial) {
            largura = std::max(largura, fm.horizontalAdvance(QString::fromUtf8(t)));
            ++linhas;
        }
        for (const char* t : kAvisoInterrupcao) {
            largura = std::max(largura, fm.horizontalAdvance(QString::fromUtf8(t)));
            ++linhas;
        }
        // Frame and document margin count on both sides; the scroll bar's width is added so that a
        // bar appearing does not narrow the text and force a wrap.
        const int margens = 2 * (m_memo->frameWidth() + int(m_memo->document()->documentMargin())) + 8 +
                            m_memo->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        m_memo->setMinimumWidth(largura + margens);
        // With 5 opening lines and 4 warning lines, `linhas` is 9 and the height holds 11 text
        // lines plus the frame.
        m_memo->setMinimumHeight(fm.lineSpacing() * (linhas + 2) + 2 * m_memo->frameWidth());
    }
    aviso->addWidget(m_memo);
    layout->addWidget(m_gbAviso, 1);

    m_gbStatus = new QGroupBox(QStringLiteral("Status"), clientArea());
    m_gbStatus->setObjectName(QStringLiteral("gbStatus"));
    auto* status = new QGridLayout(m_gbStatus);
    m_lblInfo1 = new QLabel(m_gbStatus);
    m_lblInfo1->setObjectName(QStringLiteral("lblInfo1"));
    m_gauge1 = new QProgressBar(m_gbStatus);
    m_gauge1->setObjectName(QStringLiteral("Gauge1"));
    m_lblInfo2 = new QLabel(m_gbStatus);
    m_lblInfo2->setObjectName(QStringLiteral("lblInfo2"));
    m_gauge2 = new QProgressBar(m_gbStatus);
    m_gauge2->setObjectName(QStringLiteral("Gauge2"));
    // The busy sign at the right edge: a gauge without an end.
    m_animacao = new QProgressBar(m_gbStatus);
    m_animacao->setObjectName(QStringLiteral("Animate1"));
    m_animacao->setRange(0, 0);
    m_animacao->setTextVisible(false);
    m_animacao->setFixedWidth(48);
    status->addWidget(m_lblInfo1, 0, 0);
    status->addWidget(m_gauge1, 1, 0);
    // The second label and the second gauge share one place.
    status->addWidget(m_lblInfo2, 2, 0);
    status->addWidget(m_gauge2, 2, 0);
    status->addWidget(m_animacao, 0, 1, 3, 1, Qt::AlignRight | Qt::AlignVCenter);
    status->setColumnStretch(0, 1);
    // The gauges start hidden: setGauge shows the one a job uses, while Executa shows and hides
    // the busy sign.
    for (QProgressBar* g : {m_gauge1, m_gauge2, m_animacao})
        g->hide();
    layout->addWidget(m_gbStatus);

    // The first two sinks drive the same Gauge1 and differ only in the label, so the last one to
    // set the gauge decides what it shows. The third has no label, because Gauge2 lies in the same
    // grid cell as lblInfo2.
    m_progressoInfo1 = PainelProgresso(m_lblInfo1, m_gauge1);
    m_progressoInfo2 = PainelProgresso(m_lblInfo2, m_gauge1);
    m_progressoGauge2 = PainelProgresso(nullptr, m_gauge2);

    mostraBotoes(true);
    suiBtnGravar()->setText(QStringLiteral("Ok"));
    // "Ok" closes the dialog only through the end of the run.
    setButtonModalResult(suiBtnGravar(), ui::mrNone);
    connect(suiBtnGravar(), &QPushButton::clicked, this, &TfrmDlgExecProcessos::suiBtnGravarClick);
    // Big enough for the notice (the size is fixed once shown).
    resize(size().expandedTo(minimumSizeHint()));
}

TfrmDlgExecProcessos::TfrmDlgExecProcessos(TdmMain& dmMain, TdmMov* dmMov, QWidget* parent)
    : TfrmDlgExecProcessos(dmMain, parent)
{
    // The module is borrowed, not owned, so it must outlive the dialog. It stays null with the
    // other constructor, and the jobs that need it then end in processoIndisponivel.
    m_dmMov = dmMov;
}

TfrmDlgExecProcessos::~TfrmDlgExecProcessos() = default;

bool TfrmDlgExecProcessos::ProcessoConhecido(int codigo)
{
    // The range test makes an import code known even without a table row; ProcessoDisponivel would
    // still answer false for it.
    return processo(codigo) || ehImportacao(codigo);
}

QString TfrmDlgExecProcessos::TextoErro(int codigo)
{
    const Processo* p = processo(codigo);
    // An empty result covers two cases: a code without a row, and a row without an error text,
    // such as 6000200.
    return p && p->erro ? QString::fromUtf8(p->erro) : QString();
}

bool TfrmDlgExecProcessos::ProcessoDisponivel(int codigo)
{
    const Processo* p = processo(codigo);
    return p && p->disponivel;
}

void TfrmDlgExecProcessos::linha(const QString& texto)
{
    m_memo->appendPlainText(texto);
}

void TfrmDlgExecProcessos::Prepara(int codigo, const QString& p1, const QString& p2, const QString& p3,
                                   const QString& p4)
{
    m_codigo = codigo;
    m_p1 = p1;
    m_p2 = p2;
    m_p3 = p3;
    m_p4 = p4;

    // Clearing first lets the same dialog be prepared again without stacking a second notice under
    // the first.
    m_memo->clear();
    for (const char* texto : kAvisoInicial)
        linha(QString::fromUtf8(texto));

    const Processo* p = processo(codigo);
    // An import carries the caller's name for it.
    const bool nomeDoChamador = !p || (ehImportacao(codigo) && !p1.isEmpty());
    // For 5002400, a non-empty P1 becomes the title and an empty one gives the table's caption.
    // For 3001000 P1 is ignored here, and a code without a row shows P1 even when it is empty.
    setWindowTitle(nomeDoChamador ? p1 : QString::fromUtf8(p->legenda));
    if ((p && p->aviso) || ehImportacao(codigo))
        for (const char* texto : kAvisoInterrupcao)
            linha(QString::fromUtf8(texto));
    DeixaPassarEventos();
}

void TfrmDlgExecProcessos::SetInfoExport(const TInfoExport& info)
{
    m_infoExport = info;
    // Only the code changes here, not title or notice, so Prepara has to come first; a later
    // Prepara with another code would replace this one.
    m_codigo = 3001000;
}

void TfrmDlgExecProcessos::GetInfoExport(TInfoExport& info) const
{
    info = m_infoExport;
}

bool TfrmDlgExecProcessos::GetErro(QString& erro) const
{
    // `erro` is overwritten on success too. The answer is also true before any run, so it means
    // success only after exec() answered mrOk.
    erro = m_erro;
    return m_erro.isEmpty();
}

void TfrmDlgExecProcessos::setCaption(const QString& caption)
{
    // The dialog is a ProgressSink itself, so a job can be handed the dialog and reach the first
    // label and gauge.
    m_progressoInfo1.setCaption(caption);
}

void TfrmDlgExecProcessos::setGauge(int position, int maximum)
{
    m_progressoInfo1.setGauge(position, maximum);
}

void TfrmDlgExecProcessos::mostraStatus(const QString& texto)
{
    MostraEtapa(this, texto);
}

void TfrmDlgExecProcessos::falha(const QString& erro)
{
    m_sucesso = false;
    m_erro = erro;
    // Only the log's copy has carriage returns replaced by blanks; m_erro keeps the text as given.
    // The text is appended after arg() has run, so a percent sign in it is not taken for a
    // placeholder. Nothing is thrown, so a failing job must return by itself.
    QString linhaLog = erro;
    linhaLog.replace(QLatin1Char('\r'), QLatin1Char(' '));
    GravaLogErro(QStringLiteral("uDlgExecProcessos - Executa - %1 - ").arg(m_codigo) + linhaLog);
}

void TfrmDlgExecProcessos::suiBtnGravarClick()
{
    // Both buttons are disabled before the run because events are let through while a job works,
    // and a second click could otherwise start the job again inside itself.
    suiBtnGravar()->setEnabled(false);
    suiBtnCancelar()->setEnabled(false);
    try {
        Executa();
    } catch (const std::exception& e) {
        // A job must answer, not throw: what escapes is shown and the run
        // stops where it is; "Cancelar" then closes the dialog.
        m_animacao->hide();
        GravaLogErro(QStringLiteral("uDlgExecProcessos - Executa - %1 - ").arg(m_codigo) +
                     QString::fromLocal8Bit(e.what()));
        Mensagem(ui::kindPare, QString::fromLocal8Bit(e.what()));
        // "Ok" stays disabled after an exception, so the interrupted job cannot be started again
        // by that button.
        suiBtnCancelar()->setEnabled(true);
        return;
    } catch (...) {
        // Catches whatever does not derive from std::exception as well, since Qt does not support
        // exceptions leaving a slot.
        m_animacao->hide();
        GravaLogErro(QStringLiteral("uDlgExecProcessos - Executa - %1 - erro desconhecido").arg(m_codigo));
        Mensagem(ui::kindPare, QStringLiteral("Erro inesperado ao executar o processo."));
        suiBtnCancelar()->setEnabled(true);
        return;
    }
    suiBtnGravar()->setEnabled(true);
    suiBtnCancelar()->setEnabled(true);
}

void TfrmDlgExecProcessos::Executa()
{
    // The outcome is reset before the job, so nothing from an earlier run can be reported for this
    // one. A direct caller of this method gets neither the button locking nor the exception
    // handling of suiBtnGravarClick.
    m_sucesso = true;
    m_animacao->show();
    m_erro.clear();
    m_aviso.clear();
    m_contaDesfecho = false;
    linha(QStringLiteral("Início: ") + agora());

    executaProcesso();

    linha(QStringLiteral("Fim   : ") + agora());
    // Half a second with events running lets the end line be painted before the dialog closes.
    espera(500);
    m_animacao->hide();
    contaDesfecho();
    // OK means that the run came to its end, not that it succeeded: a job that went through falha
    // also arrives here, and the caller must ask GetErro.
    setModalResult(ui::mrOk);
}

void TfrmDlgExecProcessos::contaDesfecho()
{
    // Executa clears the flag before each job, so the outcome is told only for a run that set it.
    // At most one message appears, and an error takes precedence over a warning.
    if (!m_contaDesfecho)
        return;
    if (!m_erro.isEmpty())
        Mensagem(ui::kindPare, m_erro);
    else if (!m_aviso.isEmpty())
        Mensagem(ui::kindAtencao, m_aviso);
}

void TfrmDlgExecProcessos::executaProcesso()
{
    // The first three jobs run without the movement module. The others check the module, and the
    // parts of it they use, before the job is called, so a job can rely on those pointers.
    switch (m_codigo) {
    case 6000200:
        geraCopiaSeguranca();
        return;
    case 6000300:
        restauraCopiaSeguranca();
        return;
    case 5000800:
        atualizaVersao();
        return;
    case 3001000:
        if (m_dmMov)
            exportaBase();
        else
            processoIndisponivel();
        return;
    case 5000200:
        if (m_dmMov)
            excluiMunicipio();
        else
            processoIndisponivel();
        return;
    case 5000300:
        if (m_dmMov)
            excluiProfissionaisSemVinculo();
        else
            processoIndisponivel();
        return;
    case 5000900:
        if (m_dmMov && m_dmMov->Historico())
            sincronizaHistorico();
        else
            processoIndisponivel();
        return;
    case 7000100:
        if (m_dmMov)
            fechaCompetencia();
        else
            processoIndisponivel();
        return;
    case 6000400:
    case 6000410:
        if (m_dmMov && m_dmMov->Consultas())
            geraTxtQor();
        else
            processoIndisponivel();
        return;
    case 6000500:
        if (m_dmMov && m_dmMov->Consultas())
            geraTxtDraq();
        else
            processoIndisponivel();
        return;
    // This code lies inside the import range too; its own case returns first, so it never reaches
    // importaReferencias below.
    case 5002200:
        if (m_dmMov && m_dmMov->Historico())
            mesclaAutorizacoes();
        else
            processoIndisponivel();
        return;
    case 5001000:
    case 5001100:
        if (m_dmMov && m_dmMov->Consultas() && m_dmMov->Cadastros())
            carregaBase();
        else
            processoIndisponivel();
        return;
    default:
        break;
    }
    // Serves the remaining import codes, such as 5002000, with one shared job; both tests must
    // hold, so the code needs an available row and a place in the range.
    if (ProcessoDisponivel(m_codigo) && ehImportacao(m_codigo)) {
        if (m_dmMov && m_dmMov->Consultas())
            importaReferencias();
        else
            processoIndisponivel();
        return;
    }
    // Reached by a known code that no branch above took; it is reported as unavailable instead of
    // ending silently.
    if (ProcessoConhecido(m_codigo))
        processoIndisponivel();
    // A code the dialog does not know runs nothing.
}
