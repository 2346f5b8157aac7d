// The clerk's whole road on the demo installation's databases (the sample
// set): the sample clinic is opened in the establishment form, changed and
// saved; exported before its consistency it says what to do first;
// consisted through the real library it is exported through the main
// window's process runner, and the movement archive carries it. A change
// of the sample professional's bond shows as a change wherever the bond
// shows: the archive and the professional's sheet; so does the bond
// removed and included again in one save of his form, and a public bond
// he ends goes out ended under its own flag.
#include "records/save_environment.h"
#include "aplicacao_gtest.h"

#include "dialogs/dlg_sel_var.h"
#include "frontend/frm_estabelecimento.h"
#include "frontend/frm_main.h"
#include "frontend/frm_profissionais.h"
#include "movement/archive/backup_file.h"
#include "platform/packet/packet_reader.h"
#include "platform/ui/message_recorder.h"
#include "platform/ui/modal_answerer.h"
#include "reports/rl_fichas_cadastro.h"
#include "reports/rl_protocolo_exportacao.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

using ui::testing::MessageRecorder;
using ui::testing::ModalAnswerer;

namespace {

// The sample clinic: a legal entity, its CNPJ left-padded to the id.
const QString kClinica = QStringLiteral("0000000000000000011222333000181");
// The sample professional.
const QString kCpfAmostra = QStringLiteral("52998224725");
const QString kProfAmostra = QStringLiteral("0000052998224725");

class Amostra : public gravacao::Ambiente {
protected:
    Amostra() : Ambiente(testsupport::DatabaseSet::Sample) {}

    void SetUp() override
    {
        Ambiente::SetUp();
        dm->SetaTodosDireitos(true);
        mov->ConectaModulos(*consultas, *simplificado, *cadastros);
        janela = std::make_unique<TFrmMain>(*dm, *consultas);
        janela->FormCreate();
        janela->FormActivate();
        janela->CriaCadastros(*simplificado, *cadastros, *mov);
        form()->setEscolheEstabelecimento([](QString& id, QString& nome) {
            id = kClinica;
            nome = QStringLiteral("CLINICA DE AMOSTRA");
            return true;
        });
        form()->setVisualizaRelatorio([this](const QString& arquivo) { protocolos << arquivo; });
        protocolo::instalaGerador(&gerador);
        QDir().mkpath(destino());
        janela->acao("menutestabelecimento")->trigger();
    }
    void TearDown() override
    {
        janela.reset();
        protocolo::instalaGerador(nullptr);
    }

    TFrmEstabelecimento* form() const { return janela->cadastroEstabelecimento(); }
    template <class W = QWidget>
    W* w(const char* nome) const
    {
        W* x = form()->findChild<W*>(nome);
        EXPECT_TRUE(x) << nome;
        return x;
    }
    void clica(const char* nome) const { w<QAbstractButton>(nome)->click(); }
    QString destino() const { return inst.pasta() + "arquivos_de_exportacao"; }

