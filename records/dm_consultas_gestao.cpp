// The report cursors of the lists and totals by level of management: the
// active establishments with the state or municipal management of their
// levels of care, and the per-municipality counts of state-only,
// municipal-only and dual establishments and of the care they provide under
// each agreement. Every value is bound; the counts run on the read
// transaction the municipality cursor stands on.
#include "foundation/desativacao.h"
#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "platform/db/db.h"
#include "records/listas_comum.h"

#include <array>

using records::listas::filtraSeDado;
using records::listas::Parametros;

namespace {

QString texto(const db::Query& q, int coluna) { return records::fieldText(q.value(coluna), fields::Kind::Text); }

// Tied to the alias a: a statement that uses it must name lmorv004 as a.
const QString kAtivo = desativacao::sqlAtivo(u"a");

}  // namespace

// Choice "1" keeps establishments with an indicator '1' row and no '2' row, "2" the reverse, and
// "3" those with both. Another value adds no condition, but the join still requires at least one
// row in lmorv007.
bool TdmConsultas::AbreRlEstabPorGestao(const QString& escolha, const QString& codMun)
{
    // Whether the establishment has a management row of an indicator.
    auto tem = [this](const char* indicador, Parametros& p) {
        QString sub = QStringLiteral("select 1 from lmorv007 g where g.unidade_id = a.unidade_id and g.ind_estmun = '%1'")
                          .arg(QLatin1String(indicador));
        // The subquery needs the competence filter under its own alias; the call further down
        // covers only a and b.
        filtraCompetencia(sub, p, u"g");
        return QStringLiteral("exists (%1)").arg(sub);
    };
    Parametros p;
    QString condicao;
    if (escolha == QLatin1String("1"))
        condicao = QStringLiteral(" and b.ind_estmun = '1' and not ") + tem("2", p);
    else if (escolha == QLatin1String("2"))
        condicao = QStringLiteral(" and b.ind_estmun = '2' and not ") + tem("1", p);
    else if (escolha == QLatin1String("3"))
        condicao = QStringLiteral(" and b.ind_estmun = '2' and ") + tem("1", p);
    // The join gives one row per management row, and distinct folds them: three rows with
    // indicator '1' list the establishment once. ProximoEstabPorGestao reads these columns by
    // position.
    QString sql = QStringLiteral("select distinct a.codmungest, a.kuve, a.nome_fanta, a.unidade_id from lmorv004 a"
                                 " join lmorv007 b on b.unidade_id = a.unidade_id where ") +
                  kAtivo + condicao;
    filtraSeDado(sql, p, "a.codmungest", "codmungest", codMun);
    filtraCompetencia(sql, p, u"ab");
    sql += QStringLiteral(" order by a.codmungest, a.kuve, a.unidade_id");
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sql, p, true, "AbreRlEstabPorGestao");
}

void TdmConsultas::ProximoEstabPorGestao(TInfoRl& info)
{
    proximaLinhaLista("ProximoEstabPorGestao", [this](const db::Query& q, TInfoRl& linha) {
        linha.valor1 = texto(q, 0);
        linha.valor2 = texto(q, 1);
        linha.valor3 = texto(q, 2);
        linha.valor4 = texto(q, 3);
        // Not a column of the cursor but a second query for each row, keyed by the unidade_id just
        // put in valor4. If it fails the type is blank and the row is still delivered.
        linha.valor5 = TipoGestaoEstab(linha.valor4);
    }, info);
}

// Rows '1', '1' and '2' come back as '1' and '2', set both flags and give DUPLA. No rows, other
// indicators alone or a database error give an empty text.
QString TdmConsultas::TipoGestaoEstab(const QString& unidadeId)
{
    bool estadual = false, municipal = false;
    try {
        QString sql = QStringLiteral("select distinct g.ind_estmun from lmorv007 g where g.unidade_id = :unidade_id");
        Parametros p = {{QStringLiteral("unidade_id"), unidadeId}};
        filtraCompetencia(sql, p, u"g");
        // A separate query, because the list cursor is still open while this one runs.
        db::Query q(transacaoConsultas());
        prepara(q, sql);
        for (const auto& [nome, valor] : p)
            vincula(q, nome, valor);
        executa(q);
        while (q.next()) {
            const QString ind = texto(q, 0);
            estadual = estadual || ind == QLatin1String("1");
            municipal = municipal || ind == QLatin1String("2");
        }
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uDmConsultas - TipoGestaoEstab - 001 - ") + e.message());
        return {};
    }
    if (estadual && municipal)
        return QStringLiteral("DUPLA");
    if (estadual)
        return QStringLiteral("ESTADUAL");
    if (municipal)
        return QStringLiteral("MUNICIPAL");
    return {};
}

