/*
 * XORs bytes in place and runs AES-256-CBC through OpenSSL's EVP interface. Encryption and
 * decryption share one routine and differ only in a direction flag. Both build key and IV from
 * text by the same padding rule, so equal texts give equal key bytes on either side.
 */
#include "app/utils/Crypto.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "app/format/Format.h"

namespace App::Crypto {
namespace {

struct CipherFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

std::optional<std::vector<std::uint8_t>> Run(std::span<const std::uint8_t> data, std::string_view key,
                                             std::string_view vector, bool encrypt) {
  std::vector<std::uint8_t> k = PaddedKey(key, 32), iv = PaddedKey(vector, 16);
  std::unique_ptr<EVP_CIPHER_CTX, CipherFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, k.data(), iv.data(), encrypt ? 1 : 0) != 1)
    return std::nullopt;
  // Encrypting adds 1 to 16 bytes of padding, so one spare block is enough: 16 input bytes become
  // 32, and so do 20.
  std::vector<std::uint8_t> out(data.size() + 16);
  std::size_t written = 0;
  // In chunks, so that no length passed to OpenSSL exceeds an int.
  constexpr std::size_t kChunk = 1 << 20;
  for (std::size_t at = 0; at < data.size(); at += kChunk) {
    int n = 0;
    int size = static_cast<int>(std::min(kChunk, data.size() - at));
    if (EVP_CipherUpdate(ctx.get(), out.data() + written, &n, data.data() + at, size) != 1) return std::nullopt;
    written += static_cast<std::size_t>(n);
  }
  int n = 0;
  // The last block is written here. On decryption this call also checks and strips the padding,
  // which is where a wrong key usually shows.
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &n) != 1) return std::nullopt;
  out.resize(written + static_cast<std::size_t>(n));
  return out;
}

}  // namespace

std::vector<std::uint8_t>& XOREncrypt(std::vector<std::uint8_t>& data, std::span<const std::uint8_t> keys) {
  if (data.empty()) return data;
  if (keys.empty()) throw std::invalid_argument("XOREncrypt needs a key of at least one byte");
  // k steps back to 0 after the last key byte: three keys run 0, 1, 2, 0. Applying the same keys
  // twice restores the data.
  for (std::size_t i = 0, k = 0; i < data.size(); ++i, k = k + 1 == keys.size() ? 0 : k + 1) data[i] ^= keys[k];
  return data;
}

std::vector<std::uint8_t> PaddedKey(std::string_view text, std::size_t length) {
  std::string padded(text);
  // Blanks are counted in UTF-16 units but the cut is in bytes. For length 16, "é" is one unit and
  // two bytes: 15 blanks make 17 bytes, and the last blank is cut.
  std::size_t units = Utf16Length(text);
  if (units < length) padded.append(length - units, ' ');
  std::vector<std::uint8_t> bytes(padded.begin(), padded.end());
  bytes.resize(length);
  return bytes;
}

std::optional<std::vector<std::uint8_t>> AESEncrypt(std::span<const std::uint8_t> data, std::string_view key,
                                                    std::string_view vector) {
  return Run(data, key, vector, true);
}

std::optional<std::vector<std::uint8_t>> AESDecrypt(std::span<const std::uint8_t> data, std::string_view key,
                                                    std::string_view vector) {
  return Run(data, key, vector, false);
}

}  // namespace App::Crypto
