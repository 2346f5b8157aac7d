/*
 * Starts the register's reports from a numeric code. ChamaRelatorio looks up the code's row, asks
 * the user for a filter through escolhe, has valoresDoRelatorio turn the answers into a list of
 * strings, and hands that list to the function stored under the row's launcher name. That function
 * takes what it needs from the list by position and calls a Chama method, which builds the form,
 * prepares it and executes it. The row's value order and the launcher's indexes must therefore
 * agree. The Chama methods can also be called directly, without dialogs, and ChamaTodasFichas
 * prints a whole set of sheets without a preview.
 */
#include "reports/lancador_relatorios.h"

#include <exception>
#include <functional>
#include <map>

#include <QApplication>
#include <QGuiApplication>

#include "foundation/dm_consultas.h"
#include "reports/print_pages.h"
#include "reports/report_environment.h"
#include "foundation/dm_main.h"
#include "reports/rl_fichas_cadastro.h"
#include "reports/rl_analises.h"
#include "reports/rl_duplicidades.h"
#include "reports/rl_estab_baixas.h"
#include "reports/rl_equipes.h"
#include "reports/rl_estab_por_assunto.h"
#include "reports/rl_estab_por_tipo.h"
#include "reports/rl_fichas_estabelecimento.h"
#include "reports/rl_gestao.h"
#include "reports/rl_habilitacoes.h"
#include "reports/rl_info_exportacao.h"
#include "reports/rl_listas_estabelecimentos.h"
#include "reports/rl_listas_nacionais.h"
#include "reports/rl_mod_basico.h"
#include "reports/rl_profissionais_cbo.h"
#include "reports/rl_profissionais_estab.h"
#include "reports/rl_profissionais_vinculo.h"
#include "reports/rl_justificativas.h"

