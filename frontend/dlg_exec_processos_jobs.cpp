// The jobs of the process dialog in this edition: the export of the
// movement archive, the two deletions, backup, restore and the version
// upgrade. Each sets the status line, lets events through, runs its
// job with the dialog's labels and gauge, and keeps its error text.

#include <QFile>
#include <QFileInfo>
#include <QProgressBar>

#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "foundation/program_version.h"
#include "foundation/version_upgrade.h"
#include "history/dm_historico.h"
#include "history/versoes.h"
#include "frontend/application_end.h"
#include "frontend/dlg_exec_processos.h"
#include "frontend/main_window_texts.h"
#include "movement/dm_mov.h"
#include "foundation/dm_consultas.h"
#include "movement/arquivos_irmaos.h"
#include "movement/carga_base.h"
#include "movement/draq.h"
#include "movement/mesclagem_autorizacoes.h"
#include "movement/importacao.h"
#include "platform/sys/file_lookup.h"
#include "platform/sys/workstation.h"
#include "platform/ui/mensagem.h"

namespace {

const QString kErroBackup = QStringLiteral("Erro ao gerar cópia de segurança");
const QString kErroRestauracao = QStringLiteral("Erro ao restaurar cópia de segurança");
const QString kErroEstrutura = QStringLiteral("Erro ao alterar estrutura do banco de dados");
const QString kErroTabelasDominio = QStringLiteral("Erro ao atualizar tabelas de domínio");
const QString kErroMunicipio = QStringLiteral("Erro ao excluir Município");
const QString kErroProfissionais = QStringLiteral("Erro ao excluir profissionais sem vínculo");

// After a failed upgrade the settings file is kept aside as "kuve.ini"
// (replacing an older copy), with the settings file's own permissions:
// it holds the installation's secrets.
void guardaConfiguracoes()
{
    const QString pasta = sys::programFolder();
    const QString origem = sys::findFileNoCase(pasta, QStringLiteral("gkuve.ini"));
    if (!QFileInfo(origem).isFile())
        return;
    const QString destino = sys::findFileNoCase(pasta, QStringLiteral("kuve.ini"));
    const QString novo = destino + QStringLiteral(".novo");
    QFile::remove(novo);
    const bool ok = QFile::copy(origem, novo) && QFile::setPermissions(novo, QFile::permissions(origem)) &&
                    (!QFileInfo::exists(destino) || QFile::remove(destino)) && QFile::rename(novo, destino);
    if (!ok) {
        QFile::remove(novo);
        GravaLogErro(QStringLiteral("uDlgExecProcessos - AtualizaVersao - 001 - Erro ao copiar ") + origem +
                     QStringLiteral(" para ") + destino);
    }
}

}  // namespace

void TfrmDlgExecProcessos::geraCopiaSeguranca()
{
    mostraStatus(QStringLiteral("Gerando cópia de segurança"));
    QString causa;
    m_arquivoGerado.clear();
    m_sucesso = m_dm.Backup(m_p1, &causa, &progressoInfo2(), &m_arquivoGerado);
    if (m_sucesso) {
        m_dm.SetaDadosAlterados(false);
        return;
    }
    // A backup cut short because the program is ending was logged as ended;
    // there is nobody left to tell, and it is no failure to log.
    if (aplicacao::TerminacaoSolicitada()) {
        m_erro = kErroBackup;
        return;
    }
    // One message, with the cause; the caller tells nothing more.
    const QString texto = causa.isEmpty() ? kErroBackup : kErroBackup + QStringLiteral(":\r") + causa;
    Mensagem(ui::kindPare, texto);
    falha(texto);
}

void TfrmDlgExecProcessos::restauraCopiaSeguranca()
{
    mostraStatus(QStringLiteral("Arquivo: ") + QFileInfo(m_p1).fileName());
    QString erro;
    m_sucesso = m_dm.RestauraBackup(m_p1, erro, true, &progressoInfo2());
    if (!m_sucesso)
        falha(erro.isEmpty() ? kErroRestauracao : erro);
}