    // "Exportar" through the process runner; the messages it showed.
    QStringList exporta()
    {
        MessageRecorder m;
        ModalAnswerer respostas;
        respostas.click("suiBtnGravar");
        clica("suiBtnExportar");
        EXPECT_EQ(respostas.seen(), QStringList{"frmDlgExecProcessos"});
        return m.texts();
    }
    // "Consistência" through the real library; the windows it opened (its
    // findings report), each closed.
    QStringList consiste()
    {
        QStringList janelas;
        ModalAnswerer respostas;
        respostas.then([&](QWidget* j) {
            janelas << j->metaObject()->className();
            j->close();
        });
        clica("suiBtnPendencia");
        return janelas;
    }
    // A packet of the one archive the export wrote.
    packet::Packet pacote(const QString& nome)
    {
        packet::Packet p;
        const QStringList arquivos = QDir(destino()).entryList({"*.bck"}, QDir::Files);
        EXPECT_EQ(arquivos.size(), 1);
        if (arquivos.size() != 1)
            return p;
        QTemporaryDir pasta;
        TBackupFile bck;
        bck.RestoreFullPath = false;
        EXPECT_TRUE(bck.Restore(QDir(destino()).filePath(arquivos.first()), pasta.path())) << bck.ErrorText().toStdString();
        QString erro;
        EXPECT_TRUE(packet::readPacketFile(QDir(pasta.path()).filePath(nome), &p, &erro)) << erro.toStdString();
        return p;
    }
    static QString campo(const packet::Packet& p, int linha, const char* coluna)
    {
        return p.rows.at(linha).at(p.fieldIndex(QLatin1String(coluna))).toString().trimmed();
    }
    // The sample professional opened in his form for a change, his one
    // bond marked.
    void abreProfissionalDeAmostra(TFrmProfissionais& prof, TfrmDlgSelVar& selVar)
    {
        prof.setChecagemEquipes([](TdmMain&, TArraytrmorv02&) { return true; });
        prof.show();
        ModalAnswerer respostas;
        respostas.then([&selVar](QWidget*) {
            QTableView* grade = selVar.grade();
            for (int r = 0; r < grade->model()->rowCount(); ++r)
                if (grade->model()->index(r, 1).data().toString() == QLatin1String("PROFISSIONAL DE AMOSTRA"))
                    grade->setCurrentIndex(grade->model()->index(r, 1));
            selVar.DBGrid1DblClick();
        });
        prof.controle<QAbstractButton>(QStringLiteral("suiBtnAlt"))->click();
        ASSERT_EQ(prof.vinculosAtivos().size(), 1);
        prof.marcaLinhaAtiva(0, true);
    }
    // The bond panel filled for the sample clinic, occupation 225125, then
    // "Incluir".
    static void incluiVinculo(TFrmProfissionais& prof, const QString& vinc, const QString& horas,
                              const QString& entrada)
    {
        const auto combo = [&prof](const char* nome) { return prof.controle<QComboBox>(QLatin1String(nome)); };
        prof.EscolheEstabelecimento(kClinica, QString(), QStringLiteral("CLINICA DE AMOSTRA"));
        prof.EscolheCbo(QStringLiteral("225125"), QStringLiteral("MEDICO CLINICO (AMOSTRA)"));
        for (const auto& [nome, codigo] : {std::pair{"cmbVinculacao", vinc.left(2)}, std::pair{"cmbTipoVinculacao", vinc.mid(2, 2)},
                                           std::pair{"cmbSubTipoVinculacao", vinc.mid(4, 2)}}) {
            prof.SelecionaCodigo(combo(nome), codigo);
            emit combo(nome)->textActivated(combo(nome)->currentText());
        }
        prof.SelecionaCodigo(combo("cmbOrgaoEmissReg"), QStringLiteral("71"));
        combo("cmbUFCRM")->setEditText(QStringLiteral("SP"));
        prof.controle<QLineEdit>(QStringLiteral("edtRegistroConselho"))->setText(QStringLiteral("123456"));
        prof.controle<QLineEdit>(QStringLiteral("edtCargaHorAmb"))->setText(horas);
        prof.controle<QLineEdit>(QStringLiteral("edtEntradaProf"))->setText(entrada);
        prof.controle<QAbstractButton>(QStringLiteral("btnIncVinculo"))->click();
    }
    // "Gravar" in the professional form ("Confirma ?" answered OK).
    void gravaProfissional(TFrmProfissionais& prof)
    {
        MessageRecorder m;
        prof.controle<QAbstractButton>(QStringLiteral("suiBtnGravar"))->click();
        ASSERT_TRUE(m.texts().contains("Gravação efetuada.")) << m.texts().join("|").toStdString()
                                                              << inst.log().toStdString();
    }
    // The sample clinic opened, consisted and exported.
    void consisteEExportaAClinica()
    {
        form()->suiBtnIncClick(2);
        ASSERT_EQ(simplificado->Estabelecimento().unidade_id, kClinica);
        consiste();
        ASSERT_EQ(form()->painelStatus()->text(), "Consistido")
            << linhas("select ocorrencia || '|' || campo || '|' || identifica from trmorv02").join("\n").toStdString();
        const QStringList exportado = exporta();
        ASSERT_EQ(exportado.size(), 1) << exportado.join("|").toStdString() << inst.log().toStdString();
    }
    // The archive carries the sample bond under "N" with `horas` hours, and
    // its one period: the first, open since its entry date, no reason.
    void umVinculoComSeuPeriodoAberto(const QString& horas)
    {
        const packet::Packet vinculos = pacote("lmorv021.xml");
        ASSERT_EQ(vinculos.rows.size(), 1);
        EXPECT_EQ(campo(vinculos, 0, "TP_PUV_NAO_PUV"), "N");
        EXPECT_EQ(campo(vinculos, 0, "CG_HORAAMB"), horas);
        const packet::Packet periodos = pacote("lmorv068.xml");
        ASSERT_EQ(periodos.rows.size(), 1);
        EXPECT_EQ(campo(periodos, 0, "SEQ_PROFDESVINC"), "1");
        EXPECT_EQ(campo(periodos, 0, "TP_PUV_NAO_PUV"), "N");
        EXPECT_TRUE(campo(periodos, 0, "DT_ENTRADA").startsWith("2014-03-01"))
            << campo(periodos, 0, "DT_ENTRADA").toStdString();
        EXPECT_EQ(campo(periodos, 0, "DT_DESLIGAMENTO"), "");
        EXPECT_EQ(campo(periodos, 0, "CD_MOTIVO_DESLIG"), "");
        EXPECT_EQ(campo(periodos, 0, "CG_HORAAMB"), horas);
    }

