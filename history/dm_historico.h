#pragma once
// TdmHistorico: the history database's data module. Here: the deleted-key
// journal LMORV042, which keeps the keys of register rows deleted from the
// main database since the last competence close. Each journal call is a short
// write transaction of its own on the history database, so what it records
// stays recorded whatever the caller's main-database transaction does.
//
// Results, not exceptions: a failing call writes one error-log entry and
// answers false.
#include "platform/db/value.h"

#include <QList>
#include <QString>
#include <QStringList>

class ProgressSink;
class TdmMain;
struct TEstabelecimento;
struct TProfissional;

// One journal entry: a table and up to seven key values in its key order.
struct ChaveExclusao {
    QString tabela;
    QStringList chaves;
    bool operator==(const ChaveExclusao&) const = default;
};

class TdmHistorico {
public:
    // Kinds of RegistraChaveExclusao.
    static constexpr int kRetira = 1;     // withdraw the entry when present
    static constexpr int kRegistra = 3;   // add the entry when absent

    explicit TdmHistorico(TdmMain& dmMain);
    TdmHistorico(const TdmHistorico&) = delete;
    TdmHistorico& operator=(const TdmHistorico&) = delete;

    // The module's text list (filled by the id renumbering).
    QStringList& Lista() { return m_lista; }

    // Kind 3 adds the entry (table, keys) when the journal lacks it, kind 1
    // removes it when present, any other kind writes nothing. Up to seven
    // keys; missing ones are the empty text. False only when the insert or
    // delete failed. Without a connected history database nothing can be
    // recorded: the call logs that and answers true, so that the caller's
    // deletion is not prevented.
    bool RegistraChaveExclusao(int tipo, const QString& tabela, const QStringList& chaves);

    // Journals every key of a whole establishment (its row, every element of
    // its lists, and its dialysis, chemotherapy, haemotherapy and bond rows
    // as stored now in the main database), one entry at a time. Always true:
    // an entry that could not be written does not stop the deletion.
    bool RegistraExclusaoEstabelecimento(const TEstabelecimento& estabelecimento);
    // Journals the professional's row and each of his bonds; answers the
    // answer of the last entry.
    bool RegistraExclusaoProfissional(const TProfissional& profissional);

    // The entries of a whole establishment in journal order; the rows of
    // LMORV012, LMORV013, LMORV027 and LMORV021 are read from the main
    // database. False when that read failed (the entries from the record are
    // still answered).
    bool ChavesEstabelecimento(const TEstabelecimento& estabelecimento, QList<ChaveExclusao>& chaves);

    // Renumbers an establishment in every row version, open or ended, of the
    // history tables that carry its id (and in the central-unit reference of
    // mobile units). One statement per table, all in the history write
    // transaction (joined when active): committed when every statement ran,
    // rolled back otherwise. A failing statement is logged and the rest
    // still run. The deleted-key journal keeps the former id.
    bool TrocaUnidadeId(const QString& anterior, const QString& nova);

    // ---- synchronisation (dm_historico_sincroniza.cpp) ----------------------------
    // Prepares the history database: on a register without establishments
    // rebuilds both databases' keys and indexes; copies the domain tables
    // the history database lacks (and the rows of NMORV018/NMORV019 it
    // lacks); when the main database holds establishments and the history
    // database none, copies every register table as open versions of the
    // open competence of KUVEHIST (or, with none, of the month before).
    bool SincronizaHistorico(ProgressSink* progresso);
    bool CopiaTabelasDominio(ProgressSink* progresso);
    bool CopiaBaseParaHistorico(ProgressSink* progresso, const QString& competencia);
    // The domain tables the synchronisation copies, in order.
    static QStringList TabelasDominio();

private:
    bool leChavesGravadas(const QString& unidadeId, QList<ChaveExclusao>& chaves);
    // Copies the rows of a main table into its history twin: `colunas`
    // from the main table, then `carimbos` into `colunasCarimbo`. With
    // `soFaltantes` only rows whose key the history table lacks; with
    // `primeiroPorChave` only the first row of each value of the first
    // column (in `ordem`).
    void copiaTabela(const QString& tabela, const QStringList& colunas, const QStringList& colunasCarimbo,
                     const QList<db::Value>& carimbos, const QString& ordem, bool soFaltantes, bool primeiroPorChave);

    TdmMain& m_dm;
    QStringList m_lista;
};
