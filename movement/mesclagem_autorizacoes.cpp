/*
 * Merges five national authorization files into the establishments' tables, using one set of SQL
 * templates filled in from the kMembros descriptors. Each file is first read through without
 * touching the database; its lines then go into a work table, which three further phases compare
 * with the target table to delete, update and insert. Each phase has its own transaction, so an
 * error in a later phase leaves the earlier ones committed. The habilitations also rebuild the
 * table of contracted providers and the bed counts. Failures come back as false with a text in
 * m_erro, which also carries the internal marker "journal" between the phases and importaMembro.
 */
#include "movement/mesclagem_autorizacoes.h"

#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "foundation/progress_sink.h"
#include "history/dm_historico.h"
#include "history/write_scope.h"
#include "movement/importacao.h"
#include "platform/db/db.h"
#include "platform/sys/file_lookup.h"
#include "platform/sys/text_file.h"
#include "schema/catalogue.h"
#include "upgrade/bed_counts.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

namespace mesclagem {
namespace {

// Stored in the usuario column of the rows inserted here; the update phase leaves that column as
// it was.
constexpr char kUsuario[] = "GKUVE";

// The table and column names are pasted into the SQL text, so they must match the database.
// Members share work tables (three use TRMORV08, two TRMORV07), so each must empty and reload its
// own before comparing. The last field is more than a label: rotulo, importaMembro and insere
// compare it to choose special behaviour.
const Membro kMembros[5] = {
    {"Carregando arquivo : Adesão a Prog/Proj Saúde Brasil", "TermosAdesaoKuve.txt", "TRMORV08", "LMORV072",
     "co_adesao", "NMORV069", "co_adesao", "tp_adesao", "", 0, "ImportaAdesao"},
    {"Carregando arquivo : Contrato de Gestão/Metas Brasil", "GestaoMetasKuve.txt", "TRMORV08", "LMORV051",
     "co_gestao", "NMORV054", "cd_gestao", "tp_gestao", "", 0, "ImportaGestaoMetas"},
    {"Carregando arquivo : Incentivos Brasil", "IncKuve.txt", "TRMORV07", "LMORV053", "co_integrapuv", "NMORV059",
     "cd_integrapuv", "tp_integrapuv", "nu_leitos", 96, "ImportaIncentivos"},
    {"Carregando arquivo : Habilitações Brasil", "Habkuve.txt", "TRMORV07", "LMORV045", "co_habilitacao",
     "NMORV051", "cd_habilitacao", "tp_habilitacao", "qt_leitos", 24, "ImportaHabilitacoes"},
    {"Carregando arquivo : Regras Contratuais Brasil", "Regkuve.txt", "TRMORV08", "LMORV046", "co_regra",
     "NMORV052", "cd_regra", "tp_regra", "", 0, "ImportaRegrasContratuais"},
};

QString s(const char* t) { return QString::fromUtf8(t); }
// The code column of the work table, which can differ from the target's: incentives sit in
// co_habilitacao of TRMORV07 but go to co_integrapuv of LMORV053.
QString codigoTrabalho(const Membro& m) { return s(m.trabalho) == "TRMORV07" ? "co_habilitacao" : "co_regra"; }
bool temLeitos(const Membro& m) { return m.leitos[0] != '\0'; }

// A whole number with blanks allowed before it only.
bool inteiro(const QString& texto, int& valor) {
  // Blanks after the digits are refused although the trim below would drop them: "    12" gives
  // 12, "12    " fails.
  static const QRegularExpression re(QStringLiteral("^ *[-+]?[0-9]+$"));
  if (!re.match(texto).hasMatch()) return false;
  bool ok = false;
  // The pattern does not limit the number of digits, so toInt must still report a value beyond the
  // range of int.
  valor = texto.trimmed().toInt(&ok);
  return ok;
}

// The work-table values of a national line: KUVE code, authorization code,
// competences, ordinance and, in the work table with beds, the bed count.
// Throws importacao::CampoInvalido for a value its column cannot take.
QList<db::Value> valoresLinha(const Membro& m, const QString& l) {
  const schema::Table* t = schema::table(s(m.trabalho));
  const auto valor = [&](const QString& coluna, int inicio, int largura) {
    return importacao::ValorColuna(*t->column(coluna), importacao::corta(l, inicio, largura).trimmed());
  };
  // Start and width of each field: 7 from 1, 4 from 8, 6 from 12 and 6 from 18 follow one another,
  // and the ordinance fills 46 to 95. The beds therefore start at 96 for incentives, but at 24,
  // right after the final competence, for habilitations. The list order must match the columns of
  // the insert in carrega.
  QList<db::Value> v{valor("KUVE", 1, 7), valor(codigoTrabalho(m).toUpper(), 8, 4), valor("CMPT_INICIAL", 12, 6),
                     valor("CMPT_FINAL", 18, 6), valor("NU_PORTARIA", 46, 50)};
  if (s(m.trabalho) == "TRMORV07") {
    int n = 0;
    // Unlike the other fields this one is not trimmed, so inteiro sees its trailing blanks; a
    // field left blank is an error, not zero beds.
    const QString texto = importacao::corta(l, m.posicaoLeitos, 6);
    if (m.posicaoLeitos > 0 && !inteiro(texto, n))
      throw importacao::CampoInvalido("QT_LEITOS", "\"" + texto + "\" não é um número inteiro");
    v << n;
  }
  return v;
}

// The rows of a phase: establishment, code, competences, ordinance and,
// for the tables with beds, the bed count.
QList<QList<db::Value>> leLinhas(db::Query& q, bool leitos) {
  // The whole result is held in memory, so the callers can let go of the query before they change
  // the tables it reads.
  QList<QList<db::Value>> linhas;
  q.execute();
  while (q.next()) {
    QList<db::Value> v{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)};
    if (leitos) v << q.value(5);
    linhas << v;
  }
  return linhas;
}

// The establishment goes back to be consisted.
void marcaAlterado(db::Transaction& t, const db::Value& unidadeId, const QDate& hoje) {
  // Uses the caller's transaction, so the mark and the change to the authorization stand or fall
  // together.
  db::Query::exec(t, "update lmorv004 set statusmov = '1', dt_validacao = ? where unidade_id = ?", {hoje, unidadeId});
}

}  // namespace

