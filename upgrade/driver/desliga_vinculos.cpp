/*
 * Ends the bonds in lmorv021 of deactivated establishments by writing their periods to lmorv068
 * and then deleting the bonds. The pass first collects the eligible establishments, then for each
 * one settles the periods to be taken over, reads the bonds into memory and handles them one by
 * one. All of this runs in the single write transaction of the data module, opened at the start
 * and finished exactly once on each normal way out. One failed statement therefore undoes the
 * whole pass, including establishments already handled.
 */
#include "upgrade/driver/desliga_vinculos.h"

#include "foundation/desativacao.h"
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "upgrade/periodos_vinculo.h"

#include <QHash>

namespace atualizacao {

namespace {

// The placeholders are positional, so the five key values must come in this order and after the
// values of any placeholders that stand earlier in the statement.
const QString kChave = QStringLiteral("unidade_id = ? and prof_id = ? and cod_cbo = ? and ind_vinc = ? and tp_puv_nao_puv = ?");

// Text that is not a whole number counts as 0: " 40 " gives 40, while an empty text or "12,5"
// gives 0.
int inteiro(const db::Value& v)
{
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? n : 0;
}

// The bond's key, in the order of kChave.
QList<db::Value> chaveVinculo(const QHash<QString, db::Value>& vinculo)
{
    // The names are in upper case because the rows are stored under upper-cased column names, and
    // the hash lookup is case-sensitive.
    QList<db::Value> chave;
    for (const char* coluna : {"UNIDADE_ID", "PROF_ID", "COD_CBO", "IND_VINC", "TP_PUV_NAO_PUV"})
        chave << vinculo.value(QString::fromLatin1(coluna));
    return chave;
}

// Writes the history period of one bond and deletes the bond: its open
// period under its own key is closed; without one, the period `retomado`
// (its number; NULL for none) that the bond takes under the other flag is
// closed and takes the bond's flag; without that either, a new ended period
// is inserted. False (logged) when either statement failed.
bool GravaHistoricoDesligamento(db::Transaction& t, const QHash<QString, db::Value>& vinculo, const db::Value& termino,
                                const QString& competencia, const QDate& hoje, const db::Value& retomado)
{
    const QList<db::Value> chave = chaveVinculo(vinculo);
    const db::Value profId = vinculo.value(QStringLiteral("PROF_ID"));
    // These thirteen values serve both the update and the insert, so their order must match the
    // set list of `fecha` and the insert columns from dt_desligamento on. A column added to one
    // place has to be added to all three.
    const QList<db::Value> valores = {termino,
                                      QStringLiteral("10"),
                                      inteiro(vinculo.value(QStringLiteral("CGHORAOUTR"))),
                                      inteiro(vinculo.value(QStringLiteral("CG_HORAAMB"))),
                                      inteiro(vinculo.value(QStringLiteral("CGHORAHOSP"))),
                                      vinculo.value(QStringLiteral("CONSELHOID")),
                                      vinculo.value(QStringLiteral("N_REGISTRO")),
                                      vinculo.value(QStringLiteral("SG_UF_CRM")),
                                      vinculo.value(QStringLiteral("TP_PRECEPTOR")),
                                      vinculo.value(QStringLiteral("TP_RESIDENTE")),
                                      competencia,
                                      hoje,
                                      QStringLiteral("MORV_3.0.40")};
    bool ok = true;
    try {
        // A period counts as open while its dt_desligamento is null; more than one may match, and
        // the update below then closes them all.
        const bool aberto =
            db::Query::scalar(t, QStringLiteral("select count(*) from lmorv068 where ") + kChave +
                                     QStringLiteral(" and dt_desligamento is null"), chave)
                .toInt() > 0;
        const QString fecha = QStringLiteral(
            "update lmorv068 set dt_desligamento = ?, cd_motivo_deslig = ?, cghoraoutr = ?, cg_horaamb = ?, "
            "cghorahosp = ?, conselhoid = ?, n_registro = ?, sg_uf_crm = ?, tp_preceptor = ?, tp_residente = ?, "
            "competencia = ?, data_atu = ?, usuario = ?");
        if (aberto) {
            db::Query::exec(t, fecha + QStringLiteral(" where ") + kChave + QStringLiteral(" and dt_desligamento is null"),
                            valores + chave);
        } else if (!retomado.isNull()) {
            // The period is found by establishment, professional and number, since its stored flag
            // differs from the bond's. The extra placeholder for the flag, chave.at(4), comes
            // after the thirteen values and before the three of the condition.
            db::Query::exec(t,
                            fecha + QStringLiteral(", tp_puv_nao_puv = ?"
                                                   " where unidade_id = ? and prof_id = ? and seq_profdesvinc = ?"),
                            valores + QList<db::Value>{chave.at(4), chave.at(0), chave.at(1), retomado});
        } else {
            // Numbers run per professional, not per bond or establishment: with a highest number
            // of 3 the new period gets 4. A professional with no periods yields no number from
            // max, and the new period gets 1.
            const db::Value maior = db::Query::scalar(
                t, QStringLiteral("select max(seq_profdesvinc) from lmorv068 where prof_id = ?"), {profId});
            bool numero = false;
            const int seq = maior.toString().trimmed().toInt(&numero);
            db::Query::exec(t,
                            QStringLiteral("insert into lmorv068 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_puv_nao_puv, "
                                           "seq_profdesvinc, dt_desligamento, cd_motivo_deslig, cghoraoutr, cg_horaamb, "
                                           "cghorahosp, conselhoid, n_registro, sg_uf_crm, tp_preceptor, tp_residente, "
                                           "competencia, data_atu, usuario) "
                                           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            chave + QList<db::Value>{numero ? seq + 1 : 1} + valores);
        }
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uAtualizaBases - GravaLMORV068 - 001 ") + e.message() + u'\r' + profId.toString());
        ok = false;
    }
    // The delete has its own try block and runs even when the history write failed, so both errors
    // can reach the log. The false result makes the caller roll back, so a bond is not lost
    // without its history.
    try {
        db::Query::exec(t, QStringLiteral("delete from lmorv021 where ") + kChave, chave);
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uAtualizaBases - GravaLMORV068 - 002 ") + e.message() + u'\r' + profId.toString());
        ok = false;
    }
    return ok;
}

}  // namespace

bool DesligaVinculosProf_EstabDesativados(TdmMain& dm, const QString& unidadeId, const QDate& hoje)
{
    QString usuario;
    // Must come before TransacaoEscrita is used; when it fails there is nothing to finish, hence
    // the plain return.
    if (!dm.IniciaTransacao(usuario)) {
        GravaLogErro(QStringLiteral("uAtualizaBases - DesligaVinculosProf_EstabDesativados - 001 ") +
                     dm.UltimoErroTransacao());
        return false;
    }
    db::Transaction& t = dm.TransacaoEscrita();
    try {
        QString competencia;
        // The latest competencia is looked up only for a single establishment; in a pass over all
        // of them it stays empty in the periods written.
        if (!unidadeId.trimmed().isEmpty())
            competencia = db::Query::scalar(t, QStringLiteral("select max(competencia) from kuvehist")).toString().trimmed();
        // The exists clause leaves out establishments without bonds, for which there would be
        // nothing to do.
        QString sql = QStringLiteral("select e.unidade_id, e.cd_motivo_desab, e.data_atu from lmorv004 e where ") +
                      desativacao::sqlDesativado(u"e") +
                      QStringLiteral(" and exists (select 1 from lmorv021 v where v.unidade_id = e.unidade_id)");
        QList<db::Value> parametros;
        if (!unidadeId.trimmed().isEmpty()) {
            sql += QStringLiteral(" and e.unidade_id = ?");
            parametros << unidadeId;
        }
        struct Estab {
            db::Value id, dataAtu;
        };
        // The list is filled and the query goes out of scope before the first write, so the loop
        // does not change tables under an open cursor.
        QList<Estab> elegiveis;
        {
            db::Query q(t);
            q.prepare(sql);
            for (int i = 0; i < parametros.size(); ++i)
                q.bind(i, parametros[i]);
            q.execute();
            while (q.next()) {
                const QString motivo = q.value(1).toString().trimmed();
                const db::Value dataAtu = q.value(2);
                // Motives 05 and 07 qualify at once, whatever the date. For the others the
                // comparison is strict: an update exactly 60 days before `hoje` does not qualify,
                // one of 61 days does, and a null date never does.
                const bool elegivel = motivo == u"05" || motivo == u"07" ||
                                      (!dataAtu.isNull() && hoje.addDays(-60) > dataAtu.toDate());
                if (elegivel)
                    elegiveis.append({q.value(0), dataAtu});
            }
        }
        for (const Estab& e : elegiveis) {
            // Which bond takes which period under the other flag is settled
            // while all of the establishment's bonds are still there.
            const QList<manutencao::PeriodoRetomado> retomados = manutencao::PeriodosRetomados(t, e.id);
            // All five key values must be equal for a match. The null value returned otherwise
            // leads to a new period, unless the bond has an open one of its own.
            const auto retomadoPor = [&retomados](const QList<db::Value>& chave) {
                for (const manutencao::PeriodoRetomado& p : retomados)
                    if (p.vinculo == chave)
                        return p.seq;
                return db::Value();
            };
            // The bonds are read whole first: the loop deletes them.
            QList<QHash<QString, db::Value>> linhas;
            {
                db::Query vinculos(t);
                vinculos.prepare(QStringLiteral("select * from lmorv021 where unidade_id = ?"));
                vinculos.bind(0, e.id);
                vinculos.execute();
                while (vinculos.next()) {
                    QHash<QString, db::Value> linha;
                    for (int i = 0; i < vinculos.columnCount(); ++i)
                        linha.insert(vinculos.column(i).name.toUpper(), vinculos.value(i));
                    linhas << linha;
                }
            }
            for (const auto& linha : linhas) {
                // The bond ends on the date of the establishment's last update, not on `hoje`,
                // which is only recorded as the row's own update date.
                if (!GravaHistoricoDesligamento(t, linha, db::Value(e.dataAtu.toDate()), competencia, hoje,
                                                retomadoPor(chaveVinculo(linha)))) {
                    // The remaining bonds are not tried: the rollback takes back the deletions and
                    // periods already written.
                    dm.FinalizaTransacao(false);
                    return false;
                }
            }
        }
        dm.FinalizaTransacao(true);
        return true;
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uAtualizaBases - DesligaVinculosProf_EstabDesativados - 001 ") + e.message());
        try {
            // An error in the rollback itself is swallowed, so the caller still gets false rather
            // than an exception.
            dm.FinalizaTransacao(false);
        } catch (const db::DbError&) {
        }
        return false;
    }
}

}  // namespace atualizacao
