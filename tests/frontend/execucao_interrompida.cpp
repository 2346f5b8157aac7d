// Runs that replace the database files, killed at each step of their road
// (SIGKILL in a child process, as a crash or a power cut would end them),
// then the program started as a user would start it again: every register
// table holds all the rows it held before the run, one message says whether
// the interrupted run was undone or had completed (and it is the one that
// matches the databases left), nothing the run kept or staged is left
// behind, and an upgrade not ended is offered again. The version upgrade
// at start, the restore of a backup of an earlier version (which upgrades
// the restored copy) and the plain restore are walked.
#include "aplicacao_gtest.h"
#include "test_installation.h"
#include "support/test_paths.h"

#include "foundation/date_functions.h"
#include "foundation/desativacao.h"
#include "foundation/dm_main.h"
#include "foundation/substituicao_bancos.h"
#include "frontend/application_end.h"
#include "frontend/frm_main.h"
#include "frontend/main_window_texts.h"
#include "frontend/programa.h"
#include "platform/archive/zip_archive.h"
#include "platform/db/services.h"
#include "platform/sys/file_lookup.h"
#include "platform/ui/message_recorder.h"
#include "platform/ui/modal_answerer.h"
#include "upgrade/driver/instalacao_antiga.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QProcess>
#include <QTimer>

using frontend_teste::Instalacao;

