#include "platform/report/cups_queue.h"

#include <QLibrary>

namespace report::cups {

namespace {

// The public, stable layout of libcups' destination and option records.
struct Option {
    char* name;
    char* value;
};
struct Dest {
    char* name;
    char* instance;
    int isDefault;
    int numOptions;
    Option* options;
};

// Successful IPP status codes are 0x0000..0x00ff.
constexpr int kLastSuccessfulStatus = 0x00ff;
// "printer-state" of a stopped queue.
constexpr int kStateStopped = 5;

struct Library {
    Dest* (*getNamedDest)(void* http, const char* name, const char* instance) = nullptr;
    void (*freeDests)(int count, Dest* dests) = nullptr;
    const char* (*getOption)(const char* name, int count, Option* options) = nullptr;
    int (*lastError)() = nullptr;
    const char* (*lastErrorString)() = nullptr;

    bool loaded() const { return getNamedDest && freeDests && getOption && lastError && lastErrorString; }
};

template <typename F>
void resolve(QLibrary& lib, F& f, const char* symbol)
{
    f = reinterpret_cast<F>(lib.resolve(symbol));
}

const Library& library()
{
    static const Library lib = [] {
        Library l;
        QLibrary cups(QStringLiteral("cups"), 2);
        if (!cups.load())
            return l;
        resolve(cups, l.getNamedDest, "cupsGetNamedDest");
        resolve(cups, l.freeDests, "cupsFreeDests");
        resolve(cups, l.getOption, "cupsGetOption");
        resolve(cups, l.lastError, "cupsLastError");
        resolve(cups, l.lastErrorString, "cupsLastErrorString");
        return l;
    }();
    return lib;
}

}  // namespace

QueueState queueState(const QString& name)
{
    QueueState state;
    state.name = name;
    const Library& cups = library();
    if (!cups.loaded() || name.isEmpty())
        return state;
    const QByteArray queue = name.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const QByteArray instance = name.section(QLatin1Char('/'), 1).toLocal8Bit();
    Dest* dest = cups.getNamedDest(nullptr, queue.constData(), instance.isEmpty() ? nullptr : instance.constData());
    if (!dest)
        return state;
    const auto option = [&](const char* key) {
        const char* value = cups.getOption(key, dest->numOptions, dest->options);
        return value ? QString::fromLocal8Bit(value) : QString();
    };
    state.known = true;
    state.accepting = option("printer-is-accepting-jobs") != QLatin1String("false");
    state.stopped = option("printer-state").toInt() == kStateStopped;
    state.message = option("printer-state-message").trimmed();
    cups.freeDests(1, dest);
    return state;
}

QString lastRequestFailure()
{
    const Library& cups = library();
    if (!cups.loaded() || cups.lastError() <= kLastSuccessfulStatus)
        return {};
    const char* text = cups.lastErrorString();
    return text && *text ? QString::fromLocal8Bit(text)
                         : QStringLiteral("erro %1 do sistema de impressão").arg(cups.lastError(), 4, 16, QLatin1Char('0'));
}

}  // namespace report::cups
