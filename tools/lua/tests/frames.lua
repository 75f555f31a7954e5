-- Runs frames: Update counts them, a module comes from the packs, the modules are there.
local json = require("rapidjson")
local main = require("GameMain")
count = 0
function Update(dt) count = count + 1 if count == 3 then print(json.encode({frames = count, main = type(main)}, {sort_keys = true})) end end
