// A string built by one-character appends.
var n = WScript.Arguments.length > 0 ? parseInt(WScript.Arguments(0), 10) : 8000000;
var s = "";
for (var i = 1; i <= n; i++) {
  s += "x";
}
WScript.Echo(s.length);
