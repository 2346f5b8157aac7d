// The establishment status lists on the register fixture: the export
// status lists, the deactivated and deleted establishments, and the lists
// of duplicate CPF and CNPJ.
#include "fichas_fixture.h"
#include "reports/rl_analises.h"
#include "reports/rl_duplicidades.h"
#include "reports/rl_estab_baixas.h"
#include "reports/rl_estab_por_assunto.h"
#include "reports/rl_info_exportacao.h"

using fichas::Fichas;
using fichas::kSemDados;
using namespace reports;

namespace {

// Whether the report shows only the no-data message.
bool semDados(TfrmRlPadrao& rl, reports::testing::RecordingEnvironment& env)
{
    // The environment keeps recording from one run to the next within a test, so old messages must
    // go first or the count below would include them.
    env.messages.clear();
    rl.Executa(true, true);
    // The size is tested before messages[0] is read, so a run that reports nothing gives false
    // instead of reading past the end. A preview or a second message also gives false.
    return env.messages.size() == 1 && env.messages[0].second == kSemDados && rl.previews().isEmpty();
}

}  // namespace

TEST_F(Fichas, InfoExportEstabelecimentosPorModo)
{
    TfrmRlInfoExport rl(*consultas);
    // The first argument names the list and the fourth the status wanted: here "2" goes with the
    // ready lists and "3" with the exported ones. The third is the municipality code that filters,
    // and the fifth its name, used only for the subtitle. An empty code means every municipality.
    rl.Prepara("2011120", "", "", "2", "");
    ASSERT_TRUE(prepara(rl));
    EXPECT_EQ(rl.qrlTituloRelat->text, "Estabelecimentos prontos para exportação");
    EXPECT_EQ(rl.qrlInfoAdicional->text, "");
    const QString t = textos(rl, 0);
    EXPECT_TRUE(t.contains("Estabelecimento|KUVE|Atualização|Clínica \"São José\" D'Ávila|2077485|05/08/2014"))
        << t.toStdString();
    // nLinhas counts the detail lines alone, without the column headings or the total line, so it
    // agrees with the printed total of 1.
    EXPECT_EQ(rl.nLinhas, 1);
    EXPECT_TRUE(t.endsWith("Total|1")) << t.toStdString();

    // Exported: one in another municipality, filtered by the municipality.
    dmtest::Instalacao::executa(
        inst.bancos().main,
        {"update lmorv004 set statusmov = '3' where unidade_id = ?",
         "insert into lmorv004 (unidade_id, kuve, nome_fanta, codmungest, cd_motivo_desab, statusmov)"
         " values ('3509502055555', '2055555', 'Hospital de Campinas', '350950', '', '3')"},
        {{fixtures::kUnidadeId}, {}});
    // Both establishments now have status "3", so the status cannot tell them apart. Only the code
    // 350950 keeps the fixture's clinic out of this list.
    TfrmRlInfoExport exportados(*consultas);
    exportados.Prepara("2011110", "", "350950", "3", "CAMPINAS");
    ASSERT_TRUE(prepara(exportados));
    EXPECT_EQ(exportados.qrlTituloRelat->text, "Estabelecimentos já exportados");
    EXPECT_EQ(exportados.qrlInfoAdicional->text, "Município : CAMPINAS");
    const QString e = textos(exportados, 0);
    EXPECT_TRUE(e.contains("Hospital de Campinas|2055555")) << e.toStdString();
    EXPECT_FALSE(e.contains("Clínica"));

    TfrmRlInfoExport prontos(*consultas);
    // These are the arguments of the first report in this test. The clinic was its one line and
    // has since moved from "2" to "3", so the same request now finds nothing.
    prontos.Prepara("2011120", "", "", "2", "");
    EXPECT_TRUE(semDados(prontos, *env));
}

