#include "reports/rl_analises.h"

#include <algorithm>
#include <cmath>

#include "foundation/dm_consultas.h"

namespace reports {

namespace {

report::Font arial8(bool negrito = false) { return report::Font{QStringLiteral("Arial"), 8, negrito}; }

}  // namespace

Analise::Analise(TdmConsultas& dm, const QString& titulo, QObject* owner)
    : ListReport(RowStyle::ReadAhead, owner), m_dm(dm)
{
    qrlTituloRelat->text = titulo;
    qrlInfoAdicional->text.clear();
    SummaryBand1->enabled = false;  // no totals
}

// ---- TfrmRlEstabRejeit ------------------------------------------------------------

TfrmRlEstabRejeit::TfrmRlEstabRejeit(TdmConsultas& dm, QObject* owner)
    : Analise(dm, QStringLiteral("Estabelecimentos Rejeitados"), owner)
{
    qrlNmMun = addColumn(QStringLiteral("NmMun"), QStringLiteral("Municípios"), 2, 100);
    qrlEnv = addColumn(QStringLiteral("Env"), QStringLiteral("Enviados"), 104, 25, Qt::AlignRight);
    qrlRej = addColumn(QStringLiteral("Rej"), QStringLiteral("Rejeitados"), 132, 25, Qt::AlignRight);
    qrlPctRej = addColumn(QStringLiteral("PctRej"), QStringLiteral("Rejeição"), 160, 28, Qt::AlignRight);
}

QString TfrmRlEstabRejeit::percentual(const QString& enviados, const QString& rejeitados)
{
    // "Enviados" counts the establishments not rejected; the rate is the
    // share of the rejected among all the municipality's establishments,
    // so it never passes 100 %.
    const qint64 env = std::max<qint64>(0, enviados.toLongLong());  // 0 when not numeric
    const qint64 rej = std::max<qint64>(0, rejeitados.toLongLong());
    if (rej == 0)
        return {};
    // nearbyint rounds in the default mode: a half to the even neighbour.
    const double pct = std::nearbyint(double(rej) * 100.0 / double(env + rej));
    return QString::number(qint64(pct)) + QStringLiteral(" %");
}

bool TfrmRlEstabRejeit::openRows()
{
    return m_dm.AbreRlEstabRejeitados();
}

bool TfrmRlEstabRejeit::fetchRow()
{
    m_dm.ProximoEstabRejeitados(m_linha);
    return !m_linha.valor1.isEmpty();
}

void TfrmRlEstabRejeit::printRow(bool&)
{
    qrlNmMun->text = m_linha.valor1;
    qrlEnv->text = m_linha.valor2;
    qrlRej->text = m_linha.valor3;
    qrlPctRej->text = percentual(m_linha.valor2, m_linha.valor3);
}

// ---- TfrmRlAnaliseCriticas --------------------------------------------------------

TfrmRlAnaliseCriticas::TfrmRlAnaliseCriticas(TdmConsultas& dm, QObject* owner)
    : Analise(dm, QStringLiteral("Análise de Críticas"), owner)
{
    qrlOcorrencia = addColumn(QStringLiteral("Ocorrencia"), QStringLiteral("Ocorrência"), 2, 110);
    qrlCampo = addColumn(QStringLiteral("Campo"), QStringLiteral("Campo"), 115, 55);
    qrlTotal = addColumn(QStringLiteral("Total"), QStringLiteral("Total"), 171, 18, Qt::AlignRight);
}

void TfrmRlAnaliseCriticas::Prepara(const QString& codMun, const QString& selecao)
{
    m_codMun = codMun;
    qrlInfoAdicional->text = selecao;
}

bool TfrmRlAnaliseCriticas::openRows()
{
    return m_dm.AbreRlAnaliseCriticas(m_codMun);
}

bool TfrmRlAnaliseCriticas::fetchRow()
{
    m_dm.ProximoAnaliseCriticas(m_linha);
    return !m_linha.valor1.isEmpty();
}

void TfrmRlAnaliseCriticas::printRow(bool&)
{
    qrlOcorrencia->text = m_linha.valor1;
    qrlCampo->text = m_linha.valor2;
    qrlTotal->text = m_linha.valor3;
}

// ---- TfrmRlAnaliseCriticasMun -----------------------------------------------------

TfrmRlAnaliseCriticasMun::TfrmRlAnaliseCriticasMun(TdmConsultas& dm, QObject* owner)
    : Analise(dm, QStringLiteral("Análise de Críticas por Município"), owner)
{
    qrlOcorrencia = addColumn(QStringLiteral("Ocorrencia"), QStringLiteral("Ocorrência"), 6, 106);
    qrlCampo = addColumn(QStringLiteral("Campo"), QStringLiteral("Campo"), 115, 55);
    qrlTotal = addColumn(QStringLiteral("Total"), QStringLiteral("Total"), 171, 18, Qt::AlignRight);
    // Each municipality's findings under its own heading.
    QRBand1 = QuickRep1.addGroup(7, QStringLiteral("QRBand1"), [this] { return m_linha.valor1; });
    qrlNmMun = QRBand1->addLabel(QStringLiteral("qrlNmMun"), 2, 1.5, {}, arial8(true));
    QRBand1->beforePrint = [this](bool&) { qrlNmMun->text = m_linha.valor1; };
}

bool TfrmRlAnaliseCriticasMun::openRows()
{
    return m_dm.AbreRlAnaliseCriticasMun();
}

bool TfrmRlAnaliseCriticasMun::fetchRow()
{
    m_dm.ProximoAnaliseCriticasMun(m_linha);
    return !m_linha.valor1.isEmpty();
}

void TfrmRlAnaliseCriticasMun::printRow(bool&)
{
    qrlOcorrencia->text = m_linha.valor2;
    qrlCampo->text = m_linha.valor3;
    qrlTotal->text = m_linha.valor4;
}

}  // namespace reports
