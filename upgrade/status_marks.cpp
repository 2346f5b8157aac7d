#include "upgrade/status_marks.h"

#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "history/write_scope.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"

#include <QDateTime>

namespace {

bool marca(TdmMain& dm, bool emTransacao, const QString& rotulo, const QString& sql,
           const QList<db::Value>& valores)
{
    return runWrite(dm, emTransacao, rotulo, [&](db::Transaction& t) { db::Query::exec(t, sql, valores); });
}

}  // namespace

bool GravaDtValidacao(TdmMain& dm, const QString& unidadeId, bool emTransacao)
{
    // The stamp is the wall-clock moment to the second, as the text it
    // replaces ("dd/mm/yyyy hh:nn:ss") held it.
    QDateTime agora = QDateTime::currentDateTime();
    agora.setTime(QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
    return marca(dm, emTransacao, QStringLiteral("uDmMain 12258 "),
                 QStringLiteral("update lmorv004 set dt_validacao = ? where unidade_id = ?"),
                 {agora, unidadeId.trimmed()});
}

bool GravaStatusMovEquipes(TdmMain& dm, const QString& unidadeId, const QString& status, bool emTransacao)
{
    if (unidadeId.isEmpty())
        return marca(dm, emTransacao, QStringLiteral("uDmMain 9328 "),
                     QStringLiteral("update lmorv037 set statusmov = ?"), {status});
    return marca(dm, emTransacao, QStringLiteral("uDmMain 9328 "),
                 QStringLiteral("update lmorv037 set statusmov = ? where unidade_id = ?"), {status, unidadeId});
}

bool GravaStatusMov_LMORV037(TdmMain& dm, bool emTransacao)
{
    return marca(dm, emTransacao, QStringLiteral("uDmMain - GravaStatusMov_LMORV037 - 001 "),
                 QStringLiteral("update lmorv037 set statusmov = '1'"), {});
}

bool GravaStatusMov_LMORV004_ComEquipes(TdmMain& dm, bool emTransacao)
{
    const QString rotulo = QStringLiteral("uDmMov - GravaStatusMov_LMORV004_ComEquipes - 001 ");
    WriteScope escopo(dm, emTransacao);
    if (!escopo.begun()) {
        GravaLogErro(rotulo + escopo.beginError());
        return false;
    }
    bool ok = true;
    try {
        QList<db::Value> codigos;
        {
            db::Query q(dm.TransacaoEscrita());
            q.prepare(QStringLiteral("select distinct e.kuve from lmorv037 t"
                                     " join lmorv004 e on e.unidade_id = t.unidade_id"));
            q.execute();
            while (q.next())
                codigos << q.value(0);
        }
        db::Query marcaEstab(dm.TransacaoEscrita());
        marcaEstab.prepare(QStringLiteral("update lmorv004 set statusmov = '1' where kuve = ?"));
        for (const db::Value& kuve : codigos) {
            try {
                marcaEstab.bind(0, kuve);
                marcaEstab.execute();
            } catch (const db::DbError& e) {
                GravaLogErro(rotulo + e.message());
                ok = false;
            }
        }
    } catch (const db::DbError& e) {
        GravaLogErro(rotulo + e.message());
        ok = false;
    }
    return escopo.finish(ok, rotulo);
}
