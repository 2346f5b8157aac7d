// TdmMov: deletions on behalf of the register writers and the exclusion
// log LMORV035. Every value is a bound parameter; a table name comes only
// from the schema catalogue.
#include "movement/dm_mov.h"
#include "movement/exclusao_profissionais.h"

#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "foundation/system_functions.h"
#include "history/dm_historico.h"
#include "history/write_scope.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "records/referencias_profissional.h"
#include "schema/catalogue.h"

#include <QDate>

namespace {

// Deletes establishments, their rows in single tables, whole municipalities and unreferenced
// professionals, and records exclusions in LMORV035 for the next export. Each method works inside
// a WriteScope, which either has a transaction of its own or joins the one its caller began, so
// ExcluiMunicipio can run ExcluiEstabelecimento, and that in turn GravaExclusao, as one unit.
// Database errors are logged and gathered in a flag, and the flag handed to finish decides the
// outcome.
QStringList chaves(const TInfoExclusao& e)
{
    return {e.comp_chv1, e.comp_chv2, e.comp_chv3, e.comp_chv4, e.comp_chv5, e.comp_chv6, e.comp_chv7};
}

// The catalogue's name of a register table of the main database that holds
// rows of one establishment, or empty.
QString tabelaDeEstabelecimento(const QString& nome)
{
    const schema::Table* t = schema::table(schema::DatabaseId::Main, nome.trimmed());
    // The deletes filter on unidade_id, so a table without that column is refused, as is one
    // unknown to the catalogue or not in the register role.
    if (!t || t->role != schema::TableRole::Register || !t->column(QStringLiteral("UNIDADE_ID")))
        return {};
    return t->name;
}

}  // namespace

// Registers the keys in lista with the history module, then writes one LMORV035 row for entrada.
// That row is written only for table LMORV004 and only when gravaLog is set; otherwise the call
// can succeed without touching the log.
bool TdmMov::GravaExclusao(const TInfoExclusao& entrada, const QList<TInfoExclusao>& lista, bool emTransacao,
                           bool gravaLog)
{
    WriteScope escopo(m_dm, emTransacao);
    if (!escopo.begun()) {
        GravaLogErro("uDmMov 0030 " + escopo.beginError());
        return false;
    }
    // The history module is needed only when there are keys to register, so an empty list passes
    // without it.
    if (!lista.isEmpty() && !m_historico) {
        GravaLogErro(QStringLiteral("uDmMov 0030 módulo do histórico ausente"));
        escopo.finish(false, QStringLiteral("uDmMov 0030 "));
        return false;
    }
    // The first key that fails ends the call before the log row is written, and the scope is
    // finished as failed.
    for (const TInfoExclusao& k : lista) {
        if (!m_historico->RegistraChaveExclusao(TdmHistorico::kRegistra, k.no_tabela, chaves(k))) {
            escopo.finish(false, QStringLiteral("uDmMov 0030 "));
            return false;
        }
    }
    bool ok = true;
    if (entrada.no_tabela == QLatin1String("LMORV004") && gravaLog) {
        try {
            const QDate hoje = QDate::currentDate();
            // Status "2" makes the row pending: ExportaBase counts such rows of the competence,
            // which can justify an export even with no establishment selected, and turns them to
            // "3" once exported. The competence must therefore be filled in by the caller. The
            // second key holds the volume's serial number, not the caller's comp_chv2.
            db::Query::exec(m_dm.ibtUpdates(),
                            "insert into lmorv035 (no_tabela, comp_chv1, comp_chv2, comp_chv3, unidade_id, no_estab,"
                            " no_manten, no_prof, cod_mun, dt_process, dt_excl, usuario, statusmov, status, competencia)"
                            " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            {entrada.no_tabela, entrada.comp_chv1, NumeroSerieVolume("C"), entrada.comp_chv3,
                             entrada.unidade_id, entrada.no_estab, entrada.no_manten, entrada.no_prof,
                             entrada.cod_mun, hoje, hoje, escopo.usuario(), "1", "2", entrada.competencia});
        } catch (const db::DbError& e) {
            GravaLogErro("uDmMov 0030 " + e.message());
            ok = false;
        }
    }
    return escopo.finish(ok, QStringLiteral("uDmMov 0030 "));
}

