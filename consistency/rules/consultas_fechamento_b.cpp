// The lookups of the closing rules that look outside the working copy:
// duplicates, bonds, maintainer funds, the mobile dental unit's teams, the
// national lists and the occupations each own service allows.
#include "consistency/rules/consultas_regras.h"

#include "foundation/desativacao.h"
#include "platform/db/value.h"

namespace consiste {

namespace {

// On Firebird a bare parameter takes the type of the column it is compared with, and a longer
// value then fails instead of simply not matching; the cast gives it a width of its own. Each use
// adds one placeholder, so the bound values must follow the order in which T appears in the
// statement.
const QString T = QStringLiteral("cast(? as varchar(200))");

QStringList primeiraColuna(const QList<QStringList>& linhas)
{
    QStringList r;
    for (const QStringList& l : linhas)
        r << l.value(0);
    return r;
}

}  // namespace

// No establishment is left out, so a result of 1 may be the very one being checked. The condition
// from sqlAtivo() is pasted in as text and must bring no placeholder, as only the CNPJ is bound.
// The value(0) chain turns an empty result into 0.
int ConsultasRegras::EstabelecimentosAtivosComCnpj(const QString& cnpj)
{
    return linhas("select count(*) as total from lmorv004 where " + desativacao::sqlAtivo() + " "
                  "and cnpj = " + T,
                  {cnpj})
        .value(0)
        .value(0)
        .toInt();
}

// Here the establishment itself is excluded and, unlike in the count above, inactive ones match
// too.
bool ConsultasRegras::CnpjEmOutroEstabelecimento(const QString& cnpj, const QString& unidadeId)
{
    return existe("select first 1 1 from lmorv004 where cnpj = " + T + " and unidade_id <> " + T, {cnpj, unidadeId});
}

QStringList ConsultasRegras::CbosDistintosDosVinculos(const QString& unidadeId)
{
    return primeiraColuna(
        linhas("select distinct cod_cbo from lmorv021 where unidade_id = " + T + " order by cod_cbo", {unidadeId}));
}

// Keeps one entry per bond: two bonds of 225142 and one of 223505 give three entries, where the
// distinct list gives two. The further sort columns settle the order of the rows read.
QStringList ConsultasRegras::CbosDeCadaVinculo(const QString& unidadeId)
{
    return primeiraColuna(linhas("select cod_cbo from lmorv021 where unidade_id = " + T +
                                     " order by cod_cbo, prof_id, ind_vinc, tp_puv_nao_puv",
                                 {unidadeId}));
}

bool ConsultasRegras::VinculoComProfId(const QString& unidadeId, const QString& profId)
{
    return existe("select first 1 1 from lmorv021 where unidade_id = " + T + " and prof_id = " + T,
                  {unidadeId, profId});
}

bool ConsultasRegras::VinculoComCboExato(const QString& unidadeId, const QString& cbo)
{
    return existe("select first 1 1 from lmorv021 where unidade_id = " + T + " and cod_cbo = " + T, {unidadeId, cbo});
}

int ConsultasRegras::FundosMunicipaisDoMunicipio(const QString& codMun)
{
    return linhas("select count(*) as total from lmorv005 where cod_mun = " + T + " and st_fms_fes = 'M'", {codMun})
        .value(0)
        .value(0)
        .toInt();
}

// A uf of "35" counts the rows whose cod_mun begins with 35. An empty uf is a prefix of every code
// and would count all the states.
int ConsultasRegras::FundosEstaduaisDoEstado(const QString& uf)
{
    // "starting with" is the prefix match without a pattern to escape.
    return linhas("select count(*) as total from lmorv005 where cod_mun starting with " + T + " and st_fms_fes = 'E'",
                  {uf})
        .value(0)
        .value(0)
        .toInt();
}

// Goes from the teams tied to this unit (co_kuve_uom) to their minimal members by the three-part
// team key, and from there to the members' bonds by professional, CBO and bond type. The
// establishment is not part of the join, so a member with the same bond in two establishments
// gives two rows; unidade_id closes the sort to keep their order fixed.
QList<ConsultasRegras::LotacaoOdonto> ConsultasRegras::EquipeOdontoAtendida(const QString& kuve)
{
    QList<LotacaoOdonto> r;
    for (const QStringList& l :
         linhas("select v.cg_horaamb, v.prof_id, v.cod_cbo from lmorv021 v, lmorv037 e, lmorv038 m "
                "where e.co_kuve_uom = " + T +
                    " and e.cod_mun = m.cod_mun and e.cod_area = m.cod_area and e.seq_equipe = m.seq_equipe "
                    "and v.cod_cbo = m.cod_cbo and v.prof_id = m.prof_id and v.ind_vinc = m.ind_vinc "
                    "and v.tp_puv_nao_puv = m.tp_puv_nao_puv and m.fl_equipeminima = '1' "
                    "and v.cod_cbo in ('223208', '223293', '322415', '322430', '322405', '322425') "
                    "order by e.cod_mun, e.cod_area, e.seq_equipe, v.prof_id, v.cod_cbo, v.ind_vinc, "
                    "v.tp_puv_nao_puv, v.unidade_id",
                {kuve}))
        r << LotacaoOdonto{l.value(0), l.value(1), l.value(2)};
    return r;
}

// Builds one placeholder per CBO, bound after the two ids, so `cbos` needs at least one code: an
// empty list would leave "in ()", which is not valid SQL. When several bonds match, the lowest CBO
// wins, then ind_vinc and tp_puv_nao_puv.
std::optional<QString> ConsultasRegras::HorasAmbNoEstabelecimento(const QString& unidadeId, const QString& profId,
                                                                  const QStringList& cbos)
{
    QList<db::Value> params = {unidadeId, profId};
    QStringList marcas;
    for (const QString& c : cbos) {
        params << c;
        marcas << T;
    }
    const QList<QStringList> l =
        linhas("select cg_horaamb, prof_id, cod_cbo from lmorv021 where unidade_id = " + T + " and prof_id = " + T +
                   " and cod_cbo in (" + marcas.join(", ") + ") order by cod_cbo, ind_vinc, tp_puv_nao_puv",
               params);
    // nullopt means no such bond, which the caller can tell apart from a bond whose hours are
    // blank.
    if (l.isEmpty())
        return std::nullopt;
    return l.first().value(0);
}

bool ConsultasRegras::MunicipioComUnidadeOdontoMovel(const QString& codMun)
{
    return existe("select first 1 1 from nmorv072 where cod_mun = " + T, {codMun});
}

bool ConsultasRegras::MunicipioComIncentivo8111(const QString& codMun)
{
    return existe("select first 1 1 from nmorv081 where co_municipio = " + T + " and co_incentivo = '8111'", {codMun});
}

bool ConsultasRegras::MunicipioComEquipeValidaBasica(const QString& codMun)
{
    return existe("select first 1 1 from lmorv060 where cod_mun = " + T +
                      " and tp_equipe in ('02', '03', '13', '25', '26', '28', '29', '31', '32', '37', '38', '39', "
                      "'43', '44')",
                  {codMun});
}

bool ConsultasRegras::EstabelecimentoNotificador(const QString& kuve)
{
    return existe("select first 1 1 from nmorv073 where kuve = " + T, {kuve});
}

// The number is compared as text with the cpf column, so leading zeros and punctuation must be as
// stored.
bool ConsultasRegras::NumeroIrregular(const QString& numero)
{
    return existe("select first 1 1 from nmorv064 where cpf = " + T, {numero});
}

bool ConsultasRegras::LaboratorioNaLista(const QString& kuve)
{
    return existe("select first 1 1 from nmorv092 where co_kuve = " + T, {kuve});
}

// A service reaches the result only if the catalogue has its code together with its class; one
// without alternatives there gives no entry and so demands no occupation.
QList<ConsultasRegras::CboExigido> ConsultasRegras::CbosExigidosDosServicos(const QString& unidadeId)
{
    // The catalogue's alternatives in number order, each alternative's
    // occupations in code order: the walk and its findings come out the
    // same on every database.
    QList<CboExigido> r;
    // cnpjcpf and descricao are not copied to the result but take part in the distinct, so a
    // service held under two cnpjcpf values with three occupations gives six entries. They also
    // have to stay selected while the statement sorts by them.
    for (const QStringList& l :
         linhas("select distinct s.cnpjcpf, n.descricao, s.codservico, a.cd_ativ, a.sequencial, s.cod_class "
                "from lmorv032 s join nmorv019 n on n.codservico = s.codservico "
                "join nmorv041 a on a.cd_serv = s.codservico and a.cd_class = s.cod_class "
                "where s.unidade_id = " + T +
                    " and s.cod_caract in ('1', '3') and s.codservico <> '101' and s.codservico <> '102' "
                    "order by s.codservico, s.cod_class, a.sequencial, a.cd_ativ, s.cnpjcpf, n.descricao",
                {unidadeId}))
        r << CboExigido{l.value(2), l.value(5), l.value(4), l.value(3)};
    return r;
}

}  // namespace consiste
