' Hash table puts, then gets, keyed by the decimal text of 1..n.
Dim n, d, i, total
n = 400000
If WScript.Arguments.Count > 0 Then n = CLng(WScript.Arguments(0))
Set d = CreateObject("Scripting.Dictionary")
For i = 1 To n
  d.Add CStr(i), i
Next
total = 0
For i = 1 To n
  total = total + d(CStr(i))
Next
WScript.Echo total
