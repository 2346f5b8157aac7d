#include <QFrame>
#include <QLabel>
#include <QtTest>

#include "platform/ui/about_box.h"
#include "platform/ui/modal_answerer.h"
#include "platform/ui/scrolling_text.h"

using namespace ui;
using ui::testing::ModalAnswerer;

class TstAboutBox : public QObject {
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void levelNames();
    void closesOnClickOrEscape_data();
    void closesOnClickOrEscape();
    void textScrollsInALoop();
};

void TstAboutBox::lines_data()
{
    QTest::addColumn<bool>("simplificado");
    QTest::addColumn<QString>("indgestor");
    QTest::addColumn<QString>("programa");
    QTest::addColumn<QString>("gestor");
    QTest::addColumn<QString>("local");
    QTest::addColumn<QString>("identificador");

    QTest::newRow("state manager")
        << true << "1" << "Programa GKUVE Simplificado Versão 3.0.40"
        << "Gestor: Secretaria Estadual" << "Minas Gerais - MG"
        << "Identificador do gestor : SES MG";
    QTest::newRow("municipal manager")
        << false << "3" << "Programa GKUVE Versão 3.0.40"
        << "Gestor: Secretaria Municipal" << "Município : 310620 - Belo Horizonte - MG"
        << "Identificador do gestor : SES MG";
    QTest::newRow("empty manager")
        << true << "" << "Programa GKUVE Simplificado Versão 3.0.40"
        << "Gestor: " << "Município :  -  - " << "Identificador do gestor : ";
}

void TstAboutBox::lines()
{
    QFETCH(bool, simplificado);
    QFETCH(QString, indgestor);
    QFETCH(QString, programa);
    QFETCH(QString, gestor);
    QFETCH(QString, local);
    QFETCH(QString, identificador);

    DadosSobre d;
    d.simplificado = simplificado;
    d.indgestor = indgestor;
    if (!indgestor.isEmpty()) {
        d.siglaEst = QStringLiteral("MG");
        d.codMun = QStringLiteral("310620");
        d.nomeGestor = QStringLiteral("SES MG");
        d.nomeUF = QStringLiteral("Minas Gerais");
        d.nomeMunicipio = QStringLiteral("Belo Horizonte");
    }
    const QStringList lines = LinhasSobre(d);
    const int at = lines.indexOf(programa);
    QVERIFY2(at > 0, qPrintable(lines.join(QLatin1Char('|'))));
    QVERIFY(lines.at(at - 1).isEmpty() == false);
    QCOMPARE(lines.mid(at, 5),
             (QStringList{programa, QString(), gestor, local, identificador}));
    QCOMPARE(lines.at(at + 5), QString());
    QCOMPARE(lines.last(), QStringLiteral("Agosto/2014"));
}

void TstAboutBox::levelNames()
{
    const QStringList expected{
        "Secretaria Municipal P. Gestão", "Secretaria Estadual", "Região de Saúde",
        "Secretaria Municipal", "Módulo Assistencial", "Distrito Sanitário", QString(),
        "Secretaria Municipal Pleno", "Capital", "Microrregião"};
    for (int code = 0; code <= 9; ++code)
        QCOMPARE(NomeNivelGestor(QString::number(code)), expected.at(code));
    QCOMPARE(NomeNivelGestor(QStringLiteral("10")), QString());
}

void TstAboutBox::closesOnClickOrEscape_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("escape") << QStringLiteral("escape");
    QTest::newRow("text") << QStringLiteral("pnlTexto");
    QTest::newRow("picture") << QStringLiteral("imgSobre");
    QTest::newRow("panel") << QStringLiteral("pnlSobre");
}

void TstAboutBox::closesOnClickOrEscape()
{
    QFETCH(QString, how);
    TfrmDlgSobre box{DadosSobre{}};
    QCOMPARE(box.size(), QSize(470, 176));
    QCOMPARE(box.findChild<ScrollingTextPanel*>(QStringLiteral("pnlTexto"))->size(), QSize(433, 123));
    ModalAnswerer driver;
    driver.then([&](QWidget* w) {
        if (how == QLatin1String("escape"))
            QTest::keyClick(w, Qt::Key_Escape);
        else
            QTest::mouseClick(w->findChild<QWidget*>(how), Qt::LeftButton, {}, QPoint(1, 1));
    });
    box.exec();
    QCOMPARE(driver.pending(), 0);
    QVERIFY(!box.isVisible());
}

void TstAboutBox::textScrollsInALoop()
{
    TfrmDlgSobre box{DadosSobre{}};
    ScrollingTextPanel* text = box.texto();
    QVERIFY(text->cycle());
    QVERIFY(text->isActive());
    box.show();
    const int travel = text->height() + text->lines().size() * text->fontMetrics().lineSpacing();
    for (int i = 0; i < travel; ++i)
        text->step();
    QCOMPARE(text->offset(), travel);
    text->step();
    QCOMPARE(text->offset(), 0);
    QVERIFY(text->isActive());
    box.hide();
}

QTEST_MAIN(TstAboutBox)
#include "tst_about_box.moc"
