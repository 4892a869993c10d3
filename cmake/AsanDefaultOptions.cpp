// The AddressSanitizer options every program of a QEL_SANITIZE build starts with; ASAN_OPTIONS adds to them.
// Stack use after return is off by default: a destructor writing to a finished test body's local went
// unreported until it crashed a Release build.
extern "C" const char* __asan_default_options() {
    return "detect_stack_use_after_return=1";
}
