/*
 * Runs a seven-step wizard that collects the manager's profile, address, administrator and
 * starting period, then saves them as one record. The save button drives it: suiBtnGravarClick
 * calls ValidaPasso for the current step, and an empty answer lets MostraPasso open the next.
 * Values stay in the widgets until Finaliza gathers them on the last step, except the municipality
 * code, which the step 3 check derives from the postal code and leaves in m_codMun. The steps must
 * therefore be passed in order before the summary or the save can rely on it.
 */
#include "frontend/dlg_cad_gestor.h"

#include "foundation/date_functions.h"
#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/system_functions.h"
#include "foundation/workstation_inventory.h"
#include "frontend/artwork.h"
#include "frontend/radio_grupo.h"
#include "platform/ui/mensagem.h"
#include "records/dm_cadastros.h"

#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString kAtencao = QStringLiteral("ATENÇÃO : \r");

// The order is tied to the stored codes: the first option of this list and of the next is saved as
// "1" and the second as "2".
const QStringList kPerfis{QStringLiteral("Gestor"), QStringLiteral("Estabelecimento")};
const QStringList kCadastramentos{QStringLiteral("Completo"), QStringLiteral("Só Profissionais")};
// One title per step, indexed by step number in imagemPasso; a new step needs its title at the
// same position.
const QStringList kTitulos{
    QStringLiteral("Bem-vindo"),     QStringLiteral("Seu perfil"),   QStringLiteral("Gestor"),
    QStringLiteral("Dados cadastrais"), QStringLiteral("Administrador"), QStringLiteral("Competência"),
    QStringLiteral("Resumo"),
};

// The picture of a step: the register's badge over a band in the step's
// shade, with the step's title.
QPixmap imagemPasso(int passo, const QSize& tamanho)
{
    QPixmap p(tamanho);
    QPainter g(&p);
    QLinearGradient fundo(0, 0, 0, tamanho.height());
    // The hue falls by 12 for each step, from 210 on the first to 138 on the seventh, so each
    // picture has its own shade.
    fundo.setColorAt(0, QColor::fromHsv(210 - passo * 12, 140, 230));
    fundo.setColorAt(1, QColor::fromHsv(210 - passo * 12, 200, 120));
    g.fillRect(p.rect(), fundo);
    // Integer arithmetic: for the 170-pixel picture the badge is 113 wide, starts at x 28, and the
    // title begins at y 173.
    const int lado = tamanho.width() * 2 / 3;
    g.drawPixmap((tamanho.width() - lado) / 2, 40, arte::Logotipo(lado));
    g.setPen(Qt::white);
    QFont f = g.font();
    f.setBold(true);
    f.setPointSize(12);
    g.setFont(f);
    g.drawText(QRect(0, 60 + lado, tamanho.width(), 60), Qt::AlignHCenter | Qt::TextWordWrap,
               QStringLiteral("Passo %1 de 7\n").arg(passo + 1) + kTitulos.at(passo));
    return p;
}

QLabel* texto(const QString& t, QWidget* pai)
{
    auto* l = new QLabel(t, pai);
    l->setWordWrap(true);
    return l;
}

}  // namespace

// The labels run parallel to CodigosGestor, and the chosen index is what links them. Adding or
// moving one means doing the same in the other list.
const QStringList& TfrmDlgCadGestor::OpcoesGestor()
{
    static const QStringList o{
        QStringLiteral("Secretaria Estadual"),      QStringLiteral("Região de Saúde"),
        QStringLiteral("Módulo Assistencial"),      QStringLiteral("Microrregião"),
        QStringLiteral("Sec. Municipal P. Gestão"), QStringLiteral("Sec. Municipal Pleno"),
        QStringLiteral("Secretaria Municipal"),     QStringLiteral("Distrito Sanitário"),
        QStringLiteral("Capital"),
    };
    return o;
}

const QStringList& TfrmDlgCadGestor::CodigosGestor()
{
    // Codes are looked up by position and are not in numeric order: index 4 gives "0", index 5
    // gives "7" and index 6 gives "3". ValidaPasso compares these strings, so a change here also
    // affects its rules for step 3.
    static const QStringList c{"1", "2", "4", "9", "0", "7", "3", "5", "8"};
    return c;
}