const Membro (&Membros())[5] { return kMembros; }

// The step is padded to three digits: step 1 of ImportaAdesao gives "uDmMov - ImportaAdesao - 001
// - ". Habilitations, and contract rules after step 1, end in a blank without the dash.
QString TMesclagemAutorizacoes::rotulo(const Membro& m, int passo) const {
  const QString numero = QStringLiteral("%1").arg(passo, 3, 10, QChar('0'));
  const QString base = QStringLiteral("uDmMov - ") + s(m.rotina) + " - " + numero;
  const bool semTraco = s(m.rotina) == "ImportaHabilitacoes" || (s(m.rotina) == "ImportaRegrasContratuais" && passo > 1);
  return base + (semTraco ? " " : " - ");
}

bool TMesclagemAutorizacoes::ImportaArquivosHabilitacoes(ProgressSink* linha, ProgressSink* geral) {
  m_erro.clear();
  if (geral) geral->setGauge(0, 100);
  // Every member commits its phases: the five files are found and read
  // whole before the first member changes anything, so that a missing or
  // unreadable file, or a value its column cannot take, changes nothing.
  for (const Membro& m : kMembros)
    if (!verifica(m, linha)) return false;
  // Each member adds 20 to the overall gauge, so it shows 60 after the third. A member that fails
  // stops the loop, and what the members before it committed stays.
  for (int k = 0; k < 5; ++k) {
    if (!importaMembro(kMembros[k], linha)) return false;
    if (geral) geral->setGauge((k + 1) * 20, 100);
  }
  QThread::msleep(500);
  return true;
}

