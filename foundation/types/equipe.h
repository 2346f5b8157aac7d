#pragma once
// A health team with its members, their care and hours entries, and its links.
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

// Complementary-care establishment of a team member. Table LMORV044.
struct TKuveAtendCompProf {
    QString cod_mun;
    QString cod_area;
    QString seq_equipe;
    QString prof_id;
    QString kuve_atendcomp;
    QString data_atu;
    QString usuario;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    bool lInfoBd = false;

    bool operator==(const TKuveAtendCompProf&) const = default;
};

// Differentiated-hours entry of a team member. Table LMORV043.
struct TKuveCHDiferenciada {
    QString cod_mun;
    QString cod_area;
    QString seq_equipe;
    QString prof_id;
    QString tp_chdifer;  // kind "01".."09"
    QString seq_chdifer;
    QString kuve_chdifer;
    QString cghoraoutr;
    QString data_atu;
    QString usuario;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    bool lInfoBd = false;

    bool operator==(const TKuveCHDiferenciada&) const = default;
};

// Team member (LMORV038 joined with the professional). Table LMORV038.
struct TProfEquipe {
    QString cod_mun;
    QString cod_area;
    QString seq_equipe;
    QString unidade_id;
    QString prof_id;
    QString nm_profissional;  // column nome_prof
    QString cpf_prof;
    QString juxprof;  // health-card number
    QString cod_cbo;
    QString ds_cbo;  // derived
    QString ind_vinc;
    QString tp_puv_nao_puv;
    QString cg_horaamb;
    QString cghorahosp;
    QString cghoraoutr;
    QString fl_equipeminima;
    QString microarea;
    QString co_mun_atuacao;
    QString kuve_outraequipe;  // the member's other team
    QString cod_mun_outraequipe;
    QString cod_area_outraequipe;
    QString prof_id_ch_compl;  // the professional who complements the hours
    QString cpf_prof_ch_compl;
    QString nome_prof_ch_compl;
    QString cod_cbo_ch_compl;
    QString ds_cbo_ch_compl;
    QString dt_entrada;
    QString dt_desligamento;
    QString kuve_atendcomp1;  // first three complementary-care establishments
    QString kuve_atendcomp2;
    QString kuve_atendcomp3;
    QString kuve1chdifer_sistpenit;  // differentiated-hours slots
    QString kuve1chdifer_hpp;
    QString choutroschdifer_resmed;
    QString chdifer_ResMedFam;
    QString chdifer_ResMult;
    QString chdifer_RedeUrgencia;
    QString chdifer_EspecSaudeFam;
    QString chdifer_EducPermanente;
    QString chdifer_ApoioMatricial;
    QString st_residente;  // "1" medical residency, else "2"
    QString st_programa_a;  // "1" when the CPF is in the national programme list A, else "2"
    QString st_programa_b;
    QString co_mun_programa_a;
    QString co_mun_programa_b;
    QString data_atu;
    QString usuario;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    QList<TKuveAtendCompProf> atend_comp;
    QList<TKuveCHDiferenciada> ch_diferenciada;
    bool lInfoBd = false;

    bool operator==(const TProfEquipe&) const = default;
};

// Segment of a team; nothing fills or reads it.
struct TEquipesSegmento {
    QString texto_1;  // not stored
    QString texto_2;  // not stored
    QString texto_3;  // not stored
    QString texto_4;  // not stored
    QString texto_5;  // not stored

    bool operator==(const TEquipesSegmento&) const = default;
};

// Link of a support team to a family-health team. Table LMORV059.
struct TVincWIB_KIRT {
    QString cod_mun;
    QString cod_area;
    QString seq_equipe;
    QString cod_mun_WIB;
    QString cod_area_WIB;
    QString seq_equipe_WIB;
    QString sequencial;
    QString unidade_id;
    QString tp_equipe_WIB;
    QString ds_equipe;  // derived; team-kind description
    QString kuve_WIB;
    QString nome_fanta_WIB;
    QString ds_area_WIB;
    QString cd_segmento_WIB;
    QString ds_segmento_WIB;
    QString data_atu;
    QString usuario;
    QString texto_17;  // not stored
    QString texto_18;  // not stored
    QString texto_19;  // not stored
    bool lInfoBd = false;  // not set by the reader

