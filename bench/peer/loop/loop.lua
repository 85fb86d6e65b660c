-- Counting loop: one addition and one assignment per pass.
local n = tonumber(arg[1]) or 15000000
local s = 0
for _ = 1, n do
  s = s + 1
end
print(s)
