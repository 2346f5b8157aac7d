#pragma once
// What the lookup dialog shows for each search kind: its caption, its
// search tabs with the field each one searches, where the searched text
// goes, the grid's columns, and which chosen values the caller gets back.
#include "foundation/types/report_records.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace selvar {

// A grid column: the result column it shows, its title and width in pixels.
struct ColunaGrade {
    QString campo;
    QString titulo;
    int largura = 0;
};

// Caption of a kind; Param1 "1"/"2" selects the federal/local form of the
// kinds that have one. Empty for a kind that is not listed.
QString LegendaDoTipo(int tipo, const QString& param1);
// The search tabs of a kind, in order (none: no search panel).
QStringList AbasDoTipo(int tipo);
// The search-field code of a tab; -1 when the kind or tab has none.
int CampoDaAba(int tipo, int aba);
// Which parameter (1, 2 or 3) receives the searched text; 0 when none.
int ParametroDoTexto(int tipo);
// Whether a search keeps the parameter (1, 2 or 3) the caller gave.
bool MantemParametro(int tipo, int parametro);
// The grid columns of a kind; empty: every result column, default widths.
QList<ColunaGrade> ColunasDoTipo(int tipo);
// Double click chooses nothing in this kind: it is only browsed.
bool SoNavegacao(int tipo);

// The chosen row as the caller of a kind expects it: code and name, and
// the extra values (the INFO columns the row has, in ascending number).
TInfoRl InfoDoTipo(int tipo, const QString& codigo, const QString& nome, const QStringList& extras);

// Width of the dialog for grid columns that sum to `somaColunas` on a
// screen `larguraTela` pixels wide.
int LarguraDialogo(int somaColunas, int larguraTela);
// Left edge that centres a dialog `largura` wide: half the screen minus
// half the dialog, each half rounded to the nearest whole number, halves to
// the even neighbour.
int EsquerdaDialogo(int largura, int larguraTela);

}  // namespace selvar
