#include "platform/sys/text_file.h"

#include <QFileInfo>

namespace sys {

bool TextFileReader::open(const QString& path) {
  file_.close();
  file_.setFileName(path);
  lineNumber_ = 0;
  if (!file_.open(QIODevice::ReadOnly)) return false;
  EncodingDetector detector;
  QByteArray piece(1 << 16, Qt::Uninitialized);
  for (;;) {
    const qint64 n = file_.read(piece.data(), piece.size());
    if (n < 0) {
      file_.close();
      return false;
    }
    if (n == 0) break;
    detector.feed(QByteArrayView(piece.constData(), n));
  }
  encoding_ = detector.result();
  return file_.seek(0);
}

bool TextFileReader::readLine(QString& line) {
  if (!file_.isOpen() || file_.atEnd()) return false;
  QByteArray bytes = file_.readLine();
  while (!bytes.isEmpty() && (bytes.endsWith('\n') || bytes.endsWith('\r'))) bytes.chop(1);
  QByteArrayView view(bytes);
  if (lineNumber_++ == 0 && encoding_ == Encoding::Utf8 && view.startsWith("\xEF\xBB\xBF")) view = view.sliced(3);
  line = decode(view, encoding_);
  return true;
}

QString TextFileReader::fileName() const { return QFileInfo(file_.fileName()).fileName(); }

}  // namespace sys
