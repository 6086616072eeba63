// The stand-in's record of host calls in the order they were made, for tests of a caller's call order.
#pragma once
#include <string>
#include <vector>

namespace pavix::standin {

// While an object of this class lives, the stand-in functions that take part in the record append
// their names ("CRDAxis::ID", "CDesignProfileData::GetSuccSlp", ...) in call order. Only the calls
// made from outside the stand-in count: what a host function calls while it runs is its own
// business. One recording at a time, on the thread that runs the caller under test.
class HostCallRecording {
 public:
  HostCallRecording();
  ~HostCallRecording();
  HostCallRecording(const HostCallRecording&) = delete;
  HostCallRecording& operator=(const HostCallRecording&) = delete;

  const std::vector<std::string>& calls() const { return calls_; }

 private:
  friend class HostCall;

  std::vector<std::string> calls_;
  HostCallRecording* outer_;
};

// Marks the run of one recorded host function: constructed first thing in its body with the
// function's name, which goes into the live recording unless another recorded host function is
// already running.
class HostCall {
 public:
  explicit HostCall(const char* name);
  ~HostCall();
  HostCall(const HostCall&) = delete;
  HostCall& operator=(const HostCall&) = delete;
};

}  // namespace pavix::standin
