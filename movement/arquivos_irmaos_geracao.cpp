// The run of the outpatient sibling-system export: the selection, the first
// phase (one query per table, streamed to the intermediate files) and the
// second (the fixed-width, signed files).
#include "foundation/desativacao.h"
#include "movement/arquivos_irmaos.h"

#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "foundation/progress_sink.h"
#include "foundation/text_functions.h"
#include "movement/arquivos_irmaos_trabalho.h"
#include "platform/db/db.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <cmath>

namespace qor {
namespace {

// The filters on the establishment of alias `e`.
QString filtro(const Filtros& f, const QString& e) {
  // Every part opens with " and ", so the result can only follow an existing condition, and with
  // no filters it is empty. An establishment id takes priority: once it is given, the municipality
  // is not looked at. An id together with convenio "1" gives " and e.unidade_id = :unidade and
  // exists (...)".
  QString s;
  if (!f.unidadeId.isEmpty())
    s += QStringLiteral(" and %1.unidade_id = :unidade").arg(e);
  else if (!f.municipio.isEmpty())
    s += QStringLiteral(" and %1.codmungest = :mun").arg(e);
  // "1" keeps establishments with an agreement row '01' in lmorv006; whatever else is not "0"
  // keeps those without such a row.
  if (f.convenio != QLatin1String("0")) {
    const QString existe = QStringLiteral("exists (select 1 from lmorv006 c where c.unidade_id = %1.unidade_id"
                                          " and c.cod_conven = '01')").arg(e);
    s += f.convenio == QLatin1String("1") ? QStringLiteral(" and ") + existe : QStringLiteral(" and not ") + existe;
  }
  return s;
}

// The selected establishments: consisted, active, filtered, with a register
// code valid for the open competence.
QString selecionado(const Filtros& f, const QString& e) {
  // The three values go in through one arg call, which substitutes them in a single pass, so text
  // inserted for %2 or %3 is not scanned again for markers. The filter stands directly after the
  // active test because it brings its own " and ".
  return QStringLiteral("%1.statusmov <> '1' and %2%3 and exists (select 1 from lmorv057 v where v.kuve = %1.kuve"
                        " and v.cod_mun = %1.codmungest and v.competencia = :cmpt and v.status_estab = '1')")
      .arg(e, desativacao::sqlAtivo(e), filtro(f, e));
}

QString deSelecionado(const Filtros& f, const QString& x) {
  // A subquery rather than a join: a row of x is not multiplied, and x needs nothing but a
  // unidade_id column.
  return QStringLiteral("%1.unidade_id in (select e.unidade_id from lmorv004 e where %2)").arg(x, selecionado(f, "e"));
}

QString lista(const Layout& l, const QString& alias) {
  QStringList c;
  // The select list follows the layout, so value k of a result row belongs to the k-th Coluna
  // field. The intermediate line relies on this, as it carries no column names.
  for (const QString& coluna : l.colunas()) c << alias + "." + coluna.toLower();
  return c.join(", ");
}

// Rows in a fixed order: by every column in the layout's order, which puts
// the key columns (establishment, professional, code) first.
QString ordem(const Layout& l) {
  // Positions instead of names, because they also work on a union and on a column taken from
  // another alias. LMORV024, with four columns, gives " order by 1, 2, 3, 4". Rows that tie are
  // equal in every column, so their order does not matter.
  QStringList p;
  for (int i = 1; i <= l.colunas().size(); ++i) p << QString::number(i);
  return QStringLiteral(" order by ") + p.join(", ");
}

void vincula(db::Query& q, const QString& sql, const Filtros& f, const QString& competencia) {
  // Parameters are bound according to what the finished text mentions, since several queries take
  // none. There is one bind per name even where the text repeats it, as the union of LMORV045 does
  // with :cmpt.
  if (sql.contains(":cmpt")) q.bind("cmpt", competencia);
  if (sql.contains(":unidade")) q.bind("unidade", f.unidadeId);
  if (sql.contains(":mun")) q.bind("mun", f.municipio);
}

// A null becomes empty text and a timestamp loses its time of day, so what reaches
// LinhaIntermediaria is text already.
QString textoValor(const db::Value& v) {
  switch (v.kind()) {
    case db::Value::Kind::Null: return {};
    case db::Value::Kind::Date:
    case db::Value::Kind::Timestamp: return v.toDate().toString("dd/MM/yyyy");
    default: return v.toString();
  }
}

}  // namespace

QString ConsultaTabela(const Layout& l, const Filtros& f) {
  const QString t = QString::fromLatin1(l.tabela);
  const QString tl = t.toLower();
  // The two columns are written out by hand and must stay in the order of the CMORV000 layout.
  // There is no join condition, so each ungenerated competence is paired with each version row.
  if (t == "CMORV000")
    return QStringLiteral("select k.competencia, c.versao from kuvehist k, cmorv000 c where k.dt_geracao is null"
                          " order by 1, 2");
  if (t == "LMORV004")
    return QStringLiteral("select %1 from lmorv004 x where %2%3").arg(lista(l, "x"), selecionado(f, "x"), ordem(l));
  if (t == "LMORV005")
    return QStringLiteral("select distinct %1 from lmorv005 x%2").arg(lista(l, "x"), ordem(l));
  if (t == "LMORV024" || t == "NMORV003" || t == "NMORV005" || t == "NMORV026")
    return QStringLiteral("select %1 from %2 x%3").arg(lista(l, "x"), tl, ordem(l));
  // Both tables must have the layout's columns under the same names; union drops rows found in
  // both.
  if (t == "NMORV041")
    return QStringLiteral("select %1 from nmorv041 x union select %2 from nmorv093 y%3")
        .arg(lista(l, "x"), lista(l, "y"), ordem(l));
  if (t == "NMORV071")
    return QStringLiteral("select %1 from nmorv071_temp x%2").arg(lista(l, "x"), ordem(l));
  if (t == "NMORV073")
    return QStringLiteral("select %1 from nmorv073_temp x%2").arg(lista(l, "x"), ordem(l));
  // A professional is exported when at least one link in a health occupation (tp_cbo_saude 'S')
  // leads to an active establishment that passes the filters. Using exists keeps one row per
  // professional however many links there are. The establishment is tested here without the
  // lmorv057 condition of selecionado.
  if (t == "LMORV018")
    return QStringLiteral(
               "select %1 from lmorv018 x where x.statusmov <> '1' and exists (select 1 from lmorv021_tmp b"
               " join lmorv004 e on e.unidade_id = b.unidade_id join nmorv026 o on o.cod_cbo = b.cod_cbo"
               " where b.prof_id = x.prof_id and o.tp_cbo_saude = 'S' and %2%3)%4")
        .arg(lista(l, "x"), desativacao::sqlAtivo(u"e"), filtro(f, "e"), ordem(l));
  if (t == "LMORV021") {
    // cod_jux is read from the professional (p) instead of the link (x). Only the prefix is
    // swapped, so the column keeps its place in the line.
    QString cols = lista(l, "x");
    cols.replace("x.cod_jux", "p.cod_jux");
    return QStringLiteral("select %1 from lmorv021_tmp x join lmorv018 p on p.prof_id = x.prof_id"
                          " join nmorv026 o on o.cod_cbo = x.cod_cbo where o.tp_cbo_saude = 'S' and %2%3")
        .arg(cols, deSelecionado(f, "x"), ordem(l));
  }
  // The second half adds rows of third parties that serve a selected establishment but are not in
  // lmorv004 themselves. Characters 7 to 13 of unidade_id are compared with the third party's
  // code: "1234567654321" yields "7654321". The union removes rows matched by both halves.
  if (t == "LMORV045")
    return QStringLiteral(
               "select %1 from lmorv045_tmp x where %2 union select %3 from lmorv045_tmp y"
               " where substring(y.unidade_id from 7 for 7) in (select s.cnpjcpf from lmorv032 s where %4"
               " and not exists (select 1 from lmorv004 k where k.kuve = s.cnpjcpf))%5")
        .arg(lista(l, "x"), deSelecionado(f, "x"), lista(l, "y"), deSelecionado(f, "s"), ordem(l));
  const bool distinto = t == "LMORV046" || t == "LMORV072" || t == "LMORV032";
  QString extra;
  // A null motive and one made of spaces both count as no motive, so teams with a deactivation
  // motive are left out.
  if (t == "LMORV037") extra = QStringLiteral(" and coalesce(trim(x.cd_motivo_desativ), '') = ''");
  return QStringLiteral("select %1%2 from %3 x where %4%5%6")
      .arg(distinto ? "distinct " : "", lista(l, "x"), tl, deSelecionado(f, "x"), extra, ordem(l));
}

bool TGeraTxtQor::Gera(const Filtros& filtros, const QString& pasta, bool anterior, ProgressSink* tabelas,
                       ProgressSink* fases) {
  // Results of an earlier run are cleared first, so the getters describe the latest call even when
  // it returns early.
  m_estabelecimentos = 0;
  m_mensagem.clear();
  m_erro.clear();
  m_dm.SetaModoHistorico(false);
  m_dm.TransacaoConsulta(true);
  const QString c = m_consultas.LeCompetenciaAberta(false);

  int total = 0;
  try {
    // The count uses the same condition as the LMORV004 query, so zero means that file would have
    // no rows. It is checked before any file in the folder is touched.
    const QString sql = QStringLiteral("select count(*) from lmorv004 x where %1").arg(selecionado(filtros, "x"));
    db::Query q(m_dm.ibtConsultas());
    q.prepare(sql);
    vincula(q, sql, filtros, c);
    q.execute();
    if (q.next()) total = q.value(0).toInt();
  } catch (const std::exception& e) {
    GravaLogErro(QStringLiteral("uMovQorC 001 ") + QString::fromUtf8(e.what()));
    m_erro = QString::fromUtf8(e.what());
    return false;
  }
  if (total == 0) {
    const QString inicio = QStringLiteral(
        "Nenhum estabelecimento atende às condições para geração do TXT QOR/VUR/ZIBE/ZIB (PRÉVIA). \r\r");
    try {
      // Existence is read from a null scalar, hence the constant 1 in the queries instead of a
      // column that might itself be null.
      auto existe = [&](const QString& sql, const QList<db::Value>& p) {
        return !db::Query::scalar(m_dm.ibtConsultas(), sql, p).isNull();
      };
      // The first matching cause wins, from the general to the specific; a competence that is not
      // six characters long would make the later lookup pointless. If none matches, or a lookup
      // throws, m_mensagem stays empty and the caller gets false without a text.
      if (c.size() != 6)
        m_mensagem = QStringLiteral("Tabela de competência vigente corrompida. Favor entrar em contato com o Setor"
                                    " de Atendimento do KUVE.");
      else if (!existe("select first 1 1 from lmorv004 where statusmov <> '1'", {}))
        m_mensagem = inicio + QStringLiteral("Não existe na base local nenhum estabelecimento consistido.");
      else if (!existe("select first 1 1 from lmorv057 where competencia = ?", {c}))
        m_mensagem = MensagemSemKuveValidos(inicio, c);
    } catch (const std::exception& e) {
      GravaLogErro(QStringLiteral("uMovQorC 001 ") + QString::fromUtf8(e.what()));
    }
    return false;
  }

  // Must come before primeiraFase, whose queries for LMORV018, LMORV021, LMORV045, NMORV071 and
  // NMORV073 read _tmp and _temp tables.
  PreencheTabelasTrabalho(m_dm, m_consultas, c);

  const QDir dir(pasta);
  for (const Layout& l : Layouts(anterior)) {
    // Intermediate and final files share the name ".txt", so this also deletes the finished files
    // of the previous run and whatever a failed one left behind.
    QFile::remove(dir.filePath(QString::fromLatin1(l.tabela) + ".txt"));
    QFile::remove(dir.filePath(QString::fromLatin1(l.tabela) + ".tmp"));
  }
  if (!primeiraFase(filtros, c, pasta, anterior, tabelas)) return false;
  if (fases) fases->setGauge(50, 100);

  QString versao;
  m_consultas.LeVersaoBase(versao);
  // The clock is read once, so all headers carry the same date and time even if the run crosses
  // midnight.
  const QDateTime agora = QDateTime::currentDateTime();
  const QString inicio =
      InicioCabecalho(c, versao, agora.toString("yyyyMMdd"), agora.toString("hhmmss"));
  if (tabelas) tabelas->setGauge(0, 100);
  const auto busca = [this](const QString& kuve) { return m_consultas.BuscaRazaoSocialTerceiro(kuve); };
  const auto& layouts = Layouts(anterior);
  for (size_t i = 0; i < layouts.size(); ++i) {
    const QString nome = QString::fromLatin1(layouts[i].tabela);
    MostraEtapa(tabelas, QStringLiteral("Gravando arquivo ") + nome + ".txt");
    const Conversao r = ConverteTabela(pasta, layouts[i], inicio, busca);
    if (!r.erro.isEmpty()) {
      GravaLogErro(QStringLiteral("uMovQorC 002 ") + r.erro);
      m_erro = r.erro;
      return false;
    }
    // The reported number comes from the records really written, not from the earlier count.
    if (nome == "LMORV004") m_estabelecimentos = r.linhas;
    // i + 1 tables are done at this point: with 27 layouts the first gives 3.7, rounded to 4, and
    // the last gives 100.
    if (tabelas) tabelas->setGauge(int(std::lround(100.0 * double(i + 1) / double(layouts.size()))), 100);
  }
  if (tabelas) tabelas->setGauge(100, 100);
  if (fases) fases->setGauge(100, 100);
  return true;
}

bool TGeraTxtQor::primeiraFase(const Filtros& filtros, const QString& c, const QString& pasta, bool anterior,
                               ProgressSink* tabelas) {
  const QDir dir(pasta);
  const auto& layouts = Layouts(anterior);
  for (size_t i = 0; i < layouts.size(); ++i) {
    const QString nome = QString::fromLatin1(layouts[i].tabela);
    MostraEtapa(tabelas, QStringLiteral("Selecionando registros - ") + nome);
    try {
      m_dm.SetaModoHistorico(false);
      m_dm.TransacaoConsulta(true);
      const QString sql = ConsultaTabela(layouts[i], filtros);
      db::Query q(m_dm.ibtConsultas());
      q.prepare(sql);
      vincula(q, sql, filtros, c);
      q.execute();
      QFile f(dir.filePath(nome + ".txt"));
      if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(QString("não foi possível criar %1: %2").arg(f.fileName(), f.errorString()).toStdString());
      const int n = q.columnCount();
      // Rows go to disk one at a time, so memory does not grow with the table. A query without
      // rows leaves an empty file.
      while (q.next()) {
        QVariantList valores;
        for (int k = 0; k < n; ++k) valores << textoValor(q.value(k));
        if (f.write(LinhaIntermediaria(valores)) < 0)
          throw std::runtime_error(QString("não foi possível gravar %1: %2").arg(f.fileName(), f.errorString()).toStdString());
      }
      // Writes are buffered, so a full disk may only show when close flushes; the error is
      // therefore checked after closing as well.
      f.close();
      if (f.error() != QFileDevice::NoError)
        throw std::runtime_error(QString("não foi possível gravar %1: %2").arg(f.fileName(), f.errorString()).toStdString());
    } catch (const std::exception& e) {
      // The messages thrown above were encoded as UTF-8 by toStdString, so decoding them the same
      // way keeps their accents.
      const QString texto = QString::fromUtf8(e.what());
      GravaLogErro(QStringLiteral("uMovQorC 001 ") + nome + " " + texto);
      m_erro = QStringLiteral("erro: ") + texto;
      m_estabelecimentos = 0;
      return false;
    }
    if (tabelas) tabelas->setGauge(int(std::lround(100.0 * double(i + 1) / double(layouts.size()))), 100);
  }
  return true;
}

}  // namespace qor
