/*
 * Builds the export protocol and saves it as a report file. Prepara() takes the data and fills the
 * header lines; preparing QuickRep1 then steps two cursors, m_grupo over the groups and m_linha
 * over the lines of the current group, and the beforePrint handlers copy texts from wherever the
 * cursors stand. The group band must come before its lines, because its handler rewinds m_linha
 * and the count that the footer prints. Salva() runs the whole chain on a form of its own.
 */
#include "reports/rl_protocolo_exportacao.h"

#include "platform/report/saved_report.h"
#include "reports/rotulo_arial.h"

namespace reports {

using report::px;

namespace {

report::Font arial8(bool bold) { return report::Font{QStringLiteral("Arial"), 8, bold}; }

}  // namespace

TfrmRlProtocoloExportacao::TfrmRlProtocoloExportacao(QObject* owner) : TfrmRlPadrao(owner)
{
    qrlTituloRelat->text = QStringLiteral("PROTOCOLO DE EXPORTAÇÃO COM CERTIDÃO NEGATIVA");

    ChildBand1 = PhbMBasico->addChild(px(100), QStringLiteral("ChildBand1"));
    ChildBand1->frameSides = report::LeftSide | report::RightSide | report::BottomSide;
    const struct {
        report::Label** label;
        const char* nome;
    } linhas[] = {{&qrlTipo, "qrlTipo"},
                  {&qrlDataHora, "qrlDataHora"},
                  {&qrlArquivo, "qrlArquivo"},
                  {&qrlMunicipio, "qrlMunicipio"},
                  {&qrlCompetencia, "qrlCompetencia"}};
    // Steps of 19 put the five lines at 4, 23, 42, 61 and 80 in a band of 100; a sixth would start
    // at 99 and need a taller band.
    double y = 4;
    for (const auto& l : linhas) {
        *l.label = celula(ChildBand1->addLabel(QString::fromLatin1(l.nome), px(8), px(y), {}, arial8(true)), 185);
        y += 19;
    }

    QRBandDetail = QuickRep1.addBand(report::BandType::Detail, px(46), QStringLiteral("QRBandDetail"));
    qrlTitulo = QRBandDetail->addLabel(QStringLiteral("qrlTitulo"), px(8), px(8), {}, arial8(true));
    qrlColuna1 = QRBandDetail->addLabel(QStringLiteral("qrlColuna1"), px(20), px(28), {}, arial8(true));
    qrlColuna2 = QRBandDetail->addLabel(QStringLiteral("qrlColuna2"), px(500), px(28), {}, arial8(true));

    QRSubDetail1 = QuickRep1.addSubDetail(px(17), QStringLiteral("QRSubDetail1"));
    // A long name or file name continues on the next line of its column.
    qrlDetalhe1 = celula(QRSubDetail1->addLabel(QStringLiteral("qrlDetalhe1"), px(20), px(2), {}, arial8(false)),
                         px(500) - px(20) - 2);
    // Both widths hang on the 500 where this column starts: the first column stops 2 mm short of
    // it, and this one ends at 189 whatever that start is.
    qrlDetalhe2 = celula(QRSubDetail1->addLabel(QStringLiteral("qrlDetalhe2"), px(500), px(2), {}, arial8(false)),
                         189 - px(500));
    GroupFooterBand1 = QRSubDetail1->addFooter(px(24), QStringLiteral("GroupFooterBand1"));
    qrlTotal = GroupFooterBand1->addLabel(QStringLiteral("qrlTotal"), px(20), px(4), {}, arial8(true));

    QuickRep1.beforePrint = [this](bool& print) { QuickRep1BeforePrint(print); };
    // Looks at the next index before moving, so with two groups the calls leave m_grupo at 0, at
    // 1, and then still at 1 with false. Without groups the first call already returns false.
    QuickRep1.onNeedData = [this] {
        if (m_grupo + 1 >= m_dados.grupos.size())
            return false;
        ++m_grupo;
        return true;
    };
    QRBandDetail->beforePrint = [this](bool& print) { QRBandDetailBeforePrint(print); };
    // Needs a valid m_grupo, set by the report's own onNeedData. Hidden groups step through their
    // lines as well, which is what keeps their place on the page.
    QRSubDetail1->onNeedData = [this] {
        if (m_linha + 1 >= m_dados.grupos.at(m_grupo).linhas.size())
            return false;
        ++m_linha;
        return true;
    };
    QRSubDetail1->beforePrint = [this](bool& print) { QRSubDetail1BeforePrint(print); };
    GroupFooterBand1->beforePrint = [this](bool& print) { GroupFooterBand1BeforePrint(print); };
}

TfrmRlProtocoloExportacao::Cabecalho TfrmRlProtocoloExportacao::CabecalhoGrupo(int tipo, const QString& competencia)
{
    switch (tipo) {
    case 1:
        return {QStringLiteral("ESTABELECIMENTO(S) EXCLUIDO(S):"), QStringLiteral("KUVE"),
                QStringLiteral("Data da Exclusão")};
    case 2:
        return {QStringLiteral("ESTABELECIMENTO(S) NÃO EXPORTADO(S) - PERTENCE(M) A OUTRA GESTÃO :"),
                QStringLiteral("KUVE"), QString()};
    case 3:
        return {QStringLiteral("EQUIPE(S) EXPORTADA(S):"), QStringLiteral("KUVE / Equipe"),
                QStringLiteral("Tipo de Equipe")};
    case 4:
        return {QStringLiteral("ESTABELECIMENTO(S) EXPORTADO(S) NESTE ARQUIVO :"), QStringLiteral("KUVE"), QString()};
    case 5:
        return {QStringLiteral("ESTABELECIMENTO(S) JÁ EXPORTADO(S) NA COMPETÊNCIA : ") + competencia,
                QStringLiteral("KUVE"), QStringLiteral("Nome do Arquivo")};
    // Catches zero and negative codes too, not just those above 5.
    default:
        return {QStringLiteral("ESTABELECIMENTO(S) COM CERTIDÃO NEGATIVA (SEM ALTERAÇÃO) :"), QStringLiteral("KUVE"),
                QString()};
    }
}

void TfrmRlProtocoloExportacao::Prepara(const protocolo::Dados& dados)
{
    m_dados = dados;
    qrlTipo->text = dados.simplificado ? QString() : dados.linhaTipo;
    qrlDataHora->text = dados.linhaDataHora;
    qrlArquivo->text = dados.linhaArquivo;
    qrlMunicipio->text = dados.linhaMunicipio;
    qrlCompetencia->text = dados.linhaCompetencia;
}

bool TfrmRlProtocoloExportacao::grupoVisivel() const
{
    // The group is indexed only in the simplified edition, and then the cursor must stand on a
    // group: call this only after one was fetched.
    return !m_dados.simplificado || m_dados.grupos.at(m_grupo).tipo == 4;
}

void TfrmRlProtocoloExportacao::QuickRep1BeforePrint(bool& print)
{
    // The protocol prints also without lines: its header says what the
    // archive is.
    m_grupo = -1;
    print = true;
    TfrmRlPadrao::QuickRep1BeforePrint(print);
}

void TfrmRlProtocoloExportacao::QRBandDetailBeforePrint(bool&)
{
    // Without this, a first group of three lines would leave m_linha at 2 and a second group of
    // three would print no lines; the count would also carry over.
    m_linha = -1;
    m_contagem = 0;
    const Cabecalho c = grupoVisivel() ? CabecalhoGrupo(m_dados.grupos.at(m_grupo).tipo, m_dados.competencia)
                                       : Cabecalho{};
    qrlTitulo->text = c.titulo;
    qrlColuna1->text = c.coluna1;
    qrlColuna2->text = c.coluna2;
}

void TfrmRlProtocoloExportacao::QRSubDetail1BeforePrint(bool&)
{
    // Labels keep their last text, so a hidden group has to clear them; the early return also
    // leaves its lines uncounted.
    if (!grupoVisivel()) {
        qrlDetalhe1->text.clear();
        qrlDetalhe2->text.clear();
        return;
    }
    const protocolo::Linha& l = m_dados.grupos.at(m_grupo).linhas.at(m_linha);
    qrlDetalhe1->text = l.detalhe1;
    qrlDetalhe2->text = l.detalhe2;
    ++m_contagem;
}

void TfrmRlProtocoloExportacao::GroupFooterBand1BeforePrint(bool&)
{
    qrlTotal->text = grupoVisivel() ? QStringLiteral("TOTAL : ") + QString::number(m_contagem) : QString();
}

bool GeradorProtocoloRelatorio::Salva(const protocolo::Dados& dados, const QString& arquivo, QString& erro)
{
    TfrmRlProtocoloExportacao relatorio;
    relatorio.Prepara(dados);
    relatorio.QuickRep1.prepare();
    // Checked before the pages are used: a failed preparation returns its message in erro and
    // writes no file. The writer gets the same string for its own failures.
    if (!relatorio.QuickRep1.lastError().isEmpty()) {
        erro = relatorio.QuickRep1.lastError();
        return false;
    }
    return report::writeSavedReport(*relatorio.QuickRep1.store()->pages(), arquivo, &erro);
}

}  // namespace reports
