#pragma once
#include <QtGlobal>

// Whole-number conversions: a fractional number rounds to nearest, ties to
// even; a result that leaves its 16- or 32-bit width throws Failure::overflow.
namespace Numbers {

qint32 ToInt32(double value);
qint16 ToInt16(double value);

// Products and sums kept in 32 bits; leaving the width is a failure.
qint32 Multiply32(qint32 a, qint32 b);
qint32 Add32(qint32 a, qint32 b);

} // namespace Numbers
