#pragma once
// A clerk's corrections of a value in an edit, by the keys he presses: one
// letter replaced, one deleted and undone, and everything the edit holds
// copied and pasted over itself. Each answers the value the edit should
// hold afterwards. Key events are sent straight to the edit, so that Qt
// Test and GoogleTest binaries can both use them.
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <utility>

namespace testsupport {

enum class Correcao { TrocaUmaLetra, ApagaEDesfaz, ColaOMesmoTexto };

inline const QList<std::pair<Correcao, const char*>>& correcoes()
{
    static const QList<std::pair<Correcao, const char*>> todas{
        {Correcao::TrocaUmaLetra, "one letter deleted and another typed"},
        {Correcao::ApagaEDesfaz, "one letter deleted and undone"},
        {Correcao::ColaOMesmoTexto, "the text copied and pasted over itself"},
    };
    return todas;
}

namespace detail {

inline void tecla(QWidget* w, int tecla, Qt::KeyboardModifiers mod = Qt::NoModifier, const QString& texto = {})
{
    QKeyEvent aperta(QEvent::KeyPress, tecla, mod, texto);
    QCoreApplication::sendEvent(w, &aperta);
    QKeyEvent solta(QEvent::KeyRelease, tecla, mod, texto);
    QCoreApplication::sendEvent(w, &solta);
}

}  // namespace detail

// Makes the correction on the letter at `posicao`, which the edit shows
// (a letter other than "Z" is replaced by "Z"). Where the keys did not act
// as a clerk's would (nothing copied, nothing pasted), the answer says so
// instead of a value.
inline QString corrige(QLineEdit* e, Correcao c, int posicao = 5)
{
    using detail::tecla;
    QString esperado = e->text();
    switch (c) {
    case Correcao::TrocaUmaLetra:
        e->setCursorPosition(posicao + 1);
        tecla(e, Qt::Key_Backspace);
        tecla(e, Qt::Key_Z, Qt::NoModifier, QStringLiteral("Z"));
        esperado[posicao] = QLatin1Char('Z');
        break;
    case Correcao::ApagaEDesfaz:
        e->setCursorPosition(posicao + 1);
        tecla(e, Qt::Key_Backspace);
        if (e->text().size() != esperado.size() - 1)
            return QStringLiteral("<nothing deleted>");
        tecla(e, Qt::Key_Z, Qt::ControlModifier);
        break;
    case Correcao::ColaOMesmoTexto:
        tecla(e, Qt::Key_A, Qt::ControlModifier);
        tecla(e, Qt::Key_C, Qt::ControlModifier);
        if (QGuiApplication::clipboard()->text() != esperado)
            return QStringLiteral("<copied: %1>").arg(QGuiApplication::clipboard()->text());
        tecla(e, Qt::Key_V, Qt::ControlModifier);
        if (!e->isUndoAvailable())
            return QStringLiteral("<nothing pasted>");
        break;
    }
    return esperado;
}

// Types `texto` into the edit at its cursor, letter by letter.
inline void digita(QLineEdit* e, const QString& texto)
{
    for (const QChar ch : texto)
        detail::tecla(e, Qt::Key_unknown, Qt::NoModifier, QString(ch));
}

}  // namespace testsupport
