// The six sub-list editors of the establishment form: levels of care, care
// provided, installations, specialised services, equipment and waste. Each
// adds a row after its own checks and a duplicate test, loads the checked
// row back for a change and removes the checked rows.
#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/dm_simplificado.h"
#include "frontend/frm_estabelecimento.h"
#include "frontend/radio_grupo.h"
#include "platform/ui/grid_helpers.h"
#include "platform/ui/mensagem.h"
#include "platform/ui/stored_text.h"
#include "ui_frm_estabelecimento_identificacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// Keeps the establishment form's six grids in step with their editors. Buttons reach an Inclui
// method, which checks the editor, builds a record, runs semDuplicidade, hands the record to the
// data module and ends with FinalizaAlteracao. Changing a row takes two presses of "Alterar": the
// first copies the checked row into the editor and sets m_alteracaoPendente through
// IniciaAlteracao, the second runs the same Inclui method with altera true. These codes name the
// pending grid, and zero means no change is open.
constexpr int kNivelAtencao = 1001030;
constexpr int kAtendPrest = 1001040;
constexpr int kInstalacao = 1001290;
constexpr int kServico = 1001270;
constexpr int kEquipamento = 1001250;
constexpr int kRejeito = 1001140;
// The position in this list is the grid's index everywhere: the button lists, the grid lists and
// the include steps are all read with the same i, so a new grid or another order must be carried
// through all of them.
const QList<int> kCodigosGrades{kNivelAtencao, kAtendPrest, kInstalacao, kServico, kEquipamento, kRejeito};

// The services this type of establishment may offer, and the
// classifications allowed for each.
const QString kServicosPermitidos = QStringLiteral("114_115_119_121_122_124_131_133_134_142");
// Each value joins three-character codes with underscores and is searched as text, so "002" is
// found in "001_002" while "005" is not. A service missing from the table yields an empty string,
// in which no three-character code is found.
const QHash<QString, QString>& classificacoesPermitidas()
{
    static const QHash<QString, QString> t{
        {"114", "001_002_003_004_005_006"},
        {"115", "002"},
        {"119", "001"},
        {"121", "001_002"},
        {"122", "001_002_003_004"},
        {"124", "001"},
        {"131", "001_002"},
        {"133", "001"},
        {"134", "001_002_003_004_005_006_007"},
        {"142", "001_002_003_004"},
    };
    return t;
}

// No row of the grid has the element's key, except the checked row being
// changed.
template <class T, class Chave>
bool semDuplicidade(const GradeSubLista<T>& grade, const T& elemento, bool altera, Chave chave)
{
    // For an added record every row counts, checked or not. For a change the checked row is
    // skipped, otherwise saving a row with its key untouched would collide with itself; moving it
    // onto another row's key is still refused.
    for (int r = 0; r < grade.rowCount(); ++r) {
        const ItemGrade<T>* linha = grade.item(r);
        if (chave(linha->valores) == chave(elemento) && !(altera && linha->checkState(0) == Qt::Checked))
            return false;
    }
    return true;
}

// Stands in the provider field of a service without a provider. The checks treat it like an empty
// code, and it is what gets stored, so two such rows with equal service and classification have
// equal keys.
const QString kNaoInformado = QStringLiteral("NAO INFORMADO");

}  // namespace

void TFrmEstabelecimento::aviso(const QString& texto, QWidget* foco)
{
    Mensagem(ui::kindAtencao, QStringLiteral("ATENÇÃO : \r") + texto);
    if (foco)
        focaNaPagina(foco);
}