TEST_F(Fichas, InfoExportProfissionaisUmaVezPorNome)
{
    // Maria has two bonds in the same active establishment: listed once.
    TfrmRlInfoExport rl(*consultas);
    // The professional has no municipality argument of her own here: 355030 is that of the
    // establishment holding the bonds.
    rl.Prepara("2012030", "", "355030", "2", "SÃO PAULO");
    ASSERT_TRUE(prepara(rl));
    EXPECT_EQ(rl.qrlTituloRelat->text, "Profissionais prontos para exportação");
    EXPECT_EQ(rl.qrlInfoAdicional->text, "Município : SÃO PAULO");
    const QString t = textos(rl, 0);
    // The total is taken after the repeated bonds are merged, so two bonds of one person give 1
    // and not 2.
    EXPECT_TRUE(t.contains("Nome|CPF|Atualização|Maria D'Ávila Conceição|52998224725|01/08/2014|Total|1"))
        << t.toStdString();

    TfrmRlInfoExport exportados(*consultas);
    // Same municipality as above but the exported status, which Maria's record does not have: the
    // status decides, even where the municipality matches.
    exportados.Prepara("2012040", "", "355030", "3", "SÃO PAULO");
    EXPECT_TRUE(semDados(exportados, *env));
    // A bond in a deactivated establishment does not count.
    dmtest::Instalacao::executa(inst.bancos().main, {"update lmorv004 set cd_motivo_desab = '01' where unidade_id = ?"},
                                {{fixtures::kUnidadeId}});
    // No municipality is given this time, so the empty result can come only from the reason code
    // just set on the establishment.
    TfrmRlInfoExport desativado(*consultas);
    desativado.Prepara("2012030", "", "", "2", "");
    EXPECT_TRUE(semDados(desativado, *env));
}

TEST_F(Fichas, InfoExportMantenedorasApontadasPorEstabelecimento)
{
    // A maintainer no establishment points to is not listed.
    dmtest::Instalacao::executa(inst.bancos().main,
                                {"insert into lmorv005 (cnpj_mant, r_social, status_mov, data_atu)"
                                 " values ('99888777000166', 'Sem Estabelecimento', '2', '2014-08-02')"});
    // The inserted maintainer has status "2" like the one that prints. The missing establishment
    // is therefore the one thing that keeps it out, and a list read from lmorv005 alone would show
    // both.
    TfrmRlInfoExport rl(*consultas);
    rl.Prepara("2015010", "", "", "2", "");
    ASSERT_TRUE(prepara(rl));
    EXPECT_EQ(rl.qrlTituloRelat->text, "Mantenedoras prontas para exportação");
    const QString t = textos(rl, 0);
    EXPECT_TRUE(t.contains("Nome Empresarial|CNPJ|Atualização|Mantenedora Ação Saúde S/A|11222333000181|01/08/2014|"
                           "Total|1"))
        << t.toStdString();
    EXPECT_FALSE(t.contains("Sem Estabelecimento"));
    // The municipality narrows by the pointing establishment's.
    TfrmRlInfoExport outroMunicipio(*consultas);
    // The fixture's maintainer is pointed to by an establishment in 355030, so asking for 350950
    // leaves no line although its status still matches.
    outroMunicipio.Prepara("2015010", "", "350950", "2", "CAMPINAS");
    EXPECT_TRUE(semDados(outroMunicipio, *env));
    TfrmRlInfoExport exportadas(*consultas);
    // The only maintainer with an establishment is still waiting for export, so the exported list
    // is empty without any filter.
    exportadas.Prepara("2015020", "", "", "3", "");
    EXPECT_TRUE(semDados(exportadas, *env));
}

