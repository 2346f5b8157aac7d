// TdmMov: the selection of an export. It marks with status "1" the
// establishments, professionals, bonds and maintainers that the export
// carries; the packets, the status marks and the protocol read those marks.
#include "movement/dm_mov.h"

#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "foundation/progress_sink.h"
#include "history/write_scope.h"
#include "movement/export_sql.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "schema/build/column_value.h"
#include "schema/catalogue.h"

#include <QRegularExpression>

using exportacao::ativo;

namespace {

// The three kinds of management of an establishment, from its LMORV007 rows
// ("1" state, "2" municipal).
QString gestao(const QString& ind, bool existe)
{
    // The kind and the optional "not" are filled in by one arg call, so gestao("2", false) yields
    // " and not exists (...)" with g.ind_estmun = '2'. The text binds no parameter and relies on
    // the outer query naming lmorv004 as e.
    return QStringLiteral(" and %1 exists (select 1 from lmorv007 g where g.unidade_id = e.unidade_id"
                          " and g.ind_estmun = '%2')")
        .arg(existe ? QString() : QStringLiteral("not"), ind);
}

// Turns one filter character into a pair of conditions: '1' asks for a state row and no municipal
// row, '2' for the reverse. Any other character, '3' included, asks for both rows.
QString condicaoFiltro(QChar c)
{
    if (c == QLatin1Char('1'))
        return gestao("1", true) + gestao("2", false);
    if (c == QLatin1Char('2'))
        return gestao("2", true) + gestao("1", false);
    return gestao("1", true) + gestao("2", true);
}

// Restriction to the view of a code line (search type "M": its
// municipalities, "E": its establishments).
QString restricaoVisao(const QString& tipoPesquisa)
{
    // Each restriction holds one "?", while any other search type gives an empty text with none. A
    // caller must add the view code to its values exactly when the result is not empty, or the
    // later parameters shift.
    if (tipoPesquisa == QLatin1String("M"))
        return QStringLiteral(" and e.codmungest in (select cod_compos from gmorv002 where cod_visao = ?)");
    if (tipoPesquisa == QLatin1String("E"))
        return QStringLiteral(" and e.unidade_id in (select cod_compos from gmorv002 where cod_visao = ?)");
    return {};
}

// True for the manager levels that SelecionaEstabelecimentos confines to the manager's own
// municipality.
bool nivelMunicipal(const QString& nivel)
{
    return nivel == QLatin1String("3") || nivel == QLatin1String("7") || nivel == QLatin1String("8") ||
           nivel == QLatin1String("0");
}

// Converts the text by the catalogue definition of LMORV004.DATA_ATU, which is looked up once and
// kept. The caller runs it inside a try for db::DbError and gives up the selection if the
// conversion throws.
db::Value dataAtu(const QString& texto)
{
    static const schema::Column* coluna = schema::table("LMORV004")->column("DATA_ATU");
    return schema::columnValue(*coluna, texto);
}

}  // namespace

// Reads in a read-only transaction of its own, apart from the write transaction that the selection
// holds. An unknown view, a null type and a database error all come back as an empty text; only
// the error leaves a log entry.
QString TdmMov::BuscaTipoPesquisaVisao(const QString& codVisao)
{
    try {
        db::TransactionOptions leitura;
        leitura.readOnly = true;
        db::Transaction t(m_dm.ibDbMain(), leitura);
        t.start();
        const db::Value v = db::Query::scalar(t,
                                              "select n.tp_pesq from nmorv035 n join gmorv001 g on g.tp_visao = n.tp_visao"
                                              " where g.cod_visao = ?",
                                              {codVisao});
        return v.isNull() ? QString() : v.toString().trimmed();
    } catch (const db::DbError& e) {
        GravaLogErro("uDmMov 003 " + e.message());
        return {};
    }
}

