// CREATEOLEOBJ, GETACTIVEOLEOBJ and GETOLEITEM, and the family's run end.
#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include <atomic>
#include <thread>

#include "builtins/com/active_object.h"
#include "builtins/com/com_family.h"
#include "builtins/com/com_messages.h"
#include "builtins/com/member_calls.h"
#include "builtins/com/win32/com_invoke.h"
#include "builtins/com/win32/com_object.h"
#include "builtins/windows/pump_step.h"
#include "builtins/windows/window_activation.h"
#include "platform/win32/unique_variant.h"
#include "source/script_scanner.h"

namespace vorn::builtins::com {

using platform::win32::ComPtr;

namespace {

// The value a failed creation or lookup leaves as the builtin's result.
const Value kFailed = Value::integer(kComFailed);

// Upper-cases ASCII letters only; ProgIDs, titles and paths are compared in this form.
Text upper(TextView text) {
  Text out(text);
  for (char16_t& c : out)
    if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
  return out;
}

const wchar_t* wide(const Text& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

bool classOf(const Text& progId, CLSID& id, ComFailure& failure) {
  // A ProgID that starts with "{" is parsed as a CLSID string, any other as a ProgID. The HRESULT
  // is kept either way, so callers can tell CO_E_CLASSSTRING apart.
  HRESULT hr = progId.size() && progId[0] == u'{' ? CLSIDFromString(wide(progId), &id) : CLSIDFromProgID(wide(progId), &id);
  failure.code = hr;
  return SUCCEEDED(hr);
}

bool create(const Text& progId, ComPtr<IDispatch>& out, ComFailure& failure) {
  CLSID id;
  if (!classOf(progId, id, failure)) return false;
  // Allows in-process and local servers. Success needs both a successful HRESULT and a non-null
  // pointer.
  failure.code = CoCreateInstance(id, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IDispatch, out.putVoid());
  return SUCCEEDED(failure.code) && out;
}

bool running(const Text& progId, ComPtr<IDispatch>& out, ComFailure& failure) {
  CLSID id;
  if (!classOf(progId, id, failure)) return false;
  ComPtr<IUnknown> unknown;
  failure.code = GetActiveObject(id, nullptr, unknown.put());
  if (FAILED(failure.code)) return false;
  out = unknown.query<IDispatch>(IID_IDispatch);
  // Without this, a running object that gives no IDispatch would leave a success code in
  // `failure`.
  if (!out) failure.code = E_NOINTERFACE;
  return bool(out);
}

IDispatch* asDispatch(const Value& value) {
  ComPtr<IDispatch> d = dispatchOf(value);
  return d.get();  // the Value keeps its own reference
}

// The failure is dropped: these reads serve as yes/no probes.
bool property(const Value& object, TextView name, Value& out, std::vector<Value> arguments = {}) {
  ComFailure ignored;
  return callByName(asDispatch(object), name, arguments, &out, ignored);
}

Text textOf(const Value& value) {
  return value.isText() ? value.textPayload() : Text();
}

// Waits 20 ms and then runs pumpSteps, after a window is brought forward.
void pause20() {
  Sleep(20);
  windows::pumpSteps(20);
}

// The shell's windows (and the browser's among them), by document title or URL.
bool shellWindow(bool browserOnly, const Text& title, int64_t occurrence, Value& out, ComFailure& failure) {
  ComPtr<IDispatch> shell;
  if (!create(Text(u"Shell.Application"), shell, failure)) return false;
  Value windowsValue;
  if (!callByName(shell.get(), u"Windows", {}, &windowsValue, failure)) return false;
  Value countValue;
  if (!property(windowsValue, u"Count", countValue)) return false;
  // A Count that is not an Integer is treated as 0 windows.
  int32_t count = countValue.is(Kind::Integer) ? int32_t(countValue.integerPayload()) : 0;
  std::vector<Value> matches;
  for (int32_t i = 0; i <= count; ++i) {
    Value window;
    if (!property(windowsValue, u"Item", window, {Value::integer(i)}) || !dispatchOf(window)) continue;
    // A window is taken as the browser when its FullName names the executable, or otherwise when
    // the window class behind its HWND is IEFrame.
    if (browserOnly) {
      Value fullName, handle;
      bool browser = property(window, u"FullName", fullName) && upper(textOf(fullName)).find(u"IEXPLORE.EXE") != Text::npos;
      if (!browser && property(window, u"HWND", handle)) {
        double h = 0;
        // The HWND may arrive as a Double or an Integer; both are converted through int64_t.
        if (handle.isNumberKind()) h = handle.is(Kind::Double) ? handle.realPayload() : double(handle.integerPayload());
        wchar_t name[64] = {};
        GetClassNameW(reinterpret_cast<HWND>(uintptr_t(int64_t(h))), name, 64);
        browser = _wcsicmp(name, L"IEFrame") == 0;
      }
      if (!browser) continue;
    }
    Value document, text;
    if (property(window, u"Document", document) && dispatchOf(document)) {
      // The document title is used, or its URL when the title is empty or cannot be read.
      if (!property(document, u"title", text) || textOf(text).empty()) property(document, u"URL", text);
    }
    if (titleMatches(textOf(text), title)) matches.push_back(window);
  }
  // chosenMatch picks among the matches by occurrence; a negative result means none.
  int64_t chosen = chosenMatch(int64_t(matches.size()), occurrence);
  if (chosen < 0) return false;
  out = matches[size_t(chosen)];
  return true;
}

// Closes Excel's dialog windows (a password prompt) while a document binds.
class DialogCloser {
 public:
  // A background thread polls every 50 ms and posts SC_CLOSE to any window of that class. It runs
  // from construction until the destructor stops and joins it.
  DialogCloser() : thread_([this] {
      while (!stop_.load()) {
        if (HWND dialog = FindWindowW(L"bosa_sdm_XL9", nullptr)) PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        Sleep(50);
      }
    }) {}
  ~DialogCloser() {
    stop_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Parses the path into a moniker and binds it to an IDispatch. The HRESULT of the first failing
// step is left in `failure`.
bool bindByPath(const Text& path, bool excel, ComPtr<IDispatch>& out, ComFailure& failure) {
  ComPtr<IBindCtx> context;
  failure.code = CreateBindCtx(0, context.put());
  if (FAILED(failure.code)) return false;
  ComPtr<IMoniker> moniker;
  ULONG eaten = 0;
  failure.code = MkParseDisplayName(context.get(), wide(path), &eaten, moniker.put());
  if (FAILED(failure.code)) return false;
  std::unique_ptr<DialogCloser> closer;
  // The closer lives only for the bind on this branch and is joined when the function returns.
  if (excel) closer = std::make_unique<DialogCloser>();
  failure.code = moniker->BindToObject(context.get(), nullptr, IID_IDispatch, out.putVoid());
  return SUCCEEDED(failure.code) && out;
}

uintptr_t handleOf(const Value& v) {
  // A Double handle is truncated through int64_t; other non-numbers give 0.
  if (v.is(Kind::Double)) return uintptr_t(int64_t(v.realPayload()));
  if (v.isNumberKind()) return uintptr_t(v.integerPayload());
  return 0;
}

// Excel, Access or Word: the running application's recent files, the one
// whose file name is the title bound by its path.
bool officeDocument(const Text& progId, const Text& title, BuiltinCall& call, Value& out, ComFailure& failure) {
  ComPtr<IDispatch> app;
  // The application must already be running; nothing is started here.
  if (!running(progId, app, failure)) return false;
  Value appValue = objectValue(app);
  Value handle;
  property(appValue, u"Hwnd", handle);
  HWND window = reinterpret_cast<HWND>(handleOf(handle));
  Text wanted = officeTitle(title);
  Text path;
  // Window updates are locked while the recent files are read and unlocked before the bind.
  if (window) LockWindowUpdate(window);
  Value recent, countValue;
  if (property(appValue, u"RecentFiles", recent) && property(recent, u"Count", countValue)) {
    int64_t count = countValue.isNumberKind() ? int64_t(countValue.integerPayload()) : 0;
    // Stops at the first recent file whose upper-cased file name equals officeTitle(title).
    for (int64_t i = 1; i <= count && path.empty(); ++i) {
      Value file, filePath;
      if (!property(appValue, u"RecentFiles", file, {Value::integer(int32_t(i))})) continue;
      if (!property(file, u"Path", filePath)) continue;
      if (upper(fileNameOf(textOf(filePath))) == wanted) path = textOf(filePath);
    }
  }
  if (window) LockWindowUpdate(nullptr);
  if (path.empty()) return false;
  // Only this ProgID gets its window activated and the dialog closer during the bind.
  bool excel = upper(progId) == u"EXCEL.APPLICATION";
  if (excel && window) windows::activateWindow(uintptr_t(window), windows::Activation::Normal, 0);
  ComPtr<IDispatch> document;
  if (!bindByPath(path, excel, document, failure)) return false;
  Value application;
  if (!property(objectValue(document), u"Application", application) || !dispatchOf(application)) return false;
  Value visible;
  // A hidden application is made visible; the result of the put is not checked.
  if (property(application, u"Visible", visible) && visible.is(Kind::Boolean) && !visible.integerPayload())
    callByName(asDispatch(application), u"Visible", {Value::boolean(true)}, nullptr, failure, DISPATCH_PROPERTYPUT);
  // The document must be among the application's open workbooks.
  Value books, bookCount;
  if (property(application, u"Workbooks", books) && property(books, u"Count", bookCount)) {
    int64_t n = bookCount.isNumberKind() ? int64_t(bookCount.integerPayload()) : 0;
    // The document is accepted only if an open workbook's FullName equals the bound path, compared
    // in upper case.
    for (int64_t k = 1; k <= n; ++k) {
      Value book, fullName;
      if (property(application, u"Workbooks", book, {Value::integer(int32_t(k))}) &&
          property(book, u"FullName", fullName) && upper(textOf(fullName)) == upper(path)) {
        Value hwnd;
        if (property(application, u"Hwnd", hwnd))
          windows::activateWindow(handleOf(hwnd), windows::Activation::Normal,
                                  call.host().services().windows
                                      ? call.host().services().windows->programWindow(ProgramWindow::Main)
                                      : 0);
        // The result is the application object, not the bound document.
        out = application;
        return true;
      }
    }
  }
  // A path that binds but matches no open workbook still gives false.
  return false;
}

BOOL CALLBACK findBrowserFrame(HWND window, LPARAM found) {
  wchar_t name[64] = {}, text[256] = {};
  GetClassNameW(window, name, 64);
  GetWindowTextW(window, text, 256);
  // Matches the frame class and the first 14 characters of the window text. Returning FALSE stops
  // EnumWindows at the first match.
  if (_wcsicmp(name, L"ApplicationFrameWindow") == 0 && _wcsnicmp(text, L"Microsoft Edge", 14) == 0) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK collectDocumentWindows(HWND window, LPARAM list) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  // Returning TRUE keeps enumerating, so every matching child window is collected.
  if (_wcsicmp(name, L"Internet Explorer_Server") == 0) reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

// The browser's document windows: WM_HTML_GETOBJECT on each of its
// Internet Explorer_Server children.
bool edgeDocument(const Text& title, int64_t occurrence, Value& out) {
  HWND frame = nullptr;
  EnumWindows(findBrowserFrame, LPARAM(&frame));
  if (!frame) return false;
  std::vector<HWND> servers;
  EnumChildWindows(frame, collectDocumentWindows, LPARAM(&servers));
  // The library is loaded only from the system directory; without it there is no result.
  HMODULE accessibility = LoadLibraryExW(L"oleacc.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!accessibility) return false;
  using FromResult = HRESULT(WINAPI*)(LRESULT, REFIID, WPARAM, void**);
  // If the export is missing, fromResult is null and every server is skipped.
  auto fromResult = reinterpret_cast<FromResult>(GetProcAddress(accessibility, "ObjectFromLresult"));
  UINT message = RegisterWindowMessageW(L"WM_HTML_GETOBJECT");
  std::vector<Value> matches;
  for (HWND server : servers) {
    DWORD_PTR answer = 0;
    // Waits at most 1000 ms per window and gives up at once on a hung one.
    if (!fromResult || !SendMessageTimeoutW(server, message, 0, 0, SMTO_ABORTIFHUNG, 1000, &answer)) continue;
    ComPtr<IDispatch> document;
    if (FAILED(fromResult(LRESULT(answer), IID_IDispatch, 0, document.putVoid())) || !document) continue;
    Value doc = objectValue(document), docTitle;
    property(doc, u"title", docTitle);
    Text text = upper(textOf(docTitle));
    // An empty title takes every document, "ABOUT:BLANK" matches a document with no title, and any
    // other title must occur in the upper-cased document title.
    if (title.empty() || (title == u"ABOUT:BLANK" && text.empty()) || text.find(title) != Text::npos) {
      Value window;
      // The match is the document's parentWindow, not the document itself.
      if (property(doc, u"parentWindow", window)) matches.push_back(window);
    }
  }
  int64_t chosen = chosenMatch(int64_t(matches.size()), occurrence);
  if (chosen < 0) return false;
  out = matches[size_t(chosen)];
  return true;
}

// A window by title the way GETID finds it, brought forward.
void activateByTitle(BuiltinCall& call, const Text& title) {
  // A quote in the title would break the script expression built below, so no window is activated.
  if (title.find(u'"') != Text::npos) return;
  Value handle;
  // Runs the script expression IDTOHND(GETID("title")) through the host to get a window handle.
  if (!call.host().evaluate(u"IDTOHND(GETID(\"" + title + u"\"))", handle)) return;
  uintptr_t window = handleOf(handle);
  if (!window) return;
  windows::activateWindow(window, windows::Activation::Normal, 0);
  pause20();
}

// A member host for GETOLEITEM: it evaluates through the script host, but `assign` always fails,
// so VAR write-backs cannot succeed, and no name counts as a module name.
class BuiltinMemberHost final : public MemberHost {
 public:
  explicit BuiltinMemberHost(BuiltinCall& call) : call_(call) {}
  bool evaluate(TextView text, Value& out) override { return call_.host().evaluate(text, out); }
  bool assign(TextView, const Value&) override { return false; }
  const Value& withTarget() const override { return call_.frame().withTarget; }
  TextView moduleName() const override { return call_.frame().moduleName; }
  bool isModuleName(TextView) const override { return false; }
  bool mainThread() const override { return call_.threadSlot() == 0; }

 private:
  BuiltinCall& call_;
};

}  // namespace

void beginComRun() {}

void endComRun() {}

Status createOleObject(BuiltinCall& call, Value& result) {
  ensureCom();
  Text progId(trim(call.text(0)));
  ComFailure failure;
  // This ProgID is not created through CoCreateInstance: the shell launches the browser, and its
  // document window is then searched for.
  if (upper(progId) == u"MSEDGE.APPLICATION.2") {
    // The browser starts through the shell, then its document is taken.
    ComPtr<IDispatch> shell;
    if (create(Text(u"Shell.Application"), shell, failure)) {
      // The result of ShellExecute is not checked; the polling below decides success.
      callByName(shell.get(), u"ShellExecute", {Value::text(u"microsoft-edge:http:")}, nullptr, failure,
                 DISPATCH_METHOD);
      // Up to 100 tries about 100 ms apart, pumping messages between them, with an early stop when
      // the run is stopping.
      for (int i = 0; i < 100 && !call.host().stopping(); ++i) {
        Value found;
        if (edgeDocument(Text(), 0, found)) {
          result = found;
          return Status::ok();
        }
        Sleep(100);
        windows::pumpSteps(20);
      }
    }
    return comFailure(call, comMessage(ComMessage::NotRunning, progId), kFailed, result);
  }
  ComPtr<IDispatch> object;
  if (!create(progId, object, failure)) {
    // An unknown ProgID gets its own message; any other failure reports the HRESULT text.
    if (failure.code == CO_E_CLASSSTRING) return comFailure(call, comMessage(ComMessage::BadProgId, progId), kFailed, result);
    return comFailure(call, failureText(failure), kFailed, result);
  }
  result = objectValue(std::move(object));
  return Status::ok();
}

Status activeOleObject(BuiltinCall& call, Value& result) {
  ensureCom();
  Text progId = upper(trim(call.text(0)));
  // The title comes from the second argument and the occurrence from the third; both default when
  // absent.
  Text title = call.count() >= 2 ? cleanTitle(call.text(1)) : Text();
  int64_t occurrence = call.count() >= 3 ? call.integer(2) : 0;
  ComFailure failure;
  Value found;
  bool ok = false;
  // activeWay picks the search strategy from the ProgID and whether a title was given.
  switch (activeWay(progId, !title.empty())) {
    case ActiveWay::ShellWindows: ok = shellWindow(false, title, occurrence, found, failure); break;
    case ActiveWay::InternetExplorer: ok = shellWindow(true, title, occurrence, found, failure); break;
    case ActiveWay::Office: ok = officeDocument(progId, title, call, found, failure); break;
    case ActiveWay::Edge: ok = edgeDocument(title, occurrence, found); break;
    case ActiveWay::Running: {
      if (!title.empty()) activateByTitle(call, Text(trim(call.text(1))));
      ComPtr<IDispatch> object;
      ok = running(progId, object, failure);
      // A class that is not registered gets no retry; any other failure is retried once after the
      // main program window is activated.
      if (!ok && failure.code != CO_E_CLASSSTRING) {
        // Some servers register only once their window has been active.
        if (const RunWindows* windows = call.host().services().windows)
          if (uintptr_t main = windows->programWindow(ProgramWindow::Main))
            windows::activateWindow(main, windows::Activation::Normal, 0);
        ok = running(progId, object, failure);
      }
      if (ok) found = objectValue(std::move(object));
      break;
    }
  }
  // Success also needs `found` to hold a dispatch interface.
  if (ok && dispatchOf(found)) {
    result = found;
    return Status::ok();
  }
  Text detail = call.count() >= 2 ? progId + u" " + Text(trim(call.text(1))) : progId;
  // The order is: an unknown ProgID, then an HRESULT failure or fault, then a plain NotRunning
  // message that includes the raw title.
  if (failure.code == CO_E_CLASSSTRING) return comFailure(call, comMessage(ComMessage::BadProgId, progId), kFailed, result);
  if (FAILED(failure.code) || failure.fault) return comFailure(call, failureText(failure), kFailed, result);
  return comFailure(call, comMessage(ComMessage::NotRunning, detail), kFailed, result);
}

Status oleItems(BuiltinCall& call, Value& result) {
  ensureCom();
  // The result array is started first, so each item can be appended below.
  call.startResultArray(ResultArray::AllOleItem);
  const Value failed = Value::number(-1);
  TextView text = trim(call.text(0));
  BuiltinMemberHost host(call);
  Value collection;
  Text error;
  MemberOutcome outcome;
  // Text with a top-level dot is read as a property chain; anything else is evaluated as a plain
  // expression.
  if (findAtTopLevel(text, u'.') != TextView::npos) {
    outcome = readMember(text, host, collection, error);
  } else {
    outcome = call.host().evaluate(text, collection) ? MemberOutcome::Done : MemberOutcome::Reported;
  }
  std::vector<Value> items;
  if (outcome == MemberOutcome::Done) outcome = collectionItems(collection, items, error);
  // A reported evaluation failure returns silently, because its error has already been shown.
  if (outcome == MemberOutcome::Reported) return Status::silent();
  if (outcome == MemberOutcome::ComError) return comFailure(call, error, failed, result);
  for (const Value& item : items) {
    Status status = call.appendResult(item);
    // The first append that fails ends the call with its status.
    if (!status.isOk()) return status;
  }
  // The result is the item count: three items give 3.
  result = Value::number(double(items.size()));
  return Status::ok();
}

}  // namespace vorn::builtins::com
