#include "calc/sun.h"

#include <cmath>

#include "calc/angles.h"
#include "calc/field_reading.h"
#include "calc/fp_errors.h"
#include "calc/number_text.h"
#include "calc/sun_text.h"

namespace velunor {

namespace {

using std::chrono::year_month_day;

// Up to `maxDigits` digits (at least one) from the front of `text`.
std::optional<int> TakeNumber(std::string_view& text, std::size_t minDigits,
                              std::size_t maxDigits) {
  // The value is built digit by digit: "12" gives 1, then 1 * 10 + 2 = 12. The callers ask for at
  // most four digits, so an int cannot overflow.
  std::size_t count = 0;
  int value = 0;
  while (count < text.size() && count < maxDigits && IsDigit(text[count])) {
    value = value * 10 + (text[count] - '0');
    ++count;
  }
  // A digit left after the longest allowed run is an error, not the start of the next part: "123"
  // read with a maximum of 2 fails instead of giving 12. The view is advanced only on success.
  if (count < minDigits || (count < text.size() && IsDigit(text[count]))) return std::nullopt;
  text.remove_prefix(count);
  return value;
}

bool TakeChar(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

void SkipBlanks(std::string_view& text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// One angle field: its value in degrees, or the message for it.
struct AngleReading {
  std::optional<Real6> value;
  std::string message;
};

AngleReading ReadAngle(AngleNotation notation, std::string_view typed, int bound,
                       const char* name) {
  const BoundedAngleReading reading = ReadBoundedAngle(notation, typed, bound);
  switch (reading.problem) {
    case AngleTextProblem::kNone:
      return {reading.value, {}};
    case AngleTextProblem::kNotANumber:
      return {std::nullopt, " Chybně zadané číslo: " + Quoted(typed) + " "};
    case AngleTextProblem::kOutOfRange:
      break;
  }
  // Written only for a value out of range: a batch reads millions of angles within it.
  const std::string boundText = RealToText(Real6::Store(bound), 0, 0);
  return {std::nullopt, " " + std::string(name) + " mimo rozsah -" + boundText + "* až " +
                            boundText + "*: " + Quoted(typed) + " "};
}

}  // namespace

std::optional<year_month_day> ReadSunDate(std::string_view text) {
  std::optional<int> year;
  std::optional<int> month;
  std::optional<int> day;
  std::string_view rest = text;
  // A hyphen in the fifth place marks the year-first form, as in 2026-12-15; other text is read as
  // day.month.year, where blanks may follow the dots, as in 15. 12. 2026.
  if (text.size() >= 5 && text[4] == '-') {
    year = TakeNumber(rest, 4, 4);
    if (!year || !TakeChar(rest, '-')) return std::nullopt;
    month = TakeNumber(rest, 1, 2);
    if (!month || !TakeChar(rest, '-')) return std::nullopt;
    day = TakeNumber(rest, 1, 2);
  } else {
    day = TakeNumber(rest, 1, 2);
    if (!day || !TakeChar(rest, '.')) return std::nullopt;
    SkipBlanks(rest);
    month = TakeNumber(rest, 1, 2);
    if (!month || !TakeChar(rest, '.')) return std::nullopt;
    SkipBlanks(rest);
    year = TakeNumber(rest, 4, 4);
  }
  // Text left over after the last number makes the whole date invalid. The last number of either
  // form is checked here too, as its branch does not test it.
  if (!year || !month || !day || !rest.empty()) return std::nullopt;
  const year_month_day date{std::chrono::year{*year},
                            std::chrono::month{static_cast<unsigned>(*month)},
                            std::chrono::day{static_cast<unsigned>(*day)}};
  // The numbers can each be well formed and still name no day, as in 30.2.2026; ok() checks the
  // month and its length, leap years included.
  if (!date.ok()) return std::nullopt;
  return date;
}

SunRun RunSun(const SunTexts& texts) {
  SunRun run;
  const auto stop = [&run](std::string message) {
    RecordMessage(run, std::move(message));
    return run;
  };

  const std::optional<year_month_day> date = ReadSunDate(texts.date);
  if (!date) {
    return stop(" Chybně zadané datum: " + Quoted(texts.date) +
                " (rok-měsíc-den jako 2026-12-15, nebo den.měsíc.rok) ");
  }
  const int year = static_cast<int>(date->year());
  if (year < kFirstSunYear || year > kLastSunYear) {
    return stop(" Datum mimo roky 1800 až 2200: " + Quoted(texts.date) + " ");
  }

  static constexpr const char* kAngleNames[] = {"Zeměpisná šířka", "Zeměpisná délka",
                                                "Výška Slunce h"};
  static constexpr int kAngleBounds[] = {90, 180, 90};
  std::array<Real6, 3> angles;
  for (std::size_t i = 0; i < angles.size(); ++i) {
    AngleReading reading =
        ReadAngle(texts.notation, texts.angles[i], kAngleBounds[i], kAngleNames[i]);
    if (!reading.value) return stop(std::move(reading.message));
    angles[i] = *reading.value;
  }

  std::optional<ClockZone> foundHere;
  const ClockZone* zone = nullptr;
  if (texts.zones != nullptr) {
    zone = texts.zones->Find(texts.zone);
  } else if ((foundHere = ClockZone::Find(texts.zone))) {
    zone = &*foundHere;
  }
  if (zone == nullptr) {
    const bool inTheList = texts.zoneNamesAt == ZoneNamesAt::kFieldList;
    return stop(" Neznámé časové pásmo: " + Quoted(texts.zone) +
                (inTheList ? " (vyberte název ze seznamu pásem, jako Europe/Prague; nebo zadejte"
                             " posun jako +01:00, nebo UTC) "
                           : " (název z databáze pásem jako Europe/Prague, seznam vypíše příkaz"
                             " timedatectl list-timezones; nebo posun jako +01:00, nebo UTC) "));
  }

  const SunInput& input = run.read.emplace(SunInput{*date, angles[0], angles[1], angles[2], *zone});
  const LocalDay day = texts.zones != nullptr ? texts.zones->Day(*zone, *date) : zone->Day(*date);
  if (!day.exists()) {
    return stop(" Den " + Quoted(texts.date) + " v pásmu " + zone->name() +
                " nebyl: hodiny jej přeskočily ");
  }
  run.bounded = input;
  run.solution = SolveSunDay(day, {input.latitude, input.longitude}, input.altitude);
  if (texts.writeLines) {
    if (texts.spareLines != nullptr) run.lines.swap(*texts.spareLines);
    WriteSunLines(run.lines, texts.notation, input, *run.solution);
  }
  run.outcome = ReportOutcome::kLines;
  return run;
}

}  // namespace velunor
