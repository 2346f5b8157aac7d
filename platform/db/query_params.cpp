// Parameters: the statement's own types decide what a value becomes; the
// message sent to the engine is adapted (text as UTF-8 of the needed length,
// exact numbers as a scaled BIGINT) and rebuilt only when that layout changes.
#include "platform/db/query_impl.h"
#include "platform/db/value_codec.h"

#include <cstring>

namespace db {

namespace {

constexpr unsigned kUtf8 = 4;
constexpr unsigned kOctets = 1;

bool isText(unsigned t) { return t == SQL_VARYING || t == SQL_TEXT; }
bool isExact(unsigned t) { return t == SQL_SHORT || t == SQL_LONG || t == SQL_INT64; }

QByteArray textBytes(const Value& v, unsigned charSet)
{
    if (charSet == kOctets)
        return v.toBlob();
    return v.kind() == Value::Kind::Blob ? v.toBlob() : codec::textOf(v).toUtf8();
}

// The layout needed for value v in a parameter declared as `decl`.
ParamSlot slotFor(const ParamSlot& decl, const Value& v, const ParamSlot* current)
{
    ParamSlot s = decl;
    unsigned t = decl.type;
    if (t == SQL_NULL) {  // "? is null" and the like: the value decides
        switch (v.kind()) {
        case Value::Kind::Null: return s;
        case Value::Kind::Integer: t = SQL_INT64; s.scale = 0; break;
        case Value::Kind::Numeric: t = SQL_INT64; s.scale = -v.scale(); break;
        case Value::Kind::Double: t = SQL_DOUBLE; break;
        case Value::Kind::Date: t = SQL_TYPE_DATE; break;
        case Value::Kind::Time: t = SQL_TYPE_TIME; break;
        case Value::Kind::Timestamp: t = SQL_TIMESTAMP; break;
        case Value::Kind::Blob: t = SQL_VARYING; s.charSet = kOctets; break;
        case Value::Kind::Text: t = SQL_VARYING; s.charSet = kUtf8; break;
        }
    }
    if (isText(t)) {
        s.type = SQL_VARYING;
        if (s.charSet != kOctets)
            s.charSet = kUtf8;
        unsigned need = v.isNull() ? 0u : unsigned(textBytes(v, s.charSet).size());
        if (current && current->type == SQL_VARYING && current->charSet == s.charSet)
            need = std::max(need, current->length);
        s.length = std::max({need, decl.type == SQL_NULL ? 0u : decl.length, 1u});
    } else if (isExact(t)) {
        s.type = SQL_INT64;
        s.length = 8;
    } else if (t == SQL_FLOAT || t == SQL_DOUBLE || t == SQL_D_FLOAT) {
        s.type = SQL_DOUBLE;
        s.length = 8;
        s.scale = 0;
    } else if (t == SQL_TYPE_DATE || t == SQL_TYPE_TIME) {
        s.type = t;
        s.length = 4;
    } else if (t == SQL_TIMESTAMP) {
        s.type = t;
        s.length = 8;
    }
    return s;
}

QString paramName(int index) { return QStringLiteral("parameter %1").arg(index + 1); }

}  // namespace

void Query::Impl::describeParameters()
{
    fb::ThrowStatusWrapper* st = &status;
    inMeta = stmt->getInputMetadata(st);
    const unsigned n = inMeta->getCount(st);
    declared.resize(n);
    for (unsigned i = 0; i < n; ++i) {
        ParamSlot& p = declared[i];
        p.type = inMeta->getType(st, i) & ~1u;
        p.subType = unsigned(inMeta->getSubType(st, i));
        p.length = inMeta->getLength(st, i);
        p.scale = inMeta->getScale(st, i);
        p.charSet = inMeta->getCharSet(st, i);
    }
    params = QList<Value>(qsizetype(n));
    sent.clear();
}

void Query::Impl::fillParameters(fb::ITransaction* tra)
{
    fb::ThrowStatusWrapper* st = &status;
    const size_t n = declared.size();
    if (n == 0) {
        inBuf.clear();
        return;
    }
    std::vector<ParamSlot> want(n);
    for (size_t i = 0; i < n; ++i)
        want[i] = slotFor(declared[i], params[int(i)], sent.size() == n ? &sent[i] : nullptr);
    if (want != sent || !sendMeta) {
        fb::IMetadataBuilder* b = inMeta->getBuilder(st);
        try {
            for (unsigned i = 0; i < n; ++i) {
                b->setType(st, i, want[i].type | 1u);
                b->setSubType(st, i, int(want[i].subType));
                b->setLength(st, i, want[i].length);
                b->setScale(st, i, want[i].scale);
                b->setCharSet(st, i, want[i].charSet);
            }
            fb::IMessageMetadata* m = b->getMetadata(st);
            fb::release(sendMeta);
            sendMeta = m;
        } catch (...) {
            b->release();
            throw;
        }
        b->release();
        sent = want;
        inOffset.resize(n);
        inNullOffset.resize(n);
        for (unsigned i = 0; i < n; ++i) {
            inOffset[i] = sendMeta->getOffset(st, i);
            inNullOffset[i] = sendMeta->getNullOffset(st, i);
        }
        inBuf.assign(sendMeta->getMessageLength(st), 0);
    }

    for (unsigned i = 0; i < n; ++i) {
        const Value& v = params[int(i)];
        const ParamSlot& s = sent[i];
        unsigned char* p = inBuf.data() + inOffset[i];
        const short isNull = v.isNull() ? -1 : 0;
        std::memcpy(inBuf.data() + inNullOffset[i], &isNull, sizeof isNull);
        if (v.isNull())
            continue;
        const QString where = paramName(int(i));
        switch (s.type) {
        case SQL_VARYING: {
            const QByteArray b = textBytes(v, s.charSet);
            const ISC_USHORT len = ISC_USHORT(b.size());
            std::memcpy(p, &len, sizeof len);
            std::memcpy(p + 2, b.constData(), size_t(b.size()));
            break;
        }
        case SQL_INT64: {
            const ISC_INT64 x = codec::toScaled(v, -s.scale, where);
            std::memcpy(p, &x, sizeof x);
            break;
        }
        case SQL_DOUBLE: {
            const double x = codec::toDouble(v, where);
            std::memcpy(p, &x, sizeof x);
            break;
        }
        case SQL_TYPE_DATE: {
            const ISC_DATE x = codec::encodeDate(codec::toDate(v, where), where);
            std::memcpy(p, &x, sizeof x);
            break;
        }
        case SQL_TYPE_TIME: {
            const ISC_TIME x = codec::encodeTime(codec::toTime(v, where));
            std::memcpy(p, &x, sizeof x);
            break;
        }
        case SQL_TIMESTAMP: {
            const QDateTime dt = codec::toDateTime(v, where);
            ISC_TIMESTAMP x;
            x.timestamp_date = codec::encodeDate(dt.date(), where);
            x.timestamp_time = codec::encodeTime(dt.time());
            std::memcpy(p, &x, sizeof x);
            break;
        }
        case SQL_BOOLEAN: {
            const FB_BOOLEAN x = codec::toBool(v, where) ? FB_TRUE : FB_FALSE;
            std::memcpy(p, &x, sizeof x);
            break;
        }
        case SQL_BLOB: {
            const QByteArray bytes = v.kind() == Value::Kind::Blob ? v.toBlob() : codec::textOf(v).toUtf8();
            ISC_QUAD id;
            fb::IBlob* blob = attachment()->createBlob(st, tra, &id, 0, nullptr);
            try {
                constexpr qsizetype chunk = 32768;
                for (qsizetype off = 0; off < bytes.size(); off += chunk) {
                    const qsizetype len = std::min(chunk, bytes.size() - off);
                    blob->putSegment(st, unsigned(len), bytes.constData() + off);
                }
                blob->close(st);
            } catch (...) {
                blob->release();
                throw;
            }
            std::memcpy(p, &id, sizeof id);
            break;
        }
        default:
            throw DbError(QStringLiteral("Unsupported type %1 for %2").arg(s.type).arg(where));
        }
    }
}

}  // namespace db
