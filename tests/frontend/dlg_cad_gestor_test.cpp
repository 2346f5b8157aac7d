// The manager wizard on the register fixture: its steps and messages, the
// rows the finish writes, a finish that fails writing nothing, and the
// main window's code 4001000.
#include "records/save_environment.h"

#include "aplicacao_gtest.h"

#include "frontend/dlg_cad_gestor.h"
#include "frontend/frm_main.h"
#include "frontend/radio_grupo.h"
#include "platform/ui/message_recorder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace gravacao;
using ui::testing::MessageRecorder;

namespace {

// Drives the manager wizard through its own widgets and compares the step it stands on, its
// messages and the database rows with what is expected. The fixture seeds three municipalities
// with different pact and origin flags, clears the stored configuration and builds a wizard with a
// fixed computer inventory. Helpers answer a step and press the forward button, so a test can walk
// straight to the step it cares about. They act on whatever wizard dlg points at, which the last
// test redirects to the one opened by the main window.
const QString kCepSaoPaulo = "01310100";  // 355030: management pact, not full origin
const QString kCepCampinas = "13010000";  // 350950: no pact, full origin
const QString kCepRio = "20040000";       // 330455: no pact, not full origin

// The members are public because the table of refusals changes fields through an Assistente&
// inside lambdas; a test class derived from this one could not reach protected members through a
// reference to the base.
class Assistente : public Ambiente {
public:
    void SetUp() override
    {
        Ambiente::SetUp();
        // The three statements pair with the three rows below in order. Matching on cod_mun
        // overwrites a municipality already present, so its flags are known whatever the fixture
        // held. The last two values are full origin, then pact: "N", "S" makes São Paulo a pact
        // municipality without full origin.
        dmtest::Instalacao::executa(
            inst.bancos().main,
            {"update or insert into nmorv005 (cod_mun, nome_mun, uf, tp_pleno_origem, tp_pacto) values (?, ?, ?, ?, ?) "
             "matching (cod_mun)",
             "update or insert into nmorv005 (cod_mun, nome_mun, uf, tp_pleno_origem, tp_pacto) values (?, ?, ?, ?, ?) "
             "matching (cod_mun)",
             "update or insert into nmorv005 (cod_mun, nome_mun, uf, tp_pleno_origem, tp_pacto) values (?, ?, ?, ?, ?) "
             "matching (cod_mun)"},
            {{"355030", "SÃO PAULO", "SP", "N", "S"},
             {"350950", "CAMPINAS", "SP", "S", "N"},
             {"330455", "RIO DE JANEIRO", "RJ", "N", "N"}});
        // Rio's postal code is the one added here; tests using the other two count on the base
        // that Ambiente sets up.
        dmtest::Instalacao::executa(inst.bancos().cep, {"insert into lmorv001 (cod_cep, uf, cod_mun) values (?, ?, ?)"},
                                    {{kCepRio, "RJ", "330455"}});
        // A first configuration, unless a test says otherwise.
        consultas->SetGestor(TGestor{});
        novo();
    }
    // Replaces the wizard with a fresh one on its first step. Tests that change the stored
    // configuration call this again afterwards, so that the wizard opens on the new state.
    void novo()
    {
        proprio = std::make_unique<TfrmDlgCadGestor>(*dm, *consultas, *cadastros);
        dlg = proprio.get();
        // A fixed name and MAC let the finish test compare the workstation row exactly, whatever
        // machine runs it.
        dlg->setInventario([](TComputador& c) {
            c.no_computador = "ESTACAO-1";
            c.nu_mac = "00:11:22:33:44:55";
            c.data_atu = QDate::currentDate().toString("dd/MM/yyyy");
        });
        dlg->show();
    }

