#include "movement/archive/file_mask.h"

namespace bck {

bool hasWildcards(const QString& mask) {
    return mask.contains(u'*') || mask.contains(u'?');
}

bool matchesMask(const QString& mask, const QString& name) {
    const QString m = mask == u"*.*" ? QStringLiteral("*") : mask;
    auto same = [](QChar a, QChar b) { return a.toCaseFolded() == b.toCaseFolded(); };
    qsizetype mi = 0, ni = 0, starAt = -1, resumeAt = 0;
    while (ni < name.size()) {
        if (mi < m.size() && (m[mi] == u'?' || (m[mi] != u'*' && same(m[mi], name[ni])))) {
            ++mi;
            ++ni;
        } else if (mi < m.size() && m[mi] == u'*') {
            starAt = mi++;
            resumeAt = ni;
        } else if (starAt >= 0) {
            mi = starAt + 1;
            ni = ++resumeAt;
        } else {
            return false;
        }
    }
    while (mi < m.size() && m[mi] == u'*') ++mi;
    return mi == m.size();
}

}  // namespace bck
