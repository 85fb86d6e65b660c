' Start-up and a single print: the fixed cost under every other row.
WScript.Echo 0
