// The professional form on the register fixture: loading and state, the
// checks before a save, the bond panel, the saves against every table, the
// team-link check and the consistency call, and the health-card lookup
// against a local HTTP server.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QXmlStreamReader>
#include <QtTest>

#include "fixtures/fixture_register.h"
#include "foundation/cipher.h"
#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/dm_simplificado.h"
#include "frontend/cad_justificativa_vinc_prof.h"
#include "dialogs/dlg_sel_var.h"
#include "frontend/frm_profissionais.h"
#include "history/dm_historico.h"
#include "movement/dm_mov.h"
#include "support/test_support.h"
#include "platform/ui/message_recorder.h"
#include "platform/ui/modal_answerer.h"
#include "records/dm_cadastros.h"
#include "schema/catalogue.h"
#include "support/fake_http_server.h"
#include "support/correcoes_do_escrituario.h"
#include "support/textos_cortados.h"
#include "test_installation.h"

using ui::testing::MessageRecorder;
using ui::testing::ModalAnswerer;

using testsupport::textoCheio;

namespace {

const QString A = QString::fromLatin1(fixtures::kProfA);
const QString kA = QStringLiteral("ATENÇÃO : \r");
// The second clinic of the sample installations.
const QString kOutraClinica = QStringLiteral("0000000000000000099888777000166");

// Every table of the main database as sorted rows of "|"-joined values;
// the columns named in `semColunas` read "-".
QMap<QString, QStringList> tabelas(const QString& banco, const QStringList& semColunas = {})
{
    QMap<QString, QStringList> todas;
    for (const schema::Table& tb : schema::tables(schema::DatabaseId::Main)) {
        QStringList colunas;
        for (const QString& c : tb.columnNames())
            colunas << (semColunas.contains(c, Qt::CaseInsensitive)
                            ? QStringLiteral("'-'")
                            : "coalesce(cast(" + c + " as varchar(2000)), '<null>')");
        QStringList linhas;
        for (const QStringList& l : testsupport::selectOnFile(banco, "select " + colunas.join(" || '|' || ") + " from " + tb.name))
            linhas << l.value(0);
        linhas.sort();
        todas.insert(tb.name, linhas);
    }
    return todas;
}

// The tables that differ, with the rows each gained and lost.
struct Diferenca {
    QStringList novas, perdidas;
};
QMap<QString, Diferenca> diferencas(const QMap<QString, QStringList>& antes, const QMap<QString, QStringList>& depois,
                                    const QStringList& ignoradas = {"CMORV000", "LMORV042"})
{
    QMap<QString, Diferenca> d;
    for (auto it = depois.begin(); it != depois.end(); ++it) {
        if (ignoradas.contains(it.key()))
            continue;
        const QStringList a = antes.value(it.key());
        Diferenca x;
        for (const QString& l : it.value())
            if (!a.contains(l))
                x.novas << l;
        for (const QString& l : a)
            if (!it.value().contains(l))
                x.perdidas << l;
        if (!x.novas.isEmpty() || !x.perdidas.isEmpty())
            d.insert(it.key(), x);
    }
    return d;
}

}  // namespace

class TstFrmProfissionais : public QObject {
    Q_OBJECT

    std::unique_ptr<frontend_teste::Instalacao> inst;
    std::unique_ptr<TdmHistorico> historico;
    std::unique_ptr<TdmMov> mov;
    std::unique_ptr<TDmSimplificado> simplificado;
    std::unique_ptr<TDmCadastros> cadastros;
    std::unique_ptr<TfrmDlgSelVar> selVar;
    std::unique_ptr<TFrmProfissionais> form;
    std::unique_ptr<MessageRecorder> mensagens;

    template <class T>
    T* w(const char* nome) { return form->controle<T>(QString::fromLatin1(nome)); }
    QLineEdit* e(const char* nome) { return w<QLineEdit>(nome); }
    QComboBox* c(const char* nome) { return w<QComboBox>(nome); }
    QString banco() { return inst->pasta() + "KUVE.GDB"; }

    void criaInstalacao(const QStringList& ini = {})
    {
        inst = std::make_unique<frontend_teste::Instalacao>(
            ini, testsupport::DatabaseSet::Template, [](const testsupport::TestDatabases& bancos) {
                fixtures::loadRegister(bancos);
                // The lists the fixture professional's codes come from.
                testsupport::execOnFile(bancos.main,
                                        {"update or insert into nmorv031 values ('09', 'SUPERIOR COMPLETO')",
                                         "update or insert into nmorv032 values ('91', 'NASCIMENTO')",
                                         "update or insert into nmorv038 values ('01', 'BRANCA')",
                                         "update or insert into nmorv038 values ('05', 'INDIGENA')",
                                         "update or insert into nmorv037 values ('081', 'RUA')",
                                         "update or insert into nmorv039 values ('01', 'SOLTEIRO')",
                                         "update or insert into nmorv033 values ('10', 'SSP')",
                                         "update or insert into nmorv058 (cd_vinculacao, tp_vinculo, tp_subvinculo, "
                                         "ds_subvinculo, ind_vinc) values ('01', '02', '00', 'SEM SUBTIPO', '010200')"});
            });
        criaModulos();
    }
    // The demo installation's databases: the sample set. `estado` gives its
    // professional's bond as data from elsewhere may hold it: "S" as shipped,
    // "N" stored not public, "SN" beside a non-public bond of the same
    // establishment, occupation and bond code (30 hours, its own open period
    // 2 since 01/06/2014), "SN=" the same pair with one entry date, "AB"
    // beside a second public bond (occupation 223208, 10 hours, its open
    // period 2 since 01/05/2012), "S2" as shipped beside a second clinic
    // (register code 7654321).
    void criaInstalacaoDeAmostra(const QString& estado = QStringLiteral("S"))
    {
        inst = std::make_unique<frontend_teste::Instalacao>(
            QStringList(), testsupport::DatabaseSet::Sample, [estado](const testsupport::TestDatabases& bancos) {
                if (estado == QLatin1String("S2")) {
                    const QStringList colunas = schema::table("LMORV004")->columnNames();
                    QStringList valores = colunas;
                    valores.replace(colunas.indexOf("UNIDADE_ID"), "'" + kOutraClinica + "'");
                    valores.replace(colunas.indexOf("CNPJ"), "'" + kOutraClinica.right(14) + "'");
                    valores.replace(colunas.indexOf("KUVE"), QStringLiteral("'7654321'"));
                    valores.replace(colunas.indexOf("NOME_FANTA"), QStringLiteral("'OUTRA CLINICA'"));
                    testsupport::execOnFile(bancos.main, {"insert into lmorv004 (" + colunas.join(", ") + ") select " +
                                                          valores.join(", ") + " from lmorv004"});
                }
                if (estado == QLatin1String("AB"))
                    testsupport::execOnFile(
                        bancos.main,
                        {"insert into lmorv021 (unidade_id, prof_id, cod_cbo, tp_puv_nao_puv, ind_vinc, cghoraoutr,"
                         " cg_horaamb, cghorahosp, conselhoid, n_registro, sg_uf_crm, statusmov, data_atu, usuario,"
                         " tp_preceptor, tp_residente) select unidade_id, prof_id, '223208', 'S', ind_vinc, 0, 10, 0,"
                         " conselhoid, n_registro, sg_uf_crm, '1', data_atu, usuario, '2', '2' from lmorv021",
                         "insert into lmorv068 (unidade_id, prof_id, seq_profdesvinc, cod_cbo, ind_vinc, tp_puv_nao_puv,"
                         " cghoraoutr, cg_horaamb, cghorahosp, conselhoid, n_registro, sg_uf_crm, dt_entrada, data_atu,"
                         " usuario, tp_preceptor, tp_residente) select unidade_id, prof_id, 2, '223208', ind_vinc, 'S',"
                         " 0, 10, 0, conselhoid, n_registro, sg_uf_crm, '2012-05-01', data_atu, usuario, '2', '2'"
                         " from lmorv068"});
                if (estado == QLatin1String("N"))
                    testsupport::execOnFile(bancos.main, {"update lmorv021 set tp_puv_nao_puv = 'N'",
                                                          "update lmorv068 set tp_puv_nao_puv = 'N'"});
                if (!estado.startsWith(QLatin1String("SN")))
                    return;
                const QDate entrada = estado == QLatin1String("SN=") ? QDate(2014, 3, 1) : QDate(2014, 6, 1);
                testsupport::execOnFile(
                    bancos.main,
                    {"insert into lmorv021 (unidade_id, prof_id, cod_cbo, tp_puv_nao_puv, ind_vinc, cghoraoutr,"
                     " cg_horaamb, cghorahosp, conselhoid, n_registro, sg_uf_crm, statusmov, data_atu, usuario,"
                     " tp_preceptor, tp_residente) select unidade_id, prof_id, cod_cbo, 'N', ind_vinc, 0, 30, 0,"
                     " conselhoid, n_registro, sg_uf_crm, '1', data_atu, usuario, '2', '2' from lmorv021",
                     "insert into lmorv068 (unidade_id, prof_id, seq_profdesvinc, cod_cbo, ind_vinc, tp_puv_nao_puv,"
                     " cghoraoutr, cg_horaamb, cghorahosp, conselhoid, n_registro, sg_uf_crm, dt_entrada, data_atu,"
                     " usuario, tp_preceptor, tp_residente) select unidade_id, prof_id, 2, cod_cbo, ind_vinc, 'N', 0,"
                     " 30, 0, conselhoid, n_registro, sg_uf_crm, ?, data_atu, usuario, '2', '2' from lmorv068"},
                    {{}, {entrada}});
            });
        criaModulos();
    }
    // The data modules and the form over the installation.
    void criaModulos()
    {
        QVERIFY2(inst->ok(), qPrintable(inst->erro()));
        inst->dm().SetaUsuarioAtual("MORV");
        inst->dm().SetaTodosDireitos(true);
        historico = std::make_unique<TdmHistorico>(inst->dm());
        mov = std::make_unique<TdmMov>(inst->dm(), *historico);
        simplificado = std::make_unique<TDmSimplificado>(inst->dm());
        cadastros = std::make_unique<TDmCadastros>(inst->dm(), inst->consultas(), *historico, *mov, *simplificado);
        selVar = std::make_unique<TfrmDlgSelVar>(inst->consultas());
        form = std::make_unique<TFrmProfissionais>(inst->dm(), inst->consultas(), *cadastros, *simplificado,
                                                   selVar.get());
        form->setChecagemEquipes([](TdmMain&, TArraytrmorv02&) { return true; });
        form->show();
        mensagens = std::make_unique<MessageRecorder>();
    }

    // Presses a toolbar button whose step opens the lookup, and chooses the
    // row of the professional named `nome` (empty: cancels the lookup).
    void operacaoNaConsulta(const char* botao, const QString& nome)
    {
        ModalAnswerer respostas;
        respostas.then([this, nome](QWidget*) {
            auto* grade = selVar->grade();
            for (int r = 0; r < grade->model()->rowCount(); ++r)
                if (grade->model()->index(r, 1).data().toString().compare(nome, Qt::CaseInsensitive) == 0)
                    grade->setCurrentIndex(grade->model()->index(r, 1));
            if (nome.isEmpty())
                selVar->reject();
            else
                selVar->DBGrid1DblClick();
        });
        w<QToolButton>(botao)->click();
        QCOMPARE(respostas.pending(), 0);
    }
    void alteraA() { operacaoNaConsulta("suiBtnAlt", QStringLiteral("Maria D'Ávila Conceição")); }
    // The fixture keeps quotes in names on purpose; the form refuses them.
    void alteraAValida()
    {
        alteraA();
        e("edtNmProf")->setText("MARIA DAVILA CONCEICAO");
        e("edtNmMae")->setText("JOANA CONCEICAO");
        e("edtNmPai")->setText("JOSE CONCEICAO");
        e("edtCepRes")->setText("01310100");
        for (const char* n : {"edtTitEleit", "edtZonaTitEleit", "edtSecaoTitEleit", "edtAgencia", "edtContaCorrente", "edtDtEntrada"})
            e(n)->clear();
        c("cmbBancos")->setCurrentIndex(-1);
        c("cmbBancos")->setEditText(QString());
        // Its certificate lacks a type: leave it out (identity and work card remain).
        for (const char* n : {"edtNmCartorio", "edtLivro", "edtFolhas", "edtTermo", "edtDtEmissCertidaoNasc"})
            e(n)->clear();
    }

