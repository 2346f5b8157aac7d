// The establishment lists by level of management, type, level of care and
// equipment, and the management and care-provided totals per municipality,
// on the register fixture.
#include "fichas_fixture.h"
#include "reports/rl_estab_por_tipo.h"
#include "reports/rl_gestao.h"
#include "reports/rl_habilitacoes.h"

using fichas::Fichas;
using fichas::kSemDados;
using namespace reports;

namespace {

class Gestao : public Fichas {
protected:
    void SetUp() override
    {
        Fichas::SetUp();
        // São Paulo: the fixture's establishment has programme 01 under an
        // unknown indicator, 03 municipal and 05 state (dual); the empty one
        // is municipal only; a third has only an unknown indicator. Campinas:
        // one state-only establishment. The deactivated one never counts.
        dmtest::Instalacao::executa(
            inst.bancos().main,
            {"insert into lmorv004 (unidade_id, kuve, nome_fanta, codmungest, cd_motivo_desab, statusmov, tp_unid_id)"
             " values ('3509502055555', '2055555', 'Hospital de Campinas', '350950', '', '1', '22')",
             "insert into lmorv004 (unidade_id, kuve, nome_fanta, codmungest, cd_motivo_desab, statusmov)"
             " values ('3550302066666', '2066666', 'Posto Sem Gestão', '355030', '', '1')",
             "update lmorv007 set ind_estmun = '2' where cod_prog = '03' and unidade_id = ?",
             "insert into lmorv007 (unidade_id, cod_prog, ind_estmun) values (?, '05', '1')",
             "insert into lmorv007 (unidade_id, cod_prog, ind_estmun) values ('3509502055555', '01', '1')",
             "insert into lmorv007 (unidade_id, cod_prog, ind_estmun) values (?, '01', '2')",
             "insert into lmorv007 (unidade_id, cod_prog, ind_estmun) values ('3550302066666', '01', 'X')",
             "insert into lmorv007 (unidade_id, cod_prog, ind_estmun) values ('3550302099999', '01', '1')"},
            {{}, {}, {fixtures::kUnidadeId}, {fixtures::kUnidadeId}, {}, {fixtures::kUnidadeIdVazia}, {}, {}});
    }

    // Whether the report shows only the no-data message.
    bool semDados(TfrmRlPadrao& rl)
    {
        env->messages.clear();
        rl.Executa(true, true);
        return env->messages.size() == 1 && env->messages[0].second == kSemDados && rl.previews().isEmpty();
    }
    void golden(TfrmRlPadrao& rl, const char* nome)
    {
        const QString falha = reports::testing::compareGolden(pdf(rl).toUtf8(), nome);
        EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();
    }
};

const QString kClinica = "2077485 - Clínica \"São José\" D'Ávila";

}  // namespace

TEST_F(Gestao, EstabPorGestaoTodasComTotais)
{
    TfrmRlEstabPorGestao rl(*consultas);
    rl.Prepara(" 0 ", "");
    ASSERT_TRUE(prepara(rl));
    EXPECT_EQ(rl.qrlTituloRelat->text, "Relatório de Estabelecimentos por Gestão");
    EXPECT_EQ(rl.qrlInfoAdicional->text, "Todas ");
    const QString t = textos(rl, 0);
    // One heading per municipality in code order; an establishment without
    // a known level is listed with an empty one (no text follows it) and
    // counted as dual.
    EXPECT_TRUE(t.contains("Município : IBGE : 350950 - CAMPINAS|KUVE|GESTÃO|2055555 - Hospital de Campinas|ESTADUAL|"
                           "Município : IBGE : 355030 - SÃO PAULO|KUVE|GESTÃO|2066666 - Posto Sem Gestão|" +
                           kClinica + "|DUPLA|2088888 - Consultório Vazio|MUNICIPAL|"
                                      "Total da Gestão Municipal : 1|Total da Gestão Estadual : 1|"
                                      "Total da Gestão Dupla : 2|Total de Estabelecimentos : 4"))
        << t.toStdString();
    EXPECT_FALSE(t.contains("Desativado"));
    golden(rl, "lista_gestao.txt");
}

