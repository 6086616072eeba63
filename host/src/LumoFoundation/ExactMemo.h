// Answers of a costly computation kept by the exact bits of the values it was computed from.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

namespace lumo::standin {

// The same values give the same answer bit for bit, so a kept answer is the one computing it again
// would give. Shared by all threads under a lock (the computation itself runs outside it); emptied
// whole when it holds kMaxKept answers, so its memory stays bounded. The answers sit in one open
// table probed from the key's hash: a lookup is a few compares, which matters where the answer
// itself costs little more (a table asks some thousand of them for each of its rows).
template <std::size_t N, class Value>
class ExactMemo {
 public:
  using Values = std::array<double, N>;

  template <class Compute>
  Value get(const Values& values, Compute compute) {
    const Key key = keyOf(values);
    const std::size_t hash = hashOf(key);
    {
      const std::lock_guard<std::mutex> guard(lock_);
      if (const Slot* slot = find(key, hash)) return slot->value;
    }
    Value made = compute();
    const std::lock_guard<std::mutex> guard(lock_);
    if (find(key, hash) == nullptr) insert(key, hash, made);
    return made;
  }

 private:
  using Key = std::array<std::uint64_t, N>;
  static constexpr std::size_t kMaxKept = 1 << 16;
  static constexpr std::size_t kFirstCapacity = 1 << 8;

  struct Slot {
    Key key{};
    Value value{};
    bool used = false;
  };

  static Key keyOf(const Values& values) {
    Key key;
    std::memcpy(key.data(), values.data(), sizeof(Key));
    return key;
  }

  static std::size_t hashOf(const Key& key) {
    std::uint64_t h = 0;
    std::uint64_t factor = 0x9E3779B97F4A7C15ull;
    for (const std::uint64_t word : key) {
      h += word * factor;
      factor += 0xBF58476D1CE4E5BAull;  // stays odd
    }
    h ^= h >> 31;
    h *= 0x94D049BB133111EBull;
    return static_cast<std::size_t>(h ^ (h >> 29));
  }

  const Slot* find(const Key& key, std::size_t hash) const {
    if (slots_.empty()) return nullptr;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (!slot.used) return nullptr;
      if (slot.key == key) return &slot;
    }
  }

  // At most half the slots are used, so a probe always ends at a free one.
  void insert(const Key& key, std::size_t hash, const Value& value) {
    if (count_ >= kMaxKept) {
      slots_.clear();
      count_ = 0;
    }
    if (2 * (count_ + 1) > slots_.size()) grow();
    place(slots_, key, hash, value);
    ++count_;
  }

  void grow() {
    std::vector<Slot> larger(slots_.empty() ? kFirstCapacity : 2 * slots_.size());
    for (Slot& slot : slots_) {
      if (slot.used) place(larger, slot.key, hashOf(slot.key), slot.value);
    }
    slots_.swap(larger);
  }

  static void place(std::vector<Slot>& slots, const Key& key, std::size_t hash, const Value& value) {
    const std::size_t mask = slots.size() - 1;
    std::size_t i = hash & mask;
    while (slots[i].used) i = (i + 1) & mask;
    slots[i].key = key;
    slots[i].value = value;
    slots[i].used = true;
  }

  std::mutex lock_;
  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

}  // namespace lumo::standin
