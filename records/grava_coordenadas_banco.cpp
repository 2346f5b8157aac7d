// TDmCadastros: coordinates of an establishment, the has-data tests of the
// one-row blocks, and the bank table.
#include "records/dm_cadastros.h"

#include "foundation/date_functions.h"
#include "foundation/dm_main.h"
#include "foundation/text_functions.h"
#include "history/write_scope.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"

#include <QDate>

namespace {

QDate dataObrigatoria(const QString& texto, const char* coluna)
{
    const QDate d = parseDate(texto.trimmed());
    if (!d.isValid())
        throw db::DbError(QStringLiteral("Data inválida em %1: \"%2\"").arg(QLatin1String(coluna), texto));
    return d;
}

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

// A "dd/mm/yyyy" text as a date; empty gives null, anything else fails.
db::Value dataOuNulo(const QString& texto, const char* coluna)
{
    if (texto.trimmed().isEmpty())
        return {};
    return dataObrigatoria(texto, coluna);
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
    return runWrite(m_dm, false, QStringLiteral("uDmCadastros 1037 "), [&](db::Transaction& t) {
        db::Query::exec(t,
                        "update lmorv004 set nu_latitude = ?, nu_longitude = ?, dt_atu_geo = ?, no_usuario_geo = ?"
                        " where unidade_id = ?",
                        {latitude, longitude, dataOuNulo(dtAtuGeo, "DT_ATU_GEO"), noUsuarioGeo, unidadeId});
    });
}

bool TDmCadastros::GravaBanco(int operacao, const TBanco& banco, bool emTransacao)
{
    return runWrite(m_dm, emTransacao, QStringLiteral("uDmCadastros 0030 "), [&](db::Transaction& t) {
        const QString descricao = RemoveAcentos(banco.descricao, 0);
        switch (operacao) {
        case kInclui:
            db::Query::exec(t, "insert into lmorv023 (cod_banco, descricao, data_atu) values (?, ?, ?)",
                            {banco.cod_banco, descricao, dataObrigatoria(banco.data_atu, "DATA_ATU")});
            break;
        case kAltera:
            db::Query::exec(t, "update lmorv023 set descricao = ?, data_atu = ? where cod_banco = ?",
                            {descricao, dataObrigatoria(banco.data_atu, "DATA_ATU"), banco.cod_banco});
            break;
        case kExclui:
            db::Query::exec(t, "delete from lmorv023 where cod_banco = ?", {banco.cod_banco});
            break;
        default:
            throw db::DbError(QStringLiteral("Operação desconhecida: %1").arg(operacao));
        }
    });
}
