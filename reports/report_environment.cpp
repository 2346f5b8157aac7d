#include "reports/report_environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QtDebug>

#include "platform/ui/mensagem.h"

namespace reports {

namespace {

std::shared_ptr<ReportEnvironment>& installed()
{
    static std::shared_ptr<ReportEnvironment> env;
    return env;
}

}  // namespace

bool ReportEnvironment::simplifiedEdition() const { return true; }

QString ReportEnvironment::newestCompetence() const { return {}; }

QString ReportEnvironment::reportsFolder() const
{
    QString folder = qEnvironmentVariable("GKUVE_HOME");
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString ReportEnvironment::authorityLine() const { return QStringLiteral("SECRETARIA DE ESTADO DA SAÚDE"); }

QString ReportEnvironment::departmentLine() const
{
    return QStringLiteral("DEPARTAMENTO DE CADASTRO DE ESTABELECIMENTOS DE SAÚDE");
}

void ReportEnvironment::logError(const QString& text) const { qWarning().noquote() << text; }

int ReportEnvironment::message(int kind, const QString& text) const
{
    if (kind == 0) {
        ui::MensagemSimples(text);
        return kMrOk;
    }
    return ui::Mensagem(kind, text);
}

void setEnvironment(std::shared_ptr<ReportEnvironment> environment) { installed() = std::move(environment); }

const ReportEnvironment& environment()
{
    static const ReportEnvironment defaults;
    return installed() ? *installed() : defaults;
}

int mensagem(int kind, const QString& text) { return environment().message(kind, text); }

}  // namespace reports
