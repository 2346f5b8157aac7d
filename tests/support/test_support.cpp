#include "test_support.h"
#include "platform/db/db_error.h"

namespace testsupport {
std::unique_ptr<QTemporaryDir> makeTempDir() { return std::make_unique<QTemporaryDir>(); }
db::ConnectParams freshDatabase(const QString&, const QString&) { throw db::DbError("not implemented yet"); }
ServerState testServer() { return {}; }
ServerPath serverDatabasePath(const QString&) { return {}; }
db::ConnectParams freshServerDatabase(const QString&) { throw db::DbError("not implemented yet"); }
}  // namespace testsupport