TEST_F(Gestao, EstabPorGestaoPorEscolha)
{
    struct Caso {
        const char* escolha;
        const char* info;
        QString linha;
        const char* total;
    };
    const Caso casos[] = {
        {"1", "Somente Gestão Estadual", "2055555 - Hospital de Campinas|ESTADUAL", "Total da Gestão Estadual : 1"},
        {"2", "Somente Gestão Municipal", "2088888 - Consultório Vazio|MUNICIPAL", "Total da Gestão Municipal : 1"},
        {"3", "Somente Gestão Dupla", kClinica + "|DUPLA", "Total da Gestão Dupla : 1"},
    };
    for (const Caso& c : casos) {
        TfrmRlEstabPorGestao rl(*consultas);
        rl.Prepara(c.escolha, "");
        ASSERT_TRUE(prepara(rl)) << c.escolha;
        EXPECT_EQ(rl.qrlInfoAdicional->text, c.info);
        const QString t = textos(rl, 0);
        // The one line and the one total of the choice; the others empty.
        EXPECT_TRUE(t.endsWith(c.linha + "|" + c.total)) << t.toStdString();
        EXPECT_EQ(rl.nLinhas, 1) << c.escolha;
    }
    TfrmRlEstabPorGestao nenhum(*consultas);
    nenhum.Prepara("2", "350950");
    EXPECT_TRUE(semDados(nenhum));
}

TEST_F(Gestao, TotGestaoPorMunicipio)
{
    TfrmRlTotGestao rl(*consultas);
    rl.Prepara("", "");
    ASSERT_TRUE(prepara(rl));
    EXPECT_EQ(rl.qrlTituloRelat->text, "Totalização de Gestão");
    const QString t = textos(rl, 0);
    // By name; dual once (never also state or municipal); an unknown
    // indicator and a deactivated establishment count nowhere.
    EXPECT_TRUE(t.contains("Município|Municipal|Estadual|Dupla|Total|CAMPINAS|0|1|0|1|SÃO PAULO|1|0|1|2"))
        << t.toStdString();

    // A municipality whose establishments are all deactivated is listed
    // with zeros; the filter lists that municipality only.
    dmtest::Instalacao::executa(inst.bancos().main,
                                {"update lmorv004 set cd_motivo_desab = '01' where unidade_id = '3509502055555'"});
    TfrmRlTotGestao campinas(*consultas);
    campinas.Prepara("350950", "Município : CAMPINAS");
    ASSERT_TRUE(prepara(campinas));
    EXPECT_EQ(campinas.qrlInfoAdicional->text, "Município : CAMPINAS");
    const QString c = textos(campinas, 0);
    EXPECT_TRUE(c.endsWith("Total|CAMPINAS|0|0|0|0")) << c.toStdString();

    TfrmRlTotGestao nenhum(*consultas);
    nenhum.Prepara("110020", "");
    EXPECT_TRUE(semDados(nenhum));
}

TEST_F(Gestao, TotGestaoDetPorPrograma)
{
    TfrmRlTotGestaoDet rl(*consultas);
    rl.Prepara("", "");
    ASSERT_TRUE(prepara(rl));
    EXPECT_EQ(rl.qrlTituloRelat->text, "Totalização de Gestão Analítico");
    const QString t = textos(rl, 0);
    // Every programme for every municipality, zeros included. In São Paulo
    // the dual establishment is municipal in 03 and state in 05: nothing in
    // 03's line, dual in 05's.
    EXPECT_TRUE(t.contains("Gestão|Municipal|Estadual|Dupla|Total|CAMPINAS|01-ATENÇÃO BÁSICA|0|1|0|1|"
                           "03-INTERNAÇÃO|0|0|0|0|05-SEM DESCRIÇÃO LISTADA|0|0|0|0|"
                           "SÃO PAULO|01-ATENÇÃO BÁSICA|1|0|0|1|03-INTERNAÇÃO|0|0|0|0|"
                           "05-SEM DESCRIÇÃO LISTADA|0|0|1|1"))
        << t.toStdString();
    EXPECT_EQ(rl.nLinhas, 6);
    golden(rl, "totais_gestao_analitico.txt");
}

