#pragma once
// The warning rules of one professional: his personal data, documents,
// address, bank data and bonds. The rule set builds its warnings into a
// list and writes nothing; the warning engine stores them.
#include "foundation/types/consistencia_records.h"
#include "foundation/types/profissional.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace consiste
{

class Contexto;
class ConsultasAdvertencia;
class MedidorLaco;

// What the bond scan learnt of the professional.
struct FatosAdvertenciaProf {
    QString estab = QStringLiteral("Sem Vínculo");  // E: the last bond's establishment
    QHash<QString, QString> ids;                    // collected ids by code: "X0017", "X0241" ...
    QHash<QString, QString> rotulos;                // collected labels: "L0195", "L0594" ...
    bool recadastro = false;
    bool zeroHoras = false;
    bool conselhoExigido = false;
    bool puvSemConvenio = false;
    bool escolaridadeDivergente = false;
    bool comPuv = false;
    QString id(const QString& nome) const { return ids.value(nome); }
};

// One warning the rule can raise: its establishment and its label.
struct DisparoAdvertencia {
    QString unidadeId;
    QString rotulo;
};

struct EstadoAdvertenciaProf {
    const TProfissional& p;
    const FatosAdvertenciaProf& f;
    ConsultasAdvertencia& consultas;
};

// One row of the rule table: the warnings it raises (none, one or one per
// row of a lookup), in order.
struct RegraAdvertenciaProf {
    int numero;
    const char* codigo;
    std::function<QList<DisparoAdvertencia>(const EstadoAdvertenciaProf&)> dispara;
};
const std::vector<RegraAdvertenciaProf>& TabelaAdvertenciasProf();

// Every warning code the professional rules can raise.
const QStringList& CodigosAdvertenciaProf();

// The rule set. `modo` 0 in a batch pass (the loop gauge steps per bond),
// 1 for one record. A lookup that cannot run either ends the rule set with
// what it found (after a message) or throws, as each rule says; a date field
// that holds no date throws.
void RegrasAdvertenciaProf(Contexto& ctx, const TProfissional& profissional, int modo, TArraytrmorv05& lista,
                           MedidorLaco* laco = nullptr, QList<int>* linhasDisparadas = nullptr);

}  // namespace consiste
