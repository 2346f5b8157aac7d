// Deleting an establishment: its rows go through the foreign keys, its keys
// go to the history journal, and the exclusion log.
#include "save_environment.h"

using namespace gravacao;

namespace {

using Exclusao = gravacao::Ambiente;

// Renders one key in the form that diario() gives back: the table, then seven key fields parted by
// bars. A key with one value ends in six bars, as in "LMORV004|id||||||".
QString linhaDiario(const ChaveExclusao& c)
{
    QStringList k = c.chaves;
    while (k.size() < 7)
        k << QString();
    return c.tabela + "|" + k.join("|");
}

}  // namespace

// The keys are collected before the deletion, because ChavesEstabelecimento reads them from rows
// that are gone afterwards. The journal must then match them line by line, in the same order and
// without repeats.
TEST_F(Exclusao, DeletingAnEstablishmentRemovesItsRowsAndJournalsEveryKey)
{
    const TEstabelecimento e = estabelecimento();
    QList<ChaveExclusao> chaves;
    ASSERT_TRUE(historico->ChavesEstabelecimento(e, chaves));
    QStringList esperado;
    for (const ChaveExclusao& c : chaves)
        if (!esperado.contains(linhaDiario(c)))
            esperado << linhaDiario(c);
    // The bonds of the establishment are among them, read from the database.
    EXPECT_TRUE(esperado.contains("LMORV021|" + e.unidade_id + "|" + fixtures::kProfA + "|225125|S|010101||"));

    // Operation 3 deletes. The third argument is false because no caller's transaction is open,
    // the sixth is the stored id, and true as the last one would mean that the entry was left
    // empty.
    ASSERT_TRUE(cadastros->GravaEstabelecimento(3, e, false, nullptr, false, e.unidade_id, false))
        << inst.log().toStdString();
    EXPECT_EQ(diario(), esperado);
    for (auto [tabela, linhas] : linhasDoEstabelecimento(e.unidade_id).asKeyValueRange())
        EXPECT_TRUE(linhas.isEmpty()) << tabela.toStdString();
    // No exclusion-log row unless asked for.
    EXPECT_EQ(valor("select count(*) from lmorv035"), "0");
}