TEST_F(Gestao, TotAtendPrestadoPorConvenio)
{
    TfrmRlTotAtendPrestado rl(*consultas);
    ASSERT_EQ(rl.convenios, (QStringList{"02", "01"}));  // by description: PARTICULAR, PUV
    rl.Prepara("", "");
    ASSERT_TRUE(prepara(rl));
    EXPECT_EQ(rl.qrlTituloRelat->text, "Atendimentos Prestados");
    const QString t = textos(rl, 0);
    // Care types by description; two agreements fill two columns, the
    // other two stay empty (no text).
    EXPECT_TRUE(t.contains("Atendimento|PUV|Particular|Seguro Próprio|Seguro Terceiros|CAMPINAS|02-AMBULATORIAL|0|0|"
                           "01-INTERNAÇÃO|0|0|SÃO PAULO|02-AMBULATORIAL|1|1|01-INTERNAÇÃO|1|0"))
        << t.toStdString();

    // Filtered: no municipality heading.
    TfrmRlTotAtendPrestado sp(*consultas);
    sp.Prepara("355030", "Município : SÃO PAULO");
    ASSERT_TRUE(prepara(sp));
    const QString s = textos(sp, 0);
    EXPECT_FALSE(s.contains("|SÃO PAULO|")) << s.toStdString();
    EXPECT_TRUE(s.contains("Seguro Terceiros|02-AMBULATORIAL|1|1|01-INTERNAÇÃO|1|0")) << s.toStdString();
}

TEST_F(Gestao, TotAtendPrestadoSoQuatroConvenios)
{
    // Six agreements: the counts of the fifth and sixth (by description)
    // are dropped.
    dmtest::Instalacao::executa(
        inst.bancos().main,
        {"insert into nmorv003 (cod_conven, descricao) values ('03', 'A PRIMEIRO')",
         "insert into nmorv003 (cod_conven, descricao) values ('04', 'B SEGUNDO')",
         "insert into nmorv003 (cod_conven, descricao) values ('05', 'C TERCEIRO')",
         "insert into nmorv003 (cod_conven, descricao) values ('06', 'D QUARTO')"});
    TfrmRlTotAtendPrestado rl(*consultas);
    rl.Prepara("355030", "");
    ASSERT_TRUE(prepara(rl));
    const QString t = textos(rl, 0);
    EXPECT_TRUE(t.contains("Seguro Terceiros|02-AMBULATORIAL|0|0|0|0|01-INTERNAÇÃO|0|0|0|0")) << t.toStdString();
}

TEST_F(Gestao, EstabPorTipoRecomecaOTipoEmCadaMunicipio)
{
    TfrmRlEstabporTipoSubTipo rl(*consultas);
    rl.Prepara("", "", "");
    ASSERT_TRUE(prepara(rl));
    EXPECT_EQ(rl.qrlTituloRelat->text, "Relatório de Estabelecimento por Tipo");
    const QString t = textos(rl, 0);
    // The last type of Campinas is the first of São Paulo: both headings
    // print again. Establishments without a known type are not listed.
    EXPECT_TRUE(t.contains("MUNICÍPIO : IBGE : 350950 - CAMPINAS|TIPO : 22 - CONSULTÓRIO ISOLADO|"
                           "2055555 - Hospital de Campinas|MUNICÍPIO : IBGE : 355030 - SÃO PAULO|"
                           "TIPO : 22 - CONSULTÓRIO ISOLADO|" +
                           kClinica))
        << t.toStdString();
    EXPECT_EQ(rl.nLinhas, 2);

    TfrmRlEstabporTipoSubTipo sp(*consultas);
    sp.Prepara("", "355030", "Município : SÃO PAULO");
    ASSERT_TRUE(prepara(sp));
    const QString s = textos(sp, 0);
    EXPECT_FALSE(s.contains("MUNICÍPIO : IBGE")) << s.toStdString();
    EXPECT_TRUE(s.contains("TIPO : 22 - CONSULTÓRIO ISOLADO|" + kClinica)) << s.toStdString();

    TfrmRlEstabporTipoSubTipo nenhum(*consultas);
    nenhum.Prepara("3550302099999", "", "");
    EXPECT_TRUE(semDados(nenhum));
}

