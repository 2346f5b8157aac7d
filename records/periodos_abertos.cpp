// TDmCadastros: the open period of a bond whose key a change rebuilt.
//
// A bond's key holds its public-system flag, which the form sets anew when
// the clerk changes a bond: the same bond (establishment, occupation and
// bond code) comes back under another key. Its open period goes with it, so
// that the change is recorded as a change of that period and never as a
// termination the clerk did not make.
#include "records/dm_cadastros.h"

#include "foundation/dm_main.h"
#include "platform/db/query.h"

#include <QDate>

#include <algorithm>

namespace {

// What the clerk sees as the bond: the key without the public-system flag.
struct Vinculo {
    QString unidade, cbo, vinc;
    bool operator==(const Vinculo&) const = default;
};

struct Periodo {
    QString unidade;
    int seq = 0;
    Vinculo vinculo;
    QString tp;
    QDate entrada;
};

Vinculo vinculo(const QString& unidade, const QString& cbo, const QString& vinc)
{
    return {unidade.trimmed(), cbo.trimmed(), vinc.trimmed()};
}

// A field the entry leaves empty matches any value.
bool confere(const QString& campo, const QString& valor)
{
    return campo.trimmed().isEmpty() || campo.trimmed() == valor;
}

// Whether the clerk removed the bond of this period (its entry in the form's
// list of removed bonds).
bool removido(const Periodo& per, const QList<TInfoExclusao>& removidos)
{
    for (const TInfoExclusao& r : removidos) {
        if (r.no_tabela.compare(QLatin1String("LMORV021"), Qt::CaseInsensitive) != 0)
            continue;
        const QString unidade = r.comp_chv1.trimmed().isEmpty() ? r.unidade_id : r.comp_chv1;
        if (unidade.trimmed() == per.vinculo.unidade && confere(r.comp_chv3, per.vinculo.cbo) &&
            confere(r.comp_chv4, per.tp) && confere(r.comp_chv5, per.vinculo.vinc))
            return true;
    }
    return false;
}

// A bond or a termination about to be written, by its full key.
struct Destino {
    Vinculo vinculo;
    QString tp;
    bool desligamento = false;
    QString entrada;  // a termination closes the open period of its entry date
};

}  // namespace

void TDmCadastros::levaPeriodosAbertos(const TProfissional& p, const QList<TInfoExclusao>& removidos)
{
    db::Transaction& t = m_dm.ibtUpdates();
    QList<Periodo> abertos;
    {
        db::Query q(t);
        q.prepare(QStringLiteral("select unidade_id, seq_profdesvinc, cod_cbo, ind_vinc, tp_puv_nao_puv, dt_entrada"
                                 " from lmorv068 where prof_id = ? and dt_desligamento is null"
                                 " order by seq_profdesvinc"));
        q.bind(0, p.prof_id_novo);
        q.execute();
        while (q.next())
            abertos << Periodo{q.value(0).toString(), q.value(1).toInt(),
                               vinculo(q.value(0).toString(), q.value(2).toString(), q.value(3).toString()),
                               q.value(4).toString().trimmed(), q.value(5).toDate()};
    }
    if (abertos.isEmpty())
        return;

    QList<Destino> destinos;
    for (const TVinculoProf& v : p.vinculos)
        destinos << Destino{vinculo(v.unidade_id, v.cod_cbo, v.ind_vinc), v.tp_puv_nao_puv.trimmed(), false, {}};
    const qsizetype ativos = destinos.size();
    for (const TVinculoDesligProf& d : p.vinculos_desligados)
        if (d.Gravar == QLatin1String("S"))
            destinos << Destino{vinculo(d.unidade_id, d.cod_cbo, d.ind_vinc), d.tp_puv_nao_puv.trimmed(), true,
                                d.dt_entrada.trimmed()};
    const auto chaveAtiva = [&](const Vinculo& v, const QString& tp) {
        for (qsizetype i = 0; i < ativos; ++i)
            if (destinos[i].vinculo == v && destinos[i].tp == tp)
                return true;
        return false;
    };

    QList<int> levados;  // positions in `abertos` already given a new key
    for (const Destino& d : destinos) {
        const auto temAberto = std::any_of(abertos.cbegin(), abertos.cend(), [&](const Periodo& per) {
            return per.vinculo == d.vinculo && per.tp == d.tp;
        });
        if (temAberto)
            continue;  // the bond's own period is found open as it stands
        const QDate entrada = QDate::fromString(d.entrada, QStringLiteral("dd/MM/yyyy"));
        if (d.desligamento && !d.entrada.isEmpty() && !entrada.isValid())
            continue;  // its own write reports the date
        for (int i = 0; i < abertos.size(); ++i) {
            Periodo& per = abertos[i];
            if (levados.contains(i) || !(per.vinculo == d.vinculo) || chaveAtiva(per.vinculo, per.tp))
                continue;
            // A bond the clerk removed ends; only his termination of it
            // closes its period.
            if (d.desligamento ? (entrada.isValid() && per.entrada != entrada) : removido(per, removidos))
                continue;
            db::Query::exec(t,
                            "update lmorv068 set tp_puv_nao_puv = ? where unidade_id = ? and prof_id = ?"
                            " and seq_profdesvinc = ?",
                            {d.tp, per.unidade, p.prof_id_novo, per.seq});
            per.tp = d.tp;
            levados << i;
            break;
        }
    }
}
