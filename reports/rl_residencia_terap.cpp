/*
 * Prints an establishment's therapeutic residences, each as a block of boxes followed by one line
 * per staff member. A single band serves both: linhas() turns the records into integer codes, and
 * the section's preenche callback decodes a code, has mostra() switch between the block's controls
 * and the staff labels, and fills the visible ones. Negative codes stand for the blank form. The
 * other codes only carry positions in Estab's lists, so these must not change between linhas() and
 * the filling.
 */
#include "foundation/dm_consultas.h"
#include "reports/rl_fichas_cadastro.h"

namespace reports {

namespace {

constexpr int kSecaoResidencias = 1001350;
// Ends where the responsible person's frame does (38 + 8). mostra() adds 8 more for the staff
// headings at 46.5 and 50, so the block prints 54 high.
constexpr double kAlturaBloco = 46;
constexpr double kAlturaLinha = 4.5;
// A line is coded as residence * 1000 (its block) or residence * 1000 + staff + 1.
constexpr int kPasso = 1000;
// Must differ from -1, the blank staff line, since the callback tells the two apart by value.
constexpr int kBlocoEmBranco = -2;

// Each full row fills the width of 190, for example 70 + 25 + 60 + 10 + 25. The last row leaves 50
// to 125 free for the residents' frame, which the constructor draws.
const PosicaoCaixa kBloco[] = {
    {"qrlNmReferencia", "Nome de Referência", 0, 6, 140},
    {"qrlNuResidencia", "Número Residência Terapêutica", 140, 6, 50},
    {"qrlLogradouro", "Logradouro", 0, 14, 120},
    {"qrlNumero", "Número", 120, 14, 20},
    {"qrlComplemento", "Complemento", 140, 14, 50},
    {"qrlBairro", "Bairro", 0, 22, 70},
    {"qrlCodIbge", "Código IBGE", 70, 22, 25},
    {"qrlMunicipio", "Município", 95, 22, 60},
    {"qrlUF", "UF", 155, 22, 10},
    {"qrlCep", "CEP", 165, 22, 25},
    {"qrlDdd", "DDD", 0, 30, 15},
    {"qrlTelefone", "Número do Telefone", 15, 30, 35},
    {"qrlDtAtivacao", "Data de Ativação", 125, 30, 32.5},
    {"qrlDtDesativacao", "Data de desativação", 157.5, 30, 32.5},
};

}  // namespace

// "3" and " 2 " give "5"; if either text is empty or not a whole number, the total stays blank
// rather than show half a sum.
QString TfrmRlResidenciaTerap::TotalMoradores(const QString& masculino, const QString& feminino)
{
    bool okM = false, okF = false;
    const int m = masculino.trimmed().toInt(&okM);
    const int f = feminino.trimmed().toInt(&okF);
    return okM && okF ? QString::number(m + f) : QString();
}

TfrmRlResidenciaTerap::TfrmRlResidenciaTerap(TdmConsultas* dm, QObject* owner)
    : FichaEstabelecimento(dm, QStringLiteral("Módulo Residência Terapêutica"), kSecaoResidencias, owner)
{
    PrincipalBand->height = 14;
    montaIdentificacao(PrincipalBand, 0, m_kuve, m_nome);

    SecaoLista* s = adicionaSecao(QStringLiteral("qrsResidencias"), 0, kAlturaBloco, [this] { return linhas(); }, {});
    s->fixa = true;
    m_band = s->band;
    DesenhoFicha d = desenho(m_band);
    d.titulo(QStringLiteral("qrlTitResidencia"), QStringLiteral("IDENTIFICAÇÃO"), 0, 1, 190);
    d.caixas(kBloco);
    d.moldura(QStringLiteral("Moradores"), 50, 30, 75, 8);
    d.texto(QStringLiteral("capMoradores"), QStringLiteral("CARACTERIZAÇÃO - Quantidade de Moradores"), 50.8, 30.3, 5.5);
    d.texto(QStringLiteral("capMasc"), QStringLiteral("Masculino :"), 51, 34, 6);
    d.valor(QStringLiteral("qrlMasc"), 64, 33.8, 10);
    d.texto(QStringLiteral("capFem"), QStringLiteral("Feminino :"), 76, 34, 6);
    d.valor(QStringLiteral("qrlFem"), 88, 33.8, 10);
    d.texto(QStringLiteral("capTotal"), QStringLiteral("Total :"), 100, 34, 6);
    d.valor(QStringLiteral("qrlTotal"), 109, 33.8, 14);
    d.moldura(QStringLiteral("Responsavel"), 0, 38, 190, 8);
    d.texto(QStringLiteral("capResp"), QStringLiteral("RESPONSABILIDADE TÉCNICA - Profissional ou Responsável Técnico"),
            0.8, 38.3, 5.5);
    d.texto(QStringLiteral("capRespCpf"), QStringLiteral("CPF"), 1, 42, 6);
    d.valor(QStringLiteral("qrlRespCpf"), 8, 41.8, 30);
    d.texto(QStringLiteral("capRespNome"), QStringLiteral("Nome"), 40, 42, 6);
    d.valor(QStringLiteral("qrlRespNome"), 48, 41.8, 80);
    d.texto(QStringLiteral("capRespCbo"), QStringLiteral("CBO/Especialidade"), 130, 42, 6);
    d.valor(QStringLiteral("qrlRespCbo"), 150, 41.8, 39.5);
    d.texto(QStringLiteral("capProfissionais"), QStringLiteral("PROFISSIONAIS"), 1, 46.5, 7, true);
    d.texto(QStringLiteral("capProfNome"), QStringLiteral("NOME"), 1, 50, 6.5, true);
    d.texto(QStringLiteral("capProfCpf"), QStringLiteral("CPF"), 100, 50, 6.5, true);
    d.texto(QStringLiteral("capProfCbo"), QStringLiteral("CBO/ESPECIALIDADE"), 130, 50, 6.5, true);
    // Taken after the last block control and before the first staff label: mostra() splits the
    // controls at this index, so a new one must be added on its own side. The staff labels may
    // overlap the block, as mostra() enables one set at a time.
    m_controlesBloco = m_band->controls().size();
    report::Label* nome = d.valor(QStringLiteral("qrlProfNome"), 1, 0.5, 97);
    report::Label* cpf = d.valor(QStringLiteral("qrlProfCpf"), 100, 0.5, 28);
    report::Label* cbo = d.valor(QStringLiteral("qrlProfCbo"), 130, 0.5, 59.5);

    s->preenche = [this, nome, cpf, cbo](int codigo) {
        // The sign test matters because -2 % 1000 is -2, not 0, and the blank block would pass for
        // a staff line. Code 2003 is a staff line: 2003 % 1000 - 1 = 2, the third entry of the
        // whole staff list, not of the residence.
        if (codigo == -1 || (codigo >= 0 && codigo % kPasso != 0)) {
            mostra(false);
            const TProfResTerap p = codigo < 0 ? TProfResTerap{} : Estab.prof_res_terap.at(codigo % kPasso - 1);
            nome->text = p.nome_prof;
            cpf->text = p.cpf_prof;
            cbo->text = p.ds_cbo;
            return;
        }
        mostra(true);
        const TResidenciaTerapeutica r =
            codigo < 0 ? TResidenciaTerapeutica{} : Estab.res_terapeuticas.at(codigo / kPasso);
        poe("qrlNmReferencia", r.nm_referencia);
        poe("qrlNuResidencia", r.nu_residencia);
        poe("qrlLogradouro", r.ds_logradouro);
        poe("qrlNumero", r.nu_logradouro);
        poe("qrlComplemento", r.ds_complemento);
        poe("qrlBairro", r.ds_bairro);
        poe("qrlCodIbge", r.cod_mun);
        // Read on the running transaction: the establishment cursor stays open.
        const bool dados = codigo >= 0 && this->dm();
        // Looked up from the municipality code; a blank form, or one without a data module, leaves
        // both boxes empty.
        poe("qrlMunicipio", dados ? this->dm()->BuscaNomeMunicipio(r.cod_mun) : QString());
        poe("qrlUF", dados ? this->dm()->BuscaUFMunicipio(r.cod_mun) : QString());
        poe("qrlCep", r.co_cep);
        poe("qrlDdd", r.co_ddd);
        poe("qrlTelefone", r.nu_telefone);
        poe("qrlMasc", r.nu_capacidade_masc);
        poe("qrlFem", r.nu_capacidade_fem);
        poe("qrlTotal", codigo < 0 ? QString() : TotalMoradores(r.nu_capacidade_masc, r.nu_capacidade_fem));
        poe("qrlDtAtivacao", r.dt_ativacao);
        poe("qrlDtDesativacao", r.dt_desativacao);
        poe("qrlRespCpf", r.cpf_prof);
        poe("qrlRespNome", r.nm_responsavel);
        poe("qrlRespCbo", r.ds_cbo);
    };
}

QList<int> TfrmRlResidenciaTerap::linhas() const
{
    // The blank form has one empty block with three empty staff lines under it.
    if (emBranco)
        return {kBlocoEmBranco, -1, -1, -1};
    // Every residence walks the whole staff list and keeps its own.
    QList<int> r;
    // If staff 0 and 2 belong to the first of two residences and staff 1 to the second, the list
    // is 0, 1, 3, 1000, 1002. A residence without staff gives only its block, and staff whose key
    // matches no residence are left out.
    for (int i = 0; i < Estab.res_terapeuticas.size(); ++i) {
        r << i * kPasso;
        const QString chave = Estab.res_terapeuticas.at(i).sq_residencia;
        for (int p = 0; p < Estab.prof_res_terap.size(); ++p)
            if (Estab.prof_res_terap.at(p).sq_residencia == chave)
                r << i * kPasso + p + 1;
    }
    return r;
}

void TfrmRlResidenciaTerap::mostra(bool bloco)
{
    const auto& controles = m_band->controls();
    for (qsizetype i = 0; i < qsizetype(controles.size()); ++i)
        controles[i]->enabled = (i < m_controlesBloco) == bloco;
    // Set on each call, because the band keeps the height of the line before.
    m_band->height = bloco ? kAlturaBloco + 8 : kAlturaLinha;
}

void TfrmRlResidenciaTerap::preencheRegistro()
{
    m_kuve->text = Estab.kuve;
    m_nome->text = Estab.nome_fanta;
}

}  // namespace reports
