#pragma once
// The reference-file imports of the movement module: the national lists the
// upper level hands over as fixed-width text files in the temporary folder
// (professionals, teams, establishments, municipalities, postal codes,
// providers and organisations), and the package control of CMORV001.
//
// Every operation works the same way:
// - all its input files are looked up (without regard to case) and opened
//   before anything is touched: a missing or unreadable file changes
//   nothing, and neither does a file that arrived empty (no line but blank
//   ones): a list with a heading line is emptied by a file holding that
//   line alone;
// - the tables are emptied and refilled, the marks set and the package
//   recorded inside one write transaction, committed only when every step
//   succeeded: a failed import leaves the previous rows;
// - a file is read as UTF-8 when it is valid UTF-8 holding non-ASCII
//   bytes, else as Windows-1252 (sys::TextFileReader); lines end in CR LF
//   or LF; fixed-width fields are cut by characters;
// - a field its column cannot take (over-long text, an impossible date, a
//   number that is none) fails the operation with the file, the line and
//   the field named: nothing is cut, emptied or skipped (only the date
//   fields whose layout says so, Trato::Data, keep an impossible date out);
// - a failure writes one error-log entry with the routine's label and
//   leaves its cause in Erro() for the process dialog.
#include "foundation/types/gestor.h"
#include "platform/db/db_error.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TdmMain;
class TdmConsultas;
class TDmCadastros;
class ProgressSink;

namespace db {
class Transaction;
class Value;
}  // namespace db
namespace schema {
struct Column;
}

namespace importacao {

// How a field cut from a line becomes the text written.
enum class Trato {
    Corte,  // as cut, trailing blanks included
    Apara,  // blanks removed at both ends
    Data,  // trimmed; kept only when it reads as dd/mm/yyyy, else empty
    Decifra,  // trimmed and deciphered; a single blank when that fails
    SemAcentos,  // accents folded, only letters and blanks kept
};

// One field of a fixed-width line: its column, 1-based start and width.
struct Campo {
    QString coluna;
    int inicio = 1;
    int largura = 0;
    Trato trato = Trato::Corte;
};

// One input file and the table it fills.
struct Lista {
    QString arquivo;  // name in the temporary folder (any case)
    QString tabela;
    bool cabecalho = false;
    QList<Campo> campos;
    QString titulo;  // shown after "Carregando arquivo : "
    QString rotulo;  // error-log label of a failing row
    // Columns that take the same value on every row.
    QList<std::pair<QString, QString>> fixas = {};
    // A line for which this answers true is not loaded.
    std::function<bool(const QString& linha)> ignora = {};
};

// A field its column cannot take; the message reads "campo COLUNA: why".
class CampoInvalido : public db::DbError {
public:
    CampoInvalido(const QString& coluna, const QString& motivo);
};

// The value a column takes for a field text read from a file: a text
// (characters outside the code page folded as the register's writer folds
// them, blanks beyond the column's length dropped), a whole number, a date
// "dd/mm/yyyy" (a moment also "dd/mm/yyyy hh:mm:ss"); NULL for an empty
// number or date. Throws CampoInvalido for a text longer than the column,
// a character without a fold, a number or date that is none.
db::Value ValorColuna(const schema::Column& coluna, const QString& texto);

// Why an input file that holds no line but blank ones (sys::TextFileReader::
// holdsText) is refused: "Arquivo X vazio ...: nada foi alterado.".
QString ArquivoVazio(const QString& arquivo);

// `erro`, raised while line `linha` of the file `arquivo` was handled,
// placed there: "Arquivo X, linha N, campo C: ..." or "Arquivo X, linha N: ...".
QString NaLinha(const QString& arquivo, int linha, const db::DbError& erro);

// Runs `leitura` in a read-only transaction of its own on the main database
// (a db::DbError it throws goes to the caller).
void Le(TdmMain& dm, const std::function<void(db::Transaction&)>& leitura);

// The text of the field of `linha` at 1-based `inicio` with `largura`
// characters (what exists of it on a short line).
QString corta(const QString& linha, int inicio, int largura);

// What a postal-code import found in the rows it loaded: rows whose code is
// not exactly 8 digits or whose state or municipality is empty, and codes
// loaded from more than one line. Such rows are loaded all the same, as the
// file brings them; they are told, not refused.
struct ResumoCep {
    int linhas = 0;  // lines read
    int malFormadas = 0;
    int primeiraMalFormada = 0;  // the line of the first one (0: none)
    int repetidos = 0;  // codes, each counted once
    QString umRepetido;  // the lowest of them
    // "N linhas com CEP que não tem exatamente 8 dígitos ou sem UF ou
    // município ...; M CEPs em mais de uma linha ...".
    QString descricao() const;
};

}  // namespace importacao

class TImportacaoReferencias {
public:
    TImportacaoReferencias(TdmMain& dm, TdmConsultas& consultas, TDmCadastros* cadastros = nullptr);

    // The folder the input files are read from (the temporary folder of the
    // core module unless a caller sets another one).
    void SetaPastaTemporaria(const QString& pasta);
    QString PastaTemporaria() const { return m_pasta; }

