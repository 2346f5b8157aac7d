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

// Markers of one section, as the run writes its first one (and as the
// build before the sections wrote every marker).
const QByteArray kMarcaAtualizacao = "execucao=atualização da versão\nanterior.gdb\tKUVE.GDB\nanteriorh.gdb\tKUVEH.GDB\nfim\n";
const QByteArray kMarcaRestauracaoAntiga =
    "execucao=restauração da cópia de segurança\nKUVE_EM_USO.GDB\tKUVE.GDB\nanterior.gdb\tKUVE.GDB\n"
    "KUVEH_EM_USO.GDB\tKUVEH.GDB\nanteriorh.gdb\tKUVEH.GDB\nfim\n";
// A restore of an older backup: written before anything was extracted, its
// own kept files added when the databases in use were set aside, the
// upgrade's copies of the restored databases added after them.
const QByteArray kMarcaRestauracao = "execucao=restauração da cópia de segurança\nfim\n"
                                     "KUVE_EM_USO.GDB\tKUVE.GDB\nKUVEH_EM_USO.GDB\tKUVEH.GDB\nfim\n"
                                     "anterior.gdb\tKUVE.GDB\nanteriorh.gdb\tKUVEH.GDB\nfim\n";
const QStringList kAtualizando = {"KUVE.GDB=modelo", "KUVEH.GDB=modeloh", "KUVE_EM_USO.GDB=em uso",
                                  "KUVEH_EM_USO.GDB=em usoh", "anterior.gdb=restaurada", "anteriorh.gdb=restauradah"};

struct Caso {
    const char* nome;
    QByteArray marca;  // empty: no marker
    QStringList antes;  // "name=content"
    Recuperacao::Estado estado;
    QStringList depois;
};

