// The bond panel and the two bond grids of the professional form.
#include <QComboBox>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "foundation/date_functions.h"
#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "frontend/cad_justificativa_vinc_prof.h"
#include "frontend/coded_combos.h"
#include "frontend/frm_profissionais.h"
#include "platform/ui/grid_helpers.h"
#include "platform/ui/mensagem.h"
#include "platform/ui/modal_result.h"

namespace {

// Checks the data typed for a professional's bond and keeps two lists in memory, active and
// terminated bonds, each mirrored row by row in a grid. AplicaVinculo is the centre: it validates
// the panel, then either puts the bond into m_ativos or moves it to m_desligados. Changing a bond
// takes two clicks on one button: the first loads the marked row into the panel and locks the
// grids, the second confirms and applies. Row r of a grid and item r of its list are the same
// bond, so the two must grow and shrink together. Removed bonds leave an entry in m_listaExclusao.
const QString kAtencao = QStringLiteral("ATENÇÃO : \r");

// Builds an empty grid with one more column than `colunas` asks for, because column 0 holds the
// check mark: 15 captions give 16 columns, and caption i sits in column i + 1. Sorting stays off,
// as Qt leaves it by default, which keeps row numbers equal to list indexes.
QTableWidget* grade(const char* nome, const QList<std::pair<QString, int>>& colunas)
{
    auto* g = new QTableWidget(0, colunas.size() + 1);
    g->setObjectName(QString::fromLatin1(nome));
    // The empty first title belongs to the check mark column and shifts the captions by one.
    QStringList titulos{QString()};
    for (const auto& c : colunas)
        titulos << c.first;
    g->setHorizontalHeaderLabels(titulos);
    g->setColumnWidth(0, 24);
    for (int i = 0; i < colunas.size(); ++i)
        g->setColumnWidth(i + 1, colunas[i].second);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Cell texts can't be typed over, but the check mark still answers to clicks, since that
    // depends on the item's flags.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Dragging a heading changes just the visual order. item(r, 0) uses logical columns, so it
    // still finds the check mark.
    g->horizontalHeader()->setSectionsMovable(true);
    g->verticalHeader()->setVisible(false);
    // Never narrower than the caption.
    ui::AlargaColunas(g);
    return g;
}

// A row's texts into the grid; `alinhamentos` gives the columns (counting
// the check mark's) that are not left-aligned.
void mostraLinha(QTableWidget* g, int linha, const QStringList& textos, const QHash<int, Qt::Alignment>& alinhamentos = {})
{
    // A fresh check mark is made each time a row is drawn, so redrawing a row also unmarks it. The
    // row must already exist, and setItem takes ownership and deletes the item it replaces.
    auto* marca = new QTableWidgetItem;
    marca->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    marca->setCheckState(Qt::Unchecked);
    g->setItem(linha, 0, marca);
    for (int c = 0; c < textos.size(); ++c) {
        auto* item = new QTableWidgetItem(textos[c]);
        // The key is c + 1 because the check mark takes column 0: text 9 is looked up as column
        // 10. Columns without an entry fall back to left.
        item->setTextAlignment(alinhamentos.value(c + 1, Qt::AlignLeft) | Qt::AlignVCenter);
        g->setItem(linha, c + 1, item);
    }
    // Each column shows its widest cell.
    ui::AlargaColunas(g);
}

// Anything other than "S", an empty value included, is shown as "Não".
QString puv(const QString& v) { return v == QLatin1String("S") ? QStringLiteral("Sim") : QStringLiteral("Não"); }

// A bond's establishment as the readers give it, "<register code>-<trade
// name>", apart. An establishment has no code until the register gives it
// one: then the text is "-<trade name>" and the code is empty.
struct EstabelecimentoDoVinculo {
    QString codigo, nome;
    // What the grids show: the text as given, the trade name alone without a code.
    QString texto() const { return codigo.isEmpty() ? nome : codigo + QLatin1Char('-') + nome; }
};
// Cuts at the first hyphen, so later ones stay in the name: "123-ABC-SUL" gives code "123" and
// name "ABC-SUL", and "-ABC" gives an empty code. Text without a hyphen is taken whole as the
// name.
EstabelecimentoDoVinculo separa(const QString& nmFantasia)
{
    const qsizetype hifen = nmFantasia.indexOf(QLatin1Char('-'));
    if (hifen < 0)
        return {QString(), nmFantasia};
    return {nmFantasia.left(hifen), nmFantasia.mid(hifen + 1)};
}

}  // namespace

