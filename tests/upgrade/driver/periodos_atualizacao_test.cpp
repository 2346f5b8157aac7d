// A register's open bond periods through a whole upgrade: a period stored
// under the other public-system flag than its bond's stays the bond's (as
// the professional's save takes it), with its number and entry date; only
// a period without any bond goes.
#include "instalacao_antiga.h"

using dmtest::Instalacao;

namespace {

const char* const kAtivo = "0000000000000000011222333000181";  // the sample's clinic
const char* const kDesativado = "0000000000000000011222333000999";

class PeriodosAtualizacao : public ::testing::TestWithParam<const char*> {};

TEST_P(PeriodosAtualizacao, openPeriodsStayWithTheirBondWhateverTheirFlag)
{
    const QString versao = QString::fromLatin1(GetParam());
    const int indice = atualizacao::IndiceVersao(versao);
    ASSERT_GT(indice, 0);
    Instalacao inst(testsupport::DatabaseSet::Sample);
    testsupport::copyTemplateArchive(inst.pasta());
    const QString banco = inst.bancos().main;
    const QString a = kAtivo, d = kDesativado;
    QStringList sql{
        // Deactivated for good (motive 05): its bonds end at its last update.
        "insert into lmorv004 (unidade_id, r_social, cd_motivo_desab, data_atu) values ('" + d +
            "', 'DESATIVADA', '05', '2014-05-10')",
    };
    for (const char* p : {"P1", "P2", "P3", "P4", "P5", "P6"})
        sql << QString("insert into lmorv018 (prof_id, nome_prof) values ('%1', 'PROF %1')").arg(p);
    const auto vinculo = [](const QString& e, const char* p, const char* vinc, const char* tp) {
        return QString("insert into lmorv021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_puv_nao_puv, cghoraoutr) "
                       "values ('%1', '%2', '225125', '%3', '%4', 4)")
            .arg(e, p, vinc, tp);
    };
    const auto periodo = [](const QString& e, const char* p, int seq, const char* vinc, const char* tp,
                            const char* entrada) {
        return QString("insert into lmorv068 (unidade_id, prof_id, seq_profdesvinc, cod_cbo, ind_vinc, "
                       "tp_puv_nao_puv, dt_entrada) values ('%1', '%2', %3, '225125', '%4', '%5', '%6')")
            .arg(e, p)
            .arg(seq)
            .arg(vinc, tp, entrada);
    };
    sql << vinculo(a, "P1", "010501", "N") << periodo(a, "P1", 1, "010501", "S", "2014-03-01")  // its only period
        << vinculo(a, "P2", "010501", "N") << periodo(a, "P2", 2, "010501", "S", "2013-02-01")  // two, the other flag
        << periodo(a, "P2", 1, "010501", "S", "2013-01-01")
        << vinculo(a, "P3", "010501", "N") << periodo(a, "P3", 1, "010501", "S", "2012-01-01")  // one of each flag
        << periodo(a, "P3", 2, "010501", "N", "2012-02-01")
        << periodo(a, "P4", 1, "010501", "N", "2011-01-01")  // no bond at all
        << vinculo(d, "P5", "010501", "N") << periodo(d, "P5", 3, "010501", "S", "2010-01-01")
        << vinculo(a, "P6", "3", "N") << periodo(a, "P6", 1, "3", "N", "2009-01-01");  // an old bond code
    // The old version had no foreign keys to hold its bond codes to the list.
    antiga::envelhece(banco, indice);
    antiga::envelhece(inst.bancos().history, indice, schema::DatabaseId::History);
    Instalacao::executa(banco, sql);
    {
        antiga::Modulos m;
        ASSERT_TRUE(m.atualizacao->IdentificaVersao(versao));
        m.atualizacao->SetaHoje(QDate(2014, 8, 22));
        ASSERT_TRUE(m.atualizacao->AtualizaBase(nullptr, false)) << inst.log().toStdString();
        m.dm->DesconectaBd();
    }

    EXPECT_EQ(testsupport::selectOnFile(banco, "select prof_id, ind_vinc, tp_puv_nao_puv from lmorv021 "
                                               "where prof_id starting 'P' order by 1"),
              (QList<QStringList>{{"P1", "010501", "N"},
                                  {"P2", "010501", "N"},
                                  {"P3", "010501", "N"},
                                  {"P6", "000000", "N"}}));
    EXPECT_EQ(testsupport::selectOnFile(
                  banco, "select prof_id, seq_profdesvinc, ind_vinc, tp_puv_nao_puv, dt_entrada, "
                         "coalesce(cast(dt_desligamento as varchar(10)), '-'), coalesce(cd_motivo_deslig, '-'), "
                         "cghoraoutr from lmorv068 where prof_id starting 'P' order by 1, 2"),
              (QList<QStringList>{
                  {"P1", "1", "010501", "N", "2014-03-01", "-", "-", "0"},
                  {"P2", "1", "010501", "N", "2013-01-01", "-", "-", "0"},
                  {"P3", "2", "010501", "N", "2012-02-01", "-", "-", "0"},
                  {"P5", "3", "010501", "N", "2010-01-01", "2014-05-10", "10", "4"},
                  {"P6", "1", "000000", "N", "2009-01-01", "-", "-", "0"},
              }));
}

INSTANTIATE_TEST_SUITE_P(Versoes, PeriodosAtualizacao, ::testing::Values("2.2.50", "3.0.10"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return "v" + QString::fromLatin1(info.param).remove('.').toStdString();
                         });

}  // namespace