TEST_F(Gestao, EstabPorNivelAtencaoPorGestao)
{
    TfrmRlEstabporNivelAtencao rl(*consultas);
    rl.Prepara(fixtures::kUnidadeId, "", "0", "Estab : CLÍNICA");
    ASSERT_TRUE(prepara(rl));
    EXPECT_EQ(rl.qrlTituloRelat->text, "Relatório de Estabelecimentos por Nível de Atenção");
    EXPECT_EQ(rl.qrlInfoAdicional->text, "Estab : CLÍNICA");
    const QString t = textos(rl, 0);
    // By level then programme; an unknown indicator prints an empty cell.
    EXPECT_TRUE(t.contains("MUNICÍPIO : IBGE : 355030 - SÃO PAULO|" + kClinica +
                           "|Nível de Atenção|Atividade|Gestão|AMBULATORIAL|ATENÇÃO BÁSICA|"
                           "AMBULATORIAL|SEM DESCRIÇÃO LISTADA|ESTADUAL|HOSPITALAR|INTERNAÇÃO|MUNICIPAL"))
        << t.toStdString();

    struct Caso {
        const char* gestao;
        QString linhas;
    };
    const Caso casos[] = {
        {"1", "Gestão|AMBULATORIAL|ATENÇÃO BÁSICA|ESTADUAL|MUNICÍPIO : IBGE : 355030 - SÃO PAULO|" + kClinica +
                  "|Nível de Atenção|Atividade|Gestão|AMBULATORIAL|SEM DESCRIÇÃO LISTADA|ESTADUAL"},
        {"2", "Gestão|HOSPITALAR|INTERNAÇÃO|MUNICIPAL|2088888 - Consultório Vazio|Nível de Atenção|Atividade|Gestão|"
              "AMBULATORIAL|ATENÇÃO BÁSICA|MUNICIPAL"},
    };
    for (const Caso& c : casos) {
        TfrmRlEstabporNivelAtencao g(*consultas);
        g.Prepara("", "", c.gestao, "");
        ASSERT_TRUE(prepara(g));
        const QString s = textos(g, 0);
        EXPECT_TRUE(s.contains(c.linhas)) << c.gestao << " " << s.toStdString();
        EXPECT_FALSE(s.contains("Desativado"));
    }
}

TEST_F(Gestao, TipoEquipSomaPorTipo)
{
    // A second equipment of type 1: one line with both summed.
    dmtest::Instalacao::executa(inst.bancos().main,
                                {"insert into nmorv023 (cod_equip, descricao, codtpequip) values ('03', 'TOMÓGRAFO', '1')",
                                 "insert into lmorv020 (unidade_id, cod_equip, qtde_exist, qtde_uso, codtpequip)"
                                 " values (?, '03', 3, 2, '1')"},
                                {{}, {fixtures::kUnidadeId}});
    TfrmRlTipodeEquipporEstab rl(*consultas);
    rl.Prepara("", "", "");
    ASSERT_TRUE(prepara(rl));
    EXPECT_EQ(rl.qrlTituloRelat->text, "Quantitativo de Tipos de Equipamentos por Estabelecimento");
    const QString t = textos(rl, 0);
    EXPECT_TRUE(t.contains("MUNICÍPIO : 355030 - SÃO PAULO|KUVE : " + kClinica +
                           "|TIPO DE EQUIPAMENTO|TOTAL EXISTENTE|TOTAL EM USO|1 - DIAGNÓSTICO POR IMAGEM|5|3|"
                           "2 - INFRAESTRUTURA|1|1"))
        << t.toStdString();
    EXPECT_EQ(rl.nLinhas, 2);
    golden(rl, "lista_tipo_equipamento.txt");

    TfrmRlTipodeEquipporEstab campinas(*consultas);
    campinas.Prepara("", "350950", "");
    EXPECT_TRUE(semDados(campinas));
}

