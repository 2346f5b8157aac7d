// The query data module's core: manager identity, competence and version
// reads, SQL fragments.
#include "dm_main_fixture.h"

#include "foundation/cipher.h"
#include "foundation/dm_consultas.h"

using dmtest::Instalacao;

TEST(DmConsultasCore, ManagerIdentityAndItsSendDirectlyFlag)
{
    struct Caso {
        const char* indcadastr;
        const char* indgestor;
        const char* tpEnviaKuve;  // of the manager's municipality
        const char* flag;
    };
    const Caso casos[] = {
        {"1", "1", "", "S"}, {"1", "7", "", "S"}, {"1", "8", "", "S"},
        {"1", "3", "s ", "S"},  // stored in lower case with a blank
        {"1", "0", "S", "S"}, {"1", "3", "N", "N"}, {"1", "2", "S", "N"},
        {"2", "1", "S", "N"},  // only registration kind "1" sends directly
        {"", "E", "", "N"},
    };
    for (const Caso& c : casos) {
        Instalacao inst;
        Instalacao::executa(inst.bancos().main,
                            {"update MORVGEST set sigla_est = 'SP', cod_mun = '355030', indcadastr = ?, indgestor = ?, "
                             "responsavel = ' Ana ', nomegestor = 'SIMPLIFICADO  '",
                             "update or insert into NMORV005 (cod_mun, nome_mun, uf, tp_envia_kuve) values ('355030', 'SAO PAULO', 'SP', ?) matching (cod_mun)",
                             "insert into KUVEHIST (competencia) values ('201408')"},
                            {{c.indcadastr, c.indgestor}, {c.tpEnviaKuve}});
        auto dm = dmtest::conectado();
        TdmConsultas consultas(*dm);
        ASSERT_TRUE(consultas.DataModuleCreate());
        const TGestor g = consultas.GetGestor();
        EXPECT_EQ(g.fl_envia_direto, c.flag) << c.indcadastr << "/" << c.indgestor << "/" << c.tpEnviaKuve;
        EXPECT_EQ(g.sigla_est, "SP");
        EXPECT_EQ(g.cod_mun, "355030");
        EXPECT_EQ(g.nomegestor, "SIMPLIFICADO");
        EXPECT_EQ(g.responsavel, "Ana");
        EXPECT_EQ(g.ds_indgestor, TdmConsultas::NomeNivelGestor(c.indgestor));
        // A row was read: the latest competence does not stay in the cache.
        EXPECT_EQ(g.competencia_inicial, "");
        EXPECT_EQ(consultas.GetUFGestor(), "SP");
        EXPECT_EQ(consultas.LeIndGestor(), c.indgestor);
        EXPECT_EQ(consultas.LeCodMunGestor(), "355030");
    }
}

TEST(DmConsultasCore, EmptyManagerTableKeepsOnlyTheLatestCompetence)
{
    Instalacao inst;
    Instalacao::executa(inst.bancos().main, {"delete from MORVGEST", "insert into KUVEHIST (competencia) values ('201407')",
                                             "insert into KUVEHIST (competencia) values ('201408')"});
    auto dm = dmtest::conectado();
    TdmConsultas consultas(*dm);
    TGestor g;
    ASSERT_TRUE(consultas.LeGestor(g));
    TGestor esperado;
    esperado.competencia_inicial = "201408";
    EXPECT_EQ(g, esperado);
    EXPECT_EQ(consultas.LeCompetencia(false), "201408");
    EXPECT_EQ(consultas.LeCompetencia(true), "08/2014");
    EXPECT_EQ(consultas.LeIndGestor(), "");
}

