#pragma once
// The two checks of start-up that need no window: the system's short date
// format, and the clock guard that keeps a computer whose date was moved
// back from writing dates older than the data it already holds.

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace inicio {

// The release date of this version.
inline const QString kDataVersaoPrograma = QStringLiteral("22/08/2014");

extern const QString kMsgFormatoData;
// The date-format message as shown: the text above and a line for this
// system (start the program under the Brazilian locale).
QString MensagemFormatoData();
extern const QString kMsgDataInferiorVersao;
extern const QString kMsgDataInferiorUltimaUtilizacao;
// Told once at start while the postal-code base holds no postal code.
extern const QString kMsgBaseCepVazia;

// The locale's short date format written with upper-case letters, as the
// program compares it ("DD/MM/YYYY" for pt_BR).
QString FormatoDataCurto(const QLocale& locale);
// True when that format is day, month and four-digit year with slashes.
bool FormatoDataCorreto(const QLocale& locale);

struct ResultadoGuarda {
    QStringList mensagens;  // shown in turn, in the plain message box
    bool terminar = false;  // the program must end
};

// The clock guard, for a database at the program's version. `dataVersao`
// and `ultimaUtilizacao` are the deciphered "dd/mm/yyyy" texts of the
// version table. A version date that is not a date ends the guard with no
// message; an empty last-use date skips its test; a last-use text that is
// not a date ends the guard there. A date equal to today passes.
ResultadoGuarda VerificaRelogio(const QDate& hoje, const QString& dataVersao,
                                const QString& ultimaUtilizacao);

}  // namespace inicio
