#pragma once
// The team-link check: broken links between establishments that only show
// when all teams of the database are looked at together.
//
//  0500  a minimum-team member (occupation 223293) declares a team of
//        another establishment where no consisted or exported team of a
//        consisted or exported establishment lists him as a minimum member;
//  0501  a support team is linked to a family-health team that is
//        deactivated or not approved (or whose establishment is);
//  0502  a minimum-team member serves differentiated hours in an
//        establishment that is deactivated or not approved.
//
// Each finding goes to the returned list, is stored in TRMORV02 (never as a
// second copy of a row already there) and marks every team of its
// establishment as not approved ("1"). The selections read committed data
// through the read transaction; the marks and rows go through one write
// transaction committed at the end, so the check's own marks never change
// what its later rules select.
#include "foundation/types/consistencia_records.h"

class TdmMain;

// Runs the three rules. `criticas` receives the findings after what it
// held, in rule order (0500, 0501, 0502) and, within a rule, in the order of
// its selection; `tem_criticas` tells whether any was found. An empty user
// name becomes "TOLV" for the rest of the run. Answers false when a rule's
// selection or the write transaction failed (the failure is logged, the
// findings stored before it are kept).
bool ConsisteEquipes(TdmMain& dm, TArraytrmorv02& criticas);

// Marks the finding's establishment's teams as not approved and stores the
// finding (its identification cut to 60 characters) unless an equal row is
// already stored, in the active write transaction. False when a statement
// failed (its text is shown and logged).
bool GravaOcorrenciaEquipe(TdmMain& dm, const TTRMORV02& ocorrencia);
