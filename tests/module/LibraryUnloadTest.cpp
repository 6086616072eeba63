// The shared library unloads when the host lets it go, even while a thread that called into it
// lives on: a call leaves nothing behind that ties the library to the thread.
#include <gtest/gtest.h>

#if defined(__unix__)
#include <dlfcn.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "Zorit/CRdVec2d.h"

namespace {

using Line = std::vector<CRdVec2d>;
using FillSegments = void (*)(const Line&, const Line&, std::vector<Line>&);

// pavix::DigStepHandler::GetAllFillSegments by its exported (Itanium C++ ABI) name.
constexpr const char* kGetAllFillSegments =
    "_ZN5pavix14DigStepHandler18GetAllFillSegmentsERKSt6vectorI8CRdVec2dSaIS2_EES6_RS1_IS4_SaIS4_EE";

bool isLoaded(const char* path) {
  void* handle = dlopen(path, RTLD_LAZY | RTLD_NOLOAD);
  if (handle == nullptr) return false;
  dlclose(handle);
  return true;
}

// A thread that runs one job and then waits, alive, until it is released.
class LingeringThread {
 public:
  template <class Job>
  explicit LingeringThread(Job job)
      : thread_([this, job] {
          job();
          std::unique_lock<std::mutex> lock(mutex_);
          done_ = true;
          changed_.notify_all();
          changed_.wait(lock, [this] { return released_; });
        }) {}
  ~LingeringThread() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      released_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  void waitUntilDone() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return done_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool done_ = false;
  bool released_ = false;
  std::thread thread_;
};

TEST(LibraryUnload, UnloadsAfterACallFromAThreadThatStaysAlive) {
  ASSERT_FALSE(isLoaded(QUILLET_SHARED_LIBRARY)) << "the test process must not link the library itself";
  void* library = dlopen(QUILLET_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  const auto fillSegments = reinterpret_cast<FillSegments>(dlsym(library, kGetAllFillSegments));
  ASSERT_NE(fillSegments, nullptr) << dlerror();

  std::vector<Line> segments;
  LingeringThread worker([&] { fillSegments({{0, 0}, {10, 0}}, {{2, 5}, {8, 5}}, segments); });
  worker.waitUntilDone();
  ASSERT_EQ(segments.size(), 1u);  // the ground under the outline: the call did its work

  EXPECT_EQ(dlclose(library), 0) << dlerror();
  EXPECT_FALSE(isLoaded(QUILLET_SHARED_LIBRARY));
}

}  // namespace
#endif
