// The preview window: its buttons, its page box, saving in the seven
// formats, printing, opening saved reports, several windows at once.
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QToolButton>
#include <QXmlStreamReader>
#include <QtTest>

#include "platform/report/page_store.h"
#include "platform/report/print_system_double.h"
#include "platform/report/printer_access.h"
#include "platform/report/preview_widget.h"
#include "platform/report/saved_report.h"
#include "report_test_support.h"
#include "reports/preview_dialog.h"
#include "sample_list_report.h"

using namespace reports;
using namespace reports::testing;

namespace {

// The default of 130 rows fills three pages, which many tests below count on ("de 3", the next
// button stopping at 3); 5 rows fit on one page.
std::unique_ptr<SampleListReport> makeReport(int rows = 130)
{
    auto r = std::make_unique<SampleListReport>(ListReport::RowStyle::ReadAhead, sampleRows(rows));
    r->QRLabel1->setText(QStringLiteral("SECRETARIA DE ESTADO DA SAÚDE"));
    r->QRLabel22->setText(QStringLiteral("DEPARTAMENTO DE CADASTRO DE ESTABELECIMENTOS DE SAÚDE"));
    // A fixed clock gives the same pages at each run, without which the comparison with the stored
    // texts could not hold.
    r->QuickRep1.clock = fixedNow;
    r->Prepara(QStringLiteral("Seleção: Total"));
    return r;
}

// Looks through the application's top-level widgets and not through one report's previews(), so
// windows of different reports are counted together. Hidden windows are left out.
QList<TfrmDlgPreviewRls*> openPreviews()
{
    QList<TfrmDlgPreviewRls*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<TfrmDlgPreviewRls*>(w); d && d->isVisible())
            out.append(d);
    return out;
}

// Answers the next file dialog with `file`, under the filter at `filterIndex`
// (1-based; 0 keeps the one shown).
// The mode bits of owner, group and others.
QFileDevice::Permissions modo(const QString& file)
{
    // On Unix, Qt also reports the rights of the current user (the 0x0700 bits), which repeat
    // those of the owner when the test owns the file. The mask drops them: a file of mode 0600
    // reads as 0x6600 and becomes 0x6000, which equals kSoDoDono.
    return QFile::permissions(file) & QFileDevice::Permissions(0x7077);
}
// Compared for equality with modo(), so one extra bit, such as reading by the group, is enough to
// fail.
const QFileDevice::Permissions kSoDoDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Has to be called before the click that opens the dialog: the click does not return while the
// modal dialog runs, and the zero timer fires inside the dialog's own event loop. The values are
// captured by copy because this function has returned by then.
void answerFileDialog(const QString& file, int filterIndex = 0)
{
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // The 1-based index is shifted for the list: 5 takes nameFilters()[4].
        if (filterIndex > 0)
            dialog->selectNameFilter(dialog->nameFilters().value(filterIndex - 1));
        dialog->selectFile(file);
        // QFileDialog declares accept() protected while QDialog has it public; the cast makes the
        // call possible, and as the method is virtual the file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
}

// Answers the next print dialog, accepting it or not, and counts it in
// `shown` (a dialog that never opens leaves the count as it was).
void answerPrintDialog(bool accept, int* shown)
{
    // Armed before the click, as in answerFileDialog(). The pointer is copied into the timer, so
    // the counter it points to must still exist when the dialog opens.
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // Counted before the branch, so a dialog that gets cancelled counts too.
        ++*shown;
        if (!accept) {
            dialog->reject();
            return;
        }
        // With no printer installed the dialog offers only a PDF file, and
        // clears its name: the test printer keeps its own.
        const QString file = dialog->printer()->outputFileName();
        dialog->accept();
        dialog->printer()->setOutputFileName(file);
    });
}

}  // namespace

// Each test runs between init() and cleanup(), with a new report of three pages and one open
// preview. The folder is shared by the whole class, so cleanup() empties it; several tests compare
// its complete listing.
class PreviewDialogTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    std::shared_ptr<RecordingEnvironment> env_;
    std::unique_ptr<SampleListReport> report_;
    // The window opened by init(), not owned through this pointer. A test that closes the window
    // leaves the pointer dangling, so cleanup() finds the windows among the top-level widgets
    // instead.
    TfrmDlgPreviewRls* dlg_ = nullptr;

    QString path(const QString& name) const { return dir_.filePath(name); }

