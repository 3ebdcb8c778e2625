// Mesa unloads its software driver when the last context closes; whatever the
// driver keeps for the life of the process then shows up at exit as leaks of
// an unknown module, which no suppression can name. Loading it once more,
// never to be unloaded, keeps its name on those reports so tests/lsan.supp
// can match them. Linked into every gl test.
#include <dlfcn.h>

#include <initializer_list>

namespace {

struct KeepGLDriver {
  KeepGLDriver() {
    for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                             "/usr/lib64/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"}) {
      if (dlopen(path, RTLD_NOW | RTLD_NODELETE)) break;
    }
  }
} keep;

}  // namespace
