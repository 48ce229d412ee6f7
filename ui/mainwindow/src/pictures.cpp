#include "mainwindow/pictures.h"

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitPictureResources() { Q_INIT_RESOURCE(mainwindow_pictures); }

namespace velunor::ui {

void LoadPictures() {
  static const bool loaded = (InitPictureResources(), true);
  (void)loaded;
}

QIcon PictureIcon(const QString& path, const QString& disabledPath) {
  LoadPictures();
  QIcon icon(path);
  if (!disabledPath.isEmpty()) icon.addFile(disabledPath, QSize(), QIcon::Disabled);
  return icon;
}

QIcon ProgramIcon() { return PictureIcon(QString::fromLatin1(pictures::kProgramIcon)); }

}  // namespace velunor::ui
