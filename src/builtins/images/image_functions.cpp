// CHKIMG, PEEKCOLOR and SAVEIMG over the capture seam and the portable
// rules beside them.
#include <chrono>
#include <span>
#include <thread>
#include "builtins/images/image_family.h"
#include "builtins/images/image_messages.h"
#include "builtins/images/image_rules.h"
#include "builtins/images/image_search.h"
#include "builtins/images/image_system.h"
#include "builtins/images/template_cache.h"
#include "builtins/input/input_lock.h"
#include "builtins/input/input_rules.h"
#include "builtins/input/input_system.h"
#include "builtins/process/process_functions.h"
#include "builtins/windows/automation_context.h"
#include "builtins/windows/pump_step.h"
#include "builtins/windows/window_ids.h"
#include "platform/files.h"
#include "platform/window_handles.h"

namespace vorn::builtins::images {

namespace {

using windows::MouseOrigin;
using windows::OriginMode;

// Blocks the calling thread; used for the pauses between clipboard tries, capture retries and save
// retries.
void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Gives input::originWindow the live system's answers when it resolves the mouse origin to a
// window; each override forwards to the matching platform, input or windows helper.
class SystemWindowFacts : public input::WindowFacts {
 public:
  uintptr_t windowOfId(int64_t id) override { return builtins::windowOfId(id); }
  bool isWindow(uintptr_t handle) override { return platform::isWindowHandle(handle); }
  bool isMinimized(uintptr_t handle) override { return input::isMinimizedWindow(handle); }
  ScreenRect visibleFrame(uintptr_t handle) override { return windows::visibleFrame(handle); }
  ScreenRect clientOnScreen(uintptr_t handle) override { return windows::clientOnScreen(handle); }
};

// A recoverable failure: the user may go on. The input lock goes first, so
// the question can be answered.
void warnUser(BuiltinCall& call, const Text& message) {
  input::releaseInputLock();
  call.host().warn(message);
}

// The clipboard's bitmap, tried `tries` times 3 ms apart.
bool clipboardPicture(int tries, Picture& out) {
  std::string dib;
  // With 251 tries 3 ms apart the wait is about 750 ms at most; a failed try clears any bytes it
  // left, so an empty `dib` after the loop means no try succeeded.
  for (int i = 0; i < tries; ++i) {
    if (clipboardDib(dib)) break;
    dib.clear();
    sleepMs(3);
  }
  if (dib.empty()) return false;
  const auto bytes = std::span(reinterpret_cast<const uint8_t*>(dib.data()), dib.size());
  // Any BMP problem (truncated, compressed, too large) gives false, just as an empty clipboard
  // does.
  return readPackedDib(bytes, out) == BmpProblem::None;
}

// An argument left out or given as empty text yields no value, so the search-area functions pick
// their default; any other text is read as an integer, so "0" gives 0, not the default.
Coordinate coordinate(BuiltinCall& call, size_t i) {
  if (!call.given(i) || call.text(i).empty()) return std::nullopt;
  return call.integer(i);
}

// Where the mouse origin puts a capture: the window and whether it is
// client-relative; window 0 with `missing` when the origin names a window
// that is gone or minimised.
struct OriginTarget {
  uintptr_t window = 0;
  bool client = false;
  bool missing = false;
  int32_t kind = 0;
};

// With no mouse origin set (target 0), the result is window 0 with `missing` false, so callers
// capture the screen. Every mode but Window makes the area client-relative.
OriginTarget originTarget(BuiltinCall& call) {
  const MouseOrigin& origin = windows::automationContext(call.threadSlot()).mouse;
  OriginTarget target;
  if (origin.target == 0) return target;
  SystemWindowFacts facts;
  target.window = input::originWindow(origin, facts);
  target.client = origin.mode != OriginMode::Window;
  target.kind = origin.captureKind;
  // A window that cannot be resolved and a minimised one are treated alike: callers give up rather
  // than fall back to the screen.
  if (!target.window || facts.isMinimized(target.window)) {
    target.window = 0;
    target.missing = true;
  }
  return target;
}

// The template of CHKIMG: a picture, or the failure reported (true: as a
// script error in `status`, false: as a warning, the search ends FALSE).
struct TemplateOutcome {
  std::shared_ptr<const Picture> picture;
  Status status = Status::ok();
};

// An empty first argument takes the template from the clipboard. A clipboard failure is only a
// warning: the picture stays null and the status stays ok.
TemplateOutcome loadTemplate(BuiltinCall& call) {
  TemplateOutcome outcome;
  if (call.text(0).empty()) {
    auto picture = std::make_shared<Picture>();
    if (clipboardPicture(251, *picture))
      outcome.picture = picture;
    else
      warnUser(call, imageMessage(ImageMessage::NotBmp));
    return outcome;
  }
  const Text path = platform::fullPath(templateFileName(call.text(0)));
  // A folder is a script error, while a missing file below is only a warning.
  if (platform::directoryExists(path)) {
    outcome.status = Status::failure(imageMessage(ImageMessage::BadBmpFile, path, imageMessage(ImageMessage::FolderGiven)));
    return outcome;
  }
  const platform::FileStamp stamp = platform::fileStamp(path);
  if (!stamp.exists || !platform::fileExists(path)) {
    warnUser(call, imageMessage(ImageMessage::NotFound, path));
    return outcome;
  }
  BmpProblem problem = BmpProblem::None;
  Text unreadable;  // the system's reason when the file could not be read
  // The loader reports a failed read as Truncated and keeps the system's reason in `unreadable`;
  // the file stamp is passed to the cache along with the path.
  outcome.picture = templateCache().get(path, stamp, [&](Picture& picture) {
    Bytes bytes;
    if (platform::FileError error = platform::readFileBytes(path, bytes)) {
      unreadable = error.message.empty() ? Text(u"?") : error.message;
      return BmpProblem::Truncated;
    }
    return readBmpFile(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), picture);
  }, problem);
  if (!outcome.picture) {
    // When the read itself failed, the system's reason is shown instead of the Truncated text.
    const Text why = unreadable.empty() ? imageMessage(bmpProblemMessage(problem)) : unreadable;
    outcome.status = Status::failure(imageMessage(ImageMessage::BadBmpFile, path, why));
  }
  return outcome;
}

}  // namespace

