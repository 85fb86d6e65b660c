// Counting loop: one addition and one assignment per pass.
var n = WScript.Arguments.length > 0 ? parseInt(WScript.Arguments(0), 10) : 15000000;
var s = 0;
for (var i = 1; i <= n; i++) {
  s = s + 1;
}
WScript.Echo(s);
