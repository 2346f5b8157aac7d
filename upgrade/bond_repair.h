#pragma once
// Repair of the bond references of team members (LMORV038) and therapeutic
// residence staff (LMORV047). Both refer to a professional's bond (LMORV021)
// by unidade_id, prof_id, cod_cbo, ind_vinc and tp_puv_nao_puv; when a
// bond's indicator, public-system flag or occupation changed, the reference
// matches no bond. The repair copies into such a reference the one bond it
// can only mean (the same establishment, professional, occupation and flag;
// else the same establishment, professional and occupation; else the same
// establishment and professional), and lists the rows it cannot repair.
//
// These are the movement module's routines; they run inside the write
// transaction the caller has begun and neither commit nor roll back.
#include <QString>
#include <QStringList>

#include <functional>

class TdmMain;

// The state of one run: the report lines (the heading first) and the
// number of rows that could not be repaired.
struct CorrecaoVinculos {
    CorrecaoVinculos();
    QStringList linhas;
    int naoCorrigidos = 0;
};

// Repairs the references of one table ("LMORV038" or "LMORV047"), appending
// a report line per row it cannot repair. False when an error ended the
// pass (logged); what the pass wrote before stays in the caller's transaction.
bool CorrigeVinculosTabela(TdmMain& dm, const QString& tabela, CorrecaoVinculos& estado);

// Opens a document for the user; the desktop's by default.
using AbreDocumento = std::function<bool(const QString& caminho, QString* erro)>;

// Repairs both tables. With `relatorio`, when some row could not be
// repaired, writes "ProfNaoCorrigidos.txt" in the program's folder and opens
// it. Answers the number of rows not repaired, or -1 when a pass failed.
int CorrigeVinculosProfissionais(TdmMain& dm, bool relatorio, const AbreDocumento& abre = {});

// Writes the report lines as the report file `caminho`: Windows-1252, each
// line ended by CR LF, then one more CR LF; written under a temporary name
// and renamed, so a failed write never leaves half a file. False on failure
// (logged).
bool GravaRelatorioVinculos(const QStringList& linhas, const QString& caminho);
