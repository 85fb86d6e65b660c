-- Hash table puts, then gets, keyed by the decimal text of 1..n (string
-- keys, so the table's hash part is used, not its array part).
local n = tonumber(arg[1]) or 400000
local h = {}
for i = 1, n do
  h[tostring(i)] = i
end
local total = 0
for i = 1, n do
  total = total + h[tostring(i)]
end
print(total)
