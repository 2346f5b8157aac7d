#include "upgrade/driver/atualiza_bases.h"
#include "upgrade/driver/migracoes.h"

#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "foundation/limpeza_orfaos.h"
#include "foundation/program_version.h"
#include "foundation/progress_sink.h"
#include "foundation/substituicao_bancos.h"
#include "foundation/text_functions.h"
#include "history/dm_historico.h"
#include "history/write_scope.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/services.h"
#include "platform/sys/file_lookup.h"
#include "platform/sys/workstation.h"
#include "records/dm_cadastros.h"
#include "upgrade/bond_repair.h"
#include "upgrade/data_repairs.h"
#include "upgrade/driver/carga.h"
#include "upgrade/driver/chaves_estabelecimento.h"
#include "upgrade/driver/desliga_vinculos.h"
#include "upgrade/driver/exportacao.h"
#include "upgrade/driver/verificacao.h"
#include "upgrade/driver/versoes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace atualizacao;

namespace {

const QString kAnterior = QStringLiteral("anterior.gdb");
const QString kAnteriorHistorico = QStringLiteral("anteriorh.gdb");

// The work files of one upgrade live in a folder of their own under the
// program's private temporary folder.
QString pastaTrabalho(TdmMain& dm) { return dm.PastaTemporaria() + QStringLiteral("atualizacao/"); }

bool kept(const QString& pasta)
{
    return QFileInfo::exists(sys::findFileNoCase(pasta, kAnterior)) &&
           QFileInfo::exists(sys::findFileNoCase(pasta, kAnteriorHistorico));
}

// What the clean-up before the keys removed, as the success message says it;
// empty when it removed nothing.
QString avisoLimpeza(const orfaos::Resultado& r)
{
    QStringList partes;
    if (r.excluidos == 1)
        partes << QStringLiteral("1 registro sem correspondência foi excluído");
    else if (r.excluidos > 1)
        partes << QStringLiteral("%1 registros sem correspondência foram excluídos").arg(r.excluidos);
    if (r.anulados == 1)
        partes << QStringLiteral("1 código sem correspondência foi apagado");
    else if (r.anulados > 1)
        partes << QStringLiteral("%1 códigos sem correspondência foram apagados").arg(r.anulados);
    if (partes.isEmpty())
        return {};
    return QStringLiteral("Na atualização, ") + partes.join(QStringLiteral(" e ")) +
           (r.excluidos + r.anulados == 1 ? QStringLiteral(" (listado em ") : QStringLiteral(" (listados em ")) +
           error_log::displayName() + QStringLiteral(").");
}

}  // namespace

TAtualizaBases::TAtualizaBases(TdmMain& dmMain, TdmConsultas& dmConsultas, TdmHistorico& dmHistorico,
                               TDmCadastros* dmCadastros)
    : m_dm(dmMain), m_consultas(dmConsultas), m_historico(dmHistorico), m_cadastros(dmCadastros),
      m_migracoes([&dmMain](int indice, ProgressSink* progresso) {
          return migracao::ExecutaMigracoes(dmMain, indice, progresso);
      })
{
}

TAtualizaBases::~TAtualizaBases() = default;

bool TAtualizaBases::IdentificaVersao(const QString& versao)
{
    m_estado.indiceVersaoAnterior = IndiceVersao(versao);
    return m_estado.indiceVersaoAnterior != -1;
}

QString TAtualizaBases::ArquivoBackup(const QString& pastaPrograma, bool simplificado, const QString& versao,
                                      const QDateTime& momento)
{
    return PastaArquivoAtualizacao(pastaPrograma) + (simplificado ? QStringLiteral("GKUVE_SIMP_") : QStringLiteral("GKUVE_")) +
           momento.toString(QStringLiteral("ddMMyyyyhhmm")) + RemoveSeparadores(versao) + QStringLiteral(".zip");
}

