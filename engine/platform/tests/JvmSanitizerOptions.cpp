// A Java VM in a sanitized test program:
// - the VM turns its own memory faults (null checks, stack probes) into exceptions through
//   SIGSEGV, so the address sanitizer leaves that signal to it;
// - the leak check cannot walk the thread-local blocks of the VM's threads (it crashes on them),
//   so it does not scan thread-local storage here;
// - what the VM keeps until the process ends, and the loader's record of the VM library opened
//   for good, are no leaks of ours.
// The options given in ASAN_OPTIONS and LSAN_OPTIONS still come on top of these.
extern "C" const char* __asan_default_options() { return "handle_segv=0:allow_user_segv_handler=1"; }
extern "C" const char* __lsan_default_options() { return "use_tls=0"; }
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libjvm.so\nleak:libjava.so\nleak:libjli.so\nleak:add_to_global_resize\nleak:dl_open_worker\nleak:_dl_map_object_deps\n";
}
