#include "reports/report_environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QtDebug>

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
    QMessageBox box;
    box.setWindowTitle(QStringLiteral("GKUVE"));
    box.setText(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    switch (kind) {
    case 0:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case 2:
        box.setIcon(QMessageBox::Critical);
        break;
    case 3:
        box.setIcon(QMessageBox::Warning);
        break;
    case 4:
        box.setIcon(QMessageBox::Question);
        break;
    default:
        box.setIcon(QMessageBox::Information);
        break;
    }
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    if (kind == 4)
        box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.exec();
    return box.clickedButton() == ok ? kMrOk : kMrCancel;
}

void setEnvironment(std::shared_ptr<ReportEnvironment> environment) { installed() = std::move(environment); }

const ReportEnvironment& environment()
{
    static const ReportEnvironment defaults;
    return installed() ? *installed() : defaults;
}

int mensagem(int kind, const QString& text) { return environment().message(kind, text); }

}  // namespace reports
