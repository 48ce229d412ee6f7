#pragma once

#include <stdexcept>

#include "calc/extended.h"

namespace velunor {

// x87 arithmetic does not trap, so the calculations detect their three possible failures
// themselves and raise one of these. what() is the message the error box shows; typeName()
// is the short name the warning box shows ("An " + typeName() + " occurred").
class FloatingPointError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  virtual const char* typeName() const noexcept = 0;
};

class EOverflow final : public FloatingPointError {
 public:
  EOverflow() : FloatingPointError("Floating point overflow") {}
  const char* typeName() const noexcept override { return "EOverflow"; }
};

class EInvalidOp final : public FloatingPointError {
 public:
  EInvalidOp() : FloatingPointError("Invalid floating point operation") {}
  const char* typeName() const noexcept override { return "EInvalidOp"; }
};

class EZeroDivide final : public FloatingPointError {
 public:
  EZeroDivide() : FloatingPointError("Floating point division by zero") {}
  const char* typeName() const noexcept override { return "EZeroDivide"; }
};

// Division with the failures raised instead of producing an infinity or a NaN: raises
// EZeroDivide for x / 0 with x not 0; EInvalidOp for 0 / 0 and wherever a NaN comes out;
// EOverflow for an infinite quotient of a finite numerator.
Extended CheckedDivide(Extended numerator, Extended denominator);

}  // namespace velunor
