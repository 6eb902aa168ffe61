/*
 * Builds up an affine matrix in place. translate, rotate and scale act on the output of the
 * present mapping, whereas multiply and mirror put the new step in front of it, so the order of
 * calls matters. The scale factors are kept beside the matrix, not derived from it.
 */
#include "machine/UEPI/CTransformation.h"

#include <cmath>
#include <numbers>

namespace UEPI {

void CTransformation::setIdentity()
{
    a = d = 1.0;
    b = c = tx = ty = 0.0;
}

void CTransformation::multiply(const CTransformation& o)
{
    // With an identity linear part in o, a to d keep their values and only the offset moves,
    // passed through this matrix.
    if (o.a == 1.0 && o.b == 0.0 && o.c == 0.0 && o.d == 1.0) {
        tx += a * o.tx + b * o.ty;
        ty += c * o.tx + d * o.ty;
    } else {
        // Results go to locals first, since the later formulas still read the old members.
        const double na = a * o.a + b * o.c;
        const double nb = a * o.b + b * o.d;
        const double ntx = a * o.tx + b * o.ty + tx;
        const double nc = c * o.a + d * o.c;
        const double nd = c * o.b + d * o.d;
        const double nty = c * o.tx + d * o.ty + ty;
        a = na;
        b = nb;
        tx = ntx;
        c = nc;
        d = nd;
        ty = nty;
    }
    scaleX *= o.scaleX;
    scaleY *= o.scaleY;
}

void CTransformation::translate(double dx, double dy)
{
    tx += dx;
    ty += dy;
}

void CTransformation::rotate(int cx, int cy, double degrees)
{
    const double radians = degrees * std::numbers::pi / 180.0;
    double cosine = std::cos(radians);
    double sine = std::sin(radians);
    const double norm = std::sqrt(cosine * cosine + sine * sine);
    cosine /= norm;
    sine /= norm;
    const double na = cosine * a - sine * c;
    const double nb = cosine * b - sine * d;
    const double nc = sine * a + cosine * c;
    const double nd = sine * b + cosine * d;
    const double ntx = cx + cosine * (tx - cx) - sine * (ty - cy);
    const double nty = cy + sine * (tx - cx) + cosine * (ty - cy);
    a = na;
    b = nb;
    c = nc;
    d = nd;
    tx = ntx;
    ty = nty;
}

void CTransformation::scale(double sx, double sy)
{
    scaleX = sx > 0.0 ? sx : 1.0;
    scaleY = sy > 0.0 ? sy : 1.0;
    a *= sx;
    b *= sx;
    tx *= sx;
    c *= sy;
    d *= sy;
    ty *= sy;
}

void CTransformation::mirror(int cx, int cy, bool mirrorX, bool mirrorY)
{
    if (!mirrorX && !mirrorY) {
        return;
    }
    CTransformation toCentre;
    toCentre.translate(mirrorX ? cx : 0, mirrorY ? cy : 0);
    CTransformation flip;
    flip.scale(mirrorX ? -1.0 : 1.0, mirrorY ? -1.0 : 1.0);
    CTransformation back = toCentre;
    back.invert();
    // The last factor applies first: back moves the centre to 0, flip negates, toCentre returns
    // it. With cx = 10, x = 3 becomes -7, then 7, then 17. flip records factors of 1.0, so scaleX
    // and scaleY stay.
    multiply(toCentre);
    multiply(flip);
    multiply(back);
}

CTransformation CTransformation::invert()
{
    const double det = getDeterminant();
    // The divisions need a nonzero determinant. For a = d = 2 and tx = 6, det is 4 and the new tx
    // is -12 / 4 = -3.
    if (det != 0.0) {
        const double na = d / det;
        const double nb = -b / det;
        const double nc = -c / det;
        const double nd = a / det;
        const double ntx = (b * ty - tx * d) / det;
        const double nty = (tx * c - a * ty) / det;
        a = na;
        b = nb;
        c = nc;
        d = nd;
        tx = ntx;
        ty = nty;
        scaleX = scaleY = 1.0;
    }
    return *this;
}

} // namespace UEPI
