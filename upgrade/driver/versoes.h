#pragma once
// The earlier versions a database can be upgraded from, and the migration
// index of each. Every version gate of the upgrade compares the index,
// never the version text.
#include <QString>
#include <QStringList>

namespace atualizacao {

// The 103 version texts, oldest first ("2.1.11" .. "3.0.40").
const QStringList& VersoesConhecidas();

// The migration index of a stored version text: 1..80 for "2.1.11" ..
// "2.8.60", 90..112 for "2.8.70" .. "3.0.40" (no version has 81..89); -1
// for any other text. The comparison is exact.
int IndiceVersao(const QString& versao);

// The version text of an index (empty for an index no version has).
QString VersaoDoIndice(int indice);

}  // namespace atualizacao
