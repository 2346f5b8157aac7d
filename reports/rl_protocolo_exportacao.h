#pragma once
// TfrmRlProtocoloExportacao: the protocol of an export of the movement
// archive. Under the header, one section per group of lines (heading,
// column titles, the lines, the group's total). In the simplified edition
// only the group of the establishments in the archive (4) is printed; the
// others keep their place empty.
//
// GeradorProtocoloRelatorio is what the program installs for the movement
// module: it prepares this report and saves its pages as a saved report.

#include "movement/protocolo_exportacao.h"
#include "reports/base_report_form.h"

namespace reports {

class TfrmRlProtocoloExportacao : public TfrmRlPadrao {
    Q_OBJECT
public:
    explicit TfrmRlProtocoloExportacao(QObject* owner = nullptr);

    // Keeps the protocol's groups and sets the header lines.
    void Prepara(const protocolo::Dados& dados);

    report::Band* ChildBand1 = nullptr;  // the header lines of the export
    report::Label* qrlTipo = nullptr;
    report::Label* qrlDataHora = nullptr;
    report::Label* qrlArquivo = nullptr;
    report::Label* qrlMunicipio = nullptr;
    report::Label* qrlCompetencia = nullptr;
    report::Band* QRBandDetail = nullptr;  // one group: heading and column titles
    report::Label* qrlTitulo = nullptr;
    report::Label* qrlColuna1 = nullptr;
    report::Label* qrlColuna2 = nullptr;
    report::SubDetailBand* QRSubDetail1 = nullptr;  // one line
    report::Label* qrlDetalhe1 = nullptr;
    report::Label* qrlDetalhe2 = nullptr;
    report::Band* GroupFooterBand1 = nullptr;  // the group's total
    report::Label* qrlTotal = nullptr;

    // Heading and column titles of a group code (codes above 5 take those
    // of group 6).
    struct Cabecalho {
        QString titulo;
        QString coluna1;
        QString coluna2;
    };
    static Cabecalho CabecalhoGrupo(int tipo, const QString& competencia);

private:
    void QuickRep1BeforePrint(bool& print);
    void QRBandDetailBeforePrint(bool& print);
    void QRSubDetail1BeforePrint(bool& print);
    void GroupFooterBand1BeforePrint(bool& print);
    bool grupoVisivel() const;

    protocolo::Dados m_dados;
    int m_grupo = -1;
    int m_linha = -1;
    int m_contagem = 0;
};

class GeradorProtocoloRelatorio : public protocolo::Gerador {
public:
    bool Salva(const protocolo::Dados& dados, const QString& arquivo, QString& erro) override;
};

}  // namespace reports
