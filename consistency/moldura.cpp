/*
 * Runs checking or dialog work between writing and deleting this workstation's lock row, and turns
 * what happens in between into a Resultado. The record entries turn away incomplete input, then
 * hand a lambda to executaComTravaFn, directly or through entradaComTrava, which first connects a
 * Contexto. That lambda answers true for clean, false for findings, and throws when neither fits.
 * The dialog entries call fase once for the dialog and again for the printing, carrying the
 * request across in a local variable. The Contexto must be connected first, because the lock
 * itself goes through its data module.
 */
#include "consistency/moldura.h"

#include "consistency/armazem_criticas.h"
#include "consistency/catalogo_mensagens.h"
#include "consistency/contexto.h"
#include "consistency/controle_advertencia.h"
#include "consistency/dm_consist.h"
#include "consistency/frm_advertencia.h"
#include "consistency/frm_consistencia.h"
#include "consistency/interface_usuario.h"
#include "consistency/marcas_consistencia.h"
#include "consistency/passagem_encerrada.h"
#include "consistency/progresso_consistencia.h"
#include "foundation/desativacao.h"
#include "foundation/error_log.h"
#include "upgrade/team_links.h"

#include <QApplication>

namespace consiste {

Resultado executaComTravaFn(Contexto& ctx, const std::function<bool(Contexto&)>& trabalho,
                            const std::function<bool(Contexto&)>& aposTrava)
{
    // Decides at the end whether the row may be deleted. It turns true only after this call's own
    // write, so another run's row is never removed here.
    bool travaGravada = false;
    Resultado resultado = Resultado::Falhou;
    try {
        if (ExisteTravaMaquina(ctx))
            return Resultado::Recusado;  // the other run's row stays
        // The earlier check and this write are two steps, so the write has the last word when two
        // runs start together.
        travaGravada = GravaTravaMaquina(ctx);
        if (!travaGravada) {
            // Another run wrote the row since the check: it is that run's.
            mensagemPare("Aviso ", "Execute a Advertência . Foi detectada a possibilidade de existir outra "
                                   "consistência aberta nesta máquina Reinicie o KUVE ");
            return Resultado::Recusado;
        }
        // The order matters: aposTrava goes first, and the catalogue is not checked when it
        // refuses. An empty aposTrava counts as passed. In both refusals trabalho never starts,
        // but the lock row is still deleted below.
        if ((aposTrava && !aposTrava(ctx)) || !VerificaMensagens(ctx))
            resultado = Resultado::Recusado;
        else
            resultado = trabalho(ctx) ? Resultado::Limpo : Resultado::Criticas;
    } catch (const RecusaConsistencia&) {
        // This handler and the next must stand before the one for std::exception. Both types
        // derive from std::runtime_error, so the general handler would otherwise take them and
        // answer Falhou.
        resultado = Resultado::Recusado;  // the user was told why
    } catch (const PassagemEncerrada& e) {
        // Nobody is left to be told: the program is ending.
        GravaLogErro("Consiste - " + QString::fromUtf8(e.what()));
        resultado = Resultado::Recusado;
    } catch (const std::exception& e) {
        GravaLogErro("Consiste - " + QString::fromUtf8(e.what()));
        resultado = Resultado::Falhou;
    } catch (...) {
        GravaLogErro("Consiste - erro desconhecido");
        resultado = Resultado::Falhou;
    }
    if (travaGravada) {
        // A throw while deleting is swallowed so that the outcome already reached is still
        // returned.
        try {
            ApagaTravaMaquina(ctx);
        } catch (...) {
        }
    }
    return resultado;
}

void VerificacoesDaBase(Contexto& ctx)
{
    // Their outcome never changes the answer of a professional's run; each
    // logs its own failures.
    try {
        // The two lists are only filled to satisfy the calls and are then dropped. Both checks
        // share one try, so an exception from the first skips the second.
        TArraytrmorv02 equipes;
        ConsisteEquipes(ctx.dm(), equipes);
        TArraytrmorv02 servicos;
        ctx.dados().ConsisteServicoTerceiro(servicos);
    } catch (const std::exception& e) {
        GravaLogErro("Consiste - verificações da base - " + QString::fromUtf8(e.what()));
    }
}

namespace {

// An answering entry: its own data modules, connected, and the lock and
// catalogue frame around the work; whatever escapes is logged under the
// entry's name.
Resultado entradaComTrava(const char* entrada, const std::function<bool(Contexto&)>& trabalho)
{
    // executaComTravaFn already turns the exceptions of the work into a Resultado. What reaches
    // these handlers comes from around it, such as building or connecting the Contexto.
    try {
        Contexto ctx;
        if (!ctx.conecta())
            return Resultado::Falhou;
        return executaComTravaFn(ctx, trabalho);
    } catch (const std::exception& e) {
        GravaLogErro(QString("Consiste - %1 - ").arg(QLatin1String(entrada)) + QString::fromUtf8(e.what()));
    } catch (...) {
        GravaLogErro(QString("Consiste - %1 - erro desconhecido").arg(QLatin1String(entrada)));
    }
    return Resultado::Falhou;
}

}  // namespace

Resultado ConsisteProfIndiv(const TProfissional& profissional)
{
    // His findings are kept under his prof_id: without it they could be
    // neither shown nor replaced. Refused before anything is locked or stored.
    if (profissional.prof_id.trimmed().isEmpty()) {
        mensagemSimples("Passagem de Dados Incompleta");
        return Resultado::Recusado;
    }
    return entradaComTrava("ConsisteProfIndivDll", [&profissional](Contexto& c) {
        // The answer is fixed before the checks of the whole base run, so a problem found there
        // cannot turn a clean professional into one with findings.
        const bool limpo = ConsisteProfissional(c, profissional);
        VerificacoesDaBase(c);
        return limpo;
    });
}

// This entry builds its frame by hand instead of using entradaComTrava, because it needs the
// connected context before the lock for the warning check, and has a second check to run after it.
Resultado ConsisteEstabIndiv(const TEstabelecimento& estabelecimento, const RegrasEstabelecimento& regras)
{
    try {
        Contexto ctx;
        if (!ctx.conecta())
            return Resultado::Falhou;
        // After an upgrade or the restore of another version's base, the
        // complete warning and consistency runs come first.
        if (!AdvertenciaJaExecutada(ctx)) {
            mensagemPare("RODE A ADVERTÊNCIA", "Na Primeira consistência realizada após atualização de  versão ou "
                                               "recuperação de base de outra versão, torna-se obrigatório   rodar a "
                                               "advertência Completa");
            return Resultado::Recusado;
        }
        // Passed as aposTrava, so it runs with the lock row already written. Answering false gives
        // Recusado, and the row is deleted again.
        const auto consistenciaCompleta = [](Contexto& c) {
            if (ExisteMarcaConsistencia(c))
                return true;
            mensagemPare("CONSISTA A BASE COMPLETA",
                         "Na Primeira consistência realizada após atualização de  versão ou recuperação de base de "
                         "outra versão, torna-se obrigatório consistir  todos os dados da base de dados ou seja opção "
                         "Todos e Completa");
            return false;
        };
        return executaComTravaFn(
            ctx,
            [&](Contexto& c) {
                TFrmAcompanhaConsiste janela;
                janela.mostra("INÍCIO DA CONSISTÊNCIA  AGUARDE ...");
                if (estabelecimento.unidade_id.trimmed().isEmpty()) {
                    mensagemSimples("Passagem de Dados Incompleta");
                    // The lambda's bool can only say clean or with findings, so a refusal has to
                    // be thrown. It becomes Recusado without a log entry.
                    throw RecusaConsistencia("sem unidade_id");
                }
                // Only the id of the passed record counts: the stored establishment is checked.
                const TEstabelecimento e = c.dados().CarregaEstabelecimentoId(estabelecimento.unidade_id);
                // A record that was not found comes back with a blank id; there is no separate
                // error value to test.
                if (e.unidade_id.trimmed().isEmpty()) {
                    const QString texto = "Estabelecimento não encontrado: " + estabelecimento.unidade_id;
                    mensagemSimples(texto);
                    // Unlike the refusals around it, this one ends as Falhou and is logged. The
                    // text goes out as UTF-8 and is read back with fromUtf8, so its accents
                    // survive.
                    throw FalhaConsistencia(texto.toStdString());
                }
                if (desativacao::desativado(e.cd_motivo_desab)) {
                    mensagemPare("CONSISTÊNCIA",
                                 "Não é permitido executar consistência individual  de estabelecimento desabilitado ");
                    throw RecusaConsistencia("desabilitado");
                }
                // The empty team means that no team is in focus; ConsisteEquipe passes a real one
                // to the same function.
                const bool limpo = ConsisteEstabelecimento(c, e, janela, TEquipe{}, regras);
                janela.fecha();
                return limpo;
            },
            consistenciaCompleta);
    } catch (const std::exception& e) {
        GravaLogErro("Consiste - ConsisteEstabIndivDll - " + QString::fromUtf8(e.what()));
    } catch (...) {
        GravaLogErro("Consiste - ConsisteEstabIndivDll - erro desconhecido");
    }
    return Resultado::Falhou;
}

// Shares the rule pass with ConsisteEstabIndiv, but asks for neither the warning run nor the
// complete consistency run beforehand, and does not test whether the establishment is disabled.
Resultado ConsisteEquipe(const TEquipe& equipe, const RegrasEstabelecimento& regras)
{
    // A team without its establishment is refused before anything is locked
    // or read.
    if (equipe.unidade_id.trimmed().isEmpty()) {
        mensagemSimples("Passagem de Dados Incompleta");
        return Resultado::Recusado;
    }
    return entradaComTrava("ConsisteEquipeDll", [&](Contexto& c) {
        TFrmAcompanhaConsiste janela;
        janela.mostra("INÍCIO DA CONSISTÊNCIA  AGUARDE ...");
        const TEstabelecimento e = c.dados().CarregaEstabelecimentoId(equipe.unidade_id);
        if (e.unidade_id.trimmed().isEmpty()) {
            const QString texto = "Estabelecimento da equipe não encontrado: " + equipe.unidade_id;
            mensagemSimples(texto);
            // Thrown after the user was told, so the frame answers Falhou, logs the text and
            // deletes the lock row.
            throw FalhaConsistencia(texto.toStdString());
        }
        const bool limpa = ConsisteEstabelecimento(c, e, janela, equipe, regras);
        janela.fecha();
        return limpa;
    });
}

namespace {

// One phase of the two dialog entries: its own modules, the lock row and
// the catalogue check around `trabalho`; nothing leaves it. The print phase
// shows the wait pointer while its modules connect.
void fase(const char* entrada, bool espera, const std::function<void(Contexto&)>& trabalho)
{
    try {
        Contexto ctx;
        bool conectado = false;
        {
            // Tied to the inner block, so the pointer is restored as soon as connecting ends, even
            // by an exception, and before any dialog or report opens. The flag keeps the set and
            // the restore paired, since Qt stacks override cursors.
            struct Espera {
                bool ativa;
                explicit Espera(bool a) : ativa(a)
                {
                    if (ativa)
                        QApplication::setOverrideCursor(Qt::WaitCursor);
                }
                ~Espera()
                {
                    if (ativa)
                        QApplication::restoreOverrideCursor();
                }
            } cursor(espera);
            conectado = ctx.conecta();
        }
        if (!conectado)
            return;
        // The outcome is dropped and the lambda answers true, because a dialog or a print has no
        // findings to report. Whatever a phase produces has to travel through variables its lambda
        // captures.
        executaComTravaFn(ctx, [&trabalho](Contexto& c) {
            trabalho(c);
            return true;
        });
    } catch (const std::exception& e) {
        GravaLogErro(QString("Consiste - %1 - ").arg(QLatin1String(entrada)) + QString::fromUtf8(e.what()));
    }
}

}  // namespace

void AbreFormConsist(const RegrasEstabelecimento& regras)
{
    // Lives outside both phases because the first one's modules and lock row must be gone before
    // the second starts. Nested, the print phase would find the dialog's lock row and be refused.
    // If the dialog never opens, the request keeps its initial values.
    PedidoRelatorio pedido;
    fase("AbreFormConsist", false, [&](Contexto& ctx) {
        TfrmConsistencia dialogo(ctx, regras, QApplication::activeWindow());
        dialogo.exec();
        // Read while the dialog object still exists; it is destroyed when this lambda ends.
        pedido = dialogo.LePedidoImpressao();
    });
    if (pedido.impressao.Imprimir)
        fase("AbreFormConsist", true, [&pedido](Contexto& ctx) { ImprimeRelatorioPedido(ctx, pedido); });
}

void AbreFormadvert()
{
    PedidoAdvertencia pedido;
    fase("AbreFormadvert", false, [&](Contexto& ctx) {
        TfrmAdvertencia dialogo(ctx, QApplication::activeWindow());
        const int resultado = dialogo.exec();
        // The way the dialog closed is stored in the request, since the decision to print is taken
        // after the dialog is gone.
        pedido = dialogo.Pedido(resultado);
    });
    // Closing with any other result ends here, without a second connection or lock.
    if (pedido.resultado == ui::mrOk || pedido.resultado == ui::mrYes)
        fase("AbreFormadvert", true, [&pedido](Contexto& ctx) { ImprimeAdvertenciaPedida(ctx, pedido); });
}

}  // namespace consiste
