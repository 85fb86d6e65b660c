// Recursive Fibonacci: the cost of function calls.
function fib(k) {
  if (k < 2) return k;
  return fib(k - 1) + fib(k - 2);
}

var n = WScript.Arguments.length > 0 ? parseInt(WScript.Arguments(0), 10) : 32;
WScript.Echo(fib(n));
