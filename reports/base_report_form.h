#pragma once
// TfrmRlPadrao: the form every report of the program derives from. It owns
// the report (`QuickRep1`, A4 portrait, millimetres) with the page header
// that all reports share, records after preparation whether there was
// anything to show, says so when there was not, and sends the pages to the
// non-modal preview or straight to the printer.
//
// A descendant adds its bands to QuickRep1, stores its filter values in a
// preparation method, and fills its bands from their handlers. One that
// opens data replaces QuickRep1.beforePrint with its own handler, sets the
// flag to whether there is at least one row, and calls
// TfrmRlPadrao::QuickRep1BeforePrint last.
//
// The pages live in the report's shared page store, so a preview keeps
// working after the form is gone; a form may be prepared and executed again.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include "platform/report/report.h"

namespace reports {

class TfrmDlgPreviewRls;

class TfrmRlPadrao : public QObject {
    Q_OBJECT
public:
    explicit TfrmRlPadrao(QObject* owner = nullptr);
    ~TfrmRlPadrao() override;

    bool lPermiteImprimir = true;
    bool lSalvaAoFechar = false;
    QString ArquivoAoFechar;
    bool lTemDados = false;
    QStringList ListaCodigosAux;
    QStringList ListaDescricoesAux;

    report::Report QuickRep1;
    report::Band* PhbMBasico = nullptr;
    report::Label* QRLabel1 = nullptr;
    report::Label* QRLabel22 = nullptr;
    report::Label* QRLabel35 = nullptr;
    report::SysData* QrsCabec = nullptr;
    report::Label* qrlTituloRelat = nullptr;
    report::Label* qrlInfoAdicional = nullptr;
    report::SysData* QrsdData = nullptr;
    report::SysData* QRSysData1 = nullptr;
    report::SysData* QRSysData2 = nullptr;
    report::Label* lblVersao = nullptr;
    report::Label* lblCompetencia = nullptr;

    // Prepares the report; then previews it (first argument true) or prints
    // every page on the workstation's printer without a dialog. The second
    // argument says whether the preview may print and save. Answers false
    // when the report could not be made or its pages were not printed (the
    // user has been told, once); a report without data is no failure.
    bool Executa(bool preview, bool printAllowed);
    // The base before-print step: records whether there is data and, when
    // there is none, shows the no-data message.
    void QuickRep1BeforePrint(bool& printReport);
    // Opens a preview window on the report's pages.
    void QuickRep1Preview();
    // Shows a saved report file: its pages take the place of the report's.
    // A file that cannot be read gives a message and opens nothing.
    void VisualizaArquivo(const QString& fileName);
    void PhbMBasicoBeforePrint(bool&) {}

    // The preview windows opened from this form that are still open.
    QList<TfrmDlgPreviewRls*> previews() const;

protected:
    void FormCreate();

private:
    QList<QPointer<TfrmDlgPreviewRls>> previews_;
};

}  // namespace reports
