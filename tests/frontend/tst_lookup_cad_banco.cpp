// The bank maintenance window on the sample databases (banks 001 and 104):
// include, change and delete through the standard toolbar, the lookup
// dialog and the confirmations, and the refusals.
#include "frontend/cad_banco.h"
#include "dialogs/dlg_sel_var.h"
#include "history/dm_historico.h"
#include "foundation/dm_main.h"
#include "foundation/dm_simplificado.h"
#include "lookup_fixture.h"
#include "test_installation.h"
#include "platform/ui/message_recorder.h"
#include "platform/ui/modal_answerer.h"
#include "records/dm_cadastros.h"
#include "records/exclusoes.h"
#include "support/correcoes_do_escrituario.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

namespace {

// The bank writer journals nothing: its deletions interface is never called.
class SemExclusoes : public records::Exclusoes {
public:
    // The interface asks for the three overrides, so the bank writer can be built without the real
    // deletions module; each answers false and touches nothing.
    bool GravaExclusao(const TInfoExclusao&, const QList<TInfoExclusao>&, bool, bool) override { return false; }
    bool ExcluiEstabelecimento(const TInfoExclusao&, bool, bool) override { return false; }
    bool ExcluiRegistrosUnidade(const QString&, const QString&, bool) override { return false; }
};

// Compared whole with the recorder's text, carriage return after the prefix included.
const QString kBloqueado =
    QStringLiteral("ATENÇÃO : \rBanco de dados em uso exclusivo por outro usuário, tente mais tarde.");

}  // namespace

// Each test gets its own installation, modules, lookup dialog and form from init, and cleanup
// takes them down again. Clicks go to the form's real buttons; the outcome is read from the
// recorded messages, the form's operation number (0 idle, 1 including) and the bank table in the
// database file.
class TstLookupCadBanco : public QObject {
    Q_OBJECT

    QToolButton* botao(const char* nome) { return form->findChild<QToolButton*>(nome); }
    // The controls are looked up by object name at each call: init makes a new form for each test,
    // and a pointer kept from an earlier one would dangle.
    QPushButton* gravar() { return form->findChild<QPushButton*>("btnGravar"); }
    QLineEdit* codigo() { return form->findChild<QLineEdit*>("edtCdBanco"); }
    QLineEdit* descricao() { return form->findChild<QLineEdit*>("edtDsBanco"); }
    // The helpers take the database file's path, so the table is read and prepared without going
    // through the form under test.
    QString banco() { return inst->pasta() + "KUVE.GDB"; }
    QStringList bancos()
    {
        // One text per bank, such as "104-CAIXA", sorted by that joined text; the expected lists
        // must therefore be in code order.
        return lookuptest::consulta(banco(), "select cod_banco || '-' || descricao from lmorv023 order by 1");
    }

