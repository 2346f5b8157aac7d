// TdmMain: the first competence of the register. The databases of a new
// installation hold none (KUVEHIST is empty), and the exports, the
// protocol and the ends of bonds take theirs from it: the month before
// today opens it, at the first start as after a restore or an upgrade.
#include "foundation/dm_main.h"

#include "foundation/date_functions.h"
#include "foundation/error_log.h"
#include "foundation/program_version.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"

#include <QThread>

namespace {

// How often, and how long apart, a start waits for another workstation
// that is writing the first competence at the same moment.
constexpr int kTentativas = 50;
constexpr int kEsperaMs = 100;

bool conflito(const db::DbError& e)
{
    return e.hasGds(db::gds::lockConflict) || e.hasGds(db::gds::deadlock) || e.hasGds(db::gds::updateConflict);
}

}  // namespace

void TdmMain::insereCompetenciaInicial(db::Transaction& t, const QDate& hoje)
{
    if (db::Query::scalar(t, QStringLiteral("select count(*) as qtd from kuvehist")).toInt() == 0)
        db::Query::exec(t, QStringLiteral("insert into kuvehist (competencia, dt_geracao, usuario) values (?, null, null)"),
                        {CompetenciaAnterior(hoje)});
}

bool TdmMain::AbreCompetenciaInicial(const QDate& hoje)
{
    for (int tentativa = 1;; ++tentativa) {
        QString usuario;
        if (!IniciaTransacao(usuario)) {
            GravaLogErro(QStringLiteral("uDmMain - AbreCompetenciaInicial - 001 - ") + m_ultimoErro);
            return false;
        }
        try {
            db::Transaction& t = TransacaoEscrita();
            if (db::Query::scalar(t, QStringLiteral("select count(*) from kuvehist")).toInt() > 0) {
                FinalizaTransacao(true);
                return true;
            }
            // The version row is locked first: of several workstations
            // starting at once, one writes the competence and the others,
            // refused the lock meanwhile, try again and find it.
            const QString versao =
                db::Query::scalar(t, QStringLiteral("select versao from cmorv000 with lock")).toString().trimmed();
            // A database of an earlier version gets its competence when the
            // upgrade brings it to this one.
            if (versao == QLatin1String(kVersaoPrograma))
                insereCompetenciaInicial(t, hoje);
            FinalizaTransacao(true);
            return true;
        } catch (const db::DbError& e) {
            FinalizaTransacao(false);
            if (conflito(e) && tentativa < kTentativas) {
                QThread::msleep(kEsperaMs);
                continue;
            }
            GravaLogErro(QStringLiteral("uDmMain - AbreCompetenciaInicial - 002 - ") + e.message());
            return false;
        }
    }
}
