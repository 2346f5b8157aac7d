// The pure pieces of row versioning: change detection, key values and
// competences.
#include "history/versoes.h"

#include "foundation/text_functions.h"
#include "schema/catalogue.h"

#include <QDate>

namespace versoes {

namespace {

const QStringList kCarimbos = {QStringLiteral("STATUS"), QStringLiteral("CMPT_INI"), QStringLiteral("CMPT_FIM"),
                               QStringLiteral("DT_HIST")};

db::Value valorDe(const Linha& linha, const QString& coluna)
{
    const auto it = linha.constFind(coluna);
    return it == linha.constEnd() ? db::Value() : it.value();
}

// A key value typed as the history column: NULL text reads as the empty
// text, a text value of a date column becomes a date.
db::Value valorChave(const schema::Table* historico, const QString& coluna, const db::Value& valor)
{
    const schema::Column* c = historico ? historico->column(coluna) : nullptr;
    if (c && (c->isDate() || c->isTimestamp())) {
        if (valor.isNull() || valor.kind() == db::Value::Kind::Date || valor.kind() == db::Value::Kind::Timestamp)
            return valor;
        const QString texto = valor.toString().trimmed();
        if (texto.isEmpty())
            return db::Value();
        return db::Value(valor.toDate());
    }
    if (c && c->isInteger())
        return valor;
    return valor.isNull() ? db::Value(QString()) : valor;
}

}  // namespace

const TabelaVersionada* tabela(const QString& nome)
{
    for (const TabelaVersionada& t : tabelas())
        if (t.nome == nome)
            return &t;
    return nullptr;
}

QString textoComparado(const db::Value& valor)
{
    return AparaControles(valor.toString());
}

bool RegistroAlterado(const QString& nome, const Linha& atual, const Linha& versao)
{
    const TabelaVersionada* t = tabela(nome);
    if (!t)
        return false;
    for (const QString& coluna : t->comparadas) {
        const db::Value a = valorDe(atual, coluna), v = valorDe(versao, coluna);
        if (t->inteiros ? a.toInt64() != v.toInt64() : textoComparado(a) != textoComparado(v))
            return true;
    }
    return false;
}

bool tabelaHistoricaValida(const QString& nome)
{
    const schema::Table* t = schema::table(schema::DatabaseId::History, nome);
    return t && t->versioned && t->name == nome;
}

QStringList colunasDados(const QString& nome)
{
    QStringList colunas;
    if (!tabelaHistoricaValida(nome))
        return colunas;
    for (const QString& c : schema::table(schema::DatabaseId::History, nome)->columnNames())
        if (!kCarimbos.contains(c))
            colunas << c;
    return colunas;
}

QList<db::Value> chaveDaLinha(const TabelaVersionada& t, const Linha& linha)
{
    const schema::Table* historico = schema::table(schema::DatabaseId::History, t.nome);
    QList<db::Value> chave;
    for (const QString& coluna : t.chave)
        chave << valorChave(historico, coluna, valorDe(linha, coluna));
    return chave;
}

bool chaveDoDiario(const QString& noTabela, const QStringList& valores, const TabelaVersionada*& t,
                   QList<db::Value>& chave)
{
    chave.clear();
    t = tabela(noTabela.trimmed().toUpper());
    if (!t || t->diario.isEmpty() || !tabelaHistoricaValida(t->nome)) {
        t = nullptr;
        return false;
    }
    const schema::Table* historico = schema::table(schema::DatabaseId::History, t->nome);
    for (int i = 0; i < t->chave.size(); ++i) {
        const int n = t->diario.at(i);
        chave << valorChave(historico, t->chave.at(i), db::Value(n < valores.size() ? valores.at(n) : QString()));
    }
    return true;
}

bool competenciaValida(const QString& competencia)
{
    if (competencia.size() != 6)
        return false;
    for (const QChar c : competencia)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    const int mes = competencia.mid(4, 2).toInt();
    return competencia.left(4).toInt() > 0 && mes >= 1 && mes <= 12;
}

QString proximaCompetencia(const QString& competencia)
{
    int ano = competencia.left(4).toInt();
    int mes = competencia.mid(4, 2).toInt() + 1;
    if (mes == 13) {
        mes = 1;
        ++ano;
    }
    return QStringLiteral("%1%2").arg(ano, 4, 10, QLatin1Char('0')).arg(mes, 2, 10, QLatin1Char('0'));
}

QString competenciaAnterior(const QDate& dia)
{
    const QDate anterior = dia.addMonths(-1);
    return QStringLiteral("%1%2").arg(anterior.year(), 4, 10, QLatin1Char('0')).arg(anterior.month(), 2, 10,
                                                                                        QLatin1Char('0'));
}

QString competenciaAnterior(const QString& competencia)
{
    return competenciaAnterior(QDate(competencia.left(4).toInt(), competencia.mid(4, 2).toInt(), 1));
}

}  // namespace versoes
