/* Preloaded into the sanitizer run only (scripts/sanitize.sh).
 *
 * SDL opens the GL and audio drivers with dlopen and closes them again; a library closed before
 * the process ends leaves LeakSanitizer with frames it can no longer name ("<unknown module>"),
 * so its own allocations cannot be told from ours, nor suppressed by library name. Keeping every
 * opened library mapped until exit lets the leak report name each frame's library, and lets
 * lsan.supp name the driver libraries and nothing else. */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