// The test on the code drops '350000', whose characters 3 to 6 are '0000', and keeps '355030'. The
// join leaves out municipalities that manage no establishment. municipioCorrente expects the code
// in column 0 and the name in column 1.
bool TdmConsultas::AbreRlTotGestao(const QString& codMun)
{
    // The managing municipalities, state rows excluded, by name.
    QString sql = QStringLiteral("select distinct n.cod_mun, n.nome_mun from nmorv005 n"
                                 " join lmorv004 a on a.codmungest = n.cod_mun"
                                 " where substring(n.cod_mun from 3 for 4) <> '0000'");
    Parametros p;
    filtraSeDado(sql, p, "n.cod_mun", "cod_mun", codMun);
    filtraCompetencia(sql, p, u"a");
    sql += QStringLiteral(" order by n.nome_mun, n.cod_mun");
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sql, p, true, "AbreRlTotGestao");
}

// Municipal-only, state-only and dual establishments of a municipality,
// each counted once; with a programme, among those that have it under the
// indicator, the other indicator looked for in all their rows.
std::array<qint64, 3> TdmConsultas::contaGestao(const QString& codMun, const QString& codProg)
{
    // The order is fixed for preencheGestao: municipal-only, state-only, dual.
    std::array<qint64, 3> r{0, 0, 0};
    Parametros p = {{QStringLiteral("cod_mun"), codMun}};
    if (!codProg.isEmpty())
        p.append({QStringLiteral("cod_prog"), codProg});
    auto parte = [&](const char* colunas, const char* indicador, const char* negacao, const char* outro) {
        // The programme is not tested in this subquery. An establishment with the programme under
        // '1' and another programme under '2' therefore counts as dual, not as state-only.
        QString sub = QStringLiteral("select 1 from lmorv007 g where g.unidade_id = a.unidade_id and g.ind_estmun = '%1'")
                          .arg(QLatin1String(outro));
        filtraCompetencia(sub, p, u"g");
        QString s = QStringLiteral("select %1 from lmorv004 a join lmorv007 b on b.unidade_id = a.unidade_id"
                                   " where a.codmungest = :cod_mun and ")
                        .arg(QLatin1String(colunas)) +
                    kAtivo + QStringLiteral(" and b.ind_estmun = '%1' and %2exists (%3)")
                                 .arg(QLatin1String(indicador), QLatin1String(negacao), sub);
        if (!codProg.isEmpty())
            s += QStringLiteral(" and b.cod_prog = :cod_prog");
        filtraCompetencia(s, p, u"ab");
        return s;
    };
    const QString sql =
        parte("count(distinct a.unidade_id), 0, 0", "2", "not ", "1") + QStringLiteral(" union all ") +
        parte("0, count(distinct a.unidade_id), 0", "1", "not ", "2") + QStringLiteral(" union all ") +
        parte("0, 0, count(distinct a.unidade_id)", "1", "", "2");
    try {
        db::Query q(transacaoConsultas());
        prepara(q, sql);
        for (const auto& [nome, valor] : p)
            vincula(q, nome, valor);
        executa(q);
        // Each part returns one row with its count in its own column and zeros in the others, so
        // adding by column puts them together: (4,0,0), (0,2,0) and (0,0,1) give 4, 2 and 1.
        while (q.next())
            for (int i = 0; i < 3; ++i)
                r[size_t(i)] += q.value(i).toInt();
    } catch (const db::DbError& e) {
        // The error stays here, so the municipality still gets its line, with zeros if no row had
        // been read.
        GravaLogErro(QStringLiteral("uDmConsultas - contaGestao - 001 - ") + e.message());
    }
    return r;
}

