// TDmCadastros: the rows that describe the installation rather than the
// register: the manager row with the first competence, the workstation row,
// the date of the last use and the reset of the manager level.
#include "records/dm_cadastros.h"

#include "foundation/cipher.h"
#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "foundation/types/usuario.h"
#include "history/write_scope.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "records/insere_colunas.h"

#include <QDate>

bool TDmCadastros::GravaGestor(TGestor gestor, bool emTransacao)
{
    m_linhas.forgetRefusal();
    // The state follows the municipality; an unknown one leaves it empty.
    gestor.sigla_est.clear();
    bool historicoVazio = false;
    bool ok = true;
    try {
        db::Transaction& leitura = m_dm.ibtConsultas();
        gestor.sigla_est =
            db::Query::scalar(leitura, "select uf from nmorv005 where cod_mun = ?", {gestor.cod_mun}).toString().trimmed();
        historicoVazio = db::Query::scalar(leitura, "select count(*) from kuvehist").toInt64() == 0;
    } catch (const db::DbError& e) {
        GravaLogErro("uDmCadastros 007 " + e.message());
        ok = false;
    }
    m_dm.TransacaoConsulta(false);

    if (ok) {
        WriteScope escopo(m_dm, emTransacao);
        if (!escopo.begun()) {
            GravaLogErro("uDmCadastros 007 " + escopo.beginError());
            ok = false;
        } else {
            try {
                db::Transaction& t = m_dm.ibtUpdates();
                if (!emTransacao) {
                    // The responsible person becomes a local user with every
                    // right, in the manager's transaction: a manager row that
                    // cannot be written leaves no user behind.
                    TUsuario usuario;
                    usuario.a = gestor.responsavel;
                    usuario.b = gestor.senha_responsavel;
                    usuario.c = QStringLiteral("S");
                    m_dm.GravaUsuarioNaTransacao(1, usuario);
                }
                db::Query::exec(t, "delete from morvgest");
                m_linhas.insert(colunas::kGestor, gestor);
                if (!gestor.competencia_inicial.isEmpty() && historicoVazio)
                    db::Query::exec(t, "insert into kuvehist (competencia, dt_geracao, usuario) values (?, null, null)",
                                    {gestor.competencia_inicial});
            } catch (const db::DbError& e) {
                GravaLogErro("uDmCadastros 007 " + e.message());
                ok = false;
            }
            ok = escopo.finish(ok, QStringLiteral("uDmCadastros 007 "));
        }
        m_linhas.clear();
        if (!emTransacao)
            m_dm.CarregaUsuarios();
    }
    if (!emTransacao)
        m_consultas.SetGestor(gestor);
    return ok;
}

bool TDmCadastros::GravaDadosLMORV000(const TComputador& computador, const TGestor& gestor, bool contadorDoRegistro,
                                      bool emTransacao)
{
    m_linhas.forgetRefusal();
    // A workstation without an adapter address is not recorded.
    if (computador.nu_mac.trimmed().isEmpty())
        return false;
    WriteScope escopo(m_dm, emTransacao);
    if (!escopo.begun()) {
        GravaLogErro("uDmCadastros - GravaDadosLMORV000 - 001 - " + escopo.beginError());
        return false;
    }
    bool ok = true;
    try {
        db::Transaction& t = m_dm.ibtUpdates();
        db::Query q(t);
        q.prepare("select nu_arq_atua_viaweb from lmorv000 where nu_mac = ?");
        q.bind(0, computador.nu_mac);
        q.execute();
        const bool existia = q.next();
        QString contador = QStringLiteral("0");
        if (contadorDoRegistro) {
            contador = computador.nu_arq_atua_viaweb;
        } else if (existia) {
            bool numero = false;
            const QString gravado = q.value(0).toString().trimmed();
            gravado.toLongLong(&numero);
            if (numero)
                contador = gravado;
        }
        q.close();
        if (existia)
            db::Query::exec(t, "delete from lmorv000 where nu_mac = ?", {computador.nu_mac});
        QList<db::Value> dados = rows::values(colunas::kGestor, gestor);
        dados << db::Value(contador);
        m_linhas.insert(colunas::kComputador, computador, dados);
    } catch (const db::DbError& e) {
        GravaLogErro("uDmCadastros - GravaDadosLMORV000 - 001 - " + e.message());
        ok = false;
    }
    m_linhas.clear();
    return escopo.finish(ok, QStringLiteral("uDmCadastros - GravaDadosLMORV000 - 001 - "));
}

void TDmCadastros::GravaDtUltimaAtuSist()
{
    runWrite(m_dm, false, QStringLiteral("uDmCadastros 0065 "), [](db::Transaction& t) {
        db::Query::exec(t, "update cmorv000 set dt_ultima_atu_sist = ?",
                        {Encripta(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")))});
    });
}

void TDmCadastros::ZeraIndGestor()
{
    runWrite(m_dm, false, QStringLiteral("uDmCadastros 0066 "),
             [](db::Transaction& t) { db::Query::exec(t, "update morvgest set indgestor = '0'"); });
}
