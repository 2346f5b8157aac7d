// The postal-code table of the postal-code database: a full reload from a
// tab-separated file, or an update by lines that delete and insert codes.
// Either way one transaction of the postal-code database: a failure leaves
// the table as it was. A reload file that arrived empty is refused before
// it; an update file with no line changes nothing and succeeds.
#include "movement/importacao.h"

#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "foundation/progress_sink.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/sys/text_file.h"
#include "schema/catalogue.h"

#include <QFile>

using namespace importacao;

bool TImportacaoReferencias::AtualizaTabelaCEP(ProgressSink* linha)
{
    m_erro.clear();
    MostraEtapa(linha, QStringLiteral("Aguarde : atualizando arquivo de CEP Brasil"));
    sys::TextFileReader info;
    if (!info.open(caminho(QStringLiteral("INFO.TXT")))) {
        falhou(QStringLiteral("uDmMov - AtualizaTabelaCEP - 001 - "),
               QStringLiteral("Arquivo não encontrado: ") + caminho(QStringLiteral("INFO.TXT")));
        return false;
    }
    // An information or postal-code file that arrived empty changes nothing.
    if (!info.holdsText()) {
        falhou(QStringLiteral("uDmMov - AtualizaTabelaCEP - 001 - "), ArquivoVazio(info.fileName()));
        return false;
    }
    QString primeira;
    info.readLine(primeira);
    const bool completa = primeira.size() >= 30 && primeira.at(29) == QLatin1Char('2');

    const QString rotulo = completa ? QStringLiteral("uDmMov - AtualizaTabelaCEP - 002 - ")
                                    : QStringLiteral("uDmMov - AtualizaTabelaCEP - 003 - ");
    const QString arquivo = caminho(completa ? QStringLiteral("CEP.txt") : QStringLiteral("CEPALTERADO.txt"));
    sys::TextFileReader f;
    if (!f.open(arquivo)) {
        falhou(rotulo, QStringLiteral("Arquivo não encontrado: ") + arquivo);
        return false;
    }
    // An update with no line is a month without changes: done, nothing to
    // change. An empty full reload would empty the base: refused.
    if (!f.holdsText()) {
        if (!completa)
            return true;
        falhou(rotulo, ArquivoVazio(f.fileName()));
        return false;
    }
    // The lines to read, for a gauge that is shown (the file read once more).
    const int total = linha ? ContaLinhas(arquivo) : 0;
    QString usuario;
    if (!m_dm.IniciaTransacaoCep(usuario)) {
        falhou(rotulo, m_dm.UltimoErroTransacao());
        return false;
    }
    bool ok = true;
    try {
        db::Transaction& t = m_dm.ibTCep();
        const schema::Table* ceps = schema::table(schema::DatabaseId::Cep, QStringLiteral("LMORV001"));
        const QList<const schema::Column*> colunas = {ceps->column(QStringLiteral("COD_CEP")),
                                                      ceps->column(QStringLiteral("UF")),
                                                      ceps->column(QStringLiteral("COD_MUN"))};
        db::Query insere(t);
        insere.prepare(QStringLiteral("insert into LMORV001 (cod_cep, uf, cod_mun) values (?, ?, ?)"));
        db::Query exclui(t);
        if (!completa)
            exclui.prepare(QStringLiteral("delete from LMORV001 where cod_cep = ? and cod_mun = ?"));
        else
            db::Query::exec(t, QStringLiteral("delete from LMORV001"));
        QString l;
        while (f.readLine(l)) {
            try {
                if (completa && !l.isEmpty()) {
                    // Columns by TAB; further columns ignored; an empty
                    // column is an empty text.
                    const QStringList c = l.split(QLatin1Char('\t'));
                    for (int i = 0; i < 3; ++i)
                        insere.bind(i, ValorColuna(*colunas.at(i), c.value(i)));
                    insere.execute();
                } else if (!completa && !l.trimmed().isEmpty()) {
                    const db::Value cep = ValorColuna(*colunas.at(0), corta(l, 1, 8));
                    const db::Value uf = ValorColuna(*colunas.at(1), corta(l, 10, 2));
                    const db::Value mun = ValorColuna(*colunas.at(2), corta(l, 13, 6));
                    exclui.bind(0, cep);
                    exclui.bind(1, mun);
                    exclui.execute();
                    if (corta(l, 20, 1) == QLatin1String("I")) {
                        insere.bind(0, cep);
                        insere.bind(1, uf);
                        insere.bind(2, mun);
                        insere.execute();
                    }
                }
            } catch (const db::DbError& e) {
                throw db::DbError(NaLinha(f.fileName(), f.lineNumber(), e));
            }
            if (f.lineNumber() % 10000 == 0) {
                if (linha)
                    linha->setGauge(f.lineNumber(), total);
                DeixaPassarEventos();
            }
        }
        if (linha)
            linha->setGauge(f.lineNumber(), total);
    } catch (const db::DbError& e) {
        falhou(rotulo, e.message());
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
