// The establishment form on the register fixture: loading onto every page,
// saving (the tables before and after), including legal-entity and
// natural-person establishments, deleting with its journal, the check
// before a save, the sub-list editors, the consistency command, the run
// markers of LOGCONSIST and the main window's command.
#include "records/save_compare.h"
#include "records/save_environment.h"
#include "fixtures/fixture_consertado.h"

#include "foundation/check_digits.h"
#include "foundation/cipher.h"
#include "frontend/frm_estabelecimento.h"
#include "frontend/frm_main.h"
#include "frontend/radio_grupo.h"
#include "platform/ui/message_recorder.h"
#include "platform/ui/modal_answerer.h"
#include "reports/rl_protocolo_exportacao.h"
#include "schema/catalogue.h"
#include "support/correcoes_do_escrituario.h"
#include "support/test_paths.h"
#include "support/test_support.h"
#include "support/textos_cortados.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QProcess>
#include <QRadioButton>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QAbstractItemView>
#include <QScreen>

using namespace gravacao;
using ui::testing::MessageRecorder;
using ui::testing::ModalAnswerer;

using testsupport::textoCheio;

namespace {

class Aplicacao : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (!QApplication::instance()) {
            static int argc = 1;
            static char nome[] = "frm_estabelecimento_test";
            static char* argv[] = {nome, nullptr};
            new QApplication(argc, argv);
        }
    }
};
const auto* const kAplicacao = ::testing::AddGlobalTestEnvironment(new Aplicacao);

const QString kAtencao = QStringLiteral("ATENÇÃO : \r");

class Form : public Ambiente {
public:
    void SetUp() override
    {
        Ambiente::SetUp();
        // The postal code of the fixture establishment belongs to its municipality.
        dmtest::Instalacao::executa(inst.bancos().cep, {"insert into lmorv001 (cod_cep, cod_mun) values (?, ?)"},
                                    {{"01310100", "355030"}});
        // The value sets of this edition that the register fixture lacks,
        // and the infrastructure answers as this form writes them.
        const QStringList insercoes{
            "insert into nmorv030 (codret, situacao) values (?, ?)",
            "insert into nmorv030 (codret, situacao) values (?, ?)",
            "insert into nmorv002 (cod_client, descricao) values (?, ?)",
            "insert into nmorv002 (cod_client, descricao) values (?, ?)",
            "insert into nmorv011 (cod_turnat, descricao) values (?, ?)",
            "insert into nmorv011 (cod_turnat, descricao) values (?, ?)",
            "insert into nmorv020 (codsubtipo, descricao) values (?, ?)",
            "insert into nmorv021 (cod_instal, codsubtipo, descricao, ind_tpinst) values (?, ?, ?, ?)",
            "insert into nmorv021 (cod_instal, codsubtipo, descricao, ind_tpinst) values (?, ?, ?, ?)",
            "insert into nmorv019 (codservico, descricao) values (?, ?)",
            "insert into nmorv019 (codservico, descricao) values (?, ?)",
            "insert into nmorv018 (codclaserv, codservico, descricao) values (?, ?, ?)",
            "insert into nmorv018 (codclaserv, codservico, descricao) values (?, ?, ?)",
            "insert into nmorv018 (codclaserv, codservico, descricao) values (?, ?, ?)",
            "insert into nmorv018 (codclaserv, codservico, descricao) values (?, ?, ?)",
            "update lmorv069 set fl_conexaointernet = '1', fl_telefoniafixa = '1', fl_telefoniamovel = '2'",
        };
        dmtest::Instalacao::executa(
            inst.bancos().main, insercoes,
            {{"14", "RETENÇÃO DA PRÓPRIA ENTIDADE"}, {"16", "PESSOA FÍSICA"}, {"01", "DEMANDA ESPONTÂNEA"},
             {"02", "DEMANDA REFERENCIADA"}, {"01", "MANHÃ"}, {"03", "MANHÃ E TARDE"},
             {"99", "AMBULATORIAL"}, {"15", "99", "CONSULTÓRIO INDIFERENCIADO", "1"}, {"18", "99", "SALA DE CURATIVO", "1"},
             {"115", "ATENÇÃO À SAÚDE AUDITIVA"}, {"134", "SERVIÇO DE REABILITAÇÃO"},
             {"001", "115", "TRIAGEM AUDITIVA"}, {"002", "115", "DIAGNÓSTICO AUDITIVO"},
             {"007", "134", "REABILITAÇÃO MOTORA"}, {"007", "114", "PRÓTESE DENTÁRIA"}, {}});
        criaForm();
    }
    // The form over the modules, shown; its lookup answers `escolhido`.
    void criaForm()
    {
        form = std::make_unique<TFrmEstabelecimento>(ModulosEstabelecimento{*dm, *consultas, *simplificado, *cadastros});
        form->setEscolheEstabelecimento([this](QString& id, QString& nome) {
            id = escolhido;
            nome = QStringLiteral("escolhido");
            return !id.isEmpty();
        });
        form->show();
    }
    // Lets the layouts follow what changed.
    static void assenta()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    void TearDown() override
    {
        form.reset();
        janela.reset();
    }

    // The main window over the same modules, as the program wires it; the
    // form under test becomes its establishment form, whose lookup answers
    // `escolhido`. The menu command shows it.
    void abreJanelaPrincipal()
    {
        form.reset();
        janela = std::make_unique<TFrmMain>(*dm, *consultas);
        janela->FormCreate();
        janela->FormActivate();
        janela->CriaCadastros(*simplificado, *cadastros, *mov);
        f()->setEscolheEstabelecimento([this](QString& id, QString& nome) {
            id = escolhido;
            nome = QStringLiteral("escolhido");
            return !id.isEmpty();
        });
        menu();
    }
    void menu() { janela->acao("menutestabelecimento")->trigger(); }
    TFrmEstabelecimento* f() const { return janela ? janela->cadastroEstabelecimento() : form.get(); }

    template <class W = QWidget>
    W* w(const char* nome) const
    {
        W* x = f()->findChild<W*>(nome);
        EXPECT_TRUE(x) << nome;
        return x;
    }
    QLineEdit* edit(const char* nome) const { return w<QLineEdit>(nome); }
    QComboBox* combo(const char* nome) const { return w<QComboBox>(nome); }
    RadioGrupo* grupo(const char* nome) const { return w<RadioGrupo>(nome); }
    QTreeWidget* grade(const char* nome) const { return w<QTreeWidget>(nome); }
    void clica(const char* nome) const { w<QAbstractButton>(nome)->click(); }
    QString focado() const { return f()->property("controleFocado").toString(); }

    // The toolbar step with the lookup answering `id`.
    void abre(int operacao, const QString& id = fixtures::kUnidadeId)
    {
        escolhido = id;
        f()->suiBtnIncClick(operacao);
    }
    void marca(const char* nomeGrade, int linha)
    {
        grade(nomeGrade)->topLevelItem(linha)->setCheckState(0, Qt::Checked);
    }
    // Chooses the item of a combo whose text begins with `inicio`.
    void escolhe(const char* nomeCombo, const QString& inicio)
    {
        QComboBox* c = combo(nomeCombo);
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).startsWith(inicio)) {
                c->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << nomeCombo << " has no item " << inicio.toStdString();
    }
    // The identification and infrastructure of a new establishment.
    void preencheNovo(int pessoa, const QString& documento, const QString& nome)
    {
        grupo("rdgTpPessoa")->setItemIndex(pessoa);
        edit("edtCpfCnpj")->setText(documento);
        edit("edtRazaoSocial")->setText(nome + " LTDA");
        edit("edtNomeFantasia")->setText(nome);
        edit("edtLogradouro")->setText("RUA DAS FLORES");
        edit("edtNoLogradouro")->setText("10");
        edit("edtBairro")->setText("CENTRO");
        edit("edtCdMun")->setText("355030");
        edit("edtCep")->setText("01310100");
        edit("edtTelefone")->setText("1133330000");
        edit("edtAlvara")->setText("ALV 1");
        edit("edtDtExpedicao")->setText("02/03/2020");
        grupo("rdgEsferaAdm")->setItemIndex(1);
        grupo("rdgFL_ConexaoInternet")->setItemIndex(0);
        grupo("rdgTP_ConexaoInternet")->setItemIndex(7);
        grupo("rdgFL_TelefoniaFixa")->setItemIndex(0);
        grupo("rdgFL_TelefoniaMovel")->setItemIndex(1);
    }
    // "Gravar" answered with OK.
    bool grava(MessageRecorder& m)
    {
        m.clear();
        clica("suiBtnGravar");
        return m.texts().contains(QStringLiteral("Gravação efetuada."));
    }
    TEstabelecimento& held() { return simplificado->Estabelecimento(); }
    // Every table of the main database with the named columns read as "-".
    QMap<QString, QStringList> tabelasSem(const QStringList& semColunas) const
    {
        QMap<QString, QStringList> todas;
        for (const schema::Table& t : schema::tables(schema::DatabaseId::Main)) {
            QStringList colunas;
            for (const QString& c : t.columnNames())
                colunas << (semColunas.contains(c) ? QStringLiteral("'-'")
                                                   : "coalesce(cast(" + c + " as varchar(2000)), '<null>')");
            QStringList l = linhas("select " + colunas.join(" || '|' || ") + " from " + t.name);
            l.sort();
            todas.insert(t.name, l);
        }
        return todas;
    }
    // The tables that differ, each with the rows it lost and gained (the run
    // markers of LOGCONSIST and the system's last-update stamp aside).
    static QStringList mudancas(const QMap<QString, QStringList>& antes, const QMap<QString, QStringList>& depois)
    {
        QStringList d;
        for (auto it = depois.cbegin(); it != depois.cend(); ++it)
            if (it.key() != "LOGCONSIST" && it.key() != "CMORV000" && antes.value(it.key()) != it.value())
                d << it.key() + ": -" + antes.value(it.key()).join(" -") + "\n +" + it.value().join(" +");
        return d;
    }

    // The fixture establishment saved once as the form writes it, then
    // given its free texts at their column's full length.
    void valoresCheios(MessageRecorder& m)
    {
        abre(2);
        ASSERT_TRUE(grava(m)) << m.texts().join("|").toStdString();
        clica("suiBtnCancelar");  // the edit left ("Cancelar a edição de dados ?" answered OK)
        const schema::Table* t = schema::table("LMORV004");
        QStringList sets;
        QList<db::Value> valores;
        for (const char* c : {"R_SOCIAL", "NOME_FANTA", "LOGRADOURO", "NUMERO", "COMPLEMENT", "BAIRRO", "FAX",
                              "E_MAIL", "NUM_ALVARA"}) {
            sets << QString::fromLatin1(c) + " = ?";
            valores << db::Value(textoCheio(t->column(c)->length, QString::fromLatin1(c).remove('_')));
        }
        valores << db::Value(fixtures::kUnidadeId);
        dmtest::Instalacao::executa(inst.bancos().main,
                                    {"update lmorv004 set " + sets.join(", ") + " where unidade_id = ?"}, {valores});
    }

    QString escolhido;
    std::unique_ptr<TFrmEstabelecimento> form;
    std::unique_ptr<TFrmMain> janela;
};