void TFrmEstabelecimento::ligaEditores()
{
    // Each step takes altera and tells whether the record was accepted. The activity step reloads
    // m_atividades without touching the combo, so the user's choice survives until it is read, and
    // refills the combo afterwards because a successful include empties it.
    const QList<std::function<bool(bool)>> inclui{
        [this](bool a) {
            CarregaAtividades(false);
            const bool ok = IncluiNivelAtencao(a);
            CarregaAtividades(true);
            return ok;
        },
        [this](bool a) { return IncluiAtendPrestado(a); },
        [this](bool a) { return IncluiInstalacao(a); },
        [this](bool a) {
            const bool ok = IncluiServicoEspecializado(a);
            // A changed service is written into the held record at once.
            if (ok && a)
                MontaRegistro();
            return ok;
        },
        [this](bool a) { return IncluiEquipamento(a); },
        [this](bool a) { return IncluiRejeito(a); },
    };
    // Same order as kCodigosGrades, since the loop below pairs them by index.
    const QList<QTreeWidget*> grades{vstNivelAtencao->arvore(), vstAtendPrest->arvore(), vstInstFisicas->arvore(),
                                     vstSrvEsp->arvore(),       vstEquipamentos->arvore(), vstRejeitos->arvore()};
    // The lambdas capture copies made in each pass: inclui and grades are locals that are gone
    // when a button is clicked, so capturing them by reference would leave the handlers dangling.
    for (int i = 0; i < 6; ++i) {
        const auto incluiGrade = inclui.at(i);
        const int codigo = kCodigosGrades.at(i);
        connect(m_botoesInclui.at(i), &QPushButton::clicked, this, [incluiGrade]() { incluiGrade(false); });
        connect(m_botoesAltera.at(i), &QPushButton::clicked, this, [this, codigo]() { alteraGrade(codigo); });
        QTreeWidget* grade = grades.at(i);
        connect(m_botoesExclui.at(i), &QPushButton::clicked, this, [this, grade]() { ExcluiMarcados(grade); });
    }
    // This signal also fires when code sets the text, not just when the user does. Code that fills
    // the combo from a row has to block it, or the dependent list is reloaded in the middle of the
    // fill.
    connect(cmbServEsp, &QComboBox::currentTextChanged, this, &TFrmEstabelecimento::cmbServEspChange);
    // Choosing the service the combo already shows changes no text: while a
    // row is being changed that is how the user asks for its
    // classifications, to change the classification alone.
    connect(cmbServEsp, &QComboBox::activated, this, [this]() {
        // After an ordinary choice the text handler has already enabled the classifications and
        // noted the service they belong to, so this test fails and the list isn't loaded a second
        // time.
        if (!cmbClassServEsp->isEnabled() || cmbServEsp->currentText() != m_servicoDasClassificacoes)
            cmbServEspChange();
    });
    connect(cmbClassServEsp, &QComboBox::currentTextChanged, this, &TFrmEstabelecimento::cmbClassServEspChange);
    connect(cmbTpEquip, &QComboBox::currentTextChanged, this, &TFrmEstabelecimento::cmbTpEquipChange);
    connect(btnPesqPrestSrvEsp, &QPushButton::clicked, this, &TFrmEstabelecimento::btnPesqPrestSrvEspClick);
}

// ---- change state ------------------------------------------------------------------------

void TFrmEstabelecimento::IniciaAlteracao(int codigo)
{
    // Zero closes a change and any grid code opens one. The timer runs just as long as a change is
    // open.
    m_alteracaoPendente = codigo;
    m_piscaLigado = false;
    if (codigo > 0)
        timerAlteraInfo->start();
    else
        timerAlteraInfo->stop();
    const bool livre = codigo == 0;
    if (livre) {
        // The first two "Alterar" buttons exclude each other: while one of these grids is being
        // changed, the other's button is off. The remaining "Alterar" buttons are left alone here,
        // and pressing one confirms the open change.
        m_botoesAltera.at(0)->setEnabled(true);
        m_botoesAltera.at(1)->setEnabled(true);
    } else if (codigo == kNivelAtencao) {
        m_botoesAltera.at(1)->setEnabled(false);
    } else if (codigo == kAtendPrest) {
        m_botoesAltera.at(0)->setEnabled(false);
    }
    const QList<QTreeWidget*> grades{vstNivelAtencao->arvore(), vstAtendPrest->arvore(), vstInstFisicas->arvore(),
                                     vstSrvEsp->arvore(),       vstEquipamentos->arvore(), vstRejeitos->arvore()};
    for (int i = 0; i < 6; ++i) {
        // Locking the grids keeps the check mark on the row being changed. semDuplicidade
        // recognises that row by its mark alone, so a mark moved during a change would exempt the
        // wrong row.
        grades.at(i)->setEnabled(livre);
        m_botoesInclui.at(i)->setEnabled(livre);
        m_botoesExclui.at(i)->setEnabled(livre);
        m_botoesAltera.at(i)->setText(QStringLiteral("Alterar"));
    }
}

