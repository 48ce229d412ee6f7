#include "charts/gnomonic.h"

#include <cmath>
#include <numbers>

namespace velunor::charts {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

}  // namespace

GnomonicProjection::GnomonicProjection(GeoPoint centre)
    : centre_(centre),
      sinLatitude_(std::sin(centre.latitude * kRadiansPerDegree)),
      cosLatitude_(std::cos(centre.latitude * kRadiansPerDegree)),
      leastCosine_(std::cos(kGnomonicReachDegrees * kRadiansPerDegree)),
      edgeRadius_(std::tan(kGnomonicReachDegrees * kRadiansPerDegree)) {}

namespace {

// The point's direction from the centre on the plane, times the sine of its angle from the
// centre, and the cosine of that angle.
struct PlaneParts {
  double east = 0;
  double north = 0;
  double cosAngle = 1;
};

PlaneParts PartsOf(GeoPoint point, GeoPoint centre, double sinLatitude, double cosLatitude) {
  const double phi = point.latitude * kRadiansPerDegree;
  const double dLambda = (point.longitude - centre.longitude) * kRadiansPerDegree;
  const double sinPhi = std::sin(phi);
  const double cosPhi = std::cos(phi);
  const double cosDLambda = std::cos(dLambda);
  return {cosPhi * std::sin(dLambda), cosLatitude * sinPhi - sinLatitude * cosPhi * cosDLambda,
          sinLatitude * sinPhi + cosLatitude * cosPhi * cosDLambda};
}

}  // namespace

std::optional<QPointF> GnomonicProjection::toPlane(GeoPoint point) const {
  const PlaneParts parts = PartsOf(point, centre_, sinLatitude_, cosLatitude_);
  if (parts.cosAngle < leastCosine_) return std::nullopt;
  return QPointF(parts.east / parts.cosAngle, parts.north / parts.cosAngle);
}

QPointF GnomonicProjection::toPlaneOrEdge(GeoPoint point) const {
  const PlaneParts parts = PartsOf(point, centre_, sinLatitude_, cosLatitude_);
  if (parts.cosAngle >= leastCosine_) {
    return QPointF(parts.east / parts.cosAngle, parts.north / parts.cosAngle);
  }
  const double length = std::hypot(parts.east, parts.north);
  // The antipode has no direction: any will do.
  if (length == 0) return QPointF(edgeRadius_, 0);
  return QPointF(parts.east / length * edgeRadius_, parts.north / length * edgeRadius_);
}

GeoPoint GnomonicProjection::toGeo(QPointF plane) const {
  const double rho = std::hypot(plane.x(), plane.y());
  if (rho == 0) return centre_;
  const double angle = std::atan(rho);
  const double sinAngle = std::sin(angle);
  const double cosAngle = std::cos(angle);
  const double latitude =
      std::asin(cosAngle * sinLatitude_ + plane.y() * sinAngle * cosLatitude_ / rho);
  const double longitude = std::atan2(
      plane.x() * sinAngle, rho * cosLatitude_ * cosAngle - plane.y() * sinLatitude_ * sinAngle);
  return {latitude / kRadiansPerDegree, centre_.longitude + longitude / kRadiansPerDegree};
}

GnomonicFrame::GnomonicFrame(QRectF area, GnomonicProjection projection, QPointF middle,
                             double pixelsPerRadius)
    : area_(area), projection_(projection), middle_(middle), pixelsPerRadius_(pixelsPerRadius) {}

QPointF GnomonicFrame::pictureOfPlane(QPointF plane) const {
  return {area_.center().x() + (plane.x() - middle_.x()) * pixelsPerRadius_,
          area_.center().y() - (plane.y() - middle_.y()) * pixelsPerRadius_};
}

std::optional<QPointF> GnomonicFrame::toPicture(GeoPoint point) const {
  const std::optional<QPointF> plane = projection_.toPlane(point);
  if (!plane) return std::nullopt;
  return pictureOfPlane(*plane);
}

GeoPoint GnomonicFrame::toGeo(QPointF picture) const {
  return projection_.toGeo({middle_.x() + (picture.x() - area_.center().x()) / pixelsPerRadius_,
                            middle_.y() - (picture.y() - area_.center().y()) / pixelsPerRadius_});
}

}  // namespace velunor::charts