QString status(const TFrmEstabelecimento& f)
{
    return f.painelStatus()->text();
}

}  // namespace

TEST_F(Form, PagesCaptionsAndFixedPanels)
{
    auto* paginas = w<QTabWidget>("PagControlEstabelecimentos");
    const QStringList titulos{"Identificação", "Caracterização", "Inst.Físicas", "Serv.Especializados",
                              "Equipamentos", "Rejeitos", "InfraEstrutura de Comunicação e Informática"};
    const QStringList nomes{"TBEIdentificacao", "tbsCaract", "tbsInstFis", "tbsSrtvEsp", "tbsEquip", "tbsRejeit",
                            "tbs_InfraEstrutura"};
    ASSERT_EQ(paginas->count(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(paginas->tabText(i), titulos.at(i));
        EXPECT_EQ(paginas->widget(i)->objectName(), nomes.at(i));
    }
    EXPECT_EQ(w<QLabel>("pnlTipoEstab")->text(), " 22-CONSULTÓRIO ISOLADO");
    EXPECT_EQ(grupo("rdgTP_ConexaoInternet")->itens().last(), "8 - Fibra ótica");
    // Idle: data controls off, the commands that need an establishment off.
    EXPECT_FALSE(edit("edtRazaoSocial")->isEnabled());
    EXPECT_FALSE(w("paBtns")->isVisible());
    for (const char* b : {"suiBtnPendencia", "SuiBtnProfissionais", "suiBtnExportar", "suiBtnImprimir", "suiBtnLocalizacao"})
        EXPECT_FALSE(w(b)->isEnabled()) << b;
    EXPECT_EQ(w("suiBtnImprimir")->property("Tag").toInt(), 2011010);
    EXPECT_EQ(w("SuiBtnProfissionais")->property("Tag").toInt(), 1002011);
    // Every value set is filled.
    for (const char* c : {"cmbRetTributos", "cmbConvenios", "cmbTpEquip", "cmbRejeitos", "cmbInstFisica", "cmbFluxoCli",
                          "cmbTurnoAtendimento", "cmbServEsp"})
        EXPECT_GT(combo(c)->count(), 0) << c;
    // The central panel: just below the toolbar on a low window.
    EXPECT_EQ(TFrmEstabelecimento::PosicaoPainel({1200, 600}, 40), QPoint(175, 42));
    EXPECT_EQ(TFrmEstabelecimento::PosicaoPainel({1201, 1000}, 40), QPoint(176, 220));
}

TEST_F(Form, LoadingFillsEveryPage)
{
    MessageRecorder m;
    const TEstabelecimento e = estabelecimento();
    held().reten_trib = "99";
    abre(2);
    ASSERT_EQ(held().unidade_id, fixtures::kUnidadeId);
    EXPECT_EQ(edit("edtNoKuve")->text(), fixtures::kKuve);
    EXPECT_EQ(grupo("rdgTpPessoa")->itemIndex(), 0);  // "Jurídica"
    EXPECT_EQ(edit("edtCpfCnpj")->text(), e.cnpj);
    EXPECT_EQ(edit("edtNomeFantasia")->text(), e.nome_fanta);
    EXPECT_EQ(edit("edtCdMun")->text(), e.codmungest);
    EXPECT_EQ(edit("edtNomeMun")->text(), e.NmMunicipioGestor);
    EXPECT_EQ(edit("edtUf")->text(), e.sigestgest);
    EXPECT_EQ(edit("edtCep")->text(), e.cod_cep);
    EXPECT_EQ(edit("edtAlvara")->text(), e.num_alvara);
    EXPECT_EQ(edit("edtDtExpedicao")->text(), e.data_exped);
    EXPECT_EQ(grupo("rdgEsferaAdm")->itemIndex(), 0);  // "SES"
    EXPECT_EQ(combo("cmbRetTributos")->currentIndex(), 0);
    EXPECT_EQ(held().reten_trib, "14");
    EXPECT_EQ(status(*form), "Consistido");
    EXPECT_TRUE(w("grbInfoStatus")->isVisible());
    EXPECT_EQ(w<QGroupBox>("sPanelDados")->title(),
              "Dados do Estabelecimento de Saúde : " + e.kuve + " - " + e.nome_fanta);
    EXPECT_EQ(grade("vstNivelAtencao")->topLevelItemCount(), e.gestoes.size());
    EXPECT_EQ(grade("vstAtendPrest")->topLevelItemCount(), e.atendimentos.size());
    EXPECT_EQ(grade("vstInstFisicas")->topLevelItemCount(), e.inst_fisicas.size());
    EXPECT_EQ(grade("vstSrvEsp")->topLevelItemCount(), e.srv_especializados.size());
    EXPECT_EQ(grade("vstEquipamentos")->topLevelItemCount(), e.equipamentos.size());
    EXPECT_EQ(grade("vstRejeitos")->topLevelItemCount(), e.rejeitos.size());
    ASSERT_FALSE(e.infra_estrutura.isEmpty());
    const TInfraEstrutura& i = e.infra_estrutura.first();
    EXPECT_EQ(grupo("rdgFL_ConexaoInternet")->itemIndex(), i.fl_conexaointernet == "1" ? 0 : 1);
    EXPECT_EQ(grupo("rdgFL_TelefoniaFixa")->itemIndex(), i.fl_telefoniafixa == "1" ? 0 : 1);
    EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join("|").toStdString();

    // A deactivated establishment opened for a change shows nothing.
    abre(2, "3550302099999");
    EXPECT_EQ(m.texts().last(), kAtencao + "Estabelecimento desativado.");
    EXPECT_TRUE(edit("edtNomeFantasia")->text().isEmpty());
}

TEST_F(Form, SavingWithoutEditsKeepsEveryRowAndChangesOnlyTheFormsFields)
{
    // The writer's own normalisation first, so that what follows is the form's.
    ASSERT_TRUE(cadastros->GravaEstabelecimento(2, estabelecimento(), false, nullptr, false, fixtures::kUnidadeId, false));
    const TEstabelecimento antes = estabelecimento();
    const auto tabelasAntes = tabelas();
    const QStringList diarioAntes = diario();

    MessageRecorder m;
    abre(2);
    ASSERT_TRUE(grava(m)) << m.texts().join("|").toStdString() << inst.log().toStdString();
    EXPECT_EQ(status(*form), "Não aprovado");
    // The validation stamp goes to the writer as date and time.
    EXPECT_TRUE(QDateTime::fromString(held().dt_validacao, "dd/MM/yyyy hh:mm:ss").isValid())
        << held().dt_validacao.toStdString();
    const TEstabelecimento depois = estabelecimento();

    // No row of any table is lost or added.
    const auto tabelasDepois = tabelas();
    for (auto it = tabelasAntes.cbegin(); it != tabelasAntes.cend(); ++it) {
        if (it.key() != "LOGCONSIST") {  // the run markers of the form's activation
            EXPECT_EQ(tabelasDepois.value(it.key()).size(), it.value().size()) << it.key().toStdString();
        }
    }
    EXPECT_EQ(diario(), diarioAntes);

    // What the form writes whatever it shows; everything else as it was.
    TEstabelecimento esperado = antes;
    aplica(esperado, QList<Mudanca>{
                         {"", {"statusmov", "nivel_dep"}, gravacao::um},
                         {"", {"cod_client"}, gravacao::valor("01")},
                         {"", {"reten_trib"}, gravacao::valor("14")},
                         {"", {"cd_comp_inicial", "cd_motivo_desab", "d_tercvur"}, gravacao::vazio},
                         {"", {"data_atu"}, gravacao::hoje},
                         {"", {"dt_validacao"}, gravacao::valor(depois.dt_validacao)},
                         {"", {"NmUsuarioEmUso"}, gravacao::valor(cadastros->MarcaGravada())},
                         {"", {"cod_turnat"}, gravacao::valor(depois.cod_turnat)},
                         {"srv_especializados", {"usuario"}, gravacao::valor("MORV")},
                         {"infra_estrutura", {"usuario"}, gravacao::valor("MORV")},
                     });
    esperado.sigestgest = depois.sigestgest;
    esperado.NmMunicipioGestor = depois.NmMunicipioGestor;
    comparaRegistros(esperado, depois);
}

namespace {

// The columns a save writes whatever it was given.
const QStringList kColunasDaGravacao{"DATA_ATU", "USUARIO", "STATUSMOV", "STATUS", "NMUSUARIOEMUSO", "SIGESTGEST",
                                     "DT_VALIDACAO"};

}  // namespace

// An establishment whose free texts hold their column's full length (data
// from the register, a backup or an earlier version; most edits are shorter
// than their column), opened for a change of its phone alone and saved:
// every other stored value is as it was.
TEST_F(Form, ASaveWritesBackWholeEveryValueTheClerkDidNotChange)
{
    MessageRecorder m;
    valoresCheios(m);
    const auto antes = tabelasSem(kColunasDaGravacao + QStringList{"TELEFONE"});

    abre(2);
    EXPECT_EQ(edit("edtRazaoSocial")->text().size(), 100);  // shown whole
    edit("edtTelefone")->setText("1133334444");
    ASSERT_TRUE(grava(m)) << m.texts().join("|").toStdString();
    const QStringList d = mudancas(antes, tabelasSem(kColunasDaGravacao + QStringList{"TELEFONE"}));
    EXPECT_TRUE(d.isEmpty()) << d.join("\n").toStdString();
    EXPECT_EQ(valor("select telefone from lmorv004 where unidade_id = ?", {fixtures::kUnidadeId}), "1133334444");
}

// Values longer than their edits, corrected by the clerk in the part he
// sees, are saved whole; once the form is cleared for a new establishment,
// what he types is limited to the edits' own lengths again.
TEST_F(Form, AValueLongerThanItsEditIsCorrectedWhole)
{
    MessageRecorder m;
    valoresCheios(m);
    const QList<std::pair<const char*, const char*>> campos{{"edtRazaoSocial", "R_SOCIAL"},
                                                            {"edtComplemento", "COMPLEMENT"}};
    for (const auto& [correcao, nome] : testsupport::correcoes()) {
        SCOPED_TRACE(nome);
        abre(2);
        QStringList esperados, colunas;
        for (const auto& [e, coluna] : campos) {
            const int tamanho = schema::table("LMORV004")->column(coluna)->length;
            EXPECT_EQ(edit(e)->text(), textoCheio(tamanho, QString::fromLatin1(coluna).remove('_')));
            esperados << testsupport::corrige(edit(e), correcao);
            colunas << QString::fromLatin1(coluna);
        }
        ASSERT_TRUE(grava(m)) << m.texts().join("|").toStdString();
        EXPECT_EQ(linhas("select " + colunas.join(" || '|' || ") + " from lmorv004 where unidade_id = ?",
                         {fixtures::kUnidadeId}),
                  QStringList{esperados.join('|')});
        clica("suiBtnCancelar");
        // Stored as corrected: the next act starts from the column's values.
        dmtest::Instalacao::executa(inst.bancos().main,
                                    {"update lmorv004 set r_social = ?, complement = ? where unidade_id = ?"},
                                    {{textoCheio(100, "RSOCIAL"), textoCheio(60, "COMPLEMENT"), fixtures::kUnidadeId}});
    }

    abre(1);
    for (const auto& [e, tamanho] : QList<std::pair<const char*, int>>{{"edtRazaoSocial", 60}, {"edtComplemento", 20}}) {
        EXPECT_TRUE(edit(e)->text().isEmpty()) << e;
        testsupport::digita(edit(e), textoCheio(100, "NOVO"));
        EXPECT_EQ(edit(e)->text(), textoCheio(100, "NOVO").left(tamanho)) << e;
    }
}

// A specialised service of the establishment's own with no provider ("NAO
// INFORMADO", longer than the provider code's edit) is changed and confirmed
// as shown: accepted, and saved with the provider it had.
TEST_F(Form, AServiceWithoutAProviderIsChangedAsShown)
{
    dmtest::Instalacao::executa(inst.bancos().main,
                                {"update lmorv032 set cnpjcpf = 'NAO INFORMADO', cod_caract = '1'"
                                 " where unidade_id = ? and codservico = '121'"},
                                {{fixtures::kUnidadeId}});
    MessageRecorder m;
    abre(2);
    QTreeWidget* servicos = grade("vstSrvEsp");
    int linha = -1;
    for (int i = 0; i < servicos->topLevelItemCount(); ++i)
        if (servicos->topLevelItem(i)->text(0).startsWith("121"))
            linha = i;
    ASSERT_GE(linha, 0);
    marca("vstSrvEsp", linha);
    clica("btnAlteraSrvEsp");
    EXPECT_EQ(edit("edtKuvePrest")->text(), "NAO INFORMADO");
    m.clear();
    clica("btnAlteraSrvEsp");  // "Confirma alteração ?" answered OK
    EXPECT_EQ(m.texts(), QStringList{"Confirma alteração ?"});
    // The editor emptied: a provider typed next has the edit's own length.
    EXPECT_EQ(edit("edtKuvePrest")->maxLength(), 7);
    ASSERT_TRUE(grava(m)) << m.texts().join("|").toStdString();
    EXPECT_EQ(linhas("select cnpjcpf || '|' || cod_caract from lmorv032 where unidade_id = ? and codservico = '121'",
                     {fixtures::kUnidadeId}),
              QStringList{"NAO INFORMADO|1"});
}

// "Código IBGE do Município" is the establishment's managing municipality,
// whatever the postal-code base says of its postal code: a save never
// changes it unasked. A postal code the base places in another municipality
// is refused until the clerk corrects one of the two.
TEST_F(Form, TheManagingMunicipalityIsTheRecordsWhateverThePostalCode)
{
    const QString cep = "01310100";
    const QString municipio = valor("select codmungest from lmorv004 where unidade_id = ?", {fixtures::kUnidadeId});
    ASSERT_EQ(municipio, "355030");
    MessageRecorder m;
    abre(2);
    ASSERT_TRUE(grava(m)) << m.texts().join("|").toStdString();
    clica("suiBtnCancelar");
    const QString recusa = kAtencao + "CEP inválido ou incompatível com o município informado.";
    struct Caso {
        const char* nome;
        QString sql;  // what the postal-code base says of the establishment's postal code
    };
    const QList<Caso> casos{
        {"unknown to a base holding other postal codes", "delete from lmorv001 where cod_cep = '" + cep + "'"},
        {"placed elsewhere", "update or insert into lmorv001 (cod_cep, cod_mun) values ('" + cep + "', '350950') matching (cod_cep)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dmtest::Instalacao::executa(inst.bancos().cep,
                                    {"update or insert into lmorv001 (cod_cep, cod_mun) values ('04001000', '355030') matching (cod_cep)",
                                     c.sql});
        const auto antes = tabelasSem({});
        abre(2);
        EXPECT_EQ(edit("edtCdMun")->text(), municipio);
        EXPECT_EQ(edit("edtNomeMun")->text(), held().NmMunicipioGestor);
        EXPECT_EQ(edit("edtUf")->text(), held().sigestgest);
        m.clear();
        clica("suiBtnGravar");
        EXPECT_EQ(m.texts(), QStringList{recusa});
        const QStringList d = mudancas(antes, tabelasSem({}));
        EXPECT_TRUE(d.isEmpty()) << d.join("\n").toStdString();
        // The clerk corrects the postal code: saved, the municipality kept.
        edit("edtCep")->setText("04001000");
        ASSERT_TRUE(grava(m)) << m.texts().join("|").toStdString();
        EXPECT_EQ(valor("select codmungest || '|' || cod_cep from lmorv004 where unidade_id = ?", {fixtures::kUnidadeId}),
                  municipio + "|04001000");
        clica("suiBtnCancelar");
        dmtest::Instalacao::executa(inst.bancos().main, {"update lmorv004 set cod_cep = ? where unidade_id = ?"},
                                    {{cep, fixtures::kUnidadeId}});
    }
}

TEST_F(Form, IncludesALegalEntityAndANaturalPersonWithEveryGrid)
{
    MessageRecorder m;
    struct Caso {
        int pessoa;
        QString documento, nome, id, pfpj, retencao;
    };
    const Caso casos[] = {
        {0, "12345678000195", "CLINICA NOVA", QString(17, '0') + "12345678000195", "3", "14"},
        {1, "52998224725", "CONSULTORIO DRA ANA", QString(19, '0') + "52998224725" + "1", "1", "16"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        abre(1);
        EXPECT_TRUE(held().nu_latitude.isEmpty());
        preencheNovo(c.pessoa, c.documento, c.nome);
        // One row through each editor.
        clica("btnIncluiNivAt");  // refills the activities
        escolhe("cmbAtividadeNivelAtencao", "");
        grupo("rdgGestaoNivelAtencao")->setItemIndex(1);
        clica("btnIncluiNivAt");
        escolhe("cmbConvenios", "");
        clica("btnIncluiAtPrest");
        escolhe("cmbInstFisica", "");
        edit("edtQtdInstFis")->setText("2");
        clica("btnIncluiInstFis");
        escolhe("cmbServEsp", "134");
        escolhe("cmbClassServEsp", "007");
        w<QCheckBox>("chkGrpTpProprioTerc0")->setChecked(true);
        clica("btnIncluiSrvEsp");
        escolhe("cmbTpEquip", "");
        escolhe("cmbEquipamento", "");
        edit("edtQtEquipExist")->setText("3");
        edit("edtQtEquipUso")->setText("3");
        clica("btnIncluiEquip");
        escolhe("cmbRejeitos", "");
        clica("btnIncluiRejeito");
        for (const char* g : {"vstNivelAtencao", "vstAtendPrest", "vstInstFisicas", "vstSrvEsp", "vstEquipamentos",
                              "vstRejeitos"})
            ASSERT_EQ(grade(g)->topLevelItemCount(), 1) << g << m.texts().join("|").toStdString();

        ASSERT_TRUE(grava(m)) << m.texts().join("|").toStdString() << inst.log().toStdString();
        EXPECT_EQ(form->GetOperacao(), 2);
        EXPECT_EQ(form->IdAtual(), c.id);
        EXPECT_EQ(valor("select tp_unid_id || cod_esfadm || cod_ativ || nivel_dep || cod_natorg || cod_client || "
                        "reten_trib || pfpj_ind || cd_comp_final || statusmov from lmorv004 where unidade_id = ?",
                        {c.id}),
                  "22040410701" + c.retencao + c.pfpj + "9999991");
        for (const char* t : {"LMORV007", "LMORV006", "LMORV015", "LMORV032", "LMORV020", "LMORV008", "LMORV069"})
            EXPECT_EQ(valor(QString("select count(*) from %1 where unidade_id = ?").arg(t), {c.id}), "1") << t;

        // Reloaded, every page shows the same values.
        const QStringList vistos{edit("edtNomeFantasia")->text(), edit("edtCpfCnpj")->text(),
                                 edit("edtDtExpedicao")->text(), grade("vstSrvEsp")->topLevelItem(0)->text(0),
                                 grade("vstEquipamentos")->topLevelItem(0)->text(2),
                                 QString::number(grupo("rdgTP_ConexaoInternet")->itemIndex())};
        abre(2, c.id);
        EXPECT_EQ((QStringList{edit("edtNomeFantasia")->text(), edit("edtCpfCnpj")->text(),
                               edit("edtDtExpedicao")->text(), grade("vstSrvEsp")->topLevelItem(0)->text(0),
                               grade("vstEquipamentos")->topLevelItem(0)->text(2),
                               QString::number(grupo("rdgTP_ConexaoInternet")->itemIndex())}),
                  vistos);
        EXPECT_EQ(grupo("rdgEsferaAdm")->itemIndex(), 1);
        EXPECT_EQ(grupo("rdgTpPessoa")->itemIndex(), c.pessoa);
    }
}

TEST_F(Form, ANewEstablishmentStartsWithoutTheCoordinatesOfTheOneBefore)
{
    MessageRecorder m;
    abre(2);
    ASSERT_FALSE(held().nu_latitude.isEmpty());
    m.answerNext(ui::mrCancel);  // "salvar as alterações ?" declined
    abre(1);
    EXPECT_TRUE(held().nu_latitude.isEmpty());
    EXPECT_TRUE(held().dt_atu_geo.isEmpty());
    EXPECT_TRUE(held().StAvaliacaoQelva.isEmpty());
    EXPECT_TRUE(held().unidade_id.isEmpty());
}

TEST_F(Form, ChangesAreSavedAndAFailedSaveKeepsWhatWasTyped)
{
    dmtest::Instalacao::executa(inst.bancos().main,
                                {"create trigger falha_teste for lmorv004 active before update position 0 as "
                                 "begin if (new.telefone = 'FALHA') then new.unidade_id = null; end"});
    MessageRecorder m;
    abre(2);
    edit("edtNomeFantasia")->setText("NOVO NOME");
    edit("edtTelefone")->setText("FALHA");
    EXPECT_FALSE(grava(m));
    EXPECT_TRUE(m.texts().contains("Erro ao gravar dados.")) << m.texts().join("|").toStdString();
    EXPECT_EQ(edit("edtNomeFantasia")->text(), "NOVO NOME");
    EXPECT_EQ(edit("edtTelefone")->text(), "FALHA");
    EXPECT_NE(valor("select nome_fanta from lmorv004 where unidade_id = ?", {fixtures::kUnidadeId}), "NOVO NOME");

    // A character the database's code page cannot hold is named with its
    // field, which is shown with the focus in it.
    edit("edtTelefone")->setText("1144445555");
    edit("edtNomeFantasia")->setText("NOVO NOME ✓");
    w<QTabWidget>("PagControlEstabelecimentos")->setCurrentIndex(3);
    EXPECT_FALSE(grava(m));
    EXPECT_TRUE(m.texts().contains("Erro ao gravar dados.\rO campo \"Nome Fantasia\" contém o caractere \"✓\", que "
                                   "não pode ser gravado."))
        << m.texts().join("|").toStdString();
    EXPECT_EQ(w<QTabWidget>("PagControlEstabelecimentos")->currentIndex(), 0);
    EXPECT_EQ(focado(), "edtNomeFantasia");
    edit("edtNomeFantasia")->setText("NOVO NOME");
    ASSERT_TRUE(grava(m)) << m.texts().join("|").toStdString();
    EXPECT_EQ(valor("select nome_fanta || '|' || telefone from lmorv004 where unidade_id = ?", {fixtures::kUnidadeId}),
              "NOVO NOME|1144445555");
}

// A postal-code base with no postal code (a new installation's) is a base
// not loaded yet: a code is checked for its form alone (8 digits), the
// municipality typed stands as checked, and the save stores both, losing no
// row. Once the base holds codes, an unknown one is refused again.
TEST_F(Form, AnEmptyPostalCodeBaseChecksTheCodesFormOnly)
{
    dmtest::Instalacao::executa(inst.bancos().cep, {"delete from lmorv001"});
    MessageRecorder m;
    const struct {
        const char* cep;
        QString mensagem;  // empty: accepted
    } casos[] = {
        {"99999999", ""},
        {"0131010", "CEP inválido ou incompatível com o município informado."},
        {"01310-10", "CEP inválido ou incompatível com o município informado."},
        {"ABCDEFGH", "CEP não informado."},
    };
    // The municipality code shown is the record's, whatever the (empty)
    // postal-code base knows: the clerk types nothing there.
    const QString municipio = estabelecimento().codmungest;
    ASSERT_FALSE(municipio.isEmpty());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cep);
        abre(2);
        EXPECT_EQ(edit("edtCdMun")->text(), municipio);
        edit("edtCep")->setText(c.cep);
        m.clear();
        const bool ok = form->Valida();
        EXPECT_EQ(ok, c.mensagem.isEmpty());
        EXPECT_EQ(m.texts(), c.mensagem.isEmpty() ? QStringList() : QStringList{kAtencao + c.mensagem});
    }

    // An unchanged save of a record whose postal code the empty base does
    // not know keeps its managing municipality.
    abre(2);
    ASSERT_TRUE(grava(m)) << m.texts().join("|").toStdString();
    EXPECT_EQ(valor("select codmungest from lmorv004 where unidade_id = ?", {fixtures::kUnidadeId}), municipio);
    clica("suiBtnCancelar");

    const auto antes = tabelas();
    abre(2);
    edit("edtCep")->setText("99999999");
    ASSERT_TRUE(grava(m)) << m.texts().join("|").toStdString();
    EXPECT_EQ(valor("select cod_cep || '|' || codmungest from lmorv004 where unidade_id = ?", {fixtures::kUnidadeId}),
              "99999999|" + municipio);
    auto depois = tabelas();
    for (auto it = antes.cbegin(); it != antes.cend(); ++it)
        if (it.key() != "LMORV004" && it.key() != "LOGCONSIST" && it.key() != "CMORV000")
            EXPECT_EQ(depois.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(depois.value("LMORV004").size(), antes.value("LMORV004").size());

    // The base loaded: the same unknown code is refused.
    dmtest::Instalacao::executa(inst.bancos().cep, {"insert into lmorv001 (cod_cep, cod_mun) values ('01310100', '355030')"});
    abre(2);
    edit("edtCep")->setText("99999998");
    m.clear();
    EXPECT_FALSE(form->Valida());
    EXPECT_EQ(m.texts(), QStringList{kAtencao + "CEP inválido ou incompatível com o município informado."});
}

TEST_F(Form, ASaveAfterAnotherWorkstationsIsRefusedAndKeepsWhatWasTyped)
{
    MessageRecorder m;
    abre(2);
    // Its own saves follow one another.
    edit("edtTelefone")->setText("1160601111");
    ASSERT_TRUE(grava(m)) << m.texts().join("|").toStdString() << inst.log().toStdString();
    edit("edtTelefone")->setText("1160602222");
    ASSERT_TRUE(grava(m)) << m.texts().join("|").toStdString() << inst.log().toStdString();

    // Another workstation saves the establishment.
    dmtest::Instalacao::executa(inst.bancos().main,
                                {"update lmorv004 set fax = ?, nmusuarioemuso = ? where unidade_id = ?"},
                                {{"1160609999", "0000BBBB 20240612153012345", fixtures::kUnidadeId}});
    const auto antes = linhasDoEstabelecimento(fixtures::kUnidadeId);
    const QStringList diarioAntes = diario();
    edit("edtNomeFantasia")->setText("NOME DIGITADO");
    EXPECT_FALSE(grava(m));
    ASSERT_FALSE(m.texts().isEmpty());
    EXPECT_TRUE(m.texts().last().startsWith(kAtencao + "Este estabelecimento foi gravado por outra estação de "
                                                       "trabalho (estação 0000BBBB em 12/06/2024 15:30:12) depois "
                                                       "que foi aberto aqui."))
        << m.texts().join("|").toStdString();
    EXPECT_EQ(edit("edtNomeFantasia")->text(), "NOME DIGITADO");
    EXPECT_EQ(edit("edtTelefone")->text(), "1160602222");
    EXPECT_EQ(linhasDoEstabelecimento(fixtures::kUnidadeId), antes);
    EXPECT_EQ(diario(), diarioAntes);
}

TEST_F(Form, RemovedStoredInstallationsAndEquipmentAreJournalled)
{
    MessageRecorder m;
    const TEstabelecimento e = estabelecimento();
    ASSERT_GE(e.inst_fisicas.size(), 1);
    ASSERT_GE(e.equipamentos.size(), 1);
    abre(2);
    // A row added since the load is removed without an entry.
    escolhe("cmbRejeitos", "");
    clica("btnIncluiRejeito");
    marca("vstRejeitos", grade("vstRejeitos")->topLevelItemCount() - 1);
    clica("btnExcluiRejeito");
    marca("vstInstFisicas", 0);
    clica("btnExcluiInstFis");
    marca("vstEquipamentos", 0);
    clica("btnExcluiEquip");
    ASSERT_EQ(form->ListaExclusao().size(), 2);
    EXPECT_EQ(form->ListaExclusao().at(0).no_tabela, "LMORV015");
    EXPECT_EQ(form->ListaExclusao().at(0).comp_chv2, e.inst_fisicas.first().cod_instal);
    EXPECT_EQ(form->ListaExclusao().at(1).no_tabela, "LMORV020");
    EXPECT_EQ(form->ListaExclusao().at(1).comp_chv2, e.equipamentos.first().cod_equip);
    ASSERT_TRUE(grava(m)) << m.texts().join("|").toStdString();
    EXPECT_TRUE(form->ListaExclusao().isEmpty());
    EXPECT_EQ(linhas("select count(*) from lmorv015 where unidade_id = ?", {e.unidade_id}).value(0),
              QString::number(e.inst_fisicas.size() - 1));
    const QStringList journal = diario();
    EXPECT_TRUE(journal.contains("LMORV015|" + e.unidade_id + "|" + e.inst_fisicas.first().cod_instal + "|||||"))
        << journal.join(",").toStdString();
    EXPECT_TRUE(journal.contains("LMORV020|" + e.unidade_id + "|" + e.equipamentos.first().cod_equip + "|||||"))
        << journal.join(",").toStdString();
}

TEST_F(Form, DeletingJournalsEveryChildKeyOfTheLoadedEstablishment)
{
    const TEstabelecimento e = estabelecimento();
    QList<ChaveExclusao> chaves;
    ASSERT_TRUE(historico->ChavesEstabelecimento(e, chaves));
    QStringList esperado;
    for (const ChaveExclusao& c : chaves) {
        QStringList k = c.chaves;
        while (k.size() < 7)
            k << QString();
        esperado << c.tabela + "|" + k.join("|");
    }
    MessageRecorder m;
    abre(3);
    EXPECT_TRUE(m.texts().contains(kAtencao + "Este Estabelecimento será EXCLUÍDO da sua base LOCAL. Confirma a exclusão ? "));
    EXPECT_EQ(valor("select count(*) from lmorv004 where unidade_id = ?", {e.unidade_id}), "0");
    QStringList diarioOrdenado = diario();
    diarioOrdenado.sort();
    esperado.sort();
    EXPECT_EQ(diarioOrdenado, esperado);
    EXPECT_EQ(form->GetOperacao(), 0);
    EXPECT_FALSE(edit("edtNomeFantasia")->isEnabled());
}

TEST_F(Form, ValidationStopsAtTheFirstFailingRule)
{
    // Another establishment holding a register code and a CNPJ.
    QString outroKuve;
    for (int d = 0; d < 10 && outroKuve.isEmpty(); ++d)
        if (ValidaCodigoKuve("208888" + QString::number(d)))
            outroKuve = "208888" + QString::number(d);
    dmtest::Instalacao::executa(inst.bancos().main, {"update lmorv004 set cnpj = ?, kuve = ? where unidade_id = ?"},
                                {{"12345678000195", outroKuve, fixtures::kUnidadeIdVazia}});
    struct Caso {
        const char* nome;
        std::function<void(Form&)> muda;
        QString mensagem;  // empty: accepted
        const char* foco;
        int pagina;
    };
    auto texto = [](const char* campo, const QString& v) {
        return [campo, v](Form& f) { f.edit(campo)->setText(v); };
    };
    const QString infra = "O preenchimento da aba de \"InfraEstrutura de Comunicação e Informática\" é obrigatório.";
    const Caso casos[] = {
        {"accepted as loaded", [](Form&) {}, "", "", 0},
        {"empty register code", texto("edtNoKuve", ""), "", "", 0},
        {"register code of blanks", texto("edtNoKuve", "   "), "", "", 0},
        {"1 bad register code", texto("edtNoKuve", "2077484"), "KUVE informado é inválido.", "edtNoKuve", 0},
        {"2 register code of another", texto("edtNoKuve", outroKuve),
         "KUVE já informado ao estabelecimento Consultório Vazio", "edtNoKuve", 0},
        {"3 no person", [](Form& f) { f.grupo("rdgTpPessoa")->setItemIndex(-1); },
         "Indicador de Pessoa Jurídica/Física não informado.", "rdgTpPessoa", 0},
        {"4 short CNPJ", texto("edtCpfCnpj", "1234567800019"), "CNPJ inválido.", "edtCpfCnpj", 0},
        {"4 bad CNPJ", texto("edtCpfCnpj", "12345678000196"), "CNPJ inválido.", "edtCpfCnpj", 0},
        {"5 CNPJ of another", texto("edtCpfCnpj", "12345678000195"),
         "CNPJ já informado ao estabelecimento Consultório Vazio", "edtCpfCnpj", 0},
        {"6 no CPF",
         [](Form& f) {
             f.grupo("rdgTpPessoa")->setItemIndex(1);
             f.edit("edtCpfCnpj")->setText(" ");
         },
         "CPF do estabelecimento não informado.", "edtCpfCnpj", 0},
        {"7 bad CPF",
         [](Form& f) {
             f.grupo("rdgTpPessoa")->setItemIndex(1);
             f.edit("edtCpfCnpj")->setText("52998224724");
         },
         "CPF do estabelecimento inválido.", "edtCpfCnpj", 0},
        {"7 long CPF",
         [](Form& f) {
             f.grupo("rdgTpPessoa")->setItemIndex(1);
             f.edit("edtCpfCnpj")->setText("529982247250");
         },
         "CPF do estabelecimento inválido.", "edtCpfCnpj", 0},
        {"7 good CPF",
         [](Form& f) {
             f.grupo("rdgTpPessoa")->setItemIndex(1);
             f.edit("edtCpfCnpj")->setText("52998224725");
         },
         "", "", 0},
        {"8 company name", texto("edtRazaoSocial", "  "), "Razão social deve ser informada.", "edtRazaoSocial", 0},
        {"9 trade name before street",
         [](Form& f) {
             f.edit("edtNomeFantasia")->setText("");
             f.edit("edtLogradouro")->setText("");
         },
         "Nome fantasia deve ser informado.", "edtNomeFantasia", 0},
        {"10 street", texto("edtLogradouro", ""), "Logradouro não informado.", "edtLogradouro", 0},
        {"11 number", texto("edtNoLogradouro", ""), "Número do logradouro não informado.", "edtNoLogradouro", 0},
        {"12 district", texto("edtBairro", ""), "Bairro não informado.", "edtBairro", 0},
        {"13 municipality", texto("edtCdMun", ""), "Município não informado.", "edtCdMun", 0},
        {"14 unknown municipality", texto("edtCdMun", "999999"), "Município inválido.", "edtCdMun", 0},
        {"15 postal code", texto("edtCep", "-"), "CEP não informado.", "edtCep", 0},
        {"16 postal code of another town", texto("edtCep", "99999999"),
         "CEP inválido ou incompatível com o município informado.", "edtCep", 0},
        {"16 postal code with a hyphen", texto("edtCep", "01310-10"),
         "CEP inválido ou incompatível com o município informado.", "edtCep", 0},
        {"17 retention", [](Form& f) { f.combo("cmbRetTributos")->setEditText("XX"); },
         "Retenção de tributos inválida.", "cmbRetTributos", 1},
        {"18 clientele", [](Form& f) { f.combo("cmbFluxoCli")->setEditText("XX"); }, "Fluxo de clientela inválido.",
         "cmbFluxoCli", 1},
        {"19 shift", [](Form& f) { f.combo("cmbTurnoAtendimento")->setEditText("XX"); },
         "Turno de atendimento inválido.", "cmbTurnoAtendimento", 1},
        {"17-19 empty combos",
         [](Form& f) {
             for (const char* c : {"cmbRetTributos", "cmbFluxoCli", "cmbTurnoAtendimento"}) {
                 f.combo(c)->setCurrentIndex(-1);
                 f.combo(c)->setEditText("");
             }
         },
         "", "", 0},
        {"20 mobile unanswered", [](Form& f) { f.grupo("rdgFL_TelefoniaMovel")->setItemIndex(-1); }, infra,
         "rdgFL_ConexaoInternet", 6},
        {"21 connection type",
         [](Form& f) {
             f.grupo("rdgFL_ConexaoInternet")->setItemIndex(0);
             f.grupo("rdgTP_ConexaoInternet")->setItemIndex(-1);
         },
         "O tipo de conexão deve ser informado.", "rdgTP_ConexaoInternet", 6},
        {"21 no connection",
         [](Form& f) {
             f.grupo("rdgFL_ConexaoInternet")->setItemIndex(1);
             f.grupo("rdgTP_ConexaoInternet")->setItemIndex(-1);
         },
         "", "", 0},
    };
    MessageRecorder m;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        abre(2);
        // The fixture's own answers to the infrastructure page.
        grupo("rdgFL_ConexaoInternet")->setItemIndex(0);
        grupo("rdgTP_ConexaoInternet")->setItemIndex(1);
        grupo("rdgFL_TelefoniaFixa")->setItemIndex(0);
        grupo("rdgFL_TelefoniaMovel")->setItemIndex(0);
        w<QTabWidget>("PagControlEstabelecimentos")->setCurrentIndex(3);
        form->setProperty("controleFocado", QString());
        c.muda(*this);
        m.clear();
        const bool ok = form->Valida();
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(ok) << m.texts().join("|").toStdString();
            continue;
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(m.texts(), QStringList{kAtencao + c.mensagem});
        EXPECT_EQ(focado(), c.foco);
        EXPECT_EQ(w<QTabWidget>("PagControlEstabelecimentos")->currentIndex(), c.pagina);
    }
    // Trimmed and digits-only values stay in their fields.
    abre(2);
    edit("edtNoKuve")->setText(" 207748");
    edit("edtCep")->setText("01310-10");
    edit("edtRazaoSocial")->setText("  A  ");
    form->Valida();
    EXPECT_EQ(edit("edtNoKuve")->text(), "207748");
    EXPECT_EQ(edit("edtCep")->text(), "0131010");
    edit("edtNoKuve")->setText("");
    form->Valida();
    EXPECT_EQ(edit("edtRazaoSocial")->text(), "A");
}