TfrmDlgCadGestor::TfrmDlgCadGestor(TdmMain& dm, TdmConsultas& consultas, TDmCadastros& cadastros, QWidget* parent)
    : ui::TfrmDlgPadrao(parent), m_dm(dm), m_consultas(consultas), m_cadastros(cadastros),
      m_inventario([](TComputador& c) { ObtemDadosComputador(c); })
{
    setObjectName(QStringLiteral("frmDlgCadGestor"));
    setWindowTitle(QStringLiteral("GKUVE - Cadastro do Gestor"));
    setEnterSwallowed(true);
    resize(680, 470);

    auto* raiz = new QHBoxLayout(clientArea());
    m_imagem = new QLabel(clientArea());
    m_imagem->setObjectName(QStringLiteral("imgPasso"));
    m_imagem->setFixedSize(170, 380);
    raiz->addWidget(m_imagem);
    m_paineis = new QStackedWidget(clientArea());
    m_paineis->setMinimumSize(460, 380);
    raiz->addWidget(m_paineis, 1);

    // 0 welcome: a first configuration, or one being redone.
    QWidget* p0 = criaPainel(0, QStringLiteral("paBoasVindas"));
    auto* l0 = new QVBoxLayout(p0);
    auto* paInfoInicial = texto(QStringLiteral("Bem-vindo ao GKUVE.\n\nEste módulo adapta o sistema ao perfil de "
                                               "cadastramento do usuário. Responda às perguntas dos próximos passos e, "
                                               "ao final, confira os dados antes de gravá-los.\n\nClique em \"Próximo\" "
                                               "para continuar."),
                                p0);
    // Reinicia finds this label and the next by object name and shows just one of them, so the
    // names must match there.
    paInfoInicial->setObjectName(QStringLiteral("paInfoInicial"));
    auto* paInfoInicioCfg = texto(QStringLiteral("Reconfiguração do GKUVE.\n\nEste módulo adapta o sistema ao perfil de "
                                                 "cadastramento do usuário. Os dados já informados são mostrados em "
                                                 "cada passo para que possam ser conferidos ou corrigidos.\n\nClique em "
                                                 "\"Próximo\" para continuar."),
                                  p0);
    paInfoInicioCfg->setObjectName(QStringLiteral("paInfoInicioCfg"));
    chkRecuperar = new QCheckBox(QStringLiteral("Recuperar base anterior"), p0);
    chkRecuperar->setObjectName(QStringLiteral("chkRecuperarBase"));
    chkRecuperar->hide();
    l0->addWidget(paInfoInicial);
    l0->addWidget(paInfoInicioCfg);
    l0->addWidget(chkRecuperar);
    l0->addStretch();

    // 1 profile and registration kind.
    QWidget* p1 = criaPainel(1, QStringLiteral("paPerfil"));
    auto* l1 = new QVBoxLayout(p1);
    l1->addWidget(texto(QStringLiteral("Escolha as opções que melhor descrevem o seu perfil e o tipo de cadastramento "
                                       "que será realizado."),
                        p1));
    rdgPerfil = new RadioGrupo(p1);
    rdgPerfil->setObjectName(QStringLiteral("rdgPerfil"));
    rdgPerfil->setTitle(QStringLiteral("Seu Perfil"));
    rdgPerfil->setItens(kPerfis);
    rdgCadastramento = new RadioGrupo(p1);
    rdgCadastramento->setObjectName(QStringLiteral("rdgCadastramento"));
    rdgCadastramento->setTitle(QStringLiteral("Cadastramento"));
    rdgCadastramento->setItens(kCadastramentos);
    l1->addWidget(rdgPerfil);
    l1->addWidget(rdgCadastramento);
    l1->addStretch();

    // 2 manager.
    QWidget* p2 = criaPainel(2, QStringLiteral("paGestor"));
    auto* l2 = new QVBoxLayout(p2);
    lblGestor = texto(QString(), p2);
    lblGestor->setObjectName(QStringLiteral("lblGestor"));
    rdgGestor = new RadioGrupo(p2);
    rdgGestor->setObjectName(QStringLiteral("rdgGestor"));
    rdgGestor->setTitle(QStringLiteral("Gestor"));
    l2->addWidget(lblGestor);
    l2->addWidget(rdgGestor);
    l2->addStretch();

    // 3 registration data.
    QWidget* p3 = criaPainel(3, QStringLiteral("paDadosCadastrais"));
    auto* l3 = new QFormLayout(p3);
    auto edit = [&](QWidget* pai, QFormLayout* l, const char* nome, const QString& rotulo, int maximo) {
        auto* e = new QLineEdit(pai);
        e->setObjectName(QLatin1String(nome));
        // The limit also applies to text set by code, so stored values loaded in Reinicia are cut
        // to it as well.
        e->setMaxLength(maximo);
        l->addRow(rotulo, e);
        return e;
    };
    edtNome = edit(p3, l3, "edtNome", QStringLiteral("Identificador"), 60);
    edtLogradouro = edit(p3, l3, "edtLogradouro", QStringLiteral("Logradouro"), 60);
    edtNumero = edit(p3, l3, "edtNumero", QStringLiteral("Número"), 10);
    edtBairro = edit(p3, l3, "edtBairro", QStringLiteral("Bairro"), 60);
    edtCep = edit(p3, l3, "edtCep", QStringLiteral("CEP"), 8);
    edtComplemento = edit(p3, l3, "edtComplemento", QStringLiteral("Complemento"), 60);
    edtTelefone = edit(p3, l3, "edtTelefone", QStringLiteral("Telefone"), 40);
    edtFax = edit(p3, l3, "edtFax", QStringLiteral("Fax"), 40);
    edtEmail = edit(p3, l3, "edtEmail", QStringLiteral("E-mail"), 60);

    // 4 administrator.
    QWidget* p4 = criaPainel(4, QStringLiteral("paAdministrador"));
    auto* l4 = new QFormLayout(p4);
    l4->addRow(texto(QStringLiteral("Informe o usuário administrador do sistema. A senha do administrador dá acesso "
                                    "irrestrito a todas as funções do sistema."),
                     p4));
    edtUsuario = edit(p4, l4, "edtUsuario", QStringLiteral("Usuário"), 12);
    // textEdited fires for typing but not for setText, so the handler does not call itself.
    // setText sends the cursor to the end, which would disturb typing in the middle of the name,
    // hence the saved position.
    connect(edtUsuario, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int pos = edtUsuario->cursorPosition();
        edtUsuario->setText(t.toUpper());
        edtUsuario->setCursorPosition(pos);
    });
    edtSenha = edit(p4, l4, "edtSenha", QStringLiteral("Senha"), 12);
    edtConfirmacao = edit(p4, l4, "edtConfirmacao", QStringLiteral("Confirmação"), 12);
    for (QLineEdit* e : {edtSenha, edtConfirmacao})
        e->setEchoMode(QLineEdit::Password);

    // 5 competence.
    QWidget* p5 = criaPainel(5, QStringLiteral("paCompetencia"));
    auto* l5 = new QFormLayout(p5);
    l5->addRow(texto(QStringLiteral("Competência inicial do cadastro."), p5));
    edtMes = edit(p5, l5, "edtMes", QStringLiteral("Mês"), 2);
    edtAno = edit(p5, l5, "edtAno", QStringLiteral("Ano"), 4);

    // 6 summary.
    QWidget* p6 = criaPainel(6, QStringLiteral("paResumo"));
    auto* l6 = new QVBoxLayout(p6);
    l6->addWidget(texto(QStringLiteral("Confira os dados abaixo e clique em \"Finalizar\" para gravá-los, ou em "
                                       "\"Anterior\" para voltar e corrigi-los."),
                        p6));
    lblResumo = texto(QString(), p6);
    lblResumo->setObjectName(QStringLiteral("lblResumo"));
    lblResumo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l6->addWidget(lblResumo);
    l6->addStretch();

    // The button panel: "Anterior" beside the save button, which advances.
    mostraBotoes(true);
    suiBtnCancelar()->hide();
    btnAnterior = new QPushButton(QStringLiteral("Anterior"), paBtns());
    btnAnterior->setObjectName(QStringLiteral("btnAnterior"));
    btnAnterior->setGeometry(0, 0, 80, 30);
    suiBtnGravar()->setGeometry(81, 0, 80, 30);
    // The button must not close the dialog by itself, since it is pressed on every step;
    // suiBtnGravarClick sets mrOk once the final save has worked.
    setButtonModalResult(suiBtnGravar(), ui::mrNone);
    connect(suiBtnGravar(), &QPushButton::clicked, this, &TfrmDlgCadGestor::suiBtnGravarClick);
    connect(btnAnterior, &QPushButton::clicked, this, &TfrmDlgCadGestor::btnAnteriorClick);

    // The positions matter: eventFilter moves by index and has the last edit of each step written
    // in as 8, 11 and 13. Reinicia casts each entry to QLineEdit, so no other kind of widget may
    // be listed.
    m_ordemEnter = {edtNome, edtLogradouro, edtNumero, edtBairro, edtCep, edtComplemento, edtTelefone, edtFax,
                    edtEmail, edtUsuario, edtSenha, edtConfirmacao, edtMes, edtAno};
    for (QWidget* w : m_ordemEnter)
        w->installEventFilter(this);

    // Must be read before Reinicia, which fills the steps from m_gestor and chooses the welcome
    // text by it.
    m_gestor = m_consultas.GetGestor();
    m_passo = 0;
    Reinicia();
    MostraPasso(0);
}

