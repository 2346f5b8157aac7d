#pragma once
// The export protocol as the movement module hands it to the report that
// prints it. The report lives above this module, so the program installs
// it through this interface (tests install the same report, or a stand-in).
#include <QList>
#include <QString>

namespace protocolo {

struct Linha {
    QString detalhe1;
    QString detalhe2;
};

// One group of the protocol: its code "1" to "6" and its lines in order.
struct Grupo {
    int tipo = 0;
    QList<Linha> linhas;
};

struct Dados {
    bool simplificado = true;
    // The header lines under the title.
    QString linhaTipo;        // kind, origin and destination (empty in the simplified edition)
    QString linhaDataHora;    // "Data e Hora de geração da exportação : dd/mm/yyyy hh:nn"
    QString linhaArquivo;     // "Nome do Arquivo : " + name and extension
    QString linhaMunicipio;   // "Município : " + code, name and state
    QString linhaCompetencia; // "Competência : MM/YYYY"
    QString competencia;      // "MM/YYYY", for the heading of group 5
    QList<Grupo> grupos;      // ascending codes; only groups with lines
};

class Gerador {
public:
    virtual ~Gerador() = default;
    // Prepares the protocol and saves its pages as a saved-report file
    // under `arquivo`. False with a Portuguese `erro` on failure.
    virtual bool Salva(const Dados& dados, const QString& arquivo, QString& erro) = 0;
};

// The installed report. Until one is installed a stand-in answers false
// ("relatório de protocolo indisponível").
Gerador& gerador();
// Installs `g` (not owned; nullptr restores the stand-in).
void instalaGerador(Gerador* g);

}  // namespace protocolo
