// The lookup dialog on the sample databases: it lists and narrows the rows
// of an establishment, a professional and a domain kind, and hands back the
// chosen row.
#include "dialogs/dlg_sel_var.h"
#include "foundation/dm_consultas.h"
#include "lookup_fixture.h"
#include "test_installation.h"
#include "platform/ui/modal_answerer.h"
#include "platform/ui/modal_result.h"
#include "support/textos_cortados.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QTableView>
#include <QtTest>

namespace {

const QStringList kLinhas = {
    "insert into lmorv004 (unidade_id, kuve, nome_fanta, cnpj, codmungest, statusmov) values "
    "('0000000000000000000000000000001', '1111111', 'CLÍNICA SÃO JOÃO', '11111111000191', '355030', '2')",
    "insert into lmorv004 (unidade_id, kuve, nome_fanta, cpf, codmungest, statusmov) values "
    "('0000000000000000000000000000002', '2222222', 'D''ÁVILA SAÚDE', '52998224725', '330455', '1')",
    "insert into lmorv018 (prof_id, cpf_prof, nome_prof, cod_jux) values "
    "('0000011144477735', '11144477735', 'JOSÉ D''ÁVILA', '898001160660001')",
};

QStringList colunaDaGrade(QTableView* grade, int coluna)
{
    QStringList l;
    for (int r = 0; r < grade->model()->rowCount(); ++r)
        l << grade->model()->index(r, coluna).data().toString();
    return l;
}

QStringList titulos(QTableView* grade)
{
    QStringList l;
    for (int c = 0; c < grade->model()->columnCount(); ++c)
        l << grade->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return l;
}

// The captions of the grid that are drawn (wholly or partly) outside the
// part of the header the clerk sees, with where each one's text lies.
QStringList titulosForaDeVista(QTableView* grade)
{
    QHeaderView* cabecalho = grade->horizontalHeader();
    const int visivel = cabecalho->viewport()->width();
    QStringList fora;
    for (int c = 0; c < grade->model()->columnCount(); ++c) {
        const QString titulo = grade->model()->headerData(c, Qt::Horizontal).toString();
        QStyleOptionHeader opt;
        opt.initFrom(cabecalho);
        opt.rect = QRect(cabecalho->sectionViewportPosition(c), 0, cabecalho->sectionSize(c), cabecalho->height());
        opt.text = titulo;
        opt.textAlignment = cabecalho->defaultAlignment();
        const QRect rotulo = cabecalho->style()->subElementRect(QStyle::SE_HeaderLabel, &opt, cabecalho);
        const QSize tamanho(cabecalho->fontMetrics().horizontalAdvance(titulo), cabecalho->fontMetrics().height());
        const QRect texto = QStyle::alignedRect(cabecalho->layoutDirection(), opt.textAlignment, tamanho, rotulo);
        if (texto.left() < 0 || texto.right() >= visivel)
            fora << QStringLiteral("%1 at %2..%3 of %4").arg(titulo).arg(texto.left()).arg(texto.right()).arg(visivel);
    }
    return fora;
}

}  // namespace

class TstLookupSelVar : public QObject {
    Q_OBJECT

    // Runs `corpo` while the dialog is up; a failing check inside it still
    // ends the dialog (cancelled) so that exec() returns.
    void enquantoAberto(ui::testing::ModalAnswerer& respostas, std::function<void()> corpo)
    {
        respostas.then([this, corpo](QWidget*) {
            corpo();
            if (dlg->modalResult() == ui::mrNone)
                dlg->reject();
        });
    }

private slots:
    void init()
    {
        inst = std::make_unique<frontend_teste::Instalacao>();
        QVERIFY2(inst->ok(), qPrintable(inst->erro()));
        lookuptest::executa(inst->pasta() + "KUVE.GDB", kLinhas);
        dlg = std::make_unique<TfrmDlgSelVar>(inst->consultas());
        grade = dlg->findChild<QTableView*>("DBGrid1");
        edt = dlg->findChild<QLineEdit*>("edtPesquisa");
        btn = dlg->findChild<QPushButton*>("btnPesquisar");
        abas = dlg->findChild<QTabBar*>("tbCtrlPesquisa");
        QVERIFY(grade && edt && btn && abas);
    }
    void cleanup()
    {
        dlg.reset();
        inst.reset();
    }

