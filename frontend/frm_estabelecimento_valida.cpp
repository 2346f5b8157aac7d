// The establishment form's check before a save, a consistency run or a
// printed sheet: the first failing rule shows its warning, selects its page
// and focuses its control.
#include "foundation/check_digits.h"
#include "foundation/dm_consultas.h"
#include "foundation/dm_simplificado.h"
#include "foundation/text_functions.h"
#include "foundation/types/gestor.h"
#include "frontend/frm_estabelecimento.h"
#include "frontend/radio_grupo.h"
#include "platform/ui/mensagem.h"
#include "platform/ui/stored_text.h"
#include "ui_frm_estabelecimento_identificacao.h"

#include <QComboBox>
#include <QLineEdit>

// Decides whether the form's data may go on, stopping at the first rule that fails. Valida trims
// each text field through apara, tests it and, on failure, returns the result of falha, which is
// false after the warning has been shown and the control focused. The rules run from identity and
// document through address to the service combos and the communication page, so cheap form tests
// come before the database lookups that depend on them. A successful pass also leaves the checked
// municipality in m_codMunValidado.
bool TFrmEstabelecimento::falha(const QString& texto, QWidget* controle)
{
    Mensagem(ui::kindAtencao, QStringLiteral("ATENÇÃO : \r") + texto);
    focaNaPagina(controle);
    return false;
}

namespace {

// The field's value trimmed and written back into its edit (a stored value
// longer than the edit stays whole).
QString apara(QLineEdit* e)
{
    const QString v = ui::TextoGuardado(e);
    const QString t = v.trimmed();
    // Written back only when trimming changed something, so an edit that is already tidy isn't
    // touched.
    if (t != v)
        ui::MostraGuardado(e, t);
    return t;
}

}  // namespace

