// The host build has no system hot keys: registering fails.
#include "builtins/input/hot_keys.h"

namespace vorn::builtins::input {

namespace {
class NoHotKeyRegistry : public HotKeyRegistry {
 public:
  bool registerKey(int32_t, int32_t, int32_t) override { return false; }
  void unregisterKey(int32_t) override {}
};
}  // namespace

HotKeyRegistry& hotKeyRegistry() {
  static NoHotKeyRegistry registry;
  return registry;
}

}  // namespace vorn::builtins::input
