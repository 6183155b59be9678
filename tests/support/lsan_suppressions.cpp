// Leaks of system libraries that a test cannot mend. The leak checker asks
// for this list itself; without a leak checker nothing calls it.
//
// fontconfig 2.14 loses a few hundred bytes while it parses the system's
// configuration files, once per process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
