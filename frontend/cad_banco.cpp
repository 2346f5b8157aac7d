#include "frontend/cad_banco.h"

#include "foundation/dm_consultas.h"
#include "dialogs/dlg_sel_var_maiusculas.h"
#include "platform/ui/mensagem.h"
#include "platform/ui/stored_text.h"
#include "records/dm_cadastros.h"

#include <QDate>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

QLineEdit* campo(QWidget* pai, const char* nome, int tamanho)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setMaxLength(tamanho);
    e->setValidator(new ValidadorMaiusculas(e));
    return e;
}

}  // namespace

TfrmCadBanco::TfrmCadBanco(TdmMain& dmMain, TdmConsultas& dmConsultas, TDmCadastros& dmCadastros,
                           TfrmDlgSelVar& selVar, QWidget* parent)
    : TfrmPadrao(dmMain, dmConsultas, selVar, parent), m_dmCadastros(dmCadastros)
{
    setObjectName(QStringLiteral("frmCadBanco"));
    setWindowTitle(QStringLiteral("GKUVE - Cadastro de Bancos"));
    setTag(1001380);
    paStatus()->hide();
    btnImprimir()->hide();

    auto* layout = new QFormLayout(paCampos());
    m_edtCdBanco = campo(paCampos(), "edtCdBanco", 3);
    m_edtDsBanco = campo(paCampos(), "edtDsBanco", 60);
    m_edtCdBanco->setMaximumWidth(60);
    layout->addRow(QStringLiteral("Código"), m_edtCdBanco);
    layout->addRow(QStringLiteral("Descrição"), m_edtDsBanco);
}

void TfrmCadBanco::Incluir()
{
    TfrmPadrao::Incluir();
    m_edtCdBanco->setReadOnly(false);
    m_edtDsBanco->setReadOnly(false);
    m_edtCdBanco->setFocus();
}

void TfrmCadBanco::Alterar()
{
    TfrmPadrao::Alterar();
    if (!m_edtCdBanco->text().isEmpty()) {
        m_edtCdBanco->setEnabled(false);
        m_edtDsBanco->setFocus();
    } else {
        FinalizaOperacao();
    }
}

void TfrmCadBanco::Consultar()
{
    TfrmPadrao::Consultar();
    const bool soLeitura = GetOperacao() == opConsultar;
    m_edtCdBanco->setReadOnly(soLeitura);
    m_edtDsBanco->setReadOnly(soLeitura);
}

void TfrmCadBanco::CarregaRegistro()
{
    TfrmPadrao::CarregaRegistro();
    TBanco banco;
    dmConsultas().LeBanco(GetChaveSelecionada(), banco);
    if (!banco.cod_banco.isEmpty()) {
        m_edtCdBanco->setText(banco.cod_banco);
        // A stored description longer than the edit is shown and edited
        // whole.
        ui::MostraGuardado(m_edtDsBanco, banco.descricao);
    }
}

bool TfrmCadBanco::Valida()
{
    const QString codigo = m_edtCdBanco->text().trimmed();
    if (codigo.isEmpty() || ui::TextoGuardado(m_edtDsBanco).trimmed().isEmpty()) {
        Mensagem(ui::kindAtencao, QStringLiteral("ATENÇÃO : \rCódigo e Descrição devem ser informados."));
        return false;
    }
    if (GetOperacao() == opIncluir) {
        TBanco existente;
        dmConsultas().LeBanco(codigo, existente);
        if (!existente.cod_banco.isEmpty()) {
            Mensagem(ui::kindAtencao, QStringLiteral("ATENÇÃO : \rBanco já cadastrado!\r") + existente.cod_banco
                                          + QLatin1Char('-') + existente.descricao);
            return false;
        }
    }
    return true;
}

bool TfrmCadBanco::Grava()
{
    const int operacao = GetOperacao();
    if (operacao == opExcluir && dmConsultas().ExisteAgenciaDoBanco(m_edtCdBanco->text())) {
        Mensagem(ui::kindAtencao, QStringLiteral("ATENÇÃO : \rEsse banco não pode ser excluído pois existe(m) "
                                                 "agência(s) associada(s) a ele."));
        return false;
    }
    m_banco.cod_banco = m_edtCdBanco->text();
    m_banco.descricao = ui::TextoGuardado(m_edtDsBanco);
    m_banco.data_atu = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const bool ok = m_dmCadastros.GravaBanco(operacao, m_banco, false);
    if (ok) {
        Mensagem(ui::kindInformacao, QStringLiteral("Gravação efetuada."));
        if (operacao == opIncluir) {
            btnGravar()->hide();
            btnCancelar()->hide();
            FinalizaOperacao();
        }
    } else {
        Mensagem(ui::kindPare, QStringLiteral("Erro ao gravar dados."));
    }
    return ok;
}
