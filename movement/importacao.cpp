// The shared mechanics of the reference-file imports: finding and reading
// the input files, cutting the fields, converting them for their columns,
// the one write transaction of an operation, progress and the package
// control.
#include "movement/importacao.h"

#include "foundation/cipher.h"
#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "foundation/progress_sink.h"
#include "foundation/text_functions.h"
#include "history/write_scope.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/sys/file_lookup.h"
#include "platform/sys/text_file.h"
#include "records/row_values.h"
#include "schema/build/column_value.h"
#include "schema/catalogue.h"
#include "schema/scripts.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace importacao {

// The commit is reached only when `leitura` returns normally; an exception skips it and goes on to
// the caller. RecriaChavesFaltantes relies on this to tell a failed read from an empty result.
void Le(TdmMain& dm, const std::function<void(db::Transaction&)>& leitura)
{
    db::TransactionOptions opcoes;
    opcoes.readOnly = true;
    db::Transaction t(dm.ibDbMain(), opcoes);
    t.start();
    leitura(t);
    t.commit();
}

// Cuts by position, never by separator: with "ABCDEF", start 3 and width 2 give "CD", start 5 and
// width 4 give "EF", and start 7 gives an empty text.
QString corta(const QString& linha, int inicio, int largura)
{
    // QString::mid takes a negative length as "up to the end", so without this guard a wrong
    // layout would yield the rest of the line instead of nothing.
    if (inicio < 1 || largura <= 0)
        return {};
    // A character beyond the 16-bit range takes two units of a QString;
    // positions count characters.
    if (std::any_of(linha.cbegin(), linha.cend(), [](QChar c) { return c.isSurrogate(); })) {
        // One entry per character, so start and width count the same as in the plain case below.
        // The conversion is made only for lines that need it.
        const QList<uint> caracteres = linha.toUcs4();
        if (inicio > caracteres.size())
            return {};
        const QList<uint> campo = caracteres.mid(inicio - 1, largura);
        return QString::fromUcs4(reinterpret_cast<const char32_t*>(campo.constData()), campo.size());
    }
    // A line shorter than its layout is no error here: the fields beyond its end come out empty,
    // and ValorColuna decides what that means for the column.
    if (inicio > linha.size())
        return {};
    return linha.mid(inicio - 1, largura);
}

}  // namespace importacao

using namespace importacao;

