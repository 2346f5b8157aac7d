#pragma once
// Rows that the build puts into the databases: the template's own rows and
// the sample set. Values are texts in the program's forms (dates
// "dd/mm/yyyy", timestamps "dd/mm/yyyy hh:nn:ss", competences "YYYYMM");
// the loader converts each by its column's type in the catalogue.
#include "schema/catalogue.h"
#include <QList>
#include <QStringList>

namespace schema {

struct RowSet {
    DatabaseId database = DatabaseId::Main;
    QString table;
    QStringList columns;
    QList<QStringList> rows;
};

// The template's rows: the version row, the package-control rows, the
// simplified edition's manager row and the national rows whose codes and
// texts the register fixes (the simplified edition's fixed codes, the
// states and their capitals, the banks).
QList<RowSet> templateRows();

// The sample set ("amostra"): illustrative national rows (municipalities,
// occupations, services...) and one establishment with a professional,
// for the tests and the demo installation. Never official data: every
// description is marked "(AMOSTRA)".
QList<RowSet> sampleRows();

}  // namespace schema