TEST_F(Gestao, HabilitacaoPorFamilia)
{
    TfrmRlEstabporHabilitacao rl(*consultas);
    rl.Prepara(2011202, "", "", "", "");
    ASSERT_TRUE(prepara(rl));
    EXPECT_EQ(rl.qrlTituloRelat->text, "Relatório de Estabelecimentos por Habilitação");
    EXPECT_EQ(rl.qrlInfoAdicional->text, "");
    const QString t = textos(rl, 0);
    // Kind "1" is federal, anything else local; a grant without a final
    // competence prints "/"; the beds column only for qualifications.
    EXPECT_TRUE(t.contains("MUNICÍPIO : IBGE : 355030 - SÃO PAULO|" + kClinica +
                           "|Habilitação|Tipo|Comp. Inicial|Comp. Final|Portaria|Leitos|"
                           "0101 - UNIDADE DE ALTA COMPLEXIDADE|FEDERAL|01/2012|12/2014|PT 123/2012|10|"
                           "0202 - LABORATÓRIO DE PRÓTESE|LOCAL|05/2013|/|PT 45/2013"))
        << t.toStdString();
    golden(rl, "lista_habilitacoes.txt");

    struct Caso {
        int codigo;
        const char* titulo;
        const char* estab;
        const char* mun;
        const char* item;
        const char* info;
        const char* linha;
    };
    const Caso casos[] = {
        {2011203, "Relatório de Estabelecimentos por Regra Contratual", fixtures::kUnidadeId, "", "", "Estab : X",
         "Regra Contratual|Tipo|Comp. Inicial|Comp. Final|Portaria|7101 - DEMANDA ESPONTÂNEA|FEDERAL|01/2011|/|PT 1/2011"},
        {2011202, "Relatório de Estabelecimentos por Habilitação", "", "355030", "", "Município : X",
         "Leitos|0101 - UNIDADE DE ALTA COMPLEXIDADE|"},
        {2011202, "Relatório de Estabelecimentos por Habilitação", "", "", "0202", "Habilitação : X",
         "Leitos|0202 - LABORATÓRIO DE PRÓTESE|LOCAL|05/2013|/|PT 45/2013"},
    };
    for (const Caso& c : casos) {
        TfrmRlEstabporHabilitacao f(*consultas);
        f.Prepara(c.codigo, c.estab, c.mun, c.item, "X");
        ASSERT_TRUE(prepara(f)) << c.codigo;
        EXPECT_EQ(f.qrlTituloRelat->text, c.titulo);
        EXPECT_EQ(f.qrlInfoAdicional->text, c.info);
        const QString s = textos(f, 0);
        EXPECT_TRUE(s.contains(c.linha)) << s.toStdString();
        // Filtered to the municipality: no heading.
        EXPECT_EQ(s.contains("MUNICÍPIO : IBGE"), QString(c.mun).isEmpty()) << s.toStdString();
    }
    EXPECT_EQ(TfrmRlEstabporHabilitacao(*consultas).lblLeito->text, "");

    // Adhesions: their own table and catalogue (same code column name in
    // both); an item the establishments lack gives no data.
    TfrmRlEstabporHabilitacao adesao(*consultas);
    adesao.Prepara(2011208, "", "", "", "");
    ASSERT_TRUE(prepara(adesao));
    const QString a = textos(adesao, 0);
    EXPECT_TRUE(a.contains("Adesão|Tipo|Comp. Inicial|Comp. Final|Portaria|01 - MELHORIA DO ACESSO|FEDERAL|09/2013|/|"
                           "PT 9/2013|02 - SAÚDE NA ESCOLA|LOCAL|10/2013|10/2014"))
        << a.toStdString();
    TfrmRlEstabporHabilitacao semItem(*consultas);
    semItem.Prepara(2011208, "", "", "03", "");
    EXPECT_TRUE(semDados(semItem));
    // Grants of a deactivated establishment are not listed.
    dmtest::Instalacao::executa(inst.bancos().main, {"update lmorv004 set cd_motivo_desab = '01' where unidade_id = ?"},
                                {{fixtures::kUnidadeId}});
    TfrmRlEstabporHabilitacao desativado(*consultas);
    desativado.Prepara(2011202, "", "", "", "");
    EXPECT_TRUE(semDados(desativado));
}