Status checkImage(BuiltinCall& call, Value& result) {
  const int64_t mask = call.integer(7);
  // This is checked before any pause or capture, so a bad mask fails at once as a script error.
  if (mask >= 0xFFFFFF) return Status::failure(imageMessage(ImageMessage::BadMask));
  sleepMs(4);
  windows::pumpSteps(10);
  ImageSearch how;
  how.mode = static_cast<int>(std::clamp<int64_t>(call.integer(1), INT32_MIN, INT32_MAX));
  how.colourMask = mask;
  // A left-out or empty hit number means 1, and 0 also becomes 1. A negative one switches to
  // counting: the result is the number of hits, and the X and Y arrays are filled.
  how.hitNumber = call.given(6) && !call.text(6).empty() ? call.integer(6) : 1;
  if (how.hitNumber == 0) how.hitNumber = 1;
  const bool counting = how.hitNumber < 0;
  result = counting ? Value::integer(0) : Value::boolean(false);
  FamilyFrameState& slot = call.frame().families;
  // This is reset before any early return, so a failed search leaves no position from an earlier
  // call.
  slot.imageX = slot.imageY = kNoImagePosition;
  // Both arrays are started before any early return. Appends go to the array started last, which
  // is why X is started second and Y is started again before its values.
  call.startResultArray(ResultArray::AllImgY);
  call.startResultArray(ResultArray::AllImgX);

  const OriginTarget origin = originTarget(call);
  CaptureRequest request;
  SearchArea area;
  if (origin.missing) {
    warnUser(call, imageMessage(ImageMessage::CaptureFailed));
    return Status::ok();
  }
  // The area is sized against the window's client area or visible frame and stays relative to it;
  // planCapture turns it into screen or bitmap coordinates.
  if (origin.window) {
    const ScreenRect base =
        origin.client ? windows::clientOnScreen(origin.window) : windows::visibleFrame(origin.window);
    area = windowSearchArea(coordinate(call, 2), coordinate(call, 3), coordinate(call, 4), coordinate(call, 5),
                            base.width(), base.height());
    request.window = origin.window;
    request.client = origin.client;
    request.kind = origin.kind;
  } else {
    area = screenSearchArea(coordinate(call, 2), coordinate(call, 3), coordinate(call, 4), coordinate(call, 5),
                            windows::virtualDesktop());
  }
  request.x = area.x;
  request.y = area.y;
  request.width = area.width;
  request.height = area.height;
  // An empty area keeps the initial FALSE or 0 and gives no warning.
  if (area.width <= 0 || area.height <= 0) return Status::ok();

  Picture screen;
  if (capturePicture(request, screen) != CaptureOutcome::Done) {
    warnUser(call, imageMessage(ImageMessage::CaptureFailed));
    return Status::ok();
  }
  TemplateOutcome tmpl = loadTemplate(call);
  if (!tmpl.status.isOk() || !tmpl.picture) return tmpl.status;
  // A template larger than the captured area cannot match, so the initial result stands.
  if (tmpl.picture->width > screen.width || tmpl.picture->height > screen.height) return Status::ok();

  const ImageSearchResult found = searchImage(screen.view(), tmpl.picture->view(), how);
  if (found.tooManyHits) warnUser(call, imageMessage(ImageMessage::TooManyHits, u"4096"));
  if (!found.hits.empty()) {
    const ImageHit& last = found.hits.back();
    // The last hit is stored relative to the same origin as the area: with area.x 100 and hit.x 5,
    // imageX is 105.
    slot.imageX = static_cast<int32_t>(area.x + last.x);
    slot.imageY = static_cast<int32_t>(area.y + last.y);
  }
  if (counting) {
    for (const ImageHit& hit : found.hits)
      if (Status s = call.appendResult(Value::integer(static_cast<int32_t>(area.x + hit.x))); !s.isOk()) return s;
    call.startResultArray(ResultArray::AllImgY);
    for (const ImageHit& hit : found.hits)
      if (Status s = call.appendResult(Value::integer(static_cast<int32_t>(area.y + hit.y))); !s.isOk()) return s;
    result = Value::integer(static_cast<int32_t>(found.hits.size()));
  } else {
    result = Value::boolean(hitNumberReached(how, found));
  }
  return Status::ok();
}

