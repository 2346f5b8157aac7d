/*
 * Prints the register's sheets empty and packs them as PDFs into one archive. The table in
 * fichasEmBranco pairs a file name and a title with a creator, and geraFichasEmBranco walks it in
 * order: create the sheet, switch it to blank mode, prepare its pages, export them to a temporary
 * folder, and zip the collected paths at the end. The first failure stops the run with its reason
 * in erro.
 */
#include "reports/fichas_em_branco.h"

#include <QDir>
#include <QTemporaryDir>

#include "platform/archive/zip_archive.h"
#include "platform/report/exporters.h"
#include "reports/rl_fichas_cadastro.h"
#include "reports/rl_fichas_estabelecimento.h"
#include "reports/rl_mod_basico.h"

namespace reports {

namespace {

template <class Ficha>
std::function<std::unique_ptr<FichaCadastro>()> criador()
{
    // The null query module leaves the sheet without a data source, so the caller must set
    // emBranco before preparing it.
    return [] { return std::unique_ptr<FichaCadastro>(new Ficha(nullptr)); };
}

}  // namespace

const QList<FichaEmBranco>& fichasEmBranco()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<FichaEmBranco> fichas = {
        {QStringLiteral("Ficha Mantenedora.pdf"), QStringLiteral("Módulo Mantenedora"), criador<TfrmRlMantenedoras>()},
        {QStringLiteral("Ficha Modulo Basico.pdf"), QStringLiteral("Módulo Básico"), criador<TfrmRlModBasico>()},
        {QStringLiteral("Ficha Modulo Conjunto.pdf"), QStringLiteral("Módulo Conjunto - Ambulatorial / Hospitalar"),
         criador<TfrmRlModConjunto>()},
        {QStringLiteral("Ficha Equipamentos.pdf"),
         QStringLiteral("Módulo Conjunto - Ambulatorial/Hospitalar - Equipamentos"), criador<TfrmRlModEquip>()},
        {QStringLiteral("Ficha Dialise.pdf"),
         QStringLiteral("Módulo Ambulatorial - Dados Complementares de Unidades de Diálise"), criador<TfrmRlDialise>()},
        {QStringLiteral("Ficha Quimioterapia e Radioterapia.pdf"),
         QStringLiteral("Módulo Ambulatorial - Dados Complementares de Unidades de Quimioterapia e Radioterapia"),
         criador<TfrmRlQuimio>()},
        {QStringLiteral("Ficha Hemoterapia.pdf"),
         QStringLiteral("Módulo Ambulatorial - Dados Complementares de Unidade de Hemoterapia"), criador<TfrmRlHemo>()},
        {QStringLiteral("Ficha Leitos.pdf"), QStringLiteral("Módulo Leitos"), criador<TfrmRlLeitos>()},
        {QStringLiteral("Ficha Residencia Terapeutica.pdf"), QStringLiteral("Módulo Residência Terapêutica"),
         criador<TfrmRlResidenciaTerap>()},
        {QStringLiteral("Ficha Profissional.pdf"),
         QStringLiteral("Módulo Conjunto - Ambulatorial/Hospitalar - Identificação do Profissional"),
         criador<TfrmRlFichaProf>()},
    };
    return fichas;
}

bool geraFichasEmBranco(const QString& arquivoZip, QString& erro)
{
    // The folder and its PDFs are deleted when this object goes out of scope, so the zip has to be
    // written before the function returns.
    QTemporaryDir trabalho;
    if (!trabalho.isValid()) {
        erro = trabalho.errorString();
        return false;
    }
    QStringList arquivos;
    for (const FichaEmBranco& f : fichasEmBranco()) {
        std::unique_ptr<FichaCadastro> ficha = f.cria();
        ficha->emBranco = true;
        // A sheet for filling in carries no moment of its own.
        ficha->QRSysData1->enabled = false;
        ficha->QRSysData2->enabled = false;
        // The page store below is read only after prepare succeeded; the file name tells which
        // sheet failed.
        if (!ficha->QuickRep1.prepare()) {
            erro = f.arquivo + QStringLiteral(": ") + ficha->QuickRep1.lastError();
            return false;
        }
        const QString pdf = QDir(trabalho.path()).filePath(f.arquivo);
        if (!report::exportReport(*ficha->QuickRep1.store()->pages(), report::ExportFormat::Pdf, pdf, &erro))
            return false;
        arquivos << pdf;
    }
    // Reached only when the whole batch was exported: a sheet that fails leaves an earlier archive
    // as it was.
    QFile::remove(arquivoZip);
    const archive::ZipResult r = archive::createZip(arquivoZip, arquivos);
    if (!r) {
        erro = r.error;
        return false;
    }
    return true;
}

}  // namespace reports
