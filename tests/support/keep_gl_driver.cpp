// Mesa's software driver, the EGL libraries that SDL opens while it makes a GL
// window, and the D-Bus library that SDL opens, are unloaded when the last
// context closes or SDL quits; whatever they keep for the life of the process
// then shows up at exit as leaks of an unknown module, which no suppression
// can name. Loading them once more, never to be unloaded, keeps their names
// on those reports so tests/lsan.supp can match them. Linked into every gl
// test.
#include <dlfcn.h>

#include <initializer_list>

namespace {

struct KeepGLDriver {
  KeepGLDriver() {
    for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                             "/usr/lib64/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"}) {
      if (dlopen(path, RTLD_NOW | RTLD_NODELETE)) break;
    }
    for (const char* name : {"libGLX_mesa.so.0", "libEGL.so.1", "libEGL_mesa.so.0", "libdbus-1.so.3"})
      dlopen(name, RTLD_NOW | RTLD_NODELETE);
  }
} keep;

}  // namespace
