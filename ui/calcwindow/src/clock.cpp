/*
 * Supplies the current date from the system clock, or from a function installed in its place; an
 * empty function means the system clock. ScopedToday puts back the function it displaced, so
 * nested scopes must end in reverse order.
 */
#include "calcwindow/clock.h"

#include <QDate>
#include <utility>

namespace velunor::ui {
namespace {

TodayFunction& Installed() {
  static TodayFunction today;
  return today;
}

CalendarDate SystemToday() {
  const QDate date = QDate::currentDate();
  return {date.year(), date.month(), date.day()};
}

}  // namespace

CalendarDate Today() {
  const TodayFunction today = Installed();
  return today ? today() : SystemToday();
}

TodayFunction SetTodayFunction(TodayFunction today) {
  return std::exchange(Installed(), std::move(today));
}

ScopedToday::ScopedToday(CalendarDate date)
    : previous_(SetTodayFunction([date] { return date; })) {}

ScopedToday::~ScopedToday() { SetTodayFunction(std::move(previous_)); }

}  // namespace velunor::ui