Status peekColour(BuiltinCall& call, Value& result) {
  // -1 stays the result whenever no pixel is read.
  result = Value::integer(-1);
  const int64_t x = call.integer(0), y = call.integer(1), kind = call.integer(2);
  // When the fourth argument is 1, the clipboard's bitmap is read; a point outside it leaves -1.
  if (call.integer(3) == 1) {
    Picture picture;
    if (!clipboardPicture(251, picture)) return Status::ok();
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return Status::ok();
    result = Value::int64(peekColourValue(picture.at(static_cast<int>(x), static_cast<int>(y)), kind));
    return Status::ok();
  }
  const OriginTarget origin = originTarget(call);
  // Unlike CHKIMG, a gone or minimised origin window gives -1 without a warning.
  if (origin.missing) return Status::ok();
  if (origin.window) {
    const ScreenRect base =
        origin.client ? windows::clientOnScreen(origin.window) : windows::visibleFrame(origin.window);
    const ScreenRect desktop = windows::virtualDesktop();
    // The window-relative point is moved onto the screen: base.left 200 with x 10 gives 210. A
    // point off the virtual desktop gives -1 without capturing.
    const int64_t screenX = base.left + x, screenY = base.top + y;
    if (screenX < desktop.left || screenY < desktop.top || screenX >= desktop.right || screenY >= desktop.bottom)
      return Status::ok();
  }
  // A capture the system refuses is tried again after a pause, twice.
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (attempt > 0) {
      sleepMs(200);
      windows::pumpSteps(80);
      // Retrying stops once the script is to end.
      if (process::waitShouldEnd(call)) return Status::ok();
    }
    uint32_t pixel = 0;
    bool done = false;
    if (origin.window) {
      // Through the window: a composed or rendered window may not show on
      // the screen what it holds; the plan decides.
      Picture one;
      // A 1×1 capture through the window's plan, so the same render-or-copy choice applies as for
      // CHKIMG.
      const CaptureOutcome outcome = capturePicture({origin.window, x, y, 1, 1, origin.kind, origin.client}, one);
      // A window gone or an empty area does not come back by waiting.
      if (outcome == CaptureOutcome::NoWindow || outcome == CaptureOutcome::EmptyArea) return Status::ok();
      done = outcome == CaptureOutcome::Done;
      if (done) pixel = one.pixels[0];
    } else {
      const PixelOutcome outcome = captureScreenPixel(x, y, pixel);
      if (outcome == PixelOutcome::Outside) return Status::ok();
      done = outcome == PixelOutcome::Done;
    }
    if (done) {
      result = Value::int64(peekColourValue(pixel, kind));
      return Status::ok();
    }
  }
  return Status::ok();
}

