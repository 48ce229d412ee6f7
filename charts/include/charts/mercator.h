#pragma once

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <string>

#include "charts/coastlines.h"

namespace velunor::charts {

// Mercator's northing of a latitude in degrees: ln tan(45 deg + latitude / 2), in radians of
// the equator. Finite for latitudes short of the poles.
double MercatorNorthing(double latitude);
double LatitudeOfNorthing(double northing);

// A Mercator chart on a rectangle of the picture. Longitudes may run past +-180 (a chart across
// the date line); both directions share one scale, as the projection is conformal, so a
// rhumb line is straight and its angle with a meridian is the course.
// A meridian or a parallel of a chart, with its label.
struct GraticuleLine {
  QLineF line;  // across the chart's area
  std::string label;
};

class MercatorFrame {
 public:
  MercatorFrame() = default;
  // `area` shows longitudes from `west` eastwards and northings down from `northNorthing`,
  // `pixelsPerRadian` pixels to a radian of the equator.
  MercatorFrame(QRectF area, double west, double northNorthing, double pixelsPerRadian);

  QRectF area() const { return area_; }
  double west() const;
  double east() const;
  double north() const;  // latitudes of the top and bottom edges
  double south() const;
  double pixelsPerRadian() const { return pixelsPerRadian_; }

  QPointF toPicture(GeoPoint point) const;
  GeoPoint toGeo(QPointF point) const;
  double xOfLongitude(double longitude) const;
  double yOfLatitude(double latitude) const;
  double yOfNorthing(double northing) const;

 private:
  QRectF area_;
  double west_ = 0;
  double northNorthing_ = 0;
  double pixelsPerRadian_ = 1;
};

}  // namespace velunor::charts
