/*
 * Wraps the consistency library so that neither an exception nor a failed run gets past this
 * layer. The two record checks turn the library's three-way result into a yes or no through
 * resultado, and a caught exception takes the same path as Falhou.
 */
#include "frontend/chamadas_consiste.h"

#include "consistency/consiste.h"
#include "platform/ui/mensagem.h"

#include <QApplication>

namespace {

// A run that broke off inside the library: the user is told to restart
// and the record stays not approved.
bool resultado(consiste::Resultado r, const QString& mensagemFalha)
{
    // Only a broken-off run is announced here; other results that are not Limpo return false
    // without a message.
    if (r == consiste::Resultado::Falhou)
        ui::Mensagem(ui::kindPare, mensagemFalha, QApplication::activeWindow());
    return r == consiste::Resultado::Limpo;
}

}  // namespace

bool ChamaConsisteEstabIndiv(const TEstabelecimento& estabelecimento)
{
    // The library receives this local copy, not the caller's object.
    const TEstabelecimento copia = estabelecimento;
    try {
        return resultado(ConsisteEstabIndivDll(copia), "Por Favor Reinicie o KUVE");
    } catch (...) {
        return resultado(consiste::Resultado::Falhou, "Por Favor Reinicie o KUVE");
    }
}

bool ChamaConsisteProfIndiv(const TProfissional& profissional)
{
    const TProfissional copia = profissional;
    try {
        return resultado(ConsisteProfIndivDll(copia), "Erro 3 Controle Interno");
    } catch (...) {
        return resultado(consiste::Resultado::Falhou, "Erro 3 Controle Interno");
    }
}

void ChamaAbreFormConsist()
{
    try {
        AbreFormConsist();
    } catch (...) {
        ui::Mensagem(ui::kindPare, "Reinicie o Sistema KUVE ", QApplication::activeWindow());
    }
}
