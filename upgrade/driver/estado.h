#pragma once
// What the steps of one upgrade share: the databases, where the work files
// go, the version being upgraded, the progress shown, and the lists the
// verification fills while it reads the work files.
#include <QSet>
#include <QString>
#include <QStringList>

class TdmMain;
class ProgressSink;

namespace atualizacao {

// Which database a step works on; the work files' extensions follow it.
enum class Base { Principal, Historico };

struct Estado {
    int indiceVersaoAnterior = -1;
    // Keys of the new main database's banks and agencies: the table name
    // followed by the codes of one row.
    QSet<QString> listaDominios;
    // Establishment ids, professional ids and municipality + segment codes
    // found in the work files (upper case: looked up without regard to case).
    QSet<QString> estabelecimentos;
    QSet<QString> profissionais;
    QSet<QString> segmentos;

    void limpa()
    {
        listaDominios.clear();
        estabelecimentos.clear();
        profissionais.clear();
        segmentos.clear();
    }
};

// True when the key is not among the new database's banks and agencies.
inline bool ForaDoDominio(const Estado& estado, const QString& chave) { return !estado.listaDominios.contains(chave); }

struct Contexto {
    TdmMain& dm;
    ProgressSink* progresso = nullptr;
    QString pasta;  // the work folder, ending with "/"
    Estado& estado;
};

// The work files of a table: the export writes ".KUVE" (".KUVEH" for the
// history database), the verification writes the cleaned ".TMP" (".TMPH").
QString ArquivoTrabalho(const QString& pasta, const QString& tabela, Base base);
QString ArquivoLimpo(const QString& pasta, const QString& tabela, Base base);

// Shows the gauge at n of `total` tables.
void MostraProgresso(ProgressSink* progresso, int n, int total);

}  // namespace atualizacao
