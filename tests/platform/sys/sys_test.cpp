#include "platform/sys/codepage.h"
#include "platform/sys/file_lookup.h"
#include "platform/sys/launcher.h"
#include "platform/sys/private_file.h"
#include "platform/sys/text_file.h"
#include "platform/sys/workstation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(CodePage, EveryByteRoundTrips) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(char(b));
  EXPECT_EQ(sys::toCp1252(sys::fromCp1252(all)), all);
  EXPECT_EQ(sys::fromCp1252("\x80\x93\xE7"), QStringLiteral("€“ç"));
  EXPECT_EQ(sys::toCp1252(QStringLiteral("São 中")), QByteArray("S\xE3o ?"));
  EXPECT_FALSE(sys::fitsCp1252(QStringLiteral("中")));
}

// A text is UTF-8 only when all of it is valid UTF-8 and some of it is not
// ASCII; anything else reads as Windows-1252.
TEST(CodePage, EncodingOfAText) {
  const struct {
    const char* name;
    QList<QByteArray> pieces;
    sys::Encoding expected;
  } cases[] = {
      {"ascii", {"SAUDE 355030"}, sys::Encoding::Cp1252},
      {"utf-8", {"SA\xC3\x9A" "DE"}, sys::Encoding::Utf8},
      {"windows-1252", {"SA\xDA" "DE"}, sys::Encoding::Cp1252},
      {"utf-8 then one windows-1252 byte", {"SA\xC3\x9A" "DE", "S\xC3O"}, sys::Encoding::Cp1252},
      {"character split between pieces", {"A\xE2\x82", "\xAC"}, sys::Encoding::Utf8},
      {"sequence cut at the end", {"A\xE2\x82"}, sys::Encoding::Cp1252},
      {"overlong form", {"\xC0\xAF"}, sys::Encoding::Cp1252},
      {"surrogate", {"\xED\xA0\x80"}, sys::Encoding::Cp1252},
      {"four bytes", {"\xF0\x9F\x98\x80"}, sys::Encoding::Utf8},
      {"above U+10FFFF", {"\xF4\x90\x80\x80"}, sys::Encoding::Cp1252},
  };
  for (const auto& c : cases) {
    sys::EncodingDetector d;
    for (const QByteArray& p : c.pieces) d.feed(p);
    EXPECT_EQ(d.result(), c.expected) << c.name;
  }
  EXPECT_EQ(sys::decodeText("\xEF\xBB\xBFS\xC3\xA3o"), QStringLiteral("São"));
  EXPECT_EQ(sys::decodeText("S\xE3o"), QStringLiteral("São"));
}

// The whole file is looked at, in pieces: a UTF-8 character across the
// boundary of two pieces keeps it UTF-8; the byte-order mark is dropped.
TEST(CodePage, TextFileReadInOneEncoding) {
  QTemporaryDir dir;
  const QString path = dir.filePath("lista.txt");
  QByteArray bytes = "\xEF\xBB\xBF" "CABE\xC3\x87" "ALHO\r\n";
  bytes += QByteArray((1 << 16) - bytes.size() - 1, 'x') + "\xC3\xA9\n";
  bytes += "\r\nS\xC3\xA3o\r\n";
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  f.close();
  sys::TextFileReader r;
  ASSERT_TRUE(r.open(path));
  EXPECT_EQ(r.encoding(), sys::Encoding::Utf8);
  QStringList lines;
  QString line;
  while (r.readLine(line)) lines << line;
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines.at(0), QStringLiteral("CABEÇALHO"));
  EXPECT_TRUE(lines.at(1).endsWith(QStringLiteral("xé")));
  EXPECT_EQ(lines.at(2), QString());
  EXPECT_EQ(lines.at(3), QStringLiteral("São"));
  EXPECT_EQ(r.lineNumber(), 4);
  EXPECT_EQ(r.fileName(), "lista.txt");
  EXPECT_FALSE(sys::TextFileReader().open(dir.filePath("ausente.txt")));
}