bool TFrmEstabelecimento::Valida()
{
    const TEstabelecimento& held = m_mod.simplificado.Estabelecimento();
    TGestor gestor;
    m_mod.consultas.GetGestor(gestor);

    Ui::PaginaIdentificacao& u = *m_ui;
    u.edtCep->setText(SomenteNumeros(u.edtCep->text()));
    const QString kuve = apara(u.edtNoKuve);

    // The KUVE is optional: an empty one skips both this test and the duplicate search.
    if (!kuve.isEmpty() && !ValidaCodigoKuve(kuve))
        return falha(QStringLiteral("KUVE informado é inválido."), u.edtNoKuve);
    // The search receives the held establishment's id, so it is made only once there is one.
    if (!kuve.isEmpty() && !held.unidade_id.isEmpty()) {
        QStringList nomes;
        m_mod.consultas.BuscaEstabDuplicado(2, kuve, held.unidade_id, nomes);
        if (!nomes.isEmpty())
            return falha(QStringLiteral("KUVE já informado ao estabelecimento ") + nomes.first(), u.edtNoKuve);
    }
    // No selection gives -1. Index 0 asks for a CNPJ and any other for a CPF.
    const int pessoa = u.rdgTpPessoa->itemIndex();
    if (pessoa < 0)
        return falha(QStringLiteral("Indicador de Pessoa Jurídica/Física não informado."), u.rdgTpPessoa);
    const QString documento = apara(u.edtCpfCnpj);
    if (pessoa == 0) {
        if (documento.size() < 14 || !ValidaCNPJ(documento))
            return falha(QStringLiteral("CNPJ inválido."), u.edtCpfCnpj);
        // This search gets no id to leave out, so an unchanged CNPJ is not searched; it could
        // otherwise be reported as a duplicate of the establishment being edited.
        if (documento != held.cnpj) {
            QStringList nomes;
            m_mod.consultas.BuscaEstabDuplicado(3, documento, QString(), nomes);
            if (!nomes.isEmpty())
                return falha(QStringLiteral("CNPJ já informado ao estabelecimento ") + nomes.first(), u.edtCpfCnpj);
        }
    } else {
        if (documento.isEmpty())
            return falha(QStringLiteral("CPF do estabelecimento não informado."), u.edtCpfCnpj);
        // The length is tested before the check digits, so a 14-digit number left over from the
        // other kind of person fails here.
        if (documento.size() > 11 || !ValidaCPF(documento))
            return falha(QStringLiteral("CPF do estabelecimento inválido."), u.edtCpfCnpj);
    }
    // As apara trims first, a field holding nothing but blanks counts as empty, here and in the
    // address fields below.
    if (apara(u.edtRazaoSocial).isEmpty())
        return falha(QStringLiteral("Razão social deve ser informada."), u.edtRazaoSocial);
    if (apara(u.edtNomeFantasia).isEmpty())
        return falha(QStringLiteral("Nome fantasia deve ser informado."), u.edtNomeFantasia);
    if (apara(u.edtLogradouro).isEmpty())
        return falha(QStringLiteral("Logradouro não informado."), u.edtLogradouro);
    if (apara(u.edtNoLogradouro).isEmpty())
        return falha(QStringLiteral("Número do logradouro não informado."), u.edtNoLogradouro);
    if (apara(u.edtBairro).isEmpty())
        return falha(QStringLiteral("Bairro não informado."), u.edtBairro);
    const QString municipio = apara(u.edtCdMun);
    if (municipio.isEmpty())
        return falha(QStringLiteral("Município não informado."), u.edtCdMun);
    if (m_mod.consultas.BuscaNomeMunicipio(municipio).isEmpty())
        return falha(QStringLiteral("Município inválido."), u.edtCdMun);
    // Cleared before the postal code is checked and set again after it passes, so a failure in
    // between doesn't leave an earlier municipality marked as validated.
    m_codMunValidado.clear();
    const QString cep = apara(u.edtCep);
    if (cep.isEmpty())
        return falha(QStringLiteral("CEP não informado."), u.edtCep);
    // A postal-code base with no postal code is one not loaded yet: the
    // code's form is all that can be checked, and the municipality stands
    // as checked above.
    const bool conferido = m_mod.consultas.BaseCepVazia()
        ? CepBemFormado(cep)
        : !m_mod.consultas.BuscaMunicipioPorCep(cep, municipio, QString(), false).isEmpty();
    // With a loaded base, an empty lookup result means that the code is unknown or doesn't match
    // the municipality; the one message covers both.
    if (!conferido)
        return falha(QStringLiteral("CEP inválido ou incompatível com o município informado."), u.edtCep);
    m_codMunValidado = municipio;

    const QList<std::pair<QComboBox*, QString>> combos{
        {cmbRetTributos, QStringLiteral("Retenção de tributos inválida.")},
        {cmbFluxoCli, QStringLiteral("Fluxo de clientela inválido.")},
        {cmbTurnoAtendimento, QStringLiteral("Turno de atendimento inválido.")},
    };
    // These combos may stay blank, but a text that is not one of the entries is refused.
    for (const auto& [c, texto] : combos)
        if (!c->currentText().trimmed().isEmpty() && !m_combos->isItem(c))
            return falha(texto, c);

    // All three answers are required, and whichever is missing, the focus goes to the first group.
    if (rdgFL_ConexaoInternet->itemIndex() < 0 || rdgFL_TelefoniaFixa->itemIndex() < 0 ||
        rdgFL_TelefoniaMovel->itemIndex() < 0)
        return falha(QStringLiteral("O preenchimento da aba de \"InfraEstrutura de Comunicação e Informática\" é "
                                    "obrigatório."),
                     rdgFL_ConexaoInternet);
    // The connection type is demanded only when the first option of the internet group is
    // selected.
    if (rdgFL_ConexaoInternet->itemIndex() == 0 && rdgTP_ConexaoInternet->itemIndex() < 0)
        return falha(QStringLiteral("O tipo de conexão deve ser informado."), rdgTP_ConexaoInternet);
    return true;
}
