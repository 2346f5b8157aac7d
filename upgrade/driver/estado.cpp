/*
 * Builds the work file names, adding the extension directly to folder and table, and turns table
 * counts into a percentage.
 */
#include "upgrade/driver/estado.h"

#include "foundation/progress_sink.h"

namespace atualizacao {

QString ArquivoTrabalho(const QString& pasta, const QString& tabela, Base base)
{
    return pasta + tabela + (base == Base::Principal ? QStringLiteral(".KUVE") : QStringLiteral(".KUVEH"));
}

QString ArquivoLimpo(const QString& pasta, const QString& tabela, Base base)
{
    return pasta + tabela + (base == Base::Principal ? QStringLiteral(".TMP") : QStringLiteral(".TMPH"));
}

void MostraProgresso(ProgressSink* progresso, int n, int total)
{
    // Without a sink or with a total of 0 nothing is shown; 3 of 8 gives 38.
    if (progresso && total > 0)
        progresso->setGauge(qRound(100.0 * n / total), 100);
}

}  // namespace atualizacao
