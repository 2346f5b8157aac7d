// A professional's run end to end: findings and statuses in the tables, the
// report, and what a failed run leaves.
#include "consist_fixture.h"

#include "consistency/armazem_criticas.h"
#include "consistency/moldura.h"
#include "consistency/progresso.h"

using consisttest::Consist;
using namespace consiste;

namespace {

const QString U = fixtures::kUnidadeId;
const QString A = fixtures::kProfA;
const QString B = fixtures::kProfB;

class Armazem : public Consist {
protected:
    void SetUp() override
    {
        Consist::SetUp();
        // The fixture's first professional made clean: no resident or
        // preceptor bonds, no half-filled bank or certificate data.
        executa({"update lmorv021 set tp_residente = '2', tp_preceptor = '2' where prof_id = ?",
                 "update lmorv018 set cod_banco = '', num_agenc = '', conta_cc = '', data_emiss = null "
                 "where prof_id = ?"},
                {{A}, {A}});
    }
    TProfissional carrega(const QString& profId)
    {
        Contexto c;
        EXPECT_TRUE(c.conecta());
        return c.dados().CarregaProfissionalId(profId);
    }
    QString status(const QString& tabela, const QString& chave, const QString& valor)
    {
        return coluna(QString("select statusmov from %1 where %2 = ?").arg(tabela, chave), {valor});
    }
};

}  // namespace

TEST_F(Armazem, FindingsAreStoredAndMarkTheProfessionalAndHisEstablishments)
{
    executa({"update lmorv004 set statusmov = '2' where unidade_id = ?", "delete from trmorv02"}, {{U}, {}});
    TProfissional p = carrega(A);
    ASSERT_EQ(p.prof_id, A);
    // Checked as passed: a change not saved yet counts.
    p.nome_mae = "M";
    p.nome_prof = QString("Maria D'Ávila Conceição da Silva Pereira Santos Albuquerque Cavalcanti");
    EXPECT_EQ(ConsisteProfIndiv(p), Resultado::Criticas) << mensagens.join('\n').toStdString();
    const QString ident = p.nome_prof.left(60).trimmed();  // read back trimmed
    const QStringList esperado{
        U + "|MOD_PROF|Nome Profissional/Mãe|1|0092|" + ident + "|" + A,
        U + "|MOD_PROF|Nome Mãe Profissional|1|0115|" + ident + "|" + A,
    };
    EXPECT_EQ(criticas().filter("|MOD_PROF|"), esperado);
    // The base-wide team-link check ran after him: the fixture's support team
    // is linked to a deactivated team.
    EXPECT_EQ(criticas().filter("|MOD_BAS|").filter("|0501|").size(), 1);
    EXPECT_EQ(status("lmorv018", "prof_id", A), "1");
    EXPECT_EQ(status("lmorv004", "unidade_id", U), "1");
    // His report was previewed.
    ASSERT_EQ(relatorios.size(), 1);
    EXPECT_TRUE(relatorios.first().contains("Profissional:" + p.nome_prof)) << relatorios.first().join('\n').toStdString();
    EXPECT_TRUE(relatorios.first().contains("Nome Mãe Profissional"));
    EXPECT_EQ(coluna("select count(*) from logconsist"), "0");

    // Corrected, the next run replaces his findings and approves him (his
    // establishment consisted again meanwhile).
    executa({"update lmorv004 set statusmov = '2' where unidade_id = ?"}, {{U}});
    p = carrega(A);
    p.statusmov = "3";
    EXPECT_EQ(ConsisteProfIndiv(p), Resultado::Limpo) << criticas().join('\n').toStdString();
    EXPECT_EQ(criticas().filter("|MOD_PROF|"), QStringList{});
    EXPECT_EQ(status("lmorv018", "prof_id", A), "2");
}

TEST_F(Armazem, ACleanExportedProfessionalBecomesConsisted)
{
    executa({"update lmorv018 set statusmov = '3' where prof_id = ?"}, {{B}});
    TProfissional p = carrega(B);
    ASSERT_EQ(p.statusmov, "3");
    EXPECT_EQ(ConsisteProfIndiv(p), Resultado::Limpo) << criticas().join('\n').toStdString();
    EXPECT_EQ(status("lmorv018", "prof_id", B), "2");
    EXPECT_TRUE(relatorios.isEmpty());
}