    std::unique_ptr<TFrmMain> janela;
    reports::GeradorProtocoloRelatorio gerador;
    QStringList protocolos;
};

}  // namespace

TEST_F(Amostra, TheSampleClinicIsChangedSavedConsistedAndExported)
{
    MessageRecorder m;
    form()->suiBtnIncClick(2);
    ASSERT_EQ(simplificado->Estabelecimento().unidade_id, kClinica);
    EXPECT_EQ(w<QLineEdit>("edtNomeFantasia")->text(), "CLINICA DE AMOSTRA");

    // A change, saved.
    w<QLineEdit>("edtTelefone")->setText("1132221100");
    m.clear();
    clica("suiBtnGravar");
    ASSERT_TRUE(m.texts().contains("Gravação efetuada.")) << m.texts().join("|").toStdString() << inst.log().toStdString();
    EXPECT_EQ(valor("select telefone from lmorv004 where unidade_id = ?", {kClinica}), "1132221100");

    // Not consisted yet: nothing to export, and the clerk is told what first.
    EXPECT_EQ(exporta(), QStringList{"ATENÇÃO : \rNão há dados para exportar.\rExecute a Consistência e corrija as "
                                     "ocorrências antes de exportar."});
    EXPECT_TRUE(QDir(destino()).entryList({"*.bck"}, QDir::Files).isEmpty());

    // "Consistência": the real library finds nothing and approves it.
    const QStringList janelas = consiste();
    EXPECT_EQ(linhas("select ocorrencia || '|' || campo || '|' || identifica from trmorv02 where unidade_id = ?",
                     {kClinica}),
              QStringList{});
    EXPECT_TRUE(janelas.isEmpty()) << janelas.join('\n').toStdString();
    EXPECT_EQ(form()->painelStatus()->text(), "Consistido") << inst.log().toStdString();
    EXPECT_EQ(valor("select statusmov from lmorv004 where unidade_id = ?", {kClinica}), "2");

    // Consisted, it is exported: the archive is written.
    const QStringList exportado = exporta();
    ASSERT_EQ(exportado.size(), 1) << exportado.join("|").toStdString() << inst.log().toStdString();
    EXPECT_TRUE(exportado.first().startsWith("Arquivo gerado com sucesso.")) << exportado.first().toStdString();
    EXPECT_EQ(form()->painelStatus()->text(), "Exportado");
    EXPECT_EQ(protocolos.size(), 1);

    // The archive read back: the clinic, as changed, in its packet.
    const packet::Packet p = pacote("lmorv004.xml");
    ASSERT_EQ(p.rows.size(), 1);
    EXPECT_EQ(campo(p, 0, "UNIDADE_ID"), kClinica);
    EXPECT_EQ(campo(p, 0, "TELEFONE"), "1132221100");
    EXPECT_EQ(campo(p, 0, "NOME_FANTA"), "CLINICA DE AMOSTRA");
}

// The sample bond's hours changed as the professional form changes a bond
// (rebuilt as not public): the archive carries the bond and its one period,
// still open with its entry date, and the professional's sheet shows the
// bond with its new hours.
TEST_F(Amostra, ABondsChangeGoesOutAsAChangeAndShowsOnTheSheet)
{
    TProfissional p = profissional(kProfAmostra);
    ASSERT_EQ(p.vinculos.size(), 1);
    ASSERT_EQ(p.vinculos.first().tp_puv_nao_puv, "S");
    p.vinculos.first().tp_puv_nao_puv = "N";
    p.vinculos.first().cg_horaamb = "30";
    ASSERT_TRUE(cadastros->GravaProfissional(2, p, false, false, false, nullptr)) << inst.log().toStdString();

    // The clinic the bond made due for checking is consisted and exported.
    form()->suiBtnIncClick(2);
    ASSERT_EQ(simplificado->Estabelecimento().unidade_id, kClinica);
    consiste();
    ASSERT_EQ(form()->painelStatus()->text(), "Consistido") << inst.log().toStdString();
    const QStringList exportado = exporta();
    ASSERT_EQ(exportado.size(), 1) << exportado.join("|").toStdString() << inst.log().toStdString();

    umVinculoComSeuPeriodoAberto("30");

    // The sheet of the professional form's "Imprimir".
    reports::TfrmRlFichaProf ficha(consultas.get());
    ficha.Prepara("", "", kCpfAmostra, kProfAmostra, "", "PROFISSIONAL DE AMOSTRA");
    ASSERT_TRUE(ficha.QuickRep1.prepare());
    EXPECT_EQ(ficha.campo("qrlVincEstab")->text, "CLINICA DE AMOSTRA");
    EXPECT_EQ(ficha.campo("qrlVincAmb")->text, "30");
    EXPECT_EQ(ficha.campo("qrlVincPuv")->text, "não");
}

