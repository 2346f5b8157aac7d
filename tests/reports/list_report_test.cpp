// A list report over fixture rows, in each of the three row styles: what
// its pages hold, what its PDF reads, and its no-data path.
#include <QTemporaryDir>
#include <QtTest>

#include "platform/report/preview_widget.h"
#include "platform/ui/message_recorder.h"
#include "platform/report/renderer.h"
#include "report_test_support.h"
#include "reports/preview_dialog.h"
#include "sample_list_report.h"

using namespace reports;
using namespace reports::testing;
using Style = ListReport::RowStyle;

Q_DECLARE_METATYPE(ListReport::RowStyle)

namespace {

const QString kSemDados = QStringLiteral("ATENÇÃO : \rNão existem informações para a geração deste relatório.");

// The header as it reads on page n, in reading order.
QStringList headerTexts(int page)
{
    return {QStringLiteral("SECRETARIA DE ESTADO DA SAÚDE"),
            QStringLiteral("GKUVE Simplificado"),
            QStringLiteral("Página: %1").arg(page),
            QStringLiteral("DEPARTAMENTO DE CADASTRO DE ESTABELECIMENTOS DE SAÚDE"),
            QStringLiteral("Data: 05/10/2014"),
            QStringLiteral("VENTRIX"),
            QStringLiteral("Relação de Estabelecimentos por Município"),
            QStringLiteral("Hora: 15:30:12"),
            QStringLiteral("Seleção: Total"),
            QStringLiteral("Versão: 3.0.40"),
            QStringLiteral("KUVE"),
            QStringLiteral("Nome Fantasia")};
}

void everyRowStyle()
{
    QTest::addColumn<Style>("style");
    QTest::newRow("bound") << Style::Bound;
    QTest::newRow("read ahead") << Style::ReadAhead;
    QTest::newRow("fetch on need") << Style::FetchOnNeed;
}

std::unique_ptr<SampleListReport> makeReport(Style style, QList<QStringList> rows)
{
    auto r = std::make_unique<SampleListReport>(style, std::move(rows));
    r->QRLabel1->setText(QStringLiteral("SECRETARIA DE ESTADO DA SAÚDE"));
    r->QRLabel22->setText(QStringLiteral("DEPARTAMENTO DE CADASTRO DE ESTABELECIMENTOS DE SAÚDE"));
    r->QuickRep1.clock = fixedNow;
    r->Prepara(QStringLiteral("Seleção: Total"));
    return r;
}

}  // namespace

class ListReportTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    std::shared_ptr<RecordingEnvironment> env_;

