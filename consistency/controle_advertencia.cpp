/*
 * Runs the warning rule sets and replaces the stored warnings of the records they cover. Each
 * exported entry goes through frameAdvertencia, which connects a Contexto, and then reloads its
 * record by key before the individual run starts. That run deletes the old warnings of its scope,
 * stores the new ones and previews a report when the outcome is not clean. Along this path a bool
 * answer of true means "no warnings", while a failure to delete or store travels as an exception
 * that the frame turns into a Resultado.
 */
#include "consistency/controle_advertencia.h"

#include "consistency/advertencias_estabelecimento.h"
#include "consistency/advertencias_lista.h"
#include "consistency/advertencias_profissional.h"
#include "consistency/armazem_criticas.h"
#include "consistency/catalogo_mensagens.h"
#include "consistency/contexto.h"
#include "consistency/dm_consist.h"
#include "consistency/interface_usuario.h"
#include "consistency/marcas_consistencia.h"
#include "consistency/passagem_encerrada.h"
#include "consistency/progresso_consistencia.h"
#include "consistency/relatorio_criticas.h"
#include "foundation/cipher.h"
#include "foundation/error_log.h"

#include <QCoreApplication>

namespace consiste {

namespace {

// Can only return true: a failed delete is shown to the user and then thrown. Callers therefore
// ignore the answer and may assume the old warnings are gone.
bool apagaAdvertencias(Contexto& ctx, const EscopoCriticas& escopo)
{
    if (ctx.dados().ApagaAdvertencias(escopo))
        return true;
    mensagemSimples("Problemas para deletar Tabela de Críticas");
    throw FalhaConsistencia("Problemas para deletar Tabela de Críticas");
}

// Answers whether the record is clean, not whether something was written. With no warnings but a
// scope to delete, GravaAdvertencias still runs with an empty list, so the old warnings disappear
// and the answer is true. With neither, the database is not touched.
bool grava(Contexto& ctx, const TArraytrmorv05& lista, const EscopoCriticas& apagar)
{
    const bool temAdvertencias = lista.tem_advertencias && !lista.advertencias.isEmpty();
    if (!temAdvertencias && apagar.vazio())
        return true;
    if (!ctx.dados().GravaAdvertencias(temAdvertencias ? lista.advertencias : QList<TTRMORV05>{}, apagar)) {
        mensagemSimples("Problemas na Atualização de Erros");
        throw FalhaConsistencia("Problemas na Atualização de Erros");
    }
    return !temAdvertencias;
}

}  // namespace

bool GravaAdvertenciasEstab(Contexto& ctx, const TEstabelecimento& estabelecimento, int modo, MedidorLaco* laco,
                            const EscopoCriticas& apagar)
{
    TArraytrmorv05 lista;
    // The rules finish before grava() deletes anything, so an exception thrown here leaves the
    // warnings covered by `apagar` in place.
    RegrasAdvertenciaEstab(ctx, estabelecimento, modo, lista, laco);
    return grava(ctx, lista, apagar);
}

bool GravaAdvertenciasProf(Contexto& ctx, const TProfissional& profissional, int modo, MedidorLaco* laco,
                           const EscopoCriticas& apagar)
{
    TArraytrmorv05 lista;
    RegrasAdvertenciaProf(ctx, profissional, modo, lista, laco);
    return grava(ctx, lista, apagar);
}

bool AdverteProfissionaisDoEstab(Contexto& ctx, const QString& unidadeId, Progresso& progresso)
{
    EscopoCriticas escopo;
    escopo.profissionais = true;
    escopo.especifico = true;
    escopo.unidadeId = unidadeId;
    // This delete goes by establishment; the loop below deletes again by professional, since the
    // two scopes need not cover the same rows.
    apagaAdvertencias(ctx, escopo);
    // The keys are read whole first: loading a professional restarts the
    // query module's read transaction, which would close a cursor.
    QStringList ids;
    try {
        ids = ctx.dados().ProfissionaisDoEstabelecimento(unidadeId);
    } catch (const std::exception&) {
        mensagemSimples("Não Abriu Tabela Principal de Profissionais");
        // Without the list of keys there is nothing to walk, so the original exception goes on and
        // ends the whole run, unlike a failure on a single professional.
        throw;
    }
    progresso.maximo(ids.size());
    progresso.legenda("INICIO DA ADVERTÊNCIA DE PROFISSIONAIS");
    // The events let through may end the program: the pass then stops (the
    // warnings written so far stay).
    const auto eventos = [] {
        QCoreApplication::processEvents();
        if (ProgramaEncerrando())
            throw PassagemEncerrada();
    };
    eventos();
    bool ok = true;
    for (const QString& id : ids) {
        progresso.passo();
        progresso.legenda(progresso.tempoRestante());
        // Kept outside the try below, so that PassagemEncerrada leaves the loop and is not taken
        // for the failure of one professional.
        eventos();
        // The store call stands before "&& ok", so it runs even when ok is already false. If the
        // first professional has warnings and the second has none, both are still processed and
        // the result stays false.
        try {
            const TProfissional p = ctx.dados().CarregaProfissionalId(id);
            // His warnings carry the establishment of his last bond, which
            // may be another one: they are replaced wherever they are.
            ok = GravaAdvertenciasProf(ctx, p, 1, nullptr, EscopoCriticas::DoProfissional(p.prof_id)) && ok;
        } catch (const std::exception& e) {
            GravaLogErro("Advertência - profissional " + id + " - " + QString::fromUtf8(e.what()));
            mensagemSimples("Problemas na Advertência de Profissionais");
            ok = false;
        }
    }
    progresso.legenda("AGUARDE A VISUALIZAÇÃO DO RELATÓRIO");
    eventos();
    return ok;
}

bool AdverteEstabIndividual(Contexto& ctx, const TEstabelecimento& estabelecimento, Progresso& progresso)
{
    EscopoCriticas escopo;
    escopo.estabelecimentos = true;
    escopo.especifico = true;
    escopo.unidadeId = estabelecimento.unidade_id;
    apagaAdvertencias(ctx, escopo);
    // No delete scope is passed, because apagaAdvertencias has already removed the establishment's
    // warnings.
    bool ok = GravaAdvertenciasEstab(ctx, estabelecimento, 1);
    // Tested on its own rather than joined to ok, so the professionals are processed even when the
    // establishment itself already has warnings. The single report below then comes after both
    // steps.
    if (!AdverteProfissionaisDoEstab(ctx, estabelecimento.unidade_id, progresso))
        ok = false;
    if (!ok)
        RelatorioAdvertencia(ctx, "MOD_BAS", estabelecimento.unidade_id, {}, {});
    return ok;
}

bool AdverteProfIndividual(Contexto& ctx, const TProfissional& profissional)
{
    EscopoCriticas escopo;
    escopo.profissionais = true;
    escopo.especifico = true;
    escopo.profId = profissional.prof_id;
    // The scope names only the professional, so his warnings are replaced whichever establishment
    // they carry.
    apagaAdvertencias(ctx, escopo);
    const bool ok = GravaAdvertenciasProf(ctx, profissional, 1);
    if (!ok)
        RelatorioAdvertencia(ctx, "MOD_PROF", {}, profissional.prof_id, "Profissional:" + profissional.nome_prof);
    return ok;
}

bool AdvertenciaJaExecutada(Contexto& ctx)
{
    return ExisteMarca(ctx, kVersaoAdvertencia, "Não Foi Encontrada a Tabela LOGCONSIST na Advertência");
}

bool GravaVersaoAdvertencia(Contexto& ctx)
{
    // The marker is stored enciphered, while AdvertenciaJaExecutada passes ExisteMarca the plain
    // constant. Both use kVersaoAdvertencia, so changing it changes what is written and what is
    // looked for together.
    return ctx.dados().GravaMarca(Encripta(kVersaoAdvertencia));
}

void RelatorioAdvertencia(Contexto& ctx, const QString& modulo, const QString& unidadeId, const QString& profId,
                          const QString& titulo)
{
    FiltroRelatorio filtro;
    filtro.modulo = modulo;
    filtro.unidadeId = unidadeId;
    filtro.profId = profId;
    RelatorioAdvertenciaFiltro(ctx, filtro, titulo);
}

void RelatorioAdvertenciaFiltro(Contexto& ctx, FiltroRelatorio filtro, const QString& titulo)
{
    // Set here on the by-value copy, so the report covers warnings whatever the caller left in the
    // flag. RelatorioAdvertencia relies on this and does not set it.
    filtro.advertencias = true;
    RelatorioCriticas(ctx, filtro, titulo, {}, false);
}

namespace {

// The frame of both exported runs: no lock row (a warning run changes no
// status), the catalogue check, the key check and the work. Nothing leaves
// it but the outcome.
template <typename Trabalho>
Resultado frameAdvertencia(const char* entrada, const QString& chave, Trabalho&& trabalho)
{
    // A failed connection or an unexpected exception gives Falhou; a failed catalogue check, an
    // empty key or a closing program gives Recusado. Limpo and Criticas are reached only when the
    // work ran to its end.
    try {
        TFrmAcompanhaConsiste janela;
        janela.mostra("INÍCIO DA ADVERTÊNCIA  AGUARDE ...");
        Contexto ctx;
        if (!ctx.conecta())
            return Resultado::Falhou;
        if (!VerificaMensagens(ctx))
            return Resultado::Recusado;
        if (chave.trimmed().isEmpty()) {
            mensagemSimples("Passagem de Dados Incompleta");
            return Resultado::Recusado;
        }
        const bool limpo = trabalho(ctx, janela);
        janela.fecha();
        return limpo ? Resultado::Limpo : Resultado::Criticas;
    } catch (const PassagemEncerrada& e) {
        // This handler stands before the general one so that a closing program is reported as
        // Recusado and not as Falhou.
        GravaLogErro(QString("Consiste - %1 - ").arg(QLatin1String(entrada)) + QString::fromUtf8(e.what()));
        return Resultado::Recusado;
    } catch (const std::exception& e) {
        GravaLogErro(QString("Consiste - %1 - ").arg(QLatin1String(entrada)) + QString::fromUtf8(e.what()));
    } catch (...) {
        GravaLogErro(QString("Consiste - %1 - erro desconhecido").arg(QLatin1String(entrada)));
    }
    return Resultado::Falhou;
}

}  // namespace

Resultado AdverteEstabIndiv(const TEstabelecimento& estabelecimento)
{
    return frameAdvertencia("AdverteEstabIndivDll", estabelecimento.unidade_id,
                            [&](Contexto& ctx, TFrmAcompanhaConsiste& janela) {
                                // Only the key of the caller's record is used; the rules see the
                                // data as stored. A blank id in the loaded record means the key
                                // was not found, and the exception ends as Falhou with a log
                                // entry.
                                const TEstabelecimento e = ctx.dados().CarregaEstabelecimentoId(estabelecimento.unidade_id);
                                if (e.unidade_id.trimmed().isEmpty())
                                    throw FalhaConsistencia("estabelecimento não encontrado: " + estabelecimento.unidade_id.toStdString());
                                return AdverteEstabIndividual(ctx, e, janela);
                            });
}

Resultado AdverteProfIndiv(const TProfissional& profissional)
{
    return frameAdvertencia("AdverteProfIndivDll", profissional.prof_id, [&](Contexto& ctx, TFrmAcompanhaConsiste&) {
        const TProfissional p = ctx.dados().CarregaProfissionalId(profissional.prof_id);
        if (p.prof_id.trimmed().isEmpty())
            throw FalhaConsistencia("profissional não encontrado: " + profissional.prof_id.toStdString());
        return AdverteProfIndividual(ctx, p);
    });
}

}  // namespace consiste
