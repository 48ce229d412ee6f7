#include "charts/paint_picture.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>
#include <cmath>
#include <type_traits>
#include <variant>

#include "charts/label_placement.h"
#include "charts/month_calendar.h"
#include "charts/passage_chart.h"
#include "charts/route_chart.h"
#include "charts/sun_clock_day.h"
#include "charts/sun_date_panels.h"
#include "charts/sun_day.h"
#include "charts/sun_year.h"
#include "paint_support.h"

namespace velunor::charts {
namespace {

QString TitleOf(const Picture& picture) {
  switch (picture.index()) {
    case 0:
      return QStringLiteral("Loxodroma a ortodroma");
    case 1:
      return QStringLiteral("Výška Slunce během dne");
    case 2:
      return QStringLiteral("Měsíc");
    case 4:
      return QStringLiteral("Plavební trasa");
    default:
      return QStringLiteral("Slunce v daný den");
  }
}

}  // namespace

void PaintPicture(QPainter& painter, const Picture& picture, QSizeF size,
                  const Coastlines* coastlines) {
  std::visit(
      [&](const auto& shown) {
        using Shown = std::decay_t<decltype(shown)>;
        if constexpr (std::is_same_v<Shown, RoutePicture>) {
          PaintRouteChart(painter, LayOutRouteChart(shown, size, coastlines));
        } else if constexpr (std::is_same_v<Shown, SunDayPicture>) {
          PaintSunDay(painter, LayOutSunDay(shown, size));
        } else if constexpr (std::is_same_v<Shown, MonthPicture>) {
          PaintMonth(painter, LayOutMonth(shown, size));
        } else if constexpr (std::is_same_v<Shown, PassagePicture>) {
          PaintPassage(painter, shown, size, coastlines);
        } else {
          PaintSunDate(painter, shown, size);
        }
      },
      picture);
}

void PaintNotice(QPainter& painter, QSizeF size, const QString& text) {
  painter.save();
  painter.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
  painter.setPen(QColor(90, 90, 90));
  painter.setFont(detail::SansFont(detail::FontPixels(size)));
  painter.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter | Qt::TextWordWrap, text);
  painter.restore();
}

bool NeedsCoastlines(const Picture& picture) {
  return std::holds_alternative<RoutePicture>(picture) ||
         std::holds_alternative<PassagePicture>(picture);
}

QSize DefaultPictureSize(const Picture& picture) {
  switch (picture.index()) {
    case 0:
      return {760, 520};
    case 1:
      return {760, 560};
    case 2:
      return {560, 440};
    case 4:
      return {1240, 560};
    default:
      return {980, 820};
  }
}

bool IsLegibleAt(const Picture& picture, QSizeF size) {
  // Font sizes are whole pixels when drawn.
  const auto legible = [](double pixels) {
    return std::lround(pixels) >= std::lround(kLeastTextPixels);
  };
  const auto fontLegible = [&legible](double fontPixels) {
    return legible(fontPixels * detail::kSmallestTextShare);
  };
  return std::visit(
      [&](const auto& shown) {
        using Shown = std::decay_t<decltype(shown)>;
        if constexpr (std::is_same_v<Shown, RoutePicture>) {
          const RouteChartScene scene = LayOutRouteChart(shown, size, nullptr);
          return fontLegible(scene.fontPixels) && legible(scene.legendFontPixels);
        } else if constexpr (std::is_same_v<Shown, SunDayPicture>) {
          const SunDayScene scene = LayOutSunDay(shown, size);
          return fontLegible(scene.fontPixels) && legible(scene.legendFontPixels);
        } else if constexpr (std::is_same_v<Shown, MonthPicture>) {
          const MonthScene scene = LayOutMonth(shown, size);
          return fontLegible(scene.fontPixels) && legible(scene.headerFontPixels);
        } else if constexpr (std::is_same_v<Shown, PassagePicture>) {
          // Its charts size their own text (passage_chart.h); no least size is asked of them.
          return true;
        } else {
          const SunDatePanels panels = LayOutSunDatePanels(size);
          return fontLegible(LayOutSunClockDay(shown, panels.day).fontPixels) &&
                 fontLegible(LayOutSunYear(shown, panels.year).fontPixels);
        }
      },
      picture);
}

QSize LegibleSize(const Picture& picture) {
  const QSize usual = DefaultPictureSize(picture);
  constexpr int kSteps = 20;
  for (int step = 1; step < kSteps; ++step) {
    const QSize size = usual * (static_cast<double>(step) / kSteps);
    if (size.width() >= kSmallestPictureWidth && size.height() >= kSmallestPictureHeight &&
        IsLegibleAt(picture, size)) {
      return size;
    }
  }
  return usual;
}

QByteArray PictureSvg(const Picture& picture, QSize size, const Coastlines* coastlines) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(size);
  generator.setViewBox(QRect(QPoint(0, 0), size));
  generator.setTitle(TitleOf(picture));
  QPainter painter(&generator);
  PaintPicture(painter, picture, size, coastlines);
  // The generator completes the document when painting ends, so this must come before the buffer
  // is read.
  painter.end();
  return buffer.data();
}

QImage RenderPicture(const Picture& picture, QSize size, const Coastlines* coastlines) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has uninitialised pixels, so it is filled before anything is drawn.
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintPicture(painter, picture, size, coastlines);
  painter.end();
  return image;
}

QImage RenderPicture(const Picture& picture, QSize layout, QSize image,
                     const Coastlines* coastlines) {
  if (layout.isEmpty() || image.isEmpty()) return {};
  QImage drawn(image, QImage::Format_ARGB32_Premultiplied);
  if (drawn.isNull()) return drawn;  // more memory than there is
  drawn.fill(Qt::white);
  QPainter painter(&drawn);
  painter.scale(static_cast<double>(image.width()) / layout.width(),
                static_cast<double>(image.height()) / layout.height());
  PaintPicture(painter, picture, layout, coastlines);
  painter.end();
  return drawn;
}

std::vector<std::string> ReportLinesOf(const Picture& picture) {
  return std::visit(
      [](const auto& shown) -> std::vector<std::string> {
        using Shown = std::decay_t<decltype(shown)>;
        if constexpr (std::is_same_v<Shown, RoutePicture>) {
          return {shown.lines.begin(), shown.lines.end()};
        } else if constexpr (std::is_same_v<Shown, SunDayPicture>) {
          std::vector<std::string> lines{shown.header};
          lines.insert(lines.end(), shown.lines.begin(), shown.lines.end());
          return lines;
        } else if constexpr (std::is_same_v<Shown, MonthPicture>) {
          return {shown.line};
        } else {
          return shown.lines;
        }
      },
      picture);
}

}  // namespace velunor::charts
