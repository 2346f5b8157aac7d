// Saving a professional: round trip of the fixture, his key, his bonds and
// their periods, a change of CPF, his deletion, and justifications.
#include "save_compare.h"
#include "save_environment.h"

#include "movement/exclusao_profissionais.h"
#include "platform/db/db_error.h"
#include "records/referencias_profissional.h"
#include "support/test_support.h"

#include <functional>
#include <stdexcept>

using namespace gravacao;

namespace {

using Prof = gravacao::Ambiente;

const QString kCpfNovo = "39053344705";
const QString kProfNovo = "0000039053344705";

TVinculoProf vinculo(const QString& cbo, const QString& vinc, const QString& entrada)
{
    TVinculoProf v;
    v.unidade_id = fixtures::kUnidadeId;
    v.cod_cbo = cbo;
    v.ind_vinc = vinc;
    v.tp_puv_nao_puv = "S";
    v.dt_entrada = entrada;
    v.tp_preceptor = "2";
    v.tp_residente = "2";
    v.usuario = "MORV";
    v.data_atu = "01/08/2014";
    return v;
}

TProfissional novo()
{
    TProfissional p;
    p.cpf_prof = kCpfNovo;
    p.nome_prof = "Antônio D'Souza";
    p.data_nasc = "31/02/1980";  // no calendar date
    p.cod_mun = "355030";
    p.sexo = "M";
    p.tp_puv_nao_puv = "S";
    p.usuario = "MORV";
    p.data_atu = "01/08/2014";
    p.vinculos = {vinculo("225125", "010101", "01/03/2014"), vinculo("223505", "010201", "")};
    return p;
}

// The termination of a bond, as the form writes it (marked to be written).
TVinculoDesligProf desligamento(const TVinculoProf& v, const QString& fim, const QString& competencia)
{
    TVinculoDesligProf d;
    d.unidade_id = v.unidade_id;
    d.prof_id = v.prof_id;
    d.cod_cbo = v.cod_cbo;
    d.ind_vinc = v.ind_vinc;
    d.tp_puv_nao_puv = v.tp_puv_nao_puv;
    d.cghoraoutr = v.cghoraoutr;
    d.cg_horaamb = v.cg_horaamb;
    d.cghorahosp = v.cghorahosp;
    d.dt_entrada = v.dt_entrada;
    d.dt_desligamento = fim;
    d.cd_motivo_deslig = "11";
    d.competencia = competencia;
    d.usuario = "MORV";
    d.data_atu = "01/08/2014";
    d.Gravar = "S";
    return d;
}

// The form's entry for a stored bond the user removed.
TInfoExclusao removido(const TVinculoProf& v)
{
    TInfoExclusao r;
    r.no_tabela = "LMORV021";
    r.comp_chv1 = v.unidade_id;
    r.comp_chv2 = v.prof_id;
    r.comp_chv3 = v.cod_cbo;
    r.unidade_id = v.unidade_id;
    return r;
}

// The form's entry for a stored bond the user removed or ended, with the
// bond's whole key.
TInfoExclusao removidoPeloForm(const TVinculoProf& v)
{
    TInfoExclusao r = removido(v);
    r.comp_chv4 = v.tp_puv_nao_puv;
    r.comp_chv5 = v.ind_vinc;
    return r;
}

}  // namespace

