#pragma once
// The version upgrade as the program installs it into the core module
// (instalaAtualizacaoVersao). It sits above the records store and the
// movement module, whose routines its steps call.
//
// The old databases are never altered in place: every table of both (the
// history database too, in either edition) is exported to a work file in
// the current column layout, the databases are replaced by fresh ones from
// the template (the old files are kept as anterior.gdb and anteriorh.gdb,
// under the marker of the replacement that brings them back at the next
// start should the upgrade be interrupted),
// the work files are cleaned and reloaded, the rows the new foreign keys
// would refuse are removed (each logged), the keys and
// indexes are created, the repairs run and then the caller's own work on
// the new databases. The kept files are deleted (the run concluded) only
// once all of that succeeded; any failure puts them back.
#include "foundation/version_upgrade.h"
#include "upgrade/driver/estado.h"

#include <QDate>
#include <QString>
#include <functional>

class TdmMain;
class TdmConsultas;
class TdmHistorico;
class TDmCadastros;

class TAtualizaBases : public AtualizacaoVersao {
public:
    TAtualizaBases(TdmMain& dmMain, TdmConsultas& dmConsultas, TdmHistorico& dmHistorico,
                   TDmCadastros* dmCadastros = nullptr);
    ~TAtualizaBases() override;

    bool IdentificaVersao(const QString& versao) override;
    bool AtualizaBase(ProgressSink* progresso, bool fazBackup,
                      const std::function<bool()>& antesDaConclusao = {}) override;
    QString CausaFalha() const override { return m_causaFalha; }
    QString AvisoConclusao() const override { return m_avisoConclusao; }

    // The migration index of the version IdentificaVersao last knew (-1: none).
    int IndiceVersaoAnterior() const { return m_estado.indiceVersaoAnterior; }

    // The version-gated data migrations of the full edition plug in here:
    // run after the key correction and the status steps, before the
    // unbinding of deactivated establishments and the keys, only while the
    // simplified-edition flag is off. Their answer becomes the upgrade's.
    // By default the program's own (migracao::ExecutaMigracoes).
    using Migracoes = std::function<bool(int indiceVersaoAnterior, ProgressSink* progresso)>;
    void SetaMigracoes(Migracoes migracoes) { m_migracoes = std::move(migracoes); }

    // Tests: a step whose name the function answers true for counts as
    // failed ("exportacao", "carga", "carga historico", "chaves").
    void SetaFalhaInjetada(std::function<bool(const QString& etapa)> falha) { m_falha = std::move(falha); }
    // Tests: the date the unbinding of deactivated establishments compares.
    void SetaHoje(const QDate& hoje) { m_hoje = hoje; }

    // The backup archive's full path for a program folder, a stored version
    // and a moment (the archive goes to the parent of a folder named KUVE).
    static QString ArquivoBackup(const QString& pastaPrograma, bool simplificado, const QString& versao,
                                 const QDateTime& momento);

private:
    bool falhou(const QString& etapa) const { return m_falha && m_falha(etapa); }
    void escritaForcada(bool ligada);
    bool executaAtualizacao(ProgressSink* progresso, bool fazBackup, const std::function<bool()>& antesDaConclusao);
    void atualizaTipoGestor();
    bool limpaMotivosEquipe();
    bool registraVersaoAnterior();

    TdmMain& m_dm;
    TdmConsultas& m_consultas;
    TdmHistorico& m_historico;
    TDmCadastros* m_cadastros;
    atualizacao::Estado m_estado;
    Migracoes m_migracoes;
    std::function<bool(const QString&)> m_falha;
    QDate m_hoje;
    QString m_causaFalha, m_avisoConclusao;
};

// Installs the upgrade for as long as it lives, and the stand-in after.
class InstalacaoAtualizacao {
public:
    InstalacaoAtualizacao(TdmMain& dmMain, TdmConsultas& dmConsultas, TdmHistorico& dmHistorico,
                          TDmCadastros* dmCadastros = nullptr);
    ~InstalacaoAtualizacao();
    InstalacaoAtualizacao(const InstalacaoAtualizacao&) = delete;
    InstalacaoAtualizacao& operator=(const InstalacaoAtualizacao&) = delete;

    TAtualizaBases& atualizacao() { return m_atualizacao; }

private:
    TAtualizaBases m_atualizacao;
};