// Builds both grids and wires the panel's controls. The page must already have a QVBoxLayout,
// because the cast below doesn't check it, and the buttons and combos named here must exist before
// the connections are made.
void TFrmProfissionais::criaGrades(QWidget* pagina)
{
    m_paginasGrades = new QTabWidget;
    m_paginasGrades->setObjectName(QStringLiteral("pgCtrlVinculos"));
    // The order of these 15 captions must match the order of the texts in mostraLinhaAtiva, and
    // the alignment keys there count these columns too. Moving one means changing both places.
    m_grade = grade("vstVinculosProf", {{"Estabelecimento", 220}, {"Estab Desativado", 100}, {"CBO", 180},
                                        {"Esfera Admin.", 85}, {"Dt Entrada", 68}, {"Vinculação", 150},
                                        {"Tipo", 130}, {"SubTipo", 100}, {"PUV", 35}, {"CHS Amb", 60},
                                        {"CHS Hosp", 65}, {"CHS Outros", 70}, {"UF CRM", 60},
                                        {"Registro no Conselho de Classe", 190}, {"Órgão emissor", 200}});
    // These 10 captions follow the order of the texts in mostraLinhaDesligada.
    m_gradeDeslig = grade("vstVinculosDesligProf",
                          {{"Estabelecimento", 190}, {"CBO", 180}, {"Esfera Admin.", 85}, {"Dt Entrada", 70},
                           {"Dt Desligamento", 90}, {"Motivo Desligamento", 200}, {"Vinculação", 150},
                           {"Tipo", 130}, {"SubTipo", 130}, {"PUV", 35}});
    auto* painelAtivos = new QWidget;
    (new QVBoxLayout(painelAtivos))->addWidget(m_grade);
    m_paginasGrades->addTab(painelAtivos, QStringLiteral("Vínculos Ativos"));
    m_paginasGrades->addTab(m_gradeDeslig, QStringLiteral("Vínculos Desligados"));
    static_cast<QVBoxLayout*>(pagina->layout())->addWidget(m_paginasGrades, 1);

    // The lambda fixes the argument to false. Connected directly, the signal's own bool would
    // arrive as `alteracao`.
    connect(controle<QPushButton>("btnIncVinculo"), &QPushButton::clicked, this, [this] { AplicaVinculo(false); });
    connect(controle<QPushButton>("btnAltVinculo"), &QPushButton::clicked, this, &TFrmProfissionais::btnAltVinculoClick);
    connect(controle<QPushButton>("btnExcVinculo"), &QPushButton::clicked, this, &TFrmProfissionais::btnExcVinculoClick);
    connect(controle<QPushButton>("btnJustificativa"), &QPushButton::clicked, this,
            &TFrmProfissionais::btnJustificativaClick);
    // textActivated fires when the user picks an entry, not when code selects one. That is why
    // btnAltVinculoClick calls the two change handlers itself while filling the panel.
    connect(controle<QComboBox>("cmbVinculacao"), &QComboBox::textActivated, this,
            &TFrmProfissionais::cmbVinculacaoChange);
    connect(controle<QComboBox>("cmbTipoVinculacao"), &QComboBox::textActivated, this,
            &TFrmProfissionais::cmbTipoVinculacaoChange);
}

// Empties lists and grids together so that rows and indexes stay paired. It may run before
// criaGrades: the lists are cleared and the grids skipped. One pointer test serves for both, as
// they are created together.
void TFrmProfissionais::esvaziaGrades()
{
    m_ativos.clear();
    m_desligados.clear();
    if (m_grade) {
        m_grade->setRowCount(0);
        m_gradeDeslig->setRowCount(0);
    }
}

// Redraws row i from m_ativos[i]. The grid must already have that row, so callers set the row
// count first. Descriptions are looked up again on each call instead of being kept in the bond.
void TFrmProfissionais::mostraLinhaAtiva(int i)
{
    const TVinculoProf& v = m_ativos[i];
    const EstabelecimentoDoVinculo estab = separa(v.NmFantasia);
    const QStringList textos = {
        estab.texto(),
        m_consultas.EstabDesabilitado(v.unidade_id.mid(6, 7)) ? QStringLiteral("X") : QString(),
        v.DsCbo,
        m_consultas.BuscaEsferaAdmEstab(estab.codigo),
        v.dt_entrada,
        m_consultas.BuscaDescVinculacao(v.ind_vinc),
        m_consultas.BuscaDescTipoVinculo(v.ind_vinc),
        m_consultas.BuscaDescSubTipoVinculo(v.ind_vinc),
        puv(v.tp_puv_nao_puv),
        v.cg_horaamb, v.cghorahosp, v.cghoraoutr, v.sg_uf_crm, v.n_registro, v.DsOrgaoEmiss};
    // "Estab Desativado" centred, the hours to the right.
    mostraLinha(m_grade, i, textos,
                {{2, Qt::AlignHCenter}, {10, Qt::AlignRight}, {11, Qt::AlignRight}, {12, Qt::AlignRight}});
}

// Counterpart of mostraLinhaAtiva for the terminated bonds, with the same need for an existing
// row. All its columns use the default left alignment.
void TFrmProfissionais::mostraLinhaDesligada(int i)
{
    const TVinculoDesligProf& v = m_desligados[i];
    const EstabelecimentoDoVinculo estab = separa(v.NmFantasia);
    const QStringList textos = {estab.texto(), v.DsCbo, m_consultas.BuscaEsferaAdmEstab(estab.codigo),
                                v.dt_entrada, v.dt_desligamento, v.DsMotivoDeslig,
                                m_consultas.BuscaDescVinculacao(v.ind_vinc), m_consultas.BuscaDescTipoVinculo(v.ind_vinc),
                                m_consultas.BuscaDescSubTipoVinculo(v.ind_vinc), puv(v.tp_puv_nao_puv)};
    mostraLinha(m_gradeDeslig, i, textos);
}

// Sets a mark from code. A row number that has no item is ignored.
void TFrmProfissionais::marcaLinhaAtiva(int linha, bool marcada)
{
    if (QTableWidgetItem* it = m_grade->item(linha, 0))
        it->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
}

