/*
 * Turns the rules' questions into SQL and hands back plain values: yes or no, a count, a list of
 * codes or a small struct. Most lookups pass a statement and its bound values to linhas(),
 * directly or through existe(), where the cache and the prepared statements are kept.
 * CriticaGravada stands apart: it reads the stored team findings itself and counts them down in
 * memory, so it has to be asked before a finding is inserted. A missing row is an ordinary answer,
 * such as false, 0 or nullopt.
 */
#include "consistency/rules/consultas_regras.h"

#include "consistency/contexto.h"
#include "consistency/leitura_linhas.h"
#include "foundation/desativacao.h"
#include "foundation/types/consistencia_records.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"

namespace consiste {

namespace {

// A text from a record compared with a column: typed wide enough for any
// value the record can hold, so a value longer than the column (a CNPJ
// where a register code goes) finds nothing instead of failing.
const QString T = QStringLiteral("cast(? as varchar(200))");

// What the pass itself writes (the team findings, the teams' statusmov) may
// change between two asks: such reads are never answered from the cache.
bool escritaPelaPassagem(const QString& sql)
{
    // A plain substring match on the statement text. If the pass starts writing another table or
    // column, its name has to be added here, or a later ask gets the answer from before the write.
    return sql.contains("trmorv02", Qt::CaseInsensitive) || sql.contains("statusmov", Qt::CaseInsensitive);
}

}  // namespace

ConsultasRegras::ConsultasRegras(Contexto& ctx) : m_ctx(ctx) {}

// Defined here, where db::Query is a complete type: the header only forward-declares it, and
// destroying the map of unique_ptr needs the full class.
ConsultasRegras::~ConsultasRegras() = default;

QList<QStringList> ConsultasRegras::linhas(const QString& sql, const QList<db::Value>& params)
{
    // Set before anything that can throw, so the text is that of the failing statement. An answer
    // from the cache updates it as well.
    m_ultimoSql = sql;
    const bool guardavel = !escritaPelaPassagem(sql);
    const QString k = guardavel ? ChaveConsulta(sql, params) : QString();
    const auto achado = guardavel ? m_cache.constFind(k) : m_cache.constEnd();
    if (achado != m_cache.constEnd()) {
        ++m_doCache;
        return *achado;
    }
    ++m_executadas;
    std::unique_ptr<db::Query>& q = m_preparadas[sql];
    if (!q) {
        // Prepared in a local first: if prepare() throws, the map slot stays null and the next ask
        // prepares again instead of running an unprepared query.
        auto nova = std::make_unique<db::Query>(m_ctx.leitura());
        nova->prepare(sql);
        q = std::move(nova);
    }
    // A throw here leaves the cache untouched, so a failed read is not remembered as an empty
    // result.
    const QList<QStringList> resultado = LeLinhas(*q, params);
    if (guardavel)
        m_cache.insert(k, resultado);
    return resultado;
}

// The competences are read here rather than through the query module, whose
// readers answer an empty text on a failure: a pass that cannot read its
// competence has not checked anything and must fail, not run as if the
// history table were empty.
QString ConsultasRegras::CompetenciaAtual()
{
    // The optional separates "not read yet" from "read, but the table is empty". A throw leaves it
    // unset, so the next call tries again.
    if (!m_competencia) {
        const QList<QStringList> l = linhas("select first 1 competencia from kuvehist order by competencia desc", {});
        m_competencia = l.isEmpty() ? QString() : l.first().value(0);
    }
    return *m_competencia;
}

int ConsultasRegras::BuscaCompetenciaFinal(const QString& kuve)
{
    const QList<QStringList> l = linhas("select cmpt_final from lmorv049 where kuve = " + T, {kuve});
    if (l.isEmpty())
        return 1;
    const QList<QStringList> aberta = linhas("select competencia from kuvehist where dt_geracao is null", {});
    // Text comparison, which follows the calendar as long as both sides are YYYYMM: a final
    // "202403" against an open "202405" gives 2, and "202405" against itself gives 3. With no open
    // competence the right side is empty, nothing sorts before it, and the answer is 3.
    return l.first().value(0) < (aberta.isEmpty() ? QString() : aberta.first().value(0)) ? 2 : 3;
}

bool ConsultasRegras::EnderecoComServico(const QString& unidadeId, const QString& codEndCompl)
{
    return existe("select 1 from lmorv032 where unidade_id = " + T + " and cod_endcompl = " + T,
                  {unidadeId, codEndCompl});
}

bool ConsultasRegras::PontoTelessaudeNacional(const QString& kuve)
{
    return existe("select 1 from nmorv082 where kuve = " + T, {kuve});
}

int ConsultasRegras::LeitoDeOutroTipo(const QString& codLeito, const QString& codTpLeito)
{
    return int(linhas("select 1 from nmorv001 a where a.cod_leito = " + T + " and a.ind_leito <> " + T,
                      {codLeito, codTpLeito})
                   .size());
}

bool ConsultasRegras::EnderecoComplementarAtivo(const QString& codEndCompl)
{
    return existe("select 1 from lmorv056 where cod_endcompl = " + T + " and dt_desativacao is null", {codEndCompl});
}

QStringList ConsultasRegras::CbosComHorasAmbAcima(int limiar, const QString& unidadeId)
{
    // limiar is exclusive: with 20, a bond of 20 hours is left out and one of 21 counts.
    QStringList cbos;
    for (const QStringList& l :
         linhas("select distinct cod_cbo from lmorv021 where cg_horaamb > ? and unidade_id = " + T, {limiar, unidadeId}))
        cbos << l.value(0);
    return cbos;
}

int ConsultasRegras::ConjuntosServico100(const QString& codClass)
{
    // The answer is the highest sequencial, so it equals the number of sets only while they are
    // numbered from 1 without gaps. max() without a group by gives one row even when nothing
    // matches, and toInt() turns its null into 0.
    const QList<QStringList> l =
        linhas("select max(sequencial) as total from nmorv041 where cd_serv = '100' and cd_class = " + T, {codClass});
    return l.isEmpty() ? 0 : l.first().value(0).toInt();
}

QStringList ConsultasRegras::CbosDoConjunto100(int sequencial, const QString& codClass)
{
    QStringList cbos;
    for (const QStringList& l : linhas("select cd_ativ from nmorv041 where cd_serv = '100' and sequencial = ? "
                                       "and cd_class = " + T,
                                       {sequencial, codClass}))
        cbos << l.value(0);
    return cbos;
}

bool ConsultasRegras::ServicoClassificacaoExiste(const QString& codServico, const QString& codClass)
{
    return existe("select nmorv018.codservico from nmorv018 where nmorv018.codservico = " + T +
                      " and nmorv018.codclaserv = " + T,
                  {codServico, codClass});
}

bool ConsultasRegras::TerceiroRealizaServico(const QString& kuve, const QString& codServico, const QString& codClass)
{
    return existe("select 1 from lmorv061 where kuve = " + T + " and codservico = " + T + " and cod_class = " + T,
                  {kuve, codServico, codClass});
}

bool ConsultasRegras::TerceiroOfereceProprio(const QString& kuve, const QString& codServico, const QString& codClass)
{
    // The class is bound before the service, following the placeholders rather than the order of
    // the method's parameters.
    return existe("select 1 from lmorv004 e join lmorv032 s on s.unidade_id = e.unidade_id "
                  "where e.kuve = " + T + " and s.cod_class = " + T + " and s.codservico = " + T +
                      " and s.cod_caract = '1'",
                  {kuve, codClass, codServico});
}

bool ConsultasRegras::EquipamentoEmUso(const QStringList& kuves, const QStringList& equipamentos)
{
    // An empty list would build "in ()", which is not valid SQL.
    if (kuves.isEmpty() || equipamentos.isEmpty())
        return false;
    // One placeholder per value: two codes and three equipments give five, filled from left to
    // right, so the codes must go into params before the equipments.
    QStringList kp(kuves.size(), T), ep(equipamentos.size(), T);
    QList<db::Value> params;
    for (const QString& k : kuves)
        params << k;
    for (const QString& e : equipamentos)
        params << e;
    return existe("select first 1 1 from lmorv004 e join lmorv020 q on q.unidade_id = e.unidade_id "
                  "where e.kuve in (" + kp.join(", ") + ") and q.cod_equip in (" + ep.join(", ") +
                      ") and q.qtde_uso > 0",
                  params);
}

bool ConsultasRegras::EstabelecimentoNaCompetencia(const QString& kuve)
{
    return existe("select 1 from lmorv057 where status_estab = '1' and competencia = " + T + " and kuve = " + T,
                  {CompetenciaAtual(), kuve});
}

std::optional<ConsultasRegras::BaseCentral> ConsultasRegras::BaseDaCentral(const QString& unidadeId,
                                                                          const QString& seqBase)
{
    const QList<QStringList> l =
        linhas("select cd_subtipo, unidade_id from nmorv083 where unidade_id = " + T + " and seq_base = " + T,
               {unidadeId, seqBase});
    if (l.isEmpty())
        return std::nullopt;
    return BaseCentral{l.first().value(0), l.first().value(1)};
}

// ---- teams -----------------------------------------------------------------------------------

int ConsultasRegras::EquipesComCodigo(const QString& coEquipe)
{
    return linhas("select count(*) from lmorv037 where co_equipe = " + T, {coEquipe}).value(0).value(0).toInt();
}

bool ConsultasRegras::IncentivoSaudeEscola(const QString& codMun)
{
    // A state-wide row is looked up under the first two digits followed by "0000": for "355030", a
    // row of "355030" or of "350000" answers yes.
    return existe("select 1 from nmorv081 where co_incentivo = '0906' and (co_municipio = " + T +
                      " or co_municipio = " + T + ")",
                  {codMun, codMun.left(2) + "0000"});
}

bool ConsultasRegras::MunicipioPronasci(const QString& codMun)
{
    return existe("select 1 from nmorv063 where cod_mun = " + T, {codMun});
}

std::optional<ConsultasRegras::EstabelecimentoAtivo> ConsultasRegras::EstabelecimentoAtivoDoKuve(const QString& kuve)
{
    const QList<QStringList> l = linhas(
        "select tp_unid_id, unidade_id from lmorv004 where kuve = " + T + " and " + desativacao::sqlAtivo(),
        {kuve});
    if (l.isEmpty())
        return std::nullopt;
    return EstabelecimentoAtivo{l.first().value(0), l.first().value(1)};
}

bool ConsultasRegras::TemServico(const QString& unidadeId, const QString& codServico)
{
    return existe("select 1 from lmorv009 where unidade_id = " + T + " and codservico = " + T, {unidadeId, codServico});
}

bool ConsultasRegras::VinculoRepetido(const QString& codMun, const QString& codArea, const QString& seqEquipe)
{
    // The grouping leaves one row when the link occurs twice or more, and none for a single link.
    // seqEquipe is bound before codArea, following the placeholders.
    return existe("select cod_mun_wib from lmorv059 where cod_mun_wib = " + T + " and seq_equipe_wib = " + T +
                      " and cod_area_wib = " + T +
                      " group by cod_mun_wib, seq_equipe_wib, cod_area_wib having count(*) > 1",
                  {codMun, seqEquipe, codArea});
}

bool ConsultasRegras::EquipeValida(const QString& codMun, const QString& codArea, const QString& seqEquipe)
{
    return existe("select 1 from lmorv060 where cod_mun = " + T + " and cod_area = " + T + " and seq_equipe = " + T,
                  {codMun, codArea, seqEquipe});
}

bool ConsultasRegras::Consorcio(const QString& codMunSede, const QString& codMunConsorcio)
{
    return existe("select 1 from lmorv063 where cod_mun_sede = " + T + " and cod_mun_consorcio = " + T,
                  {codMunSede, codMunConsorcio});
}

bool ConsultasRegras::ConsorcioComOutraSede(const QString& codMunConsorcio)
{
    return existe("select 1 from lmorv063 where cod_mun_consorcio = " + T + " and cod_mun_sede <> cod_mun_consorcio",
                  {codMunConsorcio});
}

bool ConsultasRegras::EstabelecimentoNaTabela074(const QString& kuve)
{
    return existe("select 1 from nmorv074 where kuve = " + T, {kuve});
}

bool ConsultasRegras::CpfNoProgramaA(const QString& cpf)
{
    return existe("select 1 from nmorv089 where nu_cpf = " + T, {cpf});
}

bool ConsultasRegras::CpfNoProgramaB(const QString& cpf)
{
    return existe("select 1 from nmorv096 where nu_cpf = " + T, {cpf});
}

bool ConsultasRegras::VinculoPreceptor(const QString& profId, const QString& unidadeId)
{
    return existe("select 1 from lmorv021 where prof_id = " + T + " and unidade_id = " + T + " and tp_preceptor = '1'",
                  {profId, unidadeId});
}

bool ConsultasRegras::CriticaGravada(const TTRMORV02& c)
{
    // The separator keeps the column boundaries: without it "ab", "c" and "a", "bc" would join to
    // the same key.
    auto colunas = [](const QStringList& v) { return v.join(QChar(0x1f)); };
    auto achado = m_gravadas.find(c.unidade_id);
    // An establishment with no stored rows still gets an empty entry, which prevents a second read
    // after the pass has inserted findings of its own. The read bypasses linhas(), so it is not
    // counted in executadas().
    if (achado == m_gravadas.end()) {
        QHash<QString, int> gravadas;
        for (const QStringList& l :
             LeLinhas(m_ctx.leitura(),
                      "select unidade_id, nome_mod, campo, status, ocorrencia, identifica, unidade_no from trmorv02 "
                      "where unidade_id = " + T,
                      {c.unidade_id}))
            ++gravadas[colunas(l)];
        achado = m_gravadas.insert(c.unidade_id, gravadas);
    }
    // The columns must stand in the order of the select above. identifica is cut to 60 characters
    // before trimming, so a space left at the cut goes too, and a longer text matches on that
    // prefix alone.
    const QString k = colunas({c.unidade_id.trimmed(), c.nome_mod.trimmed(), c.campo.trimmed(), c.status.trimmed(),
                               c.ocorrencia.trimmed(), c.identifica.left(60).trimmed(), c.unidade_no.trimmed()});
    auto linha = achado->find(k);
    // With two equal rows stored, the first two findings use them up and return true; the third
    // finds 0 left and returns false, so the caller stores it.
    if (linha == achado->end() || *linha == 0)
        return false;
    --*linha;
    return true;
}

ConsultasRegras::MinimosPorHoras ConsultasRegras::MinimosPorHorasDaEquipe(const QString& codMun,
                                                                         const QString& codArea,
                                                                         const QString& seqEquipe)
{
    // Counts joined rows, so a minimal member without a matching bond is in neither total. The
    // text ends in "and " because each use below appends its own range of hours.
    const QString base = "select count(*) from lmorv038 m join lmorv021 b on b.cod_cbo = m.cod_cbo and "
                         "b.tp_puv_nao_puv = m.tp_puv_nao_puv and b.ind_vinc = m.ind_vinc and "
                         "b.unidade_id = m.unidade_id and b.prof_id = m.prof_id where m.cod_mun = " + T +
                         " and m.cod_area = " + T + " and m.seq_equipe = " + T + " and m.fl_equipeminima = '1' and ";
    const QList<db::Value> chave = {codMun, codArea, seqEquipe};
    MinimosPorHoras r;
    r.de40 = linhas(base + "b.cg_horaamb >= 40", chave).value(0).value(0).toInt();
    // The upper limit keeps the totals disjoint: 40 hours counts in de40, 39 and 20 count here,
    // and 19 in neither.
    r.de20a39 = linhas(base + "b.cg_horaamb >= 20 and b.cg_horaamb < 40", chave).value(0).value(0).toInt();
    return r;
}

}  // namespace consiste