TEST_F(Gestao, KuveNaoValidosComStatus)
{
    // The open competence is 201408: the fixture's code is valid there.
    dmtest::Instalacao::executa(
        inst.bancos().main,
        {"insert into lmorv057 (kuve, cod_mun, competencia, status_estab) values ('2088888', '355030', '201408', '3')",
         "insert into lmorv057 (kuve, cod_mun, competencia, status_estab) values ('2055555', '350950', '201408', '4')",
         "insert into lmorv057 (kuve, cod_mun, competencia, status_estab) values ('2066666', '355030', '201408', '7')"});
    TfrmRlKuveNaoValidos rl(*consultas);
    rl.Prepara("");
    ASSERT_TRUE(prepara(rl));
    EXPECT_EQ(rl.qrlTituloRelat->text, "Relação de KUVE não válidos");
    const QString t = textos(rl, 0);
    // Deactivated establishments are included; an unknown status and a code
    // missing from the list both read "Não consta no arquivo"; the total
    // counts the rows of every municipality.
    EXPECT_TRUE(t.contains("Município : IBGE : 350950 - CAMPINAS|KUVE|Status|2055555 - Hospital de Campinas|Expirado|"
                           "Município : IBGE : 355030 - SÃO PAULO|KUVE|Status|"
                           "2066666 - Posto Sem Gestão|Não consta no arquivo|2088888 - Consultório Vazio|On-line|"
                           "2099999 - Desativado|Não consta no arquivo|Total : 4|Legenda :"))
        << t.toStdString();
    EXPECT_FALSE(t.contains("2077485"));
    EXPECT_TRUE(t.endsWith("vigente na base local"));
    golden(rl, "lista_kuve_nao_validos.txt");

    TfrmRlKuveNaoValidos campinas(*consultas);
    campinas.Prepara("350950");
    ASSERT_TRUE(prepara(campinas));
    EXPECT_TRUE(textos(campinas, 0).contains("Expirado|Total : 1"));

    // No open competence: every establishment is "not in the file".
    dmtest::Instalacao::executa(inst.bancos().main, {"update kuvehist set dt_geracao = '2014-08-31'"});
    TfrmRlKuveNaoValidos semCompetencia(*consultas);
    semCompetencia.Prepara("355030");
    ASSERT_TRUE(prepara(semCompetencia));
    const QString s = textos(semCompetencia, 0);
    EXPECT_TRUE(s.contains(kClinica + "|Não consta no arquivo")) << s.toStdString();
    EXPECT_TRUE(s.contains("Total : 4")) << s.toStdString();

    TfrmRlKuveNaoValidos nenhum(*consultas);
    nenhum.Prepara("110020");
    EXPECT_TRUE(semDados(nenhum));
}