// Clears the marks in the same tables that SelecionaEstabelecimentos marks, so that an earlier
// export cannot leak into the next one. Rows whose status is already null are left untouched. Pass
// true when the write transaction is already open, as SelecionaEstabelecimentos does.
bool TdmMov::LimpaSelecaoExportacao(bool emTransacao)
{
    return runWrite(m_dm, emTransacao, QStringLiteral("uDmMov 005 "), [](db::Transaction& t) {
        for (const char* tabela : {"lmorv004", "lmorv018", "lmorv021", "lmorv005"})
            db::Query::exec(t, QStringLiteral("update %1 set status = null where status is not null").arg(tabela));
    });
}

// Fills infogestao with the ids of one input line's establishments that have the wanted management
// kinds; SelecionaEstabelecimentos then reads the table as a subquery. It writes through
// TransacaoEscrita without starting or ending it, so the caller must hold that transaction. An
// establishment without a non-null ind_estmun in lmorv007 is never taken.
bool TdmMov::GravaInfoGestao(const QString& tipo, const QString& filtroGestao, const QString& codigo,
                             const QString& tipoPesquisa)
{
    db::Transaction& t = m_dm.TransacaoEscrita();
    QString base = QStringLiteral("insert into infogestao (unidade_id) select distinct e.unidade_id from lmorv004 e"
                                  " where exists (select 1 from lmorv007 g where g.unidade_id = e.unidade_id"
                                  " and g.ind_estmun is not null)");
    QList<db::Value> valores;
    // The view code is bound only if the restriction really brought its "?". With search type "E"
    // or "M" that is one text and one value; with an empty type neither is added.
    if (tipo == QLatin1String("G") && !codigo.isEmpty()) {
        base += restricaoVisao(tipoPesquisa);
        if (!restricaoVisao(tipoPesquisa).isEmpty())
            valores << codigo;
    }
    if (tipo == QLatin1String("M")) {
        base += QStringLiteral(" and e.codmungest = ?");
        valores << codigo;
    }

    // The first pass takes the first kind the filter names and removes it
    // from the filter; when one kind is left, a second pass adds it.
    QString filtro = filtroGestao;
    // Filter "12" gives a first pass with '1' and leaves "2" for the second. Filter "3" gives a
    // first pass with '3' and stays "3", because only '1' and '2' are removed.
    QChar primeira;
    if (filtro.contains('1')) {
        primeira = '1';
        filtro.remove('1');
    } else if (filtro.contains('2')) {
        primeira = '2';
        filtro.remove('2');
    } else {
        primeira = '3';
    }
    try {
        // The table must hold the ids of the current line alone, since the caller calls this once
        // per line and reads the result right after.
        db::Query::exec(t, "delete from infogestao");
        db::Query::exec(t, base + condicaoFiltro(primeira), valores);
    } catch (const db::DbError& e) {
        GravaLogErro("uDmMov 001 " + e.message());
        return false;
    }
    // The "not in" keeps an id from being inserted twice. With filter "3" the second pass repeats
    // the first condition and therefore adds nothing.
    if (filtro.size() == 1) {
        try {
            db::Query::exec(t,
                            base + condicaoFiltro(filtro.at(0)) +
                                " and e.unidade_id not in (select unidade_id from infogestao)",
                            valores);
        } catch (const db::DbError& e) {
            GravaLogErro("uDmMov 002 " + e.message());
            return false;
        }
    }
    return true;
}