// Runs after each accepted record, added or changed, and so also serves as the reset of the
// editors after a plain add. A refused record doesn't get here, which leaves the typed values in
// place for correction.
void TFrmEstabelecimento::FinalizaAlteracao()
{
    IniciaAlteracao(0);
    m_codEquipamento.clear();
    m_botoesAltera.at(0)->setEnabled(true);
    m_botoesAltera.at(1)->setEnabled(true);
    rdgGestaoNivelAtencao->setItemIndex(-1);
    {
        // The activity combo loses its entries as well as its text, and m_combos must drop the
        // value set it held for them. Callers of IncluiNivelAtencao refill it with
        // CarregaAtividades(true).
        const QSignalBlocker b(cmbAtividadeNivelAtencao);
        cmbAtividadeNivelAtencao->clear();
        m_combos->forget(cmbAtividadeNivelAtencao);
    }
    // Signals stay live on purpose of the dependent fields: emptying a filled cmbServEsp runs
    // cmbServEspChange, which disables the classifications and clears the service codes, and
    // emptying cmbTpEquip does the same for the equipment combo.
    for (QComboBox* c : {cmbConvenios, cmbInstFisica, cmbServEsp, cmbClassServEsp, cmbTpEquip, cmbEquipamento}) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    for (QLineEdit* e : {edtQtdInstFis, edtKuvePrest, edtDsPrestSrvEsp, edtQtEquipExist, edtQtEquipUso})
        ui::Esvazia(e);
    chkProprio->setChecked(false);
    chkTerceirizado->setChecked(false);
}

// Gate for the first press of "Alterar": NoMarcado reports the number of checked rows through
// marcados, and just one is accepted. The branches of alteraGrade rely on this before they use the
// row it returns.
bool TFrmEstabelecimento::primeiraAlteracao(QTreeWidget* grade)
{
    int marcados = 0;
    ui::NoMarcado(grade, marcados);
    if (marcados > 1) {
        aviso(QStringLiteral("Selecione apenas o registro que deseja alterar."));
        return false;
    }
    if (marcados == 0) {
        aviso(QStringLiteral("Selecione o registro que deseja alterar."));
        return false;
    }
    return true;
}