void TAtualizaBases::escritaForcada(bool ligada)
{
    // Forced writes of the new databases are off while they are loaded and
    // their keys built; the outcome is not checked (the upgrade goes on
    // either way).
    if (!m_dm.ServidorLocal())
        return;
    for (const QString& banco : {m_dm.NomeBancoPrincipal(), m_dm.NomeBancoHistorico()}) {
        try {
            db::Services servico(db::ServiceParams{});
            servico.setForcedWrites(banco, ligada);
        } catch (const db::DbError&) {
        }
    }
}

void TAtualizaBases::atualizaTipoGestor()
{
    try {
        db::TransactionOptions leitura;
        leitura.readOnly = true;
        db::Transaction t(m_dm.ibDbMain(), leitura);
        db::Query q(t);
        q.prepare(QStringLiteral("select indgestor, cod_mun from morvgest"));
        q.execute();
        if (!q.next())
            return;
        const QString indGestor = q.value(0).toString().trimmed();
        const QString codMun = q.value(1).toString().trimmed();
        q.close();
        t.rollback();
        if ((indGestor == u"3" || indGestor == u"7") && m_consultas.BuscaTpPactoMun(codMun) == u"S" && m_cadastros)
            m_cadastros->ZeraIndGestor();
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uAtualizaBases - AtualizaTipoGestor - 001 ") + e.message());
    }
}

bool TAtualizaBases::limpaMotivosEquipe()
{
    return runWrite(m_dm, false, QStringLiteral("uAtualizaBases 9319 "), [](db::Transaction& t) {
        db::Query::exec(t, QStringLiteral("update lmorv037 set cd_motivo_desativ = null where cd_motivo_desativ = ''"));
        db::Query::exec(t, QStringLiteral("update lmorv037 set cd_tp_desativ = null where cd_tp_desativ = ''"));
    });
}

bool TAtualizaBases::registraVersaoAnterior()
{
    // The new database says this version, and keeps the one its data came
    // from as the previous, before the run concludes: a database whose run
    // concluded must never be taken for an old one at the next start and
    // upgraded again over data already upgraded (the export of an old
    // version reads only the columns that version had). A run stopped
    // before its conclusion is undone, so its new database is never seen.
    const QString versao = VersaoDoIndice(m_estado.indiceVersaoAnterior);
    return runWrite(m_dm, false, QStringLiteral("uAtualizaBases - RegistraVersaoAnterior - 001 "),
                    [&](db::Transaction& t) {
                        db::Query::exec(t, QStringLiteral("update cmorv000 set versao_ant = ?, versao = ?"),
                                        {versao, QString::fromLatin1(kVersaoPrograma)});
                    });
}

bool TAtualizaBases::AtualizaBase(ProgressSink* progresso, bool fazBackup,
                                  const std::function<bool()>& antesDaConclusao)
{
    const QString pasta = pastaTrabalho(m_dm);
    m_causaFalha.clear();
    m_avisoConclusao.clear();
    // The whole upgrade runs under one marker (or under that of the restore
    // it is part of), so that the next start tells an interrupted one.
    SubstituicaoEmCurso marca(m_dm, substituicao::kAtualizacao);
    bool ok = false;
    try {
        ok = marca.ok() && executaAtualizacao(progresso, fazBackup, antesDaConclusao);
    } catch (const db::DbError& e) {
        // A step that ended with an error instead of an answer: the kept old
        // databases come back.
        GravaLogErro(QStringLiteral("uAtualizaBases - AtualizaBase - 001 ") + e.message());
        if (kept(m_dm.PastaBD()))
            m_dm.RenomeiaBaseAtual(false);
        ok = false;
    }
    m_estado.limpa();
    QDir(pasta).removeRecursively();
    return ok;
}

