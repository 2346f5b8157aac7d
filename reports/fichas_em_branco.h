#pragma once
// The register's fill-in sheets printed without data, one PDF file each,
// packed into the archive that the documents menu opens
// ("Fichas Simplificado em PDF.zip").

#include <functional>
#include <memory>

#include <QList>
#include <QString>

namespace reports {

class FichaCadastro;

struct FichaEmBranco {
    QString arquivo;  // the PDF's name inside the archive
    QString titulo;   // the sheet's title
    std::function<std::unique_ptr<FichaCadastro>()> cria;
};

// Every sheet, in the order of the batch.
const QList<FichaEmBranco>& fichasEmBranco();

// Writes every blank sheet as a PDF into a work folder and packs them into
// `arquivoZip`. False, with the reason in `erro`, when a file could not be
// written.
bool geraFichasEmBranco(const QString& arquivoZip, QString& erro);

inline constexpr const char* kArquivoFichas = "Fichas Simplificado em PDF.zip";

}  // namespace reports
