// The report option dialogs: filter items and their kinds per code, the
// warnings of two codes, what a search writes into the selection box, and
// what GetSelecao hands back.
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "platform/ui/mensagem.h"
#include "platform/ui/modal_answerer.h"
#include "reports/dlg_opcoes_relatorio.h"

using namespace reports;

namespace {

// A lookup that answers one row and records what it was asked.
struct PesquisaFalsa {
    // Kind and filter of each search, in call order; a cancelled search is recorded too.
    QList<QPair<int, QString>> pedidos;
    ResultadoPesquisa resposta;
    // What the lookup returns. The row is handed over even when this is false, so a cancel test
    // also shows that the dialog ignores a filled row.
    bool confirma = true;
    // The lambda keeps a pointer to this object and reads the answer at search time: a test may
    // change `resposta` or `confirma` after building the dialog, but the object must outlive the
    // dialog and stay at its address.
    Pesquisador funcao()
    {
        return [this](int tipo, const QString& filtro, ResultadoPesquisa& r) {
            pedidos << qMakePair(tipo, filtro);
            r = resposta;
            return confirma;
        };
    }
};

}  // namespace

// Drives the dialogs through their public widgets, with both outside contacts replaced: searches
// go to `m_p`, messages to `m_mensagens`. Qt Test calls init and cleanup around every test and
// every data row, so nothing recorded carries over.
class TstDlgOpcoes : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void itensPorCodigo_data();
    void itensPorCodigo();
    void fichasDiretoNaImpressoraAvisaAntes();
    void estabelecimentoMostraCodigoENome();
    void gestaoEProfissionaisDevolvemSeuIndice();
    void explicacaoDosCodigosAoConfirmar();
    void enterNoOkFocadoConfirmaUmaVez();
    void pesquisaCanceladaDeixaVazio();
    void classificacaoFiltradaPeloServico();
    void equipesGuardaMunicipioDoSegmento();
    void profissionalGuardaPrimeiroValor();

private:
    QStringList m_mensagens;
    PesquisaFalsa m_p;
};

void TstDlgOpcoes::init()
{
    m_mensagens.clear();
    // Assigned in place, which keeps the address the lookup lambdas capture, and sets `confirma`
    // back to true after a test that cancelled.
    m_p = PesquisaFalsa{};
    // Answers every message with Ok on the spot and keeps its text, so the tests can check both
    // what was said and when.
    ui::setMessageResponder([this](const ui::MessageRequest& r) {
        m_mensagens << r.text;
        return int(ui::mrOk);
    });
}

// Drops the responder, which holds a pointer to this object.
void TstDlgOpcoes::cleanup() { ui::setMessageResponder({}); }

// `itens` and `tipos` are parallel: the kind at a position belongs to the item at the same
// position. For 2012095, "CBO" at index 3 searches with kind 1001150.
void TstDlgOpcoes::itensPorCodigo_data()
{
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QStringList>("itens");
    QTest::addColumn<QStringList>("tipos");
    QTest::newRow("2011010") << 2011010 << QStringList{"Total", "Estabelecimento", "Município"}
                             << QStringList{"T", "1001000", "1001111"};
    QTest::newRow("2012095") << 2012095 << QStringList{"Total", "Estabelecimento", "Município", "CBO"}
                             << QStringList{"T", "1001000", "1001111", "1001150"};
    QTest::newRow("2011180") << 2011180 << QStringList{"Total", "Município"} << QStringList{"T", "1001111"};
    QTest::newRow("2015000") << 2015000 << QStringList{"Total", "Mantenedora", "Estabelecimento", "Município"}
                             << QStringList{"T", "1003000", "1001000", "1001111"};
    QTest::newRow("2012000") << 2012000 << QStringList{"Município", "Estabelecimento", "Profissional"}
                             << QStringList{"1001111", "1001000", "1002000"};
    // The four items share one kind, so the kind alone cannot tell them apart; the chosen index
    // does, as gestaoEProfissionaisDevolvemSeuIndice checks.
    QTest::newRow("2011170") << 2011170 << QStringList{"Todas", "Estadual", "Municipal", "Dupla"}
                             << QStringList{"1001111", "1001111", "1001111", "1001111"};
    QTest::newRow("2012300") << 2012300 << QStringList{"Total", "Profissional"} << QStringList{"T", "1002000"};
    // A code with no list of its own still offers "Total".
    QTest::newRow("outro") << 1234567 << QStringList{"Total"} << QStringList{"T"};
}

