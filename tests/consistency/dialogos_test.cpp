// The consistency and warning dialogs on the register fixture: their
// controls, the first-run rules of "Iniciar", the lists of the last run and
// the filters they build (codes, never query text), the print request, and
// the report each way of closing asks for.
#include "consist_fixture.h"

#include "consistency/catalogo_mensagens.h"
#include "consistency/controle_advertencia.h"
#include "consistency/frm_advertencia.h"
#include "consistency/frm_consistencia.h"
#include "consistency/marcas_consistencia.h"
#include "consistency/moldura.h"
#include "consistency/rules/regras_estabelecimento.h"
#include "dialogs/dlg_sel_var.h"
#include "platform/ui/modal_answerer.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

using consisttest::Consist;
using namespace consiste;

namespace {

const QString U = fixtures::kUnidadeId;
// A second establishment in Campinas, and a third in another municipality
// that is also named "CAMPINAS": one item of the list, two codes.
const QString U2 = "3509502000001";
const QString U3 = "9999992000001";

// Finds a descendant of w at any depth by objectName. The helper returns a value, so it can't use
// ASSERT: a missing or wrongly typed control records a failure and returns null, which the caller
// still has to handle.
template <typename T>
T* filho(QWidget* w, const QString& nome)
{
    T* f = w->findChild<T*>(nome);
    EXPECT_NE(f, nullptr) << nome.toStdString();
    return f;
}

QPushButton* botao(QWidget* w, const QString& nome)
{
    return filho<QPushButton>(w, nome);
}

QStringList itens(QListWidget* lista)
{
    QStringList r;
    for (int i = 0; i < lista->count(); ++i)
        r << lista->item(i)->text() + (lista->item(i)->checkState() == Qt::Checked ? "*" : "");
    return r;
}

// The user's click on a list item's check box.
void marca(QListWidget* lista, const QString& texto, bool marcado = true)
{
    // A text that is absent or appears twice fails here instead of marking an arbitrary item. The
    // fatal assertion leaves this helper alone; the calling test goes on.
    const auto achados = lista->findItems(texto, Qt::MatchExactly);
    ASSERT_EQ(achados.size(), 1) << texto.toStdString();
    // setCheckState makes the list emit itemChanged when the state differs, as a real click on the
    // box would, so the dialog's own handling runs.
    achados.first()->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

class Dialogos : public Consist {
protected:
    void SetUp() override
    {
        Consist::SetUp();
        // The second list pairs bind values with statements by position: none for the municipality
        // row, U2 for the second statement and U3 for the third. Adding a statement means adding
        // its entry in the same place.
        executa({"insert into nmorv005 (cod_mun, nome_mun, uf) values ('999999', 'CAMPINAS', 'XX')",
                 "insert into lmorv004 (unidade_id, kuve, nome_fanta, codmungest, statusmov) "
                 "values (?, '2000001', 'POSTO CAMPINAS', '350950', '1')",
                 "insert into lmorv004 (unidade_id, kuve, nome_fanta, codmungest, statusmov) "
                 "values (?, '2000002', 'POSTO XX', '999999', '1')"},
                {{}, {U2}, {U3}});
    }
    // Findings (or warnings): 0040 at the fixture establishment (São Paulo),
    // 0120 at both Campinas.
    void semeia(const char* tabela)
    {
        // A table name cannot be a bound parameter, so it is put in with arg(). The three
        // placeholders are establishment, message code and identifying text. The findings and
        // warnings tables both accept these columns, so one routine seeds either.
        const QString ins = QString("insert into %1 (unidade_id, nome_mod, campo, status, ocorrencia, identifica, "
                                    "unidade_no) values (?, 'MOD_BAS', 'Campo', '1', ?, ?, '')")
                                .arg(tabela);
        // Two rows share code 0120 and two municipalities share a name. Three rows therefore make
        // two entries in the messages list and two in the municipalities list, which is what the
        // list tests count on.
        executa({ins, ins, ins}, {{U, "0040", "ACHADO SP"}, {U2, "0120", "ACHADO CAMPINAS"}, {U3, "0120", "ACHADO XX"}});
    }
    // The tests of this fixture get their context here before they build a dialog. EXPECT is used
    // because a function that returns a reference cannot contain ASSERT.
    Contexto& prepara()
    {
        Contexto& c = conecta();
        EXPECT_TRUE(VerificaMensagens(c));
        return c;
    }
    // The lists show message texts while filters and findings hold codes. Reading the text from
    // the table lets a test click the right item without repeating the catalogue's wording.
    QString textoMensagem(const QString& codigo) const
    {
        return coluna("select mensagem from mensagem where cod_mens = ?", {codigo});
    }
    // What a recorded report lists among the seeded rows.
    static QStringList achados(const QStringList& paginas)
    {
        // contains() on a string list matches whole elements, so a marker must be a text of its
        // own in the report. The result follows the order of this loop, so neither row order nor
        // repeated rows are checked by it.
        QStringList r;
        for (const char* t : {"ACHADO SP", "ACHADO CAMPINAS", "ACHADO XX"})
            if (paginas.contains(t))
                r << t;
        return r;
    }
};

}  // namespace

// Every control the user meets, by objectName, with its caption; the report
// page and one sub-page are disabled; "OK" shows only off the first page.
TEST_F(Dialogos, BothDialogsHaveTheirControlsAndCaptions)
{
    Contexto& c = prepara();
    struct Controle {
        const char* nome;
        const char* texto;  // caption; empty: no caption to compare
    };
    // These controls are looked up in both dialogs. An entry with an empty text is checked for
    // existence and no further.
    const QList<Controle> comuns{{"CKTodos", "Todos"},        {"CkMunicipio", "Município"},
                                 {"CkEstabelecimento", "Estabelecimento"}, {"suiButton1", "Pesquisar"},
                                 {"BtnIniciar", "Iniciar"},   {"BtnCancelar", "Cancelar"},
                                 {"suiBtnGravar", "OK"},      {"suiBtnCancelar", "Sair"},
                                 {"edtInfoAdicional", ""},    {"lblInfoAdicional", ""},
                                 {"ProgressBar1", ""},        {"edtTempoRestante", ""},
                                 {"Memo1", ""},               {"CkGrMunicipio", ""},
                                 {"suiPageControl1", ""},     {"suiPageControl2", ""}};
    // Runs the same checks on either dialog. subDesabilitada is the index of the sub-page expected
    // to be disabled, so 1 - subDesabilitada is the other one: 1 and 0 for the consistency dialog,
    // 0 and 1 for the warning dialog.
    auto confere = [&](DialogoPassagem& d, QList<Controle> proprios, const QString& titulo, const QStringList& abas,
                       const QStringList& subAbas, int subDesabilitada) {
        SCOPED_TRACE(titulo.toStdString());
        // The dialog must be shown first: isVisible() is false for a child of a hidden window, so
        // the check that "OK" is hidden would pass for the wrong reason and the later one, that it
        // appears, would fail.
        d.show();
        EXPECT_EQ(d.windowTitle(), titulo);
        for (const Controle& k : comuns + proprios) {
            // Looking up as QWidget lets one table hold buttons, labels, lists and bars together.
            // The typed lookups further down check the class where it matters.
            QWidget* w = filho<QWidget>(&d, k.nome);
            if (!w || !*k.texto)
                continue;
            // property() gives an invalid value for a property the class lacks. Buttons and labels
            // answer to "text"; a group box has no such property, so its "title" is read instead.
            const QVariant t = w->property("text").isValid() ? w->property("text") : w->property("title");
            EXPECT_EQ(t.toString(), QString(k.texto)) << k.nome;
        }
        auto* paginas = filho<QTabWidget>(&d, "suiPageControl1");
        auto* sub = filho<QTabWidget>(&d, "suiPageControl2");
        EXPECT_EQ(QStringList({paginas->tabText(0), paginas->tabText(1)}), abas);
        EXPECT_EQ(QStringList({sub->tabText(0), sub->tabText(1)}), subAbas);
        EXPECT_EQ(paginas->currentIndex(), 0);
        EXPECT_FALSE(paginas->isTabEnabled(1));
        EXPECT_FALSE(sub->isTabEnabled(subDesabilitada));
        EXPECT_TRUE(sub->isTabEnabled(1 - subDesabilitada));
        EXPECT_FALSE(filho<QLineEdit>(&d, "edtInfoAdicional")->isEnabled());
        EXPECT_FALSE(filho<QLineEdit>(&d, "edtTempoRestante")->isEnabled());
        EXPECT_TRUE(filho<QPlainTextEdit>(&d, "Memo1")->isReadOnly());
        EXPECT_TRUE(filho<QRadioButton>(&d, "CKTodos")->isChecked());
        EXPECT_FALSE(botao(&d, "suiBtnGravar")->isVisible());
        // Disabling a tab stops the user from choosing it, but code can still make it current. The
        // test uses that to reach the report page and see "OK" appear.
        paginas->setCurrentIndex(1);
        EXPECT_TRUE(botao(&d, "suiBtnGravar")->isVisible());
        d.hide();
    };
    // An empty set of establishment rules is enough here, since no pass is started.
    TfrmConsistencia consist(c, {});
    confere(consist,
            {{"rgTipo0", "Todos"},
             {"rgTipo1", "Puv"},
             {"rgTipo2", "Não Puv"},
             {"rgPartes0", "Completa"},
             {"rgPartes1", "Só Estabelecimentos"},
             {"rgPartes2", "Só Profissionais"},
             {"ProgressBar2", ""},
             {"CkGrOcorrencia", ""}},
            "Consistência Versão 3.0.40",
            {"Executar Consistência", "Relatório da Última Consistência Realizada"},
            {"Por Ocorrências", "Por Municípios"}, 1);
    EXPECT_TRUE(filho<QRadioButton>(&consist, "rgTipo0")->isChecked());
    EXPECT_TRUE(filho<QRadioButton>(&consist, "rgPartes0")->isChecked());
    // Under "Todos" the consistency dialog's search is off from the start.
    EXPECT_FALSE(botao(&consist, "suiButton1")->isEnabled());

    TfrmAdvertencia advert(c);
    confere(advert,
            {{"paDesenvolvimento", "Desenvolvimento"}, {"PrgLoop", ""}, {"CkGrAdvertencia", ""}},
            "Advertência Versão 3.0.40",
            {"Executar Advertência", "Relatório da Última Advertência Realizada"},
            {"Por Advertências", "Por Municípios"}, 0);
    // The warning dialog runs no scope update at creation: the search is on
    // under "Todos" and does nothing.
    EXPECT_TRUE(botao(&advert, "suiButton1")->isEnabled());
    // No answer is queued. The empty seen() list after the click shows that no modal window
    // opened.
    ui::testing::ModalAnswerer nenhum;
    botao(&advert, "suiButton1")->click();
    EXPECT_TRUE(nenhum.seen().isEmpty());
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
}

// The lists of the last run and the filters they give: a table of clicks.
TEST_F(Dialogos, ListsOfTheLastRunGiveFiltersOfCodes)
{
    // Each case gives the clicks, the codes the filter must hold and the findings the report must
    // list, so it checks the filter itself and its effect on the query.
    struct Caso {
        const char* nome;
        QStringList mensagens;   // items clicked in the messages list, in order ("-x": unchecked)
        QStringList municipios;  // items clicked in the municipalities list
        QStringList codigos;
        QStringList codMunicipios;
        QStringList listados;    // what the filtered report then lists
    };
    // The flag picks the table, the dialog class, the name of the messages list and the way the
    // filter is read; the cases and expected results are the same for both dialogs.
    for (const bool advertencias : {false, true}) {
        SCOPED_TRACE(advertencias ? "advertências" : "consistência");
        // Both tables are emptied because the first round leaves its rows in trmorv02; the second
        // round should see nothing but its own seeding.
        executa({"delete from trmorv02", "delete from trmorv05"});
        semeia(advertencias ? "trmorv05" : "trmorv02");
        Contexto& c = prepara();
        const QString m40 = textoMensagem("0040"), m120 = textoMensagem("0120");
        const QList<Caso> casos{
            {"nothing clicked: TODOS", {}, {}, {}, {}, {"ACHADO SP", "ACHADO CAMPINAS", "ACHADO XX"}},
            {"TODOS unchecked, nothing checked", {"-TODOS"}, {"-TODOS"}, {}, {}, {"ACHADO SP", "ACHADO CAMPINAS", "ACHADO XX"}},
            {"one message", {m40}, {}, {"0040"}, {}, {"ACHADO SP"}},
            {"a message, then TODOS again", {m40, "TODOS"}, {}, {}, {}, {"ACHADO SP", "ACHADO CAMPINAS", "ACHADO XX"}},
            {"one name, two municipalities", {}, {"CAMPINAS"}, {}, {"350950", "999999"}, {"ACHADO CAMPINAS", "ACHADO XX"}},
            {"message and municipality", {m120}, {"CAMPINAS"}, {"0120"}, {"350950", "999999"}, {"ACHADO CAMPINAS", "ACHADO XX"}},
            {"no match", {m40}, {"CAMPINAS"}, {"0040"}, {"350950", "999999"}, {}},
        };
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.nome);
            // Each case builds its own dialog, so check marks from the case before cannot carry
            // over. The base pointer is enough for the controls that both dialogs share.
            std::unique_ptr<DialogoPassagem> d;
            if (advertencias)
                d = std::make_unique<TfrmAdvertencia>(c);
            else
                d = std::make_unique<TfrmConsistencia>(c, RegrasEstabelecimento{});
            d->show();
            filho<QTabWidget>(d.get(), "suiPageControl1")->setCurrentIndex(1);
            auto* lm = filho<QListWidget>(d.get(), advertencias ? "CkGrAdvertencia" : "CkGrOcorrencia");
            auto* lmun = filho<QListWidget>(d.get(), "CkGrMunicipio");
            ASSERT_EQ(itens(lm), QStringList({"TODOS*", m40, m120}));
            ASSERT_EQ(itens(lmun), QStringList({"TODOS*", "CAMPINAS", "SÃO PAULO"}));
            for (const QString& m : k.mensagens)
                marca(lm, m.startsWith('-') ? m.mid(1) : m, !m.startsWith('-'));
            for (const QString& m : k.municipios)
                marca(lmun, m.startsWith('-') ? m.mid(1) : m, !m.startsWith('-'));
            botao(d.get(), "suiBtnGravar")->click();
            FiltroRelatorio filtro;
            // The recorder keeps earlier reports, so it is emptied before printing; the count of
            // one below then belongs to this case.
            relatorios.clear();
            if (advertencias) {
                auto* a = static_cast<TfrmAdvertencia*>(d.get());
                EXPECT_EQ(a->modalResult(), ui::mrOk);
                filtro = a->GetFiltro();
                // Passing mrOk asks for the filtered report. With mrYes the filter would be
                // ignored and the establishment used instead.
                ImprimeAdvertenciaPedida(c, a->Pedido(ui::mrOk));
            } else {
                // The consistency dialog hands over a whole print request. Tipo 2 marks it as the
                // filtered kind, for which Selecao stays empty and the codes travel in filtro.
                const PedidoRelatorio p = static_cast<TfrmConsistencia*>(d.get())->LePedidoImpressao();
                EXPECT_EQ(p.impressao.Tipo, 2);
                EXPECT_TRUE(p.impressao.Imprimir);
                EXPECT_EQ(p.impressao.Parametro1, "FILTRO ESPECÍFICO");
                EXPECT_TRUE(p.impressao.Selecao.isEmpty());
                filtro = p.filtro;
                ImprimeRelatorioPedido(c, p);
            }
            EXPECT_EQ(filtro.codigos, k.codigos);
            EXPECT_EQ(filtro.municipios, k.codMunicipios);
            // One report is expected even in the "no match" case: a filter that finds nothing
            // still prints a report, without findings.
            ASSERT_EQ(relatorios.size(), 1);
            EXPECT_TRUE(relatorios.first().contains("FILTRO ESPECÍFICO"));
            EXPECT_EQ(achados(relatorios.first()), k.listados);
            d->hide();
        }
        ctx.reset();
    }
}

