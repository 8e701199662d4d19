// The class ids of the stand-in automation server (automation_stand_in_win32.cpp).
#pragma once

#include <windows.h>

namespace tivrel::testing {

inline constexpr CLSID kStandInWordClass = {0x5e1f0c2a, 0x7b3d, 0x4c8e, {0x9a, 0x61, 0x2d, 0x4b, 0x8f, 0x0e, 0x1a, 0x01}};
inline constexpr CLSID kStandInExcelClass = {0x5e1f0c2a, 0x7b3d, 0x4c8e, {0x9a, 0x61, 0x2d, 0x4b, 0x8f, 0x0e, 0x1a, 0x02}};
inline constexpr wchar_t kStandInWordClassText[] = L"{5E1F0C2A-7B3D-4C8E-9A61-2D4B8F0E1A01}";
inline constexpr wchar_t kStandInExcelClassText[] = L"{5E1F0C2A-7B3D-4C8E-9A61-2D4B8F0E1A02}";

}  // namespace tivrel::testing
