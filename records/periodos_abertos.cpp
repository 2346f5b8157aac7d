// TDmCadastros: what becomes of the professional's open bond periods in a
// save of his form.
//
// A bond is what the clerk sees: its establishment, occupation and bond
// code. Its key also holds the public-system flag, which the form sets anew
// on every bond it builds or changes, so a bond may come back under another
// key; the flag never decides what is recorded. A period belongs to the
// stored row it was opened for, and the form tells which row each bond was
// read from (`chave_gravada`, empty for a bond it includes). Before anything
// is written each open period is given to the act it belongs to:
// - a bond read from a row keeps that row's period while its establishment,
//   occupation and bond code stay; changed to another, the row's period
//   ends on the day of the save and the bond opens one of its own;
// - the clerk's termination of a bond closes the period of the row he ended
//   (a row in the removed list), whatever entry date it stored;
// - a bond the clerk included takes the period of the same bond removed in
//   this save ("Excluir" and included again), never the period of a row
//   still written;
// - every other period (a removed bond's) ends on the day of the save.
// A period is never handed from one row to another.
#include "records/dm_cadastros.h"

#include "foundation/dm_main.h"
#include "platform/db/query.h"

#include <QDate>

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
    bool removido = false;  // a bond of its establishment, occupation and bond code was removed
    bool dado = false;  // given to a termination or a bond, or ending with its row's change
    bool encerra = false;  // its row's bond moved to another establishment, occupation or bond code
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

// Whether the clerk removed a bond of this period's establishment,
// occupation and bond code. The removed list names a bond under the key it
// had on the form, which is not its stored one when he changed it first.
bool removido(const Periodo& per, const QList<TInfoExclusao>& removidos)
{
    for (const TInfoExclusao& r : removidos) {
        if (r.no_tabela.compare(QLatin1String("LMORV021"), Qt::CaseInsensitive) != 0)
            continue;
        const QString unidade = r.comp_chv1.trimmed().isEmpty() ? r.unidade_id : r.comp_chv1;
        if (unidade.trimmed() == per.vinculo.unidade && confere(r.comp_chv3, per.vinculo.cbo) &&
            confere(r.comp_chv5, per.vinculo.vinc))
            return true;
    }
    return false;
}

}  // namespace

void TDmCadastros::levaPeriodosAbertos(TProfissional& p, const QList<TInfoExclusao>& removidos,
                                       const QString& usuario)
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
        while (q.next()) {
            Periodo per{q.value(0).toString(), q.value(1).toInt(),
                        vinculo(q.value(0).toString(), q.value(2).toString(), q.value(3).toString()),
                        q.value(4).toString().trimmed(), q.value(5).toDate()};
            per.removido = removido(per, removidos);
            abertos << per;
        }
    }

    // A period kept by a bond takes the bond's flag (same number, same entry
    // date); writing the bond then updates it.
    const auto entrega = [&](Periodo& per, const TVinculoProf& v) {
        per.dado = true;
        const QString tp = v.tp_puv_nao_puv.trimmed();
        if (per.tp != tp)
            db::Query::exec(t,
                            "update lmorv068 set tp_puv_nao_puv = ? where unidade_id = ? and prof_id = ?"
                            " and seq_profdesvinc = ?",
                            {tp, per.unidade, p.prof_id_novo, per.seq});
    };

    // The period of each row still written goes with its bond, or ends when
    // the bond moved to another establishment, occupation or bond code.
    for (const TVinculoProf& v : p.vinculos) {
        const TChaveVinculo& c = v.chave_gravada;
        if (c.isEmpty())
            continue;
        const Vinculo origem = vinculo(c.unidade_id, c.cod_cbo, c.ind_vinc);
        for (Periodo& per : abertos) {
            if (per.dado || !(per.vinculo == origem) || per.tp != c.tp_puv_nao_puv.trimmed())
                continue;
            if (origem == vinculo(v.unidade_id, v.cod_cbo, v.ind_vinc)) {
                entrega(per, v);
            } else {
                per.dado = true;
                per.encerra = true;
            }
            break;
        }
    }

    // A termination closes the period of the row the clerk ended: a removed
    // bond of the same establishment, occupation and bond code; of two, the
    // one of its entry date. None: its own ended period is inserted.
    for (TVinculoDesligProf& d : p.vinculos_desligados) {
        if (d.Gravar != QLatin1String("S"))
            continue;
        d.seq_profdesvinc.clear();
        const Vinculo alvo = vinculo(d.unidade_id, d.cod_cbo, d.ind_vinc);
        const QDate entrada = QDate::fromString(d.dt_entrada.trimmed(), QStringLiteral("dd/MM/yyyy"));
        Periodo* dele = nullptr;
        for (Periodo& per : abertos)
            if (!per.dado && per.removido && per.vinculo == alvo &&
                (!dele || (per.entrada == entrada && dele->entrada != entrada)))
                dele = &per;
        if (dele) {
            dele->dado = true;
            d.seq_profdesvinc = QString::number(dele->seq);
        }
    }

    // A bond the clerk included again after removing it in this save keeps
    // the removed row's period, one of its flag first.
    QList<bool> servido(p.vinculos.size(), false);
    for (bool mesmaFlag : {true, false}) {
        for (qsizetype i = 0; i < p.vinculos.size(); ++i) {
            const TVinculoProf& v = p.vinculos[i];
            if (servido[i] || !v.chave_gravada.isEmpty())
                continue;
            const Vinculo este = vinculo(v.unidade_id, v.cod_cbo, v.ind_vinc);
            for (Periodo& per : abertos) {
                if (per.dado || !per.removido || !(per.vinculo == este) ||
                    (mesmaFlag && per.tp != v.tp_puv_nao_puv.trimmed()))
                    continue;
                entrega(per, v);
                servido[i] = true;
                break;
            }
        }
    }

    // Every other period ends now, before the bonds are written, so that no
    // bond written under its key takes it for its own.
    for (const Periodo& per : abertos)
        if (!per.dado || per.encerra)
            db::Query::exec(t,
                            "update lmorv068 set dt_desligamento = ?,"
                            " competencia = (select first 1 h.competencia from kuvehist h where h.dt_geracao is null),"
                            " data_atu = ?, usuario = ? where unidade_id = ? and prof_id = ? and seq_profdesvinc = ?",
                            {QDate::currentDate(), QDate::currentDate(), usuario, per.unidade, p.prof_id_novo,
                             per.seq});
}