// With no change pending, codigo selects the grid whose checked row is loaded. With one pending,
// codigo is ignored: if an installation is being changed and the equipment button is pressed, the
// installation is what gets confirmed.
void TFrmEstabelecimento::alteraGrade(int codigo)
{
    if (m_alteracaoPendente > 0) {
        // Declining leaves the change open with its editors filled, so the user can go on editing.
        if (Mensagem(ui::kindPergunta, QStringLiteral("Confirma alteração ?")) != ui::mrOk)
            return;
        // The pending change is confirmed on its own grid, whichever
        // "Alterar" was pressed.
        const int pendente = m_alteracaoPendente;
        // A refused record returns false without calling FinalizaAlteracao, so m_alteracaoPendente
        // keeps its code and the next press tries again.
        bool ok = false;
        switch (pendente) {
        case kNivelAtencao:
            // Reloads the entries behind the combo but not the combo itself, since refilling it
            // first could lose the activity the user has just picked.
            CarregaAtividades(false);
            ok = IncluiNivelAtencao(true);
            CarregaAtividades(true);
            break;
        case kAtendPrest:
            ok = IncluiAtendPrestado(true);
            break;
        case kInstalacao:
            ok = IncluiInstalacao(true);
            break;
        case kServico:
            ok = IncluiServicoEspecializado(true);
            // The held record is rebuilt after success alone; a refused service must not reach it.
            if (ok)
                MontaRegistro();
            break;
        case kEquipamento:
            ok = IncluiEquipamento(true);
            break;
        case kRejeito:
            ok = IncluiRejeito(true);
            break;
        default:
            break;
        }
        (void)ok;
        return;
    }

    switch (codigo) {
    case kNivelAtencao: {
        if (!primeiraAlteracao(vstNivelAtencao->arvore()))
            return;
        int n = 0;
        // The cast is unchecked, so the record type must be the one this grid holds. The same goes
        // for the casts in the other branches.
        const auto* linha = static_cast<ItemGrade<TGestao>*>(ui::NoMarcado(vstNivelAtencao->arvore(), n));
        QStringList programas;
        // Looks the programme up by its code to rebuild the text the combo shows. An entry has one
        // leading character, two for the code and then the description: "103CONSULTA" becomes
        // "03-CONSULTA". Anything but a single match leaves texto empty and the editor unfilled.
        m_mod.consultas.CarregaListaProgramas(linha->valores.cod_prog, QString(), programas);
        QString texto;
        if (programas.size() == 1)
            texto = programas.first().mid(1, 2) + QStringLiteral("-") + programas.first().mid(3);
        if (!texto.isEmpty()) {
            // Reverse of the mapping in IncluiNivelAtencao: "1" selects the first button and "2"
            // the second. Any other value selects none, and the include step then insists on a
            // choice.
            rdgGestaoNivelAtencao->setItemIndex(linha->valores.ind_estmun == "1"   ? 0
                                                : linha->valores.ind_estmun == "2" ? 1
                                                                                   : -1);
            // The combo is refilled before the search, because FinalizaAlteracao may have left it
            // without entries. A text that isn't among them is still shown as edit text.
            CarregaAtividades(true);
            cmbAtividadeNivelAtencao->setCurrentIndex(cmbAtividadeNivelAtencao->findText(texto));
            if (cmbAtividadeNivelAtencao->currentIndex() < 0)
                cmbAtividadeNivelAtencao->setEditText(texto);
        }
        IniciaAlteracao(kNivelAtencao);
        break;
    }
    case kAtendPrest: {
        if (!primeiraAlteracao(vstAtendPrest->arvore()))
            return;
        int n = 0;
        const auto* linha = static_cast<ItemGrade<TAtendimentoPrestado>*>(ui::NoMarcado(vstAtendPrest->arvore(), n));
        cmbConvenios->setEditText(QString());
        m_combos->show(cmbConvenios, linha->valores.cod_conven);
        IniciaAlteracao(kAtendPrest);
        break;
    }
    case kInstalacao: {
        if (!primeiraAlteracao(vstInstFisicas->arvore()))
            return;
        int n = 0;
        const auto* linha = static_cast<ItemGrade<TInstFisAssist>*>(ui::NoMarcado(vstInstFisicas->arvore(), n));
        // The value set is loaded first so that show has entries in which to find the stored code.
        CarregaInstalacoes();
        m_combos->show(cmbInstFisica, linha->valores.cod_instal);
        // A stored value longer than its edit (a quantity of more digits, a
        // provider without a code) is shown and edited whole.
        ui::MostraGuardado(edtQtdInstFis, linha->valores.qtde_inst);
        IniciaAlteracao(kInstalacao);
        break;
    }
    case kServico: {
        if (!primeiraAlteracao(vstSrvEsp->arvore()))
            return;
        int n = 0;
        const auto* linha = static_cast<ItemGrade<TSrvEspecializado>*>(ui::NoMarcado(vstSrvEsp->arvore(), n));
        const TSrvEspecializado v = linha->valores;
        {
            // Without the blockers, setting the service text would run cmbServEspChange, which
            // reloads the classifications, moves the focus and clears m_codClassificacao. The
            // codes are therefore set by hand just below, from the row itself.
            const QSignalBlocker b1(cmbServEsp), b2(cmbClassServEsp);
            cmbServEsp->setEditText(v.dsServico);
            cmbClassServEsp->setEditText(v.dsClass);
        }
        m_codServico = v.codservico;
        m_codClassificacao = v.cod_class;
        m_codPrestador = v.cnpjcpf;
        ui::MostraGuardado(edtKuvePrest, v.cnpjcpf);
        if (!v.cnpjcpf.isEmpty())
            edtDsPrestSrvEsp->setText(m_mod.consultas.BuscaNomePrestador(v.cnpjcpf));
        // "1" is own, "2" outsourced and "3" both, so "3" ticks both boxes.
        // IncluiServicoEspecializado writes the same coding back.
        chkProprio->setChecked(v.cod_caract == "1" || v.cod_caract == "3");
        chkTerceirizado->setChecked(v.cod_caract == "2" || v.cod_caract == "3");
        IniciaAlteracao(kServico);
        break;
    }
    case kEquipamento: {
        if (!primeiraAlteracao(vstEquipamentos->arvore()))
            return;
        int n = 0;
        const auto* linha = static_cast<ItemGrade<TEquipamento>*>(ui::NoMarcado(vstEquipamentos->arvore(), n));
        const TEquipamento v = linha->valores;
        cmbEquipamento->setEditText(QString());
        edtQtEquipExist->clear();
        edtQtEquipUso->clear();
        {
            // Blocked so that cmbTpEquipChange doesn't reload the equipment list and take the
            // focus; the equipment text is set directly from the row instead.
            const QSignalBlocker b(cmbTpEquip);
            cmbTpEquip->setEditText(v.dsTpEquipamento);
        }
        m_codEquipamento = v.cod_equip;
        cmbEquipamento->setEditText(v.dsEquipamento);
        ui::MostraGuardado(edtQtEquipExist, v.qtde_exist);
        ui::MostraGuardado(edtQtEquipUso, v.qtde_uso);
        IniciaAlteracao(kEquipamento);
        break;
    }
    case kRejeito: {
        if (!primeiraAlteracao(vstRejeitos->arvore()))
            return;
        int n = 0;
        const auto* linha = static_cast<ItemGrade<TRejeito>*>(ui::NoMarcado(vstRejeitos->arvore(), n));
        cmbRejeitos->setEditText(linha->valores.dsRejeito);
        IniciaAlteracao(kRejeito);
        break;
    }
    default:
        break;
    }
}

