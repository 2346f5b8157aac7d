#include "platform/ui/stored_text.h"

#include <QLineEdit>

namespace ui {
namespace {

const char* const kGuardado = "TextoGuardado";

// Beside the edit: the whole value and the text the edit was given for it.
// Typing in the edit, or any other text put in it, lets the value go.
class Guardado : public QObject {
public:
    explicit Guardado(QLineEdit* edit) : QObject(edit)
    {
        setObjectName(QLatin1String(kGuardado));
        connect(edit, &QLineEdit::textEdited, this, [this] { solta(); });
        connect(edit, &QLineEdit::textChanged, this, [this, edit] {
            if (m_ativo && edit->text() != m_mostrado)
                solta();
        });
    }
    void guarda(const QString& inteiro, const QString& mostrado)
    {
        m_inteiro = inteiro;
        m_mostrado = mostrado;
        m_ativo = true;
    }
    void solta()
    {
        m_ativo = false;
        m_inteiro.clear();
        m_mostrado.clear();
    }
    bool vale(const QString& texto) const { return m_ativo && texto == m_mostrado; }
    const QString& inteiro() const { return m_inteiro; }

private:
    QString m_inteiro, m_mostrado;
    bool m_ativo = false;
};

Guardado* guardadoDe(const QLineEdit* edit)
{
    return edit->findChild<Guardado*>(QLatin1String(kGuardado), Qt::FindDirectChildrenOnly);
}

}  // namespace

void MostraGuardado(QLineEdit* edit, const QString& texto)
{
    if (!edit)
        return;
    Guardado* g = guardadoDe(edit);
    if (g)
        g->solta();
    edit->setText(texto);
    if (texto.size() <= edit->maxLength())
        return;
    if (!g)
        g = new Guardado(edit);
    g->guarda(texto, edit->text());
}

QString TextoGuardado(const QLineEdit* edit)
{
    if (!edit)
        return QString();
    const Guardado* g = guardadoDe(edit);
    return g && g->vale(edit->text()) ? g->inteiro() : edit->text();
}

}  // namespace ui
