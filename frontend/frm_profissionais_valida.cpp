// The professional form's check before a save: the first failing rule shows
// its message, selects its page and focuses its control.
#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "foundation/check_digits.h"
#include "foundation/date_functions.h"
#include "foundation/dm_consultas.h"
#include "foundation/dm_simplificado.h"
#include "foundation/text_functions.h"
#include "frontend/frm_profissionais.h"
#include "platform/ui/stored_text.h"

namespace {

// Decides whether the form may be saved, by running its rules in a fixed order and stopping at the
// first that fails. Personal data and documents come first, then residence and bank account, then
// rules that compare earlier answers, such as nationality against dates. Values are read from the
// controls, and trimmed or padded texts are written back, so that the save that follows reads the
// corrected form. The held record is used for comparison, to tell the professional being edited
// from another one with the same document. Database lookups back the CPF, identity, municipality,
// state and postal-code rules.
const QString kAtencao = QStringLiteral("ATENÇÃO : \r");

// Whole years of 365.25 days between a birth date and now, the fraction dropped.
int idade(const QDate& nascimento)
{
    // The cast cuts the fraction off: 5113 days give 13.998 and so 13, 5114 days give 14.
    return static_cast<int>(nascimento.daysTo(QDate::currentDate()) / 365.25);
}

}  // namespace

