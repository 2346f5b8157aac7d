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
  QString competencia() { return consultas->LeCompetenciaAberta(true); }
  QString pasta;
};

TEST_F(ArquivosIrmaosBase, Diagnostico) {
  qor::TGeraTxtQor g(*dm, *consultas);
  const bool ok = g.Gera({}, pasta, false, nullptr, nullptr);
  std::cout << "ok=" << ok << " n=" << g.Estabelecimentos() << " msg=" << g.Mensagem().toStdString()
            << " erro=" << g.Erro().toStdString() << " c=" << competencia().toStdString() << "\n";
  for (const QString& s : linhas("select unidade_id || '|' || statusmov || '|' || coalesce(kuve,'') || '|' || coalesce(codmungest,'') from lmorv004"))
    std::cout << s.toStdString() << "\n";
  for (const QString& s : linhas("select kuve || '|' || cod_mun || '|' || competencia || '|' || status_estab from lmorv057"))
    std::cout << "057 " << s.toStdString() << "\n";
}

}  // namespace