TEST_F(Prof, FixtureSavedAndReloadedChangesOnlyWhatTheSaveSpecifies)
{
    const TProfissional antes = profissional(fixtures::kProfA);
    ASSERT_TRUE(cadastros->GravaProfissional(2, antes, false, false, false, nullptr)) << inst.log().toStdString();
    const TProfissional depois = profissional(fixtures::kProfA);

    TProfissional esperado = antes;
    aplica(esperado, {
                         {"", {"nome_prof", "nome_mae", "nome_pai"}, dobraNome},
                         {"", {"num_livro", "num_folha", "num_termo", "num_ident", "ctps_numer", "serie", "logradouro",
                               "numero", "complement", "bairrodist", "nome_carto", "nome_pais", "telefone",
                               "tit_eleit", "zona", "secao", "portaria"}, dobra},
                         {"", {"statusmov"}, um},
                         {"", {"status"}, vazio},  // not selected for an export
                         {"vinculos", {"statusmov"}, um},
                         {"vinculos", {"cghoraoutr", "cg_horaamb", "cghorahosp"}, inteiro},
                         // The bond's establishment is due for checking again.
                         {"vinculos", {"StatusMovEstab"}, um},
                         // The row carries the mark of this save.
                         {"", {"NmUsuarioEmUso"}, gravacao::valor(cadastros->MarcaGravada())},
                     });
    comparaRegistros(esperado, depois);

    // The open period took the bond's data and was not duplicated.
    EXPECT_EQ(linhas("select seq_profdesvinc || '|' || dt_entrada || '|' || data_atu from lmorv068 where prof_id = ?"
                     " and dt_desligamento is null",
                     {fixtures::kProfA}),
              QStringList{"2|2010-02-01|2014-08-01"});
    EXPECT_EQ(valor("select count(*) from lmorv068 where prof_id = ?", {fixtures::kProfA}), "3");
    // The establishment and its teams are marked, the validation stamped.
    EXPECT_EQ(valor("select statusmov from lmorv004 where unidade_id = ?", {fixtures::kUnidadeId}), "1");
    EXPECT_EQ(linhas("select distinct statusmov from lmorv037 where unidade_id = ?", {fixtures::kUnidadeId}),
              QStringList{"1"});
    EXPECT_TRUE(valor("select dt_validacao from lmorv004 where unidade_id = ?", {fixtures::kUnidadeId})
                    .startsWith(QDate::currentDate().toString(Qt::ISODate)));
    EXPECT_EQ(inst.log(), "");
}

TEST_F(Prof, NewProfessionalWithBondsAndPeriods)
{
    ASSERT_TRUE(cadastros->GravaProfissional(1, novo(), false, false, false, nullptr)) << inst.log().toStdString();
    // His key is the CPF left-padded to 16.
    EXPECT_EQ(linhas("select prof_id || '|' || coalesce(cast(data_nasc as varchar(10)), '<null>') from lmorv018"
                     " where cpf_prof = ?",
                     {kCpfNovo}),
              QStringList{kProfNovo + "|<null>"});
    // Empty hours are stored as 0.
    EXPECT_EQ(linhas("select cod_cbo || '|' || cghoraoutr || cg_horaamb || cghorahosp from lmorv021 where prof_id = ?"
                     " order by cod_cbo",
                     {kProfNovo}),
              (QStringList{"223505|000", "225125|000"}));
    // One open period, for the bond with an entry date, numbered from 1.
    const QString periodos = "select seq_profdesvinc || '|' || cod_cbo || '|' || dt_entrada || '|' || cghorahosp"
                             " from lmorv068 where prof_id = ?";
    EXPECT_EQ(linhas(periodos, {kProfNovo}), QStringList{"1|225125|2014-03-01|0"});

    // Saved again unchanged: the bonds are rewritten and the open period updated.
    TProfissional p = profissional(kProfNovo);
    ASSERT_EQ(p.vinculos.size(), 2);
    ASSERT_TRUE(cadastros->GravaProfissional(2, p, false, false, false, nullptr)) << inst.log().toStdString();
    EXPECT_EQ(linhas(periodos, {kProfNovo}), QStringList{"1|225125|2014-03-01|0"});
    EXPECT_EQ(valor("select count(*) from lmorv021 where prof_id = ?", {kProfNovo}), "2");
}

TEST_F(Prof, ANewCpfMovesTheProfessionalAndHisBonds)
{
    TProfissional p = profissional(fixtures::kProfA);
    p.cpf_prof = kCpfNovo;
    p.prof_id_novo = kProfNovo;
    ASSERT_EQ(p.vinculos_desligados.size(), 2);  // none marked to be written
    const QString periodos = "select seq_profdesvinc || '|' || dt_entrada || '|' || coalesce(cast(dt_desligamento as"
                             " varchar(10)), '<aberto>') || '|' || cod_cbo from lmorv068 where prof_id = ?"
                             " order by seq_profdesvinc";
    const QStringList antes = linhas(periodos, {fixtures::kProfA});
    ASSERT_EQ(antes.size(), 3);

    ASSERT_TRUE(cadastros->GravaProfissional(2, p, false, false, false, nullptr)) << inst.log().toStdString();
    EXPECT_EQ(valor("select count(*) from lmorv018 where prof_id = ?", {fixtures::kProfA}), "0");
    EXPECT_EQ(valor("select cpf_prof from lmorv018 where prof_id = ?", {kProfNovo}), kCpfNovo);
    EXPECT_EQ(valor("select count(*) from lmorv021 where prof_id = ?", {fixtures::kProfA}), "0");
    EXPECT_EQ(valor("select count(*) from lmorv021 where prof_id = ?", {kProfNovo}), "2");
    // The team members follow, and so does the member whose hours he completes.
    EXPECT_EQ(valor("select count(*) from lmorv038 where prof_id = ?", {kProfNovo}), "1");
    EXPECT_EQ(valor("select prof_id_ch_compl from lmorv038 where prof_id = ?", {fixtures::kProfB}), kProfNovo);
    // Every period of his bonds, ended or open, moves to the new key: the
    // open one is updated by its bond, not opened again.
    EXPECT_EQ(valor("select count(*) from lmorv068 where prof_id = ?", {fixtures::kProfA}), "0");
    EXPECT_EQ(linhas(periodos, {kProfNovo}), antes);
}

