/*
 * Gives each test a loaded installation and catches what the library would otherwise show on
 * screen. Message boxes and report previews go through callbacks set in SetUp, which append to
 * mensagens and relatorios; both lists grow until a test clears them. conecta opens a context kept
 * in ctx, while the SQL helpers work on the main database directly, so rows can be seeded or read
 * with or without a context.
 */
#pragma once
// The library's tests: an installation with the register fixture loaded,
// one call's data modules connected to it, the library's message boxes and
// report previews recorded.
#include "consistency/contexto.h"
#include "consistency/dm_consist.h"
#include "consistency/relatorio_criticas.h"
#include "fixtures/fixture_register.h"
#include "foundation/dm_main_fixture.h"
#include "platform/report/report.h"
#include "platform/ui/mensagem.h"

#include <QApplication>

namespace consisttest {

inline void garanteAplicacao()
{
    // QApplication keeps references to argc and argv, hence the statics. The object lives on for
    // the rest of the process and is shared by later tests.
    if (!qApp) {
        static int argc = 1;
        static char nome[] = "consistency_test";
        static char* argv[] = {nome, nullptr};
        new QApplication(argc, argv);
    }
}

class Consist : public ::testing::Test {
protected:
    void SetUp() override
    {
        garanteAplicacao();
        fixtures::loadRegister(inst.bancos());
        qputenv("GKUVE_ESTACAO", kEstacao);
        m_responder = ui::setMessageResponder([this](const ui::MessageRequest& r) {
            // A caption is kept only when it tells something: "CONSISTÊNCIA" with text "X" is
            // recorded as "CONSISTÊNCIA|X", but an empty or "GKUVE" caption, or a plain request,
            // gives "X".
            mensagens << (r.caption.isEmpty() || r.plain || r.caption == "GKUVE" ? r.text : r.caption + "|" + r.text);
            return ui::mrOk;
        });
        consiste::setPrevisualizacaoRelatorio([this](report::Report& r) {
            // One entry per report, with the texts of its pages run together in page order.
            QStringList textos;
            const auto paginas = r.store()->pages();
            for (int i = 0; i < paginas->pages.size(); ++i)
                textos << paginas->pageTexts(i);
            relatorios << textos;
        });
    }
    void TearDown() override
    {
        // The context goes while the callbacks are still in place; they capture this and must be
        // gone before the fixture is.
        ctx.reset();
        ui::setMessageResponder(m_responder);
        consiste::setPrevisualizacaoRelatorio({});
    }

    consiste::Contexto& conecta()
    {
        // Replaces any earlier context, so references from a previous call become invalid.
        ctx = std::make_unique<consiste::Contexto>();
        EXPECT_TRUE(ctx->conecta()) << inst.log().toStdString();
        return *ctx;
    }
    void executa(const QStringList& comandos, const QList<QList<db::Value>>& params = {})
    {
        dmtest::Instalacao::executa(inst.bancos().main, comandos, params);
    }
    QStringList consulta(const QString& sql, const QList<db::Value>& params = {}) const
    {
        return dmtest::Instalacao::consulta(inst.bancos().main, sql, params);
    }
    QString coluna(const QString& sql, const QList<db::Value>& params = {}) const
    {
        // No row at all gives an empty string, the same as an empty column.
        return consulta(sql, params).value(0);
    }
    // Every row of TRMORV02 as "unidade_id|nome_mod|campo|status|ocorrencia|identifica|unidade_no".
    QStringList criticas() const
    {
        QStringList r;
        for (const QStringList& l : testsupport::selectOnFile(
                 inst.bancos().main, "select unidade_id, nome_mod, campo, status, ocorrencia, identifica, unidade_no "
                                     "from trmorv02 order by ocorrencia, campo, unidade_id"))
            r << l.join('|');
        return r;
    }

    static constexpr char kEstacao[] = "0000AAAA";
    dmtest::Instalacao inst;
    std::unique_ptr<consiste::Contexto> ctx;
    QStringList mensagens;
    QList<QStringList> relatorios;

private:
    ui::MessageResponder m_responder;
};

}  // namespace consisttest
