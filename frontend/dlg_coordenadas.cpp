#include "frontend/dlg_coordenadas.h"

#include "foundation/error_log.h"
#include "foundation/settings.h"
#include "frontend/visao_mapa_web.h"
#include "platform/sys/workstation.h"
#include "platform/ui/mensagem.h"

#include <QCloseEvent>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace {

TfrmDlgCoordenadasSimplificado::FabricaVisao& fabrica()
{
    static TfrmDlgCoordenadasSimplificado::FabricaVisao f;
    return f;
}

// A text as a JavaScript string literal in single quotes. Backslashes and
// quotes are escaped, and "<" too, so that no stored text can end the
// script element or add markup.
QString literalJs(const QString& texto)
{
    QString r;
    r.reserve(texto.size() + 2);
    r += QLatin1Char('\'');
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case '\\': r += QStringLiteral("\\\\"); break;
        case '\'': r += QStringLiteral("\\'"); break;
        case '"': r += QStringLiteral("\\\""); break;
        case '<': r += QStringLiteral("\\x3c"); break;
        case '>': r += QStringLiteral("\\x3e"); break;
        case '\r': r += QStringLiteral("\\r"); break;
        case '\n': r += QStringLiteral("\\n"); break;
        default: r += c;
        }
    }
    r += QLatin1Char('\'');
    return r;
}

}  // namespace

