// Hash table puts, then gets, keyed by the decimal text of 1..n.
var n = WScript.Arguments.length > 0 ? parseInt(WScript.Arguments(0), 10) : 400000;
var d = new ActiveXObject("Scripting.Dictionary");
var i;
for (i = 1; i <= n; i++) {
  d.Add(String(i), i);
}
var total = 0;
for (i = 1; i <= n; i++) {
  total += d.Item(String(i));
}
WScript.Echo(total);
