// The establishment rule pass, family by family: a table of cases per
// family (the establishment in memory, the national rows in the fixture
// base, the findings expected in order), every code of the family fired by
// some row and the family's code list compared with what the rows fired.
#include "consist_fixture.h"
#include "regras_estab_casos.h"

#include "consistency/armazem_criticas.h"
#include "consistency/rules/codigos_regras.h"
#include "consistency/rules/consultas_regras.h"
#include "consistency/rules/contexto_regras.h"
#include "consistency/rules/regras_estabelecimento.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"

#include <QDate>
#include <QSet>

using namespace consiste;
using namespace regrastest;

namespace {

class RegrasEstab : public consisttest::Consist {
protected:
    void SetUp() override
    {
        Consist::SetUp();
        executa(linhasNacionais());
        conecta();
    }

    // The findings of one pass as "code|field|identification", in order.
    // The closing rules combine what the sub-list sections left: their own
    // codes are left out here (their tables test them) unless `todas`.
    QStringList roda(const TEstabelecimento& e, Passagem* passagem = nullptr, int modo = 1, BarraLaco* barra = nullptr,
                     bool todas = false)
    {
        TArraytrmorv02 lista;
        const Passagem p = regras::RegrasEstabelecimento(*ctx, e, modo, TEquipe{}, lista, barra);
        if (passagem)
            *passagem = p;
        QStringList r;
        for (const TTRMORV02& c : lista.criticas)
            if (!c.ocorrencia.isEmpty() && (todas || !soDoFechamento().contains(c.ocorrencia)))
                r << c.ocorrencia + "|" + c.campo + "|" + c.identifica;
        if (todas) {
            EXPECT_EQ(lista.tem_criticas, !r.isEmpty());
        }
        EXPECT_FALSE(lista.criticas.isEmpty());  // one empty entry when nothing was found
        return r;
    }

    static QSet<QString> soDoFechamento()
    {
        return conjunto(codigos::kFechamentoA) + conjunto(codigos::kFechamentoB) - conjunto(codigos::kListasCodificadas) -
               conjunto(codigos::kCaracterizacao) - conjunto(codigos::kServicos) - conjunto(codigos::kPrestadores) -
               conjunto(codigos::kUnidadesMoveis) - conjunto(codigos::kAcolhimento) - conjunto(codigos::kEquipes);
    }

    // The findings of the whole pass without the codes only the last
    // closing rules report (their own tables test them).
    QStringList rodaSemFechamentoB(const TEstabelecimento& e, Passagem* passagem = nullptr)
    {
        const QSet<QString> soB = soDoFechamento() - conjunto(codigos::kFechamentoA);
        QStringList r = roda(e, passagem, 1, nullptr, true);
        r.removeIf([&](const QString& o) { return soB.contains(o.section('|', 0, 0)); });
        return r;
    }

