#pragma once
// Element records of the establishment's mental-health lists: therapeutic
// residences and their staff, shelter units, psychosocial-care structures and
// residential-regime modules, with the municipalities they serve.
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

// Therapeutic residence. Table LMORV039.
struct TResidenciaTerapeutica {
    QString unidade_id;
    QString sq_residencia;  // sequence
    QString nm_referencia;
    QString nu_residencia;
    QString ds_logradouro;
    QString ds_complemento;
    QString nu_logradouro;
    QString ds_bairro;
    QString cod_mun;
    QString co_cep;
    QString co_ddd;
    QString nu_telefone;
    QString tp_srt;  // residence kind
    QString nu_cuidadores;  // carers
    QString nu_capacidade_masc;
    QString nu_capacidade_fem;
    QString prof_id;  // responsible professional
    QString nm_responsavel;  // column nome_prof
    QString cpf_prof;
    QString cod_jux;  // health-card number
    QString cod_cbo;
    QString ds_cbo;  // derived; code - description
    QString ind_vinc;  // bond
    QString tp_puv_nao_puv;
    QString no_email;
    QString Telefone;
    QString cg_horas;  // derived; bond hours of the responsible professional
    QString St_Parceria_Ong;  // partnership with an NGO
    QString nu_cnpj_ong;
    QString no_ong;  // derived
    QString dt_ativacao;
    QString dt_desativacao;
    QString data_atu;
    QString usuario;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    bool lInfoBd = false;

    bool operator==(const TResidenciaTerapeutica&) const = default;
};

// Staff member of a therapeutic residence. Table LMORV047.
struct TProfResTerap {
    QString unidade_id;
    QString sq_residencia;
    QString nm_referencia;
    QString prof_id;
    QString cod_cbo;
    QString ind_vinc;
    QString tp_puv_nao_puv;
    QString ds_cbo;  // derived
    QString cpf_prof;
    QString cod_jux;
    QString nome_prof;
    QString usuario;
    QString data_atu;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    bool lInfoBd = false;

    bool operator==(const TProfResTerap&) const = default;
};

// Shelter unit. Table LMORV082.
struct TUnidadeAcolhimento {
    QString unidade_id;
    QString sq_acolhimento;
    QString no_acolhimento;
    QString nu_acolhimento;
    QString tp_acolhimento;
    QString no_logradouro;
    QString ds_complemento;
    QString nu_logradouro;
    QString no_bairro;
    QString co_municipio;
    QString co_cep;
    QString co_ddd;
    QString nu_telefone;
    QString tp_estrutura;
    QString st_parceria_ong;
    QString nu_cnpj_ong;
    QString no_ong;  // derived
    QString nu_vagas;  // places
    QString dt_ativacao;
    QString dt_desativacao;
    QString co_profissional_puv;  // responsible professional
    QString co_cbo;
    QString tp_puv_nao_puv;
    QString ind_vinculacao;
    QString nome_prof;
    QString cpf_prof;
    QString cod_jux;
    QString no_email;
    QString Telefone;
    QString cg_horas;  // derived
    QString ds_cbo;  // derived; code - description
    QString co_kuve_referencia;  // reference establishment
    QString nome_fanta_referencia;  // derived
    QString st_unidade_regional;
    QString data_atu;
    QString usuario;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    bool lInfoBd = false;

    bool operator==(const TUnidadeAcolhimento&) const = default;
};

// Municipality served by a shelter unit. Table LMORV083.
struct TUnidRegional_Unid_Acol {
    QString unidade_id;
    QString sq_acolhimento;
    QString no_acolhimento;
    QString co_municipio;
    QString data_atu;
    QString usuario;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    bool lInfoBd = false;

    bool operator==(const TUnidRegional_Unid_Acol&) const = default;
};

// Municipality served by a psychosocial-care structure; kept inside it. Table LMORV085.
struct TUnidRegional_Aten_Psico {
    QString unidade_id;
    QString co_municipio;
    QString data_atu;
    QString usuario;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    bool lInfoBd = false;

