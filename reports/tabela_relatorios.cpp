/*
 * Describes each report of the program as one row of data: its code, the dialog it goes with, the
 * names of its launcher and form, the values it takes in order, and a mode text. monta() builds
 * the rows through linha(), tabelaRelatorios() keeps the one shared table, and linhaRelatorio()
 * finds a row by its code. A second list of codes, codigosSemDialogoGeral(), is written out
 * separately and is not computed from the table.
 */
#include "reports/tabela_relatorios.h"

namespace reports {

namespace {

using V = Valor;
using D = Dialogo;

// Names go through fromLatin1, so they must stay plain ASCII: an accent in a UTF-8 source would
// turn into two wrong characters. Rows that need no mode leave it out and get an empty text.
LinhaRelatorio linha(int codigo, D dialogo, const char* lancador, const char* formulario, QList<V> valores,
                     const char* modo = "")
{
    return LinhaRelatorio{codigo, dialogo, QString::fromLatin1(lancador), QString::fromLatin1(formulario),
                          std::move(valores), QString::fromLatin1(modo)};
}

// Rows are grouped by subject, not sorted by code (2011160 stands before 2011080), so a search
// cannot rely on their order. Codes must stay unique, because the lookup stops at the first match
// and a repeated row would never be found.
QList<LinhaRelatorio> monta()
{
    // The order inside a list matters. Row 2012095, for instance, gives Estab, Mun, Cbo, Sel,
    // Vazio, which lines up with the parameters of TfrmRlProfPorCBO::Prepara: establishment,
    // municipality, occupation, information text and the unused last one. Changing a shared list
    // changes each row that names it, so a report with other parameters gets a list of its own.
    const QList<V> estabMunSel = {V::Estab, V::Mun, V::Sel};
    const QList<V> srvClass = {V::Servico, V::DsServico, V::Classificacao, V::DsClassificacao};
    // Serves the two rows of the team dialog, 2020080 and 2012060, which open different forms.
    const QList<V> equipes = {V::Mun, V::Segmento, V::MunSegmento, V::Estab, V::TipoEquipe, V::Sel};
    // Six rows share this list, one launcher and one form, and differ only in code and mode. The
    // mode does not follow the order of the codes: 2011110 has "3" and 2011120 "2", while 2012030
    // has "2" and 2012040 "3". Take it from the row.
    const QList<V> infoExport = {V::Codigo, V::Estab, V::Mun, V::Modo, V::Sel};
    // The five rows with this list have the same launcher and form and no mode, so the code passed
    // as the first value is what tells them apart.
    const QList<V> habilitacao = {V::Codigo, V::Estab, V::Mun, V::HabOuVinc, V::Sel};
    // Launcher and form can each be empty, so test both before use: 2011150 has only a form,
    // 2011080 only a launcher, and 2012010 neither. A row without a dialog may still have a
    // launcher, as 2030010 does. Where two rows share a form, a fixed value can separate them:
    // TfrmRlProfJUX gets Falso for 2012700 and Verdadeiro for 2012800, and TfrmRlProfLUMEDA gets a
    // different mode text in each of its two rows.
    QList<LinhaRelatorio> t = {
        // Fill-in sheets.
        linha(2011010, D::Geral, "ChamaRlModBasico", "TfrmRlModBasico", {V::Estab, V::Mun, V::Vazio, V::Sel}),
        linha(2011020, D::Geral, "ChamaRlModConjunto", "TfrmRlModConjunto", estabMunSel),
        linha(2011030, D::Geral, "ChamaRlLeitos", "TfrmRlLeitos", estabMunSel),
        linha(2011040, D::Geral, "ChamaRlModEquip", "TfrmRlModEquip", estabMunSel),
        linha(2011050, D::Geral, "ChamaRlDialise", "TfrmRlDialise", estabMunSel),
        linha(2011060, D::Geral, "ChamaRlQuimio", "TfrmRlQuimio", estabMunSel),
        linha(2011070, D::Geral, "ChamaRlHemo", "TfrmRlHemo", estabMunSel),
        linha(2011160, D::Geral, "ChamaRlResidenciaTerap", "TfrmRlResidenciaTerap", estabMunSel),
        linha(2011080, D::Geral, "ChamaTodasFichas", "", {V::Estab, V::Mun, V::Vazio}),
        linha(2015000, D::Geral, "ChamaRlMantenedoras", "TfrmRlMantenedoras", {V::CnpjMant, V::Estab, V::Mun, V::Sel}),
        linha(2012000, D::Geral, "ChamaRlFichaProf", "TfrmRlFichaProf",
              {V::Estab, V::Mun, V::ChaveProf, V::Vazio, V::RadioProf, V::Sel}),
        // Establishment lists.
        linha(2011090, D::Geral, "ChamaRlEndUnidades", "TfrmRlEndUnidades", {V::Estab, V::Mun}),
        linha(2011170, D::Geral, "ChamaRlEstabPorGestao", "TfrmRlEstabPorGestao", {V::RadioMun, V::Mun}),
        linha(2011180, D::Geral, "ChamaRlEstabDesativados", "TfrmRlEstabDesativados", {V::Mun, V::Sel}),
        linha(2011150, D::Nenhum, "", "TfrmRlEstabExcluidos", {}),
        // Export status lists.
        linha(2011110, D::Geral, "ChamaRlInfoExport", "TfrmRlInfoExport", infoExport, "3"),
        linha(2011120, D::Geral, "ChamaRlInfoExport", "TfrmRlInfoExport", infoExport, "2"),
        linha(2012030, D::Geral, "ChamaRlInfoExport", "TfrmRlInfoExport", infoExport, "2"),
        linha(2012040, D::Geral, "ChamaRlInfoExport", "TfrmRlInfoExport", infoExport, "3"),
        linha(2015010, D::Geral, "ChamaRlInfoExport", "TfrmRlInfoExport", infoExport, "2"),
        linha(2015020, D::Geral, "ChamaRlInfoExport", "TfrmRlInfoExport", infoExport, "3"),
        // Critique analyses and duplicates.
        linha(2030010, D::Nenhum, "ChamaRlEstabRejeit", "TfrmRlEstabRejeit", {}),
        linha(2030020, D::Geral, "ChamaRlAnaliseCriticas", "TfrmRlAnaliseCriticas", {V::Mun, V::Sel}),
        linha(2030030, D::Nenhum, "ChamaRlAnaliseCriticasMun", "TfrmRlAnaliseCriticasMun", {}),
        linha(2011130, D::Nenhum, "", "TfrmRlEstabCnpjDup", {}),
        linha(2015040, D::Nenhum, "", "TfrmRlMantCnpjDup", {}),
        linha(2012070, D::Nenhum, "", "TfrmRlProfCpfDup", {}),
        // Establishment lists by subject.
        linha(2011207, D::Geral, "ChamaRlEstabporResidTerapeutica", "TfrmRlEstabporResidTerapeutica", estabMunSel),
        linha(2020010, D::Geral, "ChamaRlSrvTerceirizado", "TfrmRlSrvTerceirizado", estabMunSel),
        linha(2011140, D::ServicoClassificacao, "ChamaRlEstabServEspec", "TfrmRlEstabServEspec", srvClass),
        linha(2013000, D::ServicoClassificacao, "ChamaRlEquipesSrvClass", "TfrmRlEquipesSrvClass", srvClass),
        linha(2011190, D::Geral, "ChamaRlEstabporTipoSubTipo", "TfrmRlEstabporTipoSubTipo", estabMunSel),
        linha(2011200, D::Geral, "ChamaRlEstabporNivelAtencao", "TfrmRlEstabporNivelAtencao",
              {V::Estab, V::Mun, V::Radio, V::Sel}),
        linha(2020090, D::Geral, "ChamaRlTipodeEquipporEstab", "TfrmRlTipodeEquipporEstab", estabMunSel),
        linha(2011201, D::Geral, "ChamaRlKuveNaoValidos", "TfrmRlKuveNaoValidos", {V::Mun}),
        linha(2011202, D::Geral, "ChamaRlEstabporHabilitacao", "TfrmRlEstabporHabilitacao", habilitacao),
        linha(2011203, D::Geral, "ChamaRlEstabporHabilitacao", "TfrmRlEstabporHabilitacao", habilitacao),
        linha(2011204, D::Geral, "ChamaRlEstabporHabilitacao", "TfrmRlEstabporHabilitacao", habilitacao),
        linha(2011205, D::Geral, "ChamaRlEstabporHabilitacao", "TfrmRlEstabporHabilitacao", habilitacao),
        linha(2011208, D::Geral, "ChamaRlEstabporHabilitacao", "TfrmRlEstabporHabilitacao", habilitacao),
        linha(2013030, D::Geral, "ChamaRlContratosPorCNPJ", "TfrmRlContratosPorCNPJ", {V::Estab, V::Sel}),
        // Totals.
        linha(2020030, D::Geral, "ChamaRlTotAtendPrestado", "TfrmRlTotAtendPrestado", {V::Mun, V::Sel}),
        linha(2020040, D::Geral, "ChamaRlTotGestao", "TfrmRlTotGestao", {V::Mun, V::Sel}),
        linha(2020050, D::Geral, "ChamaRlTotGestaoDet", "TfrmRlTotGestaoDet", {V::Mun, V::Sel}),
        linha(2020060, D::Geral, "ChamaRlCargaHorProfPuv", "TfrmRlCargaHorProfPuv", {V::Estab, V::Mun, V::Sel, V::Codigo}),
        linha(2020070, D::Geral, "ChamaRlCargaHorProfPuv", "TfrmRlCargaHorProfPuv", {V::Estab, V::Mun, V::Sel, V::Codigo}),
        linha(2020020, D::Geral, "ChamaRlProfPorEsp", "TfrmRlProfPorEsp", estabMunSel),
        linha(2020080, D::Equipes, "ChamaRlTotEquipesporTipo", "TfrmRlTotEquipesporTipo", equipes),
        linha(2012060, D::Equipes, "ChamaRlProfporEquipe", "TfrmRlProfporEquipe", equipes),
        // Professional lists.
        linha(2012200, D::Geral, "ChamaRlProfPorEstab", "TfrmRlProfPorEstab", estabMunSel),
        linha(2012100, D::Geral, "ChamaRlProfPuvNaoPuv", "TfrmRlProfPuvNaoPuv", estabMunSel),
        linha(2012900, D::Geral, "ChamaRlProfNaoPuvEmEstabPUV", "TfrmRlProfNaoPuvEmEstabPUV", estabMunSel),
        linha(2012095, D::Geral, "ChamaRlProfPorCBO", "TfrmRlProfPorCBO", {V::Estab, V::Mun, V::Cbo, V::Sel, V::Vazio}),
        linha(2012090, D::Geral, "ChamaRlProfPorCBO_1999A", "TfrmRlProfPorCBO_1999A", {V::Estab, V::Mun, V::Sel, V::Vazio}),
        linha(2012940, D::Geral, "ChamaRlProfPorEstabPorCBO", "TfrmRlProfPorEstabPorCBO",
              {V::Estab, V::Mun, V::Cbo, V::Sel, V::Vazio}),
        linha(2012080, D::Geral, "ChamaRlProfPorTpVinculacao", "TfrmRlProfPorTpVinculacao",
              {V::Estab, V::Mun, V::HabOuVinc, V::Sel, V::Vazio}),
        linha(2012300, D::Geral, "ChamaRlProfMais2VincPubl", "TfrmRlProfMais2VincPubl", {V::ChaveProf, V::Sel}),
        linha(2012400, D::Geral, "ChamaRlProfMais5VincPriv", "TfrmRlProfMais5VincPriv", {V::ChaveProf, V::Sel}),
        linha(2012500, D::Geral, "ChamaRlProfWibMais3Estab", "TfrmRlProfWIBMais3Estab", {V::ChaveProf, V::Sel}),
        linha(2012910, D::Nenhum, "", "TfrmRlProfLUMEDA", {V::Modo}, "LUMEDA"),
        linha(2012920, D::Nenhum, "", "TfrmRlProfLUMEDA", {V::Modo}, "BOLVERA"),
        linha(2012930, D::Geral, "ChamaRlProfCritLotBolvera", "TfrmRlProfCritLotBolvera", estabMunSel),
        // Teams and dismissals.
        linha(2013010, D::Profissional, "ChamaRlEquipesPorProf", "TfrmRlEquipesPorProf", {V::ChaveProf, V::Sel}),
        linha(2013020, D::Geral, "ChamaRlEquipesPorEstab", "TfrmRlEquipesPorEstab", estabMunSel),
        linha(2013040, D::Geral, "ChamaRlEquipesDesativadas", "TfrmRlEquipesDesativadas", estabMunSel),
        linha(2012950, D::Geral, "ChamaRlProfDesligadosEquipe", "TfrmRlProfDesligadosEquipe", estabMunSel),
        linha(2012960, D::Geral, "ChamaRlProfDesligadosEstab", "TfrmRlProfDesligadosEstab",
              {V::Estab, V::Mun, V::ChaveProf, V::Sel}),
        // Justifications, health cards, unbound professionals.
        linha(2012600, D::Profissional, "ChamaRlJustificativasPorProf", "TfrmRlJustificativasPorProf",
              {V::ChaveProf, V::Sel}),
        linha(2012700, D::Nenhum, "", "TfrmRlProfJUX", {V::Falso}),
        linha(2012800, D::Nenhum, "", "TfrmRlProfJUX", {V::Verdadeiro}),
        linha(2012050, D::Nenhum, "", "TfrmRlProfSemVinc", {}),
        // The dialog, and then nothing.
        linha(2012010, D::Geral, "", "", {}),
    };
    return t;
}

}  // namespace

const QList<LinhaRelatorio>& tabelaRelatorios()
{
    // Built on the first call and kept until the program ends. It is never changed afterwards, so
    // references to it and pointers to its rows stay valid.
    static const QList<LinhaRelatorio> tabela = monta();
    return tabela;
}

// Returns a pointer into the shared table, which the caller must not delete. An unknown code gives
// nullptr, so check the result before reading the row.
const LinhaRelatorio* linhaRelatorio(int codigo)
{
    for (const LinhaRelatorio& l : tabelaRelatorios())
        if (l.codigo == codigo)
            return &l;
    return nullptr;
}

const QList<int>& codigosSemDialogoGeral()
{
    // Kept by hand in ascending order. Nothing ties it to the dialog column of the table, so when
    // a report is added or its dialog changes, look at both places.
    static const QList<int> codigos = {2011130, 2011140, 2011150, 2012050, 2012060, 2012070, 2012600, 2012700,
                                       2012800, 2012910, 2012920, 2013010, 2015040, 2020080, 2030010, 2030030};
    return codigos;
}

}  // namespace reports
