#pragma once
// What the register's fill-in sheets share: boxes drawn like the paper form
// (a frame, a small caption, the value), tick boxes, section headings, the
// table of domain descriptions read once per form, the footer of four
// signature boxes, and a blank mode that prints the sheet once with every
// box empty (the sheets handed out for filling in by hand).

#include <functional>
#include <memory>
#include <vector>

#include <QHash>
#include <QList>
#include <QString>

#include "foundation/types/estabelecimento.h"
#include "reports/base_report_form.h"

class TdmConsultas;

namespace reports {

// The value boxes of a sheet, in order and by name.
struct CamposFicha {
    QList<report::Label*> lista;
    QHash<QString, report::Label*> porNome;
};

// A box given by its place: name, caption, x, y, width (mm).
struct PosicaoCaixa {
    const char* nome;
    const char* rotulo;
    double x, y, w;
};

// Places the parts of a sheet on one band. Positions and sizes in mm.
// Every value stays inside its box and the page: a box's value and
// caption, and a grid cell's value, are set smaller when too wide and wrap
// below a readable size; a value of a list line wraps. What the box cannot
// hold makes it grow, and what lies below it moves down.
class DesenhoFicha {
public:
    DesenhoFicha(report::Band* band, CamposFicha& campos) : m_band(band), m_campos(campos) {}

    // A framed box with its caption at the top and its value below.
    report::Label* caixa(const QString& nome, const QString& rotulo, double x, double y, double w, double h = 8);
    // A small square with a caption at its right; the value is the tick.
    report::Label* marca(const QString& nome, const QString& rotulo, double x, double y);
    // A framed cell whose value is centred (grids of ticks and counts).
    report::Label* celula(const QString& nome, double x, double y, double w, double h = 4);
    // A framed, shaded section heading across the given width.
    report::Label* titulo(const QString& nome, const QString& texto, double x, double y, double w, double h = 5);
    // A fixed text.
    report::Label* texto(const QString& nome, const QString& texto, double x, double y, double tamanho = 6,
                         bool negrito = false);
    // A value without a frame (list lines): a long one wraps and its band grows.
    report::Label* valor(const QString& nome, double x, double y, double w, double tamanho = 7);
    report::Shape* moldura(const QString& nome, double x, double y, double w, double h);
    // Boxes by their places.
    template <size_t N>
    void caixas(const PosicaoCaixa (&posicoes)[N])
    {
        for (const PosicaoCaixa& p : posicoes)
            caixa(QLatin1String(p.nome), QString::fromUtf8(p.rotulo), p.x, p.y, p.w);
    }

    report::Band* band() const { return m_band; }

private:
    // A value label on its line, known to the sheet by its name.
    report::Label* campo(const QString& nome, double x, double y, double tamanho);

    report::Band* m_band;
    CamposFicha& m_campos;
};

// A list section of a sheet: its heading, printed once per record, then one
// line per selected element. The positions are chosen when the record's
// band prints; in blank mode a few empty lines are printed to write on.
struct SecaoLista {
    report::SubDetailBand* band = nullptr;
    std::function<QList<int>()> seleciona;
    std::function<void(int)> preenche;  // -1: an empty line
    QList<int> fila;
    qsizetype pos = 0;
    bool fixa = false;  // the same lines also on a blank sheet
    quint8 moldura = report::NoSide;  // the band's own frame
};

class FichaCadastro : public TfrmRlPadrao {
    Q_OBJECT
public:
    // Without a query module the sheet can only print blank.
    FichaCadastro(TdmConsultas* dm, const QString& titulo, QObject* owner = nullptr);

    // Blank mode: one page, every box empty, no data read.
    bool emBranco = false;

    // The code-and-description text of a code in a preloaded domain; empty
    // when the kind or the code is not there (codes compare without case).
    QString DescricaoDominio(int tipo, const QString& codigo);
    // Empties every value box of the sheet.
    void LimpaCampos();
    // A value box by its name (null when the sheet has none of that name).
    report::Label* campo(const QString& nome) const { return m_campos.porNome.value(nome); }
    // Writes the text into the value box of that name.
    void poe(const char* nome, const QString& texto) const { campo(QLatin1String(nome))->text = texto; }

    TdmConsultas* dm() const { return m_dm; }

protected:
    // Reads the domain lists of the kinds into the description table.
    void CarregaDominios(const QList<int>& tipos);
    DesenhoFicha desenho(report::Band* band) { return DesenhoFicha(band, m_campos); }
    // The page footer of every sheet: four signature boxes with their dates.
    void montaRodapeAssinaturas();
    // A list section after the record's band, in the order added; its
    // heading is the band's header.
    SecaoLista* adicionaSecao(const QString& nome, double alturaCabecalho, double alturaLinha,
                              std::function<QList<int>()> seleciona, std::function<void(int)> preenche);
    // The positions 0 .. n-1.
    static QList<int> todas(qsizetype n);
    // Chooses every section's lines for the record about to print.
    void reiniciaSecoes();
    static constexpr int kLinhasEmBranco = 3;

    // The band printed once per record (new page each time), and the start
    // of the report: opening the data decides whether there is any; in blank
    // mode there is one empty record.
    report::Band* PrincipalBand = nullptr;
    // Fills the record's boxes (the boxes were emptied and the sections'
    // lines chosen).
    virtual void preencheRegistro() {}
    virtual bool abreDados() = 0;
    virtual bool proximo() = 0;
    virtual void limpaRegistro() = 0;

private:
    struct Dominio {
        QString tipo;
        QString codigos;
        QString descricoes;
    };
    TdmConsultas* m_dm;
    QList<Dominio> m_dominios;
    CamposFicha m_campos;
    std::vector<std::unique_ptr<SecaoLista>> m_secoes;
    bool m_brancoImpresso = false;
};

// The sheets of one establishment per page, read through the establishment
// report cursor with the sub-lists of their section.
class FichaEstabelecimento : public FichaCadastro {
    Q_OBJECT
public:
    FichaEstabelecimento(TdmConsultas* dm, const QString& titulo, int secao, QObject* owner = nullptr);

    // establishment id, managing municipality, selection line.
    void Prepara(const QString& unidadeId, const QString& codMun, const QString& selecao);

    QString UnidadeId;
    QString CodMun;
    QString CnpjMant;
    // The establishment of the page being printed.
    TEstabelecimento Estab;

protected:
    bool abreDados() override;
    bool proximo() override;
    void limpaRegistro() override;
    // The identification band of the sheets after the basic one.
    void montaIdentificacao(report::Band* band, double y, report::Label*& kuve, report::Label*& nome);

    int m_secao;
};

}  // namespace reports
