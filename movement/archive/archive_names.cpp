#include "movement/archive/archive_names.h"

#include <QDir>
#include <QFileInfo>

namespace bck {

QString lowerAscii(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
    return out;
}

QString storedNameOf(const QString& path) {
    QString clean = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    clean.replace(u'/', u'\\');
    return lowerAscii(clean);
}

namespace {
bool isSeparator(QChar c) { return c == u'\\' || c == u'/'; }
}  // namespace

QString storedFilePart(const QString& storedName) {
    qsizetype at = storedName.size();
    while (at > 0 && !isSeparator(storedName[at - 1]) && storedName[at - 1] != u':') --at;
    return storedName.mid(at);
}

std::optional<QStringList> safeRelativeSteps(const QString& storedName) {
    QString rest = storedName;
    if (rest.size() >= 2 && rest[1] == u':' && rest[0].isLetter()) rest.remove(0, 2);
    QStringList steps;
    QString step;
    auto close = [&]() -> bool {
        if (step == u"..") return false;
        if (!step.isEmpty() && step != u".") steps << step;
        step.clear();
        return true;
    };
    for (const QChar c : rest) {
        if (c == QChar(0)) return std::nullopt;
        if (isSeparator(c)) {
            if (!close()) return std::nullopt;
        } else {
            step += c;
        }
    }
    // The last step must be a real file name, not a folder reference.
    if (step.isEmpty() || step == u"." || step == u"..") return std::nullopt;
    steps << step;
    return steps;
}

QString volumeFileName(const QString& archive, const QString& digits) {
    qsizetype dot = -1;
    for (qsizetype i = archive.size() - 1; i >= 0; --i) {
        if (archive[i] == u'.') { dot = i; break; }
        if (isSeparator(archive[i]) || archive[i] == u':') break;
    }
    return (dot < 0 ? archive : archive.left(dot)) + u'.' + digits;
}

QString volumeDigits(quint16 volume) {
    return (QStringLiteral("00") + QString::number(volume)).right(3);
}

}  // namespace bck