namespace {

const QString kCarregando = QStringLiteral("Carregando arquivo : ");

// An impossible day such as 31/02/2024 yields an invalid QDate, which the caller has to test with
// isValid().
QDate leData(const QString& texto)
{
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// The text of a field after its treatment.
QString trata(const QString& cortado, Trato trato)
{
    switch (trato) {
    case Trato::Corte:
        return cortado;
    case Trato::Apara:
        return cortado.trimmed();
    case Trato::Data:
        // The date serves only as a test. The text itself goes on, and ValorColuna converts it for
        // the column later.
        return leData(cortado).isValid() ? cortado.trimmed() : QString();
    case Trato::Decifra: {
        QString erro;
        // Both a reported error and an empty result count as a failed deciphering. The blank lets
        // the row load instead of stopping the import.
        const QString claro = Decripta(cortado.trimmed(), &erro);
        return erro.isEmpty() && !claro.isEmpty() ? claro : QStringLiteral(" ");
    }
    case Trato::SemAcentos:
        return RemoveAcentos(cortado, 1);
    }
    // Reached only by a value outside the enumeration, since each case above returns.
    return cortado;
}

}  // namespace

namespace importacao {

// Being a db::DbError, it is caught by the same handlers as a database failure; NaLinha tells the
// two apart by this type.
CampoInvalido::CampoInvalido(const QString& coluna, const QString& motivo)
    : db::DbError(QStringLiteral("campo ") + coluna + QStringLiteral(": ") + motivo)
{
}

namespace {

// The start of a long text, enough to find it in its file.
QString amostra(const QString& texto)
{
    // A text of 40 characters is quoted whole; one of 41 shows its first 40 followed by dots.
    const QString t = texto.trimmed();
    return t.size() <= 40 ? QLatin1Char('"') + t + QLatin1Char('"') : QLatin1Char('"') + t.left(40) + "...\"";
}

}  // namespace

// Converts by column type and turns the refusals of the number and date conversions into
// CampoInvalido, so that the message names the column and shows the offending text.
db::Value ValorColuna(const schema::Column& c, const QString& texto)
{
    switch (c.type) {
    case schema::ColumnType::Varchar: {
        QString t;
        QString recusado;
        // Folding comes before the length check, because the folded text is the one written and
        // its length is the one that counts.
        if (!records::foldToCp1252(texto, t, &recusado))
            throw CampoInvalido(c.name, QStringLiteral("o caractere %1 não existe no código de página do banco")
                                            .arg(records::TextoForaDoCodigo(c.name, recusado).codigo()));
        // Only blanks in excess go: with a length of 5, "ABC" followed by four blanks keeps two of
        // them, while "ABCDEFG" stays too long and is refused below. A length of 0 switches both
        // checks off.
        while (c.length > 0 && t.size() > c.length && t.endsWith(QLatin1Char(' ')))
            t.chop(1);
        if (c.length > 0 && t.size() > c.length)
            throw CampoInvalido(c.name, QStringLiteral("texto de %1 caracteres, o campo aceita %2 (%3)")
                                            .arg(t.size())
                                            .arg(c.length)
                                            .arg(amostra(t)));
        return t;
    }
    case schema::ColumnType::Integer:
        try {
            return schema::columnValue(c, texto);
        } catch (const db::DbError&) {
            throw CampoInvalido(c.name, amostra(texto) + QStringLiteral(" não é um número inteiro"));
        }
    case schema::ColumnType::Date:
    case schema::ColumnType::Timestamp:
        // The register's own conversion: no impossible day, no year before 1.
        try {
            return records::columnValue(texto, fields::Kind::Text, c);
        } catch (const db::DbError&) {
            throw CampoInvalido(c.name, amostra(texto) + QStringLiteral(" não é uma data válida (dd/mm/aaaa)"));
        }
    }
    // Other column types get the text as it was cut, without a check at this point.
    return texto;
}

QString ArquivoVazio(const QString& arquivo)
{
    return QStringLiteral("Arquivo %1 vazio (nenhuma linha preenchida): nada foi alterado.").arg(arquivo);
}

QString NaLinha(const QString& arquivo, int linha, const db::DbError& erro)
{
    const QString onde = QStringLiteral("Arquivo %1, linha %2").arg(arquivo).arg(linha);
    // A CampoInvalido message begins with "campo", so a comma carries the sentence on; other
    // messages stand as the cause after a colon.
    return onde + (dynamic_cast<const CampoInvalido*>(&erro) ? QStringLiteral(", ") : QStringLiteral(": ")) +
        erro.message();
}

}  // namespace importacao

namespace {

// The catalogue's column; throws for a name the table does not have, so a
// layout can never name a column the catalogue does not know.
const schema::Column& coluna(const schema::Table& t, const QString& nome)
{
    const schema::Column* c = t.column(nome);
    if (!c)
        throw db::DbError(QStringLiteral("Coluna desconhecida: ") + t.name + "." + nome);
    // Must stay a reference into the catalogue: carrega keeps the address of the result while it
    // loads the file.
    return *c;
}

// Callers build their SQL with the name of the table returned here, so a name unknown to the
// catalogue throws before it becomes part of a statement.
const schema::Table& tabela(const QString& nome, schema::DatabaseId banco = schema::DatabaseId::Main)
{
    const schema::Table* t = schema::table(banco, nome);
    if (!t)
        throw db::DbError(QStringLiteral("Tabela desconhecida: ") + nome);
    return *t;
}

void mostraLinhas(ProgressSink* linha, const QString& titulo, int n, int total)
{
    if (!linha)
        return;
    // A total of 0 shows as finished, which also avoids the division by zero; 50 of 200 shows 25.
    linha->setGauge(total > 0 ? qRound(double(n) / total * 100) : 100, 100);
    linha->setCaption(kCarregando + titulo + QStringLiteral(" ( %1 de %2 registros )").arg(n).arg(total));
    DeixaPassarEventos();
}

// Rows between two updates of the caption and gauge: at most about two
// hundred updates per file, so a long file is not slowed by its display.
int passoProgresso(int total)
{
    // The division is whole: 1000 lines give a step of 5, and 150 would give 0. The minimum of 1
    // matters because percorre takes the row number modulo this step.
    return qMax(1, total / 200);
}

}  // namespace

// ---- the reader of one file ---------------------------------------------------------------

TImportacaoReferencias::TImportacaoReferencias(TdmMain& dm, TdmConsultas& consultas, TDmCadastros* cadastros)
    : m_dm(dm), m_consultas(consultas), m_cadastros(cadastros), m_pasta(dm.PastaTemporaria())
{
    // The fallback ends in a slash because file names are appended directly to m_pasta.
    if (m_pasta.isEmpty())
        m_pasta = QDir::tempPath() + QLatin1Char('/');
}

void TImportacaoReferencias::SetaPastaTemporaria(const QString& pasta)
{
    m_pasta = pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
}

QString TImportacaoReferencias::caminho(const QString& arquivo) const
{
    return sys::findFileNoCase(m_pasta, arquivo);
}

// Counts blank lines, the heading and a last line without a line end, just as percorre advances
// its counter, so the gauge can reach the total.
int TImportacaoReferencias::ContaLinhas(const QString& caminho, const std::function<bool()>& interrompe)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    int n = 0;
    while (!f.atEnd()) {
        // Asked before each line is read; a stop discards the count so far, and -1 keeps it
        // distinct from an empty file.
        if (interrompe && interrompe())
            return -1;
        f.readLine();
        ++n;
    }
    return n;
}

