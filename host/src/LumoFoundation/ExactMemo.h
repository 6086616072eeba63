// Answers of a costly computation kept by the exact bits of the values it was computed from.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace lumo::standin {

// The same values give the same answer bit for bit, so a kept answer is the one computing it again
// would give. Shared by all threads under a lock (the computation itself runs outside it); emptied
// whole when it holds kMaxKept answers, so its memory stays bounded.
template <std::size_t N, class Value>
class ExactMemo {
 public:
  using Values = std::array<double, N>;

  template <class Compute>
  Value get(const Values& values, Compute compute) {
    const Key key = keyOf(values);
    {
      const std::lock_guard<std::mutex> guard(lock_);
      const auto it = kept_.find(key);
      if (it != kept_.end()) return it->second;
    }
    Value made = compute();
    const std::lock_guard<std::mutex> guard(lock_);
    if (kept_.size() >= kMaxKept) kept_.clear();
    kept_.emplace(key, made);
    return made;
  }

 private:
  using Key = std::array<std::uint64_t, N>;
  static constexpr std::size_t kMaxKept = 1 << 16;

  static Key keyOf(const Values& values) {
    Key key;
    std::memcpy(key.data(), values.data(), sizeof(Key));
    return key;
  }

  struct KeyHash {
    std::size_t operator()(const Key& key) const {
      std::uint64_t h = 0x9E3779B97F4A7C15ull;
      for (const std::uint64_t word : key) {
        h ^= word + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0xBF58476D1CE4E5B9ull;
      }
      return static_cast<std::size_t>(h ^ (h >> 31));
    }
  };

  std::mutex lock_;
  std::unordered_map<Key, Value, KeyHash> kept_;
};

}  // namespace lumo::standin
