// The Sun's day: the curve the picture samples crosses each level of the report at the hour
// angles the report prints, within a pixel, and nowhere the report has none.
#include "charts/sun_day.h"
#include "picture_fields.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <vector>

namespace velunor::charts {
namespace {

struct Day {
  const char* name;
  const char* latitude;
  const char* declination;
  const char* altitude;
};

const Day kDays[] = {
    {"Prague", "50", "20", "-0.85"},
    {"NoAstronomicalNight", "60", "20", "-0.85"},
    {"MidnightSun", "80", "20", "-0.85"},
    {"PolarNightWithTwilight", "80", "-20", "-0.85"},  // h becomes 10
    {"EquatorAtEquinoxTouchingTheZenith", "0", "0", "90"},
    {"HighSunLimited", "45", "23.5", "80"},
    {"AltitudeBeyondThePlot", "-60", "20", "150"},
    {"AtThePole", "90", "10", "-0.85"},
    {"SouthernWinter", "-35", "23", "-6"},
};

SunDayPicture SunDay(const Day& day) {
  PictureFields fields;
  fields.kind = PictureKind::kSunDay;
  fields.plain = {day.latitude, day.declination, day.altitude, ""};
  return std::get<SunDayPicture>(std::get<Picture>(SolvePicture(fields)));
}

// Where the curve passes from one side of `y` to the other, by straight pieces between its
// samples; a sample that touches `y` is no crossing.
std::vector<double> Crossings(const QPolygonF& curve, double y) {
  std::vector<double> xs;
  for (qsizetype i = 1; i < curve.size(); ++i) {
    const double a = curve[i - 1].y() - y;
    const double b = curve[i].y() - y;
    if ((a < -1e-6 && b > 1e-6) || (a > 1e-6 && b < -1e-6)) {
      xs.push_back(curve[i - 1].x() + (curve[i].x() - curve[i - 1].x()) * a / (a - b));
    }
  }
  return xs;
}

class SunDayGeometry : public testing::TestWithParam<Day> {
 protected:
  void SetUp() override {
    picture_ = SunDay(GetParam());
    scene_ = LayOutSunDay(picture_, {760, 560});
  }