// A file read in pieces is read in the encoding its whole text has, also
// when pieces of plain ASCII lie before, between or after the bytes that
// decide it: a character cut by the end of a piece and followed by ASCII
// is no UTF-8; one completed across the boundary is.
TEST(CodePage, TextFileEncodingAcrossPiecesOfAscii) {
  QTemporaryDir dir;
  const qsizetype piece = 1 << 16;
  const QByteArray ascii(piece, 'x');
  const struct {
    const char* name;
    QByteArray bytes;
    sys::Encoding expected;
  } cases[] = {
      {"ascii throughout", ascii + ascii + "x\r\n", sys::Encoding::Cp1252},
      {"utf-8 after two pieces of ascii", ascii + ascii + "S\xC3\xA3o\r\n" + ascii, sys::Encoding::Utf8},
      {"windows-1252 after two pieces of ascii", ascii + ascii + "S\xE3o\r\n" + ascii, sys::Encoding::Cp1252},
      {"cut at a piece's end, then a piece of ascii", ascii.first(piece - 1) + "\xC3" + ascii, sys::Encoding::Cp1252},
      {"cut at a piece's end, then ascii, then the byte that would complete it",
       ascii.first(piece - 1) + "\xC3" + ascii + "\xA3", sys::Encoding::Cp1252},
      {"completed across a piece's end, then ascii", ascii.first(piece - 1) + "\xC3\xA3" + ascii,
       sys::Encoding::Utf8},
      {"three bytes across a piece's end", ascii.first(piece - 2) + "\xE2\x82\xAC" + ascii, sys::Encoding::Utf8},
      {"invalid in the first piece, valid after", "\xE3" + ascii + "\xC3\xA3", sys::Encoding::Cp1252},
  };
  for (const auto& c : cases) {
    const QString path = dir.filePath("arquivo.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.bytes);
    f.close();
    sys::TextFileReader r;
    ASSERT_TRUE(r.open(path)) << c.name;
    EXPECT_EQ(r.encoding(), c.expected) << c.name;
    EXPECT_EQ(sys::detectEncoding(c.bytes), c.expected) << c.name;
    EXPECT_TRUE(r.holdsText()) << c.name;
  }
}

// A file that arrived empty, or with blank lines only (blank as a trimmed
// line is blank), holds no text; a heading alone, or one character after a
// long run of blanks, does.
TEST(CodePage, TextFileTellsWhetherItHoldsText) {
  QTemporaryDir dir;
  const struct {
    const char* name;
    QByteArray bytes;
    bool text;
  } cases[] = {
      {"empty", "", false},
      {"blank lines", "\r\n  \t\r\n\n \f\v", false},
      {"byte-order mark alone", "\xEF\xBB\xBF", false},
      {"byte-order mark and blank lines", "\xEF\xBB\xBF\r\n  \r\n", false},
      {"heading only", "CABECALHO\r\n", true},
      {"one character, no line end", "x", true},
      {"text after the first piece", QByteArray(1 << 17, ' ') + "\r\nx\r\n", true},
      {"a non-breaking blank in Windows-1252", "\xA0\r\n", false},
      {"a non-breaking blank in UTF-8", "\xC2\xA0\r\n", false},
      {"a letter beyond ASCII", "\r\n\xE3\r\n", true},
  };
  for (const auto& c : cases) {
    const QString path = dir.filePath("arquivo.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.bytes);
    f.close();
    sys::TextFileReader r;
    ASSERT_TRUE(r.open(path)) << c.name;
    EXPECT_EQ(r.holdsText(), c.text) << c.name;
  }
  sys::TextFileReader missing;
  EXPECT_FALSE(missing.open(dir.filePath("ausente.txt")));
  EXPECT_FALSE(missing.holdsText());
}

// The work file is its owner's alone before its first byte, a work file
// an earlier run left is not reused, the target is replaced only by a
// commit, and takes the work file's mode.
TEST(PrivateFile, SaveFileIsOwnerOnlyFromItsFirstByte) {
  QTemporaryDir dir;
  const QString path = dir.filePath("relatorio.txt");
  const auto mode = [](const QString& p) { return QFile::permissions(p) & QFileDevice::Permissions(0x7077); };
  const QFileDevice::Permissions everyone =
      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
  const auto write = [](const QString& p, const QByteArray& bytes) {
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  };
  write(path, "antigo");
  ASSERT_TRUE(QFile::setPermissions(path, everyone));
  write(path + ".parcial", "sobra");
  ASSERT_TRUE(QFile::setPermissions(path + ".parcial", everyone));

  {
    sys::OwnerOnlySaveFile f(path);
    ASSERT_TRUE(f.open()) << f.errorString().toStdString();
    EXPECT_EQ(mode(f.workFileName()), sys::kOwnerOnly);
    EXPECT_EQ(QFileInfo(f.workFileName()).size(), 0);
    f.device().write("meio");
    // Not committed: the target stays as it was, the work file goes.
  }
  EXPECT_FALSE(QFileInfo::exists(path + ".parcial"));
  QFile antes(path);
  ASSERT_TRUE(antes.open(QIODevice::ReadOnly));
  EXPECT_EQ(antes.readAll(), "antigo");
  EXPECT_EQ(mode(path), everyone);

  sys::OwnerOnlySaveFile f(path);
  ASSERT_TRUE(f.open());
  f.device().write("novo");
  ASSERT_TRUE(f.commit()) << f.errorString().toStdString();
  QFile depois(path);
  ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
  EXPECT_EQ(depois.readAll(), "novo");
  EXPECT_EQ(mode(path), sys::kOwnerOnly);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"relatorio.txt"});

  // A folder that cannot take the work file: refused with a reason.
  sys::OwnerOnlySaveFile nowhere(dir.filePath("nao/existe.txt"));
  EXPECT_FALSE(nowhere.open());
  EXPECT_FALSE(nowhere.errorString().isEmpty());
}

