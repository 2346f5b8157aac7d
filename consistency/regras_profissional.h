#pragma once
// The consistency rules of one professional: his personal data, documents,
// address, bank data and bonds. The rule set builds its findings into a
// list and writes nothing; the run stores them (armazem_criticas.h).
//
// A lookup that cannot run or a date field that holds no date throws: the
// professional has then not been checked, and his run ends as failed.
#include "foundation/types/consistencia_records.h"
#include "foundation/types/profissional.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace consiste {

class Contexto;

// Installation data: the two CPF lists the rules consult (empty by default;
// GKUVE.INI, section [Consistencia], keys CpfVinculoPublico and CpfSemPuv,
// numbers separated by commas).
struct ListasCpf {
    QStringList vinculoPublico;  // persons with a public bond (finding 1016)
    QStringList semPuv;          // persons barred from public-system bonds (finding 0929)
};
ListasCpf LeListasCpf();

// What the bond scan learnt of the professional, which the rule rows read.
struct FatosProfissional {
    QString estab = QStringLiteral("Sem Vínculo");  // E: the finding establishment
    QString rotulo;                                  // L: the establishment label
    QHash<QString, QString> ids;                     // collected ids by name: "X0950", "XR", "XP", "XD" ...
    bool consistidoVisto = false;
    bool comPuv = false;
    bool zeroHoraPuv = false;
    bool residente = false, preceptor = false;
    int horasResidente = 0, horasPreceptor = 0;
    // Nurse of the programme.
    bool enfermeiraListada = false, tipo68 = false, vinc040100 = false, vinc40h = false, vinc223505 = false;
    // Dentist of the programme.
    bool dentistaListado = false, vincOdontoPrograma = false, vincMunPrograma = false, odonto040100 = false,
         odonto40h = false, odonto223208 = false;
    QString id(const QString& nome) const { return ids.value(nome); }
};

// One row of the rule table: its number, finding code, the label passed, the
// establishment the finding carries and the condition. Rows run in order.
struct RegraProfissional {
    int numero;
    const char* codigo;
    std::function<QString(Contexto&, const TProfissional&, const FatosProfissional&)> rotulo;
    std::function<QString(const FatosProfissional&)> estabelecimento;
    std::function<bool(Contexto&, const TProfissional&, const FatosProfissional&, const ListasCpf&, int modo,
                       const QString& unidadeId)>
        condicao;
};
const std::vector<RegraProfissional>& TabelaRegrasProfissional();

// The bond scan alone (exposed for the tests of its collected facts).
FatosProfissional VarreVinculos(Contexto& ctx, const TProfissional& profissional);

// The rule set. `modo` 1 for a run of one record, 0 within a full pass;
// `unidadeId` the establishment under check, or empty.
void RegrasProfissional(Contexto& ctx, const TProfissional& profissional, int modo, const QString& unidadeId,
                        TArraytrmorv02& lista, const ListasCpf& listas = LeListasCpf(),
                        QList<int>* linhasDisparadas = nullptr);

}  // namespace consiste
