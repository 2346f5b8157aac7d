#pragma once
// TdmMov: the movement data module. It exports the movement archive, deletes
// establishments and keeps their exclusion log, and writes the in-use mark
// of an establishment. Methods are defined across dm_mov_*.cpp by topic.
//
// Results, not exceptions: every operation catches the database layer's
// errors, rolls back what it began, writes one error-log entry and answers
// false.
#include "records/marca_em_uso.h"

#include <QString>

class TdmMain;

class TdmMov : public records::MarcaEmUso {
public:
    explicit TdmMov(TdmMain& dmMain);
    ~TdmMov() override;
    TdmMov(const TdmMov&) = delete;
    TdmMov& operator=(const TdmMov&) = delete;

    // ---- in-use mark (dm_mov.cpp) ----------------------------------------------------
    // In its own write transaction: sets NmUsuarioEmUso of every LMORV004 row
    // of that register code to the current user (to NULL when `liberar`).
    // True when the statement ran, also when no row has the code.
    bool MarcaEstabelecimentoEmUso(const QString& kuve, bool liberar) override;

private:
    TdmMain& m_dm;
};