// In the professional form the clerk removes the sample bond ("Excluir") and
// includes the same establishment, occupation and bond code again, with 25
// hours, in one save. The archive carries the bond's one period, kept open
// with its number and entry date under the new key and hours; the removed
// public key is in the journal of deleted keys, as the clerk's acts made
// it, and the bond goes out under its new key.
TEST_F(Amostra, ABondRemovedAndIncludedAgainGoesOutWithItsOnePeriod)
{
    TfrmDlgSelVar selVar(*consultas);
    TFrmProfissionais prof(*dm, *consultas, *cadastros, *simplificado, &selVar);
    ASSERT_NO_FATAL_FAILURE(abreProfissionalDeAmostra(prof, selVar));
    MessageRecorder m;
    prof.controle<QAbstractButton>(QStringLiteral("btnExcVinculo"))->click();  // "Confirma exclusão ?" answered OK
    ASSERT_TRUE(prof.vinculosAtivos().isEmpty());
    incluiVinculo(prof, QStringLiteral("010501"), QStringLiteral("25"), QStringLiteral("01/03/2014"));
    ASSERT_EQ(prof.vinculosAtivos().size(), 1) << m.texts().join("|").toStdString();

    ASSERT_NO_FATAL_FAILURE(gravaProfissional(prof));
    // The journal of deleted keys: the public key is gone.
    EXPECT_EQ(diario(), QStringList{"LMORV021|" + kClinica + "|" + kProfAmostra + "|225125|S|010501||"});

    ASSERT_NO_FATAL_FAILURE(consisteEExportaAClinica());
    umVinculoComSeuPeriodoAberto("25");
}

// In the professional form the clerk ends the sample public bond and, in the
// same save, includes another bond at the clinic. The archive carries the
// ended period under the public flag it was stored with (the key the upper
// level knows), with his date and reason, beside the new bond's open one.
TEST_F(Amostra, AnEndedPublicBondGoesOutUnderItsOwnFlag)
{
    TfrmDlgSelVar selVar(*consultas);
    TFrmProfissionais prof(*dm, *consultas, *cadastros, *simplificado, &selVar);
    ASSERT_NO_FATAL_FAILURE(abreProfissionalDeAmostra(prof, selVar));
    MessageRecorder m;
    auto* alterar = prof.controle<QAbstractButton>(QStringLiteral("btnAltVinculo"));
    alterar->click();
    prof.controle<QLineEdit>(QStringLiteral("edtDesligamentoProf"))->setText(QStringLiteral("31/07/2014"));
    prof.SelecionaCodigo(prof.controle<QComboBox>(QStringLiteral("cmbMotivoDeslig")), QStringLiteral("11"));
    alterar->click();  // "Confirma alteração ?" answered OK
    ASSERT_TRUE(prof.vinculosAtivos().isEmpty()) << m.texts().join("|").toStdString();
    incluiVinculo(prof, QStringLiteral("040200"), QStringLiteral("10"), QStringLiteral("01/08/2014"));
    ASSERT_EQ(prof.vinculosAtivos().size(), 1) << m.texts().join("|").toStdString();
    ASSERT_NO_FATAL_FAILURE(gravaProfissional(prof));

    ASSERT_NO_FATAL_FAILURE(consisteEExportaAClinica());
    const packet::Packet periodos = pacote("lmorv068.xml");
    QStringList linhasDoPacote;
    for (int i = 0; i < periodos.rows.size(); ++i) {
        QStringList l;
        for (const char* coluna : {"SEQ_PROFDESVINC", "IND_VINC", "TP_PUV_NAO_PUV", "DT_ENTRADA", "DT_DESLIGAMENTO",
                                   "CD_MOTIVO_DESLIG", "CG_HORAAMB"})
            l << campo(periodos, i, coluna).left(10);
        linhasDoPacote << l.join('|');
    }
    linhasDoPacote.sort();
    EXPECT_EQ(linhasDoPacote, (QStringList{"1|010501|S|2014-03-01|2014-07-31|11|20", "2|040200|N|2014-08-01|||10"}));
}
