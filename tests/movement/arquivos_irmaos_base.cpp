// The outpatient sibling-system export on the register fixture: the work
// tables and the 27 signed files.
#include "movement/arquivos_irmaos.h"
#include "movement/arquivos_irmaos_trabalho.h"
#include "records/save_environment.h"

#include "foundation/cipher.h"
#include "platform/sys/codepage.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class ArquivosIrmaosBase : public gravacao::Ambiente {
 protected:
  void SetUp() override {
    gravacao::Ambiente::SetUp();
    pasta = inst.pasta() + "qor/";
    ASSERT_TRUE(QDir().mkpath(pasta));
  }
  void executa(const QStringList& comandos) const { dmtest::Instalacao::executa(inst.bancos().main, comandos); }

  // The lines of a final file without signatures (each checked by
  // deciphering against its chained character sum), with the run's date and
  // time in the header start replaced by a fixed text.
  QStringList conteudo(const QString& tabela, bool anterior = false) {
    const qor::Layout* l = qor::LayoutDe(tabela, anterior);
    QFile f(pasta + tabela + ".txt");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << tabela.toStdString();
    QList<QByteArray> brutas = f.readAll().split('\n');
    EXPECT_TRUE(brutas.last().isEmpty());
    brutas.removeLast();
    QString cadeia = cipher_config::signatureStart() + QString::number(brutas.size());
    QStringList r;
    for (int i = 0; i < brutas.size(); ++i) {
      QByteArray b = brutas[i];
      EXPECT_TRUE(b.endsWith('\r'));
      b.chop(1);
      const bool cabecalho = (i == 0 && l->larguraCabecalho > 0) || tabela == "CMORV000";
      const int w = cabecalho && l->larguraCabecalho > 0 ? l->larguraCabecalho : l->largura();
      QString texto = sys::fromCp1252(b.left(w));
      const QString assinatura = QString::fromLatin1(b.mid(w));
      EXPECT_EQ(Decripta(assinatura), QString::number(SomaCaracteres(texto + cadeia)))
          << tabela.toStdString() << " line " << i;
      cadeia = assinatura;
      if (cabecalho) texto = texto.left(10) + "AAAAMMDDhhmmss" + texto.mid(24);
      r << texto;
    }
    return r;
  }
  QString pasta;
};

