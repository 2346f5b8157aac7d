#include "frontend/file_lookup.h"

#include <QDir>
#include <QFileInfo>

namespace arquivos {

QString Localiza(const QString& pasta, const QString& relativo)
{
    const QStringList partes =
        QString(relativo).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (partes.isEmpty())
        return QString();
    QDir atual(pasta);
    for (int i = 0; i < partes.size(); ++i) {
        const QString& parte = partes.at(i);
        if (parte == QLatin1String(".") || parte == QLatin1String(".."))
            return QString();
        const bool ultima = i == partes.size() - 1;
        const QDir::Filters filtro = ultima ? QDir::Files : QDir::Dirs | QDir::NoDotAndDotDot;
        QString achado;
        const QFileInfo exato(atual.filePath(parte));
        if (ultima ? exato.isFile() : exato.isDir()) {
            achado = parte;
        } else {
            for (const QString& nome : atual.entryList(filtro))
                if (nome.compare(parte, Qt::CaseInsensitive) == 0) {
                    achado = nome;
                    break;
                }
        }
        if (achado.isEmpty())
            return QString();
        if (ultima)
            return atual.filePath(achado);
        atual.setPath(atual.filePath(achado));
    }
    return QString();
}

}  // namespace arquivos
