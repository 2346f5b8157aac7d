#pragma once
// Element records of the establishment's administrative lists: maintaining
// entity, contracts, bank accounts, infrastructure, legal representatives,
// complementary addresses, telehealth points, partner organisations,
// regulation centrals, mobile units, villages and contract history.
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

// Maintaining entity (read only in this edition). Table LMORV005.
struct TMantenedora {
    QString cnpj_mant;
    QString cnpj_mant_novo;  // key to write; equals cnpj_mant after loading
    QString cod_banco;
    QString num_agenc;  // bank branch
    QString r_social;
    QString ir;  // tax retention
    QString logradouro;
    QString numero;
    QString complement;
    QString bairro;
    QString cod_cep;
    QString reg;  // region
    QString telefone;
    QString conta_cc;  // bank account
    QString st_fms_fes;  // health-fund status
    QString nu_cnpj_fms_fes;  // health-fund CNPJ
    QString usuario;
    QString data_atu;
    QString status_mov;
    QString cod_Mun;
    QString Nome_Mun;  // derived
    QString co_natureza_jur;
    QString NmUsuarioEmUso;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    bool lInfoBd = false;

    bool operator==(const TMantenedora&) const = default;
};

// Service of a contract; kept inside its TContrato. Table LMORV067.
struct TServContrato {
    QString unidade_id;
    QString seq_contrato;
    QString nm_referencia;
    QString codservico;
    QString cod_class;
    QString d_ambpuv;
    QString d_hosppuv;
    QString cod_forma;  // form of organisation
    QString cod_complexidade;
    QString usuario;
    QString data_atu;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    bool lInfoBd = false;

    bool operator==(const TServContrato&) const = default;
};

// Contract or agreement, with its services. Table LMORV066.
struct TContrato {
    QString unidade_id;
    QString seq_contrato;
    QString nm_referencia;
    QString numero_contrato;
    QString tipo;
    QString gestao;  // managing level
    QString nu_doc_portaria;  // publishing act
    QString data_publ;
    QString veiculo_publ;  // publication medium
    QString vigencia_inicial;
    QString vigencia_final;
    QString data_atu;
    QString usuario;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    QList<TServContrato> servicos;
    bool lInfoBd = false;

    bool operator==(const TContrato&) const = default;
};

// Bank account. Table LMORV058.
struct TContaCorrente {
    QString unidade_id;
    QString cod_banco;
    QString num_agenc;
    QString conta_cc;
    QString data_atu;
    QString usuario;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    bool lInfoBd = false;

    bool operator==(const TContaCorrente&) const = default;
};

// Communication infrastructure. Table LMORV069.
struct TInfraEstrutura {
    QString unidade_id;
    QString fl_conexaointernet;  // "S"/"N"
    QString tp_conexaointernet;  // connection kind
    QString fl_telefoniafixa;
    QString fl_telefoniamovel;
    QString data_atu;
    QString usuario;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    bool lInfoBd = false;

    bool operator==(const TInfraEstrutura&) const = default;
};

// Legal representative. Table LMORV073.
struct TRepresentanteLegal {
    QString unidade_id;
    QString co_cpf;
    QString no_representante;
    QString ds_cargo;  // position
    QString ds_e_mail;
    QString data_atu;
    QString usuario;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    bool lInfoBd = false;

    bool operator==(const TRepresentanteLegal&) const = default;
};

// Complementary address. Table LMORV056.
struct TEnderecoComplementar {
    QString unidade_id;
    QString cod_endcompl;
    QString identificacao;
    QString cd_tp_logr;  // street kind
    QString logradouro;
    QString complemento;
    QString numero;
    QString bairro;
    QString cod_mun;
    QString cod_cep;
    QString ddd_tel;
    QString nu_telefone;  // column telefone
    QString ddd_fax;
    QString nu_fax;  // column fax
    QString e_mail;
    QString dt_ativacao;
    QString dt_desativacao;
    QString data_atu;
    QString usuario;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    bool lInfoBd = false;

    bool operator==(const TEnderecoComplementar&) const = default;
};

