#pragma once
// The verification and cleaning of the work files: for every exported table
// a cleaned file is written beside its work file, without the rows that
// repeat the key of the row before them (the export puts the newest row of
// a key first), the rows of an establishment, professional or segment that
// the export does not hold, the banks and agencies the new database already
// holds, the exclusion-log rows without an exclusion date and the blank
// lines; a few values older versions stored in another form are rewritten.
#include "upgrade/driver/estado.h"

#include <QByteArray>
#include <QList>
#include <optional>

namespace atualizacao {

// Cleans the lines of one table's work file. Keeps the state of one file
// (the key of the line before) and reads and fills the upgrade's lists.
class LimpezaTabela {
public:
    LimpezaTabela(const QString& tabela, Base base, Estado& estado);
    // The line to write for one line read (without its CR LF), or nothing
    // when the line is dropped.
    std::optional<QByteArray> limpa(const QByteArray& linha);

private:
    QString m_tabela;
    Base m_base;
    Estado& m_estado;
    QSet<QString> m_chaves;  // keys of the lines read so far
};

// Reads the banks and agencies of the new main database into the domain
// list. False (logged) on a database error.
bool CarregaDominios(Contexto& contexto);

// Cleans every work file of the list into its cleaned file. False (logged)
// when a file could not be read or written.
bool VerificaArquivos(Contexto& contexto, Base base);

}  // namespace atualizacao
