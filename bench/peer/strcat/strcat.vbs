' A string built by one-character appends. `&` copies the whole string each
' time, so this is quadratic; Wine's VBScript has no Join to build it from an
' array instead.
Dim n, s, i
n = 8000000
If WScript.Arguments.Count > 0 Then n = CLng(WScript.Arguments(0))
s = ""
For i = 1 To n
  s = s & "x"
Next
WScript.Echo Len(s)
