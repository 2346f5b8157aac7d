#include "platform/sys/tcp_probe.h"
#include "platform/sys/workstation_facts.h"

#include "workstation_test_port.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A folder laid out like the machine's root, filled file by file.
class FakeRoot {
public:
    FakeRoot() { EXPECT_TRUE(dir_.isValid()); }
    QString path() const { return dir_.path(); }
    FakeRoot& file(const QString& relative, const QByteArray& content) {
        const QString full = dir_.filePath(relative);
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile f(full);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return *this;
    }
    FakeRoot& folder(const QString& relative) {
        QDir().mkpath(dir_.filePath(relative));
        return *this;
    }
    // A block device; `device` says whether hardware backs it.
    FakeRoot& drive(const QString& name, qint64 sectors, bool removable, bool device = true) {
        file("sys/block/" + name + "/size", QByteArray::number(sectors) + "\n");
        file("sys/block/" + name + "/removable", removable ? "1\n" : "0\n");
        if (device) folder("sys/block/" + name + "/device");
        return *this;
    }
    FakeRoot& adapter(const QString& name, const QByteArray& type, const QByteArray& state, const QByteArray& mac,
                      bool device) {
        const QString dir = "sys/class/net/" + name;
        file(dir + "/type", type + "\n").file(dir + "/operstate", state + "\n").file(dir + "/address", mac + "\n");
        if (device) folder(dir + "/device");
        return *this;
    }

private:
    QTemporaryDir dir_;
};

}  // namespace