private slots:
    void init() { env_ = installEnvironment(dir_.path()); }
    void cleanup()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmDlgPreviewRls*>(w))
                delete w;
    }

    void pagesHoldHeaderHeadingsGroupsAndTotals_data() { everyRowStyle(); }

    void pagesHoldHeaderHeadingsGroupsAndTotals()
    {
        QFETCH(Style, style);
        const QList<QStringList> rows = sampleRows(130);
        auto r = makeReport(style, rows);
        QVERIFY(r->QuickRep1.prepare());
        QVERIFY(r->lTemDados);
        const auto pages = r->QuickRep1.store()->pages();
        QVERIFY(pages->pages.size() >= 3);

        // Every page opens with the header and the column headings; the rows
        // follow in order, each municipality opened by its heading and closed
        // by its count; the total closes the last page.
        QStringList body;
        for (int p = 0; p < pages->pages.size(); ++p) {
            const QStringList texts = pages->pageTexts(p);
            const QStringList head = headerTexts(p + 1);
            QCOMPARE(texts.mid(0, head.size()), head);
            body += texts.mid(head.size());
        }
        QStringList expected;
        QString municipio;
        int inGroup = 0;
        for (const QStringList& row : rows) {
            if (row[2] != municipio) {
                if (!municipio.isEmpty())
                    expected << QStringLiteral("Total do município :") << QString::number(inGroup);
                expected << QStringLiteral("Município : ") + row[2];
                municipio = row[2];
                inGroup = 0;
            }
            expected << row[0] << row[1];
            ++inGroup;
        }
        expected << QStringLiteral("Total do município :") << QString::number(inGroup);
        expected << QStringLiteral("Total") << QStringLiteral("130");
        QCOMPARE(body, expected);
        QCOMPARE(r->nLinhas, 130);
    }

    void rowStylesMakeTheSamePages()
    {
        auto bound = makeReport(Style::Bound, sampleRows(130));
        auto ahead = makeReport(Style::ReadAhead, sampleRows(130));
        auto onNeed = makeReport(Style::FetchOnNeed, sampleRows(130));
        for (auto* r : {bound.get(), ahead.get(), onNeed.get()})
            QVERIFY(r->QuickRep1.prepare());
        QVERIFY(*bound->QuickRep1.store()->pages() == *ahead->QuickRep1.store()->pages());
        QVERIFY(*bound->QuickRep1.store()->pages() == *onNeed->QuickRep1.store()->pages());
    }

    void pdfReadsAsTheGoldenText()
    {
        auto r = makeReport(Style::ReadAhead, sampleRows(130));
        QVERIFY(r->QuickRep1.prepare());
        const QString pdf = dir_.filePath(QStringLiteral("lista.pdf"));
        QString error;
        QVERIFY2(report::writePdf(*r->QuickRep1.store()->pages(), pdf, &error), qPrintable(error));
        const QString diff = compareGolden(pdfText(pdf).toUtf8(), QStringLiteral("lista_exemplo.pdf.txt"));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    void onDemandListsEndAtTheFirstRowWithoutFirstText_data()
    {
        QTest::addColumn<Style>("style");
        QTest::addColumn<int>("printed");
        QTest::newRow("bound walks every row") << Style::Bound << 5;
        QTest::newRow("read ahead stops") << Style::ReadAhead << 2;
        QTest::newRow("fetch on need stops") << Style::FetchOnNeed << 2;
    }

    void onDemandListsEndAtTheFirstRowWithoutFirstText()
    {
        QFETCH(Style, style);
        QFETCH(int, printed);
        QList<QStringList> rows = sampleRows(5);
        rows[2][0].clear();
        auto r = makeReport(style, rows);
        QVERIFY(r->QuickRep1.prepare());
        QCOMPARE(r->nLinhas, printed);
        const QStringList texts = r->QuickRep1.store()->pages()->pageTexts(0);
        QCOMPARE(texts.mid(texts.size() - 2), (QStringList{QStringLiteral("Total"), QString::number(printed)}));
    }

    void noDataShowsTheMessageOnceAndOpensNothing_data() { everyRowStyle(); }

    void noDataShowsTheMessageOnceAndOpensNothing()
    {
        QFETCH(Style, style);
        auto r = makeReport(style, {});
        printTo(dir_.filePath(QStringLiteral("nada.pdf")));
        for (bool preview : {true, false}) {
            env_->messages.clear();
            r->Executa(preview, true);
            QCOMPARE(env_->messages, (QList<QPair<int, QString>>{{0, kSemDados}}));
            QVERIFY(!r->lTemDados);
            QVERIFY(r->previews().isEmpty());
            QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("nada.pdf"))));
        }
    }

    void withoutAnEnvironmentTheProgramsMessageBoxSpeaks()
    {
        setEnvironment(nullptr);
        ui::testing::MessageRecorder recorder;
        auto r = makeReport(Style::Bound, {});
        r->Executa(true, true);
        QCOMPARE(recorder.texts(), QStringList{kSemDados});
        QVERIFY(recorder.messages().first().plain);
        QVERIFY(r->previews().isEmpty());
    }

    void headerFollowsTheEdition_data()
    {
        QTest::addColumn<bool>("simplified");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("competence");
        QTest::newRow("simplified") << true << "GKUVE Simplificado" << "";
        QTest::newRow("full") << false << "GKUVE" << "Competência: 09/2014";
    }

    void headerFollowsTheEdition()
    {
        QFETCH(bool, simplified);
        QFETCH(QString, prefix);
        QFETCH(QString, competence);
        env_->simplified = simplified;
        env_->competence = QStringLiteral("09/2014");
        TfrmRlPadrao form;
        QCOMPARE(form.QrsCabec->prefix, prefix);
        QCOMPARE(form.lblCompetencia->text, competence);
        QCOMPARE(form.lblVersao->text, QStringLiteral("Versão: 3.0.40"));
        QCOMPARE(form.QRLabel1->text, env_->authorityLine());
        QVERIFY(form.QuickRep1.prepare());
        const QStringList texts = form.QuickRep1.store()->pages()->pageTexts(0);
        QVERIFY(texts.contains(prefix));
        QCOMPARE(texts.contains(competence), !competence.isEmpty());
    }

    void executedTwiceShowsTheSecondPreparation()
    {
        auto r = makeReport(Style::FetchOnNeed, sampleRows(3));
        r->Executa(true, true);
        QCOMPARE(r->previews().size(), 1);
        r->setRows({{QStringLiteral("7777777"), QStringLiteral("Segunda preparação"), QStringLiteral("LAGARTO")}});
        r->Executa(true, true);
        QCOMPARE(r->previews().size(), 2);
        const QStringList texts = r->previews().last()->QRPreview1->store()->pages()->pageTexts(0);
        QVERIFY(texts.contains(QStringLiteral("Segunda preparação")));
        QVERIFY(!texts.contains(QStringLiteral("2000001")));
    }
};

QTEST_MAIN(ListReportTest)
#include "list_report_test.moc"
