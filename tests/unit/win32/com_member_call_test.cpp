// Member calls against a fake IDispatch that records what it is given:
// COM order, named-argument DISPIDs, omitted and by-reference arguments
// with their write-back, the 1-then-3 retry of a bare call, property
// writes, and faults and errors inside the server.
#include <windows.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "builtins/com/member_calls.h"
#include "builtins/com/win32/com_object.h"
#include "platform/text.h"

namespace vorn::builtins::com {
namespace {

// What one Invoke saw, as text: "FLAGS id [arg|arg|...] named(id,id)".
class FakeDispatch : public IDispatch {
 public:
  // One text per Invoke, in the format described above the class.
  std::vector<std::string> calls;
  bool failMethodOnly = false;  // fails flags 1, answers flags 3
  // Makes Invoke write through a null pointer, which raises an access fault inside the server
  // call.
  bool fault = false;
  // Fails the call with a description in EXCEPINFO; failWithoutText fails it with only the scode
  // set.
  bool failWithText = false;
  bool failWithoutText = false;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (riid == IID_IUnknown || riid == IID_IDispatch) {
      *out = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // Only counts references; Release never deletes, because the fake is a fixture member whose
  // count starts at 1.
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs_; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
    *n = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  // Numbers names as they are first seen, starting at 1, and reuses the id for a known name;
  // ids_.size() is read before the insert. NOSUCH is the only name refused.
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    for (UINT i = 0; i < count; ++i) {
      std::wstring name(names[i]);
      if (name == L"NOSUCH") return DISP_E_UNKNOWNNAME;
      auto [it, added] = ids_.emplace(name, DISPID(ids_.size() + 1));
      ids[i] = it->second;
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* info, UINT*) override {
    if (fault) *static_cast<volatile int*>(nullptr) = 1;
    std::string text = std::to_string(flags) + " " + std::to_string(id) + " [";
    // rgvarg holds the arguments in the order they arrive, so the record shows them in COM order,
    // last argument first.
    for (UINT i = 0; i < params->cArgs; ++i) {
      VARIANT& v = params->rgvarg[i];
      if (i) text += "|";
      if (v.vt == VT_I4) text += "i" + std::to_string(v.lVal);
      else if (v.vt == VT_R8) text += "r" + std::to_string(v.dblVal).substr(0, 3);
      else if (v.vt == VT_BOOL) text += "b" + std::to_string(v.boolVal);
      else if (v.vt == VT_BSTR) text += "s" + toUtf8(TextView(reinterpret_cast<const char16_t*>(v.bstrVal)));
      else if (v.vt == VT_ERROR) text += v.scode == DISP_E_PARAMNOTFOUND ? "omitted" : "error";
      else if (v.vt == (VT_BYREF | VT_VARIANT)) {
        // Overwrites each by-reference argument with the integer 42, so the caller's write-back
        // can be checked.
        text += "ref";
        VariantClear(v.pvarVal);
        v.pvarVal->vt = VT_I4;
        v.pvarVal->lVal = 42;
      } else text += "vt" + std::to_string(v.vt);
    }
    text += "]";
    if (params->cNamedArgs) {
      text += " named(";
      for (UINT i = 0; i < params->cNamedArgs; ++i) text += (i ? "," : "") + std::to_string(params->rgdispidNamedArgs[i]);
      text += ")";
    }
    calls.push_back(text);
    // Only a pure method call fails, so the retry of a bare call with flags 3 succeeds.
    if (failMethodOnly && flags == DISPATCH_METHOD) return DISP_E_MEMBERNOTFOUND;
    if (failWithText || failWithoutText) {
      if (info && failWithText) info->bstrDescription = SysAllocStringLen(L"Key already there", 17);
      if (info) info->scode = HRESULT(0x800A01C9);
      return DISP_E_EXCEPTION;
    }
    // Answers 7 only when the caller asked for a result.
    if (result) {
      VariantInit(result);
      result->vt = VT_I4;
      result->lVal = 7;
    }
    return S_OK;
  }

 private:
  ULONG refs_ = 1;
  std::map<std::wstring, DISPID> ids_;
};

// Variables by name; evaluation of numbers, quoted texts and names.
class FakeHost : public MemberHost {
 public:
  std::map<Text, Value> variables;
  // Quoted text loses its quotes, TRUE becomes a Boolean, a known variable yields its value, and
  // anything else is parsed as a number with std::stod.
  bool evaluate(TextView text, Value& out) override {
    if (!text.empty() && text[0] == u'"') {
      out = Value::text(Text(text.substr(1, text.size() - 2)));
      return true;
    }
    if (text == u"TRUE") {
      out = Value::boolean(true);
      return true;
    }
    auto found = variables.find(Text(text));
    if (found != variables.end()) {
      out = found->second;
      return true;
    }
    out = Value::number(std::stod(toUtf8(text)));
    return true;
  }
  bool assign(TextView target, const Value& value) override {
    variables[Text(target)] = value;
    return true;
  }
  const Value& withTarget() const override { return with; }
  TextView moduleName() const override { return {}; }
  bool isModuleName(TextView) const override { return false; }
  bool mainThread() const override { return true; }
  Value with;
};

class ComMemberCall : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stores the fake under the name O as an object Value, so member calls on "O." reach it.
    host.variables[u"O"] = objectValue(platform::win32::ComPtr<IDispatch>::share(&fake));
  }
  MemberOutcome call(const char16_t* name, const char16_t* arguments, bool parenthesised = true) {
    // Cleared first, so each check sees only the error text of its own call.
    error.clear();
    return callMember(name, arguments, parenthesised, host, result, error);
  }
  FakeDispatch fake;
  FakeHost host;
  Value result;
  Text error;
};

// Each case shows the arguments in COM order. An empty slot becomes "omitted", and TRUE goes as
// VARIANT_TRUE (-1). 2147483648 is outside the int32 range, so it goes as a double. Named
// arguments come after the positional ones in rgvarg and carry their DISPIDs in named(...).
TEST_F(ComMemberCall, ArgumentsInComOrder) {
  struct Case {
    const char16_t* arguments;
    const char* seen;
  } cases[] = {
      {u"1, 2.5, \"x\"", "3 1 [sx|r2.5|i1]"},
      {u", 2", "3 1 [i2|omitted]"},
      {u"1, , 3", "3 1 [i3|omitted|i1]"},
      // The fake numbers names as it first sees them: M 1, then C 2, B 3.
      {u"1, B := 2, C = 3", "3 1 [i3|i2|i1] named(2,3)"},
      {u"TRUE", "3 1 [b-1]"},
      {u"2147483648", "3 1 [r214]"},
  };
  for (const Case& c : cases) {
    fake.calls.clear();
    ASSERT_EQ(call(u"O.M", c.arguments), MemberOutcome::Done) << toUtf8(error);
    ASSERT_EQ(fake.calls.size(), 1u);
    EXPECT_EQ(fake.calls[0], c.seen) << toUtf8(c.arguments);
  }
}

// VAR N is passed by reference. The fake writes 42 into it, so N changes from the number 21 to the
// Integer 42.
TEST_F(ComMemberCall, ByReferenceWritesBack) {
  host.variables[u"N"] = Value::number(21);
  ASSERT_EQ(call(u"O.TWICE", u"VAR N, 1"), MemberOutcome::Done);
  EXPECT_EQ(fake.calls[0], "3 1 [i1|ref]");
  ASSERT_TRUE(host.variables[u"N"].is(Kind::Integer));
  EXPECT_EQ(host.variables[u"N"].integerPayload(), 42);
}

// A call without parentheses first tries flags 1, DISPATCH_METHOD, and after a member-not-found
// retries with flags 3, method or property get. A parenthesised call starts with flags 3.
TEST_F(ComMemberCall, BareCallTriesMethodThenProperty) {
  fake.failMethodOnly = true;
  ASSERT_EQ(call(u"O.COUNT", u"", false), MemberOutcome::Done);
  ASSERT_EQ(fake.calls.size(), 2u);
  EXPECT_EQ(fake.calls[0], "1 1 []");
  EXPECT_EQ(fake.calls[1], "3 1 []");
  ASSERT_TRUE(result.is(Kind::Integer));
  EXPECT_EQ(result.integerPayload(), 7);
  fake.calls.clear();
  EXPECT_EQ(call(u"O.COUNT", u""), MemberOutcome::Done);
  EXPECT_EQ(fake.calls.size(), 1u) << "with parentheses: flags 3 at once";
}

// A property write uses flags 4, DISPATCH_PROPERTYPUT, with the single named DISPID -3,
// DISPID_PROPERTYPUT. The assigned value comes first in rgvarg, ahead of the index "k". ITEM gets
// id 2 because P took id 1.
TEST_F(ComMemberCall, PropertyWrites) {
  Text putError;
  ASSERT_EQ(putMember(u"O.P", Value::number(5), host, putError), MemberOutcome::Done);
  ASSERT_EQ(putMember(u"O.ITEM(\"k\")", Value::text(u"v"), host, putError), MemberOutcome::Done);
  ASSERT_EQ(fake.calls.size(), 2u);
  EXPECT_EQ(fake.calls[0], "4 1 [i5] named(-3)");
  EXPECT_EQ(fake.calls[1], "4 2 [sv|sk] named(-3)");
}

// An unknown name fails at GetIDsOfNames. A server exception yields its description when it has
// one; otherwise the error text is the scode in hex.
TEST_F(ComMemberCall, FailuresBecomeTexts) {
  EXPECT_EQ(call(u"O.NOSUCH", u""), MemberOutcome::ComError);
  EXPECT_FALSE(error.empty());
  fake.failWithText = true;
  EXPECT_EQ(call(u"O.ADD", u"1"), MemberOutcome::ComError);
  EXPECT_EQ(toUtf8(error), "Key already there");
  fake.failWithText = false;
  fake.failWithoutText = true;
  EXPECT_EQ(call(u"O.ADD", u"1"), MemberOutcome::ComError);
  EXPECT_EQ(toUtf8(error), "0x800A01C9");
  fake.failWithoutText = false;
  host.variables[u"X"] = Value::number(1);
  // X holds a number, not an object, so there is nothing to call a member on.
  EXPECT_EQ(call(u"X.ADD", u"1"), MemberOutcome::ComError) << "X is a number, no object";
}

// A fault inside the server's Invoke is a failed call; the next call works.
TEST_F(ComMemberCall, ServerFaultIsAFailedCall) {
  fake.fault = true;
  host.variables[u"X"] = Value::number(1);
  ASSERT_EQ(call(u"O.M", u"1"), MemberOutcome::ComError);
  // The error text names the access-violation code the fault raised.
  EXPECT_NE(toUtf8(error).find("0xC0000005"), std::string::npos) << toUtf8(error);
  fake.fault = false;
  // The same fake answers normally once the fault is off, so the failed call left nothing broken
  // behind.
  EXPECT_EQ(call(u"O.M", u"1"), MemberOutcome::Done);
}

}  // namespace
}  // namespace vorn::builtins::com
