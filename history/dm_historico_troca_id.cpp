// TdmHistorico: renumbering an establishment's id in the history database.
#include "history/dm_historico.h"

#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"

namespace {

// The versioned tables that carry the establishment id, and the central
// unit of the mobile units.
struct Coluna {
    const char* tabela;
    const char* coluna;
};
const Coluna kColunas[] = {
    {"LMORV002", "UNIDADE_ID"}, {"LMORV004", "UNIDADE_ID"}, {"LMORV006", "UNIDADE_ID"}, {"LMORV007", "UNIDADE_ID"},
    {"LMORV008", "UNIDADE_ID"}, {"LMORV009", "UNIDADE_ID"}, {"LMORV012", "UNIDADE_ID"}, {"LMORV013", "UNIDADE_ID"},
    {"LMORV014", "UNIDADE_ID"}, {"LMORV015", "UNIDADE_ID"}, {"LMORV019", "UNIDADE_ID"}, {"LMORV020", "UNIDADE_ID"},
    {"LMORV021", "UNIDADE_ID"}, {"LMORV027", "UNIDADE_ID"}, {"LMORV032", "UNIDADE_ID"}, {"LMORV034", "UNIDADE_ID"},
    {"LMORV037", "UNIDADE_ID"}, {"LMORV038", "UNIDADE_ID"}, {"LMORV039", "UNIDADE_ID"}, {"LMORV045", "UNIDADE_ID"},
    {"LMORV046", "UNIDADE_ID"}, {"LMORV047", "UNIDADE_ID"}, {"LMORV051", "UNIDADE_ID"}, {"LMORV052", "UNIDADE_ID"},
    {"LMORV053", "UNIDADE_ID"}, {"LMORV056", "UNIDADE_ID"}, {"LMORV058", "UNIDADE_ID"}, {"LMORV059", "UNIDADE_ID"},
    {"LMORV065", "UNIDADE_ID"}, {"LMORV066", "UNIDADE_ID"}, {"LMORV067", "UNIDADE_ID"}, {"LMORV068", "UNIDADE_ID"},
    {"LMORV069", "UNIDADE_ID"}, {"LMORV072", "UNIDADE_ID"}, {"LMORV073", "UNIDADE_ID"}, {"LMORV074", "UNIDADE_ID"},
    {"LMORV075", "UNIDADE_ID"}, {"LMORV077", "UNIDADE_ID"}, {"LMORV078", "UNIDADE_ID"}, {"LMORV079", "UNIDADE_ID"},
    {"LMORV080", "UNIDADE_ID"}, {"LMORV081", "UNIDADE_ID"}, {"LMORV081", "UNIDADE_ID_CENTRAL"},
    {"LMORV082", "UNIDADE_ID"}, {"LMORV083", "UNIDADE_ID"}, {"LMORV084", "UNIDADE_ID"}, {"LMORV085", "UNIDADE_ID"},
    {"LMORV086", "UNIDADE_ID"}, {"LMORV087", "UNIDADE_ID"}, {"LMORV091", "UNIDADE_ID"}, {"LMORV092", "UNIDADE_ID"},
};

}  // namespace

bool TdmHistorico::TrocaUnidadeId(const QString& anterior, const QString& nova)
{
    m_lista.clear();
    for (const Coluna& c : kColunas)
        m_lista << QStringLiteral("update %1 set %2 = :p1 where %2 = :p2")
                       .arg(QLatin1String(c.tabela), QLatin1String(c.coluna));

    db::Transaction& t = m_dm.ibtHistoricoUpd();
    try {
        if (!t.active())
            t.start();
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("udmHistorico 2796 ") + e.message());
        return false;
    }
    bool ok = true;
    for (const QString& sql : m_lista) {
        try {
            db::Query q(t);
            q.prepare(sql);
            q.bind(QStringLiteral("p1"), nova);
            q.bind(QStringLiteral("p2"), anterior);
            q.execute();
        } catch (const db::DbError& e) {
            GravaLogErro(QStringLiteral("udmHistorico 2796 ") + sql + u'\r' + e.message());
            ok = false;
        }
    }
    try {
        if (ok)
            t.commit();
        else
            t.rollback();
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("udmHistorico 2796 ") + e.message());
        try {
            if (t.active())
                t.rollback();
        } catch (const db::DbError&) {
        }
        return false;
    }
    return ok;
}
