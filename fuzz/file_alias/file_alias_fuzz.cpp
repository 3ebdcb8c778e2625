// Fuzzes the display-name reader of banks: the first byte picks the kind,
// the rest is the head of the file. The name is built only of the bytes
// the kind allows, and never longer than the kind can hold.
#include <cstdlib>
#include <string>
#include <string_view>

#include "source/shell/mfolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int type = data[0] % 2 == 0 ? 47 : 56;
  const std::string_view head(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string name = FileAliasFromBytes(head, "bank", type);
  if (type == 47 && (name.size() > 4 + 3 + 12 || name.compare(0, 7, "bank - ") != 0)) std::abort();
  if (type == 56) {
    if (name.size() > 32) std::abort();
    if (name != "bank")
      for (const char c : name)
        if (c < 28 || c > 126) std::abort();
  }
  return 0;
}