  SunDayPicture picture_;
  SunDayScene scene_;
};

// The curve's height at `x`, between the samples either side.
double CurveYAt(const QPolygonF& curve, double x) {
  for (qsizetype i = 1; i < curve.size(); ++i) {
    if (curve[i].x() >= x) {
      const double share = (x - curve[i - 1].x()) / (curve[i].x() - curve[i - 1].x());
      return curve[i - 1].y() + share * (curve[i].y() - curve[i - 1].y());
    }
  }
  return curve.back().y();
}

// Each mark lies on the curve, and the curve crosses the mark's level nowhere else; where the
// report has no hour angle there is neither mark nor crossing. (A level the Sun only touches at
// noon or midnight has marks where the curve touches it.)
TEST_P(SunDayGeometry, TheCurveCrossesEachLevelAtTheReportsHourAngles) {
  for (std::size_t i = 0; i < picture_.solution.rows.size(); ++i) {
    const TwilightRow& row = picture_.solution.rows[i];
    const double y = scene_.yOfAltitude(static_cast<double>(row.altitude.Value()));
    const std::vector<double> crossings = Crossings(scene_.curve, y);
    std::vector<QPointF> marked;
    for (const HourAngleMark& mark : scene_.marks) {
      if (mark.row == i) marked.push_back(mark.at);
    }
    if (!row.hourAngle) {
      EXPECT_TRUE(crossings.empty()) << "row " << i << " crosses at " << crossings.front();
      EXPECT_TRUE(marked.empty()) << "row " << i;
      continue;
    }
    const double t = static_cast<double>(row.hourAngle->Value());
    ASSERT_EQ(marked.size(), 2u) << "row " << i;
    for (const QPointF& mark : marked) {
      EXPECT_DOUBLE_EQ(mark.y(), y) << "row " << i;
      EXPECT_NEAR(std::fabs(scene_.hourAngleOfX(mark.x())), t, 1e-9) << "row " << i;
      EXPECT_NEAR(CurveYAt(scene_.curve, mark.x()), y, 1.0) << "row " << i << " t " << t;
    }
    EXPECT_LE(crossings.size(), 2u) << "row " << i;
    for (const double x : crossings) {
      EXPECT_TRUE(std::fabs(x - marked[0].x()) < 1 || std::fabs(x - marked[1].x()) < 1)
          << "row " << i << " crosses at " << x;
    }
  }
}

TEST_P(SunDayGeometry, BandsStackFromDayToNightAtTheTwilightAltitudes) {
  const double edges[] = {0, -6, -12, -18};
  double above = scene_.plot.top();
  for (std::size_t i = 0; i < scene_.bands.size(); ++i) {
    const QRectF& band = scene_.bands[i].rect;
    EXPECT_EQ(band.left(), scene_.plot.left());
    EXPECT_EQ(band.right(), scene_.plot.right());
    EXPECT_DOUBLE_EQ(band.top(), above) << scene_.bands[i].name;
    const double bottom = i < 4 ? scene_.yOfAltitude(edges[i]) : scene_.plot.bottom();
    EXPECT_DOUBLE_EQ(band.bottom(), bottom) << scene_.bands[i].name;
    above = bottom;
  }
  const double h = static_cast<double>(picture_.solution.altitude.Value());
  EXPECT_EQ(scene_.altitudeLineShown, std::fabs(h) <= 90);
  if (scene_.altitudeLineShown) {
    EXPECT_DOUBLE_EQ(scene_.altitudeLine.y1(), scene_.yOfAltitude(h));
  }
  // The whole curve lies in the plot.
  EXPECT_TRUE(scene_.plot.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(scene_.curve.boundingRect()));
}

INSTANTIATE_TEST_SUITE_P(Days, SunDayGeometry, testing::ValuesIn(kDays),
                         [](const testing::TestParamInfo<Day>& info) { return info.param.name; });

TEST(SunDay, UnderTheMidnightSunNothingIsCrossed) {
  const SunDayScene scene = LayOutSunDay(SunDay(kDays[2]), {760, 560});
  EXPECT_TRUE(scene.marks.empty());
  for (const double altitude : {0.0, -6.0, -12.0, -18.0}) {
    EXPECT_TRUE(Crossings(scene.curve, scene.yOfAltitude(altitude)).empty()) << altitude;
  }
}

TEST(SunDay, NoonInTheMiddleAndTheLegendIsTheReport) {
  const SunDayPicture picture = SunDay(kDays[0]);
  const SunDayScene scene = LayOutSunDay(picture, {760, 560});
  const auto highest = std::min_element(scene.curve.begin(), scene.curve.end(),
                                        [](QPointF a, QPointF b) { return a.y() < b.y(); });
  EXPECT_NEAR(highest->x(), scene.plot.center().x(), 1e-9);
  EXPECT_NEAR(scene.hourAngleOfX(highest->x()), 0, 1e-9);
  ASSERT_EQ(scene.legend.size(), 6u);
  EXPECT_EQ(scene.legend[0], picture.header);
  EXPECT_TRUE(std::equal(picture.lines.begin(), picture.lines.end(), scene.legend.begin() + 1));
}

// At every size, the smallest included, the report's lines end inside the picture: they are
// the picture's legend, written in the monospaced face the picture uses.
TEST(SunDay, TheReportsLinesFitTheSmallestPicture) {
  for (const QSizeF size : {QSizeF(1, 1), QSizeF(200, 150), QSizeF(300, 200), QSizeF(760, 560)}) {
    for (const Day& day : kDays) {
      const SunDayScene scene = LayOutSunDay(SunDay(day), size);
      QFont mono(QStringLiteral("DejaVu Sans Mono"));
      mono.setStyleHint(QFont::Monospace);
      mono.setPixelSize(static_cast<int>(std::lround(scene.legendFontPixels)));
      const QFontMetricsF metrics(mono);
      for (const std::string& line : scene.legend) {
        EXPECT_LE(scene.plot.left() + metrics.horizontalAdvance(QString::fromStdString(line)),
                  scene.picture.right())
            << day.name << " at " << size.width() << "x" << size.height() << ": " << line;
      }
      EXPECT_GE(scene.legendFontPixels, 3) << day.name;
    }
  }
}

}  // namespace
}  // namespace velunor::charts
