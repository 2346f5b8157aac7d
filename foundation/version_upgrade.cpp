#include "foundation/version_upgrade.h"

#include "foundation/error_log.h"
#include "foundation/program_version.h"

#include <QDir>
#include <QFileInfo>

namespace {

class SemAtualizacao : public AtualizacaoVersao {
public:
    bool IdentificaVersao(const QString& versao) override { return versao == QLatin1String(kVersaoPrograma); }
    bool AtualizaBase(ProgressSink*, bool, const std::function<bool()>&) override {
        GravaLogErro(QStringLiteral("uDmMain - AtualizaBase - 001 - Atualização de versão não disponível"));
        return false;
    }
};

SemAtualizacao semAtualizacao;
AtualizacaoVersao* instalada = nullptr;

}  // namespace

AtualizacaoVersao& atualizacaoVersao() { return instalada ? *instalada : semAtualizacao; }

void instalaAtualizacaoVersao(AtualizacaoVersao* atualizacao) { instalada = atualizacao; }

QString PastaArquivoAtualizacao(const QString& pastaPrograma)
{
    QString pasta = QDir::cleanPath(pastaPrograma);
    if (QFileInfo(pasta).fileName().toUpper() == QLatin1String("KUVE"))
        pasta = QFileInfo(pasta).path();
    if (!pasta.endsWith(u'/'))
        pasta += u'/';
    return pasta;
}
