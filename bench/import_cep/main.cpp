// The full reload of the postal-code table (TImportacaoReferencias::
// AtualizaTabelaCEP) from a generated file of one million lines, against
// inserting the same rows through platform/db alone: one prepared statement
// in one transaction, the values already in memory. Prints the lines per
// second of both and their ratio (goal: at most 1.2).
#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "instalacao_bench.h"
#include "movement/importacao.h"
#include "platform/db/db.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

namespace {

struct Linha {
    QString cep, uf, mun;
};

QList<Linha> gera(int n)
{
    static const char* const ufs[] = {"SP", "RJ", "MG", "BA", "RS", "PR", "PE", "CE"};
    QList<Linha> linhas;
    linhas.reserve(n);
    for (int i = 0; i < n; ++i)
        linhas.append({QString::number(10000000 + i * 7 % 89999999).rightJustified(8, '0'), ufs[i % 8],
                       QString::number(110000 + i % 5570)});
    return linhas;
}

// Empties the table (and lets the engine collect the deleted rows), so
// that both runs start from the same empty table.
void esvazia(const QString& banco)
{
    testsupport::execOnFile(banco, {"delete from lmorv001"});
    testsupport::selectOnFile(banco, "select count(*) from lmorv001");
}

double insereDireto(const QString& banco, const QList<Linha>& linhas)
{
    esvazia(banco);
    db::Database d;
    db::ConnectParams p;
    p.database = banco;
    d.attach(p);
    QElapsedTimer relogio;
    relogio.start();
    db::Transaction t(d);
    t.start();
    db::Query q(t);
    q.prepare("insert into LMORV001 (cod_cep, uf, cod_mun) values (?, ?, ?)");
    for (const Linha& l : linhas) {
        q.bind(0, l.cep);
        q.bind(1, l.uf);
        q.bind(2, l.mun);
        q.execute();
    }
    t.commit();
    return relogio.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? QString(argv[1]).toInt() : 1000000;
    bench::Instalacao inst;
    if (!inst.ok()) {
        std::fprintf(stderr, "instalação não preparada\n");
        return 1;
    }
    const QList<Linha> linhas = gera(n);
    {
        QFile f(inst.pasta() + "CEP.txt");
        f.open(QIODevice::WriteOnly);
        QByteArray lote;
        for (const Linha& l : linhas) {
            lote += (l.cep + '\t' + l.uf + '\t' + l.mun + "\r\n").toLatin1();
            if (lote.size() > (1 << 20)) {
                f.write(lote);
                lote.clear();
            }
        }
        f.write(lote);
        QFile info(inst.pasta() + "INFO.TXT");
        info.open(QIODevice::WriteOnly);
        info.write(QByteArray(29, ' ') + "2\r\n");
    }

    // The platform alone first, then the import, each into the empty table.
    const double segDireto = insereDireto(inst.bancos().cep, linhas);
    esvazia(inst.bancos().cep);

    TdmMain dm;
    if (!dm.DataModuleCreate()) {
        std::fprintf(stderr, "conexão falhou\n");
        return 1;
    }
    TdmConsultas consultas(dm);
    consultas.DataModuleCreate();
    TImportacaoReferencias importacao(dm, consultas);
    importacao.SetaPastaTemporaria(inst.pasta());

    QElapsedTimer relogio;
    relogio.start();
    if (!importacao.AtualizaTabelaCEP(nullptr)) {
        std::fprintf(stderr, "importação falhou: %s\n", qPrintable(importacao.Erro()));
        return 1;
    }
    const double segImportacao = relogio.nsecsElapsed() / 1e9;
    dm.DesconectaBd();

    std::printf("linhas: %d\n", n);
    std::printf("importação de CEP : %8.2f s  %10.0f linhas/s\n", segImportacao, n / segImportacao);
    std::printf("platform/db direto: %8.2f s  %10.0f linhas/s\n", segDireto, n / segDireto);
    std::printf("razão importação/direto: %.2f (meta: <= 1.2)\n", segImportacao / segDireto);
    return 0;
}
