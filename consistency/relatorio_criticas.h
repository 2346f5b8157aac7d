#pragma once
// The findings report: the stored findings joined with their establishment,
// its managing municipality and their message, grouped by establishment and
// module, with an optional summary of the register's statuses. Previewed in
// the report preview dialog; tests replace the preview.
#include "foundation/types/consistencia_records.h"
#include "foundation/types/report_records.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace report {
class Report;
}

namespace consiste {

class Contexto;

// Which findings a report lists: by module ("TODOS", "MOD_BAS" with an
// establishment and optionally a team key, "MOD_PROF" with a professional),
// narrowed by lists of codes, establishments and modules (empty: any).
struct FiltroRelatorio {
    QString modulo = QStringLiteral("TODOS");
    QString unidadeId;
    QString profId;
    QString chaveEquipe;
    QStringList codigos;
    QStringList unidades;
    QStringList modulos;
    QStringList municipios;  // managing municipalities (codmungest) of the establishments
    bool advertencias = false;  // the stored warnings instead of the findings
};

struct LinhaRelatorioCriticas {
    QString nomeMun, unidadeId, nomeFanta, nomeMod, identifica, campo, mensagem, kuve, ocorrencia;
};

// What the page header and summary show besides the rows.
struct CabecalhoRelatorio {
    QString cabecalho = QStringLiteral("RELATÓRIOS DE OCORRÊNCIAS");  // the heading
    QString titulo;        // first sub-heading
    QString subtitulo;     // second sub-heading
    QString gestor;        // the manager's name
    QString linha1, linha2;  // the two lines that name the issuing bodies
    bool resumo = false;
    TInfoRl totais;
};

// Computed columns.
QString DescricaoModulo(const QString& modulo);

// Lays the report out (Letter portrait); the caller prepares it.
std::unique_ptr<report::Report> MontaRelatorioCriticas(const QList<LinhaRelatorioCriticas>& linhas,
                                                      const CabecalhoRelatorio& cabecalho);

// Reads, lays out and previews a findings report, waiting until the preview
// closes. A filter the query cannot serve shows "Não Abriu Consulta do
// Relatório" and previews the empty report.
void RelatorioCriticas(Contexto& ctx, const FiltroRelatorio& filtro, const QString& titulo,
                       const QString& subtitulo, bool resumo);

// The report of one module: "MOD_BAS" an establishment's findings, "MOD_PROF"
// a professional's, "TODOS" all of them with the summary (and the progress
// window while it is prepared).
void RelatorioCriticasModulo(Contexto& ctx, const QString& modulo, const QString& unidadeId, const QString& profId,
                             const QString& titulo, const QString& subtitulo);
// The findings of one establishment's team (its key in `status`).
void RelatorioCriticasEquipe(Contexto& ctx, const QString& modulo, const QString& unidadeId,
                             const QString& chaveEquipe, const QString& titulo, const QString& subtitulo);

// All findings narrowed by the lists of `filtro` (its module is not used),
// with the summary and the progress window.
void RelatorioCriticasFiltro(Contexto& ctx, FiltroRelatorio filtro, const QString& titulo, const QString& subtitulo);

// What the consistency dialog asks to print once it has closed: the request
// (Tipo 4 by module, 2 by filter) and, for the filtered report, the lists
// that narrow it (TImpressao.Selecao stays empty: a filter is never text).
struct PedidoRelatorio {
    TImpressao impressao;
    FiltroRelatorio filtro;
};
// Carries out a request: nothing unless Imprimir; Tipo 4 the report of the
// module (Selecao, Parametro1, Parametro2, Titulo, Subtitulo), Tipo 2 the
// filtered report (the lists, Parametro1 as heading, Subtitulo); other
// kinds nothing.
void ImprimeRelatorioPedido(Contexto& ctx, const PedidoRelatorio& pedido);

// Test hook: receives the prepared report instead of the preview dialog.
using PrevisualizacaoRelatorio = std::function<void(report::Report&)>;
void setPrevisualizacaoRelatorio(PrevisualizacaoRelatorio previsualizacao);

}  // namespace consiste
