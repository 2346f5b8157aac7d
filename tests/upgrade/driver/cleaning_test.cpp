// The cleaning of the work files, table by table: which lines go, which are
// rewritten and how, as tables of cases on the lines themselves.
#include "upgrade/driver/verificacao.h"

#include "platform/sys/codepage.h"
#include "schema/catalogue.h"

#include <QMap>
#include <gtest/gtest.h>

using atualizacao::Base;
using atualizacao::Estado;
using atualizacao::LimpezaTabela;

namespace {

// A work-file line of `tabela` with the given fields set by column name.
QByteArray linha(const QString& tabela, const QMap<QString, QString>& campos, Base base = Base::Principal)
{
    // `tabela` has to be a table of the chosen base's catalogue, because the pointer is
    // dereferenced directly below. Main and history are looked up apart, so a line carries the
    // layout of its own base.
    const schema::Table* t =
        schema::table(base == Base::Principal ? schema::DatabaseId::Main : schema::DatabaseId::History, tabela);
    // Fields follow the catalogue's export order, not the map's. {{"UNIDADE_ID", "E1"}} gives E1
    // at that column's place and empty text elsewhere; a name that is not an exported column is
    // silently left out of the line.
    QStringList saida;
    for (const QString& c : t->exportedColumnNames())
        saida << campos.value(c);
    // The cleaning takes bytes in code page 1252, so an accented value such as "NÃO INFORMADO" has
    // to be encoded here for its rule to meet the bytes it expects.
    return sys::toCp1252(saida.join('\t'));
}

// Reverse of linha: decodes the line, splits it at the tabs and picks the field by the column's
// position in the export order. A column that is not exported has index -1 and reads as an empty
// string, so a misspelt name looks like an empty field.
QString campo(const QString& tabela, const QByteArray& l, const QString& coluna, Base base = Base::Principal)
{
    const schema::Table* t =
        schema::table(base == Base::Principal ? schema::DatabaseId::Main : schema::DatabaseId::History, tabela);
    return sys::fromCp1252(l).split('\t').value(t->exportedColumnNames().indexOf(coluna));
}

// Feeds the lines of one table and answers which of them were written.
QList<std::optional<QByteArray>> limpa(Estado& estado, const QString& tabela, const QList<QByteArray>& linhas,
                                       Base base = Base::Principal)
{
    // One cleaning object serves the whole list, which lets it notice a key repeated further down.
    // What other tables need to know outlives it in `estado`, so owners must be passed through an
    // earlier call with the same `estado`.
    LimpezaTabela limpeza(tabela, base, estado);
    QList<std::optional<QByteArray>> saida;
    for (const QByteArray& l : linhas)
        saida << limpeza.limpa(l);
    // Holds one entry per input line in the same order, nullopt standing for a dropped line, so
    // callers can index it by the input position.
    return saida;
}

// Fills the state by running owner rows through the cleaning itself instead of setting its fields.
// E9, P9 and segment 02 are left unregistered, and the cases about missing owners depend on that.
Estado comEstabelecimentos()
{
    Estado e;
    // Both 123 and 1234 are registered so that, in the case on tuple keys, neither line can be
    // dropped for want of its establishment.
    limpa(e, "LMORV004", {linha("LMORV004", {{"UNIDADE_ID", "E1"}}), linha("LMORV004", {{"UNIDADE_ID", "123"}}),
                          linha("LMORV004", {{"UNIDADE_ID", "1234"}})});
    limpa(e, "LMORV018", {linha("LMORV018", {{"PROF_ID", "P1"}})});
    limpa(e, "LMORV040", {linha("LMORV040", {{"COD_MUN", "355030"}, {"CD_SEGMENTO", "01"}})});
    return e;
}

// Owners are matched without regard to case: the bond of "e1" is written although the
// establishment was registered as "E1". Of two lines with one key the first in the file wins, so
// the bed row with quantity 2 stays and the one with 1 goes.
TEST(Limpeza, duplicatesAndMissingOwnersAreDropped)
{
    const struct {
        const char* caso;
        QString tabela;
        QList<QMap<QString, QString>> linhas;
        // Matched to `linhas` by position, so both lists must have the same length.
        QList<bool> escritas;
    } casos[] = {
        {"newest of a key kept", "LMORV002",
         {{{"UNIDADE_ID", "E1"}, {"COD_LEITO", "01"}, {"CODTPLEITO", "1"}, {"QTDE_EXIST", "2"}},
          {{"UNIDADE_ID", "E1"}, {"COD_LEITO", "01"}, {"CODTPLEITO", "1"}, {"QTDE_EXIST", "1"}}},
         {true, false}},
        // Every row of one key could never go into the new database twice.
        {"a key seen earlier in the file", "LMORV002",
         {{{"UNIDADE_ID", "E1"}, {"COD_LEITO", "01"}, {"CODTPLEITO", "1"}},
          {{"UNIDADE_ID", "E1"}, {"COD_LEITO", "02"}, {"CODTPLEITO", "1"}},
          {{"UNIDADE_ID", "E1"}, {"COD_LEITO", "01"}, {"CODTPLEITO", "1"}}},
         {true, true, false}},
        // Keys are tuples: 123 + 45 is not 1234 + 5.
        {"keys are not joined texts", "LMORV014",
         {{{"UNIDADE_ID", "123"}, {"COD_COMIS", "45"}}, {{"UNIDADE_ID", "1234"}, {"COD_COMIS", "5"}}},
         {true, true}},
        {"bond of an establishment not exported", "LMORV021",
         {{{"UNIDADE_ID", "E9"}, {"PROF_ID", "P1"}}, {{"UNIDADE_ID", "e1"}, {"PROF_ID", "P1"}}},
         {false, true}},
        {"team member not exported", "LMORV038",
         {{{"COD_MUN", "1"}, {"UNIDADE_ID", "E1"}, {"PROF_ID", "P9"}},
          {{"COD_MUN", "2"}, {"UNIDADE_ID", "E9"}, {"PROF_ID", "P1"}},
          {{"COD_MUN", "3"}, {"UNIDADE_ID", "E1"}, {"PROF_ID", "P1"}}},
         {false, false, true}},
        {"area of a segment not exported", "LMORV041",
         {{{"COD_MUN", "355030"}, {"COD_AREA", "1"}, {"CD_SEGMENTO", "02"}},
          {{"COD_MUN", "355030"}, {"COD_AREA", "2"}, {"CD_SEGMENTO", "01"}},
          {{"COD_MUN", "355030"}, {"COD_AREA", "2"}, {"CD_SEGMENTO", "01"}}},
         {false, true, false}},
        {"exclusion without date", "LMORV035",
         {{{"NO_TABELA", "LMORV021"}, {"DT_EXCL", ""}}, {{"NO_TABELA", "LMORV021"}, {"DT_EXCL", "01/08/2014"}}},
         {false, true}},
        {"bank the new database holds", "LMORV023",
         {{{"COD_BANCO", "001"}, {"DESCRICAO", "X"}}, {{"COD_BANCO", "237"}, {"DESCRICAO", "Y"}}},
         {false, true}},
        {"agency the new database holds", "LMORV024",
         {{{"COD_BANCO", "001"}, {"NUM_AGEN", "1"}}, {{"COD_BANCO", "001"}, {"NUM_AGEN", "2"}}},
         {false, true}},
        {"blank line of a table without rule", "LMORV029", {{{"COD_REGIAO", " "}}, {{"COD_REGIAO", "1"}}}, {false, true}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // A fresh state per case keeps keys and owners met in one case from deciding the next.
        Estado estado = comEstabelecimentos();
        // An entry is the table name followed directly by the key fields: LMORV024 + 001 + 1 gives
        // "LMORV0240011". Agency 2 of the same bank would be "LMORV0240012", which is not listed,
        // so its line is written.
        estado.listaDominios = {"LMORV023001", "LMORV0240011"};
        QList<QByteArray> linhas;
        for (const auto& l : c.linhas)
            linhas << linha(c.tabela, l);
        const auto saida = limpa(estado, c.tabela, linhas);
        for (int i = 0; i < saida.size(); ++i)
            EXPECT_EQ(saida[i].has_value(), c.escritas[i]) << i;
    }
}

// A rewrite starts from the value as read and is applied once: at index 3 class 003 becomes 008
// and 008 becomes 007, but 003 does not run on to 007. Hours are trimmed before they are judged,
// so " 20 " gives 20 while "1a" and empty give 0.
TEST(Limpeza, valuesOfOlderVersionsAreRewritten)
{
    const struct {
        const char* caso;
        // Index of the version being upgraded from. It decides the class move of service 103,
        // which still happens at 3 and no longer at 4.
        int indice;
        QString tabela;
        QMap<QString, QString> entrada;
        // Names just the columns to compare; a change to another column of the line would pass
        // unnoticed.
        QMap<QString, QString> esperado;
    } casos[] = {
        {"bond kind 2", 112, "LMORV021", {{"UNIDADE_ID", "E1"}, {"IND_VINC", "2"}}, {{"IND_VINC", "020000"}}},
        {"bond kind 1", 112, "LMORV021", {{"UNIDADE_ID", "E1"}, {"IND_VINC", "1"}}, {{"IND_VINC", "010000"}}},
        {"bond kind of 6", 112, "LMORV021", {{"UNIDADE_ID", "E1"}, {"IND_VINC", "010101"}}, {{"IND_VINC", "010101"}}},
        {"bond kind other", 112, "LMORV021", {{"UNIDADE_ID", "E1"}, {"IND_VINC", "3"}}, {{"IND_VINC", "000000"}}},
        // A bond's periods take the bond's rewrite, so they still match it.
        {"period's bond kind 2", 112, "LMORV068", {{"UNIDADE_ID", "E1"}, {"IND_VINC", "2"}}, {{"IND_VINC", "020000"}}},
        {"period's bond kind of 6", 112, "LMORV068", {{"UNIDADE_ID", "E1"}, {"IND_VINC", "010101"}}, {{"IND_VINC", "010101"}}},
        {"period's bond kind empty", 112, "LMORV068", {{"UNIDADE_ID", "E1"}, {"IND_VINC", ""}}, {{"IND_VINC", "000000"}}},
        {"hours not a number", 112, "LMORV021", {{"UNIDADE_ID", "E1"}, {"CGHORAOUTR", "1a"}, {"CG_HORAAMB", ""}, {"CGHORAHOSP", " 20 "}},
         {{"CGHORAOUTR", "0"}, {"CG_HORAAMB", "0"}, {"CGHORAHOSP", "20"}}},
        {"contracted beds empty", 112, "LMORV002", {{"UNIDADE_ID", "E1"}, {"QTDE_CONTR", ""}}, {{"QTDE_CONTR", "0"}}},
        {"service without characteristic", 112, "LMORV032", {{"UNIDADE_ID", "E1"}, {"CNPJCPF", "NÃO INFORMADO"}},
         {{"CNPJCPF", "NAO INFORMADO"}, {"COD_CARACT", "1"}}},
        {"third-party service", 112, "LMORV032", {{"UNIDADE_ID", "E1"}, {"CNPJCPF", "11222333000181"}},
         {{"COD_CARACT", "2"}}},
        {"class moved at 2.2.01", 3, "LMORV032", {{"UNIDADE_ID", "E1"}, {"CODSERVICO", "103"}, {"COD_CLASS", "003"}},
         {{"COD_CLASS", "008"}}},
        {"last class moved at 2.2.01", 3, "LMORV032", {{"UNIDADE_ID", "E1"}, {"CODSERVICO", "103"}, {"COD_CLASS", "008"}},
         {{"COD_CLASS", "007"}}},
        {"class kept after 2.2.01", 4, "LMORV032", {{"UNIDADE_ID", "E1"}, {"CODSERVICO", "103"}, {"COD_CLASS", "003"}},
         {{"COD_CLASS", "003"}}},
        {"establishment id not a number", 112, "LMORV034", {{"UNIDADE_ID", "E1"}, {"COOP_ID", "ABCDEFGHIJ"}}, {{"COOP_ID", "ABCDEFGHIJ"}}},
        {"team without name or user", 112, "LMORV037", {{"UNIDADE_ID", "E1"}, {"NU_CH_AMB_UOM", "x"}},
         {{"NM_REFERENCIA", "Equipe"}, {"USUARIO", "MORV"}, {"NU_CH_AMB_UOM", "0"}}},
        {"web file number", 112, "LMORV000", {{"NU_MAC", "M"}, {"NU_ARQ_ATUA_VIAWEB", ""}}, {{"NU_ARQ_ATUA_VIAWEB", "0"}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Estado estado = comEstabelecimentos();
        // Has to be set before limpa, which builds the cleaning object and runs it in a single
        // call.
        estado.indiceVersaoAnterior = c.indice;
        const auto saida = limpa(estado, c.tabela, {linha(c.tabela, c.entrada)});
        // ASSERT, because the loop below dereferences the optional; a dropped line ends the test
        // here.
        ASSERT_TRUE(saida[0].has_value());
        for (auto it = c.esperado.begin(); it != c.esperado.end(); ++it)
            EXPECT_EQ(campo(c.tabela, *saida[0], it.key()), it.value()) << it.key().toStdString();
    }
}

// A numeric establishment id replaces the cooperative's id by its digits after the first six:
// 355030 2000001 gives 2000001. With thirteen digits these are also the last seven, so the test
// does not tell the two readings apart.
TEST(Limpeza, cooperativeIdTakenFromTheEstablishmentId)
{
    Estado estado;
    // The establishment goes through first so that the cooperative line finds its owner in the
    // state.
    limpa(estado, "LMORV004", {linha("LMORV004", {{"UNIDADE_ID", "3550302000001"}})});
    const auto saida = limpa(estado, "LMORV034", {linha("LMORV034", {{"UNIDADE_ID", "3550302000001"}, {"COOP_ID", "ABCDEFGHIJ"}})});
    EXPECT_EQ(campo("LMORV034", *saida[0], "COOP_ID"), "2000001");
}

TEST(Limpeza, linesWithoutRuleAreCopiedAsRead)
{
    Estado estado;
    // Written by hand, with blanks around the values, because the comparison is on whole bytes:
    // trimming or re-joining the fields would show.
    const QByteArray l = " 1 \t NORTE ";
    EXPECT_EQ(limpa(estado, "LMORV029", {l})[0], std::optional<QByteArray>(l));
}

// The same E9 would cost a main-base bond its line, as the case on establishments not exported
// shows. In history the line stays, yet its bond kind is still rewritten from 2 to 020000 and the
// final period 999912 is left alone.
TEST(Limpeza, historyRewritesWithoutOwnerChecks)
{
    for (const QString tabela : {"LMORV021", "LMORV068"}) {
        SCOPED_TRACE(tabela.toStdString());
        Estado estado;  // no establishment exported: history lines do not ask
        const auto saida = limpa(estado, tabela,
                                 {linha(tabela, {{"UNIDADE_ID", "E9"}, {"IND_VINC", "2"}, {"CMPT_FIM", "999912"}},
                                        Base::Historico)},
                                 Base::Historico);
        ASSERT_TRUE(saida[0].has_value());
        EXPECT_EQ(campo(tabela, *saida[0], "IND_VINC", Base::Historico), "020000");
        EXPECT_EQ(campo(tabela, *saida[0], "CMPT_FIM", Base::Historico), "999912");
    }
}

}  // namespace
