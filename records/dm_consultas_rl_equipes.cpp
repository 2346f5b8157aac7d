// The team report cursors: statements with bound parameters on the module's
// read transaction. Each statement selects its columns in the order of the
// report row's texts, which the positional copy fills.
#include "foundation/desativacao.h"
#include "foundation/dm_consultas.h"
#include "foundation/error_log.h"
#include "platform/db/db.h"
#include "records/listas_comum.h"

using records::listas::leTextos;
using records::listas::Parametros;

namespace {

// The selection of the teams `a`: the join (segment only) and the
// conditions. The municipality wins over the establishment, that over the
// team type (only where `comTipo`), that over the segment.
struct Selecao {
    // Two texts because they go to two places of the statement: the join before its WHERE, the
    // condition after it. Each starts with a space, and the condition with " and ", so either may
    // stay empty, but a non-empty condition has to follow another one.
    QString juncao, condicao;
};

// Appends to `p` just the parameters its own condition names, so the texts and `p` must go into
// the same statement. Callers that receive the team type as an argument pass `comTipo` false and
// bind that type themselves as :tp_equipe. The sel_ prefix keeps the names given here apart from
// the :tp_equipe and :cod_cbo of those callers.
Selecao selecaoEquipes(const TdmConsultas::FiltroEquipes& f, bool comTipo, Parametros& p)
{
    Selecao s;
    // The fields are not combined. With codMun "12" and unidadeId "7" the result is the
    // municipality condition and one parameter, and the establishment is ignored. With codMun,
    // unidadeId and segmento empty, and the type empty or not asked for, both texts stay empty and
    // `p` is left as it came.
    if (!f.codMun.isEmpty()) {
        s.condicao = QStringLiteral(" and a.cod_mun = :sel_mun");
        p.append({QStringLiteral("sel_mun"), f.codMun});
    } else if (!f.unidadeId.isEmpty()) {
        s.condicao = QStringLiteral(" and a.unidade_id = :sel_unidade");
        p.append({QStringLiteral("sel_unidade"), f.unidadeId});
    } else if (comTipo && !f.tipoEquipe.isEmpty()) {
        s.condicao = QStringLiteral(" and a.tp_equipe = :sel_tipo");
        p.append({QStringLiteral("sel_tipo"), f.tipoEquipe});
    } else if (!f.segmento.isEmpty()) {
        // The segment is reached through the team's area, by municipality and area code together.
        // The alias `s` is therefore taken in a statement that carries this join.
        s.juncao = QStringLiteral(" join lmorv041 s on s.cod_mun = a.cod_mun and s.cod_area = a.cod_area");
        s.condicao = QStringLiteral(" and s.cd_segmento = :sel_segmento and s.cod_mun = :sel_mun_segmento");
        p.append({QStringLiteral("sel_segmento"), f.segmento});
        // munSegmento is bound without a test for empty, so a filter by segment needs both fields
        // filled: the condition compares the municipality even with an empty text.
        p.append({QStringLiteral("sel_mun_segmento"), f.munSegmento});
    }
    return s;
}

}  // namespace

// Runs a whole statement and returns its rows, where the list cursors hand out one row per call.
// `le` fills a fresh TInfoRl for each row. An empty list means either that nothing was found or
// that a database error was logged, and callers that need a count treat both as zero.
QList<TInfoRl> TdmConsultas::leLinhasRl(const QString& sql, const Parametros& parametros, const char* rotina,
                                        const std::function<void(const db::Query&, TInfoRl&)>& le)
{
    QList<TInfoRl> linhas;
    try {
        // The query is local and m_cursorLista is not touched here, so the detail rows of a report
        // do not take the place of its list cursor.
        db::Query q(transacaoConsultas());
        prepara(q, sql);
        // Parameters go in by name, so their order in the list does not matter, and a name the
        // statement uses twice is listed once.
        for (const auto& [nome, valor] : parametros)
            vincula(q, nome, valor);
        executa(q);
        while (q.next()) {
            TInfoRl l;
            le(q, l);
            linhas.append(l);
        }
    } catch (const db::DbError& e) {
        // `rotina` gives the log entry the name of the public method, since the reports share this
        // one reader.
        GravaLogErro(QStringLiteral("uDmConsultas - %1 - 001 - ").arg(QLatin1String(rotina)) + e.message());
        // Rows read before the error are dropped, so a caller never gets a cut-off list that looks
        // complete.
        linhas.clear();
    }
    return linhas;
}

