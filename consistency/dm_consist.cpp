// TdmConsist: the findings, statuses, lock rows, markers and catalogue.
#include "consistency/dm_consist.h"

#include "consistency/leitura_linhas.h"

#include "consistency/catalogo_mensagens.h"
#include "consistency/contexto.h"
#include "consistency/relatorio_criticas.h"
#include "foundation/desativacao.h"
#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QDate>

namespace consiste {

namespace {

// Rolls back a transaction left active by a failed step.
void desfaz(db::Transaction& t)
{
    // This runs inside catch handlers, so a failing rollback is swallowed: an exception leaving
    // here would replace the error that the caller is about to log.
    try {
        if (t.active())
            t.rollback();
    } catch (const db::DbError&) {
    }
}

// A transaction that is already active is joined rather than started again, so the commit that
// follows also commits whatever was pending in it.
void inicia(db::Transaction& t)
{
    if (!t.active())
        t.start();
}

// "mm/dd/yyyy", month first, as LOGCONSIST keeps its dates.
QString hojeMesDia()
{
    // In Qt's format capital MM is the month, so the fifth of March is stored as 03/05 followed by
    // the year. The text does not sort by date.
    return QDate::currentDate().toString("MM/dd/yyyy");
}

}  // namespace

// Runs the work as one unit on the shared update transaction: it is committed as a whole, or
// rolled back and answered with false. The work reports failure by throwing db::DbError, the only
// exception caught here. It must not call a method that itself goes through emTransacao, whose
// commit would end this transaction halfway; that is why the helpers used inside take the
// transaction as a parameter.
bool TdmConsist::emTransacao(const QString& rotulo, const std::function<void(db::Transaction&)>& trabalho)
{
    db::Transaction& t = m_ctx.atualizacao();
    try {
        inicia(t);
        trabalho(t);
        t.commit();
        return true;
    } catch (const db::DbError& e) {
        desfaz(t);
        // An empty label means that the caller does its own logging, or wants none.
        if (!rotulo.isEmpty())
            GravaLogErro(rotulo + e.message());
        return false;
    }
}

TdmConsist::TdmConsist(Contexto& contexto) : m_ctx(contexto) {}

TdmConsist::~TdmConsist() = default;

// Statements are cached per transaction and exact SQL text, so values belong in parameters: a text
// with a value in it would add one entry per value. Each Query sits behind its own pointer, so the
// returned reference stays good while the cache grows.
db::Query& TdmConsist::preparada(db::Transaction& t, const QString& sql)
{
    std::unique_ptr<db::Query>& q = m_preparadas[{&t, sql}];
    if (!q) {
        // The query is prepared before it enters the cache. If prepare throws, the slot stays null
        // and the next call tries again instead of finding a half-made statement.
        auto nova = std::make_unique<db::Query>(t);
        nova->prepare(sql);
        q = std::move(nova);
    }
    return *q;
}

// Binds by position from 0, so the parameters must come in the order of the question marks, one
// for each. The cached statement is reused, and a missing parameter would not be noticed here.
void TdmConsist::executa(db::Transaction& t, const QString& sql, const QList<db::Value>& params)
{
    db::Query& q = preparada(t, sql);
    for (int i = 0; i < params.size(); ++i)
        q.bind(i, params.at(i));
    q.execute();
}

// Commits on its own, so it cannot be a step of a larger unit of work. The empty label keeps a
// failure out of the log: the caller learns of it only through false.
bool TdmConsist::ExecutaSqlConsist(const QString& sql, const QList<db::Value>& params)
{
    return emTransacao({}, [&](db::Transaction& t) { db::Query::exec(t, sql, params); });
}

// Neither starts nor commits, so the row lives or dies with the caller's transaction. Only
// identifica is cut, to its first 60 characters; the other fields are bound at full length.
void TdmConsist::InsereCritica(db::Transaction& t, const TTRMORV02& c)
{
    executa(t,
                    "insert into trmorv02 (unidade_id, nome_mod, campo, status, ocorrencia, identifica, unidade_no) "
                    "values (?, ?, ?, ?, ?, ?, ?)",
                    {c.unidade_id, c.nome_mod, c.campo, c.status, c.ocorrencia, c.identifica.left(60), c.unidade_no});
}

// Each call is its own transaction. To store several findings together with a deletion or a
// status, use GravaProfissional or GravaEstabelecimento, which keep them in one.
bool TdmConsist::GravaCritica(const TTRMORV02& critica)
{
    return emTransacao("Consiste - GravaCritica - ", [&](db::Transaction& t) { InsereCritica(t, critica); });
}

EscopoCriticas EscopoCriticas::DoEstabelecimento(const QString& unidadeId)
{
    // With soDoRegistro set, apaga takes its first branch: the rows of this establishment go, but
    // those of its professionals (MOD_PROF) stay.
    EscopoCriticas e;
    e.estabelecimentos = e.especifico = e.soDoRegistro = true;
    e.unidadeId = unidadeId;
    return e;
}

EscopoCriticas EscopoCriticas::DoProfissional(const QString& profId)
{
    // Here the key is the professional's id, which the findings keep in unidade_no, so his rows go
    // for every establishment at once.
    EscopoCriticas e;
    e.profissionais = e.especifico = e.soDoRegistro = true;
    e.profId = profId;
    return e;
}

// Turns the scope's flags into one delete, or none when no branch fits. The branches are tested
// from narrow to wide and their order matters: the one that empties the table is reached only
// after especifico has been ruled out. The table name goes into the SQL text and must therefore be
// a constant of the code.
void TdmConsist::apaga(db::Transaction& t, const EscopoCriticas& e, const char* tabela)
{
    const QString base = QString("delete from ") + tabela;
    if (e.soDoRegistro) {
        // One record's rows; a record without its key has none.
        if (e.estabelecimentos && !e.unidadeId.trimmed().isEmpty())
            executa(t, base + " where unidade_id = ? and coalesce(nome_mod, '') <> 'MOD_PROF'", {e.unidadeId});
        else if (e.profissionais && !e.profId.trimmed().isEmpty())
            executa(t, base + " where unidade_no = ? and nome_mod = 'MOD_PROF'", {e.profId});
    } else if (e.estabelecimentos && e.especifico) {
        // Without soDoRegistro the whole establishment is meant, so its professionals' rows go
        // too.
        executa(t, base + " where unidade_id = ?", {e.unidadeId});
    } else if (e.estabelecimentos && e.profissionais) {
        // Both kinds and nothing specific: the table is emptied.
        executa(t, base);
    } else if (e.estabelecimentos) {
        // Warnings have only the two modules; findings also have the teams'.
        executa(t, base + (QLatin1String(tabela) == "trmorv05"
                               ? " where nome_mod = 'MOD_BAS' or coalesce(unidade_id, '') = ''"
                               : " where nome_mod <> 'MOD_PROF' or coalesce(unidade_id, '') = ''"));
    } else if (e.profissionais && !e.especifico) {
        // The professionals' rows of the whole base; rows of other modules stay.
        executa(t, base + " where nome_mod = 'MOD_PROF'");
    } else if (e.profissionais && e.profId.isEmpty()) {
        // A specific scope without a professional's id means the professionals of one
        // establishment.
        executa(t, base + " where nome_mod = 'MOD_PROF' and unidade_id = ?", {e.unidadeId});
    } else if (e.profissionais) {
        // One professional, found by his id alone; unlike the soDoRegistro branch, nome_mod is not
        // tested.
        executa(t, base + " where unidade_no = ?", {e.profId});
    }
}

bool TdmConsist::ApagaCriticas(const EscopoCriticas& escopo)
{
    return emTransacao("Consiste - ApagaCriticas - ", [&](db::Transaction& t) { apaga(t, escopo); });
}

// Deletes rows whose record is gone. On the establishment side a deactivated establishment counts
// as gone, because the subquery accepts active ones only, and a row with a null nome_mod is
// treated as an establishment's through coalesce. On the professional side the id is compared with
// unidade_no, where the MOD_PROF rows keep it.
bool TdmConsist::ApagaSemRegistro(bool estabelecimentos, bool advertencias)
{
    const QString tabela = advertencias ? QStringLiteral("trmorv05") : QStringLiteral("trmorv02");
    const QString sql =
        estabelecimentos
            ? "delete from " + tabela + " c where coalesce(c.nome_mod, '') <> 'MOD_PROF' and not exists "
                  "(select 1 from lmorv004 e where e.unidade_id = c.unidade_id and " + desativacao::sqlAtivo(u"e") + ")"
            : "delete from " + tabela + " c where c.nome_mod = 'MOD_PROF' and not exists "
                  "(select 1 from lmorv018 p where p.prof_id = c.unidade_no)";
    return emTransacao("Consiste - ApagaSemRegistro - ", [&](db::Transaction& t) { executa(t, sql); });
}

// Readies one establishment for a new check: it is marked '1' if one of its teams has status '1',
// and its own findings are deleted, both or neither. GravaEstabelecimento deletes nothing, so old
// findings have to be removed by a step such as this one.
bool TdmConsist::PreparaEstabelecimentoPassagem(const QString& unidadeId)
{
    return emTransacao("Consiste - PreparaEstabelecimentoPassagem - ", [&](db::Transaction& t) {
        // The coalesce is needed because in SQL a null status compared with <> is neither true nor
        // false, and the row would be skipped.
        executa(t, "update lmorv004 e set e.statusmov = '1' where e.unidade_id = ? and coalesce(e.statusmov, '') <> '1' "
                   "and exists (select 1 from lmorv037 q where q.unidade_id = e.unidade_id and q.statusmov = '1')",
                {unidadeId});
        apaga(t, EscopoCriticas::DoEstabelecimento(unidadeId));
    });
}

// Only status '1' spreads from the professional to his establishments. Any other value changes his
// own row alone, so an establishment marked through him is not cleared from here.
void TdmConsist::statusProfissional(db::Transaction& t, const QString& profId, const QString& status)
{
    executa(t, "update lmorv018 set statusmov = ? where prof_id = ?", {status, profId});
    // A professional with findings makes every active establishment where he
    // has a bond not approved as well.
    if (status == "1")
        executa(t,
                        "update lmorv004 set statusmov = '1' where " + desativacao::sqlAtivo() + " "
                        "and unidade_id in (select unidade_id from lmorv021 where prof_id = ?)",
                        {profId});
}

// Replaces the findings of the scope and sets the professional's status in one transaction, so a
// failure leaves the former findings and status in place. An empty status leaves the statuses
// untouched.
bool TdmConsist::GravaProfissional(const EscopoCriticas& escopo, const QList<TTRMORV02>& criticas,
                                   const QString& profId, const QString& status)
{
    return emTransacao("uDmMain 008 ", [&](db::Transaction& t) {
        // The deletion comes first: after the inserts it would take the new rows with it, and
        // without it a second run would store the same findings twice.
        apaga(t, escopo);
        for (const TTRMORV02& c : criticas) {
            if (c.ocorrencia.isEmpty())
                continue;  // the rule set's placeholder entry is no finding
            InsereCritica(t, c);
        }
        if (!status.isEmpty())
            statusProfissional(t, profId, status);
    });
}

// Stores the outcome of one establishment: its status, that of its bonds and the findings, all or
// none. Findings are added to those already stored, so calling it twice without a deletion in
// between doubles them. An empty statusEstab skips the establishment's status, while
// statusVinculos is written in any case.
bool TdmConsist::GravaEstabelecimento(const QString& unidadeId, const QString& statusEstab,
                                      const QString& statusVinculos, const QList<TTRMORV02>& criticas)
{
    return emTransacao("uDmMain 005 ", [&](db::Transaction& t) {
        if (!statusEstab.isEmpty())
            executa(t, "update lmorv004 set statusmov = ? where unidade_id = ? and " + desativacao::sqlAtivo(),
                    {statusEstab, unidadeId});
        // The status is bound twice, once as the new value and once to pass over bonds that
        // already have it. Bonds whose occupation is not in nmorv026 are left as they are.
        executa(t,
                "update lmorv021 v set v.statusmov = ? where coalesce(v.statusmov, '') <> ? and v.unidade_id = ? "
                "and exists (select 1 from nmorv026 c where c.cod_cbo = v.cod_cbo)",
                {statusVinculos, statusVinculos, unidadeId});
        for (const TTRMORV02& c : criticas)
            if (!c.ocorrencia.isEmpty())
                InsereCritica(t, c);
    });
}

// A team's findings carry the team's key in the status column, so a key narrows the search to that
// team; without one, any finding of the establishment counts. A database error is not caught here
// and reaches the caller.
bool TdmConsist::ExisteCritica(const QString& unidadeId, const QString& chaveEquipe)
{
    if (chaveEquipe.isEmpty())
        return existe("select unidade_id from trmorv02 where unidade_id = ?", {unidadeId});
    return existe("select unidade_id from trmorv02 where unidade_id = ? and status = ?", {unidadeId, chaveEquipe});
}

// The two ids narrow the update independently: one gives the bonds of an establishment or of a
// professional, both give the bonds between the two. With both empty, the bonds of the whole base
// are updated.
bool TdmConsist::AtualizaStatusVinculo(const QString& unidadeId, const QString& profId, const QString& status)
{
    return emTransacao("uDmMain 005 ", [&](db::Transaction& t) {
        // Bonds whose occupation has no national row keep their status.
        QString sql = "update lmorv021 v set v.statusmov = ? where coalesce(v.statusmov, '') <> ? "
                      "and exists (select 1 from nmorv026 c where c.cod_cbo = v.cod_cbo)";
        // The first two values serve the set and the comparison; the ids must follow in the order
        // in which their conditions are appended.
        QList<db::Value> params{status, status};
        if (!unidadeId.isEmpty()) {
            sql += " and v.unidade_id = ?";
            params << unidadeId;
        }
        if (!profId.isEmpty()) {
            sql += " and v.prof_id = ?";
            params << profId;
        }
        db::Query::exec(t, sql, params);
    });
}

// ExecutaSqlConsist is silent on failure, so the error is logged here with the establishment's id.
// True means that the update ran, not that a row matched: an inactive establishment keeps its
// status and the answer is still true.
bool TdmConsist::AtualizaStatusEstab(const QString& unidadeId, const QString& status)
{
    if (ExecutaSqlConsist("update lmorv004 set statusmov = ? where unidade_id = ? and " + desativacao::sqlAtivo(),
                          {status, unidadeId}))
        return true;
    GravaLogErro("uDmMain 3539 " + unidadeId);
    return false;
}

// ---- lock and markers ---------------------------------------------------------------

bool TdmConsist::GravaTravaMaquina()
{
    // The lock is a row whose versao holds the station's name. It does not look for an existing
    // row first; TravaMaquinaExiste answers that.
    return ExecutaSqlConsist("insert into logconsist (versao, data) values (?, ?)", {m_ctx.estacao(), hojeMesDia()});
}

bool TdmConsist::ApagaTravaMaquina()
{
    // Removes only the rows under this station's name; the markers and the rows of other stations
    // in the same table stay.
    return ExecutaSqlConsist("delete from logconsist where versao = ?", {m_ctx.estacao()});
}

// Three answers: locked, not locked, and unknown when the table could not be read. Test
// has_value() before the value, since an optional holding false is itself true in a condition.
std::optional<bool> TdmConsist::TravaMaquinaExiste()
{
    try {
        return existe("select versao from logconsist where versao = ?", {m_ctx.estacao()});
    } catch (const db::DbError& e) {
        GravaLogErro("Consiste - LOGCONSIST - " + e.message());
        return std::nullopt;
    }
}

// Locks and markers share LOGCONSIST, so only this station's own lock is left out. Another
// station's lock row comes back among the markers, and the caller has to tell them apart by their
// text. No value means that the table could not be read, an empty list that nothing else is there.
std::optional<QStringList> TdmConsist::VersoesMarcas()
{
    try {
        QStringList versoes;
        for (const QStringList& l : linhas("select versao from logconsist", {}))
            if (l.value(0) != m_ctx.estacao())
                versoes << l.value(0);
        return versoes;
    } catch (const db::DbError& e) {
        GravaLogErro("Consiste - LOGCONSIST - " + e.message());
        return std::nullopt;
    }
}

// The marker goes into the same column as the lock's station name and is stored exactly as given,
// so VersoesMarcas returns it in the same form.
bool TdmConsist::GravaMarca(const QString& versaoCifrada)
{
    return ExecutaSqlConsist("insert into logconsist (versao, data) values (?, ?)", {versaoCifrada, hojeMesDia()});
}

// ---- catalogue ------------------------------------------------------------------------

int TdmConsist::ContaMensagens()
{
    // An empty catalogue gives 0 and a failed read -1, so a caller that reloads on 0 does not
    // mistake a database error for an empty table.
    try {
        const QList<QStringList> l = linhas("select count(*) as total from mensagem", {});
        return l.isEmpty() ? 0 : l.first().value(0).toInt();
    } catch (const db::DbError& e) {
        GravaLogErro("Consiste - MENSAGEM - " + e.message());
        return -1;
    }
}

// Replaces the whole catalogue in one transaction: if one row fails, the deletion is undone too
// and the former messages remain. erro is written only on failure. Inside this method the name
// linhas is the parameter, not the reading method.
bool TdmConsist::RecarregaMensagens(std::span<const LinhaCatalogo> linhas, QString& erro)
{
    QString codigo;
    QString falha;
    const bool ok = emTransacao({}, [&](db::Transaction& t) {
        db::Query::exec(t, "delete from mensagem");
        db::Query ins(t);
        ins.prepare("insert into mensagem (cod_mens, mensagem, descricao) values (?, ?, ?)");
        for (const LinhaCatalogo& l : linhas) {
            codigo = QString::fromUtf8(l.codigo);
            ins.bind(0, codigo);
            ins.bind(1, QString::fromUtf8(l.mensagem));
            ins.bind(2, QString::fromUtf8(l.descricao));
            try {
                ins.execute();
            } catch (const db::DbError& e) {
                // emTransacao answers only with false, so the code of the failing row and the
                // database's message are kept here; the exception is then thrown on to make it
                // roll back.
                falha = codigo + " - " + e.message();
                throw;
            }
        }
    });
    if (!ok) {
        // falha is still empty when the error came outside a row's insert, as in the delete, the
        // prepare or the commit; then just the table is named.
        erro = falha.isEmpty() ? QStringLiteral("MENSAGEM") : falha;
        GravaLogErro("Consiste - RecarregaMensagens - " + erro);
    }
    return ok;
}

// ---- records ----------------------------------------------------------------------------

TProfissional TdmConsist::CarregaProfissionalId(const QString& profId)
{
    // No success flag is returned: the record starts out blank, and a caller can judge only by its
    // contents whether something was loaded.
    TProfissional p;
    m_ctx.consultas().CarregaProfissional(profId, QString(), true, false, p);
    return p;
}

TEstabelecimento TdmConsist::CarregaEstabelecimentoId(const QString& unidadeId)
{
    TEstabelecimento e;
    m_ctx.consultas().CarregaEstabelecimento(unidadeId, 0, e);
    return e;
}

// Distinct lists a professional once however many bonds he has here, and the join drops bonds
// whose professional has no record. With soAConsistir only those with status '1' or '7' remain.
// The text put in for %1 is one of two constants, so at most two statements are cached.
QStringList TdmConsist::profissionaisDoEstab(const QString& unidadeId, bool soAConsistir)
{
    QStringList ids;
    for (const QStringList& l : linhas(QString("select distinct v.prof_id from lmorv021 v join lmorv018 p on p.prof_id = v.prof_id "
                                               "where v.unidade_id = ?%1 order by 1")
                                           .arg(soAConsistir ? " and p.statusmov in ('1', '7')" : ""),
                                       {unidadeId}))
        ids << l.value(0);
    return ids;
}

QStringList TdmConsist::ProfissionaisAConsistir(const QString& unidadeId)
{
    return profissionaisDoEstab(unidadeId, true);
}

QStringList TdmConsist::ProfissionaisDoEstabelecimento(const QString& unidadeId)
{
    return profissionaisDoEstab(unidadeId, false);
}

// Joins the ids with a dash before each one: two establishments A and B give "-A-B", none gives an
// empty text. An empty unidadeId searches the whole base.
QString TdmConsist::EstabsComCboEspecial(const QString& unidadeId)
{
    QString sql = "select distinct unidade_id from lmorv021 "
                  "where cod_cbo in ('1999A1', '1999A2', '223119', '223150', '991410')";
    QList<db::Value> params;
    if (!unidadeId.isEmpty()) {
        sql += " and unidade_id = ?";
        params << unidadeId;
    }
    QString texto;
    for (const QStringList& l : linhas(sql, params))
        texto += "-" + l.value(0);
    return texto;
}

// ---- lookups ------------------------------------------------------------------------------

bool TdmConsist::existe(const QString& sql, const QList<db::Value>& params)
{
    // One row settles the question, so reading stops at the first.
    return !linhas(sql, params, 1).isEmpty();
}

// The way to the database for this class's lookups. It reads through leitura() while the writes go
// through atualizacao(), and it lets db::DbError pass to the caller. The rows come back as a
// finished list, so the same cached statement may be run again while a caller is still looping
// over the result.
QList<QStringList> TdmConsist::linhas(const QString& sql, const QList<db::Value>& params, int maximo)
{
    return LeLinhas(preparada(m_ctx.leitura(), sql), params, maximo);
}

// An unknown establishment has no row and therefore gives false, the same as one of another type.
bool TdmConsist::EstabelecimentoDeTipo(const QString& unidadeId, const QStringList& tipos)
{
    for (const QStringList& l : linhas("select tp_unid_id from lmorv004 where unidade_id = ?", {unidadeId}))
        if (tipos.contains(l.value(0)))
            return true;
    return false;
}

bool TdmConsist::EstabelecimentoAtivo(const QString& unidadeId)
{
    return existe("select unidade_id from lmorv004 where unidade_id = ? and " + desativacao::sqlAtivo(),
                  {unidadeId});
}

// An empty answer can mean an unknown establishment or one without a name; the two are not told
// apart.
QString TdmConsist::NomeFantasia(const QString& unidadeId)
{
    const QList<QStringList> l = linhas("select nome_fanta from lmorv004 where unidade_id = ?", {unidadeId});
    return l.isEmpty() ? QString() : l.first().value(0);
}

// No value means that the CPF has no row in nmorv089; a row with a blank municipality still gives
// a value, an empty text.
std::optional<QString> TdmConsist::MunicipioPrograma(const QString& cpf)
{
    const QList<QStringList> l = linhas("select co_municipio from nmorv089 where nu_cpf = ?", {cpf});
    if (l.isEmpty())
        return std::nullopt;
    return l.first().value(0);
}

// Returns the establishment of one team membership, outside excetoMunicipio if that is given. The
// query has no order, so with several memberships it is up to the database which one comes back.
// Rows with a null cod_mun do not pass the <> test.
std::optional<QString> TdmConsist::MembroEquipe(const QString& profId, const QString& excetoMunicipio)
{
    const QList<QStringList> l =
        excetoMunicipio.isEmpty()
            ? linhas("select unidade_id from lmorv038 where prof_id = ?", {profId})
            : linhas("select unidade_id from lmorv038 where prof_id = ? and cod_mun <> ?", {profId, excetoMunicipio});
    if (l.isEmpty())
        return std::nullopt;
    return l.first().value(0);
}

// With excetoMunicipio given, only bonds in other municipalities count; without it, a bond
// anywhere is enough.
bool TdmConsist::VinculoNacional(const QString& cpf, const QString& excetoMunicipio)
{
    if (excetoMunicipio.isEmpty())
        return existe("select cpf_prof from lmorv048 where cpf_prof = ?", {cpf});
    return existe("select cpf_prof from lmorv048 where cpf_prof = ? and cod_mun <> ?", {cpf, excetoMunicipio});
}

QList<TdmConsist::VinculoLido> TdmConsist::VinculosTipo68(const QString& profId)
{
    QList<VinculoLido> r;
    // VinculoLido is filled by position, so the columns must keep this order. The hours in third
    // place are cghoraoutr here, whereas VinculosNoMunicipio reads cg_horaamb into the same field.
    for (const QStringList& l : linhas("select v.unidade_id, e.codmungest, v.cghoraoutr, v.cod_cbo, v.ind_vinc "
                                       "from lmorv021 v join lmorv004 e on e.unidade_id = v.unidade_id "
                                       "where v.prof_id = ? and " + desativacao::sqlAtivo(u"e") + " "
                                       "and e.tp_unid_id = '68'",
                                       {profId}))
        r << VinculoLido{l.value(0), l.value(1), l.value(2), l.value(3), l.value(4)};
    return r;
}

QList<TdmConsist::VinculoLido> TdmConsist::VinculosNoMunicipio(const QString& profId, const QString& municipio)
{
    QList<VinculoLido> r;
    // Same field order as in VinculosTipo68, but the hours come from cg_horaamb, and the
    // establishments are chosen by their managing municipality instead of their type.
    for (const QStringList& l : linhas("select v.unidade_id, e.codmungest, v.cg_horaamb, v.cod_cbo, v.ind_vinc "
                                       "from lmorv021 v join lmorv004 e on e.unidade_id = v.unidade_id "
                                       "where v.prof_id = ? and " + desativacao::sqlAtivo(u"e") + " "
                                       "and e.codmungest = ?",
                                       {profId, municipio}))
        r << VinculoLido{l.value(0), l.value(1), l.value(2), l.value(3), l.value(4)};
    return r;
}

// A membership belongs to this very bond only if all five key columns agree; the same person may
// be in a team through another occupation or kind of bond.
bool TdmConsist::MembroMinimoResidente(const TVinculoProf& v)
{
    return existe("select prof_id from lmorv038 where prof_id = ? and unidade_id = ? and cod_cbo = ? "
                  "and ind_vinc = ? and tp_puv_nao_puv = ? and fl_equipeminima = '1'",
                  {v.prof_id, v.unidade_id, v.cod_cbo, v.ind_vinc, v.tp_puv_nao_puv});
}

bool TdmConsist::EquipePreceptor(const QString& profId, const QString& kuve)
{
    return existe("select cod_mun from lmorv037 where co_prof_puv_preceptor = ? and co_kuve_preceptor = ?",
                  {profId, kuve});
}

int TdmConsist::ResidentesDoPreceptor(const QString& profId, const QString& codMun)
{
    // From the member to his team by the three team columns, then to his bond by the five bond
    // columns, because the resident mark is on the bond and the preceptor on the team. Member rows
    // are counted, not persons: somebody in two teams of the same preceptor counts twice.
    const QList<QStringList> l =
        linhas("select count(*) from lmorv038 m "
               "join lmorv037 e on e.cod_mun = m.cod_mun and e.cod_area = m.cod_area and e.seq_equipe = m.seq_equipe "
               "join lmorv021 v on v.prof_id = m.prof_id and v.unidade_id = m.unidade_id and v.cod_cbo = m.cod_cbo "
               "and v.ind_vinc = m.ind_vinc and v.tp_puv_nao_puv = m.tp_puv_nao_puv "
               "where e.co_prof_puv_preceptor = ? and e.cod_mun = ? and v.tp_residente = '1'",
               {profId, codMun});
    return l.isEmpty() ? 0 : l.first().value(0).toInt();
}

QString TdmConsist::IndProfissCbo(const QString& cbo)
{
    const QList<QStringList> l = linhas("select indprofiss from nmorv026 where cod_cbo = ?", {cbo});
    return l.isEmpty() ? QString() : l.first().value(0);
}

// Gives the establishment's type and kuve if it has service 101 or 102. Having both yields two
// rows with the same pair, so the first is enough. Whether the establishment is active is not
// tested.
std::optional<QPair<QString, QString>> TdmConsist::ServicoSaudeFamilia(const QString& unidadeId)
{
    const QList<QStringList> l = linhas("select e.tp_unid_id, e.kuve from lmorv004 e "
                                        "join lmorv032 s on s.unidade_id = e.unidade_id "
                                        "where e.unidade_id = ? and s.codservico in ('102', '101')",
                                        {unidadeId});
    if (l.isEmpty())
        return std::nullopt;
    return QPair<QString, QString>(l.first().value(0), l.first().value(1));
}

bool TdmConsist::MunicipioExiste(const QString& codMun)
{
    return existe("select cod_mun from nmorv005 where cod_mun = ?", {codMun});
}

bool TdmConsist::CpfNaListaNacional(const QString& cpf)
{
    return existe("select cpf from nmorv064 where cpf = ?", {cpf});
}

// ---- summary of the findings report ---------------------------------------------------------

void TdmConsist::TotaisConsistencia(TInfoRl& r)
{
    r = TInfoRl{};
    // campos and sqls run in parallel: query i fills field i, so an entry added to or moved in one
    // needs the same change in the other and in the loop's limit. valor9 is not in the list, so
    // the ninth query, the teams with status '1', goes to valor10.
    QString* campos[] = {&r.valor1, &r.valor2, &r.valor3, &r.valor4, &r.valor5, &r.valor6,
                         &r.valor7, &r.valor8, &r.valor10, &r.valor11, &r.valor12, &r.valor13};
    const QString sqls[] = {
        "select count(*) from lmorv004 where statusmov = '1'",
        "select count(*) from lmorv004 where statusmov = '2'",
        "select count(*) from lmorv004 where statusmov = '3'",
        "select count(distinct unidade_no) from trmorv02 where nome_mod = 'MOD_PROF' and unidade_id <> 'Sem Vínculo'",
        "select count(*) from lmorv018 where statusmov = '2'",
        "select count(*) from lmorv018 where statusmov = '3'",
        "select count(*) from lmorv018 p where not exists (select 1 from lmorv021 v where v.prof_id = p.prof_id)",
        "select count(distinct v.prof_id) from lmorv021 v where exists (select 1 from trmorv02 c "
        "where c.unidade_id = v.unidade_id and c.nome_mod <> 'MOD_EQUIP')",
        "select count(*) from lmorv037 where statusmov = '1'",
        "select count(*) from lmorv037 where statusmov = '2'",
        "select count(*) from lmorv037 where statusmov = '3'",
        "select count(*) from lmorv037 q join lmorv004 e on e.unidade_id = q.unidade_id where e.statusmov = '1'",
    };
    for (int i = 0; i < 12; ++i) {
        *campos[i] = "0";
        // Each total has its own try: a query that fails is logged and leaves "0", and the
        // remaining totals are still read. A "0" can therefore also stand for a failed query.
        try {
            const QList<QStringList> l = linhas(sqls[i], {});
            if (!l.isEmpty())
                *campos[i] = l.first().value(0);
        } catch (const db::DbError& e) {
            GravaLogErro("Consiste - TotaisConsistencia - " + e.message());
        }
    }
}

// Returns equipment codes, of which the caller accepts any one; an empty list means that nothing
// is required. The lookup key is "1", the service and the classification read as one number:
// service 121 with classification 002 gives 1121002 and so 13, 14, 17 or 15. A key that is not a
// number requires nothing.
QStringList TdmConsist::SqlEquipamentoExigido(const QString& servico, const QString& classificacao)
{
    bool ok = false;
    const int chave = ("1" + servico.trimmed() + classificacao.trimmed()).toInt(&ok);
    if (!ok)
        return {};
    // Service 114 with classifications 001 to 006 shares a single requirement.
    if (chave >= 1114001 && chave <= 1114006)
        return {"80"};
    switch (chave) {
    case 1121001:
        return {"02", "03", "04", "05", "06", "07", "08", "09", "10"};
    case 1121002:
        return {"13", "14", "17", "15"};
    case 1121003:
        return {"11"};
    case 1121004:
        return {"12"};
    case 1121012:
        return {"02", "03", "17"};
    case 1122001:
    case 1122002:
    case 1122003:
    case 1122005:
    case 1122007:
        return {"41"};
    case 1122004:
    case 1122008:
        return {"42"};
    default:
        return {};
    }
}

// Checks services that an establishment obtains from another one. For services 114, 121 and 122
// with a seven-character provider, the provider must have the required equipment in use; otherwise
// the establishment gets finding 0552 and status '1'. The result says whether the check ran
// through, while lista.tem_criticas says whether it found something.
bool TdmConsist::ConsisteServicoTerceiro(TArraytrmorv02& lista)
{
    lista.tem_criticas = false;
    // A user already set is kept; the substitute is set only when there is none, and it stays set
    // after this method returns.
    if (m_ctx.dm().RetornaUsuario().isEmpty())
        m_ctx.dm().SetaUsuarioAtual("TOLV");
    // The transaction is handled here and not by emTransacao, because a failure must keep the
    // findings stored so far instead of rolling them back.
    db::Transaction& t = m_ctx.atualizacao();
    try {
        inicia(t);
        // The list is read in full before the loop changes any status. An establishment set to '1'
        // for its first service thus still has its other services checked, although it would no
        // longer match this query.
        const QList<QStringList> servicos =
            linhas("select distinct s.codservico, s.cod_class, s.cnpjcpf, s.unidade_id from lmorv032 s "
                   "join lmorv004 e on e.unidade_id = s.unidade_id "
                   "where char_length(trim(s.cnpjcpf)) = 7 and s.codservico in ('114', '121', '122') "
                   "and " + desativacao::sqlAtivo(u"e") + " and e.statusmov in ('3', '2')",
                   {});
        for (const QStringList& l : servicos) {
            const QString servico = l.value(0), classe = l.value(1), prestador = l.value(2), unidade = l.value(3);
            // The provider is looked up by its kuve and must offer the same service and
            // classification itself, with cod_caract '1'. If it does not, the service is passed
            // over without a finding.
            const bool oferece = existe("select p.unidade_id from lmorv004 p join lmorv032 ps on ps.unidade_id = p.unidade_id "
                                        "where p.kuve = ? and ps.codservico = ? and ps.cod_class = ? and ps.cod_caract = '1'",
                                        {prestador, servico, classe});
            const QStringList equipamentos = SqlEquipamentoExigido(servico, classe);
            if (!oferece || equipamentos.isEmpty())
                continue;
            QStringList kuves{prestador};
            // For these two classifications the establishment's own equipment counts as well. Its
            // kuve is taken from its id, seven characters after the first six: "ABCDEF1234567"
            // gives "1234567".
            if (servico == "122" && (classe == "002" || classe == "007"))
                kuves << unidade.mid(6, 7);
            // The kuves go in before the equipment codes, as %1 stands before %2 in the query. Two
            // kuves and one code give "in (?, ?)" and "in (?)" with three parameters.
            QList<db::Value> params;
            for (const QString& k : kuves)
                params << k;
            for (const QString& e : equipamentos)
                params << e;
            // One item of the listed equipment in use at one of the kuves is enough; equipment
            // registered with no quantity in use does not count.
            const bool tem = existe(QString("select e.unidade_id from lmorv004 e join lmorv020 q on q.unidade_id = e.unidade_id "
                                            "where e.kuve in (%1) and q.cod_equip in (%2) and q.qtde_uso > 0")
                                        .arg(QStringList(kuves.size(), "?").join(", "),
                                             QStringList(equipamentos.size(), "?").join(", ")),
                                    params);
            if (tem)
                continue;
            // The establishment's id stands in both unidade_id and unidade_no, and identifica
            // names the service, as in "122/002". These fields must be the same on every run,
            // since the count below uses them to recognise a row already stored.
            const TTRMORV02 c{unidade, "MOD_BAS", "Serviço", "", "0552", servico + "/" + classe, unidade};
            // The list receives the finding even if its row is already in the table, so it shows
            // the full result of this run.
            lista.criticas << c;
            lista.tem_criticas = true;
            db::Query::exec(t, "update lmorv004 set statusmov = '1' where unidade_id = ?", {unidade});
            // The check runs after every run over the whole base, while most
            // establishments keep their findings: one row per service.
            if (db::Query::scalar(t,
                                  "select count(*) from trmorv02 where unidade_id = ? and nome_mod = ? and campo = ? "
                                  "and ocorrencia = ? and identifica = ? and unidade_no = ?",
                                  {c.unidade_id, c.nome_mod, c.campo, c.ocorrencia, c.identifica, c.unidade_no})
                    .toInt64() == 0)
                InsereCritica(t, c);
        }
        t.commit();
        return true;
    } catch (const db::DbError& e) {
        // The findings stored so far are kept: they are true.
        try {
            // Commits what was done before the error; only if that fails too is it rolled back.
            // The answer is false either way, so false does not mean that nothing was stored.
            if (t.active())
                t.commit();
        } catch (const db::DbError&) {
            desfaz(t);
        }
        GravaLogErro("Consiste - ConsisteServicoTerceiro - " + e.message());
        return false;
    }
}

// The warnings' table has the same columns as the findings', with identifica cut to 60 characters
// here too. It runs in the caller's transaction and does not commit.
void TdmConsist::insereAdvertencia(db::Transaction& t, const TTRMORV05& a)
{
    executa(t,
            "insert into trmorv05 (unidade_id, nome_mod, campo, status, ocorrencia, identifica, unidade_no) "
            "values (?, ?, ?, ?, ?, ?, ?)",
            {a.unidade_id, a.nome_mod, a.campo, a.status, a.ocorrencia, a.identifica.left(60), a.unidade_no});
}

bool TdmConsist::GravaAdvertencia(const TTRMORV05& a)
{
    return emTransacao("Consiste - GravaAdvertencia - ", [&](db::Transaction& t) { insereAdvertencia(t, a); });
}

bool TdmConsist::ApagaAdvertencias(const EscopoCriticas& escopo)
{
    return emTransacao("Consiste - ApagaAdvertencias - ",
                       [&](db::Transaction& t) { apaga(t, escopo, "trmorv05"); });
}

// Replaces the warnings of the scope in one transaction: deletion first, then the new rows. An
// empty list just clears the scope, and a failure leaves the former warnings in place.
bool TdmConsist::GravaAdvertencias(const QList<TTRMORV05>& advertencias, const EscopoCriticas& apagar)
{
    return emTransacao("Consiste - GravaAdvertencias - ", [&](db::Transaction& t) {
        apaga(t, apagar, "trmorv05");
        for (const TTRMORV05& a : advertencias)
            if (!a.ocorrencia.isEmpty())  // the list's placeholder entry is no warning
                insereAdvertencia(t, a);
    });
}

// One establishment of the maintaining entity with agreement '01' is enough.
bool TdmConsist::MantenedoraAtendePuv(const QString& cnpjMantenedora)
{
    return existe("select a.cod_conven from lmorv006 a join lmorv004 e on e.unidade_id = a.unidade_id "
                  "where e.cnpj_mant = ? and a.cod_conven = '01'",
                  {cnpjMantenedora});
}

// The pair is looked up in the order given: asking for (A, B) does not find a row stored as (B,
// A).
bool TdmConsist::ParRegraIncompativel(const QString& regra1, const QString& regra2)
{
    return existe("select co_regra_1 from nmorv098 where co_regra_1 = ? and co_regra_2 = ?", {regra1, regra2});
}

// Looks for a bond with the same CPF and occupation in another municipality and describes the
// first one found. The two texts are written only when the answer is true. A municipality missing
// from nmorv005 leaves its name blank after the code and the dash.
bool TdmConsist::BuscaVinculoOutroMunicipio(const QString& cpf, const QString& cbo, const QString& municipio,
                                            QString& textoMunicipio, QString& textoEstabelecimento)
{
    const QList<QStringList> l = linhas("select v.cod_mun, v.kuve, v.nome_fanta from lmorv048 v "
                                        "where v.cod_mun <> ? and v.cpf_prof = ? and v.cod_cbo = ?",
                                        {municipio, cpf, cbo}, 1);
    if (l.isEmpty())
        return false;
    const QList<QStringList> nome =
        linhas("select nome_mun from nmorv005 where cod_mun = ?", {l.first().value(0)}, 1);
    textoMunicipio = l.first().value(0) + " - " + (nome.isEmpty() ? QString() : nome.first().value(0));
    textoEstabelecimento = l.first().value(1) + " - " + l.first().value(2);
    return true;
}

// Answers 1 when the establishment has no row in lmorv049, 2 when its final period lies before the
// open one, and 3 otherwise.
int TdmConsist::BuscaCompetenciaFinal(const QString& kuve)
{
    const QList<QStringList> l = linhas("select cmpt_final from lmorv049 where kuve = ?", {kuve}, 1);
    if (l.isEmpty())
        return 1;
    const QList<QStringList> aberta = linhas("select competencia from kuvehist where dt_geracao is null", {}, 1);
    const QString competencia = aberta.isEmpty() ? QString() : aberta.first().value(0);
    // The periods are compared as text, which follows time only if both are written year first and
    // with equal length: "202401" against an open "202403" gives 2, "202403" gives 3. With no open
    // period the right side is empty, nothing is smaller, and the answer is 3.
    return l.first().value(0) < competencia ? 2 : 3;
}

bool TdmConsist::ExisteEstabTab050(const QString& kuve)
{
    return existe("select kuve from lmorv050 where kuve = ?", {kuve});
}

bool TdmConsist::ExisteEstabTab073(const QString& kuve)
{
    return existe("select kuve from nmorv073 where kuve = ?", {kuve});
}

bool TdmConsist::ExisteMunicipioTab079(const QString& codMun)
{
    return existe("select cod_mun from nmorv079 where cod_mun = ?", {codMun});
}

// Appends to the text without clearing it, one dash before each type, so types 1 and 2 add "-1-2".
void TdmConsist::TiposHabMunicipio(QString& texto)
{
    for (const QStringList& l : linhas("select distinct tp_hab_municipio from nmorv065", {}))
        texto += "-" + l.value(0);
}

QString TdmConsist::BuscaNomeMedicoCrm(const QString& uf, const QString& crm)
{
    bool numero = false;
    // A numeric registration is brought to its plain form, so "00123" is searched as "123";
    // anything else is searched as it was given.
    const qint64 n = crm.trimmed().toLongLong(&numero);
    const QList<QStringList> l = linhas("select no_medico from nmorv076 where sg_uf_crm = ? and nu_crm = ?",
                                        {uf, numero ? QString::number(n) : crm}, 1);
    return l.isEmpty() ? QString() : l.first().value(0);
}

bool TdmConsist::VinculoComCbo(const QString& cbo, const QString& unidadeId)
{
    // Six characters are a full occupation code and must match exactly. Another length is taken as
    // the start of a code: "2231" finds both 223119 and 223150.
    if (cbo.size() == 6)
        return existe("select prof_id from lmorv021 where unidade_id = ? and cod_cbo = ?", {unidadeId, cbo});
    return existe("select prof_id from lmorv021 where unidade_id = ? and cod_cbo starting with ?", {unidadeId, cbo});
}

// Remembers answers in the caller's list as the key followed by T or F. The key holds only
// occupation and establishment, so one list should serve calls with the same cooperativa value,
// and it has to be emptied once bonds change.
bool TdmConsist::CooperativaTemCbo(const QString& cbo, const QString& unidadeId, QStringList& cache,
                                   bool cooperativa)
{
    const QString chave = cbo.trimmed() + unidadeId.trimmed();
    if (cache.contains(chave + "T"))
        return true;
    if (cache.contains(chave + "F"))
        return false;
    const bool resposta = cooperativaTemCbo(cbo, unidadeId, cooperativa);
    cache << chave + (resposta ? "T" : "F");
    return resposta;
}

// Tries three sources in turn: the bonds of the cooperatives registered in the base, then lmorv062
// for cooperatives that are not in the base, and last the establishment's own bonds. Without
// cooperativa only the last is asked.
bool TdmConsist::cooperativaTemCbo(const QString& cbo, const QString& unidadeId, bool cooperativa)
{
    if (cooperativa) {
        if (existe("select c.coop_id from lmorv034 c join lmorv004 e on e.kuve = c.coop_id "
                   "join lmorv021 v on v.unidade_id = e.unidade_id "
                   "where c.unidade_id = ? and v.cod_cbo = ?",
                   {unidadeId, cbo}))
            return true;
        if (existe("select c.coop_id from lmorv034 c join lmorv062 n on n.kuve = c.coop_id "
                   "where c.unidade_id = ? and n.cod_cbo = ? "
                   "and not exists (select 1 from lmorv004 e where e.kuve = c.coop_id)",
                   {unidadeId, cbo}))
            return true;
    }
    return VinculoComCbo(cbo, unidadeId);
}

bool TdmConsist::EnderecoDuplicado(const QString& unidadeId, const QString& cep, const QString& cpfCnpj,
                                   const QString& complemento, const QString& bairro, const QString& numero,
                                   const QString& logradouro, bool excluiProprio)
{
    // The length decides which column holds the owner: 11 characters are a CPF, 14 a CNPJ. With
    // any other length the answer is false and no query runs.
    const QString titular = cpfCnpj.trimmed();
    QString coluna;
    if (titular.size() == 11)
        coluna = "cpf";
    else if (titular.size() == 14)
        coluna = "cnpj";
    else
        return false;
    const QString proprio = excluiProprio ? QStringLiteral(" and unidade_id <> ?") : QString();
    // The values follow the question marks, not the order of the arguments: bairro is bound after
    // numero because its condition comes last, and the establishment's own id goes at the end when
    // it is excluded.
    QList<db::Value> params{cep, cpfCnpj, complemento, numero, bairro};
    if (excluiProprio)
        params << unidadeId;
    if (existe(QString("select unidade_id from lmorv004 where cod_cep = ? and %1 = ? and complement = ? "
                       "and numero = ? and " + desativacao::sqlAtivo() + " and bairro = ?%2")
                   .arg(coluna, proprio),
               params))
        return true;
    // The second try compares the street name instead of postal code and district, so the same
    // address entered with another postal code is still found.
    params = {logradouro, cpfCnpj, complemento, numero};
    if (excluiProprio)
        params << unidadeId;
    return existe(QString("select unidade_id from lmorv004 where logradouro = ? and %1 = ? and complement = ? "
                          "and numero = ? and " + desativacao::sqlAtivo() + "%2")
                      .arg(coluna, proprio),
                  params);
}

bool TdmConsist::LinhasRelatorio(const FiltroRelatorio& f, QList<LinhaRelatorioCriticas>& resultado)
{
    // Emptied first, so the caller gets an empty list both for an unknown module and for a
    // database error.
    resultado.clear();
    // A professional without any bond has his rows under kSemVinculo, which
    // names no establishment: they are listed on their own, after the
    // municipalities.
    QString sql = "select distinct a.nome_mun, c.unidade_id, b.nome_fanta, c.nome_mod, c.identifica, c.campo, "
                  "d.mensagem, b.kuve, c.ocorrencia "
                  "from " + QString(f.advertencias ? "trmorv05" : "trmorv02") +
                  " c join mensagem d on d.cod_mens = c.ocorrencia "
                  "left join lmorv004 b on b.unidade_id = c.unidade_id "
                  "left join nmorv005 a on a.cod_mun = b.codmungest "
                  "where (a.cod_mun is not null or c.unidade_id = ?)";
    // This value answers the question mark already in the text. From here on each condition and
    // its values are appended together, since binding is by position.
    QList<db::Value> params{kSemVinculo};
    // MOD_BAS selects by establishment, not by nome_mod, so the rows of its other modules are
    // listed too; a team's key then narrows them to that team.
    if (f.modulo == "MOD_BAS") {
        sql += " and c.unidade_id = ?";
        params << f.unidadeId;
        if (!f.chaveEquipe.isEmpty()) {
            sql += " and c.status = ?";
            params << f.chaveEquipe;
        }
    } else if (f.modulo == "MOD_PROF") {
        // The professional's rows from all his establishments, since his id is in unidade_no.
        sql += " and c.unidade_no = ?";
        params << f.profId;
    } else if (f.modulo != "TODOS") {
        // An unknown module is refused instead of being listed without a filter.
        return false;
    }
    auto lista = [&](const char* coluna, const QStringList& valores) {
        // An empty list narrows nothing; it must add no text, because "in ()" is not valid SQL.
        // Two codes add " and c.ocorrencia in (?, ?)" and two values.
        if (valores.isEmpty())
            return;
        sql += QString(" and %1 in (%2)").arg(QLatin1String(coluna), QStringList(valores.size(), "?").join(", "));
        for (const QString& v : valores)
            params << v;
    };
    lista("c.ocorrencia", f.codigos);
    lista("c.unidade_id", f.unidades);
    lista("c.nome_mod", f.modulos);
    // The municipality list's "Sem Vínculo" item stands for those rows.
    QStringList municipios = f.municipios;
    // Taken out of the copy, so that only real municipality codes remain for the comparison with
    // codmungest.
    const bool semVinculo = municipios.removeAll(kSemVinculo) > 0;
    if (semVinculo) {
        // Rows without a bond have no establishment and so no codmungest; a plain "in" would drop
        // them. "Sem Vínculo" together with one municipality gives (c.unidade_id = ? or
        // b.codmungest in (?)), and the parentheses keep the "or" from undoing the earlier
        // conditions.
        sql += " and (c.unidade_id = ?";
        params << kSemVinculo;
        if (!municipios.isEmpty()) {
            sql += QString(" or b.codmungest in (%1)").arg(QStringList(municipios.size(), "?").join(", "));
            for (const QString& m : municipios)
                params << m;
        }
        sql += ")";
    } else {
        lista("b.codmungest", municipios);
    }
    // The numbers are positions in the select list: municipality, establishment name, its id,
    // module, identifica. Moving a column there changes the sorting here. Nulls last puts the rows
    // without a municipality at the end.
    sql += " order by 1 nulls last, 3, 2, 4, 5";
    try {
        // Filled by position: the nine columns of the select must stay in the order of the fields
        // of LinhaRelatorioCriticas.
        for (const QStringList& l : linhas(sql, params))
            resultado << LinhaRelatorioCriticas{l.value(0), l.value(1), l.value(2), l.value(3), l.value(4),
                                                l.value(5), l.value(6), l.value(7), l.value(8)};
        return true;
    } catch (const db::DbError& e) {
        GravaLogErro("Consiste - relatório de ocorrências - " + e.message());
        // Rows added before the error are dropped, so a partial report is not mistaken for a
        // complete one.
        resultado.clear();
        return false;
    }
}

}  // namespace consiste
