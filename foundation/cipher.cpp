#include "foundation/cipher.h"

#include "foundation/error_log.h"
#include "platform/cipher/base64.h"
#include "platform/cipher/block_constant.h"
#include "platform/cipher/passphrase_key.h"
#include "platform/sys/codepage.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <mutex>

#include <stdio.h>
#include <time.h>

namespace {

struct CipherState {
  std::mutex mutex;
  QString passphrase = QString::fromLatin1(cipher_config::kDefaultPassphrase);
  QString signatureStart = QString::fromLatin1(cipher_config::kDefaultSignatureStart);
  cipher_config::IvSource ivSource;
};

CipherState& state() {
  static CipherState s;
  return s;
}

cipher::IvReadings defaultIv() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  const auto ms = quint64(ts.tv_sec) * 1000u + quint64(ts.tv_nsec) / 1000000u;
  return {quint32(ms), QRandomGenerator::system()->generate()};
}

cipher::Block blockConstantForPassphrase() { return cipher::blockConstant(GeraChaves()); }

QString encrypt(const QString& texto) {
  const cipher::Block k = blockConstantForPassphrase();
  cipher_config::IvSource source;
  {
    std::lock_guard lock(state().mutex);
    source = state().ivSource;
  }
  const cipher::IvReadings iv = source ? source() : defaultIv();
  const QByteArray stream = cipher::encryptStream(sys::toCp1252(texto), k, iv);
  return QString::fromLatin1(cipher::encodeBase64(stream));
}

// Lines of a single-byte text file, without their CR/LF; a last line without
// an end of line counts.
std::optional<QList<QByteArray>> readLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray all = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  QList<QByteArray> lines = all.split('\n');
  if (!all.isEmpty() && all.endsWith('\n')) lines.removeLast();
  if (all.isEmpty()) lines.clear();
  for (QByteArray& line : lines)
    if (line.endsWith('\r')) line.chop(1);
  return lines;
}

QString signingTempPath(const QFileInfo& info) {
  const QString name = info.fileName();
  const int dot = name.indexOf('.');
  QString temp = (dot < 0 ? name : name.left(dot + 1)) + QStringLiteral("111");
  if (temp == name) temp = name + QStringLiteral("111");  // "X.111" must not overwrite itself
  return info.absolutePath() + '/' + temp;
}

}  // namespace

QByteArray GeraChaves() {
  QString passphrase;
  {
    std::lock_guard lock(state().mutex);
    passphrase = state().passphrase;
  }
  return cipher::passphraseKey(sys::toCp1252(passphrase));
}

QString Encripta(const QString& texto) { return encrypt(texto); }

QString EncriptaPChar(const QString& texto) { return Encripta(texto); }

QString Decripta(const QString& cifrado, QString* erro) {
  QString error;
  QByteArray stream, plain;
  if (!cipher::decodeBase64(cifrado, &stream, &error)) {
    if (erro) *erro = error;
    return {};
  }
  if (!cipher::decryptStream(stream, blockConstantForPassphrase(), &plain)) {
    if (erro) *erro = QString::fromLatin1(cipher::kInvalidFileFormat);
    return {};
  }
  if (erro) erro->clear();
  return sys::fromCp1252(plain);
}

int SomaCaracteres(const QString& texto) {
  // Trimmed as the original trims: every character up to the blank, both ends.
  const QByteArray bytes = sys::toCp1252(texto);
  qsizetype begin = 0, end = bytes.size();
  while (begin < end && quint8(bytes[begin]) <= ' ') ++begin;
  while (end > begin && quint8(bytes[end - 1]) <= ' ') --end;
  int sum = 0;
  for (qsizetype i = begin; i < end; ++i) {
    const quint8 b = quint8(bytes[i]);
    sum += b > ' ' ? b : 1;
  }
  return sum;
}

QString AssinaLinha(const QString& texto) { return Encripta(QString::number(SomaCaracteres(texto))); }

bool AssinaArquivo(const QString& caminho) {
  const QFileInfo info(caminho);
  if (!info.exists() || !info.isFile()) return false;
  const auto lines = readLines(caminho);
  if (!lines) return false;

  QString chain = cipher_config::signatureStart() + QString::number(lines->size());
  QByteArray out;
  for (const QByteArray& raw : *lines) {
    const QString line = sys::fromCp1252(raw);
    if (line.trimmed().isEmpty()) continue;
    const QString signature = encrypt(QString::number(SomaCaracteres(line + chain)));
    out += raw + sys::toCp1252(signature) + "\r\n";
    chain = signature;
  }

  // The signed copy is written beside the file and then takes its place in
  // one step, so the file is never lost half-way.
  const QString temp = signingTempPath(info);
  QFile tempFile(temp);
  if (!tempFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  bool ok = tempFile.write(out) == out.size() && tempFile.flush();
  tempFile.close();
  ok = ok && tempFile.error() == QFileDevice::NoError;
  ok = ok && ::rename(QFile::encodeName(temp).constData(), QFile::encodeName(info.absoluteFilePath()).constData()) == 0;
  if (!ok) QFile::remove(temp);
  return ok;
}

bool AssinaArquivoExportacao(const QString& caminho) { return AssinaArquivo(caminho); }

namespace cipher_config {

void setPassphrase(const QString& passphrase) {
  std::lock_guard lock(state().mutex);
  state().passphrase = passphrase;
}

void setSignatureStart(const QString& start) {
  std::lock_guard lock(state().mutex);
  state().signatureStart = start;
}

QString signatureStart() {
  std::lock_guard lock(state().mutex);
  return state().signatureStart;
}

void setIvSource(IvSource source) {
  std::lock_guard lock(state().mutex);
  state().ivSource = std::move(source);
}

}  // namespace cipher_config
