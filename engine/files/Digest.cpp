/*
 * Wraps an OpenSSL digest context: a factory picks the algorithm, Update feeds it in pieces, and
 * HexFinal ends it and passes the raw bytes to HexOf.
 */
#include "engine/files/Digest.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace Engine {

// Defined here so that the header needs no OpenSSL; for the same reason the constructor takes the
// algorithm as an untyped pointer.
struct Digest::Context {
  struct Free {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
  };
  std::unique_ptr<EVP_MD_CTX, Free> ctx{EVP_MD_CTX_new()};
};

Digest::Digest(const void* algorithm) : context_(std::make_unique<Context>()) {
  if (!context_->ctx || EVP_DigestInit_ex(context_->ctx.get(), static_cast<const EVP_MD*>(algorithm), nullptr) != 1)
    throw std::runtime_error("digest unavailable");
}

// Defaulted here because unique_ptr can destroy a Context only where the type is complete.
Digest::Digest(Digest&&) noexcept = default;
Digest& Digest::operator=(Digest&&) noexcept = default;
Digest::~Digest() = default;

Digest Digest::Md5() { return Digest(EVP_md5()); }
Digest Digest::Sha1() { return Digest(EVP_sha1()); }

void Digest::Update(const void* data, std::size_t size) {
  if (EVP_DigestUpdate(context_->ctx.get(), data, size) != 1) throw std::runtime_error("digest failed");
}

std::string Digest::HexFinal() {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context_->ctx.get(), out, &length) != 1) throw std::runtime_error("digest failed");
  // Only the first length bytes are filled: 16 for MD5, giving 32 digits.
  return HexOf({out, length});
}

std::string HexOf(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(bytes.size() * 2, '0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // High half first: 0xAF becomes "af".
    out[2 * i] = kDigits[bytes[i] >> 4];
    out[2 * i + 1] = kDigits[bytes[i] & 0xF];
  }
  return out;
}

std::string Md5HexOf(std::string_view bytes) {
  Digest md5 = Digest::Md5();
  md5.Update(bytes.data(), bytes.size());
  return md5.HexFinal();
}

}  // namespace Engine
