#pragma once
// The version upgrade as the program installs it into the core module
// (instalaAtualizacaoVersao). It sits above the records store and the
// movement module, whose routines its steps call.
//
// The export of the old database, its reload into a fresh one and the
// migrations are not here yet: until they are, only the program's own
// version is known, and AtualizaBase logs that the upgrade is not available
// and answers false, leaving the database as it is.
#include "foundation/version_upgrade.h"

#include <QString>

class TdmMain;
class TdmConsultas;

class TAtualizaBases : public AtualizacaoVersao {
public:
    TAtualizaBases(TdmMain& dmMain, TdmConsultas& dmConsultas);
    ~TAtualizaBases() override;

    bool IdentificaVersao(const QString& versao) override;
    bool AtualizaBase(ProgressSink* progresso, bool fazBackup) override;

    // The migration index of the version IdentificaVersao last knew (-1: none).
    int IndiceVersaoAnterior() const { return m_indiceVersaoAnterior; }

private:
    TdmMain& m_dm;
    TdmConsultas& m_consultas;
    int m_indiceVersaoAnterior = -1;
};

// Installs the upgrade for as long as it lives, and the stand-in after.
class InstalacaoAtualizacao {
public:
    InstalacaoAtualizacao(TdmMain& dmMain, TdmConsultas& dmConsultas);
    ~InstalacaoAtualizacao();
    InstalacaoAtualizacao(const InstalacaoAtualizacao&) = delete;
    InstalacaoAtualizacao& operator=(const InstalacaoAtualizacao&) = delete;

private:
    TAtualizaBases m_atualizacao;
};