namespace reports {

namespace {

// Shared by the two entry points that refuse a report, ChamaRelatorio and
// ChamaRlEquipesSrvClasMenu.
const QString kFuncaoNaoDisponivel = QStringLiteral("Função não disponível nesta versão.");

// The hourglass while a report is prepared.
class Ampulheta {
public:
    Ampulheta()
    {
        // Override cursors exist only in a GUI application. Under a plain QCoreApplication, or
        // with no application object, the cast gives null and the cursor is left alone.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~Ampulheta()
    {
        // The same test as in the constructor keeps the two calls paired. Qt stacks override
        // cursors, so nested objects each take off the one they put on.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::restoreOverrideCursor();
    }
};

using Execucao = std::function<void(LancadorRelatorios&, const QStringList&)>;

// A sheet of an establishment list: created, prepared, executed, let go.
template <class Ficha>
void lancaFicha(TdmConsultas& dm, const QString& unidadeId, const QString& codMun, const QString& selecao, bool preview,
                bool permiteImprimir)
{
    // The address of a real query module makes the sheet read data; a null one would limit it to
    // blank printing. Prepara must come before Executa, because it stores the filter that the data
    // is opened with.
    Ficha rl(&dm);
    rl.Prepara(unidadeId, codMun, selecao);
    rl.Executa(preview, permiteImprimir);
}

// A list that takes no values: created, executed, let go.
template <class Lista>
void lancaLista(TdmConsultas& dm)
{
    Lista rl(dm);
    // The first flag asks for the preview, the second allows printing from it. The launchers of
    // lists in this file pass both as true.
    rl.Executa(true, true);
}

// The name a row is run by: its launcher, or the form the dispatcher
// creates directly when the row has none.
const QString& execucaoDe(const LinhaRelatorio& linha)
{
    // The launcher wins when a row has both names. A row with an empty launcher and the form
    // "TfrmRlProfCpfDup" runs under that form name, which is why some keys of the table below
    // start with Tfrm. The result refers into the row, so the row must outlive it.
    return linha.lancador.isEmpty() ? linha.formulario : linha.lancador;
}

// The launchers that exist, by name.
const std::map<QString, Execucao>& execucoes()
{
    // The keys must match the names in the report rows exactly, upper and lower case included; a
    // name that is not here makes Disponivel answer false. Each function indexes the list without
    // checking its length, so the row must supply at least as many values as the highest index
    // used: six for ChamaRlFichaProf, one for TfrmRlProfLUMEDA, none for the entries that go
    // through ChamaLista. The values travel as text, so a function that needs a number converts it
    // back with toInt.
    static const std::map<QString, Execucao> m = {
        {QStringLiteral("ChamaRlModBasico"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaRlModBasico(v[0], v[1], v[2], v[3]); }},
        {QStringLiteral("ChamaRlModConjunto"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaRlModConjunto(v[0], v[1], v[2]); }},
        {QStringLiteral("ChamaRlModEquip"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaRlModEquip(v[0], v[1], v[2]); }},
        {QStringLiteral("ChamaRlLeitos"), [](LancadorRelatorios& l, const QStringList& v) { l.ChamaRlLeitos(v[0], v[1], v[2]); }},
        {QStringLiteral("ChamaRlDialise"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaRlDialise(v[0], v[1], v[2]); }},
        {QStringLiteral("ChamaRlQuimio"), [](LancadorRelatorios& l, const QStringList& v) { l.ChamaRlQuimio(v[0], v[1], v[2]); }},
        {QStringLiteral("ChamaRlHemo"), [](LancadorRelatorios& l, const QStringList& v) { l.ChamaRlHemo(v[0], v[1], v[2]); }},
        {QStringLiteral("ChamaRlMantenedoras"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaRlMantenedoras(v[0], v[1], v[2], v[3]); }},
        {QStringLiteral("ChamaRlFichaProf"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaRlFichaProf(v[0], v[1], v[2], v[3], v[4], v[5]); }},
        {QStringLiteral("ChamaRlResidenciaTerap"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaRlResidenciaTerap(v[0], v[1], v[2]); }},
        {QStringLiteral("ChamaRlEndUnidades"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaRlEndUnidades(v[0], v[1]); }},
        {QStringLiteral("ChamaRlEquipesSrvClass"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaRlEquipesSrvClass(v[0], v[1], v[2], v[3]); }},
        {QStringLiteral("ChamaRlEstabServEspec"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaRlEstabServEspec(v[0], v[1], v[2], v[3]); }},
        {QStringLiteral("ChamaRlCargaHorProfPuv"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaRlCargaHorProfPuv(v[0], v[1], v[2], v[3].toInt()); }},
        {QStringLiteral("ChamaRlProfPorEsp"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaRlProfPorEsp(v[0], v[1], v[2]); }},
        {QStringLiteral("ChamaRlTotEquipesporTipo"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaRl<TfrmRlTotEquipesporTipo>(v[0], v[1], v[2], v[3], v[4], v[5]); }},
        {QStringLiteral("ChamaRlProfporEquipe"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaRl<TfrmRlProfporEquipe>(v[0], v[1], v[2], v[3], v[4], v[5]); }},
        {QStringLiteral("ChamaRlProfPorEstab"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaListaEstabMun<TfrmRlProfPorEstab>(v[0], v[1], v[2]); }},
        {QStringLiteral("ChamaRlProfPuvNaoPuv"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaListaEstabMun<TfrmRlProfPuvNaoPuv>(v[0], v[1], v[2]); }},
        {QStringLiteral("ChamaRlProfNaoPuvEmEstabPUV"),
         [](LancadorRelatorios& l, const QStringList& v) {
             // Entries that go through ChamaListaEstabMun take three values and those through
             // ChamaListaMun take two; with ChamaRl the number depends on the form, from one to
             // six.
             l.ChamaListaEstabMun<TfrmRlProfNaoPuvEmEstabPUV>(v[0], v[1], v[2]);
         }},
        {QStringLiteral("ChamaRlProfPorCBO"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaRl<TfrmRlProfPorCBO>(v[0], v[1], v[2], v[3]); }},
        {QStringLiteral("ChamaRlProfPorEstabPorCBO"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaRl<TfrmRlProfPorEstabPorCBO>(v[0], v[1], v[2], v[3]); }},
        {QStringLiteral("ChamaRlProfPorTpVinculacao"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaRl<TfrmRlProfPorTpVinculacao>(v[0], v[1], v[2], v[3]); }},
        {QStringLiteral("ChamaRlEquipesPorEstab"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaListaEstabMun<TfrmRlEquipesPorEstab>(v[0], v[1], v[2]); }},
        {QStringLiteral("ChamaRlProfDesligadosEstab"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaRl<TfrmRlProfDesligadosEstab>(v[0], v[1], v[2], v[3]); }},
        {QStringLiteral("ChamaRlProfDesligadosEquipe"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaListaEstabMun<TfrmRlProfDesligadosEquipe>(v[0], v[1], v[2]); }},
        {QStringLiteral("ChamaRlEquipesPorProf"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaRl<TfrmRlEquipesPorProf>(v[0], v[1]); }},
        {QStringLiteral("ChamaRlEquipesDesativadas"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaListaEstabMun<TfrmRlEquipesDesativadas>(v[0], v[1], v[2]); }},
        {QStringLiteral("ChamaRlProfPorCBO_1999A"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaListaEstabMun<TfrmRlProfPorCBO_1999A>(v[0], v[1], v[2]); }},
        {QStringLiteral("ChamaRlProfMais2VincPubl"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaRl<TfrmRlProfMais2VincPubl>(v[0], v[1]); }},
        {QStringLiteral("ChamaRlProfMais5VincPriv"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaRl<TfrmRlProfMais5VincPriv>(v[0], v[1]); }},
        {QStringLiteral("ChamaRlProfWibMais3Estab"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaRl<TfrmRlProfWIBMais3Estab>(v[0], v[1]); }},
        {QStringLiteral("TfrmRlProfLUMEDA"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaRl<TfrmRlProfLUMEDA>(v[0]); }},
        {QStringLiteral("ChamaRlProfCritLotBolvera"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaRl<TfrmRlProfCritLotBolvera>(v[0], v[1], v[2]); }},
        {QStringLiteral("ChamaRlEstabDesativados"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaRlEstabDesativados(v[0], v[1]); }},
        {QStringLiteral("ChamaRlInfoExport"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaRlInfoExport(v[0], v[1], v[2], v[3], v[4]); }},
        {QStringLiteral("TfrmRlEstabExcluidos"), [](LancadorRelatorios& l, const QStringList&) { l.ChamaLista(2011150); }},
        {QStringLiteral("TfrmRlEstabCnpjDup"), [](LancadorRelatorios& l, const QStringList&) { l.ChamaLista(2011130); }},
        {QStringLiteral("TfrmRlMantCnpjDup"), [](LancadorRelatorios& l, const QStringList&) { l.ChamaLista(2015040); }},
        {QStringLiteral("TfrmRlProfCpfDup"), [](LancadorRelatorios& l, const QStringList&) { l.ChamaLista(2012070); }},
        {QStringLiteral("ChamaRlEstabporResidTerapeutica"),
         [](LancadorRelatorios& l, const QStringList& v) {
             l.ChamaListaEstabMun<TfrmRlEstabporResidTerapeutica>(v[0], v[1], v[2]);
         }},
        {QStringLiteral("ChamaRlSrvTerceirizado"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaListaEstabMun<TfrmRlSrvTerceirizado>(v[0], v[1], v[2]); }},
        {QStringLiteral("ChamaRlEstabRejeit"), [](LancadorRelatorios& l, const QStringList&) { l.ChamaLista(2030010); }},
        {QStringLiteral("ChamaRlAnaliseCriticasMun"),
         [](LancadorRelatorios& l, const QStringList&) { l.ChamaLista(2030030); }},
        {QStringLiteral("ChamaRlAnaliseCriticas"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaRlAnaliseCriticas(v[0], v[1]); }},
        {QStringLiteral("ChamaRlEstabPorGestao"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaRlEstabPorGestao(v[0], v[1]); }},
        {QStringLiteral("ChamaRlTotGestao"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaListaMun<TfrmRlTotGestao>(v[0], v[1]); }},
        {QStringLiteral("ChamaRlTotGestaoDet"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaListaMun<TfrmRlTotGestaoDet>(v[0], v[1]); }},
        {QStringLiteral("ChamaRlTotAtendPrestado"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaListaMun<TfrmRlTotAtendPrestado>(v[0], v[1]); }},
        {QStringLiteral("ChamaRlEstabporTipoSubTipo"),
         [](LancadorRelatorios& l, const QStringList& v) {
             l.ChamaListaEstabMun<TfrmRlEstabporTipoSubTipo>(v[0], v[1], v[2]);
         }},
        {QStringLiteral("ChamaRlTipodeEquipporEstab"),
         [](LancadorRelatorios& l, const QStringList& v) {
             l.ChamaListaEstabMun<TfrmRlTipodeEquipporEstab>(v[0], v[1], v[2]);
         }},
        {QStringLiteral("ChamaRlEstabporNivelAtencao"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaRlEstabporNivelAtencao(v[0], v[1], v[2], v[3]); }},
        {QStringLiteral("ChamaRlEstabporHabilitacao"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaRlEstabporHabilitacao(v[0].toInt(), v[1], v[2], v[3], v[4]); }},
        {QStringLiteral("ChamaRlKuveNaoValidos"), [](LancadorRelatorios& l, const QStringList& v) { l.ChamaRlKuveNaoValidos(v[0]); }},
        {QStringLiteral("ChamaRlContratosPorCNPJ"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaRlContratosPorCNPJ(v[0], v[1]); }},
        {QStringLiteral("ChamaTodasFichas"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaTodasFichas(v[0], v[1], v[2]); }},
        {QStringLiteral("ChamaRlJustificativasPorProf"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaRl<TfrmRlJustificativasPorProf>(v[0], v[1]); }},
        {QStringLiteral("TfrmRlProfJUX"),
         [](LancadorRelatorios& l, const QStringList& v) { l.ChamaRl<TfrmRlProfJUX>(v[0] == QLatin1String("True")); }},
        {QStringLiteral("TfrmRlProfSemVinc"), [](LancadorRelatorios& l, const QStringList&) { l.ChamaLista(2012050); }},
    };
    // The map is built on the first call and then shared, so the iterators that lanca compares
    // come from the same object.
    return m;
}

}  // namespace

// Turns the dialog answers into the positional list that a launcher reads. It works in two steps:
// the one key the user chose is put into the variable its filter kind stands for, then the row's
// value kinds are written out in order. With filter 1001000, key "X" and a row asking for Estab,
// Mun, Sel, the result is "X", an empty string and the selection line.
QStringList valoresDoRelatorio(const LinhaRelatorio& linha, const SelecaoRelatorio& s)
{
    // The key goes where the kind of the chosen filter says.
    bool ok = false;
    // A kind that is empty or not a number becomes 0, which matches no case: the key then goes
    // into none of these variables, and the values stay empty.
    const int tipo = s.tipo.toInt(&ok);
    QString estab, mun, radioMun, cnpj, chaveProf, cbo, habVinc, segmento, tipoEquipe;
    switch (ok ? tipo : 0) {
    case 1001000:
        estab = s.chave;
        break;
    // These two kinds are the only ones that also carry the radio choice into radioMun. A row that
    // asks for Valor::RadioMun gets an empty string under another filter, while Valor::Radio
    // passes the choice on whatever the filter was.
    case 1001110:
    case 1001111:
        mun = s.chave;
        radioMun = s.radio;
        break;
    // Six filter kinds share one variable, because a row asks for them through the single value
    // HabOuVinc. The number of the kind is not passed on; a launcher that must tell reports apart
    // gets the report code instead.
    case 1003004:
    case 1003005:
    case 1003006:
    case 1003008:
    case 1003017:
    case 1001114:
        habVinc = s.chave;
        break;
    case 1003000:
        cnpj = s.chave;
        break;
    case 1001150:
        cbo = s.chave;
        break;
    case 1002000:
        chaveProf = s.chave;
        break;
    case 1001370:
        segmento = s.chave;
        break;
    case 1001420:
        tipoEquipe = s.chave;
        break;
    default:
        break;
    }
    // The professional dialog's key is a professional whatever kind it reports, so it is taken
    // here without looking at the switch above.
    if (linha.dialogo == Dialogo::Profissional)
        chaveProf = s.chave;
    QStringList valores;
    // Each kind adds exactly one string, even when it is empty, because the launchers count
    // positions. A new Valor without a case here would add nothing and move the values after it
    // one place forward.
    for (Valor v : linha.valores) {
        switch (v) {
        // The number goes out as text; ChamaRlCargaHorProfPuv and ChamaRlEstabporHabilitacao get
        // it back as an int through their launcher entries, while ChamaRlInfoExport takes the text
        // itself.
        case Valor::Codigo: valores << QString::number(linha.codigo); break;
        case Valor::Estab: valores << estab; break;
        case Valor::Mun: valores << mun; break;
        case Valor::RadioMun: valores << radioMun; break;
        case Valor::Radio: valores << s.radio; break;
        case Valor::CnpjMant: valores << cnpj; break;
        case Valor::ChaveProf: valores << chaveProf; break;
        case Valor::RadioProf: valores << s.radioProf; break;
        case Valor::Cbo: valores << cbo; break;
        case Valor::HabOuVinc: valores << habVinc; break;
        case Valor::Segmento: valores << segmento; break;
        case Valor::MunSegmento: valores << s.extra; break;
        case Valor::TipoEquipe: valores << tipoEquipe; break;
        case Valor::Modo: valores << linha.modo; break;
        // The fixed words stand for a flag in a list of strings. The entry for TfrmRlProfJUX
        // compares with "True", so the spelling here and there must stay the same.
        case Valor::Falso: valores << QStringLiteral("False"); break;
        case Valor::Verdadeiro: valores << QStringLiteral("True"); break;
        case Valor::Servico: valores << s.servico; break;
        case Valor::DsServico: valores << s.dsServico; break;
        case Valor::Classificacao: valores << s.classificacao; break;
        case Valor::DsClassificacao: valores << s.dsClassificacao; break;
        case Valor::Sel: valores << s.selecao; break;
        // Holds a place for an argument that the report takes but the row leaves open.
        case Valor::Vazio: valores << QString(); break;
        }
    }
    return valores;
}

// The query module is kept by reference and must outlive the launcher. The search function is
// moved in and later handed to each dialog that escolhe opens.
LancadorRelatorios::LancadorRelatorios(TdmConsultas& dm, Pesquisador pesquisa)
    : m_dm(dm), m_pesquisa(std::move(pesquisa))
{
}

LancadorRelatorios::~LancadorRelatorios() = default;

// True only when three things hold: the code has a row, the row names a launcher or a form, and
// that name is in the table of launchers. It opens no dialog and no data, so it can be asked
// beforehand.
bool LancadorRelatorios::Disponivel(int codigo) const
{
    const LinhaRelatorio* linha = linhaRelatorio(codigo);
    return linha && !execucaoDe(*linha).isEmpty() && execucoes().count(execucaoDe(*linha)) > 0;
}

// The way from a code to a printed report: refuse what cannot run, ask the general filter, ask the
// row's own dialog if it has one, then launch. Cancelling either dialog ends it without a message.
void LancadorRelatorios::ChamaRelatorio(int codigo)
{
    // Null for a code without a row. Such a code is not refused here, and neither is a row with
    // both names empty: it goes through the general dialog, unless exempt, and ends at the later
    // test.
    const LinhaRelatorio* linha = linhaRelatorio(codigo);
    // A report this version does not have is refused before any question.
    if (linha && !(linha->lancador.isEmpty() && linha->formulario.isEmpty()) && !Disponivel(codigo)) {
        mensagem(1, kFuncaoNaoDisponivel);
        return;
    }
    // One record collects the answers of both dialogs. The second one overwrites only the fields
    // it is given, so what the general dialog put into the others, such as radio, is still there
    // for the values.
    SelecaoRelatorio selecao;
    // The order of the two tests matters: for an exempt code the dialog is never opened, and the
    // selection stays as it was created.
    if (!codigosSemDialogoGeral().contains(codigo) && !escolhe(Dialogo::Geral, codigo, selecao))
        return;
    // Placed after the general dialog, so a cancelled choice never changes the cursor. The
    // destructor takes the hourglass back on each later return, and also when a report throws.
    Ampulheta ampulheta;
    if (!linha || execucaoDe(*linha).isEmpty())
        return;  // the code starts nothing
    // Only these three kinds open a second dialog; Geral has been dealt with above, and Nenhum
    // asks nothing.
    const Dialogo outro = linha->dialogo;
    if (outro == Dialogo::Equipes || outro == Dialogo::Profissional || outro == Dialogo::ServicoClassificacao) {
        // The guard covers the second dialog alone: an exception there is logged with the report
        // code and ends the call. What lanca throws goes on to the caller.
        try {
            if (!escolhe(outro, codigo, selecao))
                return;
        } catch (const std::exception& e) {
            environment().logError(QStringLiteral("ChamaRelatorio - %1 - ").arg(codigo) + QString::fromLocal8Bit(e.what()));
            return;
        }
    }
    lanca(*linha, valoresDoRelatorio(*linha, selecao));
}

// Runs one modal dialog and copies its answers into s. A cancelled dialog returns false with s
// untouched, since GetSelecao is called only after mrOk. The answers go into string fields passed
// by position, so a changed order would still compile and put the values in the wrong places.
bool LancadorRelatorios::escolhe(Dialogo dialogo, int codigo, SelecaoRelatorio& s)
{
    switch (dialogo) {
    case Dialogo::Geral: {
        TfrmDlgInfoRlOp dlg(m_pesquisa, QApplication::activeWindow());
        dlg.Prepara(codigo);
        if (dlg.exec() != ui::mrOk)
            return false;
        dlg.GetSelecao(s.tipo, s.chave, s.selecao, s.radioProf, s.radio);
        return true;
    }
    // Besides the key, this dialog fills s.extra, which a row reads as Valor::MunSegmento. It does
    // not set s.radio.
    case Dialogo::Equipes: {
        TfrmDlgRlEquipes dlg(m_pesquisa, QApplication::activeWindow());
        dlg.Prepara(codigo);
        if (dlg.exec() != ui::mrOk)
            return false;
        dlg.GetSelecao(s.tipo, s.chave, s.extra, s.selecao, s.radioProf);
        return true;
    }
    // Kind and key from the general dialog are replaced here, and valoresDoRelatorio then uses the
    // new key as the professional.
    case Dialogo::Profissional: {
        TfrmDlgRlProfissional dlg(m_pesquisa, QApplication::activeWindow());
        dlg.Prepara(codigo);
        if (dlg.exec() != ui::mrOk)
            return false;
        dlg.GetSelecao(s.tipo, s.chave, s.selecao);
        return true;
    }
    // The report code is set through a field instead of Prepara, and must be set before exec. The
    // dialog leaves the kind and key alone; its four answers reach the report through Servico,
    // DsServico, Classificacao and DsClassificacao.
    case Dialogo::ServicoClassificacao: {
        TfrmDlgRlEquipesSrvClas dlg(m_pesquisa, QApplication::activeWindow());
        dlg.CodigoRelatorio = codigo;
        if (dlg.exec() != ui::mrOk)
            return false;
        dlg.GetSelecao(s.servico, s.dsServico, s.classificacao, s.dsClassificacao);
        return true;
    }
    // With nothing to ask, the answer counts as accepted, so the caller goes on.
    case Dialogo::Nenhum:
        return true;
    }
    return false;
}

// A name missing from the table does nothing, without a message. Both callers have tested
// Disponivel for a named row, so the message has been given before this point.
void LancadorRelatorios::lanca(const LinhaRelatorio& linha, const QStringList& valores)
{
    const auto it = execucoes().find(execucaoDe(linha));
    if (it != execucoes().end())
        it->second(*this, valores);
}

// Not done through lancaFicha, because this sheet's Prepara takes the maintainer's number as a
// third filter, before the selection line.
void LancadorRelatorios::ChamaRlModBasico(const QString& unidadeId, const QString& codMun, const QString& cnpjMant,
                                          const QString& selecao, bool preview, bool permiteImprimir)
{
    TfrmRlModBasico rl(&m_dm);
    rl.Prepara(unidadeId, codMun, cnpjMant, selecao);
    rl.Executa(preview, permiteImprimir);
}

// Runs report 2013000 with only the service dialog, skipping the general one. The values still
// come from the report's row, so the launcher receives them in the same way as from
// ChamaRelatorio.
void LancadorRelatorios::ChamaRlEquipesSrvClasMenu()
{
    const LinhaRelatorio* linha = linhaRelatorio(2013000);
    // Disponivel is false for a code without a row, so past this test linha is not null and can be
    // dereferenced below.
    if (!Disponivel(2013000)) {
        mensagem(1, kFuncaoNaoDisponivel);
        return;
    }
    try {
        SelecaoRelatorio s;
        // A confirmed dialog with no service chosen is treated like a cancelled one. The
        // classification may stay empty.
        if (!escolhe(Dialogo::ServicoClassificacao, 2013000, s) || s.servico.isEmpty())
            return;
        lanca(*linha, valoresDoRelatorio(*linha, s));
    } catch (const std::exception& e) {
        // Here the guard includes the report itself: an exception from the dialog or from lanca is
        // logged and does not reach the caller.
        environment().logError(QStringLiteral("ChamaRlEquipesSrvClas - ") + QString::fromLocal8Bit(e.what()));
    }
}

void LancadorRelatorios::ChamaRlModConjunto(const QString& unidadeId, const QString& codMun, const QString& selecao,
                                            bool preview, bool permiteImprimir)
{
    lancaFicha<TfrmRlModConjunto>(m_dm, unidadeId, codMun, selecao, preview, permiteImprimir);
}

void LancadorRelatorios::ChamaRlModEquip(const QString& unidadeId, const QString& codMun, const QString& selecao,
                                         bool preview, bool permiteImprimir)
{
    lancaFicha<TfrmRlModEquip>(m_dm, unidadeId, codMun, selecao, preview, permiteImprimir);
}

void LancadorRelatorios::ChamaRlLeitos(const QString& unidadeId, const QString& codMun, const QString& selecao,
                                       bool preview, bool permiteImprimir)
{
    lancaFicha<TfrmRlLeitos>(m_dm, unidadeId, codMun, selecao, preview, permiteImprimir);
}

void LancadorRelatorios::ChamaRlDialise(const QString& unidadeId, const QString& codMun, const QString& selecao,
                                        bool preview, bool permiteImprimir)
{
    lancaFicha<TfrmRlDialise>(m_dm, unidadeId, codMun, selecao, preview, permiteImprimir);
}

void LancadorRelatorios::ChamaRlQuimio(const QString& unidadeId, const QString& codMun, const QString& selecao,
                                       bool preview, bool permiteImprimir)
{
    lancaFicha<TfrmRlQuimio>(m_dm, unidadeId, codMun, selecao, preview, permiteImprimir);
}

void LancadorRelatorios::ChamaRlHemo(const QString& unidadeId, const QString& codMun, const QString& selecao,
                                     bool preview, bool permiteImprimir)
{
    lancaFicha<TfrmRlHemo>(m_dm, unidadeId, codMun, selecao, preview, permiteImprimir);
}

// The maintainer's number comes first here, ahead of the establishment, unlike in
// ChamaRlModBasico. The row's value order has to follow this signature.
void LancadorRelatorios::ChamaRlMantenedoras(const QString& cnpjMant, const QString& unidadeId, const QString& codMun,
                                             const QString& selecao, bool preview, bool permiteImprimir)
{
    TfrmRlMantenedoras rl(&m_dm);
    rl.Prepara(cnpjMant, unidadeId, codMun, selecao);
    rl.Executa(preview, permiteImprimir);
}

void LancadorRelatorios::ChamaRlFichaProf(const QString& unidadeId, const QString& codMun, const QString& cpf,
                                          const QString& profId, const QString& situacao, const QString& selecao,
                                          bool preview)
{
    TfrmRlFichaProf rl(&m_dm);
    rl.Prepara(unidadeId, codMun, cpf, profId, situacao, selecao);
    // Whether the sheet may be printed is not the caller's choice, as it is with the other sheets:
    // it follows the permission for function 1002005, asked at each call.
    rl.Executa(preview, m_dm.dmMain().FuncaoPermitida(1002005));
}

// Prints the sheets of each selected establishment without a preview. It first reads the whole
// selection into memory, then goes through it, re-preparing one set of forms for each
// establishment.
void LancadorRelatorios::ChamaTodasFichas(const QString& unidadeId, const QString& codMun, const QString& cnpjMant)
{
    // Each form is created once and used again for the whole batch; only its filter changes,
    // through Prepara, before each printing.
    TfrmRlMantenedoras mantenedora(&m_dm);
    TfrmRlModBasico basico(&m_dm);
    TfrmRlModConjunto conjunto(&m_dm);
    TfrmRlModEquip equipamentos(&m_dm);
    TfrmRlDialise dialise(&m_dm);
    TfrmRlQuimio quimio(&m_dm);
    TfrmRlHemo hemo(&m_dm);
    TfrmRlLeitos leitos(&m_dm);
    // The batch keeps its own list: every sheet reopens the one
    // establishment cursor when it prints.
    QList<TEstabelecimento> selecionados;
    // When the cursor cannot be opened or has nothing to give, as its false result tells, the
    // batch ends before a sheet is prepared.
    if (!m_dm.AbreEstabelecimentosRl(unidadeId, codMun, cnpjMant))
        return;
    for (;;) {
        // A fresh record on each pass, so that no id from the previous one can hide the end of the
        // list.
        TEstabelecimento e;
        m_dm.ProximoEstabelecimentoRl(1001000, e);
        // An empty id marks the end of the selection. With two establishments the loop runs three
        // times and appends two.
        if (e.unidade_id.isEmpty())
            break;
        selecionados.append(e);
    }
    // The first sheet that is not printed ends the batch: its message has
    // been shown, and the sheets after it would each fail the same way.
    const auto interrompe = [&](const TEstabelecimento& e, qsizetype n) {
        // n counts from 0, so the third of ten establishments (n = 2) is logged as "3 de 10".
        environment().logError(QStringLiteral("Fichas Estab. (Direto na Impressora) - interrompida no estabelecimento "
                                              "%1 (%2 de %3)")
                                   .arg(e.unidade_id)
                                   .arg(n + 1)
                                   .arg(selecionados.size()));
    };
    // A paused printer is told of once, after the batch.
    const LoteDeImpressao lote;
    // The list is complete and no longer changes, so the reference taken from it stays valid while
    // the sheets reopen the cursor.
    for (qsizetype n = 0; n < selecionados.size(); ++n) {
        const TEstabelecimento& e = selecionados[n];
        // The sheets are narrowed to this one establishment by its id, so the municipality stays
        // empty; its trade name serves as the selection line.
        basico.Prepara(e.unidade_id, QString(), cnpjMant, e.nome_fanta);
        // These six share the three-argument Prepara of FichaEstabelecimento and can be prepared
        // through the base type. The basic sheet takes the maintainer's number as well and is
        // prepared on its own above.
        for (FichaEstabelecimento* f : std::initializer_list<FichaEstabelecimento*>{&conjunto, &equipamentos, &dialise,
                                                                                  &quimio, &hemo, &leitos})
            f->Prepara(e.unidade_id, QString(), e.nome_fanta);
        // An establishment whose maintainer number is blank, spaces included, gets no maintainer
        // sheet but still gets the other seven. Nothing records which maintainers were printed, so
        // two establishments with the same one each get its sheet.
        if (!e.cnpj_mant.trimmed().isEmpty()) {
            mantenedora.Prepara(e.cnpj_mant.trimmed(), QString(), QString(), QString());
            if (!imprimeDoLote(mantenedora)) {
                interrompe(e, n);
                return;
            }
        }
        // The order of this list is the order on paper, after the maintainer's sheet: an
        // establishment's sheets stay together. The common base type is enough here, since
        // printing needs only Executa.
        for (TfrmRlPadrao* f : std::initializer_list<TfrmRlPadrao*>{&basico, &conjunto, &equipamentos, &dialise, &quimio,
                                                                   &hemo, &leitos})
            if (!imprimeDoLote(*f)) {
                interrompe(e, n);
                return;
            }
    }
}

bool LancadorRelatorios::imprimeDoLote(TfrmRlPadrao& ficha)
{
    // No preview, printing allowed. The result tells whether the sheet was printed, and the batch
    // stops at the first false.
    return ficha.Executa(false, true);
}

void LancadorRelatorios::ChamaRlResidenciaTerap(const QString& unidadeId, const QString& codMun,
                                                const QString& selecao, bool preview, bool permiteImprimir)
{
    lancaFicha<TfrmRlResidenciaTerap>(m_dm, unidadeId, codMun, selecao, preview, permiteImprimir);
}

void LancadorRelatorios::ChamaRlEndUnidades(const QString& unidadeId, const QString& codMun)
{
    // The list forms take the query module by reference, where the sheets take a pointer: a list
    // has no blank mode and cannot exist without its data source.
    TfrmRlEndUnidades rl(m_dm);
    rl.Prepara(unidadeId, codMun);
    rl.Executa(true, true);
}

void LancadorRelatorios::ChamaRlEquipesSrvClass(const QString& servico, const QString& dsServico,
                                                const QString& classificacao, const QString& dsClassificacao)
{
    TfrmRlEquipesSrvClass rl(m_dm);
    rl.Prepara(servico, dsServico, classificacao, dsClassificacao);
    rl.Executa(true, true);
}

void LancadorRelatorios::ChamaRlEstabServEspec(const QString& servico, const QString& dsServico,
                                               const QString& classificacao, const QString& dsClassificacao)
{
    TfrmRlEstabServEspec rl(m_dm);
    rl.Prepara(servico, dsServico, classificacao, dsClassificacao);
    rl.Executa(true, true);
}

// The code is passed on to the form as a number, so the form knows which report it was started as.
void LancadorRelatorios::ChamaRlCargaHorProfPuv(const QString& unidadeId, const QString& codMun,
                                                const QString& informacao, int codigo)
{
    TfrmRlCargaHorProfPuv rl(m_dm);
    rl.Prepara(unidadeId, codMun, informacao, codigo);
    rl.Executa(true, true);
}

void LancadorRelatorios::ChamaRlProfPorEsp(const QString& unidadeId, const QString& codMun, const QString& informacao)
{
    TfrmRlProfPorEsp rl(m_dm);
    rl.Prepara(unidadeId, codMun, informacao);
    rl.Executa(true, true);
}

void LancadorRelatorios::ChamaRlEstabDesativados(const QString& codMun, const QString& selecao)
{
    TfrmRlEstabDesativados rl(m_dm);
    rl.Prepara(codMun, selecao);
    rl.Executa(true, true);
}

// The code stays text here and comes first, ahead of the filters; in ChamaRlCargaHorProfPuv it is
// a number and comes last.
void LancadorRelatorios::ChamaRlInfoExport(const QString& codigo, const QString& unidadeId, const QString& codMun,
                                           const QString& modo, const QString& selecao)
{
    TfrmRlInfoExport rl(m_dm);
    rl.Prepara(codigo, unidadeId, codMun, modo, selecao);
    rl.Executa(true, true);
}

void LancadorRelatorios::ChamaRlAnaliseCriticas(const QString& codMun, const QString& selecao)
{
    TfrmRlAnaliseCriticas rl(m_dm);
    rl.Prepara(codMun, selecao);
    rl.Executa(true, true);
}

void LancadorRelatorios::ChamaRlEstabPorGestao(const QString& escolha, const QString& codMun)
{
    TfrmRlEstabPorGestao rl(m_dm);
    rl.Prepara(escolha, codMun);
    rl.Executa(true, true);
}

void LancadorRelatorios::ChamaRlEstabporNivelAtencao(const QString& unidadeId, const QString& codMun,
                                                     const QString& gestao, const QString& informacao)
{
    TfrmRlEstabporNivelAtencao rl(m_dm);
    rl.Prepara(unidadeId, codMun, gestao, informacao);
    rl.Executa(true, true);
}

// item is the key that valoresDoRelatorio gathers under HabOuVinc, whichever of the six filter
// kinds it came from; the code goes along with it.
void LancadorRelatorios::ChamaRlEstabporHabilitacao(int codigo, const QString& unidadeId, const QString& codMun,
                                                    const QString& item, const QString& informacao)
{
    TfrmRlEstabporHabilitacao rl(m_dm);
    rl.Prepara(codigo, unidadeId, codMun, item, informacao);
    rl.Executa(true, true);
}

void LancadorRelatorios::ChamaRlKuveNaoValidos(const QString& codMun)
{
    TfrmRlKuveNaoValidos rl(m_dm);
    rl.Prepara(codMun);
    rl.Executa(true, true);
}

void LancadorRelatorios::ChamaRlContratosPorCNPJ(const QString& unidadeId, const QString& informacao)
{
    TfrmRlContratosPorCNPJ rl(m_dm);
    rl.Prepara(unidadeId, informacao);
    rl.Executa(true, true);
}

// Gives the reports without values one entry point by code. Such a report needs a case here and an
// entry in the table of launchers that passes the same number; the two are not checked against
// each other.
void LancadorRelatorios::ChamaLista(int codigo)
{
    switch (codigo) {
    case 2011150: lancaLista<TfrmRlEstabExcluidos>(m_dm); break;
    case 2011130: lancaLista<TfrmRlEstabCnpjDup>(m_dm); break;
    case 2015040: lancaLista<TfrmRlMantCnpjDup>(m_dm); break;
    case 2012070: lancaLista<TfrmRlProfCpfDup>(m_dm); break;
    case 2030010: lancaLista<TfrmRlEstabRejeit>(m_dm); break;
    case 2030030: lancaLista<TfrmRlAnaliseCriticasMun>(m_dm); break;
    case 2012050: lancaLista<TfrmRlProfSemVinc>(m_dm); break;
    // An unknown code is ignored without a message.
    default: break;
    }
}

void LancadorRelatorios::VisualizaRelatorioSalvo(const QString& arquivo)
{
    // The base form is enough to show a saved file: it gets no query module, and neither Prepara
    // nor Executa is called.
    TfrmRlPadrao rl;
    rl.VisualizaArquivo(arquivo);
}

}  // namespace reports
