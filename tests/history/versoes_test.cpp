// Row versions: the table list against the catalogue, change detection,
// journal keys and competences.
#include "history/versoes.h"
#include "schema/catalogue.h"

#include <gtest/gtest.h>

#include <QDate>

using versoes::Linha;

TEST(Versoes, TableListMatchesTheHistoryCatalogue)
{
    const auto& lista = versoes::tabelas();
    ASSERT_EQ(lista.size(), 60);
    EXPECT_EQ(lista.first().nome, "MORVGEST");
    EXPECT_EQ(lista.last().nome, "LMORV092");
    int comparadas = 0, vazias = 0;
    for (const auto& t : lista) {
        SCOPED_TRACE(t.nome.toStdString());
        ASSERT_TRUE(versoes::tabelaHistoricaValida(t.nome));
        const QStringList dados = versoes::colunasDados(t.nome);
        for (const QString& c : t.chave + t.comparadas)
            EXPECT_TRUE(dados.contains(c)) << c.toStdString();
        EXPECT_TRUE(t.diario.isEmpty() || t.diario.size() == t.chave.size());
        for (const char* carimbo : {"STATUS", "CMPT_INI", "CMPT_FIM", "DT_HIST"})
            EXPECT_FALSE(dados.contains(carimbo));
        comparadas += int(t.comparadas.size());
        vazias += t.comparadas.isEmpty();
    }
    EXPECT_EQ(comparadas, 547);
    EXPECT_EQ(vazias, 13);
    EXPECT_TRUE(versoes::colunasDados("LMORV042").isEmpty());
    EXPECT_FALSE(versoes::tabelaHistoricaValida("LMORV004; drop table x"));
}

