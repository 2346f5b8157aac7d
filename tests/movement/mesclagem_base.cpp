// The merge of the national authorizations on the register fixture.
#include "movement/mesclagem_autorizacoes.h"
#include "records/save_environment.h"

#include "platform/sys/codepage.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <functional>

#include <gtest/gtest.h>

namespace {

// Gives each test the register fixture of the base class plus a "nacional/" folder below the
// installation's own. The path ends in a slash because file names are appended to it directly.
class MesclagemBase : public gravacao::Ambiente {
 protected:
  void SetUp() override {
    // The base fixture goes first, before the installation is asked for its folder. A fatal
    // failure in SetUp keeps the test body from running.
    gravacao::Ambiente::SetUp();
    pasta = inst.pasta() + "nacional/";
    ASSERT_TRUE(QDir().mkpath(pasta));
  }
  // Changes the main database directly, without the merge. The qualified call is needed because
  // this member hides the function of the same name.
  void executa(const QStringList& comandos) const { dmtest::Instalacao::executa(inst.bancos().main, comandos); }
  QString pasta;
};

// A national line: code, authorization, competences, beds, ordinance.
QString linha(const QString& kuve, const QString& codigo, const QString& inicio, const QString& fim,
              const QString& leitos, const QString& portaria) {
  // Beds are padded on the left to six places, so "12" becomes four blanks and "12", and "1x"
  // keeps the blanks that the error message later quotes. Longer values are not cut and would
  // shift what follows.
  return kuve + codigo + inicio + fim + leitos.rightJustified(6, QChar(' ')) + QString(16, QChar(' ')) + portaria;
}

TEST_F(MesclagemBase, HabilitationsMergeInFourPhases) {
  const QString k = fixtures::kKuve, u = fixtures::kUnidadeId;
  // Replaces the whole file on each call. A failed ASSERT leaves only this lambda, not the test
  // around it.
  auto escreve = [&](const QStringList& linhas) {
    QFile f(pasta + "Habkuve.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(sys::toCp1252(QStringList(QStringLiteral("CABEÇALHO")).join("") + "\r\n" + linhas.join("\r\n") +
                          (linhas.isEmpty() ? "" : "\r\n")));
  };
  auto habilitacoes = [&] {
    // A null in a concatenation would make the whole row null, so an open final competence reads
    // as empty and missing beds as -1.
    return linhas("select co_habilitacao || '|' || cmpt_inicial || '|' || coalesce(cmpt_final, '') || '|' ||"
                  " coalesce(qt_leitos, -1) || '|' || nu_portaria || '|' || usuario from lmorv045 where unidade_id = ?"
                  " order by 1", {u});
  };
  // One object serves all the phases, so the refused import must not hinder the ones after it.
  mesclagem::TMesclagemAutorizacoes m(*dm, *historico, pasta);
  const mesclagem::Membro& hab = mesclagem::Membros()[3];
  // The member is picked by position; this stops the test if the order of the table changes.
  ASSERT_STREQ(hab.arquivo, "Habkuve.txt");

  // A malformed bed count loads nothing and leaves the habilitations.
  const QStringList antes = habilitacoes();
  escreve({linha(k, "0101", "201201", "201412", "12", "PT 123/2012"), linha(k, "0101", "201501", "201612", "1x", "PT")});
  EXPECT_FALSE(m.ImportaMembro(hab, nullptr));
  EXPECT_EQ(m.Erro(), "Arquivo Habkuve.txt, linha 3, campo QT_LEITOS: \"    1x\" não é um número inteiro");
  EXPECT_EQ(habilitacoes(), antes);
  EXPECT_EQ(valor("select count(*) from trmorv07"), "0");