    // `linha` shows the captions and the row gauge, `geral` (optional) the
    // overall gauge of the operation.
    bool ImportaArquivosProfissionais(ProgressSink* linha, ProgressSink* geral = nullptr);  // 5002000, "01"
    bool ImportaArquivosEquipes(ProgressSink* linha, ProgressSink* geral = nullptr);  // 5002100, "02"
    bool ImportaArquivosDOLK(ProgressSink* linha, ProgressSink* geral = nullptr);  // 5002300, "03"
    bool AtualizaTabelaCEP(ProgressSink* linha);  // 5002400
    bool ImportarKUVEValidos(ProgressSink* linha, ProgressSink* geral = nullptr);  // 5002500, "04"
    bool ImportarMunicipiosBrasil(ProgressSink* linha, ProgressSink* geral = nullptr);  // 5002600, "05"
    bool ImportarTerceirosBrasil(ProgressSink* linha, ProgressSink* geral = nullptr);  // 5002700, "06"
    bool ImportarNatureza_Juridica(ProgressSink* linha, ProgressSink* geral = nullptr);  // 5002800, "07"
    bool ImportarCertificadoHospEnsino(ProgressSink* linha, ProgressSink* geral = nullptr);  // 5002900
    bool ImportarHospFilantrop(ProgressSink* linha, ProgressSink* geral = nullptr);  // 5003000
    bool ImportarCooperativasBrasil(ProgressSink* linha, ProgressSink* geral = nullptr);  // 5003100
    bool ImportarEstabNotificantes(ProgressSink* linha, ProgressSink* geral = nullptr);  // 5003200
    bool ImportarGerenteAdminContrato(ProgressSink* linha, ProgressSink* geral = nullptr);  // 5003300

    // Runs the import of a process code; false for a code that is none.
    bool Executa(int codigo, ProgressSink* linha, ProgressSink* geral);
    static bool CodigoImportacao(int codigo);

    // Records a package: its date ("dd/mm/yyyy") and the latest competence
    // of KUVEHIST, both enciphered, on the existing CMORV001 row of the code.
    // Inside the caller's write transaction when `emTransacao`.
    bool Grava_CMORV001(const QString& codigo, const QString& data, bool emTransacao = false);
    // Deletes every row of a table, in a transaction of its own.
    bool ExcluiTabela(const QString& tabela);
    // Lines of a text file (0 for an empty or missing file; -1 when
    // `interrompe` answered true between two lines).
    static int ContaLinhas(const QString& caminho, const std::function<bool()>& interrompe = {});

    // Asked while the postal-code import reads its file (the first look at
    // it, the line count, every line): once it answers true, the import
    // stops, changes nothing and fails, with Interrompida() true.
    void SetaInterrupcao(std::function<bool()> interrompe) { m_interrompe = std::move(interrompe); }
    bool Interrompida() const { return m_interrompida; }
    // What the last postal-code import found in its file.
    const importacao::ResumoCep& ResumoCep() const { return m_resumoCep; }

    // Adds the foreign keys of the catalogue that the main database lacks.
    bool RecriaChavesFaltantes();

    // Why the last operation failed (empty after a success).
    QString Erro() const { return m_erro; }

    // The file lists of the imports, as the tests and the benchmark read them.
    static const QList<importacao::Lista>& ListasProfissionais();
    static const importacao::Lista& ListaJUX();

private:
    QString caminho(const QString& arquivo) const;
    bool verificaArquivos(const QStringList& arquivos, const QString& rotulo);
    bool inicia(const QString& rotulo);
    bool termina(bool commit, const QString& rotulo);
    void falhou(const QString& rotulo, const QString& causa);
    // Empties the list's table and loads its file in the open write
    // transaction; `n`/`total` carry the row counter across files.
    bool carrega(const importacao::Lista& lista, ProgressSink* linha, int& n, int total);
    // The same for a list read with a routine of its own per line.
    bool percorre(const importacao::Lista& lista, ProgressSink* linha, int& n, int total,
                  const std::function<void(const QString& linha)>& porLinha);
    // Loads the lists in order in one transaction, runs `depois` in it,
    // records the package (when `pacote` is set) with the date of `marcador`.
    bool importaListas(const QList<importacao::Lista>& listas, const QString& rotina, ProgressSink* linha,
                       ProgressSink* geral, const QString& pacote = {}, const QString& marcador = {},
                       const std::function<bool()>& depois = {}, const QStringList& outrosArquivos = {});
    // In the open write transaction: true when every row that a foreign key
    // of the database ties to one of `tabelas` still finds its row there
    // (the keys are dropped while those tables are replaced).
    bool ChavesAtendidas(const QStringList& tabelas);
    QString dataArquivo(const QString& arquivo) const;
    bool marcaEstabelecimentosNotificantes(const QString& rotulo);

    TdmMain& m_dm;
    TdmConsultas& m_consultas;
    TDmCadastros* m_cadastros = nullptr;
    QString m_pasta;
    QString m_erro;
    std::function<bool()> m_interrompe;
    bool m_interrompida = false;
    importacao::ResumoCep m_resumoCep;
};
