// The cost of the calculations: each report whole, from the field texts a window hands over to
// the result lines; the number text and Real6 operations under them; GeographicLib's geodesic
// and rhumb-line solutions of the same two positions, the peer a user would reach for; and the
// bare transcendental calls of the loxodrome report, the floor that it can approach.
//
// Run the Release build: velunor-bench --benchmark_repetitions=5
// --benchmark_report_aggregates_only=true (docs/performance.md has the figures).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "calc/angles.h"
#include "calc/extended.h"
#include "calc/loxodrome.h"
#include "calc/number_text.h"
#include "calc/real6.h"
#include "calc/report_run.h"
#include "calc/route.h"
#include "calc/sun.h"
#include "calc/sun_day.h"
#include "calc/twilight.h"
#include "calc/weekday.h"

#ifdef VELUNOR_BENCH_PEER
#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/Rhumb.hpp>
#endif

namespace velunor {
namespace {

// The two positions every loxodrome case works on: 50 N 14 E and 40 N 74 W.
// The altitude h of the Sun's cases, the report's default.
constexpr Extended kSunAltitudeH = -0.85L;
constexpr long double kLatitude1 = 50, kLongitude1 = 14, kLatitude2 = 40, kLongitude2 = -74;

// A window's result box keeps its storage from one compute to the next, and so does this: the
// run's lines go into one vector, as a box takes them. A valid input ends in its lines; a run
// that did not would make the figures meaningless.
template <typename Run>
void RunReport(benchmark::State& state, std::size_t expectedLines, Run run) {
  std::vector<std::string> lines;
  for (auto _ : state) {
    const auto result = run();
    const RunEnd& end = result;
    if (end.outcome != ReportOutcome::kLines) {
      state.SkipWithError(("unexpected end: " + end.message).c_str());
      return;
    }
    lines.assign(end.lines.begin(), end.lines.end());
    benchmark::DoNotOptimize(lines.data());
  }
  if (lines.size() != expectedLines) state.SkipWithError("the report wrote other lines");
}

void BM_ReportLoxodrome(benchmark::State& state) {
  const LoxodromeTexts texts{AngleNotation::kDecimal, {"50", "14", "40", "-74"}};
  RunReport(state, 5, [&] { return RunLoxodrome(texts); });
}
BENCHMARK(BM_ReportLoxodrome);

void BM_ReportLoxodromeDms(benchmark::State& state) {
  const LoxodromeTexts texts{
      AngleNotation::kDms,
      {" +050* 00' 00\"", " +014* 00' 00\"", " +040* 00' 00\"", " -074* 00' 00\""}};
  RunReport(state, 6, [&] { return RunLoxodrome(texts); });
}
BENCHMARK(BM_ReportLoxodromeDms);

void BM_ReportTwilight(benchmark::State& state) {
  const TwilightTexts texts{AngleNotation::kDecimal, {"50", "20", "-0.85"}};
  RunReport(state, 7, [&] { return RunTwilight(texts); });
}
BENCHMARK(BM_ReportTwilight);

void BM_ReportWeekday(benchmark::State& state) {
  const std::string year = "2000", month = "1", day = "1";
  RunReport(state, 2, [&] { return RunWeekday({year, month, day}); });
}
BENCHMARK(BM_ReportWeekday);

// The Sun on a given day at Prague in its zone: the whole report from its field texts, one
// date solved alone (the quick path, and the full theory at every step it short-cuts), and a
// year of dates, the table the year picture draws.
void BM_ReportSun(benchmark::State& state) {
  const SunTexts texts{
      AngleNotation::kDecimal, "2026-12-15", {"50.0875", "14.4214", "-0.85"}, "Europe/Prague"};
  RunReport(state, 14, [&] { return RunSun(texts); });
}
BENCHMARK(BM_ReportSun);

// The route: one leg as a batch line runs it (values, no lines), and a route of 10,000
// waypoints (Lisbon to Bridgetown in 10,000 equal parts: a point of the great circle and the
// rhumb line to the next each), with its lines and without.
void BM_RouteLeg(benchmark::State& state) {
  const std::string_view coordinates[] = {"38.7", "-9.42", "13.1", "-59.62"};
  RouteTexts texts;
  texts.coordinates = coordinates;
  texts.writeLines = false;
  for (auto _ : state) {
    const RouteRun run = RunRoute(texts);
    if (run.outcome != ReportOutcome::kLines) state.SkipWithError(run.message.c_str());
    benchmark::DoNotOptimize(run.solution->legs.data());
  }
}
BENCHMARK(BM_RouteLeg);

void BM_Route10000Waypoints(benchmark::State& state) {
  const std::string_view coordinates[] = {"38.7", "-9.42", "13.1", "-59.62"};
  RouteTexts texts;
  texts.coordinates = coordinates;
  texts.parts = "9999";  // 10,000 points with the ends
  texts.speed = "10";
  texts.depart = "2027-01-15 08:00";
  texts.zone = "Europe/Lisbon";
  texts.writeLines = state.range(0) != 0;
  for (auto _ : state) {
    const RouteRun run = RunRoute(texts);
    if (run.outcome != ReportOutcome::kLines || run.solution->legs[0].waypoints.size() != 10000) {
      state.SkipWithError("the route has other waypoints");
    }
    benchmark::DoNotOptimize(run.lines.data());
  }
}
BENCHMARK(BM_Route10000Waypoints)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

template <SunDay (*Solve)(const LocalDay&, SunPlace, Extended)>
void BM_SolveSunDay(benchmark::State& state) {
  const LocalDay day =
      ClockZone::Find("Europe/Prague")
          ->Day(std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{12},
                                            std::chrono::day{15}});
  for (auto _ : state) {
    const SunDay solved = Solve(day, {50.0875L, 14.4214L}, kSunAltitudeH);
    benchmark::DoNotOptimize(solved.dayLength);
  }
}
BENCHMARK(BM_SolveSunDay<SolveSunDay>)->Name("BM_SolveSunDay");
BENCHMARK(BM_SolveSunDay<SolveSunDayWithFullTheory>)->Name("BM_SolveSunDayWithFullTheory");

void BM_SolveSunYear(benchmark::State& state) {
  const ClockZone zone = *ClockZone::Find("Europe/Prague");
  for (auto _ : state) {
    const std::vector<SunDay> days =
        SolveSunYear(zone, std::chrono::year{2026}, {50.0875L, 14.4214L}, kSunAltitudeH);
    benchmark::DoNotOptimize(days.data());
  }
  state.SetLabel("365 dates");
}
BENCHMARK(BM_SolveSunYear)->Unit(benchmark::kMillisecond);

// The texts the reports read most: whole degrees, a signed fraction, a longer fraction and an
// exponent.
constexpr std::string_view kNumberTexts[] = {"-74", "-0.85", "6371.116", "1.5e-2"};

void BM_TextToReal(benchmark::State& state) {
  const std::string_view text = kNumberTexts[state.range(0)];
  for (auto _ : state) {
    std::string_view input = text;
    benchmark::DoNotOptimize(input);
    RealReading reading = TextToReal(input);
    benchmark::DoNotOptimize(reading);
  }
  state.SetLabel(std::string(text));
}
BENCHMARK(BM_TextToReal)->DenseRange(0, std::size(kNumberTexts) - 1);

// Masked angle texts: the field's own ASCII text, and one typed with the degree, minute and
// second signs, which is stepped through character by character.
constexpr std::string_view kMaskedTexts[] = {" -012* 05' 07\"", " +012\u00B0 05\u2032 07\u2033"};

void BM_ParseDmsText(benchmark::State& state) {
  const std::string_view text = kMaskedTexts[state.range(0)];
  for (auto _ : state) {
    std::string_view input = text;
    benchmark::DoNotOptimize(input);
    DmsValue value = ParseDmsText(input);
    benchmark::DoNotOptimize(value);
  }
  state.SetLabel(state.range(0) == 0 ? "ASCII" : "UTF-8 signs");
}
BENCHMARK(BM_ParseDmsText)->DenseRange(0, std::size(kMaskedTexts) - 1);

// A --dms argument: the short form, and a whole masked text with the signs.
constexpr std::string_view kDmsArguments[] = {"-12:5:7", " +012\u00B0 05\u2032 07\u2033"};

void BM_MaskedAngleText(benchmark::State& state) {
  const std::string_view text = kDmsArguments[state.range(0)];
  for (auto _ : state) {
    std::string_view input = text;
    benchmark::DoNotOptimize(input);
    std::optional<std::string> masked = MaskedAngleText(input);
    benchmark::DoNotOptimize(masked);
  }
  state.SetLabel(state.range(0) == 0 ? "short form" : "masked, UTF-8 signs");
}
BENCHMARK(BM_MaskedAngleText)->DenseRange(0, std::size(kDmsArguments) - 1);

// Values as the reports write them: a distance with four decimals, an altitude with three,
// an echoed angle with one.
struct WrittenValue {
  long double value;
  std::uint8_t decimals;
};
constexpr WrittenValue kWrittenValues[] = {{6601.048512345L, 4}, {-0.85L, 3}, {-74.0L, 1}};

void BM_RealToText(benchmark::State& state) {
  const WrittenValue written = kWrittenValues[state.range(0)];
  const Real6 value = Real6::Store(written.value);
  for (auto _ : state) {
    Real6 input = value;
    benchmark::DoNotOptimize(input);
    std::string text = RealToText(input, 0, written.decimals);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetLabel(RealToText(value, 0, written.decimals));
}
BENCHMARK(BM_RealToText)->DenseRange(0, std::size(kWrittenValues) - 1);

void BM_Real6Store(benchmark::State& state) {
  // A quotient with bits below the 40 kept, as most stored values have.
  const Extended value = 6601.048512345L / 3;
  for (auto _ : state) {
    Extended input = value;
    benchmark::DoNotOptimize(input);
    Real6 stored = Real6::Store(input);
    benchmark::DoNotOptimize(stored);
  }
}
BENCHMARK(BM_Real6Store);

// Hours, minutes and seconds of angles of either sign and any fraction, as a batch's hour angles
// and the time between them come: a branch on the fraction or the sign would be mispredicted
// about every other call, which a single repeated angle would hide.
void BM_DegreesToHmsOfVaryingAngles(benchmark::State& state) {
  std::vector<Real6> angles;
  std::uint64_t bits = 20270102;
  for (int i = 0; i < 4096; ++i) {
    bits = bits * 6364136223846793005u + 1442695040888963407u;       // a fixed sequence
    const auto unit = static_cast<Extended>(bits >> 11) * 0x1p-53L;  // [0, 1)
    angles.push_back(Real6::Store(unit * 400 - 200));
  }
  std::size_t i = 0;
  for (auto _ : state) {
    DmsValue parts = DegreesToHms(angles[i++ % angles.size()]);
    benchmark::DoNotOptimize(parts);
  }
}
BENCHMARK(BM_DegreesToHmsOfVaryingAngles);

#ifdef VELUNOR_BENCH_PEER
// The distances and courses between the same two positions: the geodesic and the rhumb line
// on the WGS84 ellipsoid, bare numbers in double precision.
void BM_PeerGeodesicRhumbInverse(benchmark::State& state) {
  const GeographicLib::Geodesic& geodesic = GeographicLib::Geodesic::WGS84();
  const GeographicLib::Rhumb& rhumb = GeographicLib::Rhumb::WGS84();
  for (auto _ : state) {
    double lat1 = kLatitude1, lon1 = kLongitude1, lat2 = kLatitude2, lon2 = kLongitude2;
    benchmark::DoNotOptimize(lat1);
    benchmark::DoNotOptimize(lon1);
    benchmark::DoNotOptimize(lat2);
    benchmark::DoNotOptimize(lon2);
    double geodesicDistance = 0, azimuth1 = 0, azimuth2 = 0;
    geodesic.Inverse(lat1, lon1, lat2, lon2, geodesicDistance, azimuth1, azimuth2);
    double rhumbDistance = 0, course = 0;
    rhumb.Inverse(lat1, lon1, lat2, lon2, rhumbDistance, course);
    benchmark::DoNotOptimize(geodesicDistance);
    benchmark::DoNotOptimize(azimuth1);
    benchmark::DoNotOptimize(azimuth2);
    benchmark::DoNotOptimize(rhumbDistance);
    benchmark::DoNotOptimize(course);
  }
}
BENCHMARK(BM_PeerGeodesicRhumbInverse);
#endif

// The arguments of the loxodrome report's transcendental calls for the two positions,
// computed once the way the report computes them.
struct LoxodromeArguments {
  Extended colatitude1, colatitude2, longitudeDifference;  // radians
  Extended radicand, cosine;                               // of the central angle
  Extended halfAngle2, halfAngle1;                         // radians
  Extended tangentQuotient, courseTangent, course;
};

LoxodromeArguments ArgumentsOfTheTwoPositions() {
  LoxodromeArguments a{};
  a.colatitude1 = DegToRad(Real6::Store(90 - kLatitude1));
  a.colatitude2 = DegToRad(Real6::Store(90 - kLatitude2));
  a.longitudeDifference = DegToRad(Real6::Store(std::fabs(kLongitude1 - kLongitude2)));
  a.cosine = Real6::Store(std::cos(a.colatitude1) * std::cos(a.colatitude2) +
                          std::sin(a.colatitude1) * std::sin(a.colatitude2) *
                              std::cos(a.longitudeDifference));
  a.radicand = 1 - a.cosine * a.cosine;
  a.halfAngle2 = DegToRad(Real6::Store(kLatitude2 * 0.5L + 45));
  a.halfAngle1 = DegToRad(Real6::Store(kLatitude1 * 0.5L + 45));
  a.tangentQuotient = TanOf(Real6::Store(a.halfAngle2)) / TanOf(Real6::Store(a.halfAngle1));
  const Extended q =
      std::log(a.tangentQuotient) * 57.295779513082320877L / 2.30258509299404568401799145468436421L;
  a.courseTangent = Real6::Store(std::fabs(std::fabs(kLongitude1 - kLongitude2) * 0.4342945L / q));
  a.course = Real6::Store(std::atan(a.courseTangent));
  return a;
}

// A sine and a cosine of one argument, which the compiler turns into one sincos call, as it
// does in the report.
void SineAndCosine(Extended x) {
  const Extended sine = std::sin(x);
  const Extended cosine = std::cos(x);
  benchmark::DoNotOptimize(sine);
  benchmark::DoNotOptimize(cosine);
}

// Only the sines, cosines, square root, arc tangents and logarithm that the report calls,
// on the same values, with nothing stored or formatted.
void BM_FloorLoxodromeMath(benchmark::State& state) {
  const LoxodromeArguments arguments = ArgumentsOfTheTwoPositions();
  for (auto _ : state) {
    LoxodromeArguments a = arguments;
    benchmark::DoNotOptimize(a);
    // Orthodrome: the law of cosines, then the arc cosine as an arc tangent.
    SineAndCosine(a.colatitude1);
    SineAndCosine(a.colatitude2);
    benchmark::DoNotOptimize(std::cos(a.longitudeDifference));
    benchmark::DoNotOptimize(std::atan(std::sqrt(a.radicand) / a.cosine));
    // Loxodrome: two tangents, the Mercator logarithm, the course and its cosine.
    SineAndCosine(a.halfAngle2);
    SineAndCosine(a.halfAngle1);
    benchmark::DoNotOptimize(std::log(a.tangentQuotient));
    benchmark::DoNotOptimize(std::atan(a.courseTangent));
    benchmark::DoNotOptimize(std::cos(a.course));
  }
}
BENCHMARK(BM_FloorLoxodromeMath);

}  // namespace
}  // namespace velunor

BENCHMARK_MAIN();
