// A Java VM in a sanitized test program: the VM turns its own memory faults (null checks, stack
// probes) into exceptions through SIGSEGV, so the address sanitizer must leave that signal to it,
// and what the VM keeps until the process ends is no leak of ours.
extern "C" const char* __asan_default_options() { return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0"; }
