#pragma once

// The gnomonic projection: the sphere seen from its centre on the plane that touches it at one
// point. Every great circle is a straight line on it, which is how navigators draw a great
// circle before they carry its points over to the Mercator chart. It shows less than a
// hemisphere, and stretches without bound towards its edge.

#include <QPointF>
#include <QRectF>
#include <optional>

#include "charts/coastlines.h"  // GeoPoint

namespace velunor::charts {

// How far from the centre (as an angle on the sphere) a gnomonic chart draws: at 80 degrees
// the plane is already stretched almost six times the radius out.
inline constexpr double kGnomonicReachDegrees = 80;

class GnomonicProjection {
 public:
  GnomonicProjection() = default;
  explicit GnomonicProjection(GeoPoint centre);

  GeoPoint centre() const { return centre_; }

  // The point on the plane, in radii of the sphere, x east and y north at the centre; none for
  // a point beyond kGnomonicReachDegrees from the centre.
  std::optional<QPointF> toPlane(GeoPoint point) const;
  // The point on the plane, or for one beyond the reach the point of the reach's edge in its
  // direction from the centre (for outlines of land, which the edge then closes).
  QPointF toPlaneOrEdge(GeoPoint point) const;
  // The plane's radius at the reach's edge.
  double edgeRadius() const { return edgeRadius_; }
  GeoPoint toGeo(QPointF plane) const;

 private:
  GeoPoint centre_;
  double sinLatitude_ = 0;
  double cosLatitude_ = 1;
  double leastCosine_ = 0;
  double edgeRadius_ = 0;
};

// A gnomonic chart on a rectangle of the picture: the plane's point `middle` at the rectangle's
// centre, `pixelsPerRadius` pixels to a radius of the sphere, north up at the centre.
class GnomonicFrame {
 public:
  GnomonicFrame() = default;
  GnomonicFrame(QRectF area, GnomonicProjection projection, QPointF middle, double pixelsPerRadius);

  QRectF area() const { return area_; }
  const GnomonicProjection& projection() const { return projection_; }

  std::optional<QPointF> toPicture(GeoPoint point) const;
  QPointF pictureOfPlane(QPointF plane) const;
  GeoPoint toGeo(QPointF picture) const;

 private:
  QRectF area_;
  GnomonicProjection projection_;
  QPointF middle_;
  double pixelsPerRadius_ = 1;
};

}  // namespace velunor::charts
