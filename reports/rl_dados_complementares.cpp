#include "reports/rl_fichas_estabelecimento.h"

namespace reports {

namespace {

constexpr double kLargura = 190;
constexpr double kAltura = 8;

// Lays boxes out in rows; answers the height used.
double dispoe(DesenhoFicha& d, const QString& prefixo, double y0, const auto& caixas, QList<report::Label*>& valores)
{
    double x = 0, y = y0;
    int n = 0;
    for (const auto& c : caixas) {
        const QString nome = prefixo + QString::number(n++);
        if (!c.valor) {
            if (x > 0) {
                x = 0;
                y += kAltura;
            }
            d.titulo(nome, QString::fromUtf8(c.rotulo), 0, y + 0.5, kLargura);
            y += 6;
            valores << nullptr;
            continue;
        }
        if (x + c.w > kLargura + 0.01) {
            x = 0;
            y += kAltura;
        }
        if (c.marca) {
            d.moldura(nome + QStringLiteral("Moldura"), x, y, c.w, kAltura);
            valores << d.marca(nome, QString::fromUtf8(c.rotulo), x + 1.5, y + 2);
        } else {
            valores << d.caixa(nome, QString::fromUtf8(c.rotulo), x, y, c.w);
        }
        x += c.w;
    }
    return (x > 0 ? y + kAltura : y) - y0;
}

}  // namespace

FichaComplementar::FichaComplementar(TdmConsultas* dm, const QString& titulo, int secao, const QList<Caixa>& caixas,
                                     const QString& tituloServicos,
                                     QList<TSrvReferenciado> TEstabelecimento::*servicos,
                                     const QList<Caixa>& responsaveis, QObject* owner)
    : FichaEstabelecimento(dm, titulo, secao, owner), m_caixas(caixas), m_responsaveis(responsaveis), m_servicos(servicos)
{
    montaIdentificacao(PrincipalBand, 0, m_kuve, m_nome);
    DesenhoFicha d = desenho(PrincipalBand);
    double y = 15;
    y += dispoe(d, QStringLiteral("qrlCaract"), y, m_caixas, m_valoresCaixas);
    d.titulo(QStringLiteral("qrlTitServicos"), tituloServicos, 0, y + 1, kLargura);
    PrincipalBand->height = y + 6.5;

    SecaoLista* s = adicionaSecao(QStringLiteral("qrsServicos"), 0, 9,
                                  [this] { return todas((Estab.*m_servicos).size()); }, {});
    DesenhoFicha l = desenho(s->band);
    report::Label* servico = l.valor(QStringLiteral("qrlDsServico"), 1, 0.5, 70);
    report::Label* razao = l.valor(QStringLiteral("qrlRazaoSocial"), 72, 0.5, 85);
    report::Label* cnpj = l.valor(QStringLiteral("qrlCnpj"), 158, 0.5, 31.5);
    report::Label* mun = l.valor(QStringLiteral("qrlCodMun"), 1, 4.3, 20);
    report::Label* dsMun = l.valor(QStringLiteral("qrlDsMunicipio"), 22, 4.3, 100);
    l.moldura(QStringLiteral("Servico"), 0, 0, kLargura, 8.6);
    s->preenche = [this, servico, razao, cnpj, mun, dsMun](int i) {
        const TSrvReferenciado v = i < 0 ? TSrvReferenciado{} : (Estab.*m_servicos).at(i);
        servico->text = v.dsServico;
        razao->text = v.r_social;
        cnpj->text = v.cnpj;
        mun->text = v.cod_mun;
        dsMun->text = v.dsMunicipio;
    };

    SecaoLista* f = adicionaSecao(QStringLiteral("qrsFormalizacao"), 0, 10, [] { return QList<int>{0}; }, {});
    f->fixa = true;
    DesenhoFicha df = desenho(f->band);
    const double altura = dispoe(df, QStringLiteral("qrlResp"), 2, m_responsaveis, m_valoresResponsaveis);
    f->band->height = altura + 3;
    f->preenche = [this](int) {
        const bool dados = !Estab.unidade_id.isEmpty();
        for (int i = 0; i < m_responsaveis.size(); ++i)
            if (report::Label* v = m_valoresResponsaveis.at(i))
                v->text = dados ? m_responsaveis.at(i).valor(Estab) : QString();
    };
}

report::Label* FichaComplementar::caixaDe(const QString& rotulo) const
{
    for (int i = 0; i < m_caixas.size(); ++i)
        if (QString::fromUtf8(m_caixas.at(i).rotulo) == rotulo)
            return m_valoresCaixas.at(i);
    return nullptr;
}

void FichaComplementar::preencheRegistro()
{
    m_kuve->text = Estab.kuve;
    m_nome->text = Estab.nome_fanta;
    if (Estab.unidade_id.isEmpty())
        return;
    for (int i = 0; i < m_caixas.size(); ++i) {
        report::Label* v = m_valoresCaixas.at(i);
        if (!v)
            continue;
        const QString valor = m_caixas.at(i).valor(Estab);
        v->text = m_caixas.at(i).marca ? (valor == QLatin1String("1") ? QStringLiteral("X") : QString()) : valor;
    }
}

#define DIA(campo) [](const TEstabelecimento& e) { return e.dialise.campo; }
#define QUI(campo) [](const TEstabelecimento& e) { return e.quimioterapia.campo; }
#define HEM(campo) [](const TEstabelecimento& e) { return e.hemoterapia.campo; }

TfrmRlDialise::TfrmRlDialise(TdmConsultas* dm, QObject* owner)
    : FichaComplementar(
          dm, QStringLiteral("Módulo Ambulatorial - Dados Complementares de Unidades de Diálise"), 1001170,
          {{"CARACTERIZAÇÃO DO SERVIÇO DE DIÁLISE", nullptr, 0},
           {"No. de Salas - Hemodiálise HBsAg+", DIA(nsalahbag), 47.5},
           {"No. de Salas - Hemodiálise HBsAg-", DIA(nsalahbag_), 47.5},
           {"DPI", DIA(nsala_dpi), 47.5},
           {"DPA / DPAC", DIA(nsala_dpac), 47.5},
           {"No. de Salas de Reuso - HBsAg+", DIA(nsalareag), 63},
           {"No. de Salas de Reuso - HBsAg-", DIA(nsalareag_), 63},
           {"No. de Salas de Reuso - HCV+", DIA(nsalarehcv), 64},
           {"No. de Máquinas - Hemodiálise - Proporção", DIA(nmaqh_prop), 95},
           {"No. de Máquinas - Hemodiálise - Outras", DIA(nmaqh_outr), 95},
           {"Tratamento d'água", nullptr, 0},
           {"Filtro de Areia", DIA(filtareia), 31, true},
           {"Abrandador", DIA(abrand), 31, true},
           {"Máq.Osmose Reversa", DIA(mosmorev), 34, true},
           {"Filtro de Carvão", DIA(filtcarv), 32, true},
           {"Deinizador", DIA(deioniz), 31, true},
           {"Outros", DIA(outros), 31, true}},
          QStringLiteral("Serviços de Referência/Manutenção"), &TEstabelecimento::srv_ref_dialise,
          {{"Formalização", nullptr, 0},
           {"Nefrologista responsável", DIA(neuro_resp), 140},
           {"CPF", DIA(cpf_neuro), 50},
           {"Diretor ( Responsável pelas informações )", DIA(diret_resp), 140},
           {"CPF", DIA(cpf_direto), 50}},
          owner)
{
}

TfrmRlQuimio::TfrmRlQuimio(TdmConsultas* dm, QObject* owner)
    : FichaComplementar(
          dm, QStringLiteral("Módulo Ambulatorial - Dados Complementares de Unidades de Quimioterapia e Radioterapia"),
          1001210,
          {{"CARACTERIZAÇÃO DO SERVIÇOS DE RADIOTERAPIA/QUIMIOTERAPIA", nullptr, 0},
           {"NÚMERO DE SALAS - RADIOTERAPIA", nullptr, 0},
           {"Simulação", QUI(nsalarsimu), 31.6},
           {"Planejamento", QUI(nsalarplan), 31.6},
           {"Armaz.Fontes", QUI(nslararmfo), 31.6},
           {"Confec. Masc.", QUI(nslarconfm), 31.6},
           {"Molde", QUI(nslarmolde), 31.6},
           {"Bloco Pers.", QUI(nslarbolcp), 31.6},
           {"NÚMERO DE SALAS/EQUIPAMENTOS - QUIMIOTERAPIA", nullptr, 0},
           {"Armazenagem", QUI(nslaqarmaz), 38},
           {"Sala Preparo", QUI(nslaqprepa), 38},
           {"Químio.C/Duração", QUI(nslaqcdura), 38},
           {"Químio.L/Duração", QUI(nslaqldura), 38},
           {"Capela Fluxo Laminar", QUI(nslacpflul), 38},
           {"QUANTIDADE DE EQUIPAMENTOS - RADIOTERAPIA", nullptr, 0},
           {"Simulador", QUI(qeqrsimula), 27},
           {"Acelerador Linear até 6 MeV", QUI(qeqracell6), 54},
           {"maior 6 MeV s/Elétrons", QUI(qeqr_6seme), 54},
           {"maior 6 MeV c/Elétrons", QUI(qeqr_6come), 55},
           {"Ortovoltagem 10-50KV", QUI(qrortv1050), 47.5},
           {"Ortovoltagem 50-150KV", QUI(qrorv50150), 47.5},
           {"Ortovoltagem 150-500KV", QUI(qrov150500), 47.5},
           {"Unidade Cobalto", QUI(qrunidcoba), 47.5},
           {"Braquiterapia Baixa", QUI(qeqrbrbaix), 38},
           {"Braquiterapia Média", QUI(qeqrbrmedi), 38},
           {"Braquiterapia Alta", QUI(qeqrbralta), 38},
           {"Monitor de Área", QUI(qeqrmonita), 38},
           {"Monitor Individual", QUI(qeqrmoniti), 38},
           {"Sist.Comput. Planejamento", QUI(qeqrsispln), 63},
           {"Dosímetro", QUI(qeqrdoscli), 63},
           {"Fontes Seladas", QUI(qeqrfonsel), 64}},
          QStringLiteral("SERVIÇOS/MODALIDADE DE TRATAMENTO REFERENCIADOS"), &TEstabelecimento::srv_ref_quimio,
          {{"Formalização", nullptr, 0},
           {"Médico Responsável Administrador ou Responsável Técnico", QUI(nm_medradm), 140},
           {"CPF", QUI(cpfmedradm), 50},
           {"Médico Responsável - Oncologista Pediátrico", QUI(nm_mroncpd), 140},
           {"CPF", QUI(cpfmroncpd), 50},
           {"Médico Responsável por Cirurgia Oncológica ", QUI(nm_mrciron), 140},
           {"CPF", QUI(cpfmrciron), 50},
           {"Médico Responsável - Oncologista Clínico", QUI(nm_mronc), 140},
           {"CPF", QUI(cpfmronc), 50},
           {"Médico Responsável - Radioterapeuta", QUI(nm_mr_rad), 140},
           {"CPF", QUI(cpfmr_rad), 50},
           {"Físico Nuclear", QUI(nm_mrfis), 140},
           {"CPF", QUI(cpfmr_fis), 50}},
          owner)
{
}

TfrmRlHemo::TfrmRlHemo(TdmConsultas* dm, QObject* owner)
    : FichaComplementar(
          dm, QStringLiteral("Módulo Ambulatorial - Dados Complementares de Unidade de Hemoterapia"), 1001190,
          {{"CARACTERIZAÇÃO DO SERVIÇO DE HEMOTERAPIA - Número de Salas - Hemoterapia", nullptr, 0},
           {"Coleta", nullptr, 0},
           {"Recepção/Cadastro", HEM(nsrecepcad), 38},
           {"Triagem Hematológica", HEM(nstriaghmt), 38},
           {"Triagem Clínica", HEM(nstriagcln), 38},
           {"Coleta", HEM(nscoleta), 38},
           {"Aférese", HEM(nsaferese), 38},
           {"Processamento", nullptr, 0},
           {"Processamento", HEM(nsproces), 47.5},
           {"Pré-Estoque", HEM(nsprestoq), 47.5},
           {"Estoque", HEM(nsestoque), 47.5},
           {"Distribuição", HEM(nsdistrib), 47.5},
           {"Laboratório", nullptr, 0},
           {"Sorologia", HEM(nsorologia), 27},
           {"ImunoHematologia", HEM(nsimunohem), 27},
           {"Pré-transfusionais", HEM(nspretranf), 27},
           {"Hemostasia", HEM(nshemosta), 27},
           {"Controle de Qualidade", HEM(nscontrolq), 27},
           {"Biologia Molecular", HEM(nsbiomolec), 27},
           {"Imunofenotipagem", HEM(nsimunofen), 28},
           {"Atendimento", nullptr, 0},
           {"Transfusão", HEM(nstransfus), 95},
           {"Seguimento do doador", HEM(nssgdoador), 95},
           {"EQUIPAMENTOS/PROCEDIMENTOS ESPECIAIS - HEMOTERAPIA", nullptr, 0},
           {"Cadeiras Reclináveis", HEM(qecadrecli), 38},
           {"Centrífugas Refrigeradas", HEM(qecentrefr), 38},
           {"Refrigerador p/ Guarda de Sangue", HEM(qerfguasng), 38},
           {"Congelador Rápido", HEM(qecongrapd), 38},
           {"Extrator Automático de Plasma", HEM(qeextaplsm), 38},
           {"Freezer - 18oC", HEM(qefreeze18), 38},
           {"Freezer - 30oC", HEM(qefreeze30), 38},
           {"Agitador de Plaquetas", HEM(qeagitplqt), 38},
           {"Seladoras", HEM(qeseladora), 38},
           {"Irradirador de Hemocomponentes", HEM(qeirradhem), 38},
           {"Aglutinoscópio", HEM(qeagltnosc), 38},
           {"Máquina de Aférese", HEM(qemaqafres), 38},
           {"Refrigerador p/Guarda de Reagentes", HEM(qerfgareag), 38},
           {"Refrigerador p/Guarda Amostras de Sangue", HEM(qerfgamsts), 38},
           {"Capela de Fluxo Laminar", HEM(qecapfllam), 38}},
          QStringLiteral("Serviços de Referência/Manutenção"), &TEstabelecimento::srv_ref_hemo,
          {{"Formalização", nullptr, 0},
           {"Médico Hemoterapêuta Responsável", HEM(nomrhemot), 140},
           {"CPF", HEM(cpfmrhemot), 50},
           {"Médico Hematologista Responsável", HEM(nomrhemat), 140},
           {"CPF", HEM(cpfmrhemat), 50},
           {"Responsável Técnico/Sorologia", HEM(noretecso), 140},
           {"CPF", HEM(cpfmrtecso), 50},
           {"Médico Capacitado Responsável", HEM(nomrcapac), 140},
           {"CPF", HEM(cpfmrcapac), 50}},
          owner)
{
}

}  // namespace reports
