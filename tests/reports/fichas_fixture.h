#pragma once
// The fill-in sheets' tests: an installation with the register fixture, the
// core and query modules connected to it, a recording report environment,
// and the sheet's pages as texts or as the text of its PDF.
#include <gtest/gtest.h>

#include <QApplication>

#include "fixtures/fixture_register.h"
#include "foundation/dm_consultas.h"
#include "foundation/dm_main_fixture.h"
#include "platform/report/exporters.h"
#include "reports/ficha_base.h"
#include "report_test_support.h"

namespace fichas {

// Fonts need a GUI application.
class Aplicacao : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char nome[] = "fichas";
        static char* argv[] = {nome, nullptr};
        if (!QApplication::instance())
            m_app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QApplication> m_app;
};

class Fichas : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixtures::loadRegister(inst.bancos());
        dm = dmtest::conectado();
        dm->SetaUsuarioAtual("MORV");
        consultas = std::make_unique<TdmConsultas>(*dm);
        env = reports::testing::installEnvironment(inst.pasta());
    }

    // Prepares the sheet at the tests' fixed moment; the no-data message,
    // when shown, is in env->messages.
    static bool prepara(reports::TfrmRlPadrao& rl)
    {
        rl.QuickRep1.clock = reports::testing::fixedNow;
        return rl.QuickRep1.prepare();
    }
    static const report::PreparedReport& paginas(reports::TfrmRlPadrao& rl) { return *rl.QuickRep1.store()->pages(); }
    // Every text of a page, one after the other.
    static QString textos(reports::TfrmRlPadrao& rl, int pagina) { return paginas(rl).pageTexts(pagina).join('|'); }
    // Every page's texts, a page ending in "|#|".
    static QString todas(reports::TfrmRlPadrao& rl)
    {
        QString t;
        for (int i = 0; i < paginas(rl).pages.size(); ++i)
            t += textos(rl, i) + "|#|";
        return t;
    }
    // Runs the report and checks that it showed the no-data message only.
    void confirmaSemDados(reports::TfrmRlPadrao& rl) const
    {
        env->messages.clear();
        rl.Executa(true, true);
        ASSERT_EQ(env->messages.size(), 1);
        EXPECT_TRUE(rl.previews().isEmpty());
    }
    // `pdftotext -layout` of the sheet's pages.
    QString pdf(reports::TfrmRlPadrao& rl) const
    {
        const QString arquivo = inst.pasta() + "ficha.pdf";
        QString erro;
        EXPECT_TRUE(report::exportReport(paginas(rl), report::ExportFormat::Pdf, arquivo, &erro)) << erro.toStdString();
        return reports::testing::pdfText(arquivo);
    }

    dmtest::Instalacao inst;
    std::unique_ptr<TdmMain> dm;
    std::unique_ptr<TdmConsultas> consultas;
    std::shared_ptr<reports::testing::RecordingEnvironment> env;
};

inline const QString kSemDados = "ATENÇÃO : \rNão existem informações para a geração deste relatório.";

}  // namespace fichas
