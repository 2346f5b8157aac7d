/*
 * Fills the new databases in two ways. CarregaArquivos inserts the rows of the work files, one
 * transaction per table, and stops at the first failure, so the tables before it stay loaded. Once
 * the main files are in, CarregaNacionaisAnteriores adds from the old main database the national
 * rows the new one lacks, in a single transaction for all tables. On a database error both log it
 * and answer false; putting the old databases back is left to TAtualizaBases.
 */
#include "upgrade/driver/carga.h"
#include "upgrade/driver/campo_trabalho.h"

#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "foundation/progress_sink.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/sys/codepage.h"
#include "schema/build/column_value.h"
#include "schema/catalogue.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace atualizacao {

namespace {

// One placeholder per column, in the order of the names: two columns give "(A, B) values (?, ?)".
// Callers must bind by that same order.
QString insercao(const QString& tabela, const QStringList& colunas)
{
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(tabela, colunas.join(QStringLiteral(", ")),
             QStringList(QList<QString>(colunas.size(), QStringLiteral("?"))).join(QStringLiteral(", ")));
}

// One text per identity of a row: NULL told from the empty text, values
// kept apart whatever they hold.
QString identidadeLinha(const QList<db::Value>& valores)
{
    // Each value is preceded by its length, so a separator inside a value cannot shift the
    // borders: "AB", "C" gives "2:AB;1:C;" and "A", "BC" gives "1:A;2:BC;". NULL gives "N;" and
    // the empty text "0:;".
    QString texto;
    for (const db::Value& v : valores) {
        if (v.isNull()) {
            texto += QStringLiteral("N;");
            continue;
        }
        const QString t = v.toString();
        texto += QString::number(t.size()) + u':' + t + u';';
    }
    return texto;
}

// Rollback for use in a catch block: an error of its own is swallowed so that the failure already
// logged decides the answer. The transaction may not have started yet, as when the work file could
// not be opened.
void encerra(db::Transaction& t)
{
    try {
        if (t.active())
            t.rollback();
    } catch (const db::DbError&) {
    }
}

}  // namespace

// Decides by the old version's index whether a table's rows are taken over. The tests add up: in
// the main database, index 5 leaves out ten tables, index 8 leaves out LMORV068 but loads
// LMORV055, index 12 leaves out only LMORV058, and from 15 on everything is loaded. An index of -1
// counts as the oldest.
bool TabelaCarregada(const QString& tabela, int indice, Base base)
{
    static const QStringList ate5 = {"LMORV055", "LMORV056", "LMORV058", "LMORV059", "LMORV065",
                                     "LMORV066", "LMORV067", "LMORV068", "LMORV069", "LMORV073"};
    static const QStringList ate11 = {"LMORV065", "LMORV066", "LMORV067", "LMORV068", "LMORV069", "LMORV073"};
    // The history copy of LMORV073 is loaded at every version.
    if (base == Base::Historico && tabela == u"LMORV073")
        return true;
    if (indice <= 5 && ate5.contains(tabela))
        return false;
    if (indice <= 11 && ate11.contains(tabela))
        return false;
    if (indice <= 14 && tabela == u"LMORV058")
        return false;
    return true;
}