// Telehealth point. Table LMORV078.
struct TPontoTelessaude {
    QString unidade_id;
    QString kuve;  // register code of the point
    QString nome_fanta;  // trade name of the point, kept in its row
    QString cod_mun;
    QString data_atu;
    QString usuario;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    bool lInfoBd = false;

    bool operator==(const TPontoTelessaude&) const = default;
};

// Partner organisation. Table LMORV079.
struct TOrganizacaoParceira {
    QString unidade_id;
    QString cod_orgParc;  // column cod_OrgParceira
    QString nome;
    QString cnpj;
    QString kuve;
    QString cd_tp_logr;
    QString logradouro;
    QString numero;
    QString complemento;
    QString bairro;
    QString cod_mun;
    QString cod_cep;
    QString ddd_tel;
    QString telefone;
    QString ddd_fax;
    QString fax;
    QString e_mail;
    QString no_url;
    QString data_atu;
    QString usuario;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    bool lInfoBd = false;

    bool operator==(const TOrganizacaoParceira&) const = default;
};

// Base of a regulation central. Table LMORV080.
struct TCentralRegulacao {
    QString unidade_id;
    QString seq_base;
    QString ds_base;
    QString cd_subtipo;
    QString cd_tp_logr;
    QString logradouro;
    QString numero;
    QString complemento;
    QString bairro;
    QString cod_cep;
    QString cod_mun;
    QString ddd_tel;
    QString telefone;
    QString ddd_fax;
    QString fax;
    QString no_url;
    QString e_mail;
    QString data_ativ;
    QString data_desativ;
    QString data_atu;
    QString usuario;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    bool lInfoBd = false;

    bool operator==(const TCentralRegulacao&) const = default;
};

// Mobile unit of the emergency service. Table LMORV081.
struct TDolk {
    QString seq_dolk;  // sequence; the reader does not fill it
    QString unidade_id;
    QString unidade_id_central;  // establishment of the regulation central
    QString seq_base_central;
    QString co_placa;  // vehicle plate
    QString nu_chassi;
    QString co_prefixo_aeronave;  // aircraft prefix
    QString nu_embarca_marinha;  // vessel number
    QString data_ativ;
    QString data_desativ;
    QString co_desativ;  // deactivation code
    QString data_atu;
    QString usuario;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    bool lInfoBd = false;

    bool operator==(const TDolk&) const = default;
};

// Indigenous village and base pole served. Table LMORV065.
struct TAldeiaPoloBase {
    QString unidade_id;
    QString cd_aldeia;
    QString cd_polobase;
    QString data_atu;
    QString usuario;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    bool lInfoBd = false;

    bool operator==(const TAldeiaPoloBase&) const = default;
};

// Contract with an administrator company (read only). Table LMORV092.
struct THistoricoContratos {
    QString nu_cnpj_adm;
    QString unidade_id;
    QString dt_vigencia_inicial;
    QString dt_vigencia_final;
    QString fl_tipo_contrato;
    QString data_atu;
    QString usuario;
    QString no_empresarial_adm;  // derived; company name of the administrator
    QString ds_natureza_jur_adm;  // derived; legal nature code - description
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    bool lInfoBd = false;  // the reader leaves it False

    bool operator==(const THistoricoContratos&) const = default;
};

namespace fields {
template <>
const Table& tableOf<TMantenedora>();
template <>
const Table& tableOf<TServContrato>();
template <>
const Table& tableOf<TContrato>();
template <>
const Table& tableOf<TContaCorrente>();
template <>
const Table& tableOf<TInfraEstrutura>();
template <>
const Table& tableOf<TRepresentanteLegal>();
template <>
const Table& tableOf<TEnderecoComplementar>();
template <>
const Table& tableOf<TPontoTelessaude>();
template <>
const Table& tableOf<TOrganizacaoParceira>();
template <>
const Table& tableOf<TCentralRegulacao>();
template <>
const Table& tableOf<TDolk>();
template <>
const Table& tableOf<TAldeiaPoloBase>();
template <>
const Table& tableOf<THistoricoContratos>();
}  // namespace fields
