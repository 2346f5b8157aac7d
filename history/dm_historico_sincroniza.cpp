// TdmHistorico: synchronisation of the history database with the register.
// Rows move as typed values from a select on the main database to a
// prepared insert on the history database: no value goes through text.
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "foundation/progress_sink.h"
#include "history/dm_historico.h"
#include "history/versoes.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "schema/catalogue.h"

#include <QDate>
#include <QSet>

namespace {

// Limits under which these two domain tables are completed again.
int limiteRecopia(const QString& tabela)
{
    if (tabela == QLatin1String("NMORV018"))
        return 260;
    if (tabela == QLatin1String("NMORV019"))
        return 66;
    return 0;
}

QString chaveTexto(const db::Query& q, const QList<int>& colunas)
{
    QStringList partes;
    for (int i : colunas)
        partes << versoes::textoComparado(q.value(i));
    return partes.join(QChar(0x1f));
}

qint64 conta(db::Transaction& t, const QString& tabela)
{
    return db::Query::scalar(t, QStringLiteral("select count(*) from ") + tabela).toInt64();
}

void iniciaLeitura(db::Transaction& t)
{
    if (!t.active())
        t.start();
}

// Begins a copy's history write transaction (history mode on); false, with
// history mode off, when it cannot begin.
bool iniciaCopia(TdmMain& dm)
{
    dm.SetaModoHistorico(true);
    QString usuario;
    if (dm.IniciaTransacao(usuario))
        return true;
    GravaLogErro(QStringLiteral("uDmHistorico - transação do histórico não iniciada"));
    dm.SetaModoHistorico(false);
    return false;
}

// Ends a copy's history write transaction: commits it after a copy that
// went through (a failing commit is logged under `rotulo`), rolls it back
// otherwise; history mode is off afterwards.
bool terminaCopia(TdmMain& dm, ProgressSink* progresso, bool ok, const QString& rotulo)
{
    try {
        dm.FinalizaTransacao(ok);
    } catch (const db::DbError& e) {
        GravaLogErro(rotulo + e.message());
        ok = false;
    }
    dm.SetaModoHistorico(false);
    if (ok && progresso)
        progresso->setGauge(100, 100);
    return ok;
}

}  // namespace

QStringList TdmHistorico::TabelasDominio()
{
    QStringList nomes{QStringLiteral("LMORV062")};
    QStringList nacionais;
    for (const schema::Table& t : schema::tables(schema::DatabaseId::History))
        if (!t.versioned && t.name.startsWith(QLatin1String("NMORV")))
            nacionais << t.name;
    nacionais.sort();
    return nomes + nacionais;
}

void TdmHistorico::copiaTabela(const QString& tabela, const QStringList& colunas, const QStringList& colunasCarimbo,
                               const QList<db::Value>& carimbos, const QString& ordem, bool soFaltantes,
                               bool primeiroPorChave)
{
    const schema::Table* historico = schema::table(schema::DatabaseId::History, tabela);
    if (!historico || !schema::table(schema::DatabaseId::Main, tabela))
        throw db::DbError(QStringLiteral("tabela fora do catálogo: ") + tabela);

    // Keys the history table holds already.
    QSet<QString> presentes;
    QList<int> colunasChave;
    if (soFaltantes) {
        const QStringList chave = historico->primaryKey.isEmpty() ? colunas : historico->primaryKey;
        for (const QString& c : chave)
            colunasChave << int(colunas.indexOf(c));
        db::Query h(m_dm.ibtHistoricoUpd());
        h.prepare(QStringLiteral("select %1 from %2").arg(colunas.join(QStringLiteral(", ")), tabela));
        h.execute();
        while (h.next())
            presentes.insert(chaveTexto(h, colunasChave));
    }

    db::Transaction& leitura = m_dm.ibtConsultas();
    iniciaLeitura(leitura);
    db::Query origem(leitura);
    origem.prepare(QStringLiteral("select %1 from %2%3")
                       .arg(colunas.join(QStringLiteral(", ")), tabela,
                            ordem.isEmpty() ? QString() : QStringLiteral(" order by ") + ordem));
    origem.execute();

    const QStringList todas = colunas + colunasCarimbo;
    QStringList marcas;
    for (int i = 0; i < todas.size(); ++i)
        marcas << QStringLiteral("?");
    db::Query destino(m_dm.ibtHistoricoUpd());
    destino.prepare(QStringLiteral("insert into %1 (%2) values (%3)")
                        .arg(tabela, todas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));

    QString anterior;
    bool primeira = true;
    while (origem.next()) {
        if (primeiroPorChave) {
            const QString chave = versoes::textoComparado(origem.value(0));
            if (!primeira && chave == anterior)
                continue;
            anterior = chave;
            primeira = false;
        }
        if (soFaltantes && presentes.contains(chaveTexto(origem, colunasChave)))
            continue;
        for (int i = 0; i < colunas.size(); ++i)
            destino.bind(i, origem.value(i));
        for (int i = 0; i < carimbos.size(); ++i)
            destino.bind(int(colunas.size()) + i, carimbos.at(i));
        destino.execute();
    }
}

