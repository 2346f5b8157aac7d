// Results: column metadata and reading one value of the current row.
#include "platform/db/query_impl.h"
#include "platform/db/value_codec.h"

#include <cstring>

namespace db {

namespace {

constexpr unsigned kOctets = 1;
constexpr unsigned kUnicodeFss = 3;
constexpr unsigned kUtf8 = 4;

Value::Kind kindOf(unsigned type, int scale, int subType, unsigned charSet)
{
    switch (type) {
    case SQL_VARYING:
    case SQL_TEXT: return charSet == kOctets ? Value::Kind::Blob : Value::Kind::Text;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: return scale < 0 ? Value::Kind::Numeric : Value::Kind::Integer;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return Value::Kind::Double;
    case SQL_TYPE_DATE: return Value::Kind::Date;
    case SQL_TYPE_TIME: return Value::Kind::Time;
    case SQL_TIMESTAMP: return Value::Kind::Timestamp;
    case SQL_BLOB: return subType == 1 ? Value::Kind::Text : Value::Kind::Blob;
    case SQL_BOOLEAN: return Value::Kind::Integer;
    default: return Value::Kind::Null;
    }
}

QString decodeText(const char* data, int size, unsigned charSet)
{
    return charSet == kUtf8 || charSet == kUnicodeFss ? QString::fromUtf8(data, size) : fb::fromEngine(data, size);
}

}  // namespace

void Query::Impl::describeColumns()
{
    fb::ThrowStatusWrapper* st = &status;
    outMeta = stmt->getOutputMetadata(st);
    const unsigned n = outMeta->getCount(st);
    columns.clear();
    byAlias.clear();
    byName.clear();
    outOffset.resize(n);
    outNullOffset.resize(n);
    for (unsigned i = 0; i < n; ++i) {
        Column c;
        c.name = QString::fromUtf8(outMeta->getField(st, i));
        c.alias = QString::fromUtf8(outMeta->getAlias(st, i));
        c.relation = QString::fromUtf8(outMeta->getRelation(st, i));
        c.sqlType = int(outMeta->getType(st, i) & ~1u);
        c.subType = outMeta->getSubType(st, i);
        c.length = int(outMeta->getLength(st, i));
        c.scale = -outMeta->getScale(st, i);
        c.nullable = outMeta->isNullable(st, i);
        c.kind = kindOf(unsigned(c.sqlType), -c.scale, c.subType, outMeta->getCharSet(st, i));
        if (!c.name.isEmpty() && !byName.contains(c.name.toUpper()))
            byName.insert(c.name.toUpper(), int(i));
        outOffset[i] = outMeta->getOffset(st, i);
        outNullOffset[i] = outMeta->getNullOffset(st, i);
        columns.append(c);
    }
    // insert() replaces, so walk backwards to let the first occurrence win
    byAlias.clear();
    for (int i = int(n) - 1; i >= 0; --i)
        byAlias.insert(columns[i].alias.toUpper(), i);
    outBuf.assign(outMeta->getMessageLength(st), 0);
}

Value Query::Impl::readColumn(int index)
{
    const unsigned char* p = outBuf.data() + outOffset[size_t(index)];
    short isNull = 0;
    std::memcpy(&isNull, outBuf.data() + outNullOffset[size_t(index)], sizeof isNull);
    if (isNull)
        return {};
    const Column& c = columns[index];
    const int scale = c.scale;
    try {
        switch (unsigned(c.sqlType)) {
        case SQL_VARYING: {
            ISC_USHORT len = 0;
            std::memcpy(&len, p, sizeof len);
            const char* data = reinterpret_cast<const char*>(p + 2);
            const unsigned cs = outMeta->getCharSet(&status, unsigned(index));
            if (cs == kOctets)
                return Value::blob(QByteArray(data, len));
            return Value(decodeText(data, len, cs));
        }
        case SQL_TEXT: {
            const char* data = reinterpret_cast<const char*>(p);
            const unsigned cs = outMeta->getCharSet(&status, unsigned(index));
            if (cs == kOctets)
                return Value::blob(QByteArray(data, c.length));
            QString s = decodeText(data, c.length, cs);
            // A CHAR(n) in a multi-byte set arrives padded to its byte length.
            const int perChar = cs == kUtf8 ? 4 : cs == kUnicodeFss ? 3 : 1;
            if (perChar > 1)
                s.truncate(c.length / perChar);
            return Value(s);
        }
        case SQL_SHORT: {
            qint16 x;
            std::memcpy(&x, p, sizeof x);
            return scale > 0 ? Value::numeric(x, scale) : Value(qint64(x));
        }
        case SQL_LONG: {
            qint32 x;
            std::memcpy(&x, p, sizeof x);
            return scale > 0 ? Value::numeric(x, scale) : Value(qint64(x));
        }
        case SQL_INT64: {
            qint64 x;
            std::memcpy(&x, p, sizeof x);
            return scale > 0 ? Value::numeric(x, scale) : Value(x);
        }
        case SQL_FLOAT: {
            float x;
            std::memcpy(&x, p, sizeof x);
            return Value(double(x));
        }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            double x;
            std::memcpy(&x, p, sizeof x);
            return Value(x);
        }
        case SQL_TYPE_DATE: {
            ISC_DATE x;
            std::memcpy(&x, p, sizeof x);
            return Value(codec::decodeDate(x));
        }
        case SQL_TYPE_TIME: {
            ISC_TIME x;
            std::memcpy(&x, p, sizeof x);
            return Value(codec::decodeTime(x));
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP x;
            std::memcpy(&x, p, sizeof x);
            return Value(QDateTime(codec::decodeDate(x.timestamp_date), codec::decodeTime(x.timestamp_time), Qt::UTC));
        }
        case SQL_BOOLEAN:
            return Value(int(*p != 0));
        case SQL_BLOB: {
            if (!transaction || !transaction->tra)
                throw DbError(QStringLiteral("A blob can only be read while its transaction is active"));
            ISC_QUAD id;
            std::memcpy(&id, p, sizeof id);
            QByteArray bytes;
            fb::IBlob* blob = attachment()->openBlob(&status, transaction->tra, &id, 0, nullptr);
            try {
                char buf[32768];
                for (;;) {
                    unsigned got = 0;
                    const int r = blob->getSegment(&status, sizeof buf, buf, &got);
                    if (r == fb::IStatus::RESULT_OK || r == fb::IStatus::RESULT_SEGMENT)
                        bytes.append(buf, got);
                    else
                        break;
                }
                blob->close(&status);
            } catch (...) {
                blob->release();
                throw;
            }
            if (c.subType == 1)
                return Value(decodeText(bytes.constData(), int(bytes.size()), outMeta->getCharSet(&status, unsigned(index))));
            return Value::blob(bytes);
        }
        default:
            return {};
        }
    } catch (const fb::FbException& e) {
        throw fb::toDbError(e);
    }
}

}  // namespace db