// Deletes by register code when texto_14 is filled, which may reach several establishments, and
// otherwise by the single unidade_id. A failed log entry, lookup or delete makes the whole result
// false, though the remaining steps are still tried.
bool TdmMov::ExcluiEstabelecimento(const TInfoExclusao& entrada, bool transacaoPropria, bool gravaLog)
{
    WriteScope escopo(m_dm, !transacaoPropria);
    if (!escopo.begun()) {
        GravaLogErro("uDmMov 1010 " + escopo.beginError());
        return false;
    }
    // The exclusion is recorded first; the deletion goes on even when that failed.
    bool ok = GravaExclusao(entrada, {}, true, gravaLog);
    db::Transaction& t = m_dm.ibtUpdates();
    QStringList ids;
    // Trimming serves only the test for blank; the query compares the code exactly as it was
    // passed.
    if (!entrada.texto_14.trimmed().isEmpty()) {
        try {
            db::Query q(t);
            q.prepare("select distinct unidade_id from lmorv004 where kuve = ?");
            q.bind(0, entrada.texto_14);
            q.execute();
            while (q.next())
                ids << q.value(0).toString();
        } catch (const db::DbError& e) {
            GravaLogErro("uDmMov 1010 " + e.message());
            ok = false;
        }
    } else {
        ids << entrada.unidade_id;
    }
    // The child rows go with each row through the cascading foreign keys.
    for (const QString& id : ids) {
        // The error is caught for each id, so one failing delete does not keep the others from
        // being tried and logged.
        try {
            db::Query::exec(t, "delete from lmorv004 where unidade_id = ?", {id});
        } catch (const db::DbError& e) {
            GravaLogErro("uDmMov 1010 " + e.message());
            ok = false;
        }
    }
    return escopo.finish(ok, QStringLiteral("uDmMov 1010 "));
}

// The table name is checked before any transaction begins, so a refused name changes nothing. From
// then on the catalogue's spelling is used, never the caller's text.
bool TdmMov::ExcluiRegistrosUnidade(const QString& tabela, const QString& unidadeId, bool transacaoPropria)
{
    const QString nome = tabelaDeEstabelecimento(tabela);
    if (nome.isEmpty()) {
        GravaLogErro("uDmMov 00312 tabela sem registros de estabelecimento: " + tabela);
        return false;
    }
    WriteScope escopo(m_dm, !transacaoPropria);
    if (!escopo.begun()) {
        GravaLogErro("uDmMov 00312 " + escopo.beginError());
        return false;
    }
    db::Transaction& t = m_dm.ibtUpdates();
    bool ok = true;
    // Runs one statement, logs a failure under the given label and clears ok instead of throwing.
    // Later steps therefore still run unless they test ok themselves.
    auto executa = [&](const char* rotulo, const QString& sql, const QList<db::Value>& valores) {
        try {
            db::Query::exec(t, sql, valores);
        } catch (const db::DbError& e) {
            GravaLogErro(QString::fromLatin1(rotulo) + e.message());
            ok = false;
        }
    };
    // Teams and their members have dependent rows in other tables, so these two names take the
    // longer path first.
    const bool equipes = nome == QLatin1String("LMORV037") || nome == QLatin1String("LMORV038");
    if (equipes) {
        // Each member's hours and care rows go before the members, the
        // members before the teams.
        QList<QList<db::Value>> membros;
        // Members are read in full before the deletes, since their four key columns are the only
        // link used to reach the rows in lmorv043 and lmorv044, and the member rows themselves go
        // next.
        try {
            db::Query q(t);
            q.prepare("select cod_mun, cod_area, seq_equipe, prof_id from lmorv038 where unidade_id = ?");
            q.bind(0, unidadeId);
            q.execute();
            while (q.next())
                membros.append({q.value(0), q.value(1), q.value(2), q.value(3)});
        } catch (const db::DbError& e) {
            GravaLogErro("uDmMov 0037 " + e.message());
            ok = false;
        }
        const QString condicao = QStringLiteral(" where cod_mun = ? and cod_area = ? and seq_equipe = ? and prof_id = ?");
        for (const QList<db::Value>& membro : membros) {
            executa("uDmMov 0037 ", "delete from lmorv043" + condicao, membro);
            executa("uDmMov 0038 ", "delete from lmorv044" + condicao, membro);
        }
        executa("uDmMov 0039 ", QStringLiteral("delete from lmorv038 where unidade_id = ?"), {unidadeId});
        if (ok && nome == QLatin1String("LMORV037"))
            executa("uDmMov 00311 ", QStringLiteral("delete from lmorv037 where unidade_id = ?"), {unidadeId});
    }
    // A table name cannot be a bound parameter, so it is placed in the text; this relies on nome
    // having come from the catalogue. An earlier failure skips the step, as the scope will finish
    // as failed anyway.
    if (ok)
        executa("uDmMov 00312 ", QStringLiteral("delete from %1 where unidade_id = ?").arg(nome), {unidadeId});
    return escopo.finish(ok, QStringLiteral("uDmMov 00312 "));
}

