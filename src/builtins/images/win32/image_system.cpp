// Capture with GDI (BitBlt from the screen, PrintWindow for a rendered
// window) into 32-bit DIB sections, the clipboard's CF_DIB, and JPEG files
// through GDI+'s flat functions (declared here; gdiplus.dll is delay-loaded).
#include "builtins/images/image_system.h"
#include <windows.h>
#include <cstddef>
#include <cstring>
#include <mutex>
#include "builtins/process/os_kind.h"
#include "builtins/windows/window_geometry.h"
#include "platform/system_load.h"
#include "platform/win32/unique_handle.h"

namespace {

// Startup input for GdiplusStartup, used with these defaults by saveJpegFile: version 1, no debug
// callback, and the background thread and external codecs left on.
struct GdiplusStartupInput {
  UINT32 version = 1;
  void* debugEventCallback = nullptr;
  BOOL suppressBackgroundThread = FALSE;
  BOOL suppressExternalCodecs = FALSE;
};
// One encoder parameter: the GUID that names it, how many values it carries, a type code, and a
// pointer to the values. saveJpegFile fills it with type 4 and one ULONG.
struct GdiplusEncoderParameter {
  GUID guid;
  ULONG numberOfValues;
  ULONG type;
  void* value;
};
// A counted array declared with a single element, which is all saveJpegFile passes.
struct GdiplusEncoderParameters {
  UINT count;
  GdiplusEncoderParameter parameter[1];
};
// The layouts gdiplus.dll reads (Wine ignores the quality, so only Windows
// would show a mistake here).
static_assert(sizeof(GdiplusEncoderParameter) == 16 + 8 + sizeof(void*));
// The GUID and two ULONGs come to 24 bytes. `count` is padded up to pointer alignment, so the
// array starts at offset 8 on 64-bit builds and 4 on 32-bit ones.
static_assert(offsetof(GdiplusEncoderParameters, parameter) == alignof(void*));

}  // namespace

extern "C" {
// The flat exports of gdiplus.dll that saveJpegFile calls. Every caller here treats a result of 0
// as success.
int WINAPI GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, void* output);
int WINAPI GdipCreateBitmapFromScan0(INT width, INT height, INT stride, INT format, BYTE* scan0, void** bitmap);
int WINAPI GdipSaveImageToFile(void* image, const WCHAR* file, const CLSID* encoder,
                               const GdiplusEncoderParameters* parameters);
int WINAPI GdipDisposeImage(void* image);
}