TEST_F(Form, SubListEditorsCheckEachRowAsItIsEntered)
{
    MessageRecorder m;
    abre(2);
    struct Caso {
        const char* nome;
        std::function<void(Form&)> prepara;
        const char* botao;
        QString mensagem;  // empty: accepted
        const char* grade;
    };
    auto servico = [](const QString& s, const QString& c, bool proprio, bool terc, const QString& kuve = {}) {
        return [=](Form& f) {
            f.escolhe("cmbServEsp", s);
            // A classification the service does not list is typed.
            f.combo("cmbClassServEsp")->setEditText(c + "-CLASSIFICAÇÃO");
            f.w<QCheckBox>("chkGrpTpProprioTerc0")->setChecked(proprio);
            f.w<QCheckBox>("chkGrpTpProprioTerc1")->setChecked(terc);
            f.edit("edtKuvePrest")->setText(kuve);
        };
    };
    auto equipamento = [](const QString& existentes, const QString& uso) {
        return [=](Form& f) {
            f.escolhe("cmbTpEquip", "");
            f.escolhe("cmbEquipamento", "");
            f.edit("edtQtEquipExist")->setText(existentes);
            f.edit("edtQtEquipUso")->setText(uso);
        };
    };
    auto instalacao = [](const QString& qtd) {
        return [=](Form& f) {
            f.escolhe("cmbInstFisica", "");
            f.edit("edtQtdInstFis")->setText(qtd);
        };
    };
    const QString classeIncompativel = "Classificação do Serviço \rincompatível com o tipo de Estabelecimento.";
    const Caso casos[] = {
        {"no activity", [](Form& f) { f.combo("cmbAtividadeNivelAtencao")->setEditText("XX"); }, "btnIncluiNivAt",
         "Atividade não informada.", "vstNivelAtencao"},
        {"no agreement", [](Form& f) { f.combo("cmbConvenios")->setEditText(""); }, "btnIncluiAtPrest",
         "Convênio não informado ou inválido.", "vstAtendPrest"},
        {"no installation", [](Form& f) { f.combo("cmbInstFisica")->setEditText(""); }, "btnIncluiInstFis",
         "Instalação física não informada.", "vstInstFisicas"},
        {"quantity abc", instalacao("abc"), "btnIncluiInstFis", "Quantidade de instalações físicas inválida.",
         "vstInstFisicas"},
        {"quantity -1", instalacao("-1"), "btnIncluiInstFis", "Quantidade de instalações físicas inválida.",
         "vstInstFisicas"},
        {"no service", [](Form& f) { f.combo("cmbServEsp")->setEditText(""); }, "btnIncluiSrvEsp",
         "Serviço especializado não informado.", "vstSrvEsp"},
        {"115 with 001", servico("115", "001", true, false), "btnIncluiSrvEsp", classeIncompativel, "vstSrvEsp"},
        {"114 with 007", servico("114", "007", true, false), "btnIncluiSrvEsp", classeIncompativel, "vstSrvEsp"},
        {"no characteristic", servico("134", "007", false, false), "btnIncluiSrvEsp",
         "Característica Próprio ou Terceirizado do serviço não informada.", "vstSrvEsp"},
        {"outsourced typed but not searched", servico("134", "007", false, true, "2088888"), "btnIncluiSrvEsp",
         "KUVE do prestador deve ser informado.", "vstSrvEsp"},
        {"own with a provider code", servico("134", "007", true, false, "2088888"), "btnIncluiSrvEsp",
         "Se o KUVE do prestador for informado, a característica \"Terceirizado\" do serviço tem de estar marcada.",
         "vstSrvEsp"},
        {"no equipment type", [](Form& f) { f.combo("cmbTpEquip")->setEditText(""); }, "btnIncluiEquip",
         "Tipo de equipamento não informado.", "vstEquipamentos"},
        {"2 existing 3 in use", equipamento("2", "3"), "btnIncluiEquip", "Quantidades inválidas.", "vstEquipamentos"},
        {"0 and 0", equipamento("0", "0"), "btnIncluiEquip", "Quantidades inválidas.", "vstEquipamentos"},
        {"bad waste", [](Form& f) { f.combo("cmbRejeitos")->setEditText("XX"); }, "btnIncluiRejeito",
         "Rejeito inválido.", "vstRejeitos"},
        // Accepted rows.
        {"115 with 002", servico("115", "002", true, false), "btnIncluiSrvEsp", "", "vstSrvEsp"},
        {"134 with 007", servico("134", "007", true, false), "btnIncluiSrvEsp", "", "vstSrvEsp"},
        {"quantity -5", instalacao("-5"), "btnIncluiInstFis", "", "vstInstFisicas"},
        {"3 and 3", equipamento("3", "3"), "btnIncluiEquip", "", "vstEquipamentos"},
        {"same equipment again", equipamento("3", "3"), "btnIncluiEquip", "Dados já cadastrados.", "vstEquipamentos"},
    };
    // The fixture's own rows out of the way of the accepted ones.
    for (const char* g : {"vstSrvEsp", "vstInstFisicas", "vstEquipamentos"}) {
        for (int i = 0; i < grade(g)->topLevelItemCount(); ++i)
            marca(g, i);
    }
    clica("btnExcluiSrvEsp");
    clica("btnExcluiInstFis");
    clica("btnExcluiEquip");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const int antes = grade(c.grade)->topLevelItemCount();
        c.prepara(*this);
        m.clear();
        clica(c.botao);
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join("|").toStdString();
            EXPECT_EQ(grade(c.grade)->topLevelItemCount(), antes + 1);
        } else {
            EXPECT_EQ(m.texts(), QStringList{kAtencao + c.mensagem});
            EXPECT_EQ(grade(c.grade)->topLevelItemCount(), antes);
        }
    }

    // "Alterar": one checked row only; a row keeps its own key.
    m.clear();
    clica("btnAlteraEquip");
    EXPECT_EQ(m.texts(), QStringList{kAtencao + "Selecione o registro que deseja alterar."});
    grade("vstEquipamentos")->addTopLevelItem(new QTreeWidgetItem);  // an unchecked stray row is no obstacle
    delete grade("vstEquipamentos")->takeTopLevelItem(1);
    marca("vstEquipamentos", 0);
    m.clear();
    clica("btnAlteraEquip");
    EXPECT_TRUE(m.texts().isEmpty());
    EXPECT_EQ(edit("edtQtEquipExist")->text(), "3");
    EXPECT_FALSE(w("btnIncluiEquip")->isEnabled());
    edit("edtQtEquipExist")->setText("5");
    clica("btnAlteraEquip");  // "Confirma alteração ?" answered OK
    EXPECT_EQ(m.texts(), QStringList{"Confirma alteração ?"});
    EXPECT_EQ(grade("vstEquipamentos")->topLevelItem(0)->text(2), "5");
    EXPECT_EQ(grade("vstEquipamentos")->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_TRUE(w("btnIncluiEquip")->isEnabled());
    // More than one checked row.
    marca("vstSrvEsp", 0);
    marca("vstSrvEsp", 1);
    m.clear();
    clica("btnAlteraSrvEsp");
    EXPECT_EQ(m.texts(), QStringList{kAtencao + "Selecione apenas o registro que deseja alterar."});
    // Deleting without a checked row.
    m.clear();
    clica("btnExcluiRejeito");
    EXPECT_EQ(m.texts(), QStringList{kAtencao + "Selecione o(s) registro(s) que deseja excluir."});
}

