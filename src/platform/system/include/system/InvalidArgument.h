#pragma once

#include <exception>

// Raised for an index outside a page list or an empty page list. Raising it
// needs nothing of the windows: the document machinery catches it where it
// runs a view's handlers and reports it to the user.
class InvalidArgumentError : public std::exception {
  public:
    const char* what() const noexcept override;
};

[[noreturn]] void ThrowInvalidArgument();
