// The report cursors of the justification, health-card and unbound lists:
// statements with bound parameters on the module's read transaction. A
// statement selects its columns in the order of the report row's texts,
// which the positional copy fills.
#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "platform/db/db.h"
#include "records/listas_comum.h"

using records::listas::leTextos;

namespace {

QString texto(const db::Query& q, const char* coluna)
{
    return records::fieldText(q.value(QLatin1String(coluna)), fields::Kind::Text);
}

}  // namespace

bool TdmConsultas::AbreRlProfComJustificativa(const QString& profId)
{
    QList<std::pair<QString, db::Value>> p;
    QString filtro;
    records::listas::filtraSeDado(filtro, p, "c.prof_id", "prof_id", profId);
    // Ordered on selected columns only: the engine refuses any other with DISTINCT.
    const QString sql = QStringLiteral(
        "select distinct c.prof_id, c.cpf_prof, c.nome_prof, c.cod_jux from lmorv018 c"
        " where exists (select 1 from lmorv074 j where j.prof_id = c.prof_id)%1"
        " order by c.nome_prof, c.prof_id")
                            .arg(filtro);
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sql, p, true, "AbreRlProfComJustificativa");
}

void TdmConsultas::ProximoProfComJustificativa(TInfoRl& info)
{
    proximaLinhaLista("ProximoProfComJustificativa", leTextos(4), info);
}

QList<TInfoRl> TdmConsultas::AbreRlJustificativasDoProf(const QString& profId)
{
    const QString sql = QStringLiteral(
        "select a.kuve, a.nome_fanta, j.fl_artigo_port, j.ds_justificativa"
        " from lmorv074 j join lmorv004 a on a.unidade_id = j.unidade_id"
        " where j.prof_id = :prof_id order by a.nome_fanta, a.kuve");
    return leLinhasRl(sql, {{QStringLiteral("prof_id"), profId}}, "AbreRlJustificativasDoProf", leTextos(4));
}

bool TdmConsultas::AbreRlProfCartao(bool comCartao)
{
    const QString condicao = comCartao ? QStringLiteral("c.cod_jux is not null and c.cod_jux <> ''")
                                       : QStringLiteral("(c.cod_jux is null or c.cod_jux = '')");
    // A null card and an empty one are the same missing card: one row.
    const QString sql = QStringLiteral("select distinct c.cpf_prof, c.nome_prof, coalesce(c.cod_jux, '') as cod_jux"
                                       " from lmorv018 c where %1 order by 2, 1, 3")
                            .arg(condicao);
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sql, {}, true, "AbreRlProfCartao");
}

void TdmConsultas::ProximoProfCartao(TInfoRl& info)
{
    proximaLinhaLista("ProximoProfCartao", leTextos(3), info);
}

void TdmConsultas::ProximoProfSemVinc(TInfoRl& info)
{
    // The end marker alone is cleared: the other positions keep their values.
    info.valor1.clear();
    if (!m_cursorProfissionais || !m_cursorProfNaLinha) {
        fechaCursor(m_cursorProfissionais);
        m_cursorProfNaLinha = false;
        m_dm.TransacaoConsulta(false);
        return;
    }
    try {
        const db::Query& q = *m_cursorProfissionais;
        info.valor1 = texto(q, "cpf_prof");
        info.valor2 = texto(q, "cod_jux");
        info.valor3 = texto(q, "nome_prof");
        m_cursorProfNaLinha = m_cursorProfissionais->next();
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uDmConsultas - ProximoProfSemVinc - 001 - ") + e.message());
        info.valor1.clear();
        fechaCursor(m_cursorProfissionais);
        m_cursorProfNaLinha = false;
        m_dm.TransacaoConsulta(false);
    }
}
