#pragma once
// Decoding a whole data set for tools, tests and benchmarks: every base table, then every row of
// the hero and throw tables (published or not) with its role data, effect and sound files.
#include "battle/data/RoleJsonDataCache.h"

#include <cstddef>

namespace Game {

struct DataSetSummary {
  std::size_t heroes = 0;         // rows of hero.json
  std::size_t roles = 0;          // decoded role data files
  std::size_t acts = 0;
  std::size_t frames = 0;         // frames of all acts
  std::size_t frameRecords = 0;   // frames that carry data
  std::size_t hitRows = 0;        // rows of hitdata.json
  std::size_t thrownObjects = 0;  // rows of throw.json
};

// Decodes everything through Fps::LoadJsonStr into the cache; errors raise as the decoders do.
DataSetSummary DecodeDataSet(RoleJsonDataCache& cache);

}  // namespace Game