void TstDlgOpcoes::itensPorCodigo()
{
    QFETCH(int, codigo);
    QFETCH(QStringList, itens);
    QFETCH(QStringList, tipos);
    TfrmDlgInfoRlOp dlg(m_p.funcao());
    dlg.Prepara(codigo);
    QCOMPARE(dlg.windowTitle(), QString("Relatório - Informações"));
    QCOMPARE(dlg.rdgFiltrosRl->itens(), itens);
    QCOMPARE(dlg.lista1(), tipos);
    QCOMPARE(dlg.rdgFiltrosRl->itemIndex(), 0);
    // "Total" searches nothing and hands back its kind with no key.
    dlg.btnPesqClick();
    QString tipo, chave, sel, radioProf, radio;
    dlg.GetSelecao(tipo, chave, sel, radioProf, radio);
    QCOMPARE(tipo, tipos.first());
    // The first item is not "Total" for 2012000 and 2011170; there the click does search, gets the
    // blank row of the fresh lookup, and only the kind is checked.
    if (tipo == "T")
        QVERIFY(m_p.pedidos.isEmpty());
    // None of the codes in the table may raise a warning, either while preparing or while
    // searching.
    QVERIFY(m_mensagens.isEmpty());
}

// The warning comes from Prepara itself, before the dialog is shown.
void TstDlgOpcoes::fichasDiretoNaImpressoraAvisaAntes()
{
    TfrmDlgInfoRlOp dlg(m_p.funcao());
    dlg.Prepara(2011080);
    QCOMPARE(m_mensagens, QStringList{"ATENÇÃO : \rEssa opção envia o relatório direto para a impressora !"});
    QCOMPARE(dlg.windowTitle(), QString("Fichas Estab. (Direto na Impressora)"));
}

void TstDlgOpcoes::estabelecimentoMostraCodigoENome()
{
    TfrmDlgInfoRlOp dlg(m_p.funcao());
    dlg.Prepara(2011010);
    dlg.rdgFiltrosRl->clicaItem(1);
    // Thirteen digits: the box drops the first six, 355030, and shows the remaining 2077485 before
    // the name.
    m_p.resposta.codigo = "3550302077485";
    m_p.resposta.nome = "CLINICA";
    dlg.btnPesqClick();
    QCOMPARE(m_p.pedidos.first().first, 1001000);
    QCOMPARE(dlg.edtInfoAdicional->text(), QString("2077485 - CLINICA"));
    // A municipality shows its code and name.
    dlg.rdgFiltrosRl->clicaItem(2);
    // Changing the item empties the box, so a clinic found earlier cannot pass for a municipality.
    QVERIFY(dlg.edtInfoAdicional->text().isEmpty());
    m_p.resposta.codigo = "355030";
    m_p.resposta.nome = "SÃO PAULO";
    dlg.btnPesqClick();
    QCOMPARE(dlg.edtInfoAdicional->text(), QString("355030 - SÃO PAULO"));
    QString tipo, chave, sel, radioProf, radio;
    dlg.GetSelecao(tipo, chave, sel, radioProf, radio);
    // The last value is the index of the chosen item, 2 for "Município"; the professional index
    // stays empty for this code.
    QCOMPARE((QStringList{tipo, chave, sel, radioProf, radio}),
             (QStringList{"1001111", "355030", "355030 - SÃO PAULO", "", "2"}));
}

