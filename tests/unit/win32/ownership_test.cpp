// The Win32 owners release what they hold exactly once, on every path, and
// hand it on only by moving.
#include <gtest/gtest.h>
#include <windows.h>
#include "platform/win32/com_ptr.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/unique_variant.h"

namespace vorn::platform::win32 {
namespace {

// GetHandleInformation fails on a closed handle, so its success is used here to tell whether the
// handle is still open.
bool isOpen(HANDLE h) {
  DWORD flags = 0;
  return GetHandleInformation(h, &flags) != 0;
}

// Moving leaves first empty, so only second closes the event when the block ends, and it closes it
// only once.
TEST(UniqueHandle, ClosesOnceAndMovesOwnership) {
  HANDLE raw = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ASSERT_TRUE(raw);
  {
    UniqueHandle first(raw);
    UniqueHandle second(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_EQ(second.get(), raw);
    EXPECT_TRUE(isOpen(raw));
  }
  EXPECT_FALSE(isOpen(raw));
}

TEST(UniqueHandle, InvalidHandleValueCountsAsNone) {
  UniqueHandle failed(CreateFileW(L"Z:\\no\\such\\folder\\file.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                                  nullptr));
  EXPECT_FALSE(failed);
  failed.reset();  // must not call CloseHandle on INVALID_HANDLE_VALUE
}

TEST(UniqueHandle, PutReleasesWhatWasHeld) {
  HANDLE raw = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  UniqueHandle h(raw);
  // put() closes the handle held so far and hands out a nulled slot, which CreatePipe then fills.
  HANDLE* slot = h.put();
  EXPECT_FALSE(isOpen(raw));  // checked before a new handle may reuse the value
  EXPECT_EQ(*slot, nullptr);
  UniqueHandle write;
  ASSERT_TRUE(CreatePipe(slot, write.put(), nullptr, 0));
  EXPECT_TRUE(isOpen(h.get()));
  EXPECT_TRUE(isOpen(write.get()));
  // release() gives up ownership without closing, so the test must close the handle itself.
  HANDLE given = h.release();
  EXPECT_FALSE(h);
  EXPECT_TRUE(isOpen(given));
  CloseHandle(given);
}

TEST(UniqueModule, FreesTheLibrary) {
  // If the library was already loaded, freeing it would only lower its count and it would stay
  // loaded, so the final check could not pass.
  HMODULE before = GetModuleHandleW(L"msimg32.dll");
  if (before) GTEST_SKIP() << "already loaded by the process";
  {
    UniqueModule module(LoadLibraryW(L"msimg32.dll"));
    ASSERT_TRUE(module);
    EXPECT_EQ(GetModuleHandleW(L"msimg32.dll"), module.get());
  }
  EXPECT_EQ(GetModuleHandleW(L"msimg32.dll"), nullptr);
}

TEST(UniqueGdi, DeletesTheObject) {
  HBRUSH raw = CreateSolidBrush(RGB(1, 2, 3));
  {
    UniqueBrush brush(raw);
    LOGBRUSH info{};
    EXPECT_NE(GetObjectW(brush.get(), sizeof info, &info), 0);
  }
  LOGBRUSH info{};
  // Once the brush is deleted, GetObjectW finds no object and returns 0.
  EXPECT_EQ(GetObjectW(raw, sizeof info, &info), 0);
}

TEST(UniqueWindow, DestroysTheWindow) {
  HWND raw = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(raw);
  { UniqueWindow window(raw); }
  EXPECT_FALSE(IsWindow(raw));
}

// create reports through existed whether the named mutex was already there. Finding it new again
// after both resets shows that each reset closed its handle.
TEST(OwnedMutex, ASecondCreatorSeesTheFirstAndOwnsNothing) {
  const wchar_t* name = L"vorn-ownership-test-mutex";
  OwnedMutex first, second;
  bool existed = true;
  ASSERT_TRUE(first.create(name, existed));
  EXPECT_FALSE(existed);
  ASSERT_TRUE(second.create(name, existed));
  EXPECT_TRUE(existed);
  second.reset();
  first.reset();
  OwnedMutex again;
  ASSERT_TRUE(again.create(name, existed));
  EXPECT_FALSE(existed);  // both handles were closed
}

// An IUnknown that counts its references.
struct Counted : IUnknown {
  // The count starts at 1 for the creator's reference. Release never deletes, so the count can
  // still be read on the stack object after it reaches 0.
  LONG references = 1;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    if (id == IID_IUnknown) {
      *out = this;
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  ULONG STDMETHODCALLTYPE Release() override { return --references; }
};

TEST(ComPtr, CountsReferences) {
  Counted object;
  {
    // The references go 1 from attach, 2 after the copy, still 2 after the move, and 3 after the
    // query. At the end of the block, owner, moved and queried each release one, bringing the
    // count to 0.
    auto owner = ComPtr<IUnknown>::attach(&object);  // takes the creator's reference
    EXPECT_EQ(object.references, 1);
    ComPtr<IUnknown> copy = owner;
    EXPECT_EQ(object.references, 2);
    ComPtr<IUnknown> moved = std::move(copy);
    EXPECT_EQ(object.references, 2);
    auto queried = owner.query<IUnknown>(IID_IUnknown);
    EXPECT_EQ(object.references, 3);
    auto none = owner.query<IDispatch>(IID_IDispatch);
    EXPECT_FALSE(none);
  }
  EXPECT_EQ(object.references, 0);
}

TEST(UniqueVariant, ClearsWhatItHolds) {
  Counted object;
  object.references = 1;
  {
    UniqueVariant v;
    v->vt = VT_UNKNOWN;
    v->punkVal = &object;  // the variant owns the one reference
    // After the move, v is empty, so only moved clears the variant and releases the reference: 1 →
    // 0.
    UniqueVariant moved(std::move(v));
    EXPECT_EQ(v->vt, VT_EMPTY);
    EXPECT_EQ(object.references, 1);
  }
  EXPECT_EQ(object.references, 0);
}

TEST(UniqueBstr, KeepsEmbeddedNulsAndFreesOnce) {
  const wchar_t units[] = {L'a', L'\0', L'b'};
  // The explicit length keeps the NUL at index 1, so length() gives 3, not 1.
  UniqueBstr text = UniqueBstr::copy(units, 3);
  ASSERT_TRUE(text.get());
  EXPECT_EQ(text.length(), 3u);
  UniqueBstr other(std::move(text));
  EXPECT_EQ(text.get(), nullptr);
  EXPECT_EQ(other.length(), 3u);
}

}  // namespace
}  // namespace vorn::platform::win32
