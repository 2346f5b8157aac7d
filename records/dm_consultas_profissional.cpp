// TdmConsultas: loading a professional with his bonds and ended bonds, the
// report iteration over professionals and the entry date of a bond's open
// period.
#include "foundation/dm_consultas.h"

#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "records/leitura.h"
#include "records/row_reader.h"

using records::codigoDescricao;
using records::RowReader;
using records::Trim;

namespace {

// A bond flag the row leaves empty means "no".
void padraoNao(QString& flag)
{
    if (flag.isEmpty())
        flag = QStringLiteral("2");
}

}  // namespace

// ---- row readers -------------------------------------------------------------------

void TdmConsultas::LeProfissional(const db::Query& query, bool derivaResidencia, TProfissional& profissional)
{
    // The row is read into a local record and moved to the caller at the end, so an exception on
    // the way leaves the caller's record as it was.
    TProfissional p;
    p.statusmov = QStringLiteral("1");
    p.tp_puv_nao_puv = QStringLiteral("S");
    // The two defaults are put aside because the read that follows can overwrite them; the
    // derived-residence branch needs them again.
    const QString statusmov = p.statusmov;
    const QString tpPuv = p.tp_puv_nao_puv;
    RowReader(records::rowMapOf<TProfissional>(bancoConsultas()), query).read(p);
    // Both ids start out equal, so a difference between them later on means that the id was
    // changed after loading.
    p.prof_id_novo = p.prof_id;
    // Kept by the form, never read from the row. NmUsuarioEmUso is read: it
    // is the mark of the row's last save, which the next save checks.
    p.dt_iniativ.clear();
    // In this mode the row's own status, bond mark and residence do not count. The first two go
    // back to their defaults, and the residence is worked out from the postal code: first the
    // municipality, then the state, whose lookup takes the municipality just found. Without a
    // postal code both stay empty.
    if (derivaResidencia) {
        p.statusmov = statusmov;
        p.tp_puv_nao_puv = tpPuv;
        p.cod_mun_res.clear();
        p.uf_res.clear();
        if (!p.cod_cep.isEmpty()) {
            p.cod_mun_res = BuscaMunicipioPorCep(p.cod_cep, QString(), QString(), false);
            p.uf_res = BuscaUFMunicipio(p.cod_mun_res);
        }
    }
    // The period fields mean something only while a history competence is selected; otherwise they
    // are emptied so that the record does not carry the period of the row it came from.
    if (m_dm.RetornaCompetenciaHist().isEmpty()) {
        p.cmpt_ini.clear();
        p.cmpt_fim.clear();
        p.dt_hist.clear();
    }
    profissional = std::move(p);
}

namespace {

void completaVinculo(TVinculoProf& v, const RowReader& l, bool comEstabelecimento, bool reduzido)
{
    // Runs after the row was read and therefore replaces what the row held: a reduced bond has
    // zero hospital hours and "S", whatever is stored.
    if (reduzido) {
        v.cghorahosp = QStringLiteral("0");
        v.tp_puv_nao_puv = QStringLiteral("S");
    }
    padraoNao(v.tp_preceptor);
    padraoNao(v.tp_residente);
    // These texts come from columns of the joined establishment and occupation tables, not from
    // the bond's own row. The flag may be set only for a statement that selects kuve, nome_fanta,
    // ds_cbo and StatusMovEst under these names.
    if (comEstabelecimento) {
        v.NmFantasia = codigoDescricao(l.text(u"kuve"), l.text(u"nome_fanta"));
        v.DsCbo = codigoDescricao(v.cod_cbo, l.text(u"ds_cbo"));
        v.StatusMovEstab = l.text(u"StatusMovEst");
    }
    v.DsOrgaoEmiss = l.text(u"ds_orgao");
    // Marks the bond as one that came from the database.
    v.lInfoBd = true;
}

void completaVinculoDesligado(TVinculoDesligProf& v, const RowReader& l, bool comEstabelecimento, bool reduzido)
{
    // As with current bonds, this replaces the stored value, but an ended bond has no hours to
    // reset here.
    if (reduzido)
        v.tp_puv_nao_puv = QStringLiteral("S");
    padraoNao(v.tp_preceptor);
    padraoNao(v.tp_residente);
    // The same joined columns as for a current bond, except that the reason for ending takes the
    // place of the establishment's status.
    if (comEstabelecimento) {
        v.NmFantasia = codigoDescricao(l.text(u"kuve"), l.text(u"nome_fanta"));
        v.DsCbo = codigoDescricao(v.cod_cbo, l.text(u"ds_cbo"));
        v.DsMotivoDeslig = l.text(u"ds_motivo");
    }
    // Emptied after the read, so that a freshly loaded ended bond carries no save mark.
    v.Gravar.clear();
    v.lInfoBd = true;
}

}  // namespace

