#include "calc/route.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "calc/nav_position.h"
#include "calc/route_solver.h"
#include "calc/route_text.h"
#include "calc/sun.h"

namespace velunor {

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A plain decimal number, finite; nothing for any other text.
std::optional<double> DecimalNumber(std::string_view text) {
  text = Trimmed(text);
  if (text.empty() || text.front() == '+') return std::nullopt;
  double value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// "--every": "5deg" (or "5°") on the meridians, "300nm" by distance.
std::optional<WaypointSpacing> ReadEvery(std::string_view text) {
  text = Trimmed(text);
  WaypointSpacing spacing;
  std::string_view number;
  for (const std::string_view unit : {"deg", "°"}) {
    if (EndsWith(text, unit)) {
      spacing.kind = WaypointSpacingKind::kMeridians;
      number = text.substr(0, text.size() - unit.size());
    }
  }
  if (EndsWith(text, "nm")) {
    spacing.kind = WaypointSpacingKind::kDistance;
    number = text.substr(0, text.size() - 2);
  }
  if (spacing.kind == WaypointSpacingKind::kNone) return std::nullopt;
  const std::optional<double> value = DecimalNumber(number);
  if (!value) return std::nullopt;
  if (spacing.kind == WaypointSpacingKind::kMeridians) {
    spacing.degrees = *value;
  } else {
    spacing.metres = *value * kMetresPerNauticalMile;
  }
  return spacing;
}

// "2027-01-15 08:00", "2027-01-15T08:00:30", "15.1.2027 08:00": the local date and the
// seconds since its midnight.
struct LocalDeparture {
  std::chrono::year_month_day date{};
  std::chrono::seconds sinceMidnight{0};
};

std::optional<int> TwoDigits(std::string_view text) {
  if (text.size() != 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9') {
    return std::nullopt;
  }
  return (text[0] - '0') * 10 + (text[1] - '0');
}

std::optional<LocalDeparture> ReadDeparture(std::string_view text) {
  text = Trimmed(text);
  const std::size_t split = text.find_last_of(" T");
  if (split == std::string_view::npos) return std::nullopt;
  const std::optional<std::chrono::year_month_day> date =
      ReadSunDate(Trimmed(text.substr(0, split)));
  std::string_view clock = text.substr(split + 1);
  if (!date || (clock.size() != 5 && clock.size() != 8) || clock[2] != ':' ||
      (clock.size() == 8 && clock[5] != ':')) {
    return std::nullopt;
  }
  const std::optional<int> hours = TwoDigits(clock.substr(0, 2));
  const std::optional<int> minutes = TwoDigits(clock.substr(3, 2));
  const std::optional<int> seconds = clock.size() == 8 ? TwoDigits(clock.substr(6, 2)) : 0;
  if (!hours || !minutes || !seconds || *hours > 23 || *minutes > 59 || *seconds > 59) {
    return std::nullopt;
  }
  return LocalDeparture{*date, std::chrono::hours(*hours) + std::chrono::minutes(*minutes) +
                                   std::chrono::seconds(*seconds)};
}

// The instant the zone's clock shows the departure's time on its date; nothing where the clock
// skipped that time. Where it shows the time twice, the earlier.
std::optional<std::chrono::sys_seconds> DepartureInstant(const LocalDeparture& departure,
                                                         const ClockZone& zone) {
  const LocalDay day = zone.Day(departure.date);
  const std::chrono::sys_seconds local =
      std::chrono::sys_days(departure.date) + departure.sinceMidnight;
  // Each stretch of the date keeps one offset: the clock reads local there at local - offset,
  // where that instant lies within the stretch. The stretches are in time order.
  for (const ClockStretch& stretch : day.stretches()) {
    const std::chrono::sys_seconds candidate = local - stretch.offset;
    if (candidate >= stretch.from && candidate < stretch.until) return candidate;
  }
  return std::nullopt;
}

}  // namespace

RouteRun RunRoute(const RouteTexts& texts) {
  RouteRun run;
  // The inputs are read in their place in the run, which holds them once they are all read.
  RouteInputs& inputs = run.read.emplace();
  bool read = false;
  // Ends the run in `message`, about the text `refused` where it is about one.
  const auto stop = [&run, &read](std::string message, std::optional<RouteTextRef> refused = {}) {
    RecordMessage(run, std::move(message));
    run.refused = refused;
    if (!read) run.read.reset();
    return std::move(run);
  };
  const auto option = [](RouteTextKind kind) { return RouteTextRef{kind, 0}; };

  if (texts.coordinates.size() % 2 != 0) {
    return stop(" Souřadnice se zadávají po dvou, šířka a délka; zadáno " +
                std::to_string(texts.coordinates.size()) + " ");
  }
  const std::size_t count = texts.coordinates.size() / 2;
  if (count < 2) return stop(" Trasa potřebuje aspoň dva body ");
  if (count > kMaxRoutePositions) {
    return stop(" Trasa má více než " + std::to_string(kMaxRoutePositions) + " bodů ");
  }

  inputs.earth = texts.earth;
  inputs.positions.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    RoutePosition& position = inputs.positions.emplace_back();
    NavigatorAngleReading latitude =
        ReadNavigatorAngle(texts.coordinates[2 * i], NavigatorAxis::kLatitude);
    if (!latitude.degrees) {
      return stop(std::move(latitude.message), RouteTextRef{RouteTextKind::kLatitude, i});
    }
    NavigatorAngleReading longitude =
        ReadNavigatorAngle(texts.coordinates[2 * i + 1], NavigatorAxis::kLongitude);
    if (!longitude.degrees) {
      return stop(std::move(longitude.message), RouteTextRef{RouteTextKind::kLongitude, i});
    }
    position.point = {*latitude.degrees, *longitude.degrees};
    // A position without a name (a GPX point may have none) is numbered.
    const bool named = texts.names.size() == count && !texts.names[i].empty();
    position.name = named ? std::string(texts.names[i]) : std::to_string(i + 1);
  }