// Counts the teams of active establishments by type. The rows are then taken one at a time with
// ProximoTotEquipesPorTipo.
bool TdmConsultas::AbreRlTotEquipesPorTipo(const FiltroEquipes& f)
{
    Parametros p;
    const Selecao s = selecaoEquipes(f, true, p);
    // The active condition comes first after WHERE because the selection's text starts with " and
    // ". The three texts are given to one arg() call, which fills the markers by number, so %3 may
    // stand before %2.
    const QString sql = QStringLiteral(
                            "select a.tp_equipe, b.ds_equipe, count(*) as totequipe"
                            " from lmorv037 a join nmorv046 b on b.tp_equipe = a.tp_equipe"
                            " join lmorv004 c on c.unidade_id = a.unidade_id%1"
                            " where %3%2"
                            " group by a.tp_equipe, b.ds_equipe order by a.tp_equipe")
                            .arg(s.juncao, s.condicao, desativacao::sqlAtivo(u"c"));
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sql, p, true, "AbreRlTotEquipesPorTipo");
}

void TdmConsultas::ProximoTotEquipesPorTipo(TInfoRl& info)
{
    // The 3 matches the columns of the SELECT above: type, description, count. A column added
    // there needs this number changed too, and its position decides which text it fills.
    proximaLinhaLista("ProximoTotEquipesPorTipo", leTextos(3), info);
}

// Counts team members by occupation for one team type. The type comes from the argument, and
// f.tipoEquipe plays no part.
QList<TInfoRl> TdmConsultas::AbreRlTotCboEquipes(const FiltroEquipes& f, const QString& tipoEquipe)
{
    Parametros p{{QStringLiteral("tp_equipe"), tipoEquipe}};
    const Selecao s = selecaoEquipes(f, false, p);
    // A member is tied to his team by municipality, area and sequence together. The count is of
    // member rows, so a professional who is in two of the selected teams counts twice.
    const QString sql = QStringLiteral(
                            "select b.cod_cbo, c.descricao as desc_cbo, count(*) as tot_cbo"
                            " from lmorv037 a join lmorv038 b on b.cod_mun = a.cod_mun and b.cod_area = a.cod_area"
                            " and b.seq_equipe = a.seq_equipe"
                            " join nmorv026 c on c.cod_cbo = b.cod_cbo%1"
                            " where a.tp_equipe = :tp_equipe%2"
                            " group by b.cod_cbo, c.descricao order by c.descricao, b.cod_cbo")
                            .arg(s.juncao, s.condicao);
    return leLinhasRl(sql, p, "AbreRlTotCboEquipes", leTextos(3));
}

// Returns the count as text, ready for the report, for the teams of one type that have the chosen
// population flag set.
QString TdmConsultas::ContaPopAssist(const FiltroEquipes& f, const QString& populacao, const QString& tipoEquipe)
{
    Parametros p{{QStringLiteral("tp_equipe"), tipoEquipe}};
    const Selecao s = selecaoEquipes(f, false, p);
    // A column name cannot be a bound parameter, so it is picked from three fixed texts, and the
    // caller's text never enters the statement. A value other than "quilomb" or "assent", the
    // empty one included, counts the general flag.
    const QString coluna = populacao == QLatin1String("quilomb") ? QStringLiteral("a.tp_pop_assist_quilomb")
                           : populacao == QLatin1String("assent") ? QStringLiteral("a.tp_pop_assist_assent")
                                                                  : QStringLiteral("a.tp_pop_assist_geral");
    // The flags hold 1 (or "S") when set.
    const QString sql = QStringLiteral(
                            "select count(*) as totpopassist"
                            " from lmorv037 a join nmorv046 b on b.tp_equipe = a.tp_equipe%1"
                            " where a.tp_equipe = :tp_equipe and %3 in ('1', 'S')%2")
                            .arg(s.juncao, s.condicao, coluna);
    const QList<TInfoRl> l = leLinhasRl(sql, p, "ContaPopAssist",
                                        leTextos(1));
    // A count without GROUP BY gives one row even when no team matches, so an empty list here
    // comes from a failed read and is shown as "0".
    return l.isEmpty() ? QStringLiteral("0") : l.first().valor1;
}

