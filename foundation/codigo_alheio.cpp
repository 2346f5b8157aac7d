/*
 * Empties a Firebird database of its own triggers, packages, stand-alone routines and external
 * tables by reading their names from the system tables and issuing one DROP for each. Remove
 * attaches once and then repeats passes of listing and dropping, reading the list afresh each
 * time. It ends with true when a listing comes back empty, and with false when a whole pass drops
 * nothing or the database itself fails. Each drop commits on its own, so a false answer leaves the
 * earlier drops in place.
 */
#include "foundation/codigo_alheio.h"

#include "foundation/error_log.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QList>

namespace codigo_alheio {

namespace {

// An entry's position in kTipos is the number the select returns in its first column, so the table
// and the select must change together.
struct Tipo {
    const char* nome;     // as the log names it
    const char* comando;  // the statement that drops it, before its name
};
// In the order of the select below: triggers first (they call the rest),
// then packages (their procedures and functions go with them).
const Tipo kTipos[] = {
    {"gatilho", "drop trigger"},          {"pacote", "drop package"},
    {"procedimento", "drop procedure"},   {"função", "drop function"},
    {"função externa", "drop external function"}, {"tabela externa", "drop table"},
};

// A function with rdb$legacy_flag 1 needs a different DROP statement, so it gets 4 instead of 3.
const char kObjetos[] =
    "select 0, rdb$trigger_name from rdb$triggers where coalesce(rdb$system_flag, 0) = 0 "
    "union all select 1, rdb$package_name from rdb$packages where coalesce(rdb$system_flag, 0) = 0 "
    "union all select 2, rdb$procedure_name from rdb$procedures "
    "where coalesce(rdb$system_flag, 0) = 0 and rdb$package_name is null "
    "union all select case when rdb$legacy_flag = 1 then 4 else 3 end, rdb$function_name from rdb$functions "
    "where coalesce(rdb$system_flag, 0) = 0 and rdb$package_name is null "
    "union all select 5, rdb$relation_name from rdb$relations where rdb$external_file is not null";

struct Objeto {
    int tipo = 0;
    QString nome;  // as stored, without the blanks that pad it
    QString descricao() const {
        // A name is any text the archive chose: one line in the log.
        QString visivel = nome;
        // A line break inside a name would look like a new log entry, so "A\nB" is shown as "A?B".
        // Only the copy changes, because the drop needs the exact name.
        for (QChar& c : visivel)
            if (c.category() == QChar::Other_Control) c = u'?';
        return QString::fromUtf8(kTipos[tipo].nome) + u' ' + visivel;
    }
};

QList<Objeto> objetos(db::Database& banco) {
    db::Transaction t(banco, db::TransactionOptions::fromParams({"read_committed", "rec_version", "nowait", "read"}));
    db::Query q(t);
    q.prepare(QString::fromLatin1(kObjetos));
    q.execute();
    QList<Objeto> lista;
    while (q.next()) {
        Objeto o;
        o.tipo = q.value(0).toInt();
        // Only trailing blanks are cut; a leading one belongs to the name and must reach the
        // quoted DROP.
        QString nome = q.value(1).toString();
        while (nome.endsWith(u' ')) nome.chop(1);
        o.nome = nome;
        lista << o;
    }
    return lista;
}

void remove(db::Database& banco, const Objeto& o) {
    QString nome = o.nome;
    // Doubled quotes keep the name inside its quoted identifier: A"B is sent as "A""B".
    nome.replace(u'"', QStringLiteral("\"\""));
    db::Transaction t(banco, db::TransactionOptions::fromParams({"concurrency", "wait"}));
    db::Query::exec(t, QString::fromLatin1(kTipos[o.tipo].comando) + QStringLiteral(" \"") + nome + u'"');
    // Firebird finishes DDL work at commit, so a dependency error may surface here rather than in
    // exec; the caller's catch covers both.
    t.commit();
}

}  // namespace

bool Remove(const db::ConnectParams& banco, QString& restante) {
    restante.clear();
    const QString arquivo = banco.database;
    try {
        db::ConnectParams p = banco;
        // Must be set before attach, or a connect trigger would run while the database is being
        // opened to remove it.
        p.noDbTriggers = true;
        db::Database base;
        base.attach(p);
        // One object may need another gone first (a procedure that a
        // trigger calls): passes go on while each drops something.
        for (;;) {
            const QList<Objeto> lista = objetos(base);
            if (lista.isEmpty()) return true;
            QList<QPair<Objeto, QString>> falhas;
            for (const Objeto& o : lista) {
                try {
                    remove(base, o);
                    GravaLogErro(QStringLiteral("uDmMain - RestauraBackup - 003 - %1: removido da cópia restaurada, "
                                                "que o programa não define: %2")
                                     .arg(arquivo, o.descricao()));
                } catch (const db::DbError& e) {
                    falhas.append({o, e.message()});
                }
            }
            // With 3 objects and 1 failure the loop goes on, and the next pass retries that one;
            // its error text is dropped. Failures are logged only when the entire list failed.
            if (falhas.size() == lista.size()) {
                for (const auto& [o, texto] : falhas)
                    GravaLogErro(QStringLiteral("uDmMain - RestauraBackup - 004 - %1: não foi possível remover da "
                                                "cópia restaurada: %2 - %3")
                                     .arg(arquivo, o.descricao(), texto));
                restante = falhas.first().first.descricao();
                return false;
            }
        }
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uDmMain - RestauraBackup - 004 - %1: %2").arg(arquivo, e.message()));
        if (restante.isEmpty()) restante = QStringLiteral("a cópia restaurada não pôde ser aberta");
        return false;
    }
}

}  // namespace codigo_alheio
