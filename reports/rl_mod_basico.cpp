/*
 * Draws and fills the basic-module sheet of an establishment. The constructor places named boxes,
 * tick marks and two grids at fixed positions, and preencheRegistro later finds them by those
 * names and writes the values of the current Estab. The grid cells are the link to watch:
 * celulaGrade builds their names both when drawing and when filling, from the same code tables.
 * Prepara sets the filters before the report runs.
 */
#include "reports/rl_mod_basico.h"

#include "foundation/dm_consultas.h"

namespace reports {

namespace {

constexpr int kSecaoBasica = 1001000;

// The rows and columns of the two grids of ticks.
struct Eixo {
    // Caption printed beside the row or above the column, stored as UTF-8.
    const char* rotulo;
    // Code compared with the record's value and also built into the cell's name.
    const char* codigo;
};
// The constructor draws these tables with fixed counts (4 by 2, and 7 by 4), while
// preencheRegistro walks the whole arrays. A new entry therefore needs the matching loop limit
// raised too, or the filling step asks for a cell that was never drawn.
const Eixo kNiveisGestao[] = {{"Atenção Básica", "01"},
                              {"Média Complexidade", "02"},
                              {"Internação", "03"},
                              {"Alta Complexidade", "04"}};
const Eixo kEsferas[] = {{"Estadual", "1"}, {"Municipal", "2"}};
const Eixo kAtendimentos[] = {{"Internação", "01"}, {"Atendimento Ambulatorial", "02"}, {"SADT", "03"},
                              {"Urgência/Emergência", "04"}, {"Outros", "05"},      {"Vigilância em Saúde", "06"},
                              {"Regulação", "07"}};
// The codes jump from 02 to 05, so a column's position must not be taken for its code.
const Eixo kConvenios[] = {{"PUV", "01"},
                           {"Particular", "02"},
                           {"Plano de Saúde Público", "05"},
                           {"Plano de Saúde Privado", "06"}};

// Builds the name shared by drawing and filling. For example, grid "Gestao" with level "02" and
// sphere "1" gives "qrlGestao_02_1".
QString celulaGrade(const char* grade, const Eixo& linha, const Eixo& coluna)
{
    return QStringLiteral("qrl%1_%2_%3").arg(QLatin1String(grade), QLatin1String(linha.codigo),
                                             QLatin1String(coluna.codigo));
}

// Captions hold accented letters in UTF-8. Reading them as Latin-1 would garble them, which is why
// only the plain ASCII names use QLatin1String.
QString u(const char* texto) { return QString::fromUtf8(texto); }

}  // namespace

TfrmRlModBasico::TfrmRlModBasico(TdmConsultas* dm, QObject* owner)
    : FichaEstabelecimento(dm, QStringLiteral("Módulo Básico"), kSecaoBasica, owner)
{
    // These are the five domains whose descriptions preencheRegistro looks up, so the two lists
    // have to be kept in step.
    CarregaDominios({1001010, 1001020, 1001060, 1001080, 1001090});

    // Under the header on every page: the operation, ticked by hand.
    report::Band* operacionais = PhbMBasico->addChild(8, QStringLiteral("ChbDadosOperacionais"));
    {
        // The hand-ticked marks get a field set of their own that ends with this block.
        // preencheRegistro names none of them, so they stay empty for the pen.
        CamposFicha manuais;
        DesenhoFicha d(operacionais, manuais);
        d.moldura(QStringLiteral("DadosOperacionais"), 0, 1, 190, 6.5);
        d.texto(QStringLiteral("qrlDadosOperacionais"), QStringLiteral("DADOS OPERACIONAIS"), 2, 2.4, 7.5, true);
        d.marca(QStringLiteral("qrlInclusao"), QStringLiteral("INCLUSÃO"), 70, 2.2);
        d.marca(QStringLiteral("qrlAlteracao"), QStringLiteral("ALTERAÇÃO"), 105, 2.2);
        d.marca(QStringLiteral("qrlExclusao"), QStringLiteral("EXCLUSÃO"), 140, 2.2);
    }

    report::Band* b = PrincipalBand;
    b->height = 186;
    DesenhoFicha d = desenho(b);
    // These two helpers save the string conversions on each call. They capture d by reference,
    // which holds because they are used only while the constructor runs.
    auto caixa = [&](const char* nome, const char* rotulo, double x, double y, double w) {
        d.caixa(QLatin1String(nome), u(rotulo), x, y, w);
    };
    auto marca = [&](const char* nome, const char* rotulo, double x, double y) {
        d.marca(QLatin1String(nome), u(rotulo), x, y);
    };

    d.titulo(QStringLiteral("qrlTitIdentificacao"), QStringLiteral("IDENTIFICAÇÃO"), 0, 0, 190);
    // The boxes are laid edge to edge on a width of 190. This row is 24 + 24 + 71 + 71, and a
    // change in one width means moving its neighbours to the right.
    d.moldura(QStringLiteral("PfPj"), 0, 5, 24, 8);
    marca("qrlPF", "PF", 1.5, 7);
    marca("qrlPJ", "PJ", 13, 7);
    caixa("qrlKuve", "KUVE", 24, 5, 24);
    caixa("qrlTipoUnidade", "Tipo de Estabelecimento", 48, 5, 71);
    caixa("qrlSubTipo", "Sub-Tipo de Estabelecimento", 119, 5, 71);

    // The caption is split by hand into three short lines, leaving the rest of the frame, from x
    // 18 on, for the three marks.
    d.moldura(QStringLiteral("Situacao"), 0, 13, 76, 8);
    d.texto(QStringLiteral("capSituacao1"), QStringLiteral("Identificador da"), 0.8, 13.2, 5.5);
    d.texto(QStringLiteral("capSituacao2"), QStringLiteral("Situação do"), 0.8, 15.6, 5.5);
    d.texto(QStringLiteral("capSituacao3"), QStringLiteral("Estabelecimento"), 0.8, 18.0, 5.5);
    marca("qrlIndividual", "Individual", 18, 15);
    marca("qrlMantido", "Mantido", 37, 15);
    marca("qrlTerceiros", "Terceiros", 56, 15);
    caixa("qrlRazaoSocial", "Nome Empresarial", 76, 13, 114);
    caixa("qrlNomeFanta", "Nome Fantasia", 0, 21, 190);
    caixa("qrlLogradouro", "Logradouro", 0, 29, 150);
    caixa("qrlNumero", "Número", 150, 29, 40);
    caixa("qrlComplemento", "Complemento", 0, 37, 95);
    caixa("qrlBairro", "Bairro", 95, 37, 95);
    caixa("qrlNmMunicipio", "Nome do Município", 0, 45, 150);
    caixa("qrlCep", "CEP", 150, 45, 40);
    caixa("qrlCodMunicipio", "Cód.Município", 0, 53, 40);
    caixa("qrlUF", "UF", 40, 53, 20);
    caixa("qrlRegSaude", "R.Saúde", 60, 53, 32);
    caixa("qrlMicroReg", "Microrregião", 92, 53, 32);
    caixa("qrlDistSanit", "D.Sanit.", 124, 53, 33);
    caixa("qrlDistAdmin", "Mód.Assist.", 157, 53, 33);
    caixa("qrlTelefone", "Telefone", 0, 61, 50);
    caixa("qrlFax", "FAX", 50, 61, 45);
    caixa("qrlEmail", "E-Mail", 95, 61, 95);
    caixa("qrlCnpjCpf", "CNPJ/CPF DO ESTABELECIMENTO", 0, 69, 95);
    caixa("qrlCnpjMant", "CNPJ DA MANTENEDORA", 95, 69, 95);

    d.titulo(QStringLiteral("qrlTitCaracterizacao"), QStringLiteral("CARACTERIZAÇÃO"), 0, 78, 190);
    caixa("qrlEsferaAdm", "Esfera Administrativa", 0, 83, 95);
    caixa("qrlNatOrg", "Natureza da Organização", 95, 83, 95);
    caixa("qrlAtivEnsino", "Atividade de Ensino/Pesquisa", 0, 91, 95);
    caixa("qrlRetencao", "Retenção de Tributos", 95, 91, 95);
    caixa("qrlFluxoClientela", "Fluxo da Clientela", 0, 99, 190);

    // "Gestão": levels by sphere.
    const double yGrade = 107;
    // Both grids share this top edge and a height of 37, so they end at 144, just above the shift
    // box at 145.
    d.moldura(QStringLiteral("Gestao"), 0, yGrade, 76, 37);
    d.texto(QStringLiteral("capGestao"), QStringLiteral("Gestão"), 0.8, yGrade + 0.5, 6.5, true);
    for (int c = 0; c < 2; ++c)
        d.texto(QStringLiteral("capEsfera%1").arg(c), u(kEsferas[c].rotulo), 40 + c * 18, yGrade + 5, 5.5);
    // Rows are 5 apart and start 9 below the frame's top. The last one (l = 3) lies at 107 + 9 +
    // 15 = 131, and its cell ends at 135, inside the frame.
    for (int l = 0; l < 4; ++l) {
        const double y = yGrade + 9 + l * 5;
        d.texto(QStringLiteral("capNivel%1").arg(l), u(kNiveisGestao[l].rotulo), 1, y + 0.6, 6);
        for (int c = 0; c < 2; ++c) {
            const QString nome = celulaGrade("Gestao", kNiveisGestao[l], kEsferas[c]);
            // The cells start at x 42 and 60, each 2 to the right of its column caption, and are 8
            // wide.
            d.celula(nome, 42 + c * 18, y, 8, 4);
        }
    }
    // "Atendimento Prestado": care types by agreement.
    d.moldura(QStringLiteral("Atendimento"), 76, yGrade, 114, 37);
    d.texto(QStringLiteral("capAtendimento"), QStringLiteral("Atendimento Prestado"), 76.8, yGrade + 0.5, 6.5, true);
    for (int c = 0; c < 4; ++c) {
        report::Label* l = d.texto(QStringLiteral("capConvenio%1").arg(c), u(kConvenios[c].rotulo), 110 + c * 19.5,
                                   yGrade + 2, 5);
        // Long captions such as "Plano de Saúde Privado" must wrap, so the automatic size is
        // turned off before a fixed width is set. At 16 wide and 19.5 apart, neighbouring captions
        // don't touch.
        l->autoSize = false;
        l->wordWrap = true;
        l->width = 16;
        l->height = 5;
        l->alignment = Qt::AlignHCenter;
    }
    // Seven rows have to fit the same frame, so they are only 4 apart. The last starts at 107 + 8
    // + 24 = 139 and its cell ends at 142.6, short of the frame's edge at 144.
    for (int l = 0; l < 7; ++l) {
        const double y = yGrade + 8 + l * 4;
        d.texto(QStringLiteral("capAtPrest%1").arg(l), u(kAtendimentos[l].rotulo), 77, y + 0.4, 6);
        for (int c = 0; c < 4; ++c) {
            const QString nome = celulaGrade("Atendimento", kAtendimentos[l], kConvenios[c]);
            // The fourth column starts at 114 + 58.5 = 172.5 and ends at 180.5, within the frame's
            // right edge at 190.
            d.celula(nome, 114 + c * 19.5, y, 8, 3.6);
        }
    }

    caixa("qrlTurno", "TURNO DE ATENDIMENTO", 0, 145, 190);

    d.titulo(QStringLiteral("qrlTitVinculo"), QStringLiteral("VÍNCULO COM O PUV"), 0, 154, 190);
    caixa("qrlContratoMun", "No.Contrato/Convênio - Municipal", 0, 159, 60);
    caixa("qrlDataPubMun", "Data da Publicação", 60, 159, 35);
    caixa("qrlContratoEst", "No.Contrato/Convênio - Estadual", 95, 159, 60);
    caixa("qrlDataPubEst", "Data da Publicação", 155, 159, 35);
    d.moldura(QStringLiteral("ContaCorrente"), 0, 167, 30, 8);
    d.texto(QStringLiteral("capContaCorrente"), QStringLiteral("Conta-corrente"), 1, 169.5, 6.5, true);
    caixa("qrlBanco", "Banco", 30, 167, 40);
    caixa("qrlAgencia", "Agência", 70, 167, 40);
    caixa("qrlConta", "Número", 110, 167, 80);

    d.titulo(QStringLiteral("qrlTitVigilancia"), QStringLiteral("VIGILÂNCIA SANITÁRIA"), 0, 176, 190);
    caixa("qrlAlvara", "No. do Alvará", 0, 181, 70);
    caixa("qrlDataExped", "Data de Expedição", 70, 181, 40);
    d.moldura(QStringLiteral("OrgaoExped"), 110, 181, 80, 8);
    d.texto(QStringLiteral("capOrgaoExped"), QStringLiteral("Órgão Expeditor"), 110.8, 181.3, 5.5);
    marca("qrlSES", "SES", 140, 183);
    marca("qrlSMS", "SMS", 160, 183);

}

void TfrmRlModBasico::Prepara(const QString& unidadeId, const QString& codMun, const QString& cnpjMant,
                              const QString& selecao)
{
    // The base class takes the establishment, municipality and selection line. The maintainer's
    // CNPJ is not among its arguments, so it is stored here.
    FichaEstabelecimento::Prepara(unidadeId, codMun, selecao);
    CnpjMant = cnpjMant;
}

// Returns "X" when one row of Estab.gestoes holds both the level and the sphere, and an empty text
// otherwise. A row with "02" and "1" ticks only Média Complexidade under Estadual. Level and
// sphere found in two different rows don't count, and duplicates change nothing.
QString TfrmRlModBasico::MarcaGestao(const QString& nivel, const QString& esfera) const
{
    for (const TGestao& g : Estab.gestoes)
        if (g.cod_prog == nivel && g.ind_estmun == esfera)
            return QStringLiteral("X");
    return QString();
}

// Works like MarcaGestao, on Estab.atendimentos: care type and agreement must match in the same
// row. A row with "04" and "05" ticks Urgência/Emergência under Plano de Saúde Público.
QString TfrmRlModBasico::MarcaAtendimento(const QString& atendimento, const QString& convenio) const
{
    for (const TAtendimentoPrestado& a : Estab.atendimentos)
        if (a.codatprest == atendimento && a.cod_conven == convenio)
            return QStringLiteral("X");
    return QString();
}

void TfrmRlModBasico::preencheRegistro()
{
    // Without this return the blank form would show stray separators, such as the " - " of the
    // establishment type, and lookups would run on empty codes.
    if (Estab.unidade_id.isEmpty())
        return;  // the blank sheet
    const TEstabelecimento& e = Estab;
    const QString x = QStringLiteral("X");
    // "1" ticks PF and "3" ticks PJ. Another value leaves both empty.
    poe("qrlPF", e.pfpj_ind == QLatin1String("1") ? x : QString());
    poe("qrlPJ", e.pfpj_ind == QLatin1String("3") ? x : QString());
    poe("qrlKuve", e.kuve);
    poe("qrlTipoUnidade", e.tp_unid_id + QStringLiteral(" - ") + dm()->BuscaDescTipoUnidade(e.tp_unid_id));
    // The form has room for one subtype, so only the first is shown. The test is needed because
    // first() must not be called on an empty list.
    if (!e.subtipos.isEmpty())
        poe("qrlSubTipo", e.subtipos.first().cd_subtipo + QStringLiteral(" - ") + e.subtipos.first().ds_subtipo);
    // Individual and Mantido come from the same field and exclude each other, while Terceiros has
    // its own flag and can be ticked beside either.
    poe("qrlIndividual", e.nivel_dep == QLatin1String("1") ? x : QString());
    poe("qrlMantido", e.nivel_dep == QLatin1String("3") ? x : QString());
    poe("qrlTerceiros", e.d_tercvur == QLatin1String("1") ? x : QString());
    poe("qrlRazaoSocial", e.r_social);
    poe("qrlNomeFanta", e.nome_fanta);
    poe("qrlLogradouro", e.logradouro);
    poe("qrlNumero", e.numero);
    poe("qrlComplemento", e.complement);
    poe("qrlBairro", e.bairro);
    // The municipality's name, code and state are those of the managing municipality in the
    // record.
    poe("qrlNmMunicipio", e.NmMunicipioGestor);
    poe("qrlCep", e.cod_cep);
    poe("qrlCodMunicipio", e.codmungest);
    poe("qrlUF", e.sigestgest);
    poe("qrlRegSaude", e.reg_saude);
    poe("qrlMicroReg", e.micro_reg);
    poe("qrlDistSanit", e.dist_sanit);
    poe("qrlDistAdmin", e.dist_admin);
    poe("qrlTelefone", e.telefone);
    poe("qrlFax", e.fax);
    poe("qrlEmail", e.e_mail);
    // One box serves both documents. The field that ticks PF or PJ also decides between CPF and
    // CNPJ, and a value that ticks neither leaves this box empty.
    poe("qrlCnpjCpf", e.pfpj_ind == QLatin1String("1")   ? e.cpf
                      : e.pfpj_ind == QLatin1String("3") ? e.cnpj
                                                         : QString());
    poe("qrlCnpjMant", e.cnpj_mant);

    // Codes are printed as descriptions. Each domain number belongs to one field, so the number
    // and the field have to be changed together.
    poe("qrlEsferaAdm", DescricaoDominio(1001010, e.cod_esfadm));
    poe("qrlNatOrg", DescricaoDominio(1001090, e.cod_natorg));
    poe("qrlAtivEnsino", DescricaoDominio(1001020, e.cod_ativ));
    poe("qrlRetencao", DescricaoDominio(1001080, e.reten_trib));
    poe("qrlFluxoClientela", DescricaoDominio(1001060, e.cod_client));
    // Every cell is written, with "X" or with an empty text, so a tick from the previous
    // establishment can't remain. The cell names come from the same celulaGrade calls as in the
    // constructor.
    for (const Eixo& l : kNiveisGestao)
        for (const Eixo& c : kEsferas)
            campo(celulaGrade("Gestao", l, c))->text =
                MarcaGestao(QLatin1String(l.codigo), QLatin1String(c.codigo));
    for (const Eixo& l : kAtendimentos)
        for (const Eixo& c : kConvenios)
            campo(celulaGrade("Atendimento", l, c))->text =
                MarcaAtendimento(QLatin1String(l.codigo), QLatin1String(c.codigo));

    // The shift is looked up through the data module, not through the domains loaded in the
    // constructor, and is printed as code, hyphen and description.
    poe("qrlTurno", e.cod_turnat + QStringLiteral("-") + dm()->BuscaDescTurno(e.cod_turnat));
    // Only the first bank account is printed. The test keeps first() away from an empty list.
    if (!e.contas_correntes.isEmpty()) {
        poe("qrlBanco", e.contas_correntes.first().cod_banco);
        poe("qrlAgencia", e.contas_correntes.first().num_agenc);
        poe("qrlConta", e.contas_correntes.first().conta_cc);
    }
    poe("qrlAlvara", e.num_alvara);
    poe("qrlDataExped", e.data_exped);
    // The issuing body is a single code: "1" ticks SES, "2" ticks SMS, and other values tick
    // neither.
    poe("qrlSES", e.ind_orgexp == QLatin1String("1") ? x : QString());
    poe("qrlSMS", e.ind_orgexp == QLatin1String("2") ? x : QString());
}

}  // namespace reports