namespace {

// The old installation's version: "2.6.40".
constexpr int kIndiceAntigo = 62;

// The steps of each road, in order, as the runs name them; the child's own
// last step ("fim") is the state after the whole run. Each run writes its
// marker first; it names the kept files when the databases in use are set
// aside ("marca ampliada"), says the run concluded before any kept file is
// deleted ("marca concluida") and goes last ("marca removida").
const QStringList kChaves = {
    "Aguarde : Criando chaves primárias...",           "Aguarde : Criando chaves de referência...",
    "Aguarde : Criando índices...",                    "Aguarde : Criando chaves primárias - histórico...",
    "Aguarde : Criando índices - histórico...",
};
const QStringList kEstradaAtualizacao = QStringList{
    "marca gravada",           "atualizacao: copia de seguranca", "atualizacao: exportada", "marca ampliada",
    "base principal separada", "base historico separada",         "modelo extraido",        "atualizacao: carregada",
    "atualizacao: historico carregado"} + kChaves + QStringList{
    "atualizacao: reparada", "atualizacao: antes da conclusao", "marca concluida", "bases guardadas excluidas",
    "marca removida", "atualizacao: concluida", "fim"};
// The restore keeps the databases in use under its own marker; the upgrade
// of the restored copy names the copy it sets aside in turn in the same
// marker, and deletes it when done.
const QStringList kEstradaRestauracao = QStringList{
    "marca gravada", "restauracao: extraida", "restauracao: copia verificada", "marca ampliada",
    "base principal separada", "base historico separada", "restauracao: copia no lugar", "atualizacao: exportada",
    "marca ampliada", "base principal separada", "base historico separada", "modelo extraido",
    "atualizacao: carregada", "atualizacao: historico carregado"} + kChaves + QStringList{
    "atualizacao: reparada", "bases guardadas excluidas", "atualizacao: concluida", "restauracao: atualizada",
    "restauracao: tabelas internas", "marca concluida", "bases guardadas excluidas", "marca removida", "fim"};

// What the next start finds of a run killed at step `passo` of `estrada`:
// a run undone (the marker had not said it concluded), a run completed, or
// none (the marker was gone: the run had ended).
enum class Achado { Desfeita, Concluida, Nenhum };

Achado achado(const QStringList& estrada, int passo)
{
    if (passo - 1 < estrada.indexOf("marca concluida"))
        return Achado::Desfeita;
    if (passo - 1 < estrada.indexOf("marca removida"))
        return Achado::Concluida;
    return Achado::Nenhum;
}

struct Filho {
    QStringList etapas;
    bool morto = false;
    int codigo = -1;
};

// Runs the child on the installation of GKUVE_HOME, killed at `passo`
// (0: never).
Filho executaFilho(const QStringList& argumentos)
{
    QProcess p;
    p.setProgram(QCoreApplication::applicationDirPath() + "/execucao_interrompida_filho");
    p.setArguments(argumentos);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start();
    EXPECT_TRUE(p.waitForStarted(-1));
    p.waitForFinished(-1);
    Filho f;
    f.etapas = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    f.morto = p.exitStatus() == QProcess::CrashExit;
    f.codigo = p.exitCode();
    return f;
}

// Tables the upgrade rebuilds or cleans by rule: they are not carried row
// for row.
bool reconstruida(const QString& tabela)
{
    return tabela == "INFOGESTAO" || tabela == "INFOEXPORT" || tabela == "LMORV035";
}

// The rows of every register table of the main database (by key) and of
// every history table (whole), read as an installation of version index
// `indice` has them (a key column added later reads as its literal).
QMap<QString, QStringList> retrato(const QString& pasta, int indice)
{
    QMap<QString, QStringList> r;
    for (const QString& t : schema::upgradeExportTables(schema::DatabaseId::Main)) {
        if (reconstruida(t))
            continue;
        QStringList linhas = antiga::linhas(pasta + "KUVE.GDB", t, indice);
        if (linhas == QStringList{"<sem tabela>"})
            linhas.clear();  // the old version had no such table
        r["KUVE." + t] = linhas;
    }
    for (const QString& t : schema::upgradeExportTables(schema::DatabaseId::History))
        r["KUVEH." + t] = antiga::linhasHistorico(pasta + "KUVEH.GDB", t, indice);
    return r;
}

// The tables whose rows differ, for the failure message.
QStringList diferencas(const QMap<QString, QStringList>& a, const QMap<QString, QStringList>& b)
{
    QStringList d;
    for (auto it = a.begin(); it != a.end(); ++it)
        if (b.value(it.key()) != it.value())
            d << QStringLiteral("%1 (%2 → %3 linhas)").arg(it.key()).arg(it.value().size()).arg(b.value(it.key()).size());
    return d;
}

// The rows of `antes` that `depois` lacks, by table.
QStringList faltando(const QMap<QString, QStringList>& antes, const QMap<QString, QStringList>& depois)
{
    QStringList f;
    for (auto it = antes.begin(); it != antes.end(); ++it)
        for (const QString& linha : it.value())
            if (!depois.value(it.key()).contains(linha))
                f << it.key() + ": " + linha;
    return f;
}

struct Inicio {
    QStringList mensagens;
    QStringList janelas;  // the modal windows met
};

QString versao(const QString& pasta)
{
    return testsupport::selectOnFile(pasta + "KUVE.GDB", "select versao from cmorv000").value(0).value(0);
}

// The program started on the installation. An upgrade it offers is
// declined, or run when `atualiza`, and the program ends; a main window
// that opens on databases of the program's version is closed once active.
Inicio inicia(const QString& pasta, bool atualiza = false)
{
    ui::testing::MessageRecorder mensagens;
    ui::testing::ModalAnswerer respostas;
    respostas.click(atualiza ? "suiBtnGravar" : "suiBtnCancelar");
    Programa programa;
    programa.setEsperaSplash(0);
    QTimer fecha;
    QObject::connect(&fecha, &QTimer::timeout, [&programa, &fecha, pasta]() {
        TFrmMain* janela = programa.janelaPrincipal();
        if (!janela || !janela->isVisible())
            return;
        // The window exists once the start put back what it had to.
        if (versao(pasta) != textos::kVersao) {
            fecha.stop();
            return;
        }
        if (janela->isActiveWindow() && !QApplication::activeModalWidget())
            janela->close();
    });
    fecha.start(20);
    programa.executa(*qApp);
    aplicacao::LimpaTerminacao();
    return {mensagens.texts(), respostas.seen()};
}

QString mensagemRecuperacao(const QString& execucao, Achado a)
{
    if (a == Achado::Nenhum)
        return {};
    substituicao::Recuperacao r;
    r.estado = a == Achado::Desfeita ? substituicao::Recuperacao::Desfeita : substituicao::Recuperacao::Concluida;
    r.execucao = execucao;
    return substituicao::MensagemRecuperacao(r, QString());
}

// What the internal tables leave in databases of the program's version, as
// faults: every active establishment not approved (to be consisted again
// under this version), no consistency run nor function lock of any
// workstation left.
QStringList semTabelasInternas(const QString& pasta)
{
    QStringList f;
    const QString banco = pasta + "KUVE.GDB";
    for (const QStringList& l : testsupport::selectOnFile(
             banco, "select unidade_id, coalesce(statusmov, '') from lmorv004 where " + desativacao::sqlAtivo() +
                        " and coalesce(statusmov, '') <> '1'"))
        f << "estabelecimento " + l.value(0).trimmed() + " com statusmov '" + l.value(1) + "'";
    for (const char* tabela : {"logconsist", "semaforofuncoes"}) {
        const int n = testsupport::selectOnFile(banco, QString("select count(*) from ") + tabela).value(0).value(0).toInt();
        if (n > 0)
            f << QString("%1: %2 linha(s)").arg(tabela).arg(n);
    }
    return f;
}

// A consistency run and a function lock of another workstation, which the
// internal tables of an upgrade or a restore clear.
void marcaOutraEstacao(const QString& banco)
{
    testsupport::execOnFile(banco, {"insert into logconsist (versao, data) values ('OUTRA001', '01/01')",
                                    "insert into semaforofuncoes (cdfuncao, usuario, dtbloqueio) "
                                    "values ('9999', 'OUTRA001', '01/01/2026')",
                                    "update lmorv004 set statusmov = '2'"});
}

// The start's messages about an interrupted run of `execucao`.
QStringList recuperacoes(const Inicio& inicio, const QString& execucao)
{
    QStringList r;
    for (const QString& m : inicio.mensagens)
        if (m == mensagemRecuperacao(execucao, Achado::Desfeita) || m == mensagemRecuperacao(execucao, Achado::Concluida))
            r << m;
    return r;
}

bool existe(const QString& pasta, const char* nome) { return QFileInfo::exists(sys::findFileNoCase(pasta, nome)); }

// What an interrupted run may leave beside the databases: nothing of it
// stays after the next start.
QStringList sobras(const QString& pasta)
{
    QStringList s;
    for (const char* nome : {substituicao::kArquivoMarca, "KUVE_EM_USO.GDB", "KUVEH_EM_USO.GDB", "anterior.gdb",
                             "anteriorh.gdb", "KUVE_RESTAURADO.GDB", "KUVEH_RESTAURADO.GDB"})
        if (existe(pasta, nome))
            s << nome;
    // The restore's folder of new databases.
    s << QDir(pasta).entryList({"KUVE_RESTAURADO.*"}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    return s;
}

QStringList arquivosAtualizacao(const QString& pasta)
{
    return QDir(pasta).entryList({"GKUVE_SIMP_*.zip"}, QDir::Files, QDir::Name);
}

QByteArray resumo(const QString& arquivo)
{
    QFile f(arquivo);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// ---- the installations the runs start from ------------------------------------

// Made once for a test run (by the test Preparo.instalacoes, which CTest runs
// first) and copied by each test: the sample aged to version 2.6.40, a
// backup archive of it, and the rows of both installations. Aging takes
// longer than the runs themselves.
QString pastaPreparada()
{
    return testsupport::binaryDir() + "/tests/frontend/execucao_interrompida/";
}

void gravaRetrato(const QString& arquivo, const QMap<QString, QStringList>& r)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QDataStream saida(&f);
    saida << r;
}

QMap<QString, QStringList> leRetrato(const QString& arquivo)
{
    QMap<QString, QStringList> r;
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    QDataStream entrada(&f);
    entrada >> r;
    return r;
}

// The in-use installation of the restore's tests is the sample with one
// establishment more.
void insereEmUso(const QString& banco)
{
    testsupport::execOnFile(banco, {"insert into lmorv004 (unidade_id) values ('EM_USO')"});
}

// A backup archive of the databases of `origem`, as the program writes one.
void arquiva(const QString& origem, const QString& arquivo)
{
    db::Services servico(db::ServiceParams{});
    servico.backup(origem + "KUVE.GDB", origem + "KUVE.GBK");
    servico.backup(origem + "KUVEH.GDB", origem + "KUVEH.GBK");
    ASSERT_TRUE(archive::createZip(arquivo, {origem + "KUVE.GBK", origem + "KUVEH.GBK"}).ok);
    QFile::remove(origem + "KUVE.GBK");
    QFile::remove(origem + "KUVEH.GBK");
}

void prepara(const QString& pasta)
{
    QDir(pasta).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(pasta + "antiga"));
    const QString antiga = pasta + "antiga/";
    testsupport::copyDatabases(antiga, testsupport::DatabaseSet::Sample);
    antiga::envelhece(antiga + "KUVE.GDB", kIndiceAntigo);
    antiga::envelhece(antiga + "KUVEH.GDB", kIndiceAntigo, schema::DatabaseId::History);
    marcaOutraEstacao(antiga + "KUVE.GDB");
    gravaRetrato(pasta + "antiga.retrato", retrato(antiga, kIndiceAntigo));
    arquiva(antiga, pasta + "antigo.zip");

    const auto emUso = testsupport::makeTempDir();
    const QString atual = emUso->path() + "/";
    testsupport::copyDatabases(atual, testsupport::DatabaseSet::Sample);
    marcaOutraEstacao(atual + "KUVE.GDB");
    gravaRetrato(pasta + "amostra.retrato", retrato(atual, 112));
    arquiva(atual, pasta + "atual.zip");
    insereEmUso(atual + "KUVE.GDB");
    // The tests' installation in use was started: its register has its
    // first competence.
    testsupport::execOnFile(atual + "KUVE.GDB", {"insert into kuvehist (competencia) values (?)"},
                            {{CompetenciaAnterior(QDate::currentDate())}});
    gravaRetrato(pasta + "emuso.retrato", retrato(atual, 112));
    QFile pronto(pasta + "pronto");
    ASSERT_TRUE(pronto.open(QIODevice::WriteOnly));
}

// The prepared folder, made here when a test runs without its preparation.
QString preparada()
{
    const QString pasta = pastaPreparada();
    if (!QFileInfo::exists(pasta + "pronto"))
        prepara(pasta);
    return pasta;
}

TEST(Preparo, instalacoes)
{
    prepara(pastaPreparada());
}

// ---- the upgrade at start ----------------------------------------------------

// An installation of version 2.6.40 with the template archive beside it,
// its databases released for the child.
struct InstalacaoAntiga {
    Instalacao inst;
    QMap<QString, QStringList> antes;

