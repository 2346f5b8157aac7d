#pragma once
// The state or municipal base load: the local databases replaced by fresh
// ones from the template and filled from the 59 tab-separated load files
// of the upper level, each line checked against the national domain tables
// first, with a report of the rejected lines ("RelatorioDeCarga.txt").
//
// What the load keeps: the manager record, the local users and the national
// tables of the database being replaced (the template holds only the rows
// a new installation starts with; the checks need the full lists). A load
// that fails at any step up to the creation of the keys puts the previous
// databases back; the load files are deleted only after a load that
// succeeded.
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class TdmMain;
class TdmConsultas;
class ProgressSink;

namespace carga {

// One load file: its table, the fields of a line in order, and the columns
// the load sets itself.
struct Layout {
    QString tabela;
    QStringList campos;
    QList<std::pair<QString, QString>> fixas = {};  // kDataCarga: the load date
};

// The value of a fixed column that takes the load date.
inline const QString kDataCarga = QStringLiteral("<data da carga>");

// The 59 tables in the order in which they are checked and loaded.
const QList<Layout>& Layouts();
// The 32 domain tables whose keys the checks look up.
const QStringList& TabelasDominio();

// The checks of the load lines, table by table (pure: no database). Lines
// are checked in table order: the establishments first (their rejections
// drop the establishments' other rows), the professionals before the
// professionals of therapeutic residences, the banks before the agencies.
class Verificador {
public:
    explicit Verificador(QString dataCarga);
    // One key per domain row: the table name followed by the text of the
    // first column (of the first two for NMORV018 and NMORV022).
    void AdicionaChave(const QString& chave) { m_chaves.insert(chave); }
    bool CodigoInvalido(const QString& chave) const { return !m_chaves.contains(chave); }

    // Starts the check of a table's file (the previous key is cleared).
    void IniciaArquivo(const QString& tabela);
    // Checks one line (fields cut at TAB); answers the lines to load (none,
    // one, or for banks and agencies the run that this line closed).
    QList<QStringList> Verifica(const QStringList& campos);
    // Lines refused with an entry in the report (one per line, whatever
    // the number of its entries); lines dropped without one are not counted.
    int LinhasRecusadas() const { return m_recusadas; }
    // The end of the file: the pending bank or agency run.
    QList<QStringList> TerminaArquivo();
    // The line of the file (1-based) that the lines last answered came
    // from: the checked line, or for a bank or agency run its last line.
    int LinhaDoRegistro() const { return m_linhaRegistro; }

    // Report entries: "0;KUVE;NOME_FANTA;OCORRÊNCIA;conteúdo" and
    // "1;UNIDADE_ID;OCORRÊNCIA;conteúdo", and the error texts of failed loads.
    QStringList& Relatorio() { return m_relatorio; }
    const QSet<QString>& EstabRejeitados() const { return m_estabRejeitados; }

private:
    QList<QStringList> verifica(const QStringList& campos);
    QList<QStringList> verificaBanco(const QStringList& campos);
    QList<QStringList> verificaAgencia(const QStringList& campos);
    void rejeita(const QString& estab, const QString& ocorrencia, const QString& conteudo);

    QString m_dataCarga;
    QSet<QString> m_chaves;
    QSet<QString> m_estabRejeitados;
    QSet<QString> m_profCarga;
    QStringList m_relatorio;
    QString m_tabela;
    QString m_chaveAnterior;
    QStringList m_pendente;  // the open bank or agency run
    int m_linha = 0;  // lines checked in the current file
    int m_recusadas = 0;
    int m_linhaPendente = 0;
    int m_linhaRegistro = 0;
};

// The report's lines: entries sorted without regard to case, the two
// first forms laid out in columns with the establishment's code and name
// (`nomes`: id -> {KUVE, NOME_FANTA} of the loaded establishments), the
// header first.
QStringList LinhasRelatorio(const QStringList& entradas, const QHash<QString, QStringList>& nomes);

}  // namespace carga

class TCargaBase {
public:
    TCargaBase(TdmMain& dm, TdmConsultas& consultas);

    // The folder the load files are read from (the core module's temporary
    // folder unless set).
    void SetaPastaTemporaria(const QString& pasta);

    // The whole load; `progresso` shows the captions and the gauge. True
    // when the new databases were loaded and their keys and indexes made.
    // A load that would leave no establishment fails: the previous
    // databases stay.
    bool CarregaBase(ProgressSink* progresso);

    // Why the load failed (empty after a success).
    QString Erro() const { return m_erro; }
    // What a load that succeeded has to tell: how many lines it refused and
    // the report that lists them (empty when it refused none).
    QString Aviso() const { return m_aviso; }

private:
    struct Nacional;
    bool guardaNacionais(QList<Nacional>& nacionais);
    bool restauraNacionais(const QList<Nacional>& nacionais);
    bool coletaChaves(carga::Verificador& verificador);
    bool carregaArquivos(carga::Verificador& verificador, ProgressSink* progresso, QStringList& carregados);
    bool reparos();
    // Writes the report (deleting an earlier one); answers its full name,
    // empty when there was nothing to report or it could not be written.
    QString escreveRelatorio(const QStringList& entradas);
    void falhou(const QString& texto);

    TdmMain& m_dm;
    TdmConsultas& m_consultas;
    QString m_pasta;
    QString m_erro;
    QString m_aviso;
};
