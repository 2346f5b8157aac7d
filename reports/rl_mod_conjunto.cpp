/*
 * Lays out the sheet for outpatient and hospital facilities: an identification row, then list
 * sections for installations, support services, specialised services and committees, and two
 * closing lines. Each section pairs a selection callback, which returns indexes into a list of
 * Estab, with a fill callback, which writes the row of one index into the labels. The callbacks
 * read Estab when they run, so they follow the current record though they are built once in the
 * constructor. preencheRegistro fills the identification row and prepares the closing lines in
 * m_fechamento.
 */
#include "foundation/dm_consultas.h"
#include "reports/rl_fichas_estabelecimento.h"

namespace reports {

namespace {

constexpr int kSecaoConjunto = 1001330;

// Turns a service's code into words for both service lists. An unknown or empty code gives an
// empty text, not an error.
QString caracteristica(const QString& codigo)
{
    if (codigo == QLatin1String("1"))
        return QStringLiteral("Próprio");
    if (codigo == QLatin1String("2"))
        return QStringLiteral("Terceirizado");
    if (codigo == QLatin1String("3"))
        return QStringLiteral("Próprio e Terceirizado");
    return QString();
}

}  // namespace

TfrmRlModConjunto::TfrmRlModConjunto(TdmConsultas* dm, QObject* owner)
    : FichaEstabelecimento(dm, QStringLiteral("Módulo Conjunto - Ambulatorial / Hospitalar"), kSecaoConjunto, owner)
{
    // The three domains used in preencheRegistro: hierarchy level, shift and establishment type.
    CarregaDominios({1001120, 1001130, 1001070});
    PrincipalBand->height = 14;
    DesenhoFicha d = desenho(PrincipalBand);
    d.titulo(QStringLiteral("qrlTitIdent"), QStringLiteral("IDENTIFICAÇÃO"), 0, 0, 190);
    // These labels are kept as members, so preencheRegistro writes to them directly and not by
    // name.
    m_kuve = d.caixa(QStringLiteral("qrlKuve"), QStringLiteral("KUVE"), 0, 5, 25);
    m_nome = d.caixa(QStringLiteral("qrlNomeFanta"), QStringLiteral("Nome Fantasia do Estabelecimento"), 25, 5, 100);
    m_tipo = d.caixa(QStringLiteral("qrlTipoUnidade"), QStringLiteral("TIPO DO ESTABELECIMENTO"), 125, 5, 65);

    // The installations for care, in four sections by type and subtype.
    const struct {
        // Fields in order: the stem of the section's label names, the subtitle in UTF-8, and the
        // type and subtype a row must have to be listed there.
        const char* nome;
        const char* subtitulo;
        const char* tipo;
        const char* subtipo;
    } instalacoes[] = {{"Urgencia", "Urgência/Emergência", "0", "99"},
                       {"Ambulatorio", "Ambulatório", "1", "99"},
                       {"CentroCirurgico", "Hospitalar - Centro Cirúrgico", "2", "01"},
                       {"CentroObstetrico", "Hospitalar - Centro Obstétrico", "2", "02"}};
    bool primeira = true;
    for (const auto& inst : instalacoes) {
        const QString nome = QLatin1String("qrs") + QLatin1String(inst.nome);
        // Only the first section carries the common title, so its header needs more room: topo is
        // 6 and the header 11 high, against 1 and 6 for the others.
        const double topo = primeira ? 6 : 1;
        SecaoLista* s = adicionaSecao(
            nome, topo + 5, 4.5,
            [this, t = QString::fromLatin1(inst.tipo), st = QString::fromLatin1(inst.subtipo)] {
                // Type and subtype are captured as copies. The table is local to the constructor,
                // whereas this callback runs later, for each record.
                return SelecionaInstalacoes(t, st);
            },
            {});
        DesenhoFicha c = desenho(s->band->header());
        if (primeira)
            c.titulo(nome + QStringLiteral("Titulo"), QStringLiteral("INSTALAÇÕES FÍSICAS PARA ASSISTÊNCIA"), 0, 1, 190);
        c.texto(nome + QStringLiteral("Sub"), QString::fromUtf8(inst.subtitulo), 1, topo + 0.8, 7, true);
        c.texto(nome + QStringLiteral("Qtde"), QStringLiteral("Quantidade"), 120, topo + 1, 6.5, true);
        c.texto(nome + QStringLiteral("Leitos"), QStringLiteral("Leitos/Equipos"), 155, topo + 1, 6.5, true);
        DesenhoFicha l = desenho(s->band);
        report::Label* descricao = l.valor(nome + QStringLiteral("Descricao"), 3, 0.5, 115);
        report::Label* qtde = l.valor(nome + QStringLiteral("QtdeInst"), 120, 0.5, 30);
        report::Label* leitos = l.valor(nome + QStringLiteral("NumLeitos"), 155, 0.5, 30);
        s->preenche = [this, descricao, qtde, leitos](int i) {
            // Here i is a position in the full Estab.inst_fisicas list, not in the filtered one. A
            // negative i gives an empty record and so a blank line.
            const TInstFisAssist v = i < 0 ? TInstFisAssist{} : Estab.inst_fisicas.at(i);
            descricao->text = v.descricao;
            qtde->text = v.qtde_inst;
            leitos->text = v.num_leitos;
        };
        primeira = false;
    }

    {
        SecaoLista* s = adicionaSecao(QStringLiteral("qrsSrvApoio"), 7, 4.5, [this] { return todas(Estab.srv_apoio.size()); }, {});
        desenho(s->band->header()).titulo(QStringLiteral("qrlTitSrvApoio"), QStringLiteral("SERVIÇOS DE APOIO"), 0, 1.5, 190);
        DesenhoFicha l = desenho(s->band);
        report::Label* servico = l.valor(QStringLiteral("qrlSrvApoio"), 3, 0.5, 115);
        report::Label* caract = l.valor(QStringLiteral("qrlSrvApoioCaract"), 120, 0.5, 69.5);
        s->preenche = [this, servico, caract](int i) {
            const TSrvApoio v = i < 0 ? TSrvApoio{} : Estab.srv_apoio.at(i);
            // The code is printed as a word such as "Próprio". The empty record of a blank line
            // has no code and leaves the field empty.
            servico->text = v.dsServico;
            caract->text = caracteristica(v.cod_caract);
        };
    }
    {
        // Each service takes two lines, the name at 0.5 and its characteristics at 4.3, hence a
        // row height of 8.5 where the other lists use 4.5.
        SecaoLista* s = adicionaSecao(QStringLiteral("qrsSrvEspec"), 7, 8.5,
                                      [this] { return todas(Estab.srv_especializados.size()); }, {});
        desenho(s->band->header())
            .titulo(QStringLiteral("qrlTitSrvEspec"), QStringLiteral("SERVIÇOS ESPECIALIZADOS"), 0, 1.5, 190);
        DesenhoFicha l = desenho(s->band);
        report::Label* servico = l.valor(QStringLiteral("qrlSrvEspec"), 3, 0.5, 185);
        report::Label* caract = l.valor(QStringLiteral("qrlSrvEspecCaract"), 8, 4.3, 180);
        s->preenche = [this, servico, caract](int i) {
            // A blank line is cleared explicitly, since joining two empty names would still print
            // the " / " between them.
            if (i < 0) {
                servico->text.clear();
                caract->text.clear();
                return;
            }
            const TSrvEspecializado& v = Estab.srv_especializados.at(i);
            servico->text = v.dsServico + QStringLiteral(" / ") + v.dsClass;
            caract->text = CaracteristicaServico(v);
        };
    }
    {
        SecaoLista* s = adicionaSecao(QStringLiteral("qrsComissoes"), 7, 4.5, [this] { return todas(Estab.comissoes.size()); }, {});
        desenho(s->band->header()).titulo(QStringLiteral("qrlTitComissoes"), QStringLiteral("Comissões e Outros"), 0, 1.5, 190);
        report::Label* comissao = desenho(s->band).valor(QStringLiteral("qrlComissao"), 3, 0.5, 185);
        s->preenche = [this, comissao](int i) { comissao->text = i < 0 ? QString() : Estab.comissoes.at(i).dsComissao; };
    }
    {
        // The section returns the fixed indexes 0 and 1, which are the two texts in m_fechamento,
        // and so does not depend on the record's lists. It has no title, hence a header height of
        // 0.
        SecaoLista* s = adicionaSecao(QStringLiteral("qrsFechamento"), 0, 5, [] { return QList<int>{0, 1}; }, {});
        s->fixa = true;
        report::Label* linha = desenho(s->band).valor(QStringLiteral("qrlFechamento"), 1, 1, 188.5, 7.5);
        linha->font.bold = true;
        // value() returns an empty text for an index outside the list, so a negative i needs no
        // test of its own here.
        s->preenche = [this, linha](int i) { linha->text = m_fechamento.value(i); };
    }
}

// Collects the positions of the installations whose type and subtype both match, in list order. If
// rows 0 and 2 match, the result is {0, 2}, and the fill callback uses these numbers directly on
// Estab.inst_fisicas.
QList<int> TfrmRlModConjunto::SelecionaInstalacoes(const QString& tipo, const QString& subtipo) const
{
    QList<int> fila;
    for (int i = 0; i < Estab.inst_fisicas.size(); ++i)
        if (Estab.inst_fisicas.at(i).ind_tpinst == tipo && Estab.inst_fisicas.at(i).codSubTipo == subtipo)
            fila << i;
    return fila;
}

// Builds the second line of a specialised service. Code "2" with cnpjcpf "123" and d_amb "1" gives
// "Terceirizado - KUVE Terceiro : 123 / Ambulatorial não PUV".
QString TfrmRlModConjunto::CaracteristicaServico(const TSrvEspecializado& s)
{
    QString texto = caracteristica(s.cod_caract);
    // The third party's number is added only for the codes that involve one, outsourced ("2") or
    // mixed ("3").
    if (s.cod_caract == QLatin1String("2") || s.cod_caract == QLatin1String("3"))
        texto += QStringLiteral(" - KUVE Terceiro : ") + s.cnpjcpf;
    // The four flags are independent of each other, so several parts can follow one another, in
    // this fixed order.
    if (s.d_ambpuv == QLatin1String("1"))
        texto += QStringLiteral(" / Ambulatorial PUV");
    if (s.d_amb == QLatin1String("1"))
        texto += QStringLiteral(" / Ambulatorial não PUV");
    if (s.d_hosppuv == QLatin1String("1"))
        texto += QStringLiteral(" / Hospitalar PUV");
    if (s.d_hosp == QLatin1String("1"))
        texto += QStringLiteral(" / Hospitalar não PUV");
    return texto;
}

void TfrmRlModConjunto::preencheRegistro()
{
    m_kuve->text = Estab.kuve;
    m_nome->text = Estab.nome_fanta;
    // Without an establishment the descriptions are not looked up.
    const bool dados = !Estab.unidade_id.isEmpty();
    m_tipo->text = dados ? DescricaoDominio(1001070, Estab.tp_unid_id) : QString();
    // The captions are kept even on a blank sheet, where only the descriptions are left out. The
    // order matters, as the closing section picks the lines by index 0 and 1.
    m_fechamento = {QStringLiteral("Nível de Hierarquia : ") + (dados ? DescricaoDominio(1001120, Estab.codnivhier) : QString()),
                    QStringLiteral("Turno de Atendimento: ") + (dados ? DescricaoDominio(1001130, Estab.cod_turnat) : QString())};
}

}  // namespace reports
