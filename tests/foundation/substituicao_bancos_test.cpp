// The marker of a run that replaces the database files: what the next start
// puts back for each state an interrupted run can leave, the lock that keeps
// a second copy of the program away from a running replacement, and the
// core module that neither deletes the kept files nor opens a database
// while a marker stands that could not be undone.
#include "foundation/substituicao_bancos.h"

#include "dm_main_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using substituicao::Recuperacao;

void cria(const QString& caminho, const QByteArray& conteudo)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
    f.write(conteudo);
}

// The files of the folder with their contents ("name=content"), the marker
// shown as "MARCA", sorted.
QStringList conteudo(const QString& pasta)
{
    QStringList r;
    for (const QFileInfo& f : QDir(pasta).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (f.fileName() == QLatin1String(substituicao::kArquivoMarca)) {
            r << "MARCA";
            continue;
        }
        QFile arquivo(f.filePath());
        r << f.fileName() + "=" + (f.isDir() ? QString("<pasta>") : (arquivo.open(QIODevice::ReadOnly) ? QString(arquivo.readAll()) : "?"));
    }
    r.sort();
    return r;
}

const QByteArray kMarcaAtualizacao = "execucao=atualização da versão\nanterior.gdb\tKUVE.GDB\nanteriorh.gdb\tKUVEH.GDB\nfim\n";
const QByteArray kMarcaRestauracao =
    "execucao=restauração da cópia de segurança\nKUVE_EM_USO.GDB\tKUVE.GDB\nanterior.gdb\tKUVE.GDB\n"
    "KUVEH_EM_USO.GDB\tKUVEH.GDB\nanteriorh.gdb\tKUVEH.GDB\nfim\n";

struct Caso {
    const char* nome;
    QByteArray marca;  // empty: no marker
    QStringList antes;  // "name=content"
    Recuperacao::Estado estado;
    QStringList depois;
};

