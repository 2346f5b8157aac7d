// TdmMain::ExportaXML: the rows of a query written as an XML data packet.
// Field types come from the statement's own column metadata, so a query
// with joined or computed columns makes a packet as well as a single table.
#include "foundation/dm_main.h"

#include "foundation/user_messages.h"
#include "foundation/xml_packet.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"

#include <firebird/Interface.h>

namespace {

// The connection's character set is UTF8: text lengths are 4 bytes a character.
constexpr int kBytesPorCaractere = 4;

packet::Field campo(const db::Column& c)
{
    packet::Field f;
    f.name = c.alias.isEmpty() ? c.name : c.alias;
    f.required = !c.nullable;
    switch (c.kind) {
    case db::Value::Kind::Text:
        if (c.sqlType == SQL_BLOB) {
            f.type = packet::FieldType::Memo;
        } else {
            f.type = packet::FieldType::String;
            f.width = qMax(1, c.length / kBytesPorCaractere);
        }
        break;
    case db::Value::Kind::Integer:
        if (c.sqlType == SQL_BOOLEAN)
            f.type = packet::FieldType::Boolean;
        else if (c.sqlType == SQL_SHORT)
            f.type = packet::FieldType::Int16;
        else if (c.sqlType == SQL_INT64)
            f.type = packet::FieldType::Int64;
        else
            f.type = packet::FieldType::Int32;
        break;
    case db::Value::Kind::Numeric:
        f.type = packet::FieldType::Fixed;
        f.width = c.sqlType == SQL_SHORT ? 4 : c.sqlType == SQL_LONG ? 9 : 18;
        f.decimals = c.scale;
        break;
    case db::Value::Kind::Double: f.type = packet::FieldType::Double; break;
    case db::Value::Kind::Date: f.type = packet::FieldType::Date; break;
    case db::Value::Kind::Time: f.type = packet::FieldType::Time; break;
    case db::Value::Kind::Timestamp: f.type = packet::FieldType::DateTime; break;
    case db::Value::Kind::Blob:
    case db::Value::Kind::Null: f.type = packet::FieldType::Blob; break;
    }
    return f;
}

QVariant valor(const db::Value& v, const packet::Field& f)
{
    if (v.isNull())
        return {};
    switch (f.type) {
    case packet::FieldType::String:
    case packet::FieldType::Memo:
    case packet::FieldType::Fixed: return v.toString();
    case packet::FieldType::Int16:
    case packet::FieldType::Int32:
    case packet::FieldType::Int64: return qlonglong(v.toInt64());
    case packet::FieldType::Boolean: return v.toInt64() != 0;
    case packet::FieldType::Double: return v.toDouble();
    case packet::FieldType::Date: return v.toDate();
    case packet::FieldType::Time: return v.toTime();
    case packet::FieldType::DateTime: return v.toDateTime();
    case packet::FieldType::Blob: return v.toBlob();
    }
    return {};
}

}  // namespace

bool TdmMain::ExportaXML(db::Query& query, const QString& arquivo)
{
    packet::Packet pacote;
    try {
        query.execute();
        const QList<db::Column> colunas = query.columns();
        for (const db::Column& c : colunas)
            pacote.fields << campo(c);
        while (query.next()) {
            packet::Row linha;
            linha.reserve(colunas.size());
            for (int i = 0; i < colunas.size(); ++i)
                linha << valor(query.value(i), pacote.fields.at(i));
            pacote.rows << linha;
        }
        query.close();
    } catch (const db::DbError& e) {
        userMessages().mensagemSimples(e.message());
        return false;
    }
    return GravaPacoteXml(pacote, arquivo);
}
