#include "platform/numbers/float_store.h"

#include "platform/numbers/errors.h"

#include <cmath>

namespace {

// Values at or beyond these round to infinity in the narrower format: the largest finite value
// plus half a unit in its last place.
const Extended doubleLimit = std::ldexp(Extended(1), 1024) - std::ldexp(Extended(1), 970);
const Extended singleLimit = std::ldexp(Extended(1), 128) - std::ldexp(Extended(1), 103);

void checkFits(Extended value, Extended limit)
{
    if (std::isnan(value))
        throw EInvalidOp("Недопустимая операция с плавающей точкой");
    if (std::fabs(value) >= limit)
        throw EOverflow("Переполнение при вычислении с плавающей точкой");
}

}  // namespace

double StoreDouble(Extended value)
{
    checkFits(value, doubleLimit);
    return static_cast<double>(value);
}

float StoreSingle(Extended value)
{
    checkFits(value, singleLimit);
    return static_cast<float>(value);
}
