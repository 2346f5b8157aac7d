#pragma once
// The table files for the outpatient sibling system: 27 fixed-width files,
// one per table, every line signed. A run writes each table's rows first to
// an intermediate tab-separated file named after the table, then rewrites it
// as the final fixed-width file (under ".tmp", renamed when complete) and
// signs it.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace qor {

// One field of a record: a column of the table's query (taken in order from
// the intermediate line), the fixed text "1", or blanks.
struct Campo {
  enum class Tipo { Coluna, Fixo, Branco, Calculado };
  Tipo tipo;
  int tamanho;
  const char* nome;  // the column for Coluna, the text for Fixo
};

struct Layout {
  const char* tabela;
  int larguraCabecalho;  // the header line's width
  std::vector<Campo> campos;
  int largura() const;                // the record's width
  QStringList colunas() const;        // the query's columns, in order
};

// The 27 tables in the order they are written. The previous layout differs
// only in the professionals' file (the identity number one character shorter).
const std::vector<Layout>& Layouts(bool anterior);
const Layout* LayoutDe(const QString& tabela, bool anterior);

// The text form of a value in the intermediate file: dates dd/mm/yyyy,
// numbers in plain digits, TAB, CR and LF removed.
QString TextoIntermediario(const QVariant& valor);
// One intermediate line (fields joined by TAB, ended by CR LF), in the code page.
QByteArray LinhaIntermediaria(const QVariantList& valores);

// The 25 characters every header starts with (and every control line is):
// competence, version without separators in 4, yyyymmdd, hhmmss, "1".
QString InicioCabecalho(const QString& competencia, const QString& versaoBase, const QString& data,
                        const QString& hora);

// The reason given when the valid-code list lacks the open competence
// (`inicio` the generator's own opening).
QString MensagemSemKuveValidos(const QString& inicio, const QString& competencia);

// The company name of a third party by its register code (empty when none).
using BuscaRazaoTerceiro = std::function<QString(const QString& kuve)>;

struct Conversao {
  int linhas = 0;  // record lines written (the header excluded)
  QString erro;    // empty when the file was written
};

// Rewrites the intermediate file `pasta/tabela.txt` as the final file of the
// same name: header (except the control table), one record per line by the
// table's layout, written to "tabela.tmp", the intermediate removed, the
// temporary renamed and the result signed. A missing intermediate file counts
// as one without rows.
Conversao ConverteTabela(const QString& pasta, const Layout& layout, const QString& inicioCabecalho,
                         const BuscaRazaoTerceiro& razaoTerceiro);

// One final record from the fields of an intermediate line (1-based in the
// list as read); empty when the line is to be skipped.
QString MontaRegistro(const Layout& layout, const QStringList& campos, const QString& inicioCabecalho,
                      const BuscaRazaoTerceiro& razaoTerceiro);

}  // namespace qor

class TdmMain;
class TdmConsultas;
class ProgressSink;

namespace qor {

// The filters the process runner passes: establishment id, municipality (when
// the id is empty) and agreement ("0" none, "1" with agreement "01", other
// without).
struct Filtros {
  QString unidadeId;
  QString municipio;
  QString convenio = "0";
};

// One run of the export: the files of the current layout, or of the previous
// one (`anterior`). `tabelas` and `fases` get the gauges of the tables and of
// the two phases.
class TGeraTxtQor {
 public:
  TGeraTxtQor(TdmMain& dm, TdmConsultas& consultas) : m_dm(dm), m_consultas(consultas) {}
  bool Gera(const Filtros& filtros, const QString& pasta, bool anterior, ProgressSink* tabelas,
            ProgressSink* fases);
  int Estabelecimentos() const { return m_estabelecimentos; }
  QString Mensagem() const { return m_mensagem; }  // why nothing was generated
  QString Erro() const { return m_erro; }          // a failure during the run

 private:
  bool primeiraFase(const Filtros& filtros, const QString& competencia, const QString& pasta, bool anterior,
                    ProgressSink* tabelas);
  TdmMain& m_dm;
  TdmConsultas& m_consultas;
  int m_estabelecimentos = 0;
  QString m_mensagem;
  QString m_erro;
};

// The SQL of a table's query for the run (every value a bound parameter:
// :cmpt, :unidade, :mun).
QString ConsultaTabela(const Layout& layout, const Filtros& filtros);

}  // namespace qor
