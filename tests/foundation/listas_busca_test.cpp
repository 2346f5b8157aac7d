// The search by kind of the query module on the sample databases, with a
// few more rows: accented and quoted names, a second professional, bases.
#include "dm_main_fixture.h"

#include "foundation/dm_consultas.h"
#include "foundation/dm_consultas_busca.h"

using dmtest::Instalacao;
using testsupport::DatabaseSet;

namespace {

const char* const kAmostra = "0000000000000000011222333000181";

class Busca : public ::testing::Test {
protected:
    void SetUp() override
    {
        Instalacao::executa(
            inst.bancos().main,
            {"insert into lmorv004 (unidade_id, kuve, nome_fanta, cnpj, codmungest, statusmov)"
             " values ('0000000000000000000000000000001', '1111111', ?, '11111111000191', '355030', '2')",
             "insert into lmorv004 (unidade_id, kuve, nome_fanta, cpf, codmungest, statusmov)"
             " values ('0000000000000000000000000000002', '2222222', ?, '52998224725', '330455', '1')",
             "insert into lmorv018 (prof_id, cpf_prof, nome_prof, cod_jux) values "
             "('0000011144477735', '11144477735', ?, '898001160660001')",
             "insert into lmorv021 (unidade_id, prof_id, cod_cbo, tp_puv_nao_puv, ind_vinc) values "
             "('0000000000000000011222333000181', '0000011144477735', '131205', 'S', '010501')",
             "insert into nmorv046 (tp_equipe, ds_equipe) values ('10', 'EQUIPE DEZ')",
             "insert into nmorv046 (tp_equipe, ds_equipe) values ('02', 'EQUIPE DOIS')",
             "insert into mensagem (cod_mens, mensagem, descricao) values ('0001', ?, 'D')",
             "insert into nmorv083 (unidade_id, seq_base, ds_base, cd_subtipo, cod_mun) values "
             "('3550301234567', '1', 'BASE NORTE', '003', '355030')",
             "insert into nmorv083 (unidade_id, seq_base, ds_base, cd_subtipo, cod_mun) values "
             "('3550301234567', '2', 'BASE SUL', '003', '355030')",
             "insert into nmorv083 (unidade_id, seq_base, ds_base, cd_subtipo, cod_mun) values "
             "('3304551234567', '1', 'BASE DO RIO', '003', '330455')",
             "insert into lmorv024 (cod_banco, num_agen, nome_agenc, uf_agenc) values ('001', '1234', 'Agência Centro', 'SP')",
             "insert into lmorv024 (cod_banco, num_agen, nome_agenc, uf_agenc) values ('104', '0001', 'PRAÇA DA SÉ', 'SP')"},
            {{QString::fromUtf8("CLÍNICA SÃO JOÃO")},
             {QString::fromUtf8("D'ÁVILA SAÚDE")},
             {QString::fromUtf8("JOSÉ D'ÁVILA")},
             {},
             {},
             {},
             {QString::fromUtf8("Nome do profissional inválido")}});
        dm = dmtest::conectado();
        consultas = std::make_unique<TdmConsultas>(*dm);
    }

    // The named column of every row, or the situation when nothing opened.
    QStringList busca(int tipo, int campo, const QString& p1 = {}, const QString& p2 = {}, const QString& p3 = {},
                      const QString& situacao = {}, const char* coluna = "NOME")
    {
        ArgumentosPesquisa a;
        a.TipoPesquisa = tipo;
        a.CampoPesquisa = campo;
        a.FiltroSituacao = situacao;
        a.Param1 = p1;
        a.Param2 = p2;
        a.Param3 = p3;
        const RespostaPesquisa r = consultas->PesquisaDados(a);
        if (!r.aberta())
            return {QStringLiteral("<situacao %1>").arg(int(r.situacao))};
        QStringList l;
        for (int i = 0; i < r.dados.quantidade(); ++i)
            l << r.dados.valor(i, QLatin1String(coluna));
        return l;
    }

    Instalacao inst{DatabaseSet::Sample};
    std::unique_ptr<TdmMain> dm;
    std::unique_ptr<TdmConsultas> consultas;
};

QStringList u(std::initializer_list<const char*> textos)
{
    QStringList l;
    for (const char* t : textos)
        l << QString::fromUtf8(t);
    return l;
}

}  // namespace