QWidget* TfrmDlgCadGestor::criaPainel(int passo, const QString& nome)
{
    auto* p = new QWidget(m_paineis);
    p->setObjectName(nome);
    // The page index is the step number, which MostraPasso relies on; panels have to be created in
    // ascending order for the two to agree.
    m_paineis->insertWidget(passo, p);
    return p;
}

void TfrmDlgCadGestor::Reinicia()
{
    rdgGestor->setItens(OpcoesGestor(), 2);
    btnAnterior->hide();
    for (RadioGrupo* r : {rdgPerfil, rdgCadastramento, rdgGestor})
        r->setItemIndex(-1);
    for (QWidget* w : m_ordemEnter)
        static_cast<QLineEdit*>(w)->clear();
    // A stored manager name is the sign that this is a reconfiguration. Without one, the method
    // returns early and leaves the steps blank.
    const bool reconfigura = !m_gestor.nomegestor.isEmpty();
    findChild<QWidget*>(QStringLiteral("paInfoInicial"))->setVisible(!reconfigura);
    findChild<QWidget*>(QStringLiteral("paInfoInicioCfg"))->setVisible(reconfigura);
    if (!reconfigura)
        return;
    // Turns the stored code back into a position: "9" gives index 3. An unknown code gives -1,
    // which selects nothing, and step 2 then asks for a choice.
    rdgGestor->setItemIndex(CodigosGestor().indexOf(m_gestor.indgestor));
    // A value other than "1" or "2" leaves the group without a choice, so step 1 will not let the
    // user on until one is made.
    rdgPerfil->setItemIndex(m_gestor.indcadastr == "1" ? 0 : m_gestor.indcadastr == "2" ? 1 : -1);
    rdgCadastramento->setItemIndex(m_gestor.indtipocad == "1" ? 0 : m_gestor.indtipocad == "2" ? 1 : -1);
    edtNome->setText(m_gestor.nomegestor);
    edtLogradouro->setText(m_gestor.logradouro);
    edtNumero->setText(m_gestor.numero);
    edtBairro->setText(m_gestor.bairro);
    edtCep->setText(m_gestor.cep);
    edtComplemento->setText(m_gestor.complement);
    edtTelefone->setText(m_gestor.telefone);
    edtFax->setText(m_gestor.fax);
    edtEmail->setText(m_gestor.email_gest);
    // Kept for Finaliza, which compares them with the row read back after the save to see whether
    // the establishments are affected.
    m_ufAnterior = m_gestor.sigla_est;
    m_enviaDiretoAnterior = m_gestor.fl_envia_direto;
}

