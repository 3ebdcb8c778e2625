// Vectors and quaternions in double precision, and the rotations between
// Euler angle triples, quaternions and 4x4 matrices. Angles are in degrees.
//
// A matrix is 16 doubles in column-major order (m[4 * j + i] is row i,
// column j), the layout that OpenGL takes; a working vector is 4 doubles.
#pragma once

struct vector3d {
  double x = 0.0, y = 0.0, z = 0.0;
};

// w + x·i + y·j + z·k. A new Quat is the zero quaternion, not the identity,
// and nothing here normalises one.
struct Quat {
  double w = 0.0, x = 0.0, y = 0.0, z = 0.0;
};

// q = qz(e.y)·qy(e.x)·qx(-e.z): first about X by -e.z, then Y by e.x, then Z by e.y.
int EulerToQuat(Quat& q, const vector3d& e);
// q = qz(b)·qy(a)·qx(c), from single-precision sines and cosines.
int RotateToQuat(Quat& q, double a, double b, double c);
// e = (bank, heading, -attitude): for q = qy(h)·qz(g)·qx(k) away from the
// poles, (k, h, -g). A scaled q gives the same angles.
int QuatToEuler(vector3d& e, const Quat& q);
// The rotation matrix of a unit quaternion.
int CreateMatrixFromQuaternion(double m[16], const Quat& q);
// v = m·v, all four components.
int VectorMatrixMultiply(double v[4], const double m[16]);
// The point turned about the axis through the origin (counter-clockwise seen
// from the axis's tip); the axis is not normalised.
vector3d RotatePointAroundVector(float px, float py, float pz, float ax, float ay, float az,
                                 float angle);
// The Euler triple of RotateToQuat(90 - a, b, c + 90).
vector3d QVectorRotate(double a, double b, double c);
// The pick-axis drawer's rotation: the model store holds no GL matrix for
// it to reach, so it changes nothing.
int QRotate(double a, double b, double c);
// Spherical interpolation along the shorter arc; t is not clamped.
Quat QuatSlerp(const Quat& qa, const Quat& qb, float t);
// r = q1·q2 (Hamilton product) in eight multiplications; r may be q1 or q2.
int MultiplyQuat(Quat& r, const Quat& q1, const Quat& q2);
