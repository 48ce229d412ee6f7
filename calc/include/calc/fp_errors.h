#pragma once

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "calc/extended.h"

namespace velunor {

// The three failures, as a value a report run can carry.
enum class FloatingPointFailure : std::uint8_t { kOverflow, kInvalidOp, kZeroDivide };

// x87 arithmetic does not trap, so the calculations detect their three possible failures
// themselves and raise one of these. what() is the message the error box shows; typeName()
// is the short name the warning box shows ("An " + typeName() + " occurred").
class FloatingPointError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  virtual const char* typeName() const noexcept = 0;
  virtual FloatingPointFailure failure() const noexcept = 0;
};

class EOverflow final : public FloatingPointError {
 public:
  EOverflow() : FloatingPointError("Floating point overflow") {}
  const char* typeName() const noexcept override { return "EOverflow"; }
  FloatingPointFailure failure() const noexcept override { return FloatingPointFailure::kOverflow; }
};

class EInvalidOp final : public FloatingPointError {
 public:
  EInvalidOp() : FloatingPointError("Invalid floating point operation") {}
  const char* typeName() const noexcept override { return "EInvalidOp"; }
  FloatingPointFailure failure() const noexcept override {
    return FloatingPointFailure::kInvalidOp;
  }
};

class EZeroDivide final : public FloatingPointError {
 public:
  EZeroDivide() : FloatingPointError("Floating point division by zero") {}
  const char* typeName() const noexcept override { return "EZeroDivide"; }
  FloatingPointFailure failure() const noexcept override {
    return FloatingPointFailure::kZeroDivide;
  }
};

// Throws the error of `failure` (EOverflow, EInvalidOp or EZeroDivide).
[[noreturn]] void RaiseFloatingPointError(FloatingPointFailure failure);

// Division with the failures raised instead of producing an infinity or a NaN: raises
// EZeroDivide for x / 0 with x not 0; EInvalidOp for 0 / 0 and wherever a NaN comes out;
// EOverflow for an infinite quotient of a finite numerator.
Extended CheckedDivide(Extended numerator, Extended denominator);

// The failure CheckedDivide raises for a division that gives no finite quotient. Raises it.
[[noreturn]] void RaiseDivisionFailure(Extended numerator, Extended denominator);

// Inline, with the failures out of line: the solvers divide a few times a run, and a call
// passed both operands through memory.
inline Extended CheckedDivide(Extended numerator, Extended denominator) {
  const Extended quotient = numerator / denominator;
  if (denominator == 0 || std::isnan(quotient) ||
      (std::isinf(quotient) && std::isfinite(numerator))) [[unlikely]] {
    RaiseDivisionFailure(numerator, denominator);
  }
  return quotient;
}

}  // namespace velunor