// On a 1024 by 768 screen every page shows its tabs, captions, items and
// grid cells whole, short edits are as wide as their text, and quantities
// stand at the right of their columns.
TEST_F(Form, EveryPageReadsWholeOnA1024By768Screen)
{
    MessageRecorder m;
    abre(2);
    // The lists filled by a choice: equipment of a type, classifications of a service.
    escolhe("cmbTpEquip", "1");
    escolhe("cmbServEsp", "121");
    ASSERT_GT(combo("cmbEquipamento")->count(), 0);
    ASSERT_GT(combo("cmbClassServEsp")->count(), 0);
    f()->resize(1024, 740);  // maximised under the frame's title bar
    auto* paginas = w<QTabWidget>("PagControlEstabelecimentos");
    for (int i = 0; i < paginas->count(); ++i) {
        paginas->setCurrentIndex(i);
        assenta();
        const QStringList cortes = testsupport::textosCortados(f());
        EXPECT_TRUE(cortes.isEmpty()) << paginas->tabText(i).toStdString() << ":\n" << cortes.join("\n").toStdString();
    }
    const QList<std::pair<const char*, int>> quantidades{{"vstInstFisicas", 3}, {"vstEquipamentos", 2}, {"vstEquipamentos", 3}};
    for (const auto& [nome, coluna] : quantidades) {
        ASSERT_GT(grade(nome)->topLevelItemCount(), 0) << nome;
        EXPECT_TRUE(grade(nome)->topLevelItem(0)->textAlignment(coluna) & Qt::AlignRight) << nome << " " << coluna;
        EXPECT_TRUE(grade(nome)->headerItem()->textAlignment(coluna) & Qt::AlignRight) << nome << " " << coluna;
    }
    EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join("|").toStdString();
}