    template <class W = QWidget>
    W* w(const char* nome) const
    {
        // The lookup needs both the object name and the class to match. A miss is recorded with
        // the name but still returns null, which the callers here use without a check.
        W* x = dlg->findChild<W*>(nome);
        EXPECT_TRUE(x) << nome;
        return x;
    }
    void texto(const char* nome, const QString& t) { w<QLineEdit>(nome)->setText(t); }
    void escolhe(const char* grupo, const QString& item)
    {
        RadioGrupo* g = w<RadioGrupo>(grupo);
        // The item must match the option text exactly, accents and abbreviations included: indexOf
        // gives -1 for an unknown text, and that is passed on without a failure here.
        g->setItemIndex(g->itens().indexOf(item));
    }
    // The same button advances the wizard and, on step 6, finishes it and writes the data.
    void proximo() { dlg->suiBtnGravar()->click(); }

    // Valid answers of one step, without advancing.
    void respondeValido(int passo, const QString& gestor)
    {
        // Steps 0 and 5 have no case: the welcome asks nothing, and the wizard proposes the
        // competence itself. For them the call changes nothing.
        switch (passo) {
        case 1:
            escolhe("rdgPerfil", "Gestor");
            escolhe("rdgCadastramento", "Completo");
            break;
        case 2:
            escolhe("rdgGestor", gestor);
            break;
        case 3:
            texto("edtNome", "SECRETARIA DE SAÚDE");
            texto("edtLogradouro", "RUA UM");
            texto("edtNumero", "10");
            texto("edtBairro", "CENTRO");
            // Rio has neither pact nor full origin, which suits the default "Secretaria
            // Municipal". With "Sec. Municipal Pleno" the same address is refused, a case the
            // table below uses.
            texto("edtCep", kCepRio);
            texto("edtTelefone", "2122223333");
            texto("edtEmail", "saude@exemplo.invalid");
            break;
        case 4:
            texto("edtUsuario", "ADMIN");
            texto("edtSenha", "segredo");
            texto("edtConfirmacao", "segredo");
            break;
        }
    }
    // Answers each step with valid data up to `passo`.
    void preencheAte(int passo, const QString& gestor = "Secretaria Municipal")
    {
        MessageRecorder silencio;
        // Starts from the current step, so calls can follow one another: from step 2, a target of
        // 5 answers 2, 3 and 4 and stops on an unanswered 5. If the wizard is already on the
        // target or past it, nothing is pressed.
        for (int p = dlg->passo(); p < passo; ++p) {
            respondeValido(p, gestor);
            proximo();
            // Stops at the first refused step and prints the wizard's messages. The assertion
            // leaves this helper alone; the calling test goes on.
            ASSERT_EQ(dlg->passo(), p + 1) << silencio.texts().join(" / ").toStdString();
        }
    }

    // Owns the wizard that novo() makes. The pointer below can also refer to a wizard owned
    // elsewhere, as in the last test.
    std::unique_ptr<TfrmDlgCadGestor> proprio;
    TfrmDlgCadGestor* dlg = nullptr;  // the wizard the steps act on
};

}  // namespace

