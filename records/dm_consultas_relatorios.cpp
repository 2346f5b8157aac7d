// The report cursors of the maintaining-entity sheet and of the service and
// classification lists: statements with bound parameters, column lists from
// the record mappings, lookups on the running read transaction so that an
// open cursor is never closed under a report.
#include "foundation/desativacao.h"
#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "platform/db/db.h"
#include "records/leitura.h"
#include "records/row_map.h"
#include "records/row_reader.h"

using records::RowReader;

// Runs report statements as cursors read one row ahead: opening places the cursor on its first
// row, and each later read delivers that row and moves on. This method is the common way in; it
// binds the named values and returns true only if a row is waiting. The fetching methods test the
// cursor and its flag, so they must follow an opening method for the same cursor. Maintaining
// entities, establishments and lists have separate cursors, and the three TInfoRl lists here share
// one, so opening one list closes the previous one.
bool TdmConsultas::abreCursor(std::unique_ptr<db::Query>& cursor, bool& naLinha, const QString& sql,
                              const QList<std::pair<QString, db::Value>>& parametros, bool reinicia, const char* rotina)
{
    // The old cursor goes first, even if the new statement fails later, so the rows of an earlier
    // report cannot be read as if they were of this one.
    fechaCursor(cursor);
    naLinha = false;
    // With reinicia a new read transaction is started for the report. Without it the statement
    // joins the running one, which is what a cursor opened inside another report needs.
    if (reinicia && !m_dm.TransacaoConsulta(true))
        return false;
    try {
        cursor = std::make_unique<db::Query>(transacaoConsultas());
        prepara(*cursor, sql);
        for (const auto& [nome, valor] : parametros)
            vincula(*cursor, nome, valor);
        executa(*cursor);
        naLinha = cursor->next();
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uDmConsultas - %1 - 001 - ").arg(QLatin1String(rotina)) + e.message());
        naLinha = false;
    }
    // No row and a failed statement are treated alike. The transaction is ended only when this
    // call started it; ending a joined one would take away the outer report's cursor.
    if (!naLinha) {
        fechaCursor(cursor);
        if (reinicia)
            m_dm.TransacaoConsulta(false);
    }
    return naLinha;
}

bool TdmConsultas::AbreRlMantenedoras(const QString& cnpjMant, const QString& unidadeId, const QString& codMunGest)
{
    const records::RowMap& m = records::rowMapOf<TMantenedora>(bancoConsultas());
    // The filters apply to the establishments inside exists, not to the entity itself. An entity
    // therefore comes once however many establishments match, and one without an active
    // establishment is left out even if no filter is given.
    QString filtro;
    QList<std::pair<QString, db::Value>> p;
    if (!cnpjMant.isEmpty()) {
        filtro += QStringLiteral(" and b.cnpj_mant = :cnpj_mant");
        p.append({QStringLiteral("cnpj_mant"), cnpjMant});
    }
    if (!unidadeId.isEmpty()) {
        filtro += QStringLiteral(" and b.unidade_id = :unidade_id");
        p.append({QStringLiteral("unidade_id"), unidadeId});
    }
    if (!codMunGest.isEmpty()) {
        filtro += QStringLiteral(" and b.codmungest = :codmungest");
        p.append({QStringLiteral("codmungest"), codMunGest});
    }
    // The active condition is placed before the filters although its marker has the higher number:
    // filtro starts with " and " and may be empty, so it cannot come first.
    const QString sql = QStringLiteral("select %1 from lmorv005 a where exists (select 1 from lmorv004 b"
                                       " where b.cnpj_mant = a.cnpj_mant and %3%2)"
                                       " order by a.r_social")
                            .arg(m.selectList(u"a"), filtro, desativacao::sqlAtivo(u"b"));
    return abreCursor(m_cursorMantenedoras, m_cursorMantNaLinha, sql, p, true, "AbreRlMantenedoras");
}