// Counts the members of one occupation, in the teams of one type, whose row names an area of
// another team. The coalesce makes a null area and an empty one count alike as no other team.
int TdmConsultas::ContaProfOutraEquipe(const FiltroEquipes& f, const QString& tipoEquipe, const QString& cbo)
{
    Parametros p{{QStringLiteral("tp_equipe"), tipoEquipe}, {QStringLiteral("cod_cbo"), cbo}};
    const Selecao s = selecaoEquipes(f, false, p);
    const QString sql = QStringLiteral(
                            "select count(*) as totprofoutraequipe"
                            " from lmorv037 a join lmorv038 b on b.cod_mun = a.cod_mun and b.cod_area = a.cod_area"
                            " and b.seq_equipe = a.seq_equipe%1"
                            " where a.tp_equipe = :tp_equipe and b.cod_cbo = :cod_cbo"
                            " and coalesce(b.cod_area_outraequipe, '') <> ''%2")
                            .arg(s.juncao, s.condicao);
    const QList<TInfoRl> l = leLinhasRl(sql, p, "ContaProfOutraEquipe", leTextos(1));
    // toInt() gives 0 for a text that is not a number, the same result as a failed read.
    return l.isEmpty() ? 0 : l.first().valor1.toInt();
}

// Lists the single teams with the same selection AbreRlTotEquipesPorTipo uses, but without its
// condition on active establishments. "where 1 = 1" is there so that the optional " and ..." has
// something to follow.
bool TdmConsultas::AbreRlEquipes(const FiltroEquipes& f)
{
    Parametros p;
    const Selecao s = selecaoEquipes(f, true, p);
    // The key after the type keeps the teams of one type in a stable order.
    const QString sql = QStringLiteral(
                            "select a.cod_mun, a.cod_area, a.seq_equipe, a.tp_equipe, a.co_equipe, a.unidade_id,"
                            " a.nm_referencia, b.ds_equipe, c.kuve, c.nome_fanta, d.nome_mun"
                            " from lmorv037 a join nmorv046 b on b.tp_equipe = a.tp_equipe"
                            " join lmorv004 c on c.unidade_id = a.unidade_id"
                            " join nmorv005 d on d.cod_mun = a.cod_mun%1"
                            " where 1 = 1%2"
                            " order by a.tp_equipe, a.cod_mun, a.cod_area, a.seq_equipe")
                            .arg(s.juncao, s.condicao);
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sql, p, true, "AbreRlEquipes");
}

void TdmConsultas::ProximaEquipeRl(TInfoRl& info)
{
    // The eleven texts follow the SELECT: valor1 to valor3 are the team's key, which
    // AbreRlProfDaEquipe takes as its arguments.
    proximaLinhaLista("ProximaEquipeRl", leTextos(11), info);
}

// Reads the members of one team, given by its full key. Members with a leaving date are listed
// too, as the date is selected and not tested.
QList<TInfoRl> TdmConsultas::AbreRlProfDaEquipe(const QString& codMun, const QString& codArea, const QString& seqEquipe)
{
    const Parametros p{{QStringLiteral("cod_mun"), codMun},
                       {QStringLiteral("cod_area"), codArea},
                       {QStringLiteral("seq_equipe"), seqEquipe}};
    // Members with their bond's hours, and members whose professional has no
    // bond at all with none; a member whose bonds all differ from his is
    // not listed.
    const QString sql = QStringLiteral(
        "select a.cod_cbo, a.prof_id, a.microarea, a.dt_entrada, a.dt_desligamento, d.cg_horaamb, d.cghorahosp,"
        " d.cghoraoutr, b.nome_prof, c.descricao as desc_cbo"
        " from lmorv038 a join lmorv018 b on b.prof_id = a.prof_id"
        " join nmorv026 c on c.cod_cbo = a.cod_cbo"
        " join lmorv021 d on d.unidade_id = a.unidade_id and d.prof_id = a.prof_id and d.cod_cbo = a.cod_cbo"
        " and d.ind_vinc = a.ind_vinc and d.tp_puv_nao_puv = a.tp_puv_nao_puv"
        " where a.cod_mun = :cod_mun and a.cod_area = :cod_area and a.seq_equipe = :seq_equipe"
        " union all"
        " select a.cod_cbo, a.prof_id, a.microarea, a.dt_entrada, a.dt_desligamento, 0, 0, 0, b.nome_prof,"
        " c.descricao"
        " from lmorv038 a join lmorv018 b on b.prof_id = a.prof_id"
        " join nmorv026 c on c.cod_cbo = a.cod_cbo"
        " where a.cod_mun = :cod_mun and a.cod_area = :cod_area and a.seq_equipe = :seq_equipe"
        " and not exists (select 1 from lmorv021 v where v.prof_id = a.prof_id)"
        " order by 10, 9");
    // In the UNION the sort goes by position: 10 is the occupation's description, 9 the
    // professional's name. The three zeros in the second SELECT hold the places of the hours, so
    // both halves have ten columns. No member can come from both halves, since the second demands
    // that he has no bond, and UNION ALL therefore repeats nobody across them.
    return leLinhasRl(sql, p, "AbreRlProfDaEquipe", leTextos(10));
}

