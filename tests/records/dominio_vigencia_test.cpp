// The competence range of the qualification, contract-rule, incentive and
// management domain rows reaches the establishment's lists.
#include "registros_fixture.h"

using registros::Registros;

TEST_F(Registros, DomainCompetenceRangeFillsTheQualificationLikeLists)
{
    QStringList sql;
    for (const char* t : {"nmorv051", "nmorv052", "nmorv054", "nmorv059"})
        sql << QString("update %1 set vigencia_ini = '201001', vigencia_fim = '209912'").arg(t);
    dmtest::Instalacao::executa(inst.bancos().main, sql);

    TEstabelecimento e;
    ASSERT_TRUE(consultas->CarregaEstabelecimento(fixtures::kUnidadeId, 1, e)) << inst.log().toStdString();
    QStringList vistos;
    auto confere = [&](const char* lista, const auto& elementos) {
        ASSERT_FALSE(elementos.isEmpty()) << lista;
        for (const auto& x : elementos)
            vistos << QString("%1 %2-%3").arg(lista, x.vigencia_ini, x.vigencia_fim);
    };
    confere("habilitacoes", e.habilitacoes);
    confere("regras", e.regras_contratuais);
    confere("incentivos", e.incentivos_nao_redes + e.incentivos_redes);
    confere("gestao", e.gestao_metas);
    for (const QString& v : vistos)
        EXPECT_TRUE(v.endsWith(" 201001-209912")) << v.toStdString();
}
