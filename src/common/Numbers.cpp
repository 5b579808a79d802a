#include "Numbers.h"

#include "Failure.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace {

template <class Int>
Int roundChecked(double value)
{
    // nearbyint honours the rounding mode, which is round-to-nearest-even
    // unless somebody changed it; say so explicitly rather than rely on it.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(previous);
    if (!std::isfinite(rounded) || rounded < double(std::numeric_limits<Int>::min())
        || rounded > double(std::numeric_limits<Int>::max()))
        throw Failure::overflow();
    return static_cast<Int>(rounded);
}

} // namespace

namespace Numbers {

qint32 ToInt32(double value) { return roundChecked<qint32>(value); }
qint16 ToInt16(double value) { return roundChecked<qint16>(value); }

qint32 Multiply32(qint32 a, qint32 b)
{
    qint32 result = 0;
    if (qMulOverflow(a, b, &result))
        throw Failure::overflow();
    return result;
}

qint32 Add32(qint32 a, qint32 b)
{
    qint32 result = 0;
    if (qAddOverflow(a, b, &result))
        throw Failure::overflow();
    return result;
}

} // namespace Numbers