// Opens a step without checking anything; the checks belong to the forward button. What was typed
// on other steps is kept, but step 5 is filled afresh each time it is opened.
void TfrmDlgCadGestor::MostraPasso(int passo)
{
    m_passo = passo;
    m_imagem->setPixmap(imagemPasso(passo, m_imagem->size()));
    m_paineis->setCurrentIndex(passo);
    suiBtnGravar()->setText(QStringLiteral("Próximo"));
    setModalResult(ui::mrNone);
    btnAnterior->setVisible(passo > 0);
    switch (passo) {
    case 2:
        // Built on opening, not in the constructor, because the wording depends on the profile
        // chosen on step 1.
        lblGestor->setText(QStringLiteral("Informe o gestor ao qual as informações serão enviadas.\n\n") +
                           (rdgPerfil->itemIndex() == 0
                                ? QStringLiteral("Informe sua identificação de gestor.")
                                : QStringLiteral("Identifique o tipo de gestor ao qual seu estabelecimento está "
                                                 "vinculado.")));
        break;
    case 3:
        edtNome->setFocus();
        break;
    case 4:
        edtUsuario->setFocus();
        break;
    case 5: {
        // The period is shown but cannot be typed: both edits are disabled and filled from the
        // open period, or failing that from the month before today.
        edtMes->clear();
        edtAno->clear();
        edtMes->setEnabled(false);
        edtAno->setEnabled(false);
        const QString aberta = m_consultas.LeCompetenciaAberta(true);
        // The period is a year and month of six characters: "202403" fills the year with "2024"
        // and the month with "03". Any other length counts as no open period.
        if (aberta.size() == 6) {
            edtAno->setText(aberta.left(4));
            edtMes->setText(aberta.mid(4, 2));
        } else {
            const QString anterior = CompetenciaAnterior(QDate::currentDate());
            edtAno->setText(anterior.left(4));
            edtMes->setText(anterior.mid(4, 2));
        }
        break;
    }
    case 6:
        suiBtnGravar()->setText(QStringLiteral("Finalizar"));
        // Built last because it reads the other steps' widgets as well as m_codMun.
        lblResumo->setText(Resumo());
        break;
    default:
        break;
    }
}

