#include "upgrade/driver/atualiza_bases.h"

#include "foundation/error_log.h"
#include "foundation/program_version.h"

TAtualizaBases::TAtualizaBases(TdmMain& dmMain, TdmConsultas& dmConsultas) : m_dm(dmMain), m_consultas(dmConsultas) {}

TAtualizaBases::~TAtualizaBases() = default;

bool TAtualizaBases::IdentificaVersao(const QString& versao)
{
    m_indiceVersaoAnterior = -1;
    return versao == QLatin1String(kVersaoPrograma);
}

bool TAtualizaBases::AtualizaBase(ProgressSink*, bool)
{
    GravaLogErro(QStringLiteral("uAtualizaBases - AtualizaBase - 001 - Atualização de versão não disponível"));
    return false;
}

InstalacaoAtualizacao::InstalacaoAtualizacao(TdmMain& dmMain, TdmConsultas& dmConsultas)
    : m_atualizacao(dmMain, dmConsultas)
{
    instalaAtualizacaoVersao(&m_atualizacao);
}

InstalacaoAtualizacao::~InstalacaoAtualizacao() { instalaAtualizacaoVersao(nullptr); }
