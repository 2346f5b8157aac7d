#pragma once
// How a warning rule set meets a lookup that cannot run. Each rule says
// which of three things happens: the rule set ends with what it found
// (ouTermina), the lookup counts as finding nothing (ouVazio), or the error
// leaves the rule set for its caller (ouLevanta). The first two show a
// message first: the rule's text followed by the statement.
#include "consistency/consultas_advertencia.h"
#include "consistency/interface_usuario.h"
#include "platform/db/db_error.h"

namespace consiste
{

// Thrown inside a rule set to end it; the rule set catches it and returns
// the warnings found so far.
struct FimDasAdvertencias {
};

template <typename F>
auto ouTermina(ConsultasAdvertencia& c, const QString& mensagem, F&& f, bool comSql = true)
{
    try {
        return f();
    } catch (const db::DbError&) {
        mensagemSimples(comSql ? mensagem + c.ultimoSql() : mensagem);
        throw FimDasAdvertencias{};
    }
}

template <typename F>
bool ouVazio(ConsultasAdvertencia& c, const QString& mensagem, F&& f, bool comSql = true)
{
    try {
        return f();
    } catch (const db::DbError&) {
        mensagemSimples(comSql ? mensagem + c.ultimoSql() : mensagem);
        return false;
    }
}

template <typename F>
auto ouLevanta(ConsultasAdvertencia& c, F&& f)
{
    try {
        return f();
    } catch (const db::DbError&) {
        mensagemSimples(c.ultimoSql());
        throw;
    }
}

}  // namespace consiste