    // The demo's professional opened for a change, his one bond in the panel.
    void alteraVinculoDeAmostra()
    {
        operacaoNaConsulta("suiBtnAlt", QStringLiteral("PROFISSIONAL DE AMOSTRA"));
        QCOMPARE(w<QTableWidget>("vstVinculosProf")->rowCount(), 1);
        QCOMPARE(form->vinculosDesligados().size(), 0);
        form->marcaLinhaAtiva(0, true);
        w<QPushButton>("btnAltVinculo")->click();
    }
    // Saves him. The demo's professional has neither a document nor an
    // address: he gets a work card and a residence.
    void gravaDeAmostra()
    {
        e("edtNoCtps")->setText("1234567");
        e("edtSerieCtps")->setText("001");
        e("edtUfCtps")->setText("SP");
        form->SelecionaCodigo(c("cmbTpLogradouro"), "081");
        e("edtLogradouroRes")->setText("RUA DA AMOSTRA");
        e("edtBairroRes")->setText("CENTRO");
        e("edtCepRes")->setText("01001000");
        e("edtCdMunRes")->setText("355030");
        mensagens->clear();
        w<QPushButton>("suiBtnGravar")->click();
        QVERIFY2(mensagens->texts().contains("Gravação efetuada."), qPrintable(mensagens->texts().join(" | ")));
    }
    // Every description of the lists the form shows at its column's full
    // length (up to 150 characters); the form is built again over them.
    void alongaListas()
    {
        const QList<std::pair<const char*, const char*>> listas{
            {"NMORV031", "DESCRICAO"},     {"NMORV032", "DESCRICAO"},     {"NMORV033", "DESCRICAO"},
            {"NMORV036", "DS_PAIS"},       {"NMORV037", "DS_TP_LOGR"},    {"NMORV038", "DS_RACA"},
            {"NMORV039", "DS_SIT_FAM"},    {"NMORV070", "DS_ETNIA"},      {"NMORV013", "DESCRICAO"},
            {"LMORV023", "DESCRICAO"},     {"NMORV056", "DS_VINCULACAO"}, {"NMORV057", "DS_VINCULO"},
            {"NMORV058", "DS_SUBVINCULO"}, {"NMORV061", "DS_MOTIVO_DESLIG"}, {"NMORV006", "DESCRICAO"}};
        QStringList sql;
        for (const auto& [tabela, coluna] : listas) {
            const int tamanho = schema::table(tabela)->column(coluna)->length;
            sql << QStringLiteral("update %1 set %2 = rpad(coalesce(%2, '') || ' ', %3, 'DESCRICAO LONGA ')")
                       .arg(QLatin1String(tabela), QLatin1String(coluna))
                       .arg(tamanho);
        }
        testsupport::execOnFile(banco(), sql);
        mensagens.reset();
        form.reset();
        criaModulos();
    }
    // The form laid out as on a 1024 by 768 screen, maximised under the
    // frame's title bar, on each page of the form and of the bond grids:
    // what lies outside the window or is cut, one line each. With
    // `textosInteiros`, every caption, item and cell must be whole; else an
    // edit must be no narrower than its own hint or fixed width, whatever
    // the combos beside it hold.
    //
    // Run by hand under an X server of 1024 by 768 with a window manager,
    // GKUVE_CAPTURA names a folder that gets a picture of each page of the
    // maximised form, named after `caso`:
    //   xvfb-run -a -s "-screen 0 1024x768x24" sh -c 'openbox & sleep 1; QT_QPA_PLATFORM=xcb GKUVE_CAPTURA=OUT
    //     build/bin/frontend_tst_frm_profissionais TESTE'
    QStringList foraDaTela(const QString& caso, bool textosInteiros)
    {
        const QString captura = qEnvironmentVariable("GKUVE_CAPTURA");
        int disponivel = 1024;
        if (captura.isEmpty()) {
            form->resize(1024, 740);
        } else {
            form->showMaximized();
            disponivel = form->screen()->availableGeometry().width();
        }
        QStringList falhas;
        if (form->minimumSizeHint().width() > 1024)
            falhas << QStringLiteral("minimum width %1").arg(form->minimumSizeHint().width());
        auto* paginas = w<QTabWidget>("pgCtrlProf");
        auto* grades = w<QTabWidget>("pgCtrlVinculos");
        QList<std::pair<int, int>> vistas;  // page, grid page
        for (int i = 0; i < paginas->count(); ++i)
            vistas << std::pair{i, 0};
        for (int g = 1; g < grades->count(); ++g)
            vistas << std::pair{paginas->count() - 1, g};
        for (const auto& [pagina, grade] : vistas) {
            paginas->setCurrentIndex(pagina);
            grades->setCurrentIndex(grade);
            const QString onde = paginas->tabText(pagina) + (pagina == paginas->count() - 1 ? "/" + grades->tabText(grade) : QString());
            QElapsedTimer t;
            t.start();
            do
                QApplication::processEvents(QEventLoop::AllEvents, 50);
            while (!captura.isEmpty() && t.elapsed() < 1000);  // the window painted
            if (!captura.isEmpty())
                QProcess::execute("import", {"-window", "root", captura + QStringLiteral("/%1_%2_%3.png").arg(caso).arg(pagina).arg(grade)});
            const int largura = captura.isEmpty() ? form->width() : form->frameGeometry().width();
            if (largura > disponivel)
                falhas << QStringLiteral("%1: the window is %2 px wide").arg(onde).arg(largura);
            for (QWidget* x : form->findChildren<QWidget*>()) {
                if (!x->isVisible() || x->objectName().isEmpty() || x->objectName().startsWith("qt_"))
                    continue;
                // Cut by the window or by a scrolled page's view.
                const int direita = x->mapTo(form.get(), QPoint(x->width() - 1, 0)).x();
                for (QWidget* a = x->parentWidget(); a; a = a->parentWidget())
                    if (direita > a->mapTo(form.get(), QPoint(a->width() - 1, 0)).x()) {
                        falhas << QStringLiteral("%1: %2 ends at %3, past %4").arg(onde, x->objectName()).arg(direita).arg(a->objectName());
                        break;
                    }
                auto* e = qobject_cast<QLineEdit*>(x);
                if (!e || textosInteiros)
                    continue;
                const bool fixa = e->minimumWidth() == e->maximumWidth();
                const int precisa = fixa ? e->minimumWidth() : e->sizeHint().width();
                if (e->width() < precisa)
                    falhas << QStringLiteral("%1: %2 is %3 px wide, needs %4").arg(onde, x->objectName()).arg(e->width()).arg(precisa);
            }
            if (textosInteiros)
                for (const QString& corte : testsupport::textosCortados(form.get()))
                    falhas << onde + ": " + corte;
        }
        return falhas;
    }

    // The demo professional saved once as the form writes him, then given
    // his free texts at their column's full length (several edits are
    // shorter than their column) and a naturalisation, so that the
    // ordinance is his. Answers his new name (none when the first save
    // failed).
    QString valoresCheiosDeAmostra()
    {
        operacaoNaConsulta("suiBtnAlt", QStringLiteral("PROFISSIONAL DE AMOSTRA"));
        mensagens->clear();
        w<QPushButton>("suiBtnGravar")->click();  // what the form writes whatever it shows
        if (!mensagens->texts().contains("Gravação efetuada.")) {
            qWarning("%s", qPrintable(mensagens->texts().join(" | ")));
            return QString();
        }
        w<QToolButton>("suiBtnSair")->click();

        const schema::Table* t = schema::table("LMORV018");
        QStringList sets;
        QList<db::Value> valores;
        const QString nome = textoCheio(60, "PROFISSIONAL DE AMOSTRA");
        for (const char* col : {"NOME_PROF", "NOME_MAE", "NOME_PAI", "LOGRADOURO", "COMPLEMENT", "BAIRRODIST",
                                "PORTARIA", "NO_EMAIL"}) {
            sets << QString::fromLatin1(col) + " = ?";
            valores << db::Value(col == QByteArray("NOME_PROF") ? nome : textoCheio(t->column(col)->length, QString(col).remove('_')));
        }
        testsupport::execOnFile(banco(), {"update lmorv018 set cod_mun = '', " + sets.join(", "),
                                          "update lmorv021 set n_registro = '" + textoCheio(13, "CRM") + "'",
                                          "update lmorv068 set n_registro = '" + textoCheio(13, "CRM") + "'"},
                                {valores, {}, {}});
        return nome;
    }
    // Leaves the professional and opens him again.
    void reabreDeAmostra()
    {
        w<QToolButton>("suiBtnSair")->click();  // "Cancelar a edição ... ?" answered OK
        form->show();
        operacaoNaConsulta("suiBtnAlt", QStringLiteral("PROFISSIONAL DE AMOSTRA"));
    }
    // The demo's bond periods: number, key, entry, end, reason, competence, hours.
    QList<QStringList> periodosDeAmostra()
    {
        return testsupport::selectOnFile(
            banco(), "select seq_profdesvinc, cod_cbo, ind_vinc, tp_puv_nao_puv, dt_entrada,"
                     " coalesce(cast(dt_desligamento as varchar(10)), '<aberto>'), coalesce(cd_motivo_deslig, ''),"
                     " coalesce(competencia, ''), cg_horaamb from lmorv068 order by seq_profdesvinc");
    }

    // Fills the bond panel with a health occupation at the fixture establishment.
    void preencheVinculo(const QString& cbo, const QString& vinc, const QString& entrada,
                         const QString& deslig = {}, const QString& motivo = {})
    {
        form->EscolheEstabelecimento(fixtures::kUnidadeId, fixtures::kKuve, QStringLiteral("CONSULTORIO"));
        form->EscolheCbo(cbo, QStringLiteral("OCUPACAO"));
        form->SelecionaCodigo(c("cmbVinculacao"), vinc.left(2));
        QMetaObject::invokeMethod(c("cmbVinculacao"), "textActivated", Q_ARG(QString, c("cmbVinculacao")->currentText()));
        form->SelecionaCodigo(c("cmbTipoVinculacao"), vinc.mid(2, 2));
        QMetaObject::invokeMethod(c("cmbTipoVinculacao"), "textActivated",
                                  Q_ARG(QString, c("cmbTipoVinculacao")->currentText()));
        form->SelecionaCodigo(c("cmbSubTipoVinculacao"), vinc.mid(4, 2));
        e("edtCargaHorAmb")->setText("20");
        e("edtCargaHorOutros")->clear();
        e("edtEntradaProf")->setText(entrada);
        e("edtDesligamentoProf")->setText(deslig);
        form->SelecionaCodigo(c("cmbMotivoDeslig"), motivo);
    }

    // ---- the clerk's acts on the sample professional's bonds ----

    // The row of his bond 225125 stored under `tp`.
    int linhaDoVinculo(const QString& tp)
    {
        for (int r = 0; r < form->vinculosAtivos().size(); ++r)
            if (form->vinculosAtivos()[r].cod_cbo == QLatin1String("225125") &&
                form->vinculosAtivos()[r].tp_puv_nao_puv == tp)
                return r;
        return -1;
    }
    int linhaDaOcupacao(const QString& cbo)
    {
        for (int r = 0; r < form->vinculosAtivos().size(); ++r)
            if (form->vinculosAtivos()[r].cod_cbo == cbo)
                return r;
        return -1;
    }
    // "Alterar" on a row, `muda` on the panel, "Alterar" again answered
    // `resposta` at "Confirma alteração ?".
    void alteraNoPainel(int linha, const std::function<void()>& muda, int resposta = ui::mrOk)
    {
        QVERIFY(linha >= 0);
        form->marcaLinhaAtiva(linha, true);
        w<QPushButton>("btnAltVinculo")->click();
        muda();
        mensagens->answerNext(resposta);
        w<QPushButton>("btnAltVinculo")->click();
    }
    void excluiNaGrade(int linha)
    {
        QVERIFY(linha >= 0);
        form->marcaLinhaAtiva(linha, true);
        w<QPushButton>("btnExcVinculo")->click();  // "Confirma exclusão ?" answered OK
    }
    // The bond code's three combos set as the clerk picks them.
    void escolheVinculacao(const QString& vinc)
    {
        form->SelecionaCodigo(c("cmbVinculacao"), vinc.left(2));
        QMetaObject::invokeMethod(c("cmbVinculacao"), "textActivated", Q_ARG(QString, c("cmbVinculacao")->currentText()));
        form->SelecionaCodigo(c("cmbTipoVinculacao"), vinc.mid(2, 2));
        QMetaObject::invokeMethod(c("cmbTipoVinculacao"), "textActivated",
                                  Q_ARG(QString, c("cmbTipoVinculacao")->currentText()));
        form->SelecionaCodigo(c("cmbSubTipoVinculacao"), vinc.mid(4, 2));
    }
    // The panel filled by hand for the sample clinic, `muda` (the
    // termination, another establishment...) then "Incluir".
    void incluiNoPainel(const QString& vinc, const QString& entrada, const QString& horas,
                        const std::function<void()>& muda = {})
    {
        form->EscolheEstabelecimento(QStringLiteral("0000000000000000011222333000181"), QString(),
                                     QStringLiteral("CLINICA DE AMOSTRA"));
        form->EscolheCbo(QStringLiteral("225125"), QStringLiteral("MEDICO CLINICO (AMOSTRA)"));
        escolheVinculacao(vinc);
        form->SelecionaCodigo(c("cmbOrgaoEmissReg"), "71");
        c("cmbUFCRM")->setEditText("SP");
        e("edtRegistroConselho")->setText("123456");
        e("edtCargaHorAmb")->setText(horas);
        e("edtCargaHorOutros")->clear();
        e("edtEntradaProf")->setText(entrada);
        e("edtDesligamentoProf")->clear();
        form->SelecionaCodigo(c("cmbMotivoDeslig"), QString());
        if (muda)
            muda();
        w<QPushButton>("btnIncVinculo")->click();
    }
    // The panel names another establishment, occupation or bond code than
    // the sample bond's, as the act's name says.
    void outroVinculoNoPainel(const QString& atos)
    {
        if (atos.contains("ocupacao"))
            form->EscolheCbo("131205", "DIRETOR CLINICO (AMOSTRA)");
        else if (atos.contains("vinculacao"))
            escolheVinculacao("040200");
        else if (atos.contains("estabelecimento"))
            form->EscolheEstabelecimento(kOutraClinica, "7654321", "OUTRA CLINICA");
        else
            QFAIL(qPrintable("no other bond in " + atos));
    }
    void desligaNoPainel()
    {
        e("edtDesligamentoProf")->setText("31/07/2014");
        form->SelecionaCodigo(c("cmbMotivoDeslig"), "11");
    }
    // The acts of one case, by name.
    void fazAtos(const QString& atos)
    {
        const int s = linhaDoVinculo("S"), n = linhaDoVinculo("N"), unica = 0;
        if (atos == "inclui")
            incluiNoPainel("040200", "01/05/2015", "10");
        else if (atos == "horas")
            alteraNoPainel(unica, [this] { e("edtCargaHorAmb")->setText("30"); });
        else if (atos == "ocupacao")
            alteraNoPainel(unica, [this] { form->EscolheCbo("131205", "DIRETOR CLINICO (AMOSTRA)"); });
        else if (atos == "entrada")
            alteraNoPainel(unica, [this] { e("edtEntradaProf")->setText("01/04/2014"); });
        else if (atos == "desliga")
            alteraNoPainel(unica, [this] { desligaNoPainel(); });
        else if (atos == "desliga com entrada corrigida")
            alteraNoPainel(unica, [this] {
                e("edtEntradaProf")->setText("01/04/2014");
                desligaNoPainel();
            });
        else if (atos == "horas, depois desliga") {
            alteraNoPainel(unica, [this] { e("edtCargaHorAmb")->setText("30"); });
            alteraNoPainel(unica, [this] { desligaNoPainel(); });
        } else if (atos.startsWith("desliga noutr")) {
            // Refused: the bond stays, still marked, and the change goes on
            // until the clerk leaves it.
            alteraNoPainel(unica, [this, atos] {
                outroVinculoNoPainel(atos);
                desligaNoPainel();
            });
            QCOMPARE(form->vinculosAtivos().size(), 1);
            QVERIFY(form->ListaExclusao().isEmpty());
            QCOMPARE(w<QTableWidget>("vstVinculosProf")->item(unica, 0)->checkState(), Qt::Checked);
            QVERIFY(!w<QPushButton>("btnIncVinculo")->isEnabled());
            mensagens->answerNext(ui::mrCancel);
            w<QPushButton>("btnAltVinculo")->click();
            QVERIFY(w<QPushButton>("btnIncVinculo")->isEnabled());
        } else if (atos.startsWith("inclui desligado")) {
            // A bond included with a termination date ends the marked rows.
            form->marcaLinhaAtiva(unica, true);
            incluiNoPainel("010501", "01/03/2014", "20", [this, atos] {
                if (atos.contains("noutr"))
                    outroVinculoNoPainel(atos);
                desligaNoPainel();
            });
            if (atos.contains("noutr")) {
                QCOMPARE(form->vinculosAtivos().size(), 1);
                QVERIFY(form->ListaExclusao().isEmpty());
                QVERIFY(form->vinculosDesligados().isEmpty());
            }
        } else if (atos == "exclui")
            excluiNaGrade(unica);
        else if (atos == "exclui e inclui de novo") {
            excluiNaGrade(unica);
            incluiNoPainel("010501", "01/03/2014", "25");
        } else if (atos == "inclui o mesmo") {
            // The bond in the panel by "Alterar", the change cancelled, "Incluir".
            alteraNoPainel(unica, [] {}, ui::mrCancel);
            w<QPushButton>("btnIncVinculo")->click();
        } else if (atos == "altera um do par") {
            for (int linha : {s, n}) {
                alteraNoPainel(linha, [this] { e("edtCargaHorAmb")->setText("35"); });  // refused
                mensagens->answerNext(ui::mrCancel);
                w<QPushButton>("btnAltVinculo")->click();  // leaves the change
                form->marcaLinhaAtiva(linha, false);
            }
        } else if (atos == "desliga o publico")
            alteraNoPainel(s, [this] { desligaNoPainel(); });
        else if (atos == "exclui N e altera S") {
            excluiNaGrade(n);
            alteraNoPainel(linhaDoVinculo("S"), [this] { e("edtCargaHorAmb")->setText("35"); });
        } else if (atos == "exclui S e altera N") {
            excluiNaGrade(s);
            alteraNoPainel(linhaDoVinculo("N"), [this] { e("edtCargaHorAmb")->setText("40"); });
        } else if (atos == "troca as ocupacoes") {
            // A to another occupation, then B to A's.
            alteraNoPainel(linhaDaOcupacao("225125"), [this] { form->EscolheCbo("322205", "TECNICO DE ENFERMAGEM (AMOSTRA)"); });
            alteraNoPainel(linhaDaOcupacao("223208"), [this] { form->EscolheCbo("225125", "MEDICO CLINICO (AMOSTRA)"); });
        } else if (atos == "exclui A e B toma sua ocupacao") {
            excluiNaGrade(linhaDaOcupacao("225125"));
            alteraNoPainel(linhaDaOcupacao("223208"), [this] { form->EscolheCbo("225125", "MEDICO CLINICO (AMOSTRA)"); });
        } else if (atos != "nada")
            QFAIL(qPrintable("unknown act " + atos));
    }

private slots:
    void init() { qputenv("LANG", "pt_BR.UTF-8"); }
    void cleanup()
    {
        mensagens.reset();
        form.reset();
        selVar.reset();
        cadastros.reset();
        simplificado.reset();
        mov.reset();
        historico.reset();
        inst.reset();
    }