TEST(SubstituicaoBancos, theNextStartPutsBackWhatTheRunKept)
{
    const Caso casos[] = {
        {"no marker: a file named like a kept one is not the start's business", {},
         {"KUVE.GDB=atual", "anterior.gdb=antiga"}, Recuperacao::Nenhuma, {"KUVE.GDB=atual", "anterior.gdb=antiga"}},
        {"killed with both set aside and the template in place", kMarcaAtualizacao,
         {"KUVE.GDB=modelo", "KUVEH.GDB=modeloh", "anterior.gdb=dados", "anteriorh.gdb=dadosh"},
         Recuperacao::Recuperada, {"KUVE.GDB=dados", "KUVEH.GDB=dadosh"}},
        {"killed between the two renames", kMarcaAtualizacao, {"KUVEH.GDB=dadosh", "anterior.gdb=dados"},
         Recuperacao::Recuperada, {"KUVE.GDB=dados", "KUVEH.GDB=dadosh"}},
        {"killed before the first rename", kMarcaAtualizacao, {"KUVE.GDB=dados", "KUVEH.GDB=dadosh"},
         Recuperacao::Recuperada, {"KUVE.GDB=dados", "KUVEH.GDB=dadosh"}},
        {"a marker cut short was written before anything was set aside",
         "execucao=atualização da versão\nanterior.gdb\tKUVE.GDB\nanteri", {"KUVE.GDB=dados", "anterior.gdb=velha"},
         Recuperacao::Recuperada, {"KUVE.GDB=dados", "anterior.gdb=velha"}},
        {"the first kept file that exists wins, the others go", kMarcaRestauracao,
         {"KUVE.GDB=modelo", "KUVEH.GDB=modeloh", "KUVE_EM_USO.GDB=em uso", "KUVEH_EM_USO.GDB=em usoh",
          "anterior.gdb=restaurada", "anteriorh.gdb=restauradah"},
         Recuperacao::Recuperada, {"KUVE.GDB=em uso", "KUVEH.GDB=em usoh"}},
        {"names are found without regard to case", kMarcaAtualizacao,
         {"kuve.gdb=modelo", "KUVEH.GDB=modeloh", "ANTERIOR.GDB=dados", "anteriorh.gdb=dadosh"},
         Recuperacao::Recuperada, {"KUVEH.GDB=dadosh", "kuve.gdb=dados"}},
        {"nothing outside the folder is moved", "execucao=x\n../fora.gdb\tKUVE.GDB\n.oculta\tKUVE.GDB\nfim\n",
         {"KUVE.GDB=dados"}, Recuperacao::Recuperada, {"KUVE.GDB=dados"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto dir = testsupport::makeTempDir();
        const QString pasta = dir->path() + "/";
        for (const QString& a : c.antes)
            cria(pasta + a.section('=', 0, 0), a.section('=', 1).toUtf8());
        if (!c.marca.isEmpty())
            cria(pasta + substituicao::kArquivoMarca, c.marca);
        const Recuperacao r = substituicao::recupera(pasta);
        EXPECT_EQ(r.estado, c.estado);
        EXPECT_EQ(conteudo(pasta), c.depois);
    }
}

TEST(SubstituicaoBancos, aKeptFileThatCannotGoBackKeepsTheMarker)
{
    const auto dir = testsupport::makeTempDir();
    const QString pasta = dir->path() + "/";
    ASSERT_TRUE(QDir().mkpath(pasta + "KUVE.GDB/ocupada"));  // a name that cannot be replaced
    cria(pasta + "anterior.gdb", "dados");
    cria(pasta + "anteriorh.gdb", "dadosh");
    cria(pasta + substituicao::kArquivoMarca, kMarcaAtualizacao);
    const Recuperacao r = substituicao::recupera(pasta);
    EXPECT_EQ(r.estado, Recuperacao::Falhou);
    EXPECT_EQ(r.execucao, "atualização da versão");
    EXPECT_TRUE(r.erro.contains("anterior.gdb")) << r.erro.toStdString();
    EXPECT_EQ(conteudo(pasta), (QStringList{"KUVE.GDB=<pasta>", "MARCA", "anterior.gdb=dados", "anteriorh.gdb=dadosh"}));
}

// A second copy of the program started while the first replaces the
// databases finds the marker locked and touches nothing.
TEST(SubstituicaoBancos, aRunningReplacementIsLeftAlone)
{
    const auto dir = testsupport::makeTempDir();
    const QString pasta = dir->path() + "/";
    cria(pasta + "anterior.gdb", "dados");
    cria(pasta + "KUVE.GDB", "modelo");
    {
        substituicao::Marca marca;
        ASSERT_TRUE(marca.inicia(pasta, "atualização da versão", {{"anterior.gdb", "KUVE.GDB"}}));
        substituicao::Marca outra;
        EXPECT_FALSE(outra.inicia(pasta, "carga da base", {{"anterior.gdb", "KUVE.GDB"}}));
        EXPECT_TRUE(marca.nomeia(pasta + "ANTERIOR.GDB"));
        EXPECT_EQ(substituicao::recupera(pasta).estado, Recuperacao::EmAndamento);
        EXPECT_EQ(conteudo(pasta), (QStringList{"KUVE.GDB=modelo", "MARCA", "anterior.gdb=dados"}));
        // The process ends without concluding (killed): the marker stays,
        // its lock goes with the process.
    }
    EXPECT_EQ(substituicao::recupera(pasta).estado, Recuperacao::Recuperada);
    EXPECT_EQ(conteudo(pasta), QStringList{"KUVE.GDB=dados"});

    substituicao::Marca concluida;
    ASSERT_TRUE(concluida.inicia(pasta, "x", {{"anterior.gdb", "KUVE.GDB"}}));
    EXPECT_TRUE(concluida.conclui());
    EXPECT_EQ(substituicao::recupera(pasta).estado, Recuperacao::Nenhuma);
}

// A marker that could not be undone at start: the core module neither opens
// the databases nor lets a later run delete the kept files.
TEST(SubstituicaoBancos, aMarkerThatStaysStopsTheStartAndProtectsTheKeptFiles)
{
    dmtest::Instalacao inst;
    const QString pasta = inst.pasta();
    QFile::copy(pasta + "KUVE.GDB", pasta + "anterior.gdb");
    QFile::copy(pasta + "KUVEH.GDB", pasta + "anteriorh.gdb");
    cria(pasta + substituicao::kArquivoMarca, kMarcaAtualizacao);
    const QString travada = pasta + "KUVE.GDB";
    {
        // Held by another process: this start leaves it alone and opens
        // nothing (the other process has the databases).
        substituicao::Marca outraExecucao;
        QFile::remove(pasta + substituicao::kArquivoMarca);
        ASSERT_TRUE(outraExecucao.inicia(pasta, "atualização da versão",
                                         {{"anterior.gdb", "KUVE.GDB"}, {"anteriorh.gdb", "KUVEH.GDB"}}));
        auto dm = dmtest::conectado();
        ASSERT_TRUE(dm->ibDbMain().attached());
        // A later run of this process never deletes what the marker keeps.
        EXPECT_FALSE(dm->RenomeiaBaseAtual(true));
        EXPECT_TRUE(QFileInfo::exists(pasta + "anterior.gdb"));
        EXPECT_TRUE(QFileInfo::exists(pasta + "KUVE.GDB"));
        EXPECT_TRUE(inst.log().contains("RenomeiaBaseAtual - 002")) << inst.log().toStdString();
    }
    // Put back failing: one message, the start stops.
    QFile::remove(travada);
    ASSERT_TRUE(QDir().mkpath(travada + "/ocupada"));
    inst.mensagens.entries.clear();
    TdmMain dm;
    EXPECT_FALSE(dm.DataModuleCreate());
    EXPECT_TRUE(dm.TerminacaoSolicitada());
    ASSERT_EQ(inst.mensagens.entries.size(), 1);
    EXPECT_EQ(inst.mensagens.entries[0].kind, int(UserMessages::Pare));
    EXPECT_TRUE(inst.mensagens.entries[0].text.startsWith("A atualização da versão foi interrompida"));
    EXPECT_TRUE(inst.log().contains("RecuperaSubstituicao - 003")) << inst.log().toStdString();
    EXPECT_TRUE(QFileInfo::exists(pasta + "anterior.gdb"));
    EXPECT_TRUE(substituicao::existe(pasta));
}

}  // namespace
