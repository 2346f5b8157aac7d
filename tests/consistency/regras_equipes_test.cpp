// The team loop of the establishment rule pass: the checks on each team
// record (a table of cases, one team each, with near rows at the
// boundaries), the team findings as stored, and each team's statusmov.
#include "equipes_fixture.h"

#include "consistency/armazem_criticas.h"
#include "consistency/funcoes_consist.h"
#include "consistency/rules/codigos_regras.h"
#include "consistency/rules/consultas_regras.h"
#include "consistency/rules/contexto_regras.h"
#include "consistency/rules/regras_estabelecimento.h"
#include "consistency/rules/secoes_regras.h"
#include "foundation/dm_consultas.h"

#include <QDate>
#include <QSet>

using namespace consiste;
using namespace regrastest;
using namespace equipestest;

namespace {

// Stored twice, on teams 00000701 and 00000702. A checked team with this code gets 0969.
const QString DUP = codigoEquipe("000077701");  // two teams of the base carry it
// Stored once, on team 00000703. A single match is accepted, so this is the boundary just below
// DUP.
const QString UNI = codigoEquipe("000077702");  // one team of the base carries it
const QString NOVO = CODIGO_LIVRE;
// A74 and A02 are accepted academies: type 74 needs nothing more, and A02 has service 12. A01 is
// of type 01 without that service, ADES carries a deactivation reason, and ANAO is never inserted,
// so it stands for an unknown one.
const QString A74 = kuveValido("740001"), A01 = kuveValido("010001"), A02 = kuveValido("020001"),
              ADES = kuveValido("740002"), ANAO = kuveValido("740003");
// CPF_A is listed in nmorv089 and CPF_B in nmorv096. These rows give neither a bond, so each case
// using them expects 0960 besides the finding for its programme.
const QString CPF_A = "11111111111", CPF_B = "22222222222";
// The id is "99999" followed by the CPF, 16 characters. Its bond at A74 is marked as preceptor and
// its bond at A01 is not, so the same professional serves both the accepted and the refused case.
const QString PREC = "99999" + QString("33333333333");  // preceptor with a preceptor bond

// Builds the statements in the order they have to run: code rows first, then establishments, then
// the teams and bonds that refer to them. The cases depend on these exact keys, so a changed row
// can alter several expected lists.
QStringList linhasEquipes()
{
    QStringList l;
    // The codes the rows below refer to.
    for (const char* tp : {"74", "01", "02"})
        l << QString("update or insert into nmorv010 (tp_unid_id) values ('%1') matching (tp_unid_id)").arg(tp);
    // The "matching" form updates a row that exists and inserts one that does not, so these
    // statements work whether or not the base already has the codes.
    l << "update or insert into nmorv015 (codservico) values ('12') matching (codservico)"
      << "update or insert into nmorv046 (tp_equipe) values ('01') matching (tp_equipe)"
      << "update or insert into nmorv026 (cod_cbo) values ('225125') matching (cod_cbo)"
      << "update or insert into nmorv058 (ind_vinc) values ('010101') matching (ind_vinc)"
      << "insert into lmorv018 (prof_id, cpf_prof, nome_prof) values ('" + PREC + "', '33333333333', 'PRECEPTOR')";
    // The stored teams belong to this second establishment, which keeps them apart from the team
    // each case puts into the establishment under test.
    const QString outra = "3550300000007";
    // Area 0007 and type 01 are fixed; only the sequence and the code vary. The statusmov test
    // later reuses these three rows as its own teams.
    auto equipe37 = [&](const QString& seq, const QString& codigo) {
        return "insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, nm_referencia, co_equipe)"
               " values ('355030', '0007', '" + seq + "', '" + outra + "', '01', 'OUTRA', '" + codigo + "')";
    };
    l << "insert into lmorv004 (unidade_id, kuve, nome_fanta, codmungest, statusmov) values ('" + outra +
             "', '0000007', 'OUTRA', '355030', '2')";
    l << equipe37("00000701", DUP) << equipe37("00000702", DUP) << equipe37("00000703", UNI);
    // Municipality 355030 has incentive 0906 only through the state row 350000, while 330455 has
    // it directly. 410690 has only 0905, so its school population gives 0495. It is also missing
    // from the municipality lists filled here, which the 0496 and 0782 cases need.
    l << "insert into nmorv081 (co_municipio, co_incentivo) values ('350000', '0906')"
      << "insert into nmorv081 (co_municipio, co_incentivo) values ('330455', '0906')"
      << "insert into nmorv081 (co_municipio, co_incentivo) values ('410690', '0905')"
      << "insert into nmorv063 (cod_mun) values ('355030')";
    // An empty reason becomes SQL null and any other is quoted, so an active academy has no reason
    // at all and not a blank one.
    auto estab = [](const QString& unidade, const QString& kuve, const QString& tipo, const QString& motivo) {
        return "insert into lmorv004 (unidade_id, kuve, nome_fanta, codmungest, statusmov, tp_unid_id, "
               "cd_motivo_desab) values ('" + unidade + "', '" + kuve + "', 'ACADEMIA', '355030', '2', '" + tipo +
               "', " + (motivo.isEmpty() ? QString("null") : "'" + motivo + "'") + ")";
    };
    l << estab("355030" + A74, A74, "74", "") << estab("355030" + A01, A01, "01", "")
      << estab("355030" + A02, A02, "02", "") << estab("355030" + ADES, ADES, "74", "01")
      << "insert into lmorv009 (unidade_id, codservico, cod_caract) values ('355030" + A02 + "', '12', '1')";
    // Five teams of area 0001, which vinculosValidos() refers to by number. Sequence 00000009 is
    // deliberately left without a row for the invalid link.
    for (int i = 1; i <= 5; ++i)
        l << "insert into lmorv060 (cod_mun, cod_area, seq_equipe) values ('355030', '0001', '0000000" +
                 QString::number(i) + "')";
    l << "insert into lmorv060 (cod_mun, cod_area, seq_equipe) values ('330455', '0001', '00000001')"
      << "insert into lmorv060 (cod_mun, cod_area, seq_equipe) values ('355030', '0008', '00000801')";
    // Two support teams already link to team 00000801 of area 0008. A further link to it is the
    // repeated one that gives 0400.
    for (const QString seq : {"00000501", "00000502"}) {
        l << "insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, nm_referencia) values "
             "('355030', '0005', '" + seq + "', '" + outra + "', '01', 'APOIO')";
        l << "insert into lmorv059 (cod_mun, cod_area, seq_equipe, cod_mun_wib, cod_area_wib, seq_equipe_wib, "
             "sequencial, unidade_id) values ('355030', '0005', '" + seq + "', '355030', '0008', '00000801', '1', '" +
                 outra + "')";
    }
    // Only 355030 is put in the consortium, so a link to 330455 falls outside it. The delete
    // before the nmorv079 insert leaves exactly one row for the municipality, whatever the base
    // held.
    l << "insert into lmorv063 (cod_mun_sede, cod_mun_consorcio) values ('355030', '355030')"
      << "delete from nmorv079 where cod_mun = '355030'" << "insert into nmorv079 (cod_mun) values ('355030')"
      << "insert into nmorv089 (nu_cpf, co_municipio) values ('" + CPF_A + "', '355030')"
      << "insert into nmorv096 (nu_cpf, co_municipio) values ('" + CPF_B + "', '355030')"
      << "insert into lmorv021 (unidade_id, prof_id, cod_cbo, tp_puv_nao_puv, ind_vinc, tp_preceptor) values ('355030" +
             A74 + "', '" + PREC + "', '225125', '1', '010101', '1')"
      << "insert into lmorv021 (unidade_id, prof_id, cod_cbo, tp_puv_nao_puv, ind_vinc, tp_preceptor) values ('355030" +
             A01 + "', '" + PREC + "', '225125', '1', '010101', '2')";
    return l;
}

// The description is built from municipality and sequence, for example "Área 355030-00000801".
// Findings about a link carry this text, so the expected lists can tell which link was meant.
TVincWIB_KIRT vinculo(const QString& mun, const QString& area, const QString& seq)
{
    TVincWIB_KIRT v;
    v.cod_mun_WIB = mun;
    v.cod_area_WIB = area;
    v.seq_equipe_WIB = seq;
    v.ds_area_WIB = "Área " + mun + "-" + seq;
    return v;
}
// n links to valid family-health teams of 355030.
QList<TVincWIB_KIRT> vinculosValidos(int n)
{
    // Valid up to n = 5, the number of rows stored for area 0001. From 6 on the links would have
    // no team behind them, and from 10 on the sequence would also be nine characters long.
    QList<TVincWIB_KIRT> l;
    for (int i = 1; i <= n; ++i)
        l << vinculo("355030", "0001", "0000000" + QString::number(i));
    return l;
}
TVincKIRT_Acad_Saude academia(const QString& kuve)
{
    TVincKIRT_Acad_Saude a;
    a.kuve = kuve;
    return a;
}

// One row of the table: muda changes a fresh establishment and team, and esperadas lists the
// findings in the order they must come out. A case expecting two findings thus also fixes the
// order of the checks.
struct CasoEquipe {
    const char* nome;
    std::function<void(TEstabelecimento&, TEquipe&)> muda;
    QStringList esperadas;
};

QList<CasoEquipe> casosEquipes()
{
    // The dates are computed when the table is built, which keeps the boundary between today,
    // accepted, and tomorrow, refused with 0214. They are texts in day/month/year form, as the
    // team record holds them.
    const QString amanha = QDate::currentDate().addDays(1).toString("dd/MM/yyyy");
    const QString hoje = QDate::currentDate().toString("dd/MM/yyyy");
    // The returned function keeps its own copies of the strings, because it runs long after this
    // helper has returned.
    auto tipo = [](const QString& tp, const QString& unid) {
        return [tp, unid](TEstabelecimento& es, TEquipe& t) {
            t.tp_equipe = tp;
            es.tp_unid_id = unid;
        };
    };
    // Sets establishment type 01, which type 49 accepts, so that only the three population flags
    // decide the outcome. The cases about establishment or deactivation type start from a valid
    // "1", "", "" and change one thing more.
    auto tipo49 = [](const QString& priv, const QString& conflito, const QString& geral) {
        return [=](TEstabelecimento& es, TEquipe& t) {
            es.tp_unid_id = "01";
            t.tp_equipe = "49";
            t.tp_pop_assist_priv_liberdade = priv;
            t.tp_pop_assist_conflito_lei = conflito;
            t.tp_pop_assist_geral = geral;
        };
    };
    // The establishment type, the general population and the deactivation type each have a code of
    // their own: 1081, 1082 and 1083. Each failing case sets just one of them wrongly.
    auto tipo51 = [](const QString& unid, const QString& geral, const QString& desativ) {
        return [=](TEstabelecimento& es, TEquipe& t) {
            es.tp_unid_id = unid;
            t.tp_equipe = "51";
            t.tp_pop_assist_geral = geral;
            t.cd_tipo_desativ = desativ;
        };
    };
    // Service 147/003 makes the support intermunicipal and switches the rules: a link to 330455
    // gives 0439 without it and 0438 with it. The activation date matters only with the service,
    // where 21/10/2011 is the last accepted day and 22/10/2011 gives 0944.
    auto apoio06 = [](bool intermunicipal, const QString& ativacao, QList<TVincWIB_KIRT> links) {
        return [=](TEstabelecimento& es, TEquipe& t) {
            t.tp_equipe = "06";
            t.dt_ativacao = ativacao;
            t.vinculos_wib = links;
            if (intermunicipal)
                es.srv_especializados = {servico("147", "003")};
        };
    };
    // This team exists in lmorv060, so a case using it fails on the municipality alone and not as
    // an unknown team.
    const TVincWIB_KIRT outroMun = vinculo("330455", "0001", "00000001");
    const TVincWIB_KIRT repetido = vinculo("355030", "0008", "00000801");
    // No row has this sequence, so the link gives 0422.
    const TVincWIB_KIRT invalido = vinculo("355030", "0001", "00000009");
    // The first case changes nothing and expects nothing, which proves the base clean; what any
    // later case reports comes from its own change. Link minimums are tested on both sides: type
    // 45 needs 1, type 07 needs 3 and type 06 needs 5. The case with a foreign municipality uses 4
    // + 1 links to meet the minimum and avoid an extra 0420.
    return {
        {"nada", [](auto&, auto&) {}, {}},
        // Team code.
        {"código em duas equipes da base", [](auto&, TEquipe& t) { t.co_equipe = DUP; }, {e("0969")}},
        {"código em uma equipe da base", [](auto&, TEquipe& t) { t.co_equipe = UNI; }, {}},
        {"código com dígito errado", [](auto&, TEquipe& t) { t.co_equipe = NOVO.left(9) + QString::number((NOVO.right(1).toInt() + 1) % 10); },
         {e("0972")}},
        {"código em branco, gestor não envia direto", [](auto&, TEquipe& t) { t.co_equipe.clear(); }, {}},
        // Populations and dates.
        {"escola, incentivo do estado", [](auto&, TEquipe& t) { t.tp_pop_assist_escola = "1"; }, {}},
        {"escola, incentivo do município",
         [](TEstabelecimento& es, TEquipe& t) { es.codmungest = "330455"; t.tp_pop_assist_escola = "1"; }, {}},
        {"escola, só outro incentivo",
         [](TEstabelecimento& es, TEquipe& t) { es.codmungest = "410690"; t.tp_pop_assist_escola = "1"; },
         {e("0495")}},
        {"pronasci no município", [](auto&, TEquipe& t) { t.tp_pop_assist_Pronasci = "1"; }, {}},
        {"pronasci fora da lista",
         [](TEstabelecimento& es, TEquipe& t) { es.codmungest = "410690"; t.tp_pop_assist_Pronasci = "1"; },
         {e("0496")}},
        {"ativação hoje", [hoje](auto&, TEquipe& t) { t.dt_ativacao = hoje; }, {}},
        {"ativação amanhã", [amanha](auto&, TEquipe& t) { t.dt_ativacao = amanha; }, {e("0214")}},
        {"desativação amanhã", [amanha](auto&, TEquipe& t) { t.dt_desativacao = amanha; }, {e("0214")}},
        // Academy links.
        {"academias aceitas", [](auto&, TEquipe& t) { t.academias_saude = {academia(A74), academia(A02), academia(A74)}; },
         {}},
        {"academia tipo 01 sem serviço 12", [](auto&, TEquipe& t) { t.academias_saude = {academia(A01)}; }, {e("0642")}},
        {"academia inexistente ou desativada",
         [](auto&, TEquipe& t) { t.academias_saude = {academia(ANAO), academia(ADES)}; }, {e("0641"), e("0641")}},
        {"quatro academias",
         [](auto&, TEquipe& t) { t.academias_saude = {academia(A74), academia(A74), academia(A74), academia(A74)}; },
         {e("1059")}},
        // Team type against the establishment type, populations, deactivation types.
        {"tipo 40 fora do tipo 02", tipo("40", "22"), {e("0821")}},
        {"tipo 41 no tipo 02", tipo("41", "02"), {}},
        {"tipo 22 com quilombola", [](auto&, TEquipe& t) { t.tp_equipe = "22"; t.tp_pop_assist_quilomb = "1"; },
         {e("0993")}},
        {"tipo 47 com privados de liberdade",
         [](auto&, TEquipe& t) { t.tp_equipe = "47"; t.tp_pop_assist_priv_liberdade = "1"; }, {e("0993")}},
        {"tipo 46 só população geral", [](auto&, TEquipe& t) { t.tp_equipe = "46"; }, {}},
        {"tipo 07 desativação 01",
         [](auto&, TEquipe& t) { t.tp_equipe = "07"; t.cd_tipo_desativ = "01"; t.vinculos_wib = vinculosValidos(3); },
         {e("0945")}},
        {"tipo 07 desativação 02",
         [](auto&, TEquipe& t) { t.tp_equipe = "07"; t.cd_tipo_desativ = "02"; t.vinculos_wib = vinculosValidos(3); },
         {}},
        // Support-team links.
        {"tipo 45 sem vínculo", [](auto&, TEquipe& t) { t.tp_equipe = "45"; }, {e("0420")}},
        {"tipo 45 um vínculo", [](auto&, TEquipe& t) { t.tp_equipe = "45"; t.vinculos_wib = vinculosValidos(1); }, {}},
        {"tipo 45 vínculo repetido e inválido",
         [=](auto&, TEquipe& t) { t.tp_equipe = "45"; t.vinculos_wib = {repetido, invalido}; },
         {e("0400", repetido.ds_area_WIB), e("0422", invalido.ds_area_WIB)}},
        {"tipo 07 dois vínculos", [](auto&, TEquipe& t) { t.tp_equipe = "07"; t.vinculos_wib = vinculosValidos(2); },
         {e("0420")}},
        {"tipo 06 cinco vínculos", apoio06(false, "01/01/2013", vinculosValidos(5)), {}},
        {"tipo 06 quatro vínculos", apoio06(false, "01/01/2013", vinculosValidos(4)), {e("0420")}},
        {"tipo 06 vínculo de outro município", apoio06(false, "01/01/2013", vinculosValidos(4) << outroMun),
         {e("0439")}},
        {"tipo 06 intermunicipal ativada no limite", apoio06(true, "21/10/2011", vinculosValidos(5)), {}},
        {"tipo 06 intermunicipal ativada depois", apoio06(true, "22/10/2011", vinculosValidos(5)), {e("0944")}},
        {"tipo 06 intermunicipal fora do consórcio", apoio06(true, "01/01/2011", vinculosValidos(4) << outroMun),
         {e("0438")}},
        // Types 12 to 15 and 39.
        {"tipo 12 no tipo 01", tipo("12", "01"), {}},
        {"tipo 12 no tipo 22", tipo("12", "22"), {e("0600")}},
        {"tipo 12 em município fora da tabela",
         [](TEstabelecimento& es, TEquipe& t) { t.tp_equipe = "12"; es.tp_unid_id = "15"; es.codmungest = "410690"; },
         {e("0782")}},
        {"tipo 13 no tipo 22", tipo("13", "22"), {e("0601")}},
        {"tipo 39 no tipo 02", tipo("39", "02"), {}},
        {"tipo 14 no tipo 22", tipo("14", "22"), {e("0603")}},
        {"tipo 14 no tipo 32", tipo("14", "32"), {}},
        {"tipo 15 no tipo 01", tipo("15", "01"), {e("0604")}},
        // Type 04.
        {"tipo 04 sem serviço 102/001", [](auto&, TEquipe& t) { t.tp_equipe = "04"; }, {e("0185")}},
        {"tipo 04 com serviço 102/001",
         [](TEstabelecimento& es, TEquipe& t) { t.tp_equipe = "04"; es.srv_especializados = {servico("102", "001")}; },
         {}},
        // Type 49: exactly one of the two populations, no other.
        {"tipo 49 só privados de liberdade", tipo49("1", "", ""), {}},
        {"tipo 49 só conflito com a lei", tipo49("", "1", ""), {}},
        {"tipo 49 as duas", tipo49("1", "1", ""), {e("1065")}},
        {"tipo 49 nenhuma", tipo49("", "", ""), {e("1065")}},
        {"tipo 49 com população geral", tipo49("1", "", "1"), {e("1065")}},
        {"tipo 49 no tipo 22", [tipo49](TEstabelecimento& es, TEquipe& t) {
             tipo49("1", "", "")(es, t);
             // Must follow the helper, which sets the type to "01". The populations stay valid, so
             // 1063 is the only finding.
             es.tp_unid_id = "22";
         }, {e("1063")}},
        {"tipo 49 desativação 01", [tipo49](TEstabelecimento& es, TEquipe& t) {
             tipo49("1", "", "")(es, t);
             // A deactivation type alone does not make the team count as deactivated, so the type
             // 49 rules still run and refuse "01" with 1064. The next case shows "16" accepted.
             t.cd_tipo_desativ = "01";
         }, {e("1064")}},
        {"tipo 49 desativação 16", [tipo49](TEstabelecimento& es, TEquipe& t) {
             tipo49("1", "", "")(es, t);
             t.cd_tipo_desativ = "16";
         }, {}},
        // Types 50 to 54.
        {"tipo 51 limpo", tipo51("01", "", "17"), {}},
        {"tipo 51 no tipo 22", tipo51("22", "", ""), {e("1081")}},
        {"tipo 51 população geral", tipo51("40", "1", ""), {e("1082")}},
        {"tipo 51 desativação 06", tipo51("36", "", "06"), {e("1083")}},
        // Preceptor.
        {"preceptor com vínculo de preceptor",
         [](auto&, TEquipe& t) { t.co_prof_puv_preceptor = PREC; t.co_kuve_preceptor = A74; }, {}},
        {"preceptor com vínculo que não é de preceptor",
         [](auto&, TEquipe& t) { t.co_prof_puv_preceptor = PREC; t.co_kuve_preceptor = A01; }, {e("0960")}},
        {"preceptor nos dois programas",
         [](auto&, TEquipe& t) {
             // The id contains a CPF listed in nmorv089, which gives 0961. The missing bond at A74
             // then adds 0960, in that order.
             t.co_prof_puv_preceptor = "99999" + CPF_A;
             t.co_kuve_preceptor = A74;
         },
         {e("0961"), e("0960")}},
        {"preceptor no programa B",
         [](auto&, TEquipe& t) {
             // The same arrangement with the CPF listed in nmorv096: the programme finding is 1014
             // instead, again followed by 0960.
             t.co_prof_puv_preceptor = "99999" + CPF_B;
             t.co_kuve_preceptor = A74;
         },
         {e("1014"), e("0960")}},
        // A deactivated team gets the team-code checks only.
        {"equipe desativada", [tipo49](TEstabelecimento& es, TEquipe& t) {
             // Both populations and the general one, establishment type 22 and a date in 2099
             // would each cause a finding in an active team. Only 0969 may remain.
             tipo49("1", "1", "1")(es, t);
             es.tp_unid_id = "22";
             // This text is what marks the team as deactivated; cd_tipo_desativ is left alone.
             t.ds_tipo_desativ = "DESATIVADA";
             t.co_equipe = DUP;
             t.dt_ativacao = "01/01/2099";
         }, {e("0969")}},
    };
}

class RegrasEquipes : public Equipes {
protected:
    // The base fixture comes first because prepara() runs its statements on what that sets up.
    // Restricting familia to the team codes keeps findings of other sections out of the exact
    // comparisons below.
    void SetUp() override
    {
        Equipes::SetUp();
        prepara(linhasEquipes());
        // The member rules and the totals after them have tables of their own.
        familia = conjunto(codigos::kEquipes);
    }
};

// Runs the whole table and then checks its coverage. Establishment and team are rebuilt for each
// case, so no change leaks into the next one.
TEST_F(RegrasEquipes, RegrasDaEquipe)
{
    QSet<QString> disparados;
    for (const CasoEquipe& c : casosEquipes()) {
        TEstabelecimento es = base();
        TEquipe t = equipeBase();
        c.muda(es, t);
        es.equipes = {t};
        const QStringList obtidas = roda(es);
        EXPECT_EQ(obtidas, c.esperadas) << c.nome;
        // Keeps the code in front of the first bar: "0400|Área 355030-00000801" counts as "0400".
        // The closing comparison works both ways, so a code added to kEquipes without a case fails
        // the test, as does a finding outside the family.
        for (const QString& o : obtidas)
            disparados << o.section('|', 0, 0);
    }
    // 0970 needs a manager who sends directly: its own test below.
    EXPECT_EQ(disparados + QSet<QString>{"0970"}, conjunto(codigos::kEquipes));
}

// A blank code is accepted in the table above, where the manager does not send directly. Here the
// same blank gives 0970, and a free, valid code clears it again.
TEST_F(RegrasEquipes, CodigoEmBrancoComGestorQueEnviaDireto)
{
    executa({"delete from morvgest",
             "insert into morvgest (sigla_est, cod_mun, indgestor, indcadastr) values ('SP', '355030', '1', '1')"});
    TGestor g;
    // The manager is read again after the row has been replaced; the assertion below makes sure
    // the new setting took effect before the rule is judged by it.
    ctx->consultas().LeGestor(g);
    ASSERT_EQ(ctx->consultas().GetGestor().fl_envia_direto, "S");
    TEquipe t = equipeBase();
    t.co_equipe.clear();
    EXPECT_EQ(roda(comEquipe(t)), QStringList{e("0970")});
    t.co_equipe = NOVO;
    EXPECT_TRUE(roda(comEquipe(t)).isEmpty());
}

// The team findings are stored at once with the focused team's key (or
// "1" for the other teams), never twice; the pass's list holds them
// without being marked as having findings.
TEST_F(RegrasEquipes, CriticasGravadasComAChaveDaEquipe)
{
    // Starts from an empty table, so the rows read at the end can only come from the two runs
    // here.
    executa({"delete from trmorv02"});
    TEquipe foco = equipeBase();
    // Type 45 without links gives 0420 for the focused team, and type 04 without service 102/001
    // gives 0185 for the other. The different codes show which stored row belongs to which team.
    foco.tp_equipe = "45";
    TEquipe outra = equipeBase();
    outra.seq_equipe = "00000910";
    outra.tp_equipe = "04";
    outra.nm_referencia = "Outra";
    TEstabelecimento es = base();
    es.equipes = {foco, outra};
    TArraytrmorv02 lista;
    EXPECT_EQ(roda(es, foco, &lista), (QStringList{e("0420"), e("0185", "Outra")}));
    // Team findings leave the flag to the establishment's own findings.
    bool doEstabelecimento = false;
    // Recomputes the flag from the list itself: only MOD_BAS entries count. Setting it for a team
    // finding as well would break the comparison.
    for (const TTRMORV02& c : lista.criticas)
        doEstabelecimento = doEstabelecimento || c.nome_mod == "MOD_BAS";
    EXPECT_EQ(lista.tem_criticas, doEstabelecimento);
    // The key has 18 digits: 355030, then 0009, then 00000909. The second team differs in its
    // sequence, 00000910, but its row is stored with status "1" and not with a key.
    const QString chave = "3550300009" "00000909";
    const QString sql = "select ocorrencia || '|' || status || '|' || campo from trmorv02 where unidade_id = ? "
                        "and nome_mod = 'MOD_EQUIP' and ocorrencia in ('0185', '0420') order by ocorrencia";
    const QStringList gravadas = consulta(sql, {U});
    ASSERT_EQ(gravadas.size(), 2);
    EXPECT_TRUE(gravadas[0].startsWith("0185|1|")) << gravadas[0].toStdString();
    EXPECT_TRUE(gravadas[1].startsWith("0420|" + chave + "|")) << gravadas[1].toStdString();
    // A second pass finds the same and stores no copy.
    roda(es, foco);
    // Comparing the full rows and not only their number also shows that status and field stay as
    // the first run stored them.
    EXPECT_EQ(consulta(sql, {U}), gravadas);
}

// Within one pass every team finding is stored, repeats included (four
// links to an unknown academy are four 0641 rows); a second pass compares
// with what the first stored and adds no copy, while a link added since
// adds its own row.
TEST_F(RegrasEquipes, CadaCriticaDaPassagemGravadaSemCopiaNaSeguinte)
{
    executa({"delete from trmorv02"});
    TEquipe t = equipeBase();
    // Four links exceed the limit of three, so besides four 0641 findings the run also gives 1059,
    // once for the team and not once per link.
    t.academias_saude = {academia(ANAO), academia(ANAO), academia(ANAO), academia(ANAO)};
    const QString sql = "select count(*) from trmorv02 where unidade_id = ? and ocorrencia = ?";
    EXPECT_EQ(roda(comEquipe(t)).filter("0641|").size(), 4);
    EXPECT_EQ(consulta(sql, {U, "0641"}), QStringList{"4"});
    EXPECT_EQ(consulta(sql, {U, "1059"}), QStringList{"1"});
    roda(comEquipe(t));
    EXPECT_EQ(consulta(sql, {U, "0641"}), QStringList{"4"});
    EXPECT_EQ(consulta(sql, {U, "1059"}), QStringList{"1"});
    t.academias_saude << academia(ANAO);
    roda(comEquipe(t));
    // Four stored rows and one more link must give 5. Storing everything again would give 9, and
    // treating 0641 as already known would leave 4.
    EXPECT_EQ(consulta(sql, {U, "0641"}), QStringList{"5"});
}

// Each team's row ends its turn "1" (it had findings) or "2" (none).
TEST_F(RegrasEquipes, StatusmovDeCadaEquipe)
{
    // Clears the status of the three stored teams, so a value found afterwards was written by this
    // run. The added professional has schooling code 10, which the clean team's member needs to
    // count as a graduate.
    executa({"update lmorv037 set statusmov = null where cod_mun = '355030' and cod_area = '0007'",
             "insert into lmorv018 (prof_id, cpf_prof, nome_prof, codescolar) values "
             "('9999944444444444', '44444444444', 'GRADUADO', '10')"});
    TEquipe comCritica = equipeBase(), limpa = equipeBase(), desativada = equipeBase();
    // Area and sequence tie each team to a row of lmorv037; without a matching row there would be
    // no status to read back.
    comCritica.cod_area = limpa.cod_area = desativada.cod_area = "0007";
    comCritica.seq_equipe = "00000701";
    comCritica.co_equipe = DUP;
    // Its code is the one its own row carries, so the single match in the base is this same team
    // and gives no finding.
    limpa.seq_equipe = "00000703";
    limpa.co_equipe = UNI;
    // A team of type 47 whose one minimal member is a graduate: nothing to find.
    limpa.tp_equipe = "47";
    TProfEquipe graduado;
    graduado.prof_id = "9999944444444444";
    graduado.cod_cbo = "225125";
    graduado.cg_horaamb = "40";
    graduado.fl_equipeminima = "1";
    limpa.profissionais = {graduado};
    desativada.seq_equipe = "00000702";
    desativada.ds_tipo_desativ = "DESATIVADA";
    // A free, valid code, because the code checks still run for a deactivated team. With nothing
    // found there, the team ends "2" although its other rules were skipped.
    desativada.co_equipe = NOVO;
    desativada.tp_equipe = "49";  // its rules would find something: they do not run
    TEstabelecimento es = base();
    es.equipes = {comCritica, limpa, desativada};
    // The single 0969 belongs to the first team, which is why only that one may end "1".
    EXPECT_EQ(roda(es), QStringList{e("0969")});
    EXPECT_EQ(consulta("select seq_equipe || ':' || statusmov from lmorv037 where cod_area = '0007' order by 1"),
              (QStringList{"00000701:1", "00000702:2", "00000703:2"}));
}

// The active team types the later rules read: deactivated teams and types
// 48 and 49 are not recorded; "50" to "54" are recorded as one.
TEST_F(RegrasEquipes, TiposDeEquipesAtivas)
{
    TEstabelecimento es = base();
    // Of these ten types 48 and 49 drop out, and 52 and 53 both become "50". That leaves the seven
    // entries expected at the end.
    for (const char* tp : {"01", "45", "06", "07", "04", "48", "49", "52", "53", "24"}) {
        TEquipe t = equipeBase();
        t.tp_equipe = tp;
        es.equipes << t;
    }
    TEquipe desativada = equipeBase();
    // Type 33 appears on no other team, so finding it in the set would mean that the deactivated
    // team was recorded.
    desativada.tp_equipe = "33";
    desativada.ds_tipo_desativ = "X";
    es.equipes << desativada;
    ConsultasRegras consultas(*ctx);
    TArraytrmorv02 lista;
    // The section is called directly on a context built here, because the recorded types stay in
    // that context and are not among the findings.
    ContextoRegras rc(*ctx, consultas, es, TEquipe{}, 1, nullptr, lista);
    SecaoEquipes(rc);
    EXPECT_EQ(rc.equipes.tiposAtivos, (QSet<QString>{"01", "45", "06", "07", "04", "50", "24"}));
}

// A type-06 team of an establishment with the intermunicipal support
// service must have an activation date: a blank one fails the run.
TEST_F(RegrasEquipes, Tipo06IntermunicipalSemAtivacaoFalha)
{
    TEquipe t = equipeBase();
    t.tp_equipe = "06";
    t.dt_ativacao.clear();
    TEstabelecimento es = comEquipe(t);
    es.srv_especializados = {servico("147", "003")};
    EXPECT_THROW(roda(es), FalhaConsistencia);
    es.srv_especializados.clear();
    // Only the missing links remain to be reported: the team has none, and type 06 needs five.
    EXPECT_EQ(roda(es), QStringList{e("0420")});
}

}  // namespace
