#pragma once
// The byte scramblers of the script utilities.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace App::Crypto {

// XOR of byte i with key byte i mod key length, in place; returns data. An empty key raises
// std::invalid_argument (there is nothing to XOR with); empty data is returned untouched.
std::vector<std::uint8_t>& XOREncrypt(std::vector<std::uint8_t>& data, std::span<const std::uint8_t> keys);

// AES-256-CBC with PKCS#7 padding. The key is the UTF-8 of `key` padded with blanks to 32 UTF-16
// units and cut to 32 bytes; the IV likewise to 16. None when anything fails (on decryption a
// wrong key or padding included).
std::optional<std::vector<std::uint8_t>> AESEncrypt(std::span<const std::uint8_t> data, std::string_view key,
                                                    std::string_view vector);
std::optional<std::vector<std::uint8_t>> AESDecrypt(std::span<const std::uint8_t> data, std::string_view key,
                                                    std::string_view vector);

// The key bytes made from a text by the rule above (open for tests and tools).
std::vector<std::uint8_t> PaddedKey(std::string_view text, std::size_t length);

}  // namespace App::Crypto
