#include "frontend/save_failure.h"

QString saveFailureMessage(const std::optional<rows::Refusal>& refusal, const QString& caption)
{
    QString texto = QStringLiteral("Erro ao gravar dados.");
    if (refusal)
        texto += QStringLiteral("\rO campo \"") + (caption.isEmpty() ? refusal->field : caption) +
                 QStringLiteral("\" contém o caractere \"") + refusal->character +
                 QStringLiteral("\", que não pode ser gravado.");
    return texto;
}