  // Changed beds are updated in place, a new period inserted, a code of
  // another type in the file left out.
  escreve({linha(k, "0101", "201201", "201412", "12", "PT 123/2012"),
           linha(k, "0101", "201501", "201612", "  5", QStringLiteral("PT 9/2015 Ação")),
           linha(k, "0202", "201601", "201612", "3", "PT 1")});
  ASSERT_TRUE(m.ImportaMembro(hab, nullptr)) << m.Erro().toStdString();
  // The last column tells the cases apart: the row updated in place keeps MORV, the inserted one
  // carries GKUVE. Code 0202 keeps its old row and gains none for 201601.
  EXPECT_EQ(habilitacoes(), (QStringList{"0101|201201|201412|12|PT 123/2012|MORV",
                                         QStringLiteral("0101|201501|201612|5|PT 9/2015 Ação|GKUVE"),
                                         "0202|201305||-1|PT 45/2013|MORV"}));
  EXPECT_EQ(valor("select statusmov from lmorv004 where unidade_id = ?", {u}), "1");
  // The updated and the inserted row carry today's date; the untouched 0202 row is not counted.
  EXPECT_EQ(valor("select count(*) from lmorv045 where data_atu = current_date and unidade_id = ?", {u}), "2");

  // A file with its heading alone removes every national habilitation and
  // journals each key; the one of another type stays.
  escreve({});
  ASSERT_TRUE(m.ImportaMembro(hab, nullptr)) << m.Erro().toStdString();
  EXPECT_EQ(habilitacoes(), QStringList{"0202|201305||-1|PT 45/2013|MORV"});
  const QStringList journal = diario();
  // The entry holds the table, the establishment and the key (code, first and last competence);
  // the remaining fields are empty.
  EXPECT_TRUE(journal.contains("LMORV045|" + u + "|0101|201201|201412|||")) << journal.join("\n").toStdString();
  EXPECT_TRUE(journal.contains("LMORV045|" + u + "|0101|201501|201612|||"));

  // Inserting it again takes the key out of the journal.
  escreve({linha(k, "0101", "201201", "201412", "12", "PT 123/2012")});
  ASSERT_TRUE(m.ImportaMembro(hab, nullptr));
  EXPECT_FALSE(diario().contains("LMORV045|" + u + "|0101|201201|201412|||"));
}