QStringList LinhasPaginaMapa(const DadosMapa& d, const QString& enderecoScript, const QString& chave)
{
    const QString fonte = (enderecoScript + QStringLiteral("?file=api&v=2&key=") + chave + QStringLiteral("&hl=pt-BR"))
                              .toHtmlEscaped();
    return {
        QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                       "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">"),
        QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:v=\"urn:schemas-microsoft-com:vml\">"),
        QStringLiteral("<head>"),
        QStringLiteral("<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\"/>"),
        QStringLiteral("<title>KUVEGeo - Ajuste de coordenadas geogr&aacute;fica dos estabelecimentos</title>"),
        QStringLiteral("<script src=\"") + fonte + QStringLiteral("\" type=\"text/javascript\" charset=\"ISO-8859-1\"></script>"),
        QStringLiteral("<script type=\"text/javascript\">"),
        QStringLiteral("//<![CDATA["),
        QStringLiteral("var map;"),
        QStringLiteral("var centerLongitude = '-47.93000';"),
        QStringLiteral("var centerLatitude = '-15.78000';"),
        QStringLiteral("var startZoom = 7;"),
        QStringLiteral("var geocoder;"),
        QStringLiteral("var Logradouro;"),
        QStringLiteral("var NoLogradouro;"),
        QStringLiteral("var Bairro;"),
        QStringLiteral("var NomeMun;"),
        QStringLiteral("var Uf;"),
        QStringLiteral("var Latitude;"),
        QStringLiteral("var Longitude;"),
        QStringLiteral("var NovasCoordenadas;"),
        QStringLiteral("var markerNaTela;"),
        QStringLiteral("function getCoord() {"),
        QStringLiteral("  document.getElementById(\"result\").value = NovasCoordenadas;"),
        QStringLiteral("}"),
        QStringLiteral("function colocaMarcador(latitude, longitude) {"),
        QStringLiteral("  var marker = new ServicoMapa.Marcador(latitude, longitude, {arrastavel: true});"),
        QStringLiteral("  ServicoMapa.evento(marker, 'clique', function() {"),
        QStringLiteral("    marker.abreJanela('Clique e arraste para o endereço desejado.');"),
        QStringLiteral("  });"),
        QStringLiteral("  ServicoMapa.evento(marker, 'inicioArraste', function() {"),
        QStringLiteral("    marker.fechaJanela();"),
        QStringLiteral("  });"),
        QStringLiteral("  ServicoMapa.evento(marker, 'fimArraste', function() {"),
        QStringLiteral("    var ponto = marker.posicao();"),
        QStringLiteral("    NovasCoordenadas = ponto.latitude + \",\" + ponto.longitude;"),
        QStringLiteral("  });"),
        QStringLiteral("  if (markerNaTela) {"),
        QStringLiteral("    map.removeMarcador(markerNaTela);"),
        QStringLiteral("  }"),
        QStringLiteral("  ServicoMapa.dispara(marker, 'fimArraste');"),
        QStringLiteral("  map.adicionaMarcador(marker);"),
        QStringLiteral("  markerNaTela = marker;"),
        QStringLiteral("}"),
        QStringLiteral("function showAddress(search) {"),
        QStringLiteral("  geocoder.localiza(search, function(resposta) {"),
        QStringLiteral("    if (resposta.sucesso && resposta.lugares.length > 0) {"),
        QStringLiteral("      var ponto = resposta.lugares[0];"),
        QStringLiteral("      colocaMarcador(ponto.latitude, ponto.longitude);"),
        QStringLiteral("      map.centraliza(ponto.latitude, ponto.longitude, 17);"),
        QStringLiteral("      NovasCoordenadas = ponto.latitude + \",\" + ponto.longitude;"),
        QStringLiteral("    }"),
        QStringLiteral("  });"),
        QStringLiteral("}"),
        QStringLiteral("function showCoordinate(latitude,longitude) {"),
        QStringLiteral("  colocaMarcador(latitude, longitude);"),
        QStringLiteral("  map.centraliza(latitude, longitude, 17);"),
        QStringLiteral("  NovasCoordenadas = latitude + \",\" + longitude;"),
        QStringLiteral("}"),
        QStringLiteral("function init() {"),
        QStringLiteral("  map = new ServicoMapa.Mapa(document.getElementById(\"map\"));"),
        QStringLiteral("  map.defineTipo(ServicoMapa.HIBRIDO);"),
        QStringLiteral("  map.zoomContinuo();"),
        QStringLiteral("  map.adicionaControle(ServicoMapa.ZOOM_PEQUENO);"),
        QStringLiteral("  map.adicionaControle(ServicoMapa.MENU_TIPOS);"),
        QStringLiteral("  map.centraliza(centerLatitude, centerLongitude, 2);"),
        QStringLiteral("  geocoder = new ServicoMapa.Geocodificador();"),
        QStringLiteral("  Logradouro = ") + literalJs(d.logradouro) + QStringLiteral(";"),
        QStringLiteral("  NoLogradouro = ") + literalJs(d.numero) + QStringLiteral(";"),
        QStringLiteral("  Bairro = '';"),
        QStringLiteral("  NomeMun = ") + literalJs(d.municipio) + QStringLiteral(";"),
        QStringLiteral("  Uf = ") + literalJs(d.uf) + QStringLiteral(";"),
        QStringLiteral("  Latitude = ") + literalJs(d.latitude) + QStringLiteral(";"),
        QStringLiteral("  Longitude = ") + literalJs(d.longitude) + QStringLiteral(";"),
        QStringLiteral("  if (Latitude != '') {"),
        QStringLiteral("    showCoordinate(Latitude,Longitude);"),
        QStringLiteral("  } else {"),
        QStringLiteral("    showAddress(Logradouro + \" \" + NoLogradouro + \" \" + Bairro + \" \" + NomeMun + \" \" + Uf);"),
        QStringLiteral("  }"),
        QStringLiteral("}"),
        QStringLiteral("window.onload = init;"),
        QStringLiteral("//]]>"),
        QStringLiteral("</script>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body style=\"margin: 0; padding: 0; width: 100%; height: 70%;\" onload=\"init()\" "
                       "onunload=\"ServicoMapa.descarrega()\">"),
        QStringLiteral("<form name=\"FrmKuve\" action=\"#\">"),
        QStringLiteral("<div><input type=\"hidden\" name=\"returnCode\" size=\"10\"/></div>"),
        QStringLiteral("<div id=\"map\" style=\"width: 759px; height: 464px\"></div>"),
        QStringLiteral("<div><input type=\"hidden\" id=\"result\" value=\"\"/></div>"),
        QStringLiteral("</form>"),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
}

QByteArray TextoPaginaMapa(const DadosMapa& dados, const QString& enderecoScript, const QString& chave)
{
    QByteArray texto;
    for (const QString& linha : LinhasPaginaMapa(dados, enderecoScript, chave))
        texto += linha.leftJustified(136, QLatin1Char(' ')).toUtf8() + "\r\n";
    return texto;
}

bool ValorCampoPagina(VisaoMapa& visao, const QString& tag, const QString& id, const QString& atributo,
                      QString& valor, QString& erro)
{
    // One answer carries either the value ("V" first) or the failure ("E").
    const QString expressao =
        QStringLiteral("(function() {"
                       " if (!document || !document.documentElement) return 'EInvalid HTML document';"
                       " if (!document.body) return 'ECan\\'t find <body> element';"
                       " var lista = document.body.getElementsByTagName(%1); var v = null;"
                       " for (var i = 0; i < lista.length; i++) if (lista[i].id == %2) v = lista[i][%3];"
                       " return 'V' + (v == null ? '' : String(v)); })()")
            .arg(literalJs(tag.toUpper()), literalJs(id), literalJs(atributo));
    QString resposta;
    if (!visao.avalia(expressao, resposta)) {
        erro = QStringLiteral("Invalid HTML document");
        return false;
    }
    if (resposta.startsWith(QLatin1Char('E'))) {
        erro = resposta.mid(1);
        return false;
    }
    valor = resposta.mid(1);
    return true;
}