TEST_F(Fichas, DesativadosPorMunicipioComMotivo)
{
    dmtest::Instalacao::executa(
        inst.bancos().main,
        {"insert into nmorv049 (cd_motivo_desab, ds_motivo_desab) values ('01', 'ENCERRAMENTO DAS ATIVIDADES')",
         "insert into lmorv004 (unidade_id, kuve, nome_fanta, codmungest, cd_motivo_desab, statusmov)"
         " values ('3509502055555', '2055555', 'Hospital de Campinas', '350950', '77', '1')",
         "insert into lmorv004 (unidade_id, kuve, nome_fanta, codmungest, cd_motivo_desab, statusmov)"
         " values ('3550302011111', '2011111', 'Posto Antigo', '355030', '01', '1')"});
    // The reason table gets code "01" only, so "77" at the Campinas hospital has no text. The
    // hospital must still be listed: a join that demanded a reason text would drop it and bring
    // the total from 3 down to 2. The third line, 2099999, is the fixture's own deactivated
    // establishment.
    TfrmRlEstabDesativados rl(*consultas);
    rl.Prepara("", "");
    ASSERT_TRUE(prepara(rl));
    EXPECT_EQ(rl.qrlTituloRelat->text, "Relatório de Estabelecimentos Desativados");
    const QString t = textos(rl, 0);
    // Municipalities in code order, each heading once with its own
    // establishments by register code; an unknown reason reads empty (no
    // text follows the establishment).
    EXPECT_TRUE(t.contains("Município : IBGE : 350950 - CAMPINAS|Estabelecimento|Motivo|2055555 - Hospital de Campinas|"
                           "Município : IBGE : 355030 - SÃO PAULO|Estabelecimento|Motivo|"
                           "2011111 - Posto Antigo|ENCERRAMENTO DAS ATIVIDADES|"
                           "2099999 - Desativado|ENCERRAMENTO DAS ATIVIDADES|"
                           "Total de Estabelecimentos : |3"))
        << t.toStdString();
    EXPECT_EQ(t.count("SÃO PAULO"), 1);
    // The text checks above do not see the layout, so the whole PDF output is compared with a
    // stored file. An empty result means they agree; otherwise the returned text explains the
    // difference.
    const QString falha = reports::testing::compareGolden(pdf(rl).toUtf8(), "lista_desativados.txt");
    EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();

    TfrmRlEstabDesativados campinas(*consultas);
    // The code selects the rows, while the name only goes into the subtitle, where the report puts
    // "Município : " in front of it.
    campinas.Prepara("350950", "CAMPINAS");
    ASSERT_TRUE(prepara(campinas));
    EXPECT_EQ(campinas.qrlInfoAdicional->text, "Município : CAMPINAS");
    EXPECT_FALSE(textos(campinas, 0).contains("SÃO PAULO"));
    TfrmRlEstabDesativados nenhum(*consultas);
    // No deactivated establishment has this municipality code, so the filter alone leads to the
    // no-data message.
    nenhum.Prepara("330455", "RIO DE JANEIRO");
    EXPECT_TRUE(semDados(nenhum, *env));
}

TEST_F(Fichas, ExcluidosMaisRecentePrimeiroComCortes)
{
    // This list is run without a call to Prepara, as it takes no filter in this test. The fixture
    // holds no deleted establishment, so the check must come before the inserts.
    TfrmRlEstabExcluidos vazio(*consultas);
    EXPECT_TRUE(semDados(vazio, *env));
    dmtest::Instalacao::executa(
        inst.bancos().main,
        {"insert into lmorv035 (no_tabela, comp_chv1, comp_chv2, no_estab, dt_excl, usuario)"
         " values ('LMORV004', '2033333', 'MAQ01', 'Antigo', '2014-01-10', 'MORV')",
         "insert into lmorv035 (no_tabela, comp_chv1, comp_chv2, no_estab, dt_excl, usuario)"
         " values ('LMORV004', '2044444', 'MAQ02', ?, '2014-07-20', 'USUARIO_COM_NOME_LONGO')"},
        {{}, {QString("Hospital ") + QString(50, 'X')}});
    // The older deletion is inserted first but expected last, so the order must come from dt_excl.
    // The long name has 9 + 50 = 59 characters and prints 9 + 46 = 55; the user name is cut to its
    // first 12, "USUARIO_COM_".
    TfrmRlEstabExcluidos rl(*consultas);
    ASSERT_TRUE(prepara(rl));
    const QString t = textos(rl, 0);
    EXPECT_TRUE(t.contains("NOME FANTASIA|KUVE|Data|Usuário|Máquina|Hospital " + QString(46, 'X') +
                           "|2044444|20/07/2014|USUARIO_COM_|MAQ02|Antigo|2033333|10/01/2014|MORV|MAQ01|TOTAL: |2"))
        << t.toStdString();
}