TEST_F(Prof, MovedPeriodsAreNumberedAfterThoseTheNewKeyHolds)
{
    // A professional deleted under the new CPF left his periods behind.
    dmtest::Instalacao::executa(inst.bancos().main,
                                {"insert into lmorv068 (unidade_id, prof_id, seq_profdesvinc, cod_cbo, ind_vinc,"
                                 " tp_puv_nao_puv, dt_entrada, dt_desligamento) values (?, ?, 1, '223505', '010101',"
                                 " 'S', '2001-01-01', '2002-01-01')"},
                                {{fixtures::kUnidadeId, kProfNovo}});
    TProfissional p = profissional(fixtures::kProfA);
    p.cpf_prof = kCpfNovo;
    p.prof_id_novo = kProfNovo;
    ASSERT_TRUE(cadastros->GravaProfissional(2, p, false, false, false, nullptr)) << inst.log().toStdString();
    EXPECT_EQ(linhas("select seq_profdesvinc || '|' || cod_cbo from lmorv068 where prof_id = ? order by 1",
                     {kProfNovo}),
              (QStringList{"1|223505", "2|225125", "3|225125", "4|251510"}));
}

TEST_F(Prof, AnEndedBondClosesItsOpenPeriod)
{
    TProfissional p = profissional(fixtures::kProfA);
    const TVinculoProf v = p.vinculos.takeFirst();  // 225125, open since 01/02/2010
    TVinculoDesligProf d = desligamento(v, "31/07/2014", "201407");
    p.vinculos_desligados << d;
    const QList<TInfoExclusao> removidos{removido(v)};

    ASSERT_TRUE(cadastros->GravaProfissional(2, p, false, false, false, &removidos)) << inst.log().toStdString();
    EXPECT_EQ(linhas("select seq_profdesvinc || '|' || coalesce(cast(dt_desligamento as varchar(10)), '<aberto>')"
                     " from lmorv068 where prof_id = ? and cod_cbo = ? order by seq_profdesvinc",
                     {fixtures::kProfA, "225125"}),
              (QStringList{"1|2009-12-31", "2|2014-07-31"}));
    EXPECT_EQ(valor("select count(*) from lmorv021 where prof_id = ?", {fixtures::kProfA}), "1");
    EXPECT_EQ(diario(), QStringList{QString("LMORV021|%1|%2|225125||||").arg(v.unidade_id, v.prof_id)});

    // An ended bond without an open period of its entry date adds a closed one.
    d.dt_entrada = "01/01/2011";
    d.dt_desligamento = "01/06/2011";
    p.vinculos_desligados = {d};
    p.NmUsuarioEmUso = cadastros->MarcaGravada();  // as the form keeps it after its save
    ASSERT_TRUE(cadastros->GravaProfissional(2, p, false, false, false, nullptr));
    EXPECT_EQ(valor("select count(*) from lmorv068 where prof_id = ? and cod_cbo = ?", {fixtures::kProfA, "225125"}),
              "3");
}

TEST_F(Prof, AFailedBondRollsTheWholeSaveBack)
{
    TProfissional p = novo();
    p.vinculos[1].data_atu = "";  // a bond's date must be one
    EXPECT_FALSE(cadastros->GravaProfissional(1, p, false, false, false, nullptr));
    EXPECT_TRUE(inst.log().contains("uDmCadastros 1420 "));
    EXPECT_EQ(valor("select count(*) from lmorv018 where cpf_prof = ?", {kCpfNovo}), "0");
    EXPECT_EQ(valor("select count(*) from lmorv021 where prof_id = ?", {kProfNovo}), "0");
    EXPECT_EQ(valor("select count(*) from lmorv068 where prof_id = ?", {kProfNovo}), "0");
}