TEST(Workstation, IdIsStableHexOrTheOverride) {
  qunsetenv("GKUVE_ESTACAO");
  const QString id = sys::workstationId();
  if (QFile::exists("/etc/machine-id") || QFile::exists("/var/lib/dbus/machine-id")) {
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8}$").match(id).hasMatch()) << id.toStdString();
    EXPECT_EQ(id, sys::workstationId());
  }
  qputenv("GKUVE_ESTACAO", "ESTACAO2");
  EXPECT_EQ(sys::workstationId(), "ESTACAO2");
  qunsetenv("GKUVE_ESTACAO");
}

// Without a machine id (absent or empty files) a workstation gets an id of
// its own, kept in its program folder: the same on every call and every
// start, another in another folder. A machine id, when there is one, decides.
TEST(Workstation, IdWithoutAMachineId) {
  QTemporaryDir a, b;
  const QString vazio = a.filePath("machine-id");
  QFile(vazio).open(QIODevice::WriteOnly);
  const QStringList semId{a.filePath("ausente"), vazio};
  const QRegularExpression hex("^[0-9A-F]{8}$");

  const QString idA = sys::workstationId(semId, a.path());
  EXPECT_TRUE(hex.match(idA).hasMatch()) << idA.toStdString();
  EXPECT_EQ(sys::workstationId(semId, a.path()), idA);
  const QString arquivo = a.filePath(QString::fromLatin1(sys::kWorkstationIdFile));
  QFile guardado(arquivo);
  ASSERT_TRUE(guardado.open(QIODevice::ReadOnly));
  EXPECT_EQ(guardado.readAll().trimmed(), idA.toLatin1());
  // Readable by every user of the installation, writable by its maker only.
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(arquivo).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  EXPECT_EQ(QDir(a.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);  // no work file left behind

  const QString idB = sys::workstationId(semId, b.path());
  EXPECT_TRUE(hex.match(idB).hasMatch()) << idB.toStdString();
  EXPECT_NE(idB, idA);

  // A machine id decides, whatever the folder holds.
  QFile maquina(b.filePath("machine-id"));
  ASSERT_TRUE(maquina.open(QIODevice::WriteOnly));
  maquina.write("3d1219c7c4c5404aaa1f6d2a48adfda4\n");
  maquina.close();
  const QString idMaquina = sys::workstationId({maquina.fileName()}, a.path());
  EXPECT_TRUE(hex.match(idMaquina).hasMatch());
  EXPECT_NE(idMaquina, idA);
  EXPECT_EQ(sys::workstationId({vazio, maquina.fileName()}, b.path()), idMaquina);

  // A folder where nothing can be kept: still an id, the same every time.
  const QString semPasta = sys::workstationId(semId, a.filePath("nao/existe"));
  EXPECT_TRUE(hex.match(semPasta).hasMatch()) << semPasta.toStdString();
  EXPECT_EQ(sys::workstationId(semId, a.filePath("nao/existe")), semPasta);
}

// Another user of the same installation (a machine without a machine id)
// reads the id the first one made, also when the process that made it runs
// under a private umask: one machine is one workstation, whoever starts it.
TEST(Workstation, AnotherUserOfTheInstallationGetsTheSameId) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to start a process as another user";
  QTemporaryDir pasta;
  ASSERT_EQ(::chmod(QFile::encodeName(pasta.path()).constData(), 0755), 0);
  const QStringList semId{pasta.filePath("ausente")};
  const mode_t antes = ::umask(077);
  const QString id = sys::workstationId(semId, pasta.path());
  ::umask(antes);
  const QString arquivo = pasta.filePath(QString::fromLatin1(sys::kWorkstationIdFile));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(arquivo).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);

  int canal[2];
  ASSERT_EQ(pipe(canal), 0);
  const pid_t filho = fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    // "nobody": neither the owner of the folder nor able to write in it.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(2);
    const QByteArray outro = sys::workstationId(semId, pasta.path()).toLatin1().leftJustified(8, '-', true);
    [[maybe_unused]] ssize_t n = write(canal[1], outro.constData(), 8);
    _exit(0);
  }
  ::close(canal[1]);
  char lido[9] = {};
  ASSERT_EQ(read(canal[0], lido, 8), 8);
  ::close(canal[0]);
  int estado = 0;
  ASSERT_EQ(waitpid(filho, &estado, 0), filho);
  ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
  EXPECT_EQ(QString::fromLatin1(lido), id);
}

