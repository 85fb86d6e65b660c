-- A string built by one-character appends. Lua strings are immutable and
-- `s = s .. "x"` copies the whole string each time (a million appends take
-- minutes), so the idiom is a buffer of pieces joined once.
local n = tonumber(arg[1]) or 8000000
local buf = {}
for i = 1, n do
  buf[i] = "x"
end
print(#table.concat(buf))