    InstalacaoAntiga()
    {
        EXPECT_TRUE(inst.ok()) << inst.erro().toStdString();
        inst.dm().DesconectaBd();
        const QString origem = preparada();
        for (const char* banco : {"KUVE.GDB", "KUVEH.GDB"}) {
            QFile::remove(inst.pasta() + banco);
            EXPECT_TRUE(QFile::copy(origem + "antiga/" + banco, inst.pasta() + banco));
        }
        testsupport::copyTemplateArchive(inst.pasta());
        antes = leRetrato(origem + "antiga.retrato");
    }
};

TEST(AtualizacaoInterrompida, theRoadIsTheOneWalked)
{
    InstalacaoAntiga a;
    const Filho f = executaFilho({"atualizacao", "0"});
    EXPECT_FALSE(f.morto);
    EXPECT_EQ(f.codigo, 0);
    EXPECT_EQ(f.etapas, kEstradaAtualizacao);
}

class AtualizacaoMorta : public ::testing::TestWithParam<int> {};

TEST_P(AtualizacaoMorta, nextStartTellsWhatHappenedAndHasEveryRow)
{
    const int passo = GetParam();
    SCOPED_TRACE(kEstradaAtualizacao.at(passo - 1).toStdString());
    InstalacaoAntiga a;
    const QString pasta = a.inst.pasta();
    const Filho f = executaFilho({"atualizacao", QString::number(passo)});
    ASSERT_TRUE(f.morto) << f.etapas.join(", ").toStdString();
    const Achado esperado = achado(kEstradaAtualizacao, passo);
    const bool completa = kEstradaAtualizacao.at(passo - 1) == "fim";

    const Inicio inicio = inicia(pasta);
    EXPECT_EQ(sobras(pasta), QStringList{});
    const QString mensagem = mensagemRecuperacao(substituicao::kAtualizacao, esperado);
    EXPECT_EQ(recuperacoes(inicio, substituicao::kAtualizacao),
              mensagem.isEmpty() ? QStringList{} : QStringList{mensagem})
        << inicio.mensagens.join(" | ").toStdString();
    // An undone upgrade left the old version, and the upgrade is offered
    // again (here declined); a concluded one already wrote this version, so
    // it never runs again over the data it upgraded.
    const bool atual = completa || esperado != Achado::Desfeita;
    EXPECT_EQ(versao(pasta), atual ? "3.0.40" : "2.6.40");
    EXPECT_EQ(inicio.janelas, atual ? QStringList{} : QStringList{"frmDlgExecProcessos"})
        << inicio.mensagens.join(" | ").toStdString();
    // This version only with the whole upgrade: its internal tables done.
    if (atual)
        EXPECT_EQ(semTabelasInternas(pasta), QStringList{});
    // Every old row is there; an undone upgrade left exactly the old
    // databases.
    const auto depois = retrato(pasta, kIndiceAntigo);
    EXPECT_EQ(faltando(a.antes, depois), QStringList{});
    if (esperado == Achado::Desfeita)
        EXPECT_EQ(depois, a.antes) << diferencas(a.antes, depois).join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Passos, AtualizacaoMorta, ::testing::Range(1, int(kEstradaAtualizacao.size()) + 1),
                         [](const ::testing::TestParamInfo<int>& i) { return "passo" + std::to_string(i.param); });

// Killed once its template databases are in place (the state that opened as
// an empty register before), the upgrade comes back, runs again to its end
// with every row, and the first run's backup archive keeps its bytes.
TEST(AtualizacaoInterrompida, retriedAfterTheTemplateStepKeepsTheFirstArchive)
{
    InstalacaoAntiga a;
    const QString pasta = a.inst.pasta();
    ASSERT_TRUE(executaFilho({"atualizacao", QString::number(kEstradaAtualizacao.indexOf("modelo extraido") + 1)}).morto);
    const QStringList primeiros = arquivosAtualizacao(pasta);
    ASSERT_EQ(primeiros.size(), 1);
    const QByteArray primeiro = resumo(pasta + primeiros[0]);

    const Inicio inicio = inicia(pasta, true);
    EXPECT_EQ(inicio.mensagens, (QStringList{mensagemRecuperacao(substituicao::kAtualizacao, Achado::Desfeita),
                                             textos::kAtualizacaoOk}));
    EXPECT_EQ(versao(pasta), "3.0.40");
    EXPECT_EQ(faltando(a.antes, retrato(pasta, kIndiceAntigo)), QStringList{});
    const QStringList arquivos = arquivosAtualizacao(pasta);
    EXPECT_EQ(arquivos.size(), 2) << arquivos.join(", ").toStdString();
    EXPECT_EQ(resumo(pasta + primeiros[0]), primeiro);
}

// ---- the restore of a backup ------------------------------------------------------

// The restore of a backup of an earlier version, whose restored copy is
// upgraded, and the plain restore of a backup of the program's version.
struct Restauracao {
    const char* nome;
    const char* arquivo;  // in the prepared folder
    const char* retrato;  // its rows
    int indice;
    const QStringList& estrada;
};
const QStringList kEstradaRestauracaoAtual = {
    "marca gravada",           "restauracao: extraida",         "restauracao: copia verificada",
    "marca ampliada",          "base principal separada",       "base historico separada",
    "restauracao: copia no lugar", "restauracao: tabelas internas", "marca concluida",
    "bases guardadas excluidas", "marca removida",              "fim"};
const Restauracao kRestauracoes[] = {
    {"antiga", "antigo.zip", "antiga.retrato", kIndiceAntigo, kEstradaRestauracao},
    {"atual", "atual.zip", "amostra.retrato", 112, kEstradaRestauracaoAtual},
};

// An installation in use (the program's version, one establishment more than
// the sample) and the backup archive of the sample to restore.
struct InstalacaoEmUso {
    Instalacao inst;
    QString arquivo;
    QMap<QString, QStringList> emUso, restaurada;

