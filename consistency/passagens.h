#pragma once
// The full passes: the consistency of every establishment and professional
// of a selection, and the warning runs over every establishment and
// professional (or those of one municipality or one establishment).
//
// A pass runs on the modules of the call (one Contexto, its connections,
// the catalogue check and the installation lists read once), never on a
// module set per record. It walks its selection through a cursor on a
// read transaction of its own, which no lookup of the rules or of the
// record loaders commits or restarts, and reads one record at a time, so
// memory does not grow with the base. Every record checked is stored at
// once; a record being checked is always finished.
//
// Progress goes to a ProgressSink (nullptr: nothing shown): the gauge, the
// remaining-time text, the summary lines. The sink's cancel is read after
// every record; a cancelled pass answers Cancelada and keeps what it stored.
//
// The filter is codes and ids, bound as parameters: never SQL text.
#include "consistency/armazem_criticas.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class ProgressSink;

namespace consiste {

class Contexto;
struct ListasCpf;

// Which records a pass takes.
struct FiltroPassagem {
    // Consistency passes only ("pending" is statusmov "1" or "7"):
    //   0 pending; 1 pending with (establishments) or bonded to an
    //   establishment with (professionals) care agreement "01"; 2 pending
    //   without it; 3 all. The warning passes ignore it (they take all).
    int modo = 0;
    // Municipality codes (codmungest): establishments managed by one of them,
    // professionals with a bond at such an establishment. Empty: all.
    QStringList municipios;
    // Establishment ids (unidade_id): those establishments, professionals
    // with a bond at one of them. Empty: all. Disabled establishments
    // (cd_motivo_desab filled) are never taken.
    QStringList estabelecimentos;

    // Whether the pass takes every record of the base: no place named and,
    // for a consistency pass, mode 3. Only such a pass, once it has gone
    // through its selection, also removes the rows of records no pass can
    // check (the first complete pass after an upgrade or a restore clears
    // every finding of the earlier version this way).
    bool todaBase(bool consistencia) const
    {
        return municipios.isEmpty() && estabelecimentos.isEmpty() && (!consistencia || modo == 3);
    }
};

// What the consistency dialog asked for ("Completa", "Só Estabelecimentos",
// "Só Profissionais").
struct OpcoesConsistencia {
    bool estabelecimentos = true;
    bool profissionais = true;
    // The establishment rule pass (regras::PassagemDaBiblioteca() in the
    // library); without it the establishment part refuses and fails.
    RegrasEstabelecimento regras;
};

// How one pass ended.
enum class FimPassagem {
    Completa,   // went through its whole selection
    Vazia,      // nothing was selected
    Cancelada,  // the sink asked to stop; what was stored stays
    Falhou,     // a message was shown (see `erro`); what was stored stays
};

struct ResultadoPassagem {
    FimPassagem fim = FimPassagem::Vazia;
    int cadastrados = 0;  // registered total ("Cadastrados")
    int aConsistir = 0;   // the selection's count (the gauge's maximum)
    int consistidos = 0;  // records checked (or stepped over) so far
    QStringList resumo;   // the summary lines last shown
    QString duracao;      // the start-and-duration text last built (consistency passes)
    QString erro;         // the message shown when the pass failed
    bool completa() const { return fim == FimPassagem::Completa; }
};

// The start-and-duration text of a pass that started at `inicio`, at
// `agora`: "Início:" + date and time + the duration, in true whole hours
// however long it ran (minutes and seconds only under one hour).
QString TextoDuracao(const QDateTime& inicio, const QDateTime& agora = QDateTime::currentDateTime());

// ---- consistency ----------------------------------------------------------------------
// Every pass replaces the findings of the records it checks, one record at
// a time, and of no other: a pass restricted to a municipality, to
// establishments or to a mode, or cancelled part-way, leaves every other
// record's findings and statusmov as they were.
//
// Checks and stores every establishment of the filter: its own findings
// (not its professionals') are deleted, then ConsisteEGravaEstabelecimento
// (modo 0, no team). An establishment with a failed team turns to "1"
// first and is taken as pending.
ResultadoPassagem ConsisteTodosEstabelecimentos(Contexto& ctx, const FiltroPassagem& filtro, const QDateTime& inicio,
                                                const RegrasEstabelecimento& regras, ProgressSink* progresso);
// Checks and stores every professional of the filter, replacing his
// "MOD_PROF" findings (ConsisteEGravaProfissional, modo 0). A
// professional with an empty name is checked as well; the pass goes on.
ResultadoPassagem ConsisteTodosProfissionais(Contexto& ctx, const FiltroPassagem& filtro, const QDateTime& inicio,
                                             ProgressSink* progresso, const ListasCpf* listas = nullptr);

struct ResultadoConsistencia {
    ResultadoPassagem estabelecimentos, profissionais;
    bool rodouEstabelecimentos = false, rodouProfissionais = false;
    // Both parts ran and went through their selections (a base without any
    // professional counts as done for them): the run may write the
    // complete-consistency marker.
    bool sucesso = false;
    bool cancelada = false;
    QString duracao;  // DuracaoUltimaExecucao: the report's second heading
};
// The dialog's "Iniciar" over all or one municipality: the establishment
// pass, the professional pass, then the base-wide checks. Writes no marker
// (the dialog decides).
ResultadoConsistencia PassagemConsistencia(Contexto& ctx, const FiltroPassagem& filtro, const OpcoesConsistencia& opcoes,
                                           ProgressSink* progresso, const QDateTime& inicio = QDateTime::currentDateTime());

// ---- warnings --------------------------------------------------------------------------
// As the consistency passes, each record's warnings are replaced when it is
// checked, and no other's.
//
// Replaces the warnings of every active establishment of the filter (its
// own, not its professionals'). Never changes a statusmov.
ResultadoPassagem AdverteEstabelecimentos(Contexto& ctx, const FiltroPassagem& filtro, ProgressSink* progresso);
// Replaces the "MOD_PROF" warnings of every professional of the filter; an
// empty name does not end the pass.
ResultadoPassagem AdverteProfissionais(Contexto& ctx, const FiltroPassagem& filtro, ProgressSink* progresso);

struct ResultadoAdvertencia {
    ResultadoPassagem estabelecimentos, profissionais;
    bool sucesso = false;    // both passes complete (no professional at all counts as complete)
    bool cancelada = false;
    bool marcaGravada = false;  // the complete-warning marker was written by this run
};
// The warning dialog's "Iniciar": both passes, then, when they took the
// whole base and both succeeded, the complete-warning marker if it is
// missing ("Problemas na Atualização da Tabela de Versões de Advertência"
// when it cannot be written). A run of one municipality or establishment
// writes no marker: the other records were not warned.
ResultadoAdvertencia PassagemAdvertencia(Contexto& ctx, const FiltroPassagem& filtro, ProgressSink* progresso);

}  // namespace consiste
