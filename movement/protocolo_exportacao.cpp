/*
 * Keeps one process-wide pointer to the installed report and falls back to a static object whose
 * Salva fails with a message, so gerador() can return a reference before any installation.
 */
#include "movement/protocolo_exportacao.h"

namespace protocolo {

namespace {

class SemGerador : public Gerador {
public:
    bool Salva(const Dados&, const QString&, QString& erro) override
    {
        erro = QStringLiteral("Relatório de protocolo de exportação indisponível.");
        return false;
    }
};

SemGerador g_semGerador;
Gerador* g_instalado = nullptr;

}  // namespace

Gerador& gerador()
{
    return g_instalado ? *g_instalado : g_semGerador;
}

void instalaGerador(Gerador* g)
{
    g_instalado = g;
}

}  // namespace protocolo
