#pragma once
// The folder the movement archives are delivered to, and the clean-up of
// what an interrupted export left there.
#include <QString>

// An export builds and checks its archive and protocol in the destination
// folder under their names followed by this suffix; they take their own
// names only once checked.
inline const QString kSufixoParcial = QStringLiteral(".parcial");

// The folder the exports deliver to: beside the program, or, when the
// user cannot write there (its rights changed after the installation), in
// the user's own folder of this installation, where the error log goes too.
QString PastaArquivosExportacao();

// Removes from `pasta` the archives and protocols that an export left under
// their partial names ("*.bck.parcial", "*.qrp.parcial", in any letter
// case) because it was interrupted before delivering them; nothing else is
// touched. Each removal is written to the error log.
void RemoveExportacoesInterrompidas(const QString& pasta);
