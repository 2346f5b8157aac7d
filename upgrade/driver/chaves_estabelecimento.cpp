/*
 * Renumbers establishments in two stages: the pairs of old and new id are read from the main
 * database in a read-only transaction, then each pair is applied to the main tables and afterwards
 * to the history database. One parametrised update per table is built from a fixed list, and all
 * updates of one pair share a single transaction. The history step runs only when the main one has
 * committed.
 */
#include "upgrade/driver/chaves_estabelecimento.h"

#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "history/dm_historico.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"

#include <QList>
#include <utility>

namespace atualizacao {

namespace {

// The main-database tables that carry the establishment id, the child tables
// before LMORV004's own row, and the central unit of the mobile units. The
// team links (LMORV077) follow their establishment too: left behind, the
// orphan clean-up before the keys would take them.
const char* const kTabelas[] = {
    "lmorv002", "lmorv004", "lmorv006", "lmorv007", "lmorv008", "lmorv009", "lmorv012", "lmorv013", "lmorv014",
    "lmorv015", "lmorv019", "lmorv020", "lmorv021", "lmorv027", "lmorv032", "lmorv034", "lmorv035", "lmorv037",
    "lmorv038", "lmorv039", "lmorv045", "lmorv046", "lmorv047", "lmorv051", "lmorv052", "lmorv053", "lmorv055",
    "lmorv056", "lmorv058", "lmorv059", "lmorv065", "lmorv066", "lmorv067", "lmorv068", "lmorv069", "lmorv072",
    "lmorv073", "lmorv074", "lmorv075", "lmorv077", "lmorv078", "lmorv079", "lmorv080", "lmorv081", "*", "lmorv082",
    "lmorv083", "lmorv084", "lmorv085", "lmorv086", "lmorv087", "lmorv091", "lmorv092",
};

QStringList comandos()
{
    QStringList lista;
    for (const char* t : kTabelas) {
        // The "*" entry is no table: it yields a second update of lmorv081, on the column of the
        // central unit, right after the one on its own id.
        if (t[0] == '*')
            lista << QStringLiteral("update lmorv081 set unidade_id_central = :p1 where unidade_id_central = :p2");
        else
            lista << QStringLiteral("update %1 set unidade_id = :p1 where unidade_id = :p2").arg(QLatin1String(t));
    }
    return lista;
}

}  // namespace

bool TrocaUnidadeId(TdmMain& dm, const QString& anterior, const QString& nova)
{
    db::Transaction& t = dm.ibtUpdates();
    QString atual;
    try {
        // A transaction the caller left active is reused, so the commit or rollback below also
        // settles the work already pending in it.
        if (!t.active())
            t.start();
        for (const QString& sql : comandos()) {
            // Kept outside the try block so that the log entry can show the statement that failed.
            atual = sql;
            db::Query q(t);
            q.prepare(sql);
            q.bind(QStringLiteral("p1"), nova);
            q.bind(QStringLiteral("p2"), anterior);
            q.execute();
        }
        t.commit();
        return true;
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("udmMain 123 ") + atual + u'\r' + e.message());
        try {
            if (t.active())
                t.rollback();
        } catch (const db::DbError&) {
        }
        return false;
    }
}

bool CorrigeUnidadeId(TdmMain& dm, TdmHistorico& historico)
{
    QList<std::pair<QString, QString>> trocas;
    try {
        db::TransactionOptions leitura;
        leitura.readOnly = true;
        db::Transaction t(dm.ibDbMain(), leitura);
        db::Query q(t);
        // A codmungest of 123456 with a kuve of 7654321 gives 1234567654321; the row is listed
        // only while its unidade_id differs from that.
        q.prepare(QStringLiteral("select unidade_id, codmungest || kuve as nova from lmorv004 "
                                 "where kuve <> '' and codmungest || kuve <> unidade_id"));
        q.execute();
        while (q.next())
            trocas.append({q.value(0).toString(), q.value(1).toString()});
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("udmMain 123 ") + e.message());
        return false;
    }
    bool resultado = true;
    for (const auto& [anterior, nova] : trocas) {
        // A failed pair does not end the loop, and its history update is skipped.
        resultado = TrocaUnidadeId(dm, anterior, nova);
        if (resultado)
            resultado = historico.TrocaUnidadeId(anterior, nova);
    }
    return resultado;
}

}  // namespace atualizacao
