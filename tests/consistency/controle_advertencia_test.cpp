// The warning engine: what one establishment's or one professional's run
// stores in TRMORV05 (exactly the rule sets' lists, in their order), what it
// replaces and leaves, that no statusmov moves, and the run marker.
#include "advertencias_teste.h"
#include "consist_fixture.h"

#include "consistency/advertencias_estabelecimento.h"
#include "consistency/advertencias_profissional.h"
#include "consistency/controle_advertencia.h"
#include "foundation/cipher.h"

using consisttest::Consist;
using namespace consiste;
using advertenciastest::linhasDe;

namespace {

class Advertencias : public Consist {
protected:
    // TRMORV05 in the order the rows were stored.
    QStringList advertencias() const
    {
        QStringList r;
        for (const QStringList& l : testsupport::selectOnFile(
                 inst.bancos().main,
                 "select unidade_id, nome_mod, campo, status, ocorrencia, identifica, unidade_no from trmorv05"))
            r << l.join('|');
        return r;
    }
    QStringList status() const
    {
        return consulta("select 'E' || unidade_id || '=' || coalesce(statusmov, '') from lmorv004 union all "
                        "select 'P' || prof_id || '=' || coalesce(statusmov, '') from lmorv018 union all "
                        "select 'V' || unidade_id || prof_id || cod_cbo || '=' || coalesce(statusmov, '') "
                        "from lmorv021 order by 1");
    }
    void semeia()
    {
        // Old warnings: the run must replace those of its scope and keep the rest.
        const QString outra = "9999999999999";
        executa({"insert into trmorv05 (unidade_id, nome_mod, campo, status, ocorrencia, identifica, unidade_no) "
                 "values (?, 'MOD_BAS', 'velho', '1', '0001', 'velho', '')",
                 "insert into trmorv05 (unidade_id, nome_mod, campo, status, ocorrencia, identifica, unidade_no) "
                 "values (?, 'MOD_PROF', 'velho', '1', '0002', 'velho', ?)",
                 "insert into trmorv05 (unidade_id, nome_mod, campo, status, ocorrencia, identifica, unidade_no) "
                 "values (?, 'MOD_PROF', 'outro', '1', '0003', 'outro', '77')"},
                {{QString(fixtures::kUnidadeId)}, {QString(fixtures::kUnidadeId), QString(fixtures::kProfA)}, {outra}});
    }
    static QString outraLinha() { return "9999999999999|MOD_PROF|outro|1|0003|outro|77"; }
    static QString velhoEstab() { return QString(fixtures::kUnidadeId) + "|MOD_BAS|velho|1|0001|velho|"; }
    // The stored rows split into those seeded before the run and the rest.
    // Freed slots may be reused, so only the run's rows keep a comparable order.
    // The run's rows, sorted: the table has no column that keeps the order
    // of insertion, and once the engine reclaims the space of the rows the
    // run deleted, a new row may be read back before an older one. The
    // order of the lists themselves is checked by the rule sets' tests.
    static QStringList daCorrida(const QStringList& linhas)
    {
        QStringList r;
        for (const QString& l : linhas)
            if (!l.contains("|velho|") && !l.contains("|outro|"))
                r << l;
        r.sort();
        return r;
    }
    static QStringList ordenadas(QStringList l)
    {
        l.sort();
        return l;
    }
    static QStringList semeadas(const QStringList& linhas)
    {
        QStringList r;
        for (const QString& l : linhas)
            if (l.contains("|velho|") || l.contains("|outro|"))
                r << l;
        return r;
    }
    // The reader trims every value.
    static QStringList aparadas(const QStringList& linhas)
    {
        QStringList r;
        for (const QString& l : linhas) {
            QStringList campos = l.split('|');
            for (QString& c : campos)
                c = c.trimmed();
            r << campos.join('|');
        }
        return r;
    }
};

}  // namespace

TEST_F(Advertencias, OneEstablishmentStoresItsAndItsProfessionalsWarningsInOrderAndMovesNoStatus)
{
    semeia();
    const QStringList antes = status();
    // What the two rule sets build, in the run's order: the establishment,
    // then each bonded professional by key.
    QStringList esperado;
    {
        Contexto& c = conecta();
        const TEstabelecimento e = c.dados().CarregaEstabelecimentoId(fixtures::kUnidadeId);
        TArraytrmorv05 lista;
        RegrasAdvertenciaEstab(c, e, 1, lista);
        esperado << linhasDe(lista);
        const QStringList ids = c.dados().ProfissionaisDoEstabelecimento(fixtures::kUnidadeId);
        ASSERT_TRUE(ids.contains(fixtures::kProfA));
        for (const QString& id : ids) {
            TArraytrmorv05 l;
            RegrasAdvertenciaProf(c, c.dados().CarregaProfissionalId(id), 1, l);
            if (l.tem_advertencias)
                esperado << linhasDe(l);
        }
        ctx.reset();
    }
    ASSERT_FALSE(esperado.isEmpty());

    TEstabelecimento passado;
    passado.unidade_id = fixtures::kUnidadeId;
    passado.nome_fanta = "ignorado: o registro é relido";
    EXPECT_EQ(AdverteEstabIndiv(passado), Resultado::Criticas) << inst.log().toStdString();

    EXPECT_EQ(semeadas(advertencias()), QStringList{outraLinha()});
    EXPECT_EQ(daCorrida(advertencias()), ordenadas(aparadas(esperado))) << advertencias().join('\n').toStdString();
    EXPECT_EQ(status(), antes);
    EXPECT_EQ(coluna("select count(*) from trmorv02"), "0");
    ASSERT_EQ(relatorios.size(), 1);
    EXPECT_TRUE(relatorios[0].join('\n').contains("Relatório de Advertência"));
}

