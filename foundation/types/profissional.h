#pragma once
// A professional with his bonds and ended bonds, and bond justifications.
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

// The stored key of a bond's LMORV021 row, without the professional (whose
// key a save may change): the row a bond on the form was loaded from.
// Kept in memory only; empty for a bond the clerk includes.
struct TChaveVinculo {
    QString unidade_id;
    QString cod_cbo;
    QString ind_vinc;
    QString tp_puv_nao_puv;

    bool isEmpty() const { return unidade_id.isEmpty(); }
    bool operator==(const TChaveVinculo&) const = default;
};

// Bond of a professional with an establishment. Table LMORV021.
struct TVinculoProf {
    QString unidade_id;
    QString cod_cbo;  // occupation
    QString ind_vinc;  // bond kind
    QString tp_puv_nao_puv;  // reader default "S"
    QString cghoraoutr;  // weekly hours: other
    QString cg_horaamb;  // outpatient
    QString cghorahosp;  // hospital; reader default "0"
    QString conselhoid;  // professional council
    QString n_registro;  // council registration
    QString sg_uf_crm;  // council state
    QString usuario;
    QString statusmov;
    QString NmFantasia;  // derived; register code-trade name
    QString DsCbo;  // derived; occupation code-description
    QString DsOrgaoEmiss;  // derived; council name
    QString StatusMovEstab;  // derived; movement status of the establishment (column alias StatusMovEst)
    QString prof_id;
    QString tp_cbo_saude;  // derived; from the occupation table
    QString dt_entrada;  // derived; entry date of the bond's open period
    QString tp_preceptor;  // "2" unless the row says otherwise
    QString tp_residente;
    QString data_atu;
    QString texto_23;  // no reader fills it
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    bool lInfoBd = false;
    TChaveVinculo chave_gravada;  // the row it was read from; empty for a new bond

    bool operator==(const TVinculoProf&) const = default;
};

// Period of a bond; an ended bond when dt_desligamento is filled. Table LMORV068.
struct TVinculoDesligProf {
    QString unidade_id;
    QString prof_id;
    QString seq_profdesvinc;
    QString cod_cbo;
    QString ind_vinc;
    QString tp_puv_nao_puv;  // "S" unless the reader's query carries it
    QString cghoraoutr;
    QString cg_horaamb;
    QString cghorahosp;
    QString conselhoid;
    QString n_registro;
    QString sg_uf_crm;
    QString competencia;
    QString dt_entrada;
    QString dt_desligamento;
    QString cd_motivo_deslig;
    QString tp_preceptor;  // "2" when the column is empty
    QString tp_residente;
    QString NmFantasia;  // derived; register code-trade name
    QString DsCbo;  // derived; occupation code-description
    QString DsMotivoDeslig;  // derived; termination reason
    QString Gravar;  // "S": this termination is to be written
    QString usuario;
    QString data_atu;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    bool lInfoBd = false;

    bool operator==(const TVinculoDesligProf&) const = default;
};

// One professional with his bonds and ended bonds (65 texts, two lists). Table LMORV018.
struct TProfissional {
    QString prof_id;  // stored key: the CPF left-padded with "0" to 16
    QString prof_id_novo;  // key to write; equals prof_id after loading
    QString cpf_prof;
    QString pispasep;
    QString nome_prof;
    QString nome_mae;
    QString data_nasc;
    QString cod_mun;
    QString sexo;
    QString tp_puv_nao_puv;
    QString num_livro;  // civil certificate book
    QString num_folha;  // page
    QString num_termo;  // entry
    QString codorgemis;  // identity issuer
    QString data_emiss;
    QString num_ident;  // identity number
    QString sigla_est;
    QString dtemiident;
    QString data_entra;
    QString ctps_numer;  // work book: number
    QString serie;  // series
    QString sigestctps;  // state
    QString dtemisctps;  // date
    QString logradouro;
    QString numero;
    QString complement;
    QString bairrodist;
    QString cod_cep;
    QString dt_iniativ;
    QString sigla_uf;
    QString codescolar;  // schooling
    QString cod_certid;
    QString ind_nacio;  // nationality
    QString nome_carto;
    QString cod_banco;
    QString nome_pais;
    QString num_agenc;
    QString conta_cc;
    QString cod_jux;  // health-card number
    QString dt_jux;
    QString d_tercvur;
    QString status;
    QString statusmov;
    QString data_atu;
    QString usuario;
    QString cd_raca;
    QString co_etnia;
    QString cd_sit_fam;
    QString fr_escolar;
    QString nome_pai;
    QString telefone;
    QString cd_tp_logr;
    QString tit_eleit;  // voter number
    QString zona;
    QString secao;
    QString portaria;
    QString dt_natur;
    QString cd_pais;
    QString cod_mun_res;
    QString uf_res;
    QString no_email;
    QString NmUsuarioEmUso;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;
    QList<TVinculoProf> vinculos;
    QList<TVinculoDesligProf> vinculos_desligados;

    bool operator==(const TProfissional&) const = default;
};

// Justification of a professional's bond (history in LMORV075). Table LMORV074.
struct TJustificativaProf {
    QString unidade_id;
    QString prof_id;
    QString fl_artigo_Port;  // ordinance article flag
    QString texto_4;  // not stored
    QString ds_justificativa;
    QString co_mun_gestor;
    QString ind_gestor;
    QString usuario;
    QString data_atu;
    QString texto_10;  // not stored
    QString texto_11;  // not stored
    QString texto_12;  // not stored
    bool lInfoBd = false;

    bool operator==(const TJustificativaProf&) const = default;
};

// The key under which the bond is stored now.
TChaveVinculo ChaveDoVinculo(const TVinculoProf& vinculo);

// Empties every text of the professional except prof_id_novo, no_email and
// NmUsuarioEmUso, and empties vinculos; vinculos_desligados is left as it is.
void LimpaProfissional(TProfissional& profissional);

namespace fields {
template <>
const Table& tableOf<TChaveVinculo>();
template <>
const Table& tableOf<TVinculoProf>();
template <>
const Table& tableOf<TVinculoDesligProf>();
template <>
const Table& tableOf<TProfissional>();
template <>
const Table& tableOf<TJustificativaProf>();
}  // namespace fields