TEST(DmConsultasCore, CompetenceVersionAndEstablishmentReads)
{
    Instalacao inst;
    auto dm = dmtest::conectado();
    // The start opened the register's first competence; without any:
    Instalacao::executa(inst.bancos().main, {"delete from KUVEHIST"});
    TdmConsultas consultas(*dm);
    EXPECT_EQ(consultas.LeCompetencia(true), "");
    EXPECT_EQ(consultas.LeCompetenciaAberta(true), "");
    QString versao;
    EXPECT_TRUE(consultas.LeVersaoBase(versao));
    EXPECT_EQ(versao, "3.0.40");
    // The template carries the release date enciphered.
    EXPECT_EQ(consultas.LeDataVersao(), "22/08/2014");
    EXPECT_TRUE(consultas.NenhumEstabelecimento());

    Instalacao::executa(inst.bancos().main,
                        {"insert into KUVEHIST (competencia, dt_geracao) values ('201407', current_timestamp)",
                         "insert into KUVEHIST (competencia) values ('201408')", "update CMORV000 set dt_versao = 'x'"});
    EXPECT_EQ(consultas.LeCompetenciaAberta(true), "201408");
    // A value that does not decipher reads as empty.
    EXPECT_EQ(consultas.LeDataVersao(), "");

    Instalacao amostra(testsupport::DatabaseSet::Sample);
    auto dm2 = dmtest::conectado();
    TdmConsultas consultas2(*dm2);
    EXPECT_FALSE(consultas2.NenhumEstabelecimento());
}

TEST(DmConsultasCore, ManagerLevelNames)
{
    const std::pair<const char*, const char*> casos[] = {
        {"0", "Secretaria Mun P. Gestão"}, {"1", "Secretaria Estadual"}, {"2", "Região de Saúde"},
        {"3", "Secretaria Municipal"},     {"4", "Módulo Assistencial"}, {"5", "Distrito Sanitário"},
        {"7", "Secretaria Municipal Pleno"}, {"8", "Capital"},          {"9", "Microrregião"},
        {"E", "Estabelecimento"},          {"6", ""},                    {"", ""},
        {"e", ""},                         {"01", ""},
    };
    for (const auto& [codigo, nome] : casos)
        EXPECT_EQ(TdmConsultas::NomeNivelGestor(codigo), QString::fromUtf8(nome)) << codigo;
}

TEST(DmConsultasCore, CompetenceFilterIsEmptyUntilACompetenceIsSelectedAndThenBinds)
{
    Instalacao inst;
    auto dm = dmtest::conectado();
    TdmConsultas consultas(*dm);
    for (int v = -1; v <= 8; ++v)
        EXPECT_EQ(consultas.FiltroCompetencia(v), "") << v;

    dm->SetaCompetenciaHist("201408");
    EXPECT_EQ(consultas.FiltroCompetencia(5), " and b.cmpt_ini <= :cmpt_hist and b.cmpt_fim >= :cmpt_hist");
    EXPECT_EQ(consultas.FiltroCompetencia(1), " and a.cmpt_ini <= :cmpt_hist and a.cmpt_fim >= :cmpt_hist");
    EXPECT_EQ(consultas.FiltroCompetencia(7).count(":cmpt_hist"), 8);
    EXPECT_EQ(consultas.FiltroCompetencia(0), "");
    EXPECT_EQ(consultas.FiltroCompetencia(8), "");

    // On a history copy the fragment selects the row versions whose interval
    // holds the competence, both ends included.
    Instalacao::executa(inst.bancos().history,
                        {"insert into LMORV004 (unidade_id, cmpt_ini, cmpt_fim) values ('A', '201401', '201408')",
                         "insert into LMORV004 (unidade_id, cmpt_ini, cmpt_fim) values ('B', '201409', '201412')",
                         "insert into LMORV004 (unidade_id, cmpt_ini, cmpt_fim) values ('C', '201408', '201408')"});
    db::Query q(dm->ibtHistoricoCons());
    q.prepare("select b.unidade_id from LMORV004 b where 1 = 1" + consultas.FiltroCompetencia(5) + " order by 1");
    consultas.VinculaFiltroCompetencia(q);
    q.execute();
    QStringList ids;
    while (q.next())
        ids << q.value(0).toString();
    EXPECT_EQ(ids, (QStringList{"A", "C"}));
}
