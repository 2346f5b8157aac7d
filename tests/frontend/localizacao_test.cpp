// The establishment's position: the map page as written, the map dialog's
// flow on a stand-in view, the coordinates service on 127.0.0.1 and the
// row of LMORV004.
#include "records/save_environment.h"

#include "aplicacao_gtest.h"

#include "foundation/cipher.h"
#include "frontend/dlg_coordenadas.h"
#include "frontend/frm_estabelecimento.h"
#include "platform/ui/message_recorder.h"
#include "platform/web/atlz_crd.h"
#include "frontend/ftp_server_setting.h"
#include "platform/web/ftp_probe.h"
#include "support/fake_http_server.h"
#include "support/ftp_server.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

using namespace gravacao;
using testsupport::FakeHttpServer;
using testsupport::HttpAnswer;
using testsupport::HttpRequest;
using ui::testing::MessageRecorder;

namespace {

// The page as a web view would hold it: the map loaded or not, and the
// position the user left the marker on.
class MapaDeTeste : public VisaoMapa {
public:
    // The widget belongs to its Qt parent, which deletes it, so this class only keeps the pointer
    // and needs no destructor.
    explicit MapaDeTeste(QWidget* pai) : m_widget(new QWidget(pai)) {}
    QWidget* widget() override { return m_widget; }
    // Reports the load from the event loop, after this call has returned. The answer is true even
    // when mapaCarregado is false: the page counts as loaded, and the absent map only shows when
    // avalia is asked for "typeof map". With m_widget as the timer's context, the callback is
    // dropped if the widget dies first.
    void abre(const QString& arquivo, std::function<void(bool)> carregada) override
    {
        aberto = arquivo;
        QTimer::singleShot(0, m_widget, [carregada] { carregada(true); });
    }
    // Running getCoord() copies the marker's position into campo, where avalia reads it later.
    // Reading without running it first yields the empty field of a new view.
    bool executa(const QString& script) override
    {
        scripts << script;
        if (script == QLatin1String("getCoord()"))
            campo = posicao;
        return mapaCarregado;
    }
    // Answers two expressions, recognised by fragments of their text, and returns false with valor
    // untouched for others. The input field's answer has a one-letter prefix: V before a value, E
    // before a reason. With posicao "-1,-2" and getCoord() run, valor becomes "V-1,-2".
    bool avalia(const QString& expressao, QString& valor) override
    {
        if (expressao.contains(QLatin1String("typeof map")))
            valor = mapaCarregado ? QStringLiteral("S") : QStringLiteral("N");
        else if (expressao.contains(QLatin1String("getElementsByTagName('INPUT')")) &&
                 expressao.contains(QLatin1String("'result'")))
            valor = semDocumento ? QStringLiteral("EInvalid HTML document") : QStringLiteral("V") + campo;
        else
            return false;
        return true;
    }

    // Static because the dialog gets its view from the factory, so a test has no pointer to it and
    // must set the state beforehand. The values outlive a test, which is why SetUp sets this one,
    // semDocumento and posicao again.
    inline static bool mapaCarregado = true;
    inline static bool semDocumento = false;
    inline static QString posicao;
    inline static QString aberto;  // the last page opened
    QString campo;
    QStringList scripts;

private:
    QWidget* m_widget;
};

// Wraps valor as the SOAP answer to atlz. The text goes in unescaped, so it must hold no markup
// characters; "ok" becomes <return>ok</return>.
QString envelope(const QString& valor)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                          "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                          "<SOAP-ENV:Body><NS1:atlzResponse xmlns:NS1=\"urn:uAtlzCrdIntf-IAtlzCrd\">"
                          "<return>%1</return></NS1:atlzResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>")
        .arg(valor);
}

// The coordinates service: its description and the answer to atlz.
struct ServicoCoordenadas {
    FakeHttpServer http;
    // Read when a request arrives, so a test can change it between two confirmations.
    QString resposta = QStringLiteral("ok");
    QStringList pedidos;  // deciphered params

