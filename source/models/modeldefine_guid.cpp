// The index of the store's models by GUID.
//
// Each GUID maps to the slots that were given it, in rising order. An entry
// goes stale when its slot gets another model or another GUID, or its model
// is deleted; the lookup checks every candidate against the store, so a stale
// entry is passed over and the answer is always what a walk of the store
// from index 5 would give.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "source/models/modeldefine.h"

namespace {

std::unordered_map<std::string, std::vector<int>>& Index() {
  static std::unordered_map<std::string, std::vector<int>> index;
  return index;
}

void Enter(int index, const std::string& guid) {
  if (guid.empty()) return;
  std::vector<int>& slots = Index()[guid];
  // Slots are mostly given GUIDs in rising order: the append is the usual case.
  auto at = std::lower_bound(slots.begin(), slots.end(), index);
  if (at == slots.end() || *at != index) slots.insert(at, index);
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

int FindModelByGuid(const std::string& guid) {
  if (guid.empty()) return -1;
  auto found = Index().find(guid);
  if (found == Index().end()) return -1;
  const int end = std::min(ObjectCount, int(Models.size()));
  for (int i : found->second) {
    if (i < 5) continue;
    if (i >= end) break;
    const TModel* m = Models[size_t(i)].get();
    if (m && m->Deleted == 0 && m->GUID == guid) return i;
  }
  return -1;
}

void ClearGuidIndex() { Index().clear(); }
