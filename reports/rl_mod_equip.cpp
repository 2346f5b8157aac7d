/*
 * Lists an establishment's equipment in eight sections, one per equipment group, followed by its
 * selective waste collection. The constructor builds the sections once. Their callbacks then
 * select and print rows from the current Estab, with SelecionaEquipamentos giving the positions
 * that belong to a group. The identification row is filled separately in preencheRegistro.
 */
#include "reports/rl_fichas_estabelecimento.h"

namespace reports {

namespace {
constexpr int kSecaoEquipamentos = 1001250;
}

TfrmRlModEquip::TfrmRlModEquip(TdmConsultas* dm, QObject* owner)
    : FichaEstabelecimento(dm, QStringLiteral("Módulo Conjunto - Ambulatorial/Hospitalar - Equipamentos"),
                           kSecaoEquipamentos, owner)
{
    PrincipalBand->height = 14;
    // Draws the identification row and sets m_kuve and m_nome, which preencheRegistro writes to.
    montaIdentificacao(PrincipalBand, 0, m_kuve, m_nome);
    // The order is binding: the position plus one is the group code used to select the equipment.
    const char* grupos[] = {"1-Equipamentos de Diagnóstico por Imagem", "2-Equipamentos de Infra-Estrutura",
                            "3-Equipamentos por Métodos Ópticos",       "4-Equipamentos por Métodos Gráficos",
                            "5-Equipamentos para Manutenção da Vida",   "6-Outros Equipamentos",
                            "7-Equipamentos de Odontologia",            "8-Equipamentos de Audiologia"};
    for (int g = 0; g < 8; ++g) {
        // For g = 2 the code is "3", the section is "qrsGrupo3", and it lists the equipment whose
        // codTpEquip is "3".
        const QString grupo = QString::number(g + 1);
        const QString nome = QStringLiteral("qrsGrupo") + grupo;
        // The first header also holds the title, so it is 11 high and the others 6.
        const double topo = g == 0 ? 6 : 1;
        // The group code is captured as a copy, because the callback runs long after this loop has
        // ended.
        SecaoLista* s = adicionaSecao(nome, topo + 5, 4.5, [this, grupo] { return SelecionaEquipamentos(grupo); }, {});
        DesenhoFicha c = desenho(s->band->header());
        if (g == 0)
            c.titulo(nome + QStringLiteral("Titulo"), QStringLiteral("INSTALAÇÕES FÍSICAS PARA ASSISTÊNCIA"), 0, 1, 190);
        c.texto(nome + QStringLiteral("Sub"), QString::fromUtf8(grupos[g]), 1, topo + 0.8, 7, true);
        c.texto(nome + QStringLiteral("Exist"), QStringLiteral("Quantidade Existente"), 115, topo + 1, 6.5, true);
        c.texto(nome + QStringLiteral("Uso"), QStringLiteral("Quantidade em uso"), 145, topo + 1, 6.5, true);
        DesenhoFicha l = desenho(s->band);
        report::Label* descricao = l.valor(nome + QStringLiteral("Descricao"), 3, 0.5, 110);
        report::Label* exist = l.valor(nome + QStringLiteral("QtdeExist"), 115, 0.5, 28);
        report::Label* uso = l.valor(nome + QStringLiteral("QtdeUso"), 145, 0.5, 28);
        // This column has no caption. The word "PUV" itself appears in the row when ind_puv is
        // "1".
        report::Label* puv = l.valor(nome + QStringLiteral("Puv"), 175, 0.5, 14.5);
        s->preenche = [this, descricao, exist, uso, puv](int i) {
            // The index refers to the whole equipment list, and a negative one prints a blank
            // line.
            const TEquipamento v = i < 0 ? TEquipamento{} : Estab.equipamentos.at(i);
            descricao->text = v.dsEquipamento;
            exist->text = v.qtde_exist;
            uso->text = v.qtde_uso;
            puv->text = v.ind_puv == QLatin1String("1") ? QStringLiteral("PUV") : QString();
        };
    }
    SecaoLista* s = adicionaSecao(QStringLiteral("qrsRejeitos"), 7, 4.5, [this] { return todas(Estab.rejeitos.size()); }, {});
    desenho(s->band->header())
        .titulo(QStringLiteral("qrlTitRejeitos"), QStringLiteral("Coleta Seletiva de Rejeitos / Resíduos"), 0, 1.5, 190);
    report::Label* rejeito = desenho(s->band).valor(QStringLiteral("qrlRejeito"), 3, 0.5, 185);
    s->preenche = [this, rejeito](int i) { rejeito->text = i < 0 ? QString() : Estab.rejeitos.at(i).dsRejeito; };
}

// Returns positions in Estab.equipamentos, in list order. A code outside "1" to "8" matches no
// group, so such equipment is not listed.
QList<int> TfrmRlModEquip::SelecionaEquipamentos(const QString& grupo) const
{
    QList<int> fila;
    for (int i = 0; i < Estab.equipamentos.size(); ++i)
        if (Estab.equipamentos.at(i).codTpEquip == grupo)
            fila << i;
    return fila;
}

void TfrmRlModEquip::preencheRegistro()
{
    m_kuve->text = Estab.kuve;
    m_nome->text = Estab.nome_fanta;
}

}  // namespace reports
