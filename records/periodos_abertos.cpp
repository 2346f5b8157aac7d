// TDmCadastros: what becomes of the professional's open bond periods in a
// save of his form.
//
// A bond is what the clerk sees: its establishment, occupation and bond
// code. Its key also holds the public-system flag, which the form sets anew
// on every bond it builds or changes, so a bond may come back under another
// key; the flag never decides what is recorded. Before anything is written
// each open period is given to the act it belongs to:
// - the clerk's termination of a bond closes that bond's period (the one of
//   the key the removed list gives), whatever entry date it stored, never
//   the period of a bond still written;
// - a bond still written keeps its period: the one under its own key, else
//   the period of the bond it was changed from, else the period of the same
//   bond removed and included again in this save;
// - the period of a bond removed ("Excluir") or moved to another
//   establishment, occupation or bond code ends on the day of the save.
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
    bool removido = false;  // its bond is in the form's list of removed bonds
    bool dado = false;  // already given to a termination or a bond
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

// Whether the clerk removed the bond of this period (its stored key in the
// form's list of removed bonds).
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

// How a bond being written may take an open period, in the order tried.
enum class Posse {
    PropriaChave,  // its own key, a bond not removed
    VinculoAlterado,  // the key of a bond not written any more and not removed
    RemovidoMesmaChave,  // removed and included again under the same key
    RemovidoOutraChave,  // removed and included again under the other flag
};

bool serve(Posse posse, const Periodo& per, const QString& tp, bool chaveEscrita)
{
    switch (posse) {
    case Posse::PropriaChave: return !per.removido && per.tp == tp;
    case Posse::VinculoAlterado: return !per.removido && !chaveEscrita;
    case Posse::RemovidoMesmaChave: return per.removido && per.tp == tp;
    case Posse::RemovidoOutraChave: return per.removido;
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

    // Whether a bond written by this save has the period's key, or any key
    // of the period's bond.
    const auto escrito = [&p](const Periodo& per, bool qualquerFlag) {
        for (const TVinculoProf& v : p.vinculos)
            if (vinculo(v.unidade_id, v.cod_cbo, v.ind_vinc) == per.vinculo &&
                (qualquerFlag || v.tp_puv_nao_puv.trimmed() == per.tp))
                return true;
        return false;
    };
    const auto chaveEscrita = [&escrito](const Periodo& per) { return escrito(per, false); };

    // A termination closes the period of the bond the clerk ended: a removed
    // bond of the same establishment, occupation and bond code; else (a bond
    // changed and ended in one edit is listed under its changed key) the
    // period of that bond when no bond of it is written any more. Of two,
    // the one of its entry date. None: its own ended period is inserted.
    for (TVinculoDesligProf& d : p.vinculos_desligados) {
        if (d.Gravar != QLatin1String("S"))
            continue;
        d.seq_profdesvinc.clear();
        const Vinculo alvo = vinculo(d.unidade_id, d.cod_cbo, d.ind_vinc);
        const QDate entrada = QDate::fromString(d.dt_entrada.trimmed(), QStringLiteral("dd/MM/yyyy"));
        Periodo* dele = nullptr;
        for (bool doRemovido : {true, false}) {
            for (Periodo& per : abertos)
                if (!per.dado && per.vinculo == alvo && per.removido == doRemovido &&
                    (doRemovido || !escrito(per, true)) &&
                    (!dele || (per.entrada == entrada && dele->entrada != entrada)))
                    dele = &per;
            if (dele)
                break;
        }
        if (dele) {
            dele->dado = true;
            d.seq_profdesvinc = QString::number(dele->seq);
        }
    }

    // A bond still written keeps one period; a change of its flag moves the
    // period to its new key (same number, same entry date), and writing the
    // bond then updates it.
    QList<bool> servido(p.vinculos.size(), false);
    for (Posse posse : {Posse::PropriaChave, Posse::VinculoAlterado, Posse::RemovidoMesmaChave,
                        Posse::RemovidoOutraChave}) {
        for (qsizetype i = 0; i < p.vinculos.size(); ++i) {
            const TVinculoProf& v = p.vinculos[i];
            const QString tp = v.tp_puv_nao_puv.trimmed();
            if (servido[i])
                continue;
            for (Periodo& per : abertos) {
                if (per.dado || !(per.vinculo == vinculo(v.unidade_id, v.cod_cbo, v.ind_vinc)) ||
                    !serve(posse, per, tp, chaveEscrita(per)))
                    continue;
                per.dado = true;
                servido[i] = true;
                if (per.tp != tp)
                    db::Query::exec(t,
                                    "update lmorv068 set tp_puv_nao_puv = ? where unidade_id = ? and prof_id = ?"
                                    " and seq_profdesvinc = ?",
                                    {tp, per.unidade, p.prof_id_novo, per.seq});
                break;
            }
        }
    }

    // The period of a removed bond, or of a bond no longer written under its
    // key, ends now, before the bonds are written, so that no bond written
    // under that key takes it for its own.
    for (const Periodo& per : abertos)
        if (!per.dado && (per.removido || !chaveEscrita(per)))
            db::Query::exec(t,
                            "update lmorv068 set dt_desligamento = ?,"
                            " competencia = (select first 1 h.competencia from kuvehist h where h.dt_geracao is null),"
                            " data_atu = ?, usuario = ? where unidade_id = ? and prof_id = ? and seq_profdesvinc = ?",
                            {QDate::currentDate(), QDate::currentDate(), usuario, per.unidade, p.prof_id_novo,
                             per.seq});
}