// Returns the marked rows of the active grid in ascending order. RetiraVinculosMarcados relies on
// that order when it removes from the end, and the indexes are valid for m_ativos as well.
QList<int> TFrmProfissionais::linhasMarcadas() const
{
    QList<int> l;
    for (int r = 0; r < m_grade->rowCount(); ++r)
        if (m_grade->item(r, 0) && m_grade->item(r, 0)->checkState() == Qt::Checked)
            l << r;
    return l;
}

// Writes a validated bond to the list and its grid row. An insert appends. A change overwrites the
// first marked row, and does nothing if no row is marked.
void TFrmProfissionais::GravaVinculoGrade(const TVinculoProf& vinculo, bool alteracao)
{
    if (!alteracao) {
        m_ativos.append(vinculo);
        // The row must be created before mostraLinhaAtiva fills it.
        m_grade->setRowCount(m_ativos.size());
        mostraLinhaAtiva(m_ativos.size() - 1);
        return;
    }
    const QList<int> marcadas = linhasMarcadas();
    if (marcadas.isEmpty())
        return;
    const int r = marcadas.first();
    // The bond's other fields (preceptor, resident, history) stay as loaded,
    // and so does the stored row it was read from, whose period it keeps or
    // ends.
    TVinculoProf& v = m_ativos[r];
    // Copies just the fields named here. The "2" that AplicaVinculo puts in tp_preceptor and
    // tp_residente therefore reaches inserted bonds but doesn't replace what a changed bond was
    // loaded with. A new panel field that should survive a change has to be added to this list.
    for (auto campo : {&TVinculoProf::unidade_id, &TVinculoProf::cod_cbo, &TVinculoProf::ind_vinc,
                       &TVinculoProf::tp_puv_nao_puv, &TVinculoProf::cghoraoutr, &TVinculoProf::cg_horaamb,
                       &TVinculoProf::cghorahosp, &TVinculoProf::conselhoid, &TVinculoProf::n_registro,
                       &TVinculoProf::sg_uf_crm, &TVinculoProf::usuario, &TVinculoProf::NmFantasia,
                       &TVinculoProf::DsCbo, &TVinculoProf::DsOrgaoEmiss, &TVinculoProf::dt_entrada})
        v.*campo = vinculo.*campo;
    // Redrawing gives the row a new, empty check mark, so the changed bond ends up unmarked.
    mostraLinhaAtiva(r);
}

// Appends to the list first, then adds the row and draws it, since mostraLinhaDesligada reads from
// m_desligados.
void TFrmProfissionais::IncluiVinculoDesligado(const TVinculoDesligProf& vinculo)
{
    m_desligados.append(vinculo);
    m_gradeDeslig->setRowCount(m_desligados.size());
    mostraLinhaDesligada(m_desligados.size() - 1);
}

// A bond is what the clerk sees: establishment, occupation and bond code. The
// public-system flag, which he never chooses, does not make a second one.
bool TFrmProfissionais::VinculoUnico(const TVinculoProf& v, bool alteracao) const
{
    // On a change, the row being edited is skipped. Otherwise a bond in row 2 whose hours alone
    // were altered would be found equal to itself and refused. Terminated bonds aren't searched,
    // so a bond that has ended can be entered again.
    for (int r = 0; r < m_ativos.size(); ++r) {
        const TVinculoProf& o = m_ativos[r];
        if (o.unidade_id == v.unidade_id && o.cod_cbo == v.cod_cbo && o.ind_vinc == v.ind_vinc &&
            !(alteracao && r == m_linhaAlterada))
            return false;
    }
    return true;
}

// Notes every marked bond in m_listaExclusao and then takes it out of the list and the grid. Both
// deletion and termination use it, and the parameter changes nothing. With no marks it has no
// effect.
bool TFrmProfissionais::RetiraVinculosMarcados(bool /*desligamento*/)
{
    const QList<int> marcadas = linhasMarcadas();
    QList<TInfoExclusao> novas;
    // The entries are built in a first pass, while the marked indexes still point to their bonds.
    for (int r : marcadas) {
        const TVinculoProf& v = m_ativos[r];
        TInfoExclusao e;
        e.no_tabela = QStringLiteral("LMORV021");
        e.comp_chv1 = e.unidade_id = v.unidade_id;
        e.comp_chv2 = m_profIdCarregado;
        e.comp_chv3 = v.cod_cbo;
        e.comp_chv4 = v.tp_puv_nao_puv;
        e.comp_chv5 = v.ind_vinc;
        // Joins the bond code and the flag: "010203" and "N" give "010203N".
        e.no_manten = v.ind_vinc + v.tp_puv_nao_puv;
        e.no_estab = v.NmFantasia;
        e.no_prof = controle<QLineEdit>("edtNmProf")->text();
        e.cod_mun = m_consultas.GetCodMunGestor();
        novas << e;
    }
    m_listaExclusao << novas;
    // Goes from the last marked row to the first. With rows 1 and 3 marked, removing 1 first would
    // turn 3 into 2, and the next removal would hit the wrong bond.
    for (int i = marcadas.size() - 1; i >= 0; --i) {
        m_ativos.removeAt(marcadas[i]);
        m_grade->removeRow(marcadas[i]);
    }
    return true;
}

