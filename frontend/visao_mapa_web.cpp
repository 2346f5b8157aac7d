#include "frontend/visao_mapa_web.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>
#include <QWebEnginePage>

namespace {

constexpr int kEsperaScriptMs = 5000;

class VisaoMapaWeb : public VisaoMapa {
public:
    explicit VisaoMapaWeb(QWidget* pai) : m_view(new QWebEngineView(pai)) {}

    QWidget* widget() override { return m_view; }

    void abre(const QString& arquivo, std::function<void(bool)> carregada) override
    {
        auto* ligacao = new QMetaObject::Connection;
        *ligacao = QObject::connect(m_view, &QWebEngineView::loadFinished, m_view,
                                    [ligacao, carregada = std::move(carregada)](bool ok) {
                                        QObject::disconnect(*ligacao);
                                        delete ligacao;
                                        carregada(ok);
                                    });
        m_view->load(QUrl::fromLocalFile(arquivo));
    }

    bool executa(const QString& script) override
    {
        QString resposta;
        const QString protegido = QStringLiteral("(function() { try { ") + script +
                                  QStringLiteral("; return 'ok'; } catch (e) { return 'erro'; } })()");
        return avalia(protegido, resposta) && resposta == QLatin1String("ok");
    }

    bool avalia(const QString& expressao, QString& valor) override
    {
        // The answer arrives through the event loop; the view may be gone
        // by then, so the loop's state lives on the heap.
        struct Espera {
            QEventLoop laco;
            bool chegou = false;
            QString valor;
        };
        auto espera = std::make_shared<Espera>();
        std::weak_ptr<Espera> fraca = espera;
        m_view->page()->runJavaScript(expressao, [fraca](const QVariant& v) {
            if (auto e = fraca.lock()) {
                e->chegou = v.isValid();
                e->valor = v.toString();
                e->laco.quit();
            }
        });
        QTimer::singleShot(kEsperaScriptMs, &espera->laco, &QEventLoop::quit);
        espera->laco.exec(QEventLoop::ExcludeUserInputEvents);
        valor = espera->valor;
        return espera->chegou;
    }

private:
    QPointer<QWebEngineView> m_view;
};

}  // namespace

std::unique_ptr<VisaoMapa> CriaVisaoMapaWeb(QWidget* pai)
{
    return std::make_unique<VisaoMapaWeb>(pai);
}
