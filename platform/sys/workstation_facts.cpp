#include "platform/sys/workstation_facts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

namespace sys {

namespace {

QString under(const QString& root, const QString& path) { return QDir(root).filePath(path); }

// A small text file of the kernel or of /etc; empty when it cannot be read.
QByteArray readSmall(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.read(1 << 20);
}

QString readLine(const QString& path) { return QString::fromUtf8(readSmall(path)).trimmed(); }

// "KEY=value" lines of os-release, the value unquoted.
QString osReleaseValue(const QByteArray& text, const char* key) {
    const QByteArray prefix = QByteArray(key) + '=';
    for (const QByteArray& raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (!line.startsWith(prefix)) continue;
        QString value = QString::fromUtf8(line.mid(prefix.size())).trimmed();
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        return value.trimmed();
    }
    return {};
}

// The "key : value" field of the first block of proc/cpuinfo.
QString cpuInfoValue(const QByteArray& text, const QByteArray& key) {
    for (const QByteArray& line : text.split('\n')) {
        if (line.trimmed().isEmpty()) break;  // end of the first processor
        const int colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed() == key) return QString::fromUtf8(line.mid(colon + 1)).trimmed();
    }
    return {};
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
}

// Block devices backed by hardware, optical drives left out or not.
QStringList driveNames(const QString& root, bool withOptical) {
    QStringList drives;
    const QString block = under(root, "sys/block");
    for (const QString& name : entries(block)) {
        if (!QFileInfo::exists(block + u'/' + name + QStringLiteral("/device"))) continue;
        if (!withOptical && name.startsWith(QLatin1String("sr"))) continue;
        drives << name;
    }
    return drives;
}

}  // namespace

QString osName(const QString& root) {
    QByteArray text = readSmall(under(root, "etc/os-release"));
    if (text.isEmpty()) text = readSmall(under(root, "usr/lib/os-release"));
    QString name = osReleaseValue(text, "PRETTY_NAME");
    if (name.isEmpty()) name = (osReleaseValue(text, "NAME") + u' ' + osReleaseValue(text, "VERSION_ID")).trimmed();
    if (name.isEmpty()) name = readLine(under(root, "proc/sys/kernel/ostype"));
    return name;
}

QString osVersion(const QString& root) {
    static const QRegularExpression numbers(QStringLiteral("^[0-9]+(\\.[0-9]+)*"));
    return numbers.match(readLine(under(root, "proc/sys/kernel/osrelease"))).captured(0);
}

qint64 totalMemoryKb(const QString& root) {
    for (const QByteArray& line : readSmall(under(root, "proc/meminfo")).split('\n')) {
        if (!line.startsWith("MemTotal:")) continue;
        const QList<QByteArray> parts = line.mid(9).simplified().split(' ');
        bool ok = false;
        const qint64 kb = parts.value(0).toLongLong(&ok);
        return ok ? kb : -1;
    }
    return -1;
}

qint64 totalDiskBytes(const QString& root) {
    qint64 total = 0;
    bool any = false;
    for (const QString& name : driveNames(root, false)) {
        bool ok = false;
        const qint64 sectors = readLine(under(root, "sys/block/" + name + "/size")).toLongLong(&ok);
        if (!ok || sectors <= 0) continue;
        total += sectors * 512;  // the kernel counts 512-byte sectors whatever the drive's own
        any = true;
    }
    return any ? total : -1;
}

bool hasRemovableMedia(const QString& root) {
    for (const QString& name : driveNames(root, true)) {
        if (readLine(under(root, "sys/block/" + name + "/removable")) == QLatin1String("1")) return true;
    }
    return false;
}

CpuFacts cpuFacts(const QString& root) {
    CpuFacts facts;
    const QByteArray info = readSmall(under(root, "proc/cpuinfo"));
    facts.model = cpuInfoValue(info, "model name");
    bool ok = false;
    const qint64 khz = readLine(under(root, "sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq")).toLongLong(&ok);
    if (ok && khz > 0) {
        facts.mhz = static_cast<int>(khz / 1000);
    } else {
        const double mhz = cpuInfoValue(info, "cpu MHz").toDouble(&ok);
        if (ok && mhz > 0) facts.mhz = static_cast<int>(std::lround(mhz));
    }
    return facts;
}

int networkLinks(const QString& root) {
    // Link types of the kernel (if_arp.h): Ethernet and wireless adapters
    // report 1; point-to-point, tunnel and modem links the others below.
    static const QStringList wanTypes = {"512" /*ppp*/, "65534" /*tun*/, "768" /*ipip*/, "776" /*sit*/,
                                         "778" /*gre*/, "519" /*rawip*/, "530" /*cellular*/};
    int links = 0;
    const QString net = under(root, "sys/class/net");
    for (const QString& name : entries(net)) {
        const QString dir = net + u'/' + name;
        const QString state = readLine(dir + QStringLiteral("/operstate"));
        const QString type = readLine(dir + QStringLiteral("/type"));
        if (type == QLatin1String("772")) continue;  // loopback
        if (type == QLatin1String("1")) {
            if (state == QLatin1String("up")) links |= NetworkLan;
        } else if (wanTypes.contains(type)) {
            // Tunnels often report "unknown" while they carry traffic.
            if (state == QLatin1String("up") || state == QLatin1String("unknown")) links |= NetworkWan;
        }
    }
    return links;
}

QString macAddress(const QString& root) {
    static const QRegularExpression zeros(QStringLiteral("^[0:]*$"));
    const QString net = under(root, "sys/class/net");
    QString firstVirtual;
    for (const QString& name : entries(net)) {
        const QString dir = net + u'/' + name;
        if (readLine(dir + QStringLiteral("/type")) == QLatin1String("772")) continue;
        const QString address = readLine(dir + QStringLiteral("/address")).toUpper();
        if (address.isEmpty() || zeros.match(address).hasMatch()) continue;
        if (QFileInfo::exists(dir + QStringLiteral("/device"))) return address;
        if (firstVirtual.isEmpty()) firstVirtual = address;
    }
    return firstVirtual;
}

bool firebirdServerRunning(const QString& root) {
    static const QRegularExpression pid(QStringLiteral("^[0-9]+$"));
    const QString proc = under(root, "proc");
    for (const QString& name : entries(proc)) {
        if (!pid.match(name).hasMatch()) continue;
        const QString comm = readLine(proc + u'/' + name + QStringLiteral("/comm"));
        if (comm == QLatin1String("firebird") || comm == QLatin1String("fbguard")) return true;
    }
    return false;
}

}  // namespace sys