// ---- the dialog ---------------------------------------------------------------------------

TfrmDlgCoordenadasSimplificado::FabricaVisao TfrmDlgCoordenadasSimplificado::setFabricaVisao(FabricaVisao f)
{
    FabricaVisao antes = std::move(fabrica());
    fabrica() = std::move(f);
    return antes;
}

TfrmDlgCoordenadasSimplificado::TfrmDlgCoordenadasSimplificado(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDlgCoordenadasSimplificado"));
    setWindowTitle(QStringLiteral("Localização geográfica"));
    resize(788, 598);
    m_visao = fabrica() ? fabrica()(this) : CriaVisaoMapaWeb(this);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(2);
    suiPanel1 = new QGroupBox(this);
    suiPanel1->setObjectName(QStringLiteral("suiPanel1"));
    auto* l1 = new QVBoxLayout(suiPanel1);
    l1->setContentsMargins(2, 2, 2, 2);
    QWidget* WebBrowser1 = m_visao->widget();
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setFocusPolicy(Qt::NoFocus);
    WebBrowser1->setMinimumSize(765, 470);  // the page's map with its margins
    l1->addWidget(WebBrowser1);
    raiz->addWidget(suiPanel1, 1);

    suiPanel2 = new QGroupBox(this);
    suiPanel2->setObjectName(QStringLiteral("suiPanel2"));
    auto* l2 = new QHBoxLayout(suiPanel2);
    l2->setContentsMargins(2, 0, 2, 0);
    EdtEndereco = new QLineEdit(suiPanel2);
    EdtEndereco->setObjectName(QStringLiteral("EdtEndereco"));
    btnLocaliza = new QPushButton(QStringLiteral("Localizar"), suiPanel2);
    btnLocaliza->setObjectName(QStringLiteral("btnLocaliza"));
    suiButton1 = new QPushButton(QStringLiteral("Endereço original"), suiPanel2);
    suiButton1->setObjectName(QStringLiteral("suiButton1"));
    for (QWidget* w : {static_cast<QWidget*>(EdtEndereco), static_cast<QWidget*>(btnLocaliza),
                       static_cast<QWidget*>(suiButton1)}) {
        l2->addWidget(w);
        w->hide();
    }
    raiz->addWidget(suiPanel2);

    auto* Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* l3 = new QHBoxLayout(Panel1);
    auto rotulo = [&](const QString& texto) {
        auto* r = new QLabel(texto, Panel1);
        r->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
        l3->addWidget(r);
    };
    rotulo(QStringLiteral("A localização  do  Estabelecimento está \ncorreta? Clique no botão para confirmar : "));
    rotulo(QStringLiteral("Se não, clique no balão e arráste-o para\na localização correta do Estabelecimento."));
    l3->addStretch();
    btnConfirmaEndereco = new QPushButton(QStringLiteral("Gravar localização"), Panel1);
    btnConfirmaEndereco->setObjectName(QStringLiteral("btnConfirmaEndereco"));
    l3->addWidget(btnConfirmaEndereco);
    raiz->addWidget(Panel1);

    connect(btnConfirmaEndereco, &QPushButton::clicked, this,
            &TfrmDlgCoordenadasSimplificado::btnConfirmaEnderecoClick);
    connect(btnLocaliza, &QPushButton::clicked, this, &TfrmDlgCoordenadasSimplificado::btnLocalizaClick);
    connect(suiButton1, &QPushButton::clicked, this, &TfrmDlgCoordenadasSimplificado::suiButton1Click);
}

TfrmDlgCoordenadasSimplificado::~TfrmDlgCoordenadasSimplificado() = default;

QString TfrmDlgCoordenadasSimplificado::enderecoCompleto() const
{
    return m_logradouro + QLatin1Char(' ') + m_numero + QLatin1Char(' ') + m_bairro + QLatin1Char(' ') + m_municipio +
           QLatin1Char(' ') + m_uf;
}

QString TfrmDlgCoordenadasSimplificado::arquivoPagina() const
{
    return sys::programFolder() + QStringLiteral("Padrao.html");
}