  if (!texts.every.empty() && !texts.parts.empty()) {
    return stop(" Body trasy buď po rozestupu, nebo na díly, ne obojí ");
  }
  if (!texts.every.empty()) {
    const std::optional<WaypointSpacing> spacing = ReadEvery(texts.every);
    if (!spacing) {
      return stop(" Chybně zadaný rozestup bodů: " + Quoted(texts.every) +
                      " (stupně délky jako 5deg, nebo míle jako 300nm) ",
                  option(RouteTextKind::kEvery));
    }
    if (!(spacing->degrees > 0 || spacing->metres > 0)) {
      return stop(" Rozestup bodů musí být větší než 0: " + Quoted(texts.every) + " ",
                  option(RouteTextKind::kEvery));
    }
    if (spacing->kind == WaypointSpacingKind::kMeridians && spacing->degrees > 180) {
      return stop(" Rozestup poledníků nejvýše 180°: " + Quoted(texts.every) + " ",
                  option(RouteTextKind::kEvery));
    }
    inputs.spacing = *spacing;
  }
  if (!texts.parts.empty()) {
    const std::string_view partsText = Trimmed(texts.parts);
    std::uint32_t parts = 0;
    const auto [end, error] =
        std::from_chars(partsText.data(), partsText.data() + partsText.size(), parts);
    if (error != std::errc() || end != partsText.data() + partsText.size() || partsText.empty() ||
        parts == 0 || parts > kMaxRouteWaypoints) {
      return stop(" Počet dílů úseku musí být celé číslo od 1 do " +
                      std::to_string(kMaxRouteWaypoints) + ": " + Quoted(texts.parts) + " ",
                  option(RouteTextKind::kParts));
    }
    inputs.spacing.kind = WaypointSpacingKind::kParts;
    inputs.spacing.parts = parts;
  }

  if (!texts.limit.empty()) {
    NavigatorAngleReading limit = ReadNavigatorAngle(texts.limit, NavigatorAxis::kLatitude);
    if (!limit.degrees) return stop(std::move(limit.message), option(RouteTextKind::kLimit));
    if (!(std::fabs(*limit.degrees) > 0 && std::fabs(*limit.degrees) < 90)) {
      return stop(" Mezní šířka musí ležet mezi rovníkem a pólem: " + Quoted(texts.limit) + " ",
                  option(RouteTextKind::kLimit));
    }
    inputs.limitLatitude = *limit.degrees;
  }

  if (!texts.speed.empty()) {
    const std::optional<double> speed = DecimalNumber(texts.speed);
    if (!speed) {
      return stop(" Chybně zadaná rychlost: " + Quoted(texts.speed) + " (uzly, jako 12.5) ",
                  option(RouteTextKind::kSpeed));
    }
    if (!(*speed > 0)) {
      return stop(" Rychlost musí být větší než 0 uzlů: " + Quoted(texts.speed) + " ",
                  option(RouteTextKind::kSpeed));
    }
    inputs.speedKnots = *speed;
  }

  if (!texts.depart.empty()) {
    if (!inputs.speedKnots) {
      return stop(" Odjezd potřebuje rychlost, ze které plyne čas příjezdu ",
                  option(RouteTextKind::kDepart));
    }
    const std::optional<LocalDeparture> local = ReadDeparture(texts.depart);
    if (!local) {
      return stop(" Chybně zadaný odjezd: " + Quoted(texts.depart) +
                      " (datum a čas jako 2027-01-15 08:00) ",
                  option(RouteTextKind::kDepart));
    }
    const int year = static_cast<int>(local->date.year());
    if (year < kFirstSunYear || year > kLastSunYear) {
      return stop(" Odjezd mimo roky 1800 až 2200: " + Quoted(texts.depart) + " ",
                  option(RouteTextKind::kDepart));
    }
    const std::string_view zoneName = texts.zone.empty() ? std::string_view("UTC") : texts.zone;
    std::optional<ClockZone> zone = ClockZone::Find(zoneName);
    if (!zone) {
      return stop(
          " Neznámé časové pásmo: " + Quoted(zoneName) +
              " (název z databáze pásem jako Europe/Lisbon, nebo posun jako -04:00, nebo UTC) ",
          option(RouteTextKind::kZone));
    }
    const std::optional<std::chrono::sys_seconds> instant = DepartureInstant(*local, *zone);
    if (!instant) {
      return stop(" Čas odjezdu " + Quoted(texts.depart) + " v pásmu " + zone->name() +
                      " nebyl: hodiny jej přeskočily ",
                  option(RouteTextKind::kDepart));
    }
    inputs.departure.emplace(RouteDeparture{*instant, std::move(*zone)});
  }

  // The route bounds nothing: `bounded` stays empty, `read` is what the solver takes.
  read = true;
  RouteSolving solving = SolveRoute(inputs);
  if (!solving.solution) return stop(std::move(solving.message));
  run.solution = std::move(solving.solution);
  if (texts.writeLines) run.lines = RouteLines(*run.read, *run.solution);
  run.outcome = ReportOutcome::kLines;
  return run;
}

}  // namespace velunor
