// The support routines of the establishment and warning rules: contract-rule
// pairs, the maintainer's class, warnings, and the lookups they share.
#include "consist_fixture.h"

#include "consistency/advertencias.h"
#include "consistency/funcoes_consist.h"
#include "consistency/regras_apoio.h"

#include <QListWidget>

using consisttest::Consist;
using namespace consiste;

namespace {
const QString U = fixtures::kUnidadeId;
}

TEST_F(Consist, ContractRulePairsAreForbiddenOnlyInTheirOrderAndOnlyAmongTheFirstSix)
{
    // Each row forbids its second rule after its first. The three pairs serve different cases:
    // plain order, distance within the first six, and a partner in seventh place.
    executa({"insert into nmorv098 (co_regra_1, co_regra_2) values ('0001', '0002')",
             "insert into nmorv098 (co_regra_1, co_regra_2) values ('0006', '0003')",
             "insert into nmorv098 (co_regra_1, co_regra_2) values ('0001', '0007')"});
    Contexto& c = conecta();
    EXPECT_TRUE(VerificaRegrasIncompativeis(c, 1, "0001-"));
    // True means the rules may stand together. The number is the count of rules in the text, each
    // ended by a dash, and a single rule has nothing to clash with.
    EXPECT_FALSE(VerificaRegrasIncompativeis(c, 2, "0001-0002-"));
    EXPECT_TRUE(VerificaRegrasIncompativeis(c, 2, "0002-0001-"));          // reverse order
    EXPECT_TRUE(VerificaRegrasIncompativeis(c, 7, "0001-0003-0004-0005-0008-0009-0007-"));  // seventh never paired
    EXPECT_TRUE(VerificaRegrasIncompativeis(c, 6, "0003-0004-0005-0008-0009-0006-"));   // (3 before 6) is not listed
    // 0006 and 0003 are first and sixth, so the check covers pairs that are not neighbours and
    // still includes the sixth place.
    EXPECT_FALSE(VerificaRegrasIncompativeis(c, 6, "0006-0004-0005-0008-0009-0003-"));
}

TEST_F(Consist, MaintainersClassAndWarnings)
{
    Contexto& c = conecta();
    const QString cnpj = "11222333000181";  // the fixture's maintainer
    EXPECT_EQ(ClasseAtendimentoMantenedora(c, "001", "1234", "", cnpj), "2");
    EXPECT_EQ(ClasseAtendimentoMantenedora(c, "001", "1234", " ", cnpj), "1");  // a blank counts as filled
    // The expected type is derived from the fixture's own data: with no agreement '01' at the
    // maintainer's establishments it is "1", otherwise "3". The test thus holds if the fixture
    // gains or loses such agreements.
    const QString semPuv = coluna("select count(*) from lmorv006 a join lmorv004 e on e.unidade_id = a.unidade_id "
                                  "where e.cnpj_mant = ? and a.cod_conven = '01'", {cnpj});
    EXPECT_EQ(TipoAtendimentoMantenedora(c, "", "", "", cnpj), semPuv == "0" ? "1" : "3");
    EXPECT_EQ(TipoAtendimentoMantenedora(c, "", "", "", "00000000000000"), "1");

    TTRMORV05 a;
    // The name has 61 characters, one more than is kept, so the length of 60 read back below shows
    // that it is cut and does not make the insert fail.
    PreencheAdvertencia(U, "MOD_BAS", "Campo", "0001", QString(61, 'X'), "", a);
    EXPECT_EQ(a.status, "1");
    ASSERT_TRUE(GravaAdvertencia(c, a));
    EXPECT_EQ(coluna("select char_length(identifica) from trmorv05"), "60");
}

