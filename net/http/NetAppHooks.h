#pragma once
// Installs the network module's services into the app services' hooks (App::Net()): the one-shot
// HTTP helper for GETs and form POSTs, and the object-storage upload. Called once at start-up.
namespace Net {

void InstallAppHooks();

}  // namespace Net