TEST_F(Gestao, ContratosPorCnpjContadosPorGrupo)
{
    // A second contract of the first CNPJ, for another establishment.
    dmtest::Instalacao::executa(inst.bancos().main,
                                {"insert into lmorv092 (nu_cnpj_adm, unidade_id, dt_vigencia_inicial, fl_tipo_contrato)"
                                 " values ('55666777000188', ?, '2013-06-01', 'C')"},
                                {{fixtures::kUnidadeIdVazia}});
    TfrmRlContratosPorCNPJ rl(*consultas);
    rl.Prepara("", "");
    ASSERT_TRUE(prepara(rl));
    EXPECT_EQ(rl.qrlTituloRelat->text, "Relatório de Contratos por CNPJ");
    const QString t = textos(rl, 0);
    // The count closes each CNPJ and starts again for the next.
    EXPECT_TRUE(t.contains("CNPJ : 55666777000188 - Gestora Saúde & Cia|"
                           "Tipo Contrato: ADITIVO|Vig. Inicial: 01/01/2012|Vig. Final: 31/12/2013|"
                           "Nome Fantasia: Clínica \"São José\" D'Ávila|"
                           "Tipo Contrato: CONTRATO|Vig. Inicial: 01/06/2013|Vig. Final: |"
                           "Nome Fantasia: Consultório Vazio|Total de contratos :  2|"
                           "CNPJ : 66777888000199 - Instituto Bem-Estar|Tipo Contrato: ADITIVO|"
                           "Vig. Inicial: 01/01/2014|Vig. Final: |Nome Fantasia: Clínica \"São José\" D'Ávila|"
                           "Total de contratos :  1"))
        << t.toStdString();
    golden(rl, "contratos_por_cnpj.txt");

    // One establishment; contracts of a deactivated one are listed.
    dmtest::Instalacao::executa(inst.bancos().main, {"update lmorv004 set cd_motivo_desab = '01' where unidade_id = ?"},
                                {{fixtures::kUnidadeIdVazia}});
    TfrmRlContratosPorCNPJ vazio(*consultas);
    vazio.Prepara(fixtures::kUnidadeIdVazia, "Estab : VAZIO");
    ASSERT_TRUE(prepara(vazio));
    const QString v = textos(vazio, 0);
    EXPECT_TRUE(v.contains("CNPJ : 55666777000188 - Gestora Saúde & Cia|Tipo Contrato: CONTRATO")) << v.toStdString();
    EXPECT_TRUE(v.endsWith("Total de contratos :  1")) << v.toStdString();

    TfrmRlContratosPorCNPJ nenhum(*consultas);
    nenhum.Prepara("3550302099999", "");
    EXPECT_TRUE(semDados(nenhum));
}

TEST_F(Fichas, GestaoDaCompetenciaFechada)
{
    // Until July the establishment had a state and a municipal programme
    // (dual), from August only the municipal one: the management rows
    // looked up inside the counts are those of the competence read too.
    dmtest::Instalacao::executa(
        inst.bancos().history,
        {"insert into lmorv004 (unidade_id, kuve, nome_fanta, codmungest, cd_motivo_desab, statusmov, cmpt_ini, cmpt_fim)"
         " values ('3550302077485', '2077485', 'Clínica', '355030', '', '3', '201401', '999999')",
         "insert into lmorv007 (unidade_id, cod_prog, ind_estmun, cmpt_ini, cmpt_fim)"
         " values ('3550302077485', '01', '1', '201401', '201407')",
         "insert into lmorv007 (unidade_id, cod_prog, ind_estmun, cmpt_ini, cmpt_fim)"
         " values ('3550302077485', '03', '2', '201401', '999999')"});
    dm->SetaCompetenciaHist("201407");
    dm->ConectaConsultasHistorico(456);
    TfrmRlEstabPorGestao julho(*consultas);
    julho.Prepara("0", "");
    ASSERT_TRUE(prepara(julho)) << reports::testing::readFile(inst.pasta() + "gkuve_erro.log").toStdString();
    EXPECT_TRUE(textos(julho, 0).contains("2077485 - Clínica|DUPLA")) << textos(julho, 0).toStdString();
    TfrmRlTotGestao totJulho(*consultas);
    ASSERT_TRUE(prepara(totJulho)) << reports::testing::readFile(inst.pasta() + "gkuve_erro.log").toStdString();
    EXPECT_TRUE(textos(totJulho, 0).endsWith("Total|SÃO PAULO|0|0|1|1")) << textos(totJulho, 0).toStdString();

    dm->SetaCompetenciaHist("201408");
    TfrmRlEstabPorGestao agosto(*consultas);
    agosto.Prepara("0", "");
    ASSERT_TRUE(prepara(agosto));
    EXPECT_TRUE(textos(agosto, 0).contains("2077485 - Clínica|MUNICIPAL")) << textos(agosto, 0).toStdString();
    TfrmRlTotGestao totAgosto(*consultas);
    ASSERT_TRUE(prepara(totAgosto));
    EXPECT_TRUE(textos(totAgosto, 0).endsWith("Total|SÃO PAULO|1|0|0|1")) << textos(totAgosto, 0).toStdString();
    dm->ConectaConsultasHistorico(0);
    dm->SetaCompetenciaHist("");
}

