/*
 * Answers the lookups behind the warning rules, most of them a yes or no, the rest a text, a count
 * or a list. Queries that read rows go through linhas, which keeps whole result sets by SQL and
 * parameters; lookups that belong to ctx.dados() go through lembra, which keeps the result by a
 * name and a key. The current competence and the postal codes have stores of their own. No method
 * here drops a remembered answer, so a later change in the database is not seen when the same
 * question is repeated.
 */
#include "consistency/consultas_advertencia.h"

#include "consistency/contexto.h"
#include "consistency/leitura_linhas.h"
#include "consistency/dm_consist.h"
#include "foundation/dm_consultas.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"

namespace consiste
{

namespace
{

// A record's text compared with a column: typed wide enough for any value
// the record holds, so an over-long value finds nothing instead of failing.
const QString T = QStringLiteral("cast(? as varchar(200))");

// Builds the marks of an "in (...)" list: n = 3 gives three casts joined by commas. With n = 0 the
// brackets would stay empty, which is not valid SQL, so callers need at least one value.
QString emLista(int n)
{
    QStringList marcas;
    for (int i = 0; i < n; ++i)
        marcas << T;
    return marcas.join(", ");
}

// Keeps the order of the texts, because parameters are matched to the marks by position. Callers
// put the values of earlier marks in front of this list.
QList<db::Value> valores(const QStringList& textos)
{
    QList<db::Value> v;
    for (const QString& t : textos)
        v << db::Value(t);
    return v;
}

}  // namespace

ConsultasAdvertencia::ConsultasAdvertencia(Contexto& ctx) : m_ctx(ctx) {}

// Inside this template T is the result type and hides the SQL text T above. One name must keep one
// result type, because value<T>() reads back what an earlier call stored under that name.
template <typename T, typename F>
T ConsultasAdvertencia::lembra(const QString& nome, const QStringList& chave, F&& consulta)
{
    m_ultimoSql = nome;
    // The separators keep the parts apart: without them the keys {"ab", "c"} and {"a", "bc"} would
    // join to the same text and share an answer.
    const QString k = nome + QChar(0x1f) + chave.join(QChar(0x1e));
    const auto achado = m_lembrados.constFind(k);
    if (achado != m_lembrados.constEnd()) {
        ++m_doCache;
        return achado->template value<T>();
    }
    ++m_executadas;
    const T r = consulta();
    // Stored only after the lookup has returned, so one that throws leaves nothing behind and is
    // run again the next time.
    m_lembrados.insert(k, QVariant::fromValue(r));
    return r;
}

QList<QStringList> ConsultasAdvertencia::linhas(const QString& sql, const QList<db::Value>& params)
{
    // Set before the cache is searched, so it names the last query asked for even when the answer
    // was already kept or the read throws.
    m_ultimoSql = sql;
    const QString k = ChaveConsulta(sql, params);
    const auto achado = m_cache.constFind(k);
    if (achado != m_cache.constEnd()) {
        ++m_doCache;
        return *achado;
    }
    ++m_executadas;
    const QList<QStringList> resultado = LeLinhas(m_ctx.leitura(), sql, params);
    // An empty result is kept too; "no rows" is an answer and is not asked again.
    m_cache.insert(k, resultado);
    return resultado;
}

// ---- competences and postal codes ---------------------------------------------------------------

QString ConsultasAdvertencia::CompetenciaAtual()
{
    // The test is whether the competence was read, not whether it has text, so an empty one is
    // also read just once.
    if (!m_competencia)
        m_competencia = m_ctx.consultas().LeCompetencia(false);
    return *m_competencia;
}

int ConsultasAdvertencia::BuscaCompetenciaFinal(const QString& kuve)
{
    return lembra<int>("lmorv049", {kuve}, [&] { return m_ctx.dados().BuscaCompetenciaFinal(kuve); });
}

QString ConsultasAdvertencia::MunicipioPorCep(const QString& cep, const QString& esperado)
{
    // The expected municipality is part of the key because it is handed to the search along with
    // the postal code. This store leaves the two query counters and m_ultimoSql untouched.
    const QString k = cep + QChar(0x1f) + esperado;
    const auto achado = m_ceps.constFind(k);
    if (achado != m_ceps.constEnd())
        return *achado;
    const QString r = m_ctx.consultas().BuscaMunicipioPorCep(cep, esperado, QString(), false);
    m_ceps.insert(k, r);
    return r;
}

// ---- establishment ---------------------------------------------------------------------------------

bool ConsultasAdvertencia::ServicoEspecializado(const QString& unidadeId, const QString& servico, const QString& classe,
                                                const QString& ambPuv, const QString& hospPuv)
{
    return existe("select 1 from lmorv032 where unidade_id = " + T + " and codservico = " + T +
                      " and cod_class = " + T + " and d_ambpuv = " + T + " and d_hosppuv = " + T,
                  {unidadeId, servico, classe, ambPuv, hospPuv});
}

bool ConsultasAdvertencia::ServicoContratado(const QString& unidadeId, const QString& servico, const QString& classe)
{
    return existe("select 1 from lmorv067 where unidade_id = " + T + " and codservico = " + T + " and cod_class = " + T,
                  {unidadeId, servico, classe});
}

bool ConsultasAdvertencia::EstabelecimentoDoCodigo(const QString& kuve)
{
    return existe("select 1 from lmorv004 where kuve = " + T, {kuve});
}

bool ConsultasAdvertencia::VinculoCboNoCodigo(const QString& cbo, const QString& kuve)
{
    // The bond carries only unidade_id, so the join to lmorv004 is what lets it be searched by
    // kuve.
    return existe(
        "select 1 from lmorv021 v join lmorv004 e on e.unidade_id = v.unidade_id "
        "where v.cod_cbo = " +
            T + " and e.kuve = " + T,
        {cbo, kuve});
}

bool ConsultasAdvertencia::CooperadoNacional(const QString& cbo, const QString& kuve)
{
    return existe("select 1 from lmorv062 where cod_cbo = " + T + " and kuve = " + T, {cbo, kuve});
}

std::optional<QString> ConsultasAdvertencia::MunicipioProgramaB(const QString& cpf)
{
    // No value means the CPF has no row, which differs from a row whose municipality is empty.
    // There is no ordering, so with several rows it is not defined which one answers.
    const QList<QStringList> l = linhas("select co_municipio from nmorv096 where nu_cpf = " + T, {cpf});
    if (l.isEmpty())
        return std::nullopt;
    return l.first().value(0);
}

bool ConsultasAdvertencia::VinculoOutroMunicipio(const QString& cpf, const QString& cbo, const QString& codMun)
{
    // The municipality and establishment found are dropped; only the yes or no is remembered.
    return lembra<bool>("lmorv048", {cpf, cbo, codMun}, [&] {
        QString municipio, estabelecimento;
        return m_ctx.dados().BuscaVinculoOutroMunicipio(cpf, cbo, codMun, municipio, estabelecimento);
    });
}

bool ConsultasAdvertencia::CodigoComServico100(const QString& kuve)
{
    return existe(
        "select 1 from lmorv004 e join lmorv032 s on s.unidade_id = e.unidade_id "
        "where e.kuve = " +
            T + " and s.codservico = '100'",
        {kuve});
}

bool ConsultasAdvertencia::VinculoNoCodigo(const QString& profId, const QString& kuve)
{
    return existe(
        "select 1 from lmorv021 v join lmorv004 e on e.unidade_id = v.unidade_id "
        "where v.prof_id = " +
            T + " and e.kuve = " + T,
        {profId, kuve});
}

bool ConsultasAdvertencia::VinculoForaDeEquipe(const QString& cbo, const QString& profId)
{
    // Membership is matched by establishment as well as professional. With bonds of this CBO in A
    // and B and a team only in A, the bond in B still makes the answer true.
    return existe(
        "select 1 from lmorv021 v join lmorv004 e on e.unidade_id = v.unidade_id "
        "where v.cod_cbo = " +
            T + " and v.prof_id = " + T +
            " and not exists (select 1 from lmorv038 m where m.unidade_id = v.unidade_id "
            "and m.prof_id = v.prof_id)",
        {cbo, profId});
}

bool ConsultasAdvertencia::VinculoComIndicador(const QString& unidadeId, const QStringList& indicadores)
{
    return existe("select 1 from lmorv021 where unidade_id = " + T + " and ind_vinc in (" +
                      emLista(int(indicadores.size())) + ")",
                  QList<db::Value>{db::Value(unidadeId)} + valores(indicadores));
}

bool ConsultasAdvertencia::ListaTcep(const QString& kuve)
{
    return existe("select 1 from nmorv067 where kuve = " + T, {kuve});
}

bool ConsultasAdvertencia::VinculoNaoPuv(const QString& unidadeId)
{
    return existe("select 1 from lmorv021 where unidade_id = " + T + " and tp_puv_nao_puv = 'N'", {unidadeId});
}

bool ConsultasAdvertencia::VinculoComCbo(const QString& cbo, const QString& unidadeId)
{
    return lembra<bool>("lmorv021", {cbo, unidadeId}, [&] { return m_ctx.dados().VinculoComCbo(cbo, unidadeId); });
}

bool ConsultasAdvertencia::ExisteEstabTab050(const QString& kuve)
{
    return lembra<bool>("lmorv050", {kuve}, [&] { return m_ctx.dados().ExisteEstabTab050(kuve); });
}

bool ConsultasAdvertencia::OutroEstabComCpf(const QString& cpf, const QString& unidadeId)
{
    return existe("select 1 from lmorv004 where cpf = " + T + " and unidade_id <> " + T, {cpf, unidadeId});
}

int ConsultasAdvertencia::CbosDistintos(const QString& unidadeId, const QStringList& cbos)
{
    // Counts different codes, not bonds: three bonds holding two of the listed codes give 2.
    // Repeating a code in `cbos` does not raise the result.
    return int(linhas("select distinct cod_cbo from lmorv021 where unidade_id = " + T + " and cod_cbo in (" +
                          emLista(int(cbos.size())) + ")",
                      QList<db::Value>{db::Value(unidadeId)} + valores(cbos))
                   .size());
}

bool ConsultasAdvertencia::SituacaoNacional2(const QString& kuve, const QString& competencia)
{
    return existe("select 1 from lmorv057 where status_estab = '2' and competencia = " + T + " and kuve = " + T,
                  {competencia, kuve});
}

QStringList ConsultasAdvertencia::OcupacoesDoGrupo(const QString& servico, const QString& classe, int grupo)
{
    // The group number is sent as decimal text because every mark is cast to varchar. The rows
    // come in no set order.
    QStringList r;
    for (const QStringList& l :
         linhas("select cd_ativ from nmorv093 where cd_serv = " + T + " and cd_class = " + T + " and sequencial = " + T,
                {servico, classe, QString::number(grupo)}))
        r << l.value(0);
    return r;
}

// ---- professional -------------------------------------------------------------------------------------

bool ConsultasAdvertencia::MembroEquipeNoEstab(const QString& unidadeId, const QString& profId)
{
    return existe("select 1 from lmorv038 where unidade_id = " + T + " and prof_id = " + T, {unidadeId, profId});
}

std::optional<QString> ConsultasAdvertencia::CriticaConselho(const QString& cbo)
{
    // The column is searched for the code as a piece of its text, not compared as a whole. A
    // shortened code therefore matches too: "2251" is found inside "225125".
    const QList<QStringList> l = linhas("select critica_cb from nmorv048 where position(" + T + " in cbo) > 0", {cbo});
    if (l.isEmpty())
        return std::nullopt;
    return l.first().value(0);
}

bool ConsultasAdvertencia::EstabComConvenioPuv(const QString& unidadeId)
{
    return existe(
        "select 1 from lmorv004 e join lmorv006 a on a.unidade_id = e.unidade_id "
        "where e.unidade_id = " +
            T + " and a.cod_conven = '01'",
        {unidadeId});
}

std::optional<QString> ConsultasAdvertencia::EscolaridadeCbo(const QString& cbo)
{
    const QList<QStringList> l = linhas("select codescolar_mv from nmorv045 where cod_cbo = " + T, {cbo});
    if (l.isEmpty())
        return std::nullopt;
    return l.first().value(0);
}

bool ConsultasAdvertencia::EstabComServico100Basico(const QString& unidadeId)
{
    // The service and its class must stand on the same lmorv032 row; class '001' under another
    // service does not count.
    return existe(
        "select 1 from lmorv004 e join lmorv032 s on s.unidade_id = e.unidade_id "
        "where e.unidade_id = " +
            T + " and s.codservico = '100' and s.cod_class in ('001', '002')",
        {unidadeId});
}

bool ConsultasAdvertencia::MembroEquipeSaudeFamilia(const QString& profId)
{
    // A team is identified by cod_mun, cod_area and seq_equipe together, the parts ChaveEquipe
    // joins. Leaving one out of the join would mix in the types of other teams.
    return existe(
        "select 1 from lmorv038 m join lmorv037 e on e.cod_mun = m.cod_mun and e.cod_area = m.cod_area "
        "and e.seq_equipe = m.seq_equipe where m.prof_id = " +
            T + " and e.tp_equipe in ('01', '02', '03')",
        {profId});
}

QString ConsultasAdvertencia::NomeMedicoCrm(const QString& uf, const QString& crm)
{
    return lembra<QString>("nmorv076", {uf, crm}, [&] { return m_ctx.dados().BuscaNomeMedicoCrm(uf, crm); });
}

// Lists bonds whose establishment's sphere is not among those nmorv057 allows for the bond type,
// found by the leading characters of ind_vinc. With tp_esfadm "12", sphere "3" gives position 0
// and is listed, while "2" gives position 2 and is not. A type with blank tp_esfadm sets no limit.
QList<ConsultasAdvertencia::VinculoEsfera> ConsultasAdvertencia::VinculosForaDaEsfera(const QString& profId)
{
    QList<VinculoEsfera> r;
    for (const QStringList& l : linhas("select e.kuve, e.cod_esfadm, v.ind_vinc from lmorv021 v "
                                       "join lmorv004 e on e.unidade_id = v.unidade_id "
                                       "join nmorv057 t on v.ind_vinc starting with (t.cd_vinculacao || t.tp_vinculo) "
                                       "where v.prof_id = " +
                                           T +
                                           " and trim(coalesce(t.tp_esfadm, '')) <> '' "
                                           "and position(coalesce(e.cod_esfadm, '') in t.tp_esfadm) = 0 "
                                           "order by v.unidade_id, v.cod_cbo, v.ind_vinc",
                                       {profId}))
        r << VinculoEsfera{l.value(0), l.value(1), l.value(2)};
    return r;
}

bool ConsultasAdvertencia::CpfNaLista080(const QString& cpf)
{
    return existe("select 1 from nmorv080 where cpf_prof = " + T, {cpf});
}

bool ConsultasAdvertencia::CpfNaLista068(const QString& cpf)
{
    return existe("select 1 from nmorv068 where cpf_prof = " + T, {cpf});
}

QStringList ConsultasAdvertencia::EstabsDaListaNacional(const QString& tabela, const QString& cpf,
                                                        const QString& profId, const QString& artigo)
{
    // The table is one of the fixed national bond lists, never outside input.
    Q_ASSERT(tabela == "nmorv075" || tabela == "nmorv077" || tabela == "nmorv071");
    // A table name cannot be a query parameter, so it is joined into the text. The inner join
    // drops list entries whose co_kuve has no local establishment.
    QString sql = "select distinct e.unidade_id from lmorv004 e join " + tabela +
                  " n on n.co_kuve = e.kuve where n.cpf_prof = " + T;
    QList<db::Value> params{db::Value(cpf)};
    if (!artigo.isEmpty()) {
        // Leaves out establishments with an lmorv074 row for this professional and article.
        // Characters 7 to 13 of unidade_id are compared with co_kuve: "3550301234567" gives
        // "1234567". The values follow the CPF in the order of their marks.
        sql += " and not exists (select 1 from lmorv074 j where j.prof_id = " + T + " and j.fl_artigo_port = " + T +
               " and substring(j.unidade_id from 7 for 7) = n.co_kuve)";
        params << db::Value(profId) << db::Value(artigo);
    }
    QStringList r;
    // The ordering is added last because the optional condition must come before it.
    for (const QStringList& l : linhas(sql + " order by 1", params))
        r << l.value(0);
    return r;
}

QStringList ConsultasAdvertencia::EstabsDosVinculos(const QString& profId)
{
    // Two bonds in one establishment give its id once, and the ordering keeps the list the same
    // from run to run.
    QStringList r;
    for (const QStringList& l :
         linhas("select distinct unidade_id from lmorv021 where prof_id = " + T + " order by 1", {profId}))
        r << l.value(0);
    return r;
}

}  // namespace consiste
