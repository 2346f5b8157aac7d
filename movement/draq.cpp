/*
 * Writes a comma-separated text file of teams and their members for the open competence. Gera
 * first reads all matching teams into memory, which lets it explain an empty result and measure
 * progress. It then writes a "1" line for each team, followed by a "2" line for each member row.
 * Failures after the transaction setup reach one catch, which logs the detail and leaves a general
 * text in m_mensagem. The file takes its final name only at the commit, so a failed run leaves an
 * earlier file as it was.
 */
#include "movement/draq.h"

#include "foundation/desativacao.h"
#include "movement/arquivos_irmaos.h"

#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "foundation/progress_sink.h"
#include "foundation/text_functions.h"
#include "platform/db/db.h"
#include "platform/sys/codepage.h"

#include <QDate>
#include <QDir>
#include <QSaveFile>

namespace draq {
namespace {

constexpr char kVersaoLayout[] = "2.0";

// The value is trimmed first, so blanks around a code do not count towards the width n.
QString zeros(const QString& v, int n) { return CompletaTexto(v.trimmed(), n, "E", "0"); }
// Reduces a flag to the two values of the layout: "1" stays "1" and anything else becomes "2".
QString umDois(const db::Value& v) { return v.toString().trimmed() == QLatin1String("1") ? "1" : "2"; }
QString texto(const db::Value& v) {
  // A date comes out with ten characters, 5 March 2024 as 05/03/2024, which is the width the
  // activation date is padded to in Gera.
  if (v.kind() == db::Value::Kind::Date || v.kind() == db::Value::Kind::Timestamp)
    return v.toDate().toString("dd/MM/yyyy");
  return v.isNull() ? QString() : v.toString();
}

}  // namespace

// The team types that the export accepts. Their order has no effect in Gera, which uses them only
// in an "in" list.
const QStringList& TiposEquipe() {
  static const QStringList tipos = {"01", "02", "03", "04", "10", "11", "12", "13", "39", "14", "15", "16", "17",
                                    "18", "19", "20", "21", "24", "25", "26", "27", "28", "29", "30", "31", "32",
                                    "33", "34", "35", "36", "37", "38", "49", "48", "50", "51", "52", "53", "54"};
  return tipos;
}

// Returns true once the file is in place. On false, m_mensagem may hold a text for the user. An
// establishment id takes precedence: the municipality is used only when unidadeId is empty, and
// with both empty no such filter applies.
bool TGeraTxtDraq::Gera(ProgressSink* progresso, const QString& unidadeId, const QString& municipio,
                        const QString& convenio, const QString& pasta) {
  m_equipes = 0;
  m_mensagem.clear();
  const QString c = m_consultas.LeCompetenciaAberta(false);
  m_dm.SetaModoHistorico(false);
  m_dm.TransacaoConsulta(true);
  try {
    db::Transaction& t = m_dm.ibtConsultas();
    QString filtros;
    // Values are bound by position, and the competence is the first "?" of the statement. The
    // establishment or municipality follows, then the team types, so the parts of the SQL and this
    // list must change together.
    QList<db::Value> parametros{c};
    if (!unidadeId.isEmpty()) {
      filtros += " and e.unidade_id = ?";
      parametros << unidadeId;
    } else if (!municipio.isEmpty()) {
      filtros += " and e.codmungest = ?";
      parametros << municipio;
    }
    // "0" sets no condition, "1" asks for a row with cod_conven '01', and any other value asks
    // that there be none.
    if (convenio != QLatin1String("0"))
      filtros += QStringLiteral(" and %1exists (select 1 from lmorv006 c where c.unidade_id = e.unidade_id"
                                " and c.cod_conven = '01')")
                     .arg(convenio == QLatin1String("1") ? "" : "not ");
    QStringList tipos;
    for (const QString& tipo : TiposEquipe()) {
      tipos << "?";
      parametros << tipo;
    }
    // The team key gives the order.
    const QString sql = QStringLiteral(
        "select e.kuve, e.nome_fanta, e.codmungest, e.unidade_id, s.cd_segmento, s.ds_segmento, s.tp_segmento,"
        " a.cod_area, a.ds_area, t.tp_equipe, t.dt_ativacao, t.tp_pop_assist_assent, t.tp_pop_assist_quilomb,"
        " t.tp_pop_assist_geral, t.tp_pop_assist_escola, t.tp_pop_assist_pronasci, t.tp_pop_assist_indigena,"
        " t.tp_pop_assist_ribeirinha, t.co_equipe, t.tp_pop_assist_priv_liberdade, t.tp_pop_assist_conflito_lei,"
        " t.seq_equipe from lmorv037 t join lmorv004 e on e.unidade_id = t.unidade_id"
        " join lmorv041 a on a.cod_mun = t.cod_mun and a.cod_area = t.cod_area"
        " join lmorv040 s on s.cod_mun = a.cod_mun and s.cd_segmento = a.cd_segmento"
        " where exists (select 1 from lmorv057 v where v.kuve = e.kuve and v.cod_mun = e.codmungest"
        " and v.competencia = ? and v.status_estab = '1') and e.statusmov in ('2', '3') and t.statusmov <> '1'"
        " and %3%1 and t.tp_equipe in (%2)"
        " order by t.cod_mun, t.cod_area, t.seq_equipe");
    // campos holds the finished output fields, while the other members serve the queries run later
    // for each team. The municipality is kept both as stored and padded, because those two queries
    // bind it differently.
    struct Equipe { QStringList campos; QString kuve, codmungest, mungest, area, seq, unidade; };
    QList<Equipe> equipes;
    {
      db::Query q(t);
      q.prepare(sql.arg(filtros, tipos.join(", "), desativacao::sqlAtivo(u"e")));
      for (int i = 0; i < parametros.size(); ++i) q.bind(i, parametros[i]);
      q.execute();
      while (q.next()) {
        Equipe e;
        e.kuve = zeros(q.value(0).toString(), 7);
        e.codmungest = q.value(2).toString();
        e.mungest = zeros(e.codmungest, 6);
        e.unidade = q.value(3).toString();
        e.area = q.value(7).toString();
        e.seq = q.value(21).toString();
        // Every municipality code starting with 53 goes out as 530010, so 530020 becomes 530010.
        // Only the output field changes; the member query still uses e.mungest.
        const QString municipioGestor = e.mungest.startsWith("53") ? QStringLiteral("530010") : e.mungest;
        // Positions matter: the empty entry at index 15 is filled in the write loop, so a field
        // added before it must move that index too.
        e.campos = QStringList{"1", e.kuve, texto(q.value(1)), zeros(q.value(4).toString(), 2), texto(q.value(5)),
                               q.value(6).toString().trimmed() == QLatin1String("1") ? "01" : "02",
                               zeros(e.area, 4), texto(q.value(8)), zeros(q.value(9).toString(), 2),
                               CompletaTexto(texto(q.value(10)), 10, "D", " "), umDois(q.value(11)),
                               umDois(q.value(12)), umDois(q.value(13)), municipioGestor, kVersaoLayout,
                               QString() /* other team's area, below */, c, umDois(q.value(14)),
                               umDois(q.value(15)), umDois(q.value(16)), umDois(q.value(17)),
                               zeros(q.value(18).toString(), 10), umDois(q.value(19)), umDois(q.value(20))};
        equipes << e;
      }
    }
    // The tests look for the cause from the general to the particular: first whether there is any
    // team not in status '1', then whether the competence has rows in lmorv057. This returns
    // before a file is opened.
    if (equipes.isEmpty()) {
      const QString inicio =
          QStringLiteral("Nenhum estabelecimento atende às condições para geração do TXT DRAQ. \r\r");
      if (db::Query::scalar(t, "select first 1 1 from lmorv037 where statusmov <> '1'").isNull())
        m_mensagem = inicio + QStringLiteral("Não existe na base local nenhuma equipe consistida.");
      else if (db::Query::scalar(t, "select first 1 1 from lmorv057 where competencia = ?", {c}).isNull())
        m_mensagem = qor::MensagemSemKuveValidos(inicio, c);
      return false;
    }

    if (progresso) progresso->setGauge(0, 100);
    DeixaPassarEventos();
    // Written beside its name and put in place only when whole.
    QSaveFile arquivo(QDir(pasta).filePath("KU" + c + ".txt"));
    if (!arquivo.open(QIODevice::WriteOnly))
      throw std::runtime_error(arquivo.errorString().toStdString());
    // Takes the greatest non-blank area code recorded by the members of the team; null and blank
    // codes are left out.
    db::Query outra(t);
    outra.prepare("select first 1 cod_area_outraequipe from lmorv038 where cod_mun = ? and cod_area = ?"
                  " and seq_equipe = ? and coalesce(trim(cod_area_outraequipe), '') <> ''"
                  " order by cod_area_outraequipe desc");
    db::Query membros(t);
    membros.prepare("select p.nome_prof, m.microarea, m.cod_cbo, m.co_mun_atuacao from lmorv038 m"
                    " join lmorv018 p on p.prof_id = m.prof_id where m.cod_mun = ? and m.cod_area = ?"
                    " and m.seq_equipe = ? and m.unidade_id = ? and m.cod_cbo in (select o.cod_cbo from nmorv026 o"
                    " where o.tp_cbo_saude = 'S') order by m.prof_id, m.cod_cbo");
    // Nothing is quoted in the output, so each field goes through TrocaVirgulaPorEspaco before the
    // join, or a comma in a name would shift the fields. A short write throws and so ends the run.
    auto escreve = [&](const QStringList& campos) {
      QStringList limpos;
      for (const QString& campo : campos) limpos << TrocaVirgulaPorEspaco(campo);
      const QByteArray linha = sys::toCp1252(limpos.join(',')) + "\r\n";
      if (arquivo.write(linha) != linha.size()) throw std::runtime_error(arquivo.errorString().toStdString());
    };
    for (Equipe& e : equipes) {
      outra.bind(0, e.codmungest);
      outra.bind(1, e.area);
      outra.bind(2, e.seq);
      outra.execute();
      // A team without another area gets "0000", so the field is never empty.
      e.campos[15] = outra.next() ? zeros(outra.value(0).toString(), 4) : QStringLiteral("0000");
      outra.close();
      // The team line must come before its members: a "2" line carries the kuve but neither area
      // nor team sequence, so only its position ties it to the team.
      escreve(e.campos);
      membros.bind(0, e.mungest);
      membros.bind(1, zeros(e.area, 4));
      membros.bind(2, e.seq);
      membros.bind(3, e.unidade);
      membros.execute();
      while (membros.next())
        escreve({"2", e.kuve, texto(membros.value(0)), zeros(membros.value(1).toString(), 2),
                 zeros(membros.value(2).toString(), 6), zeros(membros.value(3).toString(), 6)});
      membros.close();
      ++m_equipes;
      // Whole-number percentage: with three teams the gauge shows 33, 66 and 100.
      if (progresso) progresso->setGauge(m_equipes * 100 / int(equipes.size()), 100);
    }
    // The file appears under its name only here, and a failed commit is treated like any other
    // write error.
    if (!arquivo.commit()) throw std::runtime_error(arquivo.errorString().toStdString());
    if (progresso) progresso->hideGauge();
    DeixaPassarEventos();
    return true;
  } catch (const std::exception& e) {
    // An uncommitted QSaveFile discards what was written when it is destroyed, so no partial file
    // remains. m_equipes keeps the count reached before the failure.
    GravaLogErro(QStringLiteral("uMovDraq 001 ") + QString::fromUtf8(e.what()));
    m_mensagem = QStringLiteral("Erro ao gerar TXT DRAQ");
    return false;
  }
}

}  // namespace draq