// Enters change mode for a nonzero `modo` and leaves it for 0. It also decides whether the grids
// and the insert and delete buttons can be used, from both the mode and m_operacao, so m_operacao
// must be set before the call.
void TFrmProfissionais::IniciaAlteracao(int modo)
{
    m_modoAlteracao = modo;
    // Starting from false makes the first tick blank the caption and the second one show it.
    m_piscar = false;
    if (modo != 0) {
        m_timerAlteraInfo.start();
    } else {
        // The timer stops before the caption is restored, since a blink could have left the button
        // blank. Forgetting m_linhaAlterada ends the exemption that VinculoUnico gives to the
        // edited row.
        m_timerAlteraInfo.stop();
        if (auto* b = controle<QPushButton>("btnAltVinculo"))
            b->setText(QStringLiteral("Alterar"));
        m_linhaAlterada = -1;
    }
    if (!m_grade)
        return;
    // Only an insert or a change edits bonds.
    const bool livre = modo == 0 && (m_operacao == kInclusao || m_operacao == kAlteracao);
    // While a change is open the active grid is locked, so the user can't move the mark that
    // GravaVinculoGrade later uses to find the row to overwrite.
    m_grade->setEnabled(livre);
    m_gradeDeslig->setEnabled(livre);
    controle<QPushButton>("btnIncVinculo")->setEnabled(livre);
    controle<QPushButton>("btnExcVinculo")->setEnabled(livre);
}

// Each tick flips the button between blank and "Confirmar Alteração", telling the user that the
// next click confirms.
void TFrmProfissionais::timerAlteraInfoTimer()
{
    auto* b = controle<QPushButton>("btnAltVinculo");
    b->setText(QString());
    if (m_piscar) {
        b->setText(QStringLiteral("Confirmar Alteração"));
        m_piscar = false;
    } else {
        m_piscar = true;
    }
}

