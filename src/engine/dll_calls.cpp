/*
 * Calls a declared DLL function for a script call site. The declaration text is copied out under
 * the DLL lock, and the arguments that are not arrays are evaluated in the caller. CallerVariables
 * gives the DLL layer the caller's variables by argument text: assign writes one value back, and
 * arrayElements and storeArrayElements read or write an array. withArray finds the local or global
 * array and the leading indices for those two. Each copies the indexed block in with
 * copySubArrayIn, and the store copies it back with copySubArrayBack.
 */
#include "engine/dll_calls.h"
#include <mutex>
#include <vector>
#include "builtins/dll/dll_call.h"
#include "engine/frame_runner.h"
#include "engine/variable_lookup.h"
#include "values/convert.h"
#include "values/messages.h"
#include "values/reference.h"
#include "values/sub_array.h"
#include "values/variable_store.h"

namespace vorn::engine {

namespace {

// Reaches the caller's variables by the argument texts.
class CallerVariables : public dll::DllCallHost {
 public:
  CallerVariables(RunShared& shared, Frame& frame, EvalContext& context)
      : shared_(shared), frame_(frame), context_(context) {}

  // For example, "A[i]" splits into base A and index i, and i is evaluated in the caller. A base
  // that is not a variable name, or an index that fails, gives a silent status.
  Status assign(TextView text, const Value& value) override {
    ReferenceParts parts;
    if (!splitReference(trim(text), parts) || !isVariableName(trim(parts.base))) return Status::silent();
    std::vector<Value> indices(parts.indices.size());
    for (size_t i = 0; i < parts.indices.size(); ++i)
      if (!evaluateText(parts.indices[i], context_, false, indices[i])) return Status::silent();
    NameSite site(trim(parts.base));
    return assignVariable(frame_, shared_.run.globals, site, trim(parts.base), trim(text), indices, value,
                          AssignOptions{parts.indexed, false});
  }

  // A block that is not an array gives a single element.
  Status arrayElements(TextView text, std::vector<Value>& elements) override {
    Variable block;
    Status status = withArray(text, [&](Variable& source, std::span<const int64_t> leading) {
      return copySubArrayIn(source, name_, leading, block);
    });
    if (status.failed()) return status;
    if (block.isArray) elements = block.array().elements();
    else elements.assign(1, block.value);
    return Status::ok();
  }

  // Only the overlap is written. A block of 3 with 5 elements takes the first 3; with 2 elements,
  // the third keeps its old value.
  Status storeArrayElements(TextView text, std::span<const Value> elements) override {
    return withArray(text, [&](Variable& source, std::span<const int64_t> leading) {
      Variable block;
      Status status = copySubArrayIn(source, name_, leading, block);
      if (status.failed()) return status;
      if (!block.isArray) {
        if (!elements.empty()) block.value = elements[0];
      } else {
        std::vector<Value>& target = block.arrayForWrite().elements();
        for (size_t i = 0; i < target.size() && i < elements.size(); ++i) target[i] = elements[i];
      }
      return copySubArrayBack(source, leading, block);
    });
  }

  Text scriptFolder() override { return Text(shared_.run.scriptFolder); }

  // The run's script message box stands in for the owned message box.
  void showStructureTooLarge(TextView message) override { shared_.run.errors.showMessage(message); }

 private:
  // A literal number passed to a VAR parameter names no variable.
  static bool isVariableName(TextView name) { return isPlainName(name) && !(name[0] >= u'0' && name[0] <= u'9'); }

  // Runs `use` on the array variable the text names (a local, else a global
  // under the global lock) with the leading indices of the text.
  template <typename Use>
  Status withArray(TextView text, Use&& use) {
    ReferenceParts parts;
    if (!splitReference(trim(text), parts)) return Status::silent();
    // The name is stored in name_ before use runs, because both callbacks pass name_ to
    // copySubArrayIn.
    name_ = Text(trim(parts.base));
    std::vector<int64_t> leading;
    for (TextView indexText : parts.indices) {
      Value index;
      int64_t i = 0;
      if (!evaluateText(indexText, context_, false, index)) return Status::silent();
      // An index that cannot become an integer fails with the conversion message.
      if (!toIndex(index, i)) return Status::failure(conversionMessage(index, Kind::Integer));
      leading.push_back(i);
    }
    // The status stays "It isn't defined" when withVariable never calls the callback.
    Status status = Status::failure(Text(u"It isn't defined: ") + name_);
    withVariable(frame_, shared_.run.globals, name_,
                 [&](Variable& variable) { status = use(variable, std::span<const int64_t>(leading)); });
    return status;
  }

  RunShared& shared_;
  Frame& frame_;
  EvalContext& context_;
  Text name_;
};

}  // namespace

bool callDeclaredDll(RunShared& shared, Frame& callerFrame, const CallSite& site, EvalContext& caller,
                     int32_t declaration, Value& result) {
  Text declarationText;
  {
    // The text is copied under the DLL lock; the DLL call itself runs without holding it.
    std::lock_guard guard(shared.run.globals.dllLock());
    declarationText = shared.run.globals.dllDeclarations()[static_cast<size_t>(declaration)];
  }
  std::vector<Value> values(site.argumentTexts.size());
  for (size_t i = 0; i < values.size(); ++i) {
    // An array argument stays Empty, and the DLL layer reaches it by its text through the host.
    if (dll::dllArgumentIsArray(declarationText, i)) continue;  // passed by its text
    // The parsed expression is used when the site has one; otherwise the argument text is
    // evaluated.
    bool ok = i < site.arguments.size() && site.arguments[i]
                  ? evaluate(*site.arguments[i], caller, false, values[i])
                  : evaluateText(site.argumentTexts[i], caller, false, values[i]);
    if (!ok) return false;
  }
  CallerVariables host(shared, callerFrame, caller);
  Status status = dll::callDllFunction(declarationText, site.argumentTexts, values, host, result);
  // Any message is reported, but only a failed status makes the call return false.
  if (status.hasMessage()) caller.reporter.report(status.message());
  return !status.failed();
}

}  // namespace vorn::engine
