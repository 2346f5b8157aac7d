#include "foundation/limpeza_orfaos.h"

#include "foundation/error_log.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "schema/catalogue.h"

#include <QList>
#include <QStringList>

namespace orfaos {

namespace {

const QString kRotuloLog = QStringLiteral("uDmMain - LimpaOrfaos - ");

struct Regra {
    QString filha, pai;
    QStringList colunasFilha, colunasPai;
    QString rotulo;       // of its error in the log
    bool sempre = false;  // runs even after an error
    bool anula = false;   // the code becomes NULL; the row stays
};

Regra regra(const char* filha, const char* pai, const char* coluna, const char* colunaPai, const char* rotulo)
{
    return Regra{QString::fromLatin1(filha).toUpper(), QString::fromLatin1(pai).toUpper(),
                 {QString::fromLatin1(coluna).toUpper()}, {QString::fromLatin1(colunaPai).toUpper()},
                 QString::fromLatin1(rotulo)};
}

// The rules, in the order they run.
const QList<Regra>& regras()
{
    static const QList<Regra> lista = [] {
        QList<Regra> r;
        // Child rows of a missing establishment.
        for (const char* t : {"lmorv002", "lmorv006", "lmorv007", "lmorv008", "lmorv009", "lmorv012", "lmorv013",
                              "lmorv014", "lmorv015", "lmorv019", "lmorv020", "lmorv021", "lmorv027", "lmorv032",
                              "lmorv034", "lmorv039", "lmorv038", "lmorv037", "lmorv058", "lmorv066", "lmorv067",
                              "lmorv068", "lmorv069", "lmorv073", "lmorv074", "lmorv075", "lmorv077", "lmorv078",
                              "lmorv079", "lmorv080", "lmorv081", "lmorv082", "lmorv083", "lmorv084", "lmorv085",
                              "lmorv086", "lmorv087", "lmorv090", "lmorv091", "lmorv092"})
            r << regra(t, "lmorv004", "unidade_id", "unidade_id", "uDmMain 014 ");
        // Child rows whose code has no row in its parent table.
        const char* const codigos[][4] = {
            {"lmorv002", "nmorv001", "cod_leito", "cod_leito"},   {"lmorv006", "nmorv004", "codatprest", "codatprest"},
            {"lmorv006", "nmorv003", "cod_conven", "cod_conven"}, {"lmorv007", "nmorv012", "cod_prog", "cod_prog"},
            {"lmorv008", "nmorv014", "codrejeito", "codrejeito"}, {"lmorv009", "nmorv015", "codservico", "codservico"},
            {"lmorv014", "nmorv017", "cod_comis", "cod_comis"},   {"lmorv015", "nmorv021", "cod_instal", "cod_instal"},
            {"lmorv020", "nmorv023", "cod_equip", "cod_equip"},   {"lmorv021", "nmorv026", "cod_cbo", "cod_cbo"},
            {"lmorv021", "lmorv018", "prof_id", "prof_id"},       {"lmorv024", "lmorv023", "cod_banco", "cod_banco"},
            {"lmorv034", "nmorv026", "cbo", "cod_cbo"},
        };
        for (const auto& c : codigos)
            r << regra(c[0], c[1], c[2], c[3], "uDmMain 015 ");
        // The services of the establishment and their classes, by two
        // columns each; these run whatever happened before.
        r << Regra{"LMORV019", "NMORV022", {"CODSERVCOM", "INDSERVCOM"}, {"CODSERVCOM", "INDSERVCOM"}, "uDmMain 016 ",
                   true}
          << Regra{"LMORV032", "NMORV018", {"COD_CLASS", "CODSERVICO"}, {"CODCLASERV", "CODSERVICO"}, "uDmMain 016 ",
                   true};
        // Codes of the establishment without a row in their list.
        const char* const doEstabelecimento[][3] = {
            {"nmorv006", "cod_esfadm", "cod_esfadm"},
            {"nmorv007", "cod_ativ", "cod_ativid"},
            {"nmorv008", "cod_natorg", "cod_natorg"},
            {"nmorv010", "tp_unid_id", "tp_unid_id"},
        };
        for (const auto& c : doEstabelecimento) {
            Regra a = regra("lmorv004", c[0], c[1], c[2], "uDmMain 017 ");
            a.anula = true;
            r << a;
        }
        return r;
    }();
    return lista;
}

// Whether a foreign key of the schema refuses the rows the rule finds: one
// from its table to its parent that holds its columns.
bool chaveRecusa(const Regra& r)
{
    for (const schema::ForeignKey& fk : schema::foreignKeys()) {
        if (fk.table.compare(r.filha, Qt::CaseInsensitive) != 0 ||
            fk.referencedTable.compare(r.pai, Qt::CaseInsensitive) != 0)
            continue;
        bool contem = true;
        for (const QString& c : r.colunasFilha)
            contem = contem && fk.columns.contains(c, Qt::CaseInsensitive);
        if (contem)
            return true;
    }
    return false;
}

// The rows whose columns all hold a value that has no parent row: a NULL
// refers to nothing, so no key ever refused it.
QString condicao(const Regra& r)
{
    QStringList semNulo, iguais;
    for (int i = 0; i < r.colunasFilha.size(); ++i) {
        semNulo << QStringLiteral("f.%1 is not null").arg(r.colunasFilha.at(i));
        iguais << QStringLiteral("p.%1 = f.%2").arg(r.colunasPai.at(i), r.colunasFilha.at(i));
    }
    return semNulo.join(QStringLiteral(" and ")) + QStringLiteral(" and not exists (select 1 from %1 p where %2)")
                                                       .arg(r.pai, iguais.join(QStringLiteral(" and ")));
}

// A value as the log shows it: NULL told from text, texts quoted, with their
// breaks and tabs escaped so that the row stays on one line.
QString valorLog(const db::Value& v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    if (v.kind() != db::Value::Kind::Text)
        return v.toString();
    QString t = v.toString();
    t.replace(u'\\', QStringLiteral("\\\\")).replace(u'\r', QStringLiteral("\\r"));
    t.replace(u'\n', QStringLiteral("\\n")).replace(u'\t', QStringLiteral("\\t")).replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

// Every column of the rows the rule finds, one row a line.
QStringList linhasAtingidas(db::Transaction& t, const Regra& r)
{
    db::Query q(t);
    q.prepare(QStringLiteral("select f.* from %1 f where ").arg(r.filha) + condicao(r));
    q.execute();
    QStringList linhas;
    while (q.next()) {
        QStringList campos;
        for (int i = 0; i < q.columnCount(); ++i)
            campos << q.column(i).name + u'=' + valorLog(q.value(i));
        linhas << campos.join(QStringLiteral("; "));
    }
    return linhas;
}

QString cabecalho(const Regra& r, qsizetype n)
{
    const QString de = r.filha + u'.' + r.colunasFilha.join(u'+') + QStringLiteral(" sem correspondência em ") + r.pai;
    if (r.anula)
        return de + QStringLiteral(": código apagado em %1 registro(s):").arg(n);
    return de + QStringLiteral(": %1 registro(s) excluído(s):").arg(n);
}

// A row whose parent is missing under a key that cascades goes as a delete
// of its parent would take it once the key exists (a member's rows of a
// team the register no longer holds, also one removed just above); left,
// it would refuse the key. A child table or column an older database lacks
// has nothing to check.
QList<Regra> regrasEmCascata(db::Transaction& t)
{
    QList<Regra> r;
    for (const schema::ForeignKey& fk : schema::foreignKeys()) {
        if (!fk.onDeleteCascade)
            continue;
        bool existe = true;
        for (const QString& c : fk.columns)
            existe = existe && !db::Query::scalar(t,
                                                  QStringLiteral("select 1 from rdb$relation_fields where "
                                                                 "rdb$relation_name = ? and rdb$field_name = ?"),
                                                  {fk.table.toUpper(), c.toUpper()})
                                   .isNull();
        if (existe)
            r << Regra{fk.table.toUpper(), fk.referencedTable.toUpper(), fk.columns, fk.referencedColumns,
                       QStringLiteral("uDmMain 014 ")};
    }
    return r;
}

}  // namespace

Resultado LimpaOrfaos(db::Database& banco, Alcance alcance)
{
    Resultado resultado;
    db::Transaction t(banco, db::TransactionOptions::fromParams({"read_committed", "rec_version", "nowait"}));
    try {
        t.start();
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uDmMain 014 ") + e.message());
        resultado.ok = false;
        return resultado;
    }
    QStringList registro;  // the log's entries, written once committed
    Resultado feito;
    // Runs one rule; the rows it removed or changed (0 after an error).
    const auto aplica = [&](const Regra& r) -> qsizetype {
        try {
            const QStringList linhas = linhasAtingidas(t, r);
            if (linhas.isEmpty())
                return 0;
            const QString onde = QStringLiteral(" where ") + condicao(r);
            if (r.anula) {
                db::Query::exec(t, QStringLiteral("update %1 f set f.%2 = null").arg(r.filha, r.colunasFilha.first()) + onde);
                feito.anulados += int(linhas.size());
            } else {
                db::Query::exec(t, QStringLiteral("delete from %1 f").arg(r.filha) + onde);
                feito.excluidos += int(linhas.size());
            }
            registro << kRotuloLog + cabecalho(r, linhas.size()) + u'\r' + linhas.join(u'\r');
            return linhas.size();
        } catch (const db::DbError& e) {
            GravaLogErro(r.rotulo + e.message());
            resultado.ok = false;
            return 0;
        }
    };
    for (const Regra& r : regras()) {
        if ((!resultado.ok && !r.sempre) || (alcance == Alcance::Chaves && !chaveRecusa(r)))
            continue;
        aplica(r);
    }
    // Down the cascading keys until a pass removes nothing: a removed row's
    // children may have children of their own.
    if (resultado.ok) {
        QList<Regra> cascatas;
        try {
            cascatas = regrasEmCascata(t);
        } catch (const db::DbError& e) {
            GravaLogErro(QStringLiteral("uDmMain 014 ") + e.message());
            resultado.ok = false;
        }
        for (bool removeu = true; removeu && resultado.ok;) {
            removeu = false;
            for (const Regra& r : cascatas)
                removeu = aplica(r) > 0 || removeu;
        }
    }
    try {
        if (resultado.ok)
            t.commit();
        else
            t.rollback();
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uDmMain 014 ") + e.message());
        resultado.ok = false;
    }
    if (!resultado.ok)
        return resultado;
    for (const QString& entrada : registro)
        GravaLogErro(entrada);
    feito.ok = true;
    return feito;
}

}  // namespace orfaos