// With the descriptions of the services, their classifications, the
// equipment types and the equipment at their column's length, on a 1024
// pixels wide window: choosing a service or a type from its open list
// (which fills the list below it), then an item of that list, moves neither
// combo of the pair; each open list lies inside the screen and each item
// chosen shows its start, its code.
TEST_F(Form, LongListsChosenFromStayOnTheScreenShowTheirStartAndMoveNothing)
{
    MessageRecorder m;
    form.reset();
    QStringList sql;
    for (const char* tabela : {"NMORV019", "NMORV018", "NMORV025", "NMORV023"})
        sql << QStringLiteral("update %1 set descricao = rpad(descricao || ' ', %2, 'DESCRICAO LONGA ')")
                   .arg(QLatin1String(tabela))
                   .arg(schema::table(tabela)->column("DESCRICAO")->length);
    dmtest::Instalacao::executa(inst.bancos().main, sql);
    criaForm();
    QApplication::setActiveWindow(f());
    abre(2);
    f()->resize(1024, 740);
    auto* paginas = w<QTabWidget>("PagControlEstabelecimentos");
    // A combo resizes itself a moment after its items change; its layout
    // then places it again.
    auto espera = [] {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 100)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    // Painted, an edit scrolls to its cursor: the start is in sight when no
    // text before the cursor lies left of the edit.
    auto inicioAVista = [](QComboBox* c) {
        QLineEdit* edit = c->lineEdit();
        c->grab();
        const int antes = edit->fontMetrics().horizontalAdvance(edit->text().left(edit->cursorPosition()));
        return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() + 4 >= antes;
    };
    // Opens the list, chooses the item after the shown one from the
    // keyboard; answers where the list lay open.
    auto escolheNaLista = [&espera](QComboBox* c) {
        c->setFocus();
        c->showPopup();
        QApplication::processEvents();
        QWidget* lista = c->view()->window();
        const QRect aberta = lista->isVisible() ? lista->frameGeometry() : QRect();
        for (int tecla : {Qt::Key_Down, Qt::Key_Return}) {
            QKeyEvent aperta(QEvent::KeyPress, tecla, Qt::NoModifier);
            QApplication::sendEvent(c->view(), &aperta);
        }
        espera();
        return aberta;
    };
    for (const auto& [pagina, par] : QList<std::pair<const char*, QList<const char*>>>{
             {"tbsSrtvEsp", {"cmbServEsp", "cmbClassServEsp"}}, {"tbsEquip", {"cmbTpEquip", "cmbEquipamento"}}}) {
        paginas->setCurrentWidget(w(pagina));
        espera();
        const QRect antes[2] = {combo(par[0])->geometry(), combo(par[1])->geometry()};
        for (const char* nome : par) {
            QComboBox* c = combo(nome);
            ASSERT_GT(c->count(), 0) << nome;
            const QRect tela = c->screen()->availableGeometry();
            EXPECT_GT(c->view()->fontMetrics().horizontalAdvance(c->itemText(0)), tela.width()) << nome;
            const QRect aberta = escolheNaLista(c);
            EXPECT_TRUE(tela.contains(aberta)) << nome << ": " << aberta.x() << "," << aberta.y() << " " << aberta.width() << "x"
                                               << aberta.height();
            EXPECT_GE(c->currentIndex(), 0) << nome;
            EXPECT_TRUE(inicioAVista(c)) << nome << " at " << c->lineEdit()->cursorPosition();
            EXPECT_EQ(combo(par[0])->geometry(), antes[0]) << nome;
            EXPECT_EQ(combo(par[1])->geometry(), antes[1]) << nome;
        }
    }
}

