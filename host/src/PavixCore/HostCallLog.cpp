// The stand-in's record of host calls in the order they were made.
#include "PavixCore/HostCallLog.h"

namespace pavix::standin {

namespace {

// The live recording and the number of recorded host functions running; plain values, so that
// a call outside a recording costs two tests.
HostCallRecording*& liveRecording() {
  static HostCallRecording* live = nullptr;
  return live;
}

int& runningHostCalls() {
  static int running = 0;
  return running;
}

}  // namespace

HostCallRecording::HostCallRecording() : outer_(liveRecording()) { liveRecording() = this; }

HostCallRecording::~HostCallRecording() { liveRecording() = outer_; }

HostCall::HostCall(const char* name) {
  HostCallRecording* live = liveRecording();
  if (live && runningHostCalls() == 0) live->calls_.emplace_back(name);
  ++runningHostCalls();
}

HostCall::~HostCall() { --runningHostCalls(); }

}  // namespace pavix::standin
