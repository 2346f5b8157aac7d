#include "foundation/ini_file.h"

#include "platform/sys/codepage.h"

#include <QFile>
#include <QSaveFile>

namespace {

bool isSectionHeader(const QString& trimmed) { return trimmed.startsWith('[') && trimmed.contains(']'); }

QString sectionName(const QString& trimmed) { return trimmed.mid(1, trimmed.indexOf(']') - 1).trimmed(); }

bool splitKey(const QString& line, QString* key, QString* value) {
  const QString t = line.trimmed();
  if (t.isEmpty() || t.startsWith(';') || isSectionHeader(t)) return false;
  const int eq = t.indexOf('=');
  if (eq <= 0) return false;
  *key = t.left(eq).trimmed();
  QString v = t.mid(eq + 1).trimmed();
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.mid(1, v.size() - 2);
  *value = v;
  return !key->isEmpty();
}

bool fail(QString* error, const QString& text) {
  if (error) *error = text;
  return false;
}

}  // namespace

bool IniFile::load(const QString& path, QString* error) {
  QFile file(path);
  if (!file.exists()) return fail(error, QStringLiteral("Arquivo não encontrado: %1").arg(path));
  if (!file.open(QIODevice::ReadOnly))
    return fail(error, QStringLiteral("Erro ao abrir %1: %2").arg(path, file.errorString()));
  QByteArray bytes = file.readAll();
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  utf8_ = sys::detectEncoding(bytes) == sys::Encoding::Utf8;
  setText(sys::decode(bytes, utf8_ ? sys::Encoding::Utf8 : sys::Encoding::Cp1252));
  return true;
}

void IniFile::setText(const QString& text) {
  QString t = text;
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  lines_ = t.split('\n');
  if (!lines_.isEmpty() && lines_.last().isEmpty()) lines_.removeLast();
}

QString IniFile::text() const {
  QString out;
  for (const QString& line : lines_) out += line + QLatin1String("\r\n");
  return out;
}

int IniFile::sectionLine(const QString& section) const {
  for (int i = 0; i < lines_.size(); ++i) {
    const QString t = lines_[i].trimmed();
    if (isSectionHeader(t) && sectionName(t).compare(section, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

IniFile::Entry IniFile::find(const QString& section, const QString& key) const {
  // Every header of the section counts, in file order; the first key wins.
  bool inside = false;
  for (int i = 0; i < lines_.size(); ++i) {
    const QString t = lines_[i].trimmed();
    if (isSectionHeader(t)) {
      inside = sectionName(t).compare(section, Qt::CaseInsensitive) == 0;
      continue;
    }
    QString k, v;
    if (inside && splitKey(lines_[i], &k, &v) && k.compare(key, Qt::CaseInsensitive) == 0) return {i, v};
  }
  return {};
}

bool IniFile::hasSection(const QString& section) const {
  bool inside = false;
  for (const QString& line : lines_) {
    const QString t = line.trimmed();
    if (isSectionHeader(t)) {
      inside = sectionName(t).compare(section, Qt::CaseInsensitive) == 0;
      continue;
    }
    QString k, v;
    if (inside && splitKey(line, &k, &v)) return true;
  }
  return false;
}

bool IniFile::hasKey(const QString& section, const QString& key) const { return find(section, key).line >= 0; }

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const {
  const Entry e = find(section, key);
  return e.line >= 0 ? e.value : fallback;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
  const Entry e = find(section, key);
  if (e.line >= 0) {
    const QString line = lines_[e.line];
    lines_[e.line] = line.left(line.indexOf('=') + 1) + value;
    return;
  }
  int header = sectionLine(section);
  if (header < 0) {
    if (!lines_.isEmpty() && !lines_.last().trimmed().isEmpty()) lines_.append(QString());
    lines_.append('[' + section + ']');
    lines_.append(key + '=' + value);
    return;
  }
  // After the section's last key (or its header), before blank lines and the
  // next section.
  int insertAt = header + 1;
  for (int i = header + 1; i < lines_.size(); ++i) {
    const QString t = lines_[i].trimmed();
    if (isSectionHeader(t)) break;
    if (!t.isEmpty()) insertAt = i + 1;
  }
  lines_.insert(insertAt, key + '=' + value);
}

bool IniFile::save(const QString& path, QString* error) const {
  const QString t = text();
  const QByteArray bytes = utf8_ || !sys::fitsCp1252(t) ? t.toUtf8() : sys::toCp1252(t);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return fail(error, QStringLiteral("Erro ao gravar %1: %2").arg(path, file.errorString()));
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  if (file.write(bytes) != bytes.size() || !file.commit())
    return fail(error, QStringLiteral("Erro ao gravar %1: %2").arg(path, file.errorString()));
  return true;
}