    void estabelecimentoListadoFiltradoEEscolhido()
    {
        QVERIFY(dlg->Prepara(1001000));
        QCOMPARE(dlg->windowTitle(), QString("Estabelecimentos"));
        QCOMPARE(titulos(grade), (QStringList{"KUVE", "NOME"}));
        QCOMPARE(colunaDaGrade(grade, 1),
                 (QStringList{"CLINICA DE AMOSTRA", "CLÍNICA SÃO JOÃO", "D'ÁVILA SAÚDE"}));
        QCOMPARE(grade->columnWidth(0), 75);

        QString codigo;
        TInfoRl info;
        ui::testing::ModalAnswerer respostas;
        enquantoAberto(respostas, [&] {
            QVERIFY(dlg->findChild<QGroupBox*>("paPesquisa")->isVisible());
            QCOMPARE(abas->count(), 5);
            QTRY_VERIFY(edt->hasFocus());  // activation is asynchronous under load
            // Typed letters become capitals; the search narrows the rows.
            QTest::keyClicks(edt, "s");
            edt->insert("ão");
            QCOMPARE(edt->text(), QString("SÃO"));
            QTest::mouseClick(btn, Qt::LeftButton);
            QCOMPARE(colunaDaGrade(grade, 1), QStringList{"CLÍNICA SÃO JOÃO"});
            QCOMPARE(dlg->argumentos().CampoPesquisa, 1);
            QCOMPARE(dlg->argumentos().Param1, QString("SÃO"));
            // A quote is a character like any other.
            edt->setText("D'ÁV");
            QTest::keyClick(edt, Qt::Key_Return);
            QCOMPARE(colunaDaGrade(grade, 1), QStringList{"D'ÁVILA SAÚDE"});
            // An empty box lists every row again.
            edt->clear();
            QTest::mouseClick(btn, Qt::LeftButton);
            QCOMPARE(grade->model()->rowCount(), 3);
            // Tab "CPF", Enter on the grid chooses the row.
            abas->setCurrentIndex(3);
            edt->setText("52998224725");
            QTest::mouseClick(btn, Qt::LeftButton);
            QCOMPARE(dlg->argumentos().CampoPesquisa, 4);
            grade->setFocus();
            grade->setCurrentIndex(grade->model()->index(0, 0));
            QTest::keyClick(grade, Qt::Key_Return);
        });
        QCOMPARE(dlg->exec(), int(ui::mrOk));
        dlg->GetCodigo(codigo);
        QCOMPARE(codigo, QString("0000000000000000000000000000002"));
        QCOMPARE(dlg->GetNome(), QString("D'ÁVILA SAÚDE"));
        dlg->CarregaInfo(1001000, info);
        QCOMPARE(info.valor3, QString("2222222"));
    }

    void profissionalEscolhidoPorDuploClique()
    {
        QVERIFY(dlg->Prepara(1002000));
        QCOMPARE(titulos(grade), (QStringList{"CPF", "NOME", "JUX"}));
        QCOMPARE(colunaDaGrade(grade, 1), (QStringList{"JOSÉ D'ÁVILA", "PROFISSIONAL DE AMOSTRA"}));
        ui::testing::ModalAnswerer respostas;
        enquantoAberto(respostas, [&] {
            QCOMPARE(abas->count(), 3);
            abas->setCurrentIndex(2);  // "JUX"
            edt->setText("8980");
            QTest::mouseClick(btn, Qt::LeftButton);
            QCOMPARE(dlg->argumentos().Param2, QString("8980"));
            QCOMPARE(grade->model()->rowCount(), 1);
            const QRect celula = grade->visualRect(grade->model()->index(0, 1));
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
            QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
        });
        QCOMPARE(dlg->exec(), int(ui::mrOk));
        QCOMPARE(dlg->GetCodigo(), QString("11144477735"));
        TInfoRl info;
        dlg->CarregaInfo(1002000, info);
        QCOMPARE(info.valor1, QString("0000011144477735"));  // the professional's key
        QCOMPARE(info.valor2, QString("JOSÉ D'ÁVILA"));
    }

    // A kind's width (75 pixels for a CPF) gives way to the whole code, and
    // the dialog grows with it; nothing else in the dialog is cut.
    void colunasMostramOCodigoInteiro()
    {
        QVERIFY(dlg->Prepara(1002000));
        ui::testing::ModalAnswerer respostas;
        enquantoAberto(respostas, [&] {
            const QStringList cortes = testsupport::textosCortados(dlg.get());
            QVERIFY2(cortes.isEmpty(), qPrintable(cortes.join("\n")));
            QVERIFY(grade->columnWidth(0) > 75);
            int soma = 0;
            for (int c = 0; c < grade->model()->columnCount(); ++c)
                soma += grade->columnWidth(c);
            QCOMPARE(dlg->width(), qMax(464, soma + 14));
        });
        dlg->exec();
    }

    void dominioFiltradoEEscCancela()
    {
        QVERIFY(dlg->Prepara(1001150));
        QCOMPARE(dlg->windowTitle(), QString("Ocupações"));
        QCOMPARE(grade->model()->rowCount(), 5);
        ui::testing::ModalAnswerer respostas;
        enquantoAberto(respostas, [&] {
            edt->setText("2251");  // tab "Código": the occupation code
            QTest::mouseClick(btn, Qt::LeftButton);
            QCOMPARE(colunaDaGrade(grade, 1), QStringList{"MEDICO CLINICO (AMOSTRA)"});
            QTest::keyClick(grade, Qt::Key_Escape);
        });
        QCOMPARE(dlg->exec(), int(ui::mrCancel));
        QCOMPARE(dlg->GetCodigo(), QString());
    }

