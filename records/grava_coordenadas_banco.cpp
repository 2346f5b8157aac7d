// TDmCadastros: coordinates of an establishment, the has-data tests of the
// one-row blocks, and the bank table.
#include "records/dm_cadastros.h"

#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "foundation/text_functions.h"
#include "history/write_scope.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"

#include <QDate>

namespace {

// True when a text field from `primeiro` to `ultimo` (record order) holds
// more than blanks.
template <class T>
bool temDados(const T& bloco, const char* primeiro, const char* ultimo)
{
    const fields::Table& t = fields::tableOf<T>();
    const int de = t.find(primeiro)->position;
    const int ate = t.find(ultimo)->position;
    for (int i = de; i <= ate; ++i)
        if (!t.at(i).text(static_cast<const void*>(&bloco)).trimmed().isEmpty())
            return true;
    return false;
}

}  // namespace

// The water-treatment fields do not count: they follow cpf_direto.
bool TDmCadastros::TemDadosDialise(const TDialise& bloco)
{
    return temDados(bloco, "nsalahbag", "cpf_direto");
}

bool TDmCadastros::TemDadosHemoterapia(const THemoterapia& bloco)
{
    return temDados(bloco, "nsrecepcad", "cpfmrcapac");
}

bool TDmCadastros::TemDadosQuimioterapia(const TQuimioterapia& bloco)
{
    return temDados(bloco, "nsalarsimu", "nm_mronc");
}

bool TDmCadastros::GravaCoordenadas(const QString& unidadeId, const QString& latitude, const QString& longitude,
                                    const QString& dtAtuGeo, const QString& noUsuarioGeo)
{
    WriteScope escopo(m_dm, false);
    if (!escopo.begun()) {
        GravaLogErro("uDmCadastros 1037 " + escopo.beginError());
        return false;
    }
    bool ok = true;
    try {
        const QDate data = QDate::fromString(dtAtuGeo.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!dtAtuGeo.trimmed().isEmpty() && !data.isValid())
            throw db::DbError("Data inválida em DT_ATU_GEO: \"" + dtAtuGeo + "\"");
        db::Query::exec(m_dm.ibtUpdates(),
                        "update lmorv004 set nu_latitude = ?, nu_longitude = ?, dt_atu_geo = ?, no_usuario_geo = ?"
                        " where unidade_id = ?",
                        {latitude, longitude, data, noUsuarioGeo, unidadeId});
    } catch (const db::DbError& e) {
        GravaLogErro("uDmCadastros 1037 " + e.message());
        ok = false;
    }
    return escopo.finish(ok, QStringLiteral("uDmCadastros 1037 "));
}

bool TDmCadastros::GravaBanco(int operacao, const TBanco& banco, bool emTransacao)
{
    WriteScope escopo(m_dm, emTransacao);
    if (!escopo.begun()) {
        GravaLogErro("uDmCadastros 0030 " + escopo.beginError());
        return false;
    }
    bool ok = true;
    try {
        db::Transaction& t = m_dm.ibtUpdates();
        const QString descricao = RemoveAcentos(banco.descricao, 0);
        const auto data = [&] {
            const QDate d = QDate::fromString(banco.data_atu.trimmed(), QStringLiteral("dd/MM/yyyy"));
            if (!d.isValid())
                throw db::DbError("Data inválida em DATA_ATU: \"" + banco.data_atu + "\"");
            return d;
        };
        switch (operacao) {
        case kInclui:
            db::Query::exec(t, "insert into lmorv023 (cod_banco, descricao, data_atu) values (?, ?, ?)",
                            {banco.cod_banco, descricao, data()});
            break;
        case kAltera:
            db::Query::exec(t, "update lmorv023 set descricao = ?, data_atu = ? where cod_banco = ?",
                            {descricao, data(), banco.cod_banco});
            break;
        case kExclui:
            db::Query::exec(t, "delete from lmorv023 where cod_banco = ?", {banco.cod_banco});
            break;
        default:
            throw db::DbError(QStringLiteral("Operação desconhecida: %1").arg(operacao));
        }
    } catch (const db::DbError& e) {
        GravaLogErro("uDmCadastros 0030 " + e.message());
        ok = false;
    }
    return escopo.finish(ok, QStringLiteral("uDmCadastros 0030 "));
}
