// TdmMov: the competence close. For each versioned register table the rows
// that take part are compared with their open versions in the history
// database: a row without one gets one, a changed row has its version ended
// and a new one opened, and open versions no row met are ended. Then the
// journalled deletions end their versions, the journal is emptied, KUVEHIST
// records the closed competence and opens the next, and the establishments'
// status marks are set for it. A backup comes first and any failure after
// it brings it back.
#include "foundation/date_functions.h"
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "foundation/progress_sink.h"
#include "movement/dm_mov.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "upgrade/data_repairs.h"

#include <QDate>
#include <QDateTime>

using versoes::Linha;
using versoes::TabelaVersionada;

namespace {

// Establishments validated since the last close and not marked "1".
const QString kValidados =
    QStringLiteral("select unidade_id from lmorv004 where dt_validacao > ? and statusmov <> '1'");

QString selecao(const TabelaVersionada& t)
{
    switch (t.selecao) {
    case versoes::Selecao::TabelaInteira:
        return QStringLiteral("select * from ") + t.nome;
    case versoes::Selecao::Profissionais:
        return QStringLiteral("select distinct p.* from lmorv018 p where p.prof_id in"
                              " (select v.prof_id from lmorv021 v where v.unidade_id in (") +
               kValidados + QStringLiteral("))");
    case versoes::Selecao::PorEstabelecimento:
        break;
    }
    return QStringLiteral("select * from %1 where unidade_id in (%2)").arg(t.nome, kValidados);
}

void legenda(ProgressSink* p, const QString& texto)
{
    MostraEtapa(p, texto);
}

}  // namespace