// The private method of nearly the same name does not check the file beforehand; calling it
// directly could empty the work table before a bad file is noticed.
bool TMesclagemAutorizacoes::ImportaMembro(const Membro& m, ProgressSink* linha) {
  m_erro.clear();
  return verifica(m, linha) && importaMembro(m, linha);
}

// Serves both the check and the load, so the two apply the same parsing rules. An error raised by
// porLinha, such as a refused insert, is also given the file name and line number.
void TMesclagemAutorizacoes::percorre(const Membro& m, const std::function<void(const QList<db::Value>&)>& porLinha) {
  sys::TextFileReader f;
  if (!f.open(sys::findFileNoCase(m_pasta, s(m.arquivo))))
    throw db::DbError(QStringLiteral("Arquivo não encontrado ou sem permissão de leitura: ") +
                      QDir(m_pasta).filePath(s(m.arquivo)));
  // A file that arrived empty is no request to delete every national
  // authorization of its kind: that comes as the heading line alone.
  if (!f.holdsText()) throw db::DbError(importacao::ArquivoVazio(f.fileName()));
  QString l;
  f.readLine(l);  // the heading
  while (f.readLine(l)) {
    if (l.trimmed().isEmpty()) continue;
    try {
      porLinha(valoresLinha(m, l));
    } catch (const db::DbError& e) {
      throw db::DbError(importacao::NaLinha(f.fileName(), f.lineNumber(), e));
    }
  }
}

bool TMesclagemAutorizacoes::verifica(const Membro& m, ProgressSink* linha) {
  MostraEtapa(linha, QStringLiteral("Verificando arquivo : ") + s(m.arquivo));
  try {
    // The callback does nothing: the pass is made for the exceptions that opening and parsing
    // raise. No runWrite surrounds it, so the error is logged here.
    percorre(m, [](const QList<db::Value>&) {});
    return true;
  } catch (const db::DbError& e) {
    m_erro = e.message();
    GravaLogErro(rotulo(m, 1) + m_erro);
    return false;
  }
}

bool TMesclagemAutorizacoes::importaMembro(const Membro& m, ProgressSink* linha) {
  MostraEtapa(linha, s(m.status));
  if (linha) linha->setGauge(0, 100);
  const bool habilitacoes = s(m.rotina) == "ImportaHabilitacoes";
  // Phase 1 to 4, each its own transaction; a journal failure fails its
  // phase (and skips the later ones) but still lets the habilitations
  // rebuild the contracted providers and the bed counts.
  bool ok = m_dm.ExcluiTabela(s(m.trabalho));
  // Tells a failed phase from a failure of the journal alone, which does not stop the rebuild for
  // habilitations.
  bool falhaDeComando = false;
  if (ok) {
    // The load must come first: with an empty work table, the deletion would find no match for the
    // national rows and remove them all.
    const std::function<bool()> fases[] = {[&] { return carrega(m); }, [&] { return remove(m); },
                                           [&] { return atualiza(m); }, [&] { return insere(m); }};
    for (int i = 0; i < 4 && ok; ++i) {
      ok = fases[i]();
      if (!ok && m_erro != QLatin1String("journal")) falhaDeComando = true;
      if (linha) linha->setGauge((i + 1) * 25, 100);
      DeixaPassarEventos();
    }
  }
  // Replaces the internal marker with readable text before the caller can get it from Erro().
  if (m_erro == QLatin1String("journal")) m_erro = QStringLiteral("Erro ao registrar as chaves excluídas");
  if (!habilitacoes || falhaDeComando) return ok;
  // Reads the habilitations from TRMORV07, so it has to run before another member reloads that
  // table.
  InsereHabilitacoesdeTerceiros();
  AtualizaLeitosHabilitacao(m_dm);
  AtualizaLeitosHabilitacaoSoma(m_dm);
  AtualizaLeitosHabilitacao2(m_dm);
  ZeraLeitosSemHabilitacao(m_dm);
  ZeraLeitosSemHabilitacaoSoma(m_dm);
  // The call stands before ok so that it runs even after a journal failure; with the operands
  // swapped it would be skipped.
  return AcertaLeito65Habilitacao(m_dm) && ok;
}