TEST_F(Armazem, AFailedRunLeavesThePreviousFindingsAndStatus)
{
    executa({"insert into trmorv02 (unidade_id, nome_mod, campo, status, ocorrencia, identifica, unidade_no) "
             "values (?, 'MOD_PROF', 'Profissional', '1', '0120', 'ANTES', ?)",
             "update lmorv018 set statusmov = '7' where prof_id = ?"},
            {{U, A}, {A}});
    const QStringList antes = criticas();
    TProfissional p = carrega(A);
    p.dtemiident = "31/02/1995";  // filled, but no date
    EXPECT_EQ(ConsisteProfIndiv(p), Resultado::Falhou);
    EXPECT_EQ(criticas(), antes);
    EXPECT_EQ(status("lmorv018", "prof_id", A), "7");
    EXPECT_EQ(coluna("select count(*) from logconsist"), "0");
    EXPECT_TRUE(inst.log().contains("Consiste - data inválida"));
}

TEST_F(Armazem, AFlagWithoutFindingsMarksTheProfessionalAndStoresNoEmptyRow)
{
    executa({"delete from trmorv02"});
    TProfissional p = carrega(A);
    for (TVinculoProf& b : p.vinculos)
        b.StatusMovEstab = "1";
    Contexto& c = conecta();
    // Within its establishment's run: the flag alone, no finding.
    EXPECT_FALSE(ConsisteEGravaProfissional(c, p, 1, U, EscopoCriticas{}));
    EXPECT_EQ(criticas(), QStringList{});
    EXPECT_EQ(status("lmorv018", "prof_id", A), "1");
}

TEST_F(Armazem, TheEstablishmentsProfessionalsAreWalkedWhateverTheLookupsDo)
{
    executa({"update lmorv018 set statusmov = '7'", "delete from trmorv02",
             "insert into lmorv021 (unidade_id, prof_id, cod_cbo, tp_puv_nao_puv, ind_vinc, cg_horaamb, statusmov, "
             "data_atu, usuario, tp_preceptor, tp_residente) "
             "values (?, ?, '225125', 'S', '010101', '20', '2', current_date, 'MORV', '2', '2')"},
            {{}, {}, {U, B}});
    Contexto& c = conecta();
    SemProgresso progresso;
    // Both professionals bonded at the establishment are checked: each load
    // restarts the query module's read transaction on the way.
    // The second one's findings (PUV without an address) mark the
    // establishment not approved, so the first, checked after him, is not
    // approved either, without a finding of his own.
    EXPECT_FALSE(ConsisteProfissionaisDoEstab(c, U, progresso));
    EXPECT_EQ(status("lmorv018", "prof_id", B), "1");
    EXPECT_EQ(consulta("select distinct unidade_id from trmorv02 where unidade_no = ?", {B}), QStringList{U});
    EXPECT_EQ(status("lmorv004", "unidade_id", U), "1");
    EXPECT_EQ(status("lmorv018", "prof_id", A), "1");
    EXPECT_EQ(coluna("select count(*) from trmorv02 where unidade_no = ?", {A}), "0");
}

