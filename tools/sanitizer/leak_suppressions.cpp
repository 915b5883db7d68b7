// LeakSanitizer suppressions for every sanitized program: fontconfig loses a few
// bytes while parsing its configuration, once per process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
