/*
 * Under AddressSanitizer, reopens each named loaded object with RTLD_NOLOAD and RTLD_NODELETE, so
 * a later unload never unmaps it; otherwise does nothing.
 */
#include "gpu/DriverLibraries.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

static int keepMapped(struct dl_phdr_info* info, size_t, void*) {
  if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  return 0;
}

void keepLoadedLibrariesMapped() { dl_iterate_phdr(keepMapped, nullptr); }
#else
void keepLoadedLibrariesMapped() {}
#endif