    // Answers the lookup dialog that the next click opens: the row of the
    // bank `banco` is chosen with Enter on the grid.
    void escolheNaConsulta(ui::testing::ModalAnswerer& respostas, const QString& banco)
    {
        // Only registers the answer; it runs later, inside the dialog's own event loop. That is
        // why the code is captured by value. Here `banco` is the parameter, which hides the method
        // of the same name.
        respostas.then([this, banco](QWidget* janela) {
            auto* grade = janela->findChild<QTableView*>("DBGrid1");
            QVERIFY(grade);
            for (int r = 0; r < grade->model()->rowCount(); ++r)
                if (grade->model()->index(r, 0).data().toString() == banco)
                    grade->setCurrentIndex(grade->model()->index(r, 0));
            grade->setFocus();
            QTest::keyClick(grade, Qt::Key_Return);
            // The dialog is the one handed to the form in init. If Enter did not close it, it is
            // rejected here; otherwise the click that opened it would never return and the test
            // would hang instead of failing.
            if (selVar->modalResult() == ui::mrNone)
                selVar->reject();
        });
    }

private slots:
    // Runs before each test. The order matters: the modules take the installation's objects, the
    // cadastros module takes the historico and simplificado ones, and the form takes the cadastros
    // module and the lookup dialog.
    void init()
    {
        inst = std::make_unique<frontend_teste::Instalacao>();
        QVERIFY2(inst->ok(), qPrintable(inst->erro()));
        inst->dm().SetaUsuarioAtual("MORV");
        // Granted to every test by default; semDireitoNaoInclui takes it away again to see the
        // refusal.
        inst->dm().SetaTodosDireitos(true);
        historico = std::make_unique<TdmHistorico>(inst->dm());
        simplificado = std::make_unique<TDmSimplificado>(inst->dm());
        cadastros = std::make_unique<TDmCadastros>(inst->dm(), inst->consultas(), *historico, exclusoes, *simplificado);
        selVar = std::make_unique<TfrmDlgSelVar>(inst->consultas());
        form = std::make_unique<TfrmCadBanco>(inst->dm(), inst->consultas(), *cadastros, *selVar);
        // The unique_ptr owns the form and deletes it in cleanup, so the form must not free itself
        // when it closes.
        form->setLiberaAoFechar(false);
        form->show();
        // Made once the form is on screen, so the texts a test compares begin with its own first
        // action.
        mensagens = std::make_unique<ui::testing::MessageRecorder>();
        QCOMPARE(form->windowTitle(), QString("GKUVE - Cadastro de Bancos"));
        QVERIFY(!codigo()->isEnabled());
        QVERIFY(!form->btnImprimir()->isVisible());
    }
    // Takes things down in the reverse of init's order, so that nothing outlives an object it
    // refers to. Without it, the next init would replace the installation first, while the old
    // form and modules still pointed at it.
    void cleanup()
    {
        mensagens.reset();
        form.reset();
        selVar.reset();
        cadastros.reset();
        simplificado.reset();
        historico.reset();
        inst.reset();
    }

    void incluiBanco()
    {
        QTest::mouseClick(botao("btnIncluir"), Qt::LeftButton);
        QCOMPARE(form->GetOperacao(), 1);
        QVERIFY(codigo()->isEnabled() && gravar()->isVisible());
        QTest::keyClicks(codigo(), "237x");  // three characters at most, capitals
        descricao()->insert("Banco São Paulo");
        QCOMPARE(codigo()->text(), QString("237"));
        QTest::mouseClick(gravar(), Qt::LeftButton);
        // No answer was queued, so the recorder's default one accepts "Confirma ?" and the save
        // goes on.
        QCOMPARE(mensagens->texts(), (QStringList{"Confirma ?", "Gravação efetuada."}));
        // Stored with its accents folded; the form is idle again.
        QCOMPARE(bancos(), (QStringList{"001-BANCO DO BRASIL", "104-CAIXA ECONOMICA FEDERAL", "237-BANCO SAO PAULO"}));
        QCOMPARE(form->GetOperacao(), 0);
        QVERIFY(codigo()->text().isEmpty() && !codigo()->isEnabled() && !gravar()->isVisible());
    }

    void recusaCodigoExistenteECamposVazios()
    {
        QTest::mouseClick(botao("btnIncluir"), Qt::LeftButton);
        codigo()->setText("001");
        // The code is filled in but the description is still empty, which is enough for the first
        // refusal.
        QTest::mouseClick(gravar(), Qt::LeftButton);
        codigo()->setText("001");
        descricao()->setText("OUTRO");
        QTest::mouseClick(gravar(), Qt::LeftButton);
        // "Confirma ?" is in neither place: both checks come before the question, so a refused
        // entry is never put to the clerk for confirmation.
        QCOMPARE(mensagens->texts(), (QStringList{"ATENÇÃO : \rCódigo e Descrição devem ser informados.",
                                                  "ATENÇÃO : \rBanco já cadastrado!\r001-BANCO DO BRASIL"}));
        QCOMPARE(form->GetOperacao(), 1);  // still editing
        QCOMPARE(bancos().size(), 2);
    }

