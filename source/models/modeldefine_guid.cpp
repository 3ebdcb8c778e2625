// The index of the store's models by GUID.
//
// The index maps the hash of each GUID to the slots that were given it: one
// entry a slot, where keeping the text would cost a model loaded from a file
// three allocations more. An entry goes stale when its slot gets another
// model or another GUID, or its model is deleted, and two GUIDs may share a
// hash; the lookup checks every candidate against the store, so the answer is
// always what a walk of the store from index 5 would give.
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "source/models/modeldefine.h"

namespace {

std::unordered_multimap<size_t, int>& Index() {
  static std::unordered_multimap<size_t, int> index;
  return index;
}

size_t Hash(std::string_view guid) { return std::hash<std::string_view>()(guid); }

void Enter(int index, const std::string& guid) {
  if (guid.empty()) return;
  const size_t key = Hash(guid);
  auto [from, to] = Index().equal_range(key);
  if (std::none_of(from, to, [&](const auto& entry) { return entry.second == index; })) {
    Index().emplace(key, index);
  }
}

}  // namespace

void SetModelGuid(int index, const std::string& guid) {
  TModel* m = ModelAt(index);
  if (!m) return;
  m->GUID = guid;
  Enter(index, guid);
}

void StampModelGuid(int index) {
  TModel* m = ModelAt(index);
  if (!m) return;
  m->SetGuid();
  Enter(index, m->GUID);
}

int FindModelByGuid(std::string_view guid) {
  if (guid.empty()) return -1;
  const int end = std::min(ObjectCount, int(Models.size()));
  int first = -1;
  auto [from, to] = Index().equal_range(Hash(guid));
  for (auto at = from; at != to; ++at) {
    const int i = at->second;
    if (i < 5 || i >= end || (first >= 0 && i > first)) continue;
    const TModel* m = Models[size_t(i)].get();
    if (m && m->Deleted == 0 && m->GUID == guid) first = i;
  }
  return first;
}

void ClearGuidIndex() { Index().clear(); }
