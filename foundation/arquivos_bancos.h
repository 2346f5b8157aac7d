#pragma once
// The names of the database files and their work files, as the core module
// backs them up, restores them and replaces them (dm_main_backup.cpp,
// dm_main_substituicao.cpp).
#include <QString>

namespace arquivos_bancos {

inline const QString kPrincipal = QStringLiteral("KUVE.GDB");
inline const QString kHistorico = QStringLiteral("KUVEH.GDB");
// The server backups of both, in the temporary folder.
inline const QString kBackupPrincipal = QStringLiteral("KUVE.GBK");
inline const QString kBackupHistorico = QStringLiteral("KUVEH.GBK");
// The databases set aside by the upgrade and the base load.
inline const QString kAnterior = QStringLiteral("anterior.gdb");
inline const QString kAnteriorHistorico = QStringLiteral("anteriorh.gdb");
// The databases in use before a restore, kept until the restored ones
// proved good.
inline const QString kEmUsoPrincipal = QStringLiteral("KUVE_EM_USO.GDB");
inline const QString kEmUsoHistorico = QStringLiteral("KUVEH_EM_USO.GDB");
inline const QString kTemplate = QStringLiteral("template_bd.zip");

}  // namespace arquivos_bancos
