' Recursive Fibonacci: the cost of function calls.
Function Fib(k)
  If k < 2 Then
    Fib = k
  Else
    Fib = Fib(k - 1) + Fib(k - 2)
  End If
End Function

Dim n
n = 32
If WScript.Arguments.Count > 0 Then n = CLng(WScript.Arguments(0))
WScript.Echo Fib(n)