TEST_F(Prof, DeletingAProfessionalJournalsHimFirstAndKeepsHisPeriods)
{
    ASSERT_TRUE(cadastros->GravaProfissional(1, novo(), false, false, false, nullptr));
    const TProfissional p = profissional(kProfNovo);
    ASSERT_TRUE(cadastros->GravaProfissional(3, p, false, false, false, nullptr)) << inst.log().toStdString();
    EXPECT_EQ(valor("select count(*) from lmorv018 where prof_id = ?", {kProfNovo}), "0");
    EXPECT_EQ(valor("select count(*) from lmorv021 where prof_id = ?", {kProfNovo}), "0");
    EXPECT_EQ(valor("select count(*) from lmorv068 where prof_id = ?", {kProfNovo}), "1");
    const QString u = fixtures::kUnidadeId;
    EXPECT_EQ(diario(), (QStringList{"LMORV018|" + kProfNovo + "||||||",
                                     "LMORV021|" + u + "|" + kProfNovo + "|223505|S|010201||",
                                     "LMORV021|" + u + "|" + kProfNovo + "|225125|S|010101||"}));
}

TEST_F(Prof, JustificationsAndTheirHistory)
{
    TJustificativaProf j;
    j.unidade_id = fixtures::kUnidadeId;
    j.prof_id = fixtures::kProfA;
    j.fl_artigo_Port = "3";
    j.ds_justificativa = "Nova justificativa";
    const QString texto = "select ds_justificativa || '|' || data_atu || '|' || usuario from lmorv074"
                          " where prof_id = ? and fl_artigo_port = '3'";
    EXPECT_TRUE(cadastros->GravaJustificativa(j));
    EXPECT_EQ(linhas(texto, {j.prof_id}),
              QStringList{"Nova justificativa|" + QDate::currentDate().toString(Qt::ISODate) + "|MORV"});
    EXPECT_TRUE(cadastros->GravaHistoricoJustificativa(j));

    // Emptied by the user: the row goes, and the history still gets a row.
    j.ds_justificativa = "  ";
    EXPECT_TRUE(cadastros->GravaJustificativa(j));
    EXPECT_EQ(linhas(texto, {j.prof_id}), QStringList{});
    EXPECT_TRUE(cadastros->GravaHistoricoJustificativa(j));
    EXPECT_EQ(linhas("select sq_justificativa || '|' || ds_justificativa from lmorv075 where prof_id = ?"
                     " order by sq_justificativa",
                     {j.prof_id}),
              (QStringList{"1|Nova justificativa", "2|"}));

    // A failure answers false.
    j.fl_artigo_Port = "35";
    j.ds_justificativa = "x";
    EXPECT_FALSE(cadastros->GravaJustificativa(j));
    EXPECT_TRUE(inst.log().contains("uDmCadastros 5897 "));
}