    void alteraBancoEscolhidoNaConsulta()
    {
        ui::testing::ModalAnswerer respostas;
        // The answer must be queued before the click, because the click opens a modal dialog and
        // returns only once that is closed.
        escolheNaConsulta(respostas, "104");
        QTest::mouseClick(botao("btnAlterar"), Qt::LeftButton);
        QCOMPARE(codigo()->text(), QString("104"));
        // The code identifies the row being changed, so only the description is open for editing.
        QVERIFY(!codigo()->isEnabled());
        QVERIFY(descricao()->isEnabled());
        descricao()->setText("CAIXA");
        QTest::mouseClick(gravar(), Qt::LeftButton);
        QCOMPARE(mensagens->texts(), (QStringList{"Confirma ?", "Gravação efetuada."}));
        QCOMPARE(bancos(), (QStringList{"001-BANCO DO BRASIL", "104-CAIXA"}));
    }

    // A bank whose name holds its column's 150 characters (the edit takes
    // 60) is shown whole and saved whole: left alone, or corrected by the
    // clerk in the part he sees. A new bank's name is typed up to the
    // edit's 60.
    void descricaoDoComprimentoDaColunaVoltaInteira_data()
    {
        QTest::addColumn<int>("correcao");
        // The value -1 stands for no edit at all; the test recognises it by `correcao < 0`, so the
        // other rows must carry values from zero up.
        QTest::newRow("left alone") << -1;
        for (const auto& [c, nome] : testsupport::correcoes())
            QTest::newRow(nome) << int(c);
    }
    void descricaoDoComprimentoDaColunaVoltaInteira()
    {
        QFETCH(int, correcao);
        // The repeated text has 24 characters, 168 in seven copies; the first 149 plus the "X"
        // make exactly 150. The "X" at the end shows at once if the last character was lost.
        const QString longa = QStringLiteral("CAIXA ECONOMICA FEDERAL ").repeated(7).left(149) + "X";
        lookuptest::executa(banco(), {"update lmorv023 set descricao = '" + longa + "' where cod_banco = '104'"});
        ui::testing::ModalAnswerer respostas;
        escolheNaConsulta(respostas, "104");
        QTest::mouseClick(botao("btnAlterar"), Qt::LeftButton);
        QCOMPARE(descricao()->text(), longa);
        // The helper edits the field as the clerk would and returns the text the table must then
        // hold, so it has to run before the save.
        const QString esperado = correcao < 0 ? longa : testsupport::corrige(descricao(), testsupport::Correcao(correcao));
        QTest::mouseClick(gravar(), Qt::LeftButton);
        QCOMPARE(mensagens->texts(), (QStringList{"Confirma ?", "Gravação efetuada."}));
        QCOMPARE(bancos(), (QStringList{"001-BANCO DO BRASIL", "104-" + esperado}));

        QTest::mouseClick(botao("btnIncluir"), Qt::LeftButton);
        QVERIFY(descricao()->text().isEmpty());
        // The 60 limit must be back after the long name was shown: of the 150 characters typed,
        // two whole copies (48) and "CAIXA ECONOM" (12) stay.
        testsupport::digita(descricao(), longa);
        QCOMPARE(descricao()->text(), longa.left(60));
    }

    void excluiBancoERecusaBancoComAgencias()
    {
        // Bank 237 has no agency and can go; bank 001 is given one, which must stop its deletion.
        lookuptest::executa(banco(), {"insert into lmorv023 (cod_banco, descricao) values ('237', 'BRADESCO')",
                       "insert into lmorv024 (cod_banco, num_agen, nome_agenc) values ('001', '1234', 'CENTRO')"});
        ui::testing::ModalAnswerer respostas;
        escolheNaConsulta(respostas, "237");
        QTest::mouseClick(botao("btnExcluir"), Qt::LeftButton);
        QCOMPARE(mensagens->texts(), (QStringList{"Excluir BRADESCO ?", "Gravação efetuada."}));
        QCOMPARE(bancos().size(), 2);
        QCOMPARE(form->GetOperacao(), 0);

        mensagens->clear();
        escolheNaConsulta(respostas, "001");
        QTest::mouseClick(botao("btnExcluir"), Qt::LeftButton);
        // The agency check comes after the question: the clerk confirms first and is refused then.
        QCOMPARE(mensagens->texts(),
                 (QStringList{"Excluir BANCO DO BRASIL ?", "ATENÇÃO : \rEsse banco não pode ser excluído pois "
                                                          "existe(m) agência(s) associada(s) a ele."}));
        QCOMPARE(bancos(), (QStringList{"001-BANCO DO BRASIL", "104-CAIXA ECONOMICA FEDERAL"}));

        // Answering the confirmation with "Cancelar" deletes nothing.
        mensagens->clear();
        // Applies to the next message only, so it is set just before the click that asks.
        mensagens->answerNext(ui::mrCancel);
        escolheNaConsulta(respostas, "104");
        QTest::mouseClick(botao("btnExcluir"), Qt::LeftButton);
        QCOMPARE(mensagens->texts(), (QStringList{"Excluir CAIXA ECONOMICA FEDERAL ?"}));
        QCOMPARE(bancos().size(), 2);
    }