private slots:
    void init()
    {
        QVERIFY(dir_.isValid());
        // The recording environment and the printer are set before the report runs, so that
        // messages and printed output are caught from the start. Printing goes to impressora.pdf
        // until a test calls printTo() again.
        env_ = installEnvironment(dir_.path());
        printTo(path(QStringLiteral("impressora.pdf")));
        report_ = makeReport();
        report_->Executa(true, true);
        QCOMPARE(report_->previews().size(), 1);
        dlg_ = report_->previews().first();
    }

    void cleanup()
    {
        // Takes out the double a test may have installed, which would otherwise answer for the
        // next test as well.
        report::setPrintSystem(nullptr);
        // Preview windows are not deleted with their report, so they are deleted here one by one.
        // topLevelWidgets() returns a list of its own, which the deletions do not change during
        // the loop.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmDlgPreviewRls*>(w))
                delete w;
        report_.reset();
        for (const QString& f : QDir(dir_.path()).entryList(QDir::Files))
            QFile::remove(path(f));
    }

    void opensOnThePagesWithEveryButton()
    {
        QVERIFY(dlg_->isVisible());
        QVERIFY(!dlg_->isModal());
        QCOMPARE(dlg_->windowTitle(), QStringLiteral("Visualização de Relatórios"));
        QCOMPARE(dlg_->lblTotPaginas->text(), QStringLiteral("de 3"));
        QCOMPARE(dlg_->edtPagina->text(), QStringLiteral("1"));
        QCOMPARE(dlg_->QRPreview1->pageNumber(), 1);
        const QStringList captions{"Imprimir", "Configurar", "Salvar", "Visualizar", "Anterior", "Próxima", "Sair"};
        QStringList shown;
        // Hidden buttons are skipped, and comparing the whole list fixes the order of the captions
        // as well as their texts.
        for (QToolButton* b : dlg_->suiToolBar1->findChildren<QToolButton*>())
            if (b->isVisible()) {
                shown << b->text();
                QCOMPARE(b->toolTip(), b->text());
            }
        QCOMPARE(shown, captions);
    }

    void withoutPrintPermissionPrintSetupAndSaveAreHidden()
    {
        // The second argument is the print permission. This call adds a window to the one from
        // init(), and last() finds the new one.
        report_->Executa(true, false);
        TfrmDlgPreviewRls* d = report_->previews().last();
        QVERIFY(d != dlg_);
        QVERIFY(!d->bbtnImprimir->isVisible());
        QVERIFY(!d->bbtnCfgImp->isVisible());
        QVERIFY(!d->bbtnSalvaImp->isVisible());
        for (QToolButton* b : {d->ToolButton2, d->bbtnAnt, d->bbtnProx, d->ToolButton4})
            QVERIFY(b->isVisible());
    }

    // The report has three pages. Whatever is not a number from 1 to 3 leads to the last page, so
    // "0", "x", "99" and "-1" all give 3.
    void pageBoxShowsTheTypedPageOrTheLast_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("box");
        QTest::newRow("a page") << "2" << 2 << "2";
        QTest::newRow("zero") << "0" << 3 << "3";
        QTest::newRow("a letter") << "x" << 3 << "3";
        QTest::newRow("above the count") << "99" << 3 << "3";
        QTest::newRow("negative") << "-1" << 3 << "3";
    }

    void pageBoxShowsTheTypedPageOrTheLast()
    {
        QFETCH(QString, typed);
        QFETCH(int, page);
        QFETCH(QString, box);
        // setText() emits textChanged but not textEdited, and no Enter key follows, so the window
        // has to react to the change of text itself. It also rewrites the box: "99" becomes "3".
        dlg_->edtPagina->setText(typed);
        QCOMPARE(dlg_->QRPreview1->pageNumber(), page);
        QCOMPARE(dlg_->edtPagina->text(), box);
    }

    // Each step starts on the page where the one before it ended, so the order matters: from 1
    // back stays at 1, then 2, 3, 3 again at the end, and back to 2.
    void previousAndNextStopAtTheEnds()
    {
        const struct {
            QToolButton* button;
            int page;
        } steps[] = {{dlg_->bbtnAnt, 1}, {dlg_->bbtnProx, 2}, {dlg_->bbtnProx, 3},
                     {dlg_->bbtnProx, 3}, {dlg_->bbtnAnt, 2}};
        for (const auto& s : steps) {
            QTest::mouseClick(s.button, Qt::LeftButton);
            QCOMPARE(dlg_->QRPreview1->pageNumber(), s.page);
            QCOMPARE(dlg_->edtPagina->text(), QString::number(s.page));
        }
    }

    // The index is the 1-based place of the format in the save filter; the extension is the one
    // SalvaArquivo() must add to the bare name.
    void savesInEachFormat_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("extension");
        QTest::newRow("saved report") << 1 << ".qrp";
        QTest::newRow("html") << 2 << ".htm";
        QTest::newRow("text") << 3 << ".txt";
        QTest::newRow("spreadsheet") << 4 << ".xls";
        QTest::newRow("doc") << 5 << ".doc";
        QTest::newRow("rtf") << 6 << ".rtf";
        QTest::newRow("pdf") << 7 << ".pdf";
    }

    void savesInEachFormat()
    {
        QFETCH(int, index);
        QFETCH(QString, extension);
        dlg_->setSaveFilterIndex(index);
        const QString file = path(QStringLiteral("lista") + extension);
        // Reports hold personal data: a new file, and one that replaces a
        // file readable by all, are readable by their owner only.
        QVERIFY(dlg_->SalvaArquivo(path(QStringLiteral("lista"))));
        QCOMPARE(modo(file), kSoDoDono);
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup | QFileDevice::ReadOther));
        QVERIFY(dlg_->SalvaArquivo(path(QStringLiteral("lista"))));
        QCOMPARE(modo(file), kSoDoDono);
        // One file in the folder after two saves: the second replaced the first, and no temporary
        // file was left beside it.
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("lista") + extension});
        const QByteArray bytes = readFile(file);
        const auto& pages = *report_->QuickRep1.store()->pages();
        // Stays empty for the formats that are checked without a stored text, so the common check
        // after the switch passes for them.
        QString diff;
        switch (index) {
        case 1: {
            QString error;
            const auto loaded = report::readSavedReport(file, &error);
            QVERIFY2(loaded, qPrintable(error));
            // Reading the file back must give pages equal to those in the store, so the format
            // loses nothing the comparison covers.
            QVERIFY(*loaded == pages);
            break;
        }
        case 2:
            diff = compareGolden(bytes, QStringLiteral("lista_exemplo.htm"));
            break;
        case 3:
        case 5:  // the ".doc" is the same plain text
            diff = compareGolden(bytes, QStringLiteral("lista_exemplo.txt"));
            break;
        case 4: {
            QXmlStreamReader xml(bytes);
            QStringList firstCells;
            int rows = 0;
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == u"Row")
                    ++rows;
                // The limit bounds the collected texts only; rows are counted to the end of the
                // file. The row test comes first because readElementText() moves the reader on to
                // the closing tag.
                if (xml.isStartElement() && xml.name() == u"Data" && firstCells.size() < 400)
                    firstCells << xml.readElementText();
            }
            // atEnd() is also true after a parse error, so the loop ends on broken XML too, and
            // only this check tells the two apart.
            QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
            QVERIFY(firstCells.contains(QStringLiteral("2000130")));
            QVERIFY(firstCells.contains(QStringLiteral("Clínica São Lucas 0001")));
            QVERIFY(firstCells.contains(QStringLiteral("Total do município :")));
            // Per page 6 header and heading lines, the rows, 6 group lines and the total.
            QCOMPARE(rows, 3 * 6 + 130 + 6 + 1);
            break;
        }
        case 6:
            QVERIFY(bytes.startsWith("{\\rtf1"));
            // RTF writes a character outside ASCII as its decimal code and a substitute for older
            // readers: í is 237 and ã is 227, each followed by "?". Row 0130 shows that the last
            // row was written.
            QVERIFY(bytes.contains("Cl\\u237?nica S\\u227?o Lucas 0130"));
            // Breaks stand between pages, so three pages have two.
            QCOMPARE(bytes.count("\\page"), 2);
            break;
        case 7:
            // Compared by its text, since the bytes of a PDF also hold things such as the creation
            // time, which differ from run to run.
            diff = compareGolden(pdfText(file).toUtf8(), QStringLiteral("lista_exemplo.pdf.txt"));
            break;
        }
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        QVERIFY(env_->messages.isEmpty());
    }

    void saveDialogTakesTheFilterOverTheTypedExtension()
    {
        // The name ends in .pdf but filter 1 is the saved report: the typed extension is cut and
        // the filter's put in its place, giving relatorio.qrp.
        answerFileDialog(path(QStringLiteral("relatorio.pdf")), 1);
        QTest::mouseClick(dlg_->bbtnSalvaImp, Qt::LeftButton);
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("relatorio.qrp")});
        QVERIFY(report::readSavedReport(path(QStringLiteral("relatorio.qrp")), nullptr));

        answerFileDialog(path(QStringLiteral("texto.txt")), 5);
        QTest::mouseClick(dlg_->bbtnSalvaImp, Qt::LeftButton);
        // The filter picked in the dialog is kept by the window after saving.
        QCOMPARE(dlg_->saveFilterIndex(), 5);
        QVERIFY(QFile::exists(path(QStringLiteral("texto.doc"))));
        QVERIFY(readFile(path(QStringLiteral("texto.doc"))).startsWith("SECRETARIA DE ESTADO DA SAÚDE"));
    }

    // Only the last dot of the file name counts, so "rel.2014.txt" keeps "rel.2014". A dot in a
    // folder name is left alone, and a name that merely begins with a dot, like ".qrp", has no
    // extension to cut.
    void extensionIsCutOnlyFromTheFileName_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("name");
        QTest::newRow("typed extension") << "/a/relatorio.pdf" << "/a/relatorio";
        QTest::newRow("none") << "/a/relatorio" << "/a/relatorio";
        QTest::newRow("dot in the folder") << "/a.b/relatorio" << "/a.b/relatorio";
        QTest::newRow("two dots") << "/a/rel.2014.txt" << "/a/rel.2014";
        QTest::newRow("hidden file") << "/a/.qrp" << "/a/.qrp";
    }

    void extensionIsCutOnlyFromTheFileName()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, name);
        QCOMPARE(TfrmDlgPreviewRls::semExtensao(chosen), name);
    }

    void pagesNotCompletelyPreparedAreNotSaved()
    {
        auto store = std::make_shared<report::PageStore>();
        // A copy, so that clearing the flag does not touch the report's own pages.
        report::PreparedReport partial = *report_->QuickRep1.store()->pages();
        partial.complete = false;
        store->setPages(partial);
        // Binds the open window to the other store, from which the save then takes its pages.
        dlg_->Configura(store, true, false, QString());
        dlg_->setSaveFilterIndex(1);
        QVERIFY(!dlg_->SalvaArquivo(path(QStringLiteral("parcial"))));
        QVERIFY(QDir(dir_.path()).entryList(QDir::Files).isEmpty());
        // This refusal is silent: SalvaArquivo() returns false with no file and no message, unlike
        // a failed write, which is told and logged.
        QVERIFY(env_->messages.isEmpty());
    }

    void failedSaveIsToldAndLogged()
    {
        dlg_->setSaveFilterIndex(3);
        // The folder nao/existe is not there, so the file cannot be created.
        QVERIFY(!dlg_->SalvaArquivo(path(QStringLiteral("nao/existe/lista"))));
        QCOMPARE(env_->messages.size(), 1);
        // The first value of the pair is the kind of message: 2 here and for the printer errors, 1
        // for the notice about a paused queue.
        QCOMPARE(env_->messages[0].first, 2);
        QVERIFY(env_->messages[0].second.startsWith(QStringLiteral("Não foi possível gravar o arquivo")));
        QCOMPARE(env_->logged.size(), 1);
    }

    void saveOnCloseWritesTheSavedReportIntoTheReportsFolder()
    {
        // Set before Executa, which hands the flag on to the window it opens; the window from
        // init() was opened without it.
        report_->lSalvaAoFechar = true;
        report_->Executa(true, true);
        TfrmDlgPreviewRls* d = report_->previews().last();
        QVERIFY(d->lSalvaAoFechar);
        QTest::mouseClick(d->ToolButton4, Qt::LeftButton);
        const QStringList files = QDir(dir_.path()).entryList({QStringLiteral("Importacao_*.qrp")});
        QCOMPARE(files.size(), 1);
        QVERIFY(QRegularExpression(QStringLiteral("^Importacao_\\d{12}\\.qrp$")).match(files[0]).hasMatch());
        // The window is deleted from the event loop and not during the click, so the check waits
        // until only the window from init() is left.
        QTRY_COMPARE(report_->previews().size(), 1);  // the closed window is gone
    }

    void escapeAndExitCloseTheWindow()
    {
        // A QPointer turns null when its object is deleted, which shows that closing destroys the
        // window and does not just hide it. The deletion comes later through the event loop, so
        // the checks wait for it.
        QPointer<TfrmDlgPreviewRls> d = dlg_;
        QTest::keyClick(d, Qt::Key_Escape);
        QTRY_VERIFY(!d);
        report_->Executa(true, true);
        d = report_->previews().last();
        QTest::mouseClick(d->ToolButton4, Qt::LeftButton);
        QTRY_VERIFY(!d);
    }

    void printsThePagesOrSaysThereIsNoPrinter()
    {
        // Printed to a file that was readable by all: its owner's alone now.
        {
            // The inner block closes the file before the print writes to the same path.
            QFile earlier(path(QStringLiteral("impressora.pdf")));
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            QVERIFY(earlier.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ReadGroup | QFileDevice::ReadOther));
        }
        QTest::mouseClick(dlg_->bbtnImprimir, Qt::LeftButton);
        QCOMPARE(modo(path(QStringLiteral("impressora.pdf"))), kSoDoDono);
        const QString diff = compareGolden(pdfText(path(QStringLiteral("impressora.pdf"))).toUtf8(),
                                           QStringLiteral("lista_exemplo.pdf.txt"));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));

        // One page of the three. The text taken from a PDF has one form feed per page, so a single
        // one proves that no other page was printed.
        dlg_->setPrintRange(2, 2);
        QTest::mouseClick(dlg_->bbtnImprimir, Qt::LeftButton);
        const QString second = pdfText(path(QStringLiteral("impressora.pdf")));
        QCOMPARE(second.count(QLatin1Char('\f')), 1);
        QVERIFY(second.contains(QStringLiteral("Página: 2")));

        printTo(QString());
        // Removed so that the last check can only find a file made by the clicks below. Without a
        // printer both buttons give the same message, hence two of them.
        QFile::remove(path(QStringLiteral("impressora.pdf")));
        QTest::mouseClick(dlg_->bbtnImprimir, Qt::LeftButton);
        QTest::mouseClick(dlg_->bbtnCfgImp, Qt::LeftButton);
        QCOMPARE(env_->messages, (QList<QPair<int, QString>>{{2, QStringLiteral("Verifique a impressora.")},
                                                              {2, QStringLiteral("Verifique a impressora.")}}));
        QVERIFY(!QFile::exists(path(QStringLiteral("impressora.pdf"))));
    }

    void aPrintThePrinterRefusesSaysSoOnceAndLogsTheCause()
    {
        auto system = std::make_shared<testsupport::PrintSystemDouble>();
        report::setPrintSystem(system);
        const QString printed = path(QStringLiteral("impressora.pdf"));
        // Refused before the pages are sent, and refused after.
        const QString queue = QStringLiteral("a fila \"laser\" não está aceitando trabalhos.");
        const QString job = QStringLiteral("a impressora \"laser\" não aceitou o trabalho: Printer not found.");
        // Each round sets one of the two causes and leaves the other empty: first the queue
        // refuses before any page is sent, then the job is refused afterwards. Joining both
        // strings below therefore gives the cause of the current round.
        for (const auto& [refusesJobs, refusedJob] : {std::pair{queue, QString()}, std::pair{QString(), job}}) {
            system->refusesJobs = refusesJobs;
            system->refusedJob = refusedJob;
            env_->messages.clear();
            env_->logged.clear();
            QFile::remove(printed);
            QTest::mouseClick(dlg_->bbtnImprimir, Qt::LeftButton);
            QCOMPARE(env_->messages, (QList<QPair<int, QString>>{{2, QStringLiteral("Verifique a impressora.")}}));
            QCOMPARE(env_->logged.size(), 1);
            QVERIFY2(env_->logged[0].contains(refusesJobs + refusedJob), qPrintable(env_->logged[0]));
            // Pages reach the file only when the queue accepted them: absent in the first round,
            // present in the second. Removing the file at the start of each round makes this hold.
            QCOMPARE(QFile::exists(printed), refusesJobs.isEmpty());
        }
    }

    // A paused queue takes the job and holds it: the pages are handed over,
    // and the user is told once that they wait in the queue; nothing is
    // logged, as nothing failed.
    void aPausedQueueTakesThePrintAndSaysItWaits()
    {
        auto system = std::make_shared<testsupport::PrintSystemDouble>();
        // The queue's name, laser, comes back in the notice to the user; its state text, "Paused",
        // does not.
        system->queue = {true, QStringLiteral("laser"), true, true, QStringLiteral("Paused")};
        report::setPrintSystem(system);
        QTest::mouseClick(dlg_->bbtnImprimir, Qt::LeftButton);
        // Three form feeds: all three pages are handed over although the queue is paused.
        QCOMPARE(pdfText(path(QStringLiteral("impressora.pdf"))).count(QLatin1Char('\f')), 3);
        QCOMPARE(env_->messages, (QList<QPair<int, QString>>{
                                     {1, QStringLiteral("A impressora laser está pausada: o relatório ficou na fila de "
                                                        "impressão e será impresso quando ela for liberada.")}}));
        QVERIFY(env_->logged.isEmpty());
    }

    void aPrinterRemovedSinceConfigurarIsAskedForAgain()
    {
        auto system = std::make_shared<testsupport::PrintSystemDouble>();
        report::setPrintSystem(system);
        // Counts the dialogs over the whole test, so each expected total also shows that no
        // unexpected dialog was answered.
        int dialogs = 0;
        printTo(path(QStringLiteral("escolhida.pdf")));
        answerPrintDialog(true, &dialogs);
        QTest::mouseClick(dlg_->bbtnCfgImp, Qt::LeftButton);
        QCOMPARE(dialogs, 1);

        // The chosen printer goes; the print asks for another and prints there.
        system->removed = {path(QStringLiteral("escolhida.pdf"))};
        // Set before the click, as the dialog that the print opens takes this printer as its
        // choice.
        printTo(path(QStringLiteral("outra.pdf")));
        answerPrintDialog(true, &dialogs);
        QTest::mouseClick(dlg_->bbtnImprimir, Qt::LeftButton);
        QCOMPARE(dialogs, 2);
        QVERIFY(!QFile::exists(path(QStringLiteral("escolhida.pdf"))));
        QCOMPARE(pdfText(path(QStringLiteral("outra.pdf"))).count(QLatin1Char('\f')), 3);
        // The dialog itself tells the user to choose again, so no message is shown; the reason
        // goes to the log only.
        QVERIFY(env_->messages.isEmpty());
        QCOMPARE(env_->logged.size(), 1);
        QVERIFY(env_->logged[0].contains(QStringLiteral("não está mais instalada")));

        // That one goes too and the user cancels the question: nothing
        // printed, nothing more to say.
        system->removed << path(QStringLiteral("outra.pdf"));
        // Left over from the print just before; without removing it, the check that nothing was
        // printed there would fail.
        QFile::remove(path(QStringLiteral("outra.pdf")));
        printTo(path(QStringLiteral("terceira.pdf")));
        answerPrintDialog(false, &dialogs);
        QTest::mouseClick(dlg_->bbtnImprimir, Qt::LeftButton);
        QCOMPARE(dialogs, 3);
        QVERIFY(!QFile::exists(path(QStringLiteral("outra.pdf"))));
        QVERIFY(!QFile::exists(path(QStringLiteral("terceira.pdf"))));
        QVERIFY(env_->messages.isEmpty());
    }

    void executaWithoutPreviewPrintsEveryPageAndOpensNoWindow()
    {
        auto other = makeReport(60);
        printTo(path(QStringLiteral("direto.pdf")));
        // The first argument turns the preview off and the report goes straight to the printer,
        // even though the print permission is false.
        other->Executa(false, false);
        QVERIFY(other->previews().isEmpty());
        QCOMPARE(openPreviews().size(), 1);  // only the one of init()
        QCOMPARE(pdfText(path(QStringLiteral("direto.pdf"))).count(QLatin1Char('\f')),
                 other->QuickRep1.store()->pageCount());
    }

    void severalPreviewsShowTheirOwnReports()
    {
        auto other = makeReport(5);
        // Replaces the five sample rows before the run, so the second report has one row on one
        // page.
        other->setRows({{QStringLiteral("3000001"), QStringLiteral("Outro relatório"), QStringLiteral("LAGARTO")}});
        other->Executa(true, true);
        QCOMPARE(openPreviews().size(), 2);
        TfrmDlgPreviewRls* second = other->previews().first();
        QCOMPARE(second->lblTotPaginas->text(), QStringLiteral("de 1"));
        QCOMPARE(dlg_->lblTotPaginas->text(), QStringLiteral("de 3"));
        QVERIFY(second->QRPreview1->store()->pages()->pageTexts(0).contains(QStringLiteral("Outro relatório")));
    }

    void visualizarOpensAnotherWindowOnTheLoadedPages()
    {
        auto saved = makeReport(5);
        // Prepares the pages without opening a window; they are written to disk for the dialog to
        // load.
        QVERIFY(saved->QuickRep1.prepare());
        QVERIFY(report::writeSavedReport(*saved->QuickRep1.store()->pages(), path(QStringLiteral("salvo.qrp")), nullptr));

        // The filter index is left out, so the dialog keeps the filter it shows.
        answerFileDialog(path(QStringLiteral("salvo.qrp")));
        QTest::mouseClick(dlg_->ToolButton2, Qt::LeftButton);
        QCOMPARE(report_->previews().size(), 2);
        TfrmDlgPreviewRls* opened = report_->previews().last();
        QVERIFY(*opened->QRPreview1->store()->pages() == *saved->QuickRep1.store()->pages());
        QCOMPARE(opened->QRPreview1->pageNumber(), 1);
        QCOMPARE(opened->lblTotPaginas->text(), QStringLiteral("de 1"));
        // Both windows are bound to the report, which now holds the loaded pages.
        QCOMPARE(dlg_->lblTotPaginas->text(), QStringLiteral("de 1"));
    }

    void visualizarRefusesAMalformedFileAndKeepsThePages()
    {
        QFile bad(path(QStringLiteral("ruim.qrp")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("isto não é um relatório");
        // Closed before the dialog opens, so that the text is on disk when the window reads it.
        bad.close();
        // Taken before the attempt, so the last check can show that the refused file did not
        // replace the report's pages.
        const auto before = report_->QuickRep1.store()->pages();
        answerFileDialog(path(QStringLiteral("ruim.qrp")));
        QTest::mouseClick(dlg_->ToolButton2, Qt::LeftButton);
        QCOMPARE(report_->previews().size(), 1);
        QCOMPARE(env_->messages.size(), 1);
        QCOMPARE(env_->messages[0].first, 2);
        QVERIFY(env_->messages[0].second.contains(QStringLiteral("não é um relatório salvo")));
        QCOMPARE(env_->logged.size(), 1);
        QVERIFY(report_->QuickRep1.store()->pages() == before);
    }

    void viewingASavedFileShowsExactlyItsPages()
    {
        dlg_->setSaveFilterIndex(1);
        QVERIFY(dlg_->SalvaArquivo(path(QStringLiteral("tres"))));
        // A plain base form with no data of its own: what its window shows can only come from the
        // file, and printing is offered there too.
        TfrmRlPadrao bare;
        bare.VisualizaArquivo(path(QStringLiteral("tres.qrp")));
        QCOMPARE(bare.previews().size(), 1);
        TfrmDlgPreviewRls* d = bare.previews().first();
        QVERIFY(d->bbtnImprimir->isVisible());
        QVERIFY(*d->QRPreview1->store()->pages() == *report_->QuickRep1.store()->pages());

        TfrmRlPadrao other;
        // For a missing file no window opens and the user gets one message. The earlier steps gave
        // none, so the count of 1 belongs to this call.
        other.VisualizaArquivo(path(QStringLiteral("nao_existe.qrp")));
        QVERIFY(other.previews().isEmpty());
        QCOMPARE(env_->messages.size(), 1);
        QVERIFY(env_->messages[0].second.startsWith(QStringLiteral("Não foi possível abrir o relatório salvo")));
    }

    void previewOutlivesItsReportForm()
    {
        // The form goes first, and the window must keep the pages alive by itself. Turning the
        // page, painting and saving then each need them after the form is gone.
        report_.reset();
        QVERIFY(dlg_->isVisible());
        QTest::mouseClick(dlg_->bbtnProx, Qt::LeftButton);
        QCOMPARE(dlg_->QRPreview1->pageNumber(), 2);
        dlg_->grab();  // paints a page
        dlg_->setSaveFilterIndex(3);
        QVERIFY(dlg_->SalvaArquivo(path(QStringLiteral("depois"))));
    }
};

QTEST_MAIN(PreviewDialogTest)
#include "preview_dialog_test.moc"
