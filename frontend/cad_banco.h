/*
 * Declares an edit form for one record, a code and a description, that plugs into its base form by
 * overriding the insert, change, query, load, check and save hooks.
 */
#pragma once
// TfrmCadBanco: maintenance of the bank table (LMORV023), the reference
// descendant of the base maintenance form.
#include "foundation/types/cadastro_records.h"
#include "dialogs/frm_padrao.h"

class QLineEdit;
class TDmCadastros;

class TfrmCadBanco : public TfrmPadrao {
    Q_OBJECT
public:
    TfrmCadBanco(TdmMain& dmMain, TdmConsultas& dmConsultas, TDmCadastros& dmCadastros, TfrmDlgSelVar& selVar,
                 QWidget* parent = nullptr);

    QLineEdit* edtCdBanco() const { return m_edtCdBanco; }
    QLineEdit* edtDsBanco() const { return m_edtDsBanco; }

protected:
    void Incluir() override;
    void Alterar() override;
    void Consultar() override;
    void CarregaRegistro() override;
    bool Valida() override;
    bool Grava() override;

private:
    // Held by reference, so the data module has to outlive the form.
    TDmCadastros& m_dmCadastros;
    TBanco m_banco;
    QLineEdit* m_edtCdBanco = nullptr;
    QLineEdit* m_edtDsBanco = nullptr;
};