// The output strings are shared by the three blocks, so GetSelecao must overwrite what the
// previous dialog left in them.
void TstDlgOpcoes::gestaoEProfissionaisDevolvemSeuIndice()
{
    QString tipo, chave, sel, radioProf, radio;
    {
        TfrmDlgInfoRlOp dlg(m_p.funcao());
        dlg.Prepara(2011200);
        // The dialog is never shown here, so isVisible would be false regardless; isVisibleTo
        // tells whether the group would appear along with its dialog.
        QVERIFY(dlg.rdgFiltroGestao->isVisibleTo(&dlg));
        dlg.rdgFiltroGestao->clicaItem(2);
        dlg.GetSelecao(tipo, chave, sel, radioProf, radio);
        QCOMPARE(radio, QString("2"));
        QCOMPARE(radioProf, QString());
    }
    {
        TfrmDlgInfoRlOp dlg(m_p.funcao());
        dlg.Prepara(2012000);
        QVERIFY(dlg.rdgFiltrosProf->isVisibleTo(&dlg));
        QVERIFY(!dlg.rdgFiltroGestao->isVisibleTo(&dlg));
        dlg.rdgFiltrosProf->clicaItem(1);
        dlg.GetSelecao(tipo, chave, sel, radioProf, radio);
        QCOMPARE(radioProf, QString("1"));
        // The professional group has its own index: choosing in it leaves the main filter on its
        // first item, whose kind is 1001111.
        QCOMPARE(tipo, QString("1001111"));
    }
    {
        TfrmDlgInfoRlOp dlg(m_p.funcao());
        dlg.Prepara(2011170);
        dlg.rdgFiltrosRl->clicaItem(3);
        dlg.GetSelecao(tipo, chave, sel, radioProf, radio);
        QCOMPARE(radio, QString("3"));
    }
}

void TstDlgOpcoes::explicacaoDosCodigosAoConfirmar()
{
    TfrmDlgInfoRlOp dlg(m_p.funcao());
    dlg.Prepara(2011201);
    QVERIFY(m_mensagens.isEmpty());
    // Queued before exec, which blocks; the click is delivered once the dialog's own event loop
    // runs. The explanation must come from this confirmation, as the list was still empty after
    // Prepara.
    QTimer::singleShot(0, dlg.suiBtnGravar(), &QPushButton::click);
    QCOMPARE(dlg.exec(), int(ui::mrOk));
    QCOMPARE(m_mensagens.size(), 1);
    QVERIFY(m_mensagens.first().startsWith("ATENÇÃO : \r\rKUVE On-line => "));
    QVERIFY(m_mensagens.first().endsWith("KUVE Válidos => KUVE disponíveis no site KUVE para consulta (Desativados ou não)."));
}

// Enter on the focused "Ok" confirms once (this code explains its codes on
// each press); Enter in the box of the chosen item confirms nothing.
void TstDlgOpcoes::enterNoOkFocadoConfirmaUmaVez()
{
    TfrmDlgInfoRlOp dlg(m_p.funcao());
    dlg.Prepara(2011201);
    int cliques = 0;
    connect(dlg.suiBtnGravar(), &QPushButton::clicked, this, [&cliques] { ++cliques; });
    bool focado = false;
    ui::testing::ModalAnswerer respostas;
    // This step runs while exec is blocking, with the dialog open, since key presses need a real
    // focus widget.
    respostas.then([&](QWidget*) {
        dlg.edtInfoAdicional->setFocus();
        QTest::keyClick(dlg.edtInfoAdicional, Qt::Key_Return);
        QCOMPARE(cliques, 0);
        dlg.suiBtnGravar()->setFocus();
        // Noted now because the dialog is closed by the time the result can be checked after exec.
        focado = dlg.suiBtnGravar()->hasFocus();
        QTest::keyClick(dlg.suiBtnGravar(), Qt::Key_Return);
        // Without a result exec would never return and the test would hang; rejecting ends it with
        // a value other than mrOk, which fails the comparison.
        if (dlg.modalResult() == ui::mrNone)
            dlg.reject();  // Enter pressed nothing: the check below tells
    });
    QCOMPARE(dlg.exec(), int(ui::mrOk));
    QVERIFY(focado);
    // A second click would mean that one key press was handled twice, for instance by the button
    // and again by the dialog.
    QCOMPARE(cliques, 1);
    QCOMPARE(m_mensagens.size(), 1);
}

void TstDlgOpcoes::pesquisaCanceladaDeixaVazio()
{
    TfrmDlgInfoRlOp dlg(m_p.funcao());
    dlg.Prepara(2011010);
    dlg.rdgFiltrosRl->clicaItem(1);
    m_p.resposta.codigo = "3550302077485";
    // The first search succeeds, so the cancelled one after it has a selection to clear; both the
    // stored code and the box must end up empty.
    dlg.btnPesqClick();
    m_p.confirma = false;
    dlg.btnPesqClick();
    QVERIFY(dlg.CodigoSelecionado.isEmpty());
    QVERIFY(dlg.edtInfoAdicional->text().isEmpty());
}

