// TDmCadastros: the professional save. His row, all his bonds and the
// periods of his bonds are written in one update transaction; the keys of a
// deleted professional and of removed bonds go to the history journal first.
#include "records/dm_cadastros.h"

#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "history/dm_historico.h"
#include "history/write_scope.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "records/insere_colunas.h"
#include "records/marca_gravacao.h"
#include "records/referencias_profissional.h"
#include "upgrade/status_marks.h"

#include <QDate>

namespace {

// Key of a bond and of its periods.
QStringList chaveVinculo(const QString& unidadeId, const QString& profId, const QString& cbo, const QString& vinc,
                         const QString& tp)
{
    return {unidadeId, profId, cbo, vinc, tp};
}

const QStringList kColunasChave{"unidade_id", "prof_id", "cod_cbo", "ind_vinc", "tp_puv_nao_puv",
                                "dt_desligamento is null"};

QList<db::Value> valores(const QStringList& textos)
{
    QList<db::Value> v;
    for (const QString& t : textos)
        v << db::Value(t);
    return v;
}

// Hour counts are whole numbers: an empty or non-numeric text counts as 0.
void horasInteiras(QString& horas)
{
    bool ok = false;
    horas.trimmed().toInt(&ok);
    if (!ok)
        horas = QStringLiteral("0");
}

db::Value marcaSelecao(bool marca)
{
    return marca ? db::Value(QStringLiteral("1")) : db::Value();
}

}  // namespace