namespace {

// The establishment and managing-municipality filters on the
// establishments `c`.
QString filtroEstabMunGest(const QString& unidadeId, const QString& codMunGest, Parametros& p)
{
    // The column names are passed because `a` is the team in these statements and the
    // establishment is `c`. The parameters of the filter are appended to `p`, so this has to run
    // before `p` goes to the cursor.
    return records::listas::filtroEstabMun(p, unidadeId, codMunGest, "c.unidade_id", "c.codmungest");
}

// The establishments `c` (id, KUVE, trade name, municipality code and name)
// for which `existe` (correlated on c) holds, followed by `filtro`, by
// municipality name and trade name.
QString sqlEstabsCom(const QString& existe, const QString& filtro)
{
    // EXISTS gives one row per establishment however many teams or members match. The id at the
    // end of the sort settles the order of establishments with equal names. `filtro` has to be
    // empty or begin with " and ".
    return QStringLiteral("select c.unidade_id, c.kuve, c.nome_fanta, d.cod_mun, d.nome_mun"
                          " from lmorv004 c join nmorv005 d on d.cod_mun = c.codmungest"
                          " where exists (%1)%2"
                          " order by d.nome_mun, c.nome_fanta, c.unidade_id")
        .arg(existe, filtro);
}

}  // namespace

// The municipality is the one that manages the establishment (codmungest), not the one of the
// team's own key.
bool TdmConsultas::AbreRlMunComEquipesDesativ(const QString& unidadeId, const QString& codMunGest)
{
    Parametros p;
    const QString filtro = filtroEstabMunGest(unidadeId, codMunGest, p);
    // DISTINCT orders on selected columns only: one row per municipality.
    const QString sql = QStringLiteral(
                            "select distinct d.cod_mun, d.nome_mun"
                            " from lmorv037 a join lmorv004 c on c.unidade_id = a.unidade_id"
                            " join nmorv005 d on d.cod_mun = c.codmungest"
                            " where a.dt_desativacao is not null%1"
                            " order by d.nome_mun, d.cod_mun")
                            .arg(filtro);
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sql, p, true, "AbreRlMunComEquipesDesativ");
}

void TdmConsultas::ProximoMunComEquipesDesativ(TInfoRl& info)
{
    // The two texts are the municipality's code and name, in that order.
    proximaLinhaLista("ProximoMunComEquipesDesativ", leTextos(2), info);
}

// Reads the deactivated teams of one municipality, and of one establishment when unidadeId is
// given. The municipality is compared twice in the statement but bound once.
QList<TInfoRl> TdmConsultas::AbreRlEquipesDesativadas(const QString& unidadeId, const QString& codMun)
{
    Parametros p{{QStringLiteral("cod_mun"), codMun}};
    QString filtro;
    // Adds condition and parameter together, or neither when the value is not given, so the
    // statement never names a parameter missing from `p`.
    records::listas::filtraSeDado(filtro, p, "a.unidade_id", "unidade_id", unidadeId);
    // A team placed in another municipality than its establishment's is
    // listed under neither.
    const QString sql = QStringLiteral(
                            "select a.co_equipe, a.cod_area, a.nm_referencia, a.dt_ativacao, a.dt_desativacao,"
                            " a.cd_motivo_desativ, a.cd_tp_desativ, c.kuve, c.nome_fanta, m.ds_motivo_desativ"
                            " from lmorv037 a join lmorv004 c on c.unidade_id = a.unidade_id"
                            " join nmorv053 m on m.cd_motivo_desativ = a.cd_motivo_desativ"
                            " where a.dt_desativacao is not null and a.cod_mun = :cod_mun"
                            " and c.codmungest = :cod_mun%1"
                            " order by c.nome_fanta, a.tp_equipe, a.cod_area")
                            .arg(filtro);
    // Ten texts. The type takes part in the sort without being selected, which is allowed here
    // because the statement has no DISTINCT.
    return leLinhasRl(sql, p, "AbreRlEquipesDesativadas", leTextos(10));
}

