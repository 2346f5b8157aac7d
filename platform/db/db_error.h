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
    // The operating system's error numbers the engine reported (errno
    // values such as ENOSPC or EACCES), whatever language its text is in.
    const QList<int>& osErrors() const { return m_osErrors; }
    bool hasOsError(int code) const { return m_osErrors.contains(code); }
    void setOsErrors(QList<int> codes) { m_osErrors = std::move(codes); }
    const char* what() const noexcept override;               // UTF-8 of message()

private:
    QString m_message;
    int m_sqlCode;
    qint64 m_gdsCode;
    QString m_sqlState;
    QList<qint64> m_gdsCodes;
    QList<int> m_osErrors;
    QByteArray m_what;
};

// GDS codes that callers test with DbError::hasGds().
namespace gds {
inline constexpr qint64 deadlock = 335544336;          // also the first code of an update conflict
inline constexpr qint64 ioError = 335544344;           // file missing or unreadable
inline constexpr qint64 lockConflict = 335544345;      // a nowait transaction met another's change
inline constexpr qint64 noDuplicates = 335544349;      // unique index violation
inline constexpr qint64 updateConflict = 335544451;
inline constexpr qint64 foreignKey = 335544466;
inline constexpr qint64 login = 335544472;             // wrong user name or password
inline constexpr qint64 uniqueKeyViolation = 335544665;
inline constexpr qint64 objectInUse = 335544453;       // e.g. a database of that name still open
inline constexpr qint64 shutdown = 335544528;          // the database is shut down (or still closing)
inline constexpr qint64 connectionShutdown = 335544856;  // the engine ended the attachment (e.g. on SIGTERM)
// The backup service's own reasons about its backup file.
inline constexpr qint64 backupFileOpen = 336330817;    // cannot open backup file
inline constexpr qint64 backupFileWrite = 336330973;   // error writing the backup file
inline constexpr qint64 backupDiskFull = 336331022;    // free disk space exhausted
inline constexpr qint64 notABackup = 336330797;        // a restore's file does not begin as a backup
}  // namespace gds

}  // namespace db