void TfrmDlgExecProcessos::atualizaVersao()
{
    mostraStatus(QStringLiteral("Alterando estrutura do banco de dados :"));
    // The internal tables are part of the upgrade: they run before it
    // concludes, so that an upgrade stopped at any moment is either undone
    // or whole. Should they fail, the old databases come back.
    bool tabelasFalharam = false;
    m_sucesso = atualizacaoVersao().AtualizaBase(&progressoInfo2(), true, [this, &tabelasFalharam] {
        mostraStatus(QStringLiteral("Atualizando tabelas de domínio"));
        tabelasFalharam = !m_dm.AtualizaTabelasInternas(this);
        return !tabelasFalharam;
    });
    if (m_sucesso)
        return;
    if (tabelasFalharam) {
        falha(kErroTabelasDominio);
        return;
    }
    // A key that rows of the register refuse is named: the clerk can have
    // them put right, where the next start would fail the same way.
    const QString causa = atualizacaoVersao().CausaFalha();
    falha(causa.isEmpty() ? kErroEstrutura : kErroEstrutura + u'\r' + causa);
    guardaConfiguracoes();
}

void TfrmDlgExecProcessos::exportaBase()
{
    // The export drives the second status line and the first gauge, which
    // it shows only while it writes the packets.
    m_gauge1->hide();
    mostraStatus(QStringLiteral("Gerando arquivo de exportação :"));
    QString erro;
    m_dmMov->ExportaBase(m_infoExport, &progressoInfo2(), erro);
    m_sucesso = erro.isEmpty();
    if (!m_sucesso)
        falha(erro);
}

void TfrmDlgExecProcessos::excluiMunicipio()
{
    mostraStatus(QStringLiteral("Excluindo informações de Município"));
    m_sucesso = m_dmMov->ExcluiMunicipio(m_p1);
    if (!m_sucesso)
        falha(kErroMunicipio);
}

void TfrmDlgExecProcessos::excluiProfissionaisSemVinculo()
{
    mostraStatus(QStringLiteral("Excluindo profissionais sem vínculo"));
    m_sucesso = m_dmMov->ExcluiProfissionaisSemVinculo();
    if (!m_sucesso)
        falha(kErroProfissionais);
}

void TfrmDlgExecProcessos::sincronizaHistorico()
{
    mostraStatus(QStringLiteral("Sincronizando histórico"));
    m_sucesso = m_dmMov->Historico()->SincronizaHistorico(this);
    if (!m_sucesso)
        falha(TextoErro(m_codigo));
    // Whether or not it succeeded, the base is stamped with this version's
    // release date when it holds another one; that does not change the
    // job's answer.
    if (m_dmMov->Consultas() && m_dmMov->Consultas()->LeDataVersao() != QLatin1String(kDataVersaoPrograma))
        m_dm.AtualizaDatas_CMORV000_CMORV001(false);
}

void TfrmDlgExecProcessos::fechaCompetencia()
{
    mostraStatus(QStringLiteral("Gerando cópia de segurança"));
    // Without competences set by the caller the open competence of KUVEHIST
    // is closed, and versions it ends are ended with the month before it:
    // the versions it opens start in it, and no two versions of a row may
    // both hold one month.
    QString doChamador, referenciaDoChamador;
    m_dm.RetornaCompetencia(doChamador);
    m_dm.RetornaDataReferencia(referenciaDoChamador);
    const QString competencia = doChamador.isEmpty() ? m_dmMov->CompetenciaAberta() : doChamador;
    QString referencia = referenciaDoChamador;
    if (referencia.isEmpty() && versoes::competenciaValida(competencia))
        referencia = versoes::competenciaAnterior(competencia);
    m_dm.SetaCompetencia(competencia);
    m_dm.SetaDataReferencia(referencia);
    m_sucesso = m_dmMov->FechaCompetencia(this, &progressoInfo2());
    // The defaults hold for this run only: a later close takes the
    // competence open by then.
    m_dm.SetaCompetencia(doChamador);
    m_dm.SetaDataReferencia(referenciaDoChamador);
    if (!m_sucesso)
        falha(TextoErro(m_codigo));
}

void TfrmDlgExecProcessos::importaReferencias()
{
    // The import drives the first status line with its row gauge and the
    // second gauge with its overall progress.
    PainelProgresso geral(nullptr, m_gauge2);
    TImportacaoReferencias importacao(m_dm, *m_dmMov->Consultas(), m_dmMov->Cadastros());
    m_contaDesfecho = true;
    m_sucesso = importacao.Executa(m_codigo, this, &geral);
    // A failed import must not read as a success: its cause goes with the
    // process's error text.
    if (!m_sucesso)
        falha(importacao.Erro().isEmpty() ? TextoErro(m_codigo)
                                          : TextoErro(m_codigo) + QStringLiteral(":\r") + importacao.Erro());
}