// Lists establishments with at least one team, deactivated teams included, as the subquery tests
// the establishment alone.
bool TdmConsultas::AbreRlEstabsComEquipes(const QString& unidadeId, const QString& codMunGest)
{
    Parametros p;
    const QString filtro = filtroEstabMunGest(unidadeId, codMunGest, p);
    const QString sql =
        sqlEstabsCom(QStringLiteral("select 1 from lmorv037 a where a.unidade_id = c.unidade_id"), filtro);
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sql, p, true, "AbreRlEstabsComEquipes");
}

void TdmConsultas::ProximoEstabComEquipes(TInfoRl& info)
{
    // Copies the five columns of sqlEstabsCom, so a change to that SELECT has to be made here as
    // well.
    proximaLinhaLista("ProximoEstabComEquipes", leTextos(5), info);
}

// Reads the teams of one establishment within one municipality. Both values are compared even when
// empty, unlike the optional filters of the list cursors.
QList<TInfoRl> TdmConsultas::AbreRlEquipesDoEstab(const QString& unidadeId, const QString& codMun)
{
    const Parametros p{{QStringLiteral("unidade_id"), unidadeId}, {QStringLiteral("cod_mun"), codMun}};
    const QString sql = QStringLiteral(
        "select a.tp_equipe, a.cod_area, a.nm_referencia, a.co_equipe, a.dt_ativacao, b.ds_equipe"
        " from lmorv037 a join nmorv046 b on b.tp_equipe = a.tp_equipe"
        " where a.unidade_id = :unidade_id and a.cod_mun = :cod_mun"
        " order by a.tp_equipe, a.cod_area, a.seq_equipe");
    return leLinhasRl(sql, p, "AbreRlEquipesDoEstab", leTextos(6));
}

// Lists establishments with a professional who has left, or with that one professional when a CPF
// is given.
bool TdmConsultas::AbreRlEstabsComDesligados(const QString& unidadeId, const QString& codMunGest, const QString& cpf)
{
    Parametros p;
    QString existe = QStringLiteral("select 1 from lmorv068 a join lmorv018 b on b.prof_id = a.prof_id"
                                    " where a.unidade_id = c.unidade_id and a.dt_desligamento is not null");
    // The CPF condition goes inside the subquery, where `b` is known. Added to the outer filter it
    // would name an alias that does not exist there.
    records::listas::filtraSeDado(existe, p, "b.cpf_prof", "cpf_prof", cpf);
    const QString sql = sqlEstabsCom(existe, filtroEstabMunGest(unidadeId, codMunGest, p));
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sql, p, true, "AbreRlEstabsComDesligados");
}

// The statement comes from sqlEstabsCom as well, so the same five-text reader serves both lists.
void TdmConsultas::ProximoEstabComDesligados(TInfoRl& info) { ProximoEstabComEquipes(info); }

// Reads the departures at one establishment. An equal CPF, occupation, pair of dates and reason
// make one row, while a second departure on another date keeps its own. The join to the reasons
// leaves out a departure whose reason code has no entry.
QList<TInfoRl> TdmConsultas::AbreRlProfDesligados(const QString& unidadeId, const QString& cpf)
{
    Parametros p{{QStringLiteral("unidade_id"), unidadeId}};
    QString filtro;
    records::listas::filtraSeDado(filtro, p, "b.cpf_prof", "cpf_prof", cpf);
    // DISTINCT orders on selected columns only.
    const QString sql = QStringLiteral(
                            "select distinct b.cpf_prof, b.nome_prof, a.cod_cbo, a.dt_entrada, a.dt_desligamento,"
                            " a.cd_motivo_deslig, m.ds_motivo_deslig"
                            " from lmorv068 a join lmorv018 b on b.prof_id = a.prof_id"
                            " join nmorv061 m on m.cd_motivo_deslig = a.cd_motivo_deslig"
                            " where a.unidade_id = :unidade_id and a.dt_desligamento is not null%1"
                            " order by b.nome_prof, a.cod_cbo, a.dt_entrada, a.dt_desligamento")
                            .arg(filtro);
    return leLinhasRl(sql, p, "AbreRlProfDesligados", leTextos(7));
}

// Takes departures from the team membership table lmorv038, where AbreRlEstabsComDesligados takes
// them from lmorv068, so the two lists can differ for the same establishment.
bool TdmConsultas::AbreRlEstabsComDesligEquipe(const QString& unidadeId, const QString& codMunGest)
{
    Parametros p;
    const QString filtro = filtroEstabMunGest(unidadeId, codMunGest, p);
    const QString sql = sqlEstabsCom(
        QStringLiteral("select 1 from lmorv037 a join lmorv038 m on m.cod_mun = a.cod_mun"
                       " and m.unidade_id = a.unidade_id and m.cod_area = a.cod_area and m.seq_equipe = a.seq_equipe"
                       " where a.unidade_id = c.unidade_id and m.dt_desligamento is not null"),
        filtro);
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sql, p, true, "AbreRlEstabsComDesligEquipe");
}

