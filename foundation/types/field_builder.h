#pragma once
// Building field tables. Only the *_fields.cpp files of this folder include
// this header: each defines its tables with FIELD_TABLE, one FLD per member
// in declaration order.
//
//   FIELD_TABLE(TAtendimentoPrestado, "LMORV006",
//       FLD(unidade_id), FLD(codatprest), FLD(dsAtPrest).derived(), ...)
//
// FLD takes the member itself, so a field's name can never differ from the
// member it reads. The kind follows from the member's type (QString text,
// int, bool, QStringList, QList<T>, embedded record); .date(), .stamp() and
// .competence() refine a text. A text field is stored in the column of its
// own name unless .column() names another, or .derived() (looked up by a
// reader) or .memory() (kept in memory only) says it has none.

#include "foundation/types/field_table.h"

#include <type_traits>
#include <typeinfo>

namespace fields::detail {

template <class M>
struct MemberOf;
template <class C, class V>
struct MemberOf<V C::*> {
    using Class = C;
    using Value = V;
};

template <class T>
struct ListElement {
    using Type = void;
};
template <class E>
struct ListElement<QList<E>> {
    using Type = E;
};

template <class E>
inline constexpr ListOps listOps = {
    [](const void* l) { return static_cast<const QList<E>*>(l)->size(); },
    [](void* l, qsizetype i) -> void* { return &(*static_cast<QList<E>*>(l))[i]; },
    [](const void* l, qsizetype i) -> const void* { return &static_cast<const QList<E>*>(l)->at(i); },
    [](void* l, qsizetype n) { static_cast<QList<E>*>(l)->resize(n); },
};

// One field being declared.
struct Spec {
    Field field;

    Spec date() const { return withKind(Kind::Date); }
    Spec stamp() const { return withKind(Kind::Timestamp); }
    Spec competence() const { return withKind(Kind::Competence); }
    Spec column(const char* name) const
    {
        Spec s = *this;
        s.field.column = name;
        return s;
    }
    Spec derived() const
    {
        Spec s = *this;
        s.field.column = nullptr;
        s.field.derived = true;
        return s;
    }
    Spec memory() const
    {
        Spec s = *this;
        s.field.column = nullptr;
        return s;
    }

private:
    Spec withKind(Kind k) const
    {
        Spec s = *this;
        s.field.kind = k;
        return s;
    }
};

template <auto M>
Spec declare(const char* name)
{
    using C = typename MemberOf<decltype(M)>::Class;
    using V = typename MemberOf<decltype(M)>::Value;
    Spec s;
    Field& f = s.field;
    f.name = name;
    f.size = sizeof(V);
    f.align = alignof(V);
    f.address_ = [](void* record) -> void* { return &(static_cast<C*>(record)->*M); };
    if constexpr (std::is_same_v<V, QString>) {
        f.kind = Kind::Text;
        f.column = name;
    } else if constexpr (std::is_same_v<V, int>) {
        f.kind = Kind::Integer;
    } else if constexpr (std::is_same_v<V, bool>) {
        f.kind = Kind::Boolean;
    } else if constexpr (std::is_same_v<V, QStringList>) {
        f.kind = Kind::StringList;
    } else if constexpr (!std::is_void_v<typename ListElement<V>::Type>) {
        using E = typename ListElement<V>::Type;
        f.kind = Kind::List;
        f.list_ = &listOps<E>;
        f.nested_ = &tableOf<E>;
    } else {
        static_assert(std::is_class_v<V>, "a field is a text, integer, Boolean, list or record");
        f.kind = Kind::Record;
        f.nested_ = &tableOf<V>;
    }
    return s;
}

// Numbers the fields, measures their offsets on a default record and drops
// the columns of records that are no table row.
template <class R>
Table makeTable(const char* recordName, const char* sourceTable, std::initializer_list<Spec> specs)
{
    std::vector<Field> list;
    list.reserve(specs.size());
    R probe{};
    const char* base = reinterpret_cast<const char*>(&probe);
    int position = 0;
    for (const Spec& s : specs) {
        Field f = s.field;
        f.position = position++;
        f.offset = std::size_t(static_cast<const char*>(f.address_(&probe)) - base);
        if (!sourceTable)
            f.column = nullptr;
        list.push_back(f);
    }
    return Table(recordName, sourceTable, typeid(R), sizeof(R), alignof(R), std::move(list));
}

}  // namespace fields::detail

#define FLD(m) ::fields::detail::declare<&Rec::m>(#m)

#define FIELD_TABLE(Record, sourceTable, ...)                                              \
    template <>                                                                            \
    const ::fields::Table& fields::tableOf<Record>()                                       \
    {                                                                                      \
        using Rec = Record;                                                                \
        static const ::fields::Table table =                                               \
            ::fields::detail::makeTable<Rec>(#Record, sourceTable, {__VA_ARGS__});          \
        return table;                                                                      \
    }
