#pragma once
// The version upgrade as the core data module reaches it: a restored backup
// of an older version is identified and then upgraded. The upgrade
// subsystem implements this interface and the program installs it, so that
// the core module does not depend on the subsystem above it.
#include <QString>

#include <functional>

class ProgressSink;

class AtualizacaoVersao {
public:
    virtual ~AtualizacaoVersao() = default;
    // True when the upgrade knows the stored version text; records it as the
    // version from which AtualizaBase migrates.
    virtual bool IdentificaVersao(const QString& versao) = 0;
    // Brings the connected databases to the program's version (with a backup
    // of its own when asked). True when they now have it. `antesDaConclusao`,
    // when given, is the caller's own work on the new databases: it runs
    // after every step of the upgrade and before the run says it concluded,
    // so that an upgrade stopped before it ends is undone at the next start
    // rather than left without that work; its false fails the upgrade and
    // puts the old databases back.
    virtual bool AtualizaBase(ProgressSink* progresso, bool fazBackup,
                              const std::function<bool()>& antesDaConclusao = {}) = 0;
    // After the last AtualizaBase failed: a sentence on a cause the user can
    // act on (a key that rows of the register refuse), or empty.
    virtual QString CausaFalha() const { return {}; }
    // After the last AtualizaBase succeeded: a sentence on what it removed
    // from the register (rows that refer to nothing), or empty.
    virtual QString AvisoConclusao() const { return {}; }
};

// The installed upgrade. Until one is installed, a stand-in answers: it
// knows only the program's own version (which needs no upgrade), and its
// AtualizaBase logs that the upgrade is not available and answers false.
AtualizacaoVersao& atualizacaoVersao();
// Installs `atualizacao` (not owned; nullptr restores the stand-in).
void instalaAtualizacaoVersao(AtualizacaoVersao* atualizacao);

// The folder of the upgrade's own backup archive: the program's folder, or
// its parent when the program's folder is named KUVE (in any case). Ends
// with "/".
QString PastaArquivoAtualizacao(const QString& pastaPrograma);
