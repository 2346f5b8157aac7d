/*
 * Rebuilds four work tables from the register and national tables, each by the same scheme: empty
 * the target first, then fill it from queries. No filler reads a table that another one fills, so
 * they depend on the register alone and not on each other. Inside a filler, rows are gathered in
 * memory and their query goes out of scope before the row-by-row writes start. Each filler answers
 * false as soon as one of its writes fails, and PreencheTabelasTrabalho runs all four whatever
 * they answer.
 */
#include "movement/arquivos_irmaos_trabalho.h"

#include "foundation/desativacao.h"
#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "history/write_scope.h"
#include "platform/db/db.h"

#include <QHash>
#include <QMap>

namespace qor {
namespace {

// The table name is joined into the text because SQL parameters stand for values, not for names;
// callers pass literals. On false the caller must stop, or new rows would be added beside those of
// an earlier run.
bool esvazia(TdmMain& dm, const QString& rotulo, const QString& tabela) {
  return runWrite(dm, false, rotulo, [&](db::Transaction& t) { db::Query::exec(t, "delete from " + tabela); });
}

// Care code: "0" no row of the type, "1" one under agreement "01", "2" rows
// under other agreements only.
QString codigoAtendimento(const QString& atual, const QString& convenio) {
  // Called once per row, with the code so far as `atual`. Agreements "02", "01", "03" take "0" to
  // "2", then "1", and "1" stays. Once "1" is reached no row lowers it, so the order of the rows
  // doesn't matter.
  if (convenio.trimmed() == QLatin1String("01")) return "1";
  return atual == QLatin1String("1") ? atual : "2";
}

// The condition is written for the alias "e", so a query that includes it must give lmorv004 that
// alias.
const QString kAtivo = desativacao::sqlAtivo(u"e");

}  // namespace

bool PreencheLMORV045_TMP(TdmMain& dm, const QString& c) {
  const QString rotulo = QStringLiteral("uDmMain 7756 ");
  if (!esvazia(dm, rotulo, "lmorv045_tmp")) return false;
  const QString colunas = QStringLiteral("unidade_id, co_habilitacao, cmpt_inicial, cmpt_final, qt_leitos");
  for (const QString& origem : {QStringLiteral("lmorv045"), QStringLiteral("lmorv070")})
    if (!runWrite(dm, false, rotulo, [&](db::Transaction& t) {
          // One column list serves both the insert and the select, which keeps the positions
          // matched. The second source is appended to the first without removing duplicates, so an
          // establishment with rows in both keeps them all and the sum below counts both.
          db::Query::exec(t, QStringLiteral("insert into lmorv045_tmp (%1) select %1 from %2").arg(colunas, origem));
        }))
      return false;
  return runWrite(dm, false, rotulo, [&](db::Transaction& t) {
    // Beds are totalled per establishment before anything is written: rows with "4" and "6 " give
    // 10. Text that is not a number counts as 0.
    QMap<QString, qint64> leitos;
    {
      db::Query q(t);
      q.prepare(QStringLiteral("select unidade_id, qt_leitos from lmorv045_tmp where co_habilitacao in"
                               " ('2696', '2697', '2698') and cmpt_final >= ?"));
      q.bind(0, c);
      q.execute();
      while (q.next()) leitos[q.value(0).toString()] += q.value(1).toString().trimmed().toLongLong();
    }
    // Only establishments with at least one row that passed the query are in the map. One without
    // such a row keeps whatever "2699" row was copied from the sources.
    for (auto it = leitos.cbegin(); it != leitos.cend(); ++it) {
      const QString soma = QString::number(it.value());
      // The answer chooses between two writes. An existing "2699" row gets only its bed count
      // changed and keeps its validity period; a new one is made valid from `c` to `c`.
      const bool existe = !db::Query::scalar(t,
                                             "select first 1 1 from lmorv045_tmp where unidade_id = ?"
                                             " and co_habilitacao = '2699'",
                                             {it.key()})
                               .isNull();
      if (existe)
        db::Query::exec(t, "update lmorv045_tmp set qt_leitos = ? where unidade_id = ? and co_habilitacao = '2699'",
                        {soma, it.key()});
      else
        db::Query::exec(t,
                        QStringLiteral("insert into lmorv045_tmp (%1) values (?, '2699', ?, ?, ?)").arg(colunas),
                        {it.key(), c, c, soma});
    }
  });
}

bool PreencheNMORV073_TEMP(TdmMain& dm) {
  const QString rotulo = QStringLiteral("uDmMain 8260 ");
  if (!esvazia(dm, rotulo, "nmorv073_temp")) return false;
  return runWrite(dm, false, rotulo, [&](db::Transaction& t) {
    // `distinct` gives each establishment one entry here, and so one row in the work table.
    QStringList unidades;
    {
      db::Query q(t);
      q.prepare("select distinct e.unidade_id from lmorv004 e where e.statusmov <> '1'"
                " and e.kuve in (select n.kuve from nmorv073 n) order by 1");
      q.execute();
      while (q.next()) unidades << q.value(0).toString();
    }
    // Prepared once and bound again for each establishment; the close at the end of each round
    // frees the statement for the next.
    db::Query atendimentos(t);
    atendimentos.prepare("select codatprest, cod_conven from lmorv006 where unidade_id = ?"
                         " and codatprest in ('01', '02') order by codatprest");
    for (const QString& u : unidades) {
      // Both codes start again at "0" for each establishment, so one without matching lmorv006
      // rows is still written, as "0" and "0".
      QString internacao = "0", ambulatorial = "0";
      atendimentos.bind(0, u);
      atendimentos.execute();
      while (atendimentos.next()) {
        const QString tipo = atendimentos.value(0).toString().trimmed();
        // The query lets through "01" and "02" only, so the other branch means "02". The reference
        // makes the next line update the right code in place.
        QString& alvo = tipo == QLatin1String("01") ? internacao : ambulatorial;
        alvo = codigoAtendimento(alvo, atendimentos.value(1).toString());
      }
      atendimentos.close();
      db::Query::exec(t, "insert into nmorv073_temp (unidade_id, internacao, ambulatorial) values (?, ?, ?)",
                      {u, internacao, ambulatorial});
    }
  });
}

bool PreencheNMORV071_TEMP(TdmMain& dm, TdmConsultas& consultas) {
  const QString rotulo = QStringLiteral("uDmMain 8488 ");
  if (!esvazia(dm, rotulo, "nmorv071_temp")) return false;
  return runWrite(dm, false, rotulo, [&](db::Transaction& t) {
    // Each use completes this text with a select or a values clause, whose last column is the code
    // of the list. A professional on several lists gets rows under each code. The first list is
    // matched by CPF alone, so it yields a row for each active establishment where the
    // professional has a bond.
    const QString insere = QStringLiteral("insert into nmorv071_temp (kuve, cpf_prof, cod_jux, fl_art_portaria)");
    // Weekly workload above the limit.
    db::Query::exec(t, insere +
                           " select distinct e.kuve, p.cpf_prof, p.cod_jux, '1' from lmorv018 p"
                           " join lmorv021 b on b.prof_id = p.prof_id join lmorv004 e on e.unidade_id = b.unidade_id"
                           " where e.statusmov <> '1' and p.cpf_prof in (select n.cpf_prof from nmorv068 n)");
    // More than two public bonds: the list names the establishment; the
    // professional's own record gives the judicial code.
    db::Query::exec(t, insere +
                           " select distinct n.co_kuve, n.cpf_prof, p.cod_jux, '2' from nmorv071 n"
                           " join lmorv018 p on p.cpf_prof = n.cpf_prof join lmorv021 b on b.prof_id = p.prof_id"
                           " join lmorv004 e on e.unidade_id = b.unidade_id and e.kuve = n.co_kuve"
                           " where e.statusmov <> '1'");
    // Family-health professionals in too many establishments, unless the bond
    // is justified.
    struct Linha { QString kuve, cpf, jux, prof, unidade; };
    // The justification is looked up by the internal ids of professional and establishment, which
    // the work table doesn't hold, so they travel in the struct beside the columns to insert.
    QList<Linha> linhas;
    {
      db::Query q(t);
      // The join needs a current bond in the very establishment the list names; a listed pair
      // without one yields nothing.
      q.prepare("select distinct n.co_kuve, n.cpf_prof, p.cod_jux, p.prof_id, e.unidade_id from nmorv077 n"
                " join lmorv018 p on p.cpf_prof = n.cpf_prof join lmorv021 b on b.prof_id = p.prof_id"
                " join lmorv004 e on e.unidade_id = b.unidade_id and e.kuve = n.co_kuve"
                " where e.statusmov <> '1' order by 1, 2, 4, 5");
      q.execute();
      while (q.next())
        linhas.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                          q.value(4).toString()});
    }
    for (const Linha& l : linhas)
      if (consultas.BuscaJustificativaVinculo(l.unidade, l.prof, "5").trimmed().isEmpty())
        db::Query::exec(t, insere + " values (?, ?, ?, '5')", {l.kuve, l.cpf, l.jux});
  });
}

