// The sanitizer build's settings, read by the sanitizers' runtime before main. Leak reports are
// off: the toolkit and the browser keep their memory until the process ends.

extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}
