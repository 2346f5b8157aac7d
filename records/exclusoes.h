#pragma once
// The deletions the register writers need of the movement data module
// (TdmMov implements them): journalling removed keys with the exclusion log,
// deleting an establishment, and emptying one establishment's rows of a
// child table. Through this interface the register records do not depend on
// the movement files.
#include "foundation/types/export_records.h"

#include <QList>
#include <QString>

namespace records {

class Exclusoes {
public:
    virtual ~Exclusoes() = default;
    // Journals the keys of `chaves` as deleted and, for an establishment
    // entry with `gravaLog`, writes its exclusion-log row.
    virtual bool GravaExclusao(const TInfoExclusao& entrada, const QList<TInfoExclusao>& chaves, bool emTransacao,
                               bool gravaLog) = 0;
    // Deletes the establishment of the entry (every id of its register code).
    virtual bool ExcluiEstabelecimento(const TInfoExclusao& entrada, bool transacaoPropria, bool gravaLog) = 0;
    // Deletes one establishment's rows of a register table.
    virtual bool ExcluiRegistrosUnidade(const QString& tabela, const QString& unidadeId, bool transacaoPropria) = 0;
};

}  // namespace records