bool TDmCadastros::GravaProfissional(int operacao, TProfissional p, bool emTransacao, bool soLinha,
                                     bool selecao, const QList<TInfoExclusao>* removidos)
{
    m_linhas.forgetRefusal();
    m_gravadoPorOutra.reset();
    m_marcaNova = records::NovaMarcaGravacao(m_dm.Estacao());
    const bool exclui = operacao == kExclui;
    // The key to write is the CPF left-padded to 16, as the form makes it.
    if (p.prof_id_novo.trimmed().isEmpty())
        p.prof_id_novo = p.cpf_prof.trimmed().rightJustified(16, QLatin1Char('0'));
    TInfoExclusao entrada;
    if (!soLinha) {
        entrada.comp_chv1 = p.prof_id_novo;
        entrada.no_prof = p.nome_prof;
        entrada.cod_mun = p.cod_mun;
        entrada.competencia = competenciaAtual();
        if (exclui)
            entrada.no_tabela = QStringLiteral("LMORV018");
    }

    WriteScope escopo(m_dm, emTransacao);
    if (!escopo.begun()) {
        GravaLogErro("uDmCadastros 002 " + escopo.beginError());
        return false;
    }
    m_linhas.clear();
    // Before anything is journalled or written: the stored professional must
    // be the one that was loaded, and one that a structure of an
    // establishment names is not deleted (its rows are the establishment's).
    bool ok = operacao == kInclui ||
        reservaParaGravar("LMORV018", "prof_id", p.prof_id, p.NmUsuarioEmUso, "uDmCadastros 002 ");
    if (ok && exclui) {
        try {
            const QList<TReferenciaProfissional> refs = records::ReferenciasAoProfissional(m_dm.ibtUpdates(), p.prof_id);
            if (!refs.isEmpty()) {
                GravaLogErro("uDmCadastros 002 profissional " + p.prof_id + " não excluído: é o profissional de " +
                             records::DescreveReferencias(refs).join("; "));
                ok = false;
            }
        } catch (const db::DbError& e) {
            GravaLogErro("uDmCadastros 002 " + e.message());
            ok = false;
        }
    }
    if (ok && exclui)
        ok = m_historico.RegistraExclusaoProfissional(p);

    const QList<TInfoExclusao> semRemovidos;
    const QList<TInfoExclusao>& lista = removidos ? *removidos : semRemovidos;
    if (ok && (exclui || !lista.isEmpty())) {
        ok = m_mov.GravaExclusao(entrada, lista, true, false);
        for (const TInfoExclusao& r : lista)
            ok = m_dm.GravaStatusMovEstab(r.unidade_id, QStringLiteral("1"), true) && ok;
    }

    if (ok && !soLinha) {
        try {
            db::Transaction& t = m_dm.ibtUpdates();
            db::Query::exec(t, "delete from lmorv021 where prof_id = ?", {p.prof_id_novo});
            if (exclui)
                db::Query::exec(t, "delete from lmorv018 where prof_id = ?", {p.prof_id_novo});
            if (operacao == kAltera && p.prof_id != p.prof_id_novo) {
                db::Query::exec(t, "delete from lmorv021 where prof_id = ?", {p.prof_id});
                // His bond periods are his history: they move to the new key,
                // numbered after any the new key already has (the periods of a
                // deleted professional stay behind).
                db::Query::exec(t,
                                "update lmorv068 set prof_id = ?, seq_profdesvinc = seq_profdesvinc + ?"
                                " where prof_id = ?",
                                {p.prof_id_novo, proximaSequenciaPeriodo(p.prof_id_novo) - 1, p.prof_id});
                db::Query::exec(t, "update lmorv038 set prof_id_ch_compl = ? where prof_id_ch_compl = ?",
                                {p.prof_id_novo, p.prof_id});
            }
        } catch (const db::DbError& e) {
            GravaLogErro("uDmCadastros 002 " + e.message());
            ok = false;
        }
    }

    if (ok && !exclui) {
        try {
            const QList<db::Value> dados{marcaSelecao(selecao), m_marcaNova, p.prof_id_novo};
            if (operacao == kInclui) {
                m_linhas.insert(colunas::kProfissional, p, dados);
            } else if (m_linhas.update(colunas::kProfissional, p, dados, {QStringLiteral("prof_id")}, {p.prof_id}) == 0) {
                GravaLogErro("uDmCadastros 1302 profissional não encontrado: " + p.prof_id);
                ok = false;
            }
        } catch (const db::DbError& e) {
            GravaLogErro("uDmCadastros 1302 " + e.message());
            ok = false;
        }
    }

    // Each open period goes to the termination or the bond it belongs to;
    // the others end.
    if (ok && !exclui && !soLinha) {
        try {
            levaPeriodosAbertos(p, lista, escopo.usuario());
        } catch (const db::DbError& e) {
            GravaLogErro("uDmCadastros - GravaInfoDt_EntradaVinculo - 001 " + e.message() + "\r" + p.prof_id_novo);
            ok = false;
        }
    }

    // His ended bonds and bonds are his under the key written above. The
    // terminations go first: the period a termination closes is never taken
    // by a bond written under the same key in this save.
    if (ok && !exclui && !soLinha) {
        for (TVinculoDesligProf& d : p.vinculos_desligados) {
            if (d.Gravar != QLatin1String("S"))
                continue;
            d.prof_id = p.prof_id_novo;
            if (!(ok = GravaDesligamentoVinculo(false, d)))
                break;
        }
        for (TVinculoProf& v : p.vinculos) {
            if (!ok)
                break;
            v.prof_id = p.prof_id_novo;
            ok = GravaVinculoProf(v, true, false, false);
        }
    }
    // A deleted professional keeps no open period (a save of his form has
    // already given each one to a bond or ended it).
    if (ok && !soLinha) {
        try {
            encerraPeriodosSemVinculo(p.prof_id_novo, escopo.usuario());
        } catch (const db::DbError& e) {
            GravaLogErro("uDmCadastros 1703 " + e.message() + "\r" + p.prof_id_novo);
            ok = false;
        }
    }
    const bool resultado = escopo.finish(ok, QStringLiteral("uDmCadastros 1302 "));
    m_linhas.clear();
    if (resultado && !exclui)
        m_marcaGravada = m_marcaNova;
    return resultado;
}

// Every open period of the professional whose bond is not stored (the save
// has just written all his bonds) ends on the day of the save, in the open
// competence. Throws db::DbError.
void TDmCadastros::encerraPeriodosSemVinculo(const QString& profId, const QString& usuario)
{
    db::Query::exec(m_dm.ibtUpdates(),
                    "update lmorv068 d set d.dt_desligamento = ?,"
                    " d.competencia = (select first 1 h.competencia from kuvehist h where h.dt_geracao is null),"
                    " d.data_atu = ?, d.usuario = ?"
                    " where d.prof_id = ? and d.dt_desligamento is null and not exists (select 1 from lmorv021 v"
                    " where v.prof_id = d.prof_id and v.unidade_id = d.unidade_id and v.cod_cbo = d.cod_cbo"
                    " and v.ind_vinc = d.ind_vinc and v.tp_puv_nao_puv = d.tp_puv_nao_puv)",
                    {QDate::currentDate(), QDate::currentDate(), usuario, profId});
}