// Deletes every coded establishment managed by the municipality in one transaction, so either all
// go or none. The municipality's own row is not touched.
bool TdmMov::ExcluiMunicipio(const QString& codMun)
{
    WriteScope escopo(m_dm, false);
    if (!escopo.begun()) {
        GravaLogErro("uDmMov 1011 " + escopo.beginError());
        return false;
    }
    // The codes are collected first, so that the deletions do not change lmorv004 under an open
    // query. A code found twice does no harm: the second pass selects no id.
    QStringList codigos;
    try {
        db::Query q(m_dm.ibtUpdates());
        q.prepare("select kuve from lmorv004 where unidade_id is not null and codmungest = ?");
        q.bind(0, codMun);
        q.execute();
        while (q.next())
            codigos << (q.value(0).isNull() ? QString() : q.value(0).toString());
    } catch (const db::DbError& e) {
        GravaLogErro("uDmMov 1011 " + e.message());
        return escopo.finish(false, QStringLiteral("uDmMov 1011 "));
    }
    bool ok = true;
    for (const QString& kuve : codigos) {
        // An establishment without a register code selects no id and stays.
        TInfoExclusao entrada;
        entrada.no_tabela = QStringLiteral("LMORV004");
        entrada.comp_chv1 = kuve;
        entrada.texto_14 = kuve;
        // The first false joins this transaction to the nested call, the second leaves LMORV035
        // without a row for the deletion. One failure stops the loop, because the rollback undoes
        // the earlier deletions too.
        if (!ExcluiEstabelecimento(entrada, false, false)) {
            ok = false;
            break;
        }
    }
    return escopo.finish(ok, QStringLiteral("uDmMov 1011 "));
}

bool movimento::ExcluiProfissionaisSemVinculo(TdmMain& dm, bool emTransacao, const QString& rotuloLog)
{
    // A professional that a structure of an establishment names is kept: his
    // deletion would take the establishment's rows with him.
    QString sql = QStringLiteral(
        "delete from lmorv018 p where not exists (select 1 from lmorv021 v where v.prof_id = p.prof_id)"
        " and not exists (select 1 from lmorv038 m where m.prof_id = p.prof_id)"
        " and not exists (select 1 from lmorv068 d where d.prof_id = p.prof_id)");
    // Adds one "not exists" for each catalogued structure, so a professional is deleted only if no
    // listed table names him. One with no row in lmorv021 but named by a single structure is kept.
    // Table and column names come from that list, not from input.
    for (const records::EstruturaComProfissional& e : records::EstruturasComProfissional())
        sql += QStringLiteral(" and not exists (select 1 from %1 r where r.%2 = p.prof_id)")
                   .arg(QLatin1String(e.tabela), QLatin1String(e.profissional));
    return runWrite(dm, emTransacao, rotuloLog, [&sql](db::Transaction& t) { db::Query::exec(t, sql); });
}

// Runs the shared deletion in a transaction of its own, under this class's log label.
bool TdmMov::ExcluiProfissionaisSemVinculo()
{
    return movimento::ExcluiProfissionaisSemVinculo(m_dm, false, QStringLiteral("uDmMov 0031 "));
}
