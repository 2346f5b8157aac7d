/*
 * Repairs rows of lmorv038 and lmorv047 whose five reference columns no longer match a bond in
 * lmorv021. CorrigeVinculosProfissionais runs CorrigeVinculosTabela for one table after the other
 * with a shared CorrecaoVinculos, which gathers the report lines and the count of failures. For
 * each stale reference, the pass tries looser and looser comparisons and accepts a bond only when
 * it is the sole match. What cannot be repaired goes to a text file that is then opened for the
 * user. A write transaction must already be active on the TdmMain.
 */
#include "upgrade/bond_repair.h"

#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "foundation/text_functions.h"
#include "foundation/user_messages.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/sys/codepage.h"
#include "platform/sys/launcher.h"
#include "platform/sys/workstation.h"
#include "schema/catalogue.h"

#include <QSaveFile>

namespace {

// The five columns by which a member refers to his bond, in this order.
const char* const kReferencia = "unidade_id, prof_id, cod_cbo, ind_vinc, tp_puv_nao_puv";

// Steps 2 to 4: the columns a bond must share with the reference, and those
// then copied from it.
struct Passo {
    // Must equal the number of question marks in `contagem`, because chavesDoPasso supplies
    // exactly that many values.
    int iguais;  // the first `iguais` reference columns must be equal
    const char* contagem;
    const char* copia;  // the bond's columns written into the reference
};
// Ordered from the strictest comparison to the loosest; the loop stops at the first step that
// finds a single bond, so the order decides which bond is taken.
const Passo kPassos[] = {
    {4, "unidade_id = ? and prof_id = ? and cod_cbo = ? and tp_puv_nao_puv = ?", "ind_vinc"},
    {3, "unidade_id = ? and prof_id = ? and cod_cbo = ?", "ind_vinc, tp_puv_nao_puv"},
    {2, "unidade_id = ? and prof_id = ?", "ind_vinc, tp_puv_nao_puv, cod_cbo"},
};

// The columns the steps compare, in their order (tp_puv_nao_puv before ind_vinc).
QList<db::Value> chavesDoPasso(const QList<db::Value>& r, int iguais)
{
    // The reference holds ind_vinc at index 3 and the flag at 4. Index 3 is left out, as no step
    // compares it: 4 keys give indexes 0, 1, 2 and 4, and 3 keys give 0, 1 and 2.
    const QList<db::Value> ordem = {r.at(0), r.at(1), r.at(2), r.at(4)};
    return ordem.mid(0, iguais);
}

}  // namespace

CorrecaoVinculos::CorrecaoVinculos()
{
    // The column widths match the detail lines: an 11-character CPF plus 6 blanks makes 17, and a
    // name of 45 plus 5 blanks makes 50. The heading is present from the start, so whether there
    // is something to report is told by `naoCorrigidos`, not by the list being empty.
    linhas << QStringLiteral("Não foi possível corrigir os profissionais abaixo, favor")
           << QStringLiteral("verificar e corrigir esses profissionais no referido cadastro :")
           << QString(64, QLatin1Char('_')) << QString()
           << QStringLiteral("CPF").leftJustified(17) + QStringLiteral("NOME").leftJustified(50) +
                  QStringLiteral("OBS")
           << QString();
}