// Starts at the same moment in one folder agree on one id.
TEST(Workstation, StartsAtOnceAgreeOnTheIdTheyMake) {
  for (int rodada = 0; rodada < 5; ++rodada) {
    QTemporaryDir pasta;
    const QStringList semId{pasta.filePath("ausente")};
    int canal[2];
    ASSERT_EQ(pipe(canal), 0);
    QList<pid_t> filhos;
    for (int i = 0; i < 6; ++i) {
      const pid_t filho = fork();
      ASSERT_GE(filho, 0);
      if (filho == 0) {
        const QByteArray id = sys::workstationId(semId, pasta.path()).toLatin1().leftJustified(8, '-', true);
        [[maybe_unused]] ssize_t n = write(canal[1], id.constData(), 8);
        _exit(0);
      }
      filhos << filho;
    }
    close(canal[1]);
    QByteArray todos;
    char buf[64];
    for (ssize_t n; (n = read(canal[0], buf, sizeof buf)) > 0;) todos.append(buf, int(n));
    close(canal[0]);
    for (pid_t f : filhos) waitpid(f, nullptr, 0);
    ASSERT_EQ(todos.size(), 48);
    const QByteArray primeiro = todos.left(8);
    EXPECT_EQ(todos, primeiro.repeated(6));
    EXPECT_EQ(sys::workstationId(semId, pasta.path()).toLatin1(), primeiro);
  }
}

TEST(Workstation, ProgramFolder) {
  QTemporaryDir dir;
  qputenv("GKUVE_HOME", dir.path().toUtf8());
  EXPECT_EQ(sys::programFolder(), dir.path() + '/');
  qunsetenv("GKUVE_HOME");
  EXPECT_EQ(sys::programFolder(), QFileInfo(QFile::symLinkTarget("/proc/self/exe")).absolutePath() + '/');
}

TEST(Workstation, PrivateTempFolder) {
  const QString folder = sys::privateTempFolder();
  ASSERT_FALSE(folder.isEmpty());
  EXPECT_TRUE(folder.startsWith(QDir::tempPath() + '/'));
  EXPECT_EQ(QFileInfo(folder).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
            QFileDevice::Permissions());
  EXPECT_EQ(folder, sys::privateTempFolder());
  EXPECT_FALSE(sys::computerName().isEmpty());
  EXPECT_FALSE(sys::userName().isEmpty());
}

