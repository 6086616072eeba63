// The add-in's entry points and its static constants.
#include "Quillet/Module.h"

#include "Oda/OdGeVector3d.h"

namespace {

// The module's own name and the unit vector along z. Nothing reads them; they are literals and
// constexpr objects so that loading the module runs no constructor.
constexpr wchar_t kModuleNameText[] = L"Quillet";
[[maybe_unused]] constexpr const wchar_t* kModuleName = kModuleNameText;
[[maybe_unused]] constexpr OdGeVector3d kUnitZ{0.0, 0.0, 1.0};

}  // namespace

extern "C" {

void InitializeAddin() {}

void UnInitializeAddin() {}

}
