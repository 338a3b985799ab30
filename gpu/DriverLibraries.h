#ifndef QUILLMARK_GPU_DRIVERLIBRARIES_H
#define QUILLMARK_GPU_DRIVERLIBRARIES_H

// The leak checker runs at exit, after the GL library has unloaded its
// driver, whose allocations then carry no library name for the suppressions
// to match. Under AddressSanitizer this keeps every library loaded so far
// (call it once the GL context exists) mapped until the end; elsewhere it
// does nothing.
void keepLoadedLibrariesMapped();

#endif