    bool operator==(const TUnidRegional_Aten_Psico&) const = default;
};

// Psychosocial-care structure, with the municipalities it serves. Table LMORV084.
struct TAtencaoPsicossocial {
    QString unidade_id;
    QString tp_estrutura;
    QString st_parceria_ong;
    QString nu_cnpj_ong;
    QString no_ong;  // derived
    QString nu_vagas_acol_notur;  // night places
    QString co_profissional_puv;
    QString co_cbo;
    QString tp_puv_nao_puv;
    QString ind_vinculacao;
    QString nome_prof;
    QString cpf_prof;
    QString cod_jux;
    QString no_email;
    QString Telefone;
    QString cg_horas;  // derived
    QString ds_cbo;  // derived
    QString co_kuve_referencia;
    QString nome_fanta_referencia;  // derived
    QString st_unidade_regional;
    QString data_atu;
    QString usuario;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    QList<TUnidRegional_Aten_Psico> unidades_regionais;
    bool lInfoBd = false;

    bool operator==(const TAtencaoPsicossocial&) const = default;
};

// Municipality served by a residential-regime module; kept inside it. Table LMORV087.
struct TUnidRegional_RegimeResid {
    QString unidade_id;
    QString co_municipio;
    QString data_atu;
    QString usuario;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    bool lInfoBd = false;

    bool operator==(const TUnidRegional_RegimeResid&) const = default;
};

// Residential-regime module, with the municipalities it serves. The reference
// centre's trade name and its professional's data come from NMORV088. Table LMORV086.
struct TRegimeResidencial {
    QString unidade_id;
    QString tp_modulo;
    QString nu_vagas_existentes;
    QString nu_vagas_puv;
    QString dt_ativacao;
    QString dt_desativacao;
    QString co_profissional_puv;
    QString co_cbo;
    QString tp_puv_nao_puv;
    QString ind_vinculacao;
    QString nome_prof;
    QString cpf_prof;
    QString cod_jux;
    QString no_email;
    QString Telefone;
    QString cg_horas;  // derived
    QString ds_cbo;  // derived; code - description
    QString co_kuve_caps_ref;  // reference psychosocial centre
    QString nome_fanta_caps_ref;  // derived
    QString co_prof_puv_caps_ref;
    QString co_cbo_caps_ref;
    QString tp_puv_nao_puv_caps_ref;
    QString ind_vinculacao_caps_ref;
    QString no_profissional_caps_ref;  // derived
    QString co_cpf_caps_ref;  // derived
    QString co_jux_caps_ref;  // derived
    QString no_email_caps_ref;  // derived
    QString nu_telefone_caps_ref;  // derived
    QString ch_total_caps_ref;  // derived
    QString ds_cbo_caps_ref;
    QString co_kuve_unid_basica_ref;  // reference basic unit
    QString nome_fanta_unid_basica_ref;  // derived
    QString co_kuve_hosp_geral_ref;  // reference general hospital
    QString nome_fanta_hosp_geral_ref;  // derived
    QString st_unidade_regional;
    QString data_atu;
    QString usuario;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    QList<TUnidRegional_RegimeResid> unidades_regionais;
    bool lInfoBd = false;

    bool operator==(const TRegimeResidencial&) const = default;
};

namespace fields {
template <>
const Table& tableOf<TResidenciaTerapeutica>();
template <>
const Table& tableOf<TProfResTerap>();
template <>
const Table& tableOf<TUnidadeAcolhimento>();
template <>
const Table& tableOf<TUnidRegional_Unid_Acol>();
template <>
const Table& tableOf<TUnidRegional_Aten_Psico>();
template <>
const Table& tableOf<TAtencaoPsicossocial>();
template <>
const Table& tableOf<TUnidRegional_RegimeResid>();
template <>
const Table& tableOf<TRegimeResidencial>();
}  // namespace fields
