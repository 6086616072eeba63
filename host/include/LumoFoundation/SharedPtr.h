// The geometry library's shared pointer: shared ownership of an object made with new.
#pragma once
#include <memory>

namespace lumo {

// Copies share the object; the last copy to go deletes it. A default-constructed pointer is null.
template <class T>
class SharedPtr {
 public:
  SharedPtr() = default;
  // Takes ownership of `object` (may be null).
  explicit SharedPtr(T* object) : object_(object) {}

  T* get() const { return object_.get(); }
  T& operator*() const { return *object_; }
  T* operator->() const { return object_.get(); }
  explicit operator bool() const { return object_ != nullptr; }
  bool isNull() const { return object_ == nullptr; }
  // Lets go of the object (deleting it when this was the last owner) and takes `object`.
  void reset(T* object = nullptr) { object_.reset(object); }

 private:
  std::shared_ptr<T> object_;
};

}  // namespace lumo
