// The report cursors of the professional and team reports: statements with
// bound parameters on the list cursor of the module's read transaction.
#include "foundation/dm_consultas.h"
#include "platform/db/db.h"

namespace {

// The establishment and municipality filters on the establishments `a`.
QString filtroEstabMun(const QString& unidadeId, const QString& codMunGest, QList<std::pair<QString, db::Value>>& p)
{
    QString filtro;
    if (!unidadeId.isEmpty()) {
        filtro += QStringLiteral(" and a.unidade_id = :unidade_id");
        p.append({QStringLiteral("unidade_id"), unidadeId});
    }
    if (!codMunGest.isEmpty()) {
        filtro += QStringLiteral(" and a.codmungest = :codmungest");
        p.append({QStringLiteral("codmungest"), codMunGest});
    }
    return filtro;
}

QString texto(const db::Query& q, const char* coluna)
{
    return q.value(QLatin1String(coluna)).toString().trimmed();
}

// A sum the database returns empty (all hours null) is 0.
QString horas(const db::Query& q, const char* coluna)
{
    const QString t = texto(q, coluna);
    bool ok = false;
    const int n = t.toInt(&ok);
    return QString::number(ok ? n : 0);
}

}  // namespace

bool TdmConsultas::AbreRlProfPorEsp(const QString& unidadeId, const QString& codMunGest)
{
    QList<std::pair<QString, db::Value>> p;
    const QString filtro = filtroEstabMun(unidadeId, codMunGest, p);
    // The name and CPF after the occupation keep the professionals of one
    // occupation in a stable order.
    const QString sql = QStringLiteral(
        "select d.cod_cbo, d.descricao, c.nome_prof, c.cpf_prof, c.cod_jux,"
        " sum(b.cghoraoutr) as totalout, sum(b.cg_horaamb) as totalamb, sum(b.cghorahosp) as totalhosp"
        " from lmorv004 a join lmorv021 b on b.unidade_id = a.unidade_id"
        " join lmorv018 c on c.prof_id = b.prof_id"
        " join nmorv026 d on d.cod_cbo = b.cod_cbo"
        " where a.cd_motivo_desab = ''%1"
        " group by d.cod_cbo, d.descricao, c.nome_prof, c.cpf_prof, c.cod_jux"
        " order by d.cod_cbo, d.descricao, c.nome_prof, c.cpf_prof")
                            .arg(filtro);
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sql, p, true, "AbreRlProfPorEsp");
}

void TdmConsultas::ProximoProfPorEsp(TInfoRl& info)
{
    proximaLinhaLista("ProximoProfPorEsp", [](const db::Query& q, TInfoRl& linha) {
        linha.valor1 = texto(q, "cod_cbo") + QStringLiteral(" - ") + texto(q, "descricao");
        linha.valor2 = texto(q, "nome_prof");
        linha.valor3 = texto(q, "cpf_prof");
        linha.valor4 = horas(q, "totalamb");
        linha.valor5 = horas(q, "totalout");
        linha.valor6 = horas(q, "totalhosp");
        linha.valor7 = QString::number(linha.valor4.toInt() + linha.valor5.toInt() + linha.valor6.toInt());
        linha.valor8 = texto(q, "cod_jux");
    }, info);
}

namespace {

// The hours by occupation; with `porEstab` the trading name is one more
// group between the municipality and the occupation.
QString sqlCargaHoraria(bool porEstab, const QString& filtro)
{
    const QString fantasia = porEstab ? QStringLiteral(" a.nome_fanta,") : QString();
    return QStringLiteral(
               "select d.nome_mun as municipio,%1 c.cod_cbo, c.descricao as dsCbo, b.ind_vinc as vinculo,"
               " count(*) as qtProf, sum(b.cg_horaamb) as ambulatorial, sum(b.cghoraoutr) as outros,"
               " sum(b.cghorahosp) as hosp"
               " from lmorv004 a join lmorv021 b on b.unidade_id = a.unidade_id"
               " join nmorv026 c on c.cod_cbo = b.cod_cbo"
               " join nmorv005 d on d.cod_mun = a.codmungest"
               " where a.cd_motivo_desab = ''%2"
               " group by d.nome_mun,%1 c.cod_cbo, c.descricao, b.ind_vinc"
               " order by d.nome_mun,%1 c.cod_cbo, c.descricao, b.ind_vinc")
        .arg(fantasia, filtro);
}

void leCargaHoraria(const db::Query& q, bool porEstab, TInfoRl& linha)
{
    linha.valor1 = texto(q, "municipio");
    linha.valor2 = porEstab ? texto(q, "nome_fanta") : QString();
    linha.valor3 = texto(q, "cod_cbo") + QStringLiteral(" - ") + texto(q, "dsCbo");
    linha.valor4 = texto(q, "vinculo");
    linha.valor5 = texto(q, "qtProf");
    linha.valor6 = horas(q, "ambulatorial");
    linha.valor7 = horas(q, "outros");
    linha.valor8 = horas(q, "hosp");
}

}  // namespace

bool TdmConsultas::AbreRlCargaHorariaEstab(const QString& unidadeId, const QString& codMunGest)
{
    QList<std::pair<QString, db::Value>> p;
    const QString filtro = filtroEstabMun(unidadeId, codMunGest, p);
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sqlCargaHoraria(true, filtro), p, true,
                      "AbreRlCargaHorariaEstab");
}

bool TdmConsultas::AbreRlCargaHorariaMun(const QString& codMunGest)
{
    QList<std::pair<QString, db::Value>> p;
    const QString filtro = filtroEstabMun(QString(), codMunGest, p);
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sqlCargaHoraria(false, filtro), p, true,
                      "AbreRlCargaHorariaMun");
}

void TdmConsultas::ProximoCargaHorariaEstab(TInfoRl& info)
{
    proximaLinhaLista("ProximoCargaHorariaEstab", [](const db::Query& q, TInfoRl& l) { leCargaHoraria(q, true, l); },
                      info);
}

void TdmConsultas::ProximoCargaHorariaMun(TInfoRl& info)
{
    proximaLinhaLista("ProximoCargaHorariaMun", [](const db::Query& q, TInfoRl& l) { leCargaHoraria(q, false, l); },
                      info);
}