bool TDmCadastros::GravaVinculoProf(TVinculoProf v, bool emTransacao, bool semMarcas, bool selecao)
{
    WriteScope escopo(m_dm, emTransacao);
    if (!escopo.begun()) {
        GravaLogErro("uDmCadastros 1420 " + escopo.beginError() + "\r " + v.prof_id);
        return false;
    }
    horasInteiras(v.cghoraoutr);
    horasInteiras(v.cg_horaamb);
    horasInteiras(v.cghorahosp);
    bool ok = true;
    try {
        m_linhas.insert(colunas::kVinculo, v, {marcaSelecao(selecao)});
    } catch (const db::DbError& e) {
        GravaLogErro("uDmCadastros 1420 " + e.message() + "\r " + v.prof_id);
        ok = false;
    }
    if (!semMarcas) {
        if (ok && !v.dt_entrada.isEmpty()) {
            QString aberto;
            try {
                aberto = buscaPeriodoAberto(
                    chaveVinculo(v.unidade_id, v.prof_id, v.cod_cbo, v.ind_vinc, v.tp_puv_nao_puv), QString());
                ok = GravaInfoDt_EntradaVinculo(aberto.isEmpty() ? 1 : 2, v);
            } catch (const db::DbError& e) {
                GravaLogErro("uDmCadastros - GravaInfoDt_EntradaVinculo - 001 " + e.message() + "\r" + v.prof_id);
                ok = false;
            }
        }
        // The bond's establishment (and a second one the bond names) and its
        // teams are due for checking again.
        QStringList estabelecimentos{v.unidade_id};
        if (!v.texto_23.trimmed().isEmpty())
            estabelecimentos << v.texto_23;
        for (const QString& id : estabelecimentos) {
            ok = m_dm.GravaStatusMovEstab(id, QStringLiteral("1"), true) && ok;
            ok = GravaDtValidacao(m_dm, id, true) && ok;
        }
        ok = GravaStatusMovEquipes(m_dm, v.unidade_id, QStringLiteral("1"), true) && ok;
    }
    return escopo.finish(ok, QStringLiteral("uDmCadastros 1420 "));
}

bool TDmCadastros::GravaInfoDt_EntradaVinculo(int operacao, const TVinculoProf& v)
{
    try {
        if (operacao == 1) {
            m_linhas.insert(colunas::kPeriodoAberto, v, {proximaSequenciaPeriodo(v.prof_id)});
        } else if (operacao == 2) {
            m_linhas.update(colunas::kPeriodoAbertoAtualiza, v, {}, kColunasChave,
                            valores(chaveVinculo(v.unidade_id, v.prof_id, v.cod_cbo, v.ind_vinc, v.tp_puv_nao_puv)));
        } else {
            throw db::DbError(QStringLiteral("Operação desconhecida: %1").arg(operacao));
        }
        return true;
    } catch (const db::DbError& e) {
        GravaLogErro("uDmCadastros - GravaInfoDt_EntradaVinculo - 001 " + e.message() + "\r" + v.prof_id);
        return false;
    }
}

bool TDmCadastros::GravaDesligamentoVinculo(bool forcaInclusao, const TVinculoDesligProf& d)
{
    try {
        // The open period of the bond the clerk ended, by its number (set by
        // levaPeriodosAbertos): it closes with his dates, reason and hours,
        // whatever entry date it stored. Its flag stays as stored: it is part
        // of the key the upper level knows the bond by. A bond without an
        // open period gets an ended one.
        const int seq = d.seq_profdesvinc.trimmed().toInt();
        if (!forcaInclusao && seq > 0) {
            const QStringList onde{"prof_id", "seq_profdesvinc", "dt_desligamento is null"};
            if (m_linhas.update(colunas::kDesligamentoAtualiza, d, {}, onde, {d.prof_id, seq}) != 1)
                throw db::DbError(QStringLiteral("Período %1 do vínculo não está aberto").arg(seq));
        } else {
            m_linhas.insert(colunas::kDesligamento, d, {proximaSequenciaPeriodo(d.prof_id)});
        }
        return true;
    } catch (const db::DbError& e) {
        GravaLogErro("uDmCadastros 1703 " + e.message() + "\r" + d.prof_id);
        return false;
    }
}

