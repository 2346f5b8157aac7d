// The repair of open bond periods left without their bond: a bond without a
// period under its own flag keeps the one it has under the other (as the
// professional's save takes it); only periods that are nobody's go.
#include "foundation/dm_main_fixture.h"
#include "schema/scripts.h"
#include "upgrade/data_repairs.h"

using dmtest::Instalacao;

namespace {

struct Caso {
    const char* caso;
    QStringList vinculos;  // flags of the professional's bonds ("-" for another occupation)
    QStringList periodos;  // "seq:flag" ("seq:~" NULL flag, "seq:flag:fim" an ended period)
    QStringList depois;    // "seq:flag:open|ended" of every period left
};

TEST(PeriodosVinculo, openPeriodsGoOnlyWhenNoBondIsTheirs)
{
    const Caso casos[] = {
        {"own flag kept, the other's goes", {"N"}, {"1:S", "2:N"}, {"2:N:aberto"}},
        {"the lowest under the other flag is taken", {"N"}, {"2:S", "1:S"}, {"1:N:aberto"}},
        {"an empty flag with one bond", {"N"}, {"1:"}, {"1:N:aberto"}},
        {"a NULL flag with one bond", {"N"}, {"1:~"}, {"1:N:aberto"}},
        {"an empty flag with two bonds is nobody's", {"N", "S"}, {"1:"}, {}},
        {"a period under a bond's own flag is that bond's", {"N", "S"}, {"1:S"}, {"1:S:aberto"}},
        {"an ended period stays as it is", {"N"}, {"1:S:fim"}, {"1:S:encerrado"}},
        {"a period of another occupation is nobody's", {"-"}, {"1:N"}, {}},
    };
    Instalacao inst;
    QStringList sql;
    for (const QString& c : schema::dropForeignKeyStatements())
        sql << c;
    Instalacao::executa(inst.bancos().main, sql);
    sql.clear();
    int n = 0;
    for (const Caso& c : casos) {
        const QString prof = QString("P%1").arg(++n);
        for (const QString& v : c.vinculos)
            sql << QString("insert into lmorv021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_puv_nao_puv) "
                           "values ('E1', '%1', '%2', '010501', '%3')")
                       .arg(prof, v == "-" ? "999999" : "225125", v == "-" ? "N" : v);
        for (const QString& p : c.periodos) {
            const QStringList partes = p.split(':');
            sql << QString("insert into lmorv068 (unidade_id, prof_id, seq_profdesvinc, cod_cbo, ind_vinc, "
                           "tp_puv_nao_puv, dt_entrada, dt_desligamento) values ('E1', '%1', %2, '225125', "
                           "'010501', %3, '2014-03-01', %4)")
                       .arg(prof, partes[0], partes[1] == "~" ? "null" : "'" + partes[1] + "'",
                            partes.size() > 2 ? "'2014-06-30'" : "null");
        }
    }
    Instalacao::executa(inst.bancos().main, sql);
    {
        auto dm = dmtest::conectado();
        EXPECT_TRUE(ExcluiDesligamentosAbertosSemVinculo(*dm)) << inst.log().toStdString();
    }
    n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        QStringList depois;
        for (const QStringList& l : testsupport::selectOnFile(
                 inst.bancos().main,
                 "select seq_profdesvinc, tp_puv_nao_puv, case when dt_desligamento is null then 'aberto' "
                 "else 'encerrado' end, dt_entrada from lmorv068 where prof_id = ? order by 1",
                 {QString("P%1").arg(++n)})) {
            depois << l.mid(0, 3).join(':');
            EXPECT_EQ(l.at(3), "2014-03-01");  // the entry date stays
        }
        EXPECT_EQ(depois, c.depois);
    }
}

}  // namespace