// Works on any of the six grids and removes all checked rows after one confirmation. The journal
// entries must be gathered before the removal, because they are read from the rows themselves.
void TFrmEstabelecimento::ExcluiMarcados(QTreeWidget* grade)
{
    int marcados = 0;
    ui::NoMarcado(grade, marcados);
    if (marcados == 0) {
        aviso(QStringLiteral("Selecione o(s) registro(s) que deseja excluir."));
        return;
    }
    if (Mensagem(ui::kindPergunta, QStringLiteral("Confirma exclusão ?")) != ui::mrOk)
        return;
    // Stored rows of installations and equipment are journalled by the save.
    QList<TInfoExclusao> novas;
    // An entry is keyed by the establishment's id and the code of the removed item, with the table
    // name telling which list it came from.
    auto entrada = [this](const QString& tabela, const QString& chave) {
        TInfoExclusao x;
        x.no_tabela = tabela;
        x.comp_chv1 = m_mod.simplificado.Estabelecimento().unidade_id;
        x.comp_chv2 = chave;
        x.no_estab = m_ui->edtNomeFantasia->text();
        x.cod_mun = m_mod.consultas.GetCodMunGestor();
        x.unidade_id = m_mod.simplificado.Estabelecimento().unidade_id;
        return x;
    };
    // Rows not yet in the database have nothing to journal, so lInfoBd filters them out, and rows
    // without an origem record are skipped before it is read. The other four grids add no entries
    // here.
    if (grade == vstInstFisicas->arvore()) {
        vstInstFisicas->paraCada([&](const ItemGrade<TInstFisAssist>& l) {
            if (l.checkState(0) == Qt::Checked && l.origem && l.origem->lInfoBd)
                novas << entrada(QStringLiteral("LMORV015"), l.origem->cod_instal);
        });
    } else if (grade == vstEquipamentos->arvore()) {
        vstEquipamentos->paraCada([&](const ItemGrade<TEquipamento>& l) {
            if (l.checkState(0) == Qt::Checked && l.origem && l.origem->lInfoBd)
                novas << entrada(QStringLiteral("LMORV020"), l.origem->cod_equip);
        });
    }
    // Entries pile up across several removals, as m_exclusoes is appended to and not replaced.
    m_exclusoes << novas;
    ui::ExcluiNosMarcados(grade);
}

// ---- value sets of the editors -----------------------------------------------------------

void TFrmEstabelecimento::CarregaAtividades(bool preenche)
{
    // The list is reloaded in both modes; preenche decides only whether the combo follows. With
    // false the user's current choice stays while IncluiNivelAtencao matches its text against the
    // new entries.
    m_atividades.clear();
    m_mod.consultas.CarregaListaProgramas(QString(), QStringLiteral("1"), m_atividades);
    if (!preenche)
        return;
    QStringList codigos, textos;
    for (const QString& a : m_atividades) {
        // The text built here must stay identical to the one IncluiNivelAtencao and alteraGrade
        // build from an entry, as they find activities by comparing it.
        codigos << a.mid(1, 2);
        textos << a.mid(1, 2) + QStringLiteral("-") + a.mid(3);
    }
    m_combos->fill(cmbAtividadeNivelAtencao, codigos, textos);
}

void TFrmEstabelecimento::CarregaInstalacoes()
{
    // The list carries the query's arguments in and the resulting codes out. When the query fails
    // the combo is left as it was, so the arguments aren't shown as codes.
    QStringList codigos{QStringLiteral("99"), QStringLiteral("1")}, textos;
    if (m_mod.consultas.CarregaListaDominio(kInstalacao, codigos, textos))
        m_combos->fill(cmbInstFisica, codigos, textos);
}

void TFrmEstabelecimento::CarregaClassificacoes()
{
    // Goes in holding the service code, the first three characters of the text, and comes back
    // with the classification codes. On failure it must be emptied, or the service code would be
    // offered as a classification.
    QStringList codigos{cmbServEsp->currentText().left(3)}, textos;
    if (!m_mod.simplificado.CarregaLista(10213155, codigos, textos))
        codigos.clear();
    m_combos->fill(cmbClassServEsp, codigos, textos);
    // Remembered so that choosing the same service again can tell whether the classifications on
    // show already belong to it.
    m_servicoDasClassificacoes = cmbServEsp->currentText();
    // Enabled before it is focused, since a disabled control can't take the focus.
    cmbClassServEsp->setEnabled(true);
    ui::FocaControle(cmbClassServEsp);
}