// The entry date of the bond's open period ("dd/mm/yyyy"), or empty. Read
// in the save's transaction, so that a period the save has just written or
// removed is seen as it now stands. Throws db::DbError.
QString TDmCadastros::buscaPeriodoAberto(const QStringList& chave, const QString& dtEntrada)
{
    QString sql = QStringLiteral(
        "select dt_entrada from lmorv068 where unidade_id = ? and prof_id = ? and cod_cbo = ? and ind_vinc = ?"
        " and tp_puv_nao_puv = ? and dt_desligamento is null");
    QList<db::Value> params = valores(chave);
    if (!dtEntrada.trimmed().isEmpty()) {
        const QDate data = QDate::fromString(dtEntrada.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!data.isValid())
            throw db::DbError("Data inválida em DT_ENTRADA: \"" + dtEntrada + "\"");
        sql += QStringLiteral(" and dt_entrada = ?");
        params << data;
    }
    db::Query q(m_dm.ibtUpdates());
    q.prepare(sql);
    for (int i = 0; i < params.size(); ++i)
        q.bind(i, params.at(i));
    q.execute();
    if (!q.next())
        return {};
    const db::Value v = q.value(0);
    // An open period without a date still is one.
    return v.isNull() ? QStringLiteral(" ") : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// The next period number of a professional: one above his largest, read in
// the save's transaction (periods it has just added count). Throws db::DbError.
int TDmCadastros::proximaSequenciaPeriodo(const QString& profId)
{
    return int(db::Query::scalar(m_dm.ibtUpdates(), "select max(seq_profdesvinc) from lmorv068 where prof_id = ?",
                                 {profId})
                   .toInt64()) + 1;
}

bool TDmCadastros::GravaJustificativa(TJustificativaProf j)
{
    WriteScope escopo(m_dm, false);
    if (!escopo.begun()) {
        GravaLogErro("uDmCadastros 5897 " + escopo.beginError());
        return false;
    }
    bool ok = true;
    const QList<db::Value> chave{j.unidade_id, j.prof_id, j.fl_artigo_Port};
    const QStringList colunasChave{"unidade_id", "prof_id", "fl_artigo_port"};
    if (j.ds_justificativa.trimmed().isEmpty()) {
        try {
            db::Query::exec(m_dm.ibtUpdates(),
                            "delete from lmorv074 where unidade_id = ? and prof_id = ? and fl_artigo_port = ?", chave);
        } catch (const db::DbError& e) {
            GravaLogErro("uDmCadastros 5842 " + e.message());
            ok = false;
        }
    } else {
        j.co_mun_gestor = m_consultas.LeCodMunGestor();
        j.ind_gestor = m_consultas.LeIndGestor();
        j.data_atu = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        j.usuario = escopo.usuario();
        try {
            const bool existe =
                db::Query::scalar(m_dm.ibtUpdates(),
                                  "select count(*) from lmorv074 where unidade_id = ? and prof_id = ? and fl_artigo_port = ?",
                                  chave)
                    .toInt64() > 0;
            if (existe)
                m_linhas.update(colunas::kJustificativaAtualiza, j, {}, colunasChave, chave);
            else
                m_linhas.insert(colunas::kJustificativa, j);
        } catch (const db::DbError& e) {
            GravaLogErro("uDmCadastros 5897 " + e.message());
            ok = false;
        }
    }
    m_linhas.clear();
    return escopo.finish(ok, QStringLiteral("uDmCadastros 5897 "));
}

bool TDmCadastros::GravaHistoricoJustificativa(TJustificativaProf j)
{
    WriteScope escopo(m_dm, false);
    if (!escopo.begun()) {
        GravaLogErro("uDmCadastros 5894 " + escopo.beginError());
        return false;
    }
    j.co_mun_gestor = m_consultas.LeCodMunGestor();
    j.ind_gestor = m_consultas.LeIndGestor();
    j.data_atu = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    j.usuario = escopo.usuario();
    bool ok = true;
    try {
        const qint64 seq =
            db::Query::scalar(m_dm.ibtUpdates(),
                              "select max(sq_justificativa) from lmorv075 where unidade_id = ? and prof_id = ?"
                              " and fl_artigo_port = ?",
                              {j.unidade_id, j.prof_id, j.fl_artigo_Port})
                .toInt64() + 1;
        m_linhas.insert(colunas::kHistoricoJustificativa, j, {seq});
    } catch (const db::DbError& e) {
        GravaLogErro("uDmCadastros 5894 " + e.message());
        ok = false;
    }
    m_linhas.clear();
    return escopo.finish(ok, QStringLiteral("uDmCadastros 5894 "));
}
