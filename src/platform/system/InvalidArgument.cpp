/*
 * Defines a fixed-message exception and a function that throws it.
 */
#include "system/InvalidArgument.h"

const char* InvalidArgumentError::what() const noexcept {
    return "Encountered an improper argument.";
}

void ThrowInvalidArgument() {
    throw InvalidArgumentError();
}