    ServicoCoordenadas()
    {
        // The handler captures this, so the struct must stay where it was built: a copy or a move
        // would leave the handler on the old object.
        http.handler = [this](const HttpRequest& r) -> HttpAnswer {
            // The description names the address that calls must go to. It is built per request
            // because the port is that of the running local server.
            if (r.method == "GET" && r.target == "/ws/AtlzCrd.exe/wsdl/IAtlzCrd")
                return {200,
                        QStringLiteral("<definitions xmlns=\"http://schemas.xmlsoap.org/wsdl/\" "
                                       "xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\">"
                                       "<service name=\"IAtlzCrdservice\"><port name=\"IAtlzCrdPort\">"
                                       "<soap:address location=\"http://127.0.0.1:%1/ws/AtlzCrd.exe/soap/IAtlzCrd\"/>"
                                       "</port></service></definitions>")
                            .arg(http.port())
                            .toUtf8(),
                        {}};
            // The header's value is compared with its surrounding quotes. A call with another
            // action or path falls through to the 404 below.
            if (r.method == "POST" && r.target == "/ws/AtlzCrd.exe/soap/IAtlzCrd" &&
                r.headers.value("soapaction") == "\"urn:uAtlzCrdIntf-IAtlzCrd#atlz\"") {
                // The pattern accepts attributes on the params tag and captures its text, which is
                // stored deciphered so that tests compare plain requests. A call without params is
                // still answered but leaves pedidos as it was, so a test expecting an entry fails
                // there.
                const QRegularExpression params(QStringLiteral("<params[^>]*>([^<]*)</params>"));
                const QRegularExpressionMatch m = params.match(QString::fromUtf8(r.body));
                if (m.hasMatch())
                    pedidos << Decripta(m.captured(1));
                return {200, envelope(resposta).toUtf8(), {}};
            }
            return {404, {}, {}};
        };
    }
};

class Localizacao : public Ambiente {
protected:
    // The order matters: the settings file contains the ports of both local servers, so the FTP
    // server must be ready before the file is written, and the file is in place before the base
    // SetUp runs.
    void SetUp() override
    {
        // The register owner's FTP server, as the main window's probe sees
        // it: a local one with its "kuve" folder.
        ASSERT_TRUE(QDir(raizFtp.path()).mkdir(QStringLiteral("kuve")));
        servidorFtp = std::make_unique<testsupport::FtpServer>(raizFtp.path());
        ASSERT_TRUE(servidorFtp->ready()) << servidorFtp->failure().toStdString();
        inst.escreveIni("[Servidor]\r\nMaquina=localhost\r\n[PastaBD]\r\nPasta=" + inst.pasta().toUtf8() +
                        "\r\n[Web]\r\nAcesso=SIM\r\nServidor_FTP=127.0.0.1:" + QByteArray::number(servidorFtp->port()) +
                        "\r\nEnderecoMapa=https://mapas.invalid/api\r\nServidor_WS=" +
                        servico.http.url(QString()).toString().toUtf8() + "\r\n");
        Ambiente::SetUp();
        // The probe as the main window starts it: the target from the
        // settings file, the answer into the core module's flag.
        dm->InternetAtiva(QStringLiteral("F"));
        // The flag was set to F just above, so finding it on afterwards proves that this callback
        // ran with a reached server.
        web::FtpProbe sonda(ftp::AlvoFabricante(inst.pasta()), [this](bool alcancado) {
            dm->InternetAtiva(alcancado ? QStringLiteral("T") : QStringLiteral("F"));
        });
        sonda.start();
        // Waits at most 300 times 50 ms, about 15 seconds, and runs no event loop on this thread
        // meanwhile.
        for (int i = 0; i < 300 && !sonda.isFinished(); ++i)
            QThread::msleep(50);
        // Finishing and reaching are asserted separately, so a timeout and a failed connection
        // give different failures.
        ASSERT_TRUE(sonda.isFinished());
        ASSERT_TRUE(dm->InternetAtiva(QString())) << sonda.error().toStdString();
        MapaDeTeste::mapaCarregado = true;
        MapaDeTeste::semDocumento = false;
        MapaDeTeste::posicao = QStringLiteral("-23.561414,-46.655881");
        // The factory is shared by all dialogs of this class, so the earlier one is kept for
        // TearDown to put back.
        anterior = TfrmDlgCoordenadasSimplificado::setFabricaVisao(
            [](QWidget* pai) { return std::make_unique<MapaDeTeste>(pai); });
        form = std::make_unique<TFrmEstabelecimento>(ModulosEstabelecimento{*dm, *consultas, *simplificado, *cadastros});
        // Picks the fixture's establishment directly, so that loading it waits for no user.
        form->setEscolheEstabelecimento([](QString& id, QString& nome) {
            id = fixtures::kUnidadeId;
            nome = QStringLiteral("escolhido");
            return true;
        });
        form->show();
        // Takes the messages of the loading step and ends with SetUp, so they are not counted by a
        // test's own recorder.
        MessageRecorder carga;
        form->suiBtnIncClick(2);
        ASSERT_EQ(simplificado->Estabelecimento().unidade_id, QString(fixtures::kUnidadeId));
    }
    void TearDown() override
    {
        // The form goes first, while the factory it was tested with is still set. The FTP server
        // stops before its folder, a member of the fixture, is removed.
        form.reset();
        servidorFtp.reset();
        TfrmDlgCoordenadasSimplificado::setFabricaVisao(anterior);
    }

