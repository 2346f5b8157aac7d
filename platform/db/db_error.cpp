#include "platform/db/db_error.h"

namespace db {

DbError::DbError(QString message, int sqlCode, qint64 gdsCode, QString sqlState, QList<qint64> gdsCodes)
    : m_message(std::move(message)), m_sqlCode(sqlCode), m_gdsCode(gdsCode),
      m_sqlState(std::move(sqlState)), m_gdsCodes(std::move(gdsCodes)), m_what(m_message.toUtf8())
{
    if (m_gdsCode != 0 && !m_gdsCodes.contains(m_gdsCode))
        m_gdsCodes.prepend(m_gdsCode);
}

bool DbError::hasGds(qint64 code) const
{
    return m_gdsCodes.contains(code);
}

const char* DbError::what() const noexcept
{
    return m_what.constData();
}

}  // namespace db
