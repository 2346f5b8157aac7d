// TdmMain: the utilities other modules call: the history view of the query
// module, the table list and the work files named after it, the movement
// status setters, emptying a table, the web and proxy flags.
#include "foundation/desativacao.h"
#include "foundation/dm_main.h"

#include "foundation/error_log.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "schema/catalogue.h"

#include <QDir>
#include <QFile>
#include <QMultiHash>

bool TdmMain::ConectaConsultasHistorico(int destino)
{
    m_consultasNoHistorico = destino == 456;
    return true;
}

db::Transaction& TdmMain::TransacaoConsultasMoveis()
{
    return m_consultasNoHistorico ? m_ibtHistoricoCons : m_ibtConsultas;
}

void TdmMain::ListaTabelas(QStringList& lista, bool nacionais)
{
    static const QStringList registro = [] {
        QStringList l = {"MORVGEST", "CMORV000", "KUVEHIST", "GMORV001", "GMORV002", "LMORV000", "LMORV002"};
        for (int n : {4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 18, 19, 20, 21, 23, 24, 27, 32, 34, 37, 38, 39, 40, 41, 43,
                      44, 45, 46, 47, 51, 52, 53, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 72, 73,
                      74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92})
            l << QStringLiteral("LMORV%1").arg(n, 3, 10, QLatin1Char('0'));
        return l;
    }();
    static const QStringList nacional = [] {
        QStringList l;
        auto faixa = [&l](int de, int ate) {
            for (int n = de; n <= ate; ++n)
                l << QStringLiteral("NMORV%1").arg(n, 3, 10, QLatin1Char('0'));
        };
        faixa(1, 15);
        faixa(17, 23);
        faixa(25, 28);
        faixa(30, 33);
        faixa(35, 39);
        faixa(41, 41);
        faixa(46, 59);
        faixa(61, 61);
        faixa(69, 70);
        faixa(99, 101);
        return l;
    }();
    lista = registro;
    if (nacionais)
        lista += nacional;
}

bool TdmMain::ExcluiArquivosTrabalho(const QString& pasta)
{
    const QDir dir(pasta);
    // Work files are found without regard to case: the jobs that write them
    // and the folder's history may differ in case.
    QMultiHash<QString, QString> arquivos;
    for (const QString& nome : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        arquivos.insert(nome.toUpper(), nome);
    auto exclui = [&](const QString& nome) {
        bool ok = true;
        for (const QString& real : arquivos.values(nome.toUpper()))
            ok = QFile::remove(dir.filePath(real)) && ok;
        return ok;
    };

    exclui("INFO.TXT");
    QStringList tabelas;
    ListaTabelas(tabelas, true);
    bool ok = true;
    for (const QString& tabela : tabelas) {
        if (arquivos.contains(tabela.toUpper() + ".DBF")) {
            ok = exclui(tabela + ".DBF") && ok;
            ok = exclui(tabela + ".MDX") && ok;
        }
        for (const char* ext : {".XML", ".TXT", ".TMP", ".KUVE", ".KUVEH"})
            exclui(tabela + QLatin1String(ext));
        if (!ok)
            break;
    }
    return ok;
}

bool TdmMain::GravaStatusMovEstab(const QString& unidadeId, const QString& status, bool emTransacao)
{
    QString usuario;
    if (!emTransacao && !IniciaTransacao(usuario)) {
        GravaLogErro("uDmMain 3539 " + m_ultimoErro);
        return false;
    }
    bool ok = true;
    try {
        db::Transaction& t = TransacaoEscrita();
        db::Query upd(t);
        upd.prepare(" update lmorv004 set statusmov  = :pStatusMov   where unidade_id = :pUnidade_id and " +
                    desativacao::sqlAtivo());
        db::Query sel(t);
        if (unidadeId.isEmpty()) {
            sel.prepare("select unidade_id from lmorv004");
        } else {
            sel.prepare("select unidade_id from lmorv004 where unidade_id = ?");
            sel.bind(0, unidadeId);
        }
        sel.execute();
        while (sel.next()) {
            upd.bind("pStatusMov", status);
            upd.bind("pUnidade_id", sel.value(0));
            upd.execute();
        }
        sel.close();
    } catch (const db::DbError& e) {
        GravaLogErro("uDmMain 3539 " + e.message());
        ok = false;
    }
    if (!emTransacao) {
        try {
            FinalizaTransacao(ok);
        } catch (const db::DbError& e) {
            GravaLogErro("uDmMain 3539 " + e.message());
            ok = false;
        }
    }
    return ok;
}

bool TdmMain::GravaStatusMovEstabelecimentos(const QString& status, bool desativados, bool emTransacao)
{
    QString usuario;
    if (!emTransacao && !IniciaTransacao(usuario)) {
        GravaLogErro("uDmMain 606 " + m_ultimoErro);
        return false;
    }
    bool ok = true;
    try {
        const QString sql = "update lmorv004 set statusmov = :pstatusmov where " +
                            (desativados ? desativacao::sqlDesativado() : desativacao::sqlAtivo());
        db::Query upd(TransacaoEscrita());
        upd.prepare(sql);
        upd.bind("pstatusmov", status);
        upd.execute();
    } catch (const db::DbError& e) {
        GravaLogErro("uDmMain 606 " + e.message());
        ok = false;
    }
    if (!emTransacao) {
        try {
            FinalizaTransacao(ok);
        } catch (const db::DbError& e) {
            GravaLogErro("uDmMain 606 " + e.message());
            ok = false;
        }
    }
    return ok;
}

bool TdmMain::ExcluiTabela(const QString& tabela)
{
    // The name goes into the statement text, so it must be a table of the
    // catalogue, never a text from elsewhere.
    const schema::Table* t = schema::table(m_modoHistorico ? schema::DatabaseId::History : schema::DatabaseId::Main,
                                           tabela);
    if (!t) {
        GravaLogErro("uDmMain 003 Tabela desconhecida: " + tabela);
        return false;
    }
    QString usuario;
    if (!IniciaTransacao(usuario)) {
        GravaLogErro("uDmMain 003 " + m_ultimoErro);
        return false;
    }
    try {
        db::Query::exec(TransacaoEscrita(), "delete from " + t->name);
        FinalizaTransacao(true);
        return true;
    } catch (const db::DbError& e) {
        GravaLogErro("uDmMain 003 " + e.message());
        FinalizaTransacao(false);
        return false;
    }
}

bool TdmMain::InternetAtiva(const QString& valor)
{
    if (valor == "T")
        m_internetAtiva = true;
    else if (valor == "F")
        m_internetAtiva = false;
    return m_internetAtiva;
}

bool TdmMain::ConfiguraProxy(const QString& proxy, const QString& endereco, const QString& porta,
                             const QString& usuario, const QString& senha)
{
    m_proxyAtivo = proxy == "SIM";
    m_proxyEndereco = m_proxyAtivo ? endereco : QString();
    m_proxyPorta = m_proxyAtivo ? porta : QString();
    m_proxyUsuario = m_proxyAtivo ? usuario : QString();
    m_proxySenha = m_proxyAtivo ? senha : QString();
    return true;
}
