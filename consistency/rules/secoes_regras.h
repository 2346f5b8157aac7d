#pragma once
// The sections of the establishment rule pass, in the order the pass runs
// them, and how a section handles a lookup that cannot run.
#include "consistency/interface_usuario.h"
#include "consistency/rules/consultas_regras.h"
#include "consistency/rules/contexto_regras.h"
#include "foundation/error_log.h"
#include "platform/db/db_error.h"

#include <QDate>
#include <optional>
#include <type_traits>

namespace consiste {

// Qualifications, contract rules, adhesions, goals.
void SecaoHabilitacoes(ContextoRegras& rc);
void SecaoRegrasContratuais(ContextoRegras& rc);
void SecaoAdesoes(ContextoRegras& rc);
void SecaoGestaoMetas(ContextoRegras& rc);
// Characterisation sub-lists.
void SecaoEnderecosComplementares(ContextoRegras& rc);
void SecaoComissoes(ContextoRegras& rc);
void SecaoPontosTelessaude(ContextoRegras& rc);
void SecaoSubtipos(ContextoRegras& rc);
void SecaoServicosApoio(ContextoRegras& rc);
void SecaoHistoricoContratos(ContextoRegras& rc);
void SecaoRepresentantes(ContextoRegras& rc);
void SecaoCentraisRegulacao(ContextoRegras& rc);
void SecaoEquipamentos(ContextoRegras& rc);
void SecaoNiveisAtencao(ContextoRegras& rc);
void SecaoInstalacoes(ContextoRegras& rc);
void SecaoLeitos(ContextoRegras& rc);
void SecaoAtendimentos(ContextoRegras& rc);
// The specialised-service loop (with its provider and equipment rules) and
// the type-"50" rule after it.
void SecaoServicosEspecializados(ContextoRegras& rc);
void RegraTipo50(ContextoRegras& rc);
// Mobile units, incentives, contracts, therapeutic residences.
void SecaoUnidadesMoveis(ContextoRegras& rc);
void SecaoIncentivos(ContextoRegras& rc);
void SecaoContratos(ContextoRegras& rc);
void SecaoResidenciasTerapeuticas(ContextoRegras& rc);
// Shelter units, psychosocial care, residential regime.
void SecaoUnidadesAcolhimento(ContextoRegras& rc);
void SecaoAtencaoPsicossocial(ContextoRegras& rc);
void SecaoRegimeResidencial(ContextoRegras& rc);
// The team loop: team records, members, totals and each team's status.
void SecaoEquipes(ContextoRegras& rc);
// The team section and the sections after it.
void SecoesEquipesEFechamento(ContextoRegras& rc);

// What a section does when one of its lookups cannot run: end the pass
// (Para), pass the error on (Repassa) or go on with an empty answer
// (Segue). The message shown is `mensagem`, or the statement's text when
// it is empty; the failure goes to the error log in every case.
enum class SeFalhar { Para, Repassa, Segue };

template <class F>
auto Consulta(ContextoRegras& rc, SeFalhar seFalhar, const QString& mensagem, F&& f) -> std::invoke_result_t<F>
{
    try {
        return f();
    } catch (const db::DbError& e) {
        const QString texto = mensagem.isEmpty() ? rc.consultas.ultimoSql() : mensagem;
        mensagemSimples(texto);
        GravaLogErro("Consiste - RegrasEstabelecimento - " + texto + " - " + e.message());
        if (seFalhar == SeFalhar::Para)
            throw PassagemInterrompida(texto.toStdString());
        if (seFalhar == SeFalhar::Repassa)
            throw;
        return std::invoke_result_t<F>{};
    }
}

// A date field read as a date: a blank text is no date (nullopt); a text
// that is not a "dd/mm/yyyy" date fails the run with an error-log entry.
std::optional<QDate> DataDoCampo(const QString& campo, const QString& texto);
// The same for a date the rule needs: a blank fails the run like any
// other text that is not a date.
QDate DataExigida(const QString& campo, const QString& texto);

// The member loop of the current team (equipeTrabalho): each member is
// checked on a copy (membroTrabalho) that is written back to the team's
// working copy, so the team totals read what the member rules changed.
void LacoMembros(ContextoRegras& rc);

}  // namespace consiste
