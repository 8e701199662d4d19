// Test helper: saves what a window shows on screen as a 24-bit BMP when
// TIVREL_SCREENSHOT_DIR is set, so that layouts can be looked at afterwards.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace tivrel::testing {

// Takes the window's rectangle from the screen rather than from the window's own drawing, through
// a memory bitmap, and writes headers and pixels out in BMP file order. Without a directory or a
// window it returns before drawing anything.
inline void SaveWindowShot(HWND aWindow, const char* aName) {
    const char* dir = std::getenv("TIVREL_SCREENSHOT_DIR");
    if (dir == nullptr || aWindow == nullptr) return;
    RedrawWindow(aWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    RECT r;
    GetWindowRect(aWindow, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    // A positive height makes a bottom-up bitmap, the row order a BMP file uses, so the bits can
    // be written unchanged.
    bi.bmiHeader.biHeight = h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    // GDI may batch the blit; the flush completes it before the pixels are read directly from
    // memory.
    GdiFlush();
    // Rows are padded to four bytes: a width of 5 has 15 pixel bytes and a stride of 16.
    const int stride = (w * 3 + 3) & ~3;
    BITMAPFILEHEADER fh{};
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof(fh) + sizeof(BITMAPINFOHEADER);
    fh.bfSize = fh.bfOffBits + static_cast<DWORD>(stride * h);
    std::ofstream out(std::string(dir) + "/" + aName + ".bmp", std::ios::binary);
    out.write(reinterpret_cast<const char*>(&fh), sizeof(fh));
    out.write(reinterpret_cast<const char*>(&bi.bmiHeader), sizeof(BITMAPINFOHEADER));
    out.write(static_cast<const char*>(bits), stride * h);
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
}

}  // namespace tivrel::testing
