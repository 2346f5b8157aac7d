#include "foundation/user_messages.h"

#include <atomic>

namespace {

class SilentUserMessages : public UserMessages {
 public:
  bool mensagem(int, const QString&) override { return false; }
  void mensagemSimples(const QString&) override {}
};

SilentUserMessages silent;
std::atomic<UserMessages*> installed{nullptr};

}  // namespace

UserMessages& userMessages() {
  UserMessages* m = installed.load();
  return m ? *m : silent;
}

void installUserMessages(UserMessages* messages) { installed.store(messages); }
