#pragma once
// Element records of the establishment's characterisation lists: care types,
// levels of care, installations, services, commissions, equipment, waste,
// referenced services, beds and cooperatives.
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

// Care type provided. Table LMORV006.
struct TAtendimentoPrestado {
    QString unidade_id;
    QString codatprest;  // care type code
    QString dsAtPrest;  // derived
    QString cod_conven;  // agreement code
    QString dsConvenio;  // derived
    QString usuario;
    QString statusmov;
    QString data_atu;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    bool lInfoBd = false;

    bool operator==(const TAtendimentoPrestado&) const = default;
};

// Level of care by programme. Table LMORV007.
struct TGestao {
    QString unidade_id;
    QString cod_prog;  // programme code
    QString dsProg;  // derived
    QString ind_estmun;  // state or municipal management
    QString usuario;
    QString statusmov;
    QString tpAmbHosp;  // derived; outpatient/hospital kind of the programme (tp_prog of NMORV012)
    QString data_atu;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    bool lInfoBd = false;

    bool operator==(const TGestao&) const = default;
};

// Physical or care installation. Table LMORV015.
struct TInstFisAssist {
    QString unidade_id;
    QString cod_instal;  // installation code
    QString codSubTipo;  // derived; installation subtype
    QString descricao;  // derived; code-description
    QString ind_tpinst;  // derived; installation kind "0", "1" or "2"
    QString qtde_inst;  // quantity
    QString num_leitos;  // beds
    QString usuario;
    QString statusmov;
    QString data_atu;
    QString DsTpInst;  // derived; kind description
    QString DsSubTp;  // derived; subtype description
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    bool lInfoBd = false;

    bool operator==(const TInstFisAssist&) const = default;
};

// Support service. Table LMORV009.
struct TSrvApoio {
    QString unidade_id;
    QString codservico;
    QString cod_caract;  // characteristic code
    QString dsServico;  // derived
    QString usuario;
    QString statusmov;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    bool lInfoBd = false;

    bool operator==(const TSrvApoio&) const = default;
};

// Specialised service with its classification. Table LMORV032.
struct TSrvEspecializado {
    QString unidade_id;
    QString codservico;
    QString dsServico;  // derived
    QString cod_caract;
    QString d_amb;  // outpatient "S"/"N"
    QString d_ambpuv;  // outpatient for the public system
    QString d_hosp;  // hospital
    QString d_hosppuv;  // hospital for the public system
    QString cod_class;  // classification code
    QString cnpjcpf;  // CNPJ or CPF of the outside provider
    QString Cod_EndCompl;  // complementary address code
    QString ds_EndCompl;  // derived
    QString usuario;
    QString statusmov;
    QString data_atu;
    QString dsClass;  // derived; classification description
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    QString st_ativo_sn;  // "S"/"N"
    bool lInfoBd = false;

    bool operator==(const TSrvEspecializado&) const = default;
};

// Commission. Table LMORV014.
struct TComissao {
    QString unidade_id;
    QString cod_comis;
    QString dsComissao;  // derived
    QString usuario;
    QString statusmov;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    bool lInfoBd = false;

    bool operator==(const TComissao&) const = default;
};

// Equipment. Table LMORV020.
struct TEquipamento {
    QString unidade_id;
    QString cod_equip;
    QString qtde_exist;  // quantity existing
    QString qtde_uso;  // quantity in use
    QString ind_puv;  // available to the public system "S"/"N"
    QString codTpEquip;  // equipment kind
    QString dsEquipamento;  // derived
    QString dsTpEquipamento;  // derived
    QString usuario;
    QString statusmov;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    bool lInfoBd = false;

    bool operator==(const TEquipamento&) const = default;
};

// Waste handling. Table LMORV008.
struct TRejeito {
    QString unidade_id;
    QString codrejeito;
    QString dsRejeito;  // derived
    QString usuario;
    QString statusmov;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    bool lInfoBd = false;

    bool operator==(const TRejeito&) const = default;
};

// Service an outside provider renders for the chemotherapy, haemotherapy or
// dialysis block; `indservcom` tells which of the three lists holds it. Table LMORV019.
struct TSrvReferenciado {
    QString unidade_id;
    QString codservcom;  // service code
    QString indservcom;  // "1" dialysis, "2" radiotherapy/chemotherapy, "3" haemotherapy
    QString cnpj;  // of the provider
    QString r_social;  // its company name
    QString cod_mun;  // its municipality
    QString dsServico;  // derived
    QString dsMunicipio;  // derived
    QString usuario;
    QString statusmov;
    QString data_atu;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    bool lInfoBd = false;
    int AppIndex = 0;  // position of the row in the form's grid

    bool operator==(const TSrvReferenciado&) const = default;
};

// Bed type and quantities. Table LMORV002.
struct TLeito {
    QString unidade_id;
    QString cod_leito;
    QString codtpleito;  // bed kind
    QString d_altacomp;  // high-complexity flag
    QString qtde_exist;  // beds existing
    QString qtde_puv;  // beds for the public system
    QString dsLeito;  // derived
    QString dsTpLeito;  // derived
    QString usuario;
    QString statusmov;
    QString data_atu;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    bool lInfoBd = false;

    bool operator==(const TLeito&) const = default;
};

// Cooperative. Table LMORV034.
struct TCooperativa {
    QString unidade_id;
    QString coop_id;
    QString cbo;  // occupation code
    QString dsCoop;  // derived
    QString dsCbo;  // derived
    QString usuario;
    QString statusmov;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    bool lInfoBd = false;

    bool operator==(const TCooperativa&) const = default;
};

namespace fields {
template <>
const Table& tableOf<TAtendimentoPrestado>();
template <>
const Table& tableOf<TGestao>();
template <>
const Table& tableOf<TInstFisAssist>();
template <>
const Table& tableOf<TSrvApoio>();
template <>
const Table& tableOf<TSrvEspecializado>();
template <>
const Table& tableOf<TComissao>();
template <>
const Table& tableOf<TEquipamento>();
template <>
const Table& tableOf<TRejeito>();
template <>
const Table& tableOf<TSrvReferenciado>();
template <>
const Table& tableOf<TLeito>();
template <>
const Table& tableOf<TCooperativa>();
}  // namespace fields