void TstDlgOpcoes::classificacaoFiltradaPeloServico()
{
    TfrmDlgRlEquipesSrvClas dlg(m_p.funcao());
    // Set before show, as the title checked afterwards depends on it.
    dlg.CodigoRelatorio = 2011140;
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QString("Rel. de Estabelecimentos por Serviços Especializados"));
    m_p.resposta = {"121", "DIAGNÓSTICO POR IMAGEM", {}};
    dlg.btnPesqSrvEsp->click();
    m_p.resposta = {"002", "ULTRASSONOGRAFIA", {}};
    dlg.btnPesqClassSrvEsp->click();
    // The service search has no filter; the classification search is filtered by the code just
    // chosen, "121".
    QCOMPARE(m_p.pedidos, (QList<QPair<int, QString>>{{1001270, ""}, {10213155, "121"}}));
    QString s, ds, c, dc;
    dlg.GetSelecao(s, ds, c, dc);
    QCOMPARE((QStringList{s, ds, c, dc}), (QStringList{"121", "DIAGNÓSTICO POR IMAGEM", "002", "ULTRASSONOGRAFIA"}));
    // A cancelled search empties its own code and box only.
    m_p.confirma = false;
    dlg.btnPesqClassSrvEsp->click();
    dlg.GetSelecao(s, ds, c, dc);
    QCOMPARE((QStringList{s, ds, c, dc}), (QStringList{"121", "DIAGNÓSTICO POR IMAGEM", "", ""}));
    dlg.hide();
    TfrmDlgRlEquipesSrvClas outro(m_p.funcao());
    outro.CodigoRelatorio = 2013000;
    outro.show();
    QCOMPARE(outro.windowTitle(), QString("Serviços/Classificação por Grupo de CBO"));
}

// A segment hands back three parts: its code "01" as the key, the municipality from `valor3` as
// the extra value, and only its name as the text, without the code in front.
void TstDlgOpcoes::equipesGuardaMunicipioDoSegmento()
{
    TfrmDlgRlEquipes dlg(m_p.funcao());
    dlg.Prepara(2020080);
    QCOMPARE(dlg.rdgFiltrosRl->itens(),
             (QStringList{"Todos", "Município", "Segmento", "Estabelecimento", "Tipo de Equipe"}));
    QCOMPARE(dlg.lista1(), (QStringList{"0", "1001110", "1001370", "1001000", "1001420"}));
    dlg.rdgFiltrosRl->clicaItem(2);
    m_p.resposta.codigo = "01";
    m_p.resposta.nome = "SEGMENTO CENTRO";
    m_p.resposta.info.valor3 = "355030";
    dlg.btnPesqClick();
    QString tipo, chave, extra, sel, radioProf;
    dlg.GetSelecao(tipo, chave, extra, sel, radioProf);
    QCOMPARE((QStringList{tipo, chave, extra, sel, radioProf}),
             (QStringList{"1001370", "01", "355030", "SEGMENTO CENTRO", ""}));
}

// The key comes from `valor1`, here the sixteen-digit "0000052998224725", while the box shows the
// eleven-digit `codigo` with the name. Mixing up the two would still look right on screen, so both
// are compared.
void TstDlgOpcoes::profissionalGuardaPrimeiroValor()
{
    TfrmDlgRlProfissional dlg(m_p.funcao());
    dlg.Prepara(2012600);
    QCOMPARE(dlg.rdgFiltrosRl->itens(), (QStringList{"Todos", "Profissional"}));
    dlg.rdgFiltrosRl->clicaItem(1);
    m_p.resposta.codigo = "52998224725";
    m_p.resposta.nome = "JOSÉ";
    m_p.resposta.info.valor1 = "0000052998224725";
    dlg.btnPesqClick();
    QString tipo, chave, sel;
    dlg.GetSelecao(tipo, chave, sel);
    QCOMPARE((QStringList{tipo, chave, sel}), (QStringList{"1002000", "0000052998224725", "52998224725 - JOSÉ"}));
}

// Supplies main with a GUI application for the widgets. The moc output is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstDlgOpcoes)
#include "dlg_opcoes_test.moc"