    explicit InstalacaoEmUso(const Restauracao& r)
    {
        EXPECT_TRUE(inst.ok()) << inst.erro().toStdString();
        inst.dm().DesconectaBd();
        testsupport::copyTemplateArchive(inst.pasta());
        insereEmUso(inst.pasta() + "KUVE.GDB");
        const QString origem = preparada();
        arquivo = origem + r.arquivo;
        emUso = leRetrato(origem + "emuso.retrato");
        restaurada = leRetrato(origem + r.retrato);
    }
};

TEST(RestauracaoInterrompida, theRoadsAreTheOnesWalked)
{
    for (const Restauracao& r : kRestauracoes) {
        SCOPED_TRACE(r.nome);
        InstalacaoEmUso i(r);
        const Filho f = executaFilho({"restauracao", "0", i.arquivo});
        EXPECT_FALSE(f.morto);
        EXPECT_EQ(f.codigo, 0);
        EXPECT_EQ(f.etapas, r.estrada);
    }
}

// Which restore, and the step at which it is killed.
using Parada = std::pair<int, int>;

std::vector<Parada> paradasRestauracao()
{
    std::vector<Parada> p;
    for (int r = 0; r < int(std::size(kRestauracoes)); ++r)
        for (int passo = 1; passo <= kRestauracoes[r].estrada.size(); ++passo)
            p.emplace_back(r, passo);
    return p;
}

class RestauracaoMorta : public ::testing::TestWithParam<Parada> {};

TEST_P(RestauracaoMorta, nextStartTellsWhetherTheDatabasesInUseOrTheWholeRestoredOnesAreThere)
{
    const Restauracao& restauracao = kRestauracoes[GetParam().first];
    const int passo = GetParam().second;
    SCOPED_TRACE(restauracao.estrada.at(passo - 1).toStdString());
    InstalacaoEmUso r(restauracao);
    const QString pasta = r.inst.pasta();
    const Filho f = executaFilho({"restauracao", QString::number(passo), r.arquivo});
    ASSERT_TRUE(f.morto) << f.etapas.join(", ").toStdString();
    const Achado esperado = achado(restauracao.estrada, passo);

    const Inicio inicio = inicia(pasta);
    EXPECT_EQ(sobras(pasta), QStringList{});
    const QString mensagem = mensagemRecuperacao(substituicao::kRestauracao, esperado);
    EXPECT_EQ(recuperacoes(inicio, substituicao::kRestauracao),
              mensagem.isEmpty() ? QStringList{} : QStringList{mensagem})
        << inicio.mensagens.join(" | ").toStdString();
    // Either the databases in use before, untouched, or the restored ones
    // whole, of the program's version: no upgrade is offered.
    EXPECT_EQ(inicio.janelas, QStringList{}) << inicio.mensagens.join(" | ").toStdString();
    EXPECT_EQ(versao(pasta), "3.0.40");
    const auto depois = retrato(pasta, 112);
    if (esperado == Achado::Desfeita)
        EXPECT_EQ(depois, r.emUso) << diferencas(r.emUso, depois).join(", ").toStdString();
    else
        EXPECT_EQ(faltando(r.restaurada, retrato(pasta, restauracao.indice)), QStringList{});
    // Restored databases are in use only with their internal tables done.
    if (esperado != Achado::Desfeita)
        EXPECT_EQ(semTabelasInternas(pasta), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Passos, RestauracaoMorta, ::testing::ValuesIn(paradasRestauracao()),
                         [](const ::testing::TestParamInfo<Parada>& i) {
                             return std::string(kRestauracoes[i.param.first].nome) + "_passo" +
                                    std::to_string(i.param.second);
                         });

}  // namespace
