#pragma once
// A Windows-style settings file: "[Section]" lines and "Key=Value" lines,
// section and key names matched without regard to case, values trimmed (and
// freed of one pair of enclosing quotes) as Windows reads them, ";" comment
// lines. Writing keeps every other line as it was.
#include <QString>
#include <QStringList>

class IniFile {
 public:
  // False with a message when the file is missing or unreadable. Windows-1252
  // text, or UTF-8 when the bytes are valid UTF-8 with non-ASCII characters
  // (saved back the same way).
  bool load(const QString& path, QString* error = nullptr);
  void setText(const QString& text);
  QString text() const;

  // A section is present when it holds at least one key.
  bool hasSection(const QString& section) const;
  bool hasKey(const QString& section, const QString& key) const;
  QString value(const QString& section, const QString& key, const QString& fallback = {}) const;

  // Changes the first occurrence of the key, or adds it at the end of the
  // section (the section at the end of the file).
  void setValue(const QString& section, const QString& key, const QString& value);

  // Replaces the file in one step, readable and writable by its owner only
  // (mode 0600): it holds passwords.
  bool save(const QString& path, QString* error = nullptr) const;

 private:
  struct Entry {
    int line = -1;
    QString value;
  };
  // The line index of the section's header, or -1.
  int sectionLine(const QString& section) const;
  Entry find(const QString& section, const QString& key) const;

  QStringList lines_;
  bool utf8_ = false;
};
