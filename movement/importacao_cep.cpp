// The postal-code table of the postal-code database: a full reload from a
// tab-separated file, or an update by lines that delete and insert codes.
// Either way one transaction of the postal-code database: a failure leaves
// the table as it was.
#include "movement/importacao.h"

#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "foundation/progress_sink.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/sys/codepage.h"

#include <QFile>

using namespace importacao;

namespace {

bool leLinhaCep(QFile& f, QByteArray& b)
{
    if (f.atEnd())
        return false;
    b = f.readLine();
    while (!b.isEmpty() && (b.endsWith('\n') || b.endsWith('\r')))
        b.chop(1);
    return true;
}

}  // namespace

bool TImportacaoReferencias::AtualizaTabelaCEP(ProgressSink* linha)
{
    m_erro.clear();
    MostraEtapa(linha, QStringLiteral("Aguarde : atualizando arquivo de CEP Brasil"));
    QFile info(caminho(QStringLiteral("INFO.TXT")));
    if (!info.open(QIODevice::ReadOnly)) {
        falhou(QStringLiteral("uDmMov - AtualizaTabelaCEP - 001 - "),
               QStringLiteral("Arquivo não encontrado: ") + info.fileName());
        return false;
    }
    QByteArray primeira;
    leLinhaCep(info, primeira);
    info.close();
    const bool completa = primeira.size() >= 30 && primeira.at(29) == '2';

    const QString rotulo = completa ? QStringLiteral("uDmMov - AtualizaTabelaCEP - 002 - ")
                                    : QStringLiteral("uDmMov - AtualizaTabelaCEP - 003 - ");
    QFile f(caminho(completa ? QStringLiteral("CEP.txt") : QStringLiteral("CEPALTERADO.txt")));
    if (!f.open(QIODevice::ReadOnly)) {
        falhou(rotulo, QStringLiteral("Arquivo não encontrado: ") + f.fileName());
        return false;
    }
    QString usuario;
    if (!m_dm.IniciaTransacaoCep(usuario)) {
        falhou(rotulo, m_dm.UltimoErroTransacao());
        return false;
    }
    int n = 0;
    bool ok = true;
    try {
        db::Transaction& t = m_dm.ibTCep();
        db::Query insere(t);
        insere.prepare(QStringLiteral("insert into LMORV001 (cod_cep, uf, cod_mun) values (?, ?, ?)"));
        QByteArray b;
        if (completa) {
            // Columns by TAB; further columns ignored; an empty column is
            // an empty text.
            db::Query::exec(t, QStringLiteral("delete from LMORV001"));
            while (leLinhaCep(f, b)) {
                ++n;
                if (b.isEmpty())
                    continue;
                const QList<QByteArray> c = b.split('\t');
                for (int i = 0; i < 3; ++i)
                    insere.bind(i, i < c.size() ? sys::fromCp1252(c.at(i)) : QString());
                insere.execute();
                if (n % 10000 == 0)
                    DeixaPassarEventos();
            }
        } else {
            db::Query exclui(t);
            exclui.prepare(QStringLiteral("delete from LMORV001 where cod_cep = ? and cod_mun = ?"));
            while (leLinhaCep(f, b)) {
                ++n;
                if (b.trimmed().isEmpty())
                    continue;
                const QString l = sys::fromCp1252(b);
                const QString cep = corta(l, 1, 8), uf = corta(l, 10, 2), mun = corta(l, 13, 6);
                exclui.bind(0, cep);
                exclui.bind(1, mun);
                exclui.execute();
                if (corta(l, 20, 1) == QLatin1String("I")) {
                    insere.bind(0, cep);
                    insere.bind(1, uf);
                    insere.bind(2, mun);
                    insere.execute();
                }
                if (n % 10000 == 0)
                    DeixaPassarEventos();
            }
        }
    } catch (const db::DbError& e) {
        falhou(rotulo, QStringLiteral("linha %1: ").arg(n) + e.message());
        ok = false;
    }
    try {
        m_dm.FinalizaTransacaoCep(ok);
    } catch (const db::DbError& e) {
        falhou(rotulo, e.message());
        ok = false;
    }
    return ok;
}
