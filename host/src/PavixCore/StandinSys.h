// The stand-in's system object: which interfaces it gives, and whether there is one at all.
#pragma once
#include <map>
#include <string>

#include "PavixCore/IqSys.h"

namespace pavix::standin {

class StandinSys final : public IqSys {
 public:
  // The one system object of the process.
  static StandinSys& Instance();

  // The object registered under `id`, or null; a null id gives null.
  RBObject* GetInterface(const char* id) override;

  // Makes `id` give `object` (null: no such interface). The object stays the caller's and must
  // outlive its registration.
  void SetInterface(const std::string& id, RBObject* object);
  // Whether IqSys::getSys() gives this object (true, the default) or null.
  void SetAvailable(bool available);
  bool IsAvailable() const { return available_; }
  // Available again, giving the stand-in database and terrain registry and nothing else.
  void Reset();

 private:
  StandinSys();
  ~StandinSys() override = default;

  std::map<std::string, RBObject*> interfaces_;
  bool available_ = true;
};

// Everything back to the start: the system available, giving the stand-in database and terrain
// registry under their identifiers and nothing else, both of them empty.
void ResetHost();

}  // namespace pavix::standin
