#include "platform/db/fb_api.h"

#include <QStringDecoder>

namespace db::fb {

IMaster* master()
{
    static IMaster* m = fb_get_master_interface();
    return m;
}

IProvider* provider()
{
    // The dispatcher lives as long as the process; the client library
    // cleans up at exit.
    static IProvider* p = master()->getDispatcher();
    return p;
}

IUtil* util()
{
    static IUtil* u = master()->getUtilInterface();
    return u;
}

Status::Status() : m_wrapper(master()->getStatus()) {}
Status::~Status() { m_wrapper.dispose(); }

QString fromEngine(const char* data, int size)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(QByteArrayView(data, size));
    if (utf8.hasError())
        return QString::fromLatin1(data, size);
    return s;
}

DbError toDbError(const FbException& e, const QString& context)
{
    IStatus* st = e.getStatus();
    char text[4096];
    util()->formatStatus(text, sizeof text, st);
    QString message = fromEngine(text, int(qstrnlen(text, sizeof text)));
    if (!context.isEmpty())
        message = context + QStringLiteral(": ") + message;

    const ISC_STATUS* v = st->getErrors();
    QList<qint64> codes;
    QList<int> osCodes;
    for (const ISC_STATUS* q = v; *q != isc_arg_end;) {
        const ISC_STATUS kind = *q++;
        if (kind == isc_arg_cstring) {  // length, then pointer
            q += 2;
            continue;
        }
        if (kind == isc_arg_gds)
            codes.append(qint64(*q));
        else if (kind == isc_arg_unix)
            osCodes.append(int(*q));
        ++q;
    }
    char state[6] = {};
    fb_sqlstate(state, v);
    const int sqlCode = int(isc_sqlcode(v));
    DbError error(message, sqlCode, codes.isEmpty() ? 0 : codes.first(), QString::fromLatin1(state, 5), codes);
    error.setOsErrors(osCodes);
    return error;
}

}  // namespace db::fb