void TdmConsultas::ProximaMantenedora(TMantenedora& mantenedora)
{
    // An empty cnpj_mant is how the caller learns that the walk is over, as the method returns
    // nothing. At the end only this field is cleared; the others keep the values of the previous
    // entity.
    mantenedora.cnpj_mant.clear();
    if (!m_cursorMantenedoras || !m_cursorMantNaLinha) {
        fechaCursor(m_cursorMantenedoras);
        m_cursorMantNaLinha = false;
        return;
    }
    try {
        TMantenedora lida;
        RowReader(records::rowMapOf<TMantenedora>(bancoConsultas()), *m_cursorMantenedoras).read(lida);
        // The new key starts equal to the stored one.
        lida.cnpj_mant_novo = lida.cnpj_mant;
        // The flag now speaks of the following row, while lida holds the current one. If moving on
        // fails, the row already read is not delivered either: the handler hands out an empty
        // record and closes the cursor.
        m_cursorMantNaLinha = m_cursorMantenedoras->next();
        // The postal-code database has its own transaction: the cursor stays open.
        lida.Nome_Mun = lida.cod_cep.isEmpty() ? QString() : BuscaMunicipioPorCep(lida.cod_cep, QString(), QString(), true);
        mantenedora = lida;
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uDmConsultas - ProximaMantenedora - 001 - ") + e.message());
        fechaCursor(m_cursorMantenedoras);
        m_cursorMantNaLinha = false;
        mantenedora = TMantenedora{};
    }
}

bool TdmConsultas::AbreEstabsDaMantenedora(const QString& cnpjMant)
{
    const records::RowMap& m = records::rowMapOf<TEstabelecimento>(bancoConsultas());
    // There is no condition on deactivation here, so this list can hold establishments that did
    // not count when the entity was selected.
    const QString sql = QStringLiteral("select %1 from lmorv004 a where a.cnpj_mant = :cnpj_mant order by a.r_social")
                            .arg(m.selectList(u"a"));
    // Passing false keeps the running transaction, so this list can be opened for each entity
    // while the cursor over the entities is still in use. The caller must have a read transaction
    // open.
    return abreCursor(m_cursorEstabelecimentos, m_cursorEstabNaLinha, sql, {{QStringLiteral("cnpj_mant"), cnpjMant}},
                      false, "AbreEstabsDaMantenedora");
}

bool TdmConsultas::AbreRlCboPorServClass(const QString& servico, const QString& classificacao)
{
    // Occupations allowed for the service and classification in the national
    // tables and in their work copies; a union removes the repeats.
    const QString porTabela = QStringLiteral(
        "select a.sequencial, b.cod_cbo, b.descricao from %1 a join nmorv026 b on b.cod_cbo = a.cd_ativ"
        " where a.cd_serv = :servico and a.cd_class = :classificacao");
    // The copies carry their own description, so no join is needed. The three columns must match
    // those of porTabela in order and type, because a union pairs them by position.
    const QString porCopia = QStringLiteral(
        "select a.sequencial, a.cd_ativ, a.descricao from %1 a where a.cd_serv = :servico and a.cd_class = :classificacao");
    // Each table name is put into one of the two patterns, giving four selects. Since union
    // compares whole rows, an occupation is repeated if its sequence number or description differs
    // between the tables. The ordering uses positions 1 and 3, sequence and description, as the
    // column names differ between the parts.
    const QString sql = porTabela.arg(QLatin1String("nmorv041")) + QStringLiteral(" union ") +
                        porCopia.arg(QLatin1String("nmorv041_temp")) + QStringLiteral(" union ") +
                        porTabela.arg(QLatin1String("nmorv093")) + QStringLiteral(" union ") +
                        porCopia.arg(QLatin1String("nmorv093_temp")) + QStringLiteral(" order by 1, 3");
    // Both markers occur in all four selects, but each name is listed once.
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sql,
                      {{QStringLiteral("servico"), servico}, {QStringLiteral("classificacao"), classificacao}}, true,
                      "AbreRlCboPorServClass");
}