void TFrmEstabelecimento::CarregaEquipamentos()
{
    // The first character of the type's text is the filter. As with the classifications, a failed
    // query has to clear the list so that this filter isn't taken for an equipment code.
    QStringList codigos{cmbTpEquip->currentText().left(1)}, textos;
    if (!m_mod.simplificado.CarregaLista(kEquipamento, codigos, textos))
        codigos.clear();
    m_combos->fill(cmbEquipamento, codigos, textos);
    cmbEquipamento->setEnabled(true);
    ui::FocaControle(cmbEquipamento);
}

// A service and its classification go together: a new service reloads the list, and an empty one
// locks it. The classification code is cleared last, after any reload, so no code chosen for the
// previous service survives.
void TFrmEstabelecimento::cmbServEspChange()
{
    if (!cmbServEsp->currentText().trimmed().isEmpty()) {
        CarregaClassificacoes();
        m_codServico = cmbServEsp->currentText().left(3);
    } else {
        cmbClassServEsp->setEditText(QString());
        cmbClassServEsp->setEnabled(false);
        m_servicoDasClassificacoes.clear();
        m_codServico.clear();
    }
    m_codClassificacao.clear();
}

void TFrmEstabelecimento::cmbClassServEspChange()
{
    // Emptying the text leaves the last code in place; cmbServEspChange is what clears it.
    if (!cmbClassServEsp->currentText().trimmed().isEmpty())
        m_codClassificacao = cmbClassServEsp->currentText().left(3);
}

void TFrmEstabelecimento::cmbTpEquipChange()
{
    if (!cmbTpEquip->currentText().trimmed().isEmpty()) {
        CarregaEquipamentos();
    } else {
        cmbEquipamento->setEditText(QString());
        cmbEquipamento->setEnabled(false);
        // Choosing a type doesn't clear this code, but IncluiEquipamento takes it afresh from the
        // equipment text anyway.
        m_codEquipamento.clear();
    }
}

void TFrmEstabelecimento::btnPesqPrestSrvEspClick()
{
    // A non-empty historical period switches the form to operation 4, which is one of the three
    // that may open the search.
    if (!m_mod.main.RetornaCompetenciaHist().isEmpty())
        m_operacao = 4;
    if (m_operacao != 1 && m_operacao != 2 && m_operacao != 4)
        return;
    // A provider goes with an outsourced service, the same rule IncluiServicoEspecializado
    // enforces, so the box must be ticked before searching for one.
    if (!chkTerceirizado->isChecked()) {
        aviso(QStringLiteral("Serviço deve ser caracterizado como Terceirizado."));
        return;
    }
    Pesquisa(btnPesqPrestSrvEsp);
}

// ---- the include steps -------------------------------------------------------------------

bool TFrmEstabelecimento::IncluiNivelAtencao(bool altera)
{
    if (!m_combos->isItem(cmbAtividadeNivelAtencao)) {
        aviso(QStringLiteral("Atividade não informada."));
        return false;
    }
    if (rdgGestaoNivelAtencao->itemIndex() < 0) {
        aviso(QStringLiteral("Tipo de Gestão não informado."));
        return false;
    }
    // The entry shown by the combo's text (the combo may hold the value
    // set in another order than the entries).
    const QString texto = cmbAtividadeNivelAtencao->currentText();
    // findText gives -1 for an unknown text, and value() then returns an empty string instead of
    // failing. The loop that follows replaces this guess by position with the entry whose text
    // really matches.
    QString entrada = m_atividades.value(cmbAtividadeNivelAtencao->findText(texto));
    for (const QString& a : m_atividades)
        if (a.mid(1, 2) + QStringLiteral("-") + a.mid(3) == texto)
            entrada = a;
    TGestao g;
    g.cod_prog = entrada.mid(1, 2);
    g.dsProg = entrada.mid(3);
    g.ind_estmun = rdgGestaoNivelAtencao->itemIndex() == 0 ? QStringLiteral("1") : QStringLiteral("2");
    g.tpAmbHosp = QStringLiteral("1");
    g.usuario = m_usuario;
    // The key joins programme and management type, so "03|1" and "03|2" may stand side by side
    // while a second "03|1" is refused.
    if (!semDuplicidade(*vstNivelAtencao, g, altera, [](const TGestao& x) { return x.cod_prog + '|' + x.ind_estmun; })) {
        aviso(QStringLiteral("Dados já cadastrados."));
        return false;
    }
    // The record goes to the grid before FinalizaAlteracao resets the editors and unlocks the
    // grids; the other include steps keep this order too.
    m_mod.simplificado.InsereGestao(g, *vstNivelAtencao, altera);
    FinalizaAlteracao();
    return true;
}

