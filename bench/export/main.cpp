// The register fixture's establishment copied into a base of 50, then
// exported whole (all establishments, to the state level) by
// TdmMov::ExportaBase. Its peer runs the same packet selects through
// platform/db alone, reading every value, and archives the export's own
// files again with the archive component. Prints the seconds of both (the
// best of the rounds of each), the export's MB/s (bytes of the files it
// packs) and their ratio (goal: at most 2). The workstation inventory that
// every export takes (a network probe of up to one second) is timed apart
// and left out of the ratio.
#include "fixtures/fixture_register.h"
#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/dm_simplificado.h"
#include "foundation/error_log.h"
#include "foundation/workstation_inventory.h"
#include "history/dm_historico.h"
#include "movement/archive/backup_file.h"
#include "movement/dm_mov.h"
#include "movement/protocolo_exportacao.h"
#include "platform/db/db.h"
#include "records/dm_cadastros.h"
#include "reports/rl_protocolo_exportacao.h"
#include "schema/catalogue.h"
#include "support/test_databases.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Copies the fixture establishment `vezes` times, with its rows in every
// register table keyed by establishment.
void multiplica(const QString& banco, int vezes)
{
    db::Database d;
    db::ConnectParams p;
    p.database = banco;
    d.attach(p);
    QList<const schema::Table*> tabelas = {schema::table("LMORV004")};
    for (const schema::Table& t : schema::tables(schema::DatabaseId::Main))
        if (t.name != "LMORV004" && t.role == schema::TableRole::Register && t.primaryKey.contains("UNIDADE_ID"))
            tabelas << &t;
    for (int n = 1; n <= vezes; ++n) {
        const QString kuve = QString::number(3000000 + n);
        const QString id = "355030" + kuve;
        db::Transaction tr(d);
        tr.start();
        for (const schema::Table* t : tabelas) {
            QStringList origem;
            QList<db::Value> valores;
            for (const QString& c : t->columnNames()) {
                if (c == "UNIDADE_ID") {
                    origem << "cast(? as varchar(31))";
                    valores << id;
                } else if (t->name == "LMORV004" && c == "KUVE") {
                    origem << "cast(? as varchar(7))";
                    valores << kuve;
                } else {
                    origem << c;
                }
            }
            valores << fixtures::kUnidadeId;
            db::Query::exec(tr, "insert into " + t->name + " (" + t->columnNames().join(", ") + ") select " +
                                    origem.join(", ") + " from " + t->name + " where unidade_id = ?",
                            valores);
        }
        tr.commit();
    }
}