void TdmConsultas::proximaLinhaLista(const char* rotina, const std::function<void(const db::Query&, TInfoRl&)>& le,
                                     TInfoRl& info)
{
    // Starting from an empty record clears the values of the previous row, and it is also what the
    // caller receives past the end or after a failure.
    m_infoRl = TInfoRl{};
    if (m_cursorLista && m_cursorListaNaLinha) {
        try {
            le(*m_cursorLista, m_infoRl);
            // Moving on comes after the callback, which reads from the row the cursor stands on.
            // From then on the flag tells whether another row is waiting.
            m_cursorListaNaLinha = m_cursorLista->next();
        } catch (const db::DbError& e) {
            GravaLogErro(QStringLiteral("uDmConsultas - %1 - 001 - ").arg(QLatin1String(rotina)) + e.message());
            m_infoRl = TInfoRl{};
            m_cursorListaNaLinha = false;
        }
    }
    // Closes the cursor together with the delivery of the last row, but leaves the transaction
    // running; proximaLinhaListaEncerra is the variant that ends it as well.
    if (!m_cursorListaNaLinha)
        fechaCursor(m_cursorLista);
    info = m_infoRl;
}

void TdmConsultas::ProximoCboPorServClass(TInfoRl& info)
{
    proximaLinhaLista("ProximoCboPorServClass", [](const db::Query& q, TInfoRl& linha) {
        linha.valor1 = q.value(0).toString().trimmed();
        const QString codigo = q.value(1).toString().trimmed();
        const QString descricao = q.value(2).toString().trimmed();
        // A code of exactly six characters is joined with a dash, another length puts the
        // description in brackets: "123456" with "X" gives "123456 - X", and "1234" gives "1234
        // (X)". The length is measured after trimming, so padding from the database does not
        // count.
        linha.valor2 = codigo.size() == 6 ? codigo + QStringLiteral(" - ") + descricao
                                          : codigo + QStringLiteral(" (") + descricao + QStringLiteral(")");
    }, info);
}

bool TdmConsultas::AbreRlEstabServEspec(const QString& servico, const QString& classificacao)
{
    // The classification is matched by service and class together, because a class code is looked
    // up within its service. The inner joins leave out services whose code or class is not in the
    // lookup tables.
    QString sql = QStringLiteral(
        "select a.codmungest, a.unidade_id, a.kuve, a.nome_fanta, c.codservico, c.descricao as DescServico,"
        " d.codclaserv, d.descricao as DescClassificacao"
        " from lmorv004 a join lmorv032 b on b.unidade_id = a.unidade_id"
        " join nmorv019 c on c.codservico = b.codservico"
        " join nmorv018 d on b.codservico = d.codservico and b.cod_class = d.codclaserv"
        " where ") + desativacao::sqlAtivo(u"a");
    QList<std::pair<QString, db::Value>> p;
    // A value made only of spaces counts as not given, so it widens the list to every service; the
    // classification below is treated the same way.
    if (!servico.trimmed().isEmpty()) {
        sql += QStringLiteral(" and b.codservico = :servico");
        p.append({QStringLiteral("servico"), servico});
    }
    if (!classificacao.trimmed().isEmpty()) {
        sql += QStringLiteral(" and b.cod_class = :classificacao");
        p.append({QStringLiteral("classificacao"), classificacao});
    }
    sql += QStringLiteral(" order by a.codmungest, a.nome_fanta, a.kuve, c.codservico, d.codclaserv");
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sql, p, true, "AbreRlEstabServEspec");
}

void TdmConsultas::ProximoEstabServEspec(TInfoRl& info)
{
    proximaLinhaLista("ProximoEstabServEspec", [this](const db::Query& q, TInfoRl& linha) {
        // Columns are taken by name here, so their order in the select is free, but the aliases
        // DescServico and DescClassificacao have to stay as they are.
        auto t = [&q](const char* coluna) { return q.value(QLatin1String(coluna)).toString().trimmed(); };
        const QString sep = QStringLiteral(" - ");
        linha.valor1 = t("unidade_id");
        linha.valor2 = t("kuve") + sep + t("nome_fanta");
        linha.valor3 = t("codservico") + sep + t("DescServico");
        linha.valor4 = t("codclaserv") + sep + t("DescClassificacao");
        // The municipality's name is read on the same transaction, which the
        // cursor keeps open.
        const QString municipio = t("codmungest");
        // The code stands before the name, so the line still identifies the municipality if the
        // lookup gives no name.
        linha.valor5 = municipio + sep + BuscaNomeMunicipio(municipio);
    }, info);
}