    void carregaProfissionalComVinculosEStatus()
    {
        criaInstalacao();
        alteraA();
        QCOMPARE(form->GetOperacao(), int(TFrmProfissionais::kAlteracao));
        QCOMPARE(w<QGroupBox>("pnlInfoProf")->title(),
                 QString("Dados do Profissional  -  CPF 529.982.247-25  -  Maria D'Ávila Conceição  -  Alterado em "
                         "01/08/2014"));
        QCOMPARE(e("edtNmProf")->text(), QString("Maria D'Ávila Conceição"));
        QCOMPARE(form->vinculosAtivos().size(), 2);
        QVERIFY(!form->vinculosDesligados().isEmpty());
        QCOMPARE(w<QTableWidget>("vstVinculosProf")->rowCount(), 2);
        // A change edits the bonds: their grid and buttons are open.
        QVERIFY(w<QTableWidget>("vstVinculosProf")->isEnabled());
        QVERIFY(w<QPushButton>("btnIncVinculo")->isEnabled());
        QCOMPARE(form->textoStatus(), QString("Consistido"));
        QCOMPARE(e("edtCodigoJux")->text(), QString("898001234567890"));
        QVERIFY(!e("edtCodigoJux")->isEnabled());
        QVERIFY(w<QRadioButton>("rdgSexo1")->isChecked());
        // Race "01": the ethnicity group is off.
        QVERIFY(!w<QGroupBox>("gpbEtnia")->isEnabled());
    }

    // On a 1024 by 768 screen every page and both bond grids show their
    // captions, items and cells whole (the combos as wide as their items, the
    // grids' columns as wide as their captions and cells), and short edits
    // are as wide as their text.
    void todasAsPaginasSeLeemInteiras()
    {
        criaInstalacao();
        alteraA();
        form->resize(1024, 740);  // maximised under the frame's title bar
        auto* paginas = w<QTabWidget>("pgCtrlProf");
        auto* grades = w<QTabWidget>("pgCtrlVinculos");
        QVERIFY(paginas && grades);
        auto confere = [this](const QString& onde) {
            for (int i = 0; i < 3; ++i)
                QApplication::processEvents();
            const QStringList cortes = testsupport::textosCortados(form.get());
            QVERIFY2(cortes.isEmpty(), qPrintable(onde + ":\n" + cortes.join("\n")));
        };
        for (int i = 0; i < paginas->count(); ++i) {
            paginas->setCurrentIndex(i);
            confere(paginas->tabText(i));
        }
        for (int i = 0; i < grades->count(); ++i) {
            grades->setCurrentIndex(i);
            confere(grades->tabText(i));
        }
        // A bond being changed fills "Tipo" and "SubTipo" with their lists,
        // here of long descriptions.
        testsupport::execOnFile(banco(), {"update nmorv058 set ds_subvinculo = "
                                          "'CONTRATO POR PRAZO INDETERMINADO COM JORNADA PARCIAL ' || ind_vinc"});
        QVERIFY(w<QTableWidget>("vstVinculosProf")->rowCount() > 0);
        grades->setCurrentIndex(0);
        form->marcaLinhaAtiva(0, true);
        w<QPushButton>("btnAltVinculo")->click();
        QVERIFY(c("cmbSubTipoVinculacao")->count() > 0);
        confere(QStringLiteral("bond being changed"));
    }

