/*
 * Writes each table the old version had to a text file of its own, all read through one read-only
 * transaction. For each table the catalogue decides whether it existed and which columns are real,
 * a query is built from that, and every value fetched is turned into bytes by its kind. Database
 * and file errors take the same path: one log entry, then the export stops. Files finished before
 * the failure stay in the folder.
 */
#include "upgrade/driver/exportacao.h"
#include "upgrade/driver/campo_trabalho.h"

#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "foundation/progress_sink.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/sys/codepage.h"

#include <QFile>
#include <QLocale>

namespace atualizacao {

namespace {

QString textoData(const QDate& data) { return data.toString(QStringLiteral("dd/MM/yyyy")); }

// Whole seconds as "hh:mm:ss"; a fraction of a second is kept as ".zzz".
QString textoHora(const QTime& hora)
{
    return hora.toString(hora.msec() ? QStringLiteral("hh:mm:ss.zzz") : QStringLiteral("hh:mm:ss"));
}

// The shortest decimal form of a scaled number, "." as the separator.
QString textoNumerico(qint64 escalado, int escala)
{
    // Without decimal places the number is already whole and its zeros must stay: 1200 is not to
    // be shortened.
    if (escala <= 0)
        return QString::number(escalado);
    const bool negativo = escalado < 0;
    // Padding to one digit more than the scale guarantees a digit before the point: 5 at scale 2
    // becomes "005" and then 0.05. With -1250 at scale 2 the sign is set aside, "12" and "50" are
    // split, the trailing zero is dropped and the result is -12.5.
    QString digitos = QString::number(negativo ? -escalado : escalado).rightJustified(escala + 1, u'0');
    QString inteiro = digitos.left(digitos.size() - escala);
    QString fracao = digitos.right(escala);
    while (fracao.endsWith(u'0'))
        fracao.chop(1);
    QString texto = fracao.isEmpty() ? inteiro : inteiro + u'.' + fracao;
    return negativo ? u'-' + texto : texto;
}

QString unidadeLog(Base base)
{
    return base == Base::Principal ? QStringLiteral("uAtualizaBases 3203  ") : QStringLiteral("uAtualizaBases 6432  ");
}

}  // namespace

QByteArray TextoCampo(const db::Value& valor)
{
    using K = db::Value::Kind;
    // The null marker is written without escaping. A stored text that looks like it has its
    // backslash escaped, so the two stay distinct.
    switch (valor.kind()) {
    case K::Null:
        return CampoNulo().toLatin1();
    case K::Blob:
        // Every byte decodes to one character and back unchanged.
        return sys::toCp1252(EscapaCampo(sys::fromCp1252(valor.toBlob())));
    case K::Integer:
        return QByteArray::number(valor.toInt64());
    case K::Numeric:
        return textoNumerico(valor.scaled(), valor.scale()).toLatin1();
    case K::Double:
        // Uses as few digits as still read back to the same double, so 0.1 stays 0.1.
        return QString::number(valor.toDouble(), 'g', QLocale::FloatingPointShortest).toLatin1();
    case K::Date:
        return textoData(valor.toDate()).toLatin1();
    case K::Time:
        return textoHora(valor.toTime()).toLatin1();
    case K::Timestamp: {
        const QDateTime dt = valor.toDateTime();
        if (dt.time() == QTime(0, 0))
            return textoData(dt.date()).toLatin1();
        return (textoData(dt.date()) + u' ' + textoHora(dt.time())).toLatin1();
    }
    case K::Text:
        break;
    }
    return sys::toCp1252(EscapaCampo(valor.toString()));
}

bool TabelaExiste(const schema::Table& tabela, int indice, Base base)
{
    // The history copy of the representatives' table has no version gate.
    if (base == Base::Historico && tabela.name == QLatin1String("LMORV073"))
        return true;
    // A table with sinceIndex 3 is skipped for version index 2 and exported from 3 on.
    return indice >= tabela.sinceIndex;
}

QString ConsultaExportacao(const schema::Table& tabela, int indice)
{
    QStringList campos;
    for (const schema::Column& c : tabela.columns) {
        if (!c.exported)
            continue;
        // The literal keeps the column's place in the line, so the field count is the same for
        // every old version. It goes between the quotes as it stands, so the catalogue must hold
        // it in a form valid there.
        if (indice < c.sinceIndex)
            campos << u'\'' + c.legacyValue + u'\'';
        else
            campos << c.name;
    }
    QString sql = QStringLiteral("select ") + campos.join(QStringLiteral(", ")) + QStringLiteral(" from ") + tabela.name;
    if (!tabela.exportOrder.isEmpty())
        sql += QStringLiteral(" order by ") + tabela.exportOrder;
    return sql;
}

bool ExportaTabelas(Contexto& contexto, Base base)
{
    const schema::DatabaseId id = base == Base::Principal ? schema::DatabaseId::Main : schema::DatabaseId::History;
    const QStringList& lista = schema::upgradeExportTables(id);
    const QString prefixo = base == Base::Principal ? QStringLiteral("Criando arquivo temporário - ")
                                                    : QStringLiteral("Histórico: criando arquivo temporário - ");
    db::Database& banco = base == Base::Principal ? contexto.dm.ibDbMain() : contexto.dm.ibDbHistorico();
    MostraProgresso(contexto.progresso, 0, 1);
    const int indice = contexto.estado.indiceVersaoAnterior;

    db::TransactionOptions opcoes;
    opcoes.readOnly = true;
    db::Transaction transacao(banco, opcoes);
    int exportadas = 0;
    for (const QString& nome : lista) {
        const schema::Table* tabela = schema::table(id, nome);
        if (!tabela || !TabelaExiste(*tabela, indice, base))
            continue;
        MostraEtapa(contexto.progresso, prefixo + nome);
        const QString arquivo = ArquivoTrabalho(contexto.pasta, nome, base);
        const QString sql = ConsultaExportacao(*tabela, indice);
        // Removed before the query runs, so that a query that fails does not leave the file of an
        // earlier run behind.
        QFile::remove(arquivo);
        try {
            // Started by the first table exported and kept for the rest; when no table qualifies
            // it is never started.
            if (!transacao.active())
                transacao.start();
            db::Query consulta(transacao);
            consulta.prepare(sql);
            consulta.execute();
            QFile saida(arquivo);
            // File errors are thrown as DbError so that the catch below logs them with the file
            // name and the query.
            if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw db::DbError(QStringLiteral("Não foi possível criar o arquivo: ") + saida.errorString());
            const int colunas = consulta.columnCount();
            QByteArray linha;
            while (consulta.next()) {
                linha.clear();
                for (int i = 0; i < colunas; ++i) {
                    if (i > 0)
                        linha += '\t';
                    linha += TextoCampo(consulta.value(i));
                }
                linha += "\r\n";
                if (saida.write(linha) != linha.size())
                    throw db::DbError(QStringLiteral("Não foi possível gravar o arquivo: ") + saida.errorString());
            }
            // QFile buffers its writes, so a full disk may show only here, after every write
            // seemed to succeed.
            if (!saida.flush())
                throw db::DbError(QStringLiteral("Não foi possível gravar o arquivo: ") + saida.errorString());
        } catch (const db::DbError& e) {
            GravaLogErroSQL(unidadeLog(base), arquivo, e.message(), sql);
            return false;
        }
        ++exportadas;
        // Skipped tables are not counted but are part of the total: 60 exported out of 80 listed
        // stops at 75, and the call after the loop brings the gauge to 100.
        MostraProgresso(contexto.progresso, exportadas, lista.size());
    }
    // Nothing was changed, so a rollback is enough to end the transaction, and an error in it does
    // not spoil the files already written.
    if (transacao.active()) {
        try {
            transacao.rollback();
        } catch (const db::DbError&) {
        }
    }
    MostraEtapa(contexto.progresso, QString());
    MostraProgresso(contexto.progresso, 1, 1);
    return true;
}

}  // namespace atualizacao
