// The drawing SDK's array container, used for points and vectors.
#pragma once
#include <vector>

// Wraps a std::vector and exposes its sizes and indices as unsigned int; copying an array copies
// its elements, and adding elements can invalidate iterators and references taken earlier.
template <class T>
class OdArray {
 public:
  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;

  OdArray() = default;
  unsigned int size() const { return static_cast<unsigned int>(items_.size()); }
  unsigned int length() const { return size(); }
  bool isEmpty() const { return items_.empty(); }
  // Unchecked: an index at or past size() is undefined behaviour, whereas at() throws
  // std::out_of_range.
  const T& operator[](unsigned int i) const { return items_[i]; }
  T& operator[](unsigned int i) { return items_[i]; }
  const T& at(unsigned int i) const { return items_.at(i); }
  T& at(unsigned int i) { return items_.at(i); }
  OdArray& append(const T& value) {
    items_.push_back(value);
    return *this;
  }
  void push_back(const T& value) { items_.push_back(value); }
  void clear() { items_.clear(); }
  // Growing adds value-initialised elements at the end; shrinking drops elements from the end.
  void resize(unsigned int n) { items_.resize(n); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }
  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }

 private:
  std::vector<T> items_;
};