TEST_F(Advertencias, OneProfessionalReplacesOnlyHisWarnings)
{
    semeia();
    const QStringList antes = status();
    TProfissional passado;
    passado.prof_id = fixtures::kProfA;
    EXPECT_EQ(AdverteProfIndiv(passado), Resultado::Criticas) << inst.log().toStdString();

    const QString fim = "|Maria D'Ávila Conceição|" + QString(fixtures::kProfA);
    const QString u = QString(fixtures::kUnidadeId) + "|MOD_PROF|";
    EXPECT_EQ(semeadas(advertencias()), (QStringList{velhoEstab(), outraLinha()}));
    EXPECT_EQ(daCorrida(advertencias()), ordenadas(QStringList{
                                  u + "CBO:251510|1|0598" + fim,
                                  u + "01504000|1|0113" + fim,
                                  u + "01504000|1|0361" + fim,
                                  u + "KUVE:2077485 WIB:04 MOD:010101|1|0308" + fim,
                                  u + "Profisisonais|1|0371" + fim,
                                  u + "Profisisonais|1|0372" + fim,
                                  u + "Profisisonais|1|0379" + fim,
                                  u + "Profisisonais|1|0373" + fim,
                                  u + "Dados Bancário Profissional|1|0102" + fim,
                              }))
        << advertencias().join('\n').toStdString();
    EXPECT_EQ(status(), antes);
    ASSERT_EQ(relatorios.size(), 1);
    EXPECT_TRUE(relatorios[0].join('\n').contains("Profissional:Maria D'Ávila Conceição"));
}

// A professional's warnings carry the establishment of his last bond: a
// run of either establishment where he has a bond replaces them wherever
// they are, and piles up no copy.
TEST_F(Advertencias, AProfessionalOfTwoEstablishmentsGetsNoCopies)
{
    executa({"insert into lmorv021 (unidade_id, prof_id, cod_cbo, tp_puv_nao_puv, ind_vinc, cg_horaamb, statusmov, "
             "data_atu, usuario, tp_preceptor, tp_residente) "
             "values (?, ?, '225125', 'S', '010101', '20', '2', current_date, 'MORV', '2', '2')"},
            {{QString(fixtures::kUnidadeIdVazia), QString(fixtures::kProfA)}});
    const QString sql = "select count(*) from trmorv05 where unidade_no = ?";
    TEstabelecimento u, v;
    u.unidade_id = fixtures::kUnidadeId;
    v.unidade_id = fixtures::kUnidadeIdVazia;
    EXPECT_EQ(AdverteEstabIndiv(u), Resultado::Criticas) << inst.log().toStdString();
    const QString n = coluna(sql, {QString(fixtures::kProfA)});
    ASSERT_NE(n, "0");
    for (const TEstabelecimento& e : {v, u}) {
        AdverteEstabIndiv(e);
        EXPECT_EQ(coluna(sql, {QString(fixtures::kProfA)}), n) << e.unidade_id.toStdString();
    }
}

TEST_F(Advertencias, AnEmptyKeyIsRefusedAndChangesNothing)
{
    semeia();
    const QStringList antes = advertencias();
    EXPECT_EQ(AdverteEstabIndiv(TEstabelecimento{}), Resultado::Recusado);
    EXPECT_EQ(AdverteProfIndiv(TProfissional{}), Resultado::Recusado);
    EXPECT_EQ(mensagens, (QStringList{"Passagem de Dados Incompleta", "Passagem de Dados Incompleta"}));
    EXPECT_EQ(advertencias(), antes);
}

TEST_F(Advertencias, ADeleteThatFailsIsToldAndEndsTheRun)
{
    Contexto& c = conecta();
    executa({"drop table trmorv05"});
    EXPECT_THROW(AdverteProfIndividual(c, c.dados().CarregaProfissionalId(fixtures::kProfA)), std::exception);
    EXPECT_TRUE(mensagens.contains("Problemas para deletar Tabela de Críticas")) << mensagens.join('\n').toStdString();
}

TEST_F(Advertencias, TheRunMarkerIsRecognisedOnlyAsTheWarningVersion)
{
    Contexto& c = conecta();
    executa({"insert into logconsist (versao, data) values (?, '01/01/2024')",
             "insert into logconsist (versao, data) values (?, '01/01/2024')"},
            {{kEstacao}, {Encripta("3.0.40")}});
    EXPECT_FALSE(AdvertenciaJaExecutada(c));
    EXPECT_TRUE(GravaVersaoAdvertencia(c));
    EXPECT_TRUE(AdvertenciaJaExecutada(c));
    EXPECT_EQ(coluna("select count(*) from logconsist"), "3");
}