    void semAbasSemPainelELarguraDasColunas()
    {
        QVERIFY(dlg->Prepara(1001380));
        QCOMPARE(dlg->windowTitle(), QString("Bancos"));
        QCOMPARE(colunaDaGrade(grade, 0), (QStringList{"001", "104"}));
        ui::testing::ModalAnswerer respostas;
        enquantoAberto(respostas, [&] {
            QVERIFY(!dlg->findChild<QGroupBox*>("paPesquisa")->isVisible());
            QCOMPARE(dlg->width(), 75 + 425 + 14);
        });
        dlg->exec();
        // A narrow kind keeps the minimum width.
        dlg->Prepara(1001420);
        enquantoAberto(respostas, [&] {
            QCOMPARE(dlg->width(), 464);
        });
        dlg->exec();
    }

    void filtrosDoChamadorFicamNaPesquisa()
    {
        dlg->Prepara(1003004);
        dlg->DefineFiltros("1", "", "");
        QCOMPARE(dlg->windowTitle(), QString("Habilitações Federais"));
        edt->setText("X");
        dlg->Pesquisa();
        QCOMPARE(dlg->argumentos().Param1, QString("1"));
        QCOMPARE(dlg->argumentos().Param2, QString("X"));
        // The browsed-only mapping: a double click chooses nothing.
        dlg->Prepara(1003016);
        dlg->DBGrid1DblClick();
        QCOMPARE(dlg->modalResult(), int(ui::mrNone));
    }

    // A search keeps the chosen tab, and the shown dialog may be resized.
    void pesquisaMantemAAbaEJanelaRedimensionavel()
    {
        QVERIFY(dlg->Prepara(1001000));
        ui::testing::ModalAnswerer respostas;
        enquantoAberto(respostas, [&] {
            abas->setCurrentIndex(2);  // "CNPJ"
            edt->setText("11111111000191");
            QTest::mouseClick(btn, Qt::LeftButton);
            QCOMPARE(grade->model()->rowCount(), 1);
            QCOMPARE(abas->currentIndex(), 2);
            edt->clear();
            QTest::mouseClick(btn, Qt::LeftButton);
            QCOMPARE(abas->currentIndex(), 2);
            QVERIFY(dlg->minimumSize() != dlg->maximumSize());
            const QSize antes = dlg->size();
            dlg->resize(antes + QSize(120, 80));
            QCOMPARE(dlg->size(), antes + QSize(120, 80));
        });
        dlg->exec();
    }

    // With no row to list (the consistency messages before their catalogue
    // is loaded), the grid still has the kind's captions, not the raw
    // column names of the query or those of the kind shown before.
    void gradeVaziaTemSeusTitulos()
    {
        QVERIFY(dlg->Prepara(1001000));
        QVERIFY(!dlg->Prepara(3005000));
        QCOMPARE(grade->model()->rowCount(), 0);
        QCOMPARE(titulos(grade), (QStringList{"CÓDIGO", "NOME", "DESCRIÇÃO"}));
    }

    // A description as long as the catalogue's longest makes its column far
    // wider than the grid: each caption is still in sight when the list of
    // messages first shows.
    void titulosVisiveisNaPrimeiraExibicao()
    {
        const QString longa = QString("MENSAGEM DE CONSISTÊNCIA QUE EXPLICA O QUE CORRIGIR ").repeated(3).left(148);
        lookuptest::executa(inst->pasta() + "KUVE.GDB",
                            {"insert into mensagem (cod_mens, mensagem, descricao) values ('0014', "
                             "'Estab. indiv c/ atend PUV sem dados bancários', '" + longa + "')",
                             "insert into mensagem (cod_mens, mensagem, descricao) values ('0018', "
                             "'Existe outro estabelecimento com mesmo CNPJ', '')"});
        QVERIFY(dlg->Prepara(3005000));
        ui::testing::ModalAnswerer respostas;
        QStringList fora;
        enquantoAberto(respostas, [&] {
            QVERIFY(grade->columnWidth(2) > grade->viewport()->width());
            fora = titulosForaDeVista(grade);
        });
        dlg->exec();
        QVERIFY2(fora.isEmpty(), qPrintable(fora.join("\n")));
    }

private:
    std::unique_ptr<frontend_teste::Instalacao> inst;
    std::unique_ptr<TfrmDlgSelVar> dlg;
    QTableView* grade = nullptr;
    QLineEdit* edt = nullptr;
    QPushButton* btn = nullptr;
    QTabBar* abas = nullptr;
};

QTEST_MAIN(TstLookupSelVar)
#include "tst_lookup_sel_var.moc"