bool TFrmEstabelecimento::IncluiAtendPrestado(bool altera)
{
    if (!m_combos->isItem(cmbConvenios)) {
        aviso(QStringLiteral("Convênio não informado ou inválido."));
        return false;
    }
    TAtendimentoPrestado a;
    // These two values are fixed, so among rows added here the agreement code alone decides
    // whether a record is a duplicate.
    a.codatprest = QStringLiteral("02");
    a.dsAtPrest = QStringLiteral("AMBULATORIO");
    a.cod_conven = m_combos->code(cmbConvenios);
    a.dsConvenio = cmbConvenios->currentText();
    a.usuario = m_usuario;
    if (!semDuplicidade(*vstAtendPrest, a, altera,
                        [](const TAtendimentoPrestado& x) { return x.codatprest + '|' + x.cod_conven; })) {
        aviso(QStringLiteral("Dados já cadastrados."));
        return false;
    }
    m_mod.simplificado.InsereAtendimentoPrestado(a, *vstAtendPrest, altera);
    FinalizaAlteracao();
    return true;
}

bool TFrmEstabelecimento::IncluiInstalacao(bool altera)
{
    const QString texto = cmbInstFisica->currentText().trimmed();
    if (texto.isEmpty() || !m_combos->isItem(cmbInstFisica)) {
        aviso(QStringLiteral("Instalação física não informada."));
        return false;
    }
    // The quantity as typed must be a whole number; "-1" stands for "not a
    // number" in the conversion the check rests on.
    bool numero = false;
    // "abc", an empty text and "-1" are refused, while "0" is accepted.
    const int quantidade = ui::TextoGuardado(edtQtdInstFis).toInt(&numero);
    if (!numero || quantidade == -1) {
        aviso(QStringLiteral("Quantidade de instalações físicas inválida."));
        return false;
    }
    TInstFisAssist i;
    i.cod_instal = m_combos->code(cmbInstFisica);
    i.codSubTipo = QStringLiteral("99");
    i.descricao = cmbInstFisica->currentText();
    i.ind_tpinst = QStringLiteral("1");
    // The text is stored as typed and not rebuilt from the number, so "05" stays "05".
    i.qtde_inst = ui::TextoGuardado(edtQtdInstFis);
    i.DsTpInst = QStringLiteral("AMBULATORIO");
    i.usuario = m_usuario;
    if (!semDuplicidade(*vstInstFisicas, i, altera, [](const TInstFisAssist& x) { return x.cod_instal; })) {
        aviso(QStringLiteral("Dados já cadastrados."));
        return false;
    }
    m_mod.simplificado.InsereInstalacaoFisica(i, *vstInstFisicas, altera);
    FinalizaAlteracao();
    return true;
}

