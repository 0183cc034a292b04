-- Calls into an object the host provides: a method on a table with a metatable.
local Args = {}
Args.__index = Args
function Args:count() return 0 end
local args = setmetatable({}, Args)
local n = 0
for i = 1, 10000000 do n = n + args:count() end
print(n)
