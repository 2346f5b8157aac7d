#pragma once
// Parameters of a movement-archive export and exclusion-log entries.
//
// Texts hold the value as its column holds it, trimmed: codes and quantities as
// digits, flags "S"/"N" or "1"/"2", dates "dd/mm/yyyy", competences "YYYYMM"
// unless a field's table entry says "MM/YYYY". An empty text is "not filled".
// cmpt_ini, cmpt_fim and dt_hist are the history interval of a row, filled
// only when a history competence is selected; lInfoBd is True on elements
// read from the database.

#include "foundation/types/field_table.h"

#include <QList>
#include <QString>
#include <QStringList>

// Parameters and results of one export of the movement archive.
struct TInfoExport {
    QString ds_gestor;  // destination name ("VENTRIX" names the national level)
    QString tp_selecao;  // destination level "0".."9", or "G", "E", "M"
    QString tp_statusmov;  // selection mode: "0" movement only, "1" all but not approved, "2" by update date
    QString fl_opcao;  // count rule: "M" movement, "S" selection, "T" all
    QString texto_5;  // option passed to the protocol, unused
    QString texto_6;  // management filter "1", "2", "3", "12", "13", "23" or empty
    QString unidade_id;  // selection codes, one per line (establishment ids in this edition)
    QString dt_inicial;  // update-date range
    QString dt_final;
    QString pasta_exportacao;  // folder that receives the archive
    QString texto_11;  // out: archive name without extension
    QString texto_12;  // out: full name of the saved protocol
    QString texto_13;  // out: archive extension ".bck"
    QString texto_14;  // unused
    QString texto_15;  // unused
    int valor_1 = 0;  // out: 0 nothing exported, 1 archive built, 3 failure
    int valor_2 = 0;  // out: no-data reason 1..6, or 0
    int valor_3 = 0;  // out: establishments selected, -1 after a failed selection

    bool operator==(const TInfoExport&) const = default;
};

// One exclusion-log entry; also one deleted key of a save. Table LMORV035.
struct TInfoExclusao {
    QString no_tabela;
    QString comp_chv1;  // key parts of the deleted row
    QString comp_chv2;
    QString comp_chv3;
    QString comp_chv4;
    QString comp_chv5;
    QString comp_chv6;
    QString comp_chv7;
    QString no_manten;
    QString no_prof;
    QString no_estab;
    QString cod_mun;
    QString unidade_id;
    QString texto_14;  // register code whose every establishment id is deleted
    QString competencia;

    bool operator==(const TInfoExclusao&) const = default;
};

namespace fields {
template <>
const Table& tableOf<TInfoExport>();
template <>
const Table& tableOf<TInfoExclusao>();
}  // namespace fields
