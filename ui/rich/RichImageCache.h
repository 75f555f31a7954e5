#pragma once
// The file cache of images fetched over HTTP: one file per URL, "Accouncement/<hash>.png" in the
// persistent pack folder, whatever the image's real format. The hash is the 32-bit string hash the
// device caches were named with (two accumulators over the UTF-16 units, even and odd), written
// as a signed decimal; two URLs with the same hash share one file, as they always did.
#include <cstdint>
#include <string>
#include <string_view>

namespace Pax {

std::int32_t RichUrlHash(std::string_view utf8);
std::string RichImageCacheName(std::string_view url);  // "Accouncement/{0}.png"

}  // namespace Pax