bool TMesclagemAutorizacoes::carrega(const Membro& m) {
  // runWrite gives back only success or failure, so the detailed message is kept here for m_erro.
  QString falha;
  const bool ok = runWrite(m_dm, false, rotulo(m, 1), [&](db::Transaction& t) {
    db::Query q(t);
    const bool leitos = s(m.trabalho) == "TRMORV07";
    // For incentives this becomes an insert into trmorv07 with kuve, co_habilitacao, both
    // competences, nu_portaria and qt_leitos, and six placeholders.
    q.prepare(QStringLiteral("insert into %1 (kuve, %2, cmpt_inicial, cmpt_final, nu_portaria%3) values (?, ?, ?, ?, ?%4)")
                  .arg(s(m.trabalho).toLower(), codigoTrabalho(m), leitos ? ", qt_leitos" : "", leitos ? ", ?" : ""));
    try {
      percorre(m, [&](const QList<db::Value>& valores) {
        for (int i = 0; i < valores.size(); ++i) q.bind(i, valores.at(i));
        q.execute();
      });
    } catch (const db::DbError& e) {
      falha = e.message();
      throw;
    }
  });
  // An empty falha means the error arose outside the reading of the file, for instance while
  // preparing the statement.
  if (!ok) m_erro = falha.isEmpty() ? QStringLiteral("Erro ao carregar o arquivo ") + s(m.arquivo) : falha;
  return ok;
}

bool TMesclagemAutorizacoes::remove(const Membro& m) {
  bool diario = true;
  const QString alvo = s(m.alvo).toLower();
  const QString cod = s(m.codigo);
  const bool ok = runWrite(m_dm, false, rotulo(m, 2), [&](db::Transaction& t) {
    QList<QStringList> chaves;
    {
      db::Query q(t);
      // Only codes whose domain type is '1' are considered, so other rows stay even when the file
      // lacks them. Both competences belong to the key: if the file changes the final one, the old
      // row is deleted here and insere adds the new one.
      q.prepare(QStringLiteral("select a.unidade_id, a.%2, a.cmpt_inicial, a.cmpt_final from %1 a"
                               " join lmorv004 e on e.unidade_id = a.unidade_id join %3 d on d.%4 = a.%2"
                               " where d.%5 = '1' and not exists (select 1 from %6 w where w.kuve = e.kuve"
                               " and w.%7 = a.%2 and w.cmpt_inicial = a.cmpt_inicial and w.cmpt_final = a.cmpt_final)"
                               " order by 1, 2, 3, 4")
                    .arg(alvo, cod, s(m.dominio).toLower(), s(m.codigoDominio), s(m.tipoDominio),
                         s(m.trabalho).toLower(), codigoTrabalho(m)));
      q.execute();
      while (q.next())
        chaves << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
    }
    db::Query apaga(t);
    apaga.prepare(QStringLiteral("delete from %1 where unidade_id = ? and %2 = ? and cmpt_inicial = ? and cmpt_final = ?")
                      .arg(alvo, cod));
    // A journal failure does not end the loop, so the remaining keys are still attempted; the
    // throw after it then fails the phase, deletions included.
    for (const QStringList& c : chaves) {
      if (!m_historico.RegistraChaveExclusao(TdmHistorico::kRegistra, s(m.alvo), c)) diario = false;
      for (int i = 0; i < 4; ++i) apaga.bind(i, c[i]);
      apaga.execute();
    }
    if (!diario) throw db::DbError(QStringLiteral("Erro ao registrar as chaves excluídas"));
  });
  if (!ok) m_erro = diario ? QStringLiteral("Erro ao excluir autorizações de ") + s(m.alvo) : QStringLiteral("journal");
  return ok;
}

