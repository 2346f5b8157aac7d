// The main window's commands: documents, the archive reader, the
// saved-report viewer, the message glossary and the about box (backup and
// restore are in frm_main_backup.cpp).

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/types/gestor.h"
#include "dialogs/dlg_sel_var.h"
#include "frontend/file_lookup.h"
#include "frontend/frm_main.h"
#include "frontend/function_codes.h"
#include "frontend/main_window_texts.h"
#include "platform/sys/workstation.h"
#include "platform/archive/zip_archive.h"
#include "platform/sys/launcher.h"
#include "platform/ui/about_box.h"
#include "reports/base_report_form.h"
#include "platform/ui/mensagem.h"

namespace {

// "Descrição|*.ext" (the commands' filters) as a file dialog filter.
QString filtroQt(const QString& filtro)
{
    // Only the first bar splits the text. A filter without one is taken to be in Qt's form already
    // and passes unchanged.
    const int barra = filtro.indexOf(QLatin1Char('|'));
    if (barra < 0)
        return filtro;
    // "Arquivo Backup ( zip )|*.zip" becomes "Arquivo Backup ( zip ) (*.zip)".
    return filtro.left(barra) + QStringLiteral(" (") + filtro.mid(barra + 1) + QLatin1Char(')');
}

QString pastaPrograma()
{
    return sys::programFolder();
}

}  // namespace

QString TFrmMain::NomeArquivoBackup(const QString& siglaEst, const QString& estacao,
                                    const QDateTime& momento)
{
    // The parts are joined without separators and the time stops at the minute: 14:05 ends the
    // stamp as 1405, followed by 3040.zip. Two proposals within one minute for the same state and
    // workstation have the same name.
    return QStringLiteral("GKUVE_SIMP_") + siglaEst + estacao +
           momento.toString(QStringLiteral("ddMMyyyyhhmm")) + QStringLiteral("3040.zip");
}