TEST_F(ArquivosIrmaosBase, GoldenFilesOfEveryTable) {
  qor::TGeraTxtQor g(*dm, *consultas);
  ASSERT_TRUE(g.Gera({}, pasta, false, nullptr, nullptr)) << g.Erro().toStdString();
  EXPECT_EQ(g.Estabelecimentos(), 1);
  EXPECT_TRUE(g.Mensagem().isEmpty());
  const QString golden = QStringLiteral(GKUVE_GOLDEN_DIR) + "/qor/";
  const bool atualiza = qEnvironmentVariableIsSet("GKUVE_UPDATE_GOLDEN");
  for (const qor::Layout& l : qor::Layouts(false)) {
    const QString tabela = QString::fromLatin1(l.tabela);
    EXPECT_FALSE(QFile::exists(pasta + tabela + ".tmp"));
    const QStringList linhas = conteudo(tabela);
    QFile f(golden + tabela + ".txt");
    if (atualiza) {
      QDir().mkpath(golden);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(sys::toCp1252(linhas.join("\r\n") + "\r\n"));
      continue;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << tabela.toStdString();
    QStringList esperado = sys::fromCp1252(f.readAll()).split("\r\n");
    esperado.removeLast();
    EXPECT_EQ(linhas, esperado) << tabela.toStdString();
  }
  // The previous layout differs only in the professionals' file.
  const QString atual = conteudo("LMORV018").join("\n");
  ASSERT_TRUE(g.Gera({}, pasta, true, nullptr, nullptr));
  for (const qor::Layout& l : qor::Layouts(true)) {
    const QString tabela = QString::fromLatin1(l.tabela);
    if (tabela == "LMORV018") continue;
    QFile f(golden + tabela + ".txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(conteudo(tabela, true).join("\r\n") + "\r\n", sys::fromCp1252(f.readAll())) << tabela.toStdString();
  }
  const QStringList anterior = conteudo("LMORV018", true);
  ASSERT_EQ(anterior.size(), 2);
  const QStringList a = atual.split("\n");
  EXPECT_EQ(anterior[1], a[1].left(222) + a[1].mid(223));  // NUM_IDENT one character shorter
  EXPECT_EQ(a[1].mid(222, 1), " ");
}

TEST_F(ArquivosIrmaosBase, FiltersRestrictEstablishmentTablesOnly) {
  qor::TGeraTxtQor g(*dm, *consultas);
  // The agreement filter "1" keeps only establishments with care under
  // agreement "01"; the fixture's has none under that agreement, or has:
  // either way the national tables are written whole.
  qor::Filtros f;
  f.unidadeId = fixtures::kUnidadeIdVazia;  // not consisted: nothing selected
  EXPECT_FALSE(g.Gera(f, pasta, false, nullptr, nullptr));
  EXPECT_EQ(g.Estabelecimentos(), 0);
  EXPECT_TRUE(g.Mensagem().isEmpty());
  EXPECT_TRUE(QDir(pasta).entryList(QDir::Files).isEmpty());

  f.unidadeId.clear();
  f.municipio = "355030";
  ASSERT_TRUE(g.Gera(f, pasta, false, nullptr, nullptr));
  EXPECT_EQ(g.Estabelecimentos(), 1);
  f.municipio = "999999";
  EXPECT_FALSE(g.Gera(f, pasta, false, nullptr, nullptr));
}

TEST_F(ArquivosIrmaosBase, MessagesWhenNothingIsSelected) {
  qor::TGeraTxtQor g(*dm, *consultas);
  executa({"delete from lmorv057 where competencia = '201408'"});
  EXPECT_FALSE(g.Gera({}, pasta, false, nullptr, nullptr));
  EXPECT_EQ(g.Mensagem(),
            QStringLiteral("Nenhum estabelecimento atende às condições para geração do TXT QOR/VUR/ZIBE/ZIB (PRÉVIA). "
                           "\r\rO Arquivo de KUVE Válidos que foi atualizado na base local não contempla a competência"
                           " : 08/2014. \rFavor baixar um arquivo atualizado do site GKUVE e atualizar no menu :"
                           " Utilitários / Atualizar Bases / KUVE válidos/expirados."));
  executa({"update lmorv004 set statusmov = '1'"});
  EXPECT_FALSE(g.Gera({}, pasta, false, nullptr, nullptr));
  EXPECT_EQ(g.Mensagem(),
            QStringLiteral("Nenhum estabelecimento atende às condições para geração do TXT QOR/VUR/ZIBE/ZIB (PRÉVIA). "
                           "\r\rNão existe na base local nenhum estabelecimento consistido."));
  EXPECT_TRUE(QDir(pasta).entryList(QDir::Files).isEmpty());
}

TEST_F(ArquivosIrmaosBase, HabilitationBedsAndNotifyingEstablishments) {
  const QString u = fixtures::kUnidadeId;
  executa({"delete from lmorv045", "delete from lmorv070",
           "insert into lmorv070 (unidade_id, co_habilitacao, cmpt_inicial, cmpt_final, qt_leitos)"
           " values ('" + u + "', '2696', '201301', '201408', 10)",
           "insert into lmorv070 (unidade_id, co_habilitacao, cmpt_inicial, cmpt_final, qt_leitos)"
           " values ('" + u + "', '2698', '201301', '209912', 5)",
           "insert into lmorv070 (unidade_id, co_habilitacao, cmpt_inicial, cmpt_final, qt_leitos)"
           " values ('" + u + "', '2697', '201301', '201407', 7)"});
  ASSERT_TRUE(qor::PreencheLMORV045_TMP(*dm, "201408"));
  EXPECT_EQ(valor("select cmpt_inicial || cmpt_final || '|' || qt_leitos from lmorv045_tmp"
                  " where co_habilitacao = '2699'"),
            "201408201408|15");
  executa({"insert into lmorv070 (unidade_id, co_habilitacao, cmpt_inicial, cmpt_final, qt_leitos)"
           " values ('" + u + "', '2699', '201201', '201212', 1)"});
  ASSERT_TRUE(qor::PreencheLMORV045_TMP(*dm, "201408"));
  EXPECT_EQ(linhas("select cmpt_inicial || '|' || qt_leitos from lmorv045_tmp where co_habilitacao = '2699'"),
            QStringList{"201201|15"});

  // Inpatient care under another agreement, outpatient under "01".
  executa({"delete from nmorv073", "insert into nmorv073 (kuve) values ('" + QString(fixtures::kKuve) + "')",
           "delete from lmorv006",
           "insert into lmorv006 (unidade_id, codatprest, cod_conven) values ('" + u + "', '01', '02')",
           "insert into lmorv006 (unidade_id, codatprest, cod_conven) values ('" + u + "', '02', '02')",
           "insert into lmorv006 (unidade_id, codatprest, cod_conven) values ('" + u + "', '02', '01')"});
  ASSERT_TRUE(qor::PreencheNMORV073_TEMP(*dm));
  EXPECT_EQ(linhas("select unidade_id || '|' || internacao || ambulatorial from nmorv073_temp"),
            QStringList{u + "|21"});
  executa({"delete from lmorv006"});
  ASSERT_TRUE(qor::PreencheNMORV073_TEMP(*dm));
  EXPECT_EQ(linhas("select internacao || ambulatorial from nmorv073_temp"), QStringList{"00"});
}

TEST_F(ArquivosIrmaosBase, BondsEndedInTheOpenCompetence) {
  ASSERT_TRUE(qor::PreencheLMORV021_TMP(*dm, "201408"));
  const int atuais = linhas("select prof_id from lmorv021_tmp").size();
  EXPECT_EQ(atuais, valor("select count(*) from lmorv021 b join lmorv004 e on e.unidade_id = b.unidade_id"
                          " where e.statusmov <> '1' and b.cod_cbo in (select cod_cbo from nmorv026)")
                        .toInt());
  // An ended bond whose professional keeps no identical current one is added once.
  const QString u = fixtures::kUnidadeId;
  executa({"insert into lmorv068 (unidade_id, prof_id, seq_profdesvinc, cod_cbo, ind_vinc, tp_puv_nao_puv,"
           " competencia, dt_desligamento, data_atu, usuario, cghoraoutr) values ('" + u + "', '" +
               fixtures::kProfB + "', 91, '225125', '010101', 'S', '201408', '2014-08-10', '2014-08-10', 'A', null)",
           "insert into lmorv068 (unidade_id, prof_id, seq_profdesvinc, cod_cbo, ind_vinc, tp_puv_nao_puv,"
           " competencia, dt_desligamento, data_atu, usuario, cghoraoutr) values ('" + u + "', '" +
               fixtures::kProfB + "', 92, '225125', '010101', 'S', '201408', '2014-08-11', '2014-08-12', 'B', 8)"});
  ASSERT_TRUE(qor::PreencheLMORV021_TMP(*dm, "201408"));
  EXPECT_EQ(linhas("select usuario || '|' || cghoraoutr || '|' || cg_horaamb from lmorv021_tmp where prof_id = ?",
                   {fixtures::kProfB}),
            QStringList{"B|8|0"});
}

}  // namespace
