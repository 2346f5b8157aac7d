// The consistency run markers that the establishment form writes when it
// is first shown in a run.
#include "foundation/cipher.h"
#include "foundation/dm_main.h"
#include "foundation/dm_simplificado.h"
#include "foundation/error_log.h"
#include "platform/db/db.h"

#include <QDate>

bool TDmSimplificado::GravaMarcasConsistencia(const QString& versao, const QString& estacao)
{
    const QStringList marcas{versao, QStringLiteral("A") + versao};
    // The markers are enciphered with a random first block: they are found
    // by deciphering every row.
    QStringList apagar{estacao};
    try {
        db::TransactionOptions leitura;
        leitura.readOnly = true;
        db::Transaction t(m_dm.ibDbMain(), leitura);
        t.start();
        db::Query q(t);
        q.prepare(QStringLiteral("select versao from logconsist"));
        q.execute();
        while (q.next()) {
            const QString v = q.value(0).toString();
            if (v == estacao)
                continue;
            QString erro;
            const QString texto = Decripta(v.trimmed(), &erro);
            if (erro.isEmpty() && marcas.contains(texto))
                apagar << v;
        }
        t.commit();
    } catch (const db::DbError& e) {
        GravaLogErro("UDmSimplificado - GravaMarcasConsistencia - 001 - " + e.message());
        return false;
    }
    bool ok = true;
    for (const QString& v : apagar)
        ok = ExecutaSQL(QStringLiteral("delete from logconsist where versao = ?"), {db::Value(v)}) && ok;
    const QString hoje = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    for (const QString& m : marcas)
        ok = ExecutaSQL(QStringLiteral("insert into logconsist (versao, data) values (?, ?)"),
                        {db::Value(Encripta(m)), db::Value(hoje)}) &&
             ok;
    return ok;
}
