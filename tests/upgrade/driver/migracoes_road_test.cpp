// The full edition's upgrade of the oldest installation: every migration
// gate is open, the history database is exported and reloaded too, and
// every row is accounted for (kept, or changed by a migration as expected).
#include "instalacao_antiga.h"

using dmtest::Instalacao;

namespace {

const char* const kEstab = "3550302999999";

}  // namespace

TEST(MigracoesAtualizacao, oldestVersionPassesEveryGateWithEveryRowAccountedFor)
{
    const int indice = 1;
    Instalacao inst(testsupport::DatabaseSet::Sample);
    testsupport::copyTemplateArchive(inst.pasta());
    // Rows the migrations of the oldest versions rewrite, on an
    // establishment of the sample.
    const QString e = testsupport::selectOnFile(inst.bancos().main,
                                                "select first 1 unidade_id from lmorv004 order by 1").value(0).value(0);
    ASSERT_FALSE(e.isEmpty());
    testsupport::execOnFile(
        inst.bancos().main,
        {QString("delete from lmorv002 where unidade_id = '%1' and cod_leito in ('61', '74')").arg(e),
         QString("delete from lmorv032 where unidade_id = '%1' and codservico in ('121', '151')").arg(e),
         "update or insert into nmorv001 (cod_leito) values ('61') matching (cod_leito)",
         "update or insert into nmorv001 (cod_leito) values ('74') matching (cod_leito)",
         "update or insert into nmorv018 (codservico, codclaserv) values ('121', '005') matching (codservico, codclaserv)",
         "update or insert into nmorv018 (codservico, codclaserv) values ('151', '001') matching (codservico, codclaserv)",
         QString("insert into lmorv002 (unidade_id, cod_leito, codtpleito, qtde_exist, qtde_contr, qtde_puv)"
                 " values ('%1', '61', '1', 5, 0, 0)").arg(e),
         QString("insert into lmorv032 (unidade_id, codservico, cod_class, cod_caract, cnpjcpf, d_amb, d_ambpuv,"
                 " d_hosp, d_hosppuv, cod_endcompl) values ('%1', '121', '005', '1', 'NAO INFORMADO', '1', '2', '2', '2', '5')")
             .arg(e),
         QString("insert into lmorv018 (prof_id, nome_prof) values ('P8', 'SEM VINCULO')")});
    testsupport::execOnFile(
        inst.bancos().history,
        {"update or insert into nmorv001 (cod_leito) values ('61') matching (cod_leito)",
         "update or insert into nmorv001 (cod_leito) values ('74') matching (cod_leito)",
         "update or insert into nmorv018 (codservico, codclaserv) values ('121', '005') matching (codservico, codclaserv)",
         "update or insert into nmorv018 (codservico, codclaserv) values ('151', '001') matching (codservico, codclaserv)",
         QString("insert into lmorv004 (unidade_id, r_social, data_atu, cmpt_ini, cmpt_fim, dt_hist) "
                 "values ('%1', 'ANTIGA', '2013-05-02', '201301', '201312', '2014-01-05')").arg(kEstab),
         QString("insert into lmorv021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_puv_nao_puv, cmpt_ini, cmpt_fim, dt_hist) "
                 "values ('%1', 'P9', '223293', '010101', '1', '201301', '201312', '2014-01-05')").arg(kEstab)});
    antiga::envelhece(inst.bancos().main, indice);
    antiga::envelhece(inst.bancos().history, indice, schema::DatabaseId::History);
    antiga::Modulos m;
    m.dm->SetaSimplificado(false);

    const QString banco = inst.bancos().main;
    const QString historico = inst.bancos().history;
    QMap<QString, QStringList> antes, antesHistorico;
    for (const QString& t : schema::upgradeExportTables(schema::DatabaseId::Main))
        antes[t] = antiga::linhas(banco, t, indice);
    for (const QString& t : schema::upgradeExportTables(schema::DatabaseId::History))
        antesHistorico[t] = antiga::linhasHistorico(historico, t, indice);

    ASSERT_TRUE(m.atualizacao->IdentificaVersao(atualizacao::VersaoDoIndice(indice)));
    ASSERT_TRUE(m.atualizacao->AtualizaBase(nullptr, false)) << inst.log().toStdString();
    m.dm->DesconectaBd();

    QMap<QString, QStringList> mudancas;
    for (const QString& t : schema::upgradeExportTables(schema::DatabaseId::Main)) {
        QStringList esperado = antes[t];
        if (esperado == QStringList{"<sem tabela>"} || t == "INFOGESTAO" || t == "INFOEXPORT")
            esperado.clear();
        const QStringList depois = antiga::linhas(banco, t);
        if (depois != esperado) {
            QStringList d;
            for (const QString& l : esperado)
                if (!depois.contains(l))
                    d << "-" + l;
            for (const QString& l : depois)
                if (!esperado.contains(l))
                    d << "+" + l;
            mudancas[t] = d;
        }
    }
    // Exactly what the migrations do to these rows: the bed 61 is now 74,
    // the service 121/005 is 151/001 (its complementary address, which
    // the oldest version lacked, "0"), the professional without a bond is
    // gone.
    QMap<QString, QStringList> esperadas = {
        {"LMORV002", {"-" + e + "|61|1", "+" + e + "|74|1"}},
        {"LMORV032", {"-" + e + "|121|1|005|NAO INFORMADO|", "+" + e + "|151|1|001|NAO INFORMADO|0"}},
        {"LMORV018", {"-P8"}},
    };
    for (auto it = mudancas.cbegin(); it != mudancas.cend(); ++it)
        EXPECT_EQ(it.value(), esperadas.value(it.key())) << it.key().toStdString();
    for (auto it = esperadas.cbegin(); it != esperadas.cend(); ++it)
        EXPECT_TRUE(mudancas.contains(it.key())) << it.key().toStdString();
    // The history database came over row for row.
    for (const QString& t : schema::upgradeExportTables(schema::DatabaseId::History))
        EXPECT_EQ(antiga::linhasHistorico(historico, t, indice), antesHistorico[t]) << "historico " << t.toStdString();
    // The removal left its trace in the error log.
    EXPECT_TRUE(inst.log().contains("uAtualizaBases 1004 LMORV018: 1 linha(s)")) << inst.log().toStdString();
}

// In this edition (the flag on) no migration runs, whatever the old version.
TEST(MigracoesAtualizacao, simplifiedEditionRunsNoMigration)
{
    const int indice = 1;
    Instalacao inst(testsupport::DatabaseSet::Sample);
    testsupport::copyTemplateArchive(inst.pasta());
    testsupport::execOnFile(inst.bancos().main, {"insert into lmorv018 (prof_id, nome_prof) values ('P8', 'SEM VINCULO')"});
    antiga::envelhece(inst.bancos().main, indice);
    antiga::envelhece(inst.bancos().history, indice, schema::DatabaseId::History);
    antiga::Modulos m;  // the program's own migrations installed, the flag on
    ASSERT_TRUE(m.atualizacao->IdentificaVersao(atualizacao::VersaoDoIndice(indice)));
    ASSERT_TRUE(m.atualizacao->AtualizaBase(nullptr, false)) << inst.log().toStdString();
    m.dm->DesconectaBd();
    // The professional without a bond, whom the full edition's migrations
    // remove at this version, is still there.
    EXPECT_EQ(Instalacao::consulta(inst.bancos().main, "select prof_id from lmorv018 where prof_id = 'P8'"),
              QStringList{"P8"});
}
