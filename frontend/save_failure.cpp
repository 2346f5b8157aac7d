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

QString savedElsewhereMessage(const QString& registro, const QString& gravacao)
{
    const QString quem = gravacao.isEmpty() ? QString() : QStringLiteral(" (") + gravacao + QLatin1Char(')');
    return QStringLiteral("ATENÇÃO : \rEste %1 foi gravado por outra estação de trabalho%2 depois que foi aberto "
                          "aqui.\rNada foi gravado, para não apagar o que a outra estação gravou.\rAnote as suas "
                          "alterações, cancele a edição e abra o %1 de novo para vê-lo como está gravado.")
        .arg(registro, quem);
}
