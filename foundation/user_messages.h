#pragma once
// How the data modules talk to the user. They never show a window: they call
// this interface, which the program installs (its implementation shows the
// message box and the plain message dialog) and tests replace with a recorder.
#include <QList>
#include <QString>

class UserMessages {
 public:
  // The kinds of the themed message box.
  enum Kind { Informacao = 1, Pare = 2, Aviso = 3, Pergunta = 4 };

  virtual ~UserMessages() = default;
  // The themed message box; true when the user answered OK (kind 4 also
  // offers "Cancelar", which answers false).
  virtual bool mensagem(int kind, const QString& text) = 0;
  // The framework's plain message dialog (connection, backup and data-packet
  // failures).
  virtual void mensagemSimples(const QString& text) = 0;
};

// The installed implementation. Before the program installs one, a silent
// default answers false and shows nothing.
UserMessages& userMessages();
// Installs `messages` (not owned; nullptr restores the silent default).
void installUserMessages(UserMessages* messages);

// For tests: remembers every message and answers as told.
class RecordingUserMessages : public UserMessages {
 public:
  struct Entry {
    int kind = 0;  // 0 for the plain dialog
    QString text;
  };
  bool answer = true;
  QList<Entry> entries;

  bool mensagem(int kind, const QString& text) override {
    entries.append({kind, text});
    return answer;
  }
  void mensagemSimples(const QString& text) override { entries.append({0, text}); }
};