QString TfrmDlgCadGestor::Resumo() const
{
    // The municipality's name and state are looked up from m_codMun, so they reflect the postal
    // code accepted on step 3.
    const QString nomeMun = m_consultas.BuscaNomeMunicipio(m_codMun);
    const QString uf = m_consultas.BuscaUFMunicipio(m_codMun);
    return QStringList{
        QStringLiteral("Perfil: ") + rdgPerfil->textoEscolhido(),
        QStringLiteral("Cadastramento : ") + rdgCadastramento->textoEscolhido(),
        QStringLiteral("Gestor: ") + rdgGestor->textoEscolhido(),
        QStringLiteral("Administrador: ") + edtUsuario->text(),
        edtNome->text(),
        edtLogradouro->text() + QLatin1Char(' ') + edtNumero->text(),
        edtBairro->text() + QStringLiteral("  CEP ") + edtCep->text(),
        m_codMun + QLatin1Char('-') + nomeMun + QLatin1Char('-') + uf,
        edtTelefone->text() + QStringLiteral("  ") + edtFax->text(),
        edtEmail->text(),
        QStringLiteral("Competência: ") + edtMes->text() + QLatin1Char('/') + edtAno->text(),
    }
        .join(QLatin1Char('\n'));
}

// Returns the message that stops the current step, or an empty string to let it pass. It does more
// than check: step 3 sets m_codMun and step 6 performs the save. Where a case assigns msg without
// returning, a later failing check replaces an earlier one.
QString TfrmDlgCadGestor::ValidaPasso()
{
    QString msg;
    switch (m_passo) {
    case 1:
        // With neither group chosen, the registration message is the one the user sees, and the
        // profile message follows once that is answered.
        if (rdgPerfil->itemIndex() < 0)
            msg = QStringLiteral("Perfil do usuário não informado.");
        if (rdgCadastramento->itemIndex() < 0)
            msg = QStringLiteral("Tipo de cadastramento não informado.");
        break;
    case 2:
        if (rdgGestor->itemIndex() < 0)
            msg = QStringLiteral("Perfil do Gestor não informado.");
        break;
    case 3: {
        // The rules below use the stored code, not the option's index.
        const QString opcao = CodigosGestor().value(rdgGestor->itemIndex());
        if (edtNome->text().trimmed().isEmpty())
            return QStringLiteral("Nome do estabelecimento não informado.");
        if (edtLogradouro->text().trimmed().isEmpty())
            return QStringLiteral("Logradouro não informado.");
        if (edtNumero->text().trimmed().isEmpty())
            return QStringLiteral("Número não informado.");
        if (edtBairro->text().trimmed().isEmpty())
            return QStringLiteral("Bairro não informado.");
        const QString cep = edtCep->text().trimmed();
        // This first lookup has no profile filter; it finds the municipality whose pact decides
        // which profiles are allowed. Its result is the code that gets saved.
        m_codMun = m_consultas.BuscaMunicipioPorCep(cep, QString(), QString(), false);
        const QString pacto = m_consultas.BuscaTpPactoMun(m_codMun);
        // A municipality with the pact excludes codes "3" and "7", and one without it excludes
        // "0". A pact value other than "S" or "N" passes both tests.
        if (pacto == QLatin1String("S") && (opcao == "3" || opcao == "7"))
            return QStringLiteral("Perfil do Gestor inválido. Município com Pacto de Gestão.");
        if (pacto == QLatin1String("N") && opcao == "0")
            return QStringLiteral("Perfil do Gestor inválido. Município sem Pacto de Gestão.");
        if (cep.isEmpty())
            return QStringLiteral("Cep não informado.");
        // The manager's municipality comes from the postal code: with no
        // postal code loaded there is none to store.
        if (m_consultas.BaseCepVazia())
            return QStringLiteral("A base de CEP está vazia: o município do gestor vem do CEP, carregue a base com o "
                                  "programa gkuve_cep antes de cadastrar o gestor.");
        // The filter depends on the profile: "7" asks for "P", "3" asks for "N", and "0" takes
        // either one according to the municipality's origin. Other codes, such as "1", leave it
        // empty.
        QString verificacao;
        if (opcao == "7")
            verificacao = QStringLiteral("P");
        else if (opcao == "0")
            verificacao = m_consultas.BuscaTpPlenoOrigemMun(m_codMun) ? QStringLiteral("P") : QStringLiteral("N");
        else if (opcao == "3")
            verificacao = QStringLiteral("N");
        // The second lookup repeats the search with the filter and only tests whether something is
        // found; m_codMun keeps the first answer.
        if (m_consultas.BuscaMunicipioPorCep(cep, QString(), verificacao, false).isEmpty())
            return QStringLiteral("CEP inválido ou perfil informado é inválido para este CEP.");
        if (edtTelefone->text().trimmed().isEmpty())
            return QStringLiteral("Telefone não informado.");
        if (edtEmail->text().trimmed().isEmpty())
            return QStringLiteral("E-mail não informado.");
        break;
    }
    case 4: {
        const QString usuario = edtUsuario->text().trimmed();
        const QString senha = edtSenha->text().trimmed();
        if (usuario.isEmpty())
            msg = QStringLiteral("Nome do usuário não informado.");
        if (usuario.size() < 5)
            msg = QStringLiteral("Nome do usuário deve possuir no mínimo 5 caracteres.");
        if (senha.isEmpty())
            msg = QStringLiteral("Senha do administrador não informada.");
        else if (senha.size() < 5)
            msg = QStringLiteral("Senha deve possuir no mínimo 5 caracteres.");
        // Comes last, so it wins over the length check: a password of "abc" with a blank
        // confirmation is reported as a mismatch, not as too short.
        if (senha != edtConfirmacao->text().trimmed())
            msg = QStringLiteral("Senha e Confirmação não conferem.");
        break;
    }
    case 5: {
        const QString mes = edtMes->text().trimmed();
        const QString ano = edtAno->text().trimmed();
        // toInt gives 0 for text that is not a number, so letters fail the range test along with 0
        // and 13.
        if (mes.isEmpty())
            msg = QStringLiteral("Mês da competência não informado.");
        else if (mes.toInt() < 1 || mes.toInt() > 12)
            msg = QStringLiteral("Mês da competência inválido.");
        if (ano.isEmpty() || ano.toInt() < 1)
            msg = QStringLiteral("Ano da competência inválido.");
        break;
    }
    case 6:
        // The save runs as the check of the last step, so a failed write holds the wizard there
        // just as a missing field would.
        msg = Finaliza();
        break;
    default:
        break;
    }
    return msg;
}