TEST_F(Gestao, ContratosDeUmCnpjAtravessamAPagina)
{
    // Thirty contracts of one CNPJ run onto a second page: the count keeps
    // going across the page and closes the group once.
    QStringList comandos;
    QList<QList<db::Value>> params;
    for (int i = 0; i < 30; ++i) {
        const QString id = QString("35095020%1").arg(10000 + i);
        comandos << "insert into lmorv004 (unidade_id, kuve, nome_fanta, codmungest, cd_motivo_desab, statusmov)"
                    " values (?, ?, ?, '350950', '', '1')"
                 << "insert into lmorv092 (nu_cnpj_adm, unidade_id, dt_vigencia_inicial, fl_tipo_contrato)"
                    " values ('66777888000199', ?, ?, 'C')";
        params << QList<db::Value>{id, QString::number(2010000 + i), QString("Unidade %1").arg(i + 1, 2, 10, QChar('0'))}
               << QList<db::Value>{id, QDate(2014, 2, 1).addDays(i)};
    }
    dmtest::Instalacao::executa(inst.bancos().main, comandos, params);
    TfrmRlContratosPorCNPJ rl(*consultas);
    rl.Prepara("", "");
    ASSERT_TRUE(prepara(rl));
    ASSERT_EQ(rl.QuickRep1.store()->pageCount(), 2);
    const QString t = textos(rl, 0) + "|" + textos(rl, 1);
    EXPECT_EQ(t.count("Total de contratos"), 2);
    EXPECT_TRUE(t.endsWith("Nome Fantasia: Unidade 30|Total de contratos :  31")) << t.toStdString();
    golden(rl, "contratos_duas_paginas.txt");
}

TEST_F(Gestao, TotGestaoDetMunicipiosDeMesmoNome)
{
    // Two municipalities named alike: each gets its heading and its lines.
    dmtest::Instalacao::executa(
        inst.bancos().main,
        {"insert into nmorv005 (cod_mun, nome_mun, uf) values ('421000', 'CAMPINAS', 'SC')",
         "insert into lmorv004 (unidade_id, kuve, nome_fanta, codmungest, cd_motivo_desab, statusmov)"
         " values ('4210002044444', '2044444', 'Posto Catarinense', '421000', '', '1')",
         "insert into lmorv007 (unidade_id, cod_prog, ind_estmun) values ('4210002044444', '03', '2')"});
    TfrmRlTotGestaoDet rl(*consultas);
    rl.Prepara("", "");
    ASSERT_TRUE(prepara(rl));
    const QString t = textos(rl, 0);
    EXPECT_TRUE(t.contains("CAMPINAS|01-ATENÇÃO BÁSICA|0|1|0|1|03-INTERNAÇÃO|0|0|0|0|05-SEM DESCRIÇÃO LISTADA|0|0|0|0|"
                           "CAMPINAS|01-ATENÇÃO BÁSICA|0|0|0|0|03-INTERNAÇÃO|1|0|0|1|"))
        << t.toStdString();
    EXPECT_EQ(rl.nLinhas, 9);
}
