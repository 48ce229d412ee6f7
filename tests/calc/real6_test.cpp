/*
 * Checks how an Extended is rounded into the six bytes of a Real6 and widened back, and which
 * exception is raised when it does not fit. Expected values are built from powers of two, so they
 * sit exactly on ties and range edges and are compared without tolerance. Further tests cover
 * division that raises instead of returning infinity or NaN, and the x87 precision setting, on
 * which the Extended results depend.
 */
#include "calc/real6.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "calc/extended.h"
#include "calc/fp_errors.h"
#include "calc/number_text.h"

namespace velunor {
namespace {

using Bytes = Real6::Bytes;

Extended Pow2(int e) { return std::ldexp(Extended{1}, e); }

TEST(Real6Store, HalfPiHasTheKnownBytes) {
  const Real6 halfPi = Real6::Store(kPi / 2);
  // The first byte is the exponent, 0x81 for values in [1, 2). The significand follows with its
  // lowest byte first and its leading 1 left out; the top bit of the last byte is the sign. Here
  // 0x49 alone gives 1 + 73/128 = 1.5703.
  EXPECT_EQ(halfPi.ToBytes(), (Bytes{0x81, 0x21, 0xA2, 0xDA, 0x0F, 0x49}));
  EXPECT_EQ(static_cast<double>(halfPi.Value()), 1.5707963267941523);
}

TEST(Real6Store, RoundsTheDroppedBitsHalfAwayFromZero) {
  struct Case {
    const char* what;
    Extended in;
    Extended expected;
  };
  const Extended ulp = Pow2(-39);  // of a value in [1, 2)
  // The tie at 1 + ulp / 2 tells this rounding from half to even, which would give 1. In the carry
  // cases a significand of all ones rolls over to 2, so the exponent must rise with it.
  const Case cases[] = {
      {"exact stays", 1 + ulp, 1 + ulp},
      {"half goes up", 1 + ulp / 2, 1 + ulp},
      {"negative half goes down", -(1 + ulp / 2), -(1 + ulp)},
      {"odd half goes up too", 1 + ulp + ulp / 2, 1 + 2 * ulp},
      {"just below half goes down", 1 + ulp / 2 - Pow2(-63), 1},
      {"just above half goes up", 1 + ulp / 2 + Pow2(-63), 1 + ulp},
      {"carry raises the exponent", 2 - ulp / 2, 2},
      {"negative carry", -(2 - ulp / 2), -2},
      {"lowest significand bit set", 1 + Pow2(-63), 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Real6::Store(c.in).Value(), c.expected) << c.what;
  }
}

TEST(Real6Store, EdgesOfTheRange) {
  const Extended smallest = Pow2(-128);
  const Extended largest = (2 - Pow2(-39)) * Pow2(126);
  struct Case {
    const char* what;
    Extended in;
    Extended expected;
  };
  // Rounding comes before the range check. Just below 2^-128 the Real6 step would be 2^-168, so
  // smallest * (1 - 2^-41) is a tie and rises to the smallest value, while 1 - 2^-40 is a whole
  // step down and becomes 0. At the top the step is 2^87, and adding 2^85 rounds away.
  const Case cases[] = {
      {"1.0E-39 underflows silently", 1.0E-39L, 0},
      {"smallest", smallest, smallest},
      {"negative smallest", -smallest, -smallest},
      {"rounds up to the smallest", smallest * (1 - Pow2(-41)), smallest},
      {"rounds down below the smallest", smallest * (1 - Pow2(-40)), 0},
      {"half the smallest", smallest / 2, 0},
      {"extended denormal", std::numeric_limits<Extended>::denorm_min(), 0},
      {"largest", largest, largest},
      {"negative largest", -largest, -largest},
      {"rounds down to the largest", largest + Pow2(126 - 41), largest},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Real6::Store(c.in).Value(), c.expected) << c.what;
  }
  EXPECT_EQ(Real6::Store(smallest).ToBytes(), (Bytes{0x01, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Real6::Store(largest).ToBytes(), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}));
  EXPECT_EQ(Real6::Store(-largest).ToBytes(), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(Real6Store, FailsPastTheRangeAndOnNaN) {
  const Extended inf = std::numeric_limits<Extended>::infinity();
  // The value (2 - 2^-40) * 2^126 lies half a step above the largest Real6, so it rounds up to
  // 2^127 and overflows.
  for (const Extended x : {Pow2(127), -Pow2(127), (2 - Pow2(-40)) * Pow2(126),
                           std::numeric_limits<Extended>::max(), inf, -inf}) {
    EXPECT_THROW(Real6::Store(x), EOverflow) << static_cast<double>(x);
  }
  EXPECT_THROW(Real6::Store(std::numeric_limits<Extended>::quiet_NaN()), EInvalidOp);
}

TEST(Real6Store, NegativeZeroBecomesZero) {
  const Real6 r = Real6::Store(-0.0L);
  // The sign bit is tested separately because -0.0 compares equal to 0.
  EXPECT_FALSE(std::signbit(r.Value()));
  EXPECT_EQ(r.ToBytes(), Bytes{});
}

TEST(Real6Store, IsIdempotentAndWithinHalfAUnit) {
  std::mt19937_64 random(20240611);
  std::uniform_real_distribution<double> fraction(-1, 1);
  std::uniform_int_distribution<int> exponent(-126, 125);
  for (int i = 0; i < 20000; ++i) {
    // The second term adds bits below those of the first double, and the sum stays small enough
    // for exponent 125 not to overflow.
    const Extended x = std::ldexp(static_cast<Extended>(fraction(random)) +
                                      static_cast<Extended>(fraction(random)) * Pow2(-40),
                                  exponent(random));
    if (std::fabs(x) < Pow2(-128)) continue;  // those become zero
    const Real6 once = Real6::Store(x);
    EXPECT_EQ(Real6::Store(once.Value()), once);
    int e = 0;
    std::frexp(x, &e);
    // frexp puts |x| in [2^(e-1), 2^e), where the Real6 step is 2^(e-40), so half a step is
    // 2^(e-41). For x = 1, e is 1 and the bound 2^-40.
    EXPECT_LE(std::fabs(once.Value() - x), Pow2(e - 41)) << static_cast<double>(x);
  }
}

TEST(Real6Bytes, DecodeByTheLayout) {
  struct Case {
    Bytes bytes;
    Extended expected;
  };
  // For 3 the exponent byte 0x82 means a factor of 2, and 0x40 in the last byte adds one half: 2 *
  // 1.5. The cases with a single 0x01 fix the byte order through the weight of that bit.
  const Case cases[] = {
      {{0x81, 0, 0, 0, 0, 0}, 1},
      {{0x81, 0, 0, 0, 0, 0x80}, -1},
      {{0x82, 0, 0, 0, 0, 0x40}, 3},
      {{0x80, 0, 0, 0, 0, 0}, 0.5L},
      {{0x81, 0x01, 0, 0, 0, 0}, 1 + Pow2(-39)},
      {{0x81, 0, 0, 0, 0x01, 0}, 1 + Pow2(-15)},
      {{0x81, 0, 0, 0, 0, 0x01}, 1 + Pow2(-7)},
      {{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0},  // exponent 0 is zero whatever follows
      {{0x00, 0, 0, 0, 0, 0x80}, 0},
  };
  for (const Case& c : cases) {
    const Real6 r = Real6::FromBytes(c.bytes);
    EXPECT_EQ(r.Value(), c.expected);
    EXPECT_FALSE(std::signbit(r.Value()) && r.Value() == 0);
  }
  EXPECT_EQ(Real6::FromBytes({0x00, 0x12, 0x34, 0x56, 0x78, 0x9A}).ToBytes(), Bytes{});
}

TEST(Real6Bytes, EveryNonZeroPatternRoundTrips) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int i = 0; i < 20000; ++i) {
    Bytes b;
    for (auto& x : b) x = static_cast<std::uint8_t>(byte(random));
    // Exponent byte 0 reads as zero and drops the other bytes, so such a pattern would not come
    // back unchanged.
    if (b[0] == 0) b[0] = 1;
    const Real6 r = Real6::FromBytes(b);
    EXPECT_EQ(r.ToBytes(), b);
    EXPECT_EQ(Real6::Store(r.Value()), r);
  }
}

TEST(CheckedDivide, RaisesInsteadOfInfinityOrNaN) {
  EXPECT_EQ(CheckedDivide(6, 3), 2);
  EXPECT_EQ(CheckedDivide(1, -4), -0.25L);
  EXPECT_THROW(CheckedDivide(1, 0), EZeroDivide);
  EXPECT_THROW(CheckedDivide(-1, 0), EZeroDivide);
  EXPECT_THROW(CheckedDivide(0, 0), EInvalidOp);
  EXPECT_THROW(CheckedDivide(std::numeric_limits<Extended>::max(), 0.5L), EOverflow);
}

// Sets the x87 precision control for a scope and puts the old control word back.
class X87PrecisionScope {
 public:
  // Writes the two precision bits, 8 and 9, of the control word and keeps its rounding mode and
  // exception masks. 0 selects 24 bits, 2 selects 53 and 3 selects 64. The destructor restores the
  // saved word however the scope is left, so a failed check does not lower the precision for later
  // tests.
  explicit X87PrecisionScope(int precisionControl) {
    __asm__ __volatile__("fnstcw %0" : "=m"(saved_) : : "memory");
    const auto changed =
        static_cast<std::uint16_t>((saved_ & ~0x300) | ((precisionControl & 3) << 8));
    __asm__ __volatile__("fldcw %0" : : "m"(changed) : "memory");
  }
  ~X87PrecisionScope() { __asm__ __volatile__("fldcw %0" : : "m"(saved_) : "memory"); }
  X87PrecisionScope(const X87PrecisionScope&) = delete;
  X87PrecisionScope& operator=(const X87PrecisionScope&) = delete;

 private:
  std::uint16_t saved_ = 0;
};

TEST(X87Precision, SixtyFourBitsAtStartAndALoweredPrecisionIsSeen) {
  EXPECT_TRUE(X87PrecisionIs64Bits());
  for (const int lowered : {0, 2}) {
    const X87PrecisionScope scope(lowered);
    EXPECT_EQ(X87PrecisionControl(), lowered);
    EXPECT_FALSE(X87PrecisionIs64Bits());
    // What the check guards against: a number read with its last bits silently dropped.
    EXPECT_NE(TextToReal("0.1").value, 0.1L);
  }
  // Shows that the scope has put the precision back; the tests after this one depend on it.
  EXPECT_TRUE(X87PrecisionIs64Bits());
  EXPECT_EQ(TextToReal("0.1").value, 0.1L);
}

}  // namespace
}  // namespace velunor
