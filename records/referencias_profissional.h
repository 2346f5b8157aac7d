#pragma once
// The establishment structures that name a professional as theirs: a
// therapeutic residence (its responsible professional) and its staff, a
// shelter unit, a psychosocial-care structure and a residential-regime
// module (their reference professional). Those rows belong to the
// establishment: a professional named there is not deleted, by the form, by
// the professional save or by the deletion of professionals without a bond.
#include <QList>
#include <QString>
#include <vector>

namespace db {
class Transaction;
}
struct TReferenciaProfissional;

namespace records {

struct EstruturaComProfissional {
    const char* tabela;
    const char* modulo;  // the structure's name in messages
    bool residencia;     // a therapeutic residence or its staff
    // The columns of the professional, his occupation and his bond code.
    const char* profissional;
    const char* cbo;
    const char* vinculo;
};

const std::vector<EstruturaComProfissional>& EstruturasComProfissional();

// Every structure row that names `profId`, with its establishment, read in
// `t` in the order of the list above. Throws db::DbError.
QList<TReferenciaProfissional> ReferenciasAoProfissional(db::Transaction& t, const QString& profId);

// "<module> do estabelecimento <kuve> - <trade name>" (the local id when the
// establishment has neither), one line per row.
QStringList DescreveReferencias(const QList<TReferenciaProfissional>& referencias);

}  // namespace records