qint64 tamanhoPasta(const QString& pasta, QStringList* arquivos)
{
    qint64 total = 0;
    QDirIterator it(pasta, QDir::Files);
    while (it.hasNext()) {
        const QString f = it.next();
        *arquivos << f;
        total += QFileInfo(f).size();
    }
    return total;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int rodadas = argc > 1 ? std::max(1, atoi(argv[1])) : 30;

    QTemporaryDir dir;
    const QString pasta = dir.path() + "/";
    const testsupport::TestDatabases bancos = testsupport::copyDatabases(pasta);
    fixtures::loadRegister(bancos);
    multiplica(bancos.main, 49);
    QFile ini(pasta + "GKUVE.INI");
    if (!ini.open(QIODevice::WriteOnly))
        return 1;
    ini.write("[Servidor]\r\nMaquina=localhost\r\n[PastaBD]\r\nPasta=" + pasta.toUtf8() + "\r\n");
    ini.close();
    qputenv("GKUVE_HOME", pasta.toUtf8());
    error_log::setFolder(pasta);

    TdmMain dm;
    if (!dm.DataModuleCreate()) {
        fprintf(stderr, "conexão falhou\n");
        return 1;
    }
    dm.SetaUsuarioAtual("MORV");
    dm.SetaNomeSistema("GKUVE");
    TdmHistorico historico(dm);
    TdmConsultas consultas(dm);
    consultas.DataModuleCreate();
    TDmSimplificado simplificado(dm);
    TdmMov mov(dm, historico);
    TDmCadastros cadastros(dm, consultas, historico, mov, simplificado);
    mov.ConectaModulos(consultas, simplificado, cadastros);
    reports::GeradorProtocoloRelatorio gerador;
    protocolo::instalaGerador(&gerador);

    const QString destino = pasta + "arquivos_de_exportacao";
    QDir().mkpath(destino);
    // Every establishment of the base.
    const TInfoExport modelo = TdmMov::InfoExportacaoEstabelecimento(QString(), destino);
    QTemporaryDir arquivos;

    // Each side is timed `rodadas` times, the two alternating so that both
    // meet the same warm cache and the same load, after one warm-up round of
    // each; the best round of each side is compared, as the one least
    // disturbed by the other work of a shared machine.
    QElapsedTimer t;
    double sInventario = 1e9;
    for (int r = 0; r < rodadas; ++r) {
        TComputador computador;
        t.restart();
        ObtemDadosComputador(computador);
        sInventario = std::min(sInventario, t.nsecsElapsed() / 1e9);
    }

    db::Database d;
    d.attach(bancos.params(schema::DatabaseId::Main));
    TInfoExport info;
    QList<TdmMov::Pacote> pacotes;
    QStringList lista;
    qint64 bytes = 0;
    qint64 valores = 0;
    double sExportacao = 1e9;
    double sDireto = 1e9;
    for (int r = 0; r <= rodadas; ++r) {
        // The export.
        info = modelo;
        QString erro;
        t.restart();
        mov.ExportaBase(info, nullptr, erro);
        const double s = t.nsecsElapsed() / 1e9;
        if (!erro.isEmpty() || info.valor_1 != 1) {
            fprintf(stderr, "exportação falhou: %s\n", qPrintable(erro));
            return 1;
        }
        if (r > 0)
            sExportacao = std::min(sExportacao, s);
        if (r == 0) {
            // The export's files, as packed, and its packet selects.
            TBackupFile leitor;
            leitor.Restore(QDir(destino).filePath(info.texto_11 + ".bck"), arquivos.path());
            bytes = tamanhoPasta(arquivos.path(), &lista);
            // The version packet the export writes first, then the tables'.
            pacotes = {{QStringLiteral("CMORV000"), QStringLiteral("select * from cmorv000"), {}}};
            pacotes += TdmMov::ConsultasPacotes(info, consultas.LeCompetencia(false));
        }

        // The same selects through platform/db alone, and the same bytes
        // archived.
        t.restart();
        db::Transaction tr(d);
        tr.start();
        for (const TdmMov::Pacote& p : pacotes) {
            db::Query q(tr);
            q.prepare(p.sql);
            for (int i = 0; i < p.valores.size(); ++i)
                q.bind(i, p.valores.at(i));
            q.execute();
            while (q.next())
                for (int i = 0; i < q.columnCount(); ++i)
                    valores += q.value(i).toString().size();
        }
        tr.rollback();
        TBackupFile bck;
        bck.Backup(lista, pasta + "mesmos_bytes.bck");
        if (r > 0)
            sDireto = std::min(sDireto, t.nsecsElapsed() / 1e9);
    }
    const double sExportacaoSemInventario = std::max(1e-9, sExportacao - sInventario);

    const int estabelecimentos = info.valor_3;
    printf("base de %d estabelecimentos, %d consultas de pacote, %.2f MB empacotados, melhor de %d rodadas\n",
           estabelecimentos, int(pacotes.size()), bytes / 1e6, rodadas);
    printf("inventário da estação (tomado por toda exportação): %.3f s\n", sInventario);
    printf("TdmMov::ExportaBase: %.3f s (%.3f s sem o inventário), %.1f MB/s\n", sExportacao,
           sExportacaoSemInventario, bytes / 1e6 / sExportacaoSemInventario);
    printf("as mesmas consultas em platform/db + arquivar os mesmos bytes: %.3f s\n", sDireto);
    printf("razão: %.2f (meta: até 2)\n", sExportacaoSemInventario / sDireto);
    protocolo::instalaGerador(nullptr);
    return valores > 0 ? 0 : 1;
}