TEST_F(Fichas, CpfEmDuplicataEmOrdemDeNome)
{
    TfrmRlProfCpfDup rl(*consultas);
    ASSERT_TRUE(prepara(rl));
    const QString t = textos(rl, 0);
    // The first record has no JUX, so its CPF is followed at once by the next name. The total
    // counts records and not distinct CPFs: one CPF held twice gives 2.
    EXPECT_TRUE(t.contains("NOME|CPF|JUX|Maria Conceição (duplicada)|52998224725|"
                           "Maria D'Ávila Conceição|52998224725|898001234567890|TOTAL: |2"))
        << t.toStdString();
    EXPECT_FALSE(t.contains("José Ribeiro"));
    // Removing one of the pair leaves the CPF with a single holder, so the remaining record must
    // leave the list too.
    dmtest::Instalacao::executa(inst.bancos().main, {"delete from lmorv018 where prof_id = '0000052998224799'"});
    TfrmRlProfCpfDup nenhum(*consultas);
    EXPECT_TRUE(semDados(nenhum, *env));
}

TEST_F(Fichas, CnpjEmDuplicataSoAtivosEntreCodigosDiferentes)
{
    // Run on the untouched fixture, where no CNPJ is shared in a way this list reports, so the
    // line expected further down is due to the updates alone.
    TfrmRlEstabCnpjDup nenhum(*consultas);
    EXPECT_TRUE(semDados(nenhum, *env));
    // Shared with a deactivated establishment of another register code: the
    // active one is listed, the deactivated one is not; empty CNPJs never.
    dmtest::Instalacao::executa(
        inst.bancos().main,
        {"update lmorv004 set cnpj = '11222333000262' where unidade_id = '3550302099999'",
         "update lmorv004 set cnpj = '' where unidade_id in ('3550302088888', '3550302077777')"});
    // The total is 1 because only the active side of the pair prints, although the deactivated one
    // is what makes the CNPJ a duplicate. The two blanked establishments have equal values as
    // well, and would pair with each other if empty CNPJs were compared.
    TfrmRlEstabCnpjDup rl(*consultas);
    ASSERT_TRUE(prepara(rl));
    const QString t = textos(rl, 0);
    EXPECT_TRUE(t.contains("NOME FANTASIA|CNPJ|KUVE|Clínica \"São José\" D'Ávila|11222333000262|2077485|TOTAL: |1"))
        << t.toStdString();
    EXPECT_FALSE(t.contains("Desativado"));
    EXPECT_FALSE(t.contains("Consultório Vazio"));
}

TEST_F(Fichas, MantenedoraCnpjEmDuplicataSemRepeticaoPossivel)
{
    // The maintainer's CNPJ is the table's key: the same CNPJ cannot be held
    // under two names, and the list shows the no-data message.
    TfrmRlMantCnpjDup rl(*consultas);
    // The title is read before the report runs, so it has to be set by the constructor.
    EXPECT_EQ(rl.qrlTituloRelat->text, "Mantenedora com CNPJ em duplicata");
    EXPECT_TRUE(semDados(rl, *env));
}

