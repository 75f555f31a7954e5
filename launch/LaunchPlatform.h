#pragma once
// What the launch switches on the platform services that this machine does not have (the
// engine's analytics, the crash-reporting service, the HTTPS certificate check): a record of the
// calls, for tests and tools to read. Nothing is sent anywhere. The certificate check itself is
// the web requests' own (libcurl verifies the peer and the host name); the launch only installs
// the policy that accepts a certificate exactly when the platform reports no error.
#include <string>

namespace Launch {

struct LaunchPlatform {
  // The engine's analytics and performance reporting (off after the launch's creation).
  static inline bool analyticsEnabled = true, deviceStatsEnabled = true, initializeOnStartup = true,
                     limitUserTracking = true, performanceReporting = true;
  // The crash-reporting service: the app id it was last started with, how often, its handler.
  static inline std::string crashReportAppId;
  static inline int crashReportInits = 0;
  static inline bool crashReportHandler = false, crashReportDebug = true;
  // The app ids are settings (10-character texts).
  static inline std::string launchAppId = "fc00000001", messageAppId = "fc00000002";
  static inline bool certificatePolicyInstalled = false;

  static void StartCrashReport(const std::string& appId) {
    crashReportAppId = appId;
    ++crashReportInits;
    crashReportHandler = true;
  }
  static void Reset() {
    analyticsEnabled = deviceStatsEnabled = initializeOnStartup = limitUserTracking = performanceReporting = true;
    crashReportAppId.clear();
    crashReportInits = 0;
    crashReportHandler = false;
    crashReportDebug = true;
    certificatePolicyInstalled = false;
  }
};

}  // namespace Launch
