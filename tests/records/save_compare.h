#pragma once
// What the writers' tests compare: records by their descriptions, and the
// explicit changes a save makes to a record (a table of rules applied to
// fields by path: "" the head, "leitos" a list, "contratos.servicos" a
// nested list, "dialise" a block).
#include "foundation/text_functions.h"
#include "foundation/types/field_table.h"

#include <gtest/gtest.h>

#include <QDate>
#include <algorithm>
#include <functional>

namespace gravacao {

using Regra = std::function<QString(const QString&)>;

inline const Regra dobra = [](const QString& t) { return RemoveAcentos(t, 0); };
inline const Regra dobraNome = [](const QString& t) { return RemoveAcentos(t, 1); };
inline const Regra um = [](const QString&) { return QStringLiteral("1"); };
inline const Regra vazio = [](const QString&) { return QString(); };
inline const Regra hoje = [](const QString&) { return QDate::currentDate().toString("dd/MM/yyyy"); };
inline const Regra inteiro = [](const QString& t) {
    bool ok = false;
    const int n = t.trimmed().toInt(&ok);
    return QString::number(ok ? n : 0);
};
inline Regra valor(const QString& v)
{
    return [v](const QString&) { return v; };
}

struct Mudanca {
    QString caminho;
    QStringList campos;
    Regra regra;
};

inline void aplicaEm(const fields::Table& t, void* registro, QStringList partes, const Mudanca& m)
{
    if (partes.isEmpty()) {
        for (const QString& campo : m.campos) {
            const fields::Field* f = t.find(campo);
            ASSERT_TRUE(f && fields::isTextKind(f->kind)) << t.recordName() << "." << campo.toStdString();
            f->text(registro) = m.regra(f->text(registro));
        }
        return;
    }
    const fields::Field* f = t.find(partes.takeFirst());
    ASSERT_TRUE(f) << m.caminho.toStdString();
    if (f->kind == fields::Kind::Record)
        return aplicaEm(f->nested(), f->embedded(registro), partes, m);
    ASSERT_EQ(f->kind, fields::Kind::List) << m.caminho.toStdString();
    for (qsizetype i = 0; i < f->count(registro); ++i)
        aplicaEm(f->nested(), f->element(registro, i), partes, m);
}

template <class R>
void aplica(R& registro, const QList<Mudanca>& mudancas)
{
    for (const Mudanca& m : mudancas)
        aplicaEm(fields::tableOf<R>(), &registro,
                 m.caminho.isEmpty() ? QStringList() : m.caminho.split('.'), m);
}

namespace detalhe {

inline int recuo(const QString& linha)
{
    int n = 0;
    while (n < linha.size() && linha.at(n) == ' ')
        ++n;
    return n;
}

// The description with the elements of every list in text order (their
// "[i]" lines dropped): the readers order some lists by texts that a save
// folds, so the order of a list is no part of what a round trip keeps.
inline QStringList semOrdem(const QStringList& linhas, qsizetype& i, int nivel)
{
    QStringList saida;
    while (i < linhas.size() && recuo(linhas.at(i)) >= nivel) {
        const QString linha = linhas.at(i++);
        saida << linha;
        if (!linha.endsWith(')') || i >= linhas.size() || !linhas.at(i).trimmed().startsWith('['))
            continue;
        QList<QStringList> elementos;
        while (i < linhas.size() && recuo(linhas.at(i)) == recuo(linha) + 2 && linhas.at(i).trimmed().startsWith('[')) {
            ++i;
            elementos << semOrdem(linhas, i, recuo(linha) + 4);
        }
        std::sort(elementos.begin(), elementos.end(),
                  [](const QStringList& a, const QStringList& b) { return a.join('\n') < b.join('\n'); });
        for (const QStringList& e : elementos)
            saida << QString(recuo(linha) + 2, ' ') + "[]" << e;
    }
    return saida;
}

inline QStringList semOrdem(const QStringList& linhas)
{
    qsizetype i = 0;
    return semOrdem(linhas, i, 0);
}

}  // namespace detalhe

// Equal descriptions, lists compared whatever their order; on a difference,
// the differing lines side by side.
template <class R>
void comparaRegistros(const R& esperado, const R& obtido)
{
    const QStringList a = detalhe::semOrdem(fields::describe(esperado));
    const QStringList b = detalhe::semOrdem(fields::describe(obtido));
    if (a == b)
        return;
    std::string texto;
    int mostradas = 0;
    for (qsizetype i = 0; i < std::max(a.size(), b.size()) && mostradas < 15; ++i) {
        const QString x = a.value(i, "<fim>"), y = b.value(i, "<fim>");
        if (x != y) {
            texto += "\n  linha " + std::to_string(i + 1) + ": esperado " + x.toStdString() + "\n           obtido   " +
                     y.toStdString();
            ++mostradas;
        }
    }
    ADD_FAILURE() << "registros diferentes:" << texto;
}

}  // namespace gravacao
