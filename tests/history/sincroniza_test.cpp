// Synchronisation of the history database with the register.
#include "foundation/dm_main_fixture.h"
#include "history/dm_historico.h"
#include "history/versoes.h"

#include <QDate>

using dmtest::Instalacao;

namespace {

QStringList linhas(const QString& banco, const QString& tabela, const QString& colunas)
{
    return Instalacao::consulta(banco, QStringLiteral("select %1 from %2 order by 1").arg(colunas, tabela));
}

}  // namespace

TEST(SincronizaHistorico, DomainTablesCompletedOnlyUnderTheirLimits)
{
    Instalacao inst;
    const QString servicos = "codservico || '|' || descricao";
    Instalacao::executa(inst.bancos().main,
                        {"delete from nmorv019", "insert into nmorv019 (codservico, descricao) values ('001', 'UM')",
                         "insert into nmorv019 (codservico, descricao) values ('002', 'DOIS')",
                         "insert into nmorv019 (codservico, descricao) values ('003', 'TRES')",
                         "delete from nmorv013", "insert into nmorv013 (uf, sigla, descricao) values ('11', 'AA', 'A')"});
    // NMORV019 lacks one row: it is completed and the rows present stay
    // (copying them again would hit its key). A domain table holding a row
    // is left as it is.
    Instalacao::executa(inst.bancos().history,
                        {"delete from nmorv019", "insert into nmorv019 (codservico, descricao) values ('001', 'UM')",
                         "insert into nmorv019 (codservico, descricao) values ('003', 'TRES')",
                         "delete from nmorv013", "insert into nmorv013 (uf, sigla, descricao) values ('99', 'ZZ', 'UM')"});
    auto dm = dmtest::conectado();
    TdmHistorico historico(*dm);
    ASSERT_TRUE(historico.SincronizaHistorico(nullptr)) << inst.log().toStdString();
    EXPECT_EQ(linhas(inst.bancos().history, "nmorv019", servicos), (QStringList{"001|UM", "002|DOIS", "003|TRES"}));
    EXPECT_EQ(linhas(inst.bancos().history, "nmorv013", "uf"), QStringList{"99"});
    EXPECT_FALSE(dm->ModoHistorico());

    // Above 66 rows the table is passed over: the missing row stays missing.
    QStringList comandos{"delete from nmorv019 where codservico = '002'"};
    for (int i = 0; i < 65; ++i)
        comandos << QStringLiteral("insert into nmorv019 (codservico, descricao) values ('Z%1', 'X')").arg(i, 2, 10, QLatin1Char('0'));
    Instalacao::executa(inst.bancos().history, comandos);
    const QStringList antes = linhas(inst.bancos().history, "nmorv019", servicos);
    ASSERT_EQ(antes.size(), 67);
    ASSERT_TRUE(historico.SincronizaHistorico(nullptr));
    EXPECT_EQ(linhas(inst.bancos().history, "nmorv019", servicos), antes);
}

TEST(SincronizaHistorico, RegisterCopiedAsOpenVersionsOfTheOpenCompetence)
{
    struct Caso {
        const char* nome;
        QStringList kuvehist;
        QString competencia;
    };
    const Caso casos[] = {
        {"open competence", {"insert into kuvehist (competencia, dt_geracao) values ('202311', '2023-12-05')",
                             "insert into kuvehist (competencia) values ('202312')"},
         "202312"},
        {"no open competence: the month before", {}, versoes::competenciaAnterior(QDate::currentDate())},
    };
    for (const Caso& c : casos) {
        Instalacao inst;
        QStringList comandos{"delete from kuvehist",
                             "insert into lmorv004 (unidade_id, kuve, r_social) values ('U1', '1111111', 'UM')",
                             "insert into lmorv020 (unidade_id, cod_equip, qtde_exist) values ('U1', 'A', 1)"};
        Instalacao::executa(inst.bancos().main, comandos + c.kuvehist);
        auto dm = dmtest::conectado();
        TdmHistorico historico(*dm);
        ASSERT_TRUE(historico.SincronizaHistorico(nullptr)) << c.nome << inst.log().toStdString();
        const QString hoje = QDate::currentDate().toString("yyyy-MM-dd");
        EXPECT_EQ(linhas(inst.bancos().history, "lmorv004", "unidade_id || kuve || '|' || cmpt_ini || '|' || cmpt_fim || '|' || dt_hist"),
                  QStringList{"U11111111|" + c.competencia + "|999912|" + hoje})
            << c.nome;
        EXPECT_EQ(linhas(inst.bancos().history, "lmorv020", "unidade_id || cod_equip || qtde_exist || '|' || cmpt_ini"),
                  QStringList{"U1A1|" + c.competencia})
            << c.nome;
        // Once the history database holds establishments nothing is copied again.
        ASSERT_TRUE(historico.SincronizaHistorico(nullptr));
        EXPECT_EQ(linhas(inst.bancos().history, "lmorv020", "count(*)"), QStringList{"1"}) << c.nome;
    }
}
