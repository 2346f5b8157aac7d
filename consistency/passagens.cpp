/*
 * Walks the establishments or professionals a filter selects, checks and stores them one by one,
 * and reports how the walk ended. The four passes share a skeleton: protegida catches what
 * escapes, the counts are read, abreCaminhada opens the walk, percorre feeds ids to the pass's
 * lambda, and limpaSemRegistro tidies up after a whole-base run. One ResultadoPassagem travels
 * through these helpers and gathers counts, summary, end state and error. PassagemConsistencia and
 * PassagemAdvertencia run establishments first, then professionals unless cancelled, and combine
 * both ends into one success flag. The Contexto must already be connected.
 */
#include "consistency/passagens.h"

#include "consistency/contexto.h"
#include "consistency/controle_advertencia.h"
#include "consistency/dm_consist.h"
#include "consistency/interface_usuario.h"
#include "consistency/moldura.h"
#include "consistency/passagens_dados.h"
#include "consistency/regras_profissional.h"
#include "foundation/date_functions.h"
#include "foundation/error_log.h"
#include "foundation/progress_sink.h"
#include "platform/db/db_error.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace consiste {

namespace {

// Pads to six places so the summary figures line up: 42 gets four leading spaces. A longer number
// is not cut.
QString n6(int n)
{
    return QString::asprintf("%6d", n);
}

// The gauge, the remaining-time text and the cancel of one pass.
class Andamento {
public:
    // The sink may be null, and the pass then runs without display or cancel. It is not owned here
    // and must outlive the walk.
    Andamento(ProgressSink* sink, int total) : m_sink(sink), m_total(total)
    {
        if (m_sink) {
            m_sink->setGauge(0, total);
            m_sink->setRemaining(m_estimativa.estimate(total, 0, 1, 0));
        }
    }
    // After a record: the gauge steps, the estimate follows, pending
    // window events get through; true when the user asked to stop.
    bool passo()
    {
        ++m_posicao;
        if (m_sink) {
            // The count was taken before the walk, so more records than counted may arrive. With a
            // total of 10, the twelfth record shows 12 of 12 instead of overrunning the gauge. A
            // total of 0 after an unreadable count works the same way.
            const int maximo = std::max(m_total, m_posicao);
            m_sink->setGauge(m_posicao, maximo);
            m_sink->setRemaining(m_estimativa.estimate(maximo, 0, 1, m_posicao));
        }
        // Runs even without a sink. It must come before the cancel is read, so that a click still
        // waiting in the queue is seen after this record and not one record later.
        DeixaPassarEventos();
        return m_sink && m_sink->cancelRequested();
    }

private:
    ProgressSink* m_sink;
    int m_total;
    int m_posicao = 0;
    RemainingTime m_estimativa;
};

void resumo(ProgressSink* sink, ResultadoPassagem& r, const QStringList& linhas)
{
    // The lines are kept in the result as well, so the last summary remains available to the
    // caller when there is no sink.
    r.resumo = linhas;
    if (sink)
        sink->setSummary(linhas);
}

// Works on a copy and returns it, keeping the counts, duration and summary gathered so far. A
// caller that holds the result by reference must assign the return value back, or the failure is
// lost.
ResultadoPassagem falha(ResultadoPassagem r, const QString& mensagem)
{
    mensagemSimples(mensagem);
    r.fim = FimPassagem::Falhou;
    r.erro = mensagem;
    return r;
}

QString descricao(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

// Runs a pass body; whatever escapes it is logged and ends the pass as failed.
template <typename Corpo>
ResultadoPassagem protegida(const char* nome, Corpo&& corpo)
{
    // Declared outside the try so that what the body wrote into it before an exception is still
    // returned with the failure.
    ResultadoPassagem r;
    try {
        return corpo(r);
    } catch (const std::exception& e) {
        GravaLogErro(QString("Consiste - %1 - ").arg(QLatin1String(nome)) + descricao(e));
        r.erro = descricao(e);
    } catch (...) {
        GravaLogErro(QString("Consiste - %1 - erro desconhecido").arg(QLatin1String(nome)));
    }
    // What was stored so far stays; the log holds the cause.
    mensagemSimples("A passagem foi interrompida por um problema no banco de dados. Consulte o log de erros.");
    r.fim = FimPassagem::Falhou;
    return r;
}


// Opens the walk of a pass; when it cannot, shows `mensagem` and fails the pass.
std::unique_ptr<CaminhadaPassagem> abreCaminhada(ResultadoPassagem& r, const QString& rotulo, const QString& mensagem,
                                                 const std::function<std::unique_ptr<CaminhadaPassagem>()>& abre)
{
    // Only database errors are translated here; other exceptions go on to protegida. A null return
    // means that r already holds the failure and the user has been told, so the caller just
    // returns r.
    try {
        return abre();
    } catch (const db::DbError& e) {
        GravaLogErro(rotulo + " - " + descricao(e));
        r = falha(r, mensagem);
        return nullptr;
    }
}

// A record whose check broke: the summary says so and the pass ends.
void falhaRegistro(ResultadoPassagem& r, ProgressSink* progresso, const QString& rotulo, const QString& id,
                   const std::exception& e, const QString& linha)
{
    // Shows no message box of its own; a pass that wants one shows it first. The single line
    // replaces the whole running summary, so the user sees what stopped the pass in place of the
    // counts.
    GravaLogErro(rotulo + " - " + id + " - " + descricao(e));
    resumo(progresso, r, {linha});
    r.fim = FimPassagem::Falhou;
    r.erro = descricao(e);
}

// The walk shared by every pass: `registro`(key, takes part, rows read so
// far) checks one record and answers false when the pass must end (it set
// why in `r`). After each record the gauge steps and the cancel is read.
template <typename Registro>
void percorre(ResultadoPassagem& r, CaminhadaPassagem& caminhada, ProgressSink* progresso, Registro&& registro)
{
    // Takes its total at construction, so r.aConsistir has to be set before percorre is called.
    Andamento andamento(progresso, r.aConsistir);
    QString id;
    bool participa = true;
    int lidos = 0;
    while (caminhada.proxima(id, participa)) {
        ++lidos;
        // Leaves without touching r.fim, because the callback has set the reason. The record that
        // failed is not added to r.consistidos: a stop at the third leaves 2.
        if (!registro(id, participa, lidos))
            return;
        r.consistidos = lidos;
        // The cancel is read between records, so a record is never left half checked by it. A
        // request seen after the last record still makes the pass Cancelada, not Completa.
        if (andamento.passo()) {
            r.fim = FimPassagem::Cancelada;
            return;
        }
    }
    // Vazia tells a selection without records apart from one that was walked to its end.
    r.fim = lidos > 0 ? FimPassagem::Completa : FimPassagem::Vazia;
}

// After a pass over the whole base that went through its selection: the
// rows of records no pass can check go as well. A pass that cannot remove
// them fails (and so writes no complete-run marker).
void limpaSemRegistro(ResultadoPassagem& r, Contexto& ctx, const FiltroPassagem& filtro, bool consistencia,
                      bool estabelecimentos)
{
    // Leaves the rows alone after a partial filter, a cancel or a failure. Vazia goes through,
    // since a base with no records left can still hold rows of removed ones.
    if (!filtro.todaBase(consistencia) || (r.fim != FimPassagem::Completa && r.fim != FimPassagem::Vazia))
        return;
    if (!ctx.dados().ApagaSemRegistro(estabelecimentos, !consistencia))
        r = falha(r, "Problemas para deletar Tabela de Críticas");
}

}  // namespace

QString TextoDuracao(const QDateTime& inicio, const QDateTime& agora)
{
    // A clock set back during the run would give a negative span, which is shown as 0. For 3725
    // seconds the steps below give 1 hour, then 125 / 60 = 2 minutes, then 5 seconds.
    const qint64 segundos = std::max<qint64>(0, inicio.secsTo(agora));
    const qint64 horas = segundos / 3600;
    const qint64 minutos = segundos % 3600 / 60;
    const qint64 resto = segundos % 60;
    QString duracao;
    // The hours part appears only from 3600 seconds on. ConsisteTodosEstabelecimentos searches for
    // the text "Horas(s)" to choose its layout, so the wording must change in both places
    // together.
    if (horas > 0)
        duracao = QString(" Duração: %1 Horas(s) %2 Minuto(s) %3 Segundo(s) ").arg(horas).arg(minutos).arg(resto);
    else
        duracao = QString(" Duração: %1 Minuto(s) %2 Segundo(s) ").arg(minutos).arg(resto);
    return "Início:" + formatTimestamp(inicio) + duracao;
}

// ---- consistency -------------------------------------------------------------------------------

ResultadoPassagem ConsisteTodosEstabelecimentos(Contexto& ctx, const FiltroPassagem& filtro, const QDateTime& inicio,
                                                const RegrasEstabelecimento& regras, ProgressSink* progresso)
{
    const QString rotulo = "Consiste - ConsisteTodosEstabelecimentos";
    return protegida("ConsisteTodosEstabelecimentos", [&](ResultadoPassagem& r) {
        r.duracao = TextoDuracao(inicio);
        // An empty rule function is refused before anything is read or deleted.
        if (!regras)
            return falha(r, kNaoDisponivel);
        TdmConsist& dados = ctx.dados();
        // Stored in the context before the walk, so it is in place when the first record is
        // checked.
        ctx.setEstabsCboEspecial(dados.EstabsComCboEspecial({}));
        // A count that cannot be read is shown and taken as 0.
        const auto contagem = [&](int& destino, const char* mensagem, const std::function<int()>& conta) {
            try {
                destino = conta();
            } catch (const db::DbError& e) {
                GravaLogErro(rotulo + " - " + descricao(e));
                mensagemSimples(mensagem);
            }
        };
        contagem(r.cadastrados, "Não Abriu Tabela Principal1", [&] { return dados.ContaEstabelecimentosAtivos(); });
        contagem(r.aConsistir, "Não Abriu Tabela Principal2",
                 [&] { return dados.ContaEstabelecimentosPassagem(filtro, true); });
        auto caminhada = abreCaminhada(r, rotulo, "Não Abriu Tabela Principal3",
                                       [&] { return dados.CaminhaEstabelecimentos(filtro, true); });
        if (!caminhada)
            return r;
        percorre(r, *caminhada, progresso, [&](const QString& id, bool, int n) {
            r.duracao = TextoDuracao(inicio);
            QStringList linhas = {" Estabelecimentos Cadastrados         " + n6(r.cadastrados), " ",
                                  " Estabelecimentos a Consistir         " + n6(r.aConsistir), "",
                                  " Estabelecimentos Consistidos         " + n6(n)};
            // The text with hours is longer, so it is split after 27 characters over two summary
            // lines; without hours it fits on one.
            if (r.duracao.contains("Horas(s)"))
                linhas << " " + r.duracao.left(27) << " " + r.duracao.mid(27);
            else
                linhas << "" << " " + r.duracao;
            resumo(progresso, r, linhas);

            // Its old findings go just before it is checked, not when the pass starts.
            if (!dados.PreparaEstabelecimentoPassagem(id)) {
                r = falha(r, "Problemas para deletar Tabela de Críticas");
                return false;
            }
            const TEstabelecimento e = dados.CarregaEstabelecimentoId(id);
            // An establishment that cannot be read ends this pass, whereas a professional that
            // cannot be read is logged and passed over.
            if (e.unidade_id.trimmed().isEmpty()) {
                GravaLogErro(rotulo + " - estabelecimento não lido: " + id);
                r = falha(r, "Problemas Grave Com O Estabelecimento de KUVE " + e.kuve + "-" + e.nome_fanta + "-" +
                                 "Entre em contato com o Ventrix");
                return false;
            }
            try {
                // Caught here and not left to protegida, so that the log names the id and the
                // summary shows the problem.
                ConsisteEGravaEstabelecimento(ctx, e, 0, TEquipe{}, regras);
            } catch (const std::exception& ex) {
                falhaRegistro(r, progresso, rotulo, id, ex, " Problemas Na Consistencia ");
                return false;
            }
            return true;
        });
        limpaSemRegistro(r, ctx, filtro, true, true);
        return r;
    });
}

ResultadoPassagem ConsisteTodosProfissionais(Contexto& ctx, const FiltroPassagem& filtro, const QDateTime& inicio,
                                             ProgressSink* progresso, const ListasCpf* listas)
{
    const QString rotulo = "Consiste - ConsisteTodosProfissionais";
    return protegida("ConsisteTodosProfissionais", [&](ResultadoPassagem& r) {
        r.duracao = TextoDuracao(inicio);
        TdmConsist& dados = ctx.dados();
        try {
            // Both counts sit in one try because either failure ends the pass before the walk is
            // opened.
            r.cadastrados = dados.ContaProfissionais();
            r.aConsistir = dados.ContaProfissionaisPassagem(filtro, true);
        } catch (const db::DbError& e) {
            GravaLogErro(rotulo + " - " + descricao(e));
            return falha(r, "Não Abriu Tabela Principal2");
        }
        auto caminhada = abreCaminhada(r, rotulo, "Não Abriu Tabela Principal5",
                                       [&] { return dados.CaminhaProfissionais(filtro, true); });
        if (!caminhada)
            return r;
        // The installation's lists are read once for the whole pass.
        const ListasCpf lidas = listas ? ListasCpf{} : LeListasCpf();
        // Points at the caller's lists or at the ones just read, without copying. Both outlive the
        // walk, which the address passed for each record relies on.
        const ListasCpf& usadas = listas ? *listas : lidas;
        percorre(r, *caminhada, progresso, [&](const QString& id, bool participa, int lidos) {
            r.duracao = TextoDuracao(inicio);
            // The figure shown is held to the registered count: with 5 registered, a sixth record
            // read still shows 5. With 0 registered the limit is 1, so the first record shows 1.
            resumo(progresso, r,
                   {" Profissionais Cadastrados         " + n6(r.cadastrados), "",
                    " Profissionais a Consistir         " + n6(r.aConsistir), "",
                    " Profissionais Consistidos         " + n6(std::min(lidos, std::max(r.cadastrados, 1))), "",
                    " " + r.duracao});
            // Answering true still counts the record as read, so the gauge moves and a walk made
            // up only of such records ends as Completa.
            if (!participa)
                return true;
            const TProfissional p = dados.CarregaProfissionalId(id);
            if (p.prof_id.trimmed().isEmpty()) {
                // Removed since the walk opened: nothing left to check.
                GravaLogErro(rotulo + " - profissional não lido: " + id);
                return true;
            }
            try {
                // The scope names this one professional, so storing his findings concerns his rows
                // and not those of the whole pass.
                ConsisteEGravaProfissional(ctx, p, 0, QString(), EscopoCriticas::DoProfissional(p.prof_id), &usadas);
            } catch (const std::exception& ex) {
                // Shown before falhaRegistro, which only writes the log, the summary and the
                // result.
                mensagemPare("AVISO IMPORTANTE",
                             "Foi Detectado Algum Problema Grave na sua Base  Entre em contato com o Ventrix" +
                                 p.nome_prof);
                falhaRegistro(r, progresso, rotulo, id, ex,
                              " Problemas Na Consistencia de Profissionais" + p.nome_prof + "Prof_id" + p.prof_id);
                return false;
            }
            return true;
        });
        limpaSemRegistro(r, ctx, filtro, true, false);
        return r;
    });
}

namespace {

// A base without any professional: his part of a run has nothing to do.
// Empty when the table cannot be read.
std::optional<bool> semProfissionais(Contexto& ctx)
{
    // Three answers: true for an empty table, false when there is at least one professional, no
    // value when the count failed. The caller treats the last as not empty.
    try {
        return ctx.dados().ContaProfissionais() == 0;
    } catch (const std::exception& e) {
        GravaLogErro("Consiste - profissionais - " + descricao(e));
        mensagemSimples("Problemas de ABertura de Profissionais");
        return std::nullopt;
    }
}

// Passes when the professionals' pass completed, or when the base has none. A run over
// establishments alone therefore succeeds only in a base with no professionals, and an unreadable
// table gives false.
bool parteProfissionaisOk(Contexto& ctx, bool rodou, const ResultadoPassagem& r)
{
    if (rodou && r.completa())
        return true;
    return semProfissionais(ctx).value_or(false);
}

}  // namespace

ResultadoConsistencia PassagemConsistencia(Contexto& ctx, const FiltroPassagem& filtro, const OpcoesConsistencia& opcoes,
                                           ProgressSink* progresso, const QDateTime& inicio)
{
    ResultadoConsistencia r;
    if (opcoes.estabelecimentos) {
        r.estabelecimentos = ConsisteTodosEstabelecimentos(ctx, filtro, inicio, opcoes.regras, progresso);
        r.rodouEstabelecimentos = true;
        r.duracao = r.estabelecimentos.duracao;
        r.cancelada = r.estabelecimentos.fim == FimPassagem::Cancelada;
    }
    // Only a cancel skips this part. A failure among the establishments does not, so the
    // professionals are still checked although the run can no longer succeed.
    if (opcoes.profissionais && !r.cancelada) {
        if (progresso)
            progresso->setGauge(0, 0);
        r.profissionais = ConsisteTodosProfissionais(ctx, filtro, inicio, progresso);
        r.rodouProfissionais = true;
        // Replaces the establishments' text. Both are measured from the same inicio, so the later
        // one covers the whole run.
        r.duracao = r.profissionais.duracao;
        r.cancelada = r.profissionais.fim == FimPassagem::Cancelada;
    }
    // Without the establishments' part the run cannot succeed, even if the professionals' pass
    // completed.
    const bool estabOk = r.rodouEstabelecimentos && r.estabelecimentos.completa();
    r.sucesso = estabOk && parteProfissionaisOk(ctx, r.rodouProfissionais, r.profissionais);
    if (progresso)
        progresso->setGauge(0, 0);
    // Runs after a cancel or a failure too, and after sucesso is set, so its outcome does not
    // change the answer.
    VerificacoesDaBase(ctx);
    return r;
}

// ---- warnings ----------------------------------------------------------------------------------

ResultadoPassagem AdverteEstabelecimentos(Contexto& ctx, const FiltroPassagem& filtro, ProgressSink* progresso)
{
    // Differs from the consistency pass in the false given to the count and the walk, and in
    // deleting nothing before a record is checked.
    const QString rotulo = "Advertência - AdverteEstabelecimentos";
    return protegida("AdverteEstabelecimentos", [&](ResultadoPassagem& r) {
        TdmConsist& dados = ctx.dados();
        try {
            r.aConsistir = dados.ContaEstabelecimentosPassagem(filtro, false);
        } catch (const db::DbError& e) {
            GravaLogErro(rotulo + " - " + descricao(e));
            // Told to the user, but not the end: r.aConsistir stays 0 and the walk is still tried.
            mensagemSimples("Reinicie o KUVE Por Favor.");
        }
        // The warnings have one count, so the registered figure is the number selected by the
        // filter.
        r.cadastrados = r.aConsistir;
        auto caminhada = abreCaminhada(r, rotulo, "Não Abriu Tabela Principal3",
                                       [&] { return dados.CaminhaEstabelecimentos(filtro, false); });
        if (!caminhada)
            return r;
        percorre(r, *caminhada, progresso, [&](const QString& id, bool, int lidos) {
            resumo(progresso, r,
                   {" Estabelecimentos a Verificar         " + n6(r.aConsistir), " ",
                    " Estabelecimentos Verificados         " + n6(std::min(lidos, r.aConsistir))});
            // One that cannot be read any more is counted and stepped over.
            const TEstabelecimento e = dados.CarregaEstabelecimentoId(id);
            try {
                // The test keeps a blank id out of the scope, which would otherwise name no
                // establishment.
                if (!e.unidade_id.trimmed().isEmpty())
                    GravaAdvertenciasEstab(ctx, e, 0, nullptr, EscopoCriticas::DoEstabelecimento(e.unidade_id));
            } catch (const std::exception& ex) {
                falhaRegistro(r, progresso, rotulo, id, ex, " Problemas Na Consistencia 1");
                return false;
            }
            return true;
        });
        limpaSemRegistro(r, ctx, filtro, false, true);
        return r;
    });
}

ResultadoPassagem AdverteProfissionais(Contexto& ctx, const FiltroPassagem& filtro, ProgressSink* progresso)
{
    const QString rotulo = "Advertência - AdverteProfissionais";
    return protegida("AdverteProfissionais", [&](ResultadoPassagem& r) {
        TdmConsist& dados = ctx.dados();
        // Here a failed count ends the pass, while AdverteEstabelecimentos carries on with 0.
        try {
            r.aConsistir = dados.ContaProfissionaisPassagem(filtro, false);
        } catch (const db::DbError& e) {
            GravaLogErro(rotulo + " - " + descricao(e));
            return falha(r, "Não Abriu Tabela Principal2");
        }
        r.cadastrados = r.aConsistir;
        auto caminhada = abreCaminhada(r, rotulo, "Não Abriu Tabela Principal5",
                                       [&] { return dados.CaminhaProfissionais(filtro, false); });
        if (!caminhada)
            return r;
        percorre(r, *caminhada, progresso, [&](const QString& id, bool, int lidos) {
            // The summary is written before the record is checked, so it includes the one in
            // progress. Its figure stops at the count: with 10 selected, an eleventh record still
            // shows 10.
            resumo(progresso, r,
                   {" Profissionais  Cadastrados         " + n6(r.aConsistir), " ",
                    " Profissionais  Advertidos         " + n6(std::min(lidos, r.aConsistir))});
            const TProfissional p = dados.CarregaProfissionalId(id);
            try {
                // A professional that can no longer be read is stepped over without a log entry,
                // but still counts as read.
                if (!p.prof_id.trimmed().isEmpty())
                    GravaAdvertenciasProf(ctx, p, 0, nullptr, EscopoCriticas::DoProfissional(p.prof_id));
            } catch (const std::exception& ex) {
                falhaRegistro(r, progresso, rotulo, id, ex, " Problemas Na Advertencia de Profissionais" + p.nome_prof);
                return false;
            }
            return true;
        });
        limpaSemRegistro(r, ctx, filtro, false, false);
        return r;
    });
}

ResultadoAdvertencia PassagemAdvertencia(Contexto& ctx, const FiltroPassagem& filtro, ProgressSink* progresso)
{
    ResultadoAdvertencia r;
    r.estabelecimentos = AdverteEstabelecimentos(ctx, filtro, progresso);
    r.cancelada = r.estabelecimentos.fim == FimPassagem::Cancelada;
    // Stays false after a cancel in the first part, so parteProfissionaisOk does not look at a
    // result that was never filled.
    bool rodouProfissionais = false;
    if (!r.cancelada) {
        if (progresso)
            progresso->setGauge(0, 0);
        r.profissionais = AdverteProfissionais(ctx, filtro, progresso);
        rodouProfissionais = true;
        r.cancelada = r.profissionais.fim == FimPassagem::Cancelada;
    }
    r.sucesso = r.estabelecimentos.completa() && parteProfissionaisOk(ctx, rodouProfissionais, r.profissionais);
    // The marker vouches for the whole base, so a filtered or unfinished run must not write it.
    // The last test comes after the cheaper ones and avoids a second marker when one is already
    // there.
    if (r.sucesso && filtro.todaBase(false) && !AdvertenciaJaExecutada(ctx)) {
        r.marcaGravada = GravaVersaoAdvertencia(ctx);
        // The user is told, but sucesso stays true: the warnings themselves were stored, and
        // marcaGravada carries the difference to the caller.
        if (!r.marcaGravada)
            mensagemSimples("Problemas na Atualização da Tabela de Versões de Advertência");
    }
    if (progresso)
        progresso->setGauge(0, 0);
    return r;
}

}  // namespace consiste
