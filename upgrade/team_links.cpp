#include "upgrade/team_links.h"

#include "foundation/desativacao.h"
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "foundation/user_messages.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"

namespace {

// Each rule selects the finding's establishment, the member (empty for
// 0501) and the team whose key and name the finding carries. Empty means
// empty or NULL; keys are joined column by column. %1 stands for "the
// establishment of alias `ativo` is active", %2 for "the one of alias
// `desativado` is deactivated".
const char* const kRegra0500 =
    "select a.unidade_id as unidade, a.prof_id as prof, c.cod_mun, c.cod_area, c.seq_equipe, c.nm_referencia"
    "  from lmorv038 a"
    "  join lmorv004 b on b.unidade_id = a.unidade_id"
    "  join lmorv037 c on c.cod_mun = a.cod_mun and c.cod_area = a.cod_area and c.seq_equipe = a.seq_equipe"
    " where a.cod_cbo = '223293' and a.fl_equipeminima = '1' and a.dt_desligamento is null"
    "   and coalesce(a.kuve_outraequipe, '') <> ''"
    "   and %1 and b.statusmov in ('2', '3')"
    "   and c.dt_desativacao is null and c.statusmov in ('2', '3')"
    "   and not exists (select 1 from lmorv037 oe"
    "                     join lmorv004 oest on oest.unidade_id = oe.unidade_id"
    "                     join lmorv038 om on om.cod_mun = oe.cod_mun and om.cod_area = oe.cod_area"
    "                                     and om.seq_equipe = oe.seq_equipe"
    "                    where oest.kuve = a.kuve_outraequipe and oest.statusmov in ('2', '3')"
    "                      and oe.statusmov in ('2', '3')"
    "                      and om.prof_id = a.prof_id and om.fl_equipeminima = '1')"
    " order by a.unidade_id, c.cod_mun, c.cod_area, c.seq_equipe, a.prof_id";

const char* const kRegra0501 =
    "select a.unidade_id as unidade, '' as prof, a.cod_mun, a.cod_area, a.seq_equipe, kirt.nm_referencia"
    "  from lmorv059 a"
    "  join lmorv037 kirt on kirt.cod_mun = a.cod_mun and kirt.cod_area = a.cod_area"
    "                    and kirt.seq_equipe = a.seq_equipe"
    "  join lmorv004 est_kirt on est_kirt.unidade_id = a.unidade_id"
    "  join lmorv037 c on c.cod_mun = a.cod_mun_wib and c.cod_area = a.cod_area_wib"
    "                 and c.seq_equipe = a.seq_equipe_wib"
    "  join lmorv004 b on b.unidade_id = c.unidade_id"
    " where kirt.dt_desativacao is null and %1"
    "   and (est_kirt.statusmov in ('2', '3') or kirt.statusmov in ('2', '3'))"
    "   and (%2 or b.statusmov = '1' or c.statusmov = '1'"
    "        or c.dt_desativacao is not null)"
    " order by a.unidade_id, a.cod_mun, a.cod_area, a.seq_equipe, a.cod_mun_wib, a.cod_area_wib, a.seq_equipe_wib";

const char* const kRegra0502 =
    "select est_ch.unidade_id as unidade, a.prof_id as prof, eq_ch.cod_mun, eq_ch.cod_area, eq_ch.seq_equipe,"
    "       eq_ch.nm_referencia"
    "  from lmorv043 a"
    "  join lmorv038 prof on prof.prof_id = a.prof_id and prof.cod_mun = a.cod_mun"
    "                    and prof.cod_area = a.cod_area and prof.seq_equipe = a.seq_equipe"
    "  join lmorv037 eq_ch on eq_ch.cod_mun = a.cod_mun and eq_ch.cod_area = a.cod_area"
    "                     and eq_ch.seq_equipe = a.seq_equipe"
    "  join lmorv004 est_ch on est_ch.unidade_id = eq_ch.unidade_id"
    "  join lmorv004 b on b.kuve = a.kuve_chdifer"
    " where coalesce(a.kuve_chdifer, '') <> '' and prof.fl_equipeminima = '1'"
    "   and eq_ch.dt_desativacao is null and %1"
    "   and (est_ch.statusmov in ('2', '3') or eq_ch.statusmov in ('2', '3'))"
    "   and (%2 or b.statusmov = '1')"
    " order by est_ch.unidade_id, a.cod_mun, a.cod_area, a.seq_equipe, a.prof_id, a.tp_chdifer, a.seq_chdifer,"
    "          b.unidade_id";

struct Regra {
    const char* codigo;
    const char* sql;
    const char16_t* ativo;
    const char16_t* desativado;  // null: the rule has no %2

