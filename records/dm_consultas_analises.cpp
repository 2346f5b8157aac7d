// The report cursors of the rejection and critique analyses: counts of
// rejected establishments and of consistency findings, per municipality
// and per message.
#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "platform/db/db.h"
#include "records/row_values.h"

namespace {

// Converts one cell to text through records::fieldText. The column number counts from 0 in
// select-list order, so a change to a report's select list must be matched in the method that
// reads its rows.
QString texto(const db::Query& q, int coluna) { return records::fieldText(q.value(coluna), fields::Kind::Text); }

}  // namespace

// Both halves are built from one template and return the same three columns, and the closing sort
// puts the rows of one municipality next to each other. ProximoEstabRejeitados depends on that
// order, because it sums neighbouring rows.
bool TdmConsultas::AbreRlEstabRejeitados()
{
    // One row per municipality and kind of count; the next-row method adds
    // the two up.
    const QString contagem = QStringLiteral(
        "select n.nome_mun, %1 from lmorv004 a join nmorv005 n on n.cod_mun = a.codmungest where %2 group by n.nome_mun");
    // The null test is needed because null <> '1' is not true in SQL: without it an establishment
    // with no status would be counted in neither half.
    const QString sql =
        contagem.arg(QStringLiteral("count(*) as rejeitados, 0 as aprovados"), QStringLiteral("a.statusmov = '1'")) +
        QStringLiteral(" union all ") +
        contagem.arg(QStringLiteral("0 as rejeitados, count(*) as aprovados"),
                     QStringLiteral("(a.statusmov is null or a.statusmov <> '1')")) +
        QStringLiteral(" order by 1");
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sql, {}, true, "AbreRlEstabRejeitados");
}

// Answers one municipality per call and leaves the cursor on the first row of the next one. When
// the rows have run out it closes the cursor and info stays empty.
void TdmConsultas::ProximoEstabRejeitados(TInfoRl& info)
{
    info = TInfoRl{};
    if (!m_cursorLista || !m_cursorListaNaLinha) {
        fechaCursor(m_cursorLista);
        m_cursorListaNaLinha = false;
        return;
    }
    try {
        const QString nome = texto(*m_cursorLista, 0);
        qint64 rejeitados = 0, aprovados = 0;
        // Rows (X, 0, 5) and (X, 3, 0) give valor2 "5" and valor3 "3". A municipality with one
        // kind of count has a single row, and its other total stays 0.
        while (m_cursorListaNaLinha && texto(*m_cursorLista, 0) == nome) {
            rejeitados += m_cursorLista->value(1).toInt();
            aprovados += m_cursorLista->value(2).toInt();
            m_cursorListaNaLinha = m_cursorLista->next();
        }
        info.valor1 = nome;
        info.valor2 = QString::number(aprovados);
        info.valor3 = QString::number(rejeitados);
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uDmConsultas - ProximoEstabRejeitados - 001 - ") + e.message());
        info = TInfoRl{};
        fechaCursor(m_cursorLista);
        m_cursorListaNaLinha = false;
    }
}

bool TdmConsultas::AbreRlAnaliseCriticas(const QString& codMun)
{
    QString sql = QStringLiteral("select m.mensagem, t.campo, count(*) as qtRegs from trmorv02 t"
                                 " join mensagem m on m.cod_mens = t.ocorrencia");
    QList<std::pair<QString, db::Value>> p;
    // lmorv004 is joined just for the filter. Without a municipality, findings whose unidade_id
    // has no establishment row are counted too.
    if (!codMun.isEmpty()) {
        sql += QStringLiteral(" join lmorv004 a on a.unidade_id = t.unidade_id and a.codmungest = :codmungest");
        p.append({QStringLiteral("codmungest"), codMun});
    }
    sql += QStringLiteral(" group by m.mensagem, t.campo order by 3 desc");
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sql, p, true, "AbreRlAnaliseCriticas");
}

void TdmConsultas::ProximoAnaliseCriticas(TInfoRl& info)
{
    proximaLinhaLista("ProximoAnaliseCriticas", [](const db::Query& q, TInfoRl& linha) {
        linha.valor1 = texto(q, 0);
        linha.valor2 = texto(q, 1);
        linha.valor3 = texto(q, 2);
    }, info);
}

bool TdmConsultas::AbreRlAnaliseCriticasMun()
{
    // Sorted by municipality name, then by count with the largest first. The inner joins leave out
    // a finding whose message, establishment or municipality row is absent.
    return abreCursor(m_cursorLista, m_cursorListaNaLinha,
                      QStringLiteral("select n.nome_mun, m.mensagem, t.campo, count(*) as qtRegs from trmorv02 t"
                                     " join mensagem m on m.cod_mens = t.ocorrencia"
                                     " join lmorv004 a on a.unidade_id = t.unidade_id"
                                     " join nmorv005 n on n.cod_mun = a.codmungest"
                                     " group by n.nome_mun, m.mensagem, t.campo order by 1, 4 desc"),
                      {}, true, "AbreRlAnaliseCriticasMun");
}

void TdmConsultas::ProximoAnaliseCriticasMun(TInfoRl& info)
{
    proximaLinhaLista("ProximoAnaliseCriticasMun", [](const db::Query& q, TInfoRl& linha) {
        linha.valor1 = texto(q, 0);
        linha.valor2 = texto(q, 1);
        linha.valor3 = texto(q, 2);
        linha.valor4 = texto(q, 3);
    }, info);
}
