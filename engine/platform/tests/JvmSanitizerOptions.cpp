// A Java VM in a sanitized test program: the VM turns its own memory faults (null checks, stack
// probes) into exceptions through SIGSEGV, so the address sanitizer must leave that signal to it;
// and what the VM (and the JNI library loaded by it) keeps until the process ends is no leak of
// ours. The options given in ASAN_OPTIONS still come on top of these.
extern "C" const char* __asan_default_options() { return "handle_segv=0:allow_user_segv_handler=1"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\nleak:libjava.so\nleak:libjli.so\n"; }
