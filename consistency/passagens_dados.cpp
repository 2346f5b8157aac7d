// The statements of the full passes: counts, walks and the team status
// carried to establishments. Filters are bound lists, never SQL text.
#include "consistency/passagens_dados.h"

#include "consistency/contexto.h"
#include "consistency/dm_consist.h"
#include "consistency/passagens.h"
#include "foundation/desativacao.h"
#include "foundation/dm_main.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace consiste {

// The query is built on the transaction, so t must stay declared before q: members are built in
// that order and destroyed in reverse, the cursor going before its transaction.
struct CaminhadaPassagem::Impl {
    db::Transaction t;
    db::Query q;
    explicit Impl(db::Database& banco)
        : t(banco, db::TransactionOptions::fromParams({"concurrency", "nowait", "read"})), q(t)
    {
    }
};

// Starts the transaction, then binds the parameters by position: params.at(0) fills the first
// question mark of the text. A DbError thrown here leaves through the constructor, so the
// destructor below does not run and only the members of Impl clean up.
CaminhadaPassagem::CaminhadaPassagem(db::Database& banco, const QString& sql, const QList<db::Value>& params)
    : d(std::make_unique<Impl>(banco))
{
    d->t.start();
    d->q.prepare(sql);
    for (int i = 0; i < params.size(); ++i)
        d->q.bind(i, params.at(i));
    d->q.execute();
}

CaminhadaPassagem::~CaminhadaPassagem()
{
    // The cursor is closed before the commit. A DbError is swallowed because an exception leaving
    // a destructor ends the program; the walk only reads, so no stored result depends on this
    // commit.
    try {
        d->q.close();
        if (d->t.active())
            d->t.commit();
    } catch (const db::DbError&) {
    }
}

bool CaminhadaPassagem::proxima(QString& chave, bool& participa)
{
    if (!d->q.next())
        return false;
    chave = d->q.value(0).toString().trimmed();
    // A one-column walk marks every row as taking part. With a second column only "1" does, so a 0
    // from the case expression of CaminhaProfissionais gives false while the key is still
    // returned.
    participa = d->q.columnCount() < 2 || d->q.value(1).toString().trimmed() == "1";
    return true;
}

namespace {

// " and <coluna> in (?, ?...)" for a non-empty list.
QString emLista(const QString& coluna, const QStringList& valores, QList<db::Value>& params)
{
    // An empty list adds no condition, which is how a filter that names no place takes everything.
    if (valores.isEmpty())
        return {};
    QStringList marcas;
    // One mark and one parameter per value keep text and binding in step: two codes for
    // e.codmungest give " and e.codmungest in (?, ?)".
    for (const QString& v : valores) {
        marcas << "?";
        params << v;
    }
    return " and " + coluna + " in (" + marcas.join(", ") + ")";
}

// Must begin with the bare column name, because the callers put the alias "e." or "p." directly in
// front of it.
const char kPendente[] = "statusmov in ('1', '7')";
// %1 receives the name of the outer query's column, not a value, which ties the subquery to the
// row being tested.
const char kConvenioPuv[] = "select 1 from lmorv006 c where c.unidade_id = %1 and c.cod_conven = '01'";

// The establishments of a pass, as the where clause over alias e.
QString ondeEstabelecimentos(const FiltroPassagem& f, bool consistencia, QList<db::Value>& params)
{
    QString sql = desativacao::sqlAtivo(u"e");
    if (consistencia && f.modo != 3) {
        // An establishment with a failed team is not approved: the pass
        // takes it as pending (and marks it "1" before checking it).
        sql += QString(" and (e.") + kPendente +
               " or exists (select 1 from lmorv037 q where q.unidade_id = e.unidade_id and q.statusmov = '1'))";
        // Modes 1 and 2 split the pending set of mode 0 in two: a pending establishment falls in
        // exactly one of them.
        if (f.modo == 1)
            sql += " and exists (" + QString(kConvenioPuv).arg("e.unidade_id") + ")";
        else if (f.modo == 2)
            sql += " and not exists (" + QString(kConvenioPuv).arg("e.unidade_id") + ")";
    }
    // The municipality codes enter params before the establishment ids, in the order of their
    // marks in the text, because binding is by position.
    sql += emLista("e.codmungest", f.municipios, params);
    sql += emLista("e.unidade_id", f.estabelecimentos, params);
    return sql;
}

// A bond of professional p at an establishment of the filter's places;
// empty when the filter names none.
QString vinculoNoLocal(const FiltroPassagem& f, QList<db::Value>& params)
{
    if (f.municipios.isEmpty() && f.estabelecimentos.isEmpty())
        return {};
    return "exists (select 1 from lmorv021 v join lmorv004 l on l.unidade_id = v.unidade_id "
           "where v.prof_id = p.prof_id" +
           emLista("l.codmungest", f.municipios, params) + emLista("l.unidade_id", f.estabelecimentos, params) + ")";
}

// The professionals of a consistency mode, as the where clause over alias p.
QString ondeProfissionaisModo(const FiltroPassagem& f)
{
    // The callers put this text after "where", so mode 3 needs a condition that is true and not an
    // empty text.
    if (f.modo == 3)
        return "1 = 1";
    QString sql = QString("p.") + kPendente;
    const QString puv = "select 1 from lmorv021 v join lmorv006 c on c.unidade_id = v.unidade_id "
                        "where v.prof_id = p.prof_id and c.cod_conven = '01'";
    if (f.modo == 1)
        sql += " and exists (" + puv + ")";
    else if (f.modo == 2)
        sql += " and not exists (" + puv + ")";
    return sql;
}

int conta(Contexto& ctx, const QString& sql, const QList<db::Value>& params)
{
    // Counts run on the read transaction of the call and not on a walk's snapshot, so a base
    // changed in between can make a count differ from its walk.
    db::Query q(ctx.leitura());
    q.prepare(sql);
    for (int i = 0; i < params.size(); ++i)
        q.bind(i, params.at(i));
    q.execute();
    const int n = q.next() ? q.value(0).toInt() : 0;
    q.close();
    return n;
}

}  // namespace

