// Closes a competence over a register of 50 establishments (the sample
// establishment and 49 copies of all its rows, every one validated) and
// times it against one backup of the same two databases. The first close
// opens a version of every row; the second, after a change in every
// establishment, ends and reopens those rows. Prints the seconds and the
// ratio of each close to the backup (goal: at most 3).
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "history/dm_historico.h"
#include "movement/dm_mov.h"
#include "history/versoes.h"
#include "platform/db/db.h"
#include "platform/db/query.h"
#include "platform/db/services.h"
#include "schema/catalogue.h"
#include "support/test_databases.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

namespace {

const QString kEstab = QStringLiteral("0000000000000000011222333000181");
constexpr int kEstabelecimentos = 50;

// Copies every row of the sample establishment under 49 new ids.
void multiplica(const QString& banco)
{
    QStringList comandos;
    QList<QList<db::Value>> parametros;
    QList<const schema::Table*> tabelas = {schema::table("LMORV004")};
    for (const schema::Table& t : schema::tables(schema::DatabaseId::Main))
        if (t.name != "LMORV004" && t.role == schema::TableRole::Register && t.column("UNIDADE_ID"))
            tabelas << &t;
    for (int i = 1; i < kEstabelecimentos; ++i) {
        const QString id = kEstab.left(kEstab.size() - 3) + QString::number(i).rightJustified(3, '0');
        for (const schema::Table* t : tabelas) {
            QStringList origem;
            for (const QString& c : t->columnNames())
                origem << (c == "UNIDADE_ID" ? QStringLiteral("cast(? as varchar(31))") : c);
            comandos << QString("insert into %1 (%2) select %3 from %1 where unidade_id = ?")
                            .arg(t->name, t->columnNames().join(", "), origem.join(", "));
            parametros << QList<db::Value>{id, kEstab};
        }
    }
    testsupport::execOnFile(banco, comandos, parametros);
}

// Every establishment edited and validated after the last close.
void valida(const QString& banco, const QString& razao)
{
    testsupport::execOnFile(banco, {QStringLiteral("update lmorv004 set statusmov = '2', r_social = ?,"
                                                   " dt_validacao = dateadd(1 day to current_timestamp)")},
                            {{razao}});
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const auto dir = testsupport::makeTempDir();
    const QString pasta = dir->path() + "/";
    const testsupport::TestDatabases bancos = testsupport::copyDatabases(pasta, testsupport::DatabaseSet::Sample);
    qputenv("GKUVE_HOME", pasta.toUtf8());
    error_log::setFolder(pasta);
    QFile ini(pasta + "GKUVE.INI");
    ini.open(QIODevice::WriteOnly);
    ini.write("[Servidor]\r\nMaquina=localhost\r\n[PastaBD]\r\nPasta=" + pasta.toUtf8() + "\r\n");
    ini.close();
    multiplica(bancos.main);
    testsupport::execOnFile(bancos.main, {"delete from kuvehist", "insert into kuvehist (competencia) values ('202401')"});
    valida(bancos.main, QStringLiteral("PRIMEIRA"));

    // One backup of both databases.
    QElapsedTimer relogio;
    relogio.start();
    {
        db::Services servico(db::ServiceParams{});
        for (const QString& banco : {bancos.main, bancos.history}) {
            servico.backup(banco, banco + ".gbk");
            QFile::remove(banco + ".gbk");
        }
    }
    const double segundosCopia = relogio.elapsed() / 1000.0;

    TdmMain dm;
    if (!dm.DataModuleCreate()) {
        std::fprintf(stderr, "connection failed\n");
        return 1;
    }
    TdmHistorico historico(dm);
    TdmMov mov(dm, historico);
    const char* competencias[][2] = {{"202401", "202312"}, {"202402", "202401"}};
    for (int i = 0; i < 2; ++i) {
        if (i == 1)
            valida(bancos.main, QStringLiteral("SEGUNDA"));
        dm.SetaCompetencia(competencias[i][0]);
        dm.SetaDataReferencia(competencias[i][1]);
        relogio.restart();
        const bool ok = mov.FechaCompetencia(nullptr, nullptr);
        const double segundos = relogio.elapsed() / 1000.0;
        if (!ok) {
            std::fprintf(stderr, "close failed; see %s\n", qPrintable(error_log::filePath()));
            return 1;
        }
        qint64 abertas = 0, encerradas = 0;
        for (const auto& t : versoes::tabelas()) {
            abertas += db::Query::scalar(dm.ibtHistoricoCons(),
                                         QStringLiteral("select count(*) from %1 where cmpt_fim = '999912'").arg(t.nome))
                           .toInt64();
            encerradas += db::Query::scalar(dm.ibtHistoricoCons(),
                                            QStringLiteral("select count(*) from %1 where cmpt_fim <> '999912'").arg(t.nome))
                              .toInt64();
        }
        dm.ibtHistoricoCons().commit();
        std::printf("close %d of %d establishments (%lld open versions, %lld ended): %.2f s; one backup: %.2f s;"
                    " ratio %.2f (goal <= 3)\n",
                    i + 1, kEstabelecimentos, abertas, encerradas, segundos, segundosCopia, segundos / segundosCopia);
    }
    return 0;
}
