// Leaks of outside libraries that LeakSanitizer is told to pass over in the generator's tests (the
// sanitizer build reads these at start).
#ifdef KIDSAW_SANITIZED

// libgettextpo 0.21's PO parser keeps the context string of every entry it reads, which po_file_free does
// not free (the generator reads the languages' PO files with it). The library has no frame pointers, so the
// allocation's recorded stack ends in its allocator.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libgettextpo_xmalloc\n";
}

#endif
