/*
 * Parses hex colours and does the matrix arithmetic that places objects. TRS turns a position,
 * Euler angles and a scale into one matrix, operator* chains such matrices, and MultiplyPoint or
 * MultiplyVector carries coordinates through the result; Inverse gives the way back. The point,
 * vector and inverse code takes the bottom row to be 0 0 0 1, which TRS leaves in place and
 * products of such matrices keep.
 */
#include "engine/core/Math.h"

#include <cstring>

namespace engine {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool Color::FromHex(const char* text, Color& out) {
    if (!text || text[0] != '#') return false;
    size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) return false;
    // Alpha starts at 1, so the six-digit form, which fills only three parts, comes out opaque.
    float parts[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < n / 2; ++i) {
        int hi = HexDigit(text[1 + i * 2]), lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        // Dividing by 255 makes FF exactly 1: "#FF8000" gives 1, 128/255 (about 0.502) and 0.
        parts[i] = float(hi * 16 + lo) / 255.0f;
    }
    // Written only after every digit has parsed, so a failed call leaves the caller's colour as it
    // was.
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Vector3 e, Vector3 s) {
    const float cx = std::cos(e.x * kDeg2Rad), sx = std::sin(e.x * kDeg2Rad);
    const float cy = std::cos(e.y * kDeg2Rad), sy = std::sin(e.y * kDeg2Rad);
    const float cz = std::cos(e.z * kDeg2Rad), sz = std::sin(e.z * kDeg2Rad);
    // R = Ry * Rx * Rz: z is applied first, then x, then y, the order in which the
    // prefabs' rotations were authored; another order turns a prop rotated about two axes wrongly.
    const float r00 = cy * cz + sy * sx * sz, r01 = -cy * sz + sy * sx * cz, r02 = sy * cx;
    const float r10 = cx * sz, r11 = cx * cz, r12 = -sx;
    const float r20 = -sy * cz + cy * sx * sz, r21 = sy * sz + cy * sx * cz, r22 = cy * cx;
    Matrix4x4 r;
    // Scale multiplies whole columns, so it acts along the object's own axes before the rotation;
    // the translation column is left unscaled.
    r.at(0, 0) = r00 * s.x; r.at(0, 1) = r01 * s.y; r.at(0, 2) = r02 * s.z; r.at(0, 3) = t.x;
    r.at(1, 0) = r10 * s.x; r.at(1, 1) = r11 * s.y; r.at(1, 2) = r12 * s.z; r.at(1, 3) = t.y;
    r.at(2, 0) = r20 * s.x; r.at(2, 1) = r21 * s.y; r.at(2, 2) = r22 * s.z; r.at(2, 3) = t.z;
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float v = 0;
            for (int k = 0; k < 4; ++k) v += at(row, k) * o.at(k, col);
            r.at(row, col) = v;
        }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Affine inverse: invert the 3x3 part, then the translation.
    const float a = at(0, 0), b = at(0, 1), c = at(0, 2);
    const float d = at(1, 0), e = at(1, 1), f = at(1, 2);
    const float g = at(2, 0), h = at(2, 1), i = at(2, 2);
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    Matrix4x4 r;
    // For a TRS matrix the determinant is the product of the three scales, so a uniform 0.001
    // (about 1e-9) is still inverted while 0.00001 counts as zero.
    if (std::fabs(det) < 1e-12f) {
        // A zero scale collapses the object; map everything onto its origin.
        for (int k = 0; k < 16; ++k) r.m[k] = 0;
        r.at(3, 3) = 1;
        return r;
    }
    const float inv = 1.0f / det;
    r.at(0, 0) = A * inv; r.at(0, 1) = -(b * i - c * h) * inv; r.at(0, 2) = (b * f - c * e) * inv;
    r.at(1, 0) = B * inv; r.at(1, 1) = (a * i - c * g) * inv; r.at(1, 2) = -(a * f - c * d) * inv;
    r.at(2, 0) = C * inv; r.at(2, 1) = -(a * h - b * g) * inv; r.at(2, 2) = (a * e - b * d) * inv;
    Vector3 t = GetPosition();
    // Undoing q = M*p + t needs minus the inverse of M applied to t: with scale 2 and t.x 6 the
    // column gets -3, and x 1 goes to 8 and back to 4 - 3 = 1.
    Vector3 it = r.MultiplyVector(t);
    r.at(0, 3) = -it.x; r.at(1, 3) = -it.y; r.at(2, 3) = -it.z;
    return r;
}

}  // namespace engine
