// Material fields of models and group members by name, so that tests can
// lay out a chunk from its field list and check where each value landed.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <type_traits>

#include "source/models/modeldefine.h"

// Reads and writes a field through a double, so int and float fields share
// one table.
template <class R>
class FieldTable {
 public:
  // Both conversions go through double, which holds a 32-bit int or a float exactly, so such a
  // value survives a get and a set unchanged.
  struct Entry {
    std::function<double(const R&)> get;
    std::function<void(R&, double)> set;
    // Comes from the declared type of the field. Set casts, so 0.5 written to an int field is
    // stored as 0.
    bool isFloat;
  };
  std::map<std::string, Entry> fields;
  // An unknown name makes at() throw std::out_of_range, so a misspelt field stops the test instead
  // of adding an empty entry.
  double Get(const R& r, const std::string& name) const { return fields.at(name).get(r); }
  void Set(R& r, const std::string& name, double v) const { fields.at(name).set(r, v); }
  bool IsFloat(const std::string& name) const { return fields.at(name).isFloat; }
};

// The key is the spelling of the field itself, so look-ups are case-sensitive: "Invert" but
// "smooth".
#define FIELD(R, n)                                                         \
  {                                                                         \
    #n, {                                                                   \
      [](const R& r) { return double(r.n); },                               \
          [](R& r, double v) { r.n = static_cast<decltype(r.n)>(v); },      \
          std::is_floating_point_v<decltype(R::n)>                          \
    }                                                                       \
  }

// Holds the fields that both structs spell alike. A field that differs, such as raise and Raise,
// is added by the table that needs it.
#define MATERIAL_FIELDS(R)                                                              \
  FIELD(R, image1x), FIELD(R, image1y), FIELD(R, image1width), FIELD(R, image1height),  \
      FIELD(R, image2x), FIELD(R, image2y), FIELD(R, image2width), FIELD(R, image2height), \
      FIELD(R, alphaOn), FIELD(R, isLight), FIELD(R, isFauxLight), FIELD(R, isGlass),   \
      FIELD(R, is2Sided), FIELD(R, castShadow), FIELD(R, reflect), FIELD(R, shine),     \
      FIELD(R, alpha), FIELD(R, material), FIELD(R, data1), FIELD(R, data2),            \
      FIELD(R, data3), FIELD(R, data4), FIELD(R, smooth), FIELD(R, Invert),             \
      FIELD(R, SAlpha), FIELD(R, SSS), FIELD(R, SSScatter), FIELD(R, SSBounce),         \
      FIELD(R, bump), FIELD(R, fade), FIELD(R, red2), FIELD(R, green2), FIELD(R, blue2)

// The table is built at the first call and lives until the program ends, so callers may keep the
// reference.
inline const FieldTable<TModel>& ModelMaterial() {
  static const FieldTable<TModel> table{{MATERIAL_FIELDS(TModel), FIELD(TModel, raise)}};
  return table;
}

// Adds the group's own spelling Raise and the third colour, which the model table has no entries
// for.
inline const FieldTable<TGroup>& GroupMaterial() {
  static const FieldTable<TGroup> table{{MATERIAL_FIELDS(TGroup), FIELD(TGroup, Raise),
                                         FIELD(TGroup, red3), FIELD(TGroup, green3),
                                         FIELD(TGroup, blue3)}};
  return table;
}

#undef MATERIAL_FIELDS
#undef FIELD