TEST_F(Consist, LookupsOfTheRules)
{
    Contexto& c = conecta();
    TdmConsist& d = c.dados();
    EXPECT_TRUE(d.VinculoComCbo("225125", U));
    // A shorter code matches as a prefix: "2251" finds the bond of 225125, while the full code
    // 225126 finds nothing.
    EXPECT_TRUE(d.VinculoComCbo("2251", U));
    EXPECT_FALSE(d.VinculoComCbo("225126", U));

    QStringList cache;
    EXPECT_TRUE(d.CooperativaTemCbo("225125", U, cache, false));
    // A cache entry is occupation, establishment and answer run together, with "T" for yes. The
    // caller owns the list and decides how long the answers live.
    EXPECT_EQ(cache, QStringList{"225125" + U + "T"});
    // Asked again, the answer comes from the cache: the bond is gone meanwhile.
    executa({"delete from lmorv038", "delete from lmorv021 where cod_cbo = '225125'"});
    EXPECT_TRUE(d.CooperativaTemCbo("225125", U, cache, false));
    // Another establishment makes another key, so the cached yes does not apply and the question
    // gets its own answer.
    EXPECT_FALSE(d.CooperativaTemCbo("225125", U + "0", cache, false));

    EXPECT_FALSE(d.EnderecoDuplicado(U, "01310100", "112223330002", "", "", "", "", true));
    EXPECT_EQ(d.BuscaCompetenciaFinal("9999999"), 1);
    QString tipos;
    d.TiposHabMunicipio(tipos);
    EXPECT_TRUE(tipos.startsWith("-")) << tipos.toStdString();
    EXPECT_EQ(d.BuscaNomeMedicoCrm("SP", "000123"), "");
}

TEST(FuncoesConsist, EquipmentOfAServiceAndTheAllItem)
{
    // This is a plain TEST without the database fixture, and Qt requires an application object
    // before the QListWidget below can be created.
    consisttest::garanteAplicacao();
    TEstabelecimento vazio;
    // The flags are outputs. They start false, so finding all three true proves that the call set
    // them for an establishment without equipment.
    bool semEquip = false, semQtde = false, semPuv = false;
    VerificaEquipamentoServico("1", "0", "121", "1", "02", "", "001", false, false, vazio, semEquip, semQtde, semPuv);
    EXPECT_TRUE(semEquip && semQtde && semPuv);

    TEstabelecimento e;
    TEquipamento q;
    q.cod_equip = "14";
    q.qtde_exist = "2";
    q.ind_puv = "1";
    e.equipamentos << q;
    VerificaEquipamentoServico("1", "0", "121", "1", "13", "", "002", true, false, e, semEquip, semQtde, semPuv);
    // The flags were true after the first call, so this also shows that each call sets them anew
    // and callers need not reset them.
    EXPECT_FALSE(semEquip || semQtde || semPuv);
    // Only the first argument and the first of the two booleans differ from the call before, yet
    // the same equipment no longer counts for presence and quantity.
    VerificaEquipamentoServico("0", "0", "121", "1", "13", "", "002", false, false, e, semEquip, semQtde, semPuv);
    EXPECT_TRUE(semEquip && semQtde);
    EXPECT_FALSE(semPuv);

    QListWidget lista;
    for (const char* t : {"TODOS", "A", "B"}) {
        // Passing the list as parent adds the item to it and hands over ownership, so the items
        // are not deleted here.
        auto* item = new QListWidgetItem(t, &lista);
        item->setCheckState(Qt::Unchecked);
    }
    lista.item(1)->setCheckState(Qt::Checked);
    lista.item(0)->setCheckState(Qt::Checked);
    MarcaTodos(&lista, false);  // "TODOS" checked: the others cleared
    EXPECT_EQ(lista.item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(lista.item(1)->checkState(), Qt::Unchecked);
    lista.item(2)->setCheckState(Qt::Checked);
    MarcaTodos(&lista, true);  // another item checked while "TODOS" was: "TODOS" cleared
    EXPECT_EQ(lista.item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(lista.item(2)->checkState(), Qt::Checked);
}