// While a row is being changed, "Alterar" blinks "Confirmar Alteração"
// whole and the buttons beside it stay where they are.
TEST_F(Form, TheBlinkingCaptionOfAPendingChangeMovesNoButton)
{
    MessageRecorder m;
    abre(2);
    f()->resize(1024, 740);
    auto* paginas = w<QTabWidget>("PagControlEstabelecimentos");
    paginas->setCurrentWidget(w("tbsInstFis"));
    assenta();
    marca("vstInstFisicas", 0);
    clica("btnAlteraInstFis");
    auto* pisca = f()->findChild<QTimer*>("timerAlteraInfo");
    ASSERT_TRUE(pisca && pisca->isActive());
    auto* alterar = w<QPushButton>("btnAlteraInstFis");
    const QRect antesAlterar = alterar->geometry();
    const QRect antesExcluir = w("btnExcluiInstFis")->geometry();
    QStringList legendas;
    for (int tique = 0; tique < 4; ++tique) {
        QMetaObject::invokeMethod(pisca, "timeout");
        assenta();
        legendas << alterar->text();
        EXPECT_EQ(alterar->geometry(), antesAlterar) << alterar->text().toStdString();
        EXPECT_EQ(w("btnExcluiInstFis")->geometry(), antesExcluir) << alterar->text().toStdString();
        EXPECT_TRUE(testsupport::textosCortados(alterar).isEmpty()) << alterar->text().toStdString();
    }
    EXPECT_TRUE(legendas.contains("Confirmar Alteração")) << legendas.join("|").toStdString();
    EXPECT_TRUE(legendas.contains(QString())) << legendas.join("|").toStdString();
}

// Enter on a focused button presses it, once; Enter in a field of a chain
// (a radio button is one) moves the focus on and presses nothing.
TEST_F(Form, EnterPressesTheFocusedButtonAndWalksTheFields)
{
    MessageRecorder m;
    dm->SetaTodosDireitos(true);
    f()->hide();
    f()->show();  // the toolbar follows the rights
    QApplication::setActiveWindow(f());
    QMap<QString, int> cliques;
    for (QAbstractButton* b : f()->findChildren<QAbstractButton*>())
        QObject::connect(b, &QAbstractButton::clicked, f(), [&cliques, b] { ++cliques[b->objectName()]; });
    const auto enter = [](QWidget* alvo, int tecla = Qt::Key_Return) {
        alvo->setFocus();
        ASSERT_TRUE(alvo->hasFocus()) << alvo->objectName().toStdString();
        QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier);
        QApplication::sendEvent(alvo, &e);
    };
    const auto focado = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };

    enter(w("suiBtnInc"));
    EXPECT_EQ(f()->GetOperacao(), 1);
    EXPECT_EQ(cliques, (QMap<QString, int>{{"suiBtnInc", 1}}));

    cliques.clear();
    QRadioButton* juridica = grupo("rdgTpPessoa")->findChildren<QRadioButton*>().value(1);
    ASSERT_TRUE(juridica);
    enter(juridica);
    EXPECT_EQ(focado(), "edtCpfCnpj");
    EXPECT_FALSE(juridica->isChecked());
    enter(edit("edtRazaoSocial"), Qt::Key_Enter);
    EXPECT_EQ(focado(), "edtNomeFantasia");
    EXPECT_TRUE(cliques.isEmpty()) << cliques.keys().join(" ").toStdString();

    // "Gravar" of the empty new establishment: its check speaks once.
    enter(w("suiBtnGravar"), Qt::Key_Enter);
    EXPECT_EQ(cliques, (QMap<QString, int>{{"suiBtnGravar", 1}}));
    EXPECT_EQ(m.texts().size(), 1) << m.texts().join(" / ").toStdString();
}

