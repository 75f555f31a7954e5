#pragma once
// Inside the web service: the libcurl side of one running request. Not for use outside engine/web.
#include <curl/curl.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/web/WebRequest.h"

namespace Engine {

struct WebRequest::Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  int fd = -1;                        // the temporary download file
  std::filesystem::path temporary;    // beside the download file
  bool sawHttps = false;              // a hop of the redirect chain went over https
  bool refusedDowngrade = false;
  std::string writeError;
  std::size_t unflushed = 0;          // bytes written since the last writeback was started
  std::vector<char> pending;          // body bytes not yet written (libcurl hands over 16 KB pieces)

  // libcurl's callbacks; `user` is the request (the transfer for OnBeforeRequest).
  static size_t OnBody(char* data, size_t size, size_t count, void* user);
  static size_t OnHeaderLine(char* data, size_t size, size_t count, void* user);
  static int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t);
  static int OnBeforeRequest(void* user, char*, char*, int, int);

  Transfer() = default;
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer();
  // Closes the temporary file and deletes it unless it was committed.
  void DropTemporary();
  // Writes the pending bytes to the temporary file; false (writeError set) when that failed.
  bool WritePending();
};

}  // namespace Engine