void TfrmDlgExecProcessos::carregaBase()
{
    mostraStatus(m_codigo == 5001000 ? QStringLiteral("Carregando base Estadual")
                                     : QStringLiteral("Carregando base Municipal"));
    TCargaBase carga(m_dm, *m_dmMov->Consultas());
    m_contaDesfecho = true;
    m_sucesso = carga.CarregaBase(&progressoInfo2());
    if (!m_sucesso)
        falha(carga.Erro().isEmpty() ? TextoErro(m_codigo) : TextoErro(m_codigo) + QStringLiteral(":\r") + carga.Erro());
    else if (!carga.Aviso().isEmpty())
        m_aviso = (m_codigo == 5001000 ? QStringLiteral("Base Estadual carregada.\r")
                                       : QStringLiteral("Base Municipal carregada.\r")) +
            carga.Aviso();
}

void TfrmDlgExecProcessos::processoIndisponivel()
{
    // Not a fault: this edition has no such job. The user is told here and
    // the caller finds the same text as the run's error.
    Mensagem(ui::kindInformacao, textos::kFuncaoNaoDisponivel);
    m_sucesso = false;
    m_erro = textos::kFuncaoNaoDisponivel;
}

void TfrmDlgExecProcessos::geraTxtQor()
{
    const QString atencao = QStringLiteral("ATENÇÃO : \r");
    const QString confirma = QStringLiteral("Confirma a geração do arquivo TXT - QOR/VUR/ZIBE/ZIB (PRÉVIA) ?");
    QStringList perguntas{atencao + QStringLiteral("Somente os KUVE válidos irão para o arquivo TXT. ") + confirma};
    if (!m_dmMov->Consultas()->ExisteHabilitacaoTipo1())
        perguntas << atencao + QStringLiteral("Nenhuma Habilitação Nacional encontrada.\r") + confirma;
    if (m_codigo == 6000410)
        perguntas << atencao + QStringLiteral("Geração de TXT - QOR/VUR/ZIBE/ZIB (PRÉVIA) \r\rSOMENTE para Competência : "
                                              "07/2014\r\rConfirma ?");
    for (const QString& pergunta : perguntas) {
        if (ui::Mensagem(ui::kindPergunta, pergunta, this) != ui::mrOk) {
            m_sucesso = false;
            m_erro = QStringLiteral("Procedimento cancelado.");
            return;
        }
    }
    mostraStatus(QStringLiteral("Gerando TXT QOR/VUR/ZIBE/ZIB (PRÉVIA)"));
    qor::TGeraTxtQor gerador(m_dm, *m_dmMov->Consultas());
    qor::Filtros filtros{m_p1, m_p2, m_p3};
    m_sucesso = gerador.Gera(filtros, m_p4, m_codigo == 6000410, this, &m_progressoGauge2);
    if (m_sucesso)
        return;
    // A failure inside the run keeps its cause; nothing selected gives the
    // generator's reason.
    if (!gerador.Erro().isEmpty())
        falha(TextoErro(m_codigo) + QStringLiteral(":\r") + gerador.Erro());
    else if (gerador.Estabelecimentos() != 0)
        falha(TextoErro(m_codigo));
    else if (!gerador.Mensagem().isEmpty())
        falha(gerador.Mensagem());
    else
        falha(QStringLiteral("Nenhum estabelecimento atende às condições para geração do TXT QOR/VUR/ZIBE/ZIB (PRÉVIA)."));
}

void TfrmDlgExecProcessos::geraTxtDraq()
{
    mostraStatus(QStringLiteral("Gerando TXT DRAQ"));
    draq::TGeraTxtDraq gerador(m_dm, *m_dmMov->Consultas());
    m_sucesso = gerador.Gera(this, m_p1, m_p2, m_p3, m_p4);
    if (m_sucesso)
        return;
    if (gerador.Equipes() != 0)
        falha(TextoErro(m_codigo));
    else if (!gerador.Mensagem().isEmpty())
        falha(gerador.Mensagem());
    else
        falha(QStringLiteral("Nenhum estabelecimento atende às condições para geração do TXT DRAQ."));
}

void TfrmDlgExecProcessos::mesclaAutorizacoes()
{
    PainelProgresso geral(nullptr, m_gauge2);
    mesclagem::TMesclagemAutorizacoes mesclagem(m_dm, *m_dmMov->Historico(), m_dm.PastaTemporaria());
    m_contaDesfecho = true;
    m_sucesso = mesclagem.ImportaArquivosHabilitacoes(this, &geral);
    if (!m_sucesso)
        falha(mesclagem.Erro().isEmpty() ? TextoErro(m_codigo)
                                         : TextoErro(m_codigo) + QStringLiteral(":\r") + mesclagem.Erro());
}
