// The host system: the entry to its interfaces (database, terrain registry).
#pragma once

namespace pavix {

class RBObject;

class IqSys {
 public:
  // The system object, or null when the host has none (for example before it has started).
  static IqSys* getSys();

  // The interface with the given identifier (an interface's kInterfaceId), or null when there is
  // none. The object belongs to the system; the caller casts it to the interface it asked for.
  virtual RBObject* GetInterface(const char* id) = 0;

 protected:
  IqSys() = default;
  virtual ~IqSys();
};

}  // namespace pavix
