// TdmMain: replacing the database files. The current databases are set
// aside under other names, new ones take their place (the template's, a
// restored backup's), and the kept ones either go, once the new ones proved
// good, or come back.
//
// A run writes the marker of the replacement (substituicao_bancos.h) before
// its first step (SubstituicaoEmCurso) and holds it until its files are
// whole again; the first setting aside names the kept files in it (and
// writes it, for a run that has none yet). A run inside another (the
// upgrade of a restored backup) works under the outer one's marker, where
// its kept files are named as copies: the outer run's own are the ones
// that come back. At start, before the databases are opened, a marker left
// by an interrupted run undoes it or completes it.
#include "foundation/dm_main.h"

#include "foundation/arquivos_bancos.h"
#include "foundation/error_log.h"
#include "foundation/settings.h"
#include "foundation/substituicao_bancos.h"
#include "foundation/user_messages.h"
#include "platform/sys/durable_files.h"
#include "platform/sys/file_lookup.h"
#include "platform/sys/workstation.h"

#include <QFileInfo>

namespace {

using namespace arquivos_bancos;

bool existe(const QString& caminho) { return QFileInfo::exists(caminho); }

}  // namespace

bool TdmMain::IniciaSubstituicao(const QString& execucao, bool& propria) {
    propria = !m_marca.ativa();
    return !propria || m_marca.inicia(m_pastaBD, execucao);
}

void TdmMain::EncerraSubstituicao() {
    if (m_marca.ativa() && !m_marca.restaGuardado()) m_marca.conclui();
}

bool TdmMain::separaBancos(const QString& guarda, const QString& guardaHistorico, const QString& execucao) {
    DesconectaBd();
    // A marker this process does not hold: an earlier replacement whose
    // kept files were not put back. They are not deleted.
    if (!m_marca.ativa() && substituicao::existe(m_pastaBD)) {
        GravaLogErro(QStringLiteral("uDmMain - RenomeiaBaseAtual - 002 - Uma substituição anterior dos bancos de dados "
                                    "não terminou (marca em ") + m_pastaBD + u')');
        return false;
    }
    // A concluded run deletes what its marker names at the next start:
    // nothing more may be kept under it.
    if (m_marca.concluida()) {
        GravaLogErro(QStringLiteral("uDmMain - RenomeiaBaseAtual - 004 - A substituição em andamento já foi "
                                    "concluída (marca em ") + m_pastaBD + u')');
        return false;
    }
    const QString principal = sys::findFileNoCase(m_pastaBD, kPrincipal);
    const QString historico = sys::findFileNoCase(m_pastaBD, kHistorico);
    for (const QString& f : {sys::findFileNoCase(m_pastaBD, guarda), sys::findFileNoCase(m_pastaBD, guardaHistorico),
                             sys::findFileNoCase(m_pastaTemporaria, kBackupPrincipal),
                             sys::findFileNoCase(m_pastaTemporaria, kBackupHistorico)}) {
        if (m_marca.nomeia(f) && existe(f)) {
            GravaLogErro(QStringLiteral("uDmMain - RenomeiaBaseAtual - 003 - O arquivo guardado pela substituição em "
                                        "andamento não é excluído: ") + f);
            return false;
        }
        if (!sys::removeIfPresent(f)) return false;
    }
    // Named only now: the files hold nothing of an earlier run.
    const QList<substituicao::Guarda> guardas{{guarda, kPrincipal}, {guardaHistorico, kHistorico}};
    if (m_marca.ativa() ? !m_marca.acrescenta(guardas) : !m_marca.inicia(m_pastaBD, execucao, guardas)) return false;
    bool ok = sys::renameReplacing(principal, m_pastaBD + guarda);
    substituicao::etapa("base principal separada");
    if (ok && !sys::renameReplacing(historico, m_pastaBD + guardaHistorico)) {
        // Never leave one database set aside and the other in place.
        sys::renameReplacing(m_pastaBD + guarda, principal);
        ok = false;
    }
    substituicao::etapa("base historico separada");
    sys::syncFolder(m_pastaBD);
    if (!ok) EncerraSubstituicao();
    return ok;
}

bool TdmMain::devolveBancos(const QString& guarda, const QString& guardaHistorico) {
    DesconectaBd();
    const QString guardado = sys::findFileNoCase(m_pastaBD, guarda);
    const QString guardadoHistorico = sys::findFileNoCase(m_pastaBD, guardaHistorico);
    if (!existe(guardado) || !existe(guardadoHistorico)) return false;
    // The current files (under any case of their names) are replaced.
    if (!sys::renameReplacing(guardado, sys::findFileNoCase(m_pastaBD, kPrincipal))) return false;
    substituicao::etapa("base principal devolvida");
    if (!sys::renameReplacing(guardadoHistorico, sys::findFileNoCase(m_pastaBD, kHistorico))) return false;
    sys::syncFolder(m_pastaBD);
    substituicao::etapa("base historico devolvida");
    // The run's databases are whole again, unless an outer run still keeps
    // its own.
    EncerraSubstituicao();
    return ConectaBd();
}

