// TDmCadastros: the local id of a new establishment.
#include "records/dm_cadastros.h"

#include "foundation/dm_main.h"
#include "foundation/dm_simplificado.h"
#include "foundation/error_log.h"
#include "foundation/system_functions.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace {

constexpr int kTamanhoId = 31;

// Digits of `s` without its leading zeros.
QString semZerosAEsquerda(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == QLatin1Char('0'))
        ++i;
    return s.mid(i);
}

bool soDigitos(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar ch : s)
        if (!ch.isDigit())
            return false;
    return true;
}

// The sequence of a natural person's local id (zeros, the CPF, the
// sequence), or 0 when the id is not one of that CPF.
qint64 sequenciaDoCpf(const QString& id, const QString& cpf)
{
    if (id.size() != kTamanhoId || !soDigitos(id))
        return 0;
    const QString numero = semZerosAEsquerda(id);
    const QString prefixo = semZerosAEsquerda(cpf);
    if (!numero.startsWith(prefixo))
        return 0;
    const QString resto = numero.mid(prefixo.size());
    if (resto.isEmpty() || resto.startsWith(QLatin1Char('0')) || resto.size() > 18)
        return 0;
    return resto.toLongLong();
}

bool existe(db::Transaction& t, const QString& id)
{
    return db::Query::scalar(t, "select count(*) from lmorv004 where unidade_id = ?", {id}).toInt64() > 0;
}

// The id of width 31 made of `texto` and the number `n`, zeros filling the
// rest before the text (a CPF's ids) or between the two (the workstation
// ids of the full edition); empty when they do not fit.
QString compoe(const QString& texto, qint64 n, bool zerosAntes)
{
    const QString numero = QString::number(n);
    const qsizetype largura = kTamanhoId - texto.size() - numero.size();
    if (largura < 0)
        return {};
    const QString zeros(largura, QLatin1Char('0'));
    return zerosAntes ? zeros + texto + numero : texto + zeros + numero;
}

}  // namespace

QString TDmCadastros::GeraUnidadeId()
{
    return GeraUnidadeId(m_simplificado.Estabelecimento());
}

// Ids are read in the save's transaction when one is running (it sees what
// the save wrote), else in the read transaction, left as it was found.
QString TDmCadastros::GeraUnidadeId(const TEstabelecimento& e)
{
    LeituraComoEncontrada leitura(m_dm);
    db::Transaction& t = m_dm.ibtUpdates().active() ? m_dm.ibtUpdates() : m_dm.ibtConsultas();
    try {
        if (!m_dm.Simplificado()) {
            const QString prefixo =
                db::Query::scalar(t, "select first 1 sigla_est from morvgest").toString() + NumeroSerieVolume("C");
            qint64 n = db::Query::scalar(t, "select count(*) from lmorv004").toInt64();
            QString id;
            do
                id = compoe(prefixo, ++n, false);
            while (!id.isEmpty() && existe(t, id));
            if (id.isEmpty())
                GravaLogErro("uDmCadastros - GeraUnidadeId - 001 - prefixo longo demais: " + prefixo);
            return id;
        }
        if (e.pfpj_ind == QLatin1String("3")) {
            // A legal entity's id is its CNPJ: a second establishment of one
            // CNPJ gets none, so that the stored one is never overwritten.
            const QString id = e.cnpj.trimmed().rightJustified(kTamanhoId, QLatin1Char('0'));
            if (existe(t, id)) {
                GravaLogErro("uDmCadastros - GeraUnidadeId - 002 - CNPJ já cadastrado: " + e.cnpj.trimmed());
                return {};
            }
            return id;
        }
        // A natural person: zeros, the CPF and the next sequence of that CPF,
        // read as a number (the tenth and later ids of one CPF included).
        const QString cpf = e.cpf.trimmed();
        qint64 maior = 0;
        db::Query q(t);
        q.prepare("select unidade_id from lmorv004 where cpf = ?");
        q.bind(0, e.cpf);
        q.execute();
        while (q.next())
            maior = std::max(maior, sequenciaDoCpf(q.value(0).toString().trimmed(), cpf));
        QString id;
        qint64 n = maior;
        do
            id = compoe(cpf, ++n, true);
        while (!id.isEmpty() && existe(t, id));
        if (id.isEmpty())
            GravaLogErro("uDmCadastros - GeraUnidadeId - 003 - CPF longo demais: " + cpf);
        return id;
    } catch (const db::DbError& err) {
        GravaLogErro("uDmCadastros - GeraUnidadeId - 004 - " + err.message());
        return {};
    }
}
