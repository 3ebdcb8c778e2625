// Fuzzes the preset lists' reading: any bytes as a list's file fill its
// folders within their 50 places, each preset named with 3 or more
// characters and its record holding that name.
#include <cstdlib>
#include <string_view>

#include "source/sampler/envelopelist.h"
#include "source/sampler/lfolist.h"
#include "source/sampler/rotorlist.h"

namespace {

template <class List>
void Read(std::string_view text) {
  List list;
  list.File->Parse(text);
  list.Fill();
  for (int f = 0; f < List::kFolders; f++) {
    const int n = list.SubSectionCount[f];
    if (n < 0 || n > List::kEntries) std::abort();
    for (int j = 0; j < n; j++) {
      const auto* r = list.Record(f * List::kEntries + j);
      if (!r || r->Name.size() < 3 || r->Name != list.CoreSubEffect[f][j]) std::abort();
    }
  }
  list.GetFlatPos(-1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Read<TRotorList>(text);
  Read<TEnvelopeList>(text);
  Read<TLFOList>(text);
  return 0;
}
