#pragma once
// Facts about this machine and this run that the original took from Windows.
#include <QString>

namespace sys {

// The program's folder, ending with "/": GKUVE_HOME when set (and not empty),
// else the folder of the running executable. The program and its consistency
// library resolve the same folder, so both find the same settings file.
QString programFolder();

// The workstation id: 8 upper-case hexadecimal digits, stable across runs.
// GKUVE_ESTACAO, when set, overrides it (tests simulate two workstations with
// it); otherwise it is workstationId(machineIdFiles, idFolder) of
// /etc/machine-id, /var/lib/dbus/machine-id and the program's folder.
QString workstationId();

// The file of the program's folder that keeps the id of a workstation
// without a machine id.
inline constexpr char kWorkstationIdFile[] = "gkuve_estacao.id";

// The workstation id from these sources: a digest of the first of the
// machine-id files that holds one. Without a machine id (containers, cloned
// system images), the id kept in `idFolder`'s kWorkstationIdFile, made at
// random by the first start and created exclusively (mode 0644, whatever
// the umask: every user of the installation reads the same id), so that
// two such workstations get ids of their own. When that file can be neither
// read nor made (a folder the user cannot write), a digest of the host name.
// Never empty.
QString workstationId(const QStringList& machineIdFiles, const QString& idFolder);

// The host name, and the name of the user running the program.
QString computerName();
QString userName();

// A private work folder under the system temporary folder (mode 0700),
// created on first use and kept for the life of the process, removed with
// what it holds when the process exits normally; ends with "/". Its name
// carries the process id ("gkuve-<pid>-XXXXXX") so that a later run can tell
// it was left behind. Empty when it cannot be created.
QString privateTempFolder();

// Removes the private work folders of this user's runs that ended without
// removing theirs (killed or crashed: their process is gone), with what
// they hold (an interrupted backup's work files). Answers how many went.
int removeAbandonedTempFolders();

}  // namespace sys
