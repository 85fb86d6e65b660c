' Counting loop: one addition and one assignment per pass.
Dim n, s, i
n = 15000000
If WScript.Arguments.Count > 0 Then n = CLng(WScript.Arguments(0))
s = 0
For i = 1 To n
  s = s + 1
Next
WScript.Echo s