bool TMesclagemAutorizacoes::atualiza(const Membro& m) {
  const QString alvo = s(m.alvo).toLower();
  const QString cod = s(m.codigo);
  const bool leitos = temLeitos(m);
  const QDate hoje = QDate::currentDate();
  // Step 003 marks the establishment, step 004 updates the row; the label
  // logged is the first step's when the phase fails.
  const bool ok = runWrite(m_dm, false, rotulo(m, 3), [&](db::Transaction& t) {
    QList<QList<db::Value>> linhas;
    {
      db::Query q(t);
      // Takes rows with the same key but another ordinance or bed count. Comparing with null in
      // SQL is never true, hence coalesce: a null ordinance equals an empty one, while null beds
      // count as -1 and so differ from 0.
      q.prepare(QStringLiteral("select e.unidade_id, a.%2, a.cmpt_inicial, a.cmpt_final, w.nu_portaria%8 from %6 w"
                               " join lmorv004 e on e.kuve = w.kuve join %1 a on a.unidade_id = e.unidade_id"
                               " and a.%2 = w.%7 and a.cmpt_inicial = w.cmpt_inicial and a.cmpt_final = w.cmpt_final"
                               " join %3 d on d.%4 = a.%2 where d.%5 = '1' and (coalesce(a.nu_portaria, '')"
                               " <> coalesce(w.nu_portaria, '')%9) order by 1, 2, 3, 4")
                    .arg(alvo, cod, s(m.dominio).toLower(), s(m.codigoDominio), s(m.tipoDominio),
                         s(m.trabalho).toLower(), codigoTrabalho(m), leitos ? ", w.qt_leitos" : "",
                         leitos ? QStringLiteral(" or coalesce(a.%1, -1) <> coalesce(w.qt_leitos, -1)").arg(s(m.leitos))
                                : QString()));
      linhas = leLinhas(q, leitos);
    }
    for (const QList<db::Value>& v : linhas) {
      marcaAlterado(t, v[0], hoje);
      // The values follow the placeholders: ordinance, beds if the target has them, date, then the
      // four key columns.
      QList<db::Value> p{v[4]};
      if (leitos) p << v[5];
      p << hoje << v[0] << v[1] << v[2] << v[3];
      db::Query::exec(t,
                      QStringLiteral("update %1 set nu_portaria = ?%3, data_atu = ? where unidade_id = ? and %2 = ?"
                                     " and cmpt_inicial = ? and cmpt_final = ?")
                          .arg(alvo, cod, leitos ? QStringLiteral(", %1 = ?").arg(s(m.leitos)) : QString()),
                      p);
    }
  });
  if (!ok) m_erro = QStringLiteral("Erro ao atualizar autorizações de ") + s(m.alvo);
  return ok;
}