TEST(Versoes, ChangeDetection)
{
    struct Caso {
        const char* nome;
        const char* tabela;
        Linha atual, versao;
        bool alterado;
    };
    const db::Value nulo;
    const Caso casos[] = {
        {"lower-case name", "lmorv004", {{"KUVE", "1"}}, {{"KUVE", "2"}}, false},
        {"name outside the list", "LMORV042", {{"KUVE", "1"}}, {{"KUVE", "2"}}, false},
        {"table without compared columns", "LMORV006", {{"COD_CONVEN", "1"}}, {{"COD_CONVEN", "2"}}, false},
        {"NULL against blanks", "LMORV004", {{"LOGRADOURO", nulo}}, {{"LOGRADOURO", "   "}}, false},
        {"NULL against empty", "LMORV004", {{"LOGRADOURO", nulo}}, {{"LOGRADOURO", ""}}, false},
        {"trailing CR LF", "LMORV004", {{"LOGRADOURO", "RUA A\r\n"}}, {{"LOGRADOURO", "RUA A"}}, false},
        {"inner blank", "LMORV004", {{"LOGRADOURO", "RUA  A"}}, {{"LOGRADOURO", "RUA A"}}, true},
        {"letter case", "LMORV004", {{"LOGRADOURO", "Rua A"}}, {{"LOGRADOURO", "RUA A"}}, true},
        {"non-breaking space counts", "LMORV004", {{"LOGRADOURO", QString("RUA A") + QChar(160)}},
         {{"LOGRADOURO", "RUA A"}}, true},
        {"only columns outside the list", "LMORV004",
         {{"DATA_ATU", QDate(2024, 1, 1)}, {"USUARIO", "A"}, {"STATUSMOV", "2"}, {"NMUSUARIOEMUSO", "X"},
          {"STATUS", "1"}},
         {{"DATA_ATU", QDate(2024, 2, 1)}, {"USUARIO", "B"}, {"STATUSMOV", "1"}, {"NMUSUARIOEMUSO", ""},
          {"STATUS", nulo}},
         false},
        {"KUVE differs", "LMORV004", {{"KUVE", "1234567"}}, {{"KUVE", "7654321"}}, true},
        {"equal dates", "LMORV004", {{"DATA_EXPED", QDate(2020, 5, 1)}}, {{"DATA_EXPED", QDate(2020, 5, 1)}}, false},
        {"different dates", "LMORV004", {{"DATA_EXPED", QDate(2020, 5, 1)}}, {{"DATA_EXPED", QDate(2020, 5, 2)}},
         true},
        {"date against NULL", "LMORV004", {{"DATA_EXPED", QDate(2020, 5, 1)}}, {{"DATA_EXPED", nulo}}, true},
        {"counts: NULL against 0", "LMORV002", {{"QTDE_PUV", nulo}}, {{"QTDE_PUV", 0}}, false},
        {"counts: 2 against 3", "LMORV002", {{"QTDE_PUV", 2}}, {{"QTDE_PUV", 3}}, true},
        {"counts: only the bed's date", "LMORV002", {{"D_ALTACOMP", "1"}}, {{"D_ALTACOMP", "2"}}, false},
        {"key column listed for comparison", "LMORV081", {{"DATA_ATIV", QDate(2020, 1, 1)}},
         {{"DATA_ATIV", QDate(2020, 1, 2)}}, true},
        {"manager keyed by name, name not compared", "MORVGEST", {{"NOMEGESTOR", "A"}}, {{"NOMEGESTOR", "B"}},
         false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(versoes::RegistroAlterado(c.tabela, c.atual, c.versao), c.alterado) << c.nome;
}

TEST(Versoes, JournalValuesFillTheKey)
{
    struct Caso {
        const char* nome;
        QString tabela;
        QStringList valores;
        const char* esperada;  // nullptr: not handled
        QList<db::Value> chave;
    };
    const Caso casos[] = {
        {"first values in order", "LMORV002", {"U1", "01", "02"}, "LMORV002", {"U1", "01", "02"}},
        {"lower case name", "lmorv004", {"U1"}, "LMORV004", {"U1"}},
        {"team: the establishment id is skipped", "LMORV037", {"U1", "123456", "0001", "00000001"}, "LMORV037",
         {"123456", "0001", "00000001"}},
        {"linked team: from the second value", "LMORV059", {"U1", "a", "b", "c", "d", "e", "f"}, "LMORV059",
         {"a", "b", "c", "d", "e", "f"}},
        {"served team: from the second value", "LMORV077", {"U1", "m", "a", "s", "1234567"}, "LMORV077",
         {"m", "a", "s", "1234567"}},
        {"contract: CNPJ and establishment swapped, start date as a date", "LMORV092",
         {"U1", "12345678000199", "05/03/2021"}, "LMORV092",
         {"12345678000199", "U1", db::Value(QDate(2021, 3, 5))}},
        {"mobile unit: activation date as a date", "LMORV081", {"U1", "2019-12-31"}, "LMORV081",
         {"U1", db::Value(QDate(2019, 12, 31))}},
        {"empty date key is NULL", "LMORV081", {"U1", ""}, "LMORV081", {"U1", db::Value()}},
        {"missing values are empty", "LMORV021", {"U1", "P1"}, "LMORV021", {"U1", "P1", "", "", ""}},
        {"manager is not journalled", "MORVGEST", {"X"}, nullptr, {}},
        {"unknown table", "LMORV004 where 1=1", {"X"}, nullptr, {}},
        {"journal itself", "LMORV042", {"X"}, nullptr, {}},
    };
    for (const Caso& c : casos) {
        const versoes::TabelaVersionada* t = nullptr;
        QList<db::Value> chave;
        const bool ok = versoes::chaveDoDiario(c.tabela, c.valores, t, chave);
        ASSERT_EQ(ok, c.esperada != nullptr) << c.nome;
        if (!ok)
            continue;
        EXPECT_EQ(t->nome, c.esperada) << c.nome;
        EXPECT_EQ(chave, c.chave) << c.nome;
    }
}

TEST(Versoes, KeyOfACurrentRowIsTyped)
{
    const auto* t = versoes::tabela("LMORV081");
    ASSERT_TRUE(t);
    EXPECT_EQ(versoes::chaveDaLinha(*t, {{"UNIDADE_ID", db::Value()}, {"DATA_ATIV", QDate(2020, 2, 3)}}),
              (QList<db::Value>{QString(""), db::Value(QDate(2020, 2, 3))}));
}

TEST(Versoes, Competences)
{
    struct Caso {
        const char* competencia;
        bool valida;
        const char* proxima;
        const char* anterior;
    };
    const Caso casos[] = {
        {"201408", true, "201409", "201407"}, {"201412", true, "201501", "201411"},
        {"201401", true, "201402", "201312"}, {"201413", false, "", ""},
        {"201400", false, "", ""},            {"20148", false, "", ""},
        {"2014-8", false, "", ""},            {"", false, "", ""},
        {"2014081", false, "", ""},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(versoes::competenciaValida(c.competencia), c.valida) << c.competencia;
        if (c.valida) {
            EXPECT_EQ(versoes::proximaCompetencia(c.competencia), c.proxima) << c.competencia;
            EXPECT_EQ(versoes::competenciaAnterior(QString(c.competencia)), c.anterior) << c.competencia;
        }
    }
    EXPECT_EQ(versoes::competenciaAnterior(QDate(2024, 1, 15)), "202312");
    EXPECT_EQ(versoes::competenciaAnterior(QDate(2024, 10, 31)), "202409");
    EXPECT_EQ(versoes::competenciaAnterior(QDate(2024, 3, 31)), "202402");
}