// The caller has already dropped the keys, so a row may come in before the one it refers to. A
// table without a schema entry or a work file is passed over without an error.
bool CarregaArquivos(Contexto& contexto, Base base)
{
    const schema::DatabaseId id = base == Base::Principal ? schema::DatabaseId::Main : schema::DatabaseId::History;
    const QStringList& lista = schema::upgradeExportTables(id);
    const QString prefixo = base == Base::Principal ? QStringLiteral("Carregando arquivo - ")
                                                    : QStringLiteral("Histórico: carregando arquivo - ");
    const QString unidade =
        base == Base::Principal ? QStringLiteral("uAtualizaBases 5442  ") : QStringLiteral("uAtualizaBases 8629  ");
    db::Database& banco = base == Base::Principal ? contexto.dm.ibDbMain() : contexto.dm.ibDbHistorico();
    MostraProgresso(contexto.progresso, 0, 1);

    int n = 0;
    for (const QString& nome : lista) {
        if (!TabelaCarregada(nome, contexto.estado.indiceVersaoAnterior, base))
            continue;
        MostraEtapa(contexto.progresso, prefixo + nome);
        const schema::Table* tabela = schema::table(id, nome);
        const QString arquivo = ArquivoLimpo(contexto.pasta, nome, base);
        if (tabela && QFile::exists(arquivo)) {
            QList<const schema::Column*> colunas;
            for (const schema::Column& c : tabela->columns)
                if (c.exported)
                    colunas << &c;
            const QString sql = insercao(nome, tabela->exportedColumnNames());
            // Declared outside the try block so that the handler can still roll it back, after the
            // queries using it are gone.
            db::Transaction t(banco);
            try {
                QFile entrada(arquivo);
                if (!entrada.open(QIODevice::ReadOnly))
                    throw db::DbError(entrada.errorString());
                // From here to the commit the table is loaded whole or not at all. That covers the
                // MORVGEST delete too: a failed load keeps the template's row, and so does an
                // empty work file, which skips the delete.
                t.start();
                // The old manager row takes the place of the template's.
                if (nome == u"MORVGEST" && entrada.size() > 0)
                    db::Query::exec(t, QStringLiteral("delete from morvgest"));
                db::Query q(t);
                q.prepare(sql);
                QByteArray conteudo = entrada.readAll();
                // Line breaks inside values are escaped, so a raw CR or LF can only end a line,
                // whichever convention the file uses.
                conteudo.replace("\r\n", "\n").replace('\r', '\n');
                const QList<QByteArray> linhas = conteudo.split('\n');
                for (qsizetype l = 0; l < linhas.size(); ++l) {
                    // A final line break leaves an empty last piece, which is no row: "a\nb\n"
                    // splits into "a", "b" and "". An empty file gives just that one piece and
                    // loads nothing. An empty line elsewhere is still inserted as a row.
                    if (l == linhas.size() - 1 && linhas[l].isEmpty())
                        break;
                    const QStringList campos = sys::fromCp1252(linhas[l]).split(u'\t');
                    for (int i = 0; i < colunas.size(); ++i) {
                        // Fields are matched to columns by position alone, so the file must hold
                        // the exported columns in schema order. A field missing at the end of a
                        // line reads as empty text, not as NULL.
                        const CampoTrabalho campo = LeCampo(campos.value(i));
                        q.bind(i, campo.nulo ? db::Value() : schema::columnValue(*colunas[i], campo.texto));
                    }
                    q.execute();
                }
                t.commit();
            } catch (const db::DbError& e) {
                GravaLogErroSQL(unidade, arquivo, e.message(), sql);
                encerra(t);
                return false;
            }
            // Removed only after the commit; a failed table keeps its file, whose path is in the
            // log entry.
            QFile::remove(arquivo);
        }
        // Tables left out by version are not counted, so the bar may stop short of the total until
        // the closing call fills it.
        ++n;
        MostraProgresso(contexto.progresso, n, lista.size());
    }
    MostraEtapa(contexto.progresso, QString());
    MostraProgresso(contexto.progresso, 1, 1);
    return true;
}

