#pragma once
// Databases of an earlier version made from current ones: every table and
// column the old version did not have yet (the schema catalogue records the
// version index that added each) is dropped and the stored version is set
// to that version's text. Needs no test framework, so that the window
// tests can age an installation too.
#include "platform/db/db_error.h"
#include "schema/catalogue.h"
#include "schema/scripts.h"
#include "support/test_support.h"
#include "upgrade/driver/exportacao.h"
#include "upgrade/driver/versoes.h"

#include <QSet>
#include <algorithm>
#include <vector>

namespace antiga {

// The version indexes at which the layout of the main export changes: the
// oldest version and the last version before each change.
inline std::vector<int> indicesGeracao()
{
    QSet<int> mudancas;
    for (const QString& nome : schema::upgradeExportTables(schema::DatabaseId::Main)) {
        const schema::Table* t = schema::table(nome);
        if (t->sinceIndex > 0)
            mudancas.insert(t->sinceIndex);
        for (const schema::Column& c : t->columns)
            if (c.exported && c.sinceIndex > 0)
                mudancas.insert(c.sinceIndex);
    }
    QSet<int> indices = {1};
    for (int m : mudancas) {
        int anterior = m - 1;
        while (anterior > 0 && atualizacao::VersaoDoIndice(anterior).isEmpty())
            --anterior;  // 81..89 are no version: the one before is 80
        if (anterior > 0)
            indices.insert(anterior);
    }
    std::vector<int> lista(indices.begin(), indices.end());
    std::sort(lista.begin(), lista.end());
    return lista;
}

inline void ignora(const QString& banco, const QStringList& comandos)
{
    for (const QString& c : comandos) {
        try {
            testsupport::execOnFile(banco, {c});
        } catch (const std::exception&) {
            // A key or index the old layout lacks: nothing to drop.
        }
    }
}

// Turns a current database file (main or history) into one of version
// index `indice`; the main one also gets that version's text.
inline void envelhece(const QString& banco, int indice, schema::DatabaseId id = schema::DatabaseId::Main)
{
    const bool principal = id == schema::DatabaseId::Main;
    const auto base = principal ? atualizacao::Base::Principal : atualizacao::Base::Historico;
    if (principal)
        ignora(banco, schema::dropForeignKeyStatements());
    ignora(banco, schema::dropIndexStatements(id));
    QStringList comandos;
    for (const QString& nome : schema::upgradeExportTables(id)) {
        const schema::Table* t = schema::table(id, nome);
        if (!atualizacao::TabelaExiste(*t, indice, base)) {
            comandos << "drop table " + nome;
            continue;
        }
        for (const schema::Column& c : t->columns)
            if (c.exported && c.sinceIndex > indice) {
                // A key column that came later: the old table had another key.
                if (t->primaryKey.contains(c.name))
                    ignora(banco, {QString("alter table %1 drop constraint PK_%1").arg(nome)});
                comandos << QString("alter table %1 drop %2").arg(nome, c.name);
            }
    }
    testsupport::execOnFile(banco, comandos);
    if (principal)
        testsupport::execOnFile(banco, {"update cmorv000 set versao = ?"}, {{atualizacao::VersaoDoIndice(indice)}});
}

}  // namespace antiga
