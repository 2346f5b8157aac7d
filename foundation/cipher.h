#pragma once
// The cipher of the short values the system keeps enciphered (users, rights,
// version and last-use dates, consistency-run markers, the proxy password,
// web-service requests), and the per-line signature of the text files for
// the sibling outpatient system.
//
// The format is the one existing databases, the other deliverable and the
// upper level read: an 8-byte block transform in CBC mode with a timer-based
// first block, in Base64. It hides values from a casual look only: anyone who
// can read the database can recover them (see README).
#include "platform/cipher/cbc_stream.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// The Base64 text of the enciphered Windows-1252 bytes of `texto`; differs on
// every call. Empty (and an error-log entry) when no key is available for
// the configured passphrase.
QString Encripta(const QString& texto);
// The same value, for the writers that hand it to parameters as a character
// buffer in the original.
QString EncriptaPChar(const QString& texto);

// The plain text of an enciphered value. On a malformed value the answer is
// empty and `erro` receives "Invalid Base64 Character" (a character outside
// the alphabet or a misplaced "=") or "Invalid file format" (a stream that is
// not whole blocks, too short, or whose count byte is impossible).
QString Decripta(const QString& cifrado, QString* erro = nullptr);

// Trimmed text: the code of each character above the blank, 1 for each blank
// or control character.
int SomaCaracteres(const QString& texto);
// Encripta of the decimal SomaCaracteres of the text.
QString AssinaLinha(const QString& texto);

// Rewrites a text file with each non-blank line followed by its chained
// signature (the first chained to the signature start text and the file's
// line count). False, with the file untouched, when it is missing or cannot
// be read, written or replaced.
bool AssinaArquivo(const QString& caminho);
bool AssinaArquivoExportacao(const QString& caminho);

// The 16-byte key of the configured passphrase.
QByteArray GeraChaves();

// Settings of the cipher: the program sets them from GKUVE.INI at start
// (AplicaConfiguracoesSeguranca); tests fix the initialisation block.
namespace cipher_config {

inline constexpr char kDefaultPassphrase[] = "ROVA_MELTIGH";
inline constexpr char kDefaultSignatureStart[] = "ASSINATURA";

void setPassphrase(const QString& passphrase);
void setSignatureStart(const QString& start);
QString signatureStart();

// The two readings of the initialisation block. The default takes a
// millisecond timer and 32 random bits, so that two values enciphered within
// the same millisecond still differ.
using IvSource = std::function<cipher::IvReadings()>;
void setIvSource(IvSource source);  // empty: the default

}  // namespace cipher_config
