// The last section of the establishment pass: every own specialised
// service (101 and 102 aside) must be backed by the occupations of one of
// the alternatives its catalogue lists, at the establishment or through
// one of its cooperatives. Then the closing half runs in order.
#include "consistency/dm_consist.h"
#include "consistency/contexto.h"
#include "consistency/rules/regras_fechamento_b.h"
#include "consistency/rules/secoes_regras.h"

namespace consiste {

namespace {

// Occupations the municipality's own programme provides without a bond.
bool dispensada(const ContextoRegras& rc, const QString& cbo)
{
    return rc.estab.codmungest == "330330" && (cbo == "515105" || cbo == "223565");
}

}  // namespace

void RegraProfissionalHabilitado(ContextoRegras& rc)
{
    const QList<ConsultasRegras::CboExigido> linhas = Consulta(rc, SeFalhar::Repassa, "NãoAbriuTabela      NMORV041",
                                                               [&] {
        return rc.consultas.CbosExigidosDosServicos(rc.estab.unidade_id);
    });
    // One answer per occupation for the whole section.
    QStringList cache;
    auto presente = [&](const QString& cbo) {
        if (dispensada(rc, cbo))
            return true;
        return Consulta(rc, SeFalhar::Segue, "Erro ao abrir verificação de atividade!", [&] {
            return rc.ctx.dados().CooperativaTemCbo(cbo, rc.estab.unidade_id, cache, rc.presenca.lTemCooperativa);
        });
    };
    auto falta = [&](const ConsultasRegras::CboExigido& grupo) {
        rc.critica("Serviço" + grupo.codServico + "/" + "CLASS " + grupo.codClass, "0080", rc.nome());
    };

    // A group (one service and classification) is covered when every
    // occupation of one of its alternatives is present; the first covered
    // alternative settles it and its remaining rows need no lookup. The
    // first alternative is checked whatever its number: a catalogue that
    // numbers its alternatives from 2 still asks for a professional.
    bool coberto = true, resolvido = false;
    QString anterior;
    for (int i = 0; i < linhas.size(); ++i) {
        const auto& l = linhas.at(i);
        if (i == 0 || l.codServico != linhas.at(i - 1).codServico || l.codClass != linhas.at(i - 1).codClass) {
            if (i > 0 && !coberto)
                falta(linhas.at(i - 1));
            coberto = true;
            resolvido = false;
            anterior = l.sequencial;
        }
        ContextoRegras::processaEventos();
        if (l.sequencial != anterior) {
            if (coberto)
                resolvido = true;
            else
                coberto = presente(l.cbo);
        } else if (coberto && !resolvido) {
            coberto = presente(l.cbo);
        }
        anterior = l.sequencial;
    }
    if (!linhas.isEmpty() && !coberto)
        falta(linhas.last());
}

void FechamentoB(ContextoRegras& rc, const IndicadoresFechamento& ind)
{
    RegrasDuplicidadeGestorEPessoal(rc, ind);
    RegrasMantenedora(rc, ind);
    RegrasTiposEspeciais(rc, ind);
    RegrasParesServicoEquipe(rc, ind);
    RegrasListasResidenciasETipos(rc, ind);
    RegrasFundoMantenedora(rc, ind);
    RegraProfissionalHabilitado(rc);
}

}  // namespace consiste