bool TdmMov::FechaCompetencia(ProgressSink* etapa, ProgressSink* detalhe)
{
    m_erroFechamento = false;
    const auto termina = [&](bool resultado) {
        legenda(etapa, QString());
        legenda(detalhe, QString());
        return resultado;
    };

    // The competences must be known before anything is written. A version
    // ended here ends with the reference and its successor starts with the
    // closing competence: the reference must come before it, or two versions
    // of one row would both hold a month.
    QString c, r;
    m_dm.RetornaCompetencia(c);
    m_dm.RetornaDataReferencia(r);
    if (!versoes::competenciaValida(c) || !versoes::competenciaValida(r)) {
        GravaLogErro(QStringLiteral("uDmMov - FechaCompetencia - competência inválida: \"%1\", referência \"%2\"")
                         .arg(c, r));
        m_erroFechamento = true;
        return termina(false);
    }
    if (r >= c) {
        GravaLogErro(QStringLiteral("uDmMov - FechaCompetencia - a referência \"%1\" não é anterior à competência \"%2\"")
                         .arg(r, c));
        m_erroFechamento = true;
        return termina(false);
    }
    m_competenciaFechamento = c;
    m_referenciaFechamento = r;
    const QString n = versoes::proximaCompetencia(c);

    // The last close's moment and the newest competence (the archive's name).
    QDateTime ultimo(QDate(2000, 1, 1), QTime(0, 0, 0));
    QString recente;
    try {
        db::Transaction& leitura = m_dm.ibtConsultas();
        if (!leitura.active())
            leitura.start();
        // dt_geracao is a timestamp: a closed competence is one that has it.
        const db::Value v = db::Query::scalar(
            leitura, QStringLiteral("select first 1 dt_geracao from kuvehist where dt_geracao is not null"
                                    " order by competencia desc"));
        if (!v.isNull()) {
            ultimo = v.toDateTime();
            ultimo.setTime(QTime(ultimo.time().hour(), ultimo.time().minute(), ultimo.time().second()));
        }
        recente = db::Query::scalar(leitura, QStringLiteral("select max(competencia) from kuvehist"))
                      .toString()
                      .trimmed();
        leitura.commit();
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uDmMov - FechaCompetencia - KUVEHIST - ") + e.message());
        m_erroFechamento = true;
        return termina(false);
    }

    QString pasta;
    m_dm.RetornaPastaBackup(pasta);
    m_arquivoFechamento = pasta + QStringLiteral("GKUVE_Compet_") + (recente.isEmpty() ? c : recente) +
                          QStringLiteral(".zip");
    legenda(etapa, QStringLiteral("Aguarde, fazendo backup da base atual : ") + m_arquivoFechamento);
    // A close of the same competence again keeps the first one's archive:
    // this one may get another name, which a failure below restores.
    QString gravado;
    if (!m_dm.Backup(m_arquivoFechamento, nullptr, nullptr, &gravado)) {
        m_erroFechamento = true;
        return termina(false);
    }
    m_arquivoFechamento = gravado;

    legenda(etapa, QStringLiteral("Gravando histórico competência %1/%2").arg(c.mid(4, 2), c.left(4)));
    const QDateTime marca = ultimo;
    try {
        m_dm.SetaModoHistorico(false);
        db::Transaction& leitura = m_dm.ibtConsultas();
        if (!leitura.active())
            leitura.start();

        for (const TabelaVersionada& t : versoes::tabelas()) {
            if (m_erroFechamento)
                break;
            m_dm.SetaModoHistorico(true);
            QString usuario;
            if (!m_dm.IniciaTransacao(usuario))
                throw db::DbError(QStringLiteral("transação do histórico não iniciada"));
            LimpaStatusHistorico(t.nome);
            if (detalhe)
                detalhe->hideGauge();
            legenda(detalhe, t.nome + QStringLiteral(" - Selecionando registros"));

            QList<Linha> linhas;
            try {
                db::Query q(leitura);
                q.prepare(selecao(t));
                if (q.parameterCount() > 0)
                    q.bind(0, db::Value(marca));
                q.execute();
                while (q.next()) {
                    Linha linha;
                    for (int i = 0; i < q.columnCount(); ++i)
                        linha.insert(q.column(i).name.toUpper(), q.value(i));
                    linhas << linha;
                }
            } catch (const db::DbError& e) {
                GravaLogErro(QStringLiteral("uDmMov 01365 ") + e.message());
                m_erroFechamento = true;
                linhas.clear();
            }

            const int total = int(linhas.size());
            int ultimaPosicao = -1;
            for (int k = 0; k < total; ++k) {
                const int posicao = qRound((k + 1) * 100.0 / total);
                if (posicao != ultimaPosicao && detalhe) {
                    ultimaPosicao = posicao;
                    detalhe->setGauge(posicao, 100);
                    legenda(detalhe, QStringLiteral("%1 - %2%").arg(t.nome).arg(posicao));
                }
                const Linha& atual = linhas.at(k);
                Linha versao;
                if (!ExisteVersaoAberta(t.nome, atual, versao)) {
                    AbreCompetencia(t.nome, atual);
                } else if (versoes::RegistroAlterado(t.nome, atual, versao)) {
                    EncerraCompetencia(t.nome, atual);
                    AbreCompetencia(t.nome, atual);
                }
            }
            if (detalhe)
                detalhe->setGauge(0, 100);
            // With nothing selected no version of the table is ended.
            if (total > 0)
                EncerraNaoEncontrados(t.nome);
            m_dm.FinalizaTransacao(true);
            liberaComandosVersao();
        }

        // The journalled deletions end their versions with the closing
        // competence; then the journal is emptied.
        if (detalhe)
            detalhe->hideGauge();
        legenda(detalhe, QStringLiteral("Aguarde - Selecionando registros"));
        m_dm.SetaModoHistorico(true);
        QString usuario;
        if (!m_dm.IniciaTransacao(usuario))
            throw db::DbError(QStringLiteral("transação do histórico não iniciada"));
        QList<QPair<QString, QStringList>> diario;
        {
            db::Transaction& leituraHist = m_dm.ibtHistoricoCons();
            if (!leituraHist.active())
                leituraHist.start();
            db::Query q(leituraHist);
            q.prepare(QStringLiteral("select no_tabela, comp_chv1, comp_chv2, comp_chv3, comp_chv4, comp_chv5,"
                                     " comp_chv6, comp_chv7 from lmorv042"));
            q.execute();
            while (q.next()) {
                QStringList valores;
                for (int i = 1; i <= 7; ++i)
                    valores << q.value(i).toString();
                diario.append({q.value(0).toString(), valores});
            }
        }
        for (int k = 0; k < diario.size(); ++k) {
            legenda(detalhe, QStringLiteral("Processando exclusões - %1%").arg(qRound((k + 1) * 100.0 / diario.size())));
            ProcessaExclusoesHistorico(diario.at(k).first, diario.at(k).second);
        }
        try {
            db::Query::exec(m_dm.ibtHistoricoUpd(), QStringLiteral("delete from lmorv042"));
        } catch (const db::DbError& e) {
            GravaLogErro(QStringLiteral("uDmMov 01374 ") + e.message());
            m_erroFechamento = true;
        }
        m_dm.FinalizaTransacao(true);

        // KUVEHIST: the closed competence is stamped, the next one opened.
        m_dm.SetaModoHistorico(false);
        if (!m_dm.IniciaTransacao(usuario))
            throw db::DbError(QStringLiteral("transação da base principal não iniciada"));
        const QDateTime agora = QDateTime::currentDateTime();
        const QDateTime carimbo(agora.date(), QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
        try {
            db::Query::exec(m_dm.ibtUpdates(),
                            QStringLiteral("update kuvehist set dt_geracao = ?, usuario = ? where competencia = ?"),
                            {db::Value(carimbo), m_dm.RetornaUsuario(), c});
        } catch (const db::DbError& e) {
            GravaLogErro(QStringLiteral("uDmMov 01388 ") + e.message());
            m_erroFechamento = true;
        }
        try {
            db::Query::exec(m_dm.ibtUpdates(), QStringLiteral("insert into kuvehist (competencia) values (?)"), {n});
        } catch (const db::DbError& e) {
            GravaLogErro(QStringLiteral("uDmMov 01396 ") + e.message());
            m_erroFechamento = true;
        }
        m_dm.FinalizaTransacao(true);

        // Status marks for the new competence; not a failure of the close.
        m_dm.GravaStatusMovEstabelecimentos(QStringLiteral("1"), false, false);
        m_dm.GravaStatusMovEstabelecimentos(QStringLiteral("2"), true, false);
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uDmMov - FechaCompetencia - ") + e.message());
        m_erroFechamento = true;
        try {
            m_dm.FinalizaTransacao(false);
        } catch (const db::DbError&) {
        }
    }
    liberaComandosVersao();
    m_dm.SetaModoHistorico(false);

    if (m_erroFechamento) {
        QString erro;
        if (!m_dm.RestauraBackup(m_arquivoFechamento, erro, false))
            GravaLogErro(QStringLiteral("uDmMov - FechaCompetencia - restauração - ") + erro);
    } else {
        CorrigeHistoricoVinculos(m_dm);
    }
    return termina(!m_erroFechamento);
}

QString TdmMov::CompetenciaAberta()
{
    try {
        db::Transaction& leitura = m_dm.ibtConsultas();
        if (!leitura.active())
            leitura.start();
        return db::Query::scalar(leitura, QStringLiteral("select first 1 competencia from kuvehist"
                                                         " where dt_geracao is null order by competencia"))
            .toString()
            .trimmed();
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uDmMov - CompetenciaAberta - ") + e.message());
        return QString();
    }
}
