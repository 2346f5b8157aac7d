// Writes 100 000 small rows and reads them back, once through the database
// layer and once through isql-fb running an equivalent script, both on the
// embedded engine with forced writes off, and prints the ratio layer/isql.
#include "platform/db/db.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

constexpr int kRows = 100000;
const char* kDdl = "create table bench (id integer not null primary key, name varchar(40), amount numeric(15,2), dt date)";

QString makeDatabase(const QString& path)
{
    db::ConnectParams p;
    p.database = path;
    db::Database d;
    d.create(p);
    db::Transaction t(d);
    db::runScript(t, {kDdl});
    t.commit();
    d.detach();
    db::Services({}).setForcedWrites(path, false);
    return path;
}

QString nameOf(int i) { return QStringLiteral("Nome %1 São João").arg(i); }
QDate dayOf(int i) { return QDate(1900, 1, 1).addDays(i % 50000); }

qint64 throughLayer(const QString& path, qint64* checksum)
{
    QElapsedTimer timer;
    timer.start();
    db::ConnectParams p;
    p.database = path;
    db::Database d;
    d.attach(p);
    {
        db::Transaction t(d);
        db::Query ins(t);
        ins.prepare("insert into bench (id, name, amount, dt) values (:id, :name, :amount, :dt)");
        for (int i = 1; i <= kRows; ++i) {
            ins.bind("id", i);
            ins.bind("name", nameOf(i));
            ins.bind("amount", db::Value::numeric(qint64(i) * 7, 2));
            ins.bind("dt", dayOf(i));
            ins.execute();
        }
        t.commit();
    }
    db::Transaction r(d);
    db::Query q(r);
    q.prepare("select id, name, amount, dt from bench order by id");
    q.execute();
    qint64 sum = 0;
    while (q.next()) {
        sum += q.value(0).toInt64() + q.value(1).toString().size() + q.value(2).scaled() + q.value(3).toDate().day();
    }
    r.commit();
    *checksum = sum;
    return timer.elapsed();
}

qint64 throughIsql(const QString& path, const QString& dir)
{
    const QString script = dir + "/bench.sql";
    QFile f(script);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return -1;
    {
        QTextStream out(&f);
        out << "set names utf8;\nset autoddl off;\nset heading off;\n";
        for (int i = 1; i <= kRows; ++i) {
            out << "insert into bench (id, name, amount, dt) values (" << i << ", '" << nameOf(i) << "', "
                << QString::number(i * 7 / 100.0, 'f', 2) << ", '" << dayOf(i).toString(Qt::ISODate) << "');\n";
        }
        out << "commit;\nselect id, name, amount, dt from bench order by id;\ncommit;\n";
    }
    f.close();
    QElapsedTimer timer;
    timer.start();
    QProcess isql;
    isql.setStandardOutputFile(dir + "/isql.out");
    isql.start("isql-fb", {"-q", "-ch", "UTF8", "-i", script, path});
    if (!isql.waitForFinished(-1) || isql.exitCode() != 0) {
        std::fprintf(stderr, "isql-fb failed: %s\n", isql.readAllStandardError().constData());
        return -1;
    }
    return timer.elapsed();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    try {
        const QString a = makeDatabase(dir.filePath("layer.fdb"));
        const QString b = makeDatabase(dir.filePath("isql.fdb"));
        qint64 checksum = 0;
        const qint64 layer = throughLayer(a, &checksum);
        const qint64 isql = throughIsql(b, dir.path());
        if (isql <= 0)
            return 1;
        db::ConnectParams p;
        p.database = b;
        db::Database check;
        check.attach(p);
        db::Transaction t(check);
        const int stored = db::Query::scalar(t, "select count(*) from bench").toInt();
        if (stored != kRows) {
            std::fprintf(stderr, "isql-fb stored %d rows, not %d\n", stored, kRows);
            return 1;
        }
        std::printf("rows: %d (written and read back)\n", kRows);
        std::printf("layer: %lld ms (checksum %lld)\n", static_cast<long long>(layer), static_cast<long long>(checksum));
        std::printf("isql-fb: %lld ms\n", static_cast<long long>(isql));
        std::printf("ratio layer/isql: %.2f (goal <= 1.30)\n", double(layer) / double(isql));
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