TEST_F(Fichas, ResidenciasPorMunicipioEEstabelecimento)
{
    // A third residence of the fixture's establishment, the professional of
    // two of them under a long name; a residence in another municipality starts
    // a page of its own.
    dmtest::Instalacao::executa(
        inst.bancos().main,
        {"insert into lmorv039 (unidade_id, sq_residencia, nu_residencia, nm_referencia, nu_capacidade_masc,"
         " nu_capacidade_fem, prof_id, cod_cbo, dt_ativacao) values (?, 3, 'R-03', 'Casa Lapa', 2, 3, ?, '225125',"
         " '2012-02-01')",
         "update lmorv018 set nome_prof = ? where prof_id = ?",
         "insert into lmorv004 (unidade_id, kuve, nome_fanta, codmungest, cd_motivo_desab, statusmov)"
         " values ('3509502055555', '2055555', 'Hospital de Campinas', '350950', '01', '1')",
         "insert into lmorv039 (unidade_id, sq_residencia, nu_residencia, nm_referencia, prof_id, cod_cbo)"
         " values ('3509502055555', 1, 'C-01', 'Casa Campinas', ?, '223505')"},
        {{fixtures::kUnidadeId, fixtures::kProfA},
         {QString("Maria Aparecida dos Santos Conceição"), fixtures::kProfA},
         {},
         {fixtures::kProfB}});
    TfrmRlEstabporResidTerapeutica rl(*consultas);
    // Here the municipality code is the second argument and the third is the subtitle text,
    // printed without a prefix.
    rl.Prepara("", "", "Total");
    ASSERT_TRUE(prepara(rl));
    // Each municipality fits easily on one sheet, so the second page comes from the change of
    // municipality and not from lack of space.
    ASSERT_EQ(paginas(rl).pages.size(), 2);
    // Campinas sorts first; a deactivated establishment stays in the list.
    const QString p1 = textos(rl, 0);
    EXPECT_TRUE(p1.contains("MUNICÍPIO : IBGE : 350950 - CAMPINAS|2055555 - Hospital de Campinas|")) << p1.toStdString();
    EXPECT_FALSE(p1.contains("SÃO PAULO"));
    const QString p2 = textos(rl, 1);
    // The professional's name is cut to 30 characters, ending in "Santos Con", before the CBO is
    // added. R-03 was activated in February 2012, before R-01 in March, yet prints last: the order
    // does not follow the activation date. The renamed professional appears on both of her
    // residences because the name is read from the register at print time.
    EXPECT_TRUE(p2.contains("MUNICÍPIO : IBGE : 355030 - SÃO PAULO|2077485 - Clínica \"São José\" D'Ávila|"
                            "Qtde Moradores|Número|Nome de Referência|Masc.|Fem.|"
                            "Profissional ou Responsável Técnico|Ativação|Desativação|"
                            "R-01|Residência Vila Mariana|4|4|Maria Aparecida dos Santos Con - CBO : 225125|01/03/2012|"
                            "R-02|Residência Água Branca|5|0|José Ribeiro - CBO : 223505|01/05/2013|"
                            "R-03|Casa Lapa|2|3|Maria Aparecida dos Santos Con - CBO : 225125|01/02/2012"))
        << p2.toStdString();
    // The column headings belong to the establishment: three residences follow them, but they
    // print once.
    EXPECT_EQ(p2.count("Número"), 1);
    const QString falha = reports::testing::compareGolden(pdf(rl).toUtf8(), "lista_residencias.txt");
    EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();

    // Under a municipality filter no heading prints.
    TfrmRlEstabporResidTerapeutica sp(*consultas);
    // The one municipality is already named in the subtitle, which shows the third argument
    // exactly as passed.
    sp.Prepara("", "355030", "SÃO PAULO");
    ASSERT_TRUE(prepara(sp));
    EXPECT_EQ(sp.qrlInfoAdicional->text, "SÃO PAULO");
    EXPECT_FALSE(textos(sp, 0).contains("MUNICÍPIO : IBGE"));
    TfrmRlEstabporResidTerapeutica nenhum(*consultas);
    nenhum.Prepara("", "330455", "RIO DE JANEIRO");
    EXPECT_TRUE(semDados(nenhum, *env));
}

