// ReportLoxodrome on arbitrary field texts in both input kinds. Input: the kind, then the four
// masked texts, then the four plain texts, one per line.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calc/loxodrome.h"
#include "check.h"
#include "report_check.h"

namespace {

using namespace fuzzcheck;

bool IsEmpty(std::string_view line) { return line.empty(); }

// Matches the echo line of the masked form from left to right. The four values need one decimal
// each but are not compared with the input, and the final AtEnd rejects anything left over.
bool IsEcho(std::string_view line) {
  Cursor c(line);
  return c.Literal("   (1.  ") && c.Fixed(1) && c.Literal(" ; ") && c.Fixed(1) &&
         c.Literal("  ;  2.  ") && c.Fixed(1) && c.Literal(" ; ") && c.Fixed(1) &&
         c.Literal(" ; ) ") && c.AtEnd();
}

// The shared pattern of the three distance lines: the label, a number with four decimals, then "
// km ". A caller that needs only the shape passes a null `km`, as IsDifference does.
bool IsDistance(std::string_view line, std::string_view label, long double* km) {
  Cursor c(line);
  return c.Literal(label) && c.Fixed(4, km) && c.Literal(" km ") && c.AtEnd();
}

// The great circle is at most half the circumference, pi x 6371.116 = 20015.4513 km; the
// course is 0 to 90 degrees.
bool IsOrthodrome(std::string_view line) {
  long double km = -1;
  // The limit sits just above 20015.4513, which leaves room for rounding to four decimals.
  return IsDistance(line, " Ortodroma: ", &km) && km >= 0 && km <= 20015.46L;
}

// No upper limit here, because a rhumb line can be longer than the great circle between the same
// points.
bool IsLoxodrome(std::string_view line) {
  long double km = -1;
  return IsDistance(line, " Loxodroma: ", &km) && km >= 0;
}

bool IsDifference(std::string_view line) { return IsDistance(line, "    Rozdíl: ", nullptr); }

bool IsDecimalCourse(std::string_view line) {
  Cursor c(line);
  long double degrees = -1;
  return c.Literal(" Azimut: ") && c.Fixed(4, &degrees) && c.Literal("* ") && c.AtEnd() &&
         degrees >= 0 && degrees <= 90;
}

bool IsDmsCourse(std::string_view line) {
  Cursor c(line);
  long long degrees = -1, minutes = -1;
  long double seconds = -1;
  return c.Literal(" Azimut: ") && c.Dms(&degrees, &minutes, &seconds) && c.Literal(" ") &&
         c.AtEnd() && degrees >= 0 && degrees <= 90 && minutes >= 0 && seconds >= 0;
}

// The difference line is orthodrome minus loxodrome, each rounded on its own.
void CheckDifference(const std::vector<std::string>& lines, std::size_t first,
                     const std::string& context) {
  long double orthodrome = 0, loxodrome = 0, difference = 0;
  // The results are ignored because the caller has already matched these three lines against the
  // shape.
  IsDistance(lines[first], " Ortodroma: ", &orthodrome);
  IsDistance(lines[first + 1], " Loxodroma: ", &loxodrome);
  IsDistance(lines[first + 2], "    Rozdíl: ", &difference);
  const long double largest = std::fmax(orthodrome, loxodrome);
  // Three values rounded to four decimals are each off by up to 0.5e-4, together 1.5e-4: 5000.1234
  // and 5003.5678 give -3.4444, so a printed -3.4445 passes. The second term allows for the 39-bit
  // fraction of a Real6, the third for three units in the 18th significant digit of the larger
  // distance. The test for 0 keeps log10 away from it.
  const long double tolerance =
      1.5e-4L + std::ldexp(std::fabs(difference), -39) +
      (largest > 0 ? 3 * std::pow(10.0L, std::floor(std::log10(largest)) - 17) : 0);
  Require(std::fabs(difference - (orthodrome - loxodrome)) <= tolerance,
          "the difference is not orthodrome minus loxodrome" + context);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> texts = SplitFields(data, size);
  const velunor::AngleNotation kind = KindOf(texts);
  const bool decimal = kind == velunor::AngleNotation::kDecimal;
  const auto report = [](velunor::AngleNotation notation, const TwoKindTexts<4>& fields) {
    const velunor::LoxodromeRun run = velunor::RunLoxodrome({notation, fields.Of(notation)});
    RequireSameWithoutLines(run, velunor::RunLoxodrome({notation, fields.Of(notation), false}),
                            velunor::LoxodromeColumns(notation));
    return run;
  };
  const auto [run, context] = RunTwoKindReport(kind, TwoKindFields<TwoKindTexts<4>>(texts), report);

  const std::vector<LineShape> decimalShape = {IsEmpty, IsOrthodrome, IsLoxodrome, IsDifference,
                                               IsDecimalCourse};
  // Before its last step the decimal report has not yet put the empty line in front.
  const std::vector<LineShape> decimalSoFar = {IsOrthodrome, IsLoxodrome, IsDifference,
                                               IsDecimalCourse};
  const std::vector<LineShape> maskedShape = {IsEcho,      IsEmpty,      IsOrthodrome,
                                              IsLoxodrome, IsDifference, IsDmsCourse};
  if (run.end == End::kLines) {
    const std::vector<LineShape>& shape = decimal ? decimalShape : maskedShape;
    Require(run.lines.size() == shape.size() && IsPrefixOfShape(run.lines, shape),
            "result lines not in the report's shape" + context);
    CheckDifference(run.lines, decimal ? 1 : 2, context);
  } else if (run.end == End::kOverflow) {
    Require(IsPrefixOfShape(run.lines, decimal ? decimalSoFar : maskedShape),
            "lines left by the error are not the report's first lines" + context);
  }
  return 0;
}
