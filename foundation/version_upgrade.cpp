#include "foundation/version_upgrade.h"

#include "foundation/error_log.h"
#include "foundation/program_version.h"

namespace {

class SemAtualizacao : public AtualizacaoVersao {
public:
    bool IdentificaVersao(const QString& versao) override { return versao == QLatin1String(kVersaoPrograma); }
    bool AtualizaBase(ProgressSink*, bool) override {
        GravaLogErro(QStringLiteral("uDmMain - AtualizaBase - 001 - Atualização de versão não disponível"));
        return false;
    }
};

SemAtualizacao semAtualizacao;
AtualizacaoVersao* instalada = nullptr;

}  // namespace

AtualizacaoVersao& atualizacaoVersao() { return instalada ? *instalada : semAtualizacao; }

void instalaAtualizacaoVersao(AtualizacaoVersao* atualizacao) { instalada = atualizacao; }
