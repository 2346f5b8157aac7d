#pragma once

#include <QDialog>
#include <QStringList>

class QFrame;
class QLabel;

namespace ui {

class ScrollingTextPanel;

// What the about box shows of the installation, gathered by its caller
// from the data modules.
struct DadosSobre {
    bool simplificado = true;  // TdmMain's simplified-edition flag
    QString indgestor;         // cached manager (TdmConsultas.GetGestor)
    QString siglaEst;          // `sigla_est`
    QString codMun;            // `cod_mun`
    QString nomeGestor;        // `nomegestor`
    QString nomeUF;            // TdmConsultas.BuscaDescUF of `sigla_est`
    QString nomeMunicipio;     // TdmConsultas.BuscaNomeMunicipio of `cod_mun`
};

// The name of a manager level code ("1" "Secretaria Estadual"...); empty
// for an unknown code.
QString NomeNivelGestor(const QString& indgestor);

// The about box's text, line by line.
QStringList LinhasSobre(const DadosSobre& dados);

// The about box: the program's edition and version, the manager under
// which the data is kept and the release month, scrolling in an endless
// loop. A click on it, or Escape, closes it. Created for one use.
class TfrmDlgSobre : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDlgSobre(const DadosSobre& dados, QWidget* parent = nullptr);

    ScrollingTextPanel* texto() const { return m_texto; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QFrame* m_panel = nullptr;
    QLabel* m_picture = nullptr;
    ScrollingTextPanel* m_texto = nullptr;
};

}  // namespace ui
