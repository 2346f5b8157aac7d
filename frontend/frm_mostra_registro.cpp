#include "frontend/frm_mostra_registro.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cstring>

#include "foundation/types/estabelecimento.h"
#include "foundation/types/profissional.h"

namespace {

// Captions of the nested lists the viewers show inside an element; nested
// lists without a caption here are not shown.
struct ListaAninhada {
    const char* registro;
    const char* campo;
    const char* titulo;
};
constexpr ListaAninhada kListasAninhadas[] = {
    {"TEquipe", "profissionais", "Profissionais"},
    {"TProfEquipe", "atend_comp", "Atendimento Complementar Profissionais"},
    {"TProfEquipe", "ch_diferenciada", "Carga Horária Diferenciada Profissionais"},
    {"TContrato", "servicos", "Serviços do Contrato"},
};

const char* tituloAninhado(const fields::Table& tabela, const fields::Field& campo)
{
    for (const ListaAninhada& l : kListasAninhadas)
        if (std::strcmp(l.registro, tabela.recordName()) == 0 && std::strcmp(l.campo, campo.name) == 0)
            return l.titulo;
    return nullptr;
}

QTreeWidgetItem* novoNo(QTreeWidgetItem* pai, const QString& texto)
{
    auto* no = new QTreeWidgetItem(pai, QStringList{texto});
    return no;
}

void recolhe(QTreeWidgetItem* no)
{
    for (int i = 0; i < no->childCount(); ++i)
        recolhe(no->child(i));
    no->setExpanded(false);
}

}  // namespace

TFrmMostraRegistro::TFrmMostraRegistro(const QString& nome, const QString& titulo, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    resize(420, 643);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_arvore = new QTreeWidget(this);
    m_arvore->setObjectName(QStringLiteral("TreeView1"));
    m_arvore->setHeaderHidden(true);
    m_arvore->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_arvore->setColumnCount(1);
    layout->addWidget(m_arvore);
}

void TFrmMostraRegistro::showEvent(QShowEvent* e)
{
    m_arvore->clear();
    preenche();
    for (int i = 0; i < m_arvore->topLevelItemCount(); ++i)
        recolhe(m_arvore->topLevelItem(i));
    QWidget::showEvent(e);
}

void TFrmMostraRegistro::adicionaCampos(QTreeWidgetItem* pai, const fields::Table& tabela,
                                        const void* registro)
{
    for (const fields::Field& campo : tabela.fields()) {
        if (campo.kind == fields::Kind::List) {
            if (const char* titulo = tituloAninhado(tabela, campo))
                adicionaElementos(novoNo(pai, QString::fromUtf8(titulo)), tabela, registro,
                                  campo.name);
            continue;
        }
        if (campo.kind == fields::Kind::Record)
            continue;
        novoNo(pai, QString::fromLatin1(campo.name) + QStringLiteral(": ") +
                        fields::shownValue(campo, registro));
    }
}

void TFrmMostraRegistro::adicionaElementos(QTreeWidgetItem* no, const fields::Table& tabela,
                                           const void* registro, const char* campo)
{
    const fields::Field* lista = tabela.find(QLatin1String(campo));
    if (!lista || lista->kind != fields::Kind::List)
        return;
    const fields::Table& elementos = lista->nested();
    for (qsizetype i = 0; i < lista->count(registro); ++i)
        adicionaCampos(novoNo(no, QString::number(i)), elementos, lista->element(registro, i));
}

QTreeWidgetItem* TFrmMostraRegistro::adicionaLista(const QString& titulo,
                                                   const fields::Table& tabela,
                                                   const void* registro, const char* campo)
{
    auto* no = new QTreeWidgetItem(m_arvore, QStringList{titulo});
    adicionaElementos(no, tabela, registro, campo);
    return no;
}

QTreeWidgetItem* TFrmMostraRegistro::adicionaRegistro(const QString& titulo,
                                                      const fields::Table& tabela,
                                                      const void* registro, const char* campo)
{
    auto* no = new QTreeWidgetItem(m_arvore, QStringList{titulo});
    const fields::Field* f = tabela.find(QLatin1String(campo));
    if (f && f->kind == fields::Kind::Record)
        adicionaCampos(no, f->nested(), f->embedded(registro));
    return no;
}

// ---- establishment ----------------------------------------------------------

