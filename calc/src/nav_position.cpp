#include "calc/nav_position.h"

#include <GeographicLib/Constants.hpp>
#include <GeographicLib/DMS.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <span>

#include "calc/number_text.h"
#include "fixed_text.h"

namespace velunor {

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The hemisphere letters, and the axis and sign of each.
struct Hemisphere {
  char letter;
  NavigatorAxis axis;
  int sign;
};
constexpr Hemisphere kHemispheres[] = {
    {'N', NavigatorAxis::kLatitude, 1},  {'S', NavigatorAxis::kLatitude, -1},
    {'E', NavigatorAxis::kLongitude, 1}, {'W', NavigatorAxis::kLongitude, -1},
    {'n', NavigatorAxis::kLatitude, 1},  {'s', NavigatorAxis::kLatitude, -1},
    {'e', NavigatorAxis::kLongitude, 1}, {'w', NavigatorAxis::kLongitude, -1},
};

const Hemisphere* HemisphereOf(char c) {
  for (const Hemisphere& hemisphere : kHemispheres) {
    if (hemisphere.letter == c) return &hemisphere;
  }
  return nullptr;
}

// The marks DMS::Decode reads after degrees, minutes and seconds, as UTF-8.
constexpr std::string_view kDegreeMarks[] = {"°", "*"};
constexpr std::string_view kMinuteMarks[] = {"'", "′"};
constexpr std::string_view kSecondMarks[] = {"\"", "″"};

// Which part a mark at the front of `text` ends (1 degrees, 2 minutes, 3 seconds), and its
// length; 0 when there is none.
int MarkAt(std::string_view text, std::size_t& length) {
  int part = 1;
  for (const auto& marks : {std::span<const std::string_view>(kDegreeMarks),
                            std::span<const std::string_view>(kMinuteMarks),
                            std::span<const std::string_view>(kSecondMarks)}) {
    for (const std::string_view mark : marks) {
      if (text.substr(0, mark.size()) == mark) {
        length = mark.size();
        return part;
      }
    }
    ++part;
  }
  return 0;
}

// The text with blanks between its parts turned into the marks DMS::Decode reads ("38 42.0"
// -> "38°42.0", "38° 42.0'" -> "38°42.0'"); nothing when a character is none of digits, point,
// sign, blank or mark.
std::optional<std::string> MarkedParts(std::string_view body) {
  std::string marked;
  int lastPart = 0;  // the part the last mark ended
  bool blankPending = false;
  for (std::size_t i = 0; i < body.size();) {
    const char c = body[i];
    if (IsBlank(c)) {
      blankPending = true;
      ++i;
      continue;
    }
    std::size_t markLength = 0;
    const int part = MarkAt(body.substr(i), markLength);
    const bool number = IsDigit(c) || c == '.';
    if (part == 0 && !number && c != '+' && c != '-') return std::nullopt;
    if (blankPending && number && !marked.empty() &&
        (IsDigit(marked.back()) || marked.back() == '.')) {
      // A blank between two numbers ends the part before it.
      if (lastPart >= 2) return std::nullopt;
      marked += lastPart == 0 ? "°" : "'";
      ++lastPart;
    }
    blankPending = false;
    if (part != 0) {
      marked.append(body.substr(i, markLength));
      lastPart = part;
      i += markLength;
    } else {
      marked += c;
      ++i;
    }
  }
  return marked;
}

std::string AxisName(NavigatorAxis axis) {
  return axis == NavigatorAxis::kLatitude ? "zeměpisná šířka" : "zeměpisná délka";
}

std::string Capitalised(NavigatorAxis axis) {
  return axis == NavigatorAxis::kLatitude ? "Zeměpisná šířka" : "Zeměpisná délka";
}

NavigatorAngleReading Failed(std::string message) { return {std::nullopt, std::move(message)}; }

// A plain decimal number (a sign, digits, a point) into `value`; false for any other text.
// Called for every text of a batch: a flag and an out parameter rather than an optional,
// whose flag a caller would read back with its value in one wider load.
bool ReadPlainDecimal(std::string_view text, double& value) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  while (begin != end && IsBlank(*begin)) ++begin;
  while (end != begin && IsBlank(end[-1])) --end;
  const char* at = begin;
  const bool negative = at != end && *at == '-';
  if (negative) ++at;
  // The digits as one number, before and after the point; it wraps past 19 digits, where it is
  // not used.
  std::uint64_t whole = 0;
  const char* const wholeDigits = at;
  while (at != end && IsDigit(*at)) whole = whole * 10 + static_cast<std::uint64_t>(*at++ - '0');
  std::size_t digits = static_cast<std::size_t>(at - wholeDigits);
  std::size_t decimals = 0;
  if (at != end && *at == '.') {
    const char* const decimalDigits = ++at;
    while (at != end && IsDigit(*at)) whole = whole * 10 + static_cast<std::uint64_t>(*at++ - '0');
    decimals = static_cast<std::size_t>(at - decimalDigits);
    digits += decimals;
  }
  if (at != end) return false;
  // At most 17 digits: longer numbers go the general way, whatever they read as.
  if (digits == 0 || digits > 17) return false;
  // At most 15 digits make a whole number below 2^53, exact as a double, and so is 10^decimals:
  // their quotient, correctly rounded, is the number's nearest double, as from_chars gives it,
  // at a fraction of its cost (a batch reads four of these a line).
  static constexpr double kPowersOfTen[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (digits <= 15) {
    const double magnitude =
        static_cast<double>(static_cast<std::int64_t>(whole)) / kPowersOfTen[decimals];
    value = (negative ? -magnitude : magnitude) + 0.0;
    return true;
  }
  double read = 0;
  const auto [last, error] = std::from_chars(begin, end, read);
  if (error != std::errc() || last != end) return false;
  value = read + 0.0;
  return true;
}

}  // namespace