// Returns true when no rule fails. The order is part of the behaviour: later rules rely on values
// that earlier ones have checked, such as the birth date, and the user sees one message at a time.
bool TFrmProfissionais::Valida()
{
    auto e = [this](const char* n) { return controle<QLineEdit>(QString::fromLatin1(n)); };
    auto c = [this](const char* n) { return controle<QComboBox>(QString::fromLatin1(n)); };
    // A stored value longer than its edit stays whole.
    auto apara = [](QLineEdit* l) {
        // The trimmed text goes back into the control only when it differs, and through
        // MostraGuardado, so that the stored value and the shown one change together.
        const QString v = ui::TextoGuardado(l);
        const QString t = v.trimmed();
        if (t != v)
            ui::MostraGuardado(l, t);
        return t;
    };
    // Only an editable combo can have its text rewritten; for a closed list the trimmed text is
    // just returned.
    auto aparaCombo = [](QComboBox* cb) {
        if (cb->isEditable() && cb->currentText() != cb->currentText().trimmed())
            cb->setEditText(cb->currentText().trimmed());
        return cb->currentText().trimmed();
    };
    // Shows the message, opens the page and focuses the control. Pages are 0 for identification, 1
    // for residence and bank, 2 for bonds. Its false result is returned directly as the result of
    // Valida.
    auto erro = [this](const QString& texto, int pagina, QWidget* foco) { return falha(kAtencao + texto, pagina, foco); };
    // True means the name was refused and the user has been told; the negation turns the false of
    // `erro` into that answer. ValidaNome's codes 1 to 3 pick the ending of the message, so 3
    // takes sufixos[2], the one for a single word. Other codes let the name pass.
    auto nomeInvalido = [&](const QString& nome, QWidget* foco, const QString& de) {
        const int r = ValidaNome(nome);
        static const QStringList sufixos = {QStringLiteral(" com expressão proibida."),
                                            QStringLiteral(" com caractere inválido."),
                                            QStringLiteral(" com uma palavra apenas.")};
        if (r >= 1 && r <= 3)
            return !erro(de + sufixos[r - 1], 0, foco);
        return false;
    };
    const int op = m_operacao;
    // The record as it was loaded or last filled, not what is typed now. The duplicate checks need
    // it to recognise the professional's own row.
    const TProfissional& held = m_simplificado.Profissional();
    const QDateTime agora = QDateTime::currentDateTime();

    // Preparation.
    e("edtCepRes")->setText(SomenteNumeros(e("edtCepRes")->text()));
    QString cpf = apara(e("edtCpf"));

    if (cpf.isEmpty())
        return erro(QStringLiteral("CPF não informado."), 0, e("edtCpf"));
    // Restores leading zeros: "1234567890" becomes "01234567890". The result goes back into the
    // control because the save derives the key from it. A longer text is not cut and goes on to
    // the CPF check.
    if (cpf.size() < 11) {
        cpf = cpf.rightJustified(11, QLatin1Char('0'));
        e("edtCpf")->setText(cpf);
    }
    if (!ValidaCPF(cpf))
        return erro(QStringLiteral("CPF inválido."), 0, e("edtCpf"));
    {
        QString nome, profId;
        // In an inclusion a match of any kind is a duplicate. Otherwise the professional finds
        // himself under his own CPF, so only a match with a different key is refused.
        if (m_consultas.BuscaProfPorCpf(cpf, nome, profId) &&
            (op == kInclusao || profId != held.prof_id))
            return erro(QStringLiteral("CPF já informado ao profissional ") + nome + ".", 0, e("edtCpf"));
    }
    const QString nome = apara(e("edtNmProf"));
    if (nome.isEmpty())
        return erro(QStringLiteral("Nome do profissional não informado."), 0, e("edtNmProf"));
    if (nomeInvalido(nome, e("edtNmProf"), QStringLiteral("Nome do profissional")))
        return false;
    const QString pis = apara(e("edtPis"));
    // This number is optional; it is checked only when given.
    if (!pis.isEmpty() && !ValidaPisPasep(pis))
        return erro(QStringLiteral("PIS/PASEP inválido."), 0, e("edtPis"));
    if (!m_grupos.value("rdgSexo")->checkedButton())
        return erro(QStringLiteral("Sexo não informado."), 0, m_w.value("rdgSexo"));
    const QString mae = apara(e("edtNmMae"));
    if (mae.isEmpty())
        return erro(QStringLiteral("O nome da mãe deve ser informado. Caso o nome não seja conhecido, deve ser "
                                   "informado \"IGNORADA\" no campo."),
                    0, e("edtNmMae"));
    // The mother's name is required, but "IGNORADA" is accepted for an unknown one. It has to
    // bypass the name check, which has a refusal for names of a single word.
    if (mae != QLatin1String("IGNORADA") && nomeInvalido(mae, e("edtNmMae"), QStringLiteral("Nome da mãe")))
        return false;
    const QString pai = apara(e("edtNmPai"));
    // The father's name may be blank, and "IGNORADO" bypasses the name check as above.
    if (!pai.isEmpty() && pai != QLatin1String("IGNORADO") &&
        nomeInvalido(pai, e("edtNmPai"), QStringLiteral("Nome do pai")))
        return false;
    const QString nasc = e("edtDtNasc")->text();
    if (DataVazia(nasc))
        return erro(QStringLiteral("Data de nascimento não informada."), 0, e("edtDtNasc"));
    // The three date rules build on each other: present, a real date, then earlier than now. Only
    // after them is the text parsed.
    if (!ValidaData(nasc))
        return erro(QStringLiteral("Data de nascimento inválida."), 0, e("edtDtNasc"));
    if (!ValidaDataAnterior(nasc))
        return erro(QStringLiteral("Data de nascimento incompatível com a data atual."), 0, e("edtDtNasc"));
    // Kept for the age limits here and for the comparison with the document dates near the end.
    const QDate dNasc = parseDate(nasc);
    // Both limits are inclusive: 100 and 14 pass, 101 and 13 are refused.
    if (idade(dNasc) > 100)
        return erro(QStringLiteral("Data de nascimento inválida. Profissional com mais de 100 anos."), 0, e("edtDtNasc"));
    if (idade(dNasc) < 14)
        return erro(QStringLiteral("Data de nascimento inválida. Profissional com menos de 14 anos."), 0, e("edtDtNasc"));
    const QString munNasc = apara(e("edtCdMunNasc"));
    // Blank is accepted here, since whether a birth municipality is needed depends on the
    // nationality, checked further down. A code without a name in the database is refused, with
    // the focus on the search button.
    if (!munNasc.isEmpty() && m_consultas.BuscaNomeMunicipio(munNasc).isEmpty())
        return erro(QStringLiteral("Município de nascimento inválido."), 0, m_w.value("btnPesqMunNasc"));

    // Old birth certificate.
    bool certidao = false;
    {
        const QString tipo = aparaCombo(c("cmbTpCertidao"));
        const QString cart = apara(e("edtNmCartorio")), livro = apara(e("edtLivro")), folhas = apara(e("edtFolhas")),
                      termo = apara(e("edtTermo"));
        const QString dt = e("edtDtEmissCertidaoNasc")->text();
        // The certificate is all or nothing: one filled field makes the other five required. With
        // all six blank the block is skipped and `certidao` stays false.
        if (!(tipo.isEmpty() && cart.isEmpty() && livro.isEmpty() && folhas.isEmpty() && termo.isEmpty() &&
              DataVazia(dt))) {
            if (tipo.isEmpty())
                return erro(QStringLiteral("Tipo de certidão não informado."), 0, c("cmbTpCertidao"));
            if (cart.isEmpty())
                return erro(QStringLiteral("Nome do cartório na certidão não informado."), 0, e("edtNmCartorio"));
            if (livro.isEmpty())
                return erro(QStringLiteral("Livro na certidão não informado."), 0, e("edtLivro"));
            if (folhas.isEmpty())
                return erro(QStringLiteral("Folhas na certidão não informado."), 0, e("edtFolhas"));
            if (termo.isEmpty())
                return erro(QStringLiteral("Termo na certidão não informado."), 0, e("edtTermo"));
            if (DataVazia(dt))
                return erro(QStringLiteral("Data da certidão não informada."), 0, e("edtDtEmissCertidaoNasc"));
            if (!ValidaData(dt))
                return erro(QStringLiteral("Data da certidão inválida."), 0, e("edtDtEmissCertidaoNasc"));
            // Reached only with a complete certificate, which then counts towards the rule that
            // one document is required.
            certidao = true;
        }
    }
    // Identity.
    bool identidade = false;
    {
        const QString num = apara(e("edtNoIdentidade"));
        const QString uf = c("cmbUfIdentidade")->currentText(), orgao = c("cmbEmissorIdentidade")->currentText();
        const QString dt = e("edtDtEmissIdentidade")->text();
        // The same all-or-nothing rule as for the certificate, here over number, state, issuer and
        // date.
        if (!(num.isEmpty() && uf.isEmpty() && orgao.isEmpty() && DataVazia(dt))) {
            if (num.isEmpty())
                return erro(QStringLiteral("Número da identidade não informado."), 0, e("edtNoIdentidade"));
            if (uf.isEmpty())
                return erro(QStringLiteral("UF da identidade não informada."), 0, c("cmbUfIdentidade"));
            if (orgao.isEmpty())
                return erro(QStringLiteral("Órgão emissor da identidade não informado."), 0, c("cmbEmissorIdentidade"));
            if (DataVazia(dt))
                return erro(QStringLiteral("Data da identidade não informada."), 0, e("edtDtEmissIdentidade"));
            if (!ValidaData(dt))
                return erro(QStringLiteral("Data da identidade inválida."), 0, e("edtDtEmissIdentidade"));
            QString outro, cpfOutro;
            // The first two characters of the issuer's text serve as its code in the search,
            // together with the number. The match is compared with the held CPF and not the typed
            // one, so a professional whose CPF is being corrected is not taken for someone else.
            if (m_consultas.BuscaProfPorIdentidade(orgao.left(2), num, outro, cpfOutro) &&
                (op == kInclusao || cpfOutro != held.cpf_prof))
                return erro(QStringLiteral("Identidade já informada ao profissional ") + outro + ".", 0,
                            e("edtNoIdentidade"));
            identidade = true;
        }
    }
    const QString entrada = e("edtDtEntrada")->text(), natur = e("edtDtNaturalizacao")->text();
    // Here the two dates need only be real ones when given. Whether they may or must be present is
    // decided by the nationality rules.
    if (!DataVazia(entrada) && !ValidaData(entrada))
        return erro(QStringLiteral("Data de entrada inválida."), 0, e("edtDtEntrada"));
    if (!DataVazia(natur) && !ValidaData(natur))
        return erro(QStringLiteral("Data de naturalização inválida."), 0, e("edtDtNaturalizacao"));
    QAbstractButton* nac = m_grupos.value("rdgNacionalidade")->checkedButton();
    if (!nac)
        return erro(QStringLiteral("Nacionalidade não informada."), 0, m_w.value("rdgNacionalidade"));
    // Button 1 is the foreign nationality, the one preencheRegistro stores as "2".
    const bool estrangeira = m_grupos.value("rdgNacionalidade")->id(nac) == 1;
    const QString portaria = apara(e("edtNoPortaria"));
    // A foreigner must have a country of origin and an entry date, and may have no birth
    // municipality, naturalization decree number or naturalization date.
    if (estrangeira) {
        if (!munNasc.isEmpty())
            return erro(QStringLiteral("Para nacionalidade estrangeira, não pode ser informado o município de nascimento."),
                        0, e("edtCdMunNasc"));
        if (!portaria.isEmpty())
            return erro(QStringLiteral("Para nacionalidade estrangeira, não pode ser informado o número de portaria de "
                                       "naturalização."),
                        0, e("edtNoPortaria"));
        if (!DataVazia(natur))
            return erro(QStringLiteral("Para nacionalidade estrangeira, não pode ser informado a data de naturalização."),
                        0, e("edtDtNaturalizacao"));
        if (c("cmbPaisOrigem")->currentText().isEmpty())
            return erro(QStringLiteral("País de origem inválido."), 0, c("cmbPaisOrigem"));
        if (DataVazia(entrada))
            return erro(QStringLiteral("Para nacionalidade estrangeira, a data de entrada no país deve ser informada."),
                        0, e("edtDtEntrada"));
    } else {
        // A Brazilian is either born in a listed municipality or naturalized by a decree; one of
        // the two must be given.
        if (munNasc.isEmpty() && portaria.isEmpty())
            return erro(QStringLiteral("Brasileiro sem município de nascimento e sem portaria de naturalização."), 0,
                        e("edtCdMunNasc"));
        if (!munNasc.isEmpty() && m_consultas.BuscaNomeMunicipio(munNasc).isEmpty())
            return erro(QStringLiteral("Município de nascimento inválido."), 0, m_w.value("btnPesqMunNasc"));
    }
    // Voter registration.
    {
        // The number is reduced in the control itself before it is read, so the check and the save
        // see the same text.
        e("edtTitEleit")->setText(SomenteNumeros(e("edtTitEleit")->text()));
        const QString tit = e("edtTitEleit")->text(), zona = apara(e("edtZonaTitEleit")),
                      secao = apara(e("edtSecaoTitEleit"));
        // Number, zone and section go together or stay blank. A complete voter registration does
        // not count as the required document.
        if (!(tit.isEmpty() && zona.isEmpty() && secao.isEmpty())) {
            if (tit.isEmpty())
                return erro(QStringLiteral("O número do título de eleitor deve ser informado."), 0, e("edtTitEleit"));
            if (!ValidaTituloEleitor(tit))
                return erro(QStringLiteral("O número do título de eleitor inválido."), 0, e("edtTitEleit"));
            if (zona.isEmpty())
                return erro(QStringLiteral("A zona eleitoral deve ser informada."), 0, e("edtZonaTitEleit"));
            if (secao.isEmpty())
                return erro(QStringLiteral("O número da seção eleitoral deve ser informado."), 0, e("edtSecaoTitEleit"));
        }
    }
    // Work card.
    bool ctps = false;
    {
        const QString num = apara(e("edtNoCtps")), serie = apara(e("edtSerieCtps")), uf = apara(e("edtUfCtps"));
        // Number, series and state go together or stay blank. The issue date is not part of this
        // group; it is checked with the other dates below.
        if (!(num.isEmpty() && serie.isEmpty() && uf.isEmpty())) {
            if (num.isEmpty())
                return erro(QStringLiteral("O número da carteira de trabalho deve ser informado."), 0, e("edtNoCtps"));
            if (serie.isEmpty())
                return erro(QStringLiteral("A série da carteira de trabalho deve ser informada."), 0, e("edtSerieCtps"));
            if (uf.isEmpty())
                return erro(QStringLiteral("A UF da carteira de trabalho deve ser informada."), 0, e("edtUfCtps"));
            // The state is typed into a plain edit, so it is looked up in the database and not in
            // a list.
            if (!m_consultas.ExisteUF(uf))
                return erro(QStringLiteral("UF da Carteira de Trabalho inválida!"), 0, e("edtUfCtps"));
            ctps = true;
        }
    }
    // At least one complete document is needed. Each flag was set only at the end of its block, so
    // a half-filled document has already been refused and cannot reach this line.
    if (!certidao && !identidade && !ctps)
        return erro(QStringLiteral("Ao memos um dos seguintes documentos tem de ser preenchido: \rCertidão,") +
                        QString(51, QLatin1Char(' ')) + QStringLiteral("\rCarteira de Identidade ou") +
                        QString(35, QLatin1Char(' ')) +
                        QStringLiteral("\rCarteira de Trabalho da Previdência Social"),
                    0, c("cmbTpCertidao"));
    // Residence.
    {
        const QString tipo = aparaCombo(c("cmbTpLogradouro"));
        const QString rua = apara(e("edtLogradouroRes"));
        // Trimmed for the save, but a missing house number is accepted.
        apara(e("edtNoRes"));
        const QString cep = apara(e("edtCepRes")), mun = apara(e("edtCdMunRes"));
        // Unlike the optional groups, the residence is required: type, street, postal code and
        // municipality must each be given.
        if (tipo.isEmpty())
            return erro(QStringLiteral("Tipo do logradouro não informado."), 1, c("cmbTpLogradouro"));
        if (rua.isEmpty())
            return erro(QStringLiteral("Logradouro não informado."), 1, e("edtLogradouroRes"));
        if (cep.isEmpty())
            return erro(QStringLiteral("CEP do logradouro não informado."), 1, e("edtCepRes"));
        // A postal-code base with no postal code is one not loaded yet: the
        // code's form is all that can be checked.
        const bool semBase = m_consultas.BaseCepVazia();
        // With a loaded base the postal code is first searched without a municipality, to learn
        // whether it exists at all. This keeps an unknown code apart from a code of another town,
        // which has its own message below.
        if (semBase ? !CepBemFormado(cep) : m_consultas.BuscaMunicipioPorCep(cep, QString(), QString(), false).isEmpty())
            return erro(QStringLiteral("CEP do logradouro inválido."), 1, e("edtCepRes"));
        if (mun.isEmpty())
            return erro(QStringLiteral("Município do logradouro não informado."), 1, e("edtCdMunRes"));
        // The second search adds the municipality to the code. Without a loaded base there is
        // nothing to compare, so the pair is accepted.
        if (!semBase && m_consultas.BuscaMunicipioPorCep(cep, mun, QString(), false).isEmpty())
            return erro(QStringLiteral("CEP do logradouro incompatível com o município informado."), 1, e("edtCdMunRes"));
    }
    // Bank account.
    {
        const QString ag = apara(e("edtAgencia")), conta = apara(e("edtContaCorrente"));
        const QString banco = c("cmbBancos")->currentText().trimmed();
        // Bank, branch and account are optional as a group, but one of them makes the other two
        // required.
        if (!(ag.isEmpty() && conta.isEmpty() && banco.isEmpty())) {
            if (banco.isEmpty())
                return erro(QStringLiteral("Código do banco não informado."), 1, c("cmbBancos"));
            if (ag.isEmpty())
                return erro(QStringLiteral("Agência do banco não informada."), 1, e("edtAgencia"));
            if (conta.isEmpty())
                return erro(QStringLiteral("Conta corrente do banco não informada."), 1, e("edtContaCorrente"));
            // The bank's text is taken to start with its three-character code, which selects the
            // extra rules below. Banks with other codes have no check on branch and account beyond
            // being filled in.
            const QString codigo = banco.left(3);
            // Bank 001 has separate checks for branch and account; either failing gives the one
            // shared message.
            if (codigo == QLatin1String("001") && (!ValidaAgenciaBB(ag) || !ValidaContaBB(conta)))
                return erro(QStringLiteral("Banco do Brasil: conta e/ou agência inválido(s)."), 1, e("edtContaCorrente"));
            // For bank 104 the lengths are tested first, at most 4 characters for the branch and 9
            // for the account, so ValidaContaCaixa is not called with longer texts. That check
            // takes the two together.
            if (codigo == QLatin1String("104") && (ag.size() > 4 || conta.size() > 9 || !ValidaContaCaixa(ag, conta)))
                return erro(QStringLiteral("Caixa Econômica Federal: conta e/ou agência inválido(s)."), 1,
                            e("edtContaCorrente"));
        }
    }
    // A Brazilian with a birth municipality was born in the country, so entry date, decree number
    // and naturalization date must be blank. A naturalized one leaves the municipality blank
    // instead.
    if (!estrangeira && !munNasc.isEmpty() && (!DataVazia(entrada) || !portaria.isEmpty() || !DataVazia(natur)))
        return erro(QStringLiteral("Nacionalidade brasileira com município de nascimento preenchido,porém com data de "
                                   "entrada e/ou número de portaria e/ou \rdata de naturalização preenchido(s)."),
                    0, m_w.value("rdgNacionalidade"));
    // One document date: its control, the message for a date not earlier than now and the message
    // for one not later than the birth.
    struct DataDoc {
        const char* campo;
        QString atual, nascimento;
    };
    // The entries are checked in this order. For the work card's issue date this loop is the one
    // date check in the method, since its block above does not read it.
    const QList<DataDoc> datas = {
        {"edtDtEntrada", QStringLiteral("Data de entrada no país incompatível com a data atual."),
         QStringLiteral("Data de entrada no país incompatível com a data de nascimento.")},
        {"edtDtNaturalizacao", QStringLiteral("Data de naturalização incompatível com a data atual."),
         QStringLiteral("Data de naturalização incompatível com a data de nascimento.")},
        {"edtDtEmissaoCtps", QStringLiteral("Data de emissão da carteira profissional incompatível com a data atual."),
         QStringLiteral("Data de emissão da carteira profissional incompatível com a data de nascimento.")},
        {"edtDtEmissIdentidade", QStringLiteral("Data de emissão da identidade incompatível com a data atual."),
         QStringLiteral("Data de emissão da identidade incompatível com a data de nascimento.")},
    };
    for (const DataDoc& d : datas) {
        const QString t = e(d.campo)->text();
        if (DataVazia(t))
            continue;
        // A text that is no date cannot be earlier than now nor later than the birth.
        if (!ValidaDataAnterior(t))
            return erro(d.atual, 0, e(d.campo));
        // Written as "not later than the birth" so that an invalid date, which compares as earlier
        // than a valid one, is refused too. A document dated on the day of birth is refused as
        // well.
        if (!(parseDate(t) > dNasc))
            return erro(d.nascimento, 0, e(d.campo));
    }
    // A combo whose text must come from its list, with the message and the page to open when it
    // does not.
    struct Lista {
        const char* combo;
        QString mensagem;
        int pagina;
    };
    // The combos of the bond panel are included, so a text left there that is not in its list
    // stops the save even if that bond was not added to the grid.
    const QList<Lista> listas = {
        {"cmbRacaCor", QStringLiteral("Raça/Cor inválida."), 0},
        {"cmbEtnia", QStringLiteral("Etnia inválida."), 0},
        {"cmbEscolaridade", QStringLiteral("Escolaridade inválida."), 0},
        {"cmbSitFam", QStringLiteral("Situação familiar inválida."), 0},
        {"cmbTpCertidao", QStringLiteral("Tipo de certidão inválida."), 0},
        {"cmbUfIdentidade", QStringLiteral("Uf da identidade inválida."), 0},
        {"cmbEmissorIdentidade", QStringLiteral("Órgão emissor da identidade inválida."), 0},
        {"cmbTpLogradouro", QStringLiteral("Tipo do logradouro inválido."), 1},
        {"cmbBancos", QStringLiteral("Banco inválido."), 1},
        {"cmbUFCRM", QStringLiteral("Uf do CRM inválido."), 2},
        {"cmbOrgaoEmissReg", QStringLiteral("Órgão emissor do CRM inválido."), 2},
        {"cmbMotivoDeslig", QStringLiteral("Motivo de desligamento do CRM inválido."), 2},
        {"cmbVinculacao", QStringLiteral("Vinculação inválido."), 2},
        {"cmbTipoVinculacao", QStringLiteral("Tipo de vinculação inválido."), 2},
        {"cmbSubTipoVinculacao", QStringLiteral("Subtipo de vinculação inválido."), 2},
    };
    for (const Lista& l : listas) {
        QComboBox* cb = c(l.combo);
        // A blank text passes, since required combos have their own rules above. Other text must
        // match an item exactly; an unknown one would have no code and be saved as empty.
        if (!cb->currentText().trimmed().isEmpty() && cb->findText(cb->currentText(), Qt::MatchExactly) < 0)
            return erro(l.mensagem, l.pagina, cb);
    }
    // A new professional needs at least one active bond. An alteration may leave him without
    // bonds, which is also the state PodeExcluir asks for before a delete.
    if (op == kInclusao && m_ativos.isEmpty())
        return erro(QStringLiteral("Pelo menos um vínculo deve ser informado na inclusão."), 2, e("edtKuve"));
    (void)agora;
    return true;
}
