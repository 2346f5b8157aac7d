#pragma once
// The in-use mark of an establishment: the name of the user who opened it to
// change or delete it, kept on its row for other workstations to see. The
// movement data module writes it (TdmMov); the establishment loader asks for
// it through this interface, so the register records do not depend on the
// movement files.
#include <QString>

namespace records {

class MarcaEmUso {
public:
    virtual ~MarcaEmUso() = default;
    // Writes the current user's name on every establishment row of that
    // register code (clears it when `liberar`). True when it was written.
    virtual bool MarcaEstabelecimentoEmUso(const QString& kuve, bool liberar) = 0;
};

}  // namespace records