TEST(SubstituicaoBancos, theNextStartUndoesOrCompletesWhatTheMarkerSays)
{
    const Caso casos[] = {
        {"no marker: a file named like a kept one is not the start's business", {},
         {"KUVE.GDB=atual", "anterior.gdb=antiga"}, Recuperacao::Nenhuma, {"KUVE.GDB=atual", "anterior.gdb=antiga"}},
        {"killed with both set aside and the template in place", kMarcaAtualizacao,
         {"KUVE.GDB=modelo", "KUVEH.GDB=modeloh", "anterior.gdb=dados", "anteriorh.gdb=dadosh"},
         Recuperacao::Desfeita, {"KUVE.GDB=dados", "KUVEH.GDB=dadosh"}},
        {"killed between the two renames", kMarcaAtualizacao, {"KUVEH.GDB=dadosh", "anterior.gdb=dados"},
         Recuperacao::Desfeita, {"KUVE.GDB=dados", "KUVEH.GDB=dadosh"}},
        {"killed before the first rename", kMarcaAtualizacao, {"KUVE.GDB=dados", "KUVEH.GDB=dadosh"},
         Recuperacao::Desfeita, {"KUVE.GDB=dados", "KUVEH.GDB=dadosh"}},
        {"a marker cut short was written before anything was set aside",
         "execucao=atualização da versão\nanterior.gdb\tKUVE.GDB\nanteri", {"KUVE.GDB=dados", "anterior.gdb=velha"},
         Recuperacao::Desfeita, {"KUVE.GDB=dados", "anterior.gdb=velha"}},
        {"one section: the first of the run's kept files that exists wins, the others go", kMarcaRestauracaoAntiga,
         kAtualizando, Recuperacao::Desfeita, {"KUVE.GDB=em uso", "KUVEH.GDB=em usoh"}},
        {"sections: the run's own kept files come back, the copies of a run inside it go", kMarcaRestauracao,
         kAtualizando, Recuperacao::Desfeita, {"KUVE.GDB=em uso", "KUVEH.GDB=em usoh"}},
        {"killed before the databases in use were set aside: nothing to put back",
         "execucao=restauração da cópia de segurança\nfim\n", {"KUVE.GDB=em uso", "KUVEH.GDB=em usoh"},
         Recuperacao::Desfeita, {"KUVE.GDB=em uso", "KUVEH.GDB=em usoh"}},
        {"a section cut short names nothing: a file of that name is left alone",
         "execucao=restauração da cópia de segurança\nfim\nKUVE_EM_USO.GDB\tKUVE.GDB\nKUVEH_EM",
         {"KUVE.GDB=em uso", "KUVE_EM_USO.GDB=de outra versão"}, Recuperacao::Desfeita,
         {"KUVE.GDB=em uso", "KUVE_EM_USO.GDB=de outra versão"}},
        {"concluded: every kept file goes, the new databases stay", kMarcaRestauracao + "concluida\nfim\n",
         {"KUVE.GDB=restaurada", "KUVEH.GDB=restauradah", "KUVE_EM_USO.GDB=em uso", "KUVEH_EM_USO.GDB=em usoh"},
         Recuperacao::Concluida, {"KUVE.GDB=restaurada", "KUVEH.GDB=restauradah"}},
        {"concluded, some kept files deleted already", kMarcaAtualizacao + "concluida\nfim\n",
         {"KUVE.GDB=nova", "KUVEH.GDB=novah", "anteriorh.gdb=dadosh"}, Recuperacao::Concluida,
         {"KUVE.GDB=nova", "KUVEH.GDB=novah"}},
        {"a conclusion cut short did not reach the disk: the run is undone", kMarcaAtualizacao + "concluida\nfi",
         {"KUVE.GDB=nova", "KUVEH.GDB=novah", "anterior.gdb=dados", "anteriorh.gdb=dadosh"}, Recuperacao::Desfeita,
         {"KUVE.GDB=dados", "KUVEH.GDB=dadosh"}},
        {"names are found without regard to case", kMarcaAtualizacao,
         {"kuve.gdb=modelo", "KUVEH.GDB=modeloh", "ANTERIOR.GDB=dados", "anteriorh.gdb=dadosh"},
         Recuperacao::Desfeita, {"KUVEH.GDB=dadosh", "kuve.gdb=dados"}},
        {"nothing outside the folder is moved", "execucao=x\n../fora.gdb\tKUVE.GDB\n.oculta\tKUVE.GDB\nfim\n",
         {"KUVE.GDB=dados"}, Recuperacao::Desfeita, {"KUVE.GDB=dados"}},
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

// What a run writes is what the next start reads: killed after each of its
// marker's steps, the run is undone until it said it concluded.
TEST(SubstituicaoBancos, theMarkerARunWritesReadsAsItsSteps)
{
    using substituicao::Guarda;
    for (const bool concluida : {false, true}) {
        SCOPED_TRACE(concluida ? "concluded" : "not concluded");
        const auto dir = testsupport::makeTempDir();
        const QString pasta = dir->path() + "/";
        for (const QString& a : kAtualizando)
            cria(pasta + a.section('=', 0, 0), a.section('=', 1).toUtf8());
        {
            substituicao::Marca marca;
            ASSERT_TRUE(marca.inicia(pasta, substituicao::kRestauracao));
            EXPECT_FALSE(marca.temGuardasProprios());
            ASSERT_TRUE(marca.acrescenta({{"KUVE_EM_USO.GDB", "KUVE.GDB"}, {"KUVEH_EM_USO.GDB", "KUVEH.GDB"}}));
            ASSERT_TRUE(marca.acrescenta({{"anterior.gdb", "KUVE.GDB"}, {"anteriorh.gdb", "KUVEH.GDB"}}));
            EXPECT_TRUE(marca.nomeiaProprio(pasta + "kuve_em_uso.gdb"));
            EXPECT_FALSE(marca.nomeiaProprio(pasta + "anterior.gdb"));
            EXPECT_TRUE(marca.nomeia(pasta + "anterior.gdb"));
            if (concluida)
                ASSERT_TRUE(marca.registraConclusao());
            // Killed: the marker stays.
        }
        QFile arquivo(pasta + substituicao::kArquivoMarca);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        const substituicao::Conteudo c = substituicao::interpreta(arquivo.readAll());
        EXPECT_EQ(c.execucao, substituicao::kRestauracao);
        ASSERT_EQ(c.proprios.size(), 2);
        EXPECT_EQ(c.proprios[0].guardado, "KUVE_EM_USO.GDB");
        ASSERT_EQ(c.copias.size(), 2);
        EXPECT_EQ(c.copias[1].guardado, "anteriorh.gdb");
        EXPECT_EQ(c.concluida, concluida);

        const Recuperacao r = substituicao::recupera(pasta);
        EXPECT_EQ(r.estado, concluida ? Recuperacao::Concluida : Recuperacao::Desfeita);
        const QStringList depois = concluida ? QStringList{"KUVE.GDB=modelo", "KUVEH.GDB=modeloh"}
                                             : QStringList{"KUVE.GDB=em uso", "KUVEH.GDB=em usoh"};
        EXPECT_EQ(conteudo(pasta), depois);
    }
}

// One sentence each: undone or completed, naming the run; the upgrade's
// undone message says it will be offered again.
TEST(SubstituicaoBancos, theStartSaysInOneSentenceWhichOfTheTwoHappened)
{
    const auto mensagem = [](Recuperacao::Estado estado, const QString& execucao) {
        Recuperacao r;
        r.estado = estado;
        r.execucao = execucao;
        return substituicao::MensagemRecuperacao(r, "/pasta/");
    };
    EXPECT_EQ(mensagem(Recuperacao::Desfeita, substituicao::kRestauracao),
              "A restauração da cópia de segurança foi interrompida e desfeita: os bancos de dados estão como antes "
              "dela, nenhum dado foi perdido.");
    EXPECT_EQ(mensagem(Recuperacao::Concluida, substituicao::kRestauracao),
              "A restauração da cópia de segurança tinha terminado quando o programa foi interrompido: os bancos de "
              "dados restaurados estão em uso.");
    EXPECT_EQ(mensagem(Recuperacao::Desfeita, substituicao::kAtualizacao),
              "A atualização da versão foi interrompida e desfeita: os bancos de dados estão como antes dela, nenhum "
              "dado foi perdido, e a atualização será oferecida novamente.");
    EXPECT_EQ(mensagem(Recuperacao::Concluida, substituicao::kCarga),
              "A carga da base tinha terminado quando o programa foi interrompido: os bancos de dados carregados estão "
              "em uso.");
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
    EXPECT_EQ(substituicao::recupera(pasta).estado, Recuperacao::Desfeita);
    EXPECT_EQ(conteudo(pasta), QStringList{"KUVE.GDB=dados"});

    substituicao::Marca concluida;
    ASSERT_TRUE(concluida.inicia(pasta, "x", {{"anterior.gdb", "KUVE.GDB"}}));
    EXPECT_TRUE(concluida.conclui());
    EXPECT_EQ(substituicao::recupera(pasta).estado, Recuperacao::Nenhuma);
}

// A completed restore found at start: its kept files go, the restored
// databases open, and the start says so once and logs it.
TEST(SubstituicaoBancos, theStartTellsACompletedRunAndLogsIt)
{
    dmtest::Instalacao inst;
    const QString pasta = inst.pasta();
    cria(pasta + "KUVE_EM_USO.GDB", "em uso");
    cria(pasta + "KUVEH_EM_USO.GDB", "em usoh");
    cria(pasta + substituicao::kArquivoMarca, kMarcaRestauracao + "concluida\nfim\n");
    auto dm = dmtest::conectado();
    EXPECT_TRUE(dm->ibDbMain().attached());
    Recuperacao r;
    r.estado = Recuperacao::Concluida;
    r.execucao = substituicao::kRestauracao;
    const QString mensagem = substituicao::MensagemRecuperacao(r, pasta);
    ASSERT_EQ(inst.mensagens.entries.size(), 1);
    EXPECT_EQ(inst.mensagens.entries[0].kind, int(UserMessages::Aviso));
    EXPECT_EQ(inst.mensagens.entries[0].text, mensagem);
    EXPECT_TRUE(inst.log().contains("RecuperaSubstituicao - 004 - " + mensagem)) << inst.log().toStdString();
    EXPECT_FALSE(substituicao::existe(pasta));
    EXPECT_FALSE(QFileInfo::exists(pasta + "KUVE_EM_USO.GDB"));
    EXPECT_FALSE(QFileInfo::exists(pasta + "KUVEH_EM_USO.GDB"));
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
