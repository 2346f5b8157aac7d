/*
 * Prints one registration sheet per maintainer, with its identification boxes and a list of the
 * establishments it maintains. Prepara stores the filters that abreDados opens the query with, and
 * proximo loads the next maintainer into m_mant. Both preencheRegistro and the list section work
 * from m_mant, so proximo has to run before them. The list section reads its establishments into
 * m_mantidos, and its fill callback then picks rows from there by index.
 */
#include "foundation/dm_consultas.h"
#include "reports/rl_fichas_cadastro.h"

namespace reports {

namespace {
constexpr int kSecaoLinhaPrincipal = 1003000;  // the main row only
}

TfrmRlMantenedoras::TfrmRlMantenedoras(TdmConsultas* dm, QObject* owner)
    : FichaCadastro(dm, QStringLiteral("Módulo Mantenedora"), owner)
{
    // Each entry gives name, caption, x, y and width. The widths in a row add up to 190, for
    // example 80 + 70 + 40 at y 21, and rows step by 8. The names must match those used in
    // preencheRegistro.
    report::Band* b = PrincipalBand;
    DesenhoFicha d = desenho(b);
    d.titulo(QStringLiteral("qrlTitIdent"), QStringLiteral("IDENTIFICAÇÃO"), 0, 0, 190);
    static const PosicaoCaixa caixas[] = {
        {"qrlRazaoSocial", "Nome Empresarial", 0, 5, 140}, {"qrlCnpj", "Número", 140, 5, 50},
        {"qrlLogradouro", "Logradouro", 0, 13, 150},       {"qrlNumero", "Número", 150, 13, 40},
        {"qrlComplemento", "Complemento", 0, 21, 80},      {"qrlBairro", "Bairro", 80, 21, 70},
        {"qrlCep", "CEP", 150, 21, 40},                    {"qrlNmMunicipio", "Nome do Município", 0, 29, 100},
        {"qrlRegiao", "Região de Saúde", 100, 29, 40},     {"qrlTelefone", "Telefone", 140, 29, 50},
        {"qrlBanco", "Banco", 0, 37, 60},                  {"qrlAgencia", "Agência", 60, 37, 60},
        {"qrlConta", "Conta-corrente", 120, 37, 70},
    };
    d.caixas(caixas);
    b->height = 46;

    // The section starts without callbacks. They are set below, because the fill callback needs
    // labels that can only be drawn once the section's band exists.
    SecaoLista* s = adicionaSecao(QStringLiteral("qrsMantidos"), 11, 4.5, {}, {});
    s->seleciona = [this] {
        // The maintained establishments: main rows only, read inside the
        // maintainer cursor's transaction.
        m_mantidos.clear();
        // Inside this lambda a plain dm would name the constructor's parameter, which is not
        // captured, so the method is reached through this. The list was cleared first, so a failed
        // opening gives an empty list and not the previous maintainer's rows.
        if (this->dm() && this->dm()->AbreEstabsDaMantenedora(m_mant.cnpj_mant)) {
            for (;;) {
                TEstabelecimento e;
                this->dm()->ProximoEstabelecimento(kSecaoLinhaPrincipal, false, e);
                // An empty unidade_id marks the end of the rows. Since e is declared inside the
                // loop, each read starts from a blank record.
                if (e.unidade_id.isEmpty())
                    break;
                m_mantidos.append(e);
            }
        }
        return todas(m_mantidos.size());
    };
    DesenhoFicha c = desenho(s->band->header());
    c.titulo(QStringLiteral("qrlTitMantidos"), QStringLiteral("MANTIDOS"), 0, 1, 190);
    c.texto(QStringLiteral("capNomeFanta"), QStringLiteral("Nome fantasia"), 1, 7, 6.5, true);
    c.texto(QStringLiteral("capKuve"), QStringLiteral("KUVE"), 70, 7, 6.5, true);
    c.texto(QStringLiteral("capEndereco"), QStringLiteral("Endereço"), 88, 7, 6.5, true);
    c.texto(QStringLiteral("capTelefone"), QStringLiteral("Telefone"), 165, 7, 6.5, true);
    DesenhoFicha l = desenho(s->band);
    report::Label* nome = l.valor(QStringLiteral("qrlMantNome"), 1, 0.5, 68);
    report::Label* kuve = l.valor(QStringLiteral("qrlMantKuve"), 70, 0.5, 17);
    report::Label* endereco = l.valor(QStringLiteral("qrlMantEndereco"), 88, 0.5, 76);
    report::Label* telefone = l.valor(QStringLiteral("qrlMantTelefone"), 165, 0.5, 24.5);
    s->preenche = [this, nome, kuve, endereco, telefone](int i) {
        // A negative index stands for a blank line and gets an empty record.
        const TEstabelecimento e = i < 0 ? TEstabelecimento{} : m_mantidos.at(i);
        nome->text = e.nome_fanta;
        kuve->text = e.kuve;
        // The blank case is handled apart, as the separators would otherwise leave four spaces in
        // the field. A filled line reads like "Rua A  10  Centro".
        endereco->text = i < 0 ? QString() : e.logradouro + QStringLiteral("  ") + e.numero + QStringLiteral("  ") + e.bairro;
        telefone->text = e.telefone;
    };
}

void TfrmRlMantenedoras::Prepara(const QString& cnpjMant, const QString& unidadeId, const QString& codMun,
                                 const QString& selecao)
{
    m_cnpj = cnpjMant;
    m_unidadeId = unidadeId;
    m_codMun = codMun;
    // The selection line names just the first filter that is set, in the order maintainer,
    // establishment, municipality. With both a CNPJ and a municipality given it says "Mantenedora
    // : ", though all three values still go to the query.
    if (!cnpjMant.isEmpty())
        qrlInfoAdicional->text = QStringLiteral("Mantenedora : ") + selecao;
    else if (!unidadeId.isEmpty())
        qrlInfoAdicional->text = QStringLiteral("Estab : ") + selecao;
    else if (!codMun.isEmpty())
        qrlInfoAdicional->text = QStringLiteral("Município : ") + selecao;
    else
        qrlInfoAdicional->text.clear();
}

bool TfrmRlMantenedoras::abreDados()
{
    return dm()->AbreRlMantenedoras(m_cnpj, m_unidadeId, m_codMun);
}

// Moves the cursor one maintainer on. An empty cnpj_mant after the read means there are no more
// records.
bool TfrmRlMantenedoras::proximo()
{
    dm()->ProximaMantenedora(m_mant);
    return !m_mant.cnpj_mant.isEmpty();
}

void TfrmRlMantenedoras::preencheRegistro()
{
    const TMantenedora& m = m_mant;
    poe("qrlRazaoSocial", m.r_social);
    poe("qrlCnpj", m.cnpj_mant);
    poe("qrlLogradouro", m.logradouro);
    poe("qrlNumero", m.numero);
    poe("qrlComplemento", m.complement);
    poe("qrlBairro", m.bairro);
    poe("qrlCep", m.cod_cep);
    poe("qrlNmMunicipio", m.Nome_Mun);
    poe("qrlRegiao", m.reg);
    poe("qrlTelefone", m.telefone);
    poe("qrlBanco", m.cod_banco);
    poe("qrlAgencia", m.num_agenc);
    poe("qrlConta", m.conta_cc);
}

}  // namespace reports
