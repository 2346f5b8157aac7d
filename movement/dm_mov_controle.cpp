// TdmMov: the level ranks that decide whether an export goes above the
// manager, and the control rows (LMORV055) that such an export keeps per
// competence, manager municipality, establishment and destination.
#include "foundation/desativacao.h"
#include "movement/dm_mov.h"

#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "movement/export_sql.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"

#include <QDate>
#include <QHash>

namespace {

// Decides by rank whether an export goes above the manager held in m_gestor, and keeps the
// LMORV055 control rows of such an export. The two rank lookups share one constant table and feed
// DestinoSuperior. ExportaBase writes the control rows only when that comparison holds, after the
// establishments are selected and the workstation data is loaded. The write runs in the export's
// own transaction and reports failure through its result, leaving the rollback to the caller.
struct Nivel {
    const char* codigo;
    int comoGestor;
    int comoDestino;
};

// "5" ranks 10 as a manager but 0 as a destination; "6" is the national
// destination.
constexpr Nivel kNiveis[] = {
    {"5", 10, 0},  {"3", 15, 15}, {"7", 15, 15}, {"0", 15, 15}, {"8", 15, 15},
    {"9", 20, 20}, {"4", 25, 25}, {"2", 30, 30}, {"1", 35, 35}, {"6", 0, 40},
};

// Linear search that returns a pointer into the constant table, so it stays valid for the whole
// run and the caller frees nothing. The match is exact: an unlisted code, or one with blanks
// around it, gives null, which both rank methods turn into 0.
const Nivel* nivel(const QString& codigo)
{
    for (const Nivel& n : kNiveis)
        if (codigo == QLatin1String(n.codigo))
            return &n;
    return nullptr;
}

}  // namespace

int TdmMov::RankGestor(const QString& codigo)
{
    const Nivel* n = nivel(codigo);
    return n ? n->comoGestor : 0;
}

int TdmMov::RankDestino(const QString& codigo)
{
    const Nivel* n = nivel(codigo);
    return n ? n->comoDestino : 0;
}

// The comparison is strict, so a destination of equal rank is not above the manager: "2" (30)
// exporting to "1" (35) gives true, "1" (35) to "1" (35) gives false. An unlisted destination such
// as "G" ranks 0 and gives false whatever the manager, since no rank is negative.
bool TdmMov::DestinoSuperior(const QString& destino) const
{
    return RankGestor(m_gestor.indgestor) < RankDestino(destino);
}

// For manager "1" the rows are kept under the first two digits and four zeros, so "355030" becomes
// "350000". A lookup in LMORV055 must use the same form or it misses the rows written under it.
QString TdmMov::CodMunGestorControle() const
{
    if (m_gestor.indgestor == QLatin1String("1"))
        return m_gestor.cod_mun.left(2) + QStringLiteral("0000");
    return m_gestor.cod_mun;
}

// False stands for a null result as well as for a failed read, and only the failure is logged. In
// both cases status is left empty, so a caller cannot tell them apart from the arguments.
bool TdmMov::LeStatusControleExportacao(const QString& competencia, const QString& codMunGestor,
                                        const QString& unidadeId, const QString& destino, QString& status)
{
    status.clear();
    const QString sql = QStringLiteral("select status from lmorv055 where competencia = ? and cod_mun_gestor = ?"
                                       " and unidade_id = ? and destino = ?");
    const QList<db::Value> chave = {competencia, codMunGestor, unidadeId, destino};
    try {
        db::Value v;
        // Inside an export the rows it has written are read in its own transaction.
        if (m_dm.TransacaoEscrita().active()) {
            v = db::Query::scalar(m_dm.TransacaoEscrita(), sql, chave);
        } else {
            // With no export running, the lookup gets a short read-only transaction of its own,
            // and the shared write transaction is not started for a mere read.
            db::TransactionOptions leitura;
            leitura.readOnly = true;
            db::Transaction t(m_dm.ibDbMain(), leitura);
            t.start();
            v = db::Query::scalar(t, sql, chave);
        }
        if (v.isNull())
            return false;
        status = v.toString().trimmed();
        return true;
    } catch (const db::DbError& e) {
        GravaLogErro("uDmMov - LeStatusControleExportacao - 001 - " + e.message());
        return false;
    }
}

