// TdmMain: dropping and creating the primary keys, foreign keys and indexes
// of the main and history databases, with the statement lists the schema
// catalogue generates. Each statement runs and commits in a transaction of
// its own, so what succeeded stays applied when a later statement fails.
#include "foundation/dm_main.h"

#include "foundation/error_log.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "schema/catalogue.h"
#include "schema/scripts.h"

#include <QRegularExpression>

namespace {

using Entrada = std::function<QString(const QString& comando, const QString& erro)>;

// "uDmMain 105 - " + statement + " : " + server text
Entrada comDoisPontos(const char* rotulo)
{
    return [rotulo](const QString& comando, const QString& erro) {
        return QString::fromLatin1(rotulo) + comando + " : " + erro;
    };
}

// "uDmMain 1001 " + statement + carriage return + server text
Entrada comRetorno(const char* rotulo)
{
    return [rotulo](const QString& comando, const QString& erro) {
        return QString::fromLatin1(rotulo) + comando + "\r" + erro;
    };
}

// Statements as the script component ran them: each ends with ";".
QStringList comTerminador(QStringList comandos)
{
    for (QString& c : comandos)
        c += ';';
    return comandos;
}

// The server's texts of the errors a run may pass over, matched on the
// upper-cased message. A missing key reads "CONSTRAINT X does not exist";
// a missing table reads "Table X does not exist" and must stop the run.
const QString kNaoExiste = QStringLiteral("CONSTRAINT \\S+ DOES NOT EXIST");
const QString kIndiceNaoEncontrado = QStringLiteral("INDEX NOT FOUND");

}  // namespace

bool TdmMain::executaLista(db::Database& banco, const QStringList& comandos, const QString& ignorado,
                           const std::function<QString(const QString&, const QString&)>& entradaLog,
                           const std::function<void(qsizetype, const db::DbError&)>& aoFalhar)
{
    for (qsizetype i = 0; i < comandos.size(); ++i) {
        const QString& comando = comandos.at(i);
        db::Transaction t(banco);
        try {
            QString sql = comando;
            if (sql.endsWith(';'))
                sql.chop(1);
            t.start();
            db::Query::exec(t, sql);
            t.commit();
        } catch (const db::DbError& e) {
            if (t.active()) {
                try {
                    t.rollback();
                } catch (const db::DbError&) {
                }
            }
            // No log function: every error is ignored.
            if (!entradaLog)
                continue;
            if (!ignorado.isEmpty() && e.message().toUpper().contains(QRegularExpression(ignorado)))
                continue;
            GravaLogErro(entradaLog(comando, e.message()));
            if (aoFalhar)
                aoFalhar(i, e);
            return false;
        }
    }
    return true;
}

bool TdmMain::ExcluiChavesEstrangeiras()
{
    return executaLista(m_ibDbMain, comTerminador(schema::dropForeignKeyStatements()), kNaoExiste,
                        comDoisPontos("uDmMain 105 - "));
}

bool TdmMain::CriaChavesEstrangeiras()
{
    m_chaveSemCorrespondencia.clear();
    // The statements are the catalogue's keys, in its order.
    const QList<schema::ForeignKey>& chaves = schema::foreignKeys();
    return executaLista(m_ibDbMain, comTerminador(schema::createForeignKeyStatements()), QString(),
                        comDoisPontos("uDmMain 106 - "), [&](qsizetype i, const db::DbError& e) {
                            if (e.hasGds(db::gds::foreignKey) && i < chaves.size())
                                m_chaveSemCorrespondencia =
                                    QStringLiteral("Não foi possível criar a chave %1 da tabela %2: há registros sem "
                                                   "correspondência (detalhes em %3).")
                                        .arg(chaves.at(i).name, chaves.at(i).table, error_log::displayName());
                        });
}

bool TdmMain::ExcluiChavesPrimarias()
{
    return executaLista(m_ibDbMain, comTerminador(schema::dropPrimaryKeyStatements(schema::DatabaseId::Main)),
                        kNaoExiste, comRetorno("uDmMain 1001 "));
}

bool TdmMain::CriaChavesPrimarias()
{
    return executaLista(m_ibDbMain, comTerminador(schema::createPrimaryKeyStatements(schema::DatabaseId::Main)),
                        kIndiceNaoEncontrado, comRetorno("uDmMain 1002 "));
}

bool TdmMain::RecriaIndices()
{
    const auto id = schema::DatabaseId::Main;
    const QStringList comandos = comTerminador(schema::dropIndexStatements(id) + schema::createIndexStatements(id) +
                                               schema::activateIndexStatements(id));
    return executaLista(m_ibDbMain, comandos, kIndiceNaoEncontrado, comRetorno("uDmMain 1004 "));
}

bool TdmMain::RecriaChavesPrimariasHist()
{
    const auto id = schema::DatabaseId::History;
    executaLista(m_ibDbHistorico,
                 comTerminador(schema::dropPrimaryKeyStatements(id) + schema::createPrimaryKeyStatements(id)),
                 QString(), nullptr);
    return true;
}

bool TdmMain::RecriaIndicesHist()
{
    const auto id = schema::DatabaseId::History;
    const QStringList comandos = comTerminador(schema::dropIndexStatements(id) + schema::createIndexStatements(id) +
                                               schema::activateIndexStatements(id));
    return executaLista(m_ibDbHistorico, comandos, kIndiceNaoEncontrado, comRetorno("uDmMain 1008 "));
}
