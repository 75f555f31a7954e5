#pragma once
// Message digests (MD5, SHA-1) fed in pieces, and bytes as hexadecimal text: lower-case, two
// digits a byte, in byte order. A failure of the digest library raises std::runtime_error.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

class Digest {
 public:
  static Digest Md5();
  static Digest Sha1();

  void Update(const void* data, std::size_t size);
  // The digest of everything fed so far, as hexadecimal text; the digest is spent afterwards.
  std::string HexFinal();

  Digest(Digest&&) noexcept;
  Digest& operator=(Digest&&) noexcept;
  ~Digest();

 private:
  struct Context;
  explicit Digest(const void* algorithm);
  std::unique_ptr<Context> context_;
};

std::string HexOf(std::span<const std::uint8_t> bytes);

// The hexadecimal MD5 of some bytes.
std::string Md5HexOf(std::string_view bytes);

}  // namespace Engine