    // Presses "Localização"; while the dialog is up, `noDialogo` runs on it
    // (then the dialog is closed if it is still open). Answers whether a
    // dialog was shown.
    bool localiza(const std::function<void(TfrmDlgCoordenadasSimplificado&)>& noDialogo)
    {
        bool mostrado = false;
        // Queued before the click because the click does not return while the modal dialog is up;
        // the timer fires inside the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<TfrmDlgCoordenadasSimplificado*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            mostrado = true;
            // The view's zero timer was queued after this one, so it has not fired yet. Without
            // this call noDialogo would act on a page not yet reported as loaded.
            QApplication::processEvents();  // the page's load callback
            noDialogo(*dlg);
            // A dialog still visible here did not accept what noDialogo did. It must be closed, or
            // the click below would never return and the test would hang.
            if (dlg->isVisible()) {
                aindaAberto = true;
                dlg->reject();
            }
        });
        aindaAberto = false;
        form->suiBtnLocalizacaoClick();
        return mostrado;
    }
    // Gives latitude, longitude and user joined by bars, with nulls as empty text. A row without a
    // position reads "||", while a missing row gives an empty string, so the two stay
    // distinguishable.
    QString coordenadasGravadas()
    {
        return linhas("select coalesce(nu_latitude, '') || '|' || coalesce(nu_longitude, '') || '|' || "
                      "coalesce(no_usuario_geo, '') from lmorv004 where unidade_id = ?",
                      {QString(fixtures::kUnidadeId)})
            .value(0);
    }
    // Has the signature localiza expects, so tests pass it directly. The button is found by its
    // object name and used without a check, so that name must stay the same in the dialog.
    static void confirma(TfrmDlgCoordenadasSimplificado& d)
    {
        d.findChild<QPushButton*>(QStringLiteral("btnConfirmaEndereco"))->click();
    }

    // A plain member, so it exists before SetUp writes its URL into the settings.
    ServicoCoordenadas servico;
    std::unique_ptr<TFrmEstabelecimento> form;
    QTemporaryDir raizFtp;
    std::unique_ptr<testsupport::FtpServer> servidorFtp;
    // Set by localiza when it had to close the dialog itself; false after a confirmation means the
    // dialog closed on its own.
    bool aindaAberto = false;
    TfrmDlgCoordenadasSimplificado::FabricaVisao anterior;
};

const QString kPergunta = QStringLiteral(
    "ATENÇÃO : Para o gestor nacional do cadastro, a localização geográfica informada e confirmada é a que passará a "
    "prevalecer na base Federal e, que será utilizada para ações em saúde no nível Federal, Estadual, Municipal e "
    "Distrito Federal. Confirma essa alteração ?");

}  // namespace

TEST(PaginaMapa, IsWrittenExactly)
{
    // Quotes and markup in the stored texts stay inside their literals.
    const DadosMapa dados{QString(), QString(), QStringLiteral("RUA D'AJUDA </script>"), QStringLiteral("10"),
                          QStringLiteral("CENTRO"), QStringLiteral("SÃO PAULO"), QStringLiteral("SP")};
    const QByteArray texto = TextoPaginaMapa(dados, QStringLiteral("https://mapas.invalid/api"),
                                             QStringLiteral("Chave-de_teste"));
    QFile golden(QStringLiteral(GOLDEN_DIR "/Padrao.html"));
    // A golden file that cannot be opened counts as empty, so the test then fails and writes the
    // current page instead of passing unnoticed.
    const QByteArray esperado = golden.open(QIODevice::ReadOnly) ? golden.readAll() : QByteArray();
    if (texto != esperado) {
        // Kept for review beside the test's run.
        QFile atual(QStringLiteral("Padrao.atual.html"));
        if (atual.open(QIODevice::WriteOnly))
            atual.write(texto);
        ADD_FAILURE() << "the page differs from " GOLDEN_DIR "/Padrao.html; written: Padrao.atual.html";
    }
    for (const QByteArray& linha : texto.split('\n')) {
        if (!linha.isEmpty()) {
            // The last byte of each line is dropped before measuring. The length is taken after
            // decoding UTF-8, so an accented letter such as "Ã" counts once although it takes two
            // bytes.
            EXPECT_GE(QString::fromUtf8(linha.chopped(1)).size(), 136) << linha.constData();
        }
    }

    // Stored coordinates: the map opens on them.
    const QStringList comCoordenadas = LinhasPaginaMapa(
        DadosMapa{QStringLiteral("-23.5"), QStringLiteral("-46.6"), {}, {}, {}, {}, {}}, {}, {});
    // The list's contains matches a whole line, so the two leading spaces and the final semicolon
    // are part of what is checked.
    EXPECT_TRUE(comCoordenadas.contains(QStringLiteral("  Latitude = '-23.5';")));
    EXPECT_TRUE(comCoordenadas.contains(QStringLiteral("  Longitude = '-46.6';")));
}