// The date is that of the file's last modification, not one read from its contents. A file that
// does not exist gives an empty text.
QString TImportacaoReferencias::dataArquivo(const QString& arquivo) const
{
    return QFileInfo(caminho(arquivo)).lastModified().date().toString(QStringLiteral("dd/MM/yyyy"));
}

// Each cause goes to the log, but m_erro keeps the first one, so a rollback that fails afterwards
// does not hide why the import stopped.
void TImportacaoReferencias::falhou(const QString& rotulo, const QString& causa)
{
    GravaLogErro(rotulo + causa);
    if (m_erro.isEmpty())
        m_erro = causa;
}

// Stops at the first file that cannot be used. importaListas calls it before opening the write
// transaction, so a refusal here needs no rollback.
bool TImportacaoReferencias::verificaArquivos(const QStringList& arquivos, const QString& rotulo)
{
    for (const QString& a : arquivos) {
        sys::TextFileReader f;
        if (!f.open(caminho(a))) {
            falhou(rotulo, QStringLiteral("Arquivo não encontrado ou sem permissão de leitura: ") + m_pasta + a);
            return false;
        }
        // A transfer that arrived empty is no request to empty a list: a
        // list emptied on purpose comes with its heading line.
        if (!f.holdsText()) {
            falhou(rotulo, ArquivoVazio(f.fileName()));
            return false;
        }
    }
    return true;
}

bool TImportacaoReferencias::inicia(const QString& rotulo)
{
    QString usuario;
    if (m_dm.IniciaTransacao(usuario))
        return true;
    falhou(rotulo, m_dm.UltimoErroTransacao());
    return false;
}