// Changing a specialised-service row: choosing its own service again lists
// that service's classifications, so that the classification alone can be
// changed.
TEST_F(Form, ChoosingTheSameServiceAgainUnlocksTheClassificationOfTheRowBeingChanged)
{
    // A second classification of the fixture's service 121.
    dmtest::Instalacao::executa(inst.bancos().main,
                                {"insert into nmorv018 (codclaserv, codservico, descricao) values (?, ?, ?)"},
                                {{"001", "121", "RADIOLOGIA"}});
    MessageRecorder m;
    abre(2);
    QTreeWidget* servicos = grade("vstSrvEsp");
    int linha = -1;
    for (int i = 0; i < servicos->topLevelItemCount(); ++i)
        if (servicos->topLevelItem(i)->text(0).startsWith("121"))
            linha = i;
    ASSERT_GE(linha, 0);
    const QString servico = servicos->topLevelItem(linha)->text(0);
    marca("vstSrvEsp", linha);
    clica("btnAlteraSrvEsp");
    QComboBox* cmbServico = combo("cmbServEsp");
    QComboBox* cmbClasse = combo("cmbClassServEsp");
    ASSERT_EQ(cmbServico->currentText(), servico);
    EXPECT_FALSE(cmbClasse->isEnabled());

    // The user picks, in the service's list, the item it already shows.
    const int item = cmbServico->findText(servico);
    ASSERT_GE(item, 0);
    cmbServico->setCurrentIndex(item);
    emit cmbServico->activated(item);
    EXPECT_TRUE(cmbClasse->isEnabled());
    QStringList classes;
    for (int i = 0; i < cmbClasse->count(); ++i)
        classes << cmbClasse->itemText(i);
    EXPECT_EQ(classes, (QStringList{"001-RADIOLOGIA", "002-ULTRASSONOGRAFIA"}));

    escolhe("cmbClassServEsp", "001");
    m.clear();
    clica("btnAlteraSrvEsp");  // "Confirma alteração ?" answered OK
    EXPECT_EQ(m.texts(), QStringList{"Confirma alteração ?"});
    EXPECT_EQ(servicos->topLevelItem(linha)->text(0), servico);
    EXPECT_EQ(servicos->topLevelItem(linha)->text(1), "001-RADIOLOGIA");
    int guardados = 0;
    for (const TSrvEspecializado& s : held().srv_especializados)
        if (s.codservico == "121") {
            ++guardados;
            EXPECT_EQ(s.cod_class, "001");
        }
    EXPECT_EQ(guardados, 1);
}

TEST_F(Form, ConsistencySavesAndShowsTheLibrarysAnswer)
{
    MessageRecorder m;
    QList<QString> vistos;
    bool resposta = true;
    form->setConsiste([&](const TEstabelecimento& e) {
        vistos << e.unidade_id;
        return resposta;
    });
    // A new establishment that was never saved: nothing happens.
    abre(1);
    clica("suiBtnPendencia");
    EXPECT_TRUE(vistos.isEmpty());

    m.answerNext(ui::mrCancel);  // the new one is not saved
    abre(2);
    m.clear();
    clica("suiBtnPendencia");
    EXPECT_EQ(vistos, QList<QString>{fixtures::kUnidadeId});
    EXPECT_EQ(status(*form), "Consistido");
    EXPECT_EQ(form->painelStatus()->property("cor").value<QColor>(), QColor(0, 183, 0));
    resposta = false;
    clica("suiBtnPendencia");
    EXPECT_EQ(status(*form), "Não aprovado");
    EXPECT_EQ(form->painelStatus()->property("cor").value<QColor>(), QColor(255, 55, 55));
    EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join("|").toStdString();
}

TEST_F(Form, PrintSavesShowsTheSheetOfTheEstablishmentAndReloads)
{
    MessageRecorder m;
    QStringList fichas;
    form->setImprimeFicha([&](const QString& id, const QString& nome) {
        fichas << id + "|" + nome;
        // The pages are hidden while the sheet is shown.
        EXPECT_FALSE(w("PagControlEstabelecimentos")->isVisible());
    });
    abre(2);
    edit("edtNomeFantasia")->setText("IMPRESSO");
    clica("suiBtnImprimir");
    EXPECT_EQ(fichas, QStringList{QString(fixtures::kUnidadeId) + "|IMPRESSO"});
    EXPECT_EQ(valor("select nome_fanta from lmorv004 where unidade_id = ?", {fixtures::kUnidadeId}), "IMPRESSO");
    EXPECT_EQ(edit("edtNomeFantasia")->text(), "IMPRESSO");
    EXPECT_TRUE(w("PagControlEstabelecimentos")->isVisible());
    EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join("|").toStdString();

    // A failing check prints nothing.
    edit("edtBairro")->setText("");
    clica("suiBtnImprimir");
    EXPECT_EQ(fichas.size(), 1);
    EXPECT_EQ(m.texts(), QStringList{kAtencao + "Bairro não informado."});
}

