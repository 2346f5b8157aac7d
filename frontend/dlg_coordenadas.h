#pragma once
// TfrmDlgCoordenadasSimplificado: shows an establishment on the map page
// Padrao.html, written beside the program at every opening, and hands the
// position the user confirms back to its caller.
//
// The page is shown by a VisaoMapa: the program's is a web view; tests put
// a stand-in in its place through setFabricaVisao.

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QGroupBox;

// What the dialog needs of the view that shows the page.
class VisaoMapa {
public:
    virtual ~VisaoMapa() = default;
    virtual QWidget* widget() = 0;
    // Starts showing the page file; `carregada` is called once, when the
    // page has loaded (false: it could not be loaded).
    virtual void abre(const QString& arquivo, std::function<void(bool)> carregada) = 0;
    // Runs a script in the page; false when it raised or could not run.
    virtual bool executa(const QString& script) = 0;
    // The value of an expression in the page, as text; false when it could
    // not be evaluated.
    virtual bool avalia(const QString& expressao, QString& valor) = 0;
};

// The texts the page is built from.
struct DadosMapa {
    QString latitude, longitude, logradouro, numero, bairro, municipio, uf;
};

// The page's lines, unpadded. `enderecoScript` is where the map service's
// script interface is loaded from, `chave` the key handed to it.
QStringList LinhasPaginaMapa(const DadosMapa& dados, const QString& enderecoScript, const QString& chave);
// The page as written: each line padded with blanks to 136 characters,
// lines ended by CR LF, UTF-8.
QByteArray TextoPaginaMapa(const DadosMapa& dados, const QString& enderecoScript, const QString& chave);

// `ValorCampoPagina`: the attribute of the element with `id` among the
// body's elements of tag `tag` (the last match wins). False, with the
// reason in `erro`, when the view holds no HTML document or no body.
bool ValorCampoPagina(VisaoMapa& visao, const QString& tag, const QString& id, const QString& atributo,
                      QString& valor, QString& erro);

class TfrmDlgCoordenadasSimplificado : public QDialog {
    Q_OBJECT
public:
    using FabricaVisao = std::function<std::unique_ptr<VisaoMapa>(QWidget* pai)>;
    // Replaces the view the dialogs create (an empty function: the web view).
    // Answers the factory that was installed before.
    static FabricaVisao setFabricaVisao(FabricaVisao fabrica);

    explicit TfrmDlgCoordenadasSimplificado(QWidget* parent = nullptr);
    ~TfrmDlgCoordenadasSimplificado() override;

    // Stores the confirmed position; answers false when the dialog must
    // stay open.
    using GravaLocalizacaoFn = std::function<bool(const QString& latitude, const QString& longitude)>;
    void setGravaLocalizacao(GravaLocalizacaoFn f) { m_grava = std::move(f); }

    void Prepara(const QString& latitude, const QString& longitude, const QString& kuve, const QString& nomeFanta,
                 const QString& logradouro, const QString& numero, const QString& bairro, const QString& municipio,
                 const QString& uf, const QString& unidadeId);
    void GeraPagina();
    void AbrePagina();
    // The page's result field; false (with the reason) when it cannot be read.
    bool LeCoordenadas(QString& valor, QString& erro);

    void btnConfirmaEnderecoClick();
    void btnLocalizaClick();
    void suiButton1Click();

    bool confirmado() const { return m_confirmado; }
    QString unidadeId() const { return m_unidadeId; }
    QString arquivoPagina() const;
    VisaoMapa* visao() const { return m_visao.get(); }

protected:
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;

private:
    QString enderecoCompleto() const;
    void paginaCarregada(bool ok);

    std::unique_ptr<VisaoMapa> m_visao;
    QGroupBox* suiPanel1 = nullptr;
    QGroupBox* suiPanel2 = nullptr;
    QLineEdit* EdtEndereco = nullptr;
    QPushButton* btnLocaliza = nullptr;
    QPushButton* suiButton1 = nullptr;
    QPushButton* btnConfirmaEndereco = nullptr;

    QString m_latitude, m_longitude, m_kuve, m_nomeFanta, m_logradouro, m_numero, m_bairro, m_municipio, m_uf,
        m_unidadeId;
    bool m_confirmado = false;
    GravaLocalizacaoFn m_grava;
};
