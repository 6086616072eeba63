// The host's array: copies share storage until one of them is written, then behave as values.
#include "LumoFoundation/Array.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Pub/CZelString.h"

namespace {

using Stakes = lumo::Array<double, lumo::MemoryAllocator<double>>;

// Taking the array by const reference makes begin() and end() run on a const object, so reading
// the values is not itself a write access that could separate shared storage.
std::vector<double> contents(const Stakes& a) { return std::vector<double>(a.begin(), a.end()); }

struct WriteCase {
  const char* name;
  std::function<void(Stakes&)> write;
};

TEST(LumoArray, CopyIsIndependentOfItsSource) {
  // Each entry changes the array by another route, including element references and iterators,
  // which hand out write access before any value changes.
  const WriteCase cases[] = {
      {"append", [](Stakes& a) { a.append(30.0); }},
      {"push_back", [](Stakes& a) { a.push_back(30.0); }},
      {"indexed write", [](Stakes& a) { a[0] = -1.0; }},
      {"at write", [](Stakes& a) { a.at(1) = -1.0; }},
      {"clear", [](Stakes& a) { a.clear(); }},
      {"resize", [](Stakes& a) { a.resize(5); }},
      {"write through an iterator", [](Stakes& a) { *a.begin() = -1.0; }},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // Here the copy is constructed and the source is written. The next block assigns over an
      // empty array and writes the copy, so both ways of sharing and both sides are covered.
      Stakes original{10.0, 20.0};
      const Stakes copy(original);
      c.write(original);
      EXPECT_EQ(contents(copy), (std::vector<double>{10.0, 20.0}));
    }
    {
      Stakes original{10.0, 20.0};
      Stakes copy;
      copy = original;
      c.write(copy);
      EXPECT_EQ(contents(original), (std::vector<double>{10.0, 20.0}));
    }
  }
}

TEST(LumoArray, RecordsAreCopiedWithTheirStrings) {
  lumo::Array<CZelString, lumo::ObjectAllocator<CZelString>> cells;
  cells.append(CZelString(L"K0+000.000"));
  // The copy is taken before the write, so its element must still hold the old text.
  auto copy = cells;
  cells[0] = L"changed";
  EXPECT_EQ(copy[0], CZelString(L"K0+000.000"));
  EXPECT_EQ(copy.size(), 1);
}

}  // namespace