QString TfrmDlgCadGestor::competencia() const
{
    // The month goes through a number to get its leading zero: year "2024" and month "3" give
    // "202403", the same layout that step 5 splits.
    return edtAno->text().trimmed() + QStringLiteral("%1").arg(edtMes->text().trimmed().toInt(), 2, 10, QLatin1Char('0'));
}

QString TfrmDlgCadGestor::Finaliza()
{
    TGestor g;
    // Not typed by the user: this is the municipality found from the postal code on step 3.
    g.cod_mun = m_codMun;
    g.nomegestor = edtNome->text();
    g.logradouro = edtLogradouro->text();
    g.complement = edtComplemento->text();
    g.numero = edtNumero->text();
    g.bairro = edtBairro->text();
    g.cep = edtCep->text();
    g.telefone = edtTelefone->text();
    g.fax = edtFax->text();
    // The single e-mail edit fills both fields; Reinicia reads back only email_gest.
    g.email = edtEmail->text();
    g.email_gest = edtEmail->text();
    g.indgestor = CodigosGestor().value(rdgGestor->itemIndex());
    // Anything but the first option is saved as "2". A group with no choice does not get this far,
    // because step 1 refuses it.
    g.indcadastr = rdgPerfil->itemIndex() == 0 ? QStringLiteral("1") : QStringLiteral("2");
    g.indtipocad = rdgCadastramento->itemIndex() == 0 ? QStringLiteral("1") : QStringLiteral("2");
    g.prefixomaq = NumeroSerieVolume(QStringLiteral("C"));
    g.responsavel = edtUsuario->text();
    g.senha_responsavel = edtSenha->text();
    g.competencia_inicial = competencia();

    m_gravado = m_cadastros.GravaGestor(g, false);
    // Read back because the state and the direct-sending flag are not set in g; the comparisons
    // below need the values held by the stored row.
    TGestor lido;
    m_consultas.LeGestor(lido);
    if (m_gravado) {
        // A change from "SP" to "RJ" counts, as does a sending flag that turns to "S"; a flag that
        // leaves "S" does not. When there are no establishments, nothing needs to be checked again
        // and both the status update and the warning are skipped.
        const bool mudouUf = lido.sigla_est != m_ufAnterior;
        const bool passouAEnviar = lido.fl_envia_direto != m_enviaDiretoAnterior && lido.fl_envia_direto == "S";
        if ((mudouUf || passouAEnviar) && !m_consultas.NenhumEstabelecimento()) {
            m_dm.GravaStatusMovEstabelecimentos(QStringLiteral("1"), false, false);
            Mensagem(ui::kindInformacao, QStringLiteral("ATENÇÃO : Será necessário consistir toda a sua base de dados."));
        }
        // The workstation row only describes the installation: a failure
        // to write it does not undo the manager.
        TComputador computador;
        m_inventario(computador);
        m_cadastros.GravaDadosLMORV000(computador, lido, false);
        Mensagem(ui::kindInformacao, QStringLiteral("Gravação efetuada."));
        // An empty answer tells ValidaPasso, and through it the button, that the wizard may close.
        return {};
    }
    // Nothing was written: the wizard stays on the summary so that the user
    // can try again without typing everything anew.
    Mensagem(ui::kindPare, QStringLiteral("Erro ao gravar dados do gestor."));
    // The user has already been told, so this text only serves to block the step;
    // suiBtnGravarClick does not show it again.
    return QStringLiteral("Erro ao gravar dados do gestor.");
}