bool CorrigeVinculosTabela(TdmMain& dm, const QString& tabela, CorrecaoVinculos& estado)
{
    const QString nome = tabela.toLower();
    // The name is placed into the SQL text, where a parameter cannot stand, so only these two
    // tables are accepted, in upper or lower case.
    if (nome != QLatin1String("lmorv038") && nome != QLatin1String("lmorv047")) {
        GravaLogErro(QStringLiteral("uDmMov - CorrigeVinculosTabela - 001 - Tabela inválida: ") + tabela);
        return false;
    }
    const QString obs = nome == QLatin1String("lmorv038") ? QStringLiteral("Equipe")
                                                          : QStringLiteral("Residência Terapêutica");
    db::Transaction& t = dm.TransacaoEscrita();
    // The pass does not begin a transaction itself; without an active one it stops before touching
    // any row.
    if (!t.active()) {
        GravaLogErro(QStringLiteral("uDmMov - CorrigeVinculosTabela - 002 - Nenhuma transação de gravação ativa"));
        return false;
    }
    try {
        // The rows as they stand when the pass begins.
        QList<QList<db::Value>> referencias;
        {
            db::Query q(t);
            // In key order, so the report lists the rows the same way each run.
            q.prepare(QStringLiteral("select %1 from %2 order by %3")
                          .arg(QLatin1String(kReferencia), nome, schema::table(nome)->primaryKey.join(", ")));
            q.execute();
            while (q.next())
                referencias << QList<db::Value>{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)};
        }
        // Every row that carries the same (stale) reference is repaired at once.
        const QString ondeReferencia = QStringLiteral(
            " where unidade_id is not distinct from ? and prof_id is not distinct from ?"
            "   and cod_cbo is not distinct from ? and ind_vinc is not distinct from ?"
            "   and tp_puv_nao_puv is not distinct from ?");
        for (const QList<db::Value>& r : referencias) {
            // A plain "=" is never true for null, so a reference with a null column always counts
            // as stale. If only ind_vinc is null, the first step can still find the bond and fill
            // it in.
            const qint64 iguais = db::Query::scalar(t, QStringLiteral("select count(*) from lmorv021 where"
                                                                      " unidade_id = ? and prof_id = ? and cod_cbo = ?"
                                                                      " and ind_vinc = ? and tp_puv_nao_puv = ?"),
                                                    r)
                                      .toInt64();
            if (iguais > 0)
                continue;
            bool corrigido = false;
            for (const Passo& p : kPassos) {
                const QList<db::Value> chaves = chavesDoPasso(r, p.iguais);
                const QString onde = QString::fromLatin1(p.contagem);
                // Zero matches give nothing to copy and several would be a guess. Once a step
                // finds two or more, the looser ones find at least as many, so such a row ends in
                // the report.
                if (db::Query::scalar(t, "select count(*) from lmorv021 where " + onde, chaves).toInt64() != 1)
                    continue;
                db::Query b(t);
                b.prepare(QStringLiteral("select ind_vinc, tp_puv_nao_puv, cod_cbo from lmorv021 where ") + onde);
                for (int i = 0; i < chaves.size(); ++i)
                    b.bind(i, chaves.at(i));
                b.execute();
                // Relies on the count of one just above, so the result of next() is not tested.
                b.next();
                const db::Value indVinc = b.value(0), tpPuv = b.value(1), cbo = b.value(2);
                b.close();
                // The copied columns first, then the reference as selected.
                QList<db::Value> valores = {indVinc};
                QString sets = QStringLiteral("ind_vinc = ?");
                // The fewer columns were compared, the more are copied. The order of `valores`
                // must follow `sets`: with 2 equal columns there are three new values, then the
                // five of the old reference for the where clause.
                if (p.iguais <= 3) {
                    sets += QStringLiteral(", tp_puv_nao_puv = ?");
                    valores << tpPuv;
                }
                if (p.iguais <= 2) {
                    sets += QStringLiteral(", cod_cbo = ?");
                    valores << cbo;
                }
                // "is not distinct from" treats null as equal to null, so references with null
                // columns are updated too. When the same stale reference comes up again in the
                // list, this update finds no row left, yet the reference still counts as repaired.
                db::Query::exec(t, QStringLiteral("update %1 set %2").arg(nome, sets) + ondeReferencia,
                                valores + r);
                corrigido = true;
                break;
            }
            if (corrigido)
                continue;
            // Counted per row: two rows with the same unrepairable reference give two report
            // lines.
            ++estado.naoCorrigidos;
            db::Query p(t);
            p.prepare(QStringLiteral("select cpf_prof, nome_prof from lmorv018 where prof_id = ?"));
            p.bind(0, r.at(1));
            p.execute();
            QString cpf, nomeProf;
            // A professional missing from lmorv018 still gets a line, with CPF and name left
            // empty.
            if (p.next()) {
                cpf = p.value(0).toString();
                nomeProf = p.value(1).toString();
            }
            estado.linhas << cpf + QString(6, QLatin1Char(' ')) +
                                 CompletaTexto(nomeProf, 45, QStringLiteral("D"), QStringLiteral(" ")) +
                                 QString(5, QLatin1Char(' ')) + obs;
        }
    } catch (const db::DbError& e) {
        // Lines and counts already added to `estado` stay as they are, and it is up to the caller
        // to roll back.
        GravaLogErro(QStringLiteral("uDmMov - CorrigeVinculosTabela - 003 - ") + e.message());
        return false;
    }
    return true;
}

bool GravaRelatorioVinculos(const QStringList& linhas, const QString& caminho)
{
    QByteArray bytes;
    for (const QString& l : linhas)
        bytes += sys::toCp1252(l) + "\r\n";
    bytes += "\r\n";
    QSaveFile f(caminho);
    // The size comparison catches a short write, and commit() is tested as well because the file
    // takes its final name only there.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        GravaLogErro(QStringLiteral("uDmMov - CorrigeVinculosProfissionais - 001 - ") + f.errorString() +
                     QStringLiteral(" : ") + caminho);
        return false;
    }
    return true;
}

int CorrigeVinculosProfissionais(TdmMain& dm, bool relatorio, const AbreDocumento& abre)
{
    CorrecaoVinculos estado;
    // Both results are stored before they are combined, so the second table is processed even when
    // the first pass failed.
    const bool ok038 = CorrigeVinculosTabela(dm, QStringLiteral("LMORV038"), estado);
    const bool ok047 = CorrigeVinculosTabela(dm, QStringLiteral("LMORV047"), estado);
    // Also reached after a failed pass, with the rows found up to then.
    if (relatorio && estado.naoCorrigidos > 0) {
        const QString caminho = sys::programFolder() + QStringLiteral("ProfNaoCorrigidos.txt");
        if (GravaRelatorioVinculos(estado.linhas, caminho)) {
            QString erro;
            // An empty `abre` falls back to the desktop. Failing to open the file only shows a
            // message; the returned count stays the same.
            const bool aberto = abre ? abre(caminho, &erro) : sys::openDocument(caminho, &erro);
            if (!aberto)
                userMessages().mensagemSimples(QStringLiteral("Erro ao iniciar o Bloco de Notas."));
        }
    }
    return ok038 && ok047 ? estado.naoCorrigidos : -1;
}