TEST(WorkstationFacts, OperatingSystem) {
    const struct {
        const char* file;
        QByteArray text;
        const char* name;
    } cases[] = {
        {"etc/os-release", "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"usr/lib/os-release", "PRETTY_NAME='Fedora Linux 39'\n", "Fedora Linux 39"},
        {"etc/os-release", "NAME=Alpine\nVERSION_ID=3.19\n", "Alpine 3.19"},
        {"proc/sys/kernel/ostype", "Linux\n", "Linux"},
    };
    for (const auto& c : cases) {
        FakeRoot root;
        root.file(c.file, c.text);
        EXPECT_EQ(sys::osName(root.path()), QString::fromUtf8(c.name)) << c.file;
    }
    FakeRoot root;
    root.file("proc/sys/kernel/osrelease", "6.1.0-18-amd64\n");
    EXPECT_EQ(sys::osVersion(root.path()), "6.1.0");
    EXPECT_EQ(sys::osName(root.path()), "");
}

TEST(WorkstationFacts, MemoryDisksAndRemovableMedia) {
    FakeRoot root;
    root.file("proc/meminfo", "MemTotal:       16318452 kB\nMemFree:         1000 kB\n")
        .drive("vda", 1000, false)
        .drive("nvme0n1", 3000, false)
        .drive("loop0", 5000, false, false)  // no hardware behind it
        .drive("sr0", 2097151, true);        // optical: media, not a disk
    EXPECT_EQ(sys::totalMemoryKb(root.path()), 16318452);
    EXPECT_EQ(sys::totalDiskBytes(root.path()), 4000 * 512);
    EXPECT_TRUE(sys::hasRemovableMedia(root.path()));

    FakeRoot bare;
    bare.drive("loop0", 5000, true, false).drive("sda", 10, false);
    EXPECT_FALSE(sys::hasRemovableMedia(bare.path()));
    EXPECT_EQ(sys::totalDiskBytes(bare.path()), 5120);

    FakeRoot empty;
    EXPECT_EQ(sys::totalMemoryKb(empty.path()), -1);
    EXPECT_EQ(sys::totalDiskBytes(empty.path()), -1);
    EXPECT_FALSE(sys::hasRemovableMedia(empty.path()));
}

TEST(WorkstationFacts, Processor) {
    const QByteArray cpuinfo =
        "processor\t: 0\nmodel name\t:   AMD EPYC 7B13  \ncpu MHz\t\t: 2596.644\n\n"
        "processor\t: 1\nmodel name\t: Outro\ncpu MHz\t\t: 100.0\n";
    FakeRoot withFreq;
    withFreq.file("proc/cpuinfo", cpuinfo)
        .file("sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", "3500000\n");
    EXPECT_EQ(sys::cpuFacts(withFreq.path()).model, "AMD EPYC 7B13");
    EXPECT_EQ(sys::cpuFacts(withFreq.path()).mhz, 3500);

    FakeRoot noFreq;
    noFreq.file("proc/cpuinfo", cpuinfo);
    EXPECT_EQ(sys::cpuFacts(noFreq.path()).mhz, 2597);

    FakeRoot empty;
    EXPECT_EQ(sys::cpuFacts(empty.path()).model, "");
    EXPECT_EQ(sys::cpuFacts(empty.path()).mhz, -1);
}

TEST(WorkstationFacts, NetworkAdapters) {
    FakeRoot root;
    root.adapter("lo", "772", "unknown", "00:00:00:00:00:00", false)
        .adapter("br-1", "1", "up", "aa:bb:cc:00:00:01", false)
        .adapter("wlan0", "1", "down", "02:fc:00:00:00:09", true)
        .adapter("eth0", "1", "up", "02:fc:00:00:00:01", true);
    // Hardware adapters first, by name; the address in upper case.
    EXPECT_EQ(sys::macAddress(root.path()), "02:FC:00:00:00:01");
    EXPECT_EQ(sys::networkLinks(root.path()), sys::NetworkLan);
    root.adapter("ppp0", "512", "unknown", "", false);
    EXPECT_EQ(sys::networkLinks(root.path()), sys::NetworkLan | sys::NetworkWan);

    FakeRoot virtualOnly;
    virtualOnly.adapter("lo", "772", "unknown", "00:00:00:00:00:00", false)
        .adapter("veth9", "1", "up", "00:00:00:00:00:00", false)
        .adapter("veth1", "1", "up", "de:ad:be:ef:00:01", false)
        .adapter("tun0", "65534", "down", "", false);
    EXPECT_EQ(sys::macAddress(virtualOnly.path()), "DE:AD:BE:EF:00:01");
    EXPECT_EQ(sys::networkLinks(virtualOnly.path()), sys::NetworkLan);

    FakeRoot none;
    none.adapter("lo", "772", "unknown", "00:00:00:00:00:00", false);
    EXPECT_EQ(sys::macAddress(none.path()), "");
    EXPECT_EQ(sys::networkLinks(none.path()), 0);
}

TEST(WorkstationFacts, FirebirdServerProcess) {
    FakeRoot root;
    root.file("proc/1/comm", "init\n").file("proc/self/comm", "firebird\n").folder("proc/sys");
    EXPECT_FALSE(sys::firebirdServerRunning(root.path())) << "only numbered process folders count";
    root.file("proc/4242/comm", "fbguard\n");
    EXPECT_TRUE(sys::firebirdServerRunning(root.path()));
}

TEST(WorkstationFacts, ThisMachineAnswersWithoutFailing) {
    // Values differ from machine to machine; what holds everywhere.
    EXPECT_FALSE(sys::osName().isEmpty());
    EXPECT_TRUE(sys::osVersion().contains('.'));
    EXPECT_GT(sys::totalMemoryKb(), 0);
    const QString mac = sys::macAddress();
    EXPECT_TRUE(mac.isEmpty() || QRegularExpression("^([0-9A-F]{2}:)+[0-9A-F]{2}$").match(mac).hasMatch()) << mac.toStdString();
    EXPECT_EQ(sys::macAddress(), mac);
    sys::hasPrinter();
}

TEST(TcpProbe, Outcomes) {
    LocalPort server;
    const quint16 open = server.port();
    EXPECT_EQ(sys::tryTcpConnect("127.0.0.1", open, 1000).outcome, sys::TcpAttempt::Connected);
    server.close();  // nothing listens there now

    const sys::TcpAttempt refused = sys::tryTcpConnect("127.0.0.1", open, 1000);
    EXPECT_EQ(refused.outcome, sys::TcpAttempt::Refused);
    EXPECT_EQ(refused.step, "Connect");

    const sys::TcpAttempt bad = sys::tryTcpConnect("não é endereço", 80, 1000);
    EXPECT_EQ(bad.outcome, sys::TcpAttempt::Failed);
    EXPECT_EQ(bad.step, "Connect");
}
