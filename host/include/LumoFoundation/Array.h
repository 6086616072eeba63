// The host's array container that carries records, stakes and curve data across the boundary.
// Storage is shared between copies and copied on the first write, so a copy behaves as an
// independent value.
#pragma once
#include <memory>
#include <vector>

namespace lumo {

// Allocator tags: the host distinguishes plain-memory elements from objects with constructors.
template <class T>
class MemoryAllocator {};
template <class T>
class ObjectAllocator {};

template <class T, class A = ObjectAllocator<T>>
class Array {
 public:
  using value_type = T;
  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;

  Array() : data_(std::make_shared<std::vector<T>>()) {}
  Array(std::initializer_list<T> items) : data_(std::make_shared<std::vector<T>>(items)) {}

  int size() const { return static_cast<int>(data_->size()); }
  int length() const { return size(); }
  bool isEmpty() const { return data_->empty(); }
  bool empty() const { return data_->empty(); }

  const T& operator[](int i) const { return (*data_)[static_cast<std::size_t>(i)]; }
  T& operator[](int i) { return (*mutableData())[static_cast<std::size_t>(i)]; }
  const T& at(int i) const { return data_->at(static_cast<std::size_t>(i)); }
  T& at(int i) { return mutableData()->at(static_cast<std::size_t>(i)); }
  const T& first() const { return data_->front(); }
  const T& last() const { return data_->back(); }

  Array& append(const T& value) {
    mutableData()->push_back(value);
    return *this;
  }
  void push_back(const T& value) { mutableData()->push_back(value); }
  void clear() { mutableData()->clear(); }
  void removeAll() { clear(); }
  void reserve(int n) { mutableData()->reserve(static_cast<std::size_t>(n)); }
  void resize(int n) { mutableData()->resize(static_cast<std::size_t>(n)); }

  const_iterator begin() const { return data_->cbegin(); }
  const_iterator end() const { return data_->cend(); }
  iterator begin() { return mutableData()->begin(); }
  iterator end() { return mutableData()->end(); }

 private:
  std::vector<T>* mutableData() {
    if (data_.use_count() > 1) data_ = std::make_shared<std::vector<T>>(*data_);
    return data_.get();
  }

  std::shared_ptr<std::vector<T>> data_;
};

}  // namespace lumo
