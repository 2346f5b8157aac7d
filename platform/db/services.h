#pragma once
// The engine's services: backup, restore, users, database properties.
// An empty host uses the embedded engine in this process; otherwise the
// server on that host does the work, with paths as the server sees them.
#include <QString>
#include <QStringList>
#include <functional>

namespace db {

struct ServiceParams {
    QString host;  // empty: embedded engine
    QString user = "SYSDBA";
    QString password;  // never logged
};

using Progress = std::function<void(const QString& line)>;

struct RestoreOptions {
    bool replace = false;            // replace an existing database file (else create a new one)
    bool deactivateIndexes = false;  // restore with every index inactive
    int pageSize = 0;                // 0: the page size of the backup
};

class Services {
public:
    explicit Services(ServiceParams params);

    // All throw DbError. dbPath may carry the "host:" prefix of this service's host.
    void backup(const QString& dbPath, const QString& backupFile, const Progress& progress = {});  // ignore limbo, non-transportable
    // A restore never restores the backup's shadows.
    void restore(const QString& backupFile, const QString& dbPath, bool replace, const Progress& progress = {});
    void restore(const QString& backupFile, const QString& dbPath, const RestoreOptions& options,
                 const Progress& progress = {});
    QStringList users();  // user names as the server lists them
    void addUser(const QString& name, const QString& password);
    void deleteUser(const QString& name);
    void setForcedWrites(const QString& dbPath, bool on);
    void sweep(const QString& dbPath);

    const ServiceParams& params() const { return m_params; }

private:
    ServiceParams m_params;
};

}  // namespace db