// The cursor already stands on the first municipality after opening, so the first call must pass
// false or that one is skipped. Repeating the call with false returns the same municipality. At
// the end or on an error the cursor is closed, info is blank and the result is false.
bool TdmConsultas::municipioCorrente(bool avanca, TInfoRl& info, QString& codMun)
{
    info = TInfoRl{};
    try {
        if (avanca && m_cursorLista && m_cursorListaNaLinha)
            m_cursorListaNaLinha = m_cursorLista->next();
        if (!m_cursorLista || !m_cursorListaNaLinha) {
            fechaCursor(m_cursorLista);
            m_cursorListaNaLinha = false;
            return false;
        }
        codMun = texto(*m_cursorLista, 0);
        info.valor1 = texto(*m_cursorLista, 1);
        // The code travels in valor6, which the count columns, valor2 to valor5, leave alone.
        info.valor6 = codMun;
        return true;
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uDmConsultas - municipioCorrente - 001 - ") + e.message());
        fechaCursor(m_cursorLista);
        m_cursorListaNaLinha = false;
        info = TInfoRl{};
        return false;
    }
}

namespace {

// The three groups exclude one another, so their sum counts no establishment twice: 4, 2 and 1
// give a total of 7.
void preencheGestao(TInfoRl& info, const std::array<qint64, 3>& c)
{
    info.valor2 = QString::number(c[0]);
    info.valor3 = QString::number(c[1]);
    info.valor4 = QString::number(c[2]);
    info.valor5 = QString::number(c[0] + c[1] + c[2]);
}

}  // namespace

void TdmConsultas::ProximoTotGestao(TInfoRl& info)
{
    QString codMun;
    // The municipality is read and the cursor moves on at once.
    if (!municipioCorrente(false, info, codMun))
        return;
    preencheGestao(info, contaGestao(codMun, {}));
    try {
        // The line is already filled in, so a failure here does not lose it; the next call finds
        // the flag false and ends the list.
        m_cursorListaNaLinha = m_cursorLista->next();
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uDmConsultas - ProximoTotGestao - 001 - ") + e.message());
        m_cursorListaNaLinha = false;
    }
}

// Passing false counts another programme for the same municipality, and true goes to the next one
// first. Unlike ProximoTotGestao, it leaves the cursor where it read.
void TdmConsultas::ProximoTotGestaoDet(const QString& codProg, bool avanca, TInfoRl& info)
{
    QString codMun;
    if (municipioCorrente(avanca, info, codMun))
        preencheGestao(info, contaGestao(codMun, codProg));
}

// The agreements fill valor2 to valor5 in the order given. With two of them, valor4 and valor5
// stay blank, while an agreement without establishments shows "0".
void TdmConsultas::ProximoTotAtendPrestado(const QString& codAtend, bool avanca, const QStringList& convenios,
                                           TInfoRl& info)
{
    QString codMun;
    if (!municipioCorrente(avanca, info, codMun))
        return;
    QString sql = QStringLiteral("select count(distinct a.unidade_id) from lmorv004 a"
                                 " join lmorv006 b on b.unidade_id = a.unidade_id"
                                 " where a.codmungest = :cod_mun and ") +
                  kAtivo + QStringLiteral(" and b.codatprest = :codatprest and b.cod_conven = :cod_conven");
    // The agreement is left out of this list because it changes on each pass of the loop, where it
    // is bound separately.
    Parametros p = {{QStringLiteral("cod_mun"), codMun}, {QStringLiteral("codatprest"), codAtend}};
    filtraCompetencia(sql, p, u"ab");
    QString* colunas[] = {&info.valor2, &info.valor3, &info.valor4, &info.valor5};
    // Four count columns: agreements after the fourth are not counted.
    for (int i = 0; i < convenios.size() && i < 4; ++i) {
        try {
            db::Query q(transacaoConsultas());
            prepara(q, sql);
            for (const auto& [nome, valor] : p)
                vincula(q, nome, valor);
            vincula(q, QStringLiteral("cod_conven"), convenios.at(i));
            executa(q);
            *colunas[i] = q.next() ? QString::number(q.value(0).toInt()) : QStringLiteral("0");
        } catch (const db::DbError& e) {
            // A failed count shows as "0" and the loop goes on with the next agreement.
            GravaLogErro(QStringLiteral("uDmConsultas - ProximoTotAtendPrestado - 001 - ") + e.message());
            *colunas[i] = QStringLiteral("0");
        }
    }
}
