// Holding the signals that end a run while output is put in place.
#include "writers/HeldSignals.h"

#include <initializer_list>

#ifndef _WIN32
#include <pthread.h>
#include <signal.h>
#endif

namespace quillet::cli {

#ifndef _WIN32

// Blocks the four signals for the calling thread and keeps the mask it had, so the destructor can
// put exactly that mask back. While they are blocked, the system keeps an arriving signal pending,
// and arrived() asks for it without consuming it.
struct HeldSignals::State {
  sigset_t held;
  sigset_t previous;
};

HeldSignals::HeldSignals() : state_(std::make_unique<State>()) {
  sigemptyset(&state_->held);
  for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&state_->held, s);
  pthread_sigmask(SIG_BLOCK, &state_->held, &state_->previous);
}

HeldSignals::~HeldSignals() { pthread_sigmask(SIG_SETMASK, &state_->previous, nullptr); }

bool HeldSignals::arrived() const {
  sigset_t pending;
  sigemptyset(&pending);
  if (sigpending(&pending) != 0) return false;
  // A signal the thread had blocked before does not count, since restoring the old mask would not
  // deliver it.
  for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
    if (sigismember(&pending, s) == 1 && sigismember(&state_->previous, s) == 0) return true;
  return false;
}

#else

// State is empty here and state_ stays null; neither the destructor nor arrived() looks into it.
struct HeldSignals::State {};
HeldSignals::HeldSignals() = default;
HeldSignals::~HeldSignals() = default;
bool HeldSignals::arrived() const { return false; }

#endif

}  // namespace quillet::cli
