/*
 * Turns one value into a work-file field and back. CarregaArquivos splits the bytes into lines and
 * each line on TAB before it calls LeCampo, which works only because EscapaCampo leaves none of
 * those characters raw.
 */
#include "upgrade/driver/campo_trabalho.h"

namespace atualizacao {

QString EscapaCampo(const QString& texto)
{
    QString saida;
    saida.reserve(texto.size());
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case '\\':
            saida += QStringLiteral("\\\\");
            break;
        case '\t':
            saida += QStringLiteral("\\t");
            break;
        case '\r':
            saida += QStringLiteral("\\r");
            break;
        case '\n':
            saida += QStringLiteral("\\n");
            break;
        default:
            saida += c;
        }
    }
    return saida;
}

QString CampoNulo() { return QStringLiteral("\\N"); }

CampoTrabalho LeCampo(const QString& campo)
{
    // Tested before any escape is undone, since the loop below would turn the mark into a
    // two-character text. A stored text of the same form arrives with its backslash doubled and
    // stays text.
    if (campo == CampoNulo())
        return {QString(), true};
    if (!campo.contains(u'\\'))
        return {campo, false};
    QString texto;
    texto.reserve(campo.size());
    for (qsizetype i = 0; i < campo.size(); ++i) {
        const QChar c = campo.at(i);
        if (c != u'\\' || i + 1 == campo.size()) {
            texto += c;
            continue;
        }
        switch (campo.at(i + 1).unicode()) {
        case '\\':
            texto += u'\\';
            break;
        case 't':
            texto += u'\t';
            break;
        case 'r':
            texto += u'\r';
            break;
        case 'n':
            texto += u'\n';
            break;
        default:
            // Only the backslash is consumed, so the next turn reads the following character by
            // itself.
            texto += c;
            continue;
        }
        ++i;
    }
    return {texto, false};
}

}  // namespace atualizacao