// A structure of an establishment that names a professional as its own
// keeps him: neither his save's deletion, nor the deletion of professionals
// without a bond, nor a deletion in SQL takes him, or its rows, away.
TEST_F(Prof, AProfessionalNamedByAStructureOfAnEstablishmentIsNeverDeleted)
{
    // The fixture's professionals without a bond go first, so that what
    // follows shows only what names him.
    ASSERT_TRUE(movimento::ExcluiProfissionaisSemVinculo(*dm, false, "uDmMov 0031 "));
    TProfissional semVinculos = novo();
    semVinculos.vinculos.clear();
    ASSERT_TRUE(cadastros->GravaProfissional(1, semVinculos, false, false, false, nullptr));
    const TProfissional p = profissional(kProfNovo);
    const struct {
        const char* tabela;
        const char* coluna;
        const char* modulo;
    } casos[] = {
        {"LMORV082", "co_profissional_puv", "Unidade de Acolhimento"},
        {"LMORV084", "co_profissional_puv", "Atenção Psicossocial"},
        {"LMORV086", "co_profissional_puv", "Regime Residencial"},
        {"LMORV039", "prof_id", "Residência Terapêutica"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tabela);
        const QString tabela = QString::fromLatin1(c.tabela), coluna = QString::fromLatin1(c.coluna);
        const QString dono = valor("select first 1 " + coluna + " from " + tabela + " order by 1");
        dmtest::Instalacao::executa(inst.bancos().main,
                                    {"update " + tabela + " set " + coluna + " = ? where " + coluna + " = ?"},
                                    {{kProfNovo, dono}});
        const auto antes = tabelas();
        const QStringList diarioAntes = diario();

        const QList<TReferenciaProfissional> refs = consultas->ReferenciasAoProfissional(kProfNovo);
        ASSERT_EQ(refs.size(), 1);
        EXPECT_EQ(records::DescreveReferencias(refs).first(),
                  QString::fromUtf8(c.modulo) + " do estabelecimento 2077485 - Clínica \"São José\" D'Ávila");
        EXPECT_TRUE(consultas->ProfEmResidOuAcolhimento(kProfNovo, "", "", "", ""));

        EXPECT_FALSE(cadastros->GravaProfissional(3, p, false, false, false, nullptr));
        EXPECT_TRUE(inst.log().contains("não excluído")) << inst.log().toStdString();
        EXPECT_TRUE(movimento::ExcluiProfissionaisSemVinculo(*dm, false, "uDmMov 0031 "));
        EXPECT_THROW(dmtest::Instalacao::executa(inst.bancos().main, {"delete from lmorv018 where prof_id = ?"},
                                                 {{kProfNovo}}),
                     db::DbError);
        const auto depois = tabelas();
        for (auto it = antes.cbegin(); it != antes.cend(); ++it)
            EXPECT_EQ(depois.value(it.key()), it.value()) << it.key().toStdString();
        EXPECT_EQ(diario(), diarioAntes);  // nothing journalled as deleted

        dmtest::Instalacao::executa(inst.bancos().main,
                                    {"update " + tabela + " set " + coluna + " = ? where " + coluna + " = ?"},
                                    {{dono, kProfNovo}});
    }
    // Named by nothing, he goes.
    EXPECT_TRUE(consultas->ReferenciasAoProfissional(kProfNovo).isEmpty());
    EXPECT_TRUE(cadastros->GravaProfissional(3, p, false, false, false, nullptr)) << inst.log().toStdString();
    EXPECT_EQ(valor("select count(*) from lmorv018 where prof_id = ?", {kProfNovo}), "0");
}

namespace {

// Every period of every professional, one line each.
const QString kPeriodos =
    "select prof_id || '|' || seq_profdesvinc || '|' || cod_cbo || '|' || ind_vinc || '|' || tp_puv_nao_puv || '|'"
    " || dt_entrada || '|' || coalesce(cast(dt_desligamento as varchar(10)), '<aberto>') || '|'"
    " || coalesce(cd_motivo_deslig, '') || '|' || coalesce(competencia, '') || '|' || cg_horaamb from lmorv068"
    " order by prof_id, seq_profdesvinc";
// Every bond of every professional, one line each.
const QString kVinculos =
    "select unidade_id || '|' || prof_id || '|' || cod_cbo || '|' || ind_vinc || '|' || tp_puv_nao_puv || '|'"
    " || cg_horaamb from lmorv021 order by 1";

QString periodo(const QString& seq, const QString& chave, const QString& entrada, const QString& fim,
                const QString& motivo, const QString& competencia, const QString& horas = "20")
{
    return QStringList{fixtures::kProfA, seq, chave, entrada, fim, motivo, competencia, horas}.join('|');
}

QString vinculoDeA(const QString& chave, const QString& horas)
{
    return QStringList{fixtures::kUnidadeId, fixtures::kProfA, chave, horas}.join('|');
}

const QString kHojeIso = QDate::currentDate().toString(Qt::ISODate);
// The fixture's open period: bond 225125, public, since 01/02/2010.
const QString kAberto = periodo("2", "225125|010101|S", "2010-02-01", "<aberto>", "", "201002");

}  // namespace