    // Runs every case; answers the codes they fired.
    QSet<QString> rodaCasos(const QList<Caso>& casos)
    {
        return comparaCasos(casos, base, [this](const TEstabelecimento& e) { return roda(e); });
    }
};

TEST_F(RegrasEstab, ListasCodificadas)
{
    const QSet<QString> d = rodaCasos(casosListasCodificadas());
    EXPECT_EQ(d, conjunto(codigos::kListasCodificadas));
}

TEST_F(RegrasEstab, Caracterizacao)
{
    const QSet<QString> d = rodaCasos(casosCaracterizacao());
    EXPECT_EQ(d, conjunto(codigos::kCaracterizacao));
}

TEST_F(RegrasEstab, ServicosEPrestadores)
{
    const QSet<QString> d = rodaCasos(casosServicos());
    EXPECT_EQ(d, conjunto(codigos::kServicos) + conjunto(codigos::kPrestadores));
}

TEST_F(RegrasEstab, UnidadesMoveisIncentivosContratosResidencias)
{
    const QSet<QString> d = rodaCasos(casosUnidadesMoveis());
    EXPECT_EQ(d, conjunto(codigos::kUnidadesMoveis));
}

TEST_F(RegrasEstab, AcolhimentoPsicossocialRegimeResidencial)
{
    const QSet<QString> d = rodaCasos(casosAcolhimento());
    EXPECT_EQ(d, conjunto(codigos::kAcolhimento));
}

TEST_F(RegrasEstab, SemSublistasNadaEncontrado)
{
    Passagem p{};
    EXPECT_TRUE(roda(base(), &p).isEmpty());
    EXPECT_EQ(p, Passagem::Completa);
}

// The pass works on its own copy: rewrites reach later sections, never the caller.
TEST_F(RegrasEstab, ReescritasFicamNaCopia)
{
    TEstabelecimento e = base();
    e.subtipos = {subtipo("72", "007")};
    e.srv_apoio = {apoio("12")};  // type 22 would report 1051; rewritten to 15 it does not
    e.srv_especializados = {servico("103", "004")};
    e.unidades_dolk = {dolk("ABC1234", "3550300000009", "9")};
    const TEstabelecimento antes = e;
    // The closing rules see the rewritten type as well.
    EXPECT_EQ(rodaSemFechamentoB(e), (QStringList{"0833|DOLK|XXX", "0057|Gestão|tipo 15"}));
    EXPECT_EQ(e, antes);
}

TEST_F(RegrasEstab, CompetenciaVaziaSoContaFimPreenchido)
{
    executa({"delete from kuvehist"});
    TEstabelecimento e = base();
    e.regras_contratuais = {regra("7109", "", ""), regra("7101", "05/2030", "")};
    EXPECT_TRUE(roda(e).isEmpty());  // only 7109 would be active... and it is not
    e.regras_contratuais = {regra("7109", "", "01/2000"), regra("7101", "", "06/2031")};
    EXPECT_EQ(roda(e), QStringList{"0426|Estabelecimento|" + e.nome_fanta});
}

TEST_F(RegrasEstab, DataInvalidaFalhaAPassagem)
{
    TEstabelecimento e = base();
    e.contratos = {contrato("C1", "31/02/2014")};
    EXPECT_THROW(roda(e), FalhaConsistencia);
    e.contratos = {contrato("C1", "")};  // blank: nothing to compare, no failure
    EXPECT_TRUE(roda(e).isEmpty());
    e.contratos.clear();
    e.res_terapeuticas = {residencia("1", "", "xx/08/2012")};
    e.prof_res_terap = {cuidadorDe("1")};
    EXPECT_THROW(roda(e), FalhaConsistencia);
    EXPECT_TRUE(inst.log().contains("dt_ativacao")) << inst.log().toStdString();
}

// A competence that cannot be read fails the run: it is not an empty history.
TEST_F(RegrasEstab, CompetenciaIlegivelFalhaAPassagem)
{
    ctx.reset();  // the connection holds the table
    executa({"drop table kuvehist"});
    conecta();
    TEstabelecimento e = base();
    e.regras_contratuais = {regra("7109"), regra("7101")};
    EXPECT_THROW(roda(e), db::DbError);
}

// A lookup whose failure ends the pass: message, findings kept, later sections skipped.
TEST_F(RegrasEstab, FalhaQueParaGuardaAsCriticas)
{
    executa({"drop table nmorv082"});
    TEstabelecimento e = base();
    e.regras_contratuais = {regra("7109"), regra("7101")};
    e.pontos_telessaude = {ponto("7000001")};
    e.historico_contratos = {historico("55666777000188", "")};  // a later section
    Passagem p{};
    EXPECT_EQ(roda(e, &p), QStringList{"0426|Estabelecimento|" + e.nome_fanta});
    EXPECT_EQ(p, Passagem::Interrompida);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens.first().contains("nmorv082")) << mensagens.first().toStdString();
}

TEST_F(RegrasEstab, FalhaQueRepassaESegue)
{
    executa({"drop table nmorv041"});
    TEstabelecimento e = base();
    e.srv_especializados = {servico("100", "091")};
    // The sets of service 100 could not be read: that section goes on; the
    // last section, which needs the table too, passes its error on.
    EXPECT_THROW(roda(e), db::DbError);
    EXPECT_EQ(mensagens, (QStringList{"Problemas na NMORV041", "NãoAbriuTabela      NMORV041"}));

    mensagens.clear();
    executa({"drop table lmorv056"});
    e = base();
    e.srv_especializados = {servico("131", "001")};
    e.srv_especializados[0].Cod_EndCompl = "005";
    EXPECT_THROW(roda(e), db::DbError);  // the run fails: the caller stores nothing
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens.first().contains("lmorv056")) << mensagens.first().toStdString();
}