// True means committed. A rollback that went well also answers false, so importaListas can return
// on this result alone; a commit that throws is recorded as the cause.
bool TImportacaoReferencias::termina(bool commit, const QString& rotulo)
{
    try {
        m_dm.FinalizaTransacao(commit);
        return commit;
    } catch (const db::DbError& e) {
        falhou(rotulo, e.message());
        return false;
    }
}

bool TImportacaoReferencias::ExcluiTabela(const QString& nome)
{
    DeixaPassarEventos();
    const QString rotulo = QStringLiteral("uDmMov - ExcluiTabela - 001 - ") + nome + " - ";
    const bool ok = runWrite(m_dm, false, rotulo, [&](db::Transaction& t) {
        db::Query::exec(t, QStringLiteral("delete from ") + tabela(nome).name);
    });
    // runWrite gives back only success or failure here, so a general text fills m_erro unless a
    // cause is already there.
    if (!ok && m_erro.isEmpty())
        m_erro = QStringLiteral("Erro ao esvaziar a tabela ") + nome;
    return ok;
}

bool TImportacaoReferencias::Grava_CMORV001(const QString& codigo, const QString& data, bool emTransacao)
{
    const bool ok =
        runWrite(m_dm, emTransacao, QStringLiteral("uDmMov - Grava_CMORV001 - 001 "), [&](db::Transaction& t) {
            // The highest competence sorts first, so the first row is the latest one.
            const QString competencia =
                db::Query::scalar(t, QStringLiteral("select first 1 competencia from kuvehist order by 1 desc"))
                    .toString()
                    .trimmed();
            // Only updates: a code without a row in CMORV001 gets none inserted here.
            db::Query::exec(t,
                            QStringLiteral("update CMORV001 set Dt_Ultima_Atualizacao = ?, Cmpt_Ultima_Atualizacao = ?"
                                           " where Codigo_Arquivo = ?"),
                            {Encripta(data), Encripta(competencia), codigo});
        });
    if (!ok && m_erro.isEmpty())
        m_erro = QStringLiteral("Erro ao registrar o pacote ") + codigo;
    return ok;
}

bool TImportacaoReferencias::RecriaChavesFaltantes()
{
    // After a drop that stopped halfway some keys are there and some are
    // not: only the missing ones are added, each on its own.
    QSet<QString> existentes;
    try {
        Le(m_dm, [&](db::Transaction& t) {
            db::Query q(t);
            // The names are trimmed and compared in capitals, so padding or a difference of case
            // does not make an existing key look missing.
            q.prepare(QStringLiteral("select trim(rdb$constraint_name) from rdb$relation_constraints"
                                     " where rdb$constraint_type = 'FOREIGN KEY'"));
            q.execute();
            while (q.next())
                existentes.insert(q.value(0).toString().toUpper());
        });
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uDmMov - RecriaChavesFaltantes - 001 - ") + e.message());
        return false;
    }
    const QList<schema::ForeignKey>& chaves = schema::foreignKeys();
    const QStringList comandos = schema::createForeignKeyStatements();
    bool ok = true;
    // The two lists run in parallel: the statement at position i creates the key at position i.
    // Whoever changes the order of one must change the other.
    for (int i = 0; i < chaves.size() && i < comandos.size(); ++i) {
        if (existentes.contains(chaves.at(i).name.toUpper()))
            continue;
        // runWrite stands before `&& ok` on purpose: the other way round, the first failure would
        // short-circuit the remaining keys. Each one is tried, and one failure is enough to answer
        // false.
        ok =
            runWrite(m_dm, false, QStringLiteral("uDmMov - RecriaChavesFaltantes - 002 - ") + chaves.at(i).name + " - ",
                     [&](db::Transaction& t) {
                         db::Query::exec(t, comandos.at(i));
                     }) &&
            ok;
    }
    return ok;
}

