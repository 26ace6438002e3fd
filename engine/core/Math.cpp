/*
 * Converts between Euler angles, quaternions and matrices, blends and applies rotations, and
 * narrows doubles to int32. The functions share no state. euler builds on angleAxis, and slerp
 * only clamps t before calling slerpUnclamped. Rotating a vector and Mat4::trs use the quaternion
 * as given, so it must already be of unit length.
 */
#include "engine/core/Math.h"

namespace zen {

int32_t saturatingToInt(double v) {
    // NaN fails both comparisons below and would reach the cast, so it is handled first.
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);  // truncates toward zero
}

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    float len = axis.length();
    // An axis of almost no length has no direction to divide out; the result is the identity.
    if (len < 1e-9f) return {};
    axis = axis / len;
    // Quaternions hold half the angle: 90 degrees about z gives roughly (0, 0, 0.707, 0.707).
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
}

Quat Quat::euler(Vec3 d) {
    // q = qy * qx * qz: z is applied first, then x, then y.
    Quat qx = angleAxis(d.x, {1, 0, 0});
    Quat qy = angleAxis(d.y, {0, 1, 0});
    Quat qz = angleAxis(d.z, {0, 0, 1});
    return qy * qx * qz;
}

static float wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // fmod keeps the sign, so -90 becomes 270 above. A tiny negative angle would land on or just
    // under 360, and is snapped to 0 to stay inside the range.
    if (a >= 359.9999f) a = 0;
    return a;
}

Vec3 Quat::eulerAngles() const {
    Quat q = normalized();
    // Rotation matrix entries of q (row r, column c).
    float m12 = 2 * (q.y * q.z - q.w * q.x);
    float sx = -m12;
    // Rounding can push the sine slightly past 1, where asin returns NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float ex, ey, ez;
    ex = std::asin(sx);
    // Each pair of entries below shares the factor cos(x), which atan2 cancels. Close to 90
    // degrees of x that factor vanishes and the ratios lose their meaning.
    if (std::fabs(sx) < 0.99999f) {
        float m02 = 2 * (q.x * q.z + q.w * q.y);
        float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
        float m10 = 2 * (q.x * q.y + q.w * q.z);
        float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock: put the whole remaining turn on y.
        float m01 = 2 * (q.x * q.y - q.w * q.z);
        float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
        ey = std::atan2(-m01 * (sx > 0 ? 1.f : -1.f), m00);
        ez = 0;
    }
    return {wrap360(ex * kRad2Deg), wrap360(ey * kRad2Deg), wrap360(ez * kRad2Deg)};
}

// Gives the same result as q * v * inverse(q) with two cross products. For 90 degrees about z and
// v = (1, 0, 0), t is (0, 1.414, 0), and the sum (1, 0, 0) + (0, 1, 0) + (-1, 0, 0) is (0, 1, 0).
Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::cross(u, v) * 2.0f;
    return v + t * w + Vec3::cross(u, t);
}

Quat Quat::normalized() const {
    float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n < 1e-12f) return {};
    return {x / n, y / n, z / n, w / n};
}

float Quat::angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence the absolute value; the min below keeps rounding from
    // taking acos out of its domain.
    float d = std::fabs(dot(a.normalized(), b.normalized()));
    d = std::min(d, 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

Quat Quat::slerpUnclamped(Quat a, Quat b, float t) {
    float d = dot(a, b);
    if (d < 0) {  // shortest way
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(th) approaches zero and the division below would be unstable,
    // so a straight blend is normalised instead.
    if (d > 0.9995f) {
        Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return r.normalized();
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .normalized();
}

Quat Quat::slerp(Quat a, Quat b, float t) {
    return slerpUnclamped(a, b, clamp01(t));
}

// Scale applies first, then rotation, then translation. Each of the first three columns is a
// rotated axis times its scale, and the fourth is the position.
Mat4 Mat4::trs(Vec3 t, Quat q, Vec3 s) {
    Mat4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z, wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.m[0] = (1 - 2 * (yy + zz)) * s.x;
    r.m[1] = 2 * (xy + wz) * s.x;
    r.m[2] = 2 * (xz - wy) * s.x;
    r.m[3] = 0;
    r.m[4] = 2 * (xy - wz) * s.y;
    r.m[5] = (1 - 2 * (xx + zz)) * s.y;
    r.m[6] = 2 * (yz + wx) * s.y;
    r.m[7] = 0;
    r.m[8] = 2 * (xz + wy) * s.z;
    r.m[9] = 2 * (yz - wx) * s.z;
    r.m[10] = (1 - 2 * (xx + yy)) * s.z;
    r.m[11] = 0;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    r.m[15] = 1;
    return r;
}

// The right-hand matrix applies first, so a parent's matrix goes on the left of its child's.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float v = 0;
            for (int k = 0; k < 4; ++k) v += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = v;
        }
    return r;
}

}  // namespace zen
