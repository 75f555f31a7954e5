-- Plain Lua that must behave the same in our host and in the stock interpreter.
local t = {}
for i = 1, 10 do t[#t + 1] = i * i end
print(table.concat(t, " "))
print(math.type(1), math.type(1.0), 7 // 2, 7 / 2, -7 // 2, 7 % -3, 1 << 62, math.maxinteger + 1 == math.mininteger)
print(string.format("%5.2f|%d|%q|%x", 3.14159, -42, "a\nb", 255))
print(("héllo"):upper(), #"héllo", utf8.len("héllo"))
local co = coroutine.wrap(function(a) local b = coroutine.yield(a + 1) return b * 2 end)
print(co(1), co(10))
print(pcall(error, "plain", 0), pcall(error))
print(select("#", nil, nil), select(2, "a", "b", "c"))
local s = 0
for k, v in pairs({ a = 1, b = 2, c = 3 }) do s = s + v end
print(s, tostring(nil), tostring(true), 2^53, 1e300 * 1e10, -(0/0) ~= -(0/0))
print(string.rep("ab", 3, ","), ("x=1, y=2"):gsub("(%w+)=(%w+)", "%2=%1"))
goto done
print("skipped")
::done::
print(load("return 1 + 1")(), next({}), rawlen({1, 2}))
