// An export killed (kill -9) while it checks its archive, and the next
// start: the partial archive and protocol it left in the destination folder
// go, everything else there stays as it was.
#include "exportacao_ambiente.h"

#include "movement/pasta_exportacao.h"

#include <csignal>
#include <unistd.h>

using namespace exportacao_teste;

namespace {

// The destination folder the child process exports into: the parent's.
constexpr char kDestinoFilho[] = "GKUVE_TESTE_DESTINO_FILHO";

QByteArray conteudo(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

}  // namespace

class ExportacaoInterrompida : public Ambiente {};

TEST_F(ExportacaoInterrompida, itsPartialFilesGoAtTheNextStart)
{
    // The child runs this test again from the start in a process of its
    // own (with its own installation) and dies inside the statement.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TInfoExport entregue = infoFormulario();
    ASSERT_EQ(exporta(entregue), QString());
    ASSERT_EQ(arquivosDestino().size(), 2);
    // Delivered in an earlier minute: an export never takes the name of one
    // that exists, so the killed export below would be refused otherwise.
    const QString minuto = entregue.texto_11.mid(int(qstrlen("KUVES") + qstrlen(U)), 12);
    for (const QString& nome : arquivosDestino())
        ASSERT_TRUE(QFile::rename(QDir(destino).filePath(nome),
                                  QDir(destino).filePath(QString(nome).replace(minuto, "010120200000"))));
    const QStringList entregues = arquivosDestino();
    ASSERT_EQ(entregues.size(), 2);
    QMap<QString, QByteArray> antes;
    for (const QString& nome : entregues)
        antes[nome] = conteudo(QDir(destino).filePath(nome));

    // Files of other shapes, which the clean-up must leave alone.
    const QStringList alheios = {"leia.txt", "notas.parcial", "KUVE.bck.parcial.txt", "exp_KUVE.qrp"};
    for (const QString& nome : alheios) {
        QFile f(QDir(destino).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    ASSERT_TRUE(QDir(destino).mkdir("pasta.bck.parcial"));

    // The child's installation lies inside this one and goes with it.
    const QByteArray tmpAnterior = qgetenv("TMPDIR");
    const QString tmpFilho = inst.pasta() + "filho";
    ASSERT_TRUE(QDir().mkpath(tmpFilho));
    if (!qEnvironmentVariableIsSet(kDestinoFilho)) {
        qputenv(kDestinoFilho, destino.toUtf8());
        qputenv("TMPDIR", tmpFilho.toUtf8());
    }
    EXPECT_EXIT(
        {
            destino = qEnvironmentVariable(kDestinoFilho);
            mov->AntesDaVerificacao = [](const QString&) { ::kill(::getpid(), SIGKILL); };
            TInfoExport info = infoFormulario();
            exporta(info);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    qunsetenv(kDestinoFilho);
    if (tmpAnterior.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpAnterior);

    // The kill left the archive and the protocol under their partial names.
    const QStringList parciais = QDir(destino).entryList({"*.parcial"}, QDir::Files);
    ASSERT_EQ(parciais.size(), 3) << parciais.join(' ').toStdString();  // "notas.parcial" is ours

    RemoveExportacoesInterrompidas(destino);

    QStringList restantes = entregues + alheios;
    restantes.sort();
    EXPECT_EQ(arquivosDestino(), restantes);
    EXPECT_TRUE(QFileInfo(QDir(destino).filePath("pasta.bck.parcial")).isDir());
    for (auto it = antes.cbegin(); it != antes.cend(); ++it)
        EXPECT_EQ(conteudo(QDir(destino).filePath(it.key())), it.value()) << it.key().toStdString();
    EXPECT_EQ(inst.log().count("RemoveExportacoesInterrompidas - arquivo incompleto removido: "), 2);
}
