/*
 * Converts between degrees and picture pixels through the northing, in radians of the equator. A
 * frame keeps only its rectangle, west edge, top northing and scale; the east and south edges are
 * derived from these, so they can't disagree with the projection.
 */
#include "charts/mercator.h"

#include <cmath>
#include <numbers>

namespace velunor::charts {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

}  // namespace

double MercatorNorthing(double latitude) {
  return std::log(std::tan(std::numbers::pi / 4 + latitude * kRadiansPerDegree / 2));
}

// Inverts MercatorNorthing; any finite northing gives a latitude between the poles, and 0 gives
// the equator.
double LatitudeOfNorthing(double northing) {
  return (2 * std::atan(std::exp(northing)) - std::numbers::pi / 2) / kRadiansPerDegree;
}

MercatorFrame::MercatorFrame(QRectF area, double west, double northNorthing, double pixelsPerRadian)
    : area_(area), west_(west), northNorthing_(northNorthing), pixelsPerRadian_(pixelsPerRadian) {}

double MercatorFrame::west() const { return west_; }

double MercatorFrame::east() const {
  // At 100 pixels to a radian, a width of 314.16 pixels spans about 180 degrees.
  return west_ + area_.width() / pixelsPerRadian_ / kRadiansPerDegree;
}

double MercatorFrame::north() const { return LatitudeOfNorthing(northNorthing_); }

double MercatorFrame::south() const {
  return LatitudeOfNorthing(northNorthing_ - area_.height() / pixelsPerRadian_);
}

double MercatorFrame::xOfLongitude(double longitude) const {
  return area_.left() + (longitude - west_) * kRadiansPerDegree * pixelsPerRadian_;
}

double MercatorFrame::yOfLatitude(double latitude) const {
  return yOfNorthing(MercatorNorthing(latitude));
}

// Picture y grows downwards while northings grow northwards, hence the reversed difference.
double MercatorFrame::yOfNorthing(double northing) const {
  return area_.top() + (northNorthing_ - northing) * pixelsPerRadian_;
}

QPointF MercatorFrame::toPicture(GeoPoint point) const {
  return {xOfLongitude(point.longitude), yOfLatitude(point.latitude)};
}

// Undoes toPicture; the longitude isn't wrapped and may pass 180.
GeoPoint MercatorFrame::toGeo(QPointF point) const {
  const double northing = northNorthing_ - (point.y() - area_.top()) / pixelsPerRadian_;
  return {LatitudeOfNorthing(northing),
          west_ + (point.x() - area_.left()) / pixelsPerRadian_ / kRadiansPerDegree};
}

}  // namespace velunor::charts
