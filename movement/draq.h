#pragma once
// The primary-care sibling system's file: the register's primary-care teams
// with their professionals, one comma-separated file per competence
// ("KU" + YYYYMM + ".txt"), unsigned and without header.
#include <QString>
#include <QStringList>

class TdmMain;
class TdmConsultas;
class ProgressSink;

namespace draq {

// The team types the file carries, in the order the outside system lists them.
const QStringList& TiposEquipe();

class TGeraTxtDraq {
 public:
  TGeraTxtDraq(TdmMain& dm, TdmConsultas& consultas) : m_dm(dm), m_consultas(consultas) {}
  // Filters as the outpatient files': establishment id, municipality (when the
  // id is empty), agreement ("0" none, "1" with agreement "01", other without).
  bool Gera(ProgressSink* progresso, const QString& unidadeId, const QString& municipio, const QString& convenio,
            const QString& pasta);
  int Equipes() const { return m_equipes; }
  QString Mensagem() const { return m_mensagem; }

 private:
  TdmMain& m_dm;
  TdmConsultas& m_consultas;
  int m_equipes = 0;
  QString m_mensagem;
};

}  // namespace draq