bool TdmHistorico::CopiaTabelasDominio(ProgressSink* progresso)
{
    const QStringList tabelas = TabelasDominio();
    if (!iniciaCopia(m_dm))
        return false;
    int copiadas = 0;
    for (const QString& tabela : tabelas) {
        QString etapa = QStringLiteral("1421 ");
        try {
            const qint64 total = conta(m_dm.ibtHistoricoUpd(), tabela);
            const int limite = limiteRecopia(tabela);
            if (total > limite)
                continue;
            MostraEtapa(progresso, QStringLiteral("Selecionando registros - ") + tabela);
            const QStringList colunas = schema::table(schema::DatabaseId::History, tabela)->columnNames();
            MostraEtapa(progresso, QStringLiteral("Gravando histórico - ") + tabela);
            etapa = QStringLiteral("1440 ");
            // A table partly filled is completed: rows it holds stay.
            copiaTabela(tabela, colunas, {}, {}, QString(), total > 0, false);
            m_dm.ibtHistoricoUpd().commitRetaining();
        } catch (const db::DbError& e) {
            GravaLogErro(QStringLiteral("uDmHistorico ") + etapa + tabela + QStringLiteral("\r") + e.message());
            return terminaCopia(m_dm, nullptr, false, QString());
        }
        ++copiadas;
        if (progresso)
            progresso->setGauge(qRound(copiadas * 100.0 / tabelas.size()), 100);
    }
    return terminaCopia(m_dm, progresso, true, QStringLiteral("uDmHistorico 1440 "));
}

bool TdmHistorico::CopiaBaseParaHistorico(ProgressSink* progresso, const QString& competencia)
{
    const QList<db::Value> carimbos{competencia, versoes::kAberta, db::Value(QDate::currentDate())};
    const QStringList colunasCarimbo{QStringLiteral("CMPT_INI"), QStringLiteral("CMPT_FIM"), QStringLiteral("DT_HIST")};
    if (!iniciaCopia(m_dm))
        return false;
    int copiadas = 0;
    const auto& tabelas = versoes::tabelas();
    for (const versoes::TabelaVersionada& t : tabelas) {
        MostraEtapa(progresso, QStringLiteral("Selecionando registros - ") + t.nome);
        // The main table's columns that its versions carry (the export mark
        // STATUS among them where the table has it).
        const schema::Table* principal = schema::table(schema::DatabaseId::Main, t.nome);
        QStringList colunas;
        for (const QString& c : schema::table(schema::DatabaseId::History, t.nome)->columnNames())
            if (!colunasCarimbo.contains(c) && principal && principal->column(c))
                colunas << c;
        MostraEtapa(progresso, QStringLiteral("Gravando histórico - ") + t.nome);
        const bool profissionais = t.nome == QLatin1String("LMORV018");
        try {
            copiaTabela(t.nome, colunas, colunasCarimbo, carimbos,
                        profissionais ? QStringLiteral("PROF_ID") : QString(), false, profissionais);
            // Differentiated hours without the other hours count as none.
            if (t.nome == QLatin1String("LMORV043"))
                db::Query::exec(m_dm.ibtHistoricoUpd(),
                                QStringLiteral("update lmorv043 set cghoraoutr = 0 where cghoraoutr is null"
                                               " and cmpt_ini = ? and cmpt_fim = ?"),
                                {competencia, versoes::kAberta});
            m_dm.ibtHistoricoUpd().commitRetaining();
        } catch (const db::DbError& e) {
            GravaLogErro(QStringLiteral("uDmHistorico 2698 ") + t.nome + QStringLiteral("\r") + e.message());
            return terminaCopia(m_dm, nullptr, false, QString());
        }
        ++copiadas;
        if (progresso)
            progresso->setGauge(qRound(copiadas * 100.0 / tabelas.size()), 100);
    }
    return terminaCopia(m_dm, progresso, true, QStringLiteral("uDmHistorico 2698 "));
}

bool TdmHistorico::SincronizaHistorico(ProgressSink* progresso)
{
    bool ok = true;
    try {
        db::Transaction& leitura = m_dm.ibtConsultas();
        iniciaLeitura(leitura);
        const bool semEstabelecimentos = conta(leitura, QStringLiteral("LMORV004")) == 0;
        if (semEstabelecimentos) {
            MostraEtapa(progresso, QStringLiteral("Aguarde : Criando chaves primárias..."));
            ok = m_dm.ExcluiChavesEstrangeiras() && m_dm.ExcluiChavesPrimarias() && m_dm.CriaChavesPrimarias();
            MostraEtapa(progresso, QStringLiteral("Aguarde : Criando chaves de referência..."));
            ok = ok && m_dm.CriaChavesEstrangeiras();
            MostraEtapa(progresso, QStringLiteral("Aguarde : Criando índices..."));
            ok = ok && m_dm.RecriaIndices();
            MostraEtapa(progresso, QStringLiteral("Aguarde : Criando chaves primárias - histórico..."));
            ok = ok && m_dm.RecriaChavesPrimariasHist();
            MostraEtapa(progresso, QStringLiteral("Aguarde : Criando índices - histórico..."));
            ok = ok && m_dm.RecriaIndicesHist();
        }
        if (!ok)
            return false;

        iniciaLeitura(leitura);
        const bool principalComEstab = conta(leitura, QStringLiteral("LMORV004")) > 0;
        leitura.commit();
        db::Transaction& leituraHist = m_dm.ibtHistoricoCons();
        iniciaLeitura(leituraHist);
        const bool historicoComEstab = conta(leituraHist, QStringLiteral("LMORV004")) > 0;
        leituraHist.commit();

        if (!CopiaTabelasDominio(progresso))
            return false;
        if (!principalComEstab || historicoComEstab)
            return true;

        // The open competence, or the month before this one.
        iniciaLeitura(leitura);
        QString competencia = db::Query::scalar(leitura, QStringLiteral("select first 1 competencia from kuvehist"
                                                                        " where dt_geracao is null order by competencia"))
                                  .toString()
                                  .trimmed();
        leitura.commit();
        if (competencia.isEmpty())
            competencia = versoes::competenciaAnterior(QDate::currentDate());
        return CopiaBaseParaHistorico(progresso, competencia);
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uDmHistorico - SincronizaHistorico - 001 - ") + e.message());
        m_dm.SetaModoHistorico(false);
        return false;
    }
}
