#pragma once
// What the list report readers share: the optional filters of a statement
// and the copy of a result row into the list row's texts.

#include <functional>

#include <QList>
#include <QString>

#include "foundation/types/report_records.h"
#include "platform/db/db.h"
#include "records/row_values.h"

namespace records::listas {

using Parametros = QList<std::pair<QString, db::Value>>;

// Appends " and <coluna> = :<nome>" with its value when the value is given.
inline void filtraSeDado(QString& sql, Parametros& p, const char* coluna, const char* nome, const QString& valor)
{
    if (valor.isEmpty())
        return;
    sql += QStringLiteral(" and %1 = :%2").arg(QLatin1String(coluna), QLatin1String(nome));
    p.append({QString::fromLatin1(nome), valor});
}

// The establishment id and managing-municipality filters, as text to place
// in a statement (on alias a unless other columns are named).
inline QString filtroEstabMun(Parametros& p, const QString& unidadeId, const QString& codMun,
                              const char* unidade = "a.unidade_id", const char* municipio = "a.codmungest")
{
    QString sql;
    filtraSeDado(sql, p, unidade, "unidade_id", unidadeId);
    filtraSeDado(sql, p, municipio, "codmungest", codMun);
    return sql;
}

// The same filters on alias a, appended to `sql`.
inline void filtraEstabMun(QString& sql, Parametros& p, const QString& unidadeId, const QString& codMun)
{
    sql += filtroEstabMun(p, unidadeId, codMun);
}

// The first columns of the current row, as texts of their kinds (dates
// "dd/mm/yyyy"), into valor1, valor2...
inline void preencheLinha(const db::Query& q, TInfoRl& linha, const QList<fields::Kind>& tipos)
{
    QString* campos[] = {&linha.valor1, &linha.valor2,  &linha.valor3,  &linha.valor4, &linha.valor5,
                         &linha.valor6, &linha.valor7,  &linha.valor8,  &linha.valor9, &linha.valor10,
                         &linha.valor11, &linha.valor12, &linha.valor13};
    for (int i = 0; i < tipos.size() && i < 13; ++i)
        *campos[i] = records::fieldText(q.value(i), tipos[i]);
}

// The same with every column a text.
inline void preencheTextos(const db::Query& q, TInfoRl& linha, int colunas)
{
    preencheLinha(q, linha, QList<fields::Kind>(colunas, fields::Kind::Text));
}

// A row reader for the list cursors: the first `colunas` columns, as texts,
// into valor1, valor2... (the statement selects them in that order).
inline std::function<void(const db::Query&, TInfoRl&)> leTextos(int colunas)
{
    return [colunas](const db::Query& q, TInfoRl& linha) { preencheTextos(q, linha, colunas); };
}

}  // namespace records::listas
