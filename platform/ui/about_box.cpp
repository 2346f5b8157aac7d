#include "platform/ui/about_box.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>

#include "platform/ui/scrolling_text.h"

namespace ui {
namespace {

// The release competence of this version, "YYYYMM".
constexpr int kReleaseYear = 2014;
constexpr int kReleaseMonth = 8;

QString monthName(int month)
{
    static const char* const names[] = {
        "Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho",
        "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};
    return QString::fromUtf8(names[month - 1]);
}

}  // namespace

QString NomeNivelGestor(const QString& indgestor)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("0"), QStringLiteral("Secretaria Municipal P. Gestão")},
        {QStringLiteral("1"), QStringLiteral("Secretaria Estadual")},
        {QStringLiteral("2"), QStringLiteral("Região de Saúde")},
        {QStringLiteral("3"), QStringLiteral("Secretaria Municipal")},
        {QStringLiteral("4"), QStringLiteral("Módulo Assistencial")},
        {QStringLiteral("5"), QStringLiteral("Distrito Sanitário")},
        {QStringLiteral("7"), QStringLiteral("Secretaria Municipal Pleno")},
        {QStringLiteral("8"), QStringLiteral("Capital")},
        {QStringLiteral("9"), QStringLiteral("Microrregião")},
    };
    return names.value(indgestor);
}

QStringList LinhasSobre(const DadosSobre& d)
{
    const QString version = QStringLiteral(GKUVE_VERSION);
    QStringList lines;
    lines << QStringLiteral("Cadastro KUVE de Estabelecimentos de Saúde")
          << QString()
          << QStringLiteral("GKUVE - Gerenciador do Cadastro KUVE");
    lines << (d.simplificado ? QStringLiteral("Programa GKUVE Simplificado Versão ")
                             : QStringLiteral("Programa GKUVE Versão "))
                 + version;
    lines << QString();
    lines << QStringLiteral("Gestor: ") + NomeNivelGestor(d.indgestor);
    if (d.indgestor == QLatin1String("1"))
        lines << d.nomeUF + QStringLiteral(" - ") + d.siglaEst;
    else
        lines << QStringLiteral("Município : ") + d.codMun + QStringLiteral(" - ")
                     + d.nomeMunicipio + QStringLiteral(" - ") + d.siglaEst;
    lines << QStringLiteral("Identificador do gestor : ") + d.nomeGestor;
    lines << QString() << QStringLiteral("Consultórios Isolados NÃO PUV")
          << monthName(kReleaseMonth) + QLatin1Char('/') + QString::number(kReleaseYear);
    return lines;
}

TfrmDlgSobre::TfrmDlgSobre(const DadosSobre& dados, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmDlgSobre"));
    setWindowTitle(QStringLiteral("Sobre"));
    setFixedSize(470, 176);

    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("pnlSobre"));
    m_panel->setGeometry(rect());

    m_picture = new QLabel(m_panel);
    m_picture->setObjectName(QStringLiteral("imgSobre"));
    m_picture->setGeometry(2, 4, 32, 32);
    m_picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));

    m_texto = new ScrollingTextPanel(m_panel);
    m_texto->setObjectName(QStringLiteral("pnlTexto"));
    m_texto->setGeometry(36, 4, 433, 123);
    m_texto->setLines(LinhasSobre(dados));
    m_texto->setCycle(true);
    m_texto->setActive(true);

    for (QWidget* w : {static_cast<QWidget*>(m_panel), static_cast<QWidget*>(m_picture),
                       static_cast<QWidget*>(m_texto)})
        w->installEventFilter(this);
}

bool TfrmDlgSobre::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmDlgSobre::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        if (QScreen* where = screen())
            move(where->availableGeometry().center() - rect().center());
}

}  // namespace ui
