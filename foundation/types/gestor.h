#pragma once
// The manager identity and the workstation inventory.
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

// The manager identity under which the data is kept and sent. Table MORVGEST.
struct TGestor {
    QString sigla_est;  // state
    QString cod_mun;
    QString regiao;
    QString distrito;
    QString cnpjqorpuv;
    QString nomegestor;
    QString logradouro;
    QString complement;
    QString numero;
    QString bairro;
    QString cep;
    QString telefone;
    QString fax;
    QString email;
    QString indgestor;  // manager level
    QString indcadastr;
    QString email_gest;
    QString indexporta;
    QString n_maquina;
    QString prefixomaq;
    QString indtipocad;
    QString responsavel;
    QString senha_responsavel;  // password given to the responsible user when the manager is saved
    QString competencia_inicial;  // first competence written to KUVEHIST when the manager is saved
    QString ds_indgestor;  // derived; level name
    QString fl_envia_direto;  // derived; "S"/"N" from the level, the registration kind and the municipality
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;

    bool operator==(const TGestor&) const = default;
};

// The workstation inventory. Table LMORV000.
struct TComputador {
    QString no_computador;
    QString no_sist_oper;
    QString nu_serv_pack;
    QString nu_memoria;
    QString nu_versao;
    QString nu_hd;
    QString in_cd;
    QString tp_cpu;
    QString tp_clock;
    QString in_impressora;
    QString tp_rede;
    QString in_internet;
    QString no_usu_comp;
    QString nu_mac;
    QString banco;
    QString nu_arq_atua_viaweb;
    QString texto_17;  // not stored
    QString data_atu;

    bool operator==(const TComputador&) const = default;
};

namespace fields {
template <>
const Table& tableOf<TGestor>();
template <>
const Table& tableOf<TComputador>();
}  // namespace fields