// A list that cannot be read shows the dialog's message and stops filling.
TEST_F(Dialogos, AListThatCannotBeReadIsTold)
{
    Contexto& c = prepara();
    // The table is dropped after prepara, so that connecting and checking the catalogue succeed
    // and the failure comes from reading the list.
    executa({"drop table trmorv05"});
    TfrmAdvertencia d(c);
    d.show();
    filho<QTabWidget>(&d, "suiPageControl1")->setCurrentIndex(1);
    EXPECT_EQ(mensagens, QStringList{"Problemas de ABertura Tabela Advertências Grupo"});
    EXPECT_EQ(itens(filho<QListWidget>(&d, "CkGrAdvertencia")), QStringList{"TODOS*"});
    EXPECT_EQ(itens(filho<QListWidget>(&d, "CkGrMunicipio")), QStringList{});
}

// The report each request and each way of closing asks for.
TEST_F(Dialogos, EachResultPrintsItsReport)
{
    semeia("trmorv02");
    semeia("trmorv05");
    Contexto& c = prepara();
    // One of the two codes named CAMPINAS is chosen. Reports with this filter must leave out
    // ACHADO XX, which shows that filtering goes by code and not by municipality name.
    FiltroRelatorio campinas;
    campinas.municipios = {"350950"};
    struct Caso {
        const char* nome;
        // The call is stored and not made while the table is built, so each report is printed
        // after the recorder has been emptied for its case.
        std::function<void()> imprime;
        QStringList cabecalhos;  // texts the report shows ({}: no report at all)
        QStringList listados;
    };
    // Builds a request by hand, without a dialog. The fixed Subtitulo gives the heading checks a
    // known text to look for in the printed report.
    auto pedido = [](int tipo, bool imprimir, const QString& selecao, const QString& p1, const QString& titulo) {
        PedidoRelatorio p;
        p.impressao.Tipo = tipo;
        p.impressao.Imprimir = imprimir;
        p.impressao.Selecao = selecao;
        p.impressao.Parametro1 = p1;
        p.impressao.Titulo = titulo;
        p.impressao.Subtitulo = "Início: 17/12/2026";
        return p;
    };
    PedidoRelatorio filtrado = pedido(2, true, "", "FILTRO ESPECÍFICO", "");
    filtrado.filtro = campinas;
    // For consistency, Tipo 4 prints all findings or those of the establishment in Parametro1,
    // Tipo 2 goes by the filter, and Tipo 3 or Imprimir false prints nothing. For warnings, mrOk
    // uses the filter and ignores U, while mrYes ignores the filter and uses the establishment, or
    // everything if it is empty. The lambdas capture by reference, so the locals they use must
    // outlive this list.
    const QList<Caso> casos{
        {"consistency, all", [&] { ImprimeRelatorioPedido(c, pedido(4, true, "TODOS", "", "TODOS ESTABELECIMENTOS")); },
         {"RELATÓRIOS DE OCORRÊNCIAS", "TODOS ESTABELECIMENTOS", "Início: 17/12/2026", "Total"},
         {"ACHADO SP", "ACHADO CAMPINAS", "ACHADO XX"}},
        {"consistency, one establishment", [&] { ImprimeRelatorioPedido(c, pedido(4, true, "MOD_BAS", U, "")); },
         {"RELATÓRIOS DE OCORRÊNCIAS"}, {"ACHADO SP"}},
        {"consistency, filtered", [&] { ImprimeRelatorioPedido(c, filtrado); },
         {"FILTRO ESPECÍFICO", "Início: 17/12/2026", "Total"}, {"ACHADO CAMPINAS"}},
        {"consistency, not asked", [&] { ImprimeRelatorioPedido(c, pedido(4, false, "TODOS", "", "T")); }, {}, {}},
        {"consistency, unknown kind", [&] { ImprimeRelatorioPedido(c, pedido(3, true, "TODOS", "", "T")); }, {}, {}},
        {"warnings, OK", [&] { ImprimeAdvertenciaPedida(c, {ui::mrOk, campinas, U}); },
         {"Relatório de Advertência", "FILTRO ESPECÍFICO"}, {"ACHADO CAMPINAS"}},
        {"warnings, Yes with an establishment", [&] { ImprimeAdvertenciaPedida(c, {ui::mrYes, campinas, U}); },
         {"Relatório de Advertência"}, {"ACHADO SP"}},
        {"warnings, Yes without one", [&] { ImprimeAdvertenciaPedida(c, {ui::mrYes, campinas, ""}); },
         {"Relatório de Advertência", "TODOS ESTABELECIMENTOS"}, {"ACHADO SP", "ACHADO CAMPINAS", "ACHADO XX"}},
        {"warnings, Cancel", [&] { ImprimeAdvertenciaPedida(c, {ui::mrCancel, campinas, U}); }, {}, {}},
        {"warnings, Ignore", [&] { ImprimeAdvertenciaPedida(c, {ui::mrIgnore, campinas, U}); }, {}, {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        relatorios.clear();
        k.imprime();
        // No expected headings means no report at all. The loop must move on here, because first()
        // may not be called on an empty list.
        if (k.cabecalhos.isEmpty()) {
            EXPECT_TRUE(relatorios.isEmpty());
            continue;
        }
        ASSERT_EQ(relatorios.size(), 1);
        for (const QString& t : k.cabecalhos)
            EXPECT_TRUE(relatorios.first().contains(t)) << t.toStdString();
        EXPECT_EQ(achados(relatorios.first()), k.listados);
    }
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
}

// "Pesquisar": refused before the first complete consistency; afterwards the
// lookup of the scope's kind, its choice shown, and "Limpar".
TEST_F(Dialogos, SearchIsRefusedBeforeTheFirstCompleteRunThenLooksUp)
{
    Contexto& c = prepara();
    TfrmConsistencia d(c, {});
    d.show();
    filho<QRadioButton>(&d, "CkEstabelecimento")->click();
    EXPECT_EQ(filho<QLabel>(&d, "lblInfoAdicional")->text(), "Estabelecimento");
    // One button serves both actions and changes its caption, so this pointer stays valid through
    // the "Pesquisar" and "Limpar" steps.
    QPushButton* pesquisar = botao(&d, "suiButton1");
    ASSERT_TRUE(pesquisar->isEnabled());
    pesquisar->click();
    EXPECT_EQ(mensagens, QStringList{"SELECIONE OPÇÃO TODOS E COMPLETA|Na Primeira Consistência Não é permitido "
                                     "selecionar  município "});
    EXPECT_TRUE(d.codigoEscolhido().isEmpty());

    // The marker is written while the dialog is already open, and the next click is accepted. The
    // dialog must therefore check for it at each search and not once at creation.
    ASSERT_TRUE(GravaMarcaConsistencia(c));
    mensagens.clear();
    int tipo = 0;
    ui::testing::ModalAnswerer respostas;
    // The answer is queued before the click because the click does not return until the modal
    // lookup closes. The ASSERT inside leaves the lambda alone, not the test.
    respostas.then([&](QWidget* w) {
        auto* selvar = qobject_cast<TfrmDlgSelVar*>(w);
        ASSERT_NE(selvar, nullptr);
        tipo = selvar->argumentos().TipoPesquisa;
        auto* grade = selvar->grade();
        // match() searches the column of its start index, here the first, from row 0 down, and
        // stops at one hit. If nothing matches, value(0) is an invalid index whose row is -1, so
        // no row becomes current.
        const int linha = grade->model()->match(grade->model()->index(0, 0), Qt::DisplayRole, "2077485", 1,
                                                Qt::MatchContains).value(0).row();
        grade->setCurrentIndex(grade->model()->index(linha, 0));
        selvar->DBGrid1DblClick();
    });
    pesquisar->click();
    // Nothing pending shows that the lookup did open and used the answer; otherwise tipo would
    // still be 0.
    EXPECT_EQ(respostas.pending(), 0);
    EXPECT_EQ(tipo, DialogoPassagem::kPesquisaEstabelecimento);
    EXPECT_EQ(d.codigoEscolhido(), U);
    EXPECT_FALSE(filho<QLineEdit>(&d, "edtInfoAdicional")->text().isEmpty());
    EXPECT_EQ(pesquisar->text(), "Limpar");
    // With a choice in place the same button clears it. No answer is queued, so this click must
    // not open the lookup.
    pesquisar->click();
    EXPECT_TRUE(d.codigoEscolhido().isEmpty());
    EXPECT_EQ(pesquisar->text(), "Pesquisar");
    // The municipality scope looks up municipalities.
    filho<QRadioButton>(&d, "CkMunicipio")->click();
    EXPECT_EQ(filho<QLabel>(&d, "lblInfoAdicional")->text(), "Município");
    respostas.then([&](QWidget* w) {
        auto* selvar = qobject_cast<TfrmDlgSelVar*>(w);
        ASSERT_NE(selvar, nullptr);
        tipo = selvar->argumentos().TipoPesquisa;
        auto* grade = selvar->grade();
        // The municipality code has to be in the lookup's first column, because match() looks in
        // no other. Here a missing row stops the answer at once.
        const QModelIndex achado = grade->model()->match(grade->model()->index(0, 0), Qt::DisplayRole, "350950", 1,
                                                         Qt::MatchContains).value(0);
        ASSERT_TRUE(achado.isValid());
        grade->setCurrentIndex(achado);
        selvar->DBGrid1DblClick();
    });
    pesquisar->click();
    // tipo still held the establishment kind from the first lookup, so this value shows that a
    // second lookup opened with a different kind.
    EXPECT_EQ(tipo, DialogoPassagem::kPesquisaMunicipio);
    EXPECT_EQ(d.codigoEscolhido(), "350950");
    // Back to "Todos": the choice is dropped and the search is off again.
    filho<QRadioButton>(&d, "CKTodos")->click();
    EXPECT_TRUE(d.codigoEscolhido().isEmpty());
    EXPECT_FALSE(pesquisar->isEnabled());
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
}

namespace {

// The dialogs' runs on the register fixture as it is.
class Iniciar : public Consist {
protected:
    Contexto& prepara(bool marcaConsistencia, bool marcaAdvertencia)
    {
        // One establishment finding and one professional finding from an
        // earlier run: each part of a pass replaces only its own.
        executa({"insert into trmorv02 (unidade_id, nome_mod, campo, status, ocorrencia, identifica, unidade_no) "
                 "values (?, 'MOD_BAS', 'velho', '1', '0040', 'VELHO ESTAB', '')",
                 "insert into trmorv02 (unidade_id, nome_mod, campo, status, ocorrencia, identifica, unidade_no) "
                 "values (?, 'MOD_PROF', 'velho', '1', '0120', 'VELHO PROF', ?)"},
                {{U}, {U, QString(fixtures::kProfA)}});
        Contexto& c = conecta();
        EXPECT_TRUE(VerificaMensagens(c));
        // The markers stand for a complete consistency and a complete warning run done before.
        // Leaving one out puts the dialog in its first-run state for that rule.
        if (marcaConsistencia) {
            EXPECT_TRUE(GravaMarcaConsistencia(c));
        }
        if (marcaAdvertencia) {
            EXPECT_TRUE(GravaVersaoAdvertencia(c));
        }
        return c;
    }
    // Which of the two old findings are still there.
    QStringList velhos() const
    {
        // The value 'velho' in campo tells the seeded rows from findings that a pass writes during
        // the test. Sorting by identifica makes the result comparable with a fixed list.
        return consulta("select identifica from trmorv02 where campo = 'velho' order by identifica");
    }
};

// Both refusals are compared as whole strings, so the double spaces are part of the expected text
// and must stay as they are.
const char kPrimeiraVez[] =
    "SELECIONE OPÇÃO TODOS E COMPLETA|Na Primeira consistência realizada após atualização de  versão ou "
    "recuperação de base de outra versão, torna-se obrigatório consistir  todos os dados da base de dados ou "
    "seja opção Todos e Completa";
const char kRodeAdvertencia[] =
    "RODE A ADVERTÊNCIA|Na Primeira consistência realizada após atualização de  versão ou recuperação de base "
    "de outra versão, torna-se obrigatório   rodar a advertência Completa";

}  // namespace

// "Iniciar" of the consistency dialog: the first-run and warning rules, which
// parts run, the marker, how the dialog ends and the request it leaves.
TEST_F(Iniciar, ConsistencyStartFollowsTheFirstRunRules)
{
    // tipo and partes are the numbers at the end of the radio button names: tipo 1 clicks rgTipo1
    // ("Puv") and partes 2 clicks rgPartes2 ("Só Profissionais").
    struct Caso {
        const char* nome;
        bool marcaConsistencia, marcaAdvertencia;
        int tipo, partes;  // radio items chosen
        bool comRegras;
        QString mensagem;  // the dialog's own refusal, or empty
        QStringList velhos;  // old findings left
        bool marcaDepois;
        int modal;
        bool imprimir;
    };
    const QStringList ambos{"VELHO ESTAB", "VELHO PROF"};
    // The warning rule is tested before the first-run rule: with neither marker set, the warning
    // message is the one shown. A refusal keeps both old findings, leaves the result at mrNone and
    // asks for no report. A finished run ends with mrIgnore and a print request; with partes 2 it
    // removes VELHO PROF and keeps VELHO ESTAB.
    const QList<Caso> casos{
        {"first run, Puv", false, true, 1, 0, true, kPrimeiraVez, ambos, false, ui::mrNone, false},
        {"first run, only professionals", false, true, 0, 2, true, kPrimeiraVez, ambos, false, ui::mrNone, false},
        {"no complete warning run", true, false, 0, 0, true, kRodeAdvertencia, ambos, true, ui::mrNone, false},
        {"no complete warning run, first run", false, false, 0, 0, true, kRodeAdvertencia, ambos, false, ui::mrNone, false},
        {"first complete run", false, true, 0, 0, true, "", {}, true, ui::mrIgnore, true},
        // The establishment part refuses before it deletes anything.
        {"first complete run without the establishment rules", false, true, 0, 0, false, "", {"VELHO ESTAB"}, false,
         ui::mrNone, false},
        {"only professionals", true, true, 0, 2, true, "", {"VELHO ESTAB"}, true, ui::mrIgnore, true},
        // The fixture establishment serves the public system: not checked, it
        // keeps its finding.
        {"only establishments, not PUV", true, true, 2, 1, true, "", ambos, true, ui::mrIgnore, true},
        {"only establishments, PUV", true, true, 1, 1, true, "", {"VELHO PROF"}, true, ui::mrIgnore, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Findings and log rows left by the previous case are removed, so that they cannot decide
        // the outcome of this one.
        executa({"delete from trmorv02", "delete from logconsist"});
        mensagens.clear();
        Contexto& c = prepara(k.marcaConsistencia, k.marcaAdvertencia);
        // With empty rules the establishment part refuses but the professional part still runs.
        // That is why this case loses VELHO PROF, keeps VELHO ESTAB and ends without a marker.
        TfrmConsistencia d(c, k.comRegras ? regras::PassagemDaBiblioteca() : RegrasEstabelecimento{});
        d.show();
        filho<QRadioButton>(&d, QString("rgTipo%1").arg(k.tipo))->click();
        filho<QRadioButton>(&d, QString("rgPartes%1").arg(k.partes))->click();
        // The click runs the whole pass before it returns, so the results can be checked straight
        // away.
        botao(&d, "BtnIniciar")->click();
        // A run that is not refused may still show other messages; the check rules out just the
        // two first-run refusals.
        if (!k.mensagem.isEmpty())
            EXPECT_EQ(mensagens, QStringList{k.mensagem});
        else
            EXPECT_FALSE(mensagens.contains(kPrimeiraVez) || mensagens.contains(kRodeAdvertencia));
        EXPECT_EQ(velhos(), k.velhos);
        EXPECT_EQ(ExisteMarcaConsistencia(c), k.marcaDepois);
        EXPECT_EQ(d.modalResult(), k.modal);
        // "Iniciar" stays off after a refusal or a run that leaves no marker.
        EXPECT_EQ(botao(&d, "BtnIniciar")->isEnabled(), false);
        const TImpressao p = d.LePedidoImpressao().impressao;
        EXPECT_EQ(p.Imprimir, k.imprimir);
        // A complete request uses Tipo 4 with both parameters empty, which the print routine takes
        // as every establishment.
        if (k.imprimir) {
            EXPECT_EQ(p.Selecao, "TODOS");
            EXPECT_EQ(p.Titulo, "TODOS ESTABELECIMENTOS");
            EXPECT_EQ(p.Tipo, 4);
            EXPECT_TRUE(p.Parametro1.isEmpty() && p.Parametro2.isEmpty());
            EXPECT_TRUE(p.Subtitulo.startsWith("Início:")) << p.Subtitulo.toStdString();
        }
        auto* barra = filho<QProgressBar>(&d, "ProgressBar1");
        EXPECT_EQ(barra->value(), barra->minimum());
        EXPECT_LT(barra->minimum(), barra->maximum());  // an empty gauge, not the busy animation
        d.hide();
        ctx.reset();
    }
}

// "Cancelar" (or "Sair") during a run stops the pass, closes the dialog and
// asks for no report.
TEST_F(Iniciar, CancelDuringARunAsksForNoReport)
{
    for (const QString botaoParada : {"BtnCancelar", "suiBtnCancelar"}) {
        SCOPED_TRACE(botaoParada.toStdString());
        executa({"delete from trmorv02", "delete from logconsist"});
        Contexto& c = prepara(true, true);
        TfrmConsistencia d(c, regras::PassagemDaBiblioteca());
        d.show();
        filho<QRadioButton>(&d, "rgPartes2")->click();
        // The timer is set before the pass starts because the next click blocks until the pass
        // ends. It fires when the pass lets events through, so the stop arrives in the middle of
        // the run.
        QTimer::singleShot(0, &d, [&d, botaoParada] { botao(&d, botaoParada)->click(); });
        botao(&d, "BtnIniciar")->click();
        // A finished run also ends with mrIgnore, so the modal result cannot tell the two apart;
        // Imprimir does.
        EXPECT_EQ(d.modalResult(), ui::mrIgnore);
        EXPECT_FALSE(d.LePedidoImpressao().impressao.Imprimir);
        // Only "Cancelar" turns "Iniciar" on again.
        EXPECT_EQ(botao(&d, "BtnIniciar")->isEnabled(), botaoParada == "BtnCancelar");
        // The pass stopped after its first professional.
        const QString resumo = filho<QPlainTextEdit>(&d, "Memo1")->toPlainText();
        // The count is the third word of its summary line: "Profissionais Consistidos 1" splits
        // into three parts and value(2) is "1". A missing line gives an empty string and fails the
        // comparison.
        const QString consistidos = resumo.split('\n').filter("Profissionais Consistidos").value(0);
        EXPECT_EQ(consistidos.split(' ', Qt::SkipEmptyParts).value(2), "1") << resumo.toStdString();
        // The register must hold more than one professional; otherwise a count of 1 would also fit
        // a pass that was never stopped.
        EXPECT_GT(coluna("select count(*) from lmorv018").toInt(), 1);
        d.hide();
        ctx.reset();
    }
}

// One establishment from the dialog: an empty choice is refused; the run
// itself leaves the dialog open and the request untouched.
TEST_F(Iniciar, OneEstablishmentRunsInsideTheDialog)
{
    Contexto& c = prepara(true, true);
    TfrmConsistencia d(c, regras::PassagemDaBiblioteca());
    d.show();
    filho<QRadioButton>(&d, "CkEstabelecimento")->click();
    botao(&d, "BtnIniciar")->click();
    // The refusal comes before any deletion, so both old findings remain. Unlike the first-run
    // refusals, it leaves "Iniciar" enabled, and the user can make a choice and try again.
    EXPECT_EQ(mensagens, QStringList{"Passagem de Dados Incompleta"});
    EXPECT_EQ(velhos(), QStringList({"VELHO ESTAB", "VELHO PROF"}));
    EXPECT_EQ(d.modalResult(), ui::mrNone);
    EXPECT_TRUE(botao(&d, "BtnIniciar")->isEnabled());
    EXPECT_FALSE(d.LePedidoImpressao().impressao.Imprimir);
}

// "Iniciar" of the warning dialog: a scope without a choice is refused; a
// run closes with Yes; only a run over every establishment writes the
// marker; "Cancelar" during it closes with Ignore.
TEST_F(Iniciar, WarningStartRunsThePassesAndWritesTheMarker)
{
    // The four blocks share one context and their order matters: the marker must still be absent
    // after the refused run and after the single-establishment run, and the third block then
    // writes it.
    Contexto& c = prepara(false, false);
    {
        TfrmAdvertencia d(c);
        d.show();
        filho<QRadioButton>(&d, "CkMunicipio")->click();
        botao(&d, "BtnIniciar")->click();
        EXPECT_EQ(mensagens, QStringList{"Passagem de Dados Incompleta"});
        EXPECT_EQ(d.modalResult(), ui::mrNone);
        EXPECT_FALSE(AdvertenciaJaExecutada(c));
    }
    {
        // One establishment chosen with the lookup.
        TfrmAdvertencia d(c);
        d.show();
        filho<QRadioButton>(&d, "CkEstabelecimento")->click();
        ui::testing::ModalAnswerer respostas;
        respostas.then([&](QWidget* w) {
            auto* selvar = qobject_cast<TfrmDlgSelVar*>(w);
            ASSERT_NE(selvar, nullptr);
            auto* grade = selvar->grade();
            const int linha = grade->model()->match(grade->model()->index(0, 0), Qt::DisplayRole, "2077485", 1,
                                                    Qt::MatchContains).value(0).row();
            grade->setCurrentIndex(grade->model()->index(linha, 0));
            selvar->DBGrid1DblClick();
        });
        // The lookup opens although no consistency marker exists, so the first-run refusal of the
        // consistency dialog's search does not apply here.
        botao(&d, "suiButton1")->click();
        ASSERT_EQ(d.GetEstabelecimento(), U);
        mensagens.clear();
        botao(&d, "BtnIniciar")->click();
        EXPECT_EQ(d.modalResult(), ui::mrYes);
        EXPECT_FALSE(AdvertenciaJaExecutada(c));
        // Warnings for U and for no other establishment show that the pass kept to the chosen
        // scope.
        EXPECT_EQ(consulta("select distinct unidade_id from trmorv05 where nome_mod = 'MOD_BAS'"), QStringList{U});
        relatorios.clear();
        // mrYes with a chosen establishment prints that one, so the heading for all establishments
        // must be absent.
        ImprimeAdvertenciaPedida(c, d.Pedido(d.modalResult()));
        ASSERT_EQ(relatorios.size(), 1);
        EXPECT_FALSE(relatorios.first().contains("TODOS ESTABELECIMENTOS"));
    }
    {
        TfrmAdvertencia d(c);
        d.show();
        botao(&d, "BtnIniciar")->click();
        EXPECT_EQ(d.modalResult(), ui::mrYes);
        EXPECT_TRUE(AdvertenciaJaExecutada(c));
    }
    {
        TfrmAdvertencia d(c);
        d.show();
        // Queued before the start for the same reason as in the consistency test: the click on
        // "Iniciar" does not return until the run is over.
        QTimer::singleShot(0, &d, [&d] { botao(&d, "BtnCancelar")->click(); });
        botao(&d, "BtnIniciar")->click();
        EXPECT_EQ(d.modalResult(), ui::mrIgnore);
    }
}

// The two dialog entries end to end: each opens its dialog modally on its
// own modules and lock row, and prints what the dialog asked for.
TEST_F(Iniciar, DialogEntriesPrintWhatTheirDialogAskedFor)
{
    prepara(true, true);
    // prepara was needed for its rows and markers. The dialog entries below are given no context,
    // so the test lets go of its own first.
    ctx.reset();
    QString estacaoDuranteDialogo;
    ui::testing::ModalAnswerer respostas;
    respostas.then([&](QWidget* w) {
        EXPECT_EQ(w->objectName(), "frmConsistencia");
        EXPECT_TRUE(w->isModal());
        // The lock row can be seen only while the dialog is open, so it is counted inside the
        // answer: 1 here and 0 after the entry returns. coluna gives text, hence the comparison
        // with "1".
        estacaoDuranteDialogo = coluna("select count(*) from logconsist where versao = ?", {QString(kEstacao)});
        filho<QRadioButton>(w, "rgPartes2")->click();
        botao(w, "BtnIniciar")->click();
    });
    consiste::AbreFormConsist(regras::PassagemDaBiblioteca());
    EXPECT_EQ(respostas.pending(), 0);
    EXPECT_EQ(estacaoDuranteDialogo, "1");
    ASSERT_EQ(relatorios.size(), 1);
    EXPECT_TRUE(relatorios.first().contains("TODOS ESTABELECIMENTOS"));
    EXPECT_TRUE(relatorios.first().contains("RELATÓRIOS DE OCORRÊNCIAS"));
    EXPECT_EQ(coluna("select count(*) from logconsist where versao = ?", {QString(kEstacao)}), "0");

    relatorios.clear();
    respostas.then([&](QWidget* w) {
        EXPECT_EQ(w->objectName(), "frmAdvertencia");
        botao(w, "BtnIniciar")->click();
    });
    consiste::AbreFormadvert();
    EXPECT_EQ(respostas.pending(), 0);
    ASSERT_EQ(relatorios.size(), 1);
    EXPECT_TRUE(relatorios.first().contains("Relatório de Advertência"));
    EXPECT_TRUE(relatorios.first().contains("TODOS ESTABELECIMENTOS"));

    // "Sair" prints nothing.
    relatorios.clear();
    // Queues a click on the named button as the answer to the next modal window.
    respostas.click("suiBtnCancelar");
    consiste::AbreFormadvert();
    EXPECT_EQ(respostas.pending(), 0);
    EXPECT_TRUE(relatorios.isEmpty());
    EXPECT_EQ(coluna("select count(*) from logconsist where versao = ?", {QString(kEstacao)}), "0");
}

// A catalogue of a newer library (more rows than this one knows) keeps both
// dialogs from opening, and leaves no lock row.
TEST_F(Iniciar, ANewerCatalogueKeepsTheDialogsClosed)
{
    prepara(true, true);
    ctx.reset();
    // One extra row is enough to make the catalogue larger than the one this library knows. It is
    // added after prepara, whose own catalogue check has to succeed.
    executa({"insert into mensagem (cod_mens, mensagem) values ('9999', 'OUTRA VERSÃO')"});
    ui::testing::ModalAnswerer respostas;
    consiste::AbreFormConsist(regras::PassagemDaBiblioteca());
    consiste::AbreFormadvert();
    EXPECT_TRUE(respostas.seen().isEmpty()) << respostas.seen().join('|').toStdString();
    // One message for each entry called. seen() stays empty, so the refusal comes before either
    // dialog is opened.
    EXPECT_EQ(mensagens, QStringList({"Dll de Versão Inferior ", "Dll de Versão Inferior "}));
    EXPECT_TRUE(relatorios.isEmpty());
    EXPECT_EQ(coluna("select count(*) from logconsist where versao = ?", {QString(kEstacao)}), "0");
}
