// The picture window: its client area is one fixed 32-bit picture, drawn
// with SetDIBitsToDevice on WM_PAINT and WM_PRINTCLIENT, so every pixel is
// known exactly (tests/target/README.md lists the patterns).
#include "picture_window.h"
#include "target_window.h"
#include <vector>

namespace vorn::target {

namespace {

// The client area is fixed at 400 x 300. The pixel vector, the DIB header and placeClient all use
// these two constants, so they stay in step.
constexpr wchar_t picturesClass[] = L"VornTargetPictures";
constexpr int clientWidth = 400, clientHeight = 300;
constexpr int idButton = 201;

// Packs 0x00RRGGBB. Each component must stay within 0..255 or it spills into the next one. The
// largest tile value, 30 * 7 + 10 = 220, fits.
uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return r << 16 | g << 8 | b; }

// Half-open rectangle: left and top are inside, left + width and top + height are not.
bool in(int x, int y, int left, int top, int width, int height) {
  return x >= left && y >= top && x < left + width && y < top + height;
}

// The 8 x 8 tile, painted twice side by side.
uint32_t tile(int x, int y) { return rgb(30 * x + 10, 30 * y + 20, 200); }
// The strip repeats every 4 columns: an 8-wide template of it fits at two
// overlapping places.
uint32_t strip(int x, int y) { return rgb(x % 4 * 60 + 10, y * 20 + 5, 77); }
// The plus sign, 9 x 9, on three backgrounds.
bool plus(int x, int y) { return (x >= 3 && x <= 5) || (y >= 3 && y <= 5); }
uint32_t background(int which, int x, int y) {
  switch (which) {
    case 0: return rgb(0, 0, 255);
    case 1: return rgb(0, 160, 0);
    default: return rgb(x * 15, y * 15, 128);
  }
}

}  // namespace

// The regions are tested in order and the first match wins. Example: (45, 12) falls in the tile,
// giving tile(5, 2) = rgb(160, 80, 200).
uint32_t picturePixel(int x, int y) {
  if (in(x, y, 10, 10, 20, 20)) return rgb(1, 2, 3);
  if (in(x, y, 40, 10, 16, 8)) return tile((x - 40) % 8, y - 10);
  if (in(x, y, 40, 30, 12, 8)) return strip(x - 40, y - 30);
  for (int which = 0; which < 3; ++which) {
    const int left = 10 + 30 * which, top = 60;
    if (in(x, y, left, top, 15, 15)) {
      // The 9 x 9 plus sits 3 pixels in from each edge of its 15 x 15 square, leaving a 3-pixel
      // background border. Example: (17, 67) gives sx = sy = 4, which is the plus's centre.
      const int sx = x - left - 3, sy = y - top - 3;
      if (in(sx, sy, 0, 0, 9, 9) && plus(sx, sy)) return rgb(200, 0, 100);
      return background(which, x - left, y - top);
    }
  }
  return rgb(255, 255, 255);
}

namespace {

class PictureWindow : public TopWindow {
 public:
  // Every pixel is computed once, before the window exists, so painting only copies pixels_.
  bool open() {
    pixels_.resize(clientWidth * clientHeight);
    for (int y = 0; y < clientHeight; ++y)
      for (int x = 0; x < clientWidth; ++x) pixels_[y * clientWidth + x] = picturePixel(x, y);
    return create(0, picturesClass, L"Vorn target pictures", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                  placeClient(200, 150, clientWidth, clientHeight, WS_OVERLAPPEDWINDOW, false));
  }

 protected:
  LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_CREATE:
        CreateWindowExW(0, L"Button", L"Press me", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 100, 100, 30,
                        hwnd(), HMENU(INT_PTR(idButton)), GetModuleHandleW(nullptr), nullptr);
        return 0;
      // The picture covers the whole client area, so erasing first is not needed. WS_CLIPCHILDREN
      // keeps the picture off the button.
      case WM_ERASEBKGND:
        return 1;
      case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd(), &paint);
        draw(dc);
        EndPaint(hwnd(), &paint);
        return 0;
      }
      // Here wParam is the target DC, so a capture gets the same pixels as a paint.
      case WM_PRINTCLIENT:
        draw(reinterpret_cast<HDC>(wParam));
        return 0;
    }
    return TopWindow::onMessage(message, wParam, lParam);
  }

 private:
  void draw(HDC dc) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = clientWidth;
    // A negative height makes the rows top-down, so pixels_[y * clientWidth + x] is client point
    // (x, y).
    info.bmiHeader.biHeight = -clientHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, 0, 0, clientWidth, clientHeight, 0, 0, 0, clientHeight, pixels_.data(), &info,
                      DIB_RGB_COLORS);
  }

  std::vector<uint32_t> pixels_;
};

}  // namespace

bool openPictures() {
  // The static registers the class once per process; a failed registration makes every later call
  // fail too.
  static bool registered = TargetWindow::registerClass(picturesClass);
  if (!registered) return false;
  auto window = std::make_unique<PictureWindow>();
  if (!window->open()) return false;
  return showOpened(std::move(window));
}

}  // namespace vorn::target
