/*
 * Binds a call's arguments to the callee's parameter locals and, after the call, copies
 * by-reference results back to the caller. bind walks the parameters in declaration order. A
 * missing argument takes its default or stays Empty, a scalar takes its value, and an array
 * parameter gets a copy of the caller's hash table or array, or the value of an evaluated
 * expression. Each by-reference parameter that names something is recorded as a Binding. writeBack
 * replays those Bindings once the callee has run, writing each local back to the variable,
 * element, array or hash table its argument text named.
 */
#include "engine/parameter_binding.h"
#include "engine/variable_lookup.h"
#include "engine/call_messages.h"
#include "engine/frame_runner.h"
#include "values/sub_array.h"

namespace vorn::engine {

namespace {

// Swallows what the evaluator reports: the caller reports its own message.
class QuietReporter : public ErrorReporter {
 public:
  // Every message is dropped here, so only the caller's own DefaultFailed line appears.
  void report(TextView) override {}
};

}  // namespace

namespace {

// The comparison is case-sensitive, so "split(" does not match.
bool startsWith(TextView text, TextView prefix) { return text.substr(0, prefix.size()) == prefix; }

// A text naming a whole variable or hash table: no index, no call result.
bool namesWholeVariable(TextView text) {
  // "A" or "H" names a whole variable; "A[1]", "SPLIT(s)" and "SLICE(a,1)" do not.
  return text.find(u'[') == TextView::npos && !startsWith(text, u"SPLIT(") && !startsWith(text, u"SLICE(");
}

int32_t globalHashTable(Frame& frame, GlobalStore& globals, TextView name) {
  // The global store stays locked while its hash tables are searched, and the name is resolved
  // against the caller's frame.
  GlobalStore::Locked locked = globals.lock();
  Frame& global = locked.frame();
  return resolveGlobalName(name, frame, [&](TextView n) { return global.findHashTable(n); });
}

}  // namespace

Symbol resultSymbol() {
  // The symbol is interned once, at the first call, and reused after that.
  static const Symbol symbol = intern(u"RESULT");
  return symbol;
}

bool ParameterBinder::bind(const CallArguments& arguments, const ArgumentValues& values,
                           std::vector<Binding>& bindings) {
  const Language language = shared.run.language;
  GlobalStore& globals = shared.run.globals;
  Frame& frame = callee.frame();
  for (size_t i = 0; i < record.parameters.size(); ++i) {
    const compiler::Parameter& parameter = record.parameters[i];
    // Parameters at or beyond values.count had no argument.
    const bool given = i < values.count;
    // Only by-reference and array parameters look at the text.
    const TextView text =
        given && (parameter.byReference || parameter.isArray) ? trim(arguments.texts[i]) : TextView();
    // A by-reference argument that names a global constant or text block cannot be written back.
    // It ends binding with an uncatchable NotAssignable.
    if (parameter.byReference && given &&
        (resolveGlobalName(text, callerFrame, [&](TextView n) { return globals.constantNames().find(n); }) >= 0 ||
         resolveGlobalName(text, callerFrame, [&](TextView n) { return globals.textBlockNames().find(n); }) >= 0)) {
      caller.reporter.reportUncatchable(callMessage(CallMessage::NotAssignable, language));
      return false;
    }
    // The local is created on first use, at the symbol the plan gives for this parameter.
    auto local = [&]() -> Variable& { return frame.variable(frame.slotOrAdd(plan.parameters[i])); };
    if (!given) {
      // A missing argument leaves the local Empty, or takes the default,
      // which may use the parameters bound before it.
      // The evaluator's own message gives way to the declaration line.
      Value v;
      EvalContext& context = callee.context();
      QuietReporter quiet;
      // The defaults context is the callee's, so a default can read parameters bound earlier,
      // while its reporter stays quiet.
      EvalContext defaults{context.frame,   context.variables, context.constants, context.calls, context.members,
                           quiet,           context.options,   context.check,     context.cache};
      if (parameter.hasDefault && !evaluateText(parameter.defaultText, defaults, false, v)) {
        caller.reporter.report(callMessage(CallMessage::DefaultFailed, language, record.declaration));
        return false;
      }
      // With no default, v stays a default-constructed Value.
      local().value = std::move(v);
      continue;
    }
    if (!parameter.isArray) {
      local().value = values[i];
      // A scalar binding records only the parameter index; writeBack works out the target from the
      // argument text.
      if (parameter.byReference) bindings.push_back({BindingKind::Scalar, i});
      continue;
    }
    // A local hash table is searched before a global one. A match is copied into the callee's hash
    // table of the parameter's name, which is created if missing, and its index is kept for
    // write-back.
    if (namesWholeVariable(text)) {
      int32_t table = callerFrame.findHashTable(text);
      BindingKind kind = BindingKind::LocalHashTable;
      if (table < 0) {
        table = globalHashTable(callerFrame, globals, text);
        kind = BindingKind::GlobalHashTable;
      }
      if (table >= 0) {
        int32_t own = frame.findHashTable(parameter.name);
        if (own < 0) own = frame.addHashTable(parameter.name, false, false);
        if (kind == BindingKind::LocalHashTable) {
          frame.hashTable(own) = callerFrame.hashTable(table);
        } else {
          GlobalStore::Locked locked = globals.lock();
          frame.hashTable(own) = locked.frame().hashTable(table);
        }
        if (parameter.byReference) bindings.push_back({kind, i, table});
        continue;
      }
      // If the text is not a hash table, an array variable of that name is copied into the local.
      // When withVariable finds no such variable, the argument falls through and is evaluated as
      // an expression.
      Status status = Status::ok();
      if (withVariable(callerFrame, globals, text,
                       [&](Variable& source) { status = copySubArrayIn(source, text, {}, local()); })) {
        if (status.hasMessage()) {
          caller.reporter.report(status.message());
          return false;
        }
        if (parameter.byReference) bindings.push_back({BindingKind::Array, i});
        continue;
      }
    }
    // An expression (a call result, an element, SPLIT(...)): its value, no
    // write-back.
    Value v;
    // The expression is evaluated in the caller's context, and its failure is reported there. The
    // local becomes an array exactly when the value is one.
    if (!evaluateText(text, caller, false, v)) return false;
    Variable& variable = local();
    variable.isArray = v.isArray();
    variable.value = std::move(v);
  }
  return true;
}

bool ParameterBinder::writeBack(const CallArguments& arguments, const std::vector<Binding>& bindings) {
  GlobalStore& globals = shared.run.globals;
  Frame& frame = callee.frame();
  for (const Binding& binding : bindings) {
    const compiler::Parameter& parameter = record.parameters[binding.parameter];
    const TextView text = trim(arguments.texts[binding.parameter]);
    switch (binding.kind) {
      case BindingKind::Scalar: {
        // Only an argument that names a variable or element gets the value:
        // a literal or an expression has nowhere to go.
        const Expression* parsed = binding.parameter < arguments.parsed.size()
                                       ? arguments.parsed[binding.parameter].get()
                                       : nullptr;
        if (!parsed && caller.cache) parsed = &caller.cache->get(text);
        if (!parsed || !parsed->root || parsed->leftover || parsed->root->malformed) break;
        const NameNode* name = nullptr;
        if (parsed->root->kind == NodeKind::Name) {
          name = static_cast<const NameNode*>(parsed->root.get());
        } else if (parsed->root->kind == NodeKind::Member) {
          auto& member = static_cast<const MemberNode&>(*parsed->root);
          // A dotted argument is written back only when it names a module member, through its name
          // form. COM member arguments get nothing.
          if (member.asName && isModuleMember(shared.run.modules, member.reference, callerFrame))
            name = member.asName.get();
        }
        if (!name || name->isEmptyWord) break;
        // Index expressions are evaluated after the callee ran, in the caller's context, so A[i]
        // uses i's value at that point.
        std::vector<Value> indices(name->indices.size());
        for (size_t k = 0; k < indices.size(); ++k)
          if (!evaluate(*name->indices[k], caller, false, indices[k])) return false;
        // The value written is the callee's local as it stands after the call.
        const Value& value = frame.variable(frame.findSlot(plan.parameters[binding.parameter])).value;
        Status status = assignVariable(callerFrame, globals, name->site.store, name->site.name,
                                       name->site.reference, indices, value, AssignOptions{name->site.indexed, false});
        if (status.hasMessage()) {
          caller.reporter.report(status.message());
          return false;
        }
        break;
      }
      case BindingKind::Array: {
        const Variable& local = frame.variable(frame.findSlot(plan.parameters[binding.parameter]));
        Status status = Status::ok();
        // The callee's array is copied back into the variable the argument text names.
        withVariable(callerFrame, globals, text,
                     [&](Variable& source) { status = copySubArrayBack(source, {}, local); });
        if (status.hasMessage()) {
          caller.reporter.report(status.message());
          return false;
        }
        break;
      }
      case BindingKind::LocalHashTable:
        // The caller's hash table is replaced whole by the callee's copy, at the index recorded
        // during bind.
        callerFrame.hashTable(binding.table) = frame.hashTable(frame.findHashTable(parameter.name));
        break;
      case BindingKind::GlobalHashTable: {
        GlobalStore::Locked locked = globals.lock();
        locked.frame().hashTable(binding.table) = frame.hashTable(frame.findHashTable(parameter.name));
        break;
      }
      case BindingKind::Expression:
        break;
    }
  }
  return true;
}

}  // namespace vorn::engine