Status saveImage(BuiltinCall& call, Value& result) {
  // The result stays this empty value in every case.
  result = Value();
  const int64_t id = call.integer(1);
  CaptureRequest request;
  request.x = call.integer(2);
  request.y = call.integer(3);
  // For the screen, a left-out x or y starts at the virtual desktop's corner, which may be
  // negative with several monitors; for a window, the integers given stand.
  if (id == 0) {
    const ScreenRect desktop = windows::virtualDesktop();
    if (!call.given(2) || call.text(2).empty()) request.x = desktop.left;
    if (!call.given(3) || call.text(3).empty()) request.y = desktop.top;
  }
  request.width = call.integer(4);
  request.height = call.integer(5);
  // Modes 1 and 3 make the area client-relative.
  request.client = call.integer(6) == 1 || call.integer(6) == 3;
  request.kind = static_cast<int32_t>(std::clamp<int64_t>(call.integer(8), INT32_MIN, INT32_MAX));
  const SaveFormat format = saveFormatOf(call.integer(7));
  windows::pumpSteps(2);
  if (id != 0) {
    request.window = builtins::windowOfIdOrHandle(id, false);
    if (!request.window) {
      warnUser(call, imageMessage(ImageMessage::SaveCaptureFailed));
      return Status::ok();
    }
  }
  Picture picture;
  if (capturePicture(request, picture) != CaptureOutcome::Done) {
    warnUser(call, imageMessage(ImageMessage::SaveCaptureFailed));
    return Status::ok();
  }
  if (call.text(0).empty()) {
    // The clipboard gets no JPEG: a JPEG format is written there as a 24-bit DIB. Up to 250 tries
    // 3 ms apart follow.
    const std::string dib = writePackedDib(picture.view(), format.jpeg ? 24 : format.bits);
    for (int i = 0; i < 250; ++i) {
      if (putClipboardDib(dib)) return Status::ok();
      sleepMs(3);
    }
    warnUser(call, imageMessage(ImageMessage::SaveFailed, u"(clipboard)"));
    return Status::ok();
  }
  const Text name = savedFileName(call.text(0), format.jpeg);
  // The BMP bytes are made once, before the retries; JPEG is encoded by saveJpegFile on each try.
  const std::string bytes = format.jpeg ? std::string() : writeBmpFile(picture.view(), format.bits);
  for (int i = 0; i < 16; ++i) {
    if (i > 0) {
      sleepMs(100);
      if (process::waitShouldEnd(call)) return Status::ok();
    }
    // The call returns as soon as a save succeeds. There are up to 16 tries 100 ms apart, about
    // 1.5 s, before the warning.
    if (format.jpeg ? saveJpegFile(name, picture, format.quality) : !platform::replaceFileBytes(name, bytes))
      return Status::ok();
  }
  warnUser(call, imageMessage(ImageMessage::SaveFailed, name));
  return Status::ok();
}

}  // namespace vorn::builtins::images
