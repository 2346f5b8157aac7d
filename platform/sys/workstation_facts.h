#pragma once
// Hardware and system facts for the workstation inventory, read from the
// kernel's files. Every reader takes the folder that stands for "/" (tests
// pass a folder laid out like /proc, /sys and /etc) and answers an empty or
// negative value when the fact cannot be read; none throws.
#include <QString>

namespace sys {

// The distribution's name and release ("Debian GNU/Linux 12 (bookworm)"):
// PRETTY_NAME of etc/os-release (or usr/lib/os-release), else NAME and
// VERSION_ID, else the kernel's name.
QString osName(const QString& root = QStringLiteral("/"));

// The running kernel's version numbers ("6.1.0" of "6.1.0-18-amd64").
QString osVersion(const QString& root = QStringLiteral("/"));

// MemTotal of proc/meminfo, in kilobytes; -1 when unknown.
qint64 totalMemoryKb(const QString& root = QStringLiteral("/"));

// The summed size, in bytes, of the machine's disk drives: the block devices
// of sys/block backed by a device, optical drives left out (loop, RAM and
// mapper devices have no device behind them); -1 when none is found.
qint64 totalDiskBytes(const QString& root = QStringLiteral("/"));

// True when some drive backed by a device takes removable media (an optical
// drive, a memory-card reader, a pen drive).
bool hasRemovableMedia(const QString& root = QStringLiteral("/"));

struct CpuFacts {
    QString model;  // "model name" of the first processor, trimmed
    int mhz = -1;   // its highest clock in MHz (cpufreq), else its current one
};
CpuFacts cpuFacts(const QString& root = QStringLiteral("/"));

// Network links that are up, as bits: 1 a local network (an Ethernet or
// wireless adapter), 2 a wide-area link (a point-to-point or tunnel
// device). 0 when none is up.
enum NetworkLink { NetworkLan = 1, NetworkWan = 2 };
int networkLinks(const QString& root = QStringLiteral("/"));

// The hardware address of the workstation's network adapter, upper case with
// colons ("02:FC:00:00:00:01"): the first adapter by name that is backed by
// a device, else the first other one, leaving out the loopback and adapters
// whose address is all zeros. Empty when there is none.
QString macAddress(const QString& root = QStringLiteral("/"));

// True when a Firebird server process (firebird or fbguard) runs on this
// machine, as the processes of proc show.
bool firebirdServerRunning(const QString& root = QStringLiteral("/"));

// True when the print system knows at least one printer.
bool hasPrinter();

}  // namespace sys