NavigatorAngleReading ReadNavigatorAngle(std::string_view text, NavigatorAxis axis) {
  // Nearly every text of a batch is a plain decimal; it reads as DMS::Decode reads it, without
  // the general path's strings and streams.
  if (double value = 0; ReadPlainDecimal(text, value)) {
    if (std::fabs(value) <= (axis == NavigatorAxis::kLatitude ? 90 : 180)) return {value, {}};
  }
  return ReadNavigatorAngleByParts(text, axis);
}

NavigatorAngleReading ReadNavigatorAngleByParts(std::string_view text, NavigatorAxis axis) {
  const bool latitude = axis == NavigatorAxis::kLatitude;
  const auto badForm = [&] {
    return Failed(" Chybně zadaná " + AxisName(axis) + ": " + Quoted(text) +
                  (latitude ? " (např. 38.70, 38.70N, N 38 42.0, 38°42.000'N, 38°42'00\"N) "
                            : " (např. -9.42, 9.42W, W 009 25.2, 009°25.200'W, 009°25'12\"W) "));
  };
  std::string_view body = Trimmed(text);
  if (body.empty()) return badForm();

  // One hemisphere letter, in front or behind.
  const Hemisphere* hemisphere = nullptr;
  if (const Hemisphere* front = HemisphereOf(body.front())) {
    hemisphere = front;
    body.remove_prefix(1);
  }
  if (!body.empty()) {
    if (const Hemisphere* back = HemisphereOf(body.back())) {
      if (hemisphere != nullptr) return badForm();
      hemisphere = back;
      body.remove_suffix(1);
    }
  }
  body = Trimmed(body);
  if (hemisphere != nullptr && hemisphere->axis != axis) {
    return Failed(" Písmeno polokoule patří ke druhé souřadnici: " + Quoted(text) +
                  (latitude ? " (šířka má N nebo S) " : " (délka má E nebo W) "));
  }
  if (hemisphere != nullptr && body.find_first_of("+-") != std::string_view::npos) {
    return Failed(" Znaménko i písmeno polokoule zároveň: " + Quoted(text) + " ");
  }
  const std::optional<std::string> marked = MarkedParts(body);
  if (!marked || marked->empty()) return badForm();

  double value = 0;
  try {
    GeographicLib::DMS::flag ignored;
    value = GeographicLib::DMS::Decode(*marked, ignored);
  } catch (const GeographicLib::GeographicErr& error) {
    const std::string_view why = error.what();
    if (why.starts_with("Minutes") || why.starts_with("Seconds")) {
      return Failed(" Minuty a sekundy musí být menší než 60: " + Quoted(text) + " ");
    }
    return badForm();
  }
  if (hemisphere != nullptr) value *= hemisphere->sign;
  const double bound = latitude ? 90 : 180;
  if (!(std::fabs(value) <= bound)) {
    return Failed(" " + Capitalised(axis) + " mimo rozsah " +
                  (latitude ? "-90° až 90°" : "-180° až 180°") + ": " + Quoted(text) + " ");
  }
  return {value + 0.0, {}};  // + 0.0: no negative zero
}

namespace {

void AppendNavigatorAngle(std::string& text, double degrees, NavigatorAxis axis) {
  const bool latitude = axis == NavigatorAxis::kLatitude;
  // Thousandths of a minute, rounded once, so that 59.9996' carries into the next degree.
  const auto thousandths = static_cast<std::int64_t>(std::llround(std::fabs(degrees) * 60000.0));
  const char letter =
      thousandths == 0 || degrees > 0 ? (latitude ? 'N' : 'E') : (latitude ? 'S' : 'W');
  AppendDigits(text, static_cast<std::uint64_t>(thousandths / 60000), latitude ? 2 : 3);
  text += "°";
  AppendDigits(text, static_cast<std::uint64_t>(thousandths % 60000 / 1000), 2);
  text += '.';
  AppendDigits(text, static_cast<std::uint64_t>(thousandths % 1000), 3);
  text += "' ";
  text += letter;
}

}  // namespace

std::string NavigatorAngleText(double degrees, NavigatorAxis axis) {
  std::string text;
  AppendNavigatorAngle(text, degrees, axis);
  return text;
}

void AppendNavigatorPositionText(std::string& out, RoutePoint point) {
  AppendNavigatorAngle(out, point.latitude, NavigatorAxis::kLatitude);
  out += ' ';
  AppendNavigatorAngle(out, point.longitude, NavigatorAxis::kLongitude);
}

std::string NavigatorPositionText(RoutePoint point) {
  std::string text;
  AppendNavigatorPositionText(text, point);
  return text;
}

std::string DecimalPositionText(RoutePoint point) {
  return FixedText(point.latitude, 6) + " " + FixedText(point.longitude, 6);
}

}  // namespace velunor