// A deletion that deletes nothing says so, and journals nothing.
TEST_F(Exclusao, ADeletionThatFindsNoRowAnswersFalseAndJournalsNothing)
{
    // The first case has a stored id and is stopped by the flag alone; the second has the flag off
    // and an id without rows.
    const struct {
        const char* nome;
        QString id;
        bool semEntrada;
    } casos[] = {
        {"entry left empty", fixtures::kUnidadeId, true},
        {"an id that is not stored", "3550309999990", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TEstabelecimento e = estabelecimento();
        e.unidade_id = c.id;
        e.kuve.clear();
        const auto antes = tabelas();
        EXPECT_FALSE(cadastros->GravaEstabelecimento(3, e, false, nullptr, false, e.unidade_id, c.semEntrada));
        EXPECT_TRUE(inst.log().contains("uDmCadastros 001 nenhum estabelecimento a excluir"));
        EXPECT_EQ(diario(), QStringList{});
        auto depois = tabelas();
        depois.remove("MORVGEST");  // the manager row is brought up to date first
        auto esperado = antes;
        esperado.remove("MORVGEST");
        EXPECT_TRUE(depois == esperado);
    }
}

// The journal line outlives the rollback that brings the rows back, so the journal is not undone
// with the caller's transaction. A line in it does not prove that the row is gone.
TEST_F(Exclusao, TheJournalStaysWhenTheCallersTransactionRollsBack)
{
    const TEstabelecimento e = estabelecimento();
    QString usuario;
    ASSERT_TRUE(dm->IniciaTransacao(usuario));
    // True as third argument makes the deletion run inside the transaction opened above and leave
    // its end to the caller.
    ASSERT_TRUE(cadastros->GravaEstabelecimento(3, e, true, nullptr, false, e.unidade_id, false));
    dm->FinalizaTransacao(false);
    EXPECT_EQ(valor("select count(*) from lmorv004 where unidade_id = ?", {e.unidade_id}), "1");
    EXPECT_EQ(valor("select count(*) from lmorv002 where unidade_id = ?", {e.unidade_id}), "2");
    EXPECT_TRUE(diario().contains("LMORV004|" + e.unidade_id + "||||||"));
}

TEST_F(Exclusao, EveryIdOfTheRegisterCodeGoesWithOneLogRow)
{
    // A second row with the same register code under another id. A deletion by the entry's
    // unidade_id alone would leave it behind, and the count below would be 1.
    dmtest::Instalacao::executa(inst.bancos().main,
                                {"insert into lmorv004 (unidade_id, kuve, codmungest) values (?, ?, ?)"},
                                {{"0000000000000000000000000000001", fixtures::kKuve, "355030"}});
    TInfoExclusao entrada;
    entrada.no_tabela = "LMORV004";
    entrada.comp_chv1 = fixtures::kKuve;
    // This text must not reach the log: the row read back below has 0000AAAA in comp_chv2 instead.
    entrada.comp_chv2 = "ignorado";
    entrada.texto_14 = fixtures::kKuve;
    entrada.unidade_id = fixtures::kUnidadeId;
    entrada.no_estab = "Clínica";
    entrada.cod_mun = "355030";
    entrada.competencia = "201408";
    ASSERT_TRUE(mov->ExcluiEstabelecimento(entrada, true, true)) << inst.log().toStdString();
    EXPECT_EQ(valor("select count(*) from lmorv004 where kuve = ?", {fixtures::kKuve}), "0");
    const QString hoje = QDate::currentDate().toString(Qt::ISODate);
    // The one-element list also shows that two deleted ids give a single log row. The columns are
    // joined in SQL, where one null makes the whole text null, so each must hold a value.
    EXPECT_EQ(linhas("select no_tabela || '|' || comp_chv1 || '|' || comp_chv2 || '|' || unidade_id || '|' ||"
                     " no_estab || '|' || cod_mun || '|' || dt_process || '|' || dt_excl || '|' || usuario || '|' ||"
                     " statusmov || '|' || status || '|' || competencia from lmorv035"),
              QStringList{QString("LMORV004|%1|0000AAAA|%2|Clínica|355030|%3|%3|MORV|1|2|201408")
                              .arg(fixtures::kKuve, fixtures::kUnidadeId, hoje)});
}

TEST_F(Exclusao, EntriesThatSelectNothingAndProfessionalEntries)
{
    // Neither a code nor an id: nothing is deleted.
    EXPECT_TRUE(mov->ExcluiEstabelecimento(TInfoExclusao{}, true, false));
    // The answer is true although nothing went, unlike operation 3 of GravaEstabelecimento, which
    // answers false when it finds no row.
    EXPECT_EQ(valor("select count(*) from lmorv004"), "4");

    // A professional's removed bonds are journalled; no exclusion-log row.
    TInfoExclusao entrada;
    entrada.no_tabela = "LMORV018";
    TInfoExclusao vinculo;
    vinculo.no_tabela = "LMORV021";
    vinculo.comp_chv1 = fixtures::kUnidadeId;
    vinculo.comp_chv2 = fixtures::kProfA;
    // The entry itself leaves no journal line; what is journalled is the list passed beside it.
    // With two keys set, the line ends in five bars.
    EXPECT_TRUE(mov->GravaExclusao(entrada, {vinculo}, false, true));
    EXPECT_EQ(diario(), QStringList{QString("LMORV021|%1|%2|||||").arg(fixtures::kUnidadeId, fixtures::kProfA)});
    EXPECT_EQ(valor("select count(*) from lmorv035"), "0");
}

TEST_F(Exclusao, RowsOfOneTable)
{
    const QString u = fixtures::kUnidadeId;
    const auto conta = [&](const char* tabela) {
        return valor(QString("select count(*) from %1 where unidade_id = ?").arg(tabela), {u});
    };
    // Rows of lmorv043 and lmorv044 are tied to the establishment through lmorv038, by the four
    // columns compared here.
    const QString membros = "select count(*) from %1 a where exists (select 1 from lmorv038 m where"
                            " m.unidade_id = ? and m.cod_mun = a.cod_mun and m.cod_area = a.cod_area and"
                            " m.seq_equipe = a.seq_equipe and m.prof_id = a.prof_id)";
    ASSERT_EQ(valor(membros.arg("lmorv043"), {u}), "6");

    // A table named in any case; the teams take their members' rows first.
    EXPECT_TRUE(mov->ExcluiRegistrosUnidade("lmorv037", u, true));
    EXPECT_EQ(valor(membros.arg("lmorv043"), {u}), "0");
    EXPECT_EQ(valor(membros.arg("lmorv044"), {u}), "0");
    EXPECT_EQ(conta("LMORV038"), "0");
    EXPECT_EQ(conta("LMORV037"), "0");
    EXPECT_EQ(conta("LMORV002"), "2");

    EXPECT_TRUE(mov->ExcluiRegistrosUnidade("LMORV002", u, true));
    EXPECT_EQ(conta("LMORV002"), "0");
    EXPECT_EQ(conta("LMORV006"), "3");

    // Only a register table of the catalogue that holds establishment rows.
    for (const char* nome : {"lmorv002 where 1=1; delete from lmorv006", "NMORV005", "NAOEXISTE"}) {
        // The first name carries a second statement behind a real table name. It is refused as a
        // whole, and the three rows of LMORV006 counted below show that the statement did not run.
        EXPECT_FALSE(mov->ExcluiRegistrosUnidade(nome, u, true)) << nome;
    }
    EXPECT_TRUE(inst.log().contains("uDmMov 00312 "));
    EXPECT_EQ(conta("LMORV006"), "3");
}