namespace vorn::builtins::images {

namespace {

using platform::win32::UniqueBitmap;
using platform::win32::UniqueDc;
using platform::win32::UniqueWindow;
using platform::win32::WindowDc;

// Window handles travel through the capture interfaces as uintptr_t; this turns one back into an
// HWND.
HWND hwnd(uintptr_t window) { return reinterpret_cast<HWND>(window); }

// Reads up to 255 characters of the class name and upper-cases only ASCII a to z by subtracting
// 32, so "Edit" becomes "EDIT". A failed GetClassNameW returns 0 and gives empty text.
Text upperClass(HWND window) {
  wchar_t name[256] = {};
  const int length = GetClassNameW(window, name, 256);
  Text text;
  for (int i = 0; i < length; ++i) {
    const wchar_t c = name[i];
    text.push_back(static_cast<char16_t>(c >= L'a' && c <= L'z' ? c - 32 : c));
  }
  return text;
}

// Answers planCapture's questions from the live window system. The geometry queries forward to the
// windows:: helpers.
class SystemCaptureFacts : public CaptureFacts {
 public:
  bool isWindow(uintptr_t window) override { return IsWindow(hwnd(window)); }
  // When GetAncestor returns null, the given handle itself stands as the top level.
  uintptr_t topLevelOf(uintptr_t window) override {
    HWND root = GetAncestor(hwnd(window), GA_ROOT);
    return root ? reinterpret_cast<uintptr_t>(root) : window;
  }
  ScreenRect visibleFrame(uintptr_t window) override { return windows::visibleFrame(window); }
  ScreenRect windowRect(uintptr_t window) override { return windows::windowRect(window); }
  ScreenRect clientOnScreen(uintptr_t window) override { return windows::clientOnScreen(window); }
  ScreenRect virtualDesktop() override { return windows::virtualDesktop(); }
  bool isMaximized(uintptr_t window) override { return IsZoomed(hwnd(window)); }
  Text className(uintptr_t window) override { return upperClass(hwnd(window)); }
  // Folds the OS major and minor version and the workstation flag into process::osKindNumber's
  // code.
  int32_t osNumber() override {
    const platform::OsVersion version = platform::osVersion();
    return process::osKindNumber(version.major, version.minor, version.workstation);
  }
  // Walks the z-order upward with GW_HWNDPREV, so the nearest window above comes first. Hidden
  // windows are skipped. The 10000-step guard bounds the walk if the window chain keeps changing
  // during it.
  std::vector<WindowAbove> windowsAbove(uintptr_t window) override {
    std::vector<WindowAbove> above;
    const DWORD self = GetCurrentProcessId();
    HWND w = GetWindow(hwnd(window), GW_HWNDPREV);
    for (int guard = 0; w && guard < 10000; ++guard, w = GetWindow(w, GW_HWNDPREV)) {
      if (!IsWindowVisible(w)) continue;
      RECT r{};
      GetWindowRect(w, &r);
      WindowAbove one;
      one.rect = {r.left, r.top, r.right, r.bottom};
      one.titled = GetWindowTextLengthW(w) > 0;
      one.className = upperClass(w);
      const LONG_PTR style = GetWindowLongPtrW(w, GWL_EXSTYLE);
      // Set only when a window is both topmost and a tool window.
      one.topmostTool = (style & WS_EX_TOPMOST) && (style & WS_EX_TOOLWINDOW);
      DWORD process = 0;
      GetWindowThreadProcessId(w, &process);
      // Marks a window of this same process whose upper-cased class equals that exact name.
      one.stopWindow = process == self && one.className == u"TFTEISI";
      above.push_back(std::move(one));
    }
    return above;
  }
};

// A 32-bit top-down DIB section selected into a memory DC of its own.
struct Canvas {
  // The destructor body runs before the members are destroyed (bitmap first, then dc, the reverse
  // of declaration). So the old object is selected back into the DC before the bitmap goes.
  UniqueDc dc;
  UniqueBitmap bitmap;
  HGDIOBJ previous = nullptr;
  uint32_t* bits = nullptr;
  int width = 0, height = 0;