TEST_F(Fichas, ServicosTerceirizadosSoDeEstabelecimentosAtivos)
{
    // The fixture's establishment outsources 121 (characteristic "2"); 114
    // and 131 are its own ("1"). A second outsourced service ("3") and an
    // outsourced service of a deactivated establishment.
    dmtest::Instalacao::executa(
        inst.bancos().main,
        {"update lmorv032 set cod_caract = '3', cnpjcpf = '52998224725' where unidade_id = ? and codservico = '131'",
         "insert into lmorv004 (unidade_id, kuve, nome_fanta, codmungest, cd_motivo_desab, statusmov)"
         " values ('3550302055555', '2055555', 'Antigo Hospital', '355030', '01', '1')",
         "insert into lmorv032 (unidade_id, codservico, cod_caract, cod_class, cnpjcpf, cod_endcompl)"
         " values ('3550302055555', '121', '2', '002', '44555666000177', '0')"},
        {{fixtures::kUnidadeId}, {}, {}});
    // Service 131 has just moved from "1" to "3", while 114 stays at "1" and must not print. The
    // deactivated hospital has a service with characteristic "2" in the same municipality, so only
    // its reason code can exclude it.
    TfrmRlSrvTerceirizado rl(*consultas);
    rl.Prepara("", "", "Total");
    ASSERT_TRUE(prepara(rl));
    const QString t = textos(rl, 0);
    // The provider column prints the stored number as it is, whether a CNPJ of 14 digits or a CPF
    // of 11.
    EXPECT_TRUE(t.contains("Município : IBGE : 355030 - SÃO PAULO|"
                           "KUVE : 2077485 - Clínica \"São José\" D'Ávila|Serviço Especializado|Classificação|Prestador|"
                           "121 - DIAGNÓSTICO POR IMAGEM|002 - ULTRASSONOGRAFIA|44555666000177|"
                           "131 - OFTALMOLOGIA|001 - DIAGNÓSTICO EM OFTALMOLOGIA|52998224725"))
        << t.toStdString();
    // Both outsourced services stand under a single establishment heading, which must not be
    // repeated for the second one.
    EXPECT_EQ(t.count("KUVE : "), 1);
    EXPECT_FALSE(t.contains("SAÚDE BUCAL"));
    EXPECT_FALSE(t.contains("Antigo Hospital"));
    TfrmRlSrvTerceirizado nenhum(*consultas);
    nenhum.Prepara("", "350950", "CAMPINAS");
    EXPECT_TRUE(semDados(nenhum, *env));
}

TEST_F(Fichas, RejeitadosPorMunicipioComPercentual)
{
    // "Enviados" counts the establishments not rejected; the rate is the
    // share of the rejected among all counted, never above 100 %. It rounds
    // a half to the even neighbour; with nothing rejected there is none.
    struct Caso {
        // Counts are passed as text, so the cases can include an empty string and one that is not
        // a number.
        const char* enviados;
        const char* rejeitados;
        const char* esperado;
    };
    // 7 and 1 give 1/8 = 12.5, which becomes 12, where rounding halves up would give 13. 5 and 3
    // give 3/8 = 37.5, and both methods say 38, so only the first case tells them apart. "x"
    // counts as zero, which leaves 1 of 1, or 100 %.
    for (const Caso& c : {Caso{"7", "1", "12 %"},   // 12.5
                          Caso{"5", "3", "38 %"},   // 37.5
                          Caso{"8", "1", "11 %"}, Caso{"2", "3", "60 %"}, Caso{"1", "3", "75 %"},
                          Caso{"0", "4", "100 %"}, Caso{"x", "1", "100 %"}, Caso{"5", "0", ""}, Caso{"", "", ""}})
        EXPECT_EQ(TfrmRlEstabRejeit::percentual(c.enviados, c.rejeitados), c.esperado) << c.enviados << "/" << c.rejeitados;

    // Campinas: 8 approved and 1 rejected; São Paulo (fixture): 1 and 3;
    // Rio de Janeiro: only rejected.
    QStringList comandos;
    QList<QList<db::Value>> params;
    // Adds a statement and its values in the same call, so the two lists keep the same length and
    // order. The reason code is stored empty, which marks the establishment as active.
    auto estab = [&](const QString& id, const char* mun, const char* status) {
        comandos << "insert into lmorv004 (unidade_id, nome_fanta, codmungest, cd_motivo_desab, statusmov)"
                    " values (?, 'X', ?, '', ?)";
        params << QList<db::Value>{id, QString(mun), QString(status)};
    };
    // These eight have status "2" and count as sent. The ids end in 0 to 7, so they cannot clash
    // with the rejected one ending in 99.
    for (int i = 0; i < 8; ++i)
        estab(QString("35095020000%1").arg(i), "350950", "2");
    // Status "1" is what the report counts as rejected.
    estab("3509502000099", "350950", "1");
    estab("3304552000001", "330455", "1");
    dmtest::Instalacao::executa(inst.bancos().main, comandos, params);
    TfrmRlEstabRejeit rl(*consultas);
    ASSERT_TRUE(prepara(rl));
    const QString t = textos(rl, 0);
    // Rows follow the municipality's name and not its code, as Rio de Janeiro, 330455, would
    // otherwise come before Campinas, 350950. Campinas has 1 of 9, about 11.1, printed as 11 %;
    // São Paulo has 3 of 4, or 75 %.
    EXPECT_TRUE(t.contains("Municípios|Enviados|Rejeitados|Rejeição|CAMPINAS|8|1|11 %|RIO DE JANEIRO|0|1|100 %|"
                           "SÃO PAULO|1|3|75 %"))
        << t.toStdString();
    EXPECT_EQ(reports::testing::textosQueInvadem(paginas(rl)), QStringList());
}