    bool operator==(const TVincWIB_KIRT&) const = default;
};

// Municipality served by a team. Table LMORV076.
struct TMunAtendido {
    QString cod_mun;
    QString cod_area;
    QString seq_equipe;
    QString cod_mun_atendido;
    QString data_atu;
    QString usuario;
    QString texto_7;  // not stored
    QString texto_8;  // not stored
    QString texto_9;  // not stored
    bool lInfoBd = false;  // not set by the reader

    bool operator==(const TMunAtendido&) const = default;
};

// Link of a support team to a health-academy establishment. Table LMORV077.
struct TVincKIRT_Acad_Saude {
    QString cod_mun;
    QString cod_area;
    QString seq_equipe;
    QString kuve;  // academy register code
    QString unidade_id;
    QString nome_fanta;  // derived
    QString data_atu;
    QString usuario;
    QString texto_9;  // not stored
    QString texto_10;  // not stored
    QString texto_11;  // not stored
    bool lInfoBd = false;  // not set by the reader

    bool operator==(const TVincKIRT_Acad_Saude&) const = default;
};

// Health team of the establishment with its members and links; the team key
// is cod_mun, cod_area and seq_equipe. Table LMORV037.
struct TEquipe {
    QString cod_mun;
    QString cod_area;
    QString seq_equipe;
    QString ds_area;  // derived
    QString unidade_id;
    QString texto_6;  // not stored
    QString tp_equipe;
    QString ds_equipe;  // derived
    QString co_sub_tipo_equipe;
    QString ds_sub_tipo_equipe;  // derived
    QString nm_referencia;
    QString cd_segmento;
    QString ds_segmento;  // derived
    QString tp_segmento;  // derived
    QString tp_pop_assist_quilomb;  // populations assisted (flags)
    QString tp_pop_assist_assent;
    QString tp_pop_assist_geral;
    QString tp_pop_assist_escola;
    QString tp_pop_assist_Pronasci;
    QString tp_pop_assist_Indigena;
    QString tp_pop_assist_ribeirinha;
    QString tp_pop_assist_situacao_rua;
    QString tp_pop_assist_priv_liberdade;
    QString tp_pop_assist_conflito_lei;
    QString dt_ativacao;
    QString dt_desativacao;
    QString cd_tipo_desativ;  // column cd_tp_desativ
    QString ds_tipo_desativ;  // derived
    QString cd_motivo_desativ;
    QString ds_motivo_desativ;  // derived
    QString co_kuve_uom;  // mobile dental unit
    QString nu_ch_amb_uom;
    QString co_prof_puv_preceptor;
    QString co_kuve_preceptor;
    QString co_equipe;
    QString statusmov;
    QString data_atu;
    QString usuario;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    QList<TProfEquipe> profissionais;
    QList<TEquipesSegmento> segmentos;  // never filled
    QList<TVincWIB_KIRT> vinculos_wib;
    QList<TMunAtendido> municipios_atendidos;
    QList<TVincKIRT_Acad_Saude> academias_saude;
    bool lInfoBd = false;

    bool operator==(const TEquipe&) const = default;
};

namespace fields {
template <>
const Table& tableOf<TKuveAtendCompProf>();
template <>
const Table& tableOf<TKuveCHDiferenciada>();
template <>
const Table& tableOf<TProfEquipe>();
template <>
const Table& tableOf<TEquipesSegmento>();
template <>
const Table& tableOf<TVincWIB_KIRT>();
template <>
const Table& tableOf<TMunAtendido>();
template <>
const Table& tableOf<TVincKIRT_Acad_Saude>();
template <>
const Table& tableOf<TEquipe>();
}  // namespace fields