// The form rebuilds a changed bond as not public, which changes its key. The
// bond stays the one the clerk sees (establishment, occupation, bond code):
// its open period takes the new key and the new hours, with its number and
// its entry date; nothing ends and nothing opens. A later termination of the
// bond closes that period.
TEST_F(Prof, AChangedBondKeepsItsOpenPeriodUnderItsNewKey)
{
    QStringList periodos = linhas(kPeriodos);
    QStringList vinculos = linhas(kVinculos);
    ASSERT_TRUE(periodos.contains(kAberto));

    TProfissional p = profissional(fixtures::kProfA);
    ASSERT_EQ(p.vinculos.first().tp_puv_nao_puv, "S");
    p.vinculos.first().tp_puv_nao_puv = "N";
    p.vinculos.first().cg_horaamb = "30";
    ASSERT_TRUE(cadastros->GravaProfissional(2, p, false, false, false, nullptr)) << inst.log().toStdString();
    periodos.replace(periodos.indexOf(kAberto), periodo("2", "225125|010101|N", "2010-02-01", "<aberto>", "",
                                                         "201002", "30"));
    EXPECT_EQ(linhas(kPeriodos), periodos);
    vinculos.replace(vinculos.indexOf(vinculoDeA("225125|010101|S", "20")), vinculoDeA("225125|010101|N", "30"));
    vinculos.sort();
    EXPECT_EQ(linhas(kVinculos), vinculos);
    EXPECT_EQ(profissional(fixtures::kProfA).vinculos.first().dt_entrada, "01/02/2010");

    // The termination of the changed bond closes its period: nothing opens.
    // The form lists the bond it ended as removed.
    p.NmUsuarioEmUso = cadastros->MarcaGravada();
    const TVinculoProf v = p.vinculos.takeFirst();
    ASSERT_EQ(v.dt_entrada, "01/02/2010");
    p.vinculos_desligados << desligamento(v, "31/07/2014", "201408");
    const QList<TInfoExclusao> removidos{removido(v)};
    ASSERT_TRUE(cadastros->GravaProfissional(2, p, false, false, false, &removidos)) << inst.log().toStdString();
    periodos.replace(1, periodo("2", "225125|010101|N", "2010-02-01", "2014-07-31", "11", "201408", "30"));
    EXPECT_EQ(linhas(kPeriodos), periodos);
    EXPECT_EQ(valor("select count(*) from lmorv068 where dt_desligamento is null"), "0");
}

// What the clerk does to the fixture's public bond, and what becomes of its
// open period: every period and every bond compared with the fixture's, the
// open period and the bond replaced by what each case expects.
class PeriodoDoVinculo : public Prof {
protected:
    // `periodosQueMudam` and `vinculosQueMudam`: stored rows besides the
    // public bond's that the case replaces.
    void salvaEConfere(const std::function<void(TProfissional&, QList<TInfoExclusao>&)>& edita,
                       const QStringList& periodosNovos, const QStringList& vinculosNovos,
                       const QStringList& periodosQueMudam = {}, const QStringList& vinculosQueMudam = {})
    {
        QStringList periodos = linhas(kPeriodos);
        QStringList vinculos = linhas(kVinculos);
        ASSERT_TRUE(periodos.removeOne(kAberto));
        ASSERT_TRUE(vinculos.removeOne(vinculoDeA("225125|010101|S", "20")));
        for (const QString& l : periodosQueMudam)
            ASSERT_TRUE(periodos.removeOne(l)) << l.toStdString();
        for (const QString& l : vinculosQueMudam)
            ASSERT_TRUE(vinculos.removeOne(l)) << l.toStdString();
        TProfissional p = profissional(fixtures::kProfA);
        QList<TInfoExclusao> removidos;
        edita(p, removidos);
        ASSERT_TRUE(cadastros->GravaProfissional(2, p, false, false, false, &removidos)) << inst.log().toStdString();

        periodos << periodosNovos;
        periodos.sort();
        QStringList obtidos = linhas(kPeriodos);
        obtidos.sort();
        EXPECT_EQ(obtidos, periodos);
        vinculos << vinculosNovos;
        vinculos.sort();
        EXPECT_EQ(linhas(kVinculos), vinculos);
        EXPECT_EQ(inst.log(), "");
    }
};

TEST_F(PeriodoDoVinculo, AnotherOccupationEndsItTodayAndTheNewBondOpensItsOwn)
{
    salvaEConfere(
        [](TProfissional& p, QList<TInfoExclusao>&) {
            p.vinculos.first().cod_cbo = "223505";
            p.vinculos.first().tp_puv_nao_puv = "N";
        },
        {periodo("2", "225125|010101|S", "2010-02-01", kHojeIso, "", "201408"),
         periodo("4", "223505|010101|N", "2010-02-01", "<aberto>", "", "")},
        {vinculoDeA("223505|010101|N", "20")});
}

