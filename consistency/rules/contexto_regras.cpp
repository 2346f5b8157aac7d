/*
 * Collects the findings of the rule pass into the caller's list and gives the rule sections their
 * shared period tests, progress calls and text helpers. Establishment and team findings share one
 * running index, so the list keeps the order in which they were raised. Periods are compared as
 * YYYYMM text against the newest competence, and the progress calls do nothing without a bar.
 */
#include "consistency/rules/contexto_regras.h"

#include "consistency/criticas.h"
#include "consistency/rules/consultas_regras.h"

#include <QCoreApplication>

namespace consiste {

ContextoRegras::ContextoRegras(Contexto& c, ConsultasRegras& q, const TEstabelecimento& estabelecimento,
                               const TEquipe& eq, int m, BarraLaco* barra, TArraytrmorv02& criticas)
    : ctx(c), consultas(q), estab(estabelecimento), equipe(eq), modo(m), m_barra(m == 0 ? barra : nullptr),
      m_criticas(criticas)
{
    // One empty entry until the first finding takes its place.
    m_criticas.criticas = {TTRMORV02{}};
    // The list has size 1 before the first finding, so m_n, not the size, tells how many there
    // are.
    m_criticas.tem_criticas = false;
}

void ContextoRegras::critica(const QString& rotulo, const QString& codigo, const QString& identificacao)
{
    // The first finding has m_n 0 and overwrites the empty entry; the second needs two slots and
    // grows the list.
    if (m_criticas.criticas.size() < m_n + 1)
        m_criticas.criticas.resize(m_n + 1);
    MontaCritica(estab.unidade_id, "MOD_BAS", rotulo, codigo, identificacao, QString(), m_criticas.criticas[m_n]);
    ++m_n;
    m_criticas.tem_criticas = true;
}

void ContextoRegras::criticaEquipe(const QString& codigo, const QString& identificacao, const QString& rotulo)
{
    if (m_criticas.criticas.size() < m_n + 1)
        m_criticas.criticas.resize(m_n + 1);
    TTRMORV02& c = m_criticas.criticas[m_n];
    MontaCritica(estab.unidade_id, "MOD_EQUIP", rotulo, codigo, identificacao, QString(), c);
    // The status is one of the columns CriticaGravada compares, so it must be set before that
    // call.
    c.status = equipes.statusCritica.isEmpty() ? QStringLiteral("1") : equipes.statusCritica;
    // The findings table has no key: a second run must not pile up a copy
    // of a finding an earlier run stored, while each finding of this run is
    // stored. A failed insert is not reported.
    if (!consultas.CriticaGravada(c))
        GravaCriticaEquipe(ctx, estab.unidade_id, "MOD_EQUIP", rotulo, codigo, identificacao, QString(),
                           equipes.statusCritica, c);
    ++m_n;
    equipes.temCriticas = true;
}

QString ContextoRegras::competencia()
{
    return consultas.CompetenciaAtual();
}

bool ContextoRegras::ativo(const QString& cmptI, const QString& cmptF)
{
    const QString c = competencia();
    // An empty start sorts before any competence, so it counts as already begun.
    return !cmptF.isEmpty() && AnoMes(cmptF) >= c && AnoMes(cmptI) <= c;
}

bool ContextoRegras::estritamenteVigente(const QString& cmptI, const QString& cmptF)
{
    const QString c = competencia();
    return AnoMes(cmptF) > c && AnoMes(cmptI) < c;
}

void ContextoRegras::passo()
{
    if (m_barra)
        m_barra->passo();
}

void ContextoRegras::zeraPosicao()
{
    if (m_barra)
        m_barra->posicao(0);
}

void ContextoRegras::maximoLista(int quantidade)
{
    // A list of 5 sets 4; a list of 0 or 1 keeps the previous maximum.
    if (m_barra && quantidade - 1 > 0)
        m_barra->maximo(quantidade - 1);
}

void ContextoRegras::processaEventos()
{
    QCoreApplication::processEvents();
}

QString AnoMes(const QString& competencia)
{
    return competencia.mid(3, 4) + competencia.left(2);
}

int Numero(const QString& texto)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? v : 0;
}

bool Ocorre(const QString& codigo, const QString& lista)
{
    // contains() is true for an empty text, hence the first test. The match is by substring, so
    // "4" also occurs in "24-25-26": codes must be passed at full width.
    return !codigo.isEmpty() && lista.contains(codigo);
}

}  // namespace consiste
