#pragma once
// Element records of the establishment's nationally granted entries:
// qualifications, contract rules, incentives, adhesions, management and goals,
// unit subtypes, the managing municipality's qualifications and evaluations.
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

// Qualification granted nationally (descriptions from NMORV051). Table LMORV045.
struct THabilitacao {
    QString unidade_id;
    QString cod_habilitacao;  // column co_habilitacao
    QString ds_habilitacao;  // derived
    QString tp_habilitacao;  // derived
    QString cmpt_i;  // "MM/YYYY"; column cmpt_inicial; first competence
    QString cmpt_f;  // "MM/YYYY"; column cmpt_final; last competence
    QString qt_leitos;
    QString nu_portaria;  // ordinance
    QString dt_lancamento;  // date entered
    QString vigencia_ini;  // derived
    QString vigencia_fim;  // derived
    QString data_atu;
    QString usuario;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;

    bool operator==(const THabilitacao&) const = default;
};

// Contract rule (descriptions from NMORV052). Table LMORV046.
struct TRegraContratual {
    QString unidade_id;
    QString cod_regra;  // column co_regra
    QString nom_regra;  // derived; ds_regra of NMORV052
    QString tp_regra;  // derived
    QString cmpt_i;  // "MM/YYYY"; column cmpt_inicial
    QString cmpt_f;  // "MM/YYYY"; column cmpt_final
    QString nu_portaria;
    QString dt_lancamento;
    QString vigencia_ini;  // derived
    QString vigencia_fim;  // derived
    QString data_atu;
    QString usuario;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;

    bool operator==(const TRegraContratual&) const = default;
};

// Incentive (descriptions from NMORV059); codes beginning "81" are
// non-network, "82" network. Table LMORV053.
struct TIncentivos {
    QString unidade_id;
    QString cod_IntegraPuv;  // column co_integrapuv
    QString nom_IntegraPuv;  // derived; ds_IntegraPuv of NMORV059
    QString tp_IntegraPuv;  // derived
    QString cmpt_i;  // "MM/YYYY"; column cmpt_inicial
    QString cmpt_f;  // "MM/YYYY"; column cmpt_final
    QString nu_portaria;
    QString dt_lancamento;
    QString vigencia_ini;  // derived
    QString vigencia_fim;  // derived
    QString nu_leitos;
    QString data_atu;
    QString usuario;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;

    bool operator==(const TIncentivos&) const = default;
};

// Adhesion (descriptions from NMORV069). Table LMORV072.
struct TAdesao {
    QString unidade_id;
    QString cod_Adesao;  // column co_adesao
    QString nom_Adesao;  // derived; ds_adesao of NMORV069
    QString tp_Adesao;  // derived
    QString cmpt_i;  // "MM/YYYY"; column cmpt_inicial
    QString cmpt_f;  // "MM/YYYY"; column cmpt_final
    QString nu_portaria;
    QString dt_lancamento;
    QString data_atu;
    QString usuario;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;

    bool operator==(const TAdesao&) const = default;
};

// Management-and-goals entry (descriptions from NMORV054). Table LMORV051.
struct TGestaoMetas {
    QString unidade_id;
    QString cod_gestao;  // column co_gestao
    QString nom_gestao;  // derived; ds_gestao of NMORV054
    QString tp_gestao;  // derived
    QString cmpt_i;  // "MM/YYYY"; column cmpt_inicial
    QString cmpt_f;  // "MM/YYYY"; column cmpt_final
    QString nu_portaria;
    QString dt_lancamento;
    QString vigencia_ini;  // derived
    QString vigencia_fim;  // derived
    QString data_atu;
    QString usuario;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;

    bool operator==(const TGestaoMetas&) const = default;
};

// Subtype of the establishment type. Table LMORV052.
struct TSubTipoUnidade {
    QString unidade_id;
    QString tp_unid_id;
    QString cd_subtipo;
    QString ds_subtipo;  // derived
    QString data_atu;
    QString usuario;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;

    bool operator==(const TSubTipoUnidade&) const = default;
};

// Qualification of the managing municipality (national table, read only). Table NMORV065.
struct THabilitacaoMunicipio {
    QString cod_mun;
    QString tp_hab_municipio;
    QString cmpt_inicio;  // "MM/YYYY"
    QString cmpt_fim;  // "MM/YYYY"

    bool operator==(const THabilitacaoMunicipio&) const = default;
};

// Evaluation and classification. Table LMORV091.
struct TAvaliacao {
    QString unidade_id;
    QString co_avaliacao;
    QString co_classificacao;
    QString dt_avaliacao;
    QString data_atu;
    QString usuario;
    QString ds_avaliacao;  // derived
    QString ds_classificacao;  // derived
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    bool lInfoBd = false;  // the reader leaves it False

    bool operator==(const TAvaliacao&) const = default;
};

namespace fields {
template <>
const Table& tableOf<THabilitacao>();
template <>
const Table& tableOf<TRegraContratual>();
template <>
const Table& tableOf<TIncentivos>();
template <>
const Table& tableOf<TAdesao>();
template <>
const Table& tableOf<TGestaoMetas>();
template <>
const Table& tableOf<TSubTipoUnidade>();
template <>
const Table& tableOf<THabilitacaoMunicipio>();
template <>
const Table& tableOf<TAvaliacao>();
}  // namespace fields