namespace {

struct Secao {
    const char* titulo;
    const char* campo;
    bool lista;  // a list, else an embedded record
};

constexpr Secao kSecoesEstabelecimento[] = {
    {"Atendimento Prestado", "atendimentos", true},
    {"Gestão", "gestoes", true},
    {"Instalações Físicas e Assistenciais", "inst_fisicas", true},
    {"Serviço de Apoio", "srv_apoio", true},
    {"Serviço Especializado", "srv_especializados", true},
    {"Comissões", "comissoes", true},
    {"Equipamentos", "equipamentos", true},
    {"Rejeitos", "rejeitos", true},
    {"Serviços Referenciados Quimioterapia", "srv_ref_quimio", true},
    {"Serviços Referenciados Hemoterapia", "srv_ref_hemo", true},
    {"Serviços Referenciados Diálise", "srv_ref_dialise", true},
    {"Leitos", "leitos", true},
    {"Cooperativas", "cooperativas", true},
    {"Mantenedoras", "mantenedoras", true},
    {"Equipes", "equipes", true},
    {"Residência Terapêutica", "res_terapeuticas", true},
    {"Profissionais Residência Terapêutica", "prof_res_terap", true},
    {"Contrato", "contratos", true},
    {"Conta Corrente", "contas_correntes", true},
    {"Infra Estrutura", "infra_estrutura", true},
    {"Representante Legal", "representantes", true},
    {"Habilitações", "habilitacoes", true},
    {"Regras", "regras_contratuais", true},
    {"Incentivos Não-Rede", "incentivos_nao_redes", true},
    {"Incentivos Rede", "incentivos_redes", true},
    {"Adesão", "adesoes", true},
    {"Gestão e Metas", "gestao_metas", true},
    {"Subtipo de Unidade", "subtipos", true},
    {"Endereço Complementar", "enderecos_compl", true},
    {"Ponto Telesaúde", "pontos_telessaude", true},
    {"Organização Parceira", "org_parceiras", true},
    {"Central de Regilação", "centrais_regulacao", true},
    {"Dolk", "unidades_dolk", true},
    {"Aldeia Polo Base", "aldeias", true},
    {"Habilitação Município", "habilitacoes_municipio", true},
    {"Quimioterapia", "quimioterapia", false},
    {"Hemoterapia", "hemoterapia", false},
    {"Diálise", "dialise", false},
    {"InfoUnidade", "info_unidade", false},
};

}  // namespace

TFrmMostraTEstabelecimento::TFrmMostraTEstabelecimento(QWidget* parent)
    : TFrmMostraRegistro(QStringLiteral("FrmMostraTEstabelecimento"),
                         QStringLiteral("Exibe TEstabelecimento"), parent)
{
}

void TFrmMostraTEstabelecimento::preenche()
{
    if (!m_registro)
        return;
    const fields::Table& tabela = fields::tableOf<TEstabelecimento>();
    auto* raiz = new QTreeWidgetItem(
        arvore(), QStringList{QStringLiteral("_") + m_registro->kuve + QStringLiteral(" - ") +
                              m_registro->nome_fanta});
    // The own fields only: the lists and embedded records have sections.
    adicionaCampos(raiz, tabela, m_registro);
    for (const Secao& s : kSecoesEstabelecimento) {
        const QString titulo = QString::fromUtf8(s.titulo);
        if (s.lista)
            adicionaLista(titulo, tabela, m_registro, s.campo);
        else
            adicionaRegistro(titulo, tabela, m_registro, s.campo);
    }
}

// ---- professional -------------------------------------------------------------

TFrmMostraTProfissional::TFrmMostraTProfissional(QWidget* parent)
    : TFrmMostraRegistro(QStringLiteral("FrmMostraTProfissional"),
                         QStringLiteral("Exibe TProfissional"), parent)
{
}

void TFrmMostraTProfissional::preenche()
{
    if (!m_registro)
        return;
    const fields::Table& tabela = fields::tableOf<TProfissional>();
    auto* raiz = new QTreeWidgetItem(
        arvore(), QStringList{QStringLiteral("_") + m_registro->cpf_prof + QStringLiteral(" - ") +
                              m_registro->nome_prof});
    adicionaCampos(raiz, tabela, m_registro);
    adicionaLista(QStringLiteral("Vínculos"), tabela, m_registro, "vinculos");
    adicionaLista(QStringLiteral("Vínculos Desligados"), tabela, m_registro, "vinculos_desligados");
}
