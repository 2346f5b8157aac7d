#pragma once
// The one exception type of the database layer: Firebird's own message text
// with its SQLCODE, GDS codes and SQLSTATE, or a message of the layer itself
// (a bad parameter, an unknown column name) with the codes left at zero.
#include <QByteArray>
#include <QList>
#include <QString>
#include <exception>

namespace db {

class DbError : public std::exception {
public:
    DbError(QString message, int sqlCode = 0, qint64 gdsCode = 0, QString sqlState = {},
            QList<qint64> gdsCodes = {});

    const QString& message() const { return m_message; }
    int sqlCode() const { return m_sqlCode; }
    qint64 gdsCode() const { return m_gdsCode; }           // the first GDS code, 0 for layer errors
    const QString& sqlState() const { return m_sqlState; }
    const QList<qint64>& gdsCodes() const { return m_gdsCodes; }
    bool hasGds(qint64 code) const;                           // anywhere in the status vector
    const char* what() const noexcept override;               // UTF-8 of message()

private:
    QString m_message;
    int m_sqlCode;
    qint64 m_gdsCode;
    QString m_sqlState;
    QList<qint64> m_gdsCodes;
    QByteArray m_what;
};

}  // namespace db
