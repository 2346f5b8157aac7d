// The shared library's boundary: what it exports, the version it answers,
// and the program linking it from beside itself.
#include "consistency/consiste.h"
#include "support/test_paths.h"

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The path ends in a slash, so callers append a bare file name to it.
QString bin()
{
    return testsupport::binaryDir() + "/bin/";
}

// Waits up to 60 seconds for the program. A timeout or a non-zero exit code is recorded as a
// failure but does not stop the test, which goes on with whatever output there is.
QString roda(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    EXPECT_TRUE(p.waitForFinished(60000)) << programa.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

TEST(Biblioteca, ExportsOnlyThePublicEntries)
{
    QStringList exportados;
    for (const QString& linha : roda("nm", {"-D", "--defined-only", "-C", bin() + "libconsiste.so"}).split('\n')) {
        // A line holds address, type and name. Demangled names may contain blanks themselves:
        // "ConsisteEquipeDll(TEquipe const&)" falls into two pieces, so all from the third part on
        // is joined again.
        const QStringList partes = linha.split(' ', Qt::SkipEmptyParts);
        if (partes.size() >= 3)
            exportados << partes.mid(2).join(' ');
    }
    exportados.sort();
    EXPECT_EQ(exportados, (QStringList{"AbreFormConsist()", "AbreFormadvert()", "AdverteEstabIndivDll(TEstabelecimento const&)",
                                       "AdverteProfIndivDll(TProfissional const&)", "ConsisteEquipeDll(TEquipe const&)",
                                       "ConsisteEstabIndivDll(TEstabelecimento const&)",
                                       "ConsisteProfIndivDll(TProfissional const&)", "VersaoDll(QString&)"}));
}

TEST(Biblioteca, AnswersItsVersion)
{
    // Starts with another text, so a call that leaves its argument untouched fails.
    QString versao = "outra";
    VersaoDll(versao);
    EXPECT_EQ(versao, "3.0.40");
}

TEST(Biblioteca, TheProgramLoadsItFromBesideItself)
{
    // The full path is compared, so a copy found in another directory does not pass.
    const QString saida = roda("ldd", {bin() + "gkuve"});
    EXPECT_TRUE(saida.contains("libconsiste.so => " + bin() + "libconsiste.so")) << saida.toStdString();
}
