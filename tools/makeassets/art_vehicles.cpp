// Lane traffic: cars, trucks, carts, mine carts, a bicycle, a motorbike and
// a skateboard. Every vehicle drives along x with its nose at -x (the game
// turns it by 0 or 180 degrees for its lane's direction) and is about one
// row wide. Road vehicles of kinds 10 and 12 are drawn over the shared base
// (wheels, chassis and lights); kind 10 bodies are tinted by the game, so
// they are pale.
#include <cmath>

#include "tools/makeassets/art.h"
#include "tools/makeassets/colours.h"

namespace {

// Builds the traffic models from shared parts and returns a table that pairs file names with
// builder functions. Helpers add wheels and windows to a Shape they are given, or return a partial
// vehicle such as a car body, truck cab, wagon or mine tub, to which a builder adds its load and
// trim. Bodies meant for the shared base have no wheels of their own and start at about y = 0.2,
// the top of the base's chassis, so the two must be kept in step. The other vehicles carry their
// own wheels.
constexpr Rgb kTyre{35, 35, 40};
constexpr Rgb kHub{190, 190, 195};
constexpr Rgb kPale{240, 240, 238};
constexpr Rgb kHeadlight{255, 245, 170};
constexpr Rgb kTaillight{230, 40, 40};

// A round-ish wheel (two squares, one turned 45 degrees) in the x-y plane.
void Wheel(Shape& s, float x, float y, float z, float radius, float width, Rgb tyre = kTyre,
           Rgb hub = kHub) {
  Shape w;
  // The squares' flat sides fall 17 percent short of the radius and their corners reach about 17
  // percent beyond it (0.83 * 1.414 = 1.17), so the outline averages out to the radius asked for.
  float r = radius * 0.83f;
  w.box(-r, -r, -width / 2, r, r, width / 2, tyre);
  // The copy fixes what is to be added before w itself starts to grow.
  w.add(Shape(w), Xform::RotZ(45));
  // The hub cap goes only on the outward face, chosen by the side of the vehicle the wheel is on.
  // A wheel on the centre line, z = 0, gets it on the +z face.
  float side = z < 0 ? -1.0f : 1.0f;
  w.box(-r * 0.4f, -r * 0.4f, side * width / 2, r * 0.4f, r * 0.4f, side * (width / 2 + 0.01f), hub);
  s.add(w, Xform::Move(x, y, z));
}

// A spoked wheel for the bicycle: a rim of eight bars round a hub.
void RingWheel(Shape& s, float x, float y, float radius, Rgb tyre, Rgb spoke) {
  const float pi = 3.14159265f;
  for (int i = 0; i < 8; ++i) {
    float a0 = i * pi / 4, a1 = (i + 1) * pi / 4;
    // The rim bars are chords between points 45 degrees apart, so each bar begins where the one
    // before it ended.
    s.strut({x + radius * std::cos(a0), y + radius * std::sin(a0), 0},
            {x + radius * std::cos(a1), y + radius * std::sin(a1), 0}, 0.05f, tyre);
  }
  // Four bars across the full diameter make eight spokes, and they end at the joints of the rim.
  for (int i = 0; i < 4; ++i) {
    float a = i * pi / 4;
    s.strut({x - radius * std::cos(a), y - radius * std::sin(a), 0}, {x + radius * std::cos(a), y + radius * std::sin(a), 0},
            0.015f, spoke);
  }
}

// The wheel centres sit at y = radius, which rests the wheels on the ground. The track is measured
// from the centre line to a wheel, so the full distance between the wheels is twice that.
void FourWheels(Shape& s, float front, float back, float track, float radius) {
  for (float x : {front, back})
    for (float z : {-track, track}) Wheel(s, x, radius, z, radius, 0.1f);
}

// Windows on the front and both sides of a cabin box.
void Windows(Shape& s, float x0, float y0, float x1, float y1, float halfWidth) {
  const float inset = 0.05f;
  s.box(x0 - 0.01f, y0 + inset, -halfWidth + inset, x0, y1 - inset, halfWidth - inset, col::kGlass);
  for (float z : {-1.0f, 1.0f})
    s.box(x0 + inset, y0 + inset, z * halfWidth, x1 - inset, y1 - inset, z * (halfWidth + 0.01f),
          col::kGlass);
}

MeshArt CarBase() {
  Shape s;
  // The chassis top at 0.2 is the level at which Car, TruckCab and the other bodies begin.
  s.box(-0.6f, 0.1f, -0.27f, 0.6f, 0.2f, 0.27f, col::kCharcoal);
  s.box(-0.64f, 0.12f, -0.3f, -0.6f, 0.22f, 0.3f, col::kGrey);  // bumpers
  s.box(0.6f, 0.12f, -0.3f, 0.64f, 0.22f, 0.3f, col::kGrey);
  for (float z : {-0.2f, 0.2f}) {
    s.box(-0.66f, 0.14f, z - 0.05f, -0.64f, 0.2f, z + 0.05f, kHeadlight);
    s.box(0.64f, 0.14f, z - 0.05f, 0.66f, 0.2f, z + 0.05f, kTaillight);
  }
  FourWheels(s, -0.38f, 0.38f, 0.3f, 0.14f);
  return {s};
}

// A car body over the base: the lower body and a cabin with windows.
Shape Car(float length, float bodyTop, float cabinFront, float cabinBack, float cabinTop, Rgb paint) {
  Shape s;
  const float w = 0.28f, cw = 0.25f;
  s.box(-length / 2, 0.2f, -w, length / 2, bodyTop, w, paint);
  s.box(cabinFront, bodyTop, -cw, cabinBack, cabinTop, cw, paint);
  Windows(s, cabinFront, bodyTop, cabinBack, cabinTop, cw);
  return s;
}

// With the cabin from y = 0.42 to 0.68, the panes come out from 0.47 to 0.63.
MeshArt Compact() { return {Car(1.1f, 0.42f, -0.22f, 0.32f, 0.68f, kPale)}; }

MeshArt Sedan() {
  Shape s = Car(1.26f, 0.4f, -0.12f, 0.38f, 0.62f, kPale);
  s.box(0.5f, 0.4f, -0.26f, 0.6f, 0.46f, 0.26f, kPale);  // boot lip
  return {s};
}

MeshArt Beetle() {
  Shape s;
  s.box(-0.55f, 0.2f, -0.27f, 0.55f, 0.38f, 0.27f, kPale);
  s.box(-0.45f, 0.38f, -0.25f, 0.45f, 0.5f, 0.25f, kPale);
  s.box(-0.22f, 0.5f, -0.22f, 0.25f, 0.66f, 0.22f, kPale);
  // Only the top tier of the three gets glass, so these numbers repeat that tier's box and must
  // follow it.
  Windows(s, -0.22f, 0.5f, 0.25f, 0.66f, 0.22f);
  return {s};
}

// A truck: a cab at the front and whatever load behind it.
Shape TruckCab(Rgb paint) {
  Shape s;
  s.box(-0.62f, 0.2f, -0.28f, -0.18f, 0.72f, 0.28f, paint);
  // The glass is set out for a smaller box than the cab: it starts at y = 0.45 to stay in the
  // upper half and stops short of the cab's back. Loads start at or just behind x = -0.18, where
  // the cab ends.
  Windows(s, -0.62f, 0.45f, -0.22f, 0.7f, 0.28f);
  return s;
}

MeshArt FlatbedTruck() {
  Shape s = TruckCab(kPale);
  s.box(-0.18f, 0.2f, -0.28f, 0.64f, 0.3f, 0.28f, kPale);
  // The load stands on the bed's top at y = 0.3, with a gap in z between this crate and the
  // smaller one beside it.
  s.box(-0.1f, 0.3f, -0.24f, 0.22f, 0.58f, 0.02f, col::kWood);  // crates
  s.box(0.26f, 0.3f, -0.2f, 0.58f, 0.5f, 0.2f, col::kWood);
  s.box(-0.08f, 0.3f, 0.06f, 0.2f, 0.48f, 0.24f, col::kTan);
  return {s};
}

MeshArt Van() {
  Shape s;
  s.box(-0.62f, 0.2f, -0.28f, 0.64f, 0.76f, 0.28f, kPale);
  // The box given here covers only the front of the van, so the side panes end at x = -0.35 and
  // the rest of the side stays closed.
  Windows(s, -0.62f, 0.42f, -0.3f, 0.72f, 0.28f);
  s.box(-0.05f, 0.3f, -0.285f, 0.5f, 0.6f, -0.28f, col::kLightGrey);  // sliding door
  return {s};
}

MeshArt Lorry() {
  Shape s = TruckCab(kPale);
  s.box(-0.15f, 0.22f, -0.3f, 0.7f, 0.88f, 0.3f, col::kWhite);  // container
  // Ribs wrap the container, 0.005 proud on both sides, and stop just short of its top and bottom
  // edges.
  for (float x : {0.05f, 0.3f, 0.55f}) s.box(x, 0.24f, -0.305f, x + 0.04f, 0.86f, 0.305f, col::kLightGrey);
  return {s};
}

MeshArt ParcelTruck() {
  Shape s = TruckCab(kPale);
  s.box(-0.18f, 0.2f, -0.28f, 0.64f, 0.32f, 0.28f, kPale);
  for (float z : {-1.0f, 1.0f}) s.box(-0.18f, 0.32f, 0.26f * z, 0.64f, 0.44f, 0.28f * z, kPale);
  const Rgb parcel{200, 150, 95};
  s.box(-0.14f, 0.32f, -0.24f, 0.18f, 0.62f, 0.0f, parcel);
  s.box(0.2f, 0.32f, -0.22f, 0.6f, 0.56f, 0.2f, parcel);
  s.box(-0.12f, 0.32f, 0.02f, 0.16f, 0.52f, 0.24f, col::kTan);
  // The second layer: this parcel and the next start at 0.56 and 0.62, the tops of the parcels
  // that carry them.
  s.box(0.26f, 0.56f, -0.14f, 0.52f, 0.76f, 0.12f, col::kTan);
  s.box(-0.1f, 0.62f, -0.2f, 0.14f, 0.8f, -0.02f, parcel);
  for (float x : {0.26f, 0.5f}) s.box(x, 0.761f, -0.14f, x + 0.02f, 0.77f, 0.12f, col::kRed);  // tape
  return MeshArt(s).turnedOnCard(60);
}

MeshArt Taxi() {
  Shape s = Car(1.2f, 0.42f, -0.2f, 0.34f, 0.66f, col::kYellow);
  for (int i = 0; i < 8; ++i)  // chequered stripe
    for (float z : {-1.0f, 1.0f})
      s.box(-0.6f + i * 0.15f, 0.33f, z * 0.28f, -0.525f + i * 0.15f, 0.39f, z * 0.285f,
            i % 2 ? col::kBlack : col::kWhite);
  s.box(0.0f, 0.66f, -0.08f, 0.14f, 0.74f, 0.08f, col::kWhite);  // roof sign
  return MeshArt(s).turnedOnCard(60);
}

MeshArt FireEngine() {
  Shape s;
  s.box(-0.64f, 0.2f, -0.29f, 0.66f, 0.6f, 0.29f, col::kRed);
  s.box(-0.64f, 0.6f, -0.27f, -0.2f, 0.76f, 0.27f, col::kRed);
  Windows(s, -0.64f, 0.45f, -0.24f, 0.74f, 0.29f);
  for (float z : {-1.0f, 1.0f}) s.box(-0.2f, 0.3f, 0.29f * z, 0.66f, 0.36f, 0.295f * z, col::kWhite);
  // The rails begin inside the raised cab, which hides their front ends, and overhang the tail by
  // 0.14. They float just above the roof at 0.6.
  for (float z : {-0.14f, 0.14f}) s.box(-0.3f, 0.66f, z - 0.03f, 0.8f, 0.7f, z + 0.03f, col::kSteel);  // ladder
  for (float x : {-0.2f, 0.05f, 0.3f, 0.55f}) s.box(x, 0.66f, -0.14f, x + 0.03f, 0.7f, 0.14f, col::kSteel);
  s.box(-0.5f, 0.76f, -0.06f, -0.38f, 0.82f, 0.06f, col::kBlue);  // light
  return {s};
}

MeshArt Jeep() {
  Shape s;
  const Rgb olive{110, 150, 70};
  s.box(-0.6f, 0.16f, -0.28f, 0.56f, 0.42f, 0.28f, olive);
  s.box(-0.1f, 0.42f, -0.26f, 0.5f, 0.46f, 0.26f, col::kDarkGreen);  // seats
  s.box(-0.16f, 0.42f, -0.26f, -0.12f, 0.66f, 0.26f, col::kGlass);   // windscreen
  for (float z : {-0.24f, 0.24f}) s.box(0.4f, 0.42f, z - 0.02f, 0.44f, 0.68f, z + 0.02f, col::kCharcoal);
  s.box(0.4f, 0.66f, -0.26f, 0.44f, 0.7f, 0.26f, col::kCharcoal);  // roll bar
  // The spare stands upright in the x-y plane behind the tail, like a road wheel moved to the
  // centre line.
  Wheel(s, 0.62f, 0.34f, 0, 0.14f, 0.1f);                            // spare
  s.box(-0.64f, 0.18f, -0.3f, -0.6f, 0.26f, 0.3f, col::kGrey);
  // The jeep brings its own, larger wheels, and its body starts lower than those made for the
  // shared base, at the height of the axles.
  FourWheels(s, -0.36f, 0.34f, 0.3f, 0.16f);
  return {s};
}

MeshArt Bicycle() {
  Shape s;
  const Rgb frame{40, 170, 220};
  // The rim's centre line has radius 0.3 and the hub is at 0.32, which leaves about half a tyre's
  // thickness below it.
  for (float x : {-0.45f, 0.45f}) RingWheel(s, x, 0.32f, 0.3f, kTyre, col::kSteel);
  Shape bar;
  bar.box(-0.02f, 0, -0.02f, 0.02f, 0.5f, 0.02f, frame);
  s.add(bar, Xform::Move(0.45f, 0.32f, 0).Then(Xform::RotZ(-55)));        // chain stay
  s.add(bar, Xform::Move(-0.45f, 0.32f, 0).Then(Xform::RotZ(20)));        // fork
  s.box(-0.3f, 0.62f, -0.02f, 0.2f, 0.66f, 0.02f, frame);                  // top tube
  s.box(0.12f, 0.32f, -0.02f, 0.16f, 0.74f, 0.02f, frame);                 // seat tube
  s.box(0.06f, 0.74f, -0.06f, 0.24f, 0.78f, 0.06f, col::kBlack);           // saddle
  s.box(-0.36f, 0.8f, -0.18f, -0.32f, 0.84f, 0.18f, col::kCharcoal);       // handlebars
  s.box(-0.36f, 0.62f, -0.02f, -0.32f, 0.8f, 0.02f, frame);
  s.box(-0.58f, 0.62f, -0.1f, -0.4f, 0.76f, 0.1f, col::kWood);             // basket
  s.box(-0.55f, 0.76f, -0.07f, -0.44f, 0.8f, 0.07f, col::kRed);
  return MeshArt(s).turnedOnCard(-10);
}

MeshArt Motorbike() {
  Shape s;
  for (float x : {-0.48f, 0.46f}) Wheel(s, x, 0.2f, 0, 0.2f, 0.1f);
  s.box(-0.3f, 0.25f, -0.1f, 0.35f, 0.45f, 0.1f, col::kRed);          // engine and tank
  s.box(-0.22f, 0.45f, -0.12f, 0.08f, 0.58f, 0.12f, col::kRed);
  s.box(0.08f, 0.45f, -0.1f, 0.45f, 0.52f, 0.1f, col::kBlack);        // seat
  s.box(-0.12f, 0.2f, -0.08f, 0.18f, 0.3f, 0.08f, col::kSteel);
  s.box(0.2f, 0.2f, 0.1f, 0.6f, 0.26f, 0.14f, col::kSteel);           // exhaust
  Shape fork;
  fork.box(-0.025f, 0, -0.04f, 0.025f, 0.55f, 0.04f, col::kSteel);
  // The fork is built upright from the origin, leaned back by 20 degrees and then moved to the
  // front axle. Its top comes out near x = -0.29, y = 0.72, level with the underside of the
  // handlebars.
  s.add(fork, Xform::Move(-0.48f, 0.2f, 0).Then(Xform::RotZ(-20)));
  s.box(-0.36f, 0.72f, -0.24f, -0.32f, 0.76f, 0.24f, col::kCharcoal);  // handlebars
  s.box(-0.44f, 0.56f, -0.05f, -0.38f, 0.64f, 0.05f, kHeadlight);
  return {s};
}

MeshArt Skateboard() {
  Shape s;
  const Rgb deck{230, 80, 160};
  s.box(-0.55f, 0.12f, -0.2f, 0.55f, 0.18f, 0.2f, deck);
  // The ends overlap the deck by 0.02 in height, so they look raised and still join it.
  s.box(-0.7f, 0.16f, -0.18f, -0.55f, 0.22f, 0.18f, deck);  // kicked-up ends
  s.box(0.55f, 0.16f, -0.18f, 0.7f, 0.22f, 0.18f, deck);
  s.box(-0.2f, 0.181f, -0.2f, 0.2f, 0.185f, 0.2f, col::kYellow);  // graphic
  for (float x : {-0.38f, 0.38f}) {
    s.box(x - 0.05f, 0.07f, -0.14f, x + 0.05f, 0.12f, 0.14f, col::kSteel);
    // The wheel's radius is also its centre height, which puts it on the ground. White for both
    // tyre and hub makes it a plain one-colour wheel.
    for (float z : {-0.16f, 0.16f}) Wheel(s, x, 0.065f, z, 0.065f, 0.06f, col::kWhite, col::kWhite);
  }
  return {s};
}

// Carts of the mixed lanes: wooden wagons on large wheels.
Shape Wagon() {
  Shape s;
  s.box(-0.55f, 0.28f, -0.3f, 0.55f, 0.34f, 0.3f, col::kWood);
  // The side boards are given as inner and outer distances times the side's sign, so for -1 box
  // gets its z values in reverse order.
  for (float z : {-1.0f, 1.0f}) s.box(-0.55f, 0.34f, 0.27f * z, 0.55f, 0.5f, 0.3f * z, col::kBrown);
  s.box(0.52f, 0.34f, -0.3f, 0.55f, 0.5f, 0.3f, col::kBrown);
  s.box(-0.55f, 0.34f, -0.3f, -0.52f, 0.5f, 0.3f, col::kBrown);
  for (float x : {-0.32f, 0.32f})
    for (float z : {-0.33f, 0.33f}) Wheel(s, x, 0.24f, z, 0.24f, 0.06f, col::kDarkBrown, col::kWood);
  s.box(-0.95f, 0.3f, -0.03f, -0.55f, 0.34f, 0.03f, col::kDarkBrown);  // shaft
  return s;
}

MeshArt HayCart() {
  Shape s = Wagon();
  // The hay is kept within the boards' inner faces at 0.27 and heaped from the bed at 0.34 to
  // above their tops at 0.5.
  s.box(-0.5f, 0.34f, -0.26f, 0.5f, 0.62f, 0.26f, col::kPaleYellow);
  s.box(-0.3f, 0.62f, -0.18f, 0.3f, 0.72f, 0.18f, col::kPaleYellow);
  return {s};
}

MeshArt CoveredWagon() {
  Shape s = Wagon();
  // Three tiers that narrow as they rise stand in for a rounded canvas; the lowest begins on top
  // of the side boards.
  s.box(-0.5f, 0.5f, -0.3f, 0.5f, 0.8f, 0.3f, col::kCream);
  s.box(-0.45f, 0.8f, -0.24f, 0.45f, 0.92f, 0.24f, col::kCream);
  s.box(-0.38f, 0.92f, -0.14f, 0.38f, 0.96f, 0.14f, col::kCream);
  for (float x : {-0.3f, 0.0f, 0.3f}) s.box(x, 0.5f, -0.305f, x + 0.04f, 0.82f, 0.305f, col::kWood);  // hoops
  s.box(-0.505f, 0.55f, -0.18f, -0.5f, 0.85f, 0.18f, col::kDarkBrown);  // opening
  return MeshArt(s).turnedOnCard(40);
}

// A mine cart on rail wheels, sized to the rails tile's gauge.
Shape MineTub(float halfLength = 0.42f) {
  Shape s;
  const Rgb iron{120, 125, 135};
  s.box(-halfLength, 0.14f, -0.3f, halfLength, 0.22f, 0.3f, col::kDarkGrey);
  for (float z : {-1.0f, 1.0f}) s.box(-halfLength, 0.22f, 0.26f * z, halfLength, 0.58f, 0.32f * z, iron);
  s.box(-halfLength - 0.04f, 0.22f, -0.32f, -halfLength, 0.58f, 0.32f, iron);
  s.box(halfLength, 0.22f, -0.32f, halfLength + 0.04f, 0.58f, 0.32f, iron);
  // A dark floor inside the walls. Loads start on its top at y = 0.24 and have to stay within 0.26
  // of the centre line to clear the walls.
  s.box(-halfLength, 0.22f, -0.26f, halfLength, 0.24f, 0.26f, col::kCharcoal);
  for (float y : {0.3f, 0.5f})  // rivet bands
    for (float z : {-1.0f, 1.0f}) s.box(-halfLength, y, 0.32f * z, halfLength, y + 0.03f, 0.33f * z, col::kDarkGrey);
  for (float x : {-halfLength + 0.15f, halfLength - 0.15f})
    for (float z : {-0.25f, 0.25f}) Wheel(s, x, 0.13f, z, 0.12f, 0.06f, col::kCharcoal, col::kSteel);
  return s;
}

MeshArt MineCart() { return {MineTub()}; }

MeshArt GrainCart() {
  Shape s = MineTub();
  s.box(-0.4f, 0.24f, -0.26f, 0.4f, 0.6f, 0.26f, col::kGold);
  s.box(-0.3f, 0.6f, -0.18f, 0.3f, 0.68f, 0.18f, col::kYellow);
  return {s};
}

MeshArt MineThing() {
  Shape s = MineTub();
  s.box(-0.3f, 0.24f, -0.22f, 0.3f, 0.7f, 0.22f, col::kRed);  // a crate of dynamite
  // The white band is slightly larger than the crate all round, so it shows on the four sides.
  s.box(-0.305f, 0.4f, -0.225f, 0.305f, 0.5f, 0.225f, col::kWhite);
  s.box(0.0f, 0.7f, -0.02f, 0.03f, 0.86f, 0.02f, col::kCharcoal);  // fuse
  s.box(-0.02f, 0.86f, -0.04f, 0.05f, 0.92f, 0.04f, col::kYellow);
  return {s};
}

MeshArt MineCargo() {
  // The longer tub makes room for a crate at the front and barrels behind it; the load's own
  // coordinates are fixed, so they do not follow the tub if its length changes.
  Shape s = MineTub(0.55f);
  s.box(-0.5f, 0.24f, -0.24f, -0.05f, 0.7f, 0.24f, col::kWood);
  s.box(-0.52f, 0.45f, -0.25f, -0.03f, 0.49f, 0.25f, col::kDarkBrown);
  for (float z : {-0.12f, 0.12f}) s.box(0.05f, 0.24f, z - 0.11f, 0.48f, 0.62f, z + 0.11f, col::kBrown);  // barrels
  return {s};
}

MeshArt MinerCart() {
  Shape s = MineTub();
  const Rgb skin{245, 195, 150};
  s.box(-0.2f, 0.24f, -0.2f, 0.2f, 0.7f, 0.2f, col::kBlue);          // miner
  s.box(-0.16f, 0.7f, -0.15f, 0.14f, 0.96f, 0.15f, skin);
  s.box(-0.2f, 0.96f, -0.19f, 0.18f, 1.04f, 0.19f, col::kYellow);    // helmet
  s.box(-0.24f, 0.93f, -0.05f, -0.19f, 1.01f, 0.05f, kHeadlight);    // lamp
  // The face looks along -x, the way the cart travels. Eyes and moustache stand 0.01 proud of the
  // head's front at -0.16.
  for (float z : {-0.07f, 0.07f}) s.box(-0.17f, 0.82f, z - 0.025f, -0.16f, 0.87f, z + 0.025f, col::kBlack);
  s.box(-0.17f, 0.72f, -0.1f, -0.16f, 0.78f, 0.1f, col::kDarkBrown);  // moustache
  return {s};
}

// The saw of the groove lanes: a blade centred on the origin, so half of it
// runs sunk in the groove while it spins.
MeshArt Saw() {
  Shape s;
  const Rgb blade{200, 205, 215};
  Shape disc;
  disc.box(-0.34f, -0.34f, -0.03f, 0.34f, 0.34f, 0.03f, blade);
  // The same two-square disc as in Wheel, again added from a copy of itself.
  disc.add(Shape(disc), Xform::RotZ(45));
  s.add(disc);
  for (int i = 0; i < 12; ++i) {
    Shape tooth;
    tooth.box(0.36f, -0.04f, -0.025f, 0.46f, 0.04f, 0.025f, col::kLightGrey);
    // The tooth is first skewed by 10 degrees about its own middle at x = 0.41 and then carried
    // round the hub, so all twelve have the same slant relative to the blade.
    s.add(tooth, Xform::RotZ(i * 30.0f).Then(Xform::RotZ(10, {0.41f, 0, 0})));
  }
  // The hub is thicker than the blade and the bolt thicker than the hub, so both show on either
  // side.
  s.box(-0.1f, -0.1f, -0.06f, 0.1f, 0.1f, 0.06f, col::kRed);  // hub
  s.box(-0.03f, -0.03f, -0.07f, 0.03f, 0.03f, 0.07f, col::kCharcoal);
  // The saw is the one model here that supplies an AnimSpec. The default Shading is written out
  // only because it comes before the animation list in the initialiser.
  return {s, Shading{}, {AnimSpec{2, -1.5f, 0, 1, 0}}};
}

}  // namespace

// File names and builders do not match by number or kind: e-car5 is the bicycle and e-car3 the
// flatbed. This table is the only link between them, and a new builder has no effect until it is
// listed.
std::vector<MeshRecipe> VehicleRecipes() {
  return {
      {"e-carBase.3do", CarBase},        {"e-carz.3do", Compact},
      {"e-car2.3do", Sedan},             {"e-car3.3do", FlatbedTruck},
      {"e-car4.3do", Van},               {"e-car5.3do", Bicycle},
      {"e-car6.3do", Beetle},            {"e-motorbike.3do", Motorbike},
      {"e-skateboard.3do", Skateboard},  {"e-car7.3do", Lorry},
      {"e-car8.3do", ParcelTruck},       {"e-car9.3do", Taxi},
      {"e-car10.3do", FireEngine},       {"e-car11.3do", Jeep},
      {"e-cart.3do", HayCart},           {"e-cartcovered.3do", CoveredWagon},
      {"e-Minecart.3do", MineCart},      {"z-Minecart grain.3do", GrainCart},
      {"e-Mine thing.3do", MineThing},   {"e-Mine cargo.3do", MineCargo},
      {"z-Minecart man.3do", MinerCart}, {"z-saw.3do", Saw},
  };
}
