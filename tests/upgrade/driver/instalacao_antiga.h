#pragma once
// An installation whose main database is of an earlier version: the sample
// databases with every table and column the old version did not have yet
// dropped (the schema catalogue records the version index that added each),
// the stored version set to that version's text, and the template archive
// beside them, as an installation of that version upgraded in place has.
#include "foundation/dm_consultas.h"
#include "foundation/dm_main_fixture.h"
#include "history/dm_historico.h"
#include "platform/db/query.h"
#include "schema/catalogue.h"
#include "schema/scripts.h"
#include "upgrade/driver/atualiza_bases.h"
#include "upgrade/driver/exportacao.h"
#include "upgrade/driver/versoes.h"
#include "envelhece.h"

#include <QSet>
#include <memory>

namespace antiga {
// The data modules the upgrade works with, on an installation.
struct Modulos {
    std::unique_ptr<TdmMain> dm;
    std::unique_ptr<TdmConsultas> consultas;
    std::unique_ptr<TdmHistorico> historico;
    std::unique_ptr<TAtualizaBases> atualizacao;

    Modulos()
    {
        dm = dmtest::conectado();
        dm->SetaSimplificado(true);
        consultas = std::make_unique<TdmConsultas>(*dm);
        consultas->DataModuleCreate();
        historico = std::make_unique<TdmHistorico>(*dm);
        atualizacao = std::make_unique<TAtualizaBases>(*dm, *consultas, *historico);
    }
};

// Rows of every table the export lists, by primary key (or by the whole row
// when the table has none), each as one text.
// A key column the old version did not have reads as its export literal.
inline QStringList linhas(const QString& banco, const QString& tabela, int indice = 112)
{
    const schema::Table* t = schema::table(tabela);
    QStringList colunas;
    for (const QString& k : t->primaryKey) {
        const schema::Column* c = t->column(k);
        colunas << (c->sinceIndex > indice ? "'" + c->legacyValue + "'" : k);
    }
    if (colunas.isEmpty())
        colunas = QStringList{"count(*)"};
    QStringList saida;
    try {
        for (const QStringList& l : testsupport::selectOnFile(banco, "select " + colunas.join(", ") + " from " + tabela))
            if (l.join('|') != "0")  // a table without key and rows
                saida << l.join('|');
    } catch (const db::DbError&) {
        return {QStringLiteral("<sem tabela>")};
    }
    std::sort(saida.begin(), saida.end());
    return saida;
}

// Every row of a history table, whole: the columns the old version had,
// each row as one text, sorted (the versioned copies have no key, so rows
// are told apart only by all their values).
inline QStringList linhasHistorico(const QString& banco, const QString& tabela, int indice)
{
    const schema::Table* t = schema::table(schema::DatabaseId::History, tabela);
    QStringList colunas;
    for (const schema::Column& c : t->columns)
        if (c.exported && c.sinceIndex <= indice)
            colunas << c.name;
    QStringList saida;
    try {
        for (const QStringList& l : testsupport::selectOnFile(banco, "select " + colunas.join(", ") + " from " + tabela))
            saida << l.join('|');
    } catch (const db::DbError&) {
        return {};  // the old version had no such table
    }
    std::sort(saida.begin(), saida.end());
    return saida;
}

}  // namespace antiga
