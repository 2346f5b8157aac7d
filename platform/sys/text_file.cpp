#include "platform/sys/text_file.h"

#include <QFileInfo>

#include <algorithm>

namespace sys {

namespace {

// The blanks of ASCII, as QChar::isSpace sees them: space, tab, the line
// ends, vertical tab, form feed.
bool asciiBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

const QByteArrayView kByteOrderMark("\xEF\xBB\xBF");

// Whether every byte is ASCII: one pass without branches, which the
// compiler turns into wide instructions.
bool allAscii(QByteArrayView bytes) {
  uchar seen = 0;
  for (const char c : bytes) seen |= uchar(c);
  return seen < 0x80;
}

}  // namespace

bool TextFileReader::open(const QString& path) {
  file_.close();
  file_.setFileName(path);
  lineNumber_ = 0;
  holdsText_ = false;
  interrupted_ = false;
  if (!file_.open(QIODevice::ReadOnly)) return false;
  EncodingDetector detector;
  QByteArray piece(1 << 16, Qt::Uninitialized);
  bool first = true;
  bool nonAscii = false;
  for (;;) {
    if (interrompe_ && interrompe_()) {
      file_.close();
      interrupted_ = true;
      return false;
    }
    const qint64 n = file_.read(piece.data(), piece.size());
    if (n < 0) {
      file_.close();
      holdsText_ = false;
      return false;
    }
    if (n == 0) break;
    QByteArrayView view(piece.constData(), n);
    // A piece of ASCII alone tells the detector no more than its first
    // byte does: that byte cuts a character the piece before left open
    // (the file is then no UTF-8), and the bytes after it are characters
    // of their own. Most files handed over are ASCII from end to end.
    detector.feed(allAscii(view) ? view.first(1) : view);
    // The first piece holds the start of the file whole: a byte-order mark
    // is never split.
    if (first && view.startsWith(kByteOrderMark)) view = view.sliced(kByteOrderMark.size());
    first = false;
    // Whether the file holds text is known at its first non-blank byte.
    for (qsizetype i = 0; !holdsText_ && i < view.size(); ++i) {
      const char c = view[i];
      if (uchar(c) >= 0x80)
        nonAscii = true;
      else if (!asciiBlank(c))
        holdsText_ = true;
    }
  }
  encoding_ = detector.result();
  if (!holdsText_ && nonAscii) {
    // Only blanks in ASCII: whether the other characters are blanks too
    // (a non-breaking space) is told by the characters they read as.
    if (!file_.seek(0)) return false;
    const QByteArray bytes = file_.readAll();
    const QByteArrayView all = encoding_ == Encoding::Utf8 && QByteArrayView(bytes).startsWith(kByteOrderMark)
                                   ? QByteArrayView(bytes).sliced(kByteOrderMark.size())
                                   : QByteArrayView(bytes);
    const QString text = decode(all, encoding_);
    holdsText_ = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return !c.isSpace(); });
  }
  return file_.seek(0);
}

bool TextFileReader::readLine(QString& line) {
  if (!file_.isOpen() || file_.atEnd()) return false;
  QByteArray bytes = file_.readLine();
  while (!bytes.isEmpty() && (bytes.endsWith('\n') || bytes.endsWith('\r'))) bytes.chop(1);
  QByteArrayView view(bytes);
  if (lineNumber_++ == 0 && encoding_ == Encoding::Utf8 && view.startsWith(kByteOrderMark))
    view = view.sliced(kByteOrderMark.size());
  line = decode(view, encoding_);
  return true;
}

QString TextFileReader::fileName() const { return QFileInfo(file_.fileName()).fileName(); }

}  // namespace sys
