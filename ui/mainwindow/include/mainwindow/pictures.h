#pragma once

#include <QIcon>
#include <QString>

namespace velunor::ui {

// The main window's and the About box's pictures: SVG drawings in the Qt resource system,
// drawn by SvgIcon (platform/svg_picture.h) at whatever size and pixel ratio they are shown.
namespace pictures {

inline constexpr const char* kProgramIcon = ":/velunor/pictures/program-icon.svg";
inline constexpr const char* kEarthGlobe = ":/velunor/pictures/earth-globe.svg";
inline constexpr const char* kCheckMark = ":/velunor/pictures/check-mark.svg";
inline constexpr const char* kSmilingFace = ":/velunor/pictures/smiling-face.svg";
inline constexpr const char* kClockFace = ":/velunor/pictures/clock-face.svg";
inline constexpr const char* kGlobeOnStand = ":/velunor/pictures/globe-on-stand.svg";
inline constexpr const char* kNightSkyline = ":/velunor/pictures/night-skyline.svg";
inline constexpr const char* kOpenDoor = ":/velunor/pictures/open-door.svg";
inline constexpr const char* kOpenDoorDisabled = ":/velunor/pictures/open-door-disabled.svg";

}  // namespace pictures

// Makes the pictures available; the library is static, so its resources must be pulled in
// explicitly. Cheap to call again.
void LoadPictures();

// The program's icon, a line chart on a grid.
QIcon ProgramIcon();

// SvgIcon of the picture at `path` (and of `disabledPath`, its picture for the disabled state),
// once the pictures are loaded.
QIcon PictureIcon(const QString& path, const QString& disabledPath = QString());

}  // namespace velunor::ui