TEST_F(Fichas, AnaliseDeCriticasGeralPorMunicipioEDeUmMunicipio)
{
    // The fixture has no findings, so both forms of the analysis must give the no-data message
    // before any are added.
    TfrmRlAnaliseCriticas vazio(*consultas);
    vazio.Prepara("", "");
    EXPECT_TRUE(semDados(vazio, *env));
    TfrmRlAnaliseCriticasMun vazioMun(*consultas);
    EXPECT_TRUE(semDados(vazioMun, *env));

    QStringList comandos = {
        "insert into mensagem (cod_mens, mensagem) values ('0101', 'CAMPO OBRIGATÓRIO')",
        "insert into mensagem (cod_mens, mensagem) values ('0202', 'CNPJ INVÁLIDO')",
        "insert into lmorv004 (unidade_id, nome_fanta, codmungest, cd_motivo_desab, statusmov)"
        " values ('3509502000001', 'Campinas', '350950', '', '1')"};
    // One empty list for each of the three fixed statements above. Without them the values added
    // by achado would be paired with the wrong statements.
    QList<QList<db::Value>> params = {{}, {}, {}};
    auto achado = [&](const char* unidade, const char* ocorrencia, const char* campo) {
        comandos << "insert into trmorv02 (unidade_id, ocorrencia, campo) values (?, ?, ?)";
        params << QList<db::Value>{QString(unidade), QString(ocorrencia), QString(campo)};
    };
    const char* sp = fixtures::kUnidadeId;
    // The same finding is stored twice on purpose: equal rows are counted, not merged, and this
    // pair gives the total of 2.
    achado(sp, "0101", "TELEFONE");
    achado(sp, "0101", "TELEFONE");
    achado(sp, "0202", "CNPJ");
    achado("3509502000001", "0202", "CNPJ");
    achado("3509502000001", "0202", "CNPJ");
    achado("3509502000001", "0202", "CNPJ");
    dmtest::Instalacao::executa(inst.bancos().main, comandos, params);

    TfrmRlAnaliseCriticas geral(*consultas);
    geral.Prepara("", "");
    ASSERT_TRUE(prepara(geral));
    // CNPJ INVÁLIDO adds 1 from São Paulo and 3 from Campinas, making 4. It prints ahead of CAMPO
    // OBRIGATÓRIO with 2, so the larger total comes first and not the first name in the alphabet.
    EXPECT_TRUE(textos(geral, 0).contains("Ocorrência|Campo|Total|CNPJ INVÁLIDO|CNPJ|4|CAMPO OBRIGATÓRIO|TELEFONE|2"))
        << textos(geral, 0).toStdString();
    TfrmRlAnaliseCriticas campinas(*consultas);
    // The second argument is printed unchanged, so the caller has to supply the "Município : "
    // part itself, unlike in the export lists.
    campinas.Prepara("350950", "Município : CAMPINAS");
    ASSERT_TRUE(prepara(campinas));
    EXPECT_EQ(campinas.qrlInfoAdicional->text, "Município : CAMPINAS");
    const QString c = textos(campinas, 0);
    EXPECT_TRUE(c.contains("CNPJ INVÁLIDO|CNPJ|3")) << c.toStdString();
    EXPECT_FALSE(c.contains("TELEFONE"));

    TfrmRlAnaliseCriticasMun porMunicipio(*consultas);
    ASSERT_TRUE(prepara(porMunicipio));
    const QString m = textos(porMunicipio, 0);
    // The 4 of the general list is split here into 3 for Campinas and 1 for São Paulo, each under
    // its own municipality.
    EXPECT_TRUE(m.contains("CAMPINAS|CNPJ INVÁLIDO|CNPJ|3|SÃO PAULO|CAMPO OBRIGATÓRIO|TELEFONE|2|CNPJ INVÁLIDO|CNPJ|1"))
        << m.toStdString();
}