// The form ends a bond by listing it as removed and adding its termination,
// rebuilt as not public: the one open period closes with the clerk's date
// and reason under the flag it was stored with, and nothing else ends or
// opens.
TEST_F(PeriodoDoVinculo, ItsTerminationClosesItAsTheClerkSays)
{
    salvaEConfere(
        [](TProfissional& p, QList<TInfoExclusao>& removidos) {
            TVinculoProf v = p.vinculos.takeFirst();
            TInfoExclusao r = removido(v);
            r.comp_chv4 = v.tp_puv_nao_puv;
            r.comp_chv5 = v.ind_vinc;
            removidos << r;
            v.tp_puv_nao_puv = "N";
            p.vinculos_desligados << desligamento(v, "31/07/2014", "201408");
        },
        {periodo("2", "225125|010101|S", "2010-02-01", "2014-07-31", "11", "201408")}, {});
}

// A bond removed and included again in the same save (same establishment,
// occupation and bond code) is, for its periods, a change of that bond: its
// period is kept and takes the included bond's flag, entry date and hours;
// nothing ends.
TEST_F(PeriodoDoVinculo, RemovedAndIncludedAgainItKeepsItsPeriod)
{
    salvaEConfere(
        [](TProfissional& p, QList<TInfoExclusao>& removidos) {
            const TVinculoProf v = p.vinculos.takeFirst();
            removidos << removidoPeloForm(v);
            TVinculoProf novo = vinculo("225125", "010101", "01/08/2011");
            novo.tp_puv_nao_puv = "N";
            novo.cg_horaamb = "30";
            p.vinculos << novo;
        },
        {periodo("2", "225125|010101|N", "2011-08-01", "<aberto>", "", "201002", "30")},
        {vinculoDeA("225125|010101|N", "30")});
}

// The clerk ends the bond and corrects its entry date in the same act: its
// one open period closes with his dates and reason; no second row.
TEST_F(PeriodoDoVinculo, ItsTerminationWithACorrectedEntryDateClosesItsOwnPeriod)
{
    salvaEConfere(
        [](TProfissional& p, QList<TInfoExclusao>& removidos) {
            TVinculoProf v = p.vinculos.takeFirst();
            removidos << removidoPeloForm(v);
            v.tp_puv_nao_puv = "N";
            v.dt_entrada = "01/06/2010";
            p.vinculos_desligados << desligamento(v, "31/07/2014", "201408");
        },
        {periodo("2", "225125|010101|S", "2010-06-01", "2014-07-31", "11", "201408")}, {});
}

TEST_F(Prof, ARemovedBondEndsItsOpenPeriod)
{
    QStringList esperado = linhas(kPeriodos);
    TProfissional p = profissional(fixtures::kProfA);
    const TVinculoProf v = p.vinculos.takeFirst();  // 225125, open since 01/02/2010
    const QList<TInfoExclusao> removidos{removido(v)};
    ASSERT_TRUE(cadastros->GravaProfissional(2, p, false, false, false, &removidos)) << inst.log().toStdString();

    const QString velho = periodo("2", "225125|010101|S", "2010-02-01", "<aberto>", "", "201002");
    esperado.replace(esperado.indexOf(velho), periodo("2", "225125|010101|S", "2010-02-01",
                                                      QDate::currentDate().toString(Qt::ISODate), "", "201408"));
    EXPECT_EQ(linhas(kPeriodos), esperado);
    EXPECT_EQ(linhas("select cod_cbo from lmorv021 where prof_id = ?", {fixtures::kProfA}), QStringList{"251510"});
}