void TdmConsultas::LeVinculoProf(const db::Query& query, bool comEstabelecimento, bool reduzido, TVinculoProf& vinculo)
{
    TVinculoProf v;
    // The reader is kept after the mapped read because completaVinculo takes further columns from
    // the same row by name.
    const RowReader l(records::rowMapOf<TVinculoProf>(bancoConsultas()), query);
    l.read(v);
    completaVinculo(v, l, comEstabelecimento, reduzido);
    // The entry date is not in the bond's row; it is the start of the open period in lmorv068. The
    // search uses the bond's key fields, so it must come after completaVinculo, which can set
    // tp_puv_nao_puv to "S". The empty last argument accepts an open period with any start date.
    if (comEstabelecimento)
        v.dt_entrada = BuscaDataEntradaVinculo(v.unidade_id, v.prof_id, v.cod_cbo, v.ind_vinc, v.tp_puv_nao_puv, QString());
    vinculo = std::move(v);
}

void TdmConsultas::LeVinculoDesligProf(const db::Query& query, bool comEstabelecimento, bool reduzido,
                                       TVinculoDesligProf& vinculo)
{
    TVinculoDesligProf v;
    const RowReader l(records::rowMapOf<TVinculoDesligProf>(bancoConsultas()), query);
    l.read(v);
    completaVinculoDesligado(v, l, comEstabelecimento, reduzido);
    vinculo = std::move(v);
}

// ---- one professional ----------------------------------------------------------------

void TdmConsultas::LeProfissionalCorrente(const db::Query& query, bool carregaVinculos, const QString& filtroEstab)
{
    // Fills the shared m_profissional, which CarregaVinculosProf then reads for the id and name
    // and extends with the lists. The false keeps the status and residence of the row itself.
    LeProfissional(query, false, m_profissional);
    m_profissional.vinculos.clear();
    m_profissional.vinculos_desligados.clear();
    if (carregaVinculos)
        CarregaVinculosProf(filtroEstab);
}