// A lookup asked twice with the same parameters runs once per pass; the
// next pass asks again.
TEST_F(RegrasEstab, ConsultaRepetidaVemDoCache)
{
    TEstabelecimento e = base();
    e.pontos_telessaude = {ponto("7999999"), ponto("7999999"), ponto("7000001")};
    QStringList pontos;
    const db::StatementTrace anterior = db::setStatementTrace([&](const QString& sql, const QList<db::Value>& p) {
        if (sql.contains("nmorv082"))
            pontos << p.value(0).toString();
    });
    const QStringList achadas = roda(e);
    roda(e);
    db::setStatementTrace(anterior);
    EXPECT_EQ(achadas, (QStringList{f("0763", "Estabelecimentos", "7999999"), f("0763", "Estabelecimentos", "7999999")}));
    EXPECT_EQ(pontos, (QStringList{"7999999", "7000001", "7999999", "7000001"}));
}

// modo 0 drives the gauge; modo 1 never touches it.
TEST_F(RegrasEstab, BarraSoNoModoZero)
{
    struct Gravador : BarraLaco {
        QStringList eventos;
        void posicao(int v) override { eventos << "p" + QString::number(v); }
        void maximo(int v) override { eventos << "m" + QString::number(v); }
        void passo() override { eventos << "s"; }
    } barra;
    TEstabelecimento e = base();
    e.leitos = {leito("99", "1", "1", "0")};                              // one entry: maximum unchanged
    e.atendimentos = {atendimento("03", "02"), atendimento("03", "02"), atendimento("03", "02")};
    roda(e, nullptr, 1, &barra);
    EXPECT_TRUE(barra.eventos.isEmpty());
    roda(e, nullptr, 0, &barra);
    const QString t = barra.eventos.join(',');
    EXPECT_TRUE(t.contains("p0,s,p0,p0,m2,s,s,s,p0")) << t.toStdString();
    EXPECT_FALSE(t.contains("m0")) << t.toStdString();
}

}  // namespace

