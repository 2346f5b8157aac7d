#include "records/marca_gravacao.h"

#include "platform/db/db_error.h"
#include "platform/db/query.h"

#include <QDateTime>

namespace records {

namespace {

const QString kFormatoMomento = QStringLiteral("yyyyMMddhhmmsszzz");

}  // namespace

QString NovaMarcaGravacao(const QString& estacao)
{
    // Written, read and compared in the same form: trimmed.
    return (estacao.trimmed() + QLatin1Char(' ') + QDateTime::currentDateTime().toString(kFormatoMomento)).trimmed();
}

QString DescreveMarcaGravacao(const QString& marca)
{
    const QStringList partes = marca.trimmed().split(QLatin1Char(' '));
    if (partes.size() != 2 || partes.at(0).isEmpty())
        return {};
    const QDateTime momento = QDateTime::fromString(partes.at(1), kFormatoMomento);
    if (!momento.isValid())
        return {};
    return QStringLiteral("estação %1 em %2").arg(partes.at(0), momento.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
}

Reserva ReservaParaGravar(db::Transaction& t, const char* tabela, const char* colunaChave, const QString& chave,
                          const QString& marcaLida, const QString& novaMarca, QString& marcaAtual)
{
    marcaAtual.clear();
    const QString tab = QLatin1String(tabela);
    const QString col = QLatin1String(colunaChave);
    try {
        db::Query troca(t);
        // Blanks around a stored mark are no part of it (an earlier
        // version wrote one before the moment when it had no workstation id).
        troca.prepare(QStringLiteral("update %1 set nmusuarioemuso = ? where %2 = ?"
                                     " and trim(coalesce(nmusuarioemuso, '')) = ?")
                          .arg(tab, col));
        troca.bind(0, novaMarca.trimmed());
        troca.bind(1, chave);
        troca.bind(2, marcaLida.trimmed());
        troca.execute();
        if (troca.rowsAffected() > 0)
            return Reserva::Reservada;
    } catch (const db::DbError& e) {
        // Another save holds the row (no-wait transactions): it is being
        // saved elsewhere right now.
        if (e.hasGds(db::gds::lockConflict) || e.hasGds(db::gds::updateConflict) || e.hasGds(db::gds::deadlock))
            return Reserva::Alterada;
        throw;
    }
    db::Query atual(t);
    atual.prepare(QStringLiteral("select nmusuarioemuso from %1 where %2 = ?").arg(tab, col));
    atual.bind(0, chave);
    atual.execute();
    if (!atual.next())
        return Reserva::Ausente;
    marcaAtual = atual.value(0).isNull() ? QString() : atual.value(0).toString().trimmed();
    return Reserva::Alterada;
}

}  // namespace records