  // `like` is the DC whose format the canvas follows, the screen here. On failure the partial
  // handles stay in the members and are cleaned up with the canvas.
  bool create(HDC like, int w, int h) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = w;
    // A negative height gives top-down rows, so bits[y * width + x] is the pixel at (x, y). At 32
    // bits with BI_RGB, each uint32 is one pixel.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    dc.reset(CreateCompatibleDC(like));
    if (!dc) return false;
    bitmap.reset(CreateDIBSection(like, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
    // A section without a pixel pointer cannot be read, so it counts as failure.
    if (!bitmap || !pixels) return false;
    // The bitmap the DC held before is kept so ~Canvas can restore it.
    previous = SelectObject(dc.get(), bitmap.get());
    bits = static_cast<uint32_t*>(pixels);
    width = w;
    height = h;
    return true;
  }
  ~Canvas() {
    if (previous) SelectObject(dc.get(), previous);
  }
};

// Copies the canvas's rectangle into the picture; what lies outside the
// canvas stays black.
void copyOut(const Canvas& canvas, int64_t x, int64_t y, int width, int height, Picture& out) {
  out.width = width;
  out.height = height;
  // All zeros first, so every pixel the loops skip stays black. The size is computed in size_t so
  // width * height cannot overflow int.
  out.pixels.assign(static_cast<size_t>(width) * height, 0);
  for (int row = 0; row < height; ++row) {
    // Example: x = -2 on a 100-wide canvas with width 5. Columns 0 and 1 map to sx -2 and -1 and
    // stay black; columns 2 to 4 copy sx 0 to 2.
    const int64_t sy = y + row;
    if (sy < 0 || sy >= canvas.height) continue;
    for (int col = 0; col < width; ++col) {
      const int64_t sx = x + col;
      if (sx < 0 || sx >= canvas.width) continue;
      // On little-endian Windows a BI_RGB pixel reads as 0xXXRRGGBB; the mask drops the unused top
      // byte.
      out.pixels[static_cast<size_t>(row) * width + col] = canvas.bits[sy * canvas.width + sx] & 0xFFFFFF;
    }
  }
}

}  // namespace

// planCapture chooses the area and the method. The plain path copies exactly plan.width by
// plan.height from the screen at (plan.x, plan.y). The render path has PrintWindow draw the window
// into a canvas of renderWidth by renderHeight, and copyOut then crops the plan's rectangle from
// it.
CaptureOutcome capturePicture(const CaptureRequest& request, Picture& out) {
  SystemCaptureFacts facts;
  const CapturePlan plan = planCapture(request, facts);
  if (plan.failure == CapturePlan::Failure::NoWindow) return CaptureOutcome::NoWindow;
  if (plan.failure == CapturePlan::Failure::EmptyArea) return CaptureOutcome::EmptyArea;
  WindowDc screen;
  // Without a screen DC nothing can be copied or created.
  if (!screen) return CaptureOutcome::Failed;
  Canvas canvas;
  if (!plan.render) {
    if (!canvas.create(screen.get(), plan.width, plan.height)) return CaptureOutcome::Failed;
    // The plan's 64-bit coordinates are narrowed to int for BitBlt.
    if (!BitBlt(canvas.dc.get(), 0, 0, plan.width, plan.height, screen.get(), static_cast<int>(plan.x),
                static_cast<int>(plan.y), SRCCOPY))
      return CaptureOutcome::Failed;
    // GDI may batch drawing calls; flushing makes sure the DIB memory holds the copy before the
    // CPU reads it.
    GdiFlush();
    copyOut(canvas, 0, 0, plan.width, plan.height, out);
    return CaptureOutcome::Done;
  }
  if (!canvas.create(screen.get(), plan.renderWidth, plan.renderHeight)) return CaptureOutcome::Failed;
  // Draws only the client area when the plan asks for it. If PrintWindow fails because the window
  // vanished meanwhile, the result is NoWindow rather than Failed.
  if (!PrintWindow(hwnd(plan.window), canvas.dc.get(), plan.printClientOnly ? PW_CLIENTONLY : 0))
    return IsWindow(hwnd(plan.window)) ? CaptureOutcome::Failed : CaptureOutcome::NoWindow;
  GdiFlush();
  // Here the plan's x and y are offsets into the rendered image. Any part of the plan that lies
  // outside the render stays black.
  copyOut(canvas, plan.x, plan.y, plan.width, plan.height, out);
  return CaptureOutcome::Done;
}

// Takes one screen pixel through a 1x1 canvas per thread. Points outside the desktop's clip box
// give Outside, and the colour is masked to 24 bits as in copyOut.
PixelOutcome captureScreenPixel(int64_t x, int64_t y, uint32_t& pixel) {
  // The thread's 1x1 canvas, made on first use.
  thread_local Canvas one;
  WindowDc screen;
  if (!screen) return PixelOutcome::Failed;
  // The screen DC spans the virtual desktop: its clip box is the desktop's
  // rectangle, at a fraction of the cost of asking the system metrics
  // (four calls of 10 to 30 us each under Wine).
  RECT desktop{};
  if (GetClipBox(screen.get(), &desktop) == ERROR) return PixelOutcome::Failed;
  // The clip box's right and bottom edges are exclusive.
  if (x < desktop.left || y < desktop.top || x >= desktop.right || y >= desktop.bottom) return PixelOutcome::Outside;
  // The canvas is created when its bits are still null, so a failed creation is tried again on the
  // next call.
  if (!one.bits && !one.create(screen.get(), 1, 1)) return PixelOutcome::Failed;
  if (!BitBlt(one.dc.get(), 0, 0, 1, 1, screen.get(), static_cast<int>(x), static_cast<int>(y), SRCCOPY))
    return PixelOutcome::Failed;
  GdiFlush();
  pixel = one.bits[0] & 0xFFFFFF;
  return PixelOutcome::Done;
}

// Copies the whole CF_DIB block, GlobalSize bytes of it, into `out`. Returns false when the
// clipboard cannot be opened or holds no DIB.
bool clipboardDib(std::string& out) {
  // Opened with no owner window, which is enough for reading.
  if (!OpenClipboard(nullptr)) return false;
  bool done = false;
  if (HANDLE data = GetClipboardData(CF_DIB)) {
    if (const void* bytes = GlobalLock(data)) {
      out.assign(static_cast<const char*>(bytes), GlobalSize(data));
      GlobalUnlock(data);
      done = true;
    }
  }
  // Reached on every path once the clipboard is open, so it is always closed again.
  CloseClipboard();
  return done;
}

// Replaces the clipboard's contents with the given bytes as CF_DIB through a hidden message-only
// window that exists only for this call.
bool putClipboardDib(const std::string& dib) {
  // The clipboard takes data only from an owner window.
  UniqueWindow owner(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
  if (!owner || !OpenClipboard(owner.get())) return false;
  bool done = false;
  if (EmptyClipboard()) {
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, dib.size())) {
      if (void* bytes = GlobalLock(memory)) {
        std::memcpy(bytes, dib.data(), dib.size());
        GlobalUnlock(memory);
        // Once SetClipboardData succeeds the system owns the memory; only a failure leaves it to
        // be freed below.
        done = SetClipboardData(CF_DIB, memory) != nullptr;
      }
      if (!done) GlobalFree(memory);
    }
  }
  CloseClipboard();
  return done;
}

// GDI+ is started at most once per process and never shut down. If startup fails, `ready` stays
// false and every later save returns false without trying again.
bool saveJpegFile(TextView path, const Picture& picture, int quality) {
  static std::once_flag started;
  static bool ready = false;
  std::call_once(started, [] {
    ULONG_PTR token = 0;
    GdiplusStartupInput input;
    ready = GdiplusStartup(&token, &input, nullptr) == 0;  // kept for the process
  });
  // An empty picture gives no bitmap to save.
  if (!ready || picture.pixels.empty()) return false;
  constexpr INT kFormat32bppRgb = 0x00022009;
  constexpr CLSID kJpegEncoder = {0x557CF401, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
  constexpr GUID kQuality = {0x1D5BE4B5, 0xFA4A, 0x452D, {0x9C, 0xDD, 0x5D, 0xB3, 0x51, 0x05, 0xE7, 0xEB}};
  // GdipCreateBitmapFromScan0 takes a non-const pointer and draws on the caller's buffer. This
  // copy outlives the bitmap, which is disposed below.
  std::vector<uint32_t> pixels(picture.pixels);
  void* bitmap = nullptr;
  // The stride is width * 4 bytes, one uint32 per pixel with no row padding.
  if (GdipCreateBitmapFromScan0(picture.width, picture.height, picture.width * 4, kFormat32bppRgb,
                                reinterpret_cast<BYTE*>(pixels.data()), &bitmap) != 0)
    return false;
  // The quality goes to the encoder unchanged as a single ULONG value of type 4.
  ULONG value = static_cast<ULONG>(quality);
  GdiplusEncoderParameters parameters{1, {{kQuality, 1, 4 /* long */, &value}}};
  // Each char16_t unit is widened to one wchar_t; both are 16 bits on Windows.
  const std::wstring file(path.begin(), path.end());
  const bool saved = GdipSaveImageToFile(bitmap, file.c_str(), &kJpegEncoder, &parameters) == 0;
  // The bitmap is disposed whether or not the save succeeded.
  GdipDisposeImage(bitmap);
  return saved;
}

}  // namespace vorn::builtins::images
