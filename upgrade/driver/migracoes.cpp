/*
 * Rewrites specialised-service and establishment-type codes in the upgraded database, and supplies
 * the SQL helpers that the other migrations share. A migration here hands a log label and a lambda
 * to manutencao::executaReparo; the lambda works through seleciona and executa on the transaction
 * it receives. Rows travel as plain value lists, so a select's column order must agree with the
 * positions read later. Existing service rows change codes through moveServico or a direct update,
 * while rows from mapping tables enter through insereServicos. Where the new code may already be
 * taken, the twin is dealt with before or instead of the rename.
 */
#include "upgrade/driver/migracoes.h"
#include "upgrade/driver/migracoes_sql.h"

#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "platform/db/query.h"
#include "upgrade/repair_frame.h"

#include <QDate>

namespace migracao {

namespace sql {

namespace {
// Binds by position from 0, so params must follow the order of the question marks in the finished
// text, including those in appended fragments.
void prepara(db::Query& q, const QString& sql, const Linha& params)
{
    q.prepare(sql);
    for (int i = 0; i < params.size(); ++i)
        q.bind(i, params.at(i));
    q.execute();
}
}  // namespace

// Copies the whole result into memory before returning, so callers such as reescreveServico can
// update and delete in the table they selected from with no cursor open on it. A NULL column keeps
// its place in the list.
Linhas seleciona(db::Transaction& t, const QString& sql, const Linha& params)
{
    db::Query q(t);
    prepara(q, sql, params);
    Linhas r;
    while (q.next()) {
        Linha l;
        for (int i = 0; i < q.columnCount(); ++i)
            l << q.value(i);
        r << l;
    }
    return r;
}

qint64 executa(db::Transaction& t, const QString& sql, const Linha& params)
{
    db::Query q(t);
    prepara(q, sql, params);
    return q.rowsAffected();
}

db::Value hoje()
{
    return db::Value(QDate::currentDate());
}

void registraExcluidas(const QString& rotulo, const QString& tabela, qint64 n, const QString& motivo)
{
    if (n > 0)
        GravaLogErro(rotulo + QStringLiteral("%1: %2 linha(s) excluída(s) (%3)").arg(tabela).arg(n).arg(motivo));
}

void excluiRegistrando(db::Transaction& t, const QString& rotulo, const QString& tabela, const QString& motivo,
                       const QString& sql, const Linha& params)
{
    // The delete runs while the arguments are evaluated, so its count is known before the log line
    // is written.
    registraExcluidas(rotulo, tabela, executa(t, sql, params), motivo);
}

}  // namespace sql

using namespace sql;

namespace {

// The five columns that identify a service row, plus its complementary
// address (part of the table's key), matched NULL-safe.
const char* const kIdentificaServico =
    " where unidade_id = ? and codservico = ? and cod_class = ?"
    "   and cod_caract is not distinct from ? and cnpjcpf is not distinct from ?"
    "   and cod_endcompl is not distinct from ?";

// Moves one service row (unidade_id, codservico, cod_class, cod_caract,
// cnpjcpf, cod_endcompl, d_amb, d_ambpuv, d_hosp, d_hosppuv) to a new
// service and classification. When the establishment already has the new
// pair for the same characteristic and document, the row merges into it:
// each care indicator becomes "1" where either had "1". Answers whether it
// merged.
bool moveServico(db::Transaction& t, const Linha& l, const db::Value& servico, const db::Value& classe)
{
    // Positions 0 to 5 are the key, 6 to 9 the care indicators. The new pair must differ from the
    // row's own, or the search below would find the row itself.
    const Linha chave = l.mid(0, 6);
    // The search ignores cod_endcompl, so a twin at another complementary address still counts;
    // the address is selected because the merge needs the twin's full key.
    const Linhas alvo =
        seleciona(t,
                  QStringLiteral("select first 1 unidade_id, codservico, cod_class, cod_caract, cnpjcpf, cod_endcompl"
                                 "  from lmorv032 where unidade_id = ? and codservico = ? and cod_class = ?"
                                 "   and cod_caract is not distinct from ? and cnpjcpf is not distinct from ?"),
                  {l.at(0), servico, classe, l.at(3), l.at(4)});
    if (alvo.isEmpty()) {
        // Without a twin the row takes the new pair and keeps its address and indicators.
        executa(t,
                QStringLiteral("update lmorv032 set codservico = ?, cod_class = ?") +
                    QString::fromLatin1(kIdentificaServico),
                Linha{servico, classe} + chave);
        return false;
    }
    // The old row goes first; its indicators survive in l and are folded into the twin. With
    // '1','2','2','2' moving onto '2','2','1','2', the twin ends as '1','2','1','2'. A value other
    // than '1' changes nothing, and the twin keeps its own address.
    executa(t, QStringLiteral("delete from lmorv032") + QString::fromLatin1(kIdentificaServico), chave);
    executa(t,
            QStringLiteral("update lmorv032 set"
                           "  d_amb = case when ? = '1' then '1' else d_amb end,"
                           "  d_ambpuv = case when ? = '1' then '1' else d_ambpuv end,"
                           "  d_hosp = case when ? = '1' then '1' else d_hosp end,"
                           "  d_hosppuv = case when ? = '1' then '1' else d_hosppuv end") +
                QString::fromLatin1(kIdentificaServico),
            l.mid(6, 4) + alvo.first());
    return true;
}

// moveServico reads these ten columns by index, so their order is fixed.
const char* const kLinhaServico =
    "select unidade_id, codservico, cod_class, cod_caract, cnpjcpf, cod_endcompl,"
    "       d_amb, d_ambpuv, d_hosp, d_hosppuv from lmorv032";

// Every row of one service pair moves to another (merging into twins).
void reescreveServico(db::Transaction& t, const QString& rotulo, const char* deServ, const char* deClasse,
                      const char* paraServ, const char* paraClasse)
{
    qint64 fundidas = 0;
    const Linhas linhas =
        seleciona(t, QString::fromLatin1(kLinhaServico) + " where codservico = ? and cod_class = ? order by unidade_id",
                  {deServ, deClasse});
    // The list was read before the first move. Two old rows that differ only in address end as
    // one: the first is updated, then the second finds it and merges.
    for (const Linha& l : linhas)
        fundidas += moveServico(t, l, paraServ, paraClasse) ? 1 : 0;
    registraExcluidas(rotulo, QStringLiteral("LMORV032"), fundidas,
                      QStringLiteral("fundidas com o serviço %1/%2").arg(paraServ, paraClasse));
}

// The complementary address a service row gets when it has none: "999"
// for a third party's service, "0" for the establishment's own.
db::Value enderecoComplementarPadrao(const db::Value& caracteristica)
{
    return caracteristica.toString() == QLatin1String("2") ? "999" : "0";
}

// Adds service rows (unidade_id, codservico, cod_class, cod_caract,
// cnpjcpf, d_amb, d_ambpuv, d_hosp, d_hosppuv, usuario) unless the
// establishment already has one that `existe` finds (its parameters: the
// row's first `colunasExiste` columns). A row that would duplicate a key is
// never added: the one in place stays.
void insereServicos(db::Transaction& t, const Linhas& linhas, const QString& existe, int colunasExiste = 5)
{
    // The check sees the inserts made earlier in this transaction, so a repeat within the list is
    // skipped as well.
    for (const Linha& l : linhas) {
        // colunasExiste must equal the number of placeholders in existe: 5 for kMesmaLinhaServico,
        // 3 or 2 where a looser match already blocks the insert.
        if (db::Query::scalar(t, existe, l.mid(0, colunasExiste)).toInt64() > 0)
            continue;
        // Ten values from the row plus the date and the address fill the twelve placeholders.
        // Position 3 is the characteristic, which decides the address.
        executa(t,
                QStringLiteral("insert into lmorv032 (unidade_id, codservico, cod_class, cod_caract, cnpjcpf,"
                               " d_amb, d_ambpuv, d_hosp, d_hosppuv, usuario, statusmov, data_atu, cod_endcompl)"
                               " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '1', ?, ?)"),
                l + Linha{hoje(), enderecoComplementarPadrao(l.at(3))});
    }
}

// The same service row (five identifying columns) exists.
const QString kMesmaLinhaServico = QStringLiteral(
    "select count(*) from lmorv032 where unidade_id = ? and codservico = ? and cod_class = ?"
    "   and cod_caract is not distinct from ? and cnpjcpf is not distinct from ?");

}  // namespace

bool AtualizaEnderecoComplementar(TdmMain& dm)
{
    return manutencao::executaReparo(dm, QStringLiteral("uAtualizaBases 594 "), [](db::Transaction& t) {
        // "is distinct from" also matches a NULL characteristic, which <> would pass over.
        // Addresses already filled in are overwritten, unlike in AtualizaCodEndCompl.
        executa(t, QStringLiteral("update lmorv032 set cod_endcompl = '0' where cod_caract is distinct from '2'"));
    });
}

bool AtualizaIndicadoresServico(TdmMain& dm)
{
    return manutencao::executaReparo(dm, QStringLiteral("uAtualizaBases 974 "), [](db::Transaction& t) {
        // One update per column, so a row with one odd value keeps its other three. A '0' becomes
        // '2', but a NULL stays NULL, because "not in" yields unknown for it.
        for (const char* coluna : {"d_ambpuv", "d_hosppuv", "d_amb", "d_hosp"})
            executa(t, QStringLiteral("update lmorv032 set %1 = '2' where %1 not in ('1', '2')").arg(coluna));
    });
}

bool ExcluiServico138(TdmMain& dm)
{
    const QString rotulo = QStringLiteral("uAtualizaBases 1035 ");
    return manutencao::executaReparo(dm, rotulo, [&](db::Transaction& t) {
        for (const char* tabela : {"lmorv032", "lmorv067"})
            excluiRegistrando(t, rotulo, QString::fromLatin1(tabela).toUpper(), QStringLiteral("serviço 138 extinto"),
                              QStringLiteral("delete from %1 where codservico = '138'").arg(tabela));
    });
}

// The join drops mapping rows whose establishment is not in lmorv004. Since kMesmaLinhaServico
// compares the document too, an establishment holding the same service under another document
// still receives the 'NAO INFORMADO' row.
bool IncluiServico155(TdmMain& dm)
{
    return manutencao::executaReparo(dm, QStringLiteral("uAtualizaBases 1095 "), [](db::Transaction& t) {
        insereServicos(
            t,
            seleciona(t, QStringLiteral("select m.unidade_id, m.codservico, m.cod_class, '1', 'NAO INFORMADO',"
                                        "       '2', '1', '2', '1', 'MORV'"
                                        "  from depara_2300 m join lmorv004 e on e.unidade_id = m.unidade_id")),
            kMesmaLinhaServico);
    });
}

// Goes row by row because an establishment may already hold 151/001; its 121/005 row is then
// merged and the indicators set to '1' survive.
bool DeParaServico121(TdmMain& dm)
{
    const QString rotulo = QStringLiteral("uAtualizaBases 392 ");
    return manutencao::executaReparo(dm, rotulo, [&](db::Transaction& t) {
        reescreveServico(t, rotulo, "121", "005", "151", "001");
    });
}

namespace {
// The service rows of the mapping tables shaped like DEPARA_2220.
QString linhasDeParaServico(const char* tabela, const char* servico, const char* classe)
{
    // Yields the ten columns insereServicos expects, in its order. Table name and codes are pasted
    // into the text, so they must be constants, as both callers pass. A user name of blanks trims
    // to '', turns NULL and ends as 'MORV'.
    return QStringLiteral(
               "select m.co_unidade, '%2', '%3', m.tp_caracteristica, m.co_cnpjcpf,"
               "       m.co_ambulatorial, m.co_ambulatorial_puv, m.co_hospitalar, m.co_hospitalar_puv,"
               "       coalesce(nullif(trim(m.co_usuario), ''), 'MORV')"
               "  from %1 m join lmorv004 e on e.unidade_id = m.co_unidade")
        .arg(QLatin1String(tabela), QLatin1String(servico), QLatin1String(classe));
}
}  // namespace

bool DeParaServicoExcluido2200(TdmMain& dm)
{
    return manutencao::executaReparo(dm, QStringLiteral("uAtualizaBases 461 "), [](db::Transaction& t) {
        insereServicos(t, seleciona(t, linhasDeParaServico("depara_2220", "151", "002")), kMesmaLinhaServico);
    });
}

bool DeParaServicoClassificacao(TdmMain& dm)
{
    const QString rotulo = QStringLiteral("uAtualizaBases 791 ");
    return manutencao::executaReparo(dm, rotulo, [&](db::Transaction& t) {
        // Pairs mapped to '999' must go first; left in place, they would be moved by the loop
        // below to a service called 999.
        excluiRegistrando(
            t, rotulo, QStringLiteral("LMORV032"), QStringLiteral("serviço/classificação extintos"),
            QStringLiteral("delete from lmorv032 s where exists (select 1 from depara_2200 m"
                           "  where m.depara = s.codservico || '/' || s.cod_class and m.cod_serv = '999')"));
        // Every row is looked up once, as it was before the mapping: a row
        // moved to a pair that is itself mapped is not moved again.
        const Linhas linhas = seleciona(
            t, QStringLiteral(
                   "select s.unidade_id, s.codservico, s.cod_class, s.cod_caract, s.cnpjcpf, s.cod_endcompl,"
                   "       s.d_amb, s.d_ambpuv, s.d_hosp, s.d_hosppuv,"
                   "       (select first 1 m.cod_serv || '/' || m.cod_class from depara_2200 m"
                   "         where m.depara = s.codservico || '/' || s.cod_class)"
                   "  from lmorv032 s"
                   " where exists (select 1 from depara_2200 m where m.depara = s.codservico || '/' || s.cod_class)"
                   " order by s.unidade_id, s.codservico, s.cod_class"));
        qint64 fundidas = 0;
        for (const Linha& l : linhas) {
            // Column 10 holds the new pair as one text, such as '151/001'. Text that does not
            // split into exactly two parts leaves the row with its old codes.
            const QStringList para = l.at(10).toString().split('/');
            if (para.size() != 2)
                continue;
            fundidas += moveServico(t, l.mid(0, 10), para.at(0), para.at(1)) ? 1 : 0;
        }
        registraExcluidas(rotulo, QStringLiteral("LMORV032"), fundidas, QStringLiteral("fundidas com o serviço novo"));
    });
}

// Runs ahead of DeParaServicoClassificacao in the sequence, so it reads the service codes before
// that routine rewrites them. An establishment that matches both filters ends as type 70, because
// the second pass overwrites the first.
bool DeParaServicoTipoEstabelecimento(TdmMain& dm)
{
    const QString rotulo = QStringLiteral("uAtualizaBases - DeParaServicoTipoEstabelecimento - ");
    return manutencao::executaReparo(dm, rotulo, [&](db::Transaction& t) {
        const char* const com067 = "select s.unidade_id from lmorv032 s where s.codservico = '067'";
        const char* const com014 =
            "select s.unidade_id from lmorv032 s where s.codservico = '014' and s.cod_class between '001' and '005'";
        for (const auto& [filtro, tipo] : {std::pair{com067, "67"}, std::pair{com014, "70"}}) {
            executa(t, QStringLiteral("update lmorv004 set tp_unid_id = ? where unidade_id in (%1)").arg(filtro),
                    {tipo});
            excluiRegistrando(t, rotulo, QStringLiteral("LMORV052"), QStringLiteral("subtipos do tipo anterior"),
                              QStringLiteral("delete from lmorv052 where unidade_id in (%1)").arg(filtro));
        }
        // A subtype is written only where the classes agree, so min returns the single value there
        // is: rows 003 and 003 give subtype '003', rows 001 and 003 give none.
        executa(t,
                QStringLiteral("insert into lmorv052 (unidade_id, tp_unid_id, cd_subtipo, data_atu, usuario)"
                               " select s.unidade_id, '70', min(s.cod_class), ?, 'MORV' from lmorv032 s"
                               "  where s.codservico = '014' and s.cod_class between '001' and '005'"
                               "  group by s.unidade_id having count(distinct s.cod_class) = 1"),
                {hoje()});
    });
}

bool DeParaServicosExcluidos(TdmMain& dm)
{
    return manutencao::executaReparo(dm, QStringLiteral("uAtualizaBases 1477 "), [](db::Transaction& t) {
        // Two columns decide here: a row of the new service in whatever classification keeps the
        // '000' row out.
        insereServicos(
            t,
            seleciona(t, QStringLiteral("select m.co_unidade, m.serviconovo, '000', '1', 'NAO INFORMADO',"
                                        "       '2', '2', '2', '2', 'MORV'"
                                        "  from depara_2202a m join lmorv004 e on e.unidade_id = m.co_unidade")),
            QStringLiteral("select count(*) from lmorv032 where unidade_id = ? and codservico = ?"), 2);
    });
}

bool DeParaServicos015Excluidos(TdmMain& dm)
{
    return manutencao::executaReparo(dm, QStringLiteral("uAtualizaBases 1555 "), [](db::Transaction& t) {
        // Three columns decide: an establishment with 132/003 under another characteristic or
        // document gets no second row, and of several mapping rows for it only the first is added.
        insereServicos(t, seleciona(t, linhasDeParaServico("depara_2202b", "132", "003")),
                       QStringLiteral("select count(*) from lmorv032 where unidade_id = ? and codservico = ?"
                                      "   and cod_class = ?"),
                       3);
    });
}

bool DeParaServico121Classe012(TdmMain& dm)
{
    const QString rotulo = QStringLiteral("uAtualizaBases 1847 ");
    return manutencao::executaReparo(dm, rotulo, [&](db::Transaction& t) {
        // This must precede the update: the other way round, the delete would also take the rows
        // just renamed from 012 to 011.
        excluiRegistrando(t, rotulo, QStringLiteral("LMORV032"), QStringLiteral("serviço 121/011 extinto"),
                          QStringLiteral("delete from lmorv032 where codservico = '121' and cod_class = '011'"));
        executa(t,
                QStringLiteral("update lmorv032 set cod_class = '011' where codservico = '121' and cod_class = '012'"));
    });
}

bool DeParaServico137(TdmMain& dm)
{
    const QString rotulo = QStringLiteral("uAtualizaBases 1920 ");
    return manutencao::executaReparo(dm, rotulo, [&](db::Transaction& t) {
        // The twin stays as it is; unlike moveServico, this path does not carry indicators over.
        // Deleting first keeps the update from putting a second 122/007 beside it.
        excluiRegistrando(t, rotulo, QStringLiteral("LMORV032"),
                          QStringLiteral("serviço 137/001 já presente como 122/007"),
                          QStringLiteral("delete from lmorv032 s where s.codservico = '137' and s.cod_class = '001'"
                                         "   and exists (select 1 from lmorv032 n where n.unidade_id = s.unidade_id"
                                         "     and n.codservico = '122' and n.cod_class = '007'"
                                         "     and n.cod_caract is not distinct from s.cod_caract"
                                         "     and n.cnpjcpf is not distinct from s.cnpjcpf)"));
        executa(t, QStringLiteral("update lmorv032 set codservico = '122', cod_class = '007'"
                                  " where codservico = '137' and cod_class = '001'"));
    });
}

bool AtualizaCodEndCompl(TdmMain& dm)
{
    return manutencao::executaReparo(dm, QStringLiteral("uAtualizaBases 1961 "), [](db::Transaction& t) {
        // The coalesce and trim treat NULL, empty and blank addresses alike, and a filled address
        // is kept. The two updates split on the characteristic, with NULL going to '0'.
        executa(t, QStringLiteral("update lmorv032 set cod_endcompl = '0'"
                                  " where coalesce(trim(cod_endcompl), '') = '' and cod_caract is distinct from '2'"));
        executa(t, QStringLiteral("update lmorv032 set cod_endcompl = '999'"
                                  " where coalesce(trim(cod_endcompl), '') = '' and cod_caract = '2'"));
    });
}

bool DeParaServico130(TdmMain& dm)
{
    const QString rotulo = QStringLiteral("uAtualizaBases 10940 ");
    return manutencao::executaReparo(dm, rotulo, [&](db::Transaction& t) {
        reescreveServico(t, rotulo, "130", "002", "169", "002");
        // A contract that already holds 169/002 keeps that row; its 130/002
        // twin would duplicate the key.
        excluiRegistrando(t, rotulo, QStringLiteral("LMORV067"),
                          QStringLiteral("serviço 130/002 já presente como 169/002"),
                          QStringLiteral("delete from lmorv067 c where c.codservico = '130' and c.cod_class = '002'"
                                         "   and exists (select 1 from lmorv067 n where n.unidade_id = c.unidade_id"
                                         "     and n.seq_contrato = c.seq_contrato and n.codservico = '169'"
                                         "     and n.cod_class = '002')"));
        // The class is 002 on both sides, so just the service code changes.
        executa(
            t, QStringLiteral("update lmorv067 set codservico = '169' where codservico = '130' and cod_class = '002'"));
    });
}

// Collapses subtypes 004 and 005 of type 73 into 003, keeping the lowest present: 003 with 004 and
// 005 leaves 003; 004 with 005 leaves 004, which is then renamed; a lone 005 is renamed.
bool DePara_TipoEstab73_SubTipos004e005_TipoEstab73_SubTipo003(TdmMain& dm)
{
    const QString rotulo =
        QStringLiteral("uAtualizaBases - DePara_TipoEstab73_SubTipos004e005_TipoEstab73_SubTipo003 - 001 ");
    return manutencao::executaReparo(dm, rotulo, [&](db::Transaction& t) {
        // One subtype "003" per establishment: the rows that would repeat it go.
        excluiRegistrando(
            t, rotulo, QStringLiteral("LMORV052"), QStringLiteral("subtipo 003 já presente"),
            QStringLiteral("delete from lmorv052 a where a.tp_unid_id = '73' and a.cd_subtipo in ('004', '005')"
                           "   and exists (select 1 from lmorv052 b where b.unidade_id = a.unidade_id"
                           "     and b.tp_unid_id = '73' and (b.cd_subtipo = '003'"
                           "       or (b.cd_subtipo in ('004', '005') and b.cd_subtipo < a.cd_subtipo)))"));
        executa(t, QStringLiteral("update lmorv052 set cd_subtipo = '003'"
                                  " where tp_unid_id = '73' and cd_subtipo in ('004', '005')"));
    });
}

}  // namespace migracao