// Replaces the check the dropped keys would have made, reading through the write transaction so
// that the freshly loaded rows count. It stops at the first key with an orphan row; undoing the
// load is left to the caller.
bool TImportacaoReferencias::ChavesAtendidas(const QStringList& tabelas)
{
    try {
        db::Transaction& t = m_dm.TransacaoEscrita();
        for (const schema::ForeignKey& fk : schema::foreignKeys()) {
            if (!tabelas.contains(fk.referencedTable, Qt::CaseInsensitive))
                continue;
            QStringList presentes, iguais;
            for (int i = 0; i < fk.columns.size(); ++i) {
                // A foreign key with a NULL in one of its columns refers to nothing, so such rows
                // are no orphans.
                presentes << "f." + fk.columns.at(i) + " is not null";
                iguais << "r." + fk.referencedColumns.value(i) + " = f." + fk.columns.at(i);
            }
            // For columns A and B it selects f.A || '/' || f.B of one row without a match. Since
            // both are tested as not null, the result is NULL only when no orphan exists.
            const db::Value orfa = db::Query::scalar(
                t,
                "select first 1 " + fk.columns.join(" || '/' || f.").prepend("f.") + " from " + fk.table + " f where " +
                    presentes.join(" and ") + " and not exists (select 1 from " + fk.referencedTable + " r where " +
                    iguais.join(" and ") + ")");
            if (!orfa.isNull()) {
                m_erro = QStringLiteral("A nova lista não tem o código %1 que %2 usa (%3)")
                             .arg(orfa.toString().trimmed(), fk.table, fk.name);
                GravaLogErro(QStringLiteral("uDmMov - ChavesAtendidas - 001 - ") + m_erro);
                return false;
            }
        }
    } catch (const db::DbError& e) {
        m_erro = e.message();
        GravaLogErro(QStringLiteral("uDmMov - ChavesAtendidas - 002 - ") + e.message());
        return false;
    }
    return true;
}

bool TImportacaoReferencias::percorre(const Lista& lista, ProgressSink* linha, int& n, int total,
                                      const std::function<void(const QString&)>& porLinha)
{
    sys::TextFileReader f;
    if (!f.open(caminho(lista.arquivo)))
        throw db::DbError(QStringLiteral("Arquivo não encontrado ou sem permissão de leitura: ") + m_pasta +
                          lista.arquivo);
    // The step comes from the total of the whole operation, as `n` runs on from one file to the
    // next.
    const int passo = passoProgresso(total);
    QString texto;
    while (f.readLine(texto)) {
        // Counted before the heading, blank and ignored lines are left out, to stay in step with
        // ContaLinhas.
        ++n;
        const bool cabecalho = f.lineNumber() == 1 && lista.cabecalho;
        try {
            // `ignora` is asked last, so it sees neither the heading nor a blank line.
            if (!cabecalho && !texto.trimmed().isEmpty() && !(lista.ignora && lista.ignora(texto)))
                porLinha(texto);
        } catch (const db::DbError& e) {
            // Rethrown as a plain DbError with file and line in the text; from here on the type no
            // longer tells a refused field from a database error.
            throw db::DbError(NaLinha(f.fileName(), f.lineNumber(), e));
        }
        if (n % passo == 0)
            mostraLinhas(linha, lista.titulo, n, total);
    }
    // The last line seldom falls on a step, so the final position is shown once more.
    mostraLinhas(linha, lista.titulo, n, total);
    return true;
}

