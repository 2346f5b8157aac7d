#include "reports/base_report_form.h"

#include <exception>

#include "reports/preview_dialog.h"
#include "reports/print_pages.h"
#include "reports/report_environment.h"

namespace reports {

using report::px;
using report::SysData;

namespace {

const QString kSemDados = QStringLiteral("ATENÇÃO : \rNão existem informações para a geração deste relatório.");

report::Font arial(double size, bool bold = true) { return report::Font{QStringLiteral("Arial"), size, bold}; }

}  // namespace

TfrmRlPadrao::TfrmRlPadrao(QObject* owner) : QObject(owner)
{
    QuickRep1.page = report::PageSetup{};  // A4 portrait, millimetres
    QuickRep1.firstPageHeader = true;
    QuickRep1.lastPageFooter = true;
    QuickRep1.printIfEmpty = false;
    QuickRep1.beforePrint = [this](bool& print) { QuickRep1BeforePrint(print); };

    PhbMBasico = QuickRep1.addBand(report::BandType::PageHeader, px(86), QStringLiteral("PhbMBasico"));
    PhbMBasico->frameSides = report::AllSides;
    PhbMBasico->beforePrint = [this](bool& print) { PhbMBasicoBeforePrint(print); };

    QRLabel1 = PhbMBasico->addLabel(QStringLiteral("QRLabel1"), px(4), px(3), {}, arial(8));
    QRLabel22 = PhbMBasico->addLabel(QStringLiteral("QRLabel22"), px(4), px(23), {}, arial(8));
    QRLabel35 = PhbMBasico->addLabel(QStringLiteral("QRLabel35"), px(4), px(44), QStringLiteral("VENTRIX"), arial(8));
    QrsCabec = PhbMBasico->addSysData(QStringLiteral("QrsCabec"), 0, px(3), SysData::Data::ReportTitle,
                                      QStringLiteral("GKUVE"),
                                      report::Font{QStringLiteral("Times New Roman"), 12, true});
    QrsCabec->alignment = Qt::AlignHCenter;
    QrsCabec->alignToBand = true;
    qrlTituloRelat = PhbMBasico->addLabel(QStringLiteral("qrlTituloRelat"), 0, px(40), QStringLiteral("teste"), arial(8));
    qrlTituloRelat->alignment = Qt::AlignHCenter;
    qrlTituloRelat->alignToBand = true;
    qrlInfoAdicional = PhbMBasico->addLabel(QStringLiteral("qrlInfoAdicional"), 0, px(58), {}, arial(7));
    qrlInfoAdicional->alignment = Qt::AlignHCenter;
    qrlInfoAdicional->alignToBand = true;
    QrsdData = PhbMBasico->addSysData(QStringLiteral("QrsdData"), px(630), px(3), SysData::Data::PageNumber,
                                      QStringLiteral("Página: "), arial(8));
    QRSysData1 = PhbMBasico->addSysData(QStringLiteral("QRSysData1"), px(630), px(23), SysData::Data::Date,
                                        QStringLiteral("Data: "), arial(8));
    QRSysData2 = PhbMBasico->addSysData(QStringLiteral("QRSysData2"), px(630), px(44), SysData::Data::Time,
                                        QStringLiteral("Hora: "), arial(8));
    lblVersao = PhbMBasico->addLabel(QStringLiteral("lblVersao"), px(630), px(65), QStringLiteral("Versão:"), arial(8));
    lblCompetencia = PhbMBasico->addLabel(QStringLiteral("lblCompetencia"), px(4), px(65),
                                          QStringLiteral("Competência :"), arial(8));

    // The report's preview hook, also used by a preview's "Visualizar".
    QuickRep1.store()->previewHook = [self = QPointer<TfrmRlPadrao>(this)] {
        if (!self)
            return false;
        self->QuickRep1Preview();
        return true;
    };

    FormCreate();
}

TfrmRlPadrao::~TfrmRlPadrao()
{
    QuickRep1.store()->previewHook = nullptr;
}

void TfrmRlPadrao::FormCreate()
{
    ListaCodigosAux.clear();
    ListaDescricoesAux.clear();
    lPermiteImprimir = true;
    lSalvaAoFechar = false;
    // The header is filled as far as it goes; a failure leaves the rest of
    // the design texts and the report still runs.
    try {
        const ReportEnvironment& env = environment();
        QRLabel1->text = env.authorityLine();
        QRLabel22->text = env.departmentLine();
        lblVersao->text = QStringLiteral("Versão: ") + QLatin1String(kVersaoSistema);
        if (env.simplifiedEdition()) {
            lblCompetencia->text.clear();
            QrsCabec->prefix = QStringLiteral("GKUVE Simplificado");
        } else {
            lblCompetencia->text = QStringLiteral("Competência: ") + env.newestCompetence();
            QrsCabec->prefix = QStringLiteral("GKUVE");
        }
    } catch (const std::exception& e) {
        environment().logError(QStringLiteral("TfrmRlPadrao - FormCreate - ") + QString::fromLocal8Bit(e.what()));
    }
}

void TfrmRlPadrao::QuickRep1BeforePrint(bool& printReport)
{
    lTemDados = printReport;
    if (!printReport)
        mensagem(0, kSemDados);
}

bool TfrmRlPadrao::Executa(bool preview, bool printAllowed)
{
    lTemDados = false;
    QuickRep1.prepare();
    lPermiteImprimir = printAllowed;
    if (!QuickRep1.lastError().isEmpty()) {
        environment().logError(QStringLiteral("TfrmRlPadrao - Executa - ") + QuickRep1.lastError());
        mensagem(2, QStringLiteral("O relatório não pôde ser gerado:\r") + QuickRep1.lastError());
        return false;
    }
    if (!lTemDados)
        return true;
    if (!preview)
        return imprimePaginas(*QuickRep1.store()->pages(), 1, QuickRep1.store()->pageCount());
    QuickRep1Preview();
    return true;
}

void TfrmRlPadrao::QuickRep1Preview()
{
    auto* dlg = new TfrmDlgPreviewRls();
    dlg->Configura(QuickRep1, lPermiteImprimir, lSalvaAoFechar, ArquivoAoFechar);
    previews_.append(dlg);
    dlg->show();
}

void TfrmRlPadrao::VisualizaArquivo(const QString& fileName)
{
    QString error;
    if (!QuickRep1.store()->load(fileName, &error)) {
        environment().logError(QStringLiteral("TfrmRlPadrao - VisualizaArquivo - ") + fileName + QStringLiteral(" - ") +
                               error);
        mensagem(2, QStringLiteral("Não foi possível abrir o relatório salvo \"%1\":\r%2").arg(fileName, error));
        return;
    }
    lPermiteImprimir = true;
    QuickRep1Preview();
}

QList<TfrmDlgPreviewRls*> TfrmRlPadrao::previews() const
{
    QList<TfrmDlgPreviewRls*> open;
    for (const auto& p : previews_)
        if (p)
            open.append(p.data());
    return open;
}

}  // namespace reports