TEST_F(Busca, EstablishmentsBySearchedFieldWithAccentsAndQuotes)
{
    struct Caso {
        int campo;
        const char* texto;
        const char* situacao;
        QStringList nomes;
    };
    const Caso casos[] = {
        {-1, "", "", u({"CLINICA DE AMOSTRA", "CLÍNICA SÃO JOÃO", "D'ÁVILA SAÚDE"})},
        {1, "SÃO", "", u({"CLÍNICA SÃO JOÃO"})},
        {1, "D'ÁVILA", "", u({"D'ÁVILA SAÚDE"})},
        {1, "CLI", "", u({"CLINICA DE AMOSTRA"})},  // the accented name is another text
        {1, "' OR '1'='1", "", {}},
        {1, "%' --", "", {}},
        {2, "1111111", "", u({"CLÍNICA SÃO JOÃO"})},
        {3, "11222333000181", "", u({"CLINICA DE AMOSTRA"})},
        {4, "52998224725", "", u({"D'ÁVILA SAÚDE"})},
        {4, "529982247251234", "", {}},  // longer than the column: nothing found, no failure
        {0, kAmostra, "", u({"CLINICA DE AMOSTRA"})},
        {10, "355030", "", u({"CLINICA DE AMOSTRA", "CLÍNICA SÃO JOÃO"})},
        {7, "X", "", u({"CLINICA DE AMOSTRA", "CLÍNICA SÃO JOÃO", "D'ÁVILA SAÚDE"})},  // a field the kind lacks
        {-1, "", "1", u({"CLINICA DE AMOSTRA", "D'ÁVILA SAÚDE"})},
        {-1, "", "2", u({"CLÍNICA SÃO JOÃO"})},
        {1, "CL", "2", u({"CLÍNICA SÃO JOÃO"})},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(busca(1001000, c.campo, QString::fromUtf8(c.texto), {}, {}, QLatin1String(c.situacao)), c.nomes)
            << c.campo << " " << c.texto << " " << c.situacao;
    EXPECT_EQ(busca(1001000, 1, "SÃO", {}, {}, {}, "INFO1"), QStringList{"1111111"});
    EXPECT_EQ(busca(1001000, 1, "SÃO", {}, {}, {}, "CODIGO"), QStringList{"0000000000000000000000000000001"});
    // The quoted texts reached the database as values only.
    EXPECT_EQ(Instalacao::consulta(inst.bancos().main, "select count(*) from lmorv004"), QStringList{"3"});
}

TEST_F(Busca, ProfessionalsAndTheirBonds)
{
    EXPECT_EQ(busca(1002000, -1), u({"JOSÉ D'ÁVILA", "PROFISSIONAL DE AMOSTRA"}));
    EXPECT_EQ(busca(1002000, 1, {}, "D'ÁV"), u({"JOSÉ D'ÁVILA"}));
    EXPECT_EQ(busca(1002000, 4, {}, "5299"), u({"PROFISSIONAL DE AMOSTRA"}));
    EXPECT_EQ(busca(1002000, 14, {}, "8980"), u({"JOSÉ D'ÁVILA"}));
    EXPECT_EQ(busca(1002000, 1, {}, "D'ÁV", {}, {}, "INFO1"), QStringList{"0000011144477735"});
    EXPECT_EQ(busca(1002010, 9, kAmostra, "1312"), u({"JOSÉ D'ÁVILA"}));
    // Candidates for the responsible person by the establishment's type:
    // clinical directors for 05, everybody for 22, the others otherwise.
    EXPECT_EQ(busca(1002014, -1, kAmostra, {}, "05"), u({"JOSÉ D'ÁVILA"}));
    EXPECT_EQ(busca(1002014, -1, kAmostra, {}, "22"), u({"JOSÉ D'ÁVILA", "PROFISSIONAL DE AMOSTRA"}));
    EXPECT_EQ(busca(1002014, -1, kAmostra, {}, "36"), u({"PROFISSIONAL DE AMOSTRA"}));
    // The bonds of one establishment, by occupation then name.
    EXPECT_EQ(busca(1002011, -1, kAmostra), u({"JOSÉ D'ÁVILA", "PROFISSIONAL DE AMOSTRA"}));
    EXPECT_EQ(busca(1002011, -1, kAmostra, {}, {}, {}, "INFO3"), (QStringList{"", "20"}));
}

TEST_F(Busca, DomainKindsMessagesAndBanks)
{
    // Every occupation when the searched text is empty.
    EXPECT_EQ(busca(1001150, 9).size(), 5);
    EXPECT_EQ(busca(1001150, 1, "MEDICO"), u({"MEDICO CLINICO (AMOSTRA)"}));
    // Team types ordered by their code.
    EXPECT_EQ(busca(1001420, -1, {}, {}, {}, {}, "CODIGO"), (QStringList{"01", "02", "10"}));
    // Messages are searched without regard to case (letters a-z).
    EXPECT_EQ(busca(3005000, 1, "PROFISSIONAL INV"), u({"Nome do profissional inválido"}));
    EXPECT_EQ(busca(3005000, 0, "0001", {}, {}, {}, "INFO1"), QStringList{"D"});
    // Agencies of one bank, or searched across every bank.
    EXPECT_EQ(busca(1001390, -1, "001"), u({"Agência Centro"}));
    EXPECT_EQ(busca(1001390, 1, {}, "PRAÇA"), u({"PRAÇA DA SÉ"}));
    EXPECT_EQ(busca(1001390, 0, {}, "1234", {}, {}, "INFO2"), QStringList{"001"});
    // Decentralised bases: a search keeps the caller's municipality.
    EXPECT_EQ(busca(1001560, -1, "355030"), (QStringList{"BASE NORTE", "BASE SUL"}));
    EXPECT_EQ(busca(1001560, 1, "355030", "NORTE"), (QStringList{"BASE NORTE"}));
    EXPECT_EQ(busca(1001560, 1, "355030", "NORTE", {}, {}, "INFO1"), u({"355030-SÃO PAULO/SP"}));
    // An unknown kind opens nothing.
    EXPECT_EQ(busca(1234567, -1), QStringList{"<situacao 1>"});
}

TEST_F(Busca, EveryKindAndFieldRunsOnTheDatabase)
{
    for (int tipo : busca::TiposPesquisa())
        for (int campo : {-1, 0, 1, 2, 3, 4, 5, 6, 9, 10, 13, 14, 15}) {
            ArgumentosPesquisa a;
            a.TipoPesquisa = tipo;
            a.CampoPesquisa = campo;
            a.FiltroSituacao = "2";
            a.Param1 = "35'0";
            a.Param2 = "x%y";
            a.Param3 = "05";
            EXPECT_TRUE(consultas->PesquisaDados(a).aberta()) << tipo << " field " << campo;
        }
    EXPECT_EQ(busca::TiposPesquisa().size(), 62);
    EXPECT_EQ(inst.log(), "");
}

TEST_F(Busca, HistoryViewKeepsTheVersionsValidAtTheSelectedCompetence)
{
    // Three professionals, each bound to the sample establishment by a
    // version that ends at 201408, 201407 and 201406.
    QStringList comandos;
    const char* fins[] = {"201408", "201407", "201406"};
    for (int i = 0; i < 3; ++i) {
        const QString id = QStringLiteral("000000000000000%1").arg(i + 1);
        comandos << QStringLiteral("insert into lmorv018 (prof_id, cpf_prof, nome_prof, cmpt_ini, cmpt_fim) "
                                   "values ('%1', '%2', 'PROF %3', '201401', '999999')")
                        .arg(id, id.right(11), QString(QChar('A' + i)))
                 << QStringLiteral("insert into lmorv021 (unidade_id, prof_id, cod_cbo, cmpt_ini, cmpt_fim) "
                                   "values ('%1', '%2', '225125', '201401', '%3')")
                        .arg(QLatin1String(kAmostra), id, QLatin1String(fins[i]));
    }
    comandos << "insert into lmorv004 (unidade_id, nome_fanta, cmpt_ini, cmpt_fim) values ('X1', 'ATE JULHO', '201401', '201407')"
             << "insert into lmorv004 (unidade_id, nome_fanta, cmpt_ini, cmpt_fim) values ('X2', 'DESDE AGOSTO', '201408', '999999')";
    Instalacao::executa(inst.bancos().history, comandos);

    dm->SetaCompetenciaHist("201407");
    dm->ConectaConsultasHistorico(456);
    // The bonds' own rule leaves out a version that ends at the competence;
    // the competence filter keeps it.
    EXPECT_EQ(busca(1002011, -1, kAmostra), (QStringList{"PROF A"}));
    EXPECT_EQ(busca(1002010, -1, kAmostra), (QStringList{"PROF A", "PROF B"}));
    EXPECT_EQ(busca(1001000, -1, {}, "201407"), (QStringList{"ATE JULHO"}));
    EXPECT_EQ(busca(1001000, -1, {}, "201408"), (QStringList{"DESDE AGOSTO"}));

    dm->ConectaConsultasHistorico(0);
    dm->SetaCompetenciaHist("");
    EXPECT_EQ(busca(1002011, -1, kAmostra).size(), 2);  // back on the main database
}
