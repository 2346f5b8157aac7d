#pragma once
// The merge of the national authorizations (adhesions, management goals,
// incentives, habilitations, contract rules) into the establishments of the
// base: national authorizations gone from the file are deleted, changed ones
// updated, missing ones inserted, every establishment touched marked changed.
#include <QList>
#include <QString>
#include <functional>

class TdmMain;
class TdmHistorico;
class ProgressSink;
namespace db {
class Value;
}

namespace mesclagem {

struct Membro {
  const char* status;
  const char* arquivo;
  const char* trabalho;      // TRMORV08 or TRMORV07
  const char* alvo;          // the establishments' table
  const char* codigo;        // its code column
  const char* dominio;       // the national domain table
  const char* codigoDominio;
  const char* tipoDominio;
  const char* leitos;        // the target's beds column, or empty
  int posicaoLeitos;         // where the file carries the beds (0: none)
  const char* rotina;        // the name in the error log
};

// The five members in the order they run.
const Membro (&Membros())[5];

class TMesclagemAutorizacoes {
 public:
  TMesclagemAutorizacoes(TdmMain& dm, TdmHistorico& historico, const QString& pasta)
      : m_dm(dm), m_historico(historico), m_pasta(pasta) {}
  // `linha` shows the member's caption and its gauge, `geral` (optional) the
  // overall gauge.
  // The five files are checked (present, readable, not empty, every value
  // fits its column) before the first member changes anything.
  bool ImportaArquivosHabilitacoes(ProgressSink* linha, ProgressSink* geral);
  // One member, after the check of its own file.
  bool ImportaMembro(const Membro& membro, ProgressSink* linha);
  bool InsereHabilitacoesdeTerceiros();
  QString Erro() const { return m_erro; }

 private:
  QString rotulo(const Membro& m, int passo) const;
  // Hands over the values of every line of the member's file (its heading
  // skipped); throws db::DbError naming the file, the line and the field.
  void percorre(const Membro& m, const std::function<void(const QList<db::Value>&)>& porLinha);
  // The member's file found (without regard to case) and read whole.
  bool verifica(const Membro& m, ProgressSink* linha);
  bool importaMembro(const Membro& m, ProgressSink* linha);
  bool carrega(const Membro& m);
  bool remove(const Membro& m);
  bool atualiza(const Membro& m);
  bool insere(const Membro& m);
  TdmMain& m_dm;
  TdmHistorico& m_historico;
  QString m_pasta;
  QString m_erro;
};

}  // namespace mesclagem