void TdmConsultas::CarregaVinculosProf(const QString& filtroEstab)
{
    TProfissional& p = m_profissional;
    // A record without a name is taken as not loaded, and its bond lists stay as they are.
    if (p.nome_prof.isEmpty())
        return;
    const schema::DatabaseId banco = bancoConsultas();
    // The text of the period filter goes into both statements below, and its values are bound
    // separately by VinculaFiltroCompetencia. Each statement that uses this text needs that call
    // before it is executed.
    const QString filtro = FiltroCompetencia(2);
    // The condition names alias b, so both statements have to join lmorv004 under that letter.
    // When it is present, bonds without a matching establishment drop out in spite of the left
    // join.
    const QString porEstab = filtroEstab.isEmpty() ? QString() : QStringLiteral(" and b.unidade_id = :filtro_estab");

    // Bonds, with their establishment, occupation and council.
    const records::RowMap& mv = records::rowMapOf<TVinculoProf>(banco);
    // The left joins keep a bond whose establishment or occupation is missing, with empty
    // descriptions. The council's name is fetched by a sub-select limited to one row, because a
    // join could repeat the bond when several rows share the same code.
    db::Query& qv = consultaModulo(
        QStringLiteral("select %1, b.kuve as kuve, b.nome_fanta as nome_fanta, b.codmungest as codmungest,"
                       " b.statusmov as StatusMovEst, c.descricao as ds_cbo, c.tp_cbo_saude as tp_cbo_saude,"
                       " (select first 1 o.descricao from nmorv033 o where o.codorgemis = a.conselhoid) as ds_orgao"
                       " from lmorv021 a left join lmorv004 b on b.unidade_id = a.unidade_id"
                       " left join nmorv026 c on c.cod_cbo = a.cod_cbo"
                       " where a.prof_id = :prof_id%2%3 order by %4")
            .arg(mv.selectList(u"a"), filtro, porEstab, mv.keyOrder(u"a")));
    vincula(qv, QStringLiteral("prof_id"), p.prof_id);
    // Bound under the same condition that put the marker into the text; binding it without a
    // filter would name a parameter the statement does not have.
    if (!filtroEstab.isEmpty())
        vincula(qv, QStringLiteral("filtro_estab"), filtroEstab);
    VinculaFiltroCompetencia(qv);
    executa(qv);
    // Each bond knows the row it was read from: a save gives that row's
    // period to this bond and to no other.
    p.vinculos = records::readAll<TVinculoProf>(mv, qv, Trim::Yes, [](TVinculoProf& v, const RowReader& l) {
        completaVinculo(v, l, true, false);
        v.chave_gravada = ChaveDoVinculo(v);
    });
    // Each date takes a query of its own, run after the whole list has been read and not from
    // within the row callback. A professional with four bonds causes four lookups.
    for (TVinculoProf& v : p.vinculos)
        v.dt_entrada = BuscaDataEntradaVinculo(v.unidade_id, v.prof_id, v.cod_cbo, v.ind_vinc, v.tp_puv_nao_puv, QString());

    // Ended periods of bonds.
    const records::RowMap& md = records::rowMapOf<TVinculoDesligProf>(banco);
    // Only rows with an end date are listed here. The open rows of the same table are not lost:
    // they supply dt_entrada of the current bonds through BuscaDataEntradaVinculo.
    db::Query& qd = consultaModulo(
        QStringLiteral("select %1, b.kuve as kuve, b.nome_fanta as nome_fanta, b.codmungest as codmungest,"
                       " c.descricao as ds_cbo, d.ds_motivo_deslig as ds_motivo"
                       " from lmorv068 a left join lmorv004 b on b.unidade_id = a.unidade_id"
                       " left join nmorv026 c on c.cod_cbo = a.cod_cbo"
                       " left join nmorv061 d on d.cd_motivo_deslig = a.cd_motivo_deslig"
                       " where a.prof_id = :prof_id and a.dt_desligamento is not null%2%3 order by %4")
            .arg(md.selectList(u"a"), filtro, porEstab, md.keyOrder(u"a")));
    vincula(qd, QStringLiteral("prof_id"), p.prof_id);
    if (!filtroEstab.isEmpty())
        vincula(qd, QStringLiteral("filtro_estab"), filtroEstab);
    VinculaFiltroCompetencia(qd);
    executa(qd);
    // The assignment replaces the whole list, so loading the same professional again does not pile
    // up ended bonds.
    p.vinculos_desligados = records::readAll<TVinculoDesligProf>(
        md, qd, Trim::Yes, [](TVinculoDesligProf& v, const RowReader& l) { completaVinculoDesligado(v, l, true, false); });
}

bool TdmConsultas::CarregaProfissional(const QString& profId, const QString& cpf, bool carregaVinculos,
                                       bool transacaoAberta, TProfissional& profissional)
{
    // A fresh record: nothing of an earlier professional survives, not even
    // when the key is unknown.
    m_profissional = TProfissional{};
    bool ok = true;
    {
        // The inner block makes carga go out of scope before the transaction is ended below, on
        // success and on failure alike.
        records::CargaEmCurso carga(m_cargas);
        try {
            // With transacaoAberta the caller owns the transaction, and this method neither starts
            // nor ends it. A failed start is thrown so that it takes the same path as a failed
            // query: logged, record emptied, false returned.
            if (!transacaoAberta && !m_dm.TransacaoConsulta(true))
                throw db::DbError(QStringLiteral("Não foi possível iniciar a transação de leitura"));
            const records::RowMap& m = records::rowMapOf<TProfissional>(bancoConsultas());
            // The id takes precedence; the CPF is used only when no id is given. Several records
            // can share one CPF, and the ordering by prof_id then makes the first id the one that
            // is loaded.
            const bool porId = !profId.isEmpty();
            db::Query& q = consultaModulo(QStringLiteral("select %1 from lmorv018 a where a.%2 = :chave order by a.prof_id")
                                              .arg(m.selectList(u"a"), porId ? QStringLiteral("prof_id")
                                                                              : QStringLiteral("cpf_prof")));
            vincula(q, QStringLiteral("chave"), porId ? profId : cpf);
            executa(q);
            // Bonds are loaded while q still stands on the professional's row. When there is no
            // row, m_profissional stays the fresh record made above.
            if (q.next())
                LeProfissionalCorrente(q, carregaVinculos, QString());
            q.close();
        } catch (const db::DbError& e) {
            GravaLogErro(QStringLiteral("uDmConsultas - CarregaProfissional - 001 - ") + e.message());
            // Throws away what was read before the failure, so that a professional with only part
            // of his bonds is not handed out.
            m_profissional = TProfissional{};
            ok = false;
        }
    }
    // Also runs after a failed load, so a transaction started here does not outlive the call.
    if (!transacaoAberta)
        m_dm.TransacaoConsulta(false);
    profissional = m_profissional;
    // False stands both for an unknown key and for a database failure; the log entry is what tells
    // them apart.
    return ok && !profissional.prof_id.isEmpty();
}

