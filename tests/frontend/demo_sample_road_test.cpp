// The clerk's whole road on the demo installation's databases (the sample
// set): the sample clinic is opened in the establishment form, changed and
// saved; exported before its consistency it says what to do first;
// consisted through the real library it is exported through the main
// window's process runner, and the movement archive carries it.
#include "records/save_environment.h"
#include "aplicacao_gtest.h"

#include "frontend/frm_estabelecimento.h"
#include "frontend/frm_main.h"
#include "movement/archive/backup_file.h"
#include "platform/packet/packet_reader.h"
#include "platform/ui/message_recorder.h"
#include "platform/ui/modal_answerer.h"
#include "reports/rl_protocolo_exportacao.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

using ui::testing::MessageRecorder;
using ui::testing::ModalAnswerer;

namespace {

// The sample clinic: a legal entity, its CNPJ left-padded to the id.
const QString kClinica = QStringLiteral("0000000000000000011222333000181");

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
        janela->acao("menutestabelecimento")->trigger();
    }
    void TearDown() override { janela.reset(); }

    TFrmEstabelecimento* form() const { return janela->cadastroEstabelecimento(); }
    template <class W = QWidget>
    W* w(const char* nome) const
    {
        W* x = form()->findChild<W*>(nome);
        EXPECT_TRUE(x) << nome;
        return x;
    }
    void clica(const char* nome) const { w<QAbstractButton>(nome)->click(); }

    std::unique_ptr<TFrmMain> janela;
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

    reports::GeradorProtocoloRelatorio gerador;
    protocolo::instalaGerador(&gerador);
    struct Desinstala {
        ~Desinstala() { protocolo::instalaGerador(nullptr); }
    } desinstala;
    const QString destino = inst.pasta() + "arquivos_de_exportacao";
    QDir().mkpath(destino);
    QStringList protocolos;
    form()->setVisualizaRelatorio([&](const QString& arquivo) { protocolos << arquivo; });
    // "Exportar" through the process runner.
    const auto exporta = [&] {
        ModalAnswerer respostas;
        respostas.click("suiBtnGravar");
        m.clear();
        clica("suiBtnExportar");
        EXPECT_EQ(respostas.seen(), QStringList{"frmDlgExecProcessos"});
    };

    // Not consisted yet: nothing to export, and the clerk is told what first.
    exporta();
    EXPECT_EQ(m.texts(), QStringList{"ATENÇÃO : \rNão há dados para exportar.\rExecute a Consistência e corrija as "
                                     "ocorrências antes de exportar."});
    EXPECT_TRUE(QDir(destino).entryList({"*.bck"}, QDir::Files).isEmpty());

    // "Consistência": the real library finds nothing and approves it.
    QStringList janelas;
    {
        ModalAnswerer respostas;
        respostas.then([&](QWidget* j) {
            janelas << j->metaObject()->className();
            j->close();
        });
        m.clear();
        clica("suiBtnPendencia");
    }
    EXPECT_EQ(linhas("select ocorrencia || '|' || campo || '|' || identifica from trmorv02 where unidade_id = ?",
                     {kClinica}),
              QStringList{});
    EXPECT_TRUE(janelas.isEmpty()) << janelas.join('\n').toStdString();
    EXPECT_EQ(form()->painelStatus()->text(), "Consistido") << m.texts().join("|").toStdString()
                                                            << inst.log().toStdString();
    EXPECT_EQ(valor("select statusmov from lmorv004 where unidade_id = ?", {kClinica}), "2");

    // Consisted, it is exported: the archive is written.
    exporta();
    ASSERT_EQ(m.texts().size(), 1) << m.texts().join("|").toStdString() << inst.log().toStdString();
    EXPECT_TRUE(m.texts().first().startsWith("Arquivo gerado com sucesso.")) << m.texts().first().toStdString();
    EXPECT_EQ(form()->painelStatus()->text(), "Exportado");
    EXPECT_EQ(protocolos.size(), 1);

    // The archive read back: the clinic, as changed, in its packet.
    const QStringList arquivos = QDir(destino).entryList({"*.bck"}, QDir::Files);
    ASSERT_EQ(arquivos.size(), 1);
    QTemporaryDir pasta;
    TBackupFile bck;
    bck.RestoreFullPath = false;
    ASSERT_TRUE(bck.Restore(QDir(destino).filePath(arquivos.first()), pasta.path())) << bck.ErrorText().toStdString();
    packet::Packet p;
    QString erro;
    ASSERT_TRUE(packet::readPacketFile(QDir(pasta.path()).filePath("lmorv004.xml"), &p, &erro)) << erro.toStdString();
    ASSERT_EQ(p.rows.size(), 1);
    EXPECT_EQ(p.rows.first().at(p.fieldIndex("UNIDADE_ID")).toString(), kClinica);
    EXPECT_EQ(p.rows.first().at(p.fieldIndex("TELEFONE")).toString(), "1132221100");
    EXPECT_EQ(p.rows.first().at(p.fieldIndex("NOME_FANTA")).toString(), "CLINICA DE AMOSTRA");
}
