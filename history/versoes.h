#pragma once
// Row versions of the history database: the 60 register tables that the
// competence close versions, with the columns that identify a row's
// versions, the journal values that fill them, the columns whose change
// opens a new version, and the pure pieces of the close built on them.
//
// A version is a copy of a register row stamped with CMPT_INI (competence
// it was opened in), CMPT_FIM ("999912" while open, else the competence it
// was ended with), DT_HIST (day it was opened) and STATUS (the close's seen
// mark: "1" once met in the running close).
#include "platform/db/value.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace versoes {

inline const QString kAberta = QStringLiteral("999912");

// Which current rows of a table take part in a close.
enum class Selecao {
    TabelaInteira,       // every row
    Profissionais,       // professionals bonded to a validated establishment
    PorEstabelecimento,  // rows of validated establishments
};

struct TabelaVersionada {
    QString nome;
    Selecao selecao;
    QStringList chave;        // the version key, in order
    QList<int> diario;        // per key column, the journal value (0-based COMP_CHVn); empty: not journalled
    QStringList comparadas;   // the columns whose change opens a new version, in test order
    bool inteiros = false;    // compared as whole numbers (NULL reads 0)
};

// The close's tables in the order of its turns.
const QList<TabelaVersionada>& tabelas();
// Exact, case-sensitive look-up; null for any other name.
const TabelaVersionada* tabela(const QString& nome);

// A row by column name (upper case).
using Linha = QHash<QString, db::Value>;

// The text a value compares by: its text form with every character of code
// 0 to 32 stripped from both ends; NULL is the empty text.
QString textoComparado(const db::Value& valor);

// Whether the current row differs from its open version in a compared
// column of the table. False for an unknown name and for a table without
// compared columns. A column absent from a row reads as NULL.
bool RegistroAlterado(const QString& tabela, const Linha& atual, const Linha& versao);

// The data columns a version of the table carries (its history columns
// without the four stamps), from the schema catalogue; empty when the name
// is not a versioned table of the history database.
QStringList colunasDados(const QString& tabela);

// Whether the name is a versioned table of the history catalogue (the check
// every name read from the journal passes before it reaches a statement).
bool tabelaHistoricaValida(const QString& nome);

// The key values of the current row, typed as the history columns: a NULL
// text reads as the empty text (as a version stores it), a date key is
// bound as a date.
QList<db::Value> chaveDaLinha(const TabelaVersionada& t, const Linha& linha);

// The key values a journal row names: the table name is upper-cased and
// must be a journalled table of the list (not MORVGEST); the values are
// taken from COMP_CHV1..7 as the journal's writers store them and typed as
// the key columns (the date keys as dates). False for any other name.
bool chaveDoDiario(const QString& noTabela, const QStringList& valores, const TabelaVersionada*& t,
                   QList<db::Value>& chave);

// "YYYYMM" with a valid month.
bool competenciaValida(const QString& competencia);
// The competence after a valid one: 201412 -> 201501.
QString proximaCompetencia(const QString& competencia);
// The month before the given date's month, "YYYYMM": January gives the
// December before.
QString competenciaAnterior(const QDate& dia);
// The competence before a valid one: 201501 -> 201412.
QString competenciaAnterior(const QString& competencia);

}  // namespace versoes