    QString texto() const
    {
        const QString s = QString::fromLatin1(sql).arg(desativacao::sqlAtivo(ativo));
        return desativado ? s.arg(desativacao::sqlDesativado(desativado)) : s;
    }
};
const Regra kRegras[] = {{"0500", kRegra0500, u"b", nullptr},
                         {"0501", kRegra0501, u"est_kirt", u"b"},
                         {"0502", kRegra0502, u"est_ch", u"b"}};

const char* const kMarcaEquipes = "update lmorv037 set statusmov = '1' where unidade_id = ?";
const char* const kExisteOcorrencia =
    "select count(*) from trmorv02"
    " where unidade_id = ? and nome_mod = ? and campo = ? and status = ? and ocorrencia = ?"
    "   and identifica = ? and unidade_no = ?";
const char* const kInsereOcorrencia =
    "insert into trmorv02 (unidade_id, nome_mod, campo, status, ocorrencia, identifica, unidade_no)"
    " values (?, ?, ?, ?, ?, ?, ?)";

// A statement of the check that failed: its text for the user, the error
// for the log.
void relataFalha(const QString& rotulo, const QString& sql, const db::DbError& e)
{
    userMessages().mensagemSimples(sql);
    GravaLogErro(rotulo + e.message());
}

}  // namespace

bool GravaOcorrenciaEquipe(TdmMain& dm, const TTRMORV02& o)
{
    const QList<db::Value> linha = {o.unidade_id, o.nome_mod, o.campo,       o.status,
                                    o.ocorrencia, o.identifica.left(60), o.unidade_no};
    bool ok = true;
    QString sql = QString::fromLatin1(kMarcaEquipes);
    try {
        db::Query::exec(dm.TransacaoEscrita(), sql, {o.unidade_id});
    } catch (const db::DbError& e) {
        relataFalha(QStringLiteral("uDmMain - GravaOcorrenciaEquipe - 001 - "), sql, e);
        ok = false;
    }
    try {
        // The findings table has no key: a second run must not pile up a
        // copy of a finding it already holds.
        sql = QString::fromLatin1(kExisteOcorrencia);
        if (db::Query::scalar(dm.TransacaoEscrita(), sql, linha).toInt64() == 0) {
            sql = QString::fromLatin1(kInsereOcorrencia);
            db::Query::exec(dm.TransacaoEscrita(), sql, linha);
        }
    } catch (const db::DbError& e) {
        relataFalha(QStringLiteral("uDmMain - GravaOcorrenciaEquipe - 002 - "), sql, e);
        ok = false;
    }
    return ok;
}

bool ConsisteEquipes(TdmMain& dm, TArraytrmorv02& criticas)
{
    criticas.tem_criticas = false;
    if (dm.RetornaUsuario().trimmed().isEmpty())
        dm.SetaUsuarioAtual(QStringLiteral("TOLV"));

    QString usuario;
    if (!dm.IniciaTransacao(usuario)) {
        GravaLogErro(QStringLiteral("uDmMain - ConsisteEquipes - 001 - ") + dm.UltimoErroTransacao());
        return false;
    }
    // A read transaction the check starts is stopped again at its end, so
    // none stays open behind it.
    const bool leituraAtiva = dm.TransacaoLeitura().active();
    bool ok = true;
    for (const Regra& regra : kRegras) {
        const QString sql = regra.texto();
        try {
            db::Query q(dm.TransacaoLeitura());
            q.prepare(sql);
            q.execute();
            while (q.next()) {
                TTRMORV02 o;
                o.unidade_id = q.value("unidade").toString();
                o.nome_mod = QStringLiteral("MOD_BAS");
                o.campo = QStringLiteral("Equipe");
                o.status = q.value("cod_mun").toString() + q.value("cod_area").toString() +
                           q.value("seq_equipe").toString();
                o.ocorrencia = QString::fromLatin1(regra.codigo);
                o.identifica = q.value("nm_referencia").toString();
                o.unidade_no = q.value("prof").toString();
                criticas.criticas.append(o);
                criticas.tem_criticas = true;
                GravaOcorrenciaEquipe(dm, o);
            }
        } catch (const db::DbError& e) {
            relataFalha(QStringLiteral("uDmMain - ConsisteEquipes - 002 - "), sql, e);
            ok = false;
            break;
        }
    }
    // What was stored before a failure is kept.
    try {
        dm.FinalizaTransacao(true);
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uDmMain - ConsisteEquipes - 003 - ") + e.message());
        ok = false;
    }
    if (!leituraAtiva)
        dm.TransacaoConsulta(false);
    return ok;
}
