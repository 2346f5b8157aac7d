#pragma once
// TfrmDlgExecProcessos: the modal dialog through which every long job of
// the program runs. The caller prepares it with a 7-digit process code and
// up to four texts, shows it modally, and nothing runs until the user
// presses "Ok"; the dialog then runs the one job of the code on the UI
// thread, hands the job its status labels and gauges (as ProgressSinks,
// which let events through between steps), writes the start and end times
// into its memo, keeps the job's error text and closes itself with OK.
// "Cancelar" before "Ok" closes it with Cancel and runs nothing.
//
// Calling order: Prepara (for the export also SetInfoExport), exec(); when
// exec() answered mrOk, GetErro tells whether the job succeeded (and
// GetInfoExport gives the export's results back).
//
// The base loads, the imports and the merge have no caller in this edition
// to tell how they ended: the dialog tells it itself when the run is over,
// a failure as a stop message with the error text, a load that refused
// lines as a warning with their number and the report that lists them
// (Aviso()).
//
// Jobs of this edition: 3001000 export of the movement archive, 5000200
// deletion of a municipality, 5000300 deletion of professionals without a
// bond, 5001000/5001100 the state or municipal base load and 5002000 to
// 5003300 the reference-file imports and the merge of the national
// authorizations (5002200) (these need the movement module), 6000200 backup,
// 6000300 restore, 5000800 version upgrade, 5000900 history synchronisation
// and 7000100 competence close (these two need the movement module too),
// 6000400/6000410 the outpatient table files and 6000500 the primary-care
// file. No menu item starts the loads and imports: they run when
// the dialog is prepared with their code. The other processes the dialog knows (ProcessoConhecido) are
// not part of this edition: "Ok" tells the user so and leaves that text as
// the error text. A code the dialog does not know runs nothing and leaves
// no error.

#include <QString>

#include "foundation/progress_sink.h"
#include "foundation/types/export_records.h"
#include "platform/ui/base_dialog.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class TdmMain;
class TdmMov;

// One status line of the dialog and the gauge it drives, as a job sees
// them. A job that sets the gauge makes it visible.
class PainelProgresso : public ProgressSink {
public:
    PainelProgresso() = default;
    PainelProgresso(QLabel* rotulo, QProgressBar* medidor) : m_rotulo(rotulo), m_medidor(medidor) {}
    void setCaption(const QString& caption) override;
    void setGauge(int position, int maximum) override;
    void hideGauge() override;

private:
    QLabel* m_rotulo = nullptr;
    QProgressBar* m_medidor = nullptr;
};

class TfrmDlgExecProcessos : public ui::TfrmDlgPadrao, public ProgressSink {
    Q_OBJECT
public:
    explicit TfrmDlgExecProcessos(TdmMain& dmMain, QWidget* parent = nullptr);
    // With the movement module the export and the deletions can run.
    TfrmDlgExecProcessos(TdmMain& dmMain, TdmMov* dmMov, QWidget* parent = nullptr);
    ~TfrmDlgExecProcessos() override;

    // Stores the code and the texts, writes the notice into the memo (with
    // the warning lines for the processes that carry them) and sets the
    // caption of the code (P1 for a code without one).
    void Prepara(int codigo, const QString& p1 = QString(), const QString& p2 = QString(),
                 const QString& p3 = QString(), const QString& p4 = QString());
    // The export's record; sets the code to 3001000.
    void SetInfoExport(const TInfoExport& info);
    void GetInfoExport(TInfoExport& info) const;
    // The error text of the last run; true when it is empty.
    bool GetErro(QString& erro) const;
    // What the last run, when it succeeded, has to tell (a base load that
    // refused lines); empty when nothing.
    QString Aviso() const { return m_aviso; }
    // Runs the job of the current code (the "Ok" button calls it).
    void Executa();

    int Codigo() const { return m_codigo; }
    // The archive the last backup wrote (another name than the one asked
    // for when that was taken: no archive is ever replaced).
    QString ArquivoGerado() const { return m_arquivoGerado; }

    // Processes this dialog knows, and those with a job in this edition.
    static bool ProcessoConhecido(int codigo);
    static bool ProcessoDisponivel(int codigo);
    // The error text a failed run of the process leaves (empty: none of its own).
    static QString TextoErro(int codigo);

    // The first status line and first gauge (lblInfo1, Gauge1).
    void setCaption(const QString& caption) override;
    void setGauge(int position, int maximum) override;
    // The second status line with the first gauge (lblInfo2, Gauge1).
    ProgressSink& progressoInfo2() { return m_progressoInfo2; }

private:
    void suiBtnGravarClick();
    void executaProcesso();
    // The jobs of this edition (dlg_exec_processos_jobs.cpp).
    void geraCopiaSeguranca();
    void restauraCopiaSeguranca();
    void atualizaVersao();
    void exportaBase();
    void excluiMunicipio();
    void excluiProfissionaisSemVinculo();
    void sincronizaHistorico();
    void fechaCompetencia();
    void importaReferencias();
    void carregaBase();
    void geraTxtQor();
    void geraTxtDraq();
    void mesclaAutorizacoes();
    void processoIndisponivel();
    void falha(const QString& erro);
    void contaDesfecho();
    void mostraStatus(const QString& texto);
    void linha(const QString& texto);

    TdmMain& m_dm;
    TdmMov* m_dmMov = nullptr;
    int m_codigo = 0;
    QString m_p1, m_p2, m_p3, m_p4;
    bool m_sucesso = true;
    QString m_erro;
    QString m_aviso;
    bool m_contaDesfecho = false;  // the dialog tells how the run ended
    QString m_arquivoGerado;
    TInfoExport m_infoExport;

    QGroupBox* m_gbAviso = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    QGroupBox* m_gbStatus = nullptr;
    QLabel* m_lblInfo1 = nullptr;
    QLabel* m_lblInfo2 = nullptr;
    QProgressBar* m_gauge1 = nullptr;
    QProgressBar* m_gauge2 = nullptr;
    QProgressBar* m_animacao = nullptr;
    PainelProgresso m_progressoInfo1;
    PainelProgresso m_progressoInfo2;
    PainelProgresso m_progressoGauge2;  // Gauge2 alone
};
