#pragma once
// Facts about this machine and this run that the original took from Windows.
#include <QString>

namespace sys {

// The program's folder, ending with "/": GKUVE_HOME when set (and not empty),
// else the folder of the running executable. The program and its consistency
// library resolve the same folder, so both find the same settings file.
QString programFolder();

// The workstation id: 8 upper-case hexadecimal digits, stable across runs,
// derived from /etc/machine-id (or /var/lib/dbus/machine-id). GKUVE_ESTACAO,
// when set, overrides it (tests simulate two workstations with it). Empty when
// no machine id can be read and no override is set.
QString workstationId();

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
