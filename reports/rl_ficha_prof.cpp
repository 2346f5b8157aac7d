/*
 * Lays out and fills one sheet for each professional: fixed boxes of personal, document, residence
 * and bank data, then a section with one block per bond. The constructor places the boxes from
 * tables of names and positions, and the filling code later addresses them by those same names.
 * For a run, Prepara stores the filters, abreDados opens the query with them, and proximo loads
 * one professional at a time into m_prof, which both preencheRegistro and the bond callback read.
 * A count of printed bonds links the two: it restarts with each professional and decides whether
 * the next one begins a new page.
 */
#include "foundation/dm_consultas.h"
#include "reports/rl_fichas_cadastro.h"

namespace reports {

namespace {

// The boxes of the professional band.
const PosicaoCaixa kCaixas[] = {
    {"qrlNome", "Nome do Profissional", 0, 5, 190},
    {"qrlPis", "PIS / PASEP", 0, 13, 60},
    {"qrlCpf", "CPF", 60, 13, 60},
    {"qrlJux", "Cód.JUX", 120, 13, 70},
    {"qrlMae", "Nome da Mãe", 0, 21, 95},
    {"qrlPai", "Nome do Pai", 95, 21, 95},
    {"qrlNasc", "Data de Nascimento", 0, 29, 35},
    {"qrlMunNasc", "Município de Nascimento", 35, 29, 90},
    {"qrlUfNasc", "UF", 125, 29, 15},
    {"qrlRaca", "Raça / Cor", 140, 29, 50},
    {"qrlCertidao", "Certidão Tipo", 0, 37, 50},
    {"qrlCartorio", "Nome do Cartório", 50, 37, 140},
    {"qrlLivro", "Livro", 0, 45, 25},
    {"qrlFolha", "Fls", 25, 45, 20},
    {"qrlTermo", "Termo", 45, 45, 25},
    {"qrlDataEmiss", "Data de Emissão", 70, 45, 35},
    {"qrlIdent", "No.Identidade", 105, 45, 85},
    {"qrlUfIdent", "UF", 0, 53, 15},
    {"qrlOrgaoEmis", "Órgão Emissor", 15, 53, 140},
    {"qrlDtIdent", "Data de Emissão", 155, 53, 35},
    {"qrlNacionalidade", "Nacionalidade", 0, 61, 40},
    {"qrlPais", "País de Origem", 40, 61, 60},
    {"qrlDtEntrada", "Data de Entrada", 100, 61, 30},
    {"qrlDtNatur", "Data de Naturalização", 130, 61, 30},
    {"qrlPortaria", "No. da Portaria", 160, 61, 30},
    {"qrlTitulo", "Título de Eleitor", 0, 69, 90},
    {"qrlZona", "Zona", 90, 69, 50},
    {"qrlSecao", "Seção", 140, 69, 50},
    {"qrlCtps", "CTPS Número", 0, 77, 60},
    {"qrlSerie", "Série", 60, 77, 40},
    {"qrlUfCtps", "UF", 100, 77, 20},
    {"qrlDtCtps", "Data de Emissão", 120, 77, 35},
    {"qrlSitFam", "Sit.Familiar / Conjugal", 0, 85, 95},
    {"qrlEscolaridade", "Escolaridade", 95, 93, 95},
    {"qrlTipoLogr", "Tipo Logradouro", 0, 107, 50},
    {"qrlLogradouro", "Logradouro", 50, 107, 140},
    {"qrlNumero", "Número", 0, 115, 30},
    {"qrlComplemento", "Complemento", 30, 115, 80},
    {"qrlBairro", "Bairro / Distrito", 110, 115, 80},
    {"qrlMunRes", "Município de Residência", 0, 123, 95},
    {"qrlCodMunRes", "Código", 95, 123, 30},
    {"qrlUfRes", "UF", 125, 123, 20},
    {"qrlCep", "CEP", 145, 123, 45},
    {"qrlTelefone", "Telefone", 0, 131, 60},
    {"qrlEmail", "E-mail", 60, 131, 130},
    {"qrlBanco", "Banco", 30, 139, 50},
    {"qrlAgencia", "Agência", 80, 139, 50},
    {"qrlConta", "Número", 130, 139, 60},
};

}  // namespace

TfrmRlFichaProf::TfrmRlFichaProf(TdmConsultas* dm, QObject* owner)
    : FichaCadastro(dm, QStringLiteral("Módulo Conjunto - Ambulatorial/Hospitalar - Identificação do Profissional"), owner)
{
    // These seven lists are the ones preencheRegistro translates codes with through
    // DescricaoDominio; keep the two sets in step when a coded field is added.
    CarregaDominios({1002020, 1002030, 1002050, 1002060, 1002070, 1002080, 1002090});
    report::Band* b = PrincipalBand;
    DesenhoFicha d = desenho(b);
    d.titulo(QStringLiteral("qrlTitDados"), QStringLiteral("DADOS DO PROFISSIONAL"), 0, 0, 190);
    // Each entry gives name, caption, x, y and width. Boxes in a row touch each other: PIS spans
    // 0-60, CPF 60-120 and the next 120-190, so widening one means moving its neighbours. Some
    // rows stop short or start late on purpose, for the frames drawn by hand below.
    d.caixas(kCaixas);
    // Draws a frame with a small caption and a row of tick boxes, which the box table cannot
    // express. Names are plain ASCII and go through QLatin1String, while captions carry accents
    // and need fromUtf8.
    auto marcas = [&](const char* caixa, const char* rotulo, double x, double y, double w,
                      std::initializer_list<std::pair<const char*, const char*>> itens) {
        d.moldura(QLatin1String(caixa), x, y, w, 8);
        d.texto(QLatin1String("cap") + QLatin1String(caixa), QString::fromUtf8(rotulo), x + 0.8, y + 0.3, 5.5);
        // Ticks start 3 inside the frame and are 18 apart: the frame at x = 155 puts M at 158 and
        // F at 176, inside its right edge of 190. A third item there would land at 194, outside
        // it.
        double xi = x + 3;
        for (const auto& [nome, item] : itens) {
            d.marca(QLatin1String(nome), QString::fromUtf8(item), xi, y + 3.4);
            xi += 18;
        }
    };
    // Fills the end of the CTPS row, whose last table box ends at 120 + 35 = 155.
    marcas("Sexo", "Sexo", 155, 77, 35, {{"qrlSexoM", "M"}, {"qrlSexoF", "F"}});
    marcas("Escola", "Frequenta Escola ?", 95, 85, 95, {{"qrlEscolaSim", "Sim"}, {"qrlEscolaNao", "Não"}});
    d.titulo(QStringLiteral("qrlTitResidencia"), QStringLiteral("Dados Residenciais"), 0, 102, 190);
    // Takes the first 30 of the bank row; the bank, agency and account boxes continue from x = 30.
    d.moldura(QStringLiteral("Conta"), 0, 139, 30, 8);
    d.texto(QStringLiteral("capConta"), QStringLiteral("CONTA-CORRENTE"), 1, 141.5, 6.5, true);
    // The last row starts at 139 and its frame is 8 high, so it ends at 147, just inside the band.
    // Adding a row means raising this height too.
    b->height = 148;

    // The rows are asked for through a lambda because m_prof is still empty while the constructor
    // runs; the count has to come from the professional loaded at printing time.
    SecaoLista* s = adicionaSecao(QStringLiteral("qrsVinculos"), 7, 17, [this] { return todas(m_prof.vinculos.size()); }, {});
    s->band->printIfEmpty = false;
    desenho(s->band->header()).titulo(QStringLiteral("qrlTitVinculos"), QStringLiteral("DADOS PROFISSIONAIS"), 0, 1.5, 190);
    DesenhoFicha l = desenho(s->band);
    static const PosicaoCaixa vinculo[] = {
        {"qrlVincEstab", "Nome fantasia do Estabelecimento", 0, 0, 120},
        {"qrlVincCbo", "CBO/Especialidade", 120, 0, 70},
        {"qrlVincPuv", "Atend.PUV", 0, 8, 18},
        {"qrlVincEmp", "C/Vínc.", 18, 8, 15},
        {"qrlVincAut", "Autônomo", 33, 8, 17},
        {"qrlVincAmb", "Carga Horária Semanal: Amb.", 50, 8, 30},
        {"qrlVincHosp", "Hosp", 80, 8, 12},
        {"qrlVincOutr", "Outros", 92, 8, 12},
        {"qrlVincReg", "Registro no Conselho de Classe", 104, 8, 36},
        {"qrlVincOrgao", "Órgão Emissor", 140, 8, 40},
        {"qrlVincUf", "UF", 180, 8, 10},
    };
    l.caixas(vinculo);
    // Fills one bond block. A negative index stands for a block without a bond: it takes an empty
    // record, so the boxes are overwritten with blanks instead of keeping the text of an earlier
    // bond.
    s->preenche = [this](int i) {
        const TVinculoProf v = i < 0 ? TVinculoProf{} : m_prof.vinculos.at(i);
        // "<code>-<trade name>"; an establishment the register has not given
        // a code yet shows its trade name alone.
        QString estab = v.NmFantasia.startsWith(QLatin1Char('-')) ? v.NmFantasia.mid(1) : v.NmFantasia;
        // The id is cut to seven characters from index 6, so "1234567654321" is looked up as
        // "7654321". The call is written this->dm() because the constructor's parameter dm hides
        // the member function of that name.
        if (i >= 0 && this->dm() && this->dm()->EstabDesabilitado(v.unidade_id.mid(6, 7)))
            estab += QStringLiteral("       (ESTABELECIMENTO DESATIVADO)");
        poe("qrlVincEstab", estab);
        poe("qrlVincCbo", v.DsCbo);
        // An unanswered flag stays blank, so it can be told apart from a no; "S" or "s" gives
        // "sim" and other text gives "não".
        poe("qrlVincPuv", v.tp_puv_nao_puv.isEmpty()                                  ? QString()
                          : v.tp_puv_nao_puv.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0 ? QStringLiteral("sim")
                                                                                       : QStringLiteral("não"));
        // Only the first two characters choose the box: "010203" counts as "01" and marks the
        // employment box, "02..." marks the self-employed one, and other categories leave both
        // blank.
        const QString categoria = v.ind_vinc.left(2);
        poe("qrlVincEmp", categoria == QLatin1String("01") ? QStringLiteral("sim") : QString());
        poe("qrlVincAut", categoria == QLatin1String("02") ? QStringLiteral("sim") : QString());
        poe("qrlVincAmb", v.cg_horaamb);
        poe("qrlVincHosp", v.cghorahosp);
        poe("qrlVincOutr", v.cghoraoutr);
        poe("qrlVincReg", v.n_registro);
        poe("qrlVincOrgao", v.DsOrgaoEmiss);
        poe("qrlVincUf", QString());
        // A block without a bond must not count, or it would affect the page break.
        if (i >= 0) {
            // A professional after two or more bond lines starts on a page of his own.
            ++m_vinculosImpressos;
            // The current professional's main band is already out, so this acts on the next one:
            // after the first bond 1 > 1 is false, after the second 2 > 1 is true.
            PrincipalBand->forceNewPage = m_vinculosImpressos > 1;
        }
    };
}

void TfrmRlFichaProf::Prepara(const QString& unidadeId, const QString& codMun, const QString& cpf,
                              const QString& profId, const QString& situacao, const QString& selecao)
{
    m_unidadeId = unidadeId;
    m_codMun = codMun;
    m_cpf = cpf;
    m_profId = profId;
    m_situacao = situacao;
    // The selection text is only printed; it does not take part in the query.
    qrlInfoAdicional->text = selecao;
}

bool TfrmRlFichaProf::abreDados()
{
    // Clears the break that the last professional of an earlier run may have left, which would
    // otherwise push the first sheet onto a new page.
    PrincipalBand->forceNewPage = false;
    return dm()->AbreProfissionaisRl(m_unidadeId, m_codMun, m_cpf, m_profId, m_situacao);
}

bool TfrmRlFichaProf::proximo()
{
    return dm()->ProximoProfissionalRl(m_unidadeId, m_prof);
}

// Boxes are addressed by name strings the compiler cannot check, so renaming one in the
// constructor's tables means renaming it here as well.
void TfrmRlFichaProf::preencheRegistro()
{
    // Reset before the early return, so that the blank sheet also starts from zero.
    m_vinculosImpressos = 0;
    if (m_prof.prof_id.isEmpty())
        return;  // the blank sheet
    const TProfissional& p = m_prof;
    const QString x = QStringLiteral("X");
    poe("qrlNome", p.nome_prof);
    poe("qrlPis", p.pispasep);
    poe("qrlCpf", p.cpf_prof);
    poe("qrlJux", p.cod_jux);
    poe("qrlMae", p.nome_mae);
    poe("qrlPai", p.nome_pai);
    poe("qrlNasc", p.data_nasc);
    // Municipalities are read inside the professional cursor's transaction.
    TMunicipio nascimento;
    // The boxes are written only when the municipality is found, as code and name joined by a
    // hyphen.
    if (dm()->LeMunicipio(p.cod_mun, true, nascimento)) {
        poe("qrlMunNasc", nascimento.cod_mun + QStringLiteral("-") + nascimento.nome_mun);
        poe("qrlUfNasc", nascimento.uf);
    }
    // Two ticks share one field; a value other than "M" or "F" leaves both empty.
    poe("qrlSexoM", p.sexo == QLatin1String("M") ? x : QString());
    poe("qrlSexoF", p.sexo == QLatin1String("F") ? x : QString());
    poe("qrlRaca", DescricaoDominio(1002050, p.cd_raca));
    poe("qrlCertidao", DescricaoDominio(1002020, p.cod_certid));
    poe("qrlCartorio", p.nome_carto);
    poe("qrlLivro", p.num_livro);
    poe("qrlFolha", p.num_folha);
    poe("qrlTermo", p.num_termo);
    poe("qrlDataEmiss", p.data_emiss);
    poe("qrlIdent", p.num_ident);
    poe("qrlUfIdent", p.sigla_est);
    poe("qrlOrgaoEmis", DescricaoDominio(1002030, p.codorgemis));
    poe("qrlDtIdent", p.dtemiident);
    poe("qrlNacionalidade", p.ind_nacio == QLatin1String("1")   ? QStringLiteral("Brasileira")
                            : p.ind_nacio == QLatin1String("2") ? QStringLiteral("Estrangeira")
                                                                : QString());
    poe("qrlPais", DescricaoDominio(1002060, p.cd_pais));
    poe("qrlDtEntrada", p.data_entra);
    poe("qrlDtNatur", p.dt_natur);
    poe("qrlPortaria", p.portaria);
    poe("qrlTitulo", p.tit_eleit);
    poe("qrlZona", p.zona);
    poe("qrlSecao", p.secao);
    poe("qrlCtps", p.ctps_numer);
    poe("qrlSerie", p.serie);
    poe("qrlUfCtps", p.sigestctps);
    poe("qrlDtCtps", p.dtemisctps);
    poe("qrlSitFam", DescricaoDominio(1002080, p.cd_sit_fam));
    poe("qrlEscolaSim", p.fr_escolar == QLatin1String("S") ? x : QString());
    poe("qrlEscolaNao", p.fr_escolar == QLatin1String("N") ? x : QString());
    poe("qrlEscolaridade", DescricaoDominio(1002070, p.codescolar));
    poe("qrlTipoLogr", DescricaoDominio(1002090, p.cd_tp_logr));
    poe("qrlLogradouro", p.logradouro);
    poe("qrlNumero", p.numero);
    poe("qrlComplemento", p.complement);
    poe("qrlBairro", p.bairrodist);
    // A record of its own, so that a failed lookup here cannot print the birth municipality as the
    // residence.
    TMunicipio residencia;
    if (dm()->LeMunicipio(p.cod_mun_res, true, residencia)) {
        poe("qrlMunRes", residencia.cod_mun + QStringLiteral("-") + residencia.nome_mun);
        poe("qrlCodMunRes", residencia.cod_mun);
        poe("qrlUfRes", residencia.uf);
    }
    poe("qrlCep", p.cod_cep);
    poe("qrlTelefone", p.telefone);
    poe("qrlBanco", p.cod_banco);
    poe("qrlAgencia", p.num_agenc);
    poe("qrlConta", p.conta_cc);
}

}  // namespace reports