bool TMesclagemAutorizacoes::insere(const Membro& m) {
  const QString alvo = s(m.alvo).toLower();
  const QString cod = s(m.codigo);
  const bool leitos = temLeitos(m);
  const QDate hoje = QDate::currentDate();
  bool diario = true;
  const bool ok = runWrite(m_dm, false, rotulo(m, 5), [&](db::Transaction& t) {
    QList<QList<db::Value>> linhas;
    {
      db::Query q(t);
      // The distinct drops repeated lines, but it also covers the ordinance and beds. Two lines
      // with one key and different ordinances both remain, so the insert below can meet a primary
      // key already taken.
      q.prepare(QStringLiteral("select distinct e.unidade_id, w.%7, w.cmpt_inicial, w.cmpt_final, w.nu_portaria%8"
                               " from %6 w join lmorv004 e on e.kuve = w.kuve join %3 d on d.%4 = w.%7"
                               " where d.%5 = '1' and not exists (select 1 from %1 a where a.unidade_id = e.unidade_id"
                               " and a.%2 = w.%7 and a.cmpt_inicial = w.cmpt_inicial and a.cmpt_final = w.cmpt_final)"
                               " order by 1, 2, 3, 4")
                    .arg(alvo, cod, s(m.dominio).toLower(), s(m.codigoDominio), s(m.tipoDominio),
                         s(m.trabalho).toLower(), codigoTrabalho(m), leitos ? ", w.qt_leitos" : ""));
      linhas = leLinhas(q, leitos);
    }
    for (const QList<db::Value>& v : linhas) {
      marcaAlterado(t, v[0], hoje);
      QList<db::Value> p{v[0], v[1], v[2], v[3]};
      // Beds go before the ordinance, the reverse of their order in v, because the insert names
      // the columns that way.
      if (leitos) p << v[5];
      p << v[4] << hoje << hoje << QString::fromLatin1(kUsuario);
      try {
        db::Query::exec(t,
                        QStringLiteral("insert into %1 (unidade_id, %2, cmpt_inicial, cmpt_final%3, nu_portaria,"
                                       " dt_lancamento, data_atu, usuario) values (?, ?, ?, ?%4, ?, ?, ?, ?)")
                            .arg(alvo, cod, leitos ? ", " + s(m.leitos) : QString(), leitos ? ", ?" : ""),
                        p);
      } catch (const db::DbError& e) {
        // The same authorization already there is not an error.
        if (!e.message().toUpper().contains("VIOLATION OF PRIMARY")) {
          if (s(m.rotina) == "ImportaHabilitacoes")
            throw db::DbError(e.message() + "\r" + v[0].toString());
          throw;
        }
      }
      // Also reached when the row was already there. As in remove, a failure is noted and the loop
      // goes on, then the phase fails as a whole.
      if (!m_historico.RegistraChaveExclusao(TdmHistorico::kRetira, s(m.alvo),
                                             {v[0].toString(), v[1].toString(), v[2].toString(), v[3].toString()}))
        diario = false;
    }
    if (!diario) throw db::DbError(QStringLiteral("Erro ao registrar as chaves excluídas"));
  });
  if (!ok) m_erro = diario ? QStringLiteral("Erro ao incluir autorizações de ") + s(m.alvo) : QStringLiteral("journal");
  return ok;
}

// Does not set m_erro, so a failure shows only in the return value.
bool TMesclagemAutorizacoes::InsereHabilitacoesdeTerceiros() {
  DeixaPassarEventos();
  const QDate hoje = QDate::currentDate();
  return runWrite(m_dm, false, QStringLiteral("uDmMov - InsereHabilitacoesdeTerceiros - 001 - "),
                  [&](db::Transaction& t) {
    db::Query::exec(t, "delete from lmorv070");
    QList<QList<db::Value>> linhas;
    {
      db::Query q(t);
      // Keeps the providers found in both lmorv061 and lmorv032 but not among the establishments.
      // Their unidade_id is put together as text, the seventh column before the first: cod_mun
      // "123456" and kuve "7654321" give "1234567654321".
      q.prepare("select distinct w.kuve, w.co_habilitacao, w.cmpt_inicial, w.cmpt_final, w.qt_leitos, w.nu_portaria,"
                " p.cod_mun from trmorv07 w join lmorv061 p on p.kuve = w.kuve"
                " where w.kuve in (select s.cnpjcpf from lmorv032 s)"
                " and not exists (select 1 from lmorv004 e where e.kuve = w.kuve) order by 7, 1, 2, 3, 4");
      q.execute();
      while (q.next())
        linhas << QList<db::Value>{q.value(6).toString() + q.value(0).toString(), q.value(1), q.value(2), q.value(3),
                                   q.value(4), q.value(5)};
    }
    for (const QList<db::Value>& v : linhas) {
      try {
        // The six values read plus two dates and the user fill the nine placeholders; v itself
        // stays unchanged for the error message.
        db::Query::exec(t,
                        "insert into lmorv070 (unidade_id, co_habilitacao, cmpt_inicial, cmpt_final, qt_leitos,"
                        " nu_portaria, dt_lancamento, data_atu, usuario) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                        QList<db::Value>(v) << hoje << hoje << QString::fromLatin1(kUsuario));
      } catch (const db::DbError& e) {
        if (!e.message().toUpper().contains("VIOLATION OF PRIMARY"))
          throw db::DbError(e.message() + "\r" + v[0].toString());
      }
    }
  });
}

}  // namespace mesclagem