// An empty result means that the user cancelled, and the callers rely on that to leave without
// doing anything. A selector set from outside replaces the whole dialog and must keep to the same
// rule.
QString TFrmMain::escolheArquivo(const PedidoArquivo& pedido)
{
    if (m_seletorArquivo)
        return m_seletorArquivo(this, pedido);
    QFileDialog dlg(this, pedido.titulo, pedido.pasta, filtroQt(pedido.filtro));
    dlg.setObjectName(pedido.salvar ? QStringLiteral("SaveDialog1")
                                    : QStringLiteral("OpenDialog1"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(pedido.salvar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving has to accept a name that does not exist yet, while opening insists on an existing
    // file.
    dlg.setFileMode(pedido.salvar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!pedido.nomeProposto.isEmpty())
        dlg.selectFile(pedido.nomeProposto);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    return dlg.selectedFiles().constFirst();
}

void TFrmMain::AbreLeiaMe()
{
    // The read-me that comes with the program opens at once; without it,
    // the user looks for the document in the database folder.
    const QString pdf = arquivos::Localiza(pastaPrograma(), textos::kLeiaMePdf);
    // Once the PDF is found the search dialog is not offered, even if opening the file fails;
    // abreDocumento shows that error.
    if (!pdf.isEmpty()) {
        abreDocumento(pdf);
        return;
    }
    AbreDocumento(QStringLiteral("Leia-me"), QStringLiteral("Leia-me_Simplificado.doc"));
}

void TFrmMain::AbreDocumento(const QString& titulo, const QString& arquivo)
{
    // The file name itself serves as the pattern, so the dialog lists just the files of that name
    // and the folders.
    escolheEAbreNaPastaBD(titulo, QStringLiteral("Arquivos de Mensagens ( doc )|") + arquivo);
}

void TFrmMain::escolheEAbreNaPastaBD(const QString& titulo, const QString& filtro)
{
    PedidoArquivo pedido;
    pedido.titulo = titulo;
    pedido.filtro = filtro;
    pedido.pasta = m_dm.PastaBD();
    const QString escolhido = escolheArquivo(pedido);
    if (!escolhido.isEmpty())
        abreDocumento(escolhido);
}

// False means that a message has already been shown, so the caller can simply return. True does
// not promise that a file was copied: an archive with no match for the mask gives true as well.
bool TFrmMain::ExtraiArquivos(const QString& arquivoZip, const QString& mascara)
{
    const QString pasta = pastaPrograma();
    const QString zip = arquivos::Localiza(pasta, arquivoZip);
    if (zip.isEmpty()) {
        ui::MensagemSimples(QStringLiteral("O arquivo : ") +
                                QDir::toNativeSeparators(QDir(pasta).filePath(arquivoZip)) +
                                QStringLiteral(" Não foi encontrado"),
                            this);
        return false;
    }
    // The archive goes whole into a private work folder (the archive layer
    // checks every name); the files that match the mask are then put in
    // the program's folder by their own names, replacing older copies.
    QTemporaryDir trabalho(sys::privateTempFolder() + QStringLiteral("fichas-XXXXXX"));
    const archive::ZipResult r = archive::extractZip(zip, trabalho.path());
    if (!trabalho.isValid() || !r) {
        // The archive's own error comes first; the work folder's error is used when the archive
        // gave no text.
        ui::MensagemSimples(r.error.isEmpty() ? trabalho.errorString() : r.error, this);
        return false;
    }
    // The expression is anchored at both ends and ignores case, so "*.pdf" takes FICHA.PDF but not
    // ficha.pdf.txt.
    const QRegularExpression filtro(
        QRegularExpression::wildcardToRegularExpression(mascara),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString& relativo : r.files) {
        const QFileInfo origem(QDir(trabalho.path()).filePath(relativo));
        if (!origem.isFile() || !filtro.match(origem.fileName()).hasMatch())
            continue;
        // Folders inside the archive are dropped: a/x.pdf and b/x.pdf both go to x.pdf, and the
        // one later in the list stays.
        const QString destino = QDir(pasta).filePath(origem.fileName());
        // QFile::copy refuses to overwrite, so an older copy has to go first. When a copy fails,
        // the files already written before it stay in place.
        QFile::remove(destino);
        if (!QFile::copy(origem.filePath(), destino)) {
            ui::MensagemSimples(QStringLiteral("Erro ao gravar o arquivo ") +
                                    QDir::toNativeSeparators(destino),
                                this);
            return false;
        }
    }
    return true;
}

void TFrmMain::AbrePdf(const QString& titulo, const QString& mascara)
{
    escolheEAbreNaPastaBD(titulo, QStringLiteral("Documentos GKUVE ( pdf )|") + mascara);
}

void TFrmMain::FichaPreenchimento()
{
    // Tested ahead of ExtraiArquivos so that an absent archive gives a plain notice instead of the
    // message with the full path.
    if (arquivos::Localiza(pastaPrograma(), QStringLiteral("Fichas Simplificado em PDF.zip")).isEmpty()) {
        Mensagem(ui::kindInformacao, textos::kFichasIndisponiveis);
        return;
    }
    if (!ExtraiArquivos(QStringLiteral("Fichas Simplificado em PDF.zip"), QStringLiteral("*.pdf")))
        return;
    AbrePdf(QStringLiteral("Ficha de Preenchimento GKUVE"), QStringLiteral("*.pdf"));
}

void TFrmMain::VisualizaRelatorio()
{
    PedidoArquivo pedido;
    pedido.titulo = QStringLiteral("Visualização de relatórios");
    pedido.filtro = QStringLiteral("Arquivo relatórios ( qrp )|*.qrp");
    pedido.pasta = m_dm.PastaRelatorios();
    const QString arquivo = escolheArquivo(pedido);
    if (arquivo.isEmpty())
        return;
    // A bare base report shows the saved pages; its preview outlives it.
    reports::TfrmRlPadrao relatorio;
    relatorio.VisualizaArquivo(arquivo);
}

void TFrmMain::LeituraArquivoExportacao()
{
    // The outside reader of movement archives, on the Java runtime.
    const QString jar = arquivos::Localiza(pastaPrograma(), QStringLiteral("java/Quendrel.jar"));
    if (jar.isEmpty()) {
        ui::MensagemSimples(
            QStringLiteral("O arquivo : ") +
                QDir::toNativeSeparators(QDir(pastaPrograma()).filePath(QStringLiteral("java/Quendrel.jar"))) +
                QStringLiteral(" Não foi encontrado"),
            this);
        return;
    }
    // The options for the Java heap, 256 MB at the start and 1024 MB at most, must stand before
    // -jar, since whatever follows the archive is passed to the program inside it. The path is a
    // list element of its own, so spaces in it do no harm.
    iniciaPrograma(QStringLiteral("java"), {QStringLiteral("-Xms256m"), QStringLiteral("-Xmx1024m"),
                                            QStringLiteral("-jar"), jar});
}

// The dialog is made on the first call and kept for later ones. The unique_ptr frees it before the
// window's base class deletes its remaining children, so it is not deleted twice.
void TFrmMain::GlossarioMensagens()
{
    // The shared lookup dialog browses the consistency messages; each one
    // chosen is shown until the dialog is cancelled.
    if (!m_dlgSelVar)
        m_dlgSelVar = std::make_unique<TfrmDlgSelVar>(m_consultas, this);
    // Prepara runs again before each showing. The loop ends when there is nothing to list, when
    // the dialog closes without OK, or when the chosen entry has no text.
    for (;;) {
        if (!m_dlgSelVar->Prepara(codigos::kGlossarioMensagens)) {
            Mensagem(ui::kindInformacao, textos::kGlossarioVazio);
            return;
        }
        if (m_dlgSelVar->exec() != ui::mrOk)
            return;
        const QString mensagem = m_dlgSelVar->GetNome();
        if (mensagem.isEmpty())
            return;
        Mensagem(ui::kindInformacao, mensagem);
    }
}

// The manager record is read first because its state and municipality codes are the keys for the
// two name lookups below.
void TFrmMain::Sobre()
{
    TGestor gestor;
    m_consultas.GetGestor(gestor);
    ui::DadosSobre dados;
    dados.simplificado = m_dm.Simplificado();
    dados.indgestor = gestor.indgestor;
    dados.siglaEst = gestor.sigla_est;
    dados.codMun = gestor.cod_mun;
    dados.nomeGestor = gestor.nomegestor;
    dados.nomeUF = m_consultas.BuscaDescUF(gestor.sigla_est);
    dados.nomeMunicipio = m_consultas.BuscaNomeMunicipio(gestor.cod_mun);
    ui::TfrmDlgSobre dlg(dados, this);
    dlg.exec();
}

// Either route, the hook or the system launcher, leaves its reason in erro. The failure is shown
// here, so callers may ignore the result.
bool TFrmMain::iniciaPrograma(const QString& programa, const QStringList& argumentos)
{
    QString erro;
    const bool ok = m_iniciadorPrograma ? m_iniciadorPrograma(programa, argumentos, erro)
                                        : sys::startProgram(programa, argumentos, QString(), &erro);
    if (!ok)
        ui::MensagemSimples(erro, this);
    return ok;
}

// Follows the same pattern as iniciaPrograma: the hook takes precedence when one is set, and a
// failure is told to the user before false is returned.
bool TFrmMain::abreDocumento(const QString& arquivo)
{
    QString erro;
    const bool ok = m_abridorDocumento ? m_abridorDocumento(arquivo, erro)
                                       : sys::openDocument(arquivo, &erro);
    if (!ok)
        ui::MensagemSimples(erro, this);
    return ok;
}
