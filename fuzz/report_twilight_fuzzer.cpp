// ReportTwilight on arbitrary field texts in both input kinds. Input: the kind, then the three
// masked texts, then the three plain texts, one per line.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calc/twilight.h"
#include "check.h"
#include "report_check.h"

namespace {

using namespace fuzzcheck;

const std::string kHeader = " Pro výšku Slunce \"h\" je hod. úhel:     Vzhledem k h=";

bool IsEmpty(std::string_view line) { return line.empty(); }

// The limits leave h within the Sun's culmination altitude, at most 203.5 degrees.
bool IsHeader(std::string_view line) {
  Cursor c(line);
  long double h = 1000;
  return c.Literal(kHeader) && c.Fixed(3, &h) && c.Literal("*") && c.AtEnd() &&
         std::fabs(h) <= 203.5L;
}

bool IsTime(Cursor& c, long double limitHours) {
  long long hours = 0, minutes = 0;
  long double seconds = 0;
  return c.Dms(&hours, &minutes, &seconds) && std::abs(hours) <= limitHours &&
         std::abs(minutes) <= 60 && std::fabs(seconds) <= 60;
}

struct Row {
  std::string altitude;  // as written
  bool hourAngle = false;
  bool timePart = false;
};

// "  h = A*" and then: no hour angle, either way; or the hour angle, its time form and maybe
// the time relative to the first row.
bool ReadRow(std::string_view line, Row* row) {
  Cursor c(line);
  if (!c.Literal("  h = ")) return false;
  const std::string_view rest = c.Rest();
  if (!c.Fixed(3)) return false;
  row->altitude = std::string(rest.substr(0, rest.size() - c.Rest().size()));
  if (!c.Literal("*")) return false;
  if (c.Literal("   Slunce nepřekročí ") || c.Literal(": jde o celonoční soumrak")) {
    return c.AtEnd();
  }
  long double t = -1;
  long long hours = -1, minutes = -1;
  long double seconds = -1;
  if (!(c.Literal("  t = ") && c.Fixed(3, &t) && c.Literal("*  ( tj. ") &&
        c.Dms(&hours, &minutes, &seconds) && c.Literal(" )"))) {
    return false;
  }
  // Hour angles lie between 0 and 180 degrees, 0 to 12 hours; their differences within 12 hours.
  if (t < 0 || t > 180 || hours < 0 || hours > 12 || minutes < 0 || seconds < 0) return false;
  row->hourAngle = true;
  if (c.Literal("      >")) {
    if (!IsTime(c, 12)) return false;
    row->timePart = true;
  }
  return c.AtEnd();
}

bool IsRow(std::string_view line) {
  Row row;
  return ReadRow(line, &row);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> texts = SplitFields(data, size);
  const auto report = [&texts](velunor::AngleNotation notation, const TwoKindTexts<3>& fields) {
    const velunor::TwilightRun run = velunor::RunTwilight({notation, fields.Of(notation)});
    RequireSameWithoutLines(run, velunor::RunTwilight({notation, fields.Of(notation), false}),
                            velunor::TwilightColumns(notation));
    // The input's texts as an earlier run's lines, lent as a batch's runner lends them: the run
    // writes over them exactly its own lines.
    std::vector<std::string> spare(texts.begin(), texts.end());
    if (!spare.empty()) spare.front().reserve(4096);
    const velunor::TwilightRun lent =
        velunor::RunTwilight({notation, fields.Of(notation), true, &spare});
    Require(lent.outcome == run.outcome && lent.message == run.message && lent.lines == run.lines,
            "the lines written over an earlier run's are not those of a run without them");
    return run;
  };
  const auto [run, context] =
      RunTwoKindReport(KindOf(texts), TwoKindFields<TwoKindTexts<3>>(texts), report);

  const std::vector<LineShape> shape = {IsEmpty, IsHeader, IsRow, IsRow, IsRow, IsRow, IsRow};
  if (run.end == End::kLines) {
    Require(run.lines.size() == shape.size() && IsPrefixOfShape(run.lines, shape),
            "result lines not in the report's shape" + context);
    // The rows are h, 0, -6, -12 and -18; a later row has a time part exactly when it and the
    // first row both have an hour angle.
    const std::string h =
        run.lines[1].substr(kHeader.size(), run.lines[1].size() - kHeader.size() - 1);
    const char* altitudes[] = {nullptr, "0.000", "-6.000", "-12.000", "-18.000"};
    Row first;
    ReadRow(run.lines[2], &first);
    Require(first.altitude == h && !first.timePart, "the first row is not the row of h" + context);
    for (std::size_t i = 1; i < 5; ++i) {
      Row row;
      ReadRow(run.lines[2 + i], &row);
      Require(row.altitude == altitudes[i], "a row for the wrong altitude" + context);
      Require(row.timePart == (row.hourAngle && first.hourAngle),
              "a time part where it does not belong, or none where it does" + context);
    }
  } else if (run.end == End::kOverflow) {
    Require(IsPrefixOfShape(run.lines, shape),
            "lines left by the error are not the report's first lines" + context);
  }
  return 0;
}
