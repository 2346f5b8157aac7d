#pragma once
// Makes a register of many establishments out of one: every row of the
// establishment `modelo` in the register tables copied under `total - 1`
// new ids (its id with the last three digits 001, 002, ...).
#include "schema/catalogue.h"
#include "support/test_support.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace bench {

inline void multiplicaEstabelecimento(const QString& banco, const QString& modelo, int total)
{
    QStringList comandos;
    QList<QList<db::Value>> parametros;
    QList<const schema::Table*> tabelas = {schema::table("LMORV004")};
    for (const schema::Table& t : schema::tables(schema::DatabaseId::Main))
        if (t.name != "LMORV004" && t.role == schema::TableRole::Register && t.column("UNIDADE_ID"))
            tabelas << &t;
    for (int i = 1; i < total; ++i) {
        const QString id = modelo.left(modelo.size() - 3) + QString::number(i).rightJustified(3, '0');
        for (const schema::Table* t : tabelas) {
            QStringList origem;
            for (const QString& c : t->columnNames())
                origem << (c == "UNIDADE_ID" ? QStringLiteral("cast(? as varchar(31))") : c);
            comandos << QString("insert into %1 (%2) select %3 from %1 where unidade_id = ?")
                            .arg(t->name, t->columnNames().join(", "), origem.join(", "));
            parametros << QList<db::Value>{id, modelo};
        }
    }
    testsupport::execOnFile(banco, comandos, parametros);
}

}  // namespace bench
