// TdmMain: local users and their rights (USUARIOS, ACESSOSUSUARIO), kept
// enciphered, and the function locks of SemaforoFuncoes.
//
// Every enciphering starts with a random block, so a stored name can only be
// found again by deciphering: the module keeps the deciphered names and the
// names as stored side by side, and the statements use the stored form.
#include "foundation/dm_main.h"

#include "foundation/cipher.h"
#include "foundation/error_log.h"
#include "foundation/types/usuario.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"

#include <QDate>

namespace {

// Position of a deciphered name, compared without regard to case; -1 when absent.
int posicaoNome(const QStringList& nomes, const QString& nome)
{
    for (int i = 0; i < nomes.size(); ++i)
        if (nomes.at(i).compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Deletes the access rows and then the user row of one stored name.
void excluiUsuarioGravado(db::Transaction& t, const QString& gravado)
{
    db::Query::exec(t, "delete from AcessosUsuario where a = ?", {gravado});
    db::Query::exec(t, "delete from usuarios where a = ?", {gravado});
}

}  // namespace

void TdmMain::CarregaUsuarios()
{
    QStringList nomes, gravados;
    try {
        if (!TransacaoConsulta(true))
            throw db::DbError(QStringLiteral("Transação de consulta não iniciada"));
        db::Query q(TransacaoLeitura());
        q.prepare("select a from usuarios");
        q.execute();
        while (q.next()) {
            const QString gravado = q.value(0).toString();
            QString erro;
            const QString nome = Decripta(gravado, &erro);
            if (!erro.isEmpty())
                GravaLogErro("uDmMain - CarregaUsuarios - 001 - " + erro);
            nomes << nome;
            gravados << gravado;
        }
        q.close();
        TransacaoConsulta(false);
    } catch (const db::DbError& e) {
        TransacaoConsulta(false);
        GravaLogErro("uDmMain - CarregaUsuarios - 002 - " + e.message());
    }
    m_nomesUsuarios = nomes;
    m_nomesUsuariosGravados = gravados;
}

bool TdmMain::GravaUsuario(int modo, const TUsuario& usuario)
{
    QString atual;
    if (!IniciaTransacao(atual)) {
        GravaLogErro("uDmMain 002 " + m_ultimoErro);
        return false;
    }
    // The lists change only when the transaction commits, so a failed write
    // leaves them matching the table.
    QStringList nomes = m_nomesUsuarios;
    QStringList gravados = m_nomesUsuariosGravados;
    try {
        gravaUsuario(TransacaoEscrita(), modo, usuario, nomes, gravados);
        FinalizaTransacao(true);
    } catch (const db::DbError& e) {
        GravaLogErro("uDmMain 002 " + e.message());
        FinalizaTransacao(false);
        return false;
    }
    m_nomesUsuarios = nomes;
    m_nomesUsuariosGravados = gravados;
    return true;
}

void TdmMain::GravaUsuarioNaTransacao(int modo, const TUsuario& usuario)
{
    // The lists are read again by the caller once its transaction ended.
    QStringList nomes = m_nomesUsuarios;
    QStringList gravados = m_nomesUsuariosGravados;
    gravaUsuario(TransacaoEscrita(), modo, usuario, nomes, gravados);
}

void TdmMain::gravaUsuario(db::Transaction& t, int modo, const TUsuario& usuario, QStringList& nomes,
                           QStringList& gravados)
{
    if (modo == 2 && usuario.a != usuario.nome_anterior) {
        const int i = posicaoNome(nomes, usuario.nome_anterior);
        if (i >= 0) {
            excluiUsuarioGravado(t, gravados.at(i));
            nomes.removeAt(i);
            gravados.removeAt(i);
        }
    }
    const int i = posicaoNome(nomes, usuario.a);
    if (i >= 0) {
        excluiUsuarioGravado(t, gravados.at(i));
        nomes.removeAt(i);
        gravados.removeAt(i);
    }
    if (modo == 3)
        return;
    const QString nomeCifrado = Encripta(usuario.a);
    db::Query::exec(t, "insert into usuarios( a, b, c ) values ( :a, :b, :c )",
                    {nomeCifrado, Encripta(usuario.b), Encripta(usuario.c)});
    if (usuario.c != "S" && !usuario.acessos.isEmpty()) {
        db::Query ins(t);
        ins.prepare("insert into AcessosUsuario( a, b ) values (:v1, :v2)");
        for (const QString& codigo : usuario.acessos) {
            ins.bind("v1", nomeCifrado);
            ins.bind("v2", Encripta(codigo));
            ins.execute();
        }
    }
    nomes << usuario.a;
    gravados << nomeCifrado;
}

bool TdmMain::GravaUsuarios(const QList<TUsuario>& usuarios)
{
    QString atual;
    if (!IniciaTransacao(atual)) {
        GravaLogErro("uDmMain 013 " + m_ultimoErro);
        return false;
    }
    db::Transaction& t = TransacaoEscrita();
    try {
        db::Query::exec(t, "delete from AcessosUsuario");
        db::Query::exec(t, "delete from Usuarios");
        db::Query insUsuario(t);
        insUsuario.prepare("insert into usuarios( a, b, c ) values ( :a, :b, :c )");
        db::Query insAcesso(t);
        insAcesso.prepare("insert into AcessosUsuario( a, b ) values (:a, :b)");
        for (const TUsuario& u : usuarios) {
            insUsuario.bind("a", u.a);
            insUsuario.bind("b", u.b);
            insUsuario.bind("c", u.c);
            insUsuario.execute();
            for (const QString& acesso : u.acessos) {
                insAcesso.bind("a", u.a);
                insAcesso.bind("b", acesso);
                insAcesso.execute();
            }
        }
        FinalizaTransacao(true);
    } catch (const db::DbError& e) {
        GravaLogErro("uDmMain 013 " + e.message());
        FinalizaTransacao(false);
        return false;
    }
    CarregaUsuarios();
    return true;
}

bool TdmMain::FuncaoPermitida(int funcao) const
{
    return m_todosDireitos || m_acessos.contains(QString::number(funcao));
}

bool TdmMain::BloqueiaFuncao(int funcao, int modo)
{
    // The key every taker writes first and removes before it commits: a
    // second taker meets the first one's uncommitted row and fails at once
    // (the transactions do not wait), so checks and inserts never interleave.
    // It is never committed, so no reader sees it.
    constexpr int kTomada = 0;
    QString atual;
    if (!IniciaTransacao(atual)) {
        GravaLogErro("uDmMain 011 " + m_ultimoErro);
        return false;
    }
    db::Transaction& t = TransacaoEscrita();
    const QString estacao = m_estacao;
    const QDate hoje = QDate::currentDate();
    try {
        if (modo == 1)
            db::Query::exec(t, "insert into SemaforoFuncoes (CdFuncao, Usuario, DtBloqueio) values (?, ?, ?)",
                            {kTomada, estacao, hoje});
        // Only this workstation's row of the function goes: another
        // workstation's lock stays until that workstation releases it or
        // connects again.
        db::Query::exec(t, "delete from SemaforoFuncoes where CdFuncao = ? and Usuario = ?", {funcao, estacao});
        if (modo == 1) {
            const qint64 outros =
                db::Query::scalar(t, "select count(*) from SemaforoFuncoes where CdFuncao <> ?", {kTomada}).toInt64();
            if (outros > 0) {
                GravaLogErro(QStringLiteral("uDmMain 011 banco de dados bloqueado por outra função"));
                FinalizaTransacao(false);
                return false;
            }
            db::Query::exec(t, "insert into SemaforoFuncoes (CdFuncao, Usuario, DtBloqueio) values (?, ?, ?)",
                            {funcao, estacao, hoje});
            db::Query::exec(t, "delete from SemaforoFuncoes where CdFuncao = ?", {kTomada});
        }
        FinalizaTransacao(true);
        return true;
    } catch (const db::DbError& e) {
        GravaLogErro("uDmMain 011 " + e.message());
        FinalizaTransacao(false);
        return false;
    }
}

bool TdmMain::NenhumaFuncaoBloqueada()
{
    try {
        if (!TransacaoConsulta(true))
            throw db::DbError(QStringLiteral("Transação de consulta não iniciada"));
        const bool vazio =
            db::Query::scalar(TransacaoLeitura(), "select count(*) from SemaforoFuncoes").toInt() == 0;
        TransacaoConsulta(false);
        return vazio;
    } catch (const db::DbError& e) {
        TransacaoConsulta(false);
        // When the table cannot be read, nothing may run as if it were free.
        GravaLogErro("uDmMain - NenhumaFuncaoBloqueada - 001 - " + e.message());
        return false;
    }
}