// Status "1" marks a row whose establishment is selected for this export, "2" one that went out
// earlier in the competence but is not selected now, "3" an active one recorded without being
// selected. So a row inserted as "3" turns "1" once selected, then "2" when a later export leaves
// it out. The selection must already be in lmorv004.status and m_computador filled before the
// call.
bool TdmMov::GravaControleExportacao(const TInfoExport& info)
{
    const QString competencia = competenciaAtual();
    const QString codMun = CodMunGestorControle();
    const QString destino = info.tp_selecao;
    // ExportaBase sets both parts beforehand: the archive's name and its ".bck" extension.
    const QString arquivo = info.texto_11 + info.texto_13;
    const QString usuario = m_dm.RetornaUsuario();
    const QDate hoje = QDate::currentDate();
    db::Transaction& t = m_dm.TransacaoEscrita();
    try {
        // The rows this competence already holds for the destination.
        QHash<QString, QString> existentes;
        {
            db::Query q(t);
            q.prepare("select unidade_id, status from lmorv055 where competencia = ? and cod_mun_gestor = ?"
                      " and destino = ?");
            q.bind(0, competencia);
            q.bind(1, codMun);
            q.bind(2, destino);
            q.execute();
            // A null status is held as an empty text. It differs from "1", so such a row is not
            // moved to "2" when its establishment is not selected.
            while (q.next())
                existentes.insert(q.value(0).toString(), q.value(1).isNull() ? QString() : q.value(1).toString().trimmed());
        }

        db::Query insere(t);
        insere.prepare("insert into lmorv055 (competencia, cod_mun_gestor, unidade_id, destino, kuve, nome_fanta,"
                       " nm_arquivo_exp, status, nu_mac, usuario, data_atu) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        db::Query atualiza(t);
        // Parameters go by position: 0 to 6 are the new values, 7 to 10 the key of the row. A
        // column added to the set list shifts the key's indexes in the loop below.
        atualiza.prepare("update lmorv055 set kuve = ?, nome_fanta = ?, nm_arquivo_exp = ?, status = ?, nu_mac = ?,"
                         " usuario = ?, data_atu = ? where competencia = ? and cod_mun_gestor = ? and unidade_id = ?"
                         " and destino = ?");
        db::Query situacao(t);
        situacao.prepare("update lmorv055 set status = ? where competencia = ? and cod_mun_gestor = ?"
                         " and unidade_id = ? and destino = ?");

        // The inner join leaves out an establishment whose managing municipality has no row in
        // nmorv005, so it gets no control row here.
        QString sql = QStringLiteral("select e.kuve, e.nome_fanta, e.unidade_id, e.status, e.cd_motivo_desab"
                                     " from lmorv004 e join nmorv005 m on m.cod_mun = e.codmungest");
        // The neutral "1 = 1" supplies the where clause that the national condition then
        // continues.
        if (info.ds_gestor == QLatin1String("VENTRIX"))
            sql += " where 1 = 1" + exportacao::condicaoNacional(m_gestor.indgestor);
        db::Query estab(t);
        estab.prepare(sql);
        estab.execute();
        while (estab.next()) {
            const db::Value kuve = estab.value(0);
            const db::Value nome = estab.value(1);
            const QString id = estab.value(2).toString();
            const bool selecionado = !estab.value(3).isNull() && estab.value(3).toString().trimmed() == "1";
            const bool ativo = !desativacao::desativado(estab.value(4).toString());
            const auto existente = existentes.constFind(id);
            if (existente != existentes.constEnd()) {
                // An unselected establishment whose row is already "2" or "3" matches neither
                // branch, so the row keeps its status, archive name and date.
                if (selecionado) {
                    atualiza.bind(0, kuve);
                    atualiza.bind(1, nome);
                    atualiza.bind(2, arquivo);
                    atualiza.bind(3, QStringLiteral("1"));
                    atualiza.bind(4, m_computador.nu_mac);
                    atualiza.bind(5, usuario);
                    atualiza.bind(6, hoje);
                    atualiza.bind(7, competencia);
                    atualiza.bind(8, codMun);
                    atualiza.bind(9, id);
                    atualiza.bind(10, destino);
                    atualiza.execute();
                } else if (existente.value() == QLatin1String("1")) {
                    // Went out in an earlier archive of this competence.
                    situacao.bind(0, QStringLiteral("2"));
                    situacao.bind(1, competencia);
                    situacao.bind(2, codMun);
                    situacao.bind(3, id);
                    situacao.bind(4, destino);
                    situacao.execute();
                }
            } else if (selecionado || ativo) {
                // The values must stand in the column order of the insert, because the loop binds
                // each by its index. An establishment that is neither selected nor active gets no
                // row at all.
                const QList<db::Value> linha = {competencia, codMun, id, destino, kuve, nome, arquivo,
                                                 QString::fromLatin1(selecionado ? "1" : "3"), m_computador.nu_mac,
                                                 usuario, hoje};
                for (int i = 0; i < linha.size(); ++i)
                    insere.bind(i, linha.at(i));
                insere.execute();
            }
        }

        // Establishments deleted since (in the exclusion log of the
        // competence and gone from the register): one that went out keeps
        // its row as sent earlier, the others lose theirs.
        db::Query excluidos(t);
        // Rows already at "2" are passed over because they have reached their final state for a
        // deleted establishment. The competence is bound twice, once for the control row and once
        // for the exclusion log.
        excluidos.prepare("select c.unidade_id, c.status from lmorv055 c where c.competencia = ? and c.cod_mun_gestor = ?"
                          " and c.destino = ? and c.status <> '2'"
                          " and exists (select 1 from lmorv035 x where x.unidade_id = c.unidade_id and x.competencia = ?)"
                          " and not exists (select 1 from lmorv004 e where e.unidade_id = c.unidade_id)");
        excluidos.bind(0, competencia);
        excluidos.bind(1, codMun);
        excluidos.bind(2, destino);
        excluidos.bind(3, competencia);
        excluidos.execute();
        // The rows are gathered before any is changed, so the updates and deletes do not alter the
        // table while the query is still reading it.
        QList<QPair<QString, QString>> lista;
        while (excluidos.next())
            lista.append({excluidos.value(0).toString(), excluidos.value(1).toString().trimmed()});
        for (const auto& [id, status] : lista) {
            if (status == QLatin1String("1")) {
                db::Query::exec(t,
                                "update lmorv055 set status = '2' where competencia = ? and cod_mun_gestor = ?"
                                " and unidade_id = ? and destino = ?",
                                {competencia, codMun, id, destino});
            } else {
                db::Query::exec(t, "delete from lmorv055 where competencia = ? and cod_mun_gestor = ? and unidade_id = ?",
                                {competencia, codMun, id});
            }
        }
        return true;
    } catch (const db::DbError& e) {
        // Statements that ran before the error are not undone here; the caller must roll the
        // transaction back, as ExportaBase does when it gets false.
        GravaLogErro("uDmMov - GravaControleExportacao - 001 - " + e.message());
        return false;
    }
}
