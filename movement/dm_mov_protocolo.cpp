// TdmMov: the export protocol. Its lines are gathered in the work table
// TRMORV09 (group code and two texts), read back in order and handed to the
// installed protocol report, which saves the prepared pages.
#include "movement/dm_mov.h"

#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "movement/export_sql.h"
#include "movement/protocolo_exportacao.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"

#include <QDate>
#include <QDir>

using exportacao::ativo;
using exportacao::filtroMovimento;
using exportacao::selecionado;

namespace {

// Null becomes an empty text and padding of fixed-width columns is cut, so the comparisons with
// codes such as "1" below hold.
QString texto(const db::Value& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// Joins two neighbouring columns, code first, so a query using it must select them side by side. A
// null name leaves the code followed by the dash.
QString kuveNome(const db::Query& q, int primeira = 0)
{
    return texto(q.value(primeira)) + QStringLiteral(" - ") + texto(q.value(primeira + 1));
}

// The kind of selection named by the first header line.
QString tipoSelecao(const TInfoExport& info)
{
    // tp_selecao is tested before fl_opcao and wins: "E" together with "M" gives Estabelecimento,
    // not Movimento.
    if (info.tp_selecao == QLatin1String("G"))
        return QStringLiteral("Gestor Mapeado");
    if (info.tp_selecao == QLatin1String("E"))
        return QStringLiteral("Estabelecimento");
    if (info.fl_opcao == QLatin1String("M"))
        return QStringLiteral("Movimento");
    if (info.fl_opcao == QLatin1String("S"))
        return QStringLiteral("Seleção");
    if (info.fl_opcao == QLatin1String("T"))
        return QStringLiteral("Todos");
    // An unknown combination leaves the header line with its label and no kind.
    return {};
}

}  // namespace

// Returns the path of the saved report, or an empty text with erro set. The lines pass through
// TRMORV09 so that the database sorts what several queries gathered. Nothing is committed or
// rolled back here; the transaction stays with whoever controls it.
QString TdmMov::GeraProtocolo(const TInfoExport& info, const QString& pasta, bool destinoSuperior, QString& erro)
{
    erro.clear();
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("exp_") + info.texto_11 + QStringLiteral(".qrp"));
    const QString competencia = competenciaAtual();
    const bool simplificado = m_dm.Simplificado();
    db::Transaction& t = m_dm.TransacaoEscrita();

