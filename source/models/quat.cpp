/*
 * Converts rotations between Euler angles, quaternions and 4x4 matrices, and turns, joins and
 * blends them. Angles are in degrees throughout. The functions share no state, and the int that
 * several of them return is 0 in each case, so it reports no error. QVectorRotate chains
 * RotateToQuat and QuatToEuler, and CreateMatrixFromQuaternion fills the layout that
 * VectorMatrixMultiply reads.
 */
#include "source/models/quat.h"

#include "platform/system/runtime.h"

int EulerToQuat(Quat& q, const vector3d& e) {
  // The z angle, negated, feeds q.x, the x angle q.y and the y angle q.z. So e = (0, 0, 90) gives
  // q.x = sin(-45) = -0.707 and q.w = 0.707.
  const double roll = -e.z, pitch = e.x, yaw = e.y;
  const double cr = Cos(roll * 0.5), cp = Cos(pitch * 0.5), cy = Cos(yaw * 0.5);
  const double sr = Sin(roll * 0.5), sp = Sin(pitch * 0.5), sy = Sin(yaw * 0.5);
  q.w = cr * (cp * cy) + sr * (sp * sy);
  q.x = sr * (cp * cy) - cr * (sp * sy);
  q.y = cr * (sp * cy) + sr * (cp * sy);
  q.z = cr * (cp * sy) - sr * (sp * cy);
  return 0;
}

int RotateToQuat(Quat& q, double a, double b, double c) {
  // The same formula as EulerToQuat, but the third angle is not negated, and the sines and cosines
  // are rounded to float before they are multiplied in double.
  const double pitch = a, yaw = b, roll = c;
  const float cr = float(Cos(roll * 0.5)), cp = float(Cos(pitch * 0.5)), cy = float(Cos(yaw * 0.5));
  const float sr = float(Sin(roll * 0.5)), sp = float(Sin(pitch * 0.5)), sy = float(Sin(yaw * 0.5));
  q.w = double(cr) * (double(cp) * cy) + double(sr) * (double(sp) * sy);
  q.x = double(sr) * (double(cp) * cy) - double(cr) * (double(sp) * sy);
  q.y = double(cr) * (double(sp) * cy) + double(sr) * (double(cp) * sy);
  q.z = double(cr) * (double(cp) * sy) - double(sr) * (double(sp) * cy);
  return 0;
}

int QuatToEuler(vector3d& e, const Quat& q) {
  const double sqw = q.w * q.w, sqx = q.x * q.x, sqy = q.y * q.y, sqz = q.z * q.z;
  // The squared length scales both the pole test and the arcsine, so q need not have length 1.
  const double unit = sqx + sqy + sqz + sqw;
  const double test = q.x * q.y + q.z * q.w;
  const double pole = double(0.499f) * unit;
  double heading, attitude, bank;
  // Near a pole both arguments of the usual arctangents approach 0, so the whole turn goes into
  // heading and bank is set to 0. The limit 0.499 corresponds to asin(0.998), so attitudes beyond
  // about 86.4 degrees become 90.
  if (test > pole) {
    heading = 2.0 * ATan2(q.x, q.w);
    attitude = 90.0;
    bank = 0.0;
  } else if (test < -pole) {
    heading = -2.0 * ATan2(q.x, q.w);
    attitude = -90.0;
    bank = 0.0;
  } else {
    heading = ATan2(2.0 * q.y * q.w - 2.0 * q.x * q.z, sqx - sqy - sqz + sqw);
    attitude = ASin(2.0 * test / unit);  // not a number for the zero quaternion
    bank = ATan2(2.0 * q.x * q.w - 2.0 * q.y * q.z, -sqx + sqy - sqz + sqw);
  }
  e.x = bank;
  e.y = heading;
  e.z = -attitude;
  return 0;
}

int CreateMatrixFromQuaternion(double m[16], const Quat& q) {
  // The matrix is stored by columns, with no translation. Nothing divides by the length, so q must
  // be a unit quaternion. A quarter turn about z (w = z = 0.707) gives m[0] = 0 and m[1] = 1: the
  // x axis goes to y.
  const double w = q.w, x = q.x, y = q.y, z = q.z;
  m[0] = 1.0 - 2.0 * (y * y + z * z);
  m[1] = 2.0 * (x * y + z * w);
  m[2] = 2.0 * (x * z - y * w);
  m[3] = 0.0;
  m[4] = 2.0 * (x * y - z * w);
  m[5] = 1.0 - 2.0 * (x * x + z * z);
  m[6] = 2.0 * (y * z + x * w);
  m[7] = 0.0;
  m[8] = 2.0 * (x * z + y * w);
  m[9] = 2.0 * (y * z - x * w);
  m[10] = 1.0 - 2.0 * (x * x + y * y);
  m[11] = 0.0;
  m[12] = m[13] = m[14] = 0.0;
  m[15] = 1.0;
  return 0;
}

