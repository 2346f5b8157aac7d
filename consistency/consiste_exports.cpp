// The library's exported entries. Only this file is compiled into
// libconsiste.so itself; everything else comes from static libraries whose
// symbols stay inside it, so the library's globals (messages, settings,
// cipher key, error log) are its own copies, not the program's.
#include "consistency/consiste.h"
#include "consistency/controle_advertencia.h"
#include "consistency/moldura.h"
#include "consistency/rules/regras_estabelecimento.h"
#include "foundation/user_messages.h"
#include "platform/ui/mensagem.h"

#include <QApplication>

namespace {

// The data modules' messages, shown by the library itself.
class MensagensBiblioteca : public UserMessages {
public:
    bool mensagem(int kind, const QString& text) override
    {
        return ui::Mensagem(kind, text, QApplication::activeWindow()) == ui::mrOk;
    }
    void mensagemSimples(const QString& text) override { ui::MensagemSimples(text, QApplication::activeWindow()); }
};

void preparaBiblioteca()
{
    static MensagensBiblioteca mensagens;
    installUserMessages(&mensagens);
}

// The establishment rule pass the library's runs are given: the whole pass,
// its teams and closing rules included.
consiste::RegrasEstabelecimento regrasDaBiblioteca()
{
    return consiste::regras::PassagemDaBiblioteca();
}

}  // namespace

consiste::Resultado ConsisteProfIndivDll(const TProfissional& profissional)
{
    preparaBiblioteca();
    return consiste::ConsisteProfIndiv(profissional);
}

consiste::Resultado ConsisteEstabIndivDll(const TEstabelecimento& estabelecimento)
{
    preparaBiblioteca();
    return consiste::ConsisteEstabIndiv(estabelecimento, regrasDaBiblioteca());
}

consiste::Resultado ConsisteEquipeDll(const TEquipe& equipe)
{
    preparaBiblioteca();
    return consiste::ConsisteEquipe(equipe, regrasDaBiblioteca());
}

consiste::Resultado AdverteEstabIndivDll(const TEstabelecimento& estabelecimento)
{
    preparaBiblioteca();
    return consiste::AdverteEstabIndiv(estabelecimento);
}

consiste::Resultado AdverteProfIndivDll(const TProfissional& profissional)
{
    preparaBiblioteca();
    return consiste::AdverteProfIndiv(profissional);
}

void AbreFormConsist()
{
    preparaBiblioteca();
    consiste::AbreFormConsist(regrasDaBiblioteca());
}

void AbreFormadvert()
{
    preparaBiblioteca();
    consiste::AbreFormadvert();
}

void VersaoDll(QString& versao)
{
    versao = QString::fromLatin1(consiste::kVersaoBiblioteca);
}
