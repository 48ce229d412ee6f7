/*
 * Registers the picture resources before building icons from them; ProgramIcon goes through
 * PictureIcon for that.
 */
#include "mainwindow/pictures.h"

#include "platform/svg_picture.h"

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitPictureResources() { Q_INIT_RESOURCE(mainwindow_pictures); }

namespace velunor::ui {

void LoadPictures() {
  // A static's initializer runs once, so later calls skip the registration.
  static const bool loaded = (InitPictureResources(), true);
  (void)loaded;
}

QIcon PictureIcon(const QString& path, const QString& disabledPath) {
  LoadPictures();
  return SvgIcon(path, disabledPath);
}

QIcon ProgramIcon() { return PictureIcon(QString::fromLatin1(pictures::kProgramIcon)); }

}  // namespace velunor::ui