// Empties the panel's fields but leaves m_unidadeId and m_cbo as they are. AplicaVinculo reads the
// establishment and occupation from those two members, so btnAltVinculoClick sets them right after
// this call.
void TFrmProfissionais::LimpaVinculo()
{
    for (const char* n : {"edtKuve", "edtNmFantasia", "edtCbo", "edtRegistroConselho", "edtEntradaProf",
                          "edtDesligamentoProf", "edtCargaHorAmb", "edtCargaHorOutros"})
        controle<QLineEdit>(QString::fromLatin1(n))->clear();
    for (const char* n : {"cmbOrgaoEmissReg", "cmbVinculacao", "cmbTipoVinculacao", "cmbSubTipoVinculacao",
                          "cmbMotivoDeslig", "cmbUFCRM"}) {
        auto* c = controle<QComboBox>(QString::fromLatin1(n));
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    // Type and subtype stay disabled until the level above is chosen, because their lists depend
    // on it.
    controle<QComboBox>("cmbTipoVinculacao")->setEnabled(false);
    controle<QComboBox>("cmbSubTipoVinculacao")->setEnabled(false);
}

// Loads the types of the chosen category, whose code is the first two characters of the combo's
// text. The subtypes belonged to the previous type, so they are dropped.
void TFrmProfissionais::CarregaTiposVinculacao()
{
    const QString categoria = controle<QComboBox>("cmbVinculacao")->currentText().left(2);
    carregaLista(controle<QComboBox>("cmbTipoVinculacao"), 1001104, {categoria});
    auto* sub = controle<QComboBox>("cmbSubTipoVinculacao");
    sub->clear();
    // AplicaVinculo checks the subtype against the codes m_combos holds for this combo, so those
    // have to go along with the items.
    m_combos->forget(sub);
}

// Subtypes depend on both category and type, so both codes are passed, again as the first two
// characters of each text.
void TFrmProfissionais::CarregaSubTiposVinculacao()
{
    carregaLista(controle<QComboBox>("cmbSubTipoVinculacao"), 1001105,
                 {controle<QComboBox>("cmbVinculacao")->currentText().left(2),
                  controle<QComboBox>("cmbTipoVinculacao")->currentText().left(2)});
}

// With a category chosen, loads its types and moves the focus on to them. With the category blank,
// empties and disables both lower combos, so no type is left without its category.
void TFrmProfissionais::cmbVinculacaoChange()
{
    auto* tipo = controle<QComboBox>("cmbTipoVinculacao");
    auto* sub = controle<QComboBox>("cmbSubTipoVinculacao");
    if (!controle<QComboBox>("cmbVinculacao")->currentText().trimmed().isEmpty()) {
        CarregaTiposVinculacao();
        tipo->setEnabled(true);
        tipo->setFocus();
    } else {
        for (QComboBox* c : {tipo, sub}) {
            c->clear();
            c->setEnabled(false);
        }
    }
}

void TFrmProfissionais::cmbTipoVinculacaoChange()
{
    CarregaSubTiposVinculacao();
    auto* sub = controle<QComboBox>("cmbSubTipoVinculacao");
    sub->setEnabled(true);
    sub->setFocus();
}

// Looks up the sphere by the code in edtKuve, so that field must be filled first. The label is
// more than display: AplicaVinculo takes the sphere code from its first two characters.
void TFrmProfissionais::MostraEsferaAdm()
{
    controle<QLabel>("lblEsferaAdm")->setText(m_consultas.BuscaEsferaAdmEstab(controle<QLineEdit>("edtKuve")->text()));
}

// Validates the panel and then stores the bond. The termination date decides the outcome: empty
// means an active bond is inserted or changed, filled means a terminated one is recorded. All
// checks come before the first write, so a refusal leaves lists and grids untouched. `alteracao`
// relaxes some rules for bonds that already exist, and the result tells btnAltVinculoClick whether
// it can leave change mode.
bool TFrmProfissionais::AplicaVinculo(bool alteracao)
{
    auto* cmbVinc = controle<QComboBox>("cmbVinculacao");
    auto* cmbTipo = controle<QComboBox>("cmbTipoVinculacao");
    auto* cmbSub = controle<QComboBox>("cmbSubTipoVinculacao");
    auto* edtAmb = controle<QLineEdit>("edtCargaHorAmb");
    auto* edtOutros = controle<QLineEdit>("edtCargaHorOutros");
    auto* cmbOrgao = controle<QComboBox>("cmbOrgaoEmissReg");
    auto* edtReg = controle<QLineEdit>("edtRegistroConselho");
    auto* cmbUf = controle<QComboBox>("cmbUFCRM");
    auto* edtEntrada = controle<QLineEdit>("edtEntradaProf");
    auto* edtDeslig = controle<QLineEdit>("edtDesligamentoProf");
    auto* cmbMotivo = controle<QComboBox>("cmbMotivoDeslig");
    auto falhaV = [this](const QString& t, QWidget* foco) { return falha(kAtencao + t, -1, foco); };

    // Tests the member, not the text on screen, because m_unidadeId is what gets stored. The same
    // holds for m_cbo below.
    if (m_unidadeId.isEmpty())
        return falhaV(QStringLiteral("Estabelecimento não informado."), controle<QLineEdit>("edtKuve"));
    if (m_cbo.isEmpty())
        return falhaV(QStringLiteral("CBO não informado."), controle<QLineEdit>("edtCbo"));
    if (m_cbo == QLatin1String("1999A1") || m_cbo == QLatin1String("1999A2"))
        return falhaV(QStringLiteral("Não é permitido incluir / alterar vínculo utilizando esse CBO provisório."),
                      controle<QLineEdit>("edtCbo"));
    if (QStringList{"223119", "223150", "991410"}.contains(m_cbo))
        return falhaV(QStringLiteral("Não é permitido incluir / alterar vínculo utilizando esse CBO."),
                      controle<QLineEdit>("edtCbo"));
    struct Parte {
        QComboBox* combo;
        QString vazio, invalido;
    };
    const QList<Parte> partes = {
        {cmbVinc, QStringLiteral("Vinculação não informada."), QStringLiteral("Vinculação do profissional inválida.")},
        {cmbTipo, QStringLiteral("Tipo de vinculação não informada."),
         QStringLiteral("Tipo de vinculação do profissional inválido.")},
        {cmbSub, QStringLiteral("Subtipo de vinculação não informada."),
         QStringLiteral("Subtipo de vinculação do profissional inválido.")},
    };
    QString indVinc;
    // Checks category, type and subtype in that order and joins their two-character codes: "01",
    // "02" and "03" give "010203". Only the first two characters of each text are compared with
    // the loaded codes.
    for (const Parte& p : partes) {
        if (p.combo->currentText().trimmed().isEmpty())
            return falhaV(p.vazio, p.combo);
        const QString codigo = p.combo->currentText().left(2);
        if (!m_combos->codes(p.combo).contains(codigo))
            return falhaV(p.invalido, p.combo);
        indVinc += codigo;
    }
    // These two codes, and "020000" below, are refused on insert only, so an existing bond that
    // has one can still be changed. "010000" is refused in both cases.
    if (!alteracao && (indVinc == QLatin1String("010200") || indVinc == QLatin1String("010400")))
        return falhaV(QStringLiteral("Subtipo de vinculação inválido."), cmbSub);
    if (!alteracao && indVinc == QLatin1String("020000"))
        return falhaV(QStringLiteral("Tipo de vinculação inválido."), cmbTipo);
    if (indVinc == QLatin1String("010000"))
        return falhaV(QStringLiteral("Tipo de vinculação inválido."), cmbTipo);
    const QString esfera = controle<QLabel>("lblEsferaAdm")->text().left(2);
    // For "010203" this passes category "01" and type "02". The subtype plays no part in the
    // sphere rule.
    if (!m_consultas.VinculacaoCompativelEsfera(indVinc.left(2), indVinc.mid(2, 2), esfera))
        return falhaV(QStringLiteral("Tipo de vinculação incompatível com a esfera administrativa."), cmbTipo);
    auto* escolaridade = controle<QComboBox>("cmbEscolaridade");
    // The text must equal an entry of the list before CodigoCombo is asked for its code.
    if (escolaridade->findText(escolaridade->currentText(), Qt::MatchExactly) < 0)
        return falha(kAtencao + QStringLiteral("Grau de escolaridade  inválido."), 0, escolaridade);
    // An incompatible schooling is a question, not a refusal. Any answer but OK stops here with
    // nothing stored.
    if (!m_consultas.EscolaridadeCompativelCbo(m_cbo, CodigoCombo(escolaridade)) &&
        Mensagem(ui::kindPergunta, kAtencao + QStringLiteral("Grau de escolaridade incompatível com o CBO informado. "
                                                             "Confirma mesmo assim ? ")) != ui::mrOk)
        return false;
    // Codes that start with 2628 or 3761 count as health occupations without a lookup.
    const bool saude = m_cbo.startsWith(QLatin1String("2628")) || m_cbo.startsWith(QLatin1String("3761")) ||
                       m_consultas.CboEhDaSaude(m_cbo);
    if (!saude) {
        if (edtAmb->text().trimmed().toInt() > 0)
            Mensagem(ui::kindAtencao, QStringLiteral("CBO que não pertence a Assistência a Saúde, não pode ter "
                                                     "Carga Horária Ambulatorial e Hospitalar. Somente Carga "
                                                     "Horária Outros."));
        edtAmb->setFocus();
        return false;
    }
    // Blank text counts as zero hours and is accepted. "abc" and "-5" are reported as invalid
    // through `ok`.
    auto horas = [](const QString& t, bool& ok) {
        ok = true;
        if (t.trimmed().isEmpty())
            return 0;
        const int n = t.trimmed().toInt(&ok);
        ok = ok && n >= 0;
        return n;
    };
    bool okAmb = true, okOutros = true;
    const int amb = horas(edtAmb->text(), okAmb);
    if (!okAmb)
        return falhaV(QStringLiteral("Carga horária ambulatorial inválida."), edtAmb);
    const int outros = horas(edtOutros->text(), okOutros);
    if (!okOutros)
        return falhaV(QStringLiteral("Carga horária outros inválida."), edtOutros);
    // Neither value can be negative here, so a zero sum means that both are zero or blank. One of
    // the two is enough.
    if (amb + outros == 0)
        return falhaV(QStringLiteral("Carga horária inválida."), edtAmb);
    // True when no termination date was given. It relaxes the council checks for terminations and
    // later picks which kind of record is written.
    const bool semDeslig = DataVazia(edtDeslig->text());
    QString orgao;
    // The issuing body is optional at this point, but text that is present must match an entry.
    // The registration number is then demanded only for a bond that stays active, so one can be
    // ended without it.
    if (!cmbOrgao->currentText().isEmpty()) {
        if (cmbOrgao->findText(cmbOrgao->currentText(), Qt::MatchExactly) < 0)
            return falhaV(QStringLiteral("Órgão emissor inválido ou não informado."), cmbOrgao);
        orgao = CodigoCombo(cmbOrgao);
        if (edtReg->text().trimmed().isEmpty() && semDeslig)
            return falhaV(QStringLiteral("Registro no Conselho não informado."), edtReg);
    } else if (alteracao && m_linhaAlterada >= 0 && m_linhaAlterada < m_ativos.size() &&
               m_ativos[m_linhaAlterada].conselhoid == QLatin1String("99")) {
        // "99" (no council) is not shown: a change that leaves the body
        // empty keeps it.
        orgao = QStringLiteral("99");
    }
    // Runs on insert only. With no body chosen, `orgao` is empty and the lookup decides whether
    // the occupation accepts that.
    if (!alteracao && !m_consultas.OrgaoEmissorCompativelCbo(m_cbo, orgao))
        return falhaV(QStringLiteral("Incompatibilidade entre CBO e Órgão emissor."), cmbOrgao);
    // Body "71" on an active bond also needs an existing state and a numeric registration: "12345"
    // passes, "12345-X" doesn't.
    if (cmbOrgao->currentText().left(2) == QLatin1String("71") && semDeslig) {
        if (cmbUf->currentText().trimmed().isEmpty())
            return falhaV(QStringLiteral("UF do CRM não informada."), cmbUf);
        if (!m_consultas.ExisteUF(cmbUf->currentText().trimmed()))
            return falhaV(QStringLiteral("UF do CRM inválida."), cmbUf);
        if (edtReg->text().trimmed().isEmpty())
            return falhaV(QStringLiteral("Registro no Conselho de Classe não informado."), edtReg);
        bool numero = false;
        edtReg->text().trimmed().toInt(&numero);
        if (!numero)
            return falhaV(QStringLiteral("Registro no Conselho de Classe só deve conter números."), edtReg);
    }
    const QString entrada = edtEntrada->text();
    if (DataVazia(entrada))
        return falhaV(QStringLiteral("A data de entrada do profissional deve ser informada."), edtEntrada);
    // The format is checked before parseDate, so the comparisons below work on a real date.
    if (!ValidaData(entrada))
        return falhaV(QStringLiteral("Data de entrada do profissional inválida."), edtEntrada);
    const QDate dEntrada = parseDate(entrada);
    if (dEntrada > QDate::currentDate())
        return falhaV(QStringLiteral("Data de entrada do profissional não pode ser maior que a Data Atual."), edtEntrada);
    const QString nasc = controle<QLineEdit>("edtDtNasc")->text();
    // The birth date is compared only when it is filled in and valid. Entry must be strictly
    // later, so the same day is refused.
    if (!DataVazia(nasc) && ValidaData(nasc) && !(parseDate(nasc) < dEntrada))
        return falhaV(QStringLiteral("Data de entrada do profissional não pode ser menor que a data de nascimento."),
                      edtEntrada);
    if (!semDeslig) {
        const QDate dDeslig = parseDate(edtDeslig->text());
        // Termination must fall after entry, so ending a bond on its entry day is refused. Today
        // itself is accepted by the check that follows.
        if (!ValidaData(edtDeslig->text()) || !(dDeslig > dEntrada))
            return falhaV(QStringLiteral("Data de desligamento do profissional deve ser maior que a Data de entrada "
                                         "do profissional."),
                          edtDeslig);
        if (dDeslig > QDate::currentDate())
            return falhaV(QStringLiteral("Data de desligamento do profissional não pode ser maior que a Data Atual."),
                          edtDeslig);
    }
    QString motivo;
    if (!cmbMotivo->currentText().trimmed().isEmpty()) {
        if (cmbMotivo->findText(cmbMotivo->currentText(), Qt::MatchExactly) < 0)
            return falhaV(QStringLiteral("Motivo de desligamento do profissional inválido."), cmbMotivo);
        motivo = CodigoCombo(cmbMotivo);
    }
    // Date and reason go together. A date without a reason compares false with true, a reason
    // without a date compares true with false, and both are refused.
    if (semDeslig != motivo.isEmpty())
        return falhaV(QStringLiteral("Para desligamento do profissional, a data e o motivo de desligamento devem ser "
                                     "informados."),
                      cmbMotivo);

    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Puts the text together in the form that separa takes apart. An empty code gives "-NAME",
    // which is read back as a name without a code.
    const QString nmFantasia =
        controle<QLineEdit>("edtKuve")->text() + "-" + controle<QLineEdit>("edtNmFantasia")->text();
    if (semDeslig) {
        TVinculoProf v;
        v.unidade_id = m_unidadeId;
        v.cod_cbo = m_cbo;
        v.ind_vinc = indVinc;
        v.tp_puv_nao_puv = QStringLiteral("N");
        v.cghoraoutr = edtOutros->text().trimmed();
        v.cg_horaamb = edtAmb->text().trimmed();
        v.conselhoid = orgao;
        v.n_registro = edtReg->text();
        v.sg_uf_crm = cmbUf->currentText();
        v.NmFantasia = nmFantasia;
        v.DsOrgaoEmiss = cmbOrgao->currentText();
        v.DsCbo = controle<QLineEdit>("edtCbo")->text();
        v.data_atu = hoje;
        v.usuario = m_dm.RetornaUsuario();
        v.dt_entrada = entrada;
        // What the form shows for a bond without these marks.
        v.tp_preceptor = QStringLiteral("2");
        v.tp_residente = QStringLiteral("2");
        // The duplicate test is the last step before writing, as it needs the complete
        // establishment, occupation and bond code.
        if (!VinculoUnico(v, alteracao))
            return falhaV(QStringLiteral("Dados já cadastrados."), nullptr);
        GravaVinculoGrade(v, alteracao);
        return true;
    }
    // A termination ends the marked bond: the panel must name it, or the
    // record would hold the end of a bond the clerk did not end.
    for (int r : linhasMarcadas()) {
        const TVinculoProf& marcado = m_ativos[r];
        // Stays null while the marked bond matches the panel. Otherwise it points to the field of
        // the first difference, which gets the focus. Surrounding blanks don't count as a
        // difference.
        QWidget* foco = nullptr;
        if (marcado.unidade_id.trimmed() != m_unidadeId.trimmed())
            foco = controle<QLineEdit>("edtKuve");
        else if (marcado.cod_cbo.trimmed() != m_cbo.trimmed())
            foco = controle<QLineEdit>("edtCbo");
        else if (marcado.ind_vinc.trimmed() != indVinc)
            foco = cmbVinc;
        if (foco)
            return falhaV(QStringLiteral("Para desligar o vínculo marcado, o estabelecimento, o CBO e a vinculação "
                                         "devem ser os dele."),
                          foco);
    }
    // Takes the marked bond off the active side before it is added to the terminated one. With
    // nothing marked this removes nothing, and the termination is just recorded.
    RetiraVinculosMarcados(true);
    TVinculoDesligProf d;
    d.unidade_id = m_unidadeId;
    d.prof_id = m_profIdCarregado;
    d.cod_cbo = m_cbo;
    d.ind_vinc = indVinc;
    d.tp_puv_nao_puv = QStringLiteral("N");
    d.NmFantasia = nmFantasia;
    d.DsCbo = controle<QLineEdit>("edtCbo")->text();
    d.cghoraoutr = edtOutros->text().trimmed();
    d.cg_horaamb = edtAmb->text().trimmed();
    d.conselhoid = orgao;
    d.n_registro = edtReg->text();
    d.sg_uf_crm = cmbUf->currentText();
    d.competencia = m_consultas.LeCompetenciaAberta(true);
    d.dt_entrada = entrada;
    d.dt_desligamento = edtDeslig->text();
    d.cd_motivo_deslig = motivo;
    d.DsMotivoDeslig = m_consultas.BuscaDescMotivoDeslig(motivo);
    d.Gravar = QStringLiteral("S");
    d.usuario = m_dm.RetornaUsuario();
    d.data_atu = hoje;
    d.tp_preceptor = QStringLiteral("2");
    d.tp_residente = QStringLiteral("2");
    IncluiVinculoDesligado(d);
    // With date and reason cleared, the next click on the insert button is treated as an active
    // bond and not as another termination.
    edtDeslig->clear();
    cmbMotivo->setCurrentIndex(-1);
    cmbMotivo->setEditText(QString());
    return true;
}

// Deletes one marked bond after a confirmation. RetiraVinculosMarcados would take every marked
// row, so the limit of one is enforced here.
void TFrmProfissionais::btnExcVinculoClick()
{
    const int n = linhasMarcadas().size();
    if (n == 0) {
        Mensagem(ui::kindAtencao, kAtencao + QStringLiteral("Selecione o registro que deseja excluir"));
        return;
    }
    if (n > 1) {
        Mensagem(ui::kindAtencao, kAtencao + QStringLiteral("Selecione apenas um vínculo para excluir"));
        return;
    }
    if (Mensagem(ui::kindPergunta, QStringLiteral("Confirma exclusão ?")) == ui::mrOk)
        RetiraVinculosMarcados(false);
}

// Serves both clicks of a change, told apart by m_modoAlteracao. At 0 it requires exactly one
// marked row and loads it into the panel. Otherwise it asks for confirmation and applies the panel
// to that row.
void TFrmProfissionais::btnAltVinculoClick()
{
    if (m_modoAlteracao == 0) {
        const QList<int> marcadas = linhasMarcadas();
        if (marcadas.size() > 1) {
            Mensagem(ui::kindAtencao, kAtencao + QStringLiteral("Selecione apenas o registro que deseja alterar."));
            return;
        }
        if (marcadas.isEmpty()) {
            Mensagem(ui::kindAtencao, kAtencao + QStringLiteral("Selecione o registro que deseja alterar."));
            return;
        }
        const int r = marcadas.first();
        const TVinculoProf v = m_ativos[r];
        LimpaVinculo();
        // Remembered so that VinculoUnico can skip this row and AplicaVinculo can look up its
        // council code.
        m_linhaAlterada = r;
        m_unidadeId = v.unidade_id;
        m_cbo = v.cod_cbo;
        const EstabelecimentoDoVinculo estab = separa(v.NmFantasia);
        controle<QLineEdit>("edtKuve")->setText(estab.codigo);
        controle<QLineEdit>("edtNmFantasia")->setText(estab.nome);
        // Must follow the filling of edtKuve, which it reads.
        MostraEsferaAdm();
        controle<QLineEdit>("edtCbo")->setText(v.DsCbo);
        controle<QLineEdit>("edtRegistroConselho")->setText(v.n_registro);
        controle<QComboBox>("cmbUFCRM")->setEditText(v.sg_uf_crm);
        controle<QLineEdit>("edtEntradaProf")->setText(v.dt_entrada);
        // Code "99" is left off the panel. AplicaVinculo puts it back if the body is still empty
        // when the change is applied.
        if (v.conselhoid != QLatin1String("99"))
            SelecionaCodigo(controle<QComboBox>("cmbOrgaoEmissReg"), v.conselhoid);
        controle<QLineEdit>("edtCargaHorAmb")->setText(v.cg_horaamb);
        controle<QLineEdit>("edtCargaHorOutros")->setText(v.cghoraoutr);
        // The three levels are filled from the top, as each handler loads the list the next
        // selection needs. "010203" selects "01", loads the types, selects "02", loads the
        // subtypes and selects "03".
        SelecionaCodigo(controle<QComboBox>("cmbVinculacao"), v.ind_vinc.left(2));
        cmbVinculacaoChange();
        // With "000000" type and subtype stay blank, and AplicaVinculo will ask for them before it
        // accepts the change.
        if (v.ind_vinc != QLatin1String("000000")) {
            SelecionaCodigo(controle<QComboBox>("cmbTipoVinculacao"), v.ind_vinc.mid(2, 2));
            cmbTipoVinculacaoChange();
            SelecionaCodigo(controle<QComboBox>("cmbSubTipoVinculacao"), v.ind_vinc.mid(4, 2));
        }
        // Comes last, once the panel is complete: it locks the grids and starts the blinking
        // caption.
        IniciaAlteracao(1002010);
        return;
    }
    if (Mensagem(ui::kindPergunta, QStringLiteral("Confirma alteração ?")) != ui::mrOk) {
        // Declining drops the change: the bond keeps its values and the grids are unlocked, while
        // the panel keeps what was typed.
        IniciaAlteracao(0);
        return;
    }
    // If a check refuses the data, change mode stays on, so the user can correct the field and
    // confirm again.
    if (AplicaVinculo(true))
        IniciaAlteracao(0);
}

// Opens the justification dialog for exactly one marked bond. The dialog is given the
// establishment, the loaded professional's id, the CPF and the establishment text, and this method
// changes neither list nor grid.
void TFrmProfissionais::btnJustificativaClick()
{
    const QList<int> marcadas = linhasMarcadas();
    if (marcadas.size() > 1) {
        Mensagem(ui::kindAtencao, kAtencao + QStringLiteral("Selecione apenas o registro que deseja justificar."));
        return;
    }
    if (marcadas.isEmpty()) {
        Mensagem(ui::kindAtencao, kAtencao + QStringLiteral("Selecione o registro que deseja justificar."));
        return;
    }
    const TVinculoProf& v = m_ativos[marcadas.first()];
    TfrmCadJustificativaVincProf dlg(m_consultas, m_cadastros, this);
    dlg.Prepara(v.unidade_id, m_profIdCarregado, controle<QLineEdit>("edtCpf")->text().trimmed(), v.NmFantasia);
    dlg.exec();
}
