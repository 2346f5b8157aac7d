// The lookups of the member rules: memberships, bonds, the national lists
// of team professionals and programmes, and the establishments a member
// names. Every value is bound.
#include "consistency/rules/consultas_regras.h"

#include "foundation/desativacao.h"
#include "platform/db/value.h"

namespace consiste {

namespace {

// Every value goes through this cast, so a parameter has a type and length of its own instead of
// taking those of the column it is compared with. The marks are positional: in each statement the
// values must be listed in the order in which their marks appear in the text.
const QString T = QStringLiteral("cast(? as varchar(200))");

// "in (?, ?, ...)" over a list of codes, its values appended to params.
QString emLista(const QStringList& codigos, QList<db::Value>& params)
{
    // Marks and values grow in step, so the values of every earlier mark of the statement must
    // already be in params when this is called. Two codes give two casts between brackets and two
    // more values. The list must not be empty: "()" is not valid SQL, which is why Participacoes
    // tests its lists first.
    QStringList marcas;
    for (const QString& c : codigos) {
        marcas << T;
        params << c;
    }
    return "(" + marcas.join(", ") + ")";
}

// Text that is null, blank or not a whole number counts as 0, so an absent figure adds nothing to
// a sum: "20" gives 20, "" and "20.5" give 0.
int inteiro(const QString& s)
{
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// The condition names the alias e, so a statement that uses it has to join lmorv004 under that
// alias.
const QString kAtivo = desativacao::sqlAtivo(u"e");

}  // namespace

// One statement is assembled from the filter: each option that is set adds its condition and, at
// the same step, its values. Moving a condition without its values would bind them to the wrong
// marks. Dismissed memberships are left out whatever the filter says.
QList<ConsultasRegras::Participacao> ConsultasRegras::Participacoes(const ChaveMembro& m,
                                                                     const FiltroParticipacoes& f)
{
    QList<db::Value> p{m.profId};
    QString sql = "select m.unidade_id, m.cod_area, t.tp_equipe, m.fl_equipeminima";
    // The row keeps seven columns in both cases, because it is read by position below. Without
    // comVinculo the hours are literal zeros, so a 0 there says nothing about the bond.
    sql += f.comVinculo ? ", b.cghoraoutr, b.cg_horaamb, b.cghorahosp" : ", 0, 0, 0";
    sql += " from lmorv038 m join lmorv037 t on t.cod_area = m.cod_area and t.cod_mun = m.cod_mun and "
           "t.seq_equipe = m.seq_equipe";
    // This is an inner join: with comVinculo a membership that has no matching bond disappears
    // from the result, and one that matches several bonds gives a row for each. Callers that count
    // rows depend on this.
    if (f.comVinculo)
        sql += " join lmorv021 b on b.cod_cbo = m.cod_cbo and b.unidade_id = m.unidade_id and b.prof_id = m.prof_id";
    sql += " where m.prof_id = " + T + " and m.dt_desligamento is null";
    if (f.soMinimas)
        sql += " and m.fl_equipeminima = '1'";
    // A membership is another one as soon as one of the four parts differs, for example the same
    // area and sequence in another municipality. The occupation is not part of the comparison, so
    // the same team under a second occupation is not "another".
    if (f.outras) {
        sql += " and (m.unidade_id <> " + T + " or m.cod_mun <> " + T + " or m.seq_equipe <> " + T +
               " or m.cod_area <> " + T + ")";
        // The order follows the marks just added (establishment, municipality, sequence, area),
        // not the order of the fields in ChaveMembro.
        p << m.unidadeId << m.codMun << m.seqEquipe << m.codArea;
    }
    if (!f.tiposDentro.isEmpty())
        sql += " and t.tp_equipe in " + emLista(f.tiposDentro, p);
    // A team whose type is null fails "not in" as well, so it is not returned when this list is
    // used.
    if (!f.tiposFora.isEmpty())
        sql += " and t.tp_equipe not in " + emLista(f.tiposFora, p);
    if (f.outroMunicipio) {
        sql += " and m.cod_mun <> " + T;
        p << m.codMun;
    }
    if (f.outroCbo) {
        sql += " and m.cod_cbo <> " + T;
        p << m.codCbo;
    }
    // "is distinct from" also keeps the teams with a null subtype, which "<>" would drop.
    if (!f.subtipoDiferente.isEmpty()) {
        sql += " and t.co_sub_tipo_equipe is distinct from " + T;
        p << f.subtipoDiferente;
    }
    // Some callers use just the first row to label a finding, and the fixed order makes that label
    // the same from one run to the next.
    sql += " order by m.unidade_id, m.cod_mun, m.cod_area, m.seq_equipe";
    QList<Participacao> r;
    for (const QStringList& l : linhas(sql, p))
        r << Participacao{l.value(0), l.value(1), l.value(2), l.value(3),
                          inteiro(l.value(4)), inteiro(l.value(5)), inteiro(l.value(6))};
    return r;
}

bool ConsultasRegras::SubtipoPermitido(const QString& tpEquipe, const QString& subtipo)
{
    // The pair itself has to be listed, so a team type with no rows in the table permits no
    // subtype.
    return existe("select 1 from nmorv094 where tp_equipe = " + T + " and co_sub_tipo_equipe = " + T,
                  {tpEquipe, subtipo});
}

QStringList ConsultasRegras::LacunasLotacao(const QString& codMun, const QString& criterio)
{
    // The fragment refers to the alias m and is placed inside both forms of the subquery below. It
    // accepts only a current minimal member whose occupation starts with one of the four prefixes.
    const QString medico = "m.fl_equipeminima = '1' and m.dt_desligamento is null and "
                           "substring(m.cod_cbo from 1 for 4) in ('2231', '2251', '2252', '2253')";
    // Criterion "4" looks for such a member in the listed team, and every other criterion looks in
    // the listed establishment. The place is a gap when the subquery finds nobody.
    const QString lugar =
        criterio == "4"
            ? "select 1 from lmorv038 m join lmorv037 t on t.cod_mun = m.cod_mun and t.cod_area = m.cod_area and "
              "t.seq_equipe = m.seq_equipe where t.co_equipe = n.co_equipe and " + medico
            : "select 1 from lmorv038 m join lmorv004 e on e.unidade_id = m.unidade_id where e.kuve = n.co_kuve and " +
                  medico;
    // The codes returned are team codes for criterion "4" and establishment codes otherwise, so
    // the caller must read them by the criterion it passed.
    const QString coluna = criterio == "4" ? "n.co_equipe" : "n.co_kuve";
    QStringList r;
    for (const QStringList& l : linhas("select " + coluna + " from nmorv097 n where n.co_municipio = " + T +
                                           " and n.co_criterio_lotacao = " + T + " and not exists (" + lugar +
                                           ") order by " + coluna,
                                       {codMun, criterio}))
        r << l.value(0);
    return r;
}

bool ConsultasRegras::MinimoDesligadoNaEquipe(const QString& codMun, const QString& codArea, const QString& seqEquipe)
{
    // Here the dismissal date must be present, the reverse of the test in Participacoes.
    return existe("select 1 from lmorv038 where fl_equipeminima = '1' and dt_desligamento is not null and "
                  "cod_area = " + T + " and cod_mun = " + T + " and seq_equipe = " + T,
                  {codArea, codMun, seqEquipe});
}

std::optional<QString> ConsultasRegras::MunicipioProgramaA(const QString& cpf)
{
    // No value means that the CPF is not in the list, which differs from an entry whose
    // municipality is empty. With several entries the one taken is not defined, as the statement
    // has no order.
    const QList<QStringList> l = linhas("select first 1 co_municipio from nmorv089 where nu_cpf = " + T, {cpf});
    if (l.isEmpty())
        return std::nullopt;
    return l.first().value(0);
}

bool ConsultasRegras::CpfInvalido(const QString& cpf)
{
    // Being listed is what makes the CPF invalid; its check digits are not computed here.
    return existe("select 1 from nmorv064 where cpf = " + T, {cpf});
}

std::optional<int> ConsultasRegras::HorasDoVinculo(const QString& profId, const QString& codCbo,
                                                   const QString& unidadeId)
{
    // The caller can tell "no such bond" (no value) from a bond with 0 hours, or with hours that
    // are not a number (0).
    const QList<QStringList> l = linhas("select first 1 cg_horaamb from lmorv021 where prof_id = " + T +
                                            " and cod_cbo = " + T + " and unidade_id = " + T,
                                        {profId, codCbo, unidadeId});
    if (l.isEmpty())
        return std::nullopt;
    return inteiro(l.first().value(0));
}

bool ConsultasRegras::MembroNaUnidade(const QString& profId, const QString& codCbo, const QString& unidadeId)
{
    // The dismissal date is not looked at, so a past membership also counts.
    return existe("select 1 from lmorv038 where prof_id = " + T + " and cod_cbo = " + T + " and unidade_id = " + T,
                  {profId, codCbo, unidadeId});
}

bool ConsultasRegras::MicroareaRepetida(const ChaveMembro& m, const QString& microarea)
{
    // Only a different professional makes a repetition; the same one registered twice with the
    // micro-area does not.
    return existe("select 1 from lmorv038 where cod_mun = " + T + " and cod_area = " + T + " and seq_equipe = " + T +
                      " and microarea = " + T + " and prof_id <> " + T,
                  {m.codMun, m.codArea, m.seqEquipe, microarea, m.profId});
}

QString ConsultasRegras::CodEscolar(const QString& profId)
{
    return linhas("select codescolar from lmorv018 where prof_id = " + T, {profId}).value(0).value(0);
}

QList<int> ConsultasRegras::HorasUom(const QString& kuve, const ChaveMembro& m, const QString& indVinc,
                                     const QString& tpPuv)
{
    // The hours are returned bond by bond, not summed, and only for active establishments. An
    // empty list means that no bond matches occupation, professional and both bond codes together.
    QList<int> r;
    for (const QStringList& l :
         linhas("select b.cg_horaamb from lmorv021 b join lmorv004 e on e.unidade_id = b.unidade_id where " + kAtivo +
                    " and e.kuve = " + T + " and b.cod_cbo = " + T + " and b.prof_id = " + T + " and b.ind_vinc = " +
                    T + " and b.tp_puv_nao_puv = " + T + " order by b.unidade_id",
                {kuve, m.codCbo, m.profId, indVinc, tpPuv}))
        r << inteiro(l.value(0));
    return r;
}

bool ConsultasRegras::UomComSubtipo(const QString& kuve)
{
    return existe("select 1 from lmorv004 e join lmorv052 s on s.unidade_id = e.unidade_id where e.kuve = " + T +
                      " and s.tp_unid_id = '40' and s.cd_subtipo = '001'",
                  {kuve});
}

bool ConsultasRegras::NacionalOutraEquipe(const QString& cpf, const ChaveMembro& m)
{
    // An entry for the member's own team does not count, and one differing part of the three is
    // enough to make it another team.
    return existe("select 1 from lmorv048 where cpf_prof = " + T + " and not (cod_mun = " + T + " and cod_area = " +
                      T + " and seq_equipe = " + T + ")",
                  {cpf, m.codMun, m.codArea, m.seqEquipe});
}

bool ConsultasRegras::NacionalOutroMunicipio(const QString& cpf, const QString& codMun)
{
    return existe("select 1 from lmorv048 where cpf_prof = " + T + " and cod_mun <> " + T, {cpf, codMun});
}

bool ConsultasRegras::NacionalOutroCbo(const QString& cpf, const QString& codCbo)
{
    return existe("select 1 from lmorv048 where cpf_prof = " + T + " and cod_cbo <> " + T, {cpf, codCbo});
}

ConsultasRegras::HorasSomadas ConsultasRegras::HorasMinimas(const QString& profId)
{
    // The join uses all five bond columns, so each membership adds the hours of its own bond and
    // not those of a second bond in the same establishment. The member's own membership is not
    // excluded, so the limits the callers test apply to the full total.
    const QStringList l =
        linhas("select sum(b.cg_horaamb), sum(b.cghorahosp), sum(b.cghoraoutr) from lmorv038 m join lmorv021 b on "
               "b.cod_cbo = m.cod_cbo and b.tp_puv_nao_puv = m.tp_puv_nao_puv and b.ind_vinc = m.ind_vinc and "
               "b.unidade_id = m.unidade_id and b.prof_id = m.prof_id join lmorv004 e on e.unidade_id = m.unidade_id "
               "where m.prof_id = " + T + " and m.dt_desligamento is null and m.fl_equipeminima = '1' and " + kAtivo,
               {profId})
            .value(0);
    // With no rows the sums are null and become 0. The struct is filled by position in the order
    // amb, hosp, outr, which differs from the order outr, amb, hosp used for Participacao.
    return HorasSomadas{inteiro(l.value(0)), inteiro(l.value(1)), inteiro(l.value(2))};
}

bool ConsultasRegras::EquipamentoOdontologico(const QString& kuve)
{
    // Equipment that is registered but has no unit in use does not count.
    return existe("select 1 from lmorv004 e join lmorv020 q on q.unidade_id = e.unidade_id where e.kuve = " + T +
                      " and q.cod_equip = '80' and q.qtde_uso > 0",
                  {kuve});
}

QString ConsultasRegras::TipoCboSaude(const QString& codCbo)
{
    // An occupation missing from the table gives an empty text, which the caller treats like any
    // value other than "S".
    return linhas("select tp_cbo_saude from nmorv026 where cod_cbo = " + T, {codCbo}).value(0).value(0);
}

bool ConsultasRegras::TemChDiferenciada01(const QString& profId)
{
    return existe("select 1 from lmorv043 where prof_id = " + T + " and tp_chdifer = '01'", {profId});
}

bool ConsultasRegras::DispensadoPenitenciaria(const QString& profId, const QString& unidadeId)
{
    // The first condition is exactly two memberships in type 05 teams of this establishment; one
    // or three end the check before the hours are read.
    const int n = linhas("select count(*) from lmorv038 m join lmorv037 t on t.cod_mun = m.cod_mun and "
                         "t.seq_equipe = m.seq_equipe where m.prof_id = " + T +
                             " and t.tp_equipe = '05' and t.unidade_id = " + T,
                         {profId, unidadeId})
                      .value(0)
                      .value(0)
                      .toInt();
    if (n != 2)
        return false;
    const QList<QStringList> v = linhas("select first 1 cghoraoutr, cg_horaamb, cghorahosp from lmorv021 where "
                                        "prof_id = " + T + " and unidade_id = " + T,
                                        {profId, unidadeId});
    if (v.isEmpty())
        return false;
    // The three kinds of hours must add up to exactly 40: 0 + 24 + 16 dispenses the member, while
    // 44 in total does not.
    return inteiro(v.first().value(0)) + inteiro(v.first().value(1)) + inteiro(v.first().value(2)) == 40;
}

bool ConsultasRegras::ServicoPenitenciario(const QString& kuve)
{
    return existe("select 1 from lmorv004 e join lmorv032 s on s.unidade_id = e.unidade_id where e.kuve = " + T +
                      " and s.codservico = '100' and s.cod_class in ('001', '002')",
                  {kuve});
}

std::optional<int> ConsultasRegras::HorasPenitenciarias(const ChaveMembro& m, const QString& kuve)
{
    // The current membership is excluded, so the hours come from another one at the named
    // establishment. No value means there is none, which the caller reports separately from 0
    // hours.
    const QList<QStringList> l = linhas(
        "select first 1 b.cg_horaamb from lmorv038 m join lmorv004 e on e.unidade_id = m.unidade_id join lmorv021 b "
        "on b.cod_cbo = m.cod_cbo and b.unidade_id = m.unidade_id and b.prof_id = m.prof_id and b.ind_vinc = "
        "m.ind_vinc and b.tp_puv_nao_puv = m.tp_puv_nao_puv where m.prof_id = " + T + " and e.kuve = " + T +
            " and (m.unidade_id <> " + T +
            " or m.cod_mun <> " + T + " or m.seq_equipe <> " + T + " or m.cod_area <> " + T + ")",
        {m.profId, kuve, m.unidadeId, m.codMun, m.seqEquipe, m.codArea});
    if (l.isEmpty())
        return std::nullopt;
    return inteiro(l.first().value(0));
}

QList<QPair<QString, int>> ConsultasRegras::VinculosForaDeEquipe(const QString& profId, const QString& codCbo)
{
    QList<QPair<QString, int>> r;
    // The subquery compares only establishment and professional. A membership there under another
    // occupation, or one already ended, is therefore enough to leave the bond out.
    for (const QStringList& l :
         linhas("select b.unidade_id, b.cghoraoutr, b.cg_horaamb, b.cghorahosp from lmorv021 b join lmorv004 e on "
                "e.unidade_id = b.unidade_id where b.prof_id = " + T + " and b.cod_cbo = " + T +
                    " and not exists (select 1 from lmorv038 m where m.unidade_id = b.unidade_id and m.prof_id = "
                    "b.prof_id) order by b.unidade_id",
                {profId, codCbo}))
        r << qMakePair(l.value(0), inteiro(l.value(1)) + inteiro(l.value(2)) + inteiro(l.value(3)));
    return r;
}

bool ConsultasRegras::GestaoHpp(const QString& kuve)
{
    return existe("select 1 from lmorv004 e join lmorv051 g on g.unidade_id = e.unidade_id where e.kuve = " + T +
                      " and g.co_gestao = '7002'",
                  {kuve});
}

bool ConsultasRegras::EstabelecimentoDeTipo(const QString& kuve, const QStringList& tipos)
{
    QList<db::Value> p{kuve};
    return existe("select 1 from lmorv004 where kuve = " + T + " and tp_unid_id in " + emLista(tipos, p), p);
}

}  // namespace consiste
