#include "foundation/dm_consultas_busca_montador.h"

#include <algorithm>

namespace busca {

QString MaiusculasAZ(const QString& texto)
{
    QString r = texto;
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    return r;
}

Montador::Montador(const ArgumentosPesquisa& args, const Contexto& contexto)
    : m_args(args), m_contexto(contexto)
{
}

void Montador::linha(const QString& texto) { m_linhas << texto; }

void Montador::uniao(const QString& juncao)
{
    m_linhas << juncao;
    m_whereAberto = false;
}

void Montador::condicao(const QString& texto)
{
    m_linhas << (m_whereAberto ? QStringLiteral("  and ") : QStringLiteral(" where ")) + texto;
    m_whereAberto = true;
}

void Montador::condicao(const QString& texto, const QString& valor)
{
    condicao(texto.arg(parametro(valor)));
}

QString Montador::parametro(const QString& valor)
{
    const QString nome = QStringLiteral("p%1").arg(m_parametros.size() + 1);
    m_parametros.insert(nome, valor);
    return ParametroTexto(nome, valor);
}

QString ParametroTexto(const QString& nome, const QString& valor)
{
    return QStringLiteral("cast(:%1 as varchar(%2))").arg(nome).arg(std::max<qsizetype>(valor.size(), 1));
}

void Montador::competencia(int variante)
{
    if (m_contexto.competenciaHist.isEmpty() || !m_contexto.filtroCompetencia)
        return;
    const QString filtro = m_contexto.filtroCompetencia(variante);
    if (filtro.isEmpty())
        return;
    m_linhas << filtro;
    m_parametros.insert(QStringLiteral("cmpt_hist"), m_contexto.competenciaHist);
}

void Montador::tiposEquipeA()
{
    if (m_contexto.filtroTiposEquipeA)
        m_linhas << m_contexto.filtroTiposEquipeA();
}

void Montador::pesquisa(const QString& texto, std::initializer_list<Condicao> condicoes, bool mesmoVazio)
{
    if (texto.isEmpty() && !mesmoVazio)
        return;
    const auto it = std::find_if(condicoes.begin(), condicoes.end(),
                                 [&](const Condicao& c) { return c.campo == m_args.CampoPesquisa; });
    if (it == condicoes.end())
        return;
    const QString coluna = QString::fromLatin1(it->coluna);
    switch (it->comparacao) {
    case Comparacao::Igual:
        condicao(coluna + QStringLiteral(" = %1"), texto);
        break;
    case Comparacao::Contem:
        condicao(coluna + QStringLiteral(" like %1"), QLatin1Char('%') + texto + QLatin1Char('%'));
        break;
    case Comparacao::ContemMaiusculas:
        condicao(QStringLiteral("upper(") + coluna + QStringLiteral(") like %1"),
                 QLatin1Char('%') + MaiusculasAZ(texto) + QLatin1Char('%'));
        break;
    case Comparacao::ContemTexto:
        condicao(coluna + QStringLiteral(" like %1"), QLatin1Char('%') + MaiusculasAZ(texto) + QLatin1Char('%'));
        break;
    }
}

Comando Montador::comando() const
{
    Comando c;
    QStringList linhas = m_linhas;
    if (!m_ordemPropria.isEmpty())
        linhas << QStringLiteral(" order by ") + m_ordemPropria;
    else if (m_ordem > 0)
        linhas << QStringLiteral(" order by %1").arg(m_ordem);
    c.sql = linhas.join(QLatin1Char('\n'));
    c.parametros = m_parametros;
    return c;
}

namespace {

const QMap<int, FuncaoTipo>& tipos()
{
    static const QMap<int, FuncaoTipo> mapa = [] {
        QMap<int, FuncaoTipo> m;
        for (const auto& familia :
             {TiposEstabelecimentos(), TiposProfissionais(), TiposEquipesMunicipios(), TiposDominios()})
            for (const TipoPesquisa& t : familia)
                m.insert(t.tipo, t.monta);
        return m;
    }();
    return mapa;
}

}  // namespace

std::optional<Comando> MontaPesquisa(const ArgumentosPesquisa& args, const Contexto& contexto)
{
    const auto it = tipos().constFind(args.TipoPesquisa);
    if (it == tipos().constEnd())
        return std::nullopt;
    Montador m(args, contexto);
    (*it)(m);
    return m.comando();
}

QList<int> TiposPesquisa() { return tipos().keys(); }

}  // namespace busca