TEST_F(Form, ExportShowsTheOutcomeOfTheRun)
{
    MessageRecorder m;
    abre(2);
    struct Caso {
        const char* nome;
        bool executou;
        int resultado, motivo;
        QString mensagem, status, protocolo;
    };
    const QString pasta = inst.pasta() + "arquivos_de_exportacao";
    const Caso casos[] = {
        {"closed without running", false, 0, 0, "", "Consistido", ""},
        {"nothing to export", true, 0, 4, kAtencao + "Não há dados para exportar.", "Consistido", ""},
        {"nothing consisted", true, 0, TdmMov::kMotivoNenhumConsistido,
         kAtencao + "Não há dados para exportar.\rExecute a Consistência e corrija as ocorrências antes de exportar.",
         "Consistido", ""},
        {"no establishment", true, 0, 2, kAtencao + "Não há dados para exportar.", "Consistido", ""},
        {"failed", true, 3, 0, kAtencao + "disco cheio", "Consistido", ""},
        {"exported", true, 1, 0,
         "Arquivo gerado com sucesso.\rArquivo: ARQ\rPasta: " + pasta + "\rEstabelecimentos: 1", "Exportado",
         "/tmp/protocolo.qrp"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList protocolos;
        TInfoExport pedido;
        form->setExporta([&](TInfoExport& info, QString& erro) {
            pedido = info;
            info.valor_1 = c.resultado;
            info.valor_2 = c.motivo;
            info.valor_3 = 1;
            info.texto_11 = "ARQ";
            info.texto_12 = "/tmp/protocolo.qrp";
            erro = "disco cheio";
            return c.executou;
        });
        form->setVisualizaRelatorio([&](const QString& arquivo) { protocolos << arquivo; });
        form->MostraStatus("2");
        m.clear();
        clica("suiBtnExportar");
        EXPECT_EQ(pedido.unidade_id, fixtures::kUnidadeId);
        EXPECT_EQ(m.texts(), c.mensagem.isEmpty() ? QStringList{} : QStringList{c.mensagem});
        EXPECT_EQ(status(*form), c.status);
        EXPECT_EQ(protocolos, c.protocolo.isEmpty() ? QStringList{} : QStringList{c.protocolo});
    }
}

TEST_F(Form, UnwiredPrintAndExportAreNotAvailableAndChangeNothing)
{
    MessageRecorder m;
    abre(2);
    const auto antes = tabelas();
    clica("suiBtnImprimir");
    clica("suiBtnExportar");
    EXPECT_EQ(m.texts(), (QStringList{"Função não disponível nesta versão.", "Função não disponível nesta versão."}));
    EXPECT_EQ(tabelas(), antes);
    EXPECT_EQ(edit("edtNomeFantasia")->text(), estabelecimento().nome_fanta);

    const TInfoExport info = form->ParametrosExportacao();
    EXPECT_EQ(info.ds_gestor, "Secretaria Estadual");
    EXPECT_EQ(info.tp_selecao + info.tp_statusmov + info.fl_opcao, "11S");
    EXPECT_EQ(info.unidade_id, fixtures::kUnidadeId);
    EXPECT_EQ(info.pasta_exportacao, inst.pasta() + "arquivos_de_exportacao");
}

TEST_F(Form, RunMarkersAreWrittenOnTheFirstActivationOnly)
{
    form.reset();
    const QString estacao = dm->Estacao();
    dmtest::Instalacao::executa(inst.bancos().main,
                                {"insert into logconsist (versao, data) values (?, ?)",
                                 "insert into logconsist (versao, data) values (?, ?)",
                                 "insert into logconsist (versao, data) values (?, ?)"},
                                {{"0000BBBB", "01/01/2014"}, {estacao, "01/01/2014"}, {Encripta("3.0.40"), "01/01/2014"}});
    form = std::make_unique<TFrmEstabelecimento>(ModulosEstabelecimento{*dm, *consultas, *simplificado, *cadastros});
    QEvent ativa(QEvent::WindowActivate);
    QApplication::sendEvent(form.get(), &ativa);
    const QString hojeMesDia = QDate::currentDate().toString("MM/dd/yyyy");
    auto marcas = [&] {
        QStringList l;
        for (const QStringList& r : testsupport::selectOnFile(inst.bancos().main, "select versao, data from logconsist"))
            l << (r.value(0) == "0000BBBB" ? r.value(0) : Decripta(r.value(0))) + "@" + r.value(1);
        l.sort();
        return l;
    };
    const QStringList esperado{"0000BBBB@01/01/2014", "3.0.40@" + hojeMesDia, "A3.0.40@" + hojeMesDia};
    EXPECT_EQ(marcas(), esperado);
    EXPECT_EQ(dm->RetornaUsuario(), "MORV");
    EXPECT_EQ(form->windowTitle(),
              "GKUVE Simplificado - Cadastro de Estabelecimentos - Versão 3.0.40 para Consultórios Isolados NÃO PUV ");
    // A second activation writes nothing.
    dmtest::Instalacao::executa(inst.bancos().main, {"delete from logconsist where versao <> '0000BBBB'"});
    QApplication::sendEvent(form.get(), &ativa);
    EXPECT_EQ(marcas(), QStringList{"0000BBBB@01/01/2014"});
    EXPECT_EQ(form->Ativacoes(), 2);
}

TEST_F(Form, LeavingWhileEditingAsksAndKeepsTheValuesOnNo)
{
    MessageRecorder m;
    abre(2);
    edit("edtNomeFantasia")->setText("DIGITADO");
    m.answerNext(ui::mrCancel);
    clica("ToolButton6");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(edit("edtNomeFantasia")->text(), "DIGITADO");
    clica("ToolButton6");
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(held().unidade_id.isEmpty());
}

// The rows of the fixture establishment in every table, after one save
// through the form (what a save writes whatever the form shows is then in
// place); the head row is compared apart.
class FormSalvo : public Form {
protected:
    void SetUp() override
    {
        Form::SetUp();
        MessageRecorder m;
        abre(2);
        ASSERT_TRUE(grava(m)) << m.texts().join("|").toStdString();
        form->hide();
        antes = linhasDoEstabelecimento(fixtures::kUnidadeId);
        for (const char* t : {"LMORV006", "LMORV007", "LMORV008", "LMORV015", "LMORV020", "LMORV032"})
            ASSERT_FALSE(antes.value(t).isEmpty()) << t;
    }
    // Every table but the head row as it was; the head's phone as given.
    void nadaPerdido(const QString& telefone)
    {
        auto depois = linhasDoEstabelecimento(fixtures::kUnidadeId);
        auto esperado = antes;
        depois.remove("LMORV004");
        esperado.remove("LMORV004");
        for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
            EXPECT_EQ(depois.value(it.key()), it.value()) << it.key().toStdString();
        EXPECT_EQ(valor("select telefone from lmorv004 where unidade_id = ?", {fixtures::kUnidadeId}), telefone);
    }
    QMap<QString, QStringList> antes;
};

// Closing the form by its frame is "Sair": answered "Cancelar", the edit
// stays and its save writes every list back; answered "OK", the edit is
// dropped and the form, reopened from the menu, has nothing to save.
TEST_F(FormSalvo, ClosingByTheFrameIsSairAndLosesNoRow)
{
    const QString pergunta = QStringLiteral("Cancelar a edição de dados e fechar o cadastro de estabelecimentos ?");
    const QString telefone = valor("select telefone from lmorv004 where unidade_id = ?", {fixtures::kUnidadeId});
    MessageRecorder m;
    abreJanelaPrincipal();
    abre(2);
    const int instalacoes = grade("vstInstFisicas")->topLevelItemCount();
    edit("edtTelefone")->setText("1199998888");

    m.answerNext(ui::mrCancel);
    EXPECT_FALSE(f()->close());
    EXPECT_EQ(m.texts(), QStringList{pergunta});
    EXPECT_TRUE(f()->isVisible());
    menu();
    EXPECT_EQ(edit("edtTelefone")->text(), "1199998888");
    EXPECT_EQ(grade("vstInstFisicas")->topLevelItemCount(), instalacoes);
    ASSERT_TRUE(grava(m)) << m.texts().join("|").toStdString();
    nadaPerdido("1199998888");

    edit("edtTelefone")->setText(telefone);
    m.clear();
    f()->close();
    EXPECT_EQ(m.texts(), QStringList{pergunta});
    EXPECT_FALSE(f()->isVisible());
    EXPECT_TRUE(held().unidade_id.isEmpty());
    menu();
    ASSERT_TRUE(f()->isVisible());
    EXPECT_TRUE(edit("edtTelefone")->text().isEmpty());
    EXPECT_FALSE(w("paBtns")->isVisible());
    EXPECT_FALSE(w("suiBtnGravar")->isEnabled());
    clica("suiBtnGravar");
    nadaPerdido("1199998888");
    // Nothing edited: closed without a question.
    m.clear();
    f()->close();
    EXPECT_TRUE(m.texts().isEmpty());
    EXPECT_FALSE(f()->isVisible());
}

// A save never rebuilds a list from a grid that does not show the held
// establishment's list: not after the form was hidden in the middle of an
// edit, not after a deactivated establishment was opened (its grids stay
// empty).
TEST_F(FormSalvo, ASaveKeepsTheListsOfGridsNotFilledFromTheEstablishment)
{
    MessageRecorder m;
    abreJanelaPrincipal();
    abre(2);
    edit("edtTelefone")->setText("1199998888");
    f()->hide();
    menu();
    ASSERT_TRUE(grava(m)) << m.texts().join("|").toStdString();
    nadaPerdido("1199998888");

    const QString desativado = QStringLiteral("3550302099999");
    dmtest::Instalacao::executa(
        inst.bancos().main,
        {"insert into lmorv008 (unidade_id, codrejeito, status, statusmov, data_atu, usuario) "
         "values (?, '05', '1', '1', current_date, 'MORV')",
         "insert into lmorv006 (unidade_id, codatprest, cod_conven, status, statusmov, data_atu, usuario) "
         "values (?, '02', '02', '1', '1', current_date, 'MORV')"},
        {{desativado}, {desativado}});
    const auto listas = linhasDoEstabelecimento(desativado);
    abre(2, desativado);  // "Deseja salvar" answered OK saves the one before
    EXPECT_EQ(m.texts().last(), kAtencao + "Estabelecimento desativado.");
    EXPECT_EQ(grade("vstRejeitos")->topLevelItemCount(), 0);
    preencheNovo(0, "11444777000161", "DESATIVADO");
    ASSERT_TRUE(grava(m)) << m.texts().join("|").toStdString();
    for (const char* t : {"LMORV006", "LMORV008"})
        EXPECT_EQ(linhasDoEstabelecimento(desativado).value(t).size(), listas.value(t).size()) << t;
}

// A stored code the "Turno de Atendimento" list lacks is shown and saved as
// it was, never as an empty code.
TEST_F(Form, AStoredShiftMissingFromItsListIsKept)
{
    dmtest::Instalacao::executa(inst.bancos().main, {"update lmorv004 set cod_turnat = '07' where unidade_id = ?"},
                                {{fixtures::kUnidadeId}});
    MessageRecorder m;
    abre(2);
    EXPECT_EQ(combo("cmbTurnoAtendimento")->currentText(), "07");
    edit("edtTelefone")->setText("1199998888");
    ASSERT_TRUE(grava(m)) << m.texts().join("|").toStdString();
    EXPECT_EQ(valor("select cod_turnat || '|' || telefone from lmorv004 where unidade_id = ?", {fixtures::kUnidadeId}),
              "07|1199998888");
    // Choosing an item of the list replaces it.
    escolhe("cmbTurnoAtendimento", "01");
    ASSERT_TRUE(grava(m)) << m.texts().join("|").toStdString();
    EXPECT_EQ(valor("select cod_turnat from lmorv004 where unidade_id = ?", {fixtures::kUnidadeId}), "01");
}

TEST_F(Form, TheMainWindowShowsTheFormForItsCommand)
{
    MessageRecorder m;
    abreJanelaPrincipal();
    ASSERT_TRUE(janela->cadastroEstabelecimento());
    EXPECT_TRUE(f()->isVisible());
    EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join("|").toStdString();
    QString marcador;
    janela->CadastroAberto("C", marcador);
    EXPECT_EQ(marcador, "E");

    // Its export runs the process runner's export job on the establishment.
    mov->ConectaModulos(*consultas, *simplificado, *cadastros);
    reports::GeradorProtocoloRelatorio gerador;
    protocolo::instalaGerador(&gerador);
    struct Desinstala {
        ~Desinstala() { protocolo::instalaGerador(nullptr); }
    } desinstala;
    QDir().mkpath(inst.pasta() + "arquivos_de_exportacao");
    QStringList protocolos;
    f()->setVisualizaRelatorio([&](const QString& arquivo) { protocolos << arquivo; });
    abre(2);
    {
        ModalAnswerer respostas;
        respostas.click("suiBtnGravar");
        clica("suiBtnExportar");
        EXPECT_EQ(respostas.seen(), QStringList{"frmDlgExecProcessos"});
    }
    ASSERT_FALSE(m.texts().isEmpty());
    EXPECT_TRUE(m.texts().last().startsWith("Arquivo gerado com sucesso.")) << m.texts().join("|").toStdString();
    EXPECT_EQ(protocolos.size(), 1);
    EXPECT_EQ(f()->painelStatus()->text(), "Exportado");

    f()->hide();
    janela->CadastroAberto("C", marcador);
    EXPECT_EQ(marcador, " ");
}

// A picture of each page of the loaded fixture establishment, kept in the
// test output (under an X server with a window manager the pictures are of
// the screen: GKUVE_CAPTURA_TELA=1 and QT_QPA_PLATFORM=xcb).
TEST_F(Form, PicturesOfEveryPageOfTheLoadedEstablishment)
{
    MessageRecorder m;
    abre(2);
    form->showMaximized();
    const QString pasta = qEnvironmentVariable(
        "GKUVE_SAIDA_IMAGENS", testsupport::binaryDir() + "/tests/frontend/output/");
    QDir().mkpath(pasta);
    auto* paginas = w<QTabWidget>("PagControlEstabelecimentos");
    const bool tela = qEnvironmentVariableIsSet("GKUVE_CAPTURA_TELA");
    for (int i = 0; i < paginas->count(); ++i) {
        paginas->setCurrentIndex(i);
        for (int n = 0; n < 10; ++n) {
            QApplication::processEvents();
            QThread::msleep(tela ? 50 : 0);
        }
        const QString arquivo = pasta + QString("/estabelecimento_pagina_%1.png").arg(i);
        if (tela)
            QProcess::execute("import", {"-window", "root", arquivo});
        else
            form->grab().save(arquivo, "PNG");
        const QImage imagem(arquivo);
        ASSERT_FALSE(imagem.isNull()) << arquivo.toStdString();
        QSet<QRgb> cores;
        for (int y = 0; y < imagem.height(); y += 4)
            for (int x = 0; x < imagem.width(); x += 4)
                cores.insert(imagem.pixel(x, y));
        EXPECT_GT(cores.size(), 16) << arquivo.toStdString();
    }
}

namespace {

// Run by hand under an X server with a window manager, GKUVE_CAPTURA names
// a folder that gets a picture of the screen at each step:
//   xvfb-run -a -s "-screen 0 1280x1024x24" sh -c 'openbox & sleep 1; QT_QPA_PLATFORM=xcb GKUVE_CAPTURA=OUT
//     build/bin/frontend_frm_estabelecimento_test --gtest_filter=*ThroughTheLibrary*'
void captura(const QString& nome)
{
    const QString pasta = qEnvironmentVariable("GKUVE_CAPTURA");
    if (pasta.isEmpty())
        return;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 1000)  // the windows painted
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QProcess::execute("import", {"-window", "root", pasta + "/" + nome + ".png"});
}

// The consistency command through the real library: the fixture
// establishment is not approved and the library previews its findings;
// reopened after its faults are mended, it is consisted.
TEST_F(Form, ConsistencyThroughTheLibraryReportsFindingsAndApprovesTheMendedEstablishment)
{
    QStringList janelas;
    ModalAnswerer respostas;
    const auto anota = [&](QWidget* janela) {
        QStringList textos;
        for (QLabel* l : janela->findChildren<QLabel*>())
            if (!l->text().isEmpty())
                textos << l->text();
        janelas << janela->metaObject()->className() + QString(":") + textos.join('|');
        captura("relatorio");
        janela->close();
    };
    respostas.then(anota).then(anota).then(anota);
    abre(2);
    clica("suiBtnPendencia");
    EXPECT_EQ(status(*form), "Não aprovado") << janelas.join('\n').toStdString() << inst.log().toStdString();
    captura("nao_aprovado");
    EXPECT_EQ(valor("select statusmov from lmorv004 where unidade_id = ?", {fixtures::kUnidadeId}), "1");
    EXPECT_NE(valor("select count(*) from trmorv02 where unidade_id = ? and ocorrencia = '0891'",
                    {fixtures::kUnidadeId}),
              "0");
    ASSERT_EQ(janelas.size(), 1) << janelas.join('\n').toStdString();  // the findings report's preview

    dmtest::Instalacao::executa(inst.bancos().main, fixtures::consertosDoEstabelecimento());
    // This edition's form keeps the tax retention among "14" and "16": with
    // it, a legal representative of a private establishment is a fault (0573).
    dmtest::Instalacao::executa(inst.bancos().main, {"delete from lmorv073 where unidade_id = ?"},
                                {{fixtures::kUnidadeId}});
    janelas.clear();
    MessageRecorder m;
    m.answerNext(ui::mrNo);  // the record on screen is the one before the mending: not saved
    abre(2);
    clica("suiBtnPendencia");
    EXPECT_EQ(m.texts(), QStringList{kAtencao + "Deseja salvar as alterações feitas ?"});
    EXPECT_EQ(status(*form), "Consistido") << janelas.join('\n').toStdString() << inst.log().toStdString();
    captura("consistido");
    EXPECT_TRUE(janelas.isEmpty()) << janelas.join('\n').toStdString();
    EXPECT_EQ(linhas("select ocorrencia || '|' || campo || '|' || identifica from trmorv02 where unidade_id = ?",
                     {fixtures::kUnidadeId}),
              QStringList{});
}

}  // namespace