    void recusaOperacoesComBloqueioDeFuncao()
    {
        // Puts the lock in the table directly, under a user that is not this installation's, as if
        // someone else held the function.
        lookuptest::executa(banco(), {"insert into SemaforoFuncoes (CdFuncao, Usuario, DtBloqueio) "
                       "values (3001000, 'FFFFFFFF', current_date)"});
        // No dialog answer is queued in this loop, so changing and deleting must be refused before
        // the lookup dialog opens; a dialog here would wait for ever.
        for (const char* nome : {"btnIncluir", "btnAlterar", "btnExcluir"}) {
            mensagens->clear();
            QTest::mouseClick(botao(nome), Qt::LeftButton);
            QCOMPARE(mensagens->texts(), QStringList{kBloqueado});
            QCOMPARE(form->GetOperacao(), 0);
            QVERIFY(!codigo()->isEnabled() && !gravar()->isVisible());
        }
        // Looking up is still allowed, read-only.
        ui::testing::ModalAnswerer respostas;
        escolheNaConsulta(respostas, "001");
        QTest::mouseClick(botao("btnConsultar"), Qt::LeftButton);
        QCOMPARE(descricao()->text(), QString("BANCO DO BRASIL"));
        QVERIFY(descricao()->isReadOnly());
        QCOMPARE(bancos().size(), 2);
    }

    void gravarParadoNadaFazECancelarVoltaAoInicio()
    {
        // The save button is hidden while the form is idle, so its handler is called directly.
        form->GravarClick();
        QVERIFY(mensagens->texts().isEmpty());
        QTest::mouseClick(botao("btnIncluir"), Qt::LeftButton);
        codigo()->setText("341");
        QTest::mouseClick(form->findChild<QPushButton*>("btnCancelar"), Qt::LeftButton);
        QCOMPARE(mensagens->texts(), QStringList{"Cancelar a edição de dados ?"});
        QCOMPARE(form->GetOperacao(), 0);
        QVERIFY(codigo()->text().isEmpty());
    }

    void semDireitoNaoInclui()
    {
        inst->dm().SetaTodosDireitos(false);
        QTest::mouseClick(botao("btnIncluir"), Qt::LeftButton);
        QCOMPARE(mensagens->texts(), QStringList{"ATENÇÃO : \rAcesso não autorizado."});
        QCOMPARE(form->GetOperacao(), 0);
    }

private:
    // Declared in the order they depend on one another, so even without cleanup the form would go
    // first and the installation last. The deletions object is a plain member: it has no state to
    // renew and outlives the module that refers to it.
    std::unique_ptr<frontend_teste::Instalacao> inst;
    SemExclusoes exclusoes;
    std::unique_ptr<TdmHistorico> historico;
    std::unique_ptr<TDmSimplificado> simplificado;
    std::unique_ptr<TDmCadastros> cadastros;
    std::unique_ptr<TfrmDlgSelVar> selVar;
    std::unique_ptr<TfrmCadBanco> form;
    std::unique_ptr<ui::testing::MessageRecorder> mensagens;
};

// The class with Q_OBJECT is declared in this .cpp, so the moc output has to be included after it.
QTEST_MAIN(TstLookupCadBanco)
#include "tst_lookup_cad_banco.moc"
