/*
 * Shows prepared pages in a window with a toolbar to page, print, save and open saved reports.
 * Configura must hand over a page store first; without one, printing, configuring, saving and
 * opening return at once. The page field and the preview widget update each other, with signals
 * blocked so that a change does not echo back. The printer and page range chosen in
 * escolheImpressora are kept for later prints, and the chosen save filter also decides the format
 * of the file written on closing. Closing passes through done(), which runs the optional save
 * before the base class ends the dialog.
 */
#include "reports/preview_dialog.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/report/exporters.h"
#include "platform/report/page_store.h"
#include "platform/report/preview_widget.h"
#include "platform/report/printer_access.h"
#include "platform/report/report.h"
#include "platform/report/saved_report.h"
#include "reports/print_pages.h"
#include "reports/report_environment.h"

namespace reports {

namespace {

// The format field is read only when saved is false, so the Text in the .qrp row has no effect.
// Filter numbers count from 1: filter 7 takes kFormats[6], the .pdf row.
struct SaveFormat {
    const char* extension;
    bool saved;  // the saved-report file rather than an export
    report::ExportFormat format;
};

// In the order of the save dialog's filters.
constexpr SaveFormat kFormats[] = {
    {".qrp", true, report::ExportFormat::Text},
    {".htm", false, report::ExportFormat::Html},
    {".txt", false, report::ExportFormat::Text},
    {".xls", false, report::ExportFormat::Spreadsheet},
    {".doc", false, report::ExportFormat::Text},
    {".rtf", false, report::ExportFormat::Rtf},
    {".pdf", false, report::ExportFormat::Pdf},
};

}  // namespace

TfrmDlgPreviewRls::TfrmDlgPreviewRls(QWidget* parent) : ui::TfrmDlgPadrao(parent)
{
    setObjectName(QStringLiteral("frmDlgPreviewRls"));
    setWindowTitle(QStringLiteral("Visualização de Relatórios"));
    setModal(false);

    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    suiToolBar1 = new QWidget(clientArea());
    suiToolBar1->setObjectName(QStringLiteral("suiToolBar1"));
    auto* bar = new QHBoxLayout(suiToolBar1);
    bar->setContentsMargins(0, 0, 0, 0);
    bbtnImprimir = addButton(QStringLiteral("bbtnImprimir"), QStringLiteral("Imprimir"));
    bbtnCfgImp = addButton(QStringLiteral("bbtnCfgImp"), QStringLiteral("Configurar"));
    bbtnSalvaImp = addButton(QStringLiteral("bbtnSalvaImp"), QStringLiteral("Salvar"));
    ToolButton2 = addButton(QStringLiteral("ToolButton2"), QStringLiteral("Visualizar"));
    bbtnAnt = addButton(QStringLiteral("bbtnAnt"), QStringLiteral("Anterior"));
    bbtnProx = addButton(QStringLiteral("bbtnProx"), QStringLiteral("Próxima"));
    ToolButton4 = addButton(QStringLiteral("ToolButton4"), QStringLiteral("Sair"));
    bar->addSpacing(16);
    bar->addWidget(new QLabel(QStringLiteral("Página"), suiToolBar1));
    edtPagina = new QLineEdit(QStringLiteral("1"), suiToolBar1);
    edtPagina->setObjectName(QStringLiteral("edtPagina"));
    edtPagina->setMaximumWidth(60);
    bar->addWidget(edtPagina);
    lblTotPaginas = new QLabel(QStringLiteral("de"), suiToolBar1);
    lblTotPaginas->setObjectName(QStringLiteral("lblTotPaginas"));
    bar->addWidget(lblTotPaginas);
    bar->addStretch(1);
    layout->addWidget(suiToolBar1);
    QRPreview1 = new report::PreviewWidget(clientArea());
    QRPreview1->setObjectName(QStringLiteral("QRPreview1"));
    QRPreview1->setZoom(100);
    layout->addWidget(QRPreview1, 1);
    resize(900, 700);

    connect(bbtnImprimir, &QToolButton::clicked, this, &TfrmDlgPreviewRls::bbtnImprimirClick);
    connect(bbtnCfgImp, &QToolButton::clicked, this, &TfrmDlgPreviewRls::bbtnCfgImpClick);
    connect(bbtnSalvaImp, &QToolButton::clicked, this, &TfrmDlgPreviewRls::bbtnSalvaImpClick);
    connect(ToolButton2, &QToolButton::clicked, this, &TfrmDlgPreviewRls::ToolButton2Click);
    connect(bbtnAnt, &QToolButton::clicked, this, &TfrmDlgPreviewRls::bbtnAntClick);
    connect(bbtnProx, &QToolButton::clicked, this, &TfrmDlgPreviewRls::bbtnProxClick);
    connect(ToolButton4, &QToolButton::clicked, this, &TfrmDlgPreviewRls::ToolButton4Click);
    connect(edtPagina, &QLineEdit::textChanged, this, &TfrmDlgPreviewRls::edtPaginaChange);
    connect(QRPreview1, &report::PreviewWidget::pageAvailable, this, &TfrmDlgPreviewRls::QRPreview1PageAvailable);
    // The comparison leaves the field alone when the user has just typed this very number, and the
    // blocker keeps setText from running edtPaginaChange, which would set the page a second time.
    connect(QRPreview1, &report::PreviewWidget::pageChanged, this, [this](int page) {
        if (edtPagina->text() != QString::number(page)) {
            const QSignalBlocker block(edtPagina);
            edtPagina->setText(QString::number(page));
        }
    });
}

TfrmDlgPreviewRls::~TfrmDlgPreviewRls() = default;

// The toolbar's layout must exist before the first call, since the button is added through
// suiToolBar1->layout(). The buttons stand in the order of the calls.
QToolButton* TfrmDlgPreviewRls::addButton(const QString& name, const QString& caption)
{
    auto* b = new QToolButton(suiToolBar1);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    suiToolBar1->layout()->addWidget(b);
    return b;
}

void TfrmDlgPreviewRls::Configura(report::Report& report, bool printAllowed, bool saveOnClose,
                                  const QString& fileOnClose)
{
    Configura(report.store(), printAllowed, saveOnClose, fileOnClose);
}

// Without the right to print, the save button is hidden along with the two printer buttons, while
// opening a saved report stays possible. The right is also kept in permiteImprimir_, so that a
// window opened from this one receives the same value.
void TfrmDlgPreviewRls::Configura(std::shared_ptr<report::PageStore> store, bool printAllowed, bool saveOnClose,
                                  const QString& fileOnClose)
{
    permiteImprimir_ = printAllowed;
    bbtnImprimir->setVisible(printAllowed);
    bbtnCfgImp->setVisible(printAllowed);
    bbtnSalvaImp->setVisible(printAllowed);
    store_ = std::move(store);
    QRPreview1->setStore(store_);
    lSalvaAoFechar = saveOnClose;
    ArquivoAoFechar = fileOnClose;
    // The total is written here directly, so pages already in the store are counted without
    // waiting for a pageAvailable signal.
    QRPreview1PageAvailable(QRPreview1->pageCount());
    // The field shows 1 while there is no current page. Unblocked, that text could reach
    // edtPaginaChange, which with a count of 0 would find 1 out of range and replace it with 0.
    const QSignalBlocker block(edtPagina);
    edtPagina->setText(QString::number(QRPreview1->pageNumber() > 0 ? QRPreview1->pageNumber() : 1));
}

void TfrmDlgPreviewRls::showEvent(QShowEvent* event)
{
    ui::TfrmDlgPadrao::showEvent(event);
    // The pages want the whole screen: the preview is the one dialog that
    // opens maximised.
    if (!activated_ && !event->spontaneous()) {
        // Done at the first show only, so a window the user has since restored to a smaller size
        // is not maximised again. Spontaneous show events come from the window system and do not
        // count as that first show.
        activated_ = true;
        setMinimumSize(130, 32);
        // The upper size limit is lifted before maximising, as a smaller one would keep the window
        // from filling the screen.
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void TfrmDlgPreviewRls::QRPreview1PageAvailable(int count)
{
    lblTotPaginas->setText(QStringLiteral("de ") + QString::number(count));
}

// The field takes the number read back from the widget, not the one asked for. This matters for
// bbtnProxClick, which asks for the next page without comparing it with the page count.
void TfrmDlgPreviewRls::mostraPagina(int page)
{
    QRPreview1->setPageNumber(page);
    const QSignalBlocker block(edtPagina);
    edtPagina->setText(QString::number(QRPreview1->pageNumber()));
}

void TfrmDlgPreviewRls::bbtnAntClick()
{
    if (QRPreview1->pageNumber() > 1)
        mostraPagina(QRPreview1->pageNumber() - 1);
}

void TfrmDlgPreviewRls::bbtnProxClick()
{
    if (QRPreview1->pageNumber() > 0)
        mostraPagina(QRPreview1->pageNumber() + 1);
}

// Runs at each change of the text, so typing 12 passes through page 1 first. Text that is not a
// number counts as 0, and whatever falls outside the pages goes to the last one: with 12 pages,
// "15", "abc" and an emptied field all lead to page 12, while "5" shows page 5.
void TfrmDlgPreviewRls::edtPaginaChange()
{
    bool ok = false;
    int n = edtPagina->text().trimmed().toInt(&ok);
    if (!ok)
        n = 0;
    const int count = QRPreview1->pageCount();
    if (n < 1 || n > count) {
        {
            const QSignalBlocker block(edtPagina);
            edtPagina->setText(QString::number(count));
        }
        QRPreview1->setPageNumber(count);
    } else {
        QRPreview1->setPageNumber(n);
    }
}

// A last page of 0 means up to the end, and bbtnImprimirClick turns it into the page count at the
// moment of printing. The pair 1 and 0 is therefore the whole report, even if pages were added
// after the choice. Negative values are raised to these limits.
void TfrmDlgPreviewRls::setPrintRange(int first, int last)
{
    printFirst_ = std::max(1, first);
    printLast_ = std::max(0, last);
}

void TfrmDlgPreviewRls::bbtnImprimirClick()
{
    if (!store_)
        return;
    // When no printer has been configured, this check is skipped and imprimePaginas receives a
    // null printer.
    if (configured_ && !report::printSystem().installed(*configured_)) {
        // The printer chosen in "Configurar" is gone: ask again rather than
        // send the pages nowhere.
        environment().logError(
            QStringLiteral("Impressão do relatório - a impressora \"%1\" escolhida não está mais instalada.")
                .arg(configured_->printerName()));
        configured_.reset();
        if (!escolheImpressora())
            return;
    }
    // The range is read after the printer check, because escolheImpressora may have just changed
    // it.
    const int last = printLast_ > 0 ? printLast_ : store_->pageCount();
    imprimePaginas(*store_->pages(), printFirst_, last, configured_.get());
}

void TfrmDlgPreviewRls::bbtnCfgImpClick()
{
    if (store_)
        escolheImpressora();
}

// Both callers have checked store_, which is used here without a test. A printer that is still
// installed is kept, so the dialog starts from its present settings; otherwise the current printer
// is taken. The answer is false when there is no printer or the user cancels, and the stored page
// range then stays as it was.
bool TfrmDlgPreviewRls::escolheImpressora()
{
    if (!configured_ || !report::printSystem().installed(*configured_))
        configured_ = report::currentPrinter();
    if (!configured_) {
        avisaImpressora(QStringLiteral("nenhuma impressora está instalada."));
        return false;
    }
    // At least 1, so that the dialog's page limits stay in order while the store has no pages yet.
    const int count = std::max(1, store_->pageCount());
    QPrintDialog dialog(configured_.get(), this);
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintSelection);
    dialog.setMinMax(1, count);
    if (printLast_ > 0) {
        // The remembered range is cut to the pages there are: 3 to 8 in a report of 5 pages is
        // offered as 3 to 5.
        configured_->setFromTo(std::min(printFirst_, count), std::min(printLast_, count));
        dialog.setPrintRange(QAbstractPrintDialog::PageRange);
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (dialog.printRange() == QAbstractPrintDialog::PageRange)
        setPrintRange(configured_->fromPage(), configured_->toPage());
    else
        setPrintRange(1, 0);
    return true;
}

// The order must match kFormats, because the position of the chosen text in this list selects the
// row there. A new format needs an entry at the same place in both.
QStringList TfrmDlgPreviewRls::saveFilters()
{
    return {
        QStringLiteral("Arquivo de Relatorio (*.qrp)"), QStringLiteral("Documento html (*.htm)"),
        QStringLiteral("Texto sem Formatação (*.txt)"), QStringLiteral("Planilha do Excel (*.xls)"),
        QStringLiteral("Documento do Word (*.doc)"),    QStringLiteral("Documento RTF (*.rtf)"),
        QStringLiteral("Documento PDF (*.pdf)"),
    };
}

// Only a dot after the last slash, and not directly behind it, starts an extension. "/a/rel.pdf"
// gives "/a/rel", whereas "/a.b/rel" and "/a/.rel" stay whole. Without a slash the position is -1,
// so "rel.pdf" still gives "rel".
QString TfrmDlgPreviewRls::semExtensao(const QString& fileName)
{
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > slash + 1 ? fileName.left(dot) : fileName;
}

// Numbers outside 1 to 7 are ignored and the previous filter stays, which keeps the index into
// kFormats valid in SalvaArquivo. A filter text not found in the list arrives here as 0.
void TfrmDlgPreviewRls::setSaveFilterIndex(int index)
{
    if (index >= 1 && index <= int(std::size(kFormats)))
        filterIndex_ = index;
}

void TfrmDlgPreviewRls::bbtnSalvaImpClick()
{
    const QStringList filters = saveFilters();
    QFileDialog dialog(this, QStringLiteral("Salvar"), environment().reportsFolder());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.value(filterIndex_ - 1));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    setSaveFilterIndex(int(filters.indexOf(dialog.selectedNameFilter())) + 1);
    // The typed extension is dropped because SalvaArquivo adds the one of the chosen filter:
    // "rel.txt" saved under the PDF filter becomes "rel.pdf".
    SalvaArquivo(semExtensao(dialog.selectedFiles().first()));
}

// Expects a name without extension. An empty name, no store, or unfinished pages for a .qrp answer
// false without a message; a failed write is logged and shown to the user.
bool TfrmDlgPreviewRls::SalvaArquivo(const QString& name)
{
    if (name.isEmpty() || !store_)
        return false;
    const SaveFormat& format = kFormats[filterIndex_ - 1];
    const QString file = name + QLatin1String(format.extension);
    // This shared pointer keeps the page set alive until the write is over, even if the store
    // moves on to another one.
    const std::shared_ptr<const report::PreparedReport> pages = store_->pages();
    QString error;
    bool ok;
    if (format.saved) {
        if (!pages->complete)
            return false;  // pages still being prepared: nothing is written
        ok = report::writeSavedReport(*pages, file, &error);
    } else {
        ok = report::exportReport(*pages, format.format, file, &error);
    }
    if (!ok) {
        environment().logError(QStringLiteral("TfrmDlgPreviewRls - SalvaArquivo - ") + file + QStringLiteral(" - ") +
                               error);
        mensagem(2, QStringLiteral("Não foi possível gravar o arquivo \"%1\":\r%2").arg(file, error));
    }
    return ok;
}

// The file is loaded into the store this window already shares, not into a new one. If loading
// fails, no further window is opened.
void TfrmDlgPreviewRls::ToolButton2Click()
{
    if (!store_)
        return;
    QFileDialog dialog(this, QStringLiteral("Visualizar"), environment().reportsFolder());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = dialog.selectedFiles().first();
    QString error;
    if (!store_->load(file, &error)) {
        environment().logError(QStringLiteral("TfrmDlgPreviewRls - Visualizar - ") + file + QStringLiteral(" - ") +
                               error);
        mensagem(2, QStringLiteral("Não foi possível abrir o relatório salvo \"%1\":\r%2").arg(file, error));
        return;
    }
    // Another window on the same pages, through the report's preview hook
    // when its form is still there.
    if (!store_->previewHook || !store_->previewHook()) {
        // It has no parent, so destroying this window does not destroy it. Its save on close is
        // off, so closing it writes no file.
        auto* other = new TfrmDlgPreviewRls();
        other->Configura(store_, permiteImprimir_, false, QString());
        other->show();
    }
}

void TfrmDlgPreviewRls::ToolButton4Click() { close(); }

// Runs from done() while the window is still visible. A missing name is built from the reports
// folder and the current day, month, year, hour and minute, without extension, since SalvaArquivo
// adds it. The result is not looked at, so a failed write does not keep the window open.
void TfrmDlgPreviewRls::FormClose()
{
    if (!lSalvaAoFechar)
        return;
    if (ArquivoAoFechar.isEmpty())
        ArquivoAoFechar = environment().reportsFolder() + QStringLiteral("Importacao_") +
                          QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyhhmm"));
    SalvaArquivo(ArquivoAoFechar);
}

// The visibility test means that a window never shown saves nothing. The flag is set before
// FormClose, so a second call arriving during the save, for instance while its error message is
// open, does not start another one.
void TfrmDlgPreviewRls::done(int result)
{
    // Every way of closing the window ends here, once.
    if (isVisible() && !closed_) {
        closed_ = true;
        FormClose();
    }
    ui::TfrmDlgPadrao::done(result);
}

}  // namespace reports
