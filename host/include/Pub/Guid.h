// The host's 16-byte identifier, as the Windows headers define it; declared here where they are absent.
#pragma once

#if defined(_WIN32)
#include <guiddef.h>
#else
#include <cstdint>
#include <cstring>

struct _GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];
};
typedef _GUID GUID;

// Byte-wise equality, as the Windows headers give it.
inline bool operator==(const _GUID& a, const _GUID& b) { return std::memcmp(&a, &b, sizeof(_GUID)) == 0; }
inline bool operator!=(const _GUID& a, const _GUID& b) { return !(a == b); }
#endif

// The null identifier: all sixteen bytes zero.
constexpr _GUID kNullGuid = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
