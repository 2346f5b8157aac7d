#include "platform/sys/file_lookup.h"

#include <QDir>
#include <QFileInfo>

namespace sys {

QString findFileNoCase(const QString& folder, const QString& name) {
  const QDir dir(folder);
  const QString exact = dir.filePath(name);
  if (QFileInfo::exists(exact)) return exact;
  const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  for (const QString& entry : entries)
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
  return exact;
}

}  // namespace sys
