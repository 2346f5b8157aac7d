#pragma once
// The marker of a run that replaces the database files: the version
// upgrade, the restore of a backup, the base load.
//
// A run writes its marker beside the databases before its first step,
// flushed to disk, and lets it go only once its files are whole again. The
// marker is a list of sections, each closed by its own "fim" line and
// flushed before the step it announces: a section cut short never reached
// the disk whole and is ignored.
//   - The first section names the run ("execucao=...") and the files it
//     keeps, when it keeps any yet.
//   - A section of kept files is added when the databases in use are set
//     aside. The first kept files named are the run's own: the databases
//     in use before it. Kept files named later are copies that a run inside
//     it (the upgrade of a restored backup) set aside in turn.
//   - A "concluida" section is added once the new databases proved whole,
//     before any kept file is deleted.
// A marker found at the next start means the run was interrupted (a crash,
// a kill, a power cut). Before any database is opened: without "concluida"
// the run is undone (its own kept files go back, the copies go); with it
// the run had completed (every kept file goes). Either way the marker goes
// and the start says which of the two happened.
//
// Kept files are deleted only when a marker says so: a kept file without a
// marker may hold the only data an earlier build left.
//
// The process that writes the marker holds a lock on it for as long as it
// holds the marker, so that a second copy of the program started meanwhile
// leaves the running replacement alone.
#include <QList>
#include <QString>
#include <QStringList>

namespace substituicao {

// The marker's file name, in the database folder.
inline constexpr char kArquivoMarca[] = "GKUVE_SUBSTITUICAO.MARCA";

// The runs, as their markers and the next start's message name them.
inline const QString kAtualizacao = QStringLiteral("atualização da versão");
inline const QString kRestauracao = QStringLiteral("restauração da cópia de segurança");
inline const QString kCarga = QStringLiteral("carga da base");

// A kept file and the name it goes back to (both in the database folder).
// When several of the run's own kept files go back to one name, the first
// that exists wins and the others are deleted.
struct Guarda {
    QString guardado;
    QString original;
};

// The marker this process wrote, held until it is concluded or the object
// goes (the file then stays for the next start).
class Marca {
public:
    Marca() = default;
    ~Marca();
    Marca(const Marca&) = delete;
    Marca& operator=(const Marca&) = delete;

    // Writes the marker into `pasta` (created exclusively: false when one is
    // there already, or on any error, logged) and holds it. `execucao` names
    // the run for the message of the next start (kAtualizacao, ...);
    // `guardas` may be empty (the run keeps nothing yet).
    bool inicia(const QString& pasta, const QString& execucao, const QList<Guarda>& guardas = {});
    bool ativa() const { return m_fd >= 0; }
    // Adds a section naming more kept files, flushed. False, logged, when it
    // could not be written whole (nothing may then be set aside).
    bool acrescenta(const QList<Guarda>& guardas);
    // Whether the marker names kept files of the run itself.
    bool temGuardasProprios() const { return !m_proprios.isEmpty(); }
    // Whether `arquivo` (a name in the folder) is one of the kept files, or
    // one of the run's own.
    bool nomeia(const QString& arquivo) const;
    bool nomeiaProprio(const QString& arquivo) const;
    // Whether any kept file is still in the folder.
    bool restaGuardado() const;
    // Adds the "concluida" section, flushed: from now on the next start
    // deletes the kept files instead of putting them back. False, logged,
    // when it could not be written whole.
    bool registraConclusao();
    bool concluida() const { return m_concluida; }
    // Removes the marker (flushed to disk) and lets it go. False, logged,
    // when it stays.
    bool conclui();

private:
    bool grava(const QString& texto, const char* rotulo);

    int m_fd = -1;
    QString m_pasta;
    QList<Guarda> m_proprios;  // the run's own kept files
    QList<Guarda> m_copias;    // those a run inside it set aside
    bool m_concluida = false;
};

// Whether a marker lies in `pasta` (this process's or another's).
bool existe(const QString& pasta);

// What a marker says, read from its text.
struct Conteudo {
    QString execucao;
    QList<Guarda> proprios;
    QList<Guarda> copias;
    bool concluida = false;
};
Conteudo interpreta(const QByteArray& texto);

struct Recuperacao {
    enum Estado {
        Nenhuma,      // no marker
        Desfeita,     // the run was undone: the databases are as before it
        Concluida,    // the run had completed: its databases are in use
        EmAndamento,  // another process holds the marker: nothing touched
        Falhou,       // a kept file could not be put back or deleted: the marker stays
    };
    Estado estado = Nenhuma;
    QString execucao;      // the interrupted run, as its marker names it
    bool concluida = false;  // the marker said the run had completed
    QStringList repostos;  // "anterior.gdb -> KUVE.GDB"
    QStringList excluidos;  // kept files deleted
    QString erro;
};

// Undoes or completes what an interrupted run left in `pasta`. Called at
// start, before any database of the folder is opened.
Recuperacao recupera(const QString& pasta);

// The message of the start that found an interrupted run: one sentence
// saying whether it was undone or had completed.
QString MensagemRecuperacao(const Recuperacao& r, const QString& pasta);

// Steps of the runs that replace database files call this with the step's
// name. Tests install an observer (to end the process at a chosen step);
// otherwise it does nothing.
using ObservadorEtapas = void (*)(const char* etapa);
void setObservadorEtapas(ObservadorEtapas observador);
void etapa(const char* nome);

}  // namespace substituicao
