#pragma once
// TfrmDlgPreviewRls: the non-modal window in which a report's prepared pages
// are looked at, printed (all or a range), saved as a saved-report file or
// exported as HTML, text, spreadsheet, ".doc" (plain text), RTF or PDF, and
// from which another saved report can be opened. It shows the pages of the
// report's page store and, like every dialog of the program, frees itself
// when closed (the "Sair" button, Escape or the window's close box). Several
// may be open at once.

#include <memory>

#include "platform/ui/base_dialog.h"

class QLabel;
class QLineEdit;
class QPrinter;
class QToolButton;

namespace report {
class PageStore;
class PreviewWidget;
class Report;
}  // namespace report

namespace reports {

class TfrmDlgPreviewRls : public ui::TfrmDlgPadrao {
    Q_OBJECT
public:
    explicit TfrmDlgPreviewRls(QWidget* parent = nullptr);
    ~TfrmDlgPreviewRls() override;

    bool lSalvaAoFechar = false;
    QString ArquivoAoFechar;

    QWidget* suiToolBar1;
    QToolButton* bbtnImprimir;
    QToolButton* bbtnCfgImp;
    QToolButton* bbtnSalvaImp;
    QToolButton* ToolButton2;
    QToolButton* bbtnAnt;
    QToolButton* bbtnProx;
    QToolButton* ToolButton4;
    QLineEdit* edtPagina;
    QLabel* lblTotPaginas;
    report::PreviewWidget* QRPreview1;

    // Binds the window to the report's pages and sets its modes; called once
    // before the window is shown.
    void Configura(report::Report& report, bool printAllowed, bool saveOnClose, const QString& fileOnClose);
    void Configura(std::shared_ptr<report::PageStore> store, bool printAllowed, bool saveOnClose,
                   const QString& fileOnClose);

    // Writes the pages under `name` (no extension) in the format of the save
    // filter chosen last (1..7: .qrp, .htm, .txt, .xls, .doc, .rtf, .pdf).
    // Answers whether a file was written.
    bool SalvaArquivo(const QString& name);
    int saveFilterIndex() const { return filterIndex_; }
    void setSaveFilterIndex(int index);

    // The pages the next "Imprimir" prints (what "Configurar" sets).
    void setPrintRange(int first, int last);
    int printFirst() const { return printFirst_; }
    int printLast() const { return printLast_; }

    // The save dialog's filter list, in Qt's notation.
    static QStringList saveFilters();
    // A chosen file name without the extension the user typed.
    static QString semExtensao(const QString& fileName);

    void bbtnImprimirClick();
    void bbtnCfgImpClick();
    void bbtnSalvaImpClick();
    void ToolButton2Click();
    void bbtnAntClick();
    void bbtnProxClick();
    void ToolButton4Click();
    void edtPaginaChange();
    void QRPreview1PageAvailable(int count);
    // Saves the pages when the window is in save-on-close mode.
    void FormClose();

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void mostraPagina(int page);
    // Asks for the printer and the pages of the next print (the print
    // dialog); answers whether the user confirmed.
    bool escolheImpressora();
    QToolButton* addButton(const QString& name, const QString& caption);

    std::shared_ptr<report::PageStore> store_;
    bool permiteImprimir_ = true;
    int filterIndex_ = 1;
    int printFirst_ = 1;
    int printLast_ = 0;  // 0: up to the last page
    std::unique_ptr<QPrinter> configured_;
    bool activated_ = false;
    bool closed_ = false;
};

}  // namespace reports
