#include "platform/qt_czech_texts.h"

#include <QLibraryInfo>

namespace velunor::ui {

QString QtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

std::unique_ptr<QTranslator> LoadQtCzechTexts(const QString& folder) {
  auto translator = std::make_unique<QTranslator>();
  // qtbase_cs rather than qt_cs, which only names the others: the widgets' texts are all in it.
  if (!translator->load(QStringLiteral("qtbase_cs"), folder)) return nullptr;
  return translator;
}

}  // namespace velunor::ui