TEST_F(Armazem, ContractedProviderWithoutTheEquipmentInUseGivesOneFinding)
{
    const QString V = fixtures::kUnidadeIdVazia;  // register code 2088888
    executa({"insert into nmorv023 (cod_equip, descricao, codtpequip) values ('80', 'EQUIPO ODONTOLÓGICO', '2')",
             "insert into lmorv032 (unidade_id, codservico, cod_caract, cod_class, cnpjcpf, statusmov, data_atu, usuario, cod_endcompl) "
             "values (?, '114', '2', '001', '2088888', '2', current_date, 'MORV', '0')",
             "insert into lmorv032 (unidade_id, codservico, cod_caract, cod_class, cnpjcpf, statusmov, data_atu, usuario, cod_endcompl) "
             "values (?, '114', '1', '001', '', '2', current_date, 'MORV', '0')",
             "insert into lmorv020 (unidade_id, cod_equip, qtde_exist, qtde_uso, ind_puv, codtpequip, statusmov, "
             "data_atu, usuario) values (?, '80', '1', '1', 'N', '2', '2', current_date, 'MORV')",
             "delete from trmorv02"},
            {{}, {U}, {V}, {V}, {}});
    Contexto& c = conecta();
    TArraytrmorv02 lista;
    // The provider has it in use: nothing.
    ASSERT_TRUE(c.dados().ConsisteServicoTerceiro(lista));
    EXPECT_FALSE(lista.tem_criticas);
    EXPECT_EQ(status("lmorv004", "unidade_id", U), "2");
    // Present but not in use: one finding, stored, and the establishment not approved.
    executa({"update lmorv020 set qtde_uso = '0' where unidade_id = ?"}, {{V}});
    ASSERT_TRUE(c.dados().ConsisteServicoTerceiro(lista));
    EXPECT_TRUE(lista.tem_criticas);
    EXPECT_EQ(criticas(), QStringList{U + "|MOD_BAS|Serviço||0552|114/001|" + U});
    EXPECT_EQ(status("lmorv004", "unidade_id", U), "1");
    // Approved again elsewhere (an export), with its finding kept: the next
    // check of the whole base adds no copy of it.
    executa({"update lmorv004 set statusmov = '3' where unidade_id = ?"}, {{U}});
    ASSERT_TRUE(c.dados().ConsisteServicoTerceiro(lista));
    EXPECT_TRUE(lista.tem_criticas);
    EXPECT_EQ(criticas(), QStringList{U + "|MOD_BAS|Serviço||0552|114/001|" + U});
    // A classification without an equipment list needs nothing.
    EXPECT_EQ(TdmConsist::SqlEquipamentoExigido("121", "005"), QStringList{});
    EXPECT_EQ(TdmConsist::SqlEquipamentoExigido("122", "008"), QStringList{"42"});
}

// A professional without any bond: his findings carry "Sem Vínculo" and his
// report lists them under that heading, not under an establishment.
TEST_F(Armazem, AProfessionalWithoutBondSeesHisFindingsUnderSemVinculo)
{
    executa({"delete from lmorv021 where prof_id = ?", "delete from trmorv02"}, {{A}, {}});
    TProfissional p = carrega(A);
    ASSERT_TRUE(p.vinculos.isEmpty());
    p.nome_mae = "M";
    EXPECT_EQ(ConsisteProfIndiv(p), Resultado::Criticas) << mensagens.join('\n').toStdString();
    EXPECT_EQ(consulta("select distinct unidade_id from trmorv02 where unidade_no = ?", {A}), QStringList{kSemVinculo});
    ASSERT_EQ(relatorios.size(), 1);
    const QStringList& t = relatorios.first();
    EXPECT_TRUE(t.contains("Profissional:" + p.nome_prof)) << t.join('\n').toStdString();
    EXPECT_TRUE(t.contains("Sem Vínculo")) << t.join('\n').toStdString();
    EXPECT_TRUE(t.contains("Profissionais sem vínculo com estabelecimento"));
    EXPECT_TRUE(t.contains("Nome Mãe Profissional"));
    EXPECT_TRUE(t.filter("Município:").isEmpty());
}

// Without prof_id his findings could be neither shown nor replaced: the run
// is refused as an establishment without id is, and nothing is stored.
TEST_F(Armazem, AProfessionalWithoutKeyIsRefusedAndNothingIsStored)
{
    executa({"insert into trmorv02 (unidade_id, nome_mod, campo, status, ocorrencia, identifica, unidade_no) "
             "values (?, 'MOD_PROF', 'Profissional', '1', '0120', 'ANTES', ?)"},
            {{U, A}});
    const QStringList antes = criticas();
    TProfissional semChave = carrega(A);
    semChave.prof_id = "   ";
    for (const TProfissional& p : {TProfissional{}, semChave}) {
        mensagens.clear();
        EXPECT_EQ(ConsisteProfIndiv(p), Resultado::Recusado) << p.cpf_prof.toStdString();
        EXPECT_EQ(mensagens, QStringList{"Passagem de Dados Incompleta"});
        EXPECT_EQ(criticas(), antes);
        EXPECT_EQ(coluna("select count(*) from logconsist"), "0");
    }
    EXPECT_TRUE(relatorios.isEmpty());
}