void TfrmDlgCoordenadasSimplificado::Prepara(const QString& latitude, const QString& longitude, const QString& kuve,
                                             const QString& nomeFanta, const QString& logradouro, const QString& numero,
                                             const QString& bairro, const QString& municipio, const QString& uf,
                                             const QString& unidadeId)
{
    m_latitude = latitude;
    m_longitude = longitude;
    m_kuve = kuve;
    m_nomeFanta = nomeFanta;
    m_logradouro = logradouro;
    m_numero = numero;
    m_bairro = bairro;
    m_municipio = municipio;
    m_uf = uf;
    m_unidadeId = unidadeId;
    suiPanel1->setTitle(QStringLiteral("KUVE: ") + kuve + QStringLiteral(" - ") + nomeFanta);
    suiPanel2->setTitle(QStringLiteral("Endereço: ") + enderecoCompleto());
    EdtEndereco->setText(enderecoCompleto());
    GeraPagina();
    AbrePagina();
}

void TfrmDlgCoordenadasSimplificado::GeraPagina()
{
    Configuracoes cfg;
    LeConfiguracoes(&cfg);
    const DadosMapa dados{m_latitude, m_longitude, m_logradouro, m_numero, m_bairro, m_municipio, m_uf};
    QSaveFile arquivo(arquivoPagina());
    if (!arquivo.open(QIODevice::WriteOnly) ||
        arquivo.write(TextoPaginaMapa(dados, cfg.enderecoMapa, cfg.chaveMapa)) < 0 || !arquivo.commit())
        GravaLogErro(QStringLiteral("uDlgCoordenadasSimplificado - GeraPagina - 001 - ") + arquivo.errorString());
}

void TfrmDlgCoordenadasSimplificado::AbrePagina()
{
    m_visao->abre(arquivoPagina(), [this](bool ok) { paginaCarregada(ok); });
}

void TfrmDlgCoordenadasSimplificado::paginaCarregada(bool ok)
{
    // init() creates the map only when the map service's script loaded.
    QString mapa;
    if (ok && m_visao->avalia(QStringLiteral("(typeof map != 'undefined' && map != null) ? 'S' : 'N'"), mapa) &&
        mapa == QLatin1String("S"))
        return;
    GravaLogErro(QStringLiteral("uDlgCoordenadasSimplificado - AbrePagina - 001 - o serviço de mapas não carregou"));
    ui::Mensagem(ui::kindAtencao,
                 QStringLiteral("ATENÇÃO : \rNão foi possível carregar o mapa. Verifique o acesso à internet e o "
                                "endereço do serviço de mapas (EnderecoMapa, seção [Web] do GKUVE.INI)."),
                 this);
}

bool TfrmDlgCoordenadasSimplificado::LeCoordenadas(QString& valor, QString& erro)
{
    return ValorCampoPagina(*m_visao, QStringLiteral("input"), QStringLiteral("result"), QStringLiteral("value"),
                            valor, erro);
}

void TfrmDlgCoordenadasSimplificado::btnConfirmaEnderecoClick()
{
    m_visao->executa(QStringLiteral("getCoord()"));  // a failing page leaves the field as it was
    m_confirmado = true;
    QString valor, erro;
    if (!LeCoordenadas(valor, erro)) {
        GravaLogErro(QStringLiteral("uDlgCoordenadasSimplificado - LeCoordenadas - 001 - ") + erro);
        ui::Mensagem(ui::kindPare, QStringLiteral("Não foi possível ler a localização do mapa: ") + erro, this);
        return;
    }
    const int virgula = valor.indexOf(QLatin1Char(','));
    if (virgula < 0) {
        // The page produced no position (the map did not load or found
        // nothing): there is nothing to store.
        ui::Mensagem(ui::kindAtencao,
                     QStringLiteral("ATENÇÃO : \rO mapa não informou nenhuma localização. Nada foi gravado."), this);
        return;
    }
    const QString latitude = valor.left(virgula);
    const QString longitude = valor.mid(virgula + 1, 200);
    if (m_grava && !m_grava(latitude, longitude))
        return;
    close();
}

void TfrmDlgCoordenadasSimplificado::btnLocalizaClick()
{
    m_visao->executa(QStringLiteral("showAddress(") + literalJs(EdtEndereco->text()) + QStringLiteral(")"));
}

void TfrmDlgCoordenadasSimplificado::suiButton1Click()
{
    EdtEndereco->setText(enderecoCompleto());
}

void TfrmDlgCoordenadasSimplificado::closeEvent(QCloseEvent* e)
{
    if (m_confirmado)
        setResult(QDialog::Accepted);
    QDialog::closeEvent(e);
}

void TfrmDlgCoordenadasSimplificado::done(int r)
{
    QDialog::done(m_confirmado ? QDialog::Accepted : r);
}
