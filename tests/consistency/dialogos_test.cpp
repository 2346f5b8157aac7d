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
    const auto achados = lista->findItems(texto, Qt::MatchExactly);
    ASSERT_EQ(achados.size(), 1) << texto.toStdString();
    achados.first()->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

class Dialogos : public Consist {
protected:
    void SetUp() override
    {
        Consist::SetUp();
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
        const QString ins = QString("insert into %1 (unidade_id, nome_mod, campo, status, ocorrencia, identifica, "
                                    "unidade_no) values (?, 'MOD_BAS', 'Campo', '1', ?, ?, '')")
                                .arg(tabela);
        executa({ins, ins, ins}, {{U, "0040", "ACHADO SP"}, {U2, "0120", "ACHADO CAMPINAS"}, {U3, "0120", "ACHADO XX"}});
    }
    Contexto& prepara()
    {
        Contexto& c = conecta();
        EXPECT_TRUE(VerificaMensagens(c));
        return c;
    }
    QString textoMensagem(const QString& codigo) const
    {
        return coluna("select mensagem from mensagem where cod_mens = ?", {codigo});
    }
    // What a recorded report lists among the seeded rows.
    static QStringList achados(const QStringList& paginas)
    {
        QStringList r;
        for (const QString& t : {"ACHADO SP", "ACHADO CAMPINAS", "ACHADO XX"})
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
    const QList<Controle> comuns{{"CKTodos", "Todos"},        {"CkMunicipio", "Município"},
                                 {"CkEstabelecimento", "Estabelecimento"}, {"suiButton1", "Pesquisar"},
                                 {"BtnIniciar", "Iniciar"},   {"BtnCancelar", "Cancelar"},
                                 {"suiBtnGravar", "OK"},      {"suiBtnCancelar", "Sair"},
                                 {"edtInfoAdicional", ""},    {"lblInfoAdicional", ""},
                                 {"ProgressBar1", ""},        {"edtTempoRestante", ""},
                                 {"Memo1", ""},               {"CkGrMunicipio", ""},
                                 {"suiPageControl1", ""},     {"suiPageControl2", ""}};
    auto confere = [&](DialogoPassagem& d, QList<Controle> proprios, const QString& titulo, const QStringList& abas,
                       const QStringList& subAbas, int subDesabilitada) {
        SCOPED_TRACE(titulo.toStdString());
        d.show();
        EXPECT_EQ(d.windowTitle(), titulo);
        for (const Controle& k : comuns + proprios) {
            QWidget* w = filho<QWidget>(&d, k.nome);
            if (!w || !*k.texto)
                continue;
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
        paginas->setCurrentIndex(1);
        EXPECT_TRUE(botao(&d, "suiBtnGravar")->isVisible());
        d.hide();
    };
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
    ui::testing::ModalAnswerer nenhum;
    botao(&advert, "suiButton1")->click();
    EXPECT_TRUE(nenhum.seen().isEmpty());
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
}

// The lists of the last run and the filters they give: a table of clicks.
TEST_F(Dialogos, ListsOfTheLastRunGiveFiltersOfCodes)
{
    struct Caso {
        const char* nome;
        QStringList mensagens;   // items clicked in the messages list, in order ("-x": unchecked)
        QStringList municipios;  // items clicked in the municipalities list
        QStringList codigos;
        QStringList codMunicipios;
        QStringList listados;    // what the filtered report then lists
    };
    for (const bool advertencias : {false, true}) {
        SCOPED_TRACE(advertencias ? "advertências" : "consistência");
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
            relatorios.clear();
            if (advertencias) {
                auto* a = static_cast<TfrmAdvertencia*>(d.get());
                EXPECT_EQ(a->modalResult(), ui::mrOk);
                filtro = a->GetFiltro();
                ImprimeAdvertenciaPedida(c, a->Pedido(ui::mrOk));
            } else {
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
    FiltroRelatorio campinas;
    campinas.municipios = {"350950"};
    struct Caso {
        const char* nome;
        std::function<void()> imprime;
        QStringList cabecalhos;  // texts the report shows ({}: no report at all)
        QStringList listados;
    };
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
    QPushButton* pesquisar = botao(&d, "suiButton1");
    ASSERT_TRUE(pesquisar->isEnabled());
    pesquisar->click();
    EXPECT_EQ(mensagens, QStringList{"SELECIONE OPÇÃO TODOS E COMPLETA|Na Primeira Consistência Não é permitido "
                                     "selecionar  município "});
    EXPECT_TRUE(d.codigoEscolhido().isEmpty());

    ASSERT_TRUE(GravaMarcaConsistencia(c));
    mensagens.clear();
    int tipo = 0;
    ui::testing::ModalAnswerer respostas;
    respostas.then([&](QWidget* w) {
        auto* selvar = qobject_cast<TfrmDlgSelVar*>(w);
        ASSERT_NE(selvar, nullptr);
        tipo = selvar->argumentos().TipoPesquisa;
        auto* grade = selvar->grade();
        const int linha = grade->model()->match(grade->model()->index(0, 0), Qt::DisplayRole, "2077485", 1,
                                                Qt::MatchContains).value(0).row();
        grade->setCurrentIndex(grade->model()->index(linha, 0));
        selvar->DBGrid1DblClick();
    });
    pesquisar->click();
    EXPECT_EQ(respostas.pending(), 0);
    EXPECT_EQ(tipo, DialogoPassagem::kPesquisaEstabelecimento);
    EXPECT_EQ(d.codigoEscolhido(), U);
    EXPECT_FALSE(filho<QLineEdit>(&d, "edtInfoAdicional")->text().isEmpty());
    EXPECT_EQ(pesquisar->text(), "Limpar");
    pesquisar->click();
    EXPECT_TRUE(d.codigoEscolhido().isEmpty());
    EXPECT_EQ(pesquisar->text(), "Pesquisar");
    // Back to "Todos": the search is off again.
    filho<QRadioButton>(&d, "CKTodos")->click();
    EXPECT_FALSE(pesquisar->isEnabled());
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
}
