#include "upgrade/periodos_vinculo.h"

#include "platform/db/query.h"

#include <QSet>

namespace manutencao {

namespace {

// A period and a bond of the same establishment, professional, occupation
// and bond code; with the flag, the bond's own period.
const char* const kMesmoVinculo =
    "d.unidade_id = b.unidade_id and d.prof_id = b.prof_id and d.cod_cbo = b.cod_cbo and d.ind_vinc = b.ind_vinc";
const char* const kMesmaChave = " and d.tp_puv_nao_puv = b.tp_puv_nao_puv";

}  // namespace

QList<PeriodoRetomado> PeriodosRetomados(db::Transaction& t, const db::Value& unidadeId)
{
    const QString mesmoVinculo = QString::fromLatin1(kMesmoVinculo);
    const QString mesmaChave = mesmoVinculo + QString::fromLatin1(kMesmaChave);

    QList<QList<db::Value>> vinculos;
    {
        db::Query q(t);
        q.prepare(QStringLiteral("select b.unidade_id, b.prof_id, b.cod_cbo, b.ind_vinc, b.tp_puv_nao_puv"
                                 "  from lmorv021 b"
                                 " where not exists (select 1 from lmorv068 d"
                                 "                    where d.dt_desligamento is null and ") +
                  mesmaChave + u')' + (unidadeId.isNull() ? QString() : QStringLiteral(" and b.unidade_id = ?")) +
                  QStringLiteral(" order by b.unidade_id, b.prof_id, b.cod_cbo, b.ind_vinc, b.tp_puv_nao_puv"));
        if (!unidadeId.isNull())
            q.bind(0, unidadeId);
        q.execute();
        while (q.next())
            vinculos << QList<db::Value>{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)};
    }

    // The open periods of one bond without a bond of their own key, lowest
    // number first, with how many bonds share their four other columns.
    db::Query candidatos(t);
    candidatos.prepare(QStringLiteral("select d.seq_profdesvinc, d.tp_puv_nao_puv,"
                                      "       (select count(*) from lmorv021 b where ") +
                       mesmoVinculo +
                       QStringLiteral(")"
                                      "  from lmorv068 d"
                                      " where d.dt_desligamento is null and d.unidade_id = ? and d.prof_id = ?"
                                      "   and d.cod_cbo = ? and d.ind_vinc = ?"
                                      "   and not exists (select 1 from lmorv021 b where ") +
                       mesmaChave + QStringLiteral(") order by d.seq_profdesvinc"));

    QList<PeriodoRetomado> retomados;
    QSet<QString> tomados;  // establishment, professional and number of the periods given
    for (const QList<db::Value>& v : vinculos) {
        for (int i = 0; i < 4; ++i)
            candidatos.bind(i, v.at(i));
        candidatos.execute();
        while (candidatos.next()) {
            const db::Value seq = candidatos.value(0);
            const QString chave = v.at(0).toString() + u'\t' + v.at(1).toString() + u'\t' + seq.toString();
            if (tomados.contains(chave))
                continue;
            const bool semFlag = candidatos.value(1).toString().trimmed().isEmpty();
            if (semFlag && candidatos.value(2).toInt64() != 1)
                continue;
            tomados.insert(chave);
            retomados << PeriodoRetomado{v, seq};
            break;
        }
        candidatos.close();
    }
    return retomados;
}

}  // namespace manutencao