bool TdmMain::descartaSeparados(const QString& guarda, const QString& guardaHistorico) {
    // The run's own kept files go once the run is whole, which the marker
    // says first: stopped from here on, the next start deletes what is
    // left instead of putting it back. Copies that a run inside another
    // set aside just go.
    const bool proprios = m_marca.nomeiaProprio(guarda);
    if (proprios && !m_marca.registraConclusao()) return false;
    const bool ok = sys::removeIfPresent(sys::findFileNoCase(m_pastaBD, guarda)) &&
                    sys::removeIfPresent(sys::findFileNoCase(m_pastaBD, guardaHistorico));
    substituicao::etapa("bases guardadas excluidas");
    if (!ok)
        GravaLogErro(QStringLiteral("uDmMain - ExcluiBaseAnterior - 001 - Não foi possível excluir ") + guarda +
                     QStringLiteral(" ou ") + guardaHistorico);
    // A kept file that stayed keeps the marker, for the next start.
    return ok && (!proprios || m_marca.conclui());
}

bool TdmMain::RenomeiaBaseAtual(bool separar, const QString& execucao) {
    if (separar) return separaBancos(kAnterior, kAnteriorHistorico, execucao);
    return devolveBancos(kAnterior, kAnteriorHistorico);
}

bool TdmMain::ExcluiBaseAnterior() { return descartaSeparados(kAnterior, kAnteriorHistorico); }

bool TdmMain::CriaBaseNova(const QString& execucao) {
    if (!RenomeiaBaseAtual(true, execucao)) return false;
    const QString modelo = sys::findFileNoCase(m_pastaBD, kTemplate);
    bool ok = QFileInfo(modelo).isFile() && CompactaArquivos(0, modelo, {}, QString(), m_pastaBD);
    // The template must really hold both databases.
    const QString principal = sys::findFileNoCase(m_pastaBD, kPrincipal);
    const QString historico = sys::findFileNoCase(m_pastaBD, kHistorico);
    ok = ok && QFileInfo(principal).isFile() && QFileInfo(historico).isFile();
    // They are reached as the ones they replace were.
    if (ok) igualaModos(m_pastaBD + kAnterior, m_pastaBD + kAnteriorHistorico, principal, historico);
    substituicao::etapa("modelo extraido");
    ok = ok && ConectaBd();
    if (!ok) {
        if (!QFileInfo(modelo).isFile())
            GravaLogErro(QStringLiteral("uDmMain - CriaBaseNova - 001 - Arquivo não encontrado: ") + modelo);
        RenomeiaBaseAtual(false);
    }
    return ok;
}

void TdmMain::igualaModos(const QString& principalAnterior, const QString& historicoAnterior, const QString& principal,
                          const QString& historico) {
    const bool principalOk = sys::copyOwnerAndMode(principalAnterior, principal);
    if (!sys::copyOwnerAndMode(historicoAnterior, historico) || !principalOk)
        GravaLogErro(QStringLiteral("uDmMain - IgualaModos - 001 - Não foi possível dar a ") + principal +
                     QStringLiteral(" e ") + historico + QStringLiteral(" o dono, o grupo e as permissões de ") +
                     principalAnterior + QStringLiteral(" e ") + historicoAnterior);
}

bool TdmMain::recuperaSubstituicaoInterrompida() {
    Configuracoes cfg;
    // Without settings there is nothing to look at; the connection says why.
    if (!LeConfiguracoes(&cfg, nullptr, sys::programFolder()) || !cfg.servidorLocal) return true;
    const substituicao::Recuperacao r = substituicao::recupera(cfg.pastaBD);
    const QString mensagem = substituicao::MensagemRecuperacao(r, cfg.pastaBD);
    switch (r.estado) {
    case substituicao::Recuperacao::Nenhuma:
        return true;
    case substituicao::Recuperacao::EmAndamento:
        // Another copy of the program is replacing the databases; opening
        // them fails and says so.
        GravaLogErro(QStringLiteral("uDmMain - RecuperaSubstituicao - 001 - Substituição dos bancos de dados em "
                                    "andamento em outro processo: ") + cfg.pastaBD);
        return true;
    case substituicao::Recuperacao::Desfeita:
        GravaLogErro(QStringLiteral("uDmMain - RecuperaSubstituicao - 002 - %1 Bancos recolocados: %2")
                         .arg(mensagem, r.repostos.isEmpty() ? QStringLiteral("nenhum") : r.repostos.join(u", ")));
        userMessages().mensagem(UserMessages::Aviso, mensagem);
        return true;
    case substituicao::Recuperacao::Concluida:
        GravaLogErro(QStringLiteral("uDmMain - RecuperaSubstituicao - 004 - %1 Arquivos guardados excluídos: %2")
                         .arg(mensagem, r.excluidos.isEmpty() ? QStringLiteral("nenhum") : r.excluidos.join(u", ")));
        userMessages().mensagem(UserMessages::Aviso, mensagem);
        return true;
    case substituicao::Recuperacao::Falhou:
        break;
    }
    GravaLogErro(QStringLiteral("uDmMain - RecuperaSubstituicao - 003 - %1 interrompida; bancos não %2: %3")
                     .arg(r.execucao, r.concluida ? QStringLiteral("excluídos") : QStringLiteral("recolocados"), r.erro));
    userMessages().mensagem(UserMessages::Pare, mensagem);
    return false;
}
