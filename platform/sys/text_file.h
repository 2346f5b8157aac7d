#pragma once
// A text file handed over by another system (reference lists, load files),
// read line by line. The whole file is looked at once when it is opened, so
// that every line is read in the same encoding (sys::Encoding: UTF-8 when
// the file is valid UTF-8 holding non-ASCII bytes, else Windows-1252), and
// so that a file that arrived empty can be told from one that holds lines.
#include "platform/sys/codepage.h"

#include <QFile>
#include <QString>

#include <functional>

namespace sys {

class TextFileReader {
public:
    // False when the file cannot be opened and read (errorString() says
    // why), or when the look at the whole file was given up (interrupted()).
    bool open(const QString& path);
    // Asked between two pieces of that look: once it answers true, open()
    // stops and fails. A long file can then be given up at once (the
    // process was asked to end).
    void setInterruption(std::function<bool()> interrompe) { interrompe_ = std::move(interrompe); }
    bool interrupted() const { return interrupted_; }
    Encoding encoding() const { return encoding_; }
    // True when the file holds anything but blanks and line ends (a UTF-8
    // byte-order mark at its start counts as blank): false for an empty
    // file, or one of blank lines only.
    bool holdsText() const { return holdsText_; }
    // The next line without its end (CR LF or LF; a UTF-8 byte-order mark
    // at the start of the file is dropped); false at the end of the file.
    bool readLine(QString& line);
    // 1-based number of the last line read (0 before the first).
    int lineNumber() const { return lineNumber_; }
    // The file's name without its folder.
    QString fileName() const;
    QString errorString() const { return file_.errorString(); }

private:
    QFile file_;
    std::function<bool()> interrompe_;
    bool interrupted_ = false;
    Encoding encoding_ = Encoding::Cp1252;
    bool holdsText_ = false;
    int lineNumber_ = 0;
};

}  // namespace sys