int TdmConsist::ContaEstabelecimentosAtivos()
{
    return conta(m_ctx, "select count(*) from lmorv004 e where " + desativacao::sqlAtivo(u"e"), {});
}

// Uses the same clause as CaminhaEstabelecimentos, so that the count fits the rows the walk
// returns.
int TdmConsist::ContaEstabelecimentosPassagem(const FiltroPassagem& filtro, bool consistencia)
{
    QList<db::Value> params;
    const QString onde = ondeEstabelecimentos(filtro, consistencia, params);
    return conta(m_ctx, "select count(*) from lmorv004 e where " + onde, params);
}

std::unique_ptr<CaminhadaPassagem> TdmConsist::CaminhaEstabelecimentos(const FiltroPassagem& filtro, bool consistencia)
{
    QList<db::Value> params;
    const QString onde = ondeEstabelecimentos(filtro, consistencia, params);
    return std::make_unique<CaminhadaPassagem>(m_ctx.dm().ibDbMain(),
                                               "select e.unidade_id from lmorv004 e where " + onde + " order by 1",
                                               params);
}

int TdmConsist::ContaProfissionais()
{
    return conta(m_ctx, "select count(*) from lmorv018", {});
}

int TdmConsist::ContaProfissionaisPassagem(const FiltroPassagem& filtro, bool consistencia)
{
    QList<db::Value> params;
    QString onde;
    // A consistency count leaves the places out, because the matching walk also returns the
    // professionals outside them, with participa false. With 500 pending professionals, 80 of them
    // bonded to the place, the count is 500.
    if (consistencia) {
        onde = ondeProfissionaisModo(filtro);
    } else {
        onde = vinculoNoLocal(filtro, params);
        if (onde.isEmpty())
            onde = "1 = 1";
    }
    return conta(m_ctx, "select count(*) from lmorv018 p where " + onde, params);
}

std::unique_ptr<CaminhadaPassagem> TdmConsist::CaminhaProfissionais(const FiltroPassagem& filtro, bool consistencia)
{
    QList<db::Value> params;
    QString sql;
    const QString local = vinculoNoLocal(filtro, params);
    // The place becomes a second column here and a condition in the other branch. Its marks are
    // the only ones in the statement, since the mode clause has none, so params holds nothing
    // else.
    if (consistencia) {
        sql = "select p.prof_id" + (local.isEmpty() ? QString() : ", case when " + local + " then 1 else 0 end") +
              " from lmorv018 p where " + ondeProfissionaisModo(filtro);
    } else {
        sql = "select p.prof_id from lmorv018 p where " + (local.isEmpty() ? QString("1 = 1") : local);
    }
    return std::make_unique<CaminhadaPassagem>(m_ctx.dm().ibDbMain(), sql + " order by 1", params);
}

}  // namespace consiste
