#pragma once
// The program's start-up and run: the date-format gate, the data modules
// and windows in their fixed order, the clock guard, the splash and the
// event loop. The object owns everything it creates and frees it, windows
// first, when the run ends.

#include "platform/db/signal_shutdown.h"

#include <QString>
#include <memory>
#include <optional>

class QApplication;
class TdmMain;
class TDmSimplificado;
class TdmHistorico;
class TdmConsultas;
class TdmMov;
class TDmCadastros;
class TFrmMain;
class InstalacaoAtualizacao;
class TFrmMostraTEstabelecimento;
class TFrmMostraTProfissional;
namespace reports {
class GeradorProtocoloRelatorio;
}

class Programa {
public:
    Programa();
    ~Programa();
    Programa(const Programa&) = delete;
    Programa& operator=(const Programa&) = delete;

    // Runs the program to its end; answers the process's exit code: 0 when
    // the user or SIGTERM/SIGINT ended it, 1 when it could not start or
    // refused to.
    int executa(QApplication& app);
    // Whether the data modules still hold their databases (they are
    // released when the run ends).
    bool bancosConectados() const;

    // How long the splash holds the start (3000 ms; tests shorten it).
    void setEsperaSplash(int milissegundos) { m_esperaSplash = milissegundos; }
    TFrmMain* janelaPrincipal() const { return m_frmMain.get(); }
    // After SIGTERM or SIGINT: how the database client's own shutdown on
    // the signal went, as far as the run waited for it at its end; nothing
    // when no such signal came (the run then waits for nothing).
    std::optional<db::FimDoDesligamento> fimDoCliente() const { return m_fimDoCliente; }

private:
    bool criaModulos();
    // Windows first, then the data modules in the reverse order of their
    // creation; the databases are detached.
    void libera();
    // Closes every window still open (report previews are windows of their
    // own) and deletes those that asked for it.
    static void fechaJanelas();
    void verificaRelogio();
    void avisaBaseCepVazia();
    void agendaCaptura(const QString& arquivo);

    std::unique_ptr<TdmMain> m_dmMain;
    std::unique_ptr<TDmSimplificado> m_dmSimplificado;
    std::unique_ptr<TdmHistorico> m_dmHistorico;
    std::unique_ptr<TdmConsultas> m_dmConsultas;
    std::unique_ptr<TdmMov> m_dmMov;
    std::unique_ptr<TDmCadastros> m_dmCadastros;
    std::unique_ptr<reports::GeradorProtocoloRelatorio> m_geradorProtocolo;
    std::unique_ptr<InstalacaoAtualizacao> m_atualizacao;
    std::unique_ptr<TFrmMain> m_frmMain;
    std::unique_ptr<TFrmMostraTEstabelecimento> m_mostraEstabelecimento;
    std::unique_ptr<TFrmMostraTProfissional> m_mostraProfissional;
    QString m_versaoBase;
    int m_esperaSplash = 3000;
    std::optional<db::FimDoDesligamento> m_fimDoCliente;
};