bool PreencheLMORV021_TMP(TdmMain& dm, const QString& c) {
  const QString rotulo = QStringLiteral("uDmMain 8589 ");
  if (!esvazia(dm, rotulo, "lmorv021_tmp")) return false;
  const QString colunas = QStringLiteral(
      "unidade_id, prof_id, cod_cbo, d_tercvur, ind_vinc, tp_puv_nao_puv, cghoraoutr, cg_horaamb, cghorahosp,"
      " dt_iniativ, conselhoid, n_registro, tp_preceptor, tp_residente, status, statusmov, data_atu, usuario");
  // Here `%1` is the column list and `%2` the active condition. The two `case` expressions leave
  // only '1' or '2': a null, blank or other mark becomes '2'.
  const bool atuais = runWrite(dm, false, rotulo, [&](db::Transaction& t) {
    db::Query::exec(t, QStringLiteral(
                           "insert into lmorv021_tmp (%1) select b.unidade_id, b.prof_id, b.cod_cbo, b.d_tercvur,"
                           " b.ind_vinc, b.tp_puv_nao_puv, b.cghoraoutr, b.cg_horaamb, b.cghorahosp, b.dt_iniativ,"
                           " b.conselhoid, b.n_registro,"
                           " case when trim(b.tp_preceptor) = '1' then '1' else '2' end,"
                           " case when trim(b.tp_residente) = '1' then '1' else '2' end,"
                           " b.status, b.statusmov, b.data_atu, b.usuario from lmorv021 b"
                           " join lmorv004 e on e.unidade_id = b.unidade_id where e.statusmov <> '1' and %2"
                           " and b.cod_cbo in (select o.cod_cbo from nmorv026 o)")
                           .arg(colunas, kAtivo));
  });
  if (!atuais) return false;
  return runWrite(dm, false, rotulo, [&](db::Transaction& t) {
    const QString grupo = QStringLiteral("unidade_id, prof_id, cod_cbo, ind_vinc, tp_puv_nao_puv");
    // Five columns identify a bond. They are kept as database values, not text, so that they can
    // be bound again unchanged.
    QList<QList<db::Value>> grupos;
    {
      db::Query q(t);
      // One bond may have several ended rows in the month, which `distinct` reduces to one group.
      // A bond that ended but exists again with the same five values is left out, since the
      // current rows already cover it.
      q.prepare(QStringLiteral("select distinct d.unidade_id, d.prof_id, d.cod_cbo, d.ind_vinc, d.tp_puv_nao_puv"
                               " from lmorv068 d where d.dt_desligamento is not null and d.competencia = ?"
                               " and not exists (select 1 from lmorv021 b where b.unidade_id = d.unidade_id"
                               " and b.prof_id = d.prof_id and b.cod_cbo = d.cod_cbo and b.ind_vinc = d.ind_vinc"
                               " and b.tp_puv_nao_puv = d.tp_puv_nao_puv) order by 1, 2, 3, 4, 5"));
      q.bind(0, c);
      q.execute();
      while (q.next()) grupos.push_back({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)});
    }
    db::Query ultimo(t);
    // Of the ended rows of a group only the one with the latest data_atu is taken.
    ultimo.prepare("select first 1 cghoraoutr, cg_horaamb, cghorahosp, conselhoid, n_registro, tp_preceptor,"
                   " tp_residente, data_atu, usuario from lmorv068 where unidade_id = ? and prof_id = ?"
                   " and cod_cbo = ? and ind_vinc = ? and tp_puv_nao_puv = ? and dt_desligamento is not null"
                   " and competencia = ? order by data_atu desc");
    for (const QList<db::Value>& g : grupos) {
      for (int i = 0; i < 5; ++i) ultimo.bind(i, g[i]);
      ultimo.bind(5, c);
      ultimo.execute();
      // A null among the five values brings a group here without a row, because `=` in SQL never
      // matches null; such a group is skipped.
      if (!ultimo.next()) { ultimo.close(); continue; }
      // Blank or null hours are written as "0".
      auto horas = [&](int i) {
        const QString h = ultimo.value(i).toString().trimmed();
        return h.isEmpty() ? QString("0") : h;
      };
      // The order must follow the column list of the insert: 5 group values, 3 hours and 6 copied
      // values fill the 14 markers, and 4 literals complete the 18 columns. The values have to be
      // taken before the query is closed.
      QList<db::Value> v = g;
      v << horas(0) << horas(1) << horas(2) << ultimo.value(3) << ultimo.value(4) << ultimo.value(5)
        << ultimo.value(6) << ultimo.value(7) << ultimo.value(8);
      ultimo.close();
      db::Query::exec(t,
                      QStringLiteral("insert into lmorv021_tmp (%1, cghoraoutr, cg_horaamb, cghorahosp, conselhoid,"
                                     " n_registro, tp_preceptor, tp_residente, data_atu, usuario, d_tercvur,"
                                     " dt_iniativ, status, statusmov) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                                     " ?, ?, '', null, '', '')")
                          .arg(grupo),
                      v);
    }
  });
}

void PreencheTabelasTrabalho(TdmMain& dm, TdmConsultas& consultas, const QString& c) {
  PreencheLMORV045_TMP(dm, c);
  PreencheLMORV021_TMP(dm, c);
  PreencheNMORV071_TEMP(dm, consultas);
  PreencheNMORV073_TEMP(dm);
}

}  // namespace qor
