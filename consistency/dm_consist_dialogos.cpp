// The statements of the consistency and warning dialogs: the lists of the
// last run's messages and municipalities.
#include "consistency/dm_consist.h"

#include "foundation/error_log.h"
#include "platform/db/db.h"

namespace consiste {
namespace {

// Rows of (text, code) ordered by text, folded into one item per text.
QList<TdmConsist::ItemLista> agrupa(const QList<QStringList>& linhas)
{
    QList<TdmConsist::ItemLista> itens;
    for (const QStringList& l : linhas) {
        if (itens.isEmpty() || itens.last().texto != l.value(0))
            itens << TdmConsist::ItemLista{l.value(0), {}};
        if (!itens.last().codigos.contains(l.value(1)))
            itens.last().codigos << l.value(1);
    }
    return itens;
}

const char* tabela(bool advertencias)
{
    return advertencias ? "trmorv05" : "trmorv02";
}

}  // namespace

std::optional<QList<TdmConsist::ItemLista>> TdmConsist::MensagensArmazenadas(bool advertencias)
{
    try {
        return agrupa(linhas(QString("select d.mensagem, d.cod_mens from mensagem d "
                                     "where exists (select 1 from %1 c where c.ocorrencia = d.cod_mens) "
                                     "order by d.mensagem, d.cod_mens")
                                 .arg(QLatin1String(tabela(advertencias))),
                             {}));
    } catch (const db::DbError& e) {
        GravaLogErro("Consiste - lista de ocorrências - " + e.message());
        return std::nullopt;
    }
}

std::optional<QList<TdmConsist::ItemLista>> TdmConsist::MunicipiosArmazenados(bool advertencias)
{
    try {
        QList<ItemLista> itens = agrupa(linhas(QString("select a.nome_mun, a.cod_mun from nmorv005 a "
                                                       "where exists (select 1 from lmorv004 b join %1 c on "
                                                       "c.unidade_id = b.unidade_id where b.codmungest = a.cod_mun) "
                                                       "order by a.nome_mun, a.cod_mun")
                                                   .arg(QLatin1String(tabela(advertencias))),
                                               {}));
        // Rows of professionals without bond belong to no municipality: one
        // item of their own, last, lets them be chosen.
        if (existe(QString("select 1 from %1 where unidade_id = ?").arg(QLatin1String(tabela(advertencias))),
                   {kSemVinculo}))
            itens << ItemLista{kSemVinculo, {kSemVinculo}};
        return itens;
    } catch (const db::DbError& e) {
        GravaLogErro("Consiste - lista de municípios - " + e.message());
        return std::nullopt;
    }
}

}  // namespace consiste