// ---- report iteration --------------------------------------------------------------

bool TdmConsultas::AbreProfissionais(const QString& unidadeId, const QString& codMunGest, const QString& cpf,
                                     const QString& profId, const QString& situacao, const QString& status,
                                     bool iniciaTransacao)
{
    // The earlier cursor is closed before the transaction is started again, because it belongs to
    // the transaction that was running until now.
    fechaCursor(m_cursorProfissionais);
    m_cursorProfNaLinha = false;
    if (iniciaTransacao && !m_dm.TransacaoConsulta(true))
        return false;
    try {
        const records::RowMap& m = records::rowMapOf<TProfissional>(bancoConsultas());
        QString sql = QStringLiteral("select %1 from lmorv018 a where ").arg(m.selectList(u"a"));
        QString parametro, valor;
        // The first filled value of establishment, municipality, CPF and id decides, and the rest
        // are ignored: with both an establishment and a CPF, only the establishment limits the
        // list. Bonds are tested with exists, so a professional with three bonds in one
        // establishment still comes once. The last branch gives the where clause a condition to
        // which the later ones can be joined.
        if (!unidadeId.isEmpty()) {
            sql += QStringLiteral("exists (select 1 from lmorv021 v where v.prof_id = a.prof_id"
                                  " and v.unidade_id = :selecao)");
            valor = unidadeId;
        } else if (!codMunGest.isEmpty()) {
            sql += QStringLiteral("exists (select 1 from lmorv021 v join lmorv004 e on e.unidade_id = v.unidade_id"
                                  " where v.prof_id = a.prof_id and e.codmungest = :selecao)");
            valor = codMunGest;
        } else if (!cpf.isEmpty()) {
            sql += QStringLiteral("a.cpf_prof = :selecao");
            valor = cpf;
        } else if (!profId.isEmpty()) {
            sql += QStringLiteral("a.prof_id = :selecao");
            valor = profId;
        } else {
            sql += QStringLiteral("a.nome_prof is not null");
        }
        // Values 1 and 2 ask for at least one bond marked "S" or "N", in whichever establishment,
        // even if the list is limited to one. Value 3 asks for no bond at all, and 4 for another
        // record with the same CPF. Other values add no condition.
        if (situacao == QLatin1String("1"))
            sql += QStringLiteral(" and exists (select 1 from lmorv021 s where s.prof_id = a.prof_id"
                                  " and s.tp_puv_nao_puv = 'S')");
        else if (situacao == QLatin1String("2"))
            sql += QStringLiteral(" and exists (select 1 from lmorv021 s where s.prof_id = a.prof_id"
                                  " and s.tp_puv_nao_puv = 'N')");
        else if (situacao == QLatin1String("3"))
            sql += QStringLiteral(" and not exists (select 1 from lmorv021 s where s.prof_id = a.prof_id)");
        else if (situacao == QLatin1String("4"))
            sql += QStringLiteral(" and exists (select 1 from lmorv018 o where o.cpf_prof = a.cpf_prof"
                                  " and o.prof_id <> a.prof_id)");
        // Status 2 names null explicitly, because in SQL a null compared with <> '1' is not true
        // and such rows would be left out. Other values let every status through.
        if (status == QLatin1String("1"))
            sql += QStringLiteral(" and a.statusmov = '1'");
        else if (status == QLatin1String("2"))
            sql += QStringLiteral(" and (a.statusmov is null or a.statusmov <> '1')");
        // The id settles equal names, so namesakes come in the same order each time.
        sql += QStringLiteral(" order by a.nome_prof, a.prof_id");

        m_cursorProfissionais = std::make_unique<db::Query>(transacaoConsultas());
        db::Query& q = *m_cursorProfissionais;
        prepara(q, sql);
        // The value is empty exactly when no selection was made, and then the text has no :selecao
        // to bind.
        if (!valor.isEmpty())
            vincula(q, QStringLiteral("selecao"), valor);
        executa(q);
        // The cursor is placed on the first row already. From here on the flag means that a row is
        // waiting to be read, and ProximoProfissional relies on this.
        m_cursorProfNaLinha = q.next();
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uDmConsultas - AbreProfissionais - 001 - ") + e.message());
        m_cursorProfNaLinha = false;
    }
    // An empty result and a failure end alike, with the cursor closed and false returned. The
    // transaction is ended only if it was started here; otherwise it is still the caller's.
    if (!m_cursorProfNaLinha) {
        fechaCursor(m_cursorProfissionais);
        if (iniciaTransacao)
            m_dm.TransacaoConsulta(false);
    }
    return m_cursorProfNaLinha;
}

