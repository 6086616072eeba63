// Holding the signals that end a run (SIGINT, SIGTERM, SIGHUP, SIGQUIT) while output is put in
// place, so that one that comes part-way takes effect before anything is touched or after
// everything is done, never between two files.
#pragma once
#include <memory>

namespace quillet::cli {

// Blocks those signals in the calling thread for its lifetime; the destructor restores the mask
// the thread had, and a signal that came meanwhile is delivered then. On a platform without
// POSIX signals it holds nothing and `arrived` stays false.
class HeldSignals {
 public:
  HeldSignals();
  ~HeldSignals();
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

  // True when one of the held signals is waiting to be delivered.
  bool arrived() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace quillet::cli