// Needs the write transaction that inicia opened, and neither commits nor rolls back: an exception
// leaves that to importaListas.
bool TImportacaoReferencias::carrega(const Lista& lista, ProgressSink* linha, int& n, int total)
{
    db::Transaction& t = m_dm.TransacaoEscrita();
    const schema::Table& tab = tabela(lista.tabela);
    QList<const schema::Column*> colunas;
    // Columns and fixed values are resolved before the delete, so a layout with an unknown column
    // or an unfit value fails before the table is touched.
    for (const Campo& c : lista.campos)
        colunas << &coluna(tab, c.coluna);
    QList<db::Value> fixos;
    QList<const schema::Column*> colunasFixas;
    for (const auto& [nome, texto] : lista.fixas) {
        colunasFixas << &coluna(tab, nome);
        fixos << ValorColuna(*colunasFixas.last(), texto);
    }

    QStringList nomes, marcas;
    // Fields first, fixed columns after them: the bind positions below depend on this order.
    for (const schema::Column* c : colunas + colunasFixas) {
        nomes << c->name;
        marcas << QStringLiteral("?");
    }
    db::Query::exec(t, QStringLiteral("delete from ") + tab.name);
    db::Query q(t);
    q.prepare(QStringLiteral("insert into ") + tab.name + " (" + nomes.join(',') + ") values (" + marcas.join(',') +
              ")");
    // Bound once, outside the loop over the lines, as these values do not change. With 5 fields
    // the first fixed value sits at position 5, counted from 0.
    for (int i = 0; i < fixos.size(); ++i)
        q.bind(colunas.size() + i, fixos.at(i));

    mostraLinhas(linha, lista.titulo, n, total);
    percorre(lista, linha, n, total, [&](const QString& texto) {
        for (int i = 0; i < colunas.size(); ++i) {
            const Campo& c = lista.campos.at(i);
            // Cut, treat, convert: a field the column refuses throws before the row is executed,
            // and percorre adds file and line.
            q.bind(i, ValorColuna(*colunas.at(i), trata(corta(texto, c.inicio, c.largura), c.trato)));
        }
        q.execute();
    });
    return true;
}

bool TImportacaoReferencias::importaListas(const QList<Lista>& listas, const QString& rotina, ProgressSink* linha,
                                           ProgressSink* geral, const QString& pacote, const QString& marcador,
                                           const std::function<bool()>& depois, const QStringList& outrosArquivos)
{
    m_erro.clear();
    const QString rotuloRotina = QStringLiteral("uDmMov - ") + rotina + " - ";
    // These files must exist and hold text like the lists' own, but they are neither loaded nor
    // counted here; that is left to `depois`.
    QStringList arquivos = outrosArquivos;
    int total = 0;
    for (const Lista& l : listas) {
        arquivos << l.arquivo;
    }
    if (geral)
        geral->setGauge(0, 100);
    if (!verificaArquivos(arquivos, rotuloRotina))
        return false;
    for (const Lista& l : listas)
        total += ContaLinhas(caminho(l.arquivo));
    if (!inicia(rotuloRotina))
        return false;

    int n = 0;
    QString rotulo = rotuloRotina;
    try {
        for (int i = 0; i < listas.size(); ++i) {
            // The label follows the list being loaded, so a failure is logged under the list that
            // caused it.
            rotulo = listas.at(i).rotulo;
            carrega(listas.at(i), linha, n, total);
            // The extra share is kept for the marks and the commit: three lists show 25, 50 and
            // 75, and 100 comes only after the commit.
            if (geral)
                geral->setGauge(qRound(double(i + 1) / (listas.size() + 1) * 100), 100);
        }
    } catch (const db::DbError& e) {
        // The cause is recorded before the rollback, so it is the one m_erro keeps.
        falhou(rotulo, e.message());
        termina(false, rotulo);
        return false;
    }
    // Runs after all lists are loaded but before the commit, so it sees the new rows and its
    // refusal still undoes them. The package is recorded only when it agrees.
    bool ok = !depois || depois();
    if (ok && !pacote.isEmpty())
        ok = Grava_CMORV001(pacote, dataArquivo(marcador), true);
    if (!ok && m_erro.isEmpty())
        m_erro = QStringLiteral("Erro ao atualizar as marcas do cadastro");
    // Serves both outcomes: with `ok` false it rolls back, and a failed commit ends here too.
    if (!termina(ok, rotuloRotina))
        return false;
    if (linha)
        linha->setGauge(100, 100);
    if (geral)
        geral->setGauge(100, 100);
    return true;
}
