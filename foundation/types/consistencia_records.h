#pragma once
// Consistency findings, warnings and the findings print request.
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

// One consistency finding. Table TRMORV02.
struct TTRMORV02 {
    QString unidade_id;
    QString nome_mod;  // "MOD_BAS", "MOD_PROF" or "MOD_EQUIP"
    QString campo;  // section or field label
    QString status;  // "1", or the team key
    QString ocorrencia;  // 4-digit message code
    QString identifica;  // identification text (60 characters stored)
    QString unidade_no;  // professional id

    bool operator==(const TTRMORV02&) const = default;
};

// A run's list of findings.
struct TArraytrmorv02 {
    QList<TTRMORV02> criticas;  // in the order the rules produced them
    bool tem_criticas = false;  // an establishment or professional finding was added

    bool operator==(const TArraytrmorv02&) const = default;
};

// One warning. Table TRMORV05.
struct TTRMORV05 {
    QString unidade_id;
    QString nome_mod;
    QString campo;
    QString status;  // always "1"
    QString ocorrencia;  // 4-digit warning code
    QString identifica;
    QString unidade_no;

    bool operator==(const TTRMORV05&) const = default;
};

// A rule set's list of warnings; only the flag tells whether warnings exist.
struct TArraytrmorv05 {
    QList<TTRMORV05> advertencias;
    bool tem_advertencias = false;

    bool operator==(const TArraytrmorv05&) const = default;
};

// Print request of the consistency dialog; a new one is empty, 0 and false.
struct TImpressao {
    QString Subtitulo;  // second heading
    QString Selecao;  // "TODOS", "MOD_BAS", "MOD_PROF", or the extra condition of a filtered report
    QString Parametro1;  // establishment id, or the first heading of a filtered report
    QString Parametro2;  // professional id
    QString Titulo;  // first heading
    int Tipo = 0;  // 4 report by module, 2 filtered report
    bool Imprimir = false;  // a report was asked for

    bool operator==(const TImpressao&) const = default;
};

namespace fields {
template <>
const Table& tableOf<TTRMORV02>();
template <>
const Table& tableOf<TArraytrmorv02>();
template <>
const Table& tableOf<TTRMORV05>();
template <>
const Table& tableOf<TArraytrmorv05>();
template <>
const Table& tableOf<TImpressao>();
}  // namespace fields