// A run removes its work folder when it exits; a later run removes the
// folders of runs that were killed, and leaves those of running ones.
TEST(Workstation, WorkFoldersDoNotOutliveTheirRuns) {
  int canal[2];
  ASSERT_EQ(pipe(canal), 0);
  const pid_t filho = fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    const QByteArray pasta = QFile::encodeName(sys::privateTempFolder());
    QFile(sys::privateTempFolder() + "trabalho.gbk").open(QIODevice::WriteOnly);
    [[maybe_unused]] ssize_t n = write(canal[1], pasta.constData(), pasta.size());
    exit(0);
  }
  close(canal[1]);
  char buf[512] = {0};
  ASSERT_GT(read(canal[0], buf, sizeof buf - 1), 0);
  close(canal[0]);
  int status = 0;
  waitpid(filho, &status, 0);
  const QString doFilho = QFile::decodeName(buf);
  ASSERT_TRUE(doFilho.startsWith(QDir::tempPath() + QString("/gkuve-%1-").arg(filho)));
  EXPECT_FALSE(QFileInfo::exists(doFilho));

  // A killed run: its folder names a process that is gone.
  const auto pastaDe = [](qint64 pid) {
    QByteArray modelo = QFile::encodeName(QDir::tempPath() + QString("/gkuve-%1-XXXXXX").arg(pid));
    const QString pasta = QFile::decodeName(mkdtemp(modelo.data()));
    QFile(pasta + "/KUVE.GBK").open(QIODevice::WriteOnly);
    return pasta;
  };
  const pid_t morto = fork();
  if (morto == 0) _exit(0);
  waitpid(morto, &status, 0);
  const QString abandonada = pastaDe(morto);
  const QString viva = pastaDe(getppid());
  EXPECT_GE(sys::removeAbandonedTempFolders(), 1);
  EXPECT_FALSE(QFileInfo::exists(abandonada));
  EXPECT_TRUE(QFileInfo::exists(viva + "/KUVE.GBK"));
  EXPECT_TRUE(QFileInfo::exists(sys::privateTempFolder()));
  QDir(viva).removeRecursively();
}

TEST(FileLookup, FindsNamesWhateverTheirCase) {
  QTemporaryDir dir;
  QFile(dir.filePath("kuve.gdb")).open(QIODevice::WriteOnly);
  QFile(dir.filePath("CEP.GDB")).open(QIODevice::WriteOnly);
  EXPECT_EQ(sys::findFileNoCase(dir.path(), "KUVE.GDB"), dir.filePath("kuve.gdb"));
  EXPECT_EQ(sys::findFileNoCase(dir.path(), "CEP.GDB"), dir.filePath("CEP.GDB"));
  EXPECT_EQ(sys::findFileNoCase(dir.path(), "KUVEH.GDB"), dir.filePath("KUVEH.GDB"));
  EXPECT_FALSE(QFile::exists(sys::findFileNoCase(dir.path(), "KUVEH.GDB")));
}

TEST(Launcher, StartsProgramsWithArgumentListsOnly) {
  QTemporaryDir dir;
  const QString marker = dir.filePath("a b; touch injected");
  QString error;
  // The argument reaches the program as one argument, never through a shell.
  ASSERT_TRUE(sys::startProgram("touch", {marker}, {}, &error)) << error.toStdString();
  for (int i = 0; i < 200 && !QFile::exists(marker); ++i) QThread::msleep(10);
  EXPECT_TRUE(QFile::exists(marker));
  EXPECT_FALSE(QFile::exists(dir.filePath("injected")));

  EXPECT_FALSE(sys::startProgram("gkuve-no-such-program", {}, {}, &error));
  EXPECT_EQ(error, QStringLiteral("Programa não encontrado: gkuve-no-such-program"));
  EXPECT_FALSE(sys::openDocument(dir.filePath("missing.pdf"), &error));
  EXPECT_TRUE(error.startsWith(QStringLiteral("Arquivo não encontrado")));
}

}  // namespace
