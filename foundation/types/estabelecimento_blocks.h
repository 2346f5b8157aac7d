#pragma once
// The three one-row blocks embedded in the establishment.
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

// Radiotherapy/chemotherapy installation (at most one row per establishment). Table LMORV013.
struct TQuimioterapia {
    QString unidade_id;
    QString nsalarsimu;
    QString nsalarplan;
    QString cpfmedradm;
    QString cpfmroncpd;
    QString cpfmrciron;
    QString cpfmr_rad;
    QString cpfmr_fis;
    QString nslararmfo;
    QString nslarconfm;
    QString nslarmolde;
    QString nslarbolcp;
    QString nslaqarmaz;
    QString nslaqprepa;
    QString nslaqcdura;
    QString nslaqldura;
    QString nslacpflul;
    QString qeqrsimula;
    QString qeqracell6;
    QString qeqr_6seme;
    QString qeqr_6come;
    QString qrortv1050;
    QString qrorv50150;
    QString qrov150500;
    QString qrunidcoba;
    QString qeqrbrbaix;
    QString qeqrbrmedi;
    QString qeqrbralta;
    QString qeqrmonita;
    QString qeqrmoniti;
    QString qeqrsispln;
    QString qeqrdoscli;
    QString qeqrfonsel;
    QString nm_medradm;
    QString nm_mroncpd;
    QString nm_mrciron;
    QString nm_mr_rad;
    QString nm_mrfis;
    QString cpfmronc;
    QString nm_mronc;
    QString usuario;
    QString statusmov;
    QString data_atu;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;

    bool operator==(const TQuimioterapia&) const = default;
};

// Haemotherapy installation (at most one row; this block has no data_atu). Table LMORV027.
struct THemoterapia {
    QString unidade_id;
    QString nsrecepcad;
    QString nstriaghmt;
    QString nstriagcln;
    QString nscoleta;
    QString nsaferese;
    QString nsprestoq;
    QString nsproces;
    QString nsestoque;
    QString nsdistrib;
    QString nsorologia;
    QString nsimunohem;
    QString nspretranf;
    QString nshemosta;
    QString nscontrolq;
    QString nsbiomolec;
    QString nsimunofen;
    QString nstransfus;
    QString nssgdoador;
    QString qecadrecli;
    QString qecentrefr;
    QString qerfguasng;
    QString qecongrapd;
    QString qeextaplsm;
    QString qefreeze18;
    QString qefreeze30;
    QString qeagitplqt;
    QString qeseladora;
    QString qeirradhem;
    QString qeagltnosc;
    QString qemaqafres;
    QString qerfgareag;
    QString qerfgamsts;
    QString qecapfllam;
    QString nomrhemot;
    QString nomrhemat;
    QString noretecso;
    QString nomrcapac;
    QString cpfmrhemot;
    QString cpfmrhemat;
    QString cpfmrtecso;
    QString cpfmrcapac;
    QString usuario;
    QString statusmov;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;

    bool operator==(const THemoterapia&) const = default;
};

// Dialysis installation (at most one row per establishment). Table LMORV012.
struct TDialise {
    QString unidade_id;
    QString nsalahbag;
    QString nsalahbag_;
    QString nsala_dpi;
    QString nsala_dpac;
    QString nsalareag;
    QString nsalareag_;
    QString nsalarehcv;
    QString nmaqh_prop;  // own haemodialysis machines
    QString nmaqh_outr;  // other machines
    QString neuro_resp;  // responsible nephrologist
    QString cpf_neuro;
    QString diret_resp;  // responsible director
    QString cpf_direto;
    QString filtareia;  // sand filter
    QString filtcarv;  // carbon filter
    QString abrand;  // softener
    QString deioniz;  // deioniser
    QString mosmorev;  // reverse osmosis
    QString outros;  // other treatment
    QString usuario;
    QString statusmov;
    QString data_atu;
    QString cmpt_ini;
    QString cmpt_fim;
    QString dt_hist;

    bool operator==(const TDialise&) const = default;
};

namespace fields {
template <>
const Table& tableOf<TQuimioterapia>();
template <>
const Table& tableOf<THemoterapia>();
template <>
const Table& tableOf<TDialise>();
}  // namespace fields
