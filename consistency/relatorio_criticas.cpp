// The findings report's layout and its launcher.
#include "consistency/relatorio_criticas.h"

#include "consistency/contexto.h"
#include "consistency/dm_consist.h"
#include "consistency/funcoes_consist.h"
#include "consistency/interface_usuario.h"
#include "consistency/progresso_consistencia.h"
#include "foundation/error_log.h"
#include "platform/report/report.h"
#include "reports/preview_dialog.h"
#include "reports/report_environment.h"
#include "reports/rotulo_arial.h"

#include <QApplication>

namespace consiste {

namespace {

// The function-local static is built empty on the first call, and every call returns the same
// object by reference. That lets setPrevisualizacaoRelatorio write what RelatorioCriticas later
// tests and calls.
PrevisualizacaoRelatorio& previsualizacao()
{
    static PrevisualizacaoRelatorio p;
    return p;
}

report::Font negrito(double tamanho = 10)
{
    report::Font f;
    f.size = tamanho;
    f.bold = true;
    return f;
}

report::Font normal(double tamanho = 8)
{
    report::Font f;
    f.size = tamanho;
    return f;
}

}  // namespace

// Replaces the hook for the whole process. Passing an empty one brings back the preview dialog in
// RelatorioCriticas.
void setPrevisualizacaoRelatorio(PrevisualizacaoRelatorio p)
{
    previsualizacao() = std::move(p);
}

// Any code other than the two tested, an empty one included, gets the professionals' heading.
QString DescricaoModulo(const QString& modulo)
{
    if (modulo == "MOD_BAS")
        return "Módulo Básico";
    if (modulo == "MOD_EQUIP")
        return "Módulo Equipes";
    return "Módulo Profissionais";
}

// Builds the layout only; the caller must run prepare() before showing it. Nothing here sorts the
// rows, so they must arrive ordered by establishment and, within it, by module, or the same group
// heading would print more than once.
std::unique_ptr<report::Report> MontaRelatorioCriticas(const QList<LinhaRelatorioCriticas>& linhas,
                                                      const CabecalhoRelatorio& cab)
{
    auto r = std::make_unique<report::Report>();
    r->page.paper = QSizeF(215.9, 279.4);  // Letter, portrait
    r->title = "RELATÓRIOS DE OCORRÊNCIAS";
    r->printIfEmpty = true;
    // Read after the paper size is set, since the right-hand fields, the rule and the column
    // widths are all derived from it.
    const double largura = r->bodyWidth();

    report::Band* cabecalho = r->addBand(report::BandType::PageHeader, 50, "PageHeaderBand1");
    report::Label* sistema = cabecalho->addLabel("qrlSistema", 0, 0, "GKUVE", negrito(14));
    sistema->alignment = Qt::AlignHCenter;
    sistema->alignToBand = true;
    cabecalho->addSysData("qrsPagina", largura - 40, 0, report::SysData::Data::PageNumber, "Página: ", normal());
    cabecalho->addSysData("qrsData", largura - 40, 4, report::SysData::Data::Date, "Data: ", normal());
    cabecalho->addSysData("qrsHora", largura - 40, 8, report::SysData::Data::Time, "Hora: ", normal());
    // The issuing bodies below the program's name, clear of it.
    cabecalho->addLabel("qrlLinha1", 0, 8, cab.linha1, normal(7));
    cabecalho->addLabel("qrlLinha2", 0, 11.5, cab.linha2, normal(7));
    cabecalho->addLabel("qrlLinha3", 0, 15, "VENTRIX VERSÃO:3.0.40", normal(7));
    report::Label* titulo = cabecalho->addLabel("qrlTitulo", 0, 21, cab.cabecalho, negrito(12));
    titulo->alignment = Qt::AlignHCenter;
    titulo->alignToBand = true;
    report::Label* sub1 = cabecalho->addLabel("qrlSubTitulo1", 0, 28, cab.titulo, negrito(10));
    sub1->alignment = Qt::AlignHCenter;
    sub1->alignToBand = true;
    report::Label* sub2 = cabecalho->addLabel("qrlSubTitulo2", 0, 34, cab.subtitulo, normal(9));
    sub2->alignment = Qt::AlignHCenter;
    sub2->alignToBand = true;
    cabecalho->addLabel("qrlGestor", 0, 40, "Gestor: " + cab.gestor, negrito(9));
    cabecalho->addShape("qrsLinhaCab", report::Shape::Kind::HorizontalLine, 0, 48, largura, 0);

    // The rows are walked by index; the bands read the current one.
    auto linha = std::make_shared<int>(-1);
    // Both closures hold the same shared index, so an advance made by onNeedData is seen by every
    // band that copied this one. The list is captured by value and outlives the caller's. The
    // index is valid only after onNeedData has returned true.
    auto atual = [linhas, linha]() -> const LinhaRelatorioCriticas& { return linhas.at(*linha); };
    // Starting from -1, two rows give index 0 and 1 with true, then 2 with false; an empty list
    // gives false at once. The index is not reset, so a further pass over the rows needs a newly
    // built report.
    r->onNeedData = [linhas, linha]() { return ++*linha < linhas.size(); };

    // The key is the id and not the printed name, so two establishments with equal names keep
    // separate groups.
    report::GroupBand* porEstab = r->addGroup(12, "qrgEstabelecimento", [atual]() { return atual().unidadeId; });
    // Long names and texts continue on the next line of their column.
    report::Label* mun = reports::celula(porEstab->addLabel("qrlMunicipio", 0, 1, {}, negrito(9)), largura - 1);
    report::Label* estab = reports::celula(porEstab->addLabel("qrlEstabelecimento", 0, 6, {}, negrito(9)), largura - 1);
    porEstab->beforePrint = [atual, mun, estab](bool&) {
        const LinhaRelatorioCriticas& l = atual();
        // For professionals without a bond the id field holds this marker. Returning here keeps
        // its first two characters from being looked up as a state code.
        if (l.unidadeId == kSemVinculo) {
            mun->setText(kSemVinculo);
            estab->setText(QStringLiteral("Profissionais sem vínculo com estabelecimento"));
            return;
        }
        // The first two characters of the id are the state code: an id starting with 35 passes
        // "35" to UFdoCodigo.
        mun->setText("Município: " + l.nomeMun + " - " + UFdoCodigo(l.unidadeId.left(2)));
        estab->setText("Estabelecimento: " + l.nomeFanta + " - " + l.kuve);
    };

    // The establishment is part of the key so that the module heading prints again when the
    // establishment changes but the module does not, as from "A|MOD_BAS" to "B|MOD_BAS".
    report::GroupBand* porModulo =
        r->addGroup(11, "qrgModulo", [atual]() { return atual().unidadeId + "|" + atual().nomeMod; });
    report::Label* modulo = porModulo->addLabel("qrlModulo", 0, 1, {}, negrito(9));
    porModulo->addLabel("qrlColIdentificador", 4, 6, "Identificador", negrito(8));
    porModulo->addLabel("qrlColCampo", 80, 6, "Campo", negrito(8));
    porModulo->addLabel("qrlColMensagem", 125, 6, "Código/Mensagem", negrito(8));
    porModulo->beforePrint = [atual, modulo](bool&) { modulo->setText(DescricaoModulo(atual().nomeMod)); };

    report::Band* detalhe = r->addBand(report::BandType::Detail, 4.5, "DetailBand1");
    // The left offsets 4, 80 and 125 must match the column headings of the module group. Each
    // width stops short of the next column: 4 + 74 ends at 78, 80 + 43 at 123 and 125 + 9 at 134,
    // before the message at 135.
    report::Label* ident = reports::celula(detalhe->addLabel("qrdIdentifica", 4, 0, {}, normal()), 74);
    report::Label* campo = reports::celula(detalhe->addLabel("qrdCampo", 80, 0, {}, normal()), 43);
    report::Label* codigo = reports::celula(detalhe->addLabel("qrdOcorrencia", 125, 0, {}, normal()), 9);
    report::Label* mensagem = reports::celula(detalhe->addLabel("qrdMensagem", 135, 0, {}, normal()), largura - 136);
    detalhe->beforePrint = [atual, ident, campo, codigo, mensagem](bool&) {
        const LinhaRelatorioCriticas& l = atual();
        ident->setText(l.identifica);
        campo->setText(l.campo);
        codigo->setText(l.ocorrencia);
        mensagem->setText(l.mensagem);
    };

    if (cab.resumo) {
        report::Band* resumo = r->addBand(report::BandType::Summary, 80, "SummaryBand1");
        const TInfoRl& t = cab.totais;
        // A blank total counts and prints as "0".
        auto n = [](const QString& v) { return v.isEmpty() ? QStringLiteral("0") : v; };
        // Only the establishments get a computed total: "5", blank and "2" give 7.
        const qint64 total = n(t.valor1).toLongLong() + n(t.valor2).toLongLong() + n(t.valor3).toLongLong();
        struct Linha {
            QString texto, valor;
            bool titulo;
        };
        // The valor fields do not follow the printed order, so each text must stay paired with its
        // own field when rows are moved.
        const QList<Linha> linhasResumo{
            {"ESTABELECIMENTOS                SUMÁRIO", {}, true},
            {"Prontos Para Exportação", n(t.valor2), false},
            {"Foram Exportados", n(t.valor3), false},
            {"Criticados sem condições para exportação", n(t.valor1), false},
            {"Total", QString::number(total), false},
            {"PROFISSIONAIS", {}, true},
            {"Prontos para Exportação", n(t.valor5), false},
            {"Foram Exportados", n(t.valor6), false},
            {"Criticados", n(t.valor4), false},
            {"Rejeitados por Estabelecimento Criticado", n(t.valor8), false},
            {"Sem Vínculos", n(t.valor7), false},
            {"EQUIPES", {}, true},
            {"Prontos para Exportação", n(t.valor11), false},
            {"Foram Exportados", n(t.valor12), false},
            {"Criticados", n(t.valor10), false},
            {"Rejeitados por Estabelecimento Criticado", n(t.valor13), false},
        };
        // Sixteen rows at 4.6 each, starting at 2, end at 75.6 within the band's height of 80. One
        // more row would reach 80.2 and need a taller band.
        double y = 2;
        int i = 0;
        for (const Linha& l : linhasResumo) {
            resumo->addLabel(QString("qrlResumo%1").arg(i), l.titulo ? 10 : 20, y, l.texto, l.titulo ? negrito(9) : normal(9));
            // Titles get no value label, yet they still use up an index, so the first value is
            // qrlValor1 and there is no qrlValor0.
            if (!l.titulo) {
                report::Label* v = resumo->addLabel(QString("qrlValor%1").arg(i), 120, y, l.valor, normal(9));
                v->alignment = Qt::AlignRight;
            }
            y += 4.6;
            ++i;
        }
    }
    return r;
}

void RelatorioCriticas(Contexto& ctx, const FiltroRelatorio& filtro, const QString& titulo, const QString& subtitulo,
                       bool resumo)
{
    std::unique_ptr<TFrmAcompanhaConsiste> janela;
    if (filtro.modulo == "TODOS") {
        janela = std::make_unique<TFrmAcompanhaConsiste>();
        janela->mostra("AGUARDE A VISUALIZAÇÃO DO RELATÓRIO");
    }
    CabecalhoRelatorio cab;
    if (filtro.advertencias)
        cab.cabecalho = QStringLiteral("Relatório de Advertência");
    cab.titulo = titulo;
    cab.subtitulo = subtitulo;
    cab.gestor = ctx.gestor().nomegestor;
    cab.linha1 = reports::environment().authorityLine();
    cab.linha2 = reports::environment().departmentLine();
    cab.resumo = resumo;
    if (resumo)
        ctx.dados().TotaisConsistencia(cab.totais);
    QList<LinhaRelatorioCriticas> linhas;
    // A failed query only warns the user. The report is still built from whatever the list holds,
    // and printIfEmpty lets it come out without rows.
    if (!ctx.dados().LinhasRelatorio(filtro, linhas))
        mensagemSimples("Não Abriu Consulta do Relatório");
    std::unique_ptr<report::Report> r = MontaRelatorioCriticas(linhas, cab);
    if (!r->prepare())
        GravaLogErro("Consiste - relatório de ocorrências - " + r->lastError());
    // Closed before the preview, because the dialog's exec() blocks and the waiting window would
    // stay up behind it.
    if (janela)
        janela->fecha();
    // The hook replaces the dialog and gets the report by reference. The report is destroyed on
    // return, so the hook must not keep that reference.
    if (previsualizacao()) {
        previsualizacao()(*r);
        return;
    }
    // The dialog works on the store owned by the report. Being declared after it, the dialog is
    // destroyed first.
    reports::TfrmDlgPreviewRls dlg(QApplication::activeWindow());
    dlg.Configura(r->store(), true, false, QString());
    dlg.exec();
}

void RelatorioCriticasModulo(Contexto& ctx, const QString& modulo, const QString& unidadeId, const QString& profId,
                             const QString& titulo, const QString& subtitulo)
{
    FiltroRelatorio filtro;
    filtro.modulo = modulo;
    filtro.unidadeId = unidadeId;
    filtro.profId = profId;
    RelatorioCriticas(ctx, filtro, titulo, subtitulo, modulo == "TODOS");
}

// Narrows by team key instead of by professional, whose id keeps its default in the filter.
void RelatorioCriticasEquipe(Contexto& ctx, const QString& modulo, const QString& unidadeId,
                             const QString& chaveEquipe, const QString& titulo, const QString& subtitulo)
{
    FiltroRelatorio filtro;
    filtro.modulo = modulo;
    filtro.unidadeId = unidadeId;
    filtro.chaveEquipe = chaveEquipe;
    RelatorioCriticas(ctx, filtro, titulo, subtitulo, modulo == "TODOS");
}

// The filter is taken by value, so the caller's copy stays unchanged. Module, keys and the
// warnings flag are overwritten here; its other fields reach the query as given.
void RelatorioCriticasFiltro(Contexto& ctx, FiltroRelatorio filtro, const QString& titulo, const QString& subtitulo)
{
    filtro.modulo = QStringLiteral("TODOS");
    filtro.unidadeId.clear();
    filtro.profId.clear();
    filtro.chaveEquipe.clear();
    filtro.advertencias = false;
    RelatorioCriticas(ctx, filtro, titulo, subtitulo, true);
}

// Does nothing unless Imprimir is set, and types other than 4 and 2 print nothing. Parametro1
// changes meaning with the type: the establishment id for 4, the report title for 2.
void ImprimeRelatorioPedido(Contexto& ctx, const PedidoRelatorio& pedido)
{
    const TImpressao& p = pedido.impressao;
    if (!p.Imprimir)
        return;
    if (p.Tipo == 4)
        RelatorioCriticasModulo(ctx, p.Selecao, p.Parametro1, p.Parametro2, p.Titulo, p.Subtitulo);
    else if (p.Tipo == 2)
        RelatorioCriticasFiltro(ctx, pedido.filtro, p.Parametro1, p.Subtitulo);
}

}  // namespace consiste
