// DROPFILE's arguments, point and hand-over to the main thread (drop_file.h).
#include "builtins/files/drop_file.h"
#include <cmath>
#include "builtins/files/file_messages.h"
#include "builtins/windows/program_windows.h"
#include "builtins/windows/window_ids.h"
#include "platform/main_thread.h"
#include "values/convert.h"
#include "values/globals.h"
#include "values/reference.h"

namespace vorn::builtins::files {

namespace {

// An argument the list expansion reads as an array or a hash table gives
// its elements, so it is never a coordinate, whatever they hold.
bool namesArrayOrTable(BuiltinCall& call, TextView text) {
  ReferenceParts parts;
  if (!splitReference(text, parts)) return false;
  const TextView base = trim(parts.base);
  if (base.empty()) return false;
  Frame& frame = call.frame();
  const int32_t slot = frame.findVariable(base);
  if (slot >= 0 && frame.variable(slot).isArray) return true;
  auto locked = call.host().globals().lock();
  if (slot < 0) {
    const int32_t global =
        resolveGlobalName(base, frame, [&](TextView name) { return locked.frame().findVariable(name); });
    if (global >= 0 && locked.frame().variable(global).isArray) return true;
  }
  return !parts.indexed && (frame.findHashTable(base) >= 0 || locked.frame().findHashTable(base) >= 0);
}

// Arguments 2 and 3 (0-based 1 and 2) as a position, when both are numbers.
Status givenPosition(BuiltinCall& call, std::optional<DropPosition>& out) {
  out.reset();
  if (call.count() < 3) return Status::ok();
  double coordinates[2] = {};
  for (size_t i = 1; i <= 2; ++i) {
    if (namesArrayOrTable(call, call.text(i))) return Status::ok();
    Value value;
    if (!call.host().evaluate(call.text(i), value)) return Status::silent();
    if (!isCoordinateValue(value)) return Status::ok();
    if (!toNumber(value, coordinates[i - 1])) return Status::ok();
  }
  out = DropPosition{coordinates[0], coordinates[1]};
  return Status::ok();
}

int32_t clampInto(double value, int32_t low, int32_t highExclusive) {
  if (value < low) return low;
  if (value > highExclusive - 1.0) return highExclusive - 1;
  return static_cast<int32_t>(value);
}

}  // namespace

bool isCoordinateValue(const Value& value) {
  switch (value.kind()) {
    case Kind::SmallInt:
    case Kind::Integer:
    case Kind::Single:
    case Kind::Double:
      return true;
    default:
      return false;
  }
}

DropRequest splitDropList(std::vector<Text> list, std::optional<DropPosition> position) {
  DropRequest request;
  request.position = position;
  size_t first = position ? 2 : 0;
  if (first >= list.size()) return request;
  request.folder = std::move(list[first]);
  for (size_t i = first + 1; i < list.size(); ++i) {
    TextView name = trim(list[i]);
    if (!name.empty()) request.files.emplace_back(name);
  }
  return request;
}

std::optional<ScreenPoint> dropPoint(const DropGeometry& g, std::optional<DropPosition> position) {
  // The frame's corner the client size away from its bottom-right corner:
  // the client's origin when the frame has no border there.
  const double originX = double(g.frame.right) - g.clientWidth, originY = double(g.frame.bottom) - g.clientHeight;
  double x = originX + g.clientWidth / 2, y = originY + g.clientHeight / 2;
  if (position) {
    if (!std::isfinite(position->x) || !std::isfinite(position->y)) return std::nullopt;
    const double dx = std::round(position->x), dy = std::round(position->y);
    if (dx > g.clientWidth || dy > g.clientHeight) return std::nullopt;
    x = originX + dx;
    y = originY + dy;
  }
  ScreenPoint point{clampInto(x, g.desktop.left, g.desktop.right), clampInto(y, g.desktop.top, g.desktop.bottom)};
  // A point on a taskbar below the window's top would land on the taskbar.
  if (const auto& bar = g.taskbar;
      bar && bar->top > g.desktop.top && point.y >= bar->top && point.y < bar->bottom && g.frame.top < bar->top)
    point.y = bar->top - 1;
  return point;
}

Status dropFile(BuiltinCall& call, Value& result) {
  result = Value::text(Text());
  const uintptr_t window = dropTargetWindow(windowOfId(call.integer(0)));
  if (!window) return Status::ok();
  std::vector<Text> list;
  if (Status s = call.list(1, list); s.failed()) return s;
  std::optional<DropPosition> position;
  if (Status s = givenPosition(call, position); s.failed()) return s;
  const DropRequest request = splitDropList(std::move(list), position);
  if (call.host().stopping() || call.threadSlot() < 0) return Status::ok();

  // OLE drag and drop belongs to the thread of the program's windows.
  const uintptr_t mainWindow = windows::programWindow(call.host().services(), ProgramWindow::Main);
  Text failure;
  platform::runOnMainThread([&] { failure = dropOnWindow(window, request, mainWindow); });
  if (!failure.empty()) return Status::failure(fileMessage(FileMessage::DropFailed, failure));
  return Status::ok();
}

}  // namespace vorn::builtins::files
