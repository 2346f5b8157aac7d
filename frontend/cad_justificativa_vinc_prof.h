#pragma once
// TfrmCadJustificativaVincProf: the two justification texts of one bond of a
// professional (more than five private bonds; family-health work in more
// than three establishments). Created by the professional form for one use.
#include <QString>

#include "platform/ui/base_dialog.h"
#include "platform/ui/mensagem.h"

class QLabel;
class QPlainTextEdit;
class TdmConsultas;
class TDmCadastros;

class TfrmCadJustificativaVincProf : public ui::TfrmDlgPadrao {
    Q_OBJECT
public:
    TfrmCadJustificativaVincProf(TdmConsultas& consultas, TDmCadastros& cadastros, QWidget* parent = nullptr);

    // The bond before showing: establishment id, professional id, CPF and
    // the establishment's label.
    void Prepara(const QString& unidadeId, const QString& profId, const QString& cpf, const QString& nomeEstab);

    // Saves both texts; false (with a message, the dialog left open) when a
    // text repeats itself or a writer failed.
    bool Grava();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool gravaArtigo(const QString& artigo, QPlainTextEdit* memo, const QString& carregado);

    TdmConsultas& m_consultas;
    TDmCadastros& m_cadastros;
    QString m_unidadeId, m_profId, m_cpf, m_nomeEstab;
    QString m_carregado3, m_carregado5;
    QLabel* m_lblNomeEstab = nullptr;
    QLabel* m_lblArt3 = nullptr;
    QLabel* m_lblArt5 = nullptr;
    QPlainTextEdit* m_art3 = nullptr;
    QPlainTextEdit* m_art5 = nullptr;
};
