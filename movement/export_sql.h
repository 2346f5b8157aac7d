#pragma once
// SQL fragments the export's statements share. Only fixed texts: every value
// is bound.
#include <QString>

#include "foundation/desativacao.h"

namespace exportacao {

// An establishment of alias `e` is active: the register's one meaning.
inline QString ativo(const QString& e = QStringLiteral("e"))
{
    return desativacao::sqlAtivo(e);
}

// Selected for the running export.
inline QString selecionado(const QString& e = QStringLiteral("e"))
{
    return QStringLiteral("%1.status = '1'").arg(e);
}

// The movement filter of the team tables, on the team of alias `t`:
// mode "0" carries only teams changed since the last export, mode "1"
// leaves out the not approved ones, any other mode carries all.
inline QString filtroMovimento(const QString& modo, const QString& t = QStringLiteral("t"))
{
    if (modo == QLatin1String("0"))
        return QStringLiteral(" and %1.statusmov = '2'").arg(t);
    if (modo == QLatin1String("1"))
        return QStringLiteral(" and %1.statusmov <> '1'").arg(t);
    return {};
}

// The team `t` joined with its establishment `e`, active and selected.
inline QString equipeDeSelecionado(const QString& t = QStringLiteral("t"))
{
    return QStringLiteral(" join lmorv004 e on e.unidade_id = %1.unidade_id where %2 and %3")
        .arg(t, selecionado(), ativo());
}

// The national export leaves out what another management sends: for a
// manager below the state, establishments of alias `e` under state
// management; for the state, municipal ones of municipalities (alias `m`,
// NMORV005) that send their own data. An " and ..." condition.
inline QString condicaoNacional(const QString& nivelGestor)
{
    if (nivelGestor != QLatin1String("1"))
        return QStringLiteral(" and not exists (select 1 from lmorv007 g where g.unidade_id = e.unidade_id"
                              " and g.ind_estmun = '1')");
    return QStringLiteral(" and (exists (select 1 from lmorv007 g where g.unidade_id = e.unidade_id and g.ind_estmun = '1')"
                          " or not (m.tp_envia_kuve = 'S' and exists (select 1 from lmorv007 g"
                          " where g.unidade_id = e.unidade_id and g.ind_estmun = '2')))");
}

}  // namespace exportacao
