// TdmHistorico: the deleted-key journal's single-entry writer and the
// professional's entries.
#include "history/dm_historico.h"

#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "foundation/types/profissional.h"
#include "history/write_scope.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"

namespace {

constexpr int kChaves = 7;

// The core module's transaction routines act on the history database while
// this lives; they are switched back on every exit.
class ModoHistorico {
public:
    explicit ModoHistorico(TdmMain& dm) : m_dm(dm) { m_dm.SetaModoHistorico(true); }
    ~ModoHistorico() { m_dm.SetaModoHistorico(false); }
    ModoHistorico(const ModoHistorico&) = delete;
    ModoHistorico& operator=(const ModoHistorico&) = delete;

private:
    TdmMain& m_dm;
};

const QString kCondicao = QStringLiteral(
    " where no_tabela = ? and comp_chv1 = ? and comp_chv2 = ? and comp_chv3 = ?"
    " and comp_chv4 = ? and comp_chv5 = ? and comp_chv6 = ? and comp_chv7 = ?");

}  // namespace

TdmHistorico::TdmHistorico(TdmMain& dmMain) : m_dm(dmMain) {}

bool TdmHistorico::RegistraChaveExclusao(int tipo, const QString& tabela, const QStringList& chaves)
{
    if (tipo != kRetira && tipo != kRegistra)
        return true;
    if (!m_dm.ibDbHistorico().attached()) {
        GravaLogErro(QStringLiteral("uDmHistorico 673 base histórica não conectada: chave de %1 não registrada")
                         .arg(tabela));
        return true;
    }
    QList<db::Value> valores{tabela};
    for (int i = 0; i < kChaves; ++i)
        valores << db::Value(i < chaves.size() ? chaves.at(i) : QString());

    ModoHistorico modo(m_dm);
    WriteScope escrita(m_dm, false);
    if (!escrita.begun()) {
        GravaLogErro("uDmHistorico 673 " + escrita.beginError());
        return false;
    }
    bool ok = true;
    try {
        db::Transaction& t = m_dm.ibtHistoricoUpd();
        const bool existe =
            db::Query::scalar(t, "select count(*) from lmorv042" + kCondicao, valores).toInt64() > 0;
        if (tipo == kRegistra && !existe)
            db::Query::exec(t,
                            "insert into lmorv042 (no_tabela, comp_chv1, comp_chv2, comp_chv3, comp_chv4,"
                            " comp_chv5, comp_chv6, comp_chv7) values (?, ?, ?, ?, ?, ?, ?, ?)",
                            valores);
        else if (tipo == kRetira && existe)
            db::Query::exec(t, "delete from lmorv042" + kCondicao, valores);
    } catch (const db::DbError& e) {
        GravaLogErro("uDmHistorico 673 " + e.message());
        ok = false;
    }
    return escrita.finish(ok, QStringLiteral("uDmHistorico 673 "));
}

bool TdmHistorico::RegistraExclusaoProfissional(const TProfissional& profissional)
{
    bool ok = RegistraChaveExclusao(kRegistra, QStringLiteral("LMORV018"), {profissional.prof_id});
    for (const TVinculoProf& v : profissional.vinculos)
        ok = RegistraChaveExclusao(kRegistra, QStringLiteral("LMORV021"),
                                   {v.unidade_id, v.prof_id, v.cod_cbo, v.tp_puv_nao_puv, v.ind_vinc});
    return ok;
}

bool TdmHistorico::RegistraExclusaoEstabelecimento(const TEstabelecimento& estabelecimento)
{
    QList<ChaveExclusao> chaves;
    ChavesEstabelecimento(estabelecimento, chaves);
    for (const ChaveExclusao& c : chaves)
        RegistraChaveExclusao(kRegistra, c.tabela, c.chaves);
    return true;
}
