#pragma once
// The report codes: for each 7-digit report function code, the option
// dialog the user answers first, the launcher that runs the report, the
// report form it creates and the values the form's preparation receives,
// in their order. One table serves the dispatcher, the main window and the
// tests.

#include <QList>
#include <QString>

namespace reports {

// The option dialog of a code.
enum class Dialogo {
    Geral,                 // TfrmDlgInfoRlOp
    Equipes,               // TfrmDlgRlEquipes
    Profissional,          // TfrmDlgRlProfissional
    ServicoClassificacao,  // TfrmDlgRlEquipesSrvClas
    Nenhum,
};

// One preparation value, named by where it comes from.
enum class Valor {
    Codigo,           // the report code, as decimal text
    Estab,            // establishment id
    Mun,              // managing-municipality code
    RadioMun,         // the radio index of a municipality choice (management choice)
    Radio,            // the radio index of the filter (or of the management group)
    CnpjMant,         // maintainer CNPJ
    ChaveProf,        // professional key
    RadioProf,        // the professionals radio index
    Cbo,              // occupation code
    HabOuVinc,        // key of a habilitation-like item or of a bond type
    Segmento,         // territorial segment
    MunSegmento,      // the segment's municipality
    TipoEquipe,       // health-team type
    Modo,             // the row's fixed mode text
    Falso,            // the Boolean false
    Verdadeiro,       // the Boolean true
    Servico,          // service code
    DsServico,        // service description
    Classificacao,    // classification code
    DsClassificacao,  // classification description
    Sel,              // the selection line
    Vazio,            // an empty text
};

struct LinhaRelatorio {
    int codigo = 0;
    Dialogo dialogo = Dialogo::Geral;
    QString lancador;    // empty: nothing is started
    QString formulario;  // the report form's class
    QList<Valor> valores;
    QString modo;        // for Valor::Modo
};

// Every row, in the order of the code list.
const QList<LinhaRelatorio>& tabelaRelatorios();
// The row of a code, null for a code outside the table.
const LinhaRelatorio* linhaRelatorio(int codigo);

// The codes the dispatcher runs without the general option dialog.
const QList<int>& codigosSemDialogoGeral();

}  // namespace reports
