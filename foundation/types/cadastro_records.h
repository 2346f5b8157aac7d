#pragma once
// Bank, bank branch and municipality rows.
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

// Bank. Table LMORV023.
struct TBanco {
    QString cod_banco;
    QString descricao;
    QString data_atu;
    QString texto_4;  // not stored
    QString texto_5;  // not stored
    QString texto_6;  // not stored

    bool operator==(const TBanco&) const = default;
};

// Bank branch. Table LMORV024.
struct TAgencia {
    QString num_agen;
    QString nome_agenc;
    QString uf_agenc;
    QString sigla_uf;  // derived; state abbreviation
    QString cod_banco;
    QString data_atu;
    QString texto_7;  // not stored
    QString texto_8;  // not stored
    QString texto_9;  // not stored

    bool operator==(const TAgencia&) const = default;
};

// Municipality of the national table. Table NMORV005.
struct TMunicipio {
    QString cod_mun;
    QString nome_mun;
    QString uf;
    QString tp_cadastro;
    QString tp_pacto;
    QString tp_envia;
    QString tp_envia_kuve;
    QString tp_cib_zog;
    QString tp_pleno_origem;
    QString cmpt_ini_pacto;
    QString cmpt_fim_pacto;
    QString cmpt_ini_cib_zog;
    QString cmpt_fim_cib_zog;
    QString tp_mac;
    QString populacao;
    QString densidade_demog;
    QString cmpt_ini_mac;
    QString cmpt_ult_base_env;

    bool operator==(const TMunicipio&) const = default;
};

namespace fields {
template <>
const Table& tableOf<TBanco>();
template <>
const Table& tableOf<TAgencia>();
template <>
const Table& tableOf<TMunicipio>();
}  // namespace fields
