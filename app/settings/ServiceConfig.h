#pragma once
// The build's settings of the platform and network services, kept out of the source: the built-in
// resource "Config/ServiceConfig" (a JSON object; every member optional):
//
//   {"androidPackageId": "...",          the app's own Android package id
//    "userHeadBucket": "...",            the object-storage bucket of the players' head images
//    "testHeadImageUrl": "...", "testHeadImageObject": "...",   RoutineUtils' test image and target
//    "funcCallAllowList": ["..."],       activity methods the scripts may call (none by default)
//    "awaysUpdateUrl": "...",            the always-update folder of the test build (no trailing "/")
//    "tapTapBundleId": "...",            the store package id of the default build
//    "videoPlayerUrl": "...",            the video site's embeddable player page
//    "objectStorage": {"endpoint": "...", "accessKeyId": "...", "accessKeySecret": "..."}}
//
// The access key pair is a secret: it is read from here only, and nothing logs it. A missing
// resource gives empty settings; a malformed one gives empty settings with an error in the log.
#include <string>
#include <vector>

namespace App {

struct ObjectStorageSettings {
  std::string endpoint;         // host, or "https://host[:port]"
  std::string accessKeyId;      // 16 letters and digits
  std::string accessKeySecret;  // 30 letters and digits
};

struct ServiceConfig {
  std::string androidPackageId, userHeadBucket, testHeadImageUrl, testHeadImageObject;
  std::vector<std::string> funcCallAllowList;
  std::string awaysUpdateUrl, tapTapBundleId, videoPlayerUrl;
  ObjectStorageSettings objectStorage;

  // Loaded on first use (main thread), or the one set.
  static const ServiceConfig& Instance();
  static void Set(ServiceConfig config);
  static void Unload();  // the next Instance reads the resource again
  // Json::Error for malformed text or a member of another type.
  static ServiceConfig Parse(std::string_view json);
};

}  // namespace App
