// The month: the calendar starts on the weekday the standard calendar gives, Monday first, and
// marks the date, also one whose day number runs past its month.
#include "charts/month_calendar.h"
#include "picture_fields.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>

#include <chrono>
#include <cmath>

namespace velunor::charts {
namespace {

using testing::ElementsAre;

struct Date {
  const char* year;
  const char* month;
  const char* day;
  int shownYear, shownMonth, shownDay;
};

const Date kDates[] = {
    {"2000", "1", "1", 2000, 1, 1},     {"1584", "1", "1", 1584, 1, 1},
    {"2000", "2", "29", 2000, 2, 29},   {"1900", "2", "28", 1900, 2, 28},
    {"2199", "12", "31", 2199, 12, 31}, {"1989", "11", "17", 1989, 11, 17},
    {"2000", "1", "32", 2000, 2, 1},    {"2000", "3", "0", 2000, 2, 29},
    {"2001", "2", "30", 2001, 3, 2},    {"1584", "1", "-400", 1582, 11, 26},
};

MonthScene Month(const char* year, const char* month, const char* day) {
  PictureFields fields;
  fields.kind = PictureKind::kMonth;
  fields.plain = {year, "", day, month};
  const auto picture = std::get<MonthPicture>(std::get<Picture>(SolvePicture(fields)));
  return LayOutMonth(picture, {560, 440});
}

int MondayFirstColumn(std::chrono::year_month_day date) {
  return static_cast<int>((std::chrono::weekday{std::chrono::sys_days{date}}.c_encoding() + 6) % 7);
}

class MonthGeometry : public testing::TestWithParam<Date> {};

TEST_P(MonthGeometry, StartsOnTheRightWeekdayAndMarksTheDate) {
  using namespace std::chrono;
  const Date& date = GetParam();
  const MonthScene scene = Month(date.year, date.month, date.day);
  const year_month shown{year{date.shownYear}, month{unsigned(date.shownMonth)}};

  ASSERT_EQ(scene.days.size(), unsigned{year_month_day_last{shown / last}.day()});
  EXPECT_EQ(scene.days.front().column, MondayFirstColumn(shown / 1));
  int marked = 0;
  for (std::size_t i = 0; i < scene.days.size(); ++i) {
    const DayCell& cell = scene.days[i];
    EXPECT_EQ(cell.day, static_cast<int>(i) + 1);
    EXPECT_EQ(cell.column, (scene.days.front().column + static_cast<int>(i)) % 7);
    if (i > 0) {
      // Each day right of the one before, or first in the next row.
      const QRectF& before = scene.days[i - 1].rect;
      EXPECT_TRUE(cell.column == 0
                      ? cell.rect.top() > before.top()
                      : cell.rect.left() > before.left() && cell.rect.top() == before.top());
    }
    EXPECT_TRUE(scene.picture.contains(cell.rect));
    if (cell.marked) {
      ++marked;
      EXPECT_EQ(cell.day, date.shownDay);
    }
  }
  EXPECT_EQ(marked, 1);
}

INSTANTIATE_TEST_SUITE_P(Dates, MonthGeometry, testing::ValuesIn(kDates));

TEST(Month, CzechWeekdaysMondayFirstAndTheMonthsName) {
  const MonthScene scene = Month("2000", "1", "1");
  EXPECT_THAT(scene.weekdayNames,
              ElementsAre("pondělí", "úterý", "středa", "čtvrtek", "pátek", "sobota", "neděle"));
  EXPECT_EQ(scene.title, "Leden 2000");
  EXPECT_EQ(scene.line, " Den je  sobota ");
  EXPECT_TRUE(scene.note.empty());
  EXPECT_EQ(Month("2000", "1", "32").note, "Den 32. 1. 2000 je 1. 2. 2000.");
}

// A day number far beyond the calendar's years: the month of the fields, nothing marked, still
// starting on its own weekday.
TEST(Month, ADateBeyondTheCalendarShowsTheTypedMonthUnmarked) {
  using namespace std::chrono;
  const MonthScene scene = Month("2000", "3", "2000000000");
  EXPECT_EQ(scene.title, "Březen 2000");
  EXPECT_EQ(scene.days.size(), 31u);
  EXPECT_EQ(scene.days.front().column, MondayFirstColumn(year{2000} / 3 / 1));
  EXPECT_TRUE(std::none_of(scene.days.begin(), scene.days.end(),
                           [](const DayCell& cell) { return cell.marked; }));
  EXPECT_FALSE(scene.note.empty());
}

// At every size, the smallest included, each weekday's name fits its header cell, in the bold
// face the picture writes it in.
TEST(Month, WeekdayNamesFitTheirCellsAtEverySize) {
  PictureFields fields;
  fields.kind = PictureKind::kMonth;
  fields.plain = {"2000", "", "1", "1"};
  const auto picture = std::get<MonthPicture>(std::get<Picture>(SolvePicture(fields)));
  for (const QSizeF size : {QSizeF(1, 1), QSizeF(200, 150), QSizeF(300, 200), QSizeF(560, 440)}) {
    const MonthScene scene = LayOutMonth(picture, size);
    QFont bold(QStringLiteral("DejaVu Sans"));
    bold.setPixelSize(static_cast<int>(std::lround(scene.headerFontPixels)));
    bold.setBold(true);
    const QFontMetricsF metrics(bold);
    for (std::size_t column = 0; column < 7; ++column) {
      EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(scene.weekdayNames[column])),
                scene.headerCells[column].width())
          << scene.weekdayNames[column] << " at " << size.width() << "x" << size.height();
    }
  }
}

}  // namespace
}  // namespace velunor::charts