int VectorMatrixMultiply(double v[4], const double m[16]) {
  // Each result needs all four inputs, so v is overwritten only once the sums are done.
  double t[4];
  for (int i = 0; i < 4; i++) {
    t[i] = m[i] * v[0] + m[4 + i] * v[1] + m[8 + i] * v[2] + m[12 + i] * v[3];
  }
  for (int i = 0; i < 4; i++) v[i] = t[i];
  return 0;
}

vector3d RotatePointAroundVector(float px, float py, float pz, float ax, float ay, float az,
                                 float angle) {
  // The axis runs through the origin and must have length 1, as it is not normalised here. Point
  // (1, 0, 0) about (0, 0, 1) by 90 gives (0, 1, 0).
  const float u = ax, v = ay, w = az;
  const float ux = u * px, uy = u * py, uz = u * pz;
  const float vx = v * px, vy = v * py, vz = v * pz;
  const float wx = w * px, wy = w * py, wz = w * pz;
  const float sa = float(Sin(angle));
  const double ca = Cos(angle);
  const double d = double(ux) + vy + wz;
  vector3d r;
  r.x = u * d + (px * (double(v) * v + double(w) * w) - u * (double(vy) + wz)) * ca +
        (double(vz) - wy) * sa;
  r.y = v * d + (py * (double(u) * u + double(w) * w) - v * (double(ux) + wz)) * ca +
        (double(wx) - uz) * sa;
  r.z = w * d + (pz * (double(u) * u + double(v) * v) - w * (double(ux) + vy)) * ca +
        (double(uy) - vx) * sa;
  return r;
}

vector3d QVectorRotate(double a, double b, double c) {
  Quat q;
  RotateToQuat(q, 90.0 - a, b, c + 90.0);
  vector3d e;
  QuatToEuler(e, q);
  return e;
}

int QRotate(double, double, double) { return 0; }

Quat QuatSlerp(const Quat& qa, const Quat& qb, float t) {
  double cosom = qa.x * qb.x + qa.y * qb.y + qa.z * qb.z + qa.w * qb.w;
  // A dot product of exactly 0 takes the negated target.
  const double sign = cosom > 0.0 ? 1.0 : -1.0;
  if (cosom <= 0.0) cosom = -cosom;
  const float cx = float(sign * qb.x), cy = float(sign * qb.y), cz = float(sign * qb.z),
              cw = float(sign * qb.w);
  double s0, s1;
  // For equal inputs omega and sinom would both be 0 and the division meaningless. The limit lies
  // at an omega of about 0.81 degrees.
  if (1.0 - cosom > double(0.0001f)) {
    const float omega = float(ACos(cosom));
    const float sinom = float(Sin(omega));
    s0 = float(Sin((1.0 - t) * omega) / sinom);
    s1 = Sin(double(t) * omega) / sinom;
  } else {
    // Nearly the same rotation: a straight blend.
    s0 = 1.0 - t;
    s1 = t;
  }
  Quat r;
  r.x = s0 * qa.x + s1 * cx;
  r.y = s0 * qa.y + s1 * cy;
  r.z = s0 * qa.z + s1 * cz;
  r.w = s0 * qa.w + s1 * cw;
  return r;
}

int MultiplyQuat(Quat& r, const Quat& q1, const Quat& q2) {
  // Both inputs are copied first, so r may be the same object as q1 or q2. The result is q1 times
  // q2, which applies q2 first, built from eight products rounded to float.
  const double w1 = q1.w, x1 = q1.x, y1 = q1.y, z1 = q1.z;
  const double w2 = q2.w, x2 = q2.x, y2 = q2.y, z2 = q2.z;
  const float a = float((w1 + x1) * (w2 + x2));
  const float b = float((z1 - y1) * (y2 - z2));
  const float c = float((w1 - x1) * (y2 + z2));
  const float d = float((y1 + z1) * (w2 - x2));
  const float e = float((x1 + z1) * (x2 + y2));
  const float f = float((x1 - z1) * (x2 - y2));
  const float g = float((w1 + y1) * (w2 - z2));
  const float h = float((w1 - y1) * (w2 + z2));
  r.w = b + (double(-e) - f + g + h) / 2.0;
  r.x = a - (double(e) + f + g + h) / 2.0;
  r.y = c + (double(e) - f + g - h) / 2.0;
  r.z = d + (double(e) - f - g + h) / 2.0;
  return 0;
}
