// Fuzzes the ini reader: whatever it reads it writes back in a form that
// reads back to the same sections, keys and values.
#include <cstdlib>
#include <string_view>

#include "source/shell/tini.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TIni ini;
  ini.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  TIni back;
  back.Parse(ini.Text());
  if (back.map != ini.map) std::abort();
  return 0;
}
