#pragma once

#include <QList>
#include <QQueue>

#include "platform/ui/mensagem.h"

namespace ui::testing {

// Answers the program's message boxes without showing them, for tests.
// While it lives, every Mensagem/MensagemTitulo/MensagemSimples is recorded
// and answered: with the next queued answer when there is one, else with
// the default answer (mrOk). Restores the previous responder when it goes.
class MessageRecorder {
public:
    explicit MessageRecorder(int defaultAnswer = mrOk);
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    // Queues the answer for the next box that asks (kinds 1-4).
    void answerNext(int result) { m_answers.enqueue(result); }

    const QList<MessageRequest>& messages() const { return m_messages; }
    // The texts shown, in order.
    QStringList texts() const;
    void clear() { m_messages.clear(); }

private:
    int m_defaultAnswer;
    QQueue<int> m_answers;
    QList<MessageRequest> m_messages;
    MessageResponder m_previous;
};

}  // namespace ui::testing