TEST_F(MesclagemBase, EveryEstablishmentWithTheCodeReceivesTheAuthorization) {
  // Gives a second establishment the same code, so that one line of the file has two receivers.
  executa({"update lmorv004 set kuve = '" + QString(fixtures::kKuve) + "' where unidade_id = '" +
           QString(fixtures::kUnidadeIdVazia) + "'"});
  {
    // The inner block closes the file, and so flushes it, before the merge reads it.
    QFile f(pasta + "Habkuve.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(sys::toCp1252("CABECALHO\r\n" + linha(fixtures::kKuve, "0101", "201501", "201612", "4", "PT 2") + "\r\n"));
  }
  mesclagem::TMesclagemAutorizacoes m(*dm, *historico, pasta);
  ASSERT_TRUE(m.ImportaMembro(mesclagem::Membros()[3], nullptr)) << m.Erro().toStdString();
  EXPECT_EQ(linhas("select unidade_id || '|' || usuario from lmorv045 where co_habilitacao = '0101'"
                   " and cmpt_inicial = '201501' order by 1"),
            (QStringList{QString(fixtures::kUnidadeId) + "|GKUVE", QString(fixtures::kUnidadeIdVazia) + "|GKUVE"}));
  EXPECT_EQ(linhas("select statusmov from lmorv004 where kuve = ? order by 1", {fixtures::kKuve}),
            (QStringList{"1", "1"}));
}

// The five files under the names given, each with its heading and the
// lines given for it.
void escreveArquivos(const QString& pasta, const QStringList& nomes, const QMap<int, QStringList>& linhas = {}) {
  // The position in the list of names is also the key into the lines. A name without lines gets
  // the heading alone.
  for (int i = 0; i < nomes.size(); ++i) {
    QFile f(pasta + nomes.at(i));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(sys::toCp1252((QStringList{"CABECALHO"} + linhas.value(i)).join("\r\n") + "\r\n"));
  }
}

QStringList nomes(bool maiusculas) {
  QStringList n;
  // The names follow the order of the member table, so an index here is the member's index too.
  for (const mesclagem::Membro& m : mesclagem::Membros()) n << (maiusculas ? QString(m.arquivo).toUpper() : QString(m.arquivo));
  return n;
}

TEST_F(MesclagemBase, FilesInUpperCaseAreMerged) {
  // Key 3 is Habkuve.txt; the other four files hold only their heading.
  escreveArquivos(pasta, nomes(true), {{3, {linha(fixtures::kKuve, "0101", "201601", "201612", "7", "PT 77")}}});
  mesclagem::TMesclagemAutorizacoes m(*dm, *historico, pasta);
  ASSERT_TRUE(m.ImportaArquivosHabilitacoes(nullptr, nullptr)) << m.Erro().toStdString();
  EXPECT_EQ(valor("select qt_leitos || '|' || nu_portaria from lmorv045 where unidade_id = ? and co_habilitacao = '0101'"
                  " and cmpt_inicial = '201601'", {QString(fixtures::kUnidadeId)}),
            "7|PT 77");
}

// Each member commits its phases: a file the merge cannot take, whichever
// it is, must stop it before the first member changes anything (with only
// headings, the members would delete every national authorization).
TEST_F(MesclagemBase, AFileItCannotTakeChangesNothing) {
  const QStringList arquivos = nomes(false);
  // Each preparation spoils one file of a complete set, and the error expected names that file.
  const struct {
    const char* nome;
    std::function<void()> prepara;
    QString erro;
  } casos[] = {
      {"second file missing", [&] { QFile::remove(pasta + arquivos.at(1)); },
       "Arquivo não encontrado ou sem permissão de leitura: " + pasta + "GestaoMetasKuve.txt"},
      {"bed count of the fourth file",
       [&] {
         // With a single name in the list the key is 0, although the file is the fourth member's.
         escreveArquivos(pasta, {arquivos.at(3)},
                         {{0, {linha(fixtures::kKuve, "0101", "201601", "201612", "7", "PT"),
                               linha(fixtures::kKuve, "0101", "201701", "201712", "x", "PT")}}});
       },
       "Arquivo Habkuve.txt, linha 3, campo QT_LEITOS: \"     x\" não é um número inteiro"},
      // A transfer that arrived empty is not a heading alone.
      {"third file empty",
       [&] {
         QFile f(pasta + arquivos.at(2));
         // Opening with Truncate and writing nothing leaves zero bytes, without even a heading.
         ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
       },
       "Arquivo IncKuve.txt vazio (nenhuma linha preenchida): nada foi alterado."},
      {"fifth file of blank lines",
       [&] {
         QFile f(pasta + arquivos.at(4));
         ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
         f.write("\r\n   \r\n\t\r\n");
       },
       "Arquivo Regkuve.txt vazio (nenhuma linha preenchida): nada foi alterado."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Writing all five files anew undoes the damage of the case before, so it must come before the
    // preparation.
    escreveArquivos(pasta, arquivos);
    c.prepara();
    // The state is taken just before the merge, so the comparison below covers the merge alone.
    const auto antes = tabelas();
    const QStringList diarioAntes = diario();
    mesclagem::TMesclagemAutorizacoes m(*dm, *historico, pasta);
    EXPECT_FALSE(m.ImportaArquivosHabilitacoes(nullptr, nullptr));
    EXPECT_EQ(m.Erro(), c.erro);
    EXPECT_TRUE(inst.log().contains(c.erro)) << inst.log().toStdString();
    EXPECT_EQ(tabelas(), antes);
    EXPECT_EQ(diario(), diarioAntes);
  }
}

}  // namespace