    // With the councils' names at their column's 150 characters, the form
    // still fits a 1024 pixels wide screen: the council combos are narrowed
    // by their rows (showing the start of their text), their open lists stay
    // as wide as their names within the screen, and the save buttons and every page's
    // controls stay on the window.
    void nomesLongosDeConselhoCabemNaTela()
    {
        criaInstalacao();
        testsupport::execOnFile(banco(), {"update nmorv033 set descricao = rpad(descricao || ' CONSELHO REGIONAL', 150, ' DE SAUDE')"});
        criaModulos();
        alteraA();
        auto* conselho = c("cmbOrgaoEmissReg");
        QVERIFY(conselho->count() > 0);
        QVERIFY(conselho->itemText(0).size() > 150);  // "code-" and the name
        const int maior = conselho->view()->fontMetrics().horizontalAdvance(conselho->itemText(0));
        // The open list as wide as the names, within the screen (its window
        // adds a frame).
        const int tela = conselho->screen()->availableGeometry().width();
        QVERIFY(conselho->view()->minimumWidth() >= qMin(maior, tela - 10));
        QVERIFY(conselho->view()->minimumWidth() <= tela);
        conselho->setCurrentIndex(conselho->count() - 1);
        const QStringList falhas = foraDaTela(QStringLiteral("conselhos"), false);
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join("\n")));
        // A council chosen shows the start of its name.
        QCOMPARE(conselho->lineEdit()->cursorPosition(), 0);
    }

    // With the demo's lists, and with every list description at its
    // column's length, the professional form with a bond being changed fits
    // a 1024 pixels wide screen: every control on the window, with the
    // demo's lists every text whole, with long lists every edit at least as
    // wide as it asks and the lists beside the edits at their floor (the
    // combos show the start of their text).
    void cabeNaTelaComQualquerLista_data()
    {
        QTest::addColumn<bool>("longas");
        QTest::newRow("demo lists") << false;
        QTest::newRow("every list description at its column's length") << true;
    }
    void cabeNaTelaComQualquerLista()
    {
        QFETCH(bool, longas);
        criaInstalacaoDeAmostra();
        if (longas)
            alongaListas();
        alteraVinculoDeAmostra();
        if (longas)
            QVERIFY(c("cmbMotivoDeslig")->itemText(0).size() > 100);
        const QStringList falhas = foraDaTela(longas ? "listas_longas" : "listas_de_amostra", !longas);
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join("\n")));
        if (!longas)
            return;
        // A row short of room keeps its list at the list's floor, and the
        // edit beside it that holds a long text takes the rest.
        struct Par {
            int pagina;
            const char* combo;
            const char* edit;
        };
        for (const Par& p : QList<Par>{{0, "cmbTpCertidao", "edtNmCartorio"},
                                       {1, "cmbTpLogradouro", "edtLogradouroRes"},
                                       {1, "cmbBancos", "edtNmAgencia"},
                                       {2, "cmbOrgaoEmissReg", "edtRegistroConselho"}}) {
            w<QTabWidget>("pgCtrlProf")->setCurrentIndex(p.pagina);
            for (int i = 0; i < 3; ++i)
                QApplication::processEvents();
            QVERIFY2(c(p.combo)->width() <= c(p.combo)->minimumWidth(),
                     qPrintable(QStringLiteral("%1: %2 px, floor %3").arg(p.combo).arg(c(p.combo)->width()).arg(c(p.combo)->minimumWidth())));
            QVERIFY2(e(p.edit)->width() > e(p.edit)->sizeHint().width(),
                     qPrintable(QStringLiteral("%1: %2 px").arg(p.edit).arg(e(p.edit)->width())));
        }
    }

    // With every list description at its column's length, a new
    // professional on a 1024 pixels wide window, his bond chosen through the
    // real lists (vinculação, then its type, then its subtype): each open
    // list lies inside the screen, each item chosen shows its start (its
    // code), also when the program sets it while the clerk is in the combo;
    // the combos of the rows of lists alone (the bond's and others) stay at
    // their floor (their rows are short of room) whatever is chosen.
    void combosDeListasLongasMostramOInicioEFicamNaTela()
    {
        criaInstalacaoDeAmostra();
        alongaListas();
        mensagens->clear();
        w<QToolButton>("suiBtnInc")->click();
        QVERIFY2(mensagens->texts().isEmpty(), qPrintable(mensagens->texts().join(" | ")));
        form->resize(1024, 740);  // maximised under the frame's title bar
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        auto* paginas = w<QTabWidget>("pgCtrlProf");
        auto mostra = [&](int pagina) {
            paginas->setCurrentIndex(pagina);
            for (int i = 0; i < 3; ++i)
                QApplication::processEvents();
        };
        // Painted, an edit scrolls to its cursor: the start is in sight when
        // no text before the cursor lies left of the edit.
        auto inicioAVista = [](QComboBox* combo) {
            QLineEdit* edit = combo->lineEdit();
            combo->grab();
            const int antes = edit->fontMetrics().horizontalAdvance(edit->text().left(edit->cursorPosition()));
            return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() + 4 >= antes;
        };
        auto larguras = [this](const QList<const char*>& nomes) {
            QList<int> l;
            for (const char* n : nomes)
                l << c(n)->width();
            return l;
        };
        // Opens the combo's list and chooses the item after the shown one
        // from the keyboard, as the clerk does; the list as it lay open. The
        // combo resizes itself a moment after its items change (its row then
        // lays it out again): the rows are measured once settled.
        auto escolhe = [](QComboBox* combo) {
            combo->setFocus();
            combo->showPopup();
            QApplication::processEvents();
            QWidget* lista = combo->view()->window();
            const QRect aberta = lista->isVisible() ? lista->frameGeometry() : QRect();
            QTest::keyClick(combo->view(), Qt::Key_Down);
            QTest::keyClick(combo->view(), Qt::Key_Return);
            QTest::qWait(100);
            return aberta;
        };

        // The rows of lists alone: the bond's (each list filled as the one
        // before it is chosen), and two on the identification page.
        const QList<std::pair<int, QList<const char*>>> linhas{
            {2, {"cmbVinculacao", "cmbTipoVinculacao", "cmbSubTipoVinculacao"}},
            {0, {"cmbRacaCor"}},
            {0, {"cmbEscolaridade", "cmbSitFam"}}};
        for (const auto& [pagina, nomes] : linhas) {
            mostra(pagina);
            const QList<int> antes = larguras(nomes);
            for (const char* n : nomes) {
                QComboBox* combo = c(n);
                QVERIFY2(combo->isEnabled(), n);
                // Short of room, each list keeps to its floor.
                QVERIFY2(combo->width() <= combo->minimumWidth(),
                         qPrintable(QStringLiteral("%1: %2 px, floor %3").arg(n).arg(combo->width()).arg(combo->minimumWidth())));
                QVERIFY(combo->count() > 0);
                const QRect tela = combo->screen()->availableGeometry();
                QVERIFY(combo->view()->fontMetrics().horizontalAdvance(combo->itemText(0)) > tela.width());
                const QRect aberta = escolhe(combo);
                QVERIFY2(tela.contains(aberta), qPrintable(QStringLiteral("%1: list at %2,%3 %4x%5 on a screen of %6x%7")
                                                                .arg(n).arg(aberta.x()).arg(aberta.y()).arg(aberta.width())
                                                                .arg(aberta.height()).arg(tela.width()).arg(tela.height())));
                QVERIFY2(aberta.width() >= combo->width(), n);
                QVERIFY2(combo->currentIndex() >= 0, n);
                QVERIFY2(inicioAVista(combo), qPrintable(QStringLiteral("%1 shows %2 from position %3")
                                                             .arg(n, combo->currentText().left(12))
                                                             .arg(combo->lineEdit()->cursorPosition())));
                QCOMPARE(larguras(nomes), antes);
            }
        }
        // Chosen from the list, the last combo kept the focus.
        QVERIFY(c("cmbSitFam")->hasFocus());

        // Set by the program while the clerk is in it, at the end of its text.
        mostra(2);
        QComboBox* sub = c("cmbSubTipoVinculacao");
        sub->setFocus();
        QVERIFY(sub->hasFocus());
        const QString codigo = form->CodigoCombo(sub);
        QVERIFY(!codigo.isEmpty());
        sub->lineEdit()->end(false);
        form->SelecionaCodigo(sub, codigo);
        QVERIFY(inicioAVista(sub));
    }

    // A professional whose free texts hold their column's full length (data
    // from the register, a backup or an earlier version; several edits are
    // shorter than their column), opened for a change of his phone alone
    // and saved: every other stored value is as it was, his bond's too.
    void valoresDoComprimentoDaColunaVoltamInteiros()
    {
        criaInstalacaoDeAmostra();
        const QString nome = valoresCheiosDeAmostra();
        QVERIFY(!nome.isEmpty());
        const QStringList proprias{"DATA_ATU", "USUARIO", "STATUSMOV", "STATUS", "NMUSUARIOEMUSO", "SIGESTGEST",
                                   "DT_VALIDACAO", "TELEFONE"};
        const auto antes = tabelas(banco(), proprias);

        form->show();
        operacaoNaConsulta("suiBtnAlt", nome);
        QCOMPARE(e("edtComplRes")->text().size(), 60);  // shown whole
        e("edtTelefoneRes")->setText("1133334444");
        mensagens->clear();
        w<QPushButton>("suiBtnGravar")->click();  // "Confirma ?" answered OK
        QCOMPARE(mensagens->texts().join(" | "), QString("Confirma ? | Gravação efetuada."));
        const auto d = diferencas(antes, tabelas(banco(), proprias));
        QStringList mudancas;
        for (auto it = d.begin(); it != d.end(); ++it)
            mudancas << it.key() + ": -" + it->perdidas.join(" -") + "\n +" + it->novas.join(" +");
        QVERIFY2(mudancas.isEmpty(), qPrintable(mudancas.join('\n')));
        QCOMPARE(testsupport::selectOnFile(banco(), "select telefone from lmorv018"), (QList<QStringList>{{"1133334444"}}));

        // Another value of the stored length put over it is saved whole.
        w<QToolButton>("suiBtnSair")->click();
        form->show();
        operacaoNaConsulta("suiBtnAlt", nome);
        e("edtComplRes")->setText(textoCheio(60, "BLOCO"));
        mensagens->clear();
        w<QPushButton>("suiBtnGravar")->click();
        QVERIFY2(mensagens->texts().contains("Gravação efetuada."), qPrintable(mensagens->texts().join(" | ")));
        QCOMPARE(testsupport::selectOnFile(banco(), "select complement from lmorv018"),
                 (QList<QStringList>{{textoCheio(60, "BLOCO")}}));
    }

    // Values longer than their edits, corrected by the clerk in the part he
    // sees, are saved whole; once the form is cleared for a new
    // professional, what he types is limited to the edits' own lengths
    // again.
    void valorMaiorQueOCampoCorrigidoInteiro_data()
    {
        QTest::addColumn<int>("correcao");
        for (const auto& [c, nome] : testsupport::correcoes())
            QTest::newRow(nome) << int(c);
    }
    void valorMaiorQueOCampoCorrigidoInteiro()
    {
        QFETCH(int, correcao);
        criaInstalacaoDeAmostra();
        const QString nome = valoresCheiosDeAmostra();
        QVERIFY(!nome.isEmpty());
        const QList<std::pair<const char*, const char*>> campos{
            {"edtLogradouroRes", "LOGRADOURO"}, {"edtComplRes", "COMPLEMENT"}, {"edtNoPortaria", "PORTARIA"}};
        form->show();
        operacaoNaConsulta("suiBtnAlt", nome);
        QStringList esperados, colunas;
        for (const auto& [edit, coluna] : campos) {
            QCOMPARE(e(edit)->text(), textoCheio(60, QString(coluna).remove('_')));
            esperados << testsupport::corrige(e(edit), testsupport::Correcao(correcao));
            colunas << QString::fromLatin1(coluna);
        }
        mensagens->clear();
        w<QPushButton>("suiBtnGravar")->click();
        QVERIFY2(mensagens->texts().contains("Gravação efetuada."), qPrintable(mensagens->texts().join(" | ")));
        QCOMPARE(testsupport::selectOnFile(banco(), "select " + colunas.join(", ") + " from lmorv018"),
                 QList<QStringList>{esperados});

        form->show();
        w<QToolButton>("suiBtnInc")->click();
        for (const auto& [edit, tamanho] : QList<std::pair<const char*, int>>{
                 {"edtLogradouroRes", 50}, {"edtComplRes", 20}, {"edtNoPortaria", 16}}) {
            QVERIFY(e(edit)->text().isEmpty());
            testsupport::digita(e(edit), textoCheio(60, "NOVO"));
            QCOMPARE(e(edit)->text(), textoCheio(60, "NOVO").left(tamanho));
        }
    }

    // The demo's professional: his bond is changed and the change accepted
    // (his schooling is one of the list's). The form rebuilds the bond as not
    // public, but the bond stays the one the clerk sees: saved, its one open
    // period keeps its number and entry date under the bond's new key, and
    // nothing is ended, also as the professional is opened again.
    void vinculoDoProfissionalDeAmostraEAlterado()
    {
        criaInstalacaoDeAmostra();
        const auto antes = tabelas(banco());
        alteraVinculoDeAmostra();
        e("edtCargaHorAmb")->setText("30");
        mensagens->clear();
        w<QPushButton>("btnAltVinculo")->click();  // "Confirma alteração ?" answered OK
        QCOMPARE(mensagens->texts(), QStringList{"Confirma alteração ?"});
        QCOMPARE(form->vinculosAtivos().value(0).cg_horaamb, QString("30"));
        gravaDeAmostra();

        const auto d = diferencas(antes, tabelas(banco()));
        QCOMPARE(d.value("LMORV068").perdidas.size(), 1);
        QCOMPARE(d.value("LMORV021").perdidas.size(), 1);
        QCOMPARE(periodosDeAmostra(), (QList<QStringList>{{"1", "225125", "010501", "N", "2014-03-01", "<aberto>", "",
                                                           "", "30"}}));
        QCOMPARE(testsupport::selectOnFile(banco(), "select cod_cbo, ind_vinc, tp_puv_nao_puv, cg_horaamb from lmorv021"),
                 (QList<QStringList>{{"225125", "010501", "N", "30"}}));
        QVERIFY(form->vinculosDesligados().isEmpty());
        QCOMPARE(w<QTableWidget>("vstVinculosDesligProf")->rowCount(), 0);

        reabreDeAmostra();
        QCOMPARE(form->vinculosAtivos().size(), 1);
        QCOMPARE(form->vinculosAtivos().value(0).dt_entrada, QString("01/03/2014"));
        QVERIFY(form->vinculosDesligados().isEmpty());
        QCOMPARE(w<QTableWidget>("vstVinculosDesligProf")->rowCount(), 0);
    }

    // The demo's public bond ended by the clerk: its one period closes with
    // his date and reason and stays public, and nothing else opens or ends.
    void desligamentoDoVinculoDeAmostraFechaSeuPeriodo()
    {
        criaInstalacaoDeAmostra();
        const auto antes = tabelas(banco());
        alteraVinculoDeAmostra();
        e("edtDesligamentoProf")->setText("31/07/2014");
        form->SelecionaCodigo(c("cmbMotivoDeslig"), "11");
        mensagens->clear();
        w<QPushButton>("btnAltVinculo")->click();
        QCOMPARE(mensagens->texts(), QStringList{"Confirma alteração ?"});
        QVERIFY(form->vinculosAtivos().isEmpty());
        QCOMPARE(form->vinculosDesligados().size(), 1);
        const QString competencia = form->vinculosDesligados().value(0).competencia;  // the open one
        gravaDeAmostra();

        QCOMPARE(periodosDeAmostra(), (QList<QStringList>{{"1", "225125", "010501", "S", "2014-03-01", "2014-07-31", "11",
                                                           competencia, "20"}}));
        const auto d = diferencas(antes, tabelas(banco()));
        QCOMPARE(d.value("LMORV068").perdidas.size(), 1);
        QCOMPARE(d.value("LMORV068").novas.size(), 1);
        QVERIFY(d.value("LMORV021").novas.isEmpty());
        QCOMPARE(d.value("LMORV021").perdidas.size(), 1);

        reabreDeAmostra();
        QVERIFY(form->vinculosAtivos().isEmpty());
        QCOMPARE(form->vinculosDesligados().size(), 1);
        QCOMPARE(form->vinculosDesligados().value(0).dt_desligamento, QString("31/07/2014"));
    }

    // A bond is what the clerk sees. Each of his acts on the sample
    // professional's bond, stored under "S", under "N", beside a bond of
    // the same establishment, occupation and bond code or beside a second
    // bond, saved through the form: afterwards every bond has exactly one
    // open period, a period has ended only by his termination (under the
    // flag it was stored with), "Excluir" or another occupation, a period
    // stays with the row it was opened for, and "Vínculos Desligados" shows
    // just those. Periods: number, occupation, bond code, flag, entry, end,
    // reason, competence, hours ("<hoje>" the day of the save, "<comp>" the
    // open competence).
    void atosDoEscrituarioSobreOVinculo_data()
    {
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("atos");
        QTest::addColumn<QStringList>("periodos");
        QTest::addColumn<QStringList>("vinculos");
        QTest::addColumn<QStringList>("desligados");  // entry|end|reason|flag, as the grid holds them
        QTest::addColumn<QString>("recusa");
        const QString duplicado = kA + "Dados já cadastrados.";
        const QString outroVinculo =
            kA + "Para desligar o vínculo marcado, o estabelecimento, o CBO e a vinculação devem ser os dele.";
        for (const QString tp : {"S", "N"}) {
            const QString aberto = "1|225125|010501|" + tp + "|2014-03-01|<aberto>|||20";
            const QString encerradoHoje = "1|225125|010501|" + tp + "|2014-03-01|<hoje>||<comp>|20";
            const QString desligado = "1|225125|010501|" + tp + "|2014-03-01|2014-07-31|11|<comp>|";
            const auto linha = [&tp](const char* atos) {
                return &(QTest::newRow(qPrintable(tp + ": " + atos)) << tp << QString(atos));
            };
            *linha("nada") << QStringList{aberto} << QStringList{"225125|010501|" + tp + "|20"} << QStringList{}
                           << QString();
            *linha("inclui") << QStringList{aberto, "2|225125|040200|N|2015-05-01|<aberto>|||10"}
                             << QStringList{"225125|010501|" + tp + "|20", "225125|040200|N|10"} << QStringList{}
                             << QString();
            *linha("horas") << QStringList{"1|225125|010501|N|2014-03-01|<aberto>|||30"}
                            << QStringList{"225125|010501|N|30"} << QStringList{} << QString();
            *linha("ocupacao") << QStringList{encerradoHoje, "2|131205|010501|N|2014-03-01|<aberto>|||20"}
                               << QStringList{"131205|010501|N|20"} << QStringList{"01/03/2014|<hoje>||" + tp}
                               << QString();
            *linha("entrada") << QStringList{"1|225125|010501|N|2014-04-01|<aberto>|||20"}
                              << QStringList{"225125|010501|N|20"} << QStringList{} << QString();
            *linha("desliga") << QStringList{desligado + "20"} << QStringList{}
                              << QStringList{"01/03/2014|31/07/2014|11|" + tp} << QString();
            *linha("desliga com entrada corrigida")
                << QStringList{"1|225125|010501|" + tp + "|2014-04-01|2014-07-31|11|<comp>|20"} << QStringList{}
                << QStringList{"01/04/2014|31/07/2014|11|" + tp} << QString();
            *linha("horas, depois desliga") << QStringList{desligado + "30"} << QStringList{}
                                            << QStringList{"01/03/2014|31/07/2014|11|" + tp} << QString();
            *linha("inclui desligado") << QStringList{desligado + "20"} << QStringList{}
                                       << QStringList{"01/03/2014|31/07/2014|11|" + tp} << QString();
            *linha("exclui") << QStringList{encerradoHoje} << QStringList{} << QStringList{"01/03/2014|<hoje>||" + tp}
                             << QString();
            *linha("exclui e inclui de novo") << QStringList{"1|225125|010501|N|2014-03-01|<aberto>|||25"}
                                              << QStringList{"225125|010501|N|25"} << QStringList{} << QString();
            *linha("inclui o mesmo") << QStringList{aberto} << QStringList{"225125|010501|" + tp + "|20"}
                                     << QStringList{} << duplicado;
        }
        // A termination names the marked bond, or nothing is done.
        for (const QString outro : {"noutra ocupacao", "noutra vinculacao", "noutro estabelecimento"})
            for (const QString modo : {"desliga ", "inclui desligado "})
                QTest::newRow(qPrintable(modo + outro))
                    << "S2" << modo + outro << QStringList{"1|225125|010501|S|2014-03-01|<aberto>|||20"}
                    << QStringList{"225125|010501|S|20"} << QStringList{} << outroVinculo;
        const QString parAberto = "2|225125|010501|N|2014-06-01|<aberto>|||30";
        QTest::newRow("SN: nada") << "SN" << "nada"
                                  << QStringList{"1|225125|010501|S|2014-03-01|<aberto>|||20", parAberto}
                                  << QStringList{"225125|010501|S|20", "225125|010501|N|30"} << QStringList{}
                                  << QString();
        QTest::newRow("SN: altera um do par") << "SN" << "altera um do par"
                                              << QStringList{"1|225125|010501|S|2014-03-01|<aberto>|||20", parAberto}
                                              << QStringList{"225125|010501|S|20", "225125|010501|N|30"}
                                              << QStringList{} << duplicado;
        QTest::newRow("SN: desliga o publico")
            << "SN" << "desliga o publico"
            << QStringList{"1|225125|010501|S|2014-03-01|2014-07-31|11|<comp>|20", parAberto}
            << QStringList{"225125|010501|N|30"} << QStringList{"01/03/2014|31/07/2014|11|S"} << QString();
        QTest::newRow("SN=: desliga o publico")
            << "SN=" << "desliga o publico"
            << QStringList{"1|225125|010501|S|2014-03-01|2014-07-31|11|<comp>|20",
                           "2|225125|010501|N|2014-03-01|<aberto>|||30"}
            << QStringList{"225125|010501|N|30"} << QStringList{"01/03/2014|31/07/2014|11|S"} << QString();
        QTest::newRow("SN: exclui N e altera S")
            << "SN" << "exclui N e altera S"
            << QStringList{"1|225125|010501|N|2014-03-01|<aberto>|||35", "2|225125|010501|N|2014-06-01|<hoje>||<comp>|30"}
            << QStringList{"225125|010501|N|35"} << QStringList{"01/06/2014|<hoje>||N"} << QString();
        QTest::newRow("SN: exclui S e altera N")
            << "SN" << "exclui S e altera N"
            << QStringList{"1|225125|010501|S|2014-03-01|<hoje>||<comp>|20", "2|225125|010501|N|2014-06-01|<aberto>|||40"}
            << QStringList{"225125|010501|N|40"} << QStringList{"01/03/2014|<hoje>||S"} << QString();
        // Bond A (225125) and B (223208): each old period ends with its own
        // entry date and hours; each bond opens one under its new occupation.
        QTest::newRow("AB: troca as ocupacoes")
            << "AB" << "troca as ocupacoes"
            << QStringList{"1|225125|010501|S|2014-03-01|<hoje>||<comp>|20", "2|223208|010501|S|2012-05-01|<hoje>||<comp>|10",
                           "3|225125|010501|N|2012-05-01|<aberto>|||10", "4|322205|010501|N|2014-03-01|<aberto>|||20"}
            << QStringList{"225125|010501|N|10", "322205|010501|N|20"}
            << QStringList{"01/03/2014|<hoje>||S", "01/05/2012|<hoje>||S"} << QString();
        QTest::newRow("AB: exclui A e B toma sua ocupacao")
            << "AB" << "exclui A e B toma sua ocupacao"
            << QStringList{"1|225125|010501|S|2014-03-01|<hoje>||<comp>|20", "2|223208|010501|S|2012-05-01|<hoje>||<comp>|10",
                           "3|225125|010501|N|2012-05-01|<aberto>|||10"}
            << QStringList{"225125|010501|N|10"} << QStringList{"01/03/2014|<hoje>||S", "01/05/2012|<hoje>||S"}
            << QString();
    }
    void atosDoEscrituarioSobreOVinculo()
    {
        QFETCH(QString, estado);
        QFETCH(QString, atos);
        QFETCH(QStringList, periodos);
        QFETCH(QStringList, vinculos);
        QFETCH(QStringList, desligados);
        QFETCH(QString, recusa);
        criaInstalacaoDeAmostra(estado);
        const QString competencia =
            testsupport::selectOnFile(banco(), "select first 1 competencia from kuvehist where dt_geracao is null")
                .value(0)
                .value(0);
        const QDate hoje = QDate::currentDate();
        for (QString& l : periodos)
            l.replace("<hoje>", hoje.toString(Qt::ISODate)).replace("<comp>", competencia);
        for (QString& l : desligados)
            l.replace("<hoje>", hoje.toString("dd/MM/yyyy"));

        operacaoNaConsulta("suiBtnAlt", QStringLiteral("PROFISSIONAL DE AMOSTRA"));
        mensagens->clear();
        fazAtos(atos);
        if (recusa.isEmpty())
            QVERIFY2(!mensagens->texts().join('|').contains(kA), qPrintable(mensagens->texts().join(" | ")));
        else
            QVERIFY2(mensagens->texts().contains(recusa), qPrintable(mensagens->texts().join(" | ")));
        gravaDeAmostra();

        QStringList obtidos;
        for (const QStringList& l : periodosDeAmostra())
            obtidos << l.join('|');
        QCOMPARE(obtidos, periodos);
        QStringList comVinculo;
        for (const QStringList& l : testsupport::selectOnFile(
                 banco(), "select cod_cbo, ind_vinc, tp_puv_nao_puv, cg_horaamb from lmorv021 order by 1, 2, 3 desc"))
            comVinculo << l.join('|');
        QCOMPARE(comVinculo, vinculos);
        // Every bond has exactly one open period under its key; none is open
        // without its bond.
        QCOMPARE(testsupport::selectOnFile(
                     banco(), "select count(*) from lmorv021 v where (select count(*) from lmorv068 d where"
                              " d.prof_id = v.prof_id and d.unidade_id = v.unidade_id and d.cod_cbo = v.cod_cbo and"
                              " d.ind_vinc = v.ind_vinc and d.tp_puv_nao_puv = v.tp_puv_nao_puv and"
                              " d.dt_desligamento is null) <> 1"),
                 QList<QStringList>{{"0"}});
        QCOMPARE(testsupport::selectOnFile(banco(), "select count(*) from lmorv068 where dt_desligamento is null"),
                 QList<QStringList>{{QString::number(vinculos.size())}});

        // What "Vínculos Desligados" shows when he is opened again.
        reabreDeAmostra();
        QStringList mostrados;
        auto* grade = w<QTableWidget>("vstVinculosDesligProf");
        for (int r = 0; r < form->vinculosDesligados().size(); ++r) {
            const TVinculoDesligProf& d = form->vinculosDesligados()[r];
            mostrados << QStringList{d.dt_entrada, d.dt_desligamento, d.cd_motivo_deslig, d.tp_puv_nao_puv}.join('|');
            QCOMPARE(grade->item(r, 10)->text(), d.tp_puv_nao_puv == "S" ? QString("Sim") : QString("Não"));
        }
        QCOMPARE(mostrados, desligados);
        QCOMPARE(grade->rowCount(), desligados.size());
        QCOMPARE(form->vinculosAtivos().size(), vinculos.size());
    }

    // The demo's professional is saved as shipped: the form's checks let
    // him through and the save changes nothing but its own dates and marks
    // (his, his bond's and his establishment's). A record holds no null: a
    // column the sample leaves null is written back as an empty text.
    void profissionalDeAmostraGravaSemMudar()
    {
        criaInstalacaoDeAmostra();
        const auto tabelasDoUsuario = [this] {
            auto t = tabelas(banco(), {"DATA_ATU", "USUARIO", "NMUSUARIOEMUSO", "DT_VALIDACAO"});
            for (QStringList& linhas : t)
                for (QString& l : linhas) {
                    QStringList campos = l.split('|');
                    for (QString& c : campos)
                        if (c == QLatin1String("<null>"))
                            c.clear();
                    l = campos.join('|');
                }
            return t;
        };
        const auto antes = tabelasDoUsuario();
        operacaoNaConsulta("suiBtnAlt", QStringLiteral("PROFISSIONAL DE AMOSTRA"));
        mensagens->clear();
        w<QPushButton>("suiBtnGravar")->click();  // "Confirma ?" answered OK
        QCOMPARE(mensagens->texts(), (QStringList{"Confirma ?", "Gravação efetuada."}));
        const auto d = diferencas(antes, tabelasDoUsuario());
        QStringList mudancas;
        for (auto it = d.begin(); it != d.end(); ++it)
            mudancas << it.key() + ": -" + it->perdidas.join(" -") + " +" + it->novas.join(" +");
        QVERIFY2(mudancas.isEmpty(), qPrintable(mudancas.join('\n')));
    }

    // A name with letters under marks (Â, Ü, Á) and a quote, as the form
    // accepts it: the save stores it folded, each letter kept ("MÜLLER" is
    // "MULLER"), and changes nothing else but its own dates and marks.
    void nomeComTremaGuardaAsLetras()
    {
        criaInstalacaoDeAmostra();
        const QStringList proprias{"DATA_ATU", "USUARIO", "NMUSUARIOEMUSO", "DT_VALIDACAO"};
        const auto antes = tabelas(banco(), proprias);
        operacaoNaConsulta("suiBtnAlt", QStringLiteral("PROFISSIONAL DE AMOSTRA"));
        e("edtNmProf")->setText(QStringLiteral("ÂNGELA MÜLLER D'ÁVILA"));
        e("edtNmMae")->setText(QStringLiteral("HELENA MÜLLER"));
        mensagens->clear();
        w<QPushButton>("suiBtnGravar")->click();  // "Confirma ?" answered OK
        QCOMPARE(mensagens->texts(), (QStringList{"Confirma ?", "Gravação efetuada."}));

        // What the table held, with the two names as folded; a null the
        // sample leaves is written back as an empty text.
        auto esperado = antes;
        const schema::Table* t = schema::table("LMORV018");
        QVERIFY(t && esperado["LMORV018"].size() == 1);
        QStringList campos = esperado["LMORV018"].first().split('|');
        campos[t->indexOf("NOME_PROF")] = "ANGELA MULLER DAVILA";
        campos[t->indexOf("NOME_MAE")] = "HELENA MULLER";
        esperado["LMORV018"] = QStringList{campos.join('|')};
        const auto semNulos = [](QMap<QString, QStringList> m) {
            for (QStringList& linhas : m)
                for (QString& l : linhas)
                    l = l.split('|').replaceInStrings(QRegularExpression("^<null>$"), QString()).join('|');
            return m;
        };
        const auto d = diferencas(semNulos(esperado), semNulos(tabelas(banco(), proprias)));
        QStringList mudancas;
        for (auto it = d.begin(); it != d.end(); ++it)
            mudancas << it.key() + ": -" + it->perdidas.join(" -") + "\n +" + it->novas.join(" +");
        QVERIFY2(mudancas.isEmpty(), qPrintable(mudancas.join('\n')));
    }

    // The sample clinic has no register code yet: the bond panel and both
    // bond grids show its trade name whole and the code empty, and the bond
    // keeps its establishment text as read ("-" and the trade name).
    void estabelecimentoSemCodigoMostraONomeInteiro()
    {
        criaInstalacaoDeAmostra();
        operacaoNaConsulta("suiBtnAlt", QStringLiteral("PROFISSIONAL DE AMOSTRA"));
        auto* ativos = w<QTableWidget>("vstVinculosProf");
        auto* desligados = w<QTableWidget>("vstVinculosDesligProf");
        const QString nome = QStringLiteral("CLINICA DE AMOSTRA");
        QCOMPARE(ativos->rowCount(), 1);
        QCOMPARE(ativos->item(0, 1)->text(), nome);
        QCOMPARE(form->vinculosAtivos().value(0).NmFantasia, "-" + nome);

        form->marcaLinhaAtiva(0, true);
        w<QPushButton>("btnAltVinculo")->click();
        QCOMPARE(e("edtKuve")->text(), QString());
        QCOMPARE(e("edtNmFantasia")->text(), nome);
        const QString esfera = w<QLabel>("lblEsferaAdm")->text();
        QCOMPARE(ativos->item(0, 4)->text(), esfera);
        // Ended there: the ended bond's grid shows it the same way.
        e("edtDesligamentoProf")->setText("30/06/2020");
        form->SelecionaCodigo(c("cmbMotivoDeslig"), "11");
        mensagens->clear();
        w<QPushButton>("btnAltVinculo")->click();  // "Confirma alteração ?" answered OK
        QCOMPARE(ativos->rowCount(), 0);
        const int ultima = desligados->rowCount() - 1;
        QVERIFY(ultima >= 0);
        QCOMPARE(form->vinculosDesligados().last().NmFantasia, "-" + nome);
        QCOMPARE(desligados->item(ultima, 1)->text(), nome);
        QCOMPARE(desligados->item(ultima, 3)->text(), esfera);
    }

    // A new professional never starts from the one shown before.
    void inclusaoComecaVazia()
    {
        criaInstalacao();
        alteraA();
        w<QToolButton>("suiBtnInc")->click();
        QCOMPARE(form->GetOperacao(), int(TFrmProfissionais::kInclusao));
        QVERIFY(e("edtNmProf")->text().isEmpty());
        QVERIFY(form->vinculosAtivos().isEmpty());
        QCOMPARE(simplificado->Profissional(), TProfissional());
        QVERIFY(w<QWidget>("paBtns")->isVisible());
    }

    // Enter on a focused toolbar or panel button presses it, once; Enter in
    // a field of a chain (a radio button is one) moves the focus on and
    // presses nothing.
    void enterPressionaOBotaoFocadoEPercorreOsCampos()
    {
        criaInstalacao();
        QApplication::setActiveWindow(form.get());
        QMap<QString, int> cliques;
        for (QAbstractButton* b : form->findChildren<QAbstractButton*>())
            connect(b, &QAbstractButton::clicked, form.get(), [&cliques, b] { ++cliques[b->objectName()]; });
        const auto enter = [](QWidget* alvo) {
            alvo->setFocus();
            QVERIFY2(alvo->hasFocus(), qPrintable(alvo->objectName()));
            QTest::keyClick(alvo, Qt::Key_Return);
        };
        const auto focado = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };

        enter(w<QToolButton>("suiBtnInc"));
        QCOMPARE(form->GetOperacao(), int(TFrmProfissionais::kInclusao));
        QCOMPARE(cliques, (QMap<QString, int>{{"suiBtnInc", 1}}));
        QCOMPARE(focado(), QString("edtCpf"));

        cliques.clear();
        auto* masculino = w<QRadioButton>("rdgSexo0");
        for (const auto& [de, para] : {std::pair{"edtCpf", "edtNmProf"}, std::pair{"edtNmPai", "rdgSexo0"},
                                       std::pair{"rdgSexo0", "edtDtNasc"}}) {
            enter(w<QWidget>(de));
            QCOMPARE(focado(), QString(para));
        }
        QVERIFY(!masculino->isChecked());
        QVERIFY2(cliques.isEmpty(), qPrintable(cliques.keys().join(" ")));

        // A panel's "Pesquisar" opens its lookup, once.
        ModalAnswerer respostas;
        respostas.then([](QWidget* dlg) { QTest::keyClick(dlg, Qt::Key_Escape); });
        enter(w<QPushButton>("btnPesqMunNasc"));
        QCOMPARE(respostas.seen(), QStringList{"frmDlgSelVar"});
        QCOMPARE(cliques, (QMap<QString, int>{{"btnPesqMunNasc", 1}}));
    }

    // On a register without professionals "Alterar" and "Excluir" show the
    // empty lookup. Leaving it by Escape, or by Enter on its empty grid,
    // leaves the form as Escape in the lookup of a register with
    // professionals does, and changes nothing.
    void consultaDeCadastroVazioAparece_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<int>("tecla");
        QTest::newRow("Alterar, Esc") << "suiBtnAlt" << int(Qt::Key_Escape);
        QTest::newRow("Alterar, Enter") << "suiBtnAlt" << int(Qt::Key_Return);
        QTest::newRow("Excluir, Esc") << "suiBtnExc" << int(Qt::Key_Escape);
        QTest::newRow("Excluir, Enter") << "suiBtnExc" << int(Qt::Key_Return);
    }
    void consultaDeCadastroVazioAparece()
    {
        QFETCH(QString, botao);
        QFETCH(int, tecla);
        const auto estado = [this] {
            return QStringList{QString::number(form->GetOperacao()),
                               w<QWidget>("paBtns")->isVisible() ? "botões" : "sem botões",
                               e("edtCpf")->isEnabled() ? "campos" : "sem campos",
                               w<QWidget>("grbInfoStatus")->isVisible() ? "status" : "sem status",
                               w<QGroupBox>("pnlInfoProf")->title(), e("edtNmProf")->text(), form->textoStatus()};
        };
        criaInstalacao();
        operacaoNaConsulta(qPrintable(botao), QString());
        const QStringList esperado = estado();
        cleanup();

        inst = std::make_unique<frontend_teste::Instalacao>(QStringList(), testsupport::DatabaseSet::Template,
                                                            [](const testsupport::TestDatabases&) {});
        criaModulos();
        const auto antes = tabelas(banco());
        int linhas = -1;
        ModalAnswerer respostas;
        respostas.then([&](QWidget*) {
            linhas = selVar->grade()->model()->rowCount();
            QTest::keyClick(selVar->grade(), Qt::Key(tecla));
        });
        w<QToolButton>(qPrintable(botao))->click();
        QCOMPARE(respostas.seen(), QStringList{"frmDlgSelVar"});
        QCOMPARE(linhas, 0);
        QCOMPARE(estado(), esperado);
        QVERIFY2(mensagens->texts().isEmpty(), qPrintable(mensagens->texts().join(" | ")));
        QVERIFY(diferencas(antes, tabelas(banco())).isEmpty());
    }

    void sairSemEdicaoFechaSemPergunta()
    {
        criaInstalacao();
        w<QToolButton>("suiBtnSair")->click();
        QVERIFY(mensagens->messages().isEmpty());
        QVERIFY(!form->isVisible());
        // Closing by the frame hides the form as well: it is never freed under its owner.
        form->show();
        form->close();
        QVERIFY(!form->isVisible());
        QVERIFY(form->isWindow());
    }

    // Each rule stops the check with its message, on its page and field.
    void validaParaNaPrimeiraRegraQueFalha_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QString>("foco");
        auto linha = [](const char* nome, const char* campo, const QString& valor, const QString& msg, int pag,
                        const char* foco) {
            QTest::newRow(nome) << QString(campo) << valor << kA + msg << pag << QString(foco);
        };
        linha("cpf vazio", "edtCpf", "", "CPF não informado.", 0, "edtCpf");
        linha("cpf invalido", "edtCpf", "52998224726", "CPF inválido.", 0, "edtCpf");
        linha("cpf de outro", "edtCpf", fixtures::kCpfB, "CPF já informado ao profissional José Ribeiro.", 0, "edtCpf");
        linha("nome vazio", "edtNmProf", "  ", "Nome do profissional não informado.", 0, "edtNmProf");
        linha("nome uma palavra", "edtNmProf", "MARIA", "Nome do profissional com uma palavra apenas.", 0, "edtNmProf");
        linha("pis invalido", "edtPis", "12345678910", "PIS/PASEP inválido.", 0, "edtPis");
        linha("mae vazia", "edtNmMae", "",
              "O nome da mãe deve ser informado. Caso o nome não seja conhecido, deve ser informado \"IGNORADA\" no campo.",
              0, "edtNmMae");
        linha("pai uma palavra", "edtNmPai", "JOSE", "Nome do pai com uma palavra apenas.", 0, "edtNmPai");
        linha("nascimento vazio", "edtDtNasc", "", "Data de nascimento não informada.", 0, "edtDtNasc");
        linha("nascimento invalido", "edtDtNasc", "31/02/1980", "Data de nascimento inválida.", 0, "edtDtNasc");
        linha("nascimento futuro", "edtDtNasc", QDate::currentDate().addDays(1).toString("dd/MM/yyyy"),
              "Data de nascimento incompatível com a data atual.", 0, "edtDtNasc");
        linha("nascimento hoje", "edtDtNasc", QDate::currentDate().toString("dd/MM/yyyy"),
              "Data de nascimento inválida. Profissional com menos de 14 anos.", 0, "edtDtNasc");
        linha("mais de 100 anos", "edtDtNasc", QDate::currentDate().addYears(-102).toString("dd/MM/yyyy"),
              "Data de nascimento inválida. Profissional com mais de 100 anos.", 0, "edtDtNasc");
        linha("municipio nascimento", "edtCdMunNasc", "999999", "Município de nascimento inválido.", 0, "btnPesqMunNasc");
        linha("identidade sem numero", "edtNoIdentidade", "", "Número da identidade não informado.", 0, "edtNoIdentidade");
        linha("titulo invalido", "edtTitEleit", "1234.5678-9012", "O número do título de eleitor inválido.", 0,
              "edtTitEleit");
        linha("ctps uf", "edtUfCtps", "XX", "UF da Carteira de Trabalho inválida!", 0, "edtUfCtps");
        linha("logradouro vazio", "edtLogradouroRes", "", "Logradouro não informado.", 1, "edtLogradouroRes");
        linha("cep vazio", "edtCepRes", "", "CEP do logradouro não informado.", 1, "edtCepRes");
        linha("cep outro municipio", "edtCdMunRes", "350950", "CEP do logradouro incompatível com o município informado.",
              1, "edtCdMunRes");
        linha("entrada com municipio", "edtDtEntrada", "01/01/2000",
              "Nacionalidade brasileira com município de nascimento preenchido,porém com data de entrada e/ou número de "
              "portaria e/ou \rdata de naturalização preenchido(s).",
              0, "rdgNacionalidade");
        linha("identidade antes do nascimento", "edtDtEmissIdentidade", "01/01/1970",
              "Data de emissão da identidade incompatível com a data de nascimento.", 0, "edtDtEmissIdentidade");
        linha("raca fora da lista", "cmbRacaCor", "99-QUALQUER", "Raça/Cor inválida.", 0, "cmbRacaCor");
        linha("logradouro fora da lista", "cmbTpLogradouro", "999-BECO", "Tipo do logradouro inválido.", 1,
              "cmbTpLogradouro");
    }
    void validaParaNaPrimeiraRegraQueFalha()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        QFETCH(int, pagina);
        QFETCH(QString, foco);
        if (!inst)
            criaInstalacao();
        alteraAValida();
        QVERIFY2(form->Valida(), qPrintable(mensagens->texts().join(" | ")));
        mensagens->clear();
        if (auto* cb = form->controle<QComboBox>(campo))
            cb->setEditText(valor);
        else
            form->controle<QLineEdit>(campo)->setText(valor);
        QVERIFY(!form->Valida());
        QCOMPARE(mensagens->texts(), QStringList{mensagem});
        QCOMPARE(mensagens->messages().first().kind, int(ui::kindAtencao));
        QCOMPARE(w<QTabWidget>("pgCtrlProf")->currentIndex(), pagina);
        QWidget* focado = form->focusWidget();
        QVERIFY(focado);
        QCOMPARE(focado->objectName(), foco);
        cleanup();
    }

    // A postal-code base with no postal code (a new installation's): the
    // residence's code is checked for its form alone, never refused for
    // being unknown nor for its municipality, and the save stores it,
    // losing no row. Loaded, the base refuses an unknown code again.
    void baseDeCepVaziaConfereSoAFormaDoCep()
    {
        criaInstalacao();
        const QString cep = inst->pasta() + "CEP.GDB";
        testsupport::execOnFile(cep, {"delete from lmorv001"});
        alteraAValida();
        e("edtCepRes")->setText("1234567");
        QVERIFY(!form->Valida());
        QCOMPARE(mensagens->texts(), QStringList{kA + "CEP do logradouro inválido."});
        e("edtCepRes")->setText("99999999");
        e("edtCdMunRes")->setText("350950");
        const QStringList marcas{"DATA_ATU", "USUARIO", "NMUSUARIOEMUSO", "DT_VALIDACAO"};
        const auto antes = tabelas(banco(), marcas);
        mensagens->clear();
        w<QPushButton>("suiBtnGravar")->click();
        QVERIFY2(mensagens->texts().contains("Gravação efetuada."), qPrintable(mensagens->texts().join(" | ")));
        QCOMPARE(testsupport::selectOnFile(banco(), "select cod_cep || '|' || cod_mun_res from lmorv018 where prof_id = '" +
                                                        A + "'"),
                 QList<QStringList>{{"99999999|350950"}});
        // Rows change (the professional's, his establishments' status),
        // none disappears.
        const auto d = diferencas(antes, tabelas(banco(), marcas));
        QCOMPARE(d.value("LMORV018").perdidas.size(), 1);
        for (auto it = d.begin(); it != d.end(); ++it)
            QVERIFY2(it->perdidas.size() == it->novas.size(), qPrintable(it.key() + ": -" + it->perdidas.join(" -")));

        // The fixture's base, loaded.
        cleanup();
        criaInstalacao();
        alteraAValida();
        e("edtCepRes")->setText("99999998");
        mensagens->clear();
        QVERIFY(!form->Valida());
        QCOMPARE(mensagens->texts(), QStringList{kA + "CEP do logradouro inválido."});
    }

    void cpfCurtoGanhaZerosEProprioCpfNaoDuplica()
    {
        criaInstalacao();
        alteraAValida();
        QVERIFY(form->Valida());
        e("edtCpf")->setText(" 1144477735 ");
        QVERIFY(!form->Valida());
        QCOMPARE(e("edtCpf")->text(), QString("01144477735"));
    }

    void regrasDoVinculo_data()
    {
        QTest::addColumn<QString>("cbo");
        QTest::addColumn<QString>("vinc");
        QTest::addColumn<QString>("amb");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("deslig");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<QString>("mensagem");
        const QString hoje = QDate::currentDate().toString("dd/MM/yyyy");
        const QString amanha = QDate::currentDate().addDays(1).toString("dd/MM/yyyy");
        QTest::newRow("cbo provisorio") << "1999A1" << "010201" << "20" << "01/01/2015" << "" << ""
                                        << kA + "Não é permitido incluir / alterar vínculo utilizando esse CBO provisório.";
        QTest::newRow("cbo proibido") << "223150" << "010201" << "20" << "01/01/2015" << "" << ""
                                      << kA + "Não é permitido incluir / alterar vínculo utilizando esse CBO.";
        QTest::newRow("horas zero") << "225125" << "010201" << "0" << "01/01/2015" << "" << ""
                                    << kA + "Carga horária inválida.";
        QTest::newRow("horas texto") << "225125" << "010201" << "X" << "01/01/2015" << "" << ""
                                     << kA + "Carga horária ambulatorial inválida.";
        QTest::newRow("entrada vazia") << "225125" << "010201" << "20" << "" << "" << ""
                                       << kA + "A data de entrada do profissional deve ser informada.";
        QTest::newRow("entrada futura") << "225125" << "010201" << "20" << amanha << "" << ""
                                        << kA + "Data de entrada do profissional não pode ser maior que a Data Atual.";
        QTest::newRow("entrada antes do nascimento")
            << "225125" << "010201" << "20" << "01/01/1970" << "" << ""
            << kA + "Data de entrada do profissional não pode ser menor que a data de nascimento.";
        QTest::newRow("desligamento antes da entrada")
            << "225125" << "010201" << "20" << "01/01/2015" << "01/01/2014" << "11"
            << kA + "Data de desligamento do profissional deve ser maior que a Data de entrada do profissional.";
        QTest::newRow("desligamento sem motivo")
            << "225125" << "010201" << "20" << "01/01/2015" << hoje << ""
            << kA + "Para desligamento do profissional, a data e o motivo de desligamento devem ser informados.";
        QTest::newRow("repetido") << "225125" << "010201" << "20" << "01/02/2016" << "" << ""
                                  << kA + "Dados já cadastrados.";
        QTest::newRow("subtipo na inclusao") << "225125" << "010200" << "20" << "01/02/2016" << "" << ""
                                             << kA + "Subtipo de vinculação inválido.";
        QTest::newRow("esfera") << "225125" << "010101" << "20" << "01/02/2016" << "" << ""
                                << kA + "Tipo de vinculação incompatível com a esfera administrativa.";
    }
    void regrasDoVinculo()
    {
        QFETCH(QString, cbo);
        QFETCH(QString, vinc);
        QFETCH(QString, amb);
        QFETCH(QString, entrada);
        QFETCH(QString, deslig);
        QFETCH(QString, motivo);
        QFETCH(QString, mensagem);
        criaInstalacao();
        alteraA();
        if (QTest::currentDataTag() == QLatin1String("repetido")) {
            preencheVinculo(cbo, vinc, entrada);
            QVERIFY2(form->AplicaVinculo(false), qPrintable(mensagens->texts().join(" | ")));
        }
        const int antes = form->vinculosAtivos().size();
        preencheVinculo(cbo, vinc, entrada, deslig, motivo);
        e("edtCargaHorAmb")->setText(amb);
        mensagens->clear();
        QVERIFY(!form->AplicaVinculo(false));
        QVERIFY2(mensagens->texts().contains(mensagem), qPrintable(mensagens->texts().join(" | ")));
        QCOMPARE(form->vinculosAtivos().size(), antes);
        QVERIFY(form->ListaExclusao().isEmpty());
    }

    // Including a professional with two bonds writes his row, both bonds and
    // one open period for each, and nothing else.
    void inclusaoComDoisVinculos()
    {
        criaInstalacao();
        const auto antes = tabelas(banco());
        w<QToolButton>("suiBtnInc")->click();
        e("edtCpf")->setText("39053344705");
        e("edtNmProf")->setText("ANA PEREIRA LIMA");
        w<QRadioButton>("rdgSexo1")->setChecked(true);
        e("edtNmMae")->setText("IGNORADA");
        e("edtDtNasc")->setText("10/10/1980");
        e("edtCdMunNasc")->setText("355030");
        form->SelecionaCodigo(c("cmbEscolaridade"), "09");
        w<QRadioButton>("rdgNacionalidade0")->setChecked(true);
        e("edtNoCtps")->setText("1234567");
        e("edtSerieCtps")->setText("001");
        e("edtUfCtps")->setText("SP");
        form->SelecionaCodigo(c("cmbTpLogradouro"), "081");
        e("edtLogradouroRes")->setText("RUA VERGUEIRO");
        e("edtBairroRes")->setText("LIBERDADE");
        e("edtCepRes")->setText("01310100");
        e("edtCdMunRes")->setText("355030");
        QVERIFY(!form->Valida());
        QCOMPARE(mensagens->texts().last(), kA + "Pelo menos um vínculo deve ser informado na inclusão.");
        preencheVinculo("225125", "010201", "01/03/2015");
        QVERIFY2(form->AplicaVinculo(false), qPrintable(mensagens->texts().join(" | ")));
        preencheVinculo("251510", "020100", "01/04/2016");
        mensagens->answerNext(ui::mrOk);
        QVERIFY2(form->AplicaVinculo(false), qPrintable(mensagens->texts().join(" | ")));
        QCOMPARE(form->vinculosAtivos().size(), 2);
        mensagens->clear();
        w<QPushButton>("suiBtnGravar")->click();
        QVERIFY2(mensagens->texts().contains("Gravação efetuada."), qPrintable(mensagens->texts().join(" | ")));
        QCOMPARE(form->GetOperacao(), int(TFrmProfissionais::kNenhuma));

        const auto d = diferencas(antes, tabelas(banco()));
        // Besides the new rows, only the status marks of the bonds' establishment
        // and its teams change (one row out, the same row back).
        QCOMPARE(d.keys(), (QStringList{"LMORV004", "LMORV018", "LMORV021", "LMORV037", "LMORV068"}));
        for (const QString t : {"LMORV018", "LMORV021", "LMORV068"})
            QVERIFY(d[t].perdidas.isEmpty());
        for (const QString t : {"LMORV004", "LMORV037"})
            QCOMPARE(d[t].novas.size(), d[t].perdidas.size());
        QCOMPARE(d["LMORV018"].novas.size(), 1);
        QVERIFY(d["LMORV018"].novas.first().startsWith("0000039053344705|39053344705|"));
        QCOMPARE(d["LMORV021"].novas.size(), 2);
        QCOMPARE(d["LMORV068"].novas.size(), 2);
        for (const QString& l : d["LMORV068"].novas)
            QVERIFY2(l.contains("|<null>|"), qPrintable(l));  // open: no termination date
        // New bonds and their periods carry the resident mark the form shows.
        for (const char* t : {"lmorv021", "lmorv068"})
            QCOMPARE(testsupport::selectOnFile(banco(), QStringLiteral("select tp_residente from %1 where prof_id = "
                                                                       "'0000039053344705'").arg(t)),
                     (QList<QStringList>{{"2"}, {"2"}}));
    }

    // Ending a bond writes its period once: the next save writes nothing more.
    void desligamentoGravadoUmaVez()
    {
        criaInstalacao();
        alteraAValida();
        const auto antes = tabelas(banco());
        form->marcaLinhaAtiva(1, true);
        const TVinculoProf v = form->vinculosAtivos()[1];
        preencheVinculo(v.cod_cbo, v.ind_vinc, "01/03/2013", "30/06/2020", "11");
        QVERIFY2(form->AplicaVinculo(false), qPrintable(mensagens->texts().join(" | ")));
        QCOMPARE(form->vinculosAtivos().size(), 1);
        QCOMPARE(form->ListaExclusao().size(), 1);
        QCOMPARE(form->vinculosDesligados().last().Gravar, QString("S"));
        w<QPushButton>("suiBtnGravar")->click();
        QVERIFY2(mensagens->texts().contains("Gravação efetuada."), qPrintable(mensagens->texts().join(" | ")));
        QCOMPARE(form->GetOperacao(), int(TFrmProfissionais::kAlteracao));
        QVERIFY(form->vinculosDesligados().last().Gravar.isEmpty());
        const auto depois = tabelas(banco());
        const auto d = diferencas(antes, depois, {"CMORV000", "LMORV042", "LMORV018", "LMORV021"});
        const QStringList fechados = d.value("LMORV068").novas.filter("30/06/2020").isEmpty()
                                         ? d.value("LMORV068").novas.filter("2020-06-30")
                                         : d.value("LMORV068").novas.filter("30/06/2020");
        QCOMPARE(fechados.size(), 1);
        QCOMPARE(testsupport::selectOnFile(banco(), "select tp_residente from lmorv068 where prof_id = ? and "
                                                    "dt_desligamento = ?",
                                           {A, QDate(2020, 6, 30)}),
                 QList<QStringList>{{"2"}});
        QCOMPARE(diferencas(antes, depois).value("LMORV021").perdidas.size(), 2);  // one removed, one rewritten
        w<QPushButton>("suiBtnGravar")->click();
        QCOMPARE(tabelas(banco())["LMORV068"], depois["LMORV068"]);
    }

    void mudancaDeCpfReChaveia()
    {
        criaInstalacao();
        operacaoNaConsulta("suiBtnAlt", QStringLiteral("José Ribeiro"));
        QCOMPARE(e("edtCpf")->text(), QString(fixtures::kCpfB));
        e("edtNmProf")->setText("JOSE RIBEIRO");
        // José has no document and no residence in the fixture: give him both.
        e("edtNoCtps")->setText("7654321");
        e("edtSerieCtps")->setText("002");
        e("edtUfCtps")->setText("SP");
        e("edtNmMae")->setText("IGNORADA");
        e("edtDtNasc")->setText("01/01/1980");
        w<QRadioButton>("rdgNacionalidade0")->setChecked(true);
        form->SelecionaCodigo(c("cmbTpLogradouro"), "081");
        e("edtLogradouroRes")->setText("RUA A");
        e("edtCepRes")->setText("01310100");
        e("edtCdMunRes")->setText("355030");
        e("edtCpf")->setText("39053344705");
        QVERIFY2(form->Valida(), qPrintable(mensagens->texts().join(" | ")));
        QVERIFY(form->Grava());
        const auto t = tabelas(banco());
        QCOMPARE(t["LMORV018"].filter(QRegularExpression("^0000011144477735\\|")).size(), 0);
        QCOMPARE(t["LMORV018"].filter(QRegularExpression("^0000039053344705\\|39053344705\\|")).size(), 1);
        // His team membership follows the new key.
        QVERIFY(t["LMORV038"].join("\n").contains("0000039053344705"));
        QVERIFY(!t["LMORV038"].join("\n").contains("0000011144477735"));
    }

    void exclusaoRecusadaComVinculos()
    {
        criaInstalacao();
        const auto antes = tabelas(banco());
        operacaoNaConsulta("suiBtnExc", QStringLiteral("Maria D'Ávila Conceição"));
        QCOMPARE(mensagens->texts(), QStringList{kA + "Antes de excluir o profissional exclua os vínculos do mesmo."});
        QCOMPARE(form->GetOperacao(), int(TFrmProfissionais::kNenhuma));
        mensagens->clear();
        // José has no bond but works in a therapeutic residence (and a team)
        // and is the reference professional of a shelter unit: the message
        // names each structure and its establishment.
        operacaoNaConsulta("suiBtnExc", QStringLiteral("José Ribeiro"));
        const QString estab = QStringLiteral(" do estabelecimento 2077485 - Clínica \"São José\" D'Ávila");
        QCOMPARE(mensagens->texts(),
                 QStringList{kA + "O profissional não pode ser excluído, pois é o profissional de referência de:\r" +
                             "- Residência Terapêutica" + estab + "\r- Equipe de Residência Terapêutica" + estab +
                             "\r- Unidade de Acolhimento" + estab +
                             "\rIndique outro profissional no cadastro do estabelecimento antes de excluí-lo."});
        QVERIFY(diferencas(antes, tabelas(banco())).isEmpty());
        mensagens->clear();
        // Named by residences only: the residences' own message.
        testsupport::execOnFile(banco(), {"update lmorv082 set co_profissional_puv = ? where co_profissional_puv = ?"},
                                {{fixtures::kProfA, fixtures::kProfB}});
        operacaoNaConsulta("suiBtnExc", QStringLiteral("José Ribeiro"));
        QCOMPARE(mensagens->texts(), QStringList{kA + "Antes de excluir o profissional, ele deve ser desvinculado "
                                                      "da(s) Residência(s) Terapêuticas(s)."});
    }

    void checagemDeEquipesDepoisDeCadaGravacao()
    {
        criaInstalacao();
        int chamadas = 0;
        form->setChecagemEquipes([&chamadas](TdmMain&, TArraytrmorv02& l) {
            ++chamadas;
            l.tem_criticas = true;
            return true;
        });
        alteraAValida();
        QVERIFY(form->Grava());
        QCOMPARE(chamadas, 1);
        QVERIFY(mensagens->texts().first().startsWith("ATENÇÃO : As alterações feitas, podem ou não, impactar"));
        QCOMPARE(mensagens->texts().last(), QString("Gravação efetuada."));
    }

    // Its own saves follow one another; a save of a professional that
    // another workstation saved after he was loaded here is refused with a
    // message asking to open him again, every typed value stays on screen
    // and nothing of the other save is lost.
    void gravacaoDeOutraEstacaoRecusada()
    {
        criaInstalacao();
        alteraAValida();
        QVERIFY(form->Grava());
        e("edtTelefoneRes")->setText("1170701111");
        QVERIFY(form->Grava());
        QCOMPARE(mensagens->texts().last(), QString("Gravação efetuada."));
        testsupport::execOnFile(banco(), {"update lmorv018 set telefone = ?, nmusuarioemuso = ? where prof_id = ?"},
                                {{"1170709999", "0000BBBB 20240612153012345", fixtures::kProfA}});
        const auto antes = tabelas(banco());
        e("edtNmProf")->setText("MARIA DIGITADA");
        mensagens->clear();
        QVERIFY(!form->Grava());
        const QString msg = mensagens->texts().last();
        QVERIFY2(msg.startsWith(kA + "Este profissional foi gravado por outra estação de trabalho (estação 0000BBBB "
                                     "em 12/06/2024 15:30:12) depois que foi aberto aqui."),
                 qPrintable(msg));
        QCOMPARE(e("edtNmProf")->text(), QStringLiteral("MARIA DIGITADA"));
        QCOMPARE(e("edtTelefoneRes")->text(), QStringLiteral("1170701111"));
        QCOMPARE(form->GetOperacao(), int(TFrmProfissionais::kAlteracao));
        QVERIFY(diferencas(antes, tabelas(banco())).isEmpty());
    }

    // A refused character fails the save: the message names the field, the
    // form shows the page that holds it with the focus on it (for a bond's
    // text, on the bonds' grid), and every typed value stays on screen.
    void gravacaoRecusadaMostraOCampo_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QString>("foco");
        QTest::newRow("identidade") << "edtNoIdentidade" << "Identidade" << 0 << "edtNoIdentidade";
        QTest::newRow("residencia") << "edtLogradouroRes" << "Logradouro" << 1 << "edtLogradouroRes";
        QTest::newRow("vinculo") << "edtRegistroConselho" << "Reg. Conselho Classe" << 2 << "vstVinculosProf";
    }
    void gravacaoRecusadaMostraOCampo()
    {
        QFETCH(QString, campo);
        QFETCH(QString, rotulo);
        QFETCH(int, pagina);
        QFETCH(QString, foco);
        criaInstalacao();
        alteraAValida();
        const auto antes = tabelas(banco());
        const QString texto = e(qPrintable(campo))->text().left(3) + QStringLiteral("北");
        if (campo == "edtRegistroConselho") {
            // The registration of a bond, changed through the bond panel.
            form->marcaLinhaAtiva(1, true);
            w<QPushButton>("btnAltVinculo")->click();
            e("edtRegistroConselho")->setText("123北");
            e("edtEntradaProf")->setText("01/03/2013");  // it has no open period
            mensagens->clear();
            w<QPushButton>("btnAltVinculo")->click();
            QVERIFY2(form->vinculosAtivos().at(1).n_registro == QStringLiteral("123北"),
                     qPrintable(mensagens->texts().join(" | ")));
        } else {
            e(qPrintable(campo))->setText(texto);
        }
        w<QTabWidget>("pgCtrlProf")->setCurrentIndex((pagina + 1) % 3);
        mensagens->clear();
        w<QPushButton>("suiBtnGravar")->click();
        QCOMPARE(mensagens->texts().last(), "Erro ao gravar dados.\rO campo \"" + rotulo +
                                                "\" contém o caractere \"北\", que não pode ser gravado.");
        QCOMPARE(w<QTabWidget>("pgCtrlProf")->currentIndex(), pagina);
        QVERIFY(form->focusWidget());
        QCOMPARE(form->focusWidget()->objectName(), foco);
        if (campo != "edtRegistroConselho")
            QCOMPARE(e(qPrintable(campo))->text(), texto);
        QCOMPARE(form->GetOperacao(), int(TFrmProfissionais::kAlteracao));
        QVERIFY(diferencas(antes, tabelas(banco())).isEmpty());
        cleanup();
    }

    // A bond whose council the "Órgão emissor" list lacks shows its code and
    // keeps it; "99" (no council), which the panel leaves empty, is kept too.
    // Only the changed hours reach the bonds' rows.
    void conselhoForaDaListaMantido()
    {
        criaInstalacao();
        // The first bond's category also fits a private establishment here.
        testsupport::execOnFile(banco(),
                                {"update lmorv021 set conselhoid = '71' where prof_id = ? and cod_cbo = '225125'",
                                 "update nmorv057 set tp_esfadm = '01;02;03;04' where cd_vinculacao = '01' and "
                                 "tp_vinculo = '01'"},
                                {{A}, {}});
        const QStringList colunas = schema::table("LMORV021")->columnNames();
        auto vinculos = [&] {
            return testsupport::selectOnFile(banco(), "select " + colunas.join(", ") +
                                                          " from lmorv021 where prof_id = ? order by cod_cbo", {A});
        };
        QList<QStringList> esperado = vinculos();
        QCOMPARE(esperado.size(), 2);
        // An empty preceptor or resident mark reads as "2".
        for (QStringList& l : esperado)
            for (const char* marca : {"TP_PRECEPTOR", "TP_RESIDENTE"})
                if (l[colunas.indexOf(marca)].isEmpty())
                    l[colunas.indexOf(marca)] = "2";
        alteraAValida();
        struct Caso {
            int linha;
            QString mostrado;
        };
        for (const Caso& caso : {Caso{0, "71"}, Caso{1, ""}}) {
            form->marcaLinhaAtiva(caso.linha, true);
            w<QPushButton>("btnAltVinculo")->click();
            QCOMPARE(c("cmbOrgaoEmissReg")->currentText(), caso.mostrado);
            e("edtCargaHorAmb")->setText("30");
            if (e("edtEntradaProf")->text().remove('/').trimmed().isEmpty())
                e("edtEntradaProf")->setText("01/03/2013");  // the second has no open period
            mensagens->clear();
            w<QPushButton>("btnAltVinculo")->click();
            QVERIFY2(mensagens->texts() == QStringList{"Confirma alteração ?"}, qPrintable(mensagens->texts().join(" | ")));
            esperado[caso.linha][colunas.indexOf("CG_HORAAMB")] = "30";
        }
        w<QPushButton>("suiBtnGravar")->click();
        QVERIFY2(mensagens->texts().contains("Gravação efetuada."), qPrintable(mensagens->texts().join(" | ")));
        const QList<QStringList> depois = vinculos();
        QCOMPARE(depois.size(), 2);
        for (int r = 0; r < 2; ++r)
            for (int i = 0; i < colunas.size(); ++i)
                // A changed bond is rebuilt as "not PUV" and without hospital
                // hours (the panel has none); the writer stamps the rest and
                // writes no third-party mark or start date.
                if (!QStringList{"TP_PUV_NAO_PUV", "CGHORAHOSP", "DATA_ATU", "USUARIO", "STATUSMOV", "STATUS",
                                 "D_TERCVUR", "DT_INIATIV"}
                         .contains(colunas[i]))
                    QVERIFY2(depois[r][i] == esperado[r][i],
                             qPrintable(colunas[i] + ": " + esperado[r][i] + " -> " + depois[r][i]));
    }

    void consistenciaDefineOPainel()
    {
        criaInstalacao();
        bool resposta = false;
        TProfissional recebido;
        form->setConsistencia([&](const TProfissional& p) {
            recebido = p;
            return resposta;
        });
        alteraAValida();
        mensagens->answerNext(ui::mrOk);
        w<QToolButton>("toolBtnAux1")->click();
        QCOMPARE(form->textoStatus(), QString("Não aprovado"));
        QCOMPARE(recebido.prof_id, A);
        QVERIFY(!mensagens->texts().contains("Gravação efetuada."));
        resposta = true;
        w<QToolButton>("toolBtnAux1")->click();
        QCOMPARE(form->textoStatus(), QString("Consistido"));
        QVERIFY(w<QToolButton>("toolBtnAux1")->isEnabled());
    }

    void imprimirMostraAFichaDoProfissional()
    {
        criaInstalacao();
        QStringList pedidos;
        form->setFicha([&pedidos](const QString& cpf, const QString& nome) { pedidos << cpf + "|" + nome; });
        w<QToolButton>("suiBtnVisRl")->click();
        QVERIFY(pedidos.isEmpty());  // nothing on screen
        alteraA();
        w<QToolButton>("suiBtnVisRl")->click();
        QCOMPARE(pedidos, QStringList{QString(fixtures::kCpfA) + "|Maria D'Ávila Conceição"});
    }

    // ---- bond justification -------------------------------------------------------------

    void justificativaGravaEHistorico()
    {
        criaInstalacao();
        auto contaHistorico = [this] { return tabelas(banco())["LMORV075"].size(); };
        const int historicoAntes = contaHistorico();
        {
            TfrmCadJustificativaVincProf dlg(inst->consultas(), *cadastros);
            dlg.Prepara(fixtures::kUnidadeId, A, fixtures::kCpfA, "2077485-CONSULTORIO");
            dlg.show();
            auto* art3 = dlg.findChild<QPlainTextEdit*>("edtJustificativaArt3");
            auto* art5 = dlg.findChild<QPlainTextEdit*>("edtJustificativaArt5");
            QVERIFY(art3->isEnabled());
            QVERIFY(!art5->isEnabled());
            QVERIFY(art5->toPlainText().isEmpty());
            // Unchanged: rewritten, no history.
            QVERIFY(dlg.Grava());
            QCOMPARE(contaHistorico(), historicoAntes);
            art3->setPlainText("AAA OUTRA");
            QVERIFY(!dlg.Grava());
            QCOMPARE(mensagens->texts().last(), kA + "Justificativa contém 3 caracteres iguais em sequência.");
            art3->setPlainText("nova justificativa");
            QVERIFY(dlg.Grava());
            QCOMPARE(contaHistorico(), historicoAntes + 1);
        }
        // A writer that fails is told, never reported as saved.
        TfrmCadJustificativaVincProf dlg(inst->consultas(), *cadastros);
        dlg.Prepara(QString(40, QLatin1Char('9')), A, fixtures::kCpfA, "X");
        dlg.show();
        dlg.findChild<QPlainTextEdit*>("edtJustificativaArt3")->setPlainText("texto qualquer");
        mensagens->clear();
        QVERIFY(!dlg.Grava());
        QCOMPARE(mensagens->texts(), QStringList{"Erro ao gravar a justificativa."});
    }

    // ---- health card -------------------------------------------------------------------

    void cartaoSemServidorConfigurado()
    {
        criaInstalacao({"[Web]", "Acesso=SIM"});
        alteraA();
        e("edtCodigoJux")->clear();
        form->ConsultaJux();
        QCOMPARE(mensagens->texts().size(), 1);
        QVERIFY(mensagens->texts().first().contains("Servidor_WS"));
        QVERIFY(e("edtCodigoJux")->text().isEmpty());
    }

    void cartaoConsultadoNoServidor_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("resposta");  // the operation's answer, or a raw body after "RAW:"
        QTest::addColumn<bool>("silencio");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("mensagem");
        QTest::newRow("achado") << 200 << "123456789012345,10/06/2012" << false << "123456789012345" << "10/06/2012"
                                << false;
        QTest::newRow("numero curto") << 200 << "1234567890     ,01/02/2013" << false << "1234567890" << "01/02/2013"
                                      << false;
        QTest::newRow("nada achado") << 200 << "NAO ENCONTRADO" << false << "" << "" << false;
        QTest::newRow("erro http") << 500 << "RAW:falha" << false << "" << "" << true;
        QTest::newRow("resposta malformada") << 200 << "RAW:<isto nao e soap" << false << "" << "" << true;
        QTest::newRow("sem resposta") << 200 << "" << true << "" << "" << true;
    }
    void cartaoConsultadoNoServidor()
    {
        QFETCH(int, status);
        QFETCH(QString, resposta);
        QFETCH(bool, silencio);
        QFETCH(QString, numero);
        QFETCH(QString, data);
        QFETCH(bool, mensagem);
        testsupport::FakeHttpServer servidor;
        QString pedido;
        servidor.handler = [&](const testsupport::HttpRequest& r) {
            testsupport::HttpAnswer a;
            if (r.method == "GET") {
                a.body = QStringLiteral("<definitions xmlns=\"http://schemas.xmlsoap.org/wsdl/\" "
                                        "xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\">"
                                        "<service name=\"ICnsltJuxservice\"><port name=\"ICnsltJuxPort\">"
                                        "<soap:address location=\"%1\"/></port></service></definitions>")
                             .arg(servidor.url("/ws/CnsltJux.exe/soap/ICnsltJux").toString())
                             .toUtf8();
                return a;
            }
            QXmlStreamReader xml(r.body);
            while (xml.readNextStartElement() || !xml.atEnd())
                if (xml.isStartElement() && xml.name() == QLatin1String("params"))
                    pedido = xml.readElementText();
            a.status = status;
            a.silent = silencio;
            a.body = resposta.startsWith("RAW:")
                         ? resposta.mid(4).toUtf8()
                         : QStringLiteral("<?xml version=\"1.0\"?><SOAP-ENV:Envelope "
                                          "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
                                          "<NS1:cnsltResponse xmlns:NS1=\"urn:uCnsltJuxIntf-ICnsltJux\"><return>%1"
                                          "</return></NS1:cnsltResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>")
                               .arg(resposta)
                               .toUtf8();
            return a;
        };
        criaInstalacao({"[Web]", "Acesso=SIM", "Servidor_WS=" + servidor.url("").toString()});
        form->setTempoLimiteJux(1500);
        alteraA();
        e("edtCodigoJux")->clear();
        e("edtdt_jux")->clear();
        simplificado->Profissional().cod_jux.clear();
        mensagens->clear();
        form->ConsultaJux();
        QCOMPARE(Decripta(pedido), QString("CPF:") + fixtures::kCpfA);
        QCOMPARE(e("edtCodigoJux")->text(), numero);
        QCOMPARE(simplificado->Profissional().cod_jux, numero);
        if (!data.isEmpty())
            QCOMPARE(e("edtdt_jux")->text(), data);
        QCOMPARE(!mensagens->texts().isEmpty(), mensagem);
        QCOMPARE(w<QLabel>("lblCelsol")->text().isEmpty(), mensagem);
    }

    void cartaoComConexaoRecusada()
    {
        criaInstalacao({"[Web]", "Acesso=SIM",
                        QString("Servidor_WS=http://127.0.0.1:%1").arg(frontend_teste::PortaFechada())});
        alteraA();
        const QString antes = e("edtCodigoJux")->text();
        form->ConsultaJux();
        QCOMPARE(mensagens->texts().size(), 1);
        QVERIFY(mensagens->texts().first().startsWith("Não foi possível consultar o Cartão Nacional de Saúde."));
        QCOMPARE(e("edtCodigoJux")->text(), antes);
    }

    void cpfCurtoNaoConsultaECartaoSoComAcesso()
    {
        criaInstalacao({"[Web]", "Acesso=SIM"});
        w<QToolButton>("suiBtnInc")->click();
        inst->dm().InternetAtiva("T");
        e("edtCpf")->setText("5299822472");
        e("edtCpf")->setFocus();
        e("edtNmProf")->setFocus();
        QVERIFY(!form->timerJux().isActive());
        e("edtCpf")->setText("52998224725");
        e("edtCpf")->setFocus();
        e("edtNmProf")->setFocus();
        QVERIFY(form->timerJux().isActive());
        form->timerJux().stop();
    }
};

QTEST_MAIN(TstFrmProfissionais)
#include "tst_frm_profissionais.moc"
