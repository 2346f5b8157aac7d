// Saving, deleting and checking the professional of the form, and the
// health-card lookup.
#include <QButtonGroup>
#include <algorithm>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>
#include <tuple>

#include "foundation/cipher.h"
#include "foundation/date_functions.h"
#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/dm_simplificado.h"
#include "foundation/settings.h"
#include "frontend/frm_profissionais.h"
#include "frontend/save_failure.h"
#include "platform/ui/mensagem.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/modal_result.h"
#include "platform/web/cnslt_jux.h"
#include "records/dm_cadastros.h"
#include "records/referencias_profissional.h"

namespace {

// Carries the form's professional through save, delete, consistency check and health-card lookup.
// A save runs Valida, then Grava, which copies controls and bond lists into the data module's held
// record through preencheRegistro and hands that record to the writer. Excluir ends in the same
// Grava, with m_operacao telling the writer which operation it is. The consistency button saves
// silently first, except in a consultation, and then checks the held record. The lookup is started
// by a timer and writes its answer into the controls. Grava reads the controls, so they must be
// validated before it and cleared after it.
const QString kAtencao = QStringLiteral("ATENÇÃO : \r");
const QString kMensagemEquipes = QStringLiteral(
    "ATENÇÃO : As alterações feitas, podem ou não, impactar na validação de profissionais atuantes em equipes "
    "situadas em outros estabelecimentos. \rDesta forma será necessário consistir todos os estabelecimentos de sua "
    "base que possuam equipes cadastradas. \rEste procedimento tem como finalidade dar segurança com vistas a evitar "
    "rejeições na base Nacional.");

// Today as the text the record's dates use, so 5 March 2024 gives "05/03/2024".
QString hoje() { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

// Valida comes before the question because it also rewrites controls (trimmed texts, a padded
// CPF), and Grava then reads those controls. The user is not asked to confirm a form that would be
// refused.
void TFrmProfissionais::suiBtnGravarClick()
{
    if (!Valida())
        return;
    if (Mensagem(ui::kindPergunta, QStringLiteral("Confirma ?")) != ui::mrOk)
        return;
    // The first page is shown after a successful save alone; a failed one may have moved to the
    // page of the refused field, and that page must stay in view.
    if (Grava())
        m_paginas->setCurrentIndex(0);
}

// Fills `p` from the controls and the bond lists without touching the form. It leaves prof_id, the
// stored key, and NmUsuarioEmUso as they were: the writer needs the old key to find the row when
// the CPF changes, and the mark to notice another station's save.
void TFrmProfissionais::preencheRegistro(TProfissional& p) const
{
    // Reads the stored text and not the visible one, since a stored value longer than its edit
    // would otherwise be saved cut.
    auto t = [this](const char* n) { return ui::TextoGuardado(controle<QLineEdit>(QString::fromLatin1(n))); };
    // Blank dates are saved as an empty text, not as what the date control shows when nothing was
    // typed.
    auto d = [&t](const char* n) {
        const QString v = t(n);
        return DataVazia(v) ? QString() : v;
    };
    // Gives the code beside the combo's text, and an empty code for a text outside the list;
    // Valida refuses such texts before a save.
    auto cod = [this](const char* n) { return CodigoCombo(controle<QComboBox>(QString::fromLatin1(n))); };
    // Button ids follow the order of the group's items: 0 gives `a`, 1 gives `b`. With nothing
    // checked, checkedId is -1 and the field stays empty.
    auto radio = [this](const char* g, const QString& a, const QString& b) {
        QButtonGroup* grupo = m_grupos.value(QString::fromLatin1(g));
        const int id = grupo->checkedId();
        return id == 0 ? a : id == 1 ? b : QString();
    };
    // The key is derived from the CPF by padding it on the left to 16 characters: "12345678909"
    // becomes "0000012345678909". A corrected CPF therefore means a new key, which is why the new
    // key is kept apart from prof_id.
    p.prof_id_novo = t("edtCpf").trimmed().rightJustified(16, QLatin1Char('0'));
    p.cpf_prof = t("edtCpf");
    p.nome_prof = t("edtNmProf");
    p.nome_mae = t("edtNmMae");
    p.nome_pai = t("edtNmPai");
    p.pispasep = t("edtPis");
    p.cod_jux = t("edtCodigoJux");
    p.tp_puv_nao_puv = QStringLiteral("N");
    p.data_nasc = d("edtDtNasc");
    p.data_emiss = d("edtDtEmissCertidaoNasc");
    p.dtemiident = d("edtDtEmissIdentidade");
    p.data_entra = d("edtDtEntrada");
    p.dtemisctps = d("edtDtEmissaoCtps");
    p.dt_natur = d("edtDtNaturalizacao");
    p.sexo = radio("rdgSexo", QStringLiteral("M"), QStringLiteral("F"));
    p.ind_nacio = radio("rdgNacionalidade", QStringLiteral("1"), QStringLiteral("2"));
    p.fr_escolar = radio("rdgFreqEscolar", QStringLiteral("S"), QStringLiteral("N"));
    p.num_livro = t("edtLivro");
    p.num_folha = t("edtFolhas");
    p.num_termo = t("edtTermo");
    p.nome_carto = t("edtNmCartorio");
    p.num_ident = t("edtNoIdentidade");
    p.sigla_est = controle<QComboBox>("cmbUfIdentidade")->currentText();
    p.ctps_numer = t("edtNoCtps");
    p.serie = t("edtSerieCtps");
    p.sigestctps = t("edtUfCtps");
    p.logradouro = t("edtLogradouroRes");
    p.numero = t("edtNoRes");
    p.complement = t("edtComplRes");
    p.bairrodist = t("edtBairroRes");
    p.cod_cep = t("edtCepRes");
    p.telefone = t("edtTelefoneRes");
    p.tit_eleit = t("edtTitEleit");
    p.zona = t("edtZonaTitEleit");
    p.secao = t("edtSecaoTitEleit");
    p.portaria = t("edtNoPortaria");
    p.num_agenc = t("edtAgencia");
    p.conta_cc = t("edtContaCorrente");
    p.cod_mun = t("edtCdMunNasc");
    p.cod_mun_res = t("edtCdMunRes");
    p.uf_res = t("edtUfRes");
    // The country is stored twice from the same combo, its name here and its code in cd_pais, so
    // the two stay in step.
    p.nome_pais = controle<QComboBox>("cmbPaisOrigem")->currentText();
    p.cod_banco = cod("cmbBancos");
    p.codescolar = cod("cmbEscolaridade");
    p.cod_certid = cod("cmbTpCertidao");
    p.codorgemis = cod("cmbEmissorIdentidade");
    p.cd_pais = cod("cmbPaisOrigem");
    p.cd_tp_logr = cod("cmbTpLogradouro");
    p.cd_sit_fam = cod("cmbSitFam");
    p.cd_raca = cod("cmbRacaCor");
    p.co_etnia = cod("cmbEtnia");
    p.data_atu = hoje();
    p.usuario = m_dm.RetornaUsuario();
    // The record gets its own copy of the bonds. The key and date set below go into that copy,
    // while the form's list keeps its values.
    p.vinculos = m_ativos;
    for (TVinculoProf& v : p.vinculos) {
        // Bonds must carry the new key, or they would not follow the professional when his CPF
        // changes.
        v.prof_id = p.prof_id_novo;
        v.data_atu = hoje();
    }
    p.vinculos_desligados = m_desligados;
    for (TVinculoDesligProf& v : p.vinculos_desligados) {
        v.prof_id = p.prof_id_novo;
        v.data_atu = hoje();
    }
}

// Finds the control behind a text the writer refused and sets `rotulo` to its label. The result
// may be null, in which case the message is shown without moving the focus.
QWidget* TFrmProfissionais::controleDoCampo(const rows::Refusal& recusa, QString& rotulo) const
{
    // A text of a bond is in a row of the bonds' grid.
    const bool vinculo = recusa.table.compare(QLatin1String("LMORV018"), Qt::CaseInsensitive) != 0;
    // Each entry holds a record column, the control that edits it and the label for the message.
    // "vstVinculosProf" marks a bond column, which has no edit of its own to point at here. A new
    // text column needs an entry to be shown to the user by name.
    static const QList<std::tuple<const char*, const char*, const char*>> campos{
        {"cpf_prof", "edtCpf", "CPF"},
        {"nome_prof", "edtNmProf", "Nome do Profissional"},
        {"pispasep", "edtPis", "PIS / PASEP"},
        {"nome_mae", "edtNmMae", "Nome da Mãe"},
        {"nome_pai", "edtNmPai", "Nome do Pai"},
        {"num_ident", "edtNoIdentidade", "Identidade"},
        {"sigla_est", "cmbUfIdentidade", "UF"},
        {"portaria", "edtNoPortaria", "N° da Portaria"},
        {"nome_pais", "cmbPaisOrigem", "País de Origem"},
        {"tit_eleit", "edtTitEleit", "Título de Eleitor"},
        {"zona", "edtZonaTitEleit", "Zona"},
        {"secao", "edtSecaoTitEleit", "Seção"},
        {"ctps_numer", "edtNoCtps", "CTPS Número"},
        {"serie", "edtSerieCtps", "Série"},
        {"sigestctps", "edtUfCtps", "UF"},
        {"nome_carto", "edtNmCartorio", "Nome do Cartório"},
        {"num_livro", "edtLivro", "Livro"},
        {"num_folha", "edtFolhas", "Folhas"},
        {"num_termo", "edtTermo", "Termo"},
        {"logradouro", "edtLogradouroRes", "Logradouro"},
        {"numero", "edtNoRes", "Número"},
        {"complement", "edtComplRes", "Complemento"},
        {"bairrodist", "edtBairroRes", "Bairro"},
        {"cod_cep", "edtCepRes", "CEP"},
        {"telefone", "edtTelefoneRes", "Telefone"},
        {"num_agenc", "edtAgencia", "Agência"},
        {"conta_cc", "edtContaCorrente", "Conta-Corrente"},
        {"n_registro", "vstVinculosProf", "Reg. Conselho Classe"},
        {"sg_uf_crm", "vstVinculosProf", "UF CRM"},
    };
    rotulo.clear();
    for (const auto& [campo, controle, texto] : campos) {
        const bool deVinculo = QLatin1String(controle) == QLatin1String("vstVinculosProf");
        // The column name alone is not enough: the entry must also be of the same kind, bond or
        // professional, as the refused table. The column comparison is case-sensitive, unlike the
        // table's.
        if (recusa.field == QLatin1String(campo) && deVinculo == vinculo) {
            rotulo = QString::fromUtf8(texto);
            return deVinculo ? m_grade : m_w.value(QString::fromLatin1(controle));
        }
    }
    // A column without an entry leaves the label empty. For a bond the grid is still the right
    // place to look; for the professional there is no control to show.
    return vinculo ? m_grade : nullptr;
}

void TFrmProfissionais::mostraCampoRecusado()
{
    // A save refused because another station wrote the record first has no field to mend, so it
    // gets its own message and ends here.
    if (const auto& outra = m_cadastros.GravadoPorOutraEstacao()) {
        Mensagem(ui::kindAtencao, savedElsewhereMessage(QStringLiteral("profissional"), *outra));
        return;
    }
    const auto& recusa = m_cadastros.TextoRecusado();
    QString rotulo;
    QWidget* controle = recusa ? controleDoCampo(*recusa, rotulo) : nullptr;
    Mensagem(ui::kindPare, saveFailureMessage(recusa, rotulo));
    if (!controle)
        return;
    // The control may sit deep inside a page, so the page is found by ancestry and not by a direct
    // parent.
    for (int i = 0; i < m_paginas->count(); ++i)
        if (m_paginas->widget(i)->isAncestorOf(controle))
            m_paginas->setCurrentIndex(i);
    // The active bonds' grid lies in a tab widget of its own, so its tab must be brought forward
    // as well as the page.
    if (controle == m_grade)
        m_paginasGrades->setCurrentIndex(0);
    controle->setFocus();
}

// Writes the held record for the current operation and returns whether the writer accepted it.
// Callers validate first, except Excluir, which runs its own checks in PodeExcluir.
bool TFrmProfissionais::Grava()
{
    m_cadastros.GravaDtUltimaAtuSist();
    // This is a reference: what is filled in below changes the data module's record at once,
    // before the writer has accepted it.
    TProfissional& p = m_simplificado.Profissional();
    // An inclusion starts from an empty record, so that nothing of the professional held before
    // leaks into the new one. Other operations keep the held values, prof_id among them.
    if (m_operacao == kInclusao)
        p = TProfissional();
    preencheRegistro(p);
    if (m_operacao == kExclusao)
        m_listaExclusao.clear();
    // The writer re-keys from prof_id to prof_id_novo; a new professional has no stored key.
    if (m_operacao == kInclusao)
        p.prof_id = p.prof_id_novo;
    // The result is kept and handled later, so the team check below runs after a failed save too.
    const bool ok = m_cadastros.GravaProfissional(m_operacao, p, false, false, false, &m_listaExclusao);
    TArraytrmorv02 criticas;
    // The decision to warn rests on tem_criticas, not on the check's return value.
    m_checaEquipes(m_dm, criticas);
    if (criticas.tem_criticas)
        Mensagem(ui::kindInformacao, kMensagemEquipes);
    m_listaExclusao.clear();
    if (!ok) {
        // Every typed value stays on screen for the user to mend; a refused
        // text is shown on its page.
        mostraCampoRecusado();
        return false;
    }
    // The next save is checked against the mark this one left.
    p.NmUsuarioEmUso = m_cadastros.MarcaGravada();
    // A silent save stops here: no message, no status change and no end of the operation.
    // toolBtnAux1Click then moves the key forward itself before it runs the check.
    if (m_gravacaoSilenciosa)
        return true;
    // The saved key is now the one to change from.
    p.prof_id = p.prof_id_novo;
    m_profIdCarregado = p.prof_id;
    Mensagem(ui::kindInformacao, QStringLiteral("Gravação efetuada."));
    // The unlinked bonds exist twice, in the form's list and in the record's copy. The mark is
    // cleared in both, so that the two agree for the next save.
    for (TVinculoDesligProf& v : m_desligados)
        v.Gravar.clear();
    for (TVinculoDesligProf& v : p.vinculos_desligados)
        v.Gravar.clear();
    m_dm.SetaDadosAlterados(true);
    MostraStatus(QStringLiteral("1"));
    // A finished inclusion closes the operation, while an alteration stays open for further saves
    // under the new key.
    if (m_operacao == kInclusao) {
        m_paBtns->setVisible(false);
        FinalizaOperacao();
    }
    return true;
}

void TFrmProfissionais::toolBtnAux1Click()
{
    auto* botao = controle<QToolButton>("toolBtnAux1");
    // Makes Grava skip its message and its closing steps for the whole run. The flag is reset on
    // the single way out below; an early return added between them would leave later saves silent.
    m_gravacaoSilenciosa = true;
    // Keeps a second click from starting another run while a question or the check is open.
    botao->setEnabled(false);
    if (m_operacao != kNenhuma &&
        Mensagem(ui::kindPergunta, QStringLiteral("Para executar este procedimento seus dados precisam ser "
                                                  "verificados e gravados.\rProsseguir ?")) == ui::mrOk) {
        // A consultation has changed nothing, so it goes straight to the check. Otherwise a failed
        // validation or save ends the run, since the check is meant for the saved data.
        if (m_operacao == kConsulta)
            Consiste();
        else if (Valida() && Grava()) {
            // The saved key is the one the library and the next save use.
            m_simplificado.Profissional().prof_id = m_simplificado.Profissional().prof_id_novo;
            m_profIdCarregado = m_simplificado.Profissional().prof_id;
            Consiste();
        }
    }
    m_gravacaoSilenciosa = false;
    botao->setEnabled(true);
}

void TFrmProfissionais::Consiste()
{
    // An empty CPF control means there is no professional to check.
    if (controle<QLineEdit>("edtCpf")->text().isEmpty())
        return;
    // Status "7" stands while the check runs and is then replaced: "2" when the check returns
    // true, "1" when it returns false.
    MostraStatus(QStringLiteral("7"));
    const bool limpo = m_consiste(m_simplificado.Profissional());
    MostraStatus(limpo ? QStringLiteral("2") : QStringLiteral("1"));
}

void TFrmProfissionais::suiBtnVisRlClick()
{
    if (controle<QLineEdit>("edtCpf")->text().isEmpty())
        return;
    // The sheet is asked for by the held record's CPF and name, so text typed since the record was
    // last filled does not reach it.
    const TProfissional& p = m_simplificado.Profissional();
    m_ficha(p.cpf_prof, p.nome_prof);
}

// Runs three checks in order and stops at the first that forbids the delete, after telling the
// user what to undo: active bonds, establishments that name him as reference, and team links.
bool TFrmProfissionais::PodeExcluir()
{
    if (!m_ativos.isEmpty()) {
        Mensagem(ui::kindAtencao, kAtencao + QStringLiteral("Antes de excluir o profissional exclua os vínculos do mesmo."));
        return false;
    }
    // The structures of establishments that name him are the
    // establishments' rows: he cannot go while one names him.
    const QList<TReferenciaProfissional> referencias = m_consultas.ReferenciasAoProfissional(m_profIdCarregado);
    if (!referencias.isEmpty()) {
        // The residence message is used when each reference is a residence. With two residences
        // and one reference of another kind, the general message is shown and the whole list is
        // described. The list is not empty here, so all_of cannot be true by default.
        const bool soResidencias = std::all_of(referencias.cbegin(), referencias.cend(),
                                               [](const TReferenciaProfissional& r) { return r.residencia; });
        Mensagem(ui::kindAtencao,
                 kAtencao + (soResidencias
                                 ? QStringLiteral("Antes de excluir o profissional, ele deve ser desvinculado "
                                                  "da(s) Residência(s) Terapêuticas(s).")
                                 : QStringLiteral("O profissional não pode ser excluído, pois é o profissional "
                                                  "de referência de:\r- ") +
                                       records::DescreveReferencias(referencias).join(QStringLiteral("\r- ")) +
                                       QStringLiteral("\rIndique outro profissional no cadastro do estabelecimento "
                                                      "antes de excluí-lo.")));
        return false;
    }
    QString dt;
    // The lookup is made by professional alone, with the other criteria left empty. The date it
    // hands back is required by the call but not used.
    if (m_consultas.BuscaDesligamentoProfEquipe(m_profIdCarregado, QString(), QString(), QString(), QString(), dt)) {
        Mensagem(ui::kindAtencao,
                 kAtencao + QStringLiteral("Antes de excluir o profissional, ele deve ser desvinculado da(s) equipe(s)."));
        return false;
    }
    return true;
}

void TFrmProfissionais::Excluir()
{
    m_chaveExclusao.clear();
    m_nomeExclusao.clear();
    if (m_chave.isEmpty())
        Consultar();
    // The order matters: PodeExcluir explains a refusal before the user is asked to confirm, and
    // Grava runs after both.
    if (!m_chaveExclusao.isEmpty() && PodeExcluir() &&
        Mensagem(ui::kindPergunta, QStringLiteral("Excluir ") + m_nomeExclusao + QStringLiteral(" ?")) == ui::mrOk)
        Grava();
    // The form is reset whether he was deleted, kept by a check or spared by the user. This must
    // follow Grava, which reads the controls.
    m_chave.clear();
    m_nome.clear();
    FinalizaOperacao();
    LimpaCampos();
    Reinicia();
    HabilitaPaineis(false);
}

// ---- health-card lookup -------------------------------------------------------------

void TFrmProfissionais::iniciaTimerJux()
{
    // The connection is tested only if web access is on. Starting a timer that already runs
    // restarts it, so leaving the CPF twice in quick succession gives one lookup.
    if (m_dm.AcessoWeb() && m_dm.InternetAtiva(QStringLiteral("C")))
        m_tmrWsJux.start();
}

void TFrmProfissionais::cpfSaida()
{
    const QString cpf = controle<QLineEdit>("edtCpf")->text().trimmed();
    // A CPF that is not 11 characters long starts no lookup; the padding with zeros is done later,
    // by Valida.
    if (cpf.size() != 11)
        return;
    // The lookup is spared only when both card number and date are present; a number without a
    // date is looked up again.
    if (!controle<QLineEdit>("edtCodigoJux")->text().isEmpty() &&
        !DataVazia(controle<QLineEdit>("edtdt_jux")->text()))
        return;
    iniciaTimerJux();
}

// Asks the web service for the card of one CPF and shows the answer. The call is bounded by
// m_tempoLimiteJux, and a failure ends in a message with the card controls unchanged.
void TFrmProfissionais::ConsultaJux()
{
    // Stopped first, so that the timer cannot fire again while a message or the call is open.
    m_tmrWsJux.stop();
    QElapsedTimer relogio;
    relogio.start();
    Configuracoes cfg;
    LeConfiguracoes(&cfg);
    if (cfg.servidorWs.isEmpty()) {
        Mensagem(ui::kindAtencao, kAtencao + QStringLiteral("Consulta do Cartão Nacional de Saúde não configurada: "
                                                            "informe o servidor dos serviços web (Servidor_WS) "
                                                            "na seção [Web] do GKUVE.INI."));
        return;
    }
    const bool inclusao = m_operacao == kInclusao;
    // During an inclusion the held record is not filled until Grava, so the CPF has to come from
    // the control.
    const QString cpf = inclusao ? controle<QLineEdit>("edtCpf")->text().trimmed()
                                 : m_simplificado.Profissional().cpf_prof;
    // The service receives the CPF with its prefix in encrypted form; for example,
    // "CPF:12345678909" is the text that goes into Encripta.
    const QString pedido = Encripta(QStringLiteral("CPF:") + cpf);
    web::SoapClient cliente;
    web::ProxySettings proxy;
    proxy.enabled = m_dm.ProxyAtivo();
    proxy.host = m_dm.ProxyEndereco();
    // A port text that is not a number becomes 0.
    proxy.port = m_dm.ProxyPorta().toInt();
    proxy.user = m_dm.ProxyUsuario();
    // The proxy password is kept encrypted and is decrypted just for this call; an empty one is
    // left out.
    if (!m_dm.ProxySenha().isEmpty())
        proxy.password = Decripta(m_dm.ProxySenha());
    cliente.setProxy(proxy);
    cliente.setTimeout(m_tempoLimiteJux);
    QString erro;
    web::SoapResult r;
    // A failed bind puts its text into `r`, so that it shares the failure message below with a
    // failed call. This relies on a fresh SoapResult not being ok.
    if (!cliente.bind(web::ICnsltJux::Interface(), QUrl(cfg.servidorWs), &erro)) {
        r.error = erro;
    } else {
        r = web::ICnsltJux(cliente).cnslt(pedido);
    }
    if (!r.ok) {
        Mensagem(ui::kindPare, QStringLiteral("Não foi possível consultar o Cartão Nacional de Saúde.\r") + r.error);
        return;
    }
    QString numero, data;
    // An answer that LeRespostaJux does not accept leaves record and controls as they were; the
    // elapsed time is still shown.
    if (web::LeRespostaJux(r.value, numero, data)) {
        // Grava replaces the held record at the start of an inclusion, so values written there now
        // would be lost.
        if (!inclusao) {
            m_simplificado.Profissional().cod_jux = numero;
            m_simplificado.Profissional().dt_jux = data;
        }
        controle<QLineEdit>("edtCodigoJux")->setText(numero);
        controle<QLineEdit>("edtdt_jux")->setText(data);
    }
    const qint64 ms = relogio.elapsed();
    // Shows seconds and milliseconds with leading zeros: 3042 ms gives "03:042". Whole minutes are
    // dropped, so 61500 ms gives "01:500".
    m_lblCelsol->setText(QStringLiteral("%1:%2").arg(ms / 1000 % 60, 2, 10, QLatin1Char('0')).arg(ms % 1000, 3, 10, QLatin1Char('0')));
}
