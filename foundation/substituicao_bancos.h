#pragma once
// The marker of a run that replaces the database files: the version
// upgrade, the restore of a backup, the base load.
//
// Before such a run sets the first database file aside, it writes a marker
// beside the databases naming the files it keeps and the names they come
// back to, flushed to disk. The marker goes once the run's files are whole
// again: the new databases proved good (the kept files are deleted only
// after that), or the kept files were put back. A marker found at the next
// start means the run was interrupted (a crash, a kill, a power cut): the
// kept files are put back before any database is opened, so that the user
// never works on a half-made database.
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

// A kept file and the name it goes back to (both in the database folder).
// When several kept files go back to one name, the first that exists wins
// and the others are deleted.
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
    // the run for the message of the next start ("atualização da versão").
    bool inicia(const QString& pasta, const QString& execucao, const QList<Guarda>& guardas);
    bool ativa() const { return m_fd >= 0; }
    // Whether `arquivo` (a name in the folder) is one of the kept files.
    bool nomeia(const QString& arquivo) const;
    // Whether any kept file is still in the folder.
    bool restaGuardado() const;
    // Removes the marker (flushed to disk) and lets it go. False, logged,
    // when it stays.
    bool conclui();

private:
    int m_fd = -1;
    QString m_pasta;
    QList<Guarda> m_guardas;
};

// Whether a marker lies in `pasta` (this process's or another's).
bool existe(const QString& pasta);

struct Recuperacao {
    enum Estado {
        Nenhuma,      // no marker
        Recuperada,   // the kept files are back, the marker gone
        EmAndamento,  // another process holds the marker: nothing touched
        Falhou,       // a kept file could not be put back: the marker stays
    };
    Estado estado = Nenhuma;
    QString execucao;      // the interrupted run, as its marker names it
    QStringList repostos;  // "anterior.gdb -> KUVE.GDB"
    QString erro;
};

// Puts back what an interrupted run kept in `pasta`. Called at start,
// before any database of the folder is opened.
Recuperacao recupera(const QString& pasta);

// The message of the start that found an interrupted run.
QString MensagemRecuperacao(const Recuperacao& r, const QString& pasta);

// Steps of the runs that replace database files call this with the step's
// name. Tests install an observer (to end the process at a chosen step);
// otherwise it does nothing.
using ObservadorEtapas = void (*)(const char* etapa);
void setObservadorEtapas(ObservadorEtapas observador);
void etapa(const char* nome);

}  // namespace substituicao
