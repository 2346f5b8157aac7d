// The primary-care sibling system's file on the register fixture.
#include "movement/draq.h"
#include "records/save_environment.h"

#include "platform/sys/codepage.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class DraqBase : public gravacao::Ambiente {
 protected:
  void SetUp() override {
    gravacao::Ambiente::SetUp();
    // The final slash matters: file names are appended to this text directly.
    pasta = inst.pasta() + "draq/";
    ASSERT_TRUE(QDir().mkpath(pasta));
  }
  void executa(const QStringList& comandos) const { dmtest::Instalacao::executa(inst.bancos().main, comandos); }
  QStringList arquivo() {
    QFile f(pasta + "KU201408.txt");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList l = sys::fromCp1252(f.readAll()).split("\r\n");
    // The last line also ends in CR LF, so split leaves one empty piece, which is dropped to keep
    // line counts and comparisons to real lines.
    EXPECT_EQ(l.last(), QString());
    l.removeLast();
    return l;
  }
  QString pasta;
};

TEST_F(DraqBase, GoldenFileOfTheFixtureTeams) {
  draq::TGeraTxtDraq g(*dm, *consultas);
  ASSERT_TRUE(g.Gera(nullptr, "", "", "0", pasta)) << g.Mensagem().toStdString();
  EXPECT_TRUE(g.Mensagem().isEmpty());
  const QStringList linhas = arquivo();
  QFile golden(QStringLiteral(GKUVE_GOLDEN_DIR) + "/draq/KU201408.txt");
  ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
  QStringList esperado = sys::fromCp1252(golden.readAll()).split("\r\n");
  esperado.removeLast();
  EXPECT_EQ(linhas, esperado);
  // Only the team of a listed type is written (the other is of type "06"),
  // and the count is the number of team lines.
  EXPECT_EQ(g.Equipes(), linhas.filter(QRegularExpression("^1,")).size());
  EXPECT_EQ(g.Equipes(), 1);
  // The run must leave nothing else in the folder, such as a work file.
  EXPECT_EQ(QDir(pasta).entryList(QDir::Files), QStringList{"KU201408.txt"});
}

TEST_F(DraqBase, CommasLeadingZerosAndTeamsLeftOut) {
  // The fields are separated by commas, so one inside a name would add a field to the line. It
  // becomes a blank, and with the blank already after it the name has two: "Posto  Central". The
  // count of 24 fields checks the same thing.
  executa({"update lmorv004 set nome_fanta = 'Posto, Central' where unidade_id = '" + QString(fixtures::kUnidadeId) + "'",
           "update lmorv038 set cod_area_outraequipe = null"});
  draq::TGeraTxtDraq g(*dm, *consultas);
  ASSERT_TRUE(g.Gera(nullptr, fixtures::kUnidadeId, "", "0", pasta));
  QStringList campos = arquivo().first().split(',');
  ASSERT_EQ(campos.size(), 24);
  EXPECT_EQ(campos[2], "Posto  Central");
  EXPECT_EQ(campos[15], "0000");  // no other team's area among the members

  // A managing municipality in the federal district is written as "530010".
  executa({"insert into nmorv005 (cod_mun, nome_mun, uf) values ('530020', 'Setor', 'DF')",
           "update lmorv004 set codmungest = '530020' where unidade_id = '" + QString(fixtures::kUnidadeId) + "'",
           "update lmorv057 set cod_mun = '530020'"});
  ASSERT_TRUE(g.Gera(nullptr, "", "", "0", pasta)) << g.Mensagem().toStdString();
  EXPECT_EQ(arquivo().first().split(',')[13], "530010");

  // The first three cases fail with an empty message, so callers can't rely on the text to detect
  // a failure; the return value tells it.
  const struct { const char* caso; QStringList comandos; QString mensagem; } casos[] = {
      {"type 06, not listed", {"update lmorv037 set tp_equipe = '06'"}, ""},
      {"establishment not consisted", {"update lmorv004 set statusmov = '7'"}, ""},
      {"code not valid", {"update lmorv057 set status_estab = '5'"}, ""},
      {"no valid-code list for the competence", {"delete from lmorv057 where competencia = '201408'"},
       QStringLiteral("Nenhum estabelecimento atende às condições para geração do TXT DRAQ. \r\rO Arquivo de KUVE "
                      "Válidos que foi atualizado na base local não contempla a competência : 08/2014. \rFavor "
                      "baixar um arquivo atualizado do site GKUVE e atualizar no menu : Utilitários / Atualizar "
                      "Bases / KUVE válidos/expirados.")},
      {"no consisted team", {"update lmorv037 set statusmov = '1'"},
       QStringLiteral("Nenhum estabelecimento atende às condições para geração do TXT DRAQ. \r\rNão existe na base "
                      "local nenhuma equipe consistida.")},
  };
  // Nothing restores the rows between cases, so their changes add up and the order matters. The
  // last case still has the list of valid codes deleted by the one before, yet expects the message
  // about teams: that condition is reported ahead of the missing list.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Earlier successful runs left this file behind. Without removing it, the check that no file
    // exists could not tell an old file from one written by this run.
    QFile::remove(pasta + "KU201408.txt");
    executa(c.comandos);
    EXPECT_FALSE(g.Gera(nullptr, "", "", "0", pasta));
    // The same object has already completed two runs before this loop, so 0 shows that the count
    // starts over with each call and does not keep the last successful result.
    EXPECT_EQ(g.Equipes(), 0);
    EXPECT_EQ(g.Mensagem(), c.mensagem);
    EXPECT_FALSE(QFile::exists(pasta + "KU201408.txt"));
  }
}

}  // namespace