void TfrmDlgCadGestor::suiBtnGravarClick()
{
    const QString msg = ValidaPasso();
    if (!msg.isEmpty()) {
        // Step 6 is left out because Finaliza shows its own error message.
        if (m_passo != 6)
            Mensagem(ui::kindAtencao, kAtencao + msg);
        return;
    }
    btnAnterior->show();
    if (m_passo == 6) {
        // Reached only after Finaliza has succeeded, so mrOk means that the manager was written.
        setModalResult(ui::mrOk);
        return;
    }
    MostraPasso(m_passo + 1);
}

void TfrmDlgCadGestor::btnAnteriorClick()
{
    // Going back skips validation, so a half-filled step can be left. Coming forward again passes
    // through the checks of each step in between.
    if (m_passo > 0)
        MostraPasso(m_passo - 1);
}

bool TfrmDlgCadGestor::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // Enter walks the step's edits and ends on the save button.
            static const QList<int> ultimos{8, 11, 13};  // e-mail, confirmation, year
            // The cast pointer is only compared with the list; a watched object that is not in it
            // gives -1 and falls through to the base class.
            const int i = m_ordemEnter.indexOf(static_cast<QWidget*>(o));
            if (i >= 0) {
                // From the telephone, index 6, the focus goes to the fax at 7; from the e-mail,
                // index 8, it goes to the button. As the last entry, 13, is a stop too, i + 1
                // stays inside the list.
                if (ultimos.contains(i))
                    suiBtnGravar()->setFocus();
                else
                    m_ordemEnter.at(i + 1)->setFocus();
                // The key is consumed here, so the edit does not handle Enter as well.
                return true;
            }
        }
    }
    return ui::TfrmDlgPadrao::eventFilter(o, e);
}
