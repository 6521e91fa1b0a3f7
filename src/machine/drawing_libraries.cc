#include "machine/drawing_libraries.h"

#include <dlfcn.h>

#include <mutex>
#include <stdexcept>
#include <string>

namespace qb::machine {
namespace {

// The library under its versioned name (the one its package installs at run time), or
// runtime_error.
void* load(const char* soname, const char* package) {
  void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    throw std::runtime_error(std::string("cannot load ") + soname + " (" + (why ? why : "not found") + "); install " +
                             package);
  }
  return handle;
}

template <typename Pointer>
void resolve(void* handle, const char* soname, const char* name, Pointer& to) {
  void* found = dlsym(handle, name);
  if (!found) throw std::runtime_error(std::string(soname) + " has no function " + name);
  to = reinterpret_cast<Pointer>(found);
}

// Loads the library and fills the table of `Calls` once; a failed load is tried again at
// the next call (the package may have been installed meanwhile).
template <typename Calls>
const Calls& loaded(const char* soname, const char* package, void (*fill)(void*, const char*, Calls&)) {
  static std::mutex mutex;
  static Calls calls;
  static bool done = false;
  std::lock_guard lock(mutex);
  if (!done) {
    Calls fresh;
    fill(load(soname, package), soname, fresh);
    calls = fresh;
    done = true;
  }
  return calls;
}

#define QB_RESOLVE_CALL(name) resolve(handle, soname, #name, c.name);

}  // namespace

const CairoCalls& cairo() {
  return loaded<CairoCalls>("libcairo.so.2", "libcairo2", [](void* handle, const char* soname, CairoCalls& c) {
    QB_CAIRO_CALLS(QB_RESOLVE_CALL)
  });
}

const FontconfigCalls& fontconfig() {
  return loaded<FontconfigCalls>("libfontconfig.so.1", "libfontconfig1",
                                 [](void* handle, const char* soname, FontconfigCalls& c) {
                                   QB_FONTCONFIG_CALLS(QB_RESOLVE_CALL)
                                 });
}

const PngCalls& png() {
  return loaded<PngCalls>("libpng16.so.16", "libpng16-16", [](void* handle, const char* soname, PngCalls& c) {
    QB_PNG_CALLS(QB_RESOLVE_CALL)
  });
}

#undef QB_RESOLVE_CALL

}  // namespace qb::machine
