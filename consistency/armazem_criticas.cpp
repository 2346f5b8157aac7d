#include "consistency/armazem_criticas.h"

#include "consistency/contexto.h"
#include "consistency/passagem_encerrada.h"
#include "consistency/progresso.h"
#include "consistency/regras_profissional.h"
#include "consistency/relatorio_criticas.h"
#include "foundation/error_log.h"
#include "platform/db/signal_shutdown.h"
#include "upgrade/team_links.h"

#include <QCoreApplication>

namespace consiste {

bool ConsisteEGravaProfissional(Contexto& ctx, const TProfissional& p, int modo, const QString& unidadeId,
                                const EscopoCriticas& apagar, const ListasCpf* listas)
{
    TArraytrmorv02 lista;
    if (listas)
        RegrasProfissional(ctx, p, modo, unidadeId, lista, *listas);
    else
        RegrasProfissional(ctx, p, modo, unidadeId, lista);
    QList<TTRMORV02> criticas = lista.criticas;
    if (!unidadeId.trimmed().isEmpty())
        for (TTRMORV02& c : criticas)
            if (!c.ocorrencia.isEmpty())
                c.unidade_id = unidadeId;
    // Findings: "1" whatever it was. None: "2", unless he was "2" already
    // (an exported professional checked clean becomes "2" as well).
    QString status;
    if (lista.tem_criticas)
        status = "1";
    else if (p.statusmov != "2")
        status = "2";
    if (!ctx.dados().GravaProfissional(apagar, criticas, p.prof_id, status))
        throw FalhaConsistencia("Problemas na Atualização de Erros");
    return !lista.tem_criticas;
}

bool ConsisteProfissional(Contexto& ctx, const TProfissional& p)
{
    EscopoCriticas escopo;
    escopo.profissionais = true;
    escopo.especifico = true;
    escopo.profId = p.prof_id;
    const bool ok = ConsisteEGravaProfissional(ctx, p, 1, QString(), escopo);
    if (!ok)
        RelatorioCriticasModulo(ctx, "MOD_PROF", QString(), p.prof_id, "Profissional:" + p.nome_prof, QString());
    return ok;
}

namespace {

// Lets pending events through, which may end the program: the pass then
// stops, and the establishment, approved by its own rules before its
// professionals and the base-wide checks were through, is left not approved
// (its findings so far stay).
void ParaSeEncerrando(Contexto& ctx, const QString& unidadeId)
{
    QCoreApplication::processEvents();
    if (!ProgramaEncerrando())
        return;
    if (!ctx.dados().GravaEstabelecimento(unidadeId, QStringLiteral("1"), QStringLiteral("1"), {}))
        GravaLogErro("Consiste - estabelecimento " + unidadeId + " não marcado como não aprovado");
    throw PassagemEncerrada();
}

}  // namespace

bool ConsisteProfissionaisDoEstab(Contexto& ctx, const QString& unidadeId, Progresso& progresso)
{
    EscopoCriticas escopo;
    escopo.profissionais = true;
    escopo.especifico = true;
    escopo.unidadeId = unidadeId;
    if (!ctx.dados().ApagaCriticas(escopo))
        throw FalhaConsistencia("Problemas para deletar Tabela de Críticas");
    // The keys are read whole first: the loader restarts the read
    // transaction of the query module, which would close a cursor.
    const QStringList ids = ctx.dados().ProfissionaisAConsistir(unidadeId);
    progresso.maximo(ids.size());
    progresso.legenda("INICIO DA CONSISTÊNCIA DE PROFISSIONAIS");
    ParaSeEncerrando(ctx, unidadeId);
    bool ok = true;
    for (const QString& id : ids) {
        progresso.passo();
        progresso.legenda(progresso.tempoRestante());
        ParaSeEncerrando(ctx, unidadeId);
        const TProfissional p = ctx.dados().CarregaProfissionalId(id);
        if (p.prof_id.isEmpty())
            throw FalhaConsistencia("Problemas na Consistencia de Profissionais");
        ok = ConsisteEGravaProfissional(ctx, p, 1, unidadeId, EscopoCriticas{}) && ok;
    }
    progresso.legenda("AGUARDE A VISUALIZAÇÃO DO RELATÓRIO");
    ParaSeEncerrando(ctx, unidadeId);
    return ok;
}

QString ChaveEquipe(const TEquipe& equipe)
{
    return equipe.cod_mun + equipe.cod_area + equipe.seq_equipe;
}

bool ConsisteEGravaEstabelecimento(Contexto& ctx, const TEstabelecimento& e, int modo, const TEquipe& equipe,
                                   const RegrasEstabelecimento& regras)
{
    if (!regras)
        throw FalhaConsistencia("regras de estabelecimento indisponíveis");
    TArraytrmorv02 lista;
    regras(ctx, e, modo, equipe, lista);
    bool gravou = false;
    if (!lista.tem_criticas) {
        // An exported establishment checked clean stays exported.
        const QString status = (e.statusmov == "2" || e.statusmov == "3") ? QString() : QStringLiteral("2");
        gravou = ctx.dados().GravaEstabelecimento(e.unidade_id, status, "2", {});
    } else {
        // Team findings were stored by the rule that made them.
        QList<TTRMORV02> proprias;
        for (const TTRMORV02& c : lista.criticas)
            if (c.nome_mod != "MOD_EQUIP")
                proprias << c;
        gravou = ctx.dados().GravaEstabelecimento(e.unidade_id, e.statusmov == "1" ? QString() : QStringLiteral("1"),
                                                  "1", proprias);
    }
    if (!gravou)
        throw FalhaConsistencia("Problemas na Atualização de Erros");
    return !lista.tem_criticas;
}

bool ConsisteEstabelecimento(Contexto& ctx, const TEstabelecimento& e, Progresso& progresso, const TEquipe& equipe,
                             const RegrasEstabelecimento& regras)
{
    EscopoCriticas escopo;
    escopo.estabelecimentos = true;
    escopo.especifico = true;
    escopo.unidadeId = e.unidade_id;
    if (!ctx.dados().ApagaCriticas(escopo))
        throw FalhaConsistencia("Problemas para deletar Tabela de Críticas");
    ctx.setEstabsCboEspecial(ctx.dados().EstabsComCboEspecial(e.unidade_id));
    bool ok = false;
    {
        // From the establishment's approval by its own rules until the
        // base-wide checks have written its final status, a termination
        // signal leaves the connection to the pass: on the end mark it must
        // still write the establishment back as not approved.
        db::AdiaDesligamentoPorSinal adia;
        ok = ConsisteEGravaEstabelecimento(ctx, e, 1, equipe, regras);
        if (!ConsisteProfissionaisDoEstab(ctx, e.unidade_id, progresso))
            ok = false;
        // The base-wide checks count against this establishment only when
        // they left a finding of its own. The gauge shows them as two steps.
        if (ok) {
            progresso.maximo(2);
            TArraytrmorv02 equipes;
            ConsisteEquipes(ctx.dm(), equipes);
            ok = !equipes.tem_criticas || !ctx.dados().ExisteCritica(e.unidade_id);
            progresso.passo();
            // The service check may still find this establishment: a pass
            // ending here has not approved it.
            ParaSeEncerrando(ctx, e.unidade_id);
        }
        if (ok) {
            TArraytrmorv02 servicos;
            ctx.dados().ConsisteServicoTerceiro(servicos);
            ok = !servicos.tem_criticas || !ctx.dados().ExisteCritica(e.unidade_id);
            progresso.passo();
        }
    }
    if (!equipe.unidade_id.trimmed().isEmpty()) {
        const QString chave = ChaveEquipe(equipe);
        if (ctx.dados().ExisteCritica(e.unidade_id, chave)) {
            RelatorioCriticasEquipe(ctx, "MOD_BAS", e.unidade_id, chave, "CONSISTÊNCIA EQUIPES", QString());
            return false;
        }
        return true;
    }
    if (!ok)
        RelatorioCriticasModulo(ctx, "MOD_BAS", e.unidade_id, QString(), QString(), QString());
    return ok;
}

}  // namespace consiste
