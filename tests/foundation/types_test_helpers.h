#pragma once
// Helpers shared by the record-type tests: every table reachable from the
// top-level records, and filling a record through its table.

#include "foundation/types/records.h"

#include <set>
#include <vector>

namespace types_test {

inline void collect(const fields::Table& t, std::vector<const fields::Table*>& out,
                    std::set<const fields::Table*>& seen)
{
    if (!seen.insert(&t).second)
        return;
    out.push_back(&t);
    for (const fields::Field& f : t.fields())
        if (f.kind == fields::Kind::List || f.kind == fields::Kind::Record)
            collect(f.nested(), out, seen);
}

// Every record table: the top-level records and all they contain.
inline std::vector<const fields::Table*> allTables()
{
    std::vector<const fields::Table*> out;
    std::set<const fields::Table*> seen;
    for (const fields::Table* t : {
             &fields::tableOf<TEstabelecimento>(), &fields::tableOf<TProfissional>(),
             &fields::tableOf<TJustificativaProf>(), &fields::tableOf<TGestor>(),
             &fields::tableOf<TComputador>(), &fields::tableOf<TUsuario>(),
             &fields::tableOf<TArraytrmorv02>(), &fields::tableOf<TArraytrmorv05>(),
             &fields::tableOf<TImpressao>(), &fields::tableOf<TInfoExport>(),
             &fields::tableOf<TInfoExclusao>(), &fields::tableOf<TInfoRl>(),
             &fields::tableOf<TBanco>(), &fields::tableOf<TAgencia>(), &fields::tableOf<TMunicipio>()})
        collect(*t, out, seen);
    return out;
}

// Fills every field: texts "<name>", integers 7, Booleans true, text lists
// one entry, lists `elements` elements, themselves filled.
inline void fill(const fields::Table& t, void* record, int elements = 2)
{
    for (const fields::Field& f : t.fields()) {
        switch (f.kind) {
        case fields::Kind::Integer: f.integer(record) = 7; break;
        case fields::Kind::Boolean: f.boolean(record) = true; break;
        case fields::Kind::StringList: f.strings(record) = {QStringLiteral("1001000")}; break;
        case fields::Kind::List:
            f.resize(record, elements);
            for (int i = 0; i < elements; ++i)
                fill(f.nested(), f.element(record, i), elements);
            break;
        case fields::Kind::Record: fill(f.nested(), f.embedded(record), elements); break;
        default: f.text(record) = QLatin1String(f.name);
        }
    }
}

template <class R>
R filled(int elements = 2)
{
    R r;
    fill(fields::tableOf<R>(), &r, elements);
    return r;
}

}  // namespace types_test
