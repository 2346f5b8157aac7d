#pragma once
// The data modules of one library call. Every entry builds a Contexto, runs
// its work through it and frees it before it returns: the library's
// connections are its own, never the program's. Besides the core and query
// modules it holds the library's two transactions on the main database:
// the consistency update transaction (every write of the library) and the
// consistency read transaction (the lookups of the rules and the walks of
// the runs, which the query module's restarts of its own read transaction
// must not close).
#include "foundation/types/gestor.h"

#include <QString>
#include <memory>

class TdmMain;
class TdmConsultas;
namespace db {
class Transaction;
}

namespace consiste {

class TdmConsist;

class Contexto {
public:
    Contexto();
    ~Contexto();
    Contexto(const Contexto&) = delete;
    Contexto& operator=(const Contexto&) = delete;

    // Creates and connects the core module (clearing this workstation's
    // LOGCONSIST row, never its function locks), then the query module.
    // False when either failed; the failure is in the error log.
    bool conecta();

    TdmMain& dm() const { return *m_dm; }
    TdmConsultas& consultas() const { return *m_consultas; }
    TdmConsist& dados() const { return *m_dados; }
    db::Transaction& atualizacao() const { return *m_atualizacao; }
    db::Transaction& leitura() const { return *m_leitura; }
    // This workstation's id, as the core module took it at connection.
    QString estacao() const;
    // The manager record the query module loaded.
    TGestor gestor() const;
    // The run's establishments with bonds of a special occupation ("-id-id...").
    QString estabsCboEspecial() const { return m_estabsCboEspecial; }
    void setEstabsCboEspecial(const QString& texto) { m_estabsCboEspecial = texto; }

private:
    std::unique_ptr<TdmMain> m_dm;
    std::unique_ptr<TdmConsultas> m_consultas;
    std::unique_ptr<db::Transaction> m_atualizacao;
    std::unique_ptr<db::Transaction> m_leitura;
    std::unique_ptr<TdmConsist> m_dados;
    QString m_estabsCboEspecial;
};

}  // namespace consiste
