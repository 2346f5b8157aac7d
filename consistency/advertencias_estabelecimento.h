#pragma once
// The warning rules of one establishment. The rule set walks the
// establishment's lists (raising the warnings found inside them and
// gathering the facts below), then tests the establishment-level rules,
// which read those facts. It builds its warnings into a list and writes
// nothing; the warning engine stores them.
#include "foundation/types/consistencia_records.h"
#include "foundation/types/estabelecimento.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace consiste
{

class Contexto;
class ConsultasAdvertencia;
class MedidorLaco;

// The facts the walks gather, each named after what it says of the
// establishment. All start false, empty or zero.
struct FatosAdvertenciaEstab {
    // levels of care
    bool nivelAtencao = false;     // a level-of-care row
    bool nivel03 = false;          // a level with cod_prog "03"
    bool nivelNao01 = false;       // a level whose cod_prog is not "01"
    bool nivelEstadual01 = false;  // state-managed level "01"
    bool nivelEstadual = false;    // a state-managed level
    // contracts, cooperatives, infrastructure, equipment
    bool servicosContrato = false;  // a contract in force has a service
    bool cooperativa = false;
    bool infraEstrutura = false;
    bool equipamento75 = false;
    bool equipamentoTipo8 = false;
    bool mamografo02 = false, mamografo02Puv = false;  // in use; ind_puv of the last such item
    bool mamografo03 = false, mamografo03Puv = false;
    bool processadora16 = false, processadora16Puv = false;
    // residences, beds, provided care, subtypes
    bool residenciaTerapeutica = false;
    bool leitosNaoTodosPuv = false;
    int totalLeitos = 0;
    bool leito64 = false, leito65 = false;
    bool semConvenioPuv = true;     // no provided-care row with agreement "01"
    bool outroConvenio = false;     // a provided-care row with another agreement
    bool atendimento05Puv = false;  // care "05" under agreement "01"
    bool atendimento01 = false;     // care "01"
    QString tipoSubtipo;            // tp_unid_id + the last cd_subtipo; empty without subtype
    // specialised services
    bool servicoEspecializado = false;
    bool servicoPuv = false;
    QSet<QString> servicos;  // "S" and "S/C" of every service
    bool servico125Classe001a003 = false;
    bool servico115Residencia = false;
    bool servico140OutraClasse = false;
    bool servicoNao147 = false;
    bool servico165Classe001a005 = false;
    bool servico165Classe002a005 = false;
    bool tipo22ServicoFora = false;
    // teams
    QSet<QString> tiposEquipe;
    // coded items in force
    bool habilitacaoVigente = false;
    QSet<QString> habilitacoes;  // codes of habilitations in force
    bool habilitacao0701a0706 = false;
    bool regra7108 = false;
    bool meta7001a7006 = false;
    bool incentivo8104 = false;
    bool certificadoEnsino = false;
    // bank accounts and maintainer
    bool numeroConta = false;
    QString ultimaConta;
    bool mantenedora = false;
    bool mantenedoraBanco = false;
    QString tipoMantenedora;

    bool servico(const QString& s) const { return servicos.contains(s); }
};

// What an establishment-level rule reads.
struct EstadoAdvertenciaEstab {
    const TEstabelecimento& e;
    const FatosAdvertenciaEstab& f;
    ConsultasAdvertencia& consultas;
};

// One establishment-level rule. The identification is the trade name
// unless the row gives one; a row with a guard is tested only when it holds.
struct RegraAdvertenciaEstab {
    int numero;
    const char* codigo;
    std::function<QString(const EstadoAdvertenciaEstab&)> rotulo;
    const char* identificacao;  // nullptr: the establishment's nome_fanta
    std::function<bool(const EstadoAdvertenciaEstab&)> condicao;
};
// The rules that follow the walks, in order (rows 40 to 129).
const std::vector<RegraAdvertenciaEstab>& TabelaAdvertenciasEstab();

// Every warning code the establishment rules can raise.
const QStringList& CodigosAdvertenciaEstab();

// The rule set. `modo` 0 in a batch pass (the loop gauge steps per element
// of the walks), 1 for one record. A lookup that cannot run either ends the
// rule set with what it found (after a message), counts as finding nothing,
// or throws, as each rule says; a date that is filled but holds no date throws.
void RegrasAdvertenciaEstab(Contexto& ctx, const TEstabelecimento& estabelecimento, int modo, TArraytrmorv05& lista,
                            MedidorLaco* laco = nullptr, QList<int>* linhasDisparadas = nullptr);

}  // namespace consiste
