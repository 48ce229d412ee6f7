#pragma once

#include <QString>
#include <QTranslator>
#include <memory>

namespace velunor::ui {

// Qt's own texts in Czech: the context menus of text fields, the file dialogs, the standard
// buttons and messages. They come from qtbase_cs.qm of Debian's qt6-translations-l10n, loaded
// whatever the system's language, since the whole interface is Czech.

// Qt's folder of translations (QLibraryInfo::TranslationsPath).
QString QtTranslationsFolder();

// The Czech translation of Qt's texts from `folder`; null when the file is missing or
// unreadable, and then Qt keeps its English texts.
std::unique_ptr<QTranslator> LoadQtCzechTexts(const QString& folder = QtTranslationsFolder());

}  // namespace velunor::ui