// Works through the lines of info.unidade_id, building and running one select per line, then
// derives professionals, bonds and maintainers from the marked establishments. Clearing and
// marking share one write scope. Returns the number of marks set, or -1 on failure; an
// establishment selected by two lines counts twice.
int TdmMov::SelecionaEstabelecimentos(const TInfoExport& info, ProgressSink* progresso, bool emTransacao)
{
    WriteScope escopo(m_dm, emTransacao);
    if (!escopo.begun()) {
        GravaLogErro("uDmMov 004 " + escopo.beginError());
        return -1;
    }
    // Passes true because the scope above has already begun the write transaction.
    if (!LimpaSelecaoExportacao(true)) {
        escopo.finish(false, QStringLiteral("uDmMov 004 "));
        return -1;
    }
    db::Transaction& t = m_dm.TransacaoEscrita();

    // "\r\n" comes first in the pattern so that a Windows line end counts as one break and not as
    // two with an empty line between them.
    QStringList linhas = info.unidade_id.split(QRegularExpression("\r\n|\n|\r"));
    // Drops the empty lines at the end but keeps at least one line: "A\r\nB\r\n" gives A and B,
    // and an empty text gives one empty line, so the loop below still runs once.
    while (!linhas.isEmpty() && linhas.last().isEmpty() && linhas.size() > 1)
        linhas.removeLast();
    if (linhas.isEmpty())
        linhas << QString();
    MostraEtapa(progresso, QStringLiteral("Aguarde : Selecionando estabelecimentos..."));

    const QString tipo = info.tp_selecao;
    const QString modo = info.tp_statusmov;
    const QString filtro = info.texto_6;
    int quantidade = 0;
    bool ok = true;
    for (const QString& linhaBruta : linhas) {
        const QString linha = linhaBruta.trimmed();
        QString tipoPesquisa;
        if (tipo == QLatin1String("G") && !linha.isEmpty())
            tipoPesquisa = BuscaTipoPesquisaVisao(linha);
        if (!filtro.isEmpty() && !GravaInfoGestao(tipo, filtro, linha, tipoPesquisa)) {
            ok = false;
            break;
        }

        // The "1 = 1" lets each later condition start with " and". The inner join leaves out
        // establishments whose municipality is not in nmorv005.
        QString sql = QStringLiteral("select distinct e.unidade_id, e.cnpj_mant from lmorv004 e"
                                     " join nmorv005 m on m.cod_mun = e.codmungest where 1 = 1");
        // Parameters are bound by position, so each block below must append its values in the same
        // order as its "?" marks. Type "E" in mode "2" gives start date, end date, establishment
        // id and, for a municipal manager, the municipality.
        QList<db::Value> valores;
        if (!filtro.isEmpty())
            sql += " and e.unidade_id in (select unidade_id from infogestao)";
        if (tipo == QLatin1String("G") && (tipoPesquisa == QLatin1String("E") || tipoPesquisa == QLatin1String("M"))) {
            sql += restricaoVisao(tipoPesquisa) + " and e.statusmov is not null";
            valores << linha;
        } else if (filtro.isEmpty()) {
            sql += " and e.statusmov is not null";
        }
        if (modo == QLatin1String("0")) {
            sql += " and e.statusmov = '2'";
        } else if (modo == QLatin1String("1")) {
            // A null statusmov also fails this test, since a comparison with NULL is not true in
            // SQL.
            sql += " and e.statusmov <> '1'";
        } else if (modo == QLatin1String("2")) {
            // Both dates belong to the range, as between includes its ends.
            sql += " and e.data_atu between ? and ?";
            try {
                valores << dataAtu(info.dt_inicial) << dataAtu(info.dt_final);
            } catch (const db::DbError& e) {
                GravaLogErro("uDmMov 004 " + e.message());
                ok = false;
                break;
            }
        }
        // In mode "1" a line of an establishment kind names the establishment
        // (a view or municipality code never equals an establishment id).
        const bool porVisaoOuMunicipio = tipo == QLatin1String("G") || tipo == QLatin1String("M");
        if (tipo == QLatin1String("E") || (modo == QLatin1String("1") && !linha.isEmpty() && !porVisaoOuMunicipio)) {
            sql += " and e.unidade_id = ?";
            valores << linha;
        }
        if (tipo == QLatin1String("M")) {
            sql += " and e.codmungest = ?";
            valores << linha;
        }
        // This adds to the conditions above and does not replace them: type "M" with a
        // municipality other than the manager's own selects nothing.
        if (nivelMunicipal(m_gestor.indgestor)) {
            sql += " and e.codmungest = ?";
            valores << m_gestor.cod_mun;
        }
        // Inactive establishments pass this condition whatever the state of their bonds.
        if (modo == QLatin1String("0") || modo == QLatin1String("1") || modo == QLatin1String("2")) {
            // A bond that is not approved holds back an active establishment.
            sql += " and ((" + ativo() +
                   " and not exists (select 1 from lmorv021 v where v.unidade_id = e.unidade_id"
                   " and v.statusmov = '1')) or not " + ativo() + ")";
        }
        // No value is appended here, so the text from condicaoNacional must not contain a "?".
        if (info.ds_gestor == QLatin1String("VENTRIX"))
            sql += exportacao::condicaoNacional(m_gestor.indgestor);

        try {
            db::Query sel(t);
            sel.prepare(sql);
            for (int i = 0; i < valores.size(); ++i)
                sel.bind(i, valores.at(i));
            sel.execute();
            db::Query marca(t);
            // Prepared once per line and run again for each selected id. The cnpj_mant column of
            // the select is not read here, as the maintainers are marked later from the marked
            // establishments.
            marca.prepare("update lmorv004 set status = '1' where unidade_id = ?");
            while (sel.next()) {
                marca.bind(0, sel.value(0));
                marca.execute();
                ++quantidade;
            }
        } catch (const db::DbError& e) {
            GravaLogErro("uDmMov 004 " + e.message());
            ok = false;
            break;
        }
    }

    // Runs once, after all lines, because the steps work from the establishment marks that the
    // whole loop has set.
    if (ok) {
        // Professionals of the selected active establishments: by their bonds,
        // then team members without any bond. Outside the selection kinds,
        // professionals not approved stay out.
        const QString semReprovados = (tipo == QLatin1String("G") || tipo == QLatin1String("E") ||
                                       tipo == QLatin1String("M"))
                                          ? QString()
                                          : QStringLiteral(" and (p.statusmov is null or p.statusmov <> '1')");
        // A template whose %1 is the alias of the linking table: estab.arg("v") joins through the
        // bonds, estab.arg("q") through the team members. It ends inside the where clause, so the
        // caller only closes the parenthesis.
        const QString estab = " join lmorv004 e on e.unidade_id = %1.unidade_id where %1.prof_id = p.prof_id and " +
                              exportacao::selecionado() + " and " + ativo();
        // The order matters: the bond step reads the professional marks set by the two steps
        // before it. It marks every bond of a marked professional, also those with establishments
        // outside the selection. A team member with a bond anywhere is left to the first step
        // alone.
        const struct {
            const char* etapa;
            QString sql;
        } passos[] = {
            {"Aguarde : Selecionando profissionais...",
             "update lmorv018 p set status = '1' where exists (select 1 from lmorv021 v" + estab.arg("v") + ")" +
                 semReprovados},
            {nullptr,
             "update lmorv018 p set status = '1' where exists (select 1 from lmorv038 q" + estab.arg("q") + ")" +
                 " and not exists (select 1 from lmorv021 v where v.prof_id = p.prof_id)" + semReprovados},
            {"Aguarde : Selecionando carga horaria...",
             "update lmorv021 v set status = '1' where exists (select 1 from lmorv018 p"
             " where p.prof_id = v.prof_id and p.status = '1')"},
            {"Aguarde : Selecionando mantenedoras...",
             "update lmorv005 m set status = '1' where m.cnpj_mant in (select e.cnpj_mant from lmorv004 e where " +
                 exportacao::selecionado() + ")"},
        };
        try {
            for (const auto& passo : passos) {
                // A step without a text runs under the message of the step before it.
                if (passo.etapa)
                    MostraEtapa(progresso, QString::fromUtf8(passo.etapa));
                db::Query::exec(t, passo.sql);
            }
        } catch (const db::DbError& e) {
            GravaLogErro("uDmMov 006 " + e.message());
            ok = false;
        }
    }
    // The count is returned only when the scope also finishes well.
    if (!escopo.finish(ok, QStringLiteral("uDmMov 004 ")))
        return -1;
    return quantidade;
}