TEST_F(Assistente, OpensOnTheWelcome)
{
    EXPECT_EQ(dlg->windowTitle(), "GKUVE - Cadastro do Gestor");
    EXPECT_EQ(dlg->passo(), 0);
    EXPECT_EQ(dlg->suiBtnGravar()->text(), "Próximo");
    EXPECT_FALSE(w<QPushButton>("btnAnterior")->isVisible());
    EXPECT_EQ(w<RadioGrupo>("rdgGestor")->itens(), TfrmDlgCadGestor::OpcoesGestor());
    // Order counts as well as content, since list equality compares position by position: two
    // codes swapped would fail.
    EXPECT_EQ(TfrmDlgCadGestor::CodigosGestor(), (QStringList{"1", "2", "4", "9", "0", "7", "3", "5", "8"}));
    const std::pair<const char*, int> maximos[] = {{"edtNome", 60}, {"edtNumero", 10}, {"edtCep", 8},
                                                   {"edtTelefone", 40}, {"edtUsuario", 12}, {"edtMes", 2},
                                                   {"edtAno", 4}};
    for (const auto& [nome, maximo] : maximos)
        EXPECT_EQ(w<QLineEdit>(nome)->maxLength(), maximo) << nome;
    EXPECT_EQ(w<QLineEdit>("edtSenha")->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(w<QLabel>("paInfoInicial")->isVisible());
    EXPECT_FALSE(w<QLabel>("paInfoInicioCfg")->isVisible());

    // A configuration being redone shows what is kept.
    TGestor g;
    g.nomegestor = "SECRETARIA ANTERIOR";
    // Codes as stored, checked below as option texts: manager "7" reads "Sec. Municipal Pleno",
    // indcadastr "2" reads "Estabelecimento" and indtipocad "1" reads "Completo". The finish test
    // checks the opposite direction, from options to codes.
    g.indgestor = "7";
    g.indcadastr = "2";
    g.indtipocad = "1";
    g.cep = kCepRio;
    g.email_gest = "antes@exemplo.invalid";
    consultas->SetGestor(g);
    novo();
    EXPECT_TRUE(w<QLabel>("paInfoInicioCfg")->isVisible());
    EXPECT_FALSE(w<QLabel>("paInfoInicial")->isVisible());
    EXPECT_EQ(w<RadioGrupo>("rdgGestor")->textoEscolhido(), "Sec. Municipal Pleno");
    EXPECT_EQ(w<RadioGrupo>("rdgPerfil")->textoEscolhido(), "Estabelecimento");
    EXPECT_EQ(w<RadioGrupo>("rdgCadastramento")->textoEscolhido(), "Completo");
    EXPECT_EQ(w<QLineEdit>("edtNome")->text(), "SECRETARIA ANTERIOR");
    EXPECT_EQ(w<QLineEdit>("edtEmail")->text(), "antes@exemplo.invalid");
}

TEST_F(Assistente, EachStepRefusesWhatIsMissingOrWrong)
{
    // One refusal: the wizard is walked to passo as gestor, muda spoils the answers, and mensagem
    // is the text expected after the common "ATENÇÃO : " prefix. The manager comes last so that
    // rows content with the default can omit it.
    struct Caso {
        const char* nome;
        int passo;
        std::function<void(Assistente&)> muda;
        QString mensagem;
        QString gestor = "Secretaria Municipal";
    };
    // The rows also fix which check speaks when several would fail. São Paulo has a pact and lacks
    // full origin, yet "Sec. Municipal Pleno" is refused there for the pact, so that check
    // precedes the one on origin. On step 1 the last missing answer is reported, while on step 3
    // it is the first.
    const Caso casos[] = {
        {"no profile", 1, [](Assistente& a) { a.escolhe("rdgCadastramento", "Completo"); },
         "Perfil do usuário não informado."},
        {"neither: the last check speaks", 1, [](Assistente&) {}, "Tipo de cadastramento não informado."},
        {"no manager option", 2, [](Assistente&) {}, "Perfil do Gestor não informado."},
        {"no name", 3, [](Assistente& a) { a.texto("edtNome", " "); }, "Nome do estabelecimento não informado."},
        {"no street and no number: the first", 3,
         [](Assistente& a) {
             a.texto("edtLogradouro", "");
             a.texto("edtNumero", "");
         },
         "Logradouro não informado."},
        {"no number", 3, [](Assistente& a) { a.texto("edtNumero", ""); }, "Número não informado."},
        {"no district", 3, [](Assistente& a) { a.texto("edtBairro", ""); }, "Bairro não informado."},
        {"municipal office where the pact is", 3, [](Assistente& a) { a.texto("edtCep", kCepSaoPaulo); },
         "Perfil do Gestor inválido. Município com Pacto de Gestão."},
        {"full municipal office where the pact is", 3, [](Assistente& a) { a.texto("edtCep", kCepSaoPaulo); },
         "Perfil do Gestor inválido. Município com Pacto de Gestão.", "Sec. Municipal Pleno"},
        {"pact office without the pact", 3, [](Assistente& a) { a.texto("edtCep", kCepCampinas); },
         "Perfil do Gestor inválido. Município sem Pacto de Gestão.", "Sec. Municipal P. Gestão"},
        {"full office where the origin is not full", 3, [](Assistente&) {},
         "CEP inválido ou perfil informado é inválido para este CEP.", "Sec. Municipal Pleno"},
        {"municipal office where the origin is full", 3, [](Assistente& a) { a.texto("edtCep", kCepCampinas); },
         "CEP inválido ou perfil informado é inválido para este CEP."},
        {"unknown postal code", 3, [](Assistente& a) { a.texto("edtCep", "99999999"); },
         "CEP inválido ou perfil informado é inválido para este CEP.", "Secretaria Estadual"},
        {"no postal code", 3, [](Assistente& a) { a.texto("edtCep", ""); }, "Cep não informado."},
        {"no telephone", 3, [](Assistente& a) { a.texto("edtTelefone", ""); }, "Telefone não informado."},
        {"no e-mail", 3, [](Assistente& a) { a.texto("edtEmail", ""); }, "E-mail não informado."},
        {"no user", 4, [](Assistente& a) { a.texto("edtUsuario", ""); },
         "Nome do usuário deve possuir no mínimo 5 caracteres."},
        {"user of four characters", 4, [](Assistente& a) { a.texto("edtUsuario", "ABCD"); },
         "Nome do usuário deve possuir no mínimo 5 caracteres."},
        {"no password", 4,
         [](Assistente& a) {
             // Both fields are emptied so that they still agree; the refusal must then come from
             // the missing password and not from a differing confirmation.
             a.texto("edtSenha", "");
             a.texto("edtConfirmacao", "");
         },
         "Senha do administrador não informada."},
        {"short password", 4,
         [](Assistente& a) {
             // Four characters, one below the minimum of five, again with a matching confirmation.
             a.texto("edtSenha", "abcd");
             a.texto("edtConfirmacao", "abcd");
         },
         "Senha deve possuir no mínimo 5 caracteres."},
        {"confirmation differs", 4, [](Assistente& a) { a.texto("edtConfirmacao", "outra"); },
         "Senha e Confirmação não conferem."},
        {"month out of range", 5, [](Assistente& a) { a.texto("edtMes", "13"); }, "Mês da competência inválido."},
        {"no month", 5, [](Assistente& a) { a.texto("edtMes", ""); }, "Mês da competência não informado."},
        {"no year", 5, [](Assistente& a) { a.texto("edtAno", ""); }, "Ano da competência inválido."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new wizard for each case, so no answer or step is carried over from the case before.
        novo();
        // The steps before are answered; the one under test gets valid
        // answers and then the change.
        preencheAte(c.passo, c.gestor);
        // Steps 1 and 2 start unanswered because their cases are about choices not made, and a
        // radio choice made here would have to be undone. On step 5 this call does nothing: the
        // case edits the proposed competence, and setText works even on a disabled field.
        if (c.passo >= 3)
            respondeValido(c.passo, c.gestor);
        c.muda(*this);
        // Created after the preparation, so the count of one below belongs to the refused press
        // alone.
        MessageRecorder mensagens;
        proximo();
        EXPECT_EQ(dlg->passo(), c.passo);
        ASSERT_EQ(mensagens.texts().size(), 1);
        EXPECT_EQ(mensagens.texts().first(), "ATENÇÃO : \r" + c.mensagem);
        EXPECT_EQ(mensagens.messages().first().kind, ui::kindAtencao);
    }
}

// The manager's municipality comes from the postal code: with a base that
// holds no postal code the address step is refused, saying why, whatever
// the office, and nothing is stored.
TEST_F(Assistente, AnEmptyPostalCodeBaseRefusesTheAddressAndStoresNothing)
{
    dmtest::Instalacao::executa(inst.bancos().cep, {"delete from lmorv001"});
    // Taken after the postal codes are deleted, so the final comparison covers just what the three
    // attempts do.
    const auto antes = tabelas();
    // "Sec. Municipal Pleno" would be refused for Rio even with a filled base; expecting the same
    // text for it shows that the empty base is reported ahead of the check on the office.
    for (const QString& gestor : {"Secretaria Municipal", "Secretaria Estadual", "Sec. Municipal Pleno"}) {
        SCOPED_TRACE(gestor.toStdString());
        novo();
        preencheAte(3, gestor);
        respondeValido(3, gestor);
        MessageRecorder mensagens;
        proximo();
        EXPECT_EQ(dlg->passo(), 3);
        EXPECT_EQ(mensagens.texts(),
                  QStringList{"ATENÇÃO : \rA base de CEP está vazia: o município do gestor vem do CEP, carregue a base "
                              "com o programa gkuve_cep antes de cadastrar o gestor."});
    }
    EXPECT_EQ(tabelas(), antes);
}

TEST_F(Assistente, StepsTheirNotesAndTheCompetence)
{
    preencheAte(2);
    EXPECT_TRUE(w<QLabel>("lblGestor")->text().endsWith("\n\nInforme sua identificação de gestor."));
    // Goes back to step 1 to change the profile, since the note on step 2 depends on it. Nothing
    // chooses "Completo" again, so the next press also relies on the wizard keeping that answer.
    dlg->btnAnteriorClick();
    escolhe("rdgPerfil", "Estabelecimento");
    proximo();
    EXPECT_TRUE(w<QLabel>("lblGestor")->text().endsWith(
        "\n\nIdentifique o tipo de gestor ao qual seu estabelecimento está vinculado."));
    EXPECT_TRUE(w<QPushButton>("btnAnterior")->isVisible());

    // The competence not generated yet is proposed, and cannot be changed.
    preencheAte(5);
    EXPECT_EQ(w<QLineEdit>("edtMes")->text(), "08");
    EXPECT_EQ(w<QLineEdit>("edtAno")->text(), "2014");
    EXPECT_FALSE(w<QLineEdit>("edtMes")->isEnabled());
    // Without one, the month before today.
    dmtest::Instalacao::executa(inst.bancos().main, {"delete from kuvehist"});
    // Stepping back to 4 and forward again makes the wizard work out the competence anew, now with
    // kuvehist empty. The user and password typed earlier must survive, or step 4 would refuse.
    dlg->btnAnteriorClick();
    proximo();
    // addMonths falls back to the last valid day, so 31 March gives the end of February and not a
    // date in March; January gives December of the year before.
    const QDate anterior = QDate::currentDate().addMonths(-1);
    EXPECT_EQ(w<QLineEdit>("edtMes")->text(), anterior.toString("MM"));
    EXPECT_EQ(w<QLineEdit>("edtAno")->text(), anterior.toString("yyyy"));

    proximo();
    EXPECT_EQ(dlg->passo(), 6);
    EXPECT_EQ(dlg->suiBtnGravar()->text(), "Finalizar");
    // The municipality line was not typed: code, name and state are found from Rio's postal code.
    // The rest repeats the answers, with street and number joined as "RUA UM 10".
    EXPECT_EQ(w<QLabel>("lblResumo")->text(),
              QStringList({"Perfil: Estabelecimento", "Cadastramento : Completo", "Gestor: Secretaria Municipal",
                           "Administrador: ADMIN", "SECRETARIA DE SAÚDE", "RUA UM 10", "CENTRO  CEP " + kCepRio,
                           "330455-RIO DE JANEIRO-RJ", "2122223333  ", "saude@exemplo.invalid",
                           "Competência: " + anterior.toString("MM") + "/" + anterior.toString("yyyy")})
                  .join("\n"));
}

TEST_F(Assistente, FinishWritesManagerAdministratorCompetenceAndWorkstation)
{
    // Prepares a state in which the finish leaves visible marks: no competence, no manager, and
    // statusmov '2' in the establishments, so that a later '1' is the wizard's doing. Null reasons
    // become empty text because the query below compares with '', which a null would not match.
    dmtest::Instalacao::executa(inst.bancos().main, {"delete from kuvehist", "delete from morvgest",
                                                     "update lmorv004 set statusmov = '2'",
                                                     "update lmorv004 set cd_motivo_desab = '' where cd_motivo_desab is null"});
    // The configuration held in memory is emptied along with the table, and the wizard rebuilt
    // after both.
    consultas->SetGestor(TGestor{});
    novo();
    preencheAte(6);
    MessageRecorder mensagens;
    proximo();
    EXPECT_EQ(dlg->modalResult(), ui::mrOk);
    EXPECT_TRUE(dlg->gravado());
    // A new state on a database with establishments: all to be checked again.
    EXPECT_EQ(mensagens.texts(), (QStringList{"ATENÇÃO : Será necessário consistir toda a sua base de dados.",
                                              "Gravação efetuada."}));
    EXPECT_EQ(linhas("select distinct statusmov from lmorv004 where cd_motivo_desab = ''"),
              QStringList{"1"});
    // Shows the options turned into codes: "Secretaria Municipal" is 3, "Gestor" 1 and "Completo"
    // 1. The name typed as "SAÚDE" is stored without its accent. A null in one column would make
    // the whole concatenated value null and fail the comparison.
    EXPECT_EQ(linhas("select sigla_est || '|' || cod_mun || '|' || nomegestor || '|' || indgestor || '|' || indcadastr"
                     " || '|' || indtipocad || '|' || responsavel || '|' || email_gest from morvgest"),
              QStringList{"RJ|330455|SECRETARIA DE SAUDE|3|1|1|ADMIN|saude@exemplo.invalid"});
    const QDate anterior = QDate::currentDate().addMonths(-1);
    // The user is expected to be null here; without coalesce it would turn the whole concatenation
    // null and hide the competence.
    EXPECT_EQ(linhas("select competencia || '|' || coalesce(usuario, '<null>') from kuvehist"),
              QStringList{anterior.toString("yyyyMM") + "|<null>"});
    EXPECT_TRUE(dm->NomesUsuarios().contains("ADMIN"));
    // The name and MAC come from the inventory set in novo(), the municipality from the postal
    // code.
    EXPECT_EQ(linhas("select nu_mac || '|' || no_computador || '|' || cod_mun from lmorv000"),
              QStringList{"00:11:22:33:44:55|ESTACAO-1|330455"});
}

TEST_F(Assistente, FinishThatFailsWritesNothing)
{
    // One query for each table the finish is expected to touch, run before and after the failed
    // attempt and compared by position.
    const QStringList consultasTabelas{"select a from usuarios order by a", "select nomegestor from morvgest",
                                       "select competencia from kuvehist order by competencia",
                                       "select nu_mac from lmorv000", "select statusmov from lmorv004 order by 1"};
    preencheAte(6);
    // The exception must exist before the trigger that names it. The trigger makes the insert of
    // the manager fail, and it is created once the wizard is on the summary, so the steps before
    // it run undisturbed.
    dmtest::Instalacao::executa(inst.bancos().main,
                                {"create exception e_teste 'falha de teste'",
                                 "create trigger t_teste for morvgest before insert as begin exception e_teste; end"});
    QList<QStringList> antes;
    for (const QString& sql : consultasTabelas)
        antes << linhas(sql);
    MessageRecorder mensagens;
    proximo();
    EXPECT_EQ(mensagens.texts(), QStringList{"Erro ao gravar dados do gestor."});
    EXPECT_EQ(mensagens.messages().first().kind, ui::kindPare);
    // The wizard stays on the summary with everything typed.
    EXPECT_EQ(dlg->passo(), 6);
    EXPECT_NE(dlg->modalResult(), ui::mrOk);
    // Equal rows in the five tables mean that a write made before the failing insert did not
    // remain either.
    for (int i = 0; i < consultasTabelas.size(); ++i)
        EXPECT_EQ(linhas(consultasTabelas[i]), antes[i]) << consultasTabelas[i].toStdString();
    // Asks the data module as well as the table: its list of users must not gain the
    // administrator.
    EXPECT_FALSE(dm->NomesUsuarios().contains("ADMIN"));
}

// The menu item of the wizard is hidden in this edition; its function code
// still reaches it through the main window's dispatcher. With
// GKUVE_CAPTURA_DIR set (a run under an X server), pictures of two steps
// are saved there.
// The wizard swallows Enter: it walks the fields and presses no button, not
// even a focused one. Space still presses the focused button.
TEST_F(Assistente, EnterPressesNoButtonEvenAFocusedOne)
{
    preencheAte(2);
    // A widget has keyboard focus only inside the active window, so without this the hasFocus
    // check in the lambda could fail.
    QApplication::setActiveWindow(dlg);
    const auto tecla = [](QWidget* alvo, int codigo) {
        alvo->setFocus();
        ASSERT_TRUE(alvo->hasFocus()) << alvo->objectName().toStdString();
        // Press and release are both sent because a button clicks on the release of Space.
        // sendEvent delivers them at once, so the step can be checked on the next line.
        QKeyEvent press(QEvent::KeyPress, codigo, Qt::NoModifier, codigo == Qt::Key_Space ? " " : "");
        QKeyEvent release(QEvent::KeyRelease, codigo, Qt::NoModifier, codigo == Qt::Key_Space ? " " : "");
        QApplication::sendEvent(alvo, &press);
        QApplication::sendEvent(alvo, &release);
    };
    for (QPushButton* b : {dlg->suiBtnGravar(), w<QPushButton>("btnAnterior")}) {
        tecla(b, Qt::Key_Return);
        // Had Enter pressed btnAnterior, the wizard would now stand on step 1.
        EXPECT_EQ(dlg->passo(), 2) << b->objectName().toStdString();
        EXPECT_TRUE(dlg->isVisible()) << b->objectName().toStdString();
    }
    // The counter-check: the same helper with Space does press the button, so the unchanged step
    // above is not due to keys that failed to arrive.
    tecla(w<QPushButton>("btnAnterior"), Qt::Key_Space);
    EXPECT_EQ(dlg->passo(), 1);
}

TEST_F(Assistente, OpensThroughTheMainWindowsCode4001000)
{
    dm->SetaTodosDireitos(true);
    TFrmMain janela(*dm, *consultas);
    janela.FormCreate();
    janela.CriaCadastros(*simplificado, *cadastros, *mov);
    QAction* item = janela.acao("mnuCfgGestor");
    ASSERT_TRUE(item);
    // With the item hidden, the test calls ExecutaFuncao with it directly instead of going through
    // the menu.
    EXPECT_FALSE(item->isVisible());
    EXPECT_EQ(TFrmMain::CodigoDoRemetente(item), 4001000);

    const QString captura = qEnvironmentVariable("GKUVE_CAPTURA_DIR");
    auto fotografa = [&](const QString& nome) {
        if (captura.isEmpty())
            return;
        // Up to 20 rounds of at most 25 ms, about half a second in total, for the window to be
        // painted before the whole screen is grabbed.
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 25);
        QDir().mkpath(captura);
        QGuiApplication::primaryScreen()->grabWindow(0).save(captura + "/" + nome);
    };
    bool aberto = false;
    // Must be queued before ExecutaFuncao, which does not return while the modal wizard is open.
    // The zero timer then fires inside the wizard's own event loop, where it is the active modal
    // widget.
    QTimer::singleShot(0, [&] {
        auto* aberta = qobject_cast<TfrmDlgCadGestor*>(QApplication::activeModalWidget());
        // If another window or none is open, aberto stays false and the test fails below instead
        // of using a null wizard.
        if (!aberta)
            return;
        aberto = true;
        // From here on the fixture's helpers answer the wizard opened by the main window, not the
        // one from SetUp.
        dlg = aberta;
        preencheAte(3);
        // Fills step 3 without advancing, so the picture shows the typed address; preencheAte then
        // answers it again and moves on.
        respondeValido(3, "Secretaria Municipal");
        fotografa("dlg_cad_gestor_passo3.png");
        preencheAte(6);
        fotografa("dlg_cad_gestor_resumo.png");
        // Closes the wizard from the summary without finishing, which lets ExecutaFuncao return.
        aberta->reject();
    });
    MessageRecorder mensagens;
    janela.ExecutaFuncao(item);
    EXPECT_TRUE(aberto);
    EXPECT_TRUE(mensagens.texts().isEmpty()) << mensagens.texts().join(" / ").toStdString();
}