bool TdmConsultas::AbreProfissionaisRl(const QString& unidadeId, const QString& codMunGest, const QString& cpf,
                                       const QString& profId, const QString& situacao)
{
    // The report form has no status filter, which the empty text stands for, and starts its own
    // transaction.
    return AbreProfissionais(unidadeId, codMunGest, cpf, profId, situacao, QString(), true);
}

bool TdmConsultas::ProximoProfissional(const QString& filtroEstab, bool carregaVinculos, bool encerraTransacao,
                                       TProfissional& profissional)
{
    m_profissional.nome_prof.clear();
    // The end is reported by the call after the last row: three professionals take four calls, the
    // fourth returning false with an empty record. That last call is also the one that ends the
    // transaction if asked, so a walk broken off earlier leaves it open.
    if (!m_cursorProfissionais || !m_cursorProfNaLinha) {
        fechaCursor(m_cursorProfissionais);
        m_cursorProfNaLinha = false;
        if (encerraTransacao)
            m_dm.TransacaoConsulta(false);
        profissional = TProfissional{};
        return false;
    }
    records::CargaEmCurso carga(m_cargas);
    try {
        // The current row is read completely, with its bonds, before the cursor moves on;
        // LeProfissionalCorrente takes its values from the row the cursor stands on.
        LeProfissionalCorrente(*m_cursorProfissionais, carregaVinculos, filtroEstab);
        m_cursorProfNaLinha = m_cursorProfissionais->next();
    } catch (const db::DbError& e) {
        // The walk ends here; the cursor goes with it.
        GravaLogErro(QStringLiteral("uDmConsultas - ProximoProfissional - 001 - ") + e.message());
        m_profissional = TProfissional{};
        fechaCursor(m_cursorProfissionais);
        m_cursorProfNaLinha = false;
        // After a failure the transaction is ended even when encerraTransacao is false, so a
        // caller that wanted to go on using it has to start it again.
        m_dm.TransacaoConsulta(false);
        profissional = m_profissional;
        return false;
    }
    profissional = m_profissional;
    return true;
}

bool TdmConsultas::ProximoProfissionalRl(const QString& filtroEstab, TProfissional& profissional)
{
    // Ends the transaction that AbreProfissionaisRl started, once the walk has reached its end.
    // Bonds are loaded for each professional, limited to filtroEstab when it is given.
    return ProximoProfissional(filtroEstab, true, true, profissional);
}

QString TdmConsultas::BuscaDataEntradaVinculo(const QString& unidadeId, const QString& profId, const QString& cbo,
                                              const QString& indVinc, const QString& tpPuv, const QString& dtEntrada)
{
    // Stays empty unless the lookup assigns it, so an empty result means that no open period was
    // obtained.
    QString data;
    protegido("BuscaDataEntradaVinculo", [&] {
        QString sql = QStringLiteral("select dt_entrada from lmorv068 where unidade_id = ? and prof_id = ?"
                                     " and cod_cbo = ? and ind_vinc = ? and tp_puv_nao_puv = ?"
                                     " and dt_desligamento is null");
        // The markers are positional: the values must be in the order of the columns in the text,
        // and a further condition has to add its marker and its value at the end together.
        QList<db::Value> parametros = {unidadeId, profId, cbo, indVinc, tpPuv};
        // With a date given, the question becomes whether the open period began on that very day.
        // The text is converted to the value type of the DT_ENTRADA column, so that the comparison
        // is made between dates.
        if (!dtEntrada.isEmpty()) {
            sql += QStringLiteral(" and dt_entrada = ?");
            parametros << records::columnValue(dtEntrada, fields::Kind::Date,
                                               *schema::table(QStringLiteral("LMORV068"))->column(QStringLiteral("DT_ENTRADA")));
        }
        data = primeiroTexto(m_dm.ibtConsultas(), sql, parametros);
    });
    return data;
}
