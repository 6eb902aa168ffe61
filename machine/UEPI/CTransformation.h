#pragma once
// An affine transformation of design coordinates: (x, y) maps to (a·x + b·y + tx, c·x + d·y + ty).
// scaleX and scaleY record how much it lengthens stitches, for the designs' decision whether
// their stitches must be recalculated; mirroring does not count as scaling. A plain value.

namespace UEPI {

class CTransformation {
public:
    CTransformation() = default;

    // Resets the matrix to the identity; the scale factors stay.
    void setIdentity();
    double getDeterminant() const { return a * d - b * c; }
    // this = this · other (other applies first); the scale factors multiply.
    void multiply(const CTransformation& other);
    // Applied after the present mapping.
    void translate(double dx, double dy);
    // Counter-clockwise by degrees about (cx, cy), applied after the present mapping.
    void rotate(int cx, int cy, double degrees);
    // Multiplies the rows by sx and sy; a factor not above 0 is recorded as 1.0 (a negative one
    // mirrors, 0 flattens).
    void scale(double sx, double sy);
    // Mirrors points about x = cx and/or y = cy before the present mapping; nothing without a flag.
    void mirror(int cx, int cy, bool mirrorX, bool mirrorY);
    // The inverse, with scale factors 1.0; a singular matrix stays as it is. Answers the result.
    CTransformation invert();

    double a = 1.0;
    double b = 0.0;
    double tx = 0.0;
    double c = 0.0;
    double d = 1.0;
    double ty = 0.0;
    double scaleX = 1.0;
    double scaleY = 1.0;
};

} // namespace UEPI
