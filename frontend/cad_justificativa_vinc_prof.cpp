/*
 * Shows and saves the two article texts kept for one pair of establishment and professional.
 * Prepara stores the keys, showEvent reads the texts and decides which memos are open, and the
 * save button runs Grava, which closes the dialog on success. The texts as loaded stay in
 * m_carregado3 and m_carregado5, so that gravaArtigo can tell an edited text from an untouched one
 * when it decides on a history row.
 */
#include "frontend/cad_justificativa_vinc_prof.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/dm_consultas.h"
#include "foundation/text_functions.h"
#include "records/dm_cadastros.h"

namespace {

const QString kAtencao = QStringLiteral("ATENÇÃO : \r");
constexpr int kTamanhoTexto = 256;

}  // namespace

TfrmCadJustificativaVincProf::TfrmCadJustificativaVincProf(TdmConsultas& consultas, TDmCadastros& cadastros,
                                                           QWidget* parent)
    : ui::TfrmDlgPadrao(parent), m_consultas(consultas), m_cadastros(cadastros)
{
    setObjectName(QStringLiteral("frmCadJustificativaVincProf"));
    setWindowTitle(QStringLiteral("GKUVE - Justificativa de Vínculo de Profissional"));
    auto* l = new QVBoxLayout(clientArea());
    m_lblNomeEstab = new QLabel(QStringLiteral("Estabelecimento"));
    m_lblNomeEstab->setObjectName(QStringLiteral("lblNomeEstab"));
    l->addWidget(m_lblNomeEstab);
    auto memo = [&](const char* nome, QLabel*& rotulo, const QString& texto) {
        rotulo = new QLabel(texto);
        auto* m = new QPlainTextEdit;
        m->setObjectName(QString::fromLatin1(nome));
        m->setMinimumSize(520, 90);
        // setPlainText fires textChanged again from inside this handler; the nested call sees
        // exactly 256 characters and stops. A paste that makes 300 characters is cut to the first
        // 256. The cursor is moved because setPlainText puts it back at the start.
        connect(m, &QPlainTextEdit::textChanged, m, [m] {
            if (m->toPlainText().size() > kTamanhoTexto) {
                QString t = m->toPlainText().left(kTamanhoTexto);
                m->setPlainText(t);
                m->moveCursor(QTextCursor::End);
            }
        });
        l->addWidget(rotulo);
        l->addWidget(m);
        return m;
    };
    m_art3 = memo("edtJustificativaArt3", m_lblArt3,
                  QStringLiteral("Justificativa de profissional com mais de 5 vínculos privados (Portaria 134 Artigo 3)"));
    m_art5 = memo("edtJustificativaArt5", m_lblArt5,
                  QStringLiteral("Justificativa de profissional WIB em mais de 3 estabelecimentos (Portaria 134 Artigo 5)"));
    mostraBotoes(true);
    connect(suiBtnGravar(), &QPushButton::clicked, this, [this] {
        if (Grava())
            accept();
    });
    connect(suiBtnCancelar(), &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmCadJustificativaVincProf::Prepara(const QString& unidadeId, const QString& profId, const QString& cpf,
                                           const QString& nomeEstab)
{
    // Nothing is read here. The keys are used by the next showEvent, so this must run before the
    // dialog is shown.
    m_unidadeId = unidadeId;
    m_profId = profId;
    m_cpf = cpf;
    m_nomeEstab = nomeEstab;
}

void TfrmCadJustificativaVincProf::showEvent(QShowEvent* e)
{
    ui::TfrmDlgPadrao::showEvent(e);
    m_lblNomeEstab->setText(m_nomeEstab);
    m_art3->setPlainText(m_consultas.BuscaJustificativaVinculo(m_unidadeId, m_profId, QStringLiteral("3")));
    m_art5->setPlainText(m_consultas.BuscaJustificativaVinculo(m_unidadeId, m_profId, QStringLiteral("5")));
    // Taken back from the memo, not from the query, so the baseline has already been through the
    // 256-character cut.
    m_carregado3 = m_art3->toPlainText();
    m_carregado5 = m_art5->toPlainText();
    // A memo opens when the CPF is on that article's list or a text is already stored, so an old
    // justification can still be edited after the CPF has left the list.
    const bool art3 = m_consultas.CpfNaLista075(m_cpf) || !m_carregado3.trimmed().isEmpty();
    const bool art5 = m_consultas.CpfNaLista077(m_cpf) || !m_carregado5.trimmed().isEmpty();
    for (auto [on, rotulo, memo] : {std::tuple{art3, m_lblArt3, m_art3}, std::tuple{art5, m_lblArt5, m_art5}}) {
        if (!on)
            memo->clear();
        rotulo->setEnabled(on);
        memo->setEnabled(on);
    }
    if (art3)
        m_art3->setFocus();
}

bool TfrmCadJustificativaVincProf::gravaArtigo(const QString& artigo, QPlainTextEdit* memo, const QString& carregado)
{
    TJustificativaProf j;
    j.unidade_id = m_unidadeId;
    j.prof_id = m_profId;
    j.fl_artigo_Port = artigo;
    // Only the stored text loses its accents and goes to upper case; the memo keeps what the user
    // typed.
    j.ds_justificativa = RemoveAcentos(memo->toPlainText().trimmed(), 0).toUpper();
    // Runs for a disabled memo too, which then writes an empty text for its article.
    if (!m_cadastros.GravaJustificativa(j))
        return false;
    // History comes after the main row and only for a text that differs from the loaded one.
    if (memo->toPlainText().trimmed() != carregado && !m_cadastros.GravaHistoricoJustificativa(j))
        return false;
    return true;
}

bool TfrmCadJustificativaVincProf::Grava()
{
    // Both texts are checked before either is written, so a repetition in the second cannot leave
    // the first one saved alone.
    for (QPlainTextEdit* memo : {m_art3, m_art5}) {
        int tipo = 0;
        if (TextoRepetitivo(memo->toPlainText(), tipo)) {
            Mensagem(ui::kindAtencao,
                     kAtencao + (tipo == 1   ? QStringLiteral("Justificativa contém 3 caracteres iguais em sequência.")
                                 : tipo == 2 ? QStringLiteral("Justificativa contém 3 conjuntos iguais (de 2 caracteres) em sequência.")
                                             : QStringLiteral("Justificativa contém 3 conjuntos iguais (de 3 caracteres) em sequência.")));
            memo->setFocus();
            return false;
        }
    }
    // The writers commit their own transactions: a failure of either is told,
    // never reported as saved.
    if (!gravaArtigo(QStringLiteral("3"), m_art3, m_carregado3) ||
        !gravaArtigo(QStringLiteral("5"), m_art5, m_carregado5)) {
        // The second article is not tried when the first fails; when only the second fails, the
        // first stays written.
        Mensagem(ui::kindPare, QStringLiteral("Erro ao gravar a justificativa."));
        return false;
    }
    Mensagem(ui::kindAtencao, kAtencao + QStringLiteral("Justificativa atualizada com sucesso."));
    return true;
}
