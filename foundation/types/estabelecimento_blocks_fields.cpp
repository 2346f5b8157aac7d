#include "foundation/types/estabelecimento_blocks.h"

#include "foundation/types/field_builder.h"

FIELD_TABLE(TQuimioterapia, "LMORV013",
    FLD(unidade_id), FLD(nsalarsimu), FLD(nsalarplan), FLD(cpfmedradm), FLD(cpfmroncpd),
    FLD(cpfmrciron), FLD(cpfmr_rad), FLD(cpfmr_fis), FLD(nslararmfo), FLD(nslarconfm),
    FLD(nslarmolde), FLD(nslarbolcp), FLD(nslaqarmaz), FLD(nslaqprepa), FLD(nslaqcdura),
    FLD(nslaqldura), FLD(nslacpflul), FLD(qeqrsimula), FLD(qeqracell6), FLD(qeqr_6seme),
    FLD(qeqr_6come), FLD(qrortv1050), FLD(qrorv50150), FLD(qrov150500), FLD(qrunidcoba),
    FLD(qeqrbrbaix), FLD(qeqrbrmedi), FLD(qeqrbralta), FLD(qeqrmonita), FLD(qeqrmoniti),
    FLD(qeqrsispln), FLD(qeqrdoscli), FLD(qeqrfonsel), FLD(nm_medradm), FLD(nm_mroncpd),
    FLD(nm_mrciron), FLD(nm_mr_rad), FLD(nm_mrfis), FLD(cpfmronc), FLD(nm_mronc), FLD(usuario),
    FLD(statusmov), FLD(data_atu).date(), FLD(cmpt_ini), FLD(cmpt_fim), FLD(dt_hist).stamp())

FIELD_TABLE(THemoterapia, "LMORV027",
    FLD(unidade_id), FLD(nsrecepcad), FLD(nstriaghmt), FLD(nstriagcln), FLD(nscoleta),
    FLD(nsaferese), FLD(nsprestoq), FLD(nsproces), FLD(nsestoque), FLD(nsdistrib), FLD(nsorologia),
    FLD(nsimunohem), FLD(nspretranf), FLD(nshemosta), FLD(nscontrolq), FLD(nsbiomolec),
    FLD(nsimunofen), FLD(nstransfus), FLD(nssgdoador), FLD(qecadrecli), FLD(qecentrefr),
    FLD(qerfguasng), FLD(qecongrapd), FLD(qeextaplsm), FLD(qefreeze18), FLD(qefreeze30),
    FLD(qeagitplqt), FLD(qeseladora), FLD(qeirradhem), FLD(qeagltnosc), FLD(qemaqafres),
    FLD(qerfgareag), FLD(qerfgamsts), FLD(qecapfllam), FLD(nomrhemot), FLD(nomrhemat),
    FLD(noretecso), FLD(nomrcapac), FLD(cpfmrhemot), FLD(cpfmrhemat), FLD(cpfmrtecso),
    FLD(cpfmrcapac), FLD(usuario), FLD(statusmov), FLD(cmpt_ini), FLD(cmpt_fim),
    FLD(dt_hist).stamp())

FIELD_TABLE(TDialise, "LMORV012",
    FLD(unidade_id), FLD(nsalahbag), FLD(nsalahbag_), FLD(nsala_dpi), FLD(nsala_dpac),
    FLD(nsalareag), FLD(nsalareag_), FLD(nsalarehcv), FLD(nmaqh_prop), FLD(nmaqh_outr),
    FLD(neuro_resp), FLD(cpf_neuro), FLD(diret_resp), FLD(cpf_direto), FLD(filtareia),
    FLD(filtcarv), FLD(abrand), FLD(deioniz), FLD(mosmorev), FLD(outros), FLD(usuario),
    FLD(statusmov), FLD(data_atu).date(), FLD(cmpt_ini), FLD(cmpt_fim), FLD(dt_hist).stamp())
