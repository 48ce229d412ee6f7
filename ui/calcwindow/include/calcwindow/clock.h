#pragma once

#include <functional>

namespace velunor::ui {

struct CalendarDate {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
};

using TodayFunction = std::function<CalendarDate()>;

// Today's local date, from the function currently installed (the system clock by default).
CalendarDate Today();

// Replaces the function behind Today() and returns the previous one; an empty function restores
// the system clock.
TodayFunction SetTodayFunction(TodayFunction today);

// Makes Today() answer `date` for its own lifetime.
class ScopedToday {
 public:
  explicit ScopedToday(CalendarDate date);
  ~ScopedToday();
  ScopedToday(const ScopedToday&) = delete;
  ScopedToday& operator=(const ScopedToday&) = delete;

 private:
  TodayFunction previous_;
};

}  // namespace velunor::ui