TEST(PaginaMapa, RequestTextOfTheCoordinatesService)
{
    EXPECT_EQ(web::PedidoCoordenadas(QStringLiteral("2077485"), QStringLiteral("-23.561414"),
                                     QStringLiteral("-46.655881")),
              QStringLiteral("KUVE:2077485;LAT:-23.561414;LNG:-46.655881;"));
}

TEST_F(Localizacao, ConfirmedPositionReachesTheTableTheRecordAndTheService)
{
    struct Caso {
        const char* nome;
        QString resposta;  // of the service
        QString ultimaLinha;
    };
    // Only the lower-case "ok" brings the message about the federal base. With "OK" the position
    // is still stored locally, and the shorter message appears.
    const Caso casos[] = {
        {"accepted", "ok", "Localização geográfica gravada com sucesso na base LOCAL e na base FEDERAL."},
        {"not accepted (upper case)", "OK", "Localização geográfica gravada com sucesso."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        servico.resposta = c.resposta;
        // Cleared for each case, so the comparison below also proves that one confirmation sends
        // exactly one request.
        servico.pedidos.clear();
        MessageRecorder mensagens;
        ASSERT_TRUE(localiza(confirma));
        EXPECT_FALSE(aindaAberto);
        ASSERT_EQ(mensagens.texts().size(), 2) << mensagens.texts().join(" / ").toStdString();
        EXPECT_EQ(mensagens.texts().at(0), kPergunta);
        EXPECT_EQ(mensagens.messages().at(0).kind, ui::kindPergunta);
        EXPECT_EQ(mensagens.texts().at(1),
                  "Latitude: -23.561414\rLongitude: -46.655881\r\r" + c.ultimaLinha);
        EXPECT_EQ(servico.pedidos, QStringList{"KUVE:2077485;LAT:-23.561414;LNG:-46.655881;"});
        EXPECT_EQ(coordenadasGravadas(), "-23.561414|-46.655881|MORV");
        // The record in memory must follow the row, since the form goes on working with it without
        // a new load.
        const TEstabelecimento& held = simplificado->Estabelecimento();
        EXPECT_EQ(held.nu_latitude, "-23.561414");
        EXPECT_EQ(held.nu_longitude, "-46.655881");
        EXPECT_EQ(held.dt_atu_geo, QDate::currentDate().toString("dd/MM/yyyy"));
    }
    // The page is written beside the program at every opening; it now
    // opens the map on the stored position.
    EXPECT_EQ(MapaDeTeste::aberto, inst.pasta() + "Padrao.html");
    QFile pagina(inst.pasta() + "Padrao.html");
    ASSERT_TRUE(pagina.open(QIODevice::ReadOnly));
    // The second case opened the dialog after the first had stored its position, so the page left
    // on disk already carries that latitude.
    EXPECT_TRUE(pagina.readAll().contains("Latitude = '-23.561414';"));
}

TEST_F(Localizacao, FailuresStoreNothing)
{
    // Taken before the first failure and compared once at the end, so a store by any of the blocks
    // below makes the test fail.
    const QString antes = coordenadasGravadas();
    const TEstabelecimento heldAntes = simplificado->Estabelecimento();

    {   // declined: nothing stored or sent, the dialog closes all the same
        MessageRecorder mensagens;
        // Answers the question with Cancel for this one time; the later blocks queue no answer and
        // get past it.
        mensagens.answerNext(ui::mrCancel);
        ASSERT_TRUE(localiza(confirma));
        EXPECT_FALSE(aindaAberto);
        EXPECT_EQ(mensagens.texts(), QStringList{kPergunta});
        EXPECT_TRUE(servico.pedidos.isEmpty());
    }
    {   // the page gave no position: refused, the dialog stays
        // The refusal comes before the question: it is the only message recorded.
        MapaDeTeste::posicao = QStringLiteral("undefined");
        MessageRecorder mensagens;
        ASSERT_TRUE(localiza(confirma));
        EXPECT_TRUE(aindaAberto);
        EXPECT_EQ(mensagens.texts(), QStringList{"ATENÇÃO : \rO mapa não informou nenhuma localização. Nada foi gravado."});
        // A usable position again, and different from the one SetUp sets, so the next blocks fail
        // for their own reason.
        MapaDeTeste::posicao = QStringLiteral("-1,-2");
    }
    {   // the page holds no document: its reason, the dialog stays
        // The view now answers "EInvalid HTML document"; the message shows the reason without its
        // leading E.
        MapaDeTeste::semDocumento = true;
        MessageRecorder mensagens;
        ASSERT_TRUE(localiza(confirma));
        EXPECT_TRUE(aindaAberto);
        EXPECT_EQ(mensagens.texts(),
                  QStringList{"Não foi possível ler a localização do mapa: Invalid HTML document"});
        MapaDeTeste::semDocumento = false;
    }
    {   // the service errs: its text, nothing stored, the dialog stays
        // Every request now gets a 500, the one for the service's description included. The
        // handler stays replaced for the rest of the test, whose last block confirms nothing.
        servico.http.handler = [](const HttpRequest&) -> HttpAnswer { return {500, "falha", {}}; };
        MessageRecorder mensagens;
        ASSERT_TRUE(localiza(confirma));
        EXPECT_TRUE(aindaAberto);
        ASSERT_EQ(mensagens.texts().size(), 2);
        // The question comes first, so the error is the second message. Only its start and end are
        // compared, as the middle carries the failure's own text.
        EXPECT_TRUE(mensagens.texts().at(1).startsWith(
            "Não foi possível enviar a localização geográfica ao serviço de coordenadas: "))
            << mensagens.texts().at(1).toStdString();
        EXPECT_TRUE(mensagens.texts().at(1).endsWith("\rNada foi gravado."));
    }
    {   // the map script did not load: the dialog says so
        // Nothing is pressed in this block: the message comes from the load callback, once the
        // page answers N to "typeof map".
        MapaDeTeste::mapaCarregado = false;
        MessageRecorder mensagens;
        ASSERT_TRUE(localiza([](TfrmDlgCoordenadasSimplificado&) {}));
        EXPECT_EQ(mensagens.texts(),
                  QStringList{"ATENÇÃO : \rNão foi possível carregar o mapa. Verifique o acesso à internet e o "
                              "endereço do serviço de mapas (EnderecoMapa, seção [Web] do GKUVE.INI)."});
    }
    EXPECT_EQ(coordenadasGravadas(), antes);
    EXPECT_EQ(simplificado->Estabelecimento().nu_latitude, heldAntes.nu_latitude);
    EXPECT_EQ(simplificado->Estabelecimento().nu_longitude, heldAntes.nu_longitude);
}

TEST_F(Localizacao, WithoutRegisterCodeOnlyTheLocalRow)
{
    // Emptied only in the record in memory. Without this code no request is sent, yet the row is
    // written and the message leaves out the federal base.
    simplificado->Estabelecimento().kuve.clear();
    MessageRecorder mensagens;
    ASSERT_TRUE(localiza(confirma));
    EXPECT_TRUE(servico.pedidos.isEmpty());
    // value(1) gives an empty string when there is no second message, so the comparison fails
    // instead of reading past the list.
    EXPECT_EQ(mensagens.texts().value(1),
              "Latitude: -23.561414\rLongitude: -46.655881\r\rLocalização geográfica gravada com sucesso.");
    EXPECT_EQ(coordenadasGravadas(), "-23.561414|-46.655881|MORV");
}

TEST_F(Localizacao, OpensOnlyWithWebAccessAndAReachableServer)
{
    // Only the reachability flag changes here; the web access setting stays SIM. With the flag off
    // the click shows neither a dialog nor a message.
    dm->InternetAtiva(QStringLiteral("F"));
    MessageRecorder mensagens;
    EXPECT_FALSE(localiza(confirma));
    EXPECT_TRUE(mensagens.texts().isEmpty());
    dm->InternetAtiva(QStringLiteral("T"));
    EXPECT_TRUE(localiza([](TfrmDlgCoordenadasSimplificado&) {}));
}
