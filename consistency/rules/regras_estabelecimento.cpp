/*
 * Runs the rule pass over one establishment and offers the date reading that its rules share.
 * RegrasEstabelecimento builds one ContextoRegras and hands it to the sections in turn: first the
 * rejects and cooperatives, then the sub-lists in table order, and last the teams and closing
 * rules. An interrupted lookup comes back as a result value, which PassagemDaBiblioteca turns into
 * an exception.
 */
#include "consistency/rules/regras_estabelecimento.h"

#include "consistency/armazem_criticas.h"
#include "consistency/rules/secoes_regras.h"

#include <QDate>

namespace consiste {

std::optional<QDate> DataDoCampo(const QString& campo, const QString& texto)
{
    if (Vazio(texto))
        return std::nullopt;
    // Blanks around the date are tolerated, but an impossible day such as 31/02/2011 is logged and
    // throws, so it cannot pass for a blank field.
    const QDate d = QDate::fromString(texto.trimmed(), "dd/MM/yyyy");
    if (!d.isValid()) {
        const QString msg = "Consiste - RegrasEstabelecimento - data inválida em " + campo + ": " + texto;
        GravaLogErro(msg);
        throw FalhaConsistencia(msg.toStdString());
    }
    return d;
}

namespace {

void sublistas(ContextoRegras& rc)
{
    using Secao = void (*)(ContextoRegras&);
    static const Secao secoes[] = {
        SecaoHabilitacoes,           SecaoRegrasContratuais,  SecaoAdesoes,
        SecaoEnderecosComplementares, SecaoGestaoMetas,        SecaoComissoes,
        SecaoPontosTelessaude,       SecaoSubtipos,           SecaoServicosApoio,
        SecaoHistoricoContratos,     SecaoRepresentantes,     SecaoCentraisRegulacao,
        SecaoEquipamentos,           SecaoNiveisAtencao,      SecaoInstalacoes,
        SecaoLeitos,                 SecaoAtendimentos,       SecaoServicosEspecializados,
        RegraTipo50,                 SecaoUnidadesMoveis,     SecaoIncentivos,
        SecaoContratos,              SecaoResidenciasTerapeuticas, SecaoUnidadesAcolhimento,
        SecaoAtencaoPsicossocial,    SecaoRegimeResidencial,
    };
    for (Secao s : secoes) {
        // Reset on both sides, so a section starts at zero and leaves no position behind.
        rc.zeraPosicao();
        s(rc);
        rc.zeraPosicao();
    }
}

}  // namespace

namespace regras {

Passagem RegrasEstabelecimento(Contexto& ctx, const TEstabelecimento& estabelecimento, int modo,
                               const TEquipe& equipe, TArraytrmorv02& criticas, BarraLaco* barra,
                               ConsultasRegras* consultas)
{
    // Built only when the caller passes no lookup module. It is declared before the context that
    // uses it, so it is destroyed after it.
    std::optional<ConsultasRegras> propria;
    if (!consultas)
        consultas = &propria.emplace(ctx);
    ContextoRegras rc(ctx, *consultas, estabelecimento, equipe, modo, barra, criticas);
    rc.zeraPosicao();
    try {
        for (int i = 0; i < rc.estab.rejeitos.size(); ++i) {
            rc.passo();
            ContextoRegras::processaEventos();
            rc.presenca.lTemRejeito = true;
        }
        rc.presenca.lTemCooperativa = !rc.estab.cooperativas.isEmpty();
        rc.zeraPosicao();
        sublistas(rc);
        SecoesEquipesEFechamento(rc);
    } catch (const PassagemInterrompida&) {
        // Only this exception becomes a result; a bad date is thrown as FalhaConsistencia.
        return Passagem::Interrompida;
    }
    return Passagem::Completa;
}

consiste::RegrasEstabelecimento PassagemDaBiblioteca()
{
    // No gauge or lookup module is passed, so each call makes its own lookups.
    return [](Contexto& ctx, const TEstabelecimento& e, int modo, const TEquipe& equipe, TArraytrmorv02& criticas) {
        if (RegrasEstabelecimento(ctx, e, modo, equipe, criticas) == Passagem::Interrompida)
            throw FalhaConsistencia("RegrasEstabelecimento interrompida");
    };
}

}  // namespace regras

}  // namespace consiste