// Reads the members who left the teams of one establishment. The occupation is a LEFT JOIN, so a
// member whose code has no entry stays in the list without a description.
QList<TInfoRl> TdmConsultas::AbreRlProfDesligadosEquipe(const QString& unidadeId, const QString& codMun)
{
    const Parametros p{{QStringLiteral("unidade_id"), unidadeId}, {QStringLiteral("cod_mun"), codMun}};
    // DISTINCT orders on selected columns only.
    const QString sql = QStringLiteral(
        "select distinct a.tp_equipe, a.cod_area, a.nm_referencia, a.co_equipe, b.ds_equipe, m.cod_cbo,"
        " o.descricao as cbo_descricao, f.cpf_prof, f.cod_jux, f.nome_prof, m.dt_entrada, m.dt_desligamento"
        " from lmorv037 a join lmorv038 m on m.cod_mun = a.cod_mun and m.unidade_id = a.unidade_id"
        " and m.cod_area = a.cod_area and m.seq_equipe = a.seq_equipe"
        " join nmorv046 b on b.tp_equipe = a.tp_equipe"
        " join lmorv018 f on f.prof_id = m.prof_id"
        " left join nmorv026 o on o.cod_cbo = m.cod_cbo"
        " where a.unidade_id = :unidade_id and a.cod_mun = :cod_mun and m.dt_desligamento is not null"
        " order by a.tp_equipe, a.cod_area, f.nome_prof, m.cod_cbo, m.dt_entrada, m.dt_desligamento");
    return leLinhasRl(sql, p, "AbreRlProfDesligadosEquipe", leTextos(12));
}

// Lists the professionals who are in some team, or just the given one. EXISTS keeps a professional
// with three memberships on a single row.
bool TdmConsultas::AbreRlEquipesPorProfLista(const QString& profId)
{
    Parametros p;
    QString filtro;
    records::listas::filtraSeDado(filtro, p, "f.prof_id", "prof_id", profId);
    const QString sql = QStringLiteral(
                            "select f.prof_id, f.cpf_prof, f.nome_prof, f.cod_jux from lmorv018 f"
                            " where exists (select 1 from lmorv038 m where m.prof_id = f.prof_id)%1"
                            " order by f.nome_prof, f.prof_id")
                            .arg(filtro);
    return abreCursor(m_cursorLista, m_cursorListaNaLinha, sql, p, true, "AbreRlEquipesPorProfLista");
}

void TdmConsultas::ProximoProfComEquipe(TInfoRl& info)
{
    // valor1 is the professional's id, the value AbreRlEquipesDoProf needs for the detail rows.
    proximaLinhaLista("ProximoProfComEquipe", leTextos(4), info);
}

// Reads the teams of one professional, one row per membership, including those already ended. The
// descriptions, establishment and municipality are LEFT JOINs, so a missing entry leaves its texts
// without a value but does not hide the team.
QList<TInfoRl> TdmConsultas::AbreRlEquipesDoProf(const QString& profId)
{
    const Parametros p{{QStringLiteral("prof_id"), profId}};
    const QString sql = QStringLiteral(
        "select c.kuve, c.nome_fanta, a.tp_equipe, b.ds_equipe, a.co_equipe, a.cod_area, a.nm_referencia,"
        " a.cod_mun, d.nome_mun, m.cod_cbo, o.descricao as desc_cbo"
        " from lmorv038 m join lmorv037 a on a.cod_mun = m.cod_mun and a.cod_area = m.cod_area"
        " and a.seq_equipe = m.seq_equipe"
        " left join nmorv046 b on b.tp_equipe = a.tp_equipe"
        " left join lmorv004 c on c.unidade_id = a.unidade_id"
        " left join nmorv005 d on d.cod_mun = a.cod_mun"
        " left join nmorv026 o on o.cod_cbo = m.cod_cbo"
        " where m.prof_id = :prof_id"
        " order by c.nome_fanta, a.tp_equipe, a.cod_area, m.cod_cbo");
    return leLinhasRl(sql, p, "AbreRlEquipesDoProf", leTextos(11));
}
