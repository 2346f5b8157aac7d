#pragma once
// The report launcher: the one entry through which the program starts a
// report. ChamaRelatorio takes a report code, asks the code's option dialog
// (tabela_relatorios.h), turns the answer into the report's values and runs
// the code's launcher, which creates the report form, prepares it, executes
// it and lets it go (its preview keeps the pages). The register forms call
// the sheet launchers directly; the main window calls the service report
// and the saved-report viewer.

#include <QStringList>

#include "reports/dlg_opcoes_relatorio.h"
#include "reports/tabela_relatorios.h"

class TdmConsultas;

namespace reports {

class TfrmRlPadrao;

// What an option dialog answered.
struct SelecaoRelatorio {
    QString tipo;       // kind code of the chosen filter ("T" for "Total")
    QString chave;      // the key found by the search
    QString selecao;    // the selection line
    QString radioProf;  // the professionals radio index, or empty
    QString radio;      // the radio index (of the management group when shown)
    QString extra;      // the segment's municipality
    QString servico, dsServico, classificacao, dsClassificacao;
};

// The values derived from an answer, by what they name.
QStringList valoresDoRelatorio(const LinhaRelatorio& linha, const SelecaoRelatorio& s);

class LancadorRelatorios {
public:
    LancadorRelatorios(TdmConsultas& dm, Pesquisador pesquisa);
    virtual ~LancadorRelatorios();

    void ChamaRelatorio(int codigo);
    // Whether the code's report exists in this version.
    bool Disponivel(int codigo) const;

    // The fill-in sheets. The last two arguments are those of Executa.
    void ChamaRlModBasico(const QString& unidadeId, const QString& codMun, const QString& cnpjMant,
                          const QString& selecao, bool preview = true, bool permiteImprimir = true);

    // The main window's "Serviços/Classificação por Grupo de CBO": its
    // dialog, then the report when a service was chosen; failures are
    // swallowed.
    void ChamaRlEquipesSrvClasMenu();

    // The sheets of an establishment list: establishment id, municipality,
    // selection line.
    void ChamaRlModConjunto(const QString& unidadeId, const QString& codMun, const QString& selecao,
                            bool preview = true, bool permiteImprimir = true);
    void ChamaRlModEquip(const QString& unidadeId, const QString& codMun, const QString& selecao, bool preview = true,
                         bool permiteImprimir = true);
    void ChamaRlLeitos(const QString& unidadeId, const QString& codMun, const QString& selecao, bool preview = true,
                       bool permiteImprimir = true);
    void ChamaRlDialise(const QString& unidadeId, const QString& codMun, const QString& selecao, bool preview = true,
                        bool permiteImprimir = true);
    void ChamaRlQuimio(const QString& unidadeId, const QString& codMun, const QString& selecao, bool preview = true,
                       bool permiteImprimir = true);
    void ChamaRlHemo(const QString& unidadeId, const QString& codMun, const QString& selecao, bool preview = true,
                     bool permiteImprimir = true);

    void ChamaRlResidenciaTerap(const QString& unidadeId, const QString& codMun, const QString& selecao,
                                bool preview = true, bool permiteImprimir = true);
    // The maintaining-entity sheet: maintainer CNPJ, establishment id,
    // municipality, selection line.
    void ChamaRlMantenedoras(const QString& cnpjMant, const QString& unidadeId, const QString& codMun,
                             const QString& selecao, bool preview = true, bool permiteImprimir = true);
    // The professional sheet; printing from the preview needs the right to
    // function 1002005.
    void ChamaRlFichaProf(const QString& unidadeId, const QString& codMun, const QString& cpf, const QString& profId,
                          const QString& situacao, const QString& selecao, bool preview = true);
    // Every sheet of the selected establishments, straight to the printer:
    // the maintaining entity's first when there is one, then the seven
    // establishment sheets. Nothing and no message when none is selected.
    void ChamaTodasFichas(const QString& unidadeId, const QString& codMun, const QString& cnpjMant);

