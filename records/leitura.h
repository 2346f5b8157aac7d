#pragma once
// Small helpers the register readers share.
#include <QString>
#include <QStringView>

namespace records {

// "code-description" as the readers compose a description beside a code;
// the cooperatives, the residences and the occupations of the mental-health
// records use a spaced hyphen (" - ").
inline QString codigoDescricao(const QString& codigo, const QString& descricao, QStringView hifen = u"-")
{
    QString s = codigo;
    s += hifen;
    s += descricao;
    return s;
}

// Counts the loads in progress while it lives, so the lookups they call
// leave failures to the load (which reports them once).
class CargaEmCurso {
public:
    explicit CargaEmCurso(int& cargas) : m_cargas(cargas) { ++m_cargas; }
    ~CargaEmCurso() { --m_cargas; }
    CargaEmCurso(const CargaEmCurso&) = delete;
    CargaEmCurso& operator=(const CargaEmCurso&) = delete;

private:
    int& m_cargas;
};

}  // namespace records