bool TFrmEstabelecimento::IncluiServicoEspecializado(bool altera)
{
    const QString textoServico = cmbServEsp->currentText();
    const QString textoClasse = cmbClassServEsp->currentText();
    const QString s = textoServico.left(3);
    const QString c = textoClasse.left(3);
    if (textoServico.trimmed().isEmpty()) {
        aviso(QStringLiteral("Serviço especializado não informado."), cmbServEsp);
        return false;
    }
    if (textoClasse.trimmed().isEmpty()) {
        aviso(QStringLiteral("Classificação do serviço especializado não informada."), cmbClassServEsp);
        return false;
    }
    // The length test comes first because a shorter piece, even an empty one, would be found
    // inside the joined list.
    if (s.size() < 3 || !kServicosPermitidos.contains(s)) {
        aviso(QStringLiteral("Serviço especializado incompatível com o tipo de estabelecimento."), cmbServEsp);
        return false;
    }
    // The classification is checked against its own service: "002" passes for "115" but not for
    // "119", which allows "001" alone.
    if (c.size() < 3 || !classificacoesPermitidas().value(s).contains(c)) {
        aviso(QStringLiteral("Classificação do Serviço \rincompatível com o tipo de Estabelecimento."));
        return false;
    }
    const bool proprio = chkProprio->isChecked();
    const bool terceirizado = chkTerceirizado->isChecked();
    if (!proprio && !terceirizado) {
        aviso(QStringLiteral("Característica Próprio ou Terceirizado do serviço não informada."));
        return false;
    }
    // An empty code and the placeholder both mean that no provider was chosen.
    const bool semPrestador = m_codPrestador.isEmpty() || m_codPrestador == kNaoInformado;
    if (terceirizado && semPrestador) {
        aviso(QStringLiteral("KUVE do prestador deve ser informado."));
        return false;
    }
    const QString digitado = ui::TextoGuardado(edtKuvePrest).trimmed();
    // The typed text is tested besides m_codPrestador, since a code may stand in the edit without
    // having been taken over as the provider. With only "Próprio" ticked and "123" typed, the
    // record is refused although m_codPrestador is empty.
    if (!terceirizado && (!semPrestador || !(digitado.isEmpty() || digitado == kNaoInformado))) {
        aviso(QStringLiteral("Se o KUVE do prestador for informado, a característica \"Terceirizado\" do serviço "
                             "tem de estar marcada."));
        return false;
    }
    TSrvEspecializado e;
    e.codservico = s;
    e.dsServico = textoServico;
    e.cod_class = c;
    e.dsClass = textoClasse;
    // Neither box ticked was refused above, so the last case can only be outsourced alone.
    e.cod_caract = proprio && terceirizado ? QStringLiteral("3") : proprio ? QStringLiteral("1") : QStringLiteral("2");
    e.d_amb = QStringLiteral("1");
    e.d_ambpuv = QStringLiteral("2");
    e.d_hosp = QStringLiteral("2");
    e.d_hosppuv = QStringLiteral("2");
    e.cnpjcpf = m_codPrestador.isEmpty() ? kNaoInformado : m_codPrestador;
    e.usuario = m_usuario;
    m_codServico = s;
    m_codClassificacao = c;
    // The provider is part of the key, so the same service and classification may be listed once
    // for each provider.
    if (!semDuplicidade(*vstSrvEsp, e, altera, [](const TSrvEspecializado& x) {
            return x.codservico + '|' + x.cod_class + '|' + x.cnpjcpf;
        })) {
        aviso(QStringLiteral("Dados já cadastrados."));
        return false;
    }
    m_mod.simplificado.InsereServicoEspecializado(e, *vstSrvEsp, altera);
    FinalizaAlteracao();
    return true;
}

bool TFrmEstabelecimento::IncluiEquipamento(bool altera)
{
    bool ok = false;
    // Text that isn't a number counts as zero. For the existing quantity the check below then
    // refuses it; for the quantity in use it simply means none.
    int existentes = ui::TextoGuardado(edtQtEquipExist).trimmed().toInt(&ok);
    if (!ok)
        existentes = 0;
    int emUso = ui::TextoGuardado(edtQtEquipUso).trimmed().toInt(&ok);
    if (!ok)
        emUso = 0;
    m_codEquipamento = cmbEquipamento->currentText().left(2);
    if (!m_combos->isItem(cmbTpEquip)) {
        aviso(QStringLiteral("Tipo de equipamento não informado."));
        return false;
    }
    // At least one item must exist and no more may be in use than exist: 5 with 3 passes, 2 with 3
    // is refused, and 5 with an empty second field is stored as "5" and "0".
    if (existentes <= 0 || existentes < emUso) {
        aviso(QStringLiteral("Quantidades inválidas."));
        return false;
    }
    TEquipamento e;
    e.cod_equip = m_codEquipamento;
    e.qtde_exist = QString::number(existentes);
    e.qtde_uso = QString::number(emUso);
    e.ind_puv = QStringLiteral("2");
    e.codTpEquip = m_combos->code(cmbTpEquip);
    e.dsEquipamento = cmbEquipamento->currentText();
    e.dsTpEquipamento = cmbTpEquip->currentText();
    // The equipment code alone is the key, so the same code under another type is still a
    // duplicate.
    if (!semDuplicidade(*vstEquipamentos, e, altera, [](const TEquipamento& x) { return x.cod_equip; })) {
        aviso(QStringLiteral("Dados já cadastrados."));
        return false;
    }
    m_mod.simplificado.InsereEquipamento(e, *vstEquipamentos, altera);
    FinalizaAlteracao();
    return true;
}

bool TFrmEstabelecimento::IncluiRejeito(bool altera)
{
    if (!m_combos->isItem(cmbRejeitos)) {
        aviso(QStringLiteral("Rejeito inválido."));
        return false;
    }
    TRejeito r;
    r.codrejeito = m_combos->code(cmbRejeitos);
    r.dsRejeito = cmbRejeitos->currentText();
    r.usuario = m_usuario;
    // One row per waste code; for a change, the checked row itself doesn't count.
    if (!semDuplicidade(*vstRejeitos, r, altera, [](const TRejeito& x) { return x.codrejeito; })) {
        aviso(QStringLiteral("Dados já cadastrados."));
        return false;
    }
    m_mod.simplificado.InsereRejeito(r, *vstRejeitos, altera);
    FinalizaAlteracao();
    return true;
}