    protocolo::Dados dados;
    try {
        // The read-back below has no filter, so rows left from an earlier run would be printed in
        // this protocol.
        db::Query::exec(t, "delete from trmorv09");
        db::Query insere(t);
        // Prepared once and executed again for each line with new values.
        insere.prepare("insert into trmorv09 (tipodetalhe, detalhe1, detalhe2) values (?, ?, ?)");
        // The group code decides where a line is printed: groups are ordered by its number.
        auto linha = [&](const char* grupo, const QString& d1, const QString& d2) {
            insere.bind(0, QString::fromLatin1(grupo));
            insere.bind(1, d1);
            insere.bind(2, d2);
            insere.execute();
        };
        // Each call opens its own query, so the callback can run the insert while the rows are
        // still being read.
        auto percorre = [&](const QString& sql, const QList<db::Value>& valores,
                            const std::function<void(const db::Query&)>& porLinha) {
            db::Query q(t);
            q.prepare(sql);
            for (int i = 0; i < valores.size(); ++i)
                q.bind(i, valores.at(i));
            q.execute();
            while (q.next())
                porLinha(q);
        };

        // The simplified mode leaves out groups 1 and 3.
        if (!simplificado) {
            // Excluded establishments, with the date they were last sent.
            const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
            // An establishment may have several rows in the competence; grouping makes one line of
            // them with the latest date.
            percorre("select comp_chv1, no_estab, max(dt_export) from lmorv035 where competencia = ?"
                     " and no_tabela = 'LMORV004' group by comp_chv1, no_estab order by no_estab",
                     {competencia}, [&](const db::Query& q) {
                         // The maximum is null when no row of the group has a date, and then today
                         // stands in. One dated row is enough to have its date printed.
                         const db::Value data = q.value(2);
                         linha("1", kuveNome(q), data.isNull() ? hoje : data.toDate().toString("dd/MM/yyyy"));
                     });
            // Exported teams.
            percorre("select e.kuve, t.cod_area, t.nm_referencia, n.ds_equipe from lmorv037 t"
                     " left join nmorv046 n on n.tp_equipe = t.tp_equipe" +
                         exportacao::equipeDeSelecionado() + filtroMovimento(info.tp_statusmov) +
                         " order by t.nm_referencia",
                     {}, [&](const db::Query& q) {
                         // The left join keeps a team whose type has no description; its second
                         // text is then empty.
                         linha("3", texto(q.value(0)) + " - " + texto(q.value(1)) + " - " + texto(q.value(2)),
                               texto(q.value(3)));
                     });
        }
        if (info.ds_gestor == QLatin1String("VENTRIX")) {
            // What the national export leaves to another management.
            QString sql = QStringLiteral("select e.kuve, e.nome_fanta from lmorv004 e"
                                         " join nmorv005 m on m.cod_mun = e.codmungest where ");
            // With movement "0" just status 2 is listed, otherwise any status but 1. A null status
            // matches neither comparison, so such an establishment is left out.
            sql += info.tp_statusmov == QLatin1String("0") ? "e.statusmov = '2'" : "e.statusmov <> '1'";
            // For a manager other than "1", establishments with an ind_estmun '1' row are listed.
            // For manager "1" those are the ones left out, and one with a '2' row is dropped as
            // well when its municipality has tp_envia_kuve 'N'.
            if (m_gestor.indgestor != QLatin1String("1"))
                sql += " and exists (select 1 from lmorv007 g where g.unidade_id = e.unidade_id and g.ind_estmun = '1')";
            else
                sql += " and not exists (select 1 from lmorv007 g where g.unidade_id = e.unidade_id and g.ind_estmun = '1')"
                       " and not (m.tp_envia_kuve = 'N' and exists (select 1 from lmorv007 g"
                       " where g.unidade_id = e.unidade_id and g.ind_estmun = '2'))";
            percorre(sql, {}, [&](const db::Query& q) { linha("2", kuveNome(q), QString()); });
        }
        // Towards a superior destination the outcome recorded in lmorv055 is printed; otherwise
        // the selected establishments go straight into group 4.
        if (destinoSuperior) {
            percorre("select kuve, nome_fanta, status, nm_arquivo_exp from lmorv055 where competencia = ?"
                     " and cod_mun_gestor = ? and destino = ? order by nome_fanta",
                     {competencia, CodMunGestorControle(), info.tp_selecao}, [&](const db::Query& q) {
                         // Statuses 1, 2 and 3 become groups 4, 5 and 6, and any other status
                         // gives no line. Group 5 also shows the file name stored with the row.
                         const QString status = texto(q.value(2));
                         if (status == QLatin1String("1"))
                             linha("4", kuveNome(q), QString());
                         else if (status == QLatin1String("2"))
                             linha("5", kuveNome(q), texto(q.value(3)));
                         else if (status == QLatin1String("3"))
                             linha("6", kuveNome(q), QString());
                     });
        } else {
            percorre("select e.kuve, e.nome_fanta from lmorv004 e where " + selecionado() + " order by e.nome_fanta", {},
                     [&](const db::Query& q) { linha("4", kuveNome(q), QString()); });
        }

        // The cast sorts codes as numbers, since as text 10 would come before 2. Inside a group
        // the first text decides, and it begins with the kuve code, so the order by name of the
        // gathering queries does not reach the report.
        percorre("select tipodetalhe, detalhe1, detalhe2 from trmorv09"
                 " order by cast(tipodetalhe as integer), detalhe1",
                 {}, [&](const db::Query& q) {
                     const int tipo = texto(q.value(0)).toInt();
                     // A new group opens when the code changes, which works because the rows
                     // arrive sorted: codes 1, 1, 4 give two groups. A code without rows gets no
                     // group.
                     if (dados.grupos.isEmpty() || dados.grupos.last().tipo != tipo)
                         dados.grupos.append(protocolo::Grupo{tipo, {}});
                     dados.grupos.last().linhas.append({texto(q.value(1)), texto(q.value(2))});
                 });
        // The lines now live in dados, so the work table is emptied before the report is made.
        db::Query::exec(t, "delete from trmorv09");
    } catch (const db::DbError& e) {
        // Lines already inserted are not removed on this path; the delete at the start of the next
        // run takes care of them.
        GravaLogErro("uDmMov - GeraProtocolo - 001 - " + e.message());
        erro = QStringLiteral("Erro ao gerar o protocolo de exportação");
        return {};
    }

    QString municipio, uf;
    m_consultas->BuscaNomeUFMunicipio(m_gestor.cod_mun, municipio, uf);
    // The competence is held as year and month, so 202403 is printed as 03/2024.
    const QString competenciaMesAno = competencia.mid(4, 2) + "/" + competencia.left(4);
    dados.simplificado = simplificado;
    // In simplified mode linhaTipo stays empty.
    if (!simplificado)
        dados.linhaTipo = QStringLiteral("Tipo : ") + tipoSelecao(info) + QStringLiteral("    Origem : ") +
                          m_gestor.ds_indgestor + QStringLiteral("   Destino : ") + info.ds_gestor;
    // The moment comes from the export's own m_dataHora, not from the clock at printing.
    dados.linhaDataHora = QStringLiteral("Data e Hora de geração da exportação : ") +
                          m_dataHora.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    dados.linhaArquivo = QStringLiteral("Nome do Arquivo : ") + info.texto_11 + info.texto_13;
    dados.linhaMunicipio = QStringLiteral("Município : ") + m_gestor.cod_mun + QStringLiteral(" - ") + municipio +
                           QStringLiteral(" - ") + m_gestor.sigla_est;
    dados.linhaCompetencia = QStringLiteral("Competência : ") + competenciaMesAno;
    dados.competencia = competenciaMesAno;

    QString erroRelatorio;
    // The report writes the file itself, and its path is returned after this has succeeded.
    if (!protocolo::gerador().Salva(dados, arquivo, erroRelatorio)) {
        GravaLogErro("uDmMov - GeraProtocolo - 002 - " + erroRelatorio);
        erro = QStringLiteral("Erro ao gerar o protocolo de exportação");
        // The report's own reason, when it gives one, follows the general message on a line of its
        // own.
        if (!erroRelatorio.isEmpty())
            erro += QStringLiteral("\r") + erroRelatorio;
        return {};
    }
    return arquivo;
}
