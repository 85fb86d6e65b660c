-- Recursive Fibonacci: the cost of function calls.
local function fib(k)
  if k < 2 then
    return k
  end
  return fib(k - 1) + fib(k - 2)
end

local n = tonumber(arg[1]) or 32
print(fib(n))