// Only inserts into the new database and only reads the old one. A row already present under the
// same key therefore keeps the new database's values, even where its other columns differ.
bool CarregaNacionaisAnteriores(Contexto& contexto, const QString& bancoAnterior)
{
    MostraEtapa(contexto.progresso, QStringLiteral("Carregando tabelas nacionais da base anterior"));
    db::Database anterior;
    // Names the table being worked on in the error log; it stays empty if the failure comes before
    // the first one.
    QString tabelaAtual;
    try {
        db::ConnectParams p;
        p.database = bancoAnterior;
        p.user = QStringLiteral("morv");
        anterior.attach(p);
        db::TransactionOptions leitura;
        leitura.readOnly = true;
        db::Transaction origem(anterior, leitura);
        origem.start();
        db::Transaction destino(contexto.dm.ibDbMain());
        destino.start();

        // The columns each national table of the old database has.
        QHash<QString, QSet<QString>> existentes;
        {
            // The old database's own catalogue is asked because its tables may lack columns the
            // current schema has. The names are trimmed and put in upper case to compare equal to
            // the schema's.
            db::Query q(origem);
            q.prepare(QStringLiteral("select trim(rdb$relation_name), trim(rdb$field_name) from rdb$relation_fields "
                                     "where coalesce(rdb$system_flag, 0) = 0"));
            q.execute();
            while (q.next())
                existentes[q.value(0).toString().toUpper()].insert(q.value(1).toString().toUpper());
        }
        for (const schema::Table& tabela : schema::tables(schema::DatabaseId::Main)) {
            if (tabela.role != schema::TableRole::National || !existentes.contains(tabela.name))
                continue;
            const QSet<QString>& antigas = existentes[tabela.name];
            QStringList colunas;
            // Only columns known to both sides are copied; the insert does not name the others, so
            // the new table's defaults apply to them.
            for (const schema::Column& c : tabela.columns)
                if (antigas.contains(c.name))
                    colunas << c.name;
            if (colunas.isEmpty())
                continue;
            tabelaAtual = tabela.name;
            // A row is told by its primary key; in a table without one, by
            // all its values.
            const QStringList identidade = tabela.primaryKey.isEmpty() ? colunas : tabela.primaryKey;
            // If the old table lacks part of the key, its rows cannot be matched with the new
            // ones, and the table is left as the template has it.
            if (!std::all_of(identidade.cbegin(), identidade.cend(),
                             [&](const QString& k) { return colunas.contains(k); }))
                continue;
            const QString doNovo = QStringLiteral(" from ") + tabela.name;
            // Without a key, the template's list counts as the newer one
            // unless it holds fewer rows than the old database's.
            if (tabela.primaryKey.isEmpty() &&
                db::Query::scalar(destino, QStringLiteral("select count(*)") + doNovo).toInt64() >=
                    db::Query::scalar(origem, QStringLiteral("select count(*)") + doNovo).toInt64())
                continue;

            QList<int> posicoes;
            for (const QString& k : identidade)
                posicoes << colunas.indexOf(k);
            // How many rows of each identity the new table holds: an old row
            // is carried over only beyond them, so no row ends up more often
            // than either database held it.
            QHash<QString, int> presentes;
            {
                db::Query q(destino);
                q.prepare(QStringLiteral("select ") + identidade.join(QStringLiteral(", ")) + doNovo);
                q.execute();
                while (q.next()) {
                    QList<db::Value> valores;
                    for (int i = 0; i < identidade.size(); ++i)
                        valores << q.value(i);
                    ++presentes[identidadeLinha(valores)];
                }
            }
            db::Query leitor(origem);
            leitor.prepare(QStringLiteral("select ") + colunas.join(QStringLiteral(", ")) + doNovo);
            leitor.execute();
            db::Query escritor(destino);
            escritor.prepare(insercao(tabela.name, colunas));
            while (leitor.next()) {
                QList<db::Value> valores;
                for (int i : posicoes)
                    valores << leitor.value(i);
                // Each match uses up one of the new table's rows. In a table without a key, where
                // the new side holds a row twice and the old side three times, the first two are
                // skipped and the third is inserted. An identity not seen before starts at zero.
                int& vezes = presentes[identidadeLinha(valores)];
                if (vezes > 0) {
                    --vezes;
                    continue;
                }
                if (!tabela.primaryKey.isEmpty())
                    vezes = 1;
                for (int i = 0; i < colunas.size(); ++i)
                    escritor.bind(i, leitor.value(i));
                escritor.execute();
            }
        }
        // The one commit for all national tables: an error in a later table means none of the
        // earlier ones' rows were committed either.
        destino.commit();
        origem.rollback();
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uAtualizaBases - CarregaNacionaisAnteriores - 001 ") + tabelaAtual + u' ' +
                     e.message());
        return false;
    }
    return true;
}

}  // namespace atualizacao
