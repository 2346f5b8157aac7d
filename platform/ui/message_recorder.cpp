#include "platform/ui/message_recorder.h"

#include <QStringList>

namespace ui::testing {

MessageRecorder::MessageRecorder(int defaultAnswer)
    : m_defaultAnswer(defaultAnswer)
{
    m_previous = setMessageResponder([this](const MessageRequest& request) {
        m_messages.append(request);
        return m_answers.isEmpty() ? m_defaultAnswer : m_answers.dequeue();
    });
}

MessageRecorder::~MessageRecorder()
{
    setMessageResponder(std::move(m_previous));
}

QStringList MessageRecorder::texts() const
{
    QStringList result;
    for (const MessageRequest& m : m_messages)
        result.append(m.text);
    return result;
}

}  // namespace ui::testing