namespace {

// The fixture's public bond stored beside a non-public one of the same
// establishment, occupation and bond code (earlier versions left such
// pairs): 30 hours, its own open period number 4.
class ParDoVinculo : public PeriodoDoVinculo {
protected:
    explicit ParDoVinculo(const QDate& entrada = QDate(2012, 5, 1)) : m_entrada(entrada) {}
    void preparaBancos() override
    {
        const QString u = fixtures::kUnidadeId, a = fixtures::kProfA;
        testsupport::execOnFile(
            inst.bancos().main,
            {"insert into lmorv021 (unidade_id, prof_id, cod_cbo, tp_puv_nao_puv, ind_vinc, cghoraoutr, cg_horaamb,"
             " cghorahosp, conselhoid, n_registro, sg_uf_crm, statusmov, data_atu, usuario, tp_preceptor, tp_residente)"
             " values (?, ?, '225125', 'N', '010101', 0, 30, 0, '65', '123456', 'SP', '1', ?, 'MORV', '2', '2')",
             "insert into lmorv068 (unidade_id, prof_id, seq_profdesvinc, cod_cbo, ind_vinc, tp_puv_nao_puv,"
             " cghoraoutr, cg_horaamb, cghorahosp, conselhoid, n_registro, sg_uf_crm, competencia, dt_entrada,"
             " data_atu, usuario, tp_preceptor, tp_residente) values (?, ?, 4, '225125', '010101', 'N', 0, 30, 0,"
             " '65', '123456', 'SP', '201405', ?, ?, 'MORV', '2', '2')"},
            {{u, a, QDate(2014, 5, 2)}, {u, a, m_entrada, QDate(2014, 5, 2)}});
    }
    QString periodoDoPar() const
    {
        return periodo("4", "225125|010101|N", m_entrada.toString(Qt::ISODate), "<aberto>", "", "201405", "30");
    }
    static TVinculoProf& doPar(TProfissional& p, const QString& tp)
    {
        for (TVinculoProf& v : p.vinculos)
            if (v.cod_cbo == "225125" && v.tp_puv_nao_puv == tp)
                return v;
        throw std::runtime_error("bond not loaded");
    }
    static TVinculoProf tiraDoPar(TProfissional& p, const QString& tp)
    {
        const TVinculoProf v = doPar(p, tp);
        p.vinculos.removeOne(v);
        return v;
    }

    QDate m_entrada;
};

class ParDoVinculoDaMesmaEntrada : public ParDoVinculo {
protected:
    ParDoVinculoDaMesmaEntrada() : ParDoVinculo(QDate(2010, 2, 1)) {}
};

// Ends the public bond of the pair as the form does (the bond removed, its
// termination rebuilt as not public).
void terminaOPublico(TProfissional& p, QList<TInfoExclusao>& removidos)
{
    TVinculoProf v;
    for (const TVinculoProf& x : p.vinculos)
        if (x.cod_cbo == "225125" && x.tp_puv_nao_puv == "S")
            v = x;
    p.vinculos.removeOne(v);
    removidos << removidoPeloForm(v);
    v.tp_puv_nao_puv = "N";
    p.vinculos_desligados << desligamento(v, "31/07/2014", "201408");
}

}  // namespace

// Loaded and saved unchanged, each bond of the pair keeps its own period.
TEST_F(ParDoVinculo, SavedUnchangedEachKeepsItsPeriod)
{
    salvaEConfere([](TProfissional&, QList<TInfoExclusao>&) {},
                  {kAberto}, {vinculoDeA("225125|010101|S", "20")});
}

// Ending the public bond of the pair closes its period alone, whatever the
// entry date of the other: the other bond keeps its open period.
TEST_F(ParDoVinculo, EndingOneClosesItsPeriodAlone)
{
    salvaEConfere(terminaOPublico, {periodo("2", "225125|010101|S", "2010-02-01", "2014-07-31", "11", "201408")}, {});
}
TEST_F(ParDoVinculoDaMesmaEntrada, EndingOneClosesItsPeriodAlone)
{
    salvaEConfere(terminaOPublico, {periodo("2", "225125|010101|S", "2010-02-01", "2014-07-31", "11", "201408")}, {});
}

// "Excluir" on the non-public bond and a change of the public one in the
// same edit: the removed bond's period ends as "Excluir" ends one; the
// changed bond keeps its own (number, entry date) under its new key.
TEST_F(ParDoVinculo, RemovingOneAndChangingTheOtherKeepsTheChangedOnesPeriod)
{
    salvaEConfere(
        [](TProfissional& p, QList<TInfoExclusao>& removidos) {
            removidos << removidoPeloForm(tiraDoPar(p, "N"));
            TVinculoProf& v = doPar(p, "S");
            v.tp_puv_nao_puv = "N";
            v.cg_horaamb = "35";
        },
        {periodo("2", "225125|010101|N", "2010-02-01", "<aberto>", "", "201002", "35"),
         periodo("4", "225125|010101|N", "2012-05-01", kHojeIso, "", "201408", "30")},
        {vinculoDeA("225125|010101|N", "35")}, {periodoDoPar()}, {vinculoDeA("225125|010101|N", "30")});
}