bool TAtualizaBases::executaAtualizacao(ProgressSink* progresso, bool fazBackup,
                                        const std::function<bool()>& antesDaConclusao)
{
    bool ok = true;
    // 1. Rows of the export marker without an establishment are dropped.
    {
        QString usuario;
        if (m_dm.IniciaTransacao(usuario)) {
            try {
                db::Query::exec(m_dm.TransacaoEscrita(), QStringLiteral("delete from infogestao where unidade_id = ''"));
            } catch (const db::DbError&) {
            }
            try {
                m_dm.FinalizaTransacao(true);
            } catch (const db::DbError&) {
            }
        }
    }
    m_estado.limpa();
    const QString pasta = pastaTrabalho(m_dm);
    Contexto contexto{m_dm, progresso, pasta, m_estado};

    // 3. Backup of the current databases.
    if (fazBackup) {
        QString versao;
        m_consultas.LeVersaoBase(versao);
        const QString arquivo =
            ArquivoBackup(sys::programFolder(), m_dm.Simplificado(), versao, QDateTime::currentDateTime());
        MostraEtapa(progresso, QStringLiteral("Aguarde, fazendo backup da base atual : ") + arquivo);
        ok = m_dm.Backup(arquivo);
        substituicao::etapa("atualizacao: copia de seguranca");
    }
    // 4. Work files of an earlier run go.
    QDir(pasta).removeRecursively();
    QDir().mkpath(pasta);
    m_dm.ExcluiArquivosTrabalho(m_dm.PastaTemporaria());

    // 5-6. Export.
    if (ok)
        ok = ExportaTabelas(contexto, Base::Principal) && !falhou(QStringLiteral("exportacao"));
    // The history database is carried over in both editions: it holds the
    // versions of earlier competences and the journal of deleted keys that
    // the next export still has to send, which the template's lacks.
    if (ok)
        ok = ExportaTabelas(contexto, Base::Historico);
    substituicao::etapa("atualizacao: exportada");
    // 7. The old files are kept aside, under the marker of the replacement;
    // the template's take their place.
    if (ok)
        ok = m_dm.CriaBaseNova(substituicao::kAtualizacao);
    // Only the new files go without forced writes: the old ones, which stay
    // in use when an earlier step failed, are never touched.
    if (ok)
        escritaForcada(false);
    // The template's databases carry their keys: they go while the rows come
    // in, and are created again once the data is complete.
    if (ok)
        ok = m_dm.ExcluiChavesEstrangeiras() && m_dm.ExcluiChavesPrimarias();
    // 10-13. Verification and reload.
    if (ok)
        ok = CarregaDominios(contexto) && VerificaArquivos(contexto, Base::Principal);
    if (ok)
        ok = CarregaArquivos(contexto, Base::Principal) && !falhou(QStringLiteral("carga"));
    substituicao::etapa("atualizacao: carregada");
    if (ok)
        ok = CarregaNacionaisAnteriores(contexto, sys::findFileNoCase(m_dm.PastaBD(), kAnterior));
    if (ok)
        ok = VerificaArquivos(contexto, Base::Historico) && CarregaArquivos(contexto, Base::Historico) &&
             !falhou(QStringLiteral("carga historico"));
    substituicao::etapa("atualizacao: historico carregado");

    // 14. A failure so far: the old databases come back.
    MostraProgresso(progresso, 0, 1);
    if (!ok) {
        if (kept(m_dm.PastaBD()))
            m_dm.RenomeiaBaseAtual(false);
        return false;
    }

    MostraEtapa(progresso, QStringLiteral("Atualizando datas da versão"));
    ok = m_dm.AtualizaDatas_CMORV000_CMORV001(false) && registraVersaoAnterior();
    if (ok) {
        MostraEtapa(progresso, QStringLiteral("Atualizando tipo de gestor"));
        atualizaTipoGestor();
        MostraEtapa(progresso, QStringLiteral("Atualizando profissionais/residência médica"));
        // The repair writes through the caller's write transaction: one is
        // begun (and committed) here unless an earlier step left one open.
        QString usuario;
        const bool propria = !m_dm.TransacaoEscrita().active() && m_dm.IniciaTransacao(usuario);
        CorrigeVinculosProfissionais(m_dm, false);
        if (propria) {
            try {
                m_dm.FinalizaTransacao(true);
            } catch (const db::DbError& e) {
                GravaLogErro(QStringLiteral("uAtualizaBases - CorrigeVinculosProfissionais - ") + e.message());
            }
        }
        MostraEtapa(progresso, QStringLiteral("Atualizando códigos dos estabelecimentos"));
        ok = CorrigeUnidadeId(m_dm, m_historico);
    }
    if (ok) {
        MostraEtapa(progresso, QStringLiteral("Atualizando status dos estabelecimentos"));
        ok = m_dm.GravaStatusMovEstabelecimentos(QStringLiteral("2"), true, false);
    }
    if (ok) {
        MostraEtapa(progresso, QStringLiteral("Atualizando LMORV037"));
        ok = limpaMotivosEquipe();
    }
    // 21. The version-gated migrations of the full edition.
    if (ok && !m_dm.Simplificado() && m_migracoes)
        ok = m_migracoes(m_estado.indiceVersaoAnterior, progresso);
    MostraEtapa(progresso, QStringLiteral("Atualizando estabelecimentos desativados"));
    if (ok)
        ok = DesligaVinculosProf_EstabDesativados(m_dm, QString(),
                                                  m_hoje.isValid() ? m_hoje : QDate::currentDate());
    // Rows the foreign keys would refuse (earlier versions had none to keep
    // them out) go, each written whole to the log, rather than stop every
    // start at the keys. An error of the clean-up is logged and leaves the
    // rows: the keys decide.
    orfaos::Resultado limpeza;
    if (ok) {
        MostraEtapa(progresso, QStringLiteral("Aguarde : Excluindo registros sem correspondência..."));
        limpeza = orfaos::LimpaOrfaos(m_dm.ibDbMain(), orfaos::Alcance::Chaves);
    }
    // 23. Keys and indexes.
    struct Chave {
        const char* legenda;
        bool (TdmMain::*rotina)();
    };
    const Chave chaves[] = {
        {"Aguarde : Criando chaves primárias...", &TdmMain::CriaChavesPrimarias},
        {"Aguarde : Criando chaves de referência...", &TdmMain::CriaChavesEstrangeiras},
        {"Aguarde : Criando índices...", &TdmMain::RecriaIndices},
        {"Aguarde : Criando chaves primárias - histórico...", &TdmMain::RecriaChavesPrimariasHist},
        {"Aguarde : Criando índices - histórico...", &TdmMain::RecriaIndicesHist},
    };
    for (const Chave& c : chaves) {
        if (!ok)
            break;
        MostraEtapa(progresso, QString::fromUtf8(c.legenda));
        ok = (m_dm.*c.rotina)();
        if (!ok && c.rotina == &TdmMain::CriaChavesEstrangeiras)
            m_causaFalha = m_dm.ChaveSemCorrespondencia();
        substituicao::etapa(c.legenda);
    }
    if (ok && falhou(QStringLiteral("chaves")))
        ok = false;
    escritaForcada(true);

    // The repairs (their outcome does not change the result) and the
    // caller's own work run before the run concludes: stopped before its
    // conclusion the upgrade is undone and offered again, never left as
    // this version without them.
    if (ok) {
        CorrigeHistoricoVinculos(m_dm);
        AtualizaCompetenciaDesligamento(m_dm);
        ExcluiDesligamentosAbertosSemVinculo(m_dm);
        substituicao::etapa("atualizacao: reparada");
    }
    if (ok && antesDaConclusao) {
        ok = antesDaConclusao();
        substituicao::etapa("atualizacao: antes da conclusao");
    }
    // The kept old files go only now (the marker says the run concluded
    // first); a failure puts them back.
    if (!ok) {
        m_dm.RenomeiaBaseAtual(false);
        return false;
    }
    MostraEtapa(progresso, QStringLiteral("Excluindo arquivos de trabalho..."));
    m_dm.ExcluiBaseAnterior();
    m_avisoConclusao = avisoLimpeza(limpeza);
    substituicao::etapa("atualizacao: concluida");
    MostraEtapa(progresso, QString());
    return true;
}

InstalacaoAtualizacao::InstalacaoAtualizacao(TdmMain& dmMain, TdmConsultas& dmConsultas, TdmHistorico& dmHistorico,
                                             TDmCadastros* dmCadastros)
    : m_atualizacao(dmMain, dmConsultas, dmHistorico, dmCadastros)
{
    instalaAtualizacaoVersao(&m_atualizacao);
}

InstalacaoAtualizacao::~InstalacaoAtualizacao() { instalaAtualizacaoVersao(nullptr); }
