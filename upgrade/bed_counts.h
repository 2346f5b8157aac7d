#pragma once
// Public-system bed counts (LMORV002.qtde_puv) that follow from an
// establishment's qualifications (LMORV045). A qualification is valid while
// its last competence (cmpt_final) is not before the open competence of
// KUVEHIST (every non-null one counts when no competence is open).
//
// Each routine runs in a write transaction of its own and answers whether
// the whole of it ran; on a database error it logs its label, rolls back
// (no change remains) and answers false. New bed rows get 0 existing and
// 0 contracted beds, today's date and the user "MORV".
class TdmMain;

// Qualifications 2601, 2603, 2604, 2606..2609, 2802, 2803 (type 3) and 0636
// (type 2): their beds become the public-system count of their bed code
// (every bed type of it), or a new bed row when the code has none.
bool AtualizaLeitosHabilitacao(TdmMain& dm);
// Beds 81 (2602 + 2610) and 82 (2605 + 2611): the sum of both qualifications.
bool AtualizaLeitosHabilitacaoSoma(TdmMain& dm);
// Qualifications 2696, 2697, 2698 -> beds 74, 80, 77 of bed type 3 only.
bool AtualizaLeitosHabilitacao2(TdmMain& dm);
// Public-system count 0 for the beds of the first and third routines whose
// qualification is no longer valid in the establishment.
bool ZeraLeitosSemHabilitacao(TdmMain& dm);
// The same for beds 81 and 82 (valid when either qualification of the pair is).
bool ZeraLeitosSemHabilitacaoSoma(TdmMain& dm);
// Bed 65 recreated from the correction table ACERTO_LEITO65 (user
// "VERSAO_2840") for the establishments that still exist.
bool AcertaLeito65(TdmMain& dm);
// Bed 65 of the correction table less the beds of qualifications 2802 and
// 2803 (which have beds 92 and 93 of their own); removed when nothing is left.
bool AcertaLeito65Habilitacao(TdmMain& dm);