    // The establishments' address list: establishment id, municipality.
    void ChamaRlEndUnidades(const QString& unidadeId, const QString& codMun);
    // The two service reports: service code and description, classification
    // code and description.
    void ChamaRlEquipesSrvClass(const QString& servico, const QString& dsServico, const QString& classificacao,
                                const QString& dsClassificacao);
    void ChamaRlEstabServEspec(const QString& servico, const QString& dsServico, const QString& classificacao,
                               const QString& dsClassificacao);

    // The hours by occupation: establishment id, municipality, information
    // text, report code (by establishment or by municipality).
    void ChamaRlCargaHorProfPuv(const QString& unidadeId, const QString& codMun, const QString& informacao,
                                int codigo);
    // The professionals by occupation: establishment id, municipality, information text.
    void ChamaRlProfPorEsp(const QString& unidadeId, const QString& codMun, const QString& informacao);
    // A report prepared with the given values, previewed with printing allowed.
    template <class Relatorio, class... Valores>
    void ChamaRl(const Valores&... valores)
    {
        Relatorio rl(m_dm);
        rl.Prepara(valores...);
        rl.Executa(true, true);
    }
    // The deactivated establishments: municipality, selection line.
    void ChamaRlEstabDesativados(const QString& codMun, const QString& selecao);
    // The export status lists: report code, establishment id, municipality,
    // mode, selection line.
    void ChamaRlInfoExport(const QString& codigo, const QString& unidadeId, const QString& codMun,
                           const QString& modo, const QString& selecao);
    // A list on an establishment id, a municipality and a selection line.
    template <class Lista>
    void ChamaListaEstabMun(const QString& unidadeId, const QString& codMun, const QString& selecao)
    {
        Lista rl(m_dm);
        rl.Prepara(unidadeId, codMun, selecao);
        rl.Executa(true, true);
    }
    // A list on a municipality and an information text.
    template <class Lista>
    void ChamaListaMun(const QString& codMun, const QString& informacao)
    {
        Lista rl(m_dm);
        rl.Prepara(codMun, informacao);
        rl.Executa(true, true);
    }
    // The establishments by level of management: the choice ("0" all, "1"
    // state, "2" municipal, "3" dual), municipality.
    void ChamaRlEstabPorGestao(const QString& escolha, const QString& codMun);
    // The levels of care: establishment id, municipality, management index,
    // information text.
    void ChamaRlEstabporNivelAtencao(const QString& unidadeId, const QString& codMun, const QString& gestao,
                                     const QString& informacao);
    // The grants of one family: report code, establishment id,
    // municipality, item code, information text.
    void ChamaRlEstabporHabilitacao(int codigo, const QString& unidadeId, const QString& codMun, const QString& item,
                                    const QString& informacao);
    // The register codes not confirmed as valid: municipality.
    void ChamaRlKuveNaoValidos(const QString& codMun);
    // The contracts by CNPJ: establishment id, information text.
    void ChamaRlContratosPorCNPJ(const QString& unidadeId, const QString& informacao);
    // The critique analysis: municipality, selection line.
    void ChamaRlAnaliseCriticas(const QString& codMun, const QString& selecao);
    // The lists created without values, by report code.
    void ChamaLista(int codigo);

    // Shows a saved report file.
    static void VisualizaRelatorioSalvo(const QString& arquivo);

    const Pesquisador& pesquisador() const { return m_pesquisa; }

protected:
    // Shows the option dialog of the kind for the code; false when the user
    // cancelled.
    virtual bool escolhe(Dialogo dialogo, int codigo, SelecaoRelatorio& selecao);
    // Runs the row's launcher with its values in order.
    virtual void lanca(const LinhaRelatorio& linha, const QStringList& valores);
    // One sheet of "Todas as Fichas": straight to the printer. False when
    // it was not printed.
    virtual bool imprimeDoLote(TfrmRlPadrao& ficha);

    TdmConsultas& m_dm;

private:
    Pesquisador m_pesquisa;
};

}  // namespace reports