TEST_F(Fichas, CompetenciaFechadaListaAsVersoesDaCompetencia)
{
    // Two versions of one establishment in the history database, and one
    // deactivated only from August: reading July lists what July held (the
    // establishment reader must not stop on a table only the main database
    // has).
    dmtest::Instalacao::executa(
        inst.bancos().history,
        {"insert into lmorv004 (unidade_id, kuve, nome_fanta, codmungest, cd_motivo_desab, statusmov, cmpt_ini, cmpt_fim)"
         " values ('3550302077485', '2077485', 'Nome de Julho', '355030', '', '3', '201401', '201407')",
         "insert into lmorv004 (unidade_id, kuve, nome_fanta, codmungest, cd_motivo_desab, statusmov, cmpt_ini, cmpt_fim)"
         " values ('3550302077485', '2077485', 'Nome de Agosto', '355030', '', '3', '201408', '999999')",
         "insert into lmorv004 (unidade_id, kuve, nome_fanta, codmungest, cd_motivo_desab, statusmov, cmpt_ini, cmpt_fim)"
         " values ('3550302066666', '2066666', 'Fechado em Agosto', '355030', '01', '3', '201408', '999999')"});
    // A version belongs to a competence that lies between its cmpt_ini and cmpt_fim, both
    // included. 201407 falls in 201401 to 201407, so "Nome de Julho" is read; the other two
    // versions start at 201408 and must stay out.
    dm->SetaCompetenciaHist("201407");
    dm->ConectaConsultasHistorico(456);
    TfrmRlInfoExport rl(*consultas);
    rl.Prepara("2011110", "", "", "3", "");
    ASSERT_TRUE(prepara(rl));
    const QString t = textos(rl, 0);
    // If the name is not found, the failure message also shows the error log from the installation
    // folder, where a failed read can leave its reason.
    EXPECT_TRUE(t.contains("Nome de Julho|2077485"))
        << t.toStdString() << reports::testing::readFile(inst.pasta() + "gkuve_erro.log").toStdString();
    EXPECT_FALSE(t.contains("Nome de Agosto"));
    EXPECT_FALSE(t.contains("Fechado em Agosto"));
    // The only version valid in July has an empty reason code, so there is nothing deactivated to
    // list yet.
    TfrmRlEstabDesativados desativados(*consultas);
    desativados.Prepara("", "");
    EXPECT_TRUE(semDados(desativados, *env));

    dm->SetaCompetenciaHist("201408");
    // The same report object runs again with no new Prepara, so the competence must be read at
    // each run and not kept from the first one. In August the version with reason "01" becomes
    // valid and the list is no longer empty.
    ASSERT_TRUE(prepara(desativados));
    EXPECT_TRUE(textos(desativados, 0).contains("2066666 - Fechado em Agosto"));
    // Both history settings are put back at the end: 0 replaces the value given when connecting,
    // and the competence becomes empty again.
    dm->ConectaConsultasHistorico(0);
    dm->SetaCompetenciaHist("");
}