namespace {

// The register fixture's establishment, loaded as the library loads it.
TEST_F(RegrasEstab, EstabelecimentoDoFixture)
{
    const TEstabelecimento e = ctx->dados().CarregaEstabelecimentoId(U);
    ASSERT_EQ(e.unidade_id, U);
    Passagem p{};
    const QStringList obtidas = roda(e, &p, 1, nullptr, true);
    EXPECT_EQ(p, Passagem::Completa);
    const QString n = e.nome_fanta;
    const QString s = "Serviços";
    const QStringList esperadas = {
        // Its national bed types are written "1"/"2", the beds' "01"/"03": the bed table disagrees.
        f("0072", "Leitos", "01-CIRÚRGICO"), f("0072", "Leitos", "65-UTI ADULTO"),
        f("0043", "Atendimento", n),  // in-patient care in type 22
        // Own services without "NAO INFORMADO"; 114 without equipment 80.
        f("0462", s, "114-SAÚDE BUCAL"), f("0031", "Falta Equip. Equipo", "114-SAÚDE BUCAL"),
        // 121/002 bought from a CNPJ whose check digits fail.
        f("0159", s, "121-DIAGNÓSTICO POR IMAGEM"), f("0390", s, "121-DIAGNÓSTICO POR IMAGEM"),
        f("0040", s, "121-DIAGNÓSTICO POR IMAGEM"), f("0462", s, "131-OFTALMOLOGIA"),
        // Both mobile units name a central base the national list lacks.
        f("0833", "DOLK", "ABC1D23"), f("0833", "DOLK", ""),
        // Residences without a carer; the second without its responsible's card.
        f("0277", "TIPO DE ESTAB.", n), f("0881", "Residência", n), f("0277", "TIPO DE ESTAB.", n),
        f("0894", "Unid Acolhim.", "Acolhimento Infantojuvenil"), f("0895", s, "Acolhimento Infantojuvenil"),
        f("0889", "Unid Acolhim.", "Unidade de Acolhimento Adulto"), f("0895", s, "Unidade de Acolhimento Adulto"),
        f("0900", "Unid Acolhim.", n), f("0898", "Unid Acolhim.", n), f("0897", "Unid Acolhim.", n),
        f("0907", "Reg. Res.", n), f("0909", s, "Maria D'Ávila Conceição"), f("0915", s, "Maria D'Ávila Conceição"),
        f("0916", s, "Maria D'Ávila Conceição"),
        // Team codes without a valid check digit; the active team's academy
        // links name an establishment without service 12 and a code of no
        // active establishment; its programme-A member is outside the minimal
        // team, with another bond kind and listed in another municipality;
        // the deactivated team gets the code check only.
        f("0972", "Equipe", "Equipe Sé \"Azul\""), f("0642", "Equipe", "Equipe Sé \"Azul\""),
        f("0641", "Equipe", "Equipe Sé \"Azul\""), f("0986", "Equipe", "Equipe Sé \"Azul\"-José Ribeiro"),
        f("0965", "Equipe", "Equipe Sé \"Azul\"-José Ribeiro"), f("0963", "Equipe", "Equipe Sé \"Azul\"-José Ribeiro"),
        // Its members' flag reads "S": no minimal member, so no doctor, nurse,
        // nursing staff or community agent either.
        f("0466", "Equipe", "Equipe Sé \"Azul\""), f("0200", "COMPOSIÇÃO DE EQUIPE", "Equipe Sé \"Azul\""),
        f("0199", "COMPOSIÇÃO DE EQUIPE", "Equipe Sé \"Azul\""),
        f("0201", "COMPOSIÇÃO DE EQUIPE", "Equipe Sé \"Azul\""),
        f("0202", "COMPOSIÇÃO DE EQUIPE", "Equipe Sé \"Azul\""), f("0972", "Equipe", "NASF República"),
        // An active family-health team without service 101.
        f("0335", s, n),
        // The Banco do Brasil account: agency and account check digits fail.
        f("0009", "1234", n), f("0010", "98765-4", n),
        // Chemotherapy and dialysis blocks without the own services; no clinical director's CPF.
        f("0301", "Mód Conjunto", n), f("0302", "Mód Conjunto", n),
        // The family-health team again, from the team side.
        f("0183", "MOD.CONJ/IDENTIFICAÇÃO", n),
        // A hospital level of care in a type-22 unit.
        f("0058", "Gestão", "tipo 22"), f("0123", "Cpf Diretor ", n),
        // Public beds without public in-patient care.
        f("0133", "Estabelecimento", n),
        // The maintainer's Banco do Brasil agency and account check digits fail.
        f("0077", "Mantenedora", n), f("0078", "Mantenedora", n),
        // Telehealth points outside type 75.
        f("0764", "Estabelecimento", n),
        // Active residences without any residence service; one of SRT kind 1
        // without 115/005; an active youth reception unit without 115/007.
        f("0877", "Residência", n), f("0887", "Residência", n), f("0891", "Residência", n),
        // The maintainer marked "N" as health fund has no fund CNPJ. Its own
        // services 114 and 131 have no occupation list in the catalogue.
        f("0588", "Estabelecimento", n),
    };
    EXPECT_EQ(obtidas, esperadas) << obtidas.join("\n").toStdString();
}

}  // namespace

namespace {

// The pass as the run of one establishment takes it: findings stored with
// the establishment not approved; an interrupted pass fails the run and
// stores nothing.
TEST_F(RegrasEstab, ComoARodadaDoEstabelecimentoATomam)
{
    const TEstabelecimento e = ctx->dados().CarregaEstabelecimentoId(U);
    executa({"delete from trmorv02"});
    EXPECT_FALSE(ConsisteEGravaEstabelecimento(*ctx, e, 1, TEquipe{}, regras::PassagemDaBiblioteca()));
    EXPECT_EQ(coluna("select count(*) from trmorv02 where unidade_id = ? and nome_mod = 'MOD_BAS'", {U}), "41");
    EXPECT_EQ(coluna("select statusmov from lmorv004 where unidade_id = ?", {U}), "1");

    ctx.reset();
    executa({"delete from trmorv02", "update lmorv004 set statusmov = '2' where unidade_id = '" + U + "'",
             "drop table nmorv083"});
    conecta();
    EXPECT_THROW(ConsisteEGravaEstabelecimento(*ctx, e, 1, TEquipe{}, regras::PassagemDaBiblioteca()),
                 FalhaConsistencia);
    EXPECT_EQ(coluna("select count(*) from trmorv02"), "0");
    EXPECT_EQ(coluna("select statusmov from lmorv004 where unidade_id = ?", {U}), "2");
}

}  // namespace
